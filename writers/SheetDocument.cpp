#include "SheetDocument.h"

#include "AtomicFile.h"
#include "Document.h"
#include "HtmlWriter.h"
#include "TextWriter.h"

namespace writers {

std::string SheetText(const method::ExerciseSheet& sheet) { return BlocksText(method::MakeSheetReport(sheet).blocks); }

QString SheetPage(const method::ExerciseSheet& sheet)
{
    const method::SheetReport report = method::MakeSheetReport(sheet);
    return DocumentPage(QString::fromStdString(report.title), BlocksHtml(report.blocks));
}

bool WriteSheet(const QString& path, Format format, const method::ExerciseSheet& sheet, QString& error,
                const DocumentProgress& progress, bool* inPlace, const ReportFileOptions& options)
{
    if (format == Format::Text) {
        const std::string text = SheetText(sheet);
        return WriteFileAtomically(path, QByteArray(text.data(), qsizetype(text.size())), error, inPlace);
    }
    if (format == Format::Latex) {
        const method::SheetReport report = method::MakeSheetReport(sheet);
        return WriteReportFile(path, format, report.title, report.blocks, options, error, progress, inPlace);
    }
    return WriteDocument(path, format, SheetPage(sheet), {}, error, progress, inPlace);
}

}  // namespace writers
