/*
 * Makes the document of a system of functions from its report. The page is the report's blocks cut
 * into runs with the circuits' pictures between them, and SystemPictures supplies the pictures
 * under the same ids. WriteSystemDocument builds the page first, asks whether to go on, and only
 * then makes the pictures and writes.
 */
#include "SystemDocument.h"

#include "CircuitSvg.h"
#include "HtmlWriter.h"
#include "MapPicture.h"

QString SystemPage(const method::SystemReport& report)
{
    // The blocks in runs, each circuit's picture before its netlist.
    const std::span<const method::Block> blocks(report.blocks);
    QString body;
    size_t from = 0;
    // Each figure's at is the index of the block its picture precedes. With 10 blocks and figures
    // at 4 and 8 the page has blocks 0 to 3, a picture, 4 to 7, a picture, then 8 and 9. The
    // positions must not descend or pass the end, as subspan does not check them.
    for (const method::SystemReport::CircuitFigure& f : report.circuits) {
        body += writers::BlocksHtml(blocks.subspan(from, f.at - from), MapLegendHtml);
        body += "<p><img src=\"picture:" + QString::fromStdString(f.pictureId) + "\"></p>";
        from = f.at;
    }
    // The blocks after the last figure, or the whole report when it has no circuits.
    body += writers::BlocksHtml(blocks.subspan(from), MapLegendHtml);
    return DocumentPage(QString::fromStdString(report.title), body);
}

std::vector<DocumentPicture> SystemPictures(const method::SystemReport& report)
{
    std::vector<DocumentPicture> pictures = MapPictures(std::span<const method::Block>(report.blocks));
    // The id given here has to equal the one after "picture:" in the page.
    for (const method::SystemReport::CircuitFigure& f : report.circuits)
        pictures.push_back(CircuitPicture(f.circuit, QString::fromStdString(f.pictureId),
                                          QString::fromStdString(f.heading)));
    return pictures;
}

bool WriteSystemDocument(const QString& path, const method::SystemReport& report, QString& error,
                         const DocumentProgress& progress, bool* inPlace)
{
    const QString page = SystemPage(report);
    // A false answer ends the work before any picture is made or file written.
    if (progress && !progress(0, 0)) {
        error = DocumentCancelled;
        return false;
    }
    const writers::Format format =
        writers::FormatOfPath(path) == writers::Format::Pdf ? writers::Format::Pdf : writers::Format::Html;
    return WriteDocument(path, format, page, SystemPictures(report), error, progress, inPlace);
}
