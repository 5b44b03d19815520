/*
 * Makes a solution's document from its report: the page's HTML, the pictures it refers to, and the
 * file. The circuits get their ids from CircuitId both in the page and in the list of pictures,
 * and that shared id joins the two. LaTeX takes a separate route through WriteReportFile and needs
 * neither page nor pictures.
 */
#include "SolutionDocument.h"

#include "CircuitSvg.h"
#include "HtmlWriter.h"
#include "MapPicture.h"
#include "ReportFile.h"
#include "LatexWriter.h"

using namespace method;

namespace {

// The pictures of the circuits: the DNF's, the CNF's.
QString CircuitId(size_t i) { return i == 0 ? "circuitdnf" : "circuitcnf"; }

}  // namespace

QString SolutionPage(const Report& report)
{
    // Only the maps' legends are passed in here; the circuits are not part of this body and are
    // appended below.
    QString body = writers::ReportHtml(report, MapLegendHtml);
    // The circuits close the document, each from a new page.
    for (size_t i = 0; i < report.circuits.size(); ++i)
        body += "<div class=\"key\">" +
                CircuitHtml(report.circuits[i].circuit, report.circuits[i].heading, CircuitId(i)) +
                "</div>";
    return DocumentPage(QString::fromStdString(report.title), body);
}

std::vector<DocumentPicture> SolutionPictures(const Report& report)
{
    // The maps come first, then the circuits in the report's order. Index 0 must again give
    // "circuitdnf", as in SolutionPage, or the page would point to a picture that is not there.
    std::vector<DocumentPicture> pictures = MapPictures(report);
    for (size_t i = 0; i < report.circuits.size(); ++i)
        pictures.push_back(CircuitPicture(report.circuits[i].circuit, CircuitId(i),
                                          QString::fromStdString(report.circuits[i].heading)));
    return pictures;
}

bool WriteSolutionDocument(const QString& path, const Report& report, QString& error, const DocumentProgress& progress,
                           bool* inPlace, const PageHeader& header)
{
    // The empty options leave fragment false, so a complete LaTeX document is written. The header
    // has no part in this route.
    if (writers::FormatOfPath(path) == writers::Format::Latex)  // written whole, the maps as TikZ
        return writers::WriteReportFile(path, writers::Format::Latex, report.title, writers::DocumentBlocks(report), {},
                                        error, progress, inPlace);
    const QString page = SolutionPage(report);
    // The page is ready but the pictures are not yet made, so stopping here saves that work and
    // leaves no file.
    if (progress && !progress(0, 0)) {  // a long page made: a word before it is read
        error = DocumentCancelled;
        return false;
    }
    // Any suffix other than the PDF one is written as HTML, since LaTeX has already returned.
    const writers::Format format =
        writers::FormatOfPath(path) == writers::Format::Pdf ? writers::Format::Pdf : writers::Format::Html;
    return WriteDocument(path, format, page, SolutionPictures(report), error, progress, inPlace, header);
}

bool WriteSolutionDocument(const QString& path, const Solution& s, const Boxes* boxes, const Formula* formula,
                           Extent extent, QString& error)
{
    // The temporary report lives until the call ends, long enough for the writer, which takes it
    // by reference. Progress, inPlace and header keep their defaults.
    return WriteSolutionDocument(path, MakeReport(s, boxes, formula, extent), error);
}
