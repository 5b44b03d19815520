// A report of blocks that is not a solution's (a check of answers, the marks of a class) written
// to a file in the kind its name asks for (writers/Format.h): the plain text, a CSV table, or
// a document (HTML, PDF) of the full detail. The one place such a report meets the formats: a
// new kind is one more case here.
#pragma once

#include "Format.h"
#include "Report.h"

#include <QString>

#include <vector>

namespace writers {

// Writes `blocks` to `path` whole or not at all (AtomicFile); false with the reason in `error`.
// `title` is the document's title. `inPlace` as for WriteFileAtomically.
bool WriteReportFile(const QString& path, Format format, const QString& title, const std::vector<method::Block>& blocks,
                     QString& error, bool* inPlace = nullptr);

}  // namespace writers
