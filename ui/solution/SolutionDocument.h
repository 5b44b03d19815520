// The document of a solution that «Сохранить…» and `zvl --solve … --output` write: its report
// through the HTML writer, with the Karnaugh maps as pictures, as HTML or PDF.
#pragma once

#include "Document.h"
#include "Report.h"

#include <QString>

// The whole solution as a page (both sides, the Karnaugh maps as pictures) and its pictures.
QString SolutionPage(const method::Report& report);
std::vector<DocumentPicture> SolutionPictures(const method::Solution& s);
// Writes the document of the solution (.pdf, else HTML) as `report` holds it; false with the
// reason on failure. Needs no window: it may run on any thread, telling `progress` how far it got.
bool WriteSolutionDocument(const QString& path, const method::Solution& s, const method::Report& report,
                           QString& error, const DocumentProgress& progress = {});
// The same with the report made here at `extent`: Summary (what «Сохранить…» and
// `zvl --solve --output` write unless asked for the full document) cuts a large function's long
// lists, Full keeps every step. `boxes` and `formula` as for method::MakeReport.
bool WriteSolutionDocument(const QString& path, const method::Solution& s, const method::Boxes* boxes,
                           const method::Formula* formula, method::Extent extent, QString& error);
