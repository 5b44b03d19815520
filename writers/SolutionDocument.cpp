#include "SolutionDocument.h"

#include "HtmlWriter.h"
#include "MapPicture.h"

using namespace method;

QString SolutionPage(const Report& report)
{
    return DocumentPage(QString::fromStdString(report.title), writers::ReportHtml(report, MapLegendHtml));
}

std::vector<DocumentPicture> SolutionPictures(const Report& report) { return MapPictures(report); }

bool WriteSolutionDocument(const QString& path, const Report& report, QString& error, const DocumentProgress& progress,
                           bool* inPlace, const PageHeader& header)
{
    const QString page = SolutionPage(report);
    if (progress && !progress(0, 0)) {  // a long page made: a word before it is read
        error = DocumentCancelled;
        return false;
    }
    const writers::Format format =
        writers::FormatOfPath(path) == writers::Format::Pdf ? writers::Format::Pdf : writers::Format::Html;
    return WriteDocument(path, format, page, SolutionPictures(report), error, progress, inPlace, header);
}

bool WriteSolutionDocument(const QString& path, const Solution& s, const Boxes* boxes, const Formula* formula,
                           Extent extent, QString& error)
{
    return WriteSolutionDocument(path, MakeReport(s, boxes, formula, extent), error);
}
