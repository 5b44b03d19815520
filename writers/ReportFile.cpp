/*
 * Sends a report's blocks to the writer for the requested format and passes the result on to be
 * saved. Text, CSV and LaTeX are made whole in memory and written as bytes, while HTML and PDF go
 * through WriteDocument with a page and its pictures. A format without a case of its own ends in
 * an error and no file.
 */
#include "ReportFile.h"

#include "AtomicFile.h"
#include "CsvWriter.h"
#include "HtmlWriter.h"
#include "LatexWriter.h"
#include "MapPicture.h"
#include "TextWriter.h"

namespace writers {

namespace {

bool WriteBytes(const QString& path, const std::string& bytes, QString& error, bool* inPlace)
{
    // The length is passed explicitly, so the write does not stop at a zero byte.
    return WriteFileAtomically(path, QByteArray(bytes.data(), qsizetype(bytes.size())), error, inPlace);
}

}  // namespace

std::string ReportLatex(const std::string& title, std::span<const method::Block> blocks, bool fragment)
{
    return LatexDocument(title, BlocksLatex(blocks), fragment);
}

bool WriteReportFile(const QString& path, Format format, const std::string& title, std::span<const method::Block> blocks,
                     const ReportFileOptions& options, QString& error, const DocumentProgress& progress, bool* inPlace)
{
    switch (format) {
    case Format::Text: {
        // BlocksText takes a vector, which a span does not convert to, hence the copy.
        const std::vector<method::Block> copy(blocks.begin(), blocks.end());
        return WriteBytes(path, BlocksText(copy), error, inPlace);
    }
    case Format::Csv: {  // the report's tables
        const std::vector<method::Block> copy(blocks.begin(), blocks.end());
        return WriteBytes(path, BlocksCsv(copy), error, inPlace);
    }
    case Format::Html:
    case Format::Pdf:
        // The page and the pictures are made from the same blocks, so the maps the page refers to
        // are the ones supplied with it.
        return WriteDocument(path, format,
                             DocumentPage(QString::fromStdString(title), BlocksHtml(blocks, MapLegendHtml)),
                             MapPictures(blocks), error, progress, inPlace);
    case Format::Latex:
        // Asked once, before the LaTeX is built: a false answer leaves the path untouched. The
        // text and CSV cases do not consult progress.
        if (progress && !progress(0, 1)) {
            error = DocumentCancelled;
            return false;
        }
        return WriteBytes(path, ReportLatex(title, blocks, options.fragment), error, inPlace);
    default:
        break;
    }
    error = "отчёт не записывается в файл этого вида";
    return false;
}

}  // namespace writers
