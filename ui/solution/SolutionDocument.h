// The document of a solution that «Сохранить…» and `zvl --solve … --output` write: its report
// through the HTML writer, with the Karnaugh maps as pictures, as HTML or PDF.
#pragma once

#include "Document.h"
#include "Report.h"

#include <QString>

// The whole solution as a page (both sides, the Karnaugh maps as pictures) and its pictures.
QString SolutionPage(const method::Report& report);
std::vector<DocumentPicture> SolutionPictures(const method::Solution& s);
// Writes the document of the solution (.pdf, else HTML); false with the reason on failure.
bool WriteSolutionDocument(const QString& path, const method::Solution& s, const method::Report& report,
                           QString& error);
bool WriteSolutionDocument(const QString& path, const method::Solution& s, const method::Boxes* boxes,
                           QString& error);
