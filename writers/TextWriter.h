// The plain-text writer: a report as UTF-8 text in the compact detail (the blocks for every
// medium and the compact listing), formulas in the ¬ notation of method/Text.h, tables as
// aligned columns, maps as a grid of 0, 1 and –. No Qt: `zvl --solve` and the copied text.
#pragma once

#include "Report.h"

#include <string>

namespace writers {

// One piece, one line of pieces (no line feed).
std::string SpanText(const method::Span& span);
std::string LineText(const method::Line& line);
// Blocks, each line ending with a line feed.
std::string BlocksText(const std::vector<method::Block>& blocks);
// The whole report.
std::string ReportText(const method::Report& report);
// The whole solution as text; `boxes` only when the function is the main window's.
std::string SolutionText(const method::Solution& s, const method::Boxes* boxes = nullptr);

}  // namespace writers
