/*
 * Builds an exercise sheet's report and writes it by one of three routes. Plain text is saved
 * directly, LaTeX goes through WriteReportFile, and other formats are handed to
 * WriteDocumentPieces, which asks for the page piece by piece. SheetPage gives the whole page as
 * one string and is not used by WriteSheet.
 */
#include "SheetDocument.h"

#include "AtomicFile.h"
#include "Document.h"
#include "HtmlWriter.h"
#include "TextWriter.h"

#include <span>

namespace writers {

std::string SheetText(const method::ExerciseSheet& sheet) { return BlocksText(method::MakeSheetReport(sheet).blocks); }

QString SheetPage(const method::ExerciseSheet& sheet)
{
    const method::SheetReport report = method::MakeSheetReport(sheet);
    return DocumentPage(QString::fromStdString(report.title), BlocksHtml(report.blocks));
}

bool WriteSheet(const QString& path, Format format, const method::ExerciseSheet& sheet, QString& error,
                const DocumentProgress& progress, bool* inPlace, const PageHeader& header,
                const ReportFileOptions& options)
{
    // This route uses neither progress, header nor options.
    if (format == Format::Text) {
        const std::string text = SheetText(sheet);
        return WriteFileAtomically(path, QByteArray(text.data(), qsizetype(text.size())), error, inPlace);
    }
    if (format == Format::Latex) {
        const method::SheetReport report = method::MakeSheetReport(sheet);
        return WriteReportFile(path, format, report.title, report.blocks, options, error, progress, inPlace);
    }
    // A piece at a time: each exercise, each key kept whole on a page, and the PDF of a sheet of
    // hundreds of them laid out in memory that does not grow with it.
    const method::SheetReport report = method::MakeSheetReport(sheet);
    // Each entry is the index of a piece's first block. The entries must ascend and stay within
    // the blocks, or the unsigned to - from below would wrap round.
    const std::vector<size_t>& starts = report.pieces;
    // The lambda refers to report and starts, which therefore have to live until
    // WriteDocumentPieces returns.
    auto piece = [&](size_t i) {
        // With starts {0, 3, 7} and 10 blocks, piece 1 holds blocks 3 to 6, and the last piece
        // runs to the end, blocks 7 to 9.
        const size_t from = starts[i], to = i + 1 < starts.size() ? starts[i + 1] : report.blocks.size();
        const std::span<const method::Block> blocks(report.blocks.data() + from, to - from);
        DocumentPiece p;
        p.html = BlocksHtml(blocks);
        // The first block that is not Compact decides whether the piece opens a page, and it does
        // so only if it is a heading marked for one. The break keeps later headings in the piece
        // from having a say.
        for (const method::Block& b : blocks)
            if (b.detail != method::Detail::Compact) {
                p.newPage = b.kind == method::Block::Kind::Heading && b.newPage;
                break;
            }
        return p;
    };
    return WriteDocumentPieces(path, format, QString::fromStdString(report.title), starts.size(), piece, error, progress,
                               inPlace, header);
}

}  // namespace writers
