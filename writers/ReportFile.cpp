#include "ReportFile.h"

#include "AtomicFile.h"
#include "CsvWriter.h"
#include "Document.h"
#include "HtmlWriter.h"
#include "TextWriter.h"

namespace writers {

bool WriteReportFile(const QString& path, Format format, const QString& title, const std::vector<method::Block>& blocks,
                     QString& error, bool* inPlace)
{
    auto bytes = [&](const std::string& text) {
        return WriteFileAtomically(path, QByteArray(text.data(), qsizetype(text.size())), error, inPlace);
    };
    switch (format) {
    case Format::Text: return bytes(BlocksText(blocks));
    case Format::Csv: return bytes(BlocksCsv(blocks));
    case Format::Html:
    case Format::Pdf: return WriteDocument(path, format, DocumentPage(title, BlocksHtml(blocks)), {}, error, {}, inPlace);
    }
    return false;
}

}  // namespace writers
