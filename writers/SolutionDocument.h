// The document of a solution that «Сохранить…» and `zvl --solve … --output` write: its report
// through the HTML writer, with the Karnaugh maps and their legends made from the report's map
// blocks (MapPicture), as HTML or PDF. No window code: it may run on any thread.
#pragma once

#include "Document.h"
#include "Report.h"

#include <QString>

#include <vector>

// The whole solution as a page (both sides, the Karnaugh maps as pictures with their legends)
// and its pictures, both from the report alone.
QString SolutionPage(const method::Report& report);
std::vector<DocumentPicture> SolutionPictures(const method::Report& report);
// Writes the document of the solution (.pdf, else HTML) as `report` holds it; false with the
// reason on failure. Needs no window: it may run on any thread, telling `progress` how far it got.
// `inPlace` as for WriteDocument.
// `header`: the line over every page (writers/Document.h).
bool WriteSolutionDocument(const QString& path, const method::Report& report, QString& error,
                           const DocumentProgress& progress = {}, bool* inPlace = nullptr, const PageHeader& header = {});
// The same with the report made here at `extent`: Summary (what «Сохранить…» and
// `zvl --solve --output` write unless asked for the full document) cuts a large function's long
// lists, Full keeps every step. `boxes` and `formula` as for method::MakeReport.
bool WriteSolutionDocument(const QString& path, const method::Solution& s, const method::Boxes* boxes,
                           const method::Formula* formula, method::Extent extent, QString& error);
