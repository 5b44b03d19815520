// The solution as HTML: the bodies of the window's tabs for one side (DNF or CNF), and the
// whole document that «Сохранить…» and `zvl --solve … --output` write.
#pragma once

#include "Document.h"
#include "Text.h"

#include <QString>
#include <QStringList>

// The parts of one side, in the window's tab order.
enum SolutionPart { PartFunction, PartGluing, PartChart, PartPetrick, PartForms, PartCount };

// The tab titles of a side ("Импликантная таблица" / "Имплицентная таблица" …).
QString PartTitle(SolutionPart part, method::Side side);
// The body of one part; `boxes` only when the function is the main window's (DNF side).
QString PartHtml(const method::Solution& s, method::Side side, SolutionPart part, const method::Boxes* boxes);
// The line above the tabs: the minimal DNF and CNF with their costs.
QString SummaryHtml(const method::Solution& s);
// A form of a side as HTML: terms that never break inside, a line break allowed only after
// " ∨ " (DNF) or between clauses (CNF).
QString FormHtml(const method::SideSolution& s, const std::vector<int>& which);
QString TermHtml(const method::Term& t, int vars, method::Side side);

// The whole solution as a page (both sides, the Karnaugh maps as pictures) and its pictures.
QString SolutionPage(const method::Solution& s, const method::Boxes* boxes, bool mainWindowFunction);
std::vector<DocumentPicture> SolutionPictures(const method::Solution& s);
// Writes the document of the solution (.pdf, else HTML); false with the reason on failure.
bool WriteSolutionDocument(const QString& path, const method::Solution& s, const method::Boxes* boxes,
                           QString& error);
