// The Karnaugh map of a report's map block as an SVG file of its own: its title above, the map
// as the documents draw it (writers/MapPicture), and under it the legend — each group's colour
// and dash, its term and its cells. For a reader of the file and a program alike, each cell is
// an element of class "cell" titled with what it holds («Набор 5, x₁x₂x₃x₄ = 0101: 1; в группе
// x₂x₄»), each group one of class "group" titled with its term and cells.
#pragma once

#include "Report.h"

#include <QString>

namespace writers {

// The SVG file's text (UTF-8 when written); empty when the map is not drawn (more than 6
// variables).
QString MapSvg(const method::Map& map);

// The map block of a side of a solution's report (the minimal form's groups), or nullptr.
const method::Map* ReportMap(const method::Report& report, method::Side side);

// Writes the map to `path` whole or not at all; false, with the reason in `error` (also when
// the map is not drawn). `inPlace` as for WriteFileAtomically.
bool WriteMapSvg(const QString& path, const method::Map& map, QString& error, bool* inPlace = nullptr);

}  // namespace writers
