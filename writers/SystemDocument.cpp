#include "SystemDocument.h"

#include "HtmlWriter.h"
#include "MapPicture.h"

QString SystemPage(const method::SystemReport& report)
{
    return DocumentPage(QString::fromStdString(report.title), writers::BlocksHtml(report.blocks, MapLegendHtml));
}

std::vector<DocumentPicture> SystemPictures(const method::SystemReport& report)
{
    return MapPictures(std::span<const method::Block>(report.blocks));
}

bool WriteSystemDocument(const QString& path, const method::SystemReport& report, QString& error,
                         const DocumentProgress& progress, bool* inPlace)
{
    const QString page = SystemPage(report);
    if (progress && !progress(0, 0)) {
        error = DocumentCancelled;
        return false;
    }
    const writers::Format format =
        writers::FormatOfPath(path) == writers::Format::Pdf ? writers::Format::Pdf : writers::Format::Html;
    return WriteDocument(path, format, page, SystemPictures(report), error, progress, inPlace);
}
