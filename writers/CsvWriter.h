// The CSV writer: a report's tables as a spreadsheet opens them — UTF-8 with a byte order mark,
// «;» between fields (the separator a spreadsheet in a Russian locale expects, where «,» is the
// decimal comma), lines ending in CR LF, a field in double quotes when it holds «;», a quote or
// a line end. The blocks the plain text takes (the compact detail: a table whole, not cut for a
// page): a paragraph a row of one field, a table its head and rows; formulas in the ¬ notation
// of the plain text. No Qt.
#pragma once

#include "Report.h"

#include <string>
#include <vector>

namespace writers {

std::string CsvField(const std::string& text);
std::string BlocksCsv(const std::vector<method::Block>& blocks);

}  // namespace writers
