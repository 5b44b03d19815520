// The HTML writer: a report in the full detail, as the window's tabs show it and as the saved
// page holds it (writers/Document.h puts a body in a page and writes it as HTML or PDF).
// Formulas in the rich notation: x with its index below, a bar over a negated x; a term never
// breaks inside, a form only between its terms.
#pragma once

#include "Report.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

namespace writers {

// A term in the rich notation as plain characters (x̅₁x₂, (x₁ ∨ x̅₂)), for what shows text
// without markup (a list's entries, a label); TermHtml is the same, kept on one line.
QString TermRich(const method::Term& t, int vars, method::Side side);
QString TermHtml(const method::Term& t, int vars, method::Side side);
QString FormHtml(const std::vector<method::Term>& terms, int vars, method::Side side);
QString SpanHtml(const method::Span& span);
QString LineHtml(const method::Line& line);

// What a map block becomes after its picture (<img src="picture:<id>">): its legend.
using MapLegend = std::function<QString(const method::Map&)>;
QString BlocksHtml(const std::vector<method::Block>& blocks, const MapLegend& legend = {});
// A run of a part's blocks: a long part goes into a view a run at a time.
QString BlocksHtml(std::span<const method::Block> blocks, const MapLegend& legend = {});

// The body of one part of a side (a tab of the window).
QString PartHtml(const method::Report& report, method::Side side, method::Part part);
// The body of the truth table in full (the window's tab), empty without a formula.
QString TruthTableHtml(const method::Report& report);
// The line above the tabs: the minimal DNF and CNF with their costs.
QString SummaryHtml(const method::Report& report);
// The body of the whole document: both sides, the maps as pictures with their legends.
QString ReportHtml(const method::Report& report, const MapLegend& legend);

}  // namespace writers
