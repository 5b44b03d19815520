/*
 * Builds the page of a solution from its report, draws a Karnaugh map for each side and hands both
 * to the document writer. The page is made first, then `progress` may cancel, and only after that
 * are the pictures drawn.
 */
#include "SolutionDocument.h"

#include "HtmlWriter.h"
#include "KarnaughTab.h"

using namespace method;

QString SolutionPage(const Report& report)
{
    // Each map's legend comes from the function, side and groups held in the report itself.
    const auto legend = [](const Map& map) { return KarnaughLegendHtml(map.function, map.side, map.groups); };
    return DocumentPage(QString::fromStdString(report.title), writers::ReportHtml(report, legend));
}

std::vector<DocumentPicture> SolutionPictures(const Solution& s)
{
    std::vector<DocumentPicture> pictures;
    if (s.function.vars > 6)
        return pictures;
    for (Side side : {Side::Dnf, Side::Cnf}) {
        DocumentPicture p = KarnaughPicture(s, side, side == Side::Dnf ? "dnf" : "cnf");
        if (!p.id.isEmpty())
            pictures.push_back(std::move(p));
    }
    return pictures;
}

bool WriteSolutionDocument(const QString& path, const Solution& s, const Report& report, QString& error,
                           const DocumentProgress& progress)
{
    const QString page = SolutionPage(report);
    // `progress` may be empty, so it is tested before the call.
    if (progress && !progress(0, 0)) {  // a long page made: a word before it is read
        error = DocumentCancelled;
        return false;
    }
    // A path of any format other than PDF is written as HTML.
    return WriteDocument(path, writers::FormatOfPath(path) == writers::Format::Pdf ? writers::Format::Pdf : writers::Format::Html, page, SolutionPictures(s), error, progress);
}

bool WriteSolutionDocument(const QString& path, const Solution& s, const Boxes* boxes, const Formula* formula,
                           Extent extent, QString& error)
{
    return WriteSolutionDocument(path, s, MakeReport(s, boxes, formula, extent), error);
}
