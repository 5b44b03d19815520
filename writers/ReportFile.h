// A report's blocks (a solution, a sheet with its keys, a check or any other report made of
// method/Report.h's blocks) written to a file in the kind its name asks for: plain text, an
// HTML page or PDF (its maps drawn, each with its legend), LaTeX, or its tables as CSV. One dispatch for every
// command and dialog that writes a report.
#pragma once

#include "Document.h"
#include "Format.h"
#include "Report.h"

#include <QString>

#include <span>
#include <string>

namespace writers {

struct ReportFileOptions {
    bool fragment = false;  // LaTeX: the body alone, to go into a document of one's own
};

// Writes `blocks` titled `title` to `path` as `format` (Text, Html, Pdf, Latex or Csv), whole or not
// at all; false, with the reason in `error` (also for a kind a report is not written in).
// `progress` and `inPlace` as for WriteDocument. Needs no window: any thread.
bool WriteReportFile(const QString& path, Format format, const std::string& title, std::span<const method::Block> blocks,
                     const ReportFileOptions& options, QString& error, const DocumentProgress& progress = {},
                     bool* inPlace = nullptr);

// The file's bytes of the LaTeX kind: the whole document or the fragment.
std::string ReportLatex(const std::string& title, std::span<const method::Block> blocks, bool fragment);

}  // namespace writers
