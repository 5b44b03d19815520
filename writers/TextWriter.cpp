/*
 * Renders a report as plain UTF-8 text. The work goes down by levels: a report is its lists of
 * blocks, a block is lines or a table or a map, a line is its spans, and SpanText words each span.
 * Tables are measured in full before their first row is put out, using the same LineText that
 * prints the cells.
 */
#include "TextWriter.h"

#include "Characters.h"
#include "Karnaugh.h"
#include "Text.h"

#include <algorithm>

using namespace method;

namespace writers {

namespace {

std::string Padded(const std::string& s, size_t width, bool right)
{
    return right ? PadLeft(s, width) : PadRight(s, width);
}

// Primes are numbered from 0 inside and from 1 in print: 0 is "P1".
std::string PrimeName(int p)
{
    std::string s = "P";
    s += std::to_string(p + 1);
    return s;
}

// A term after its prime's name: a conjunction in parentheses, a clause has its own.
std::string Parenthesised(const std::string& term)
{
    // "x₁x₂" becomes "(x₁x₂)", while "(x₁ ∨ x₂)" is returned unchanged.
    if (term[0] == '(')
        return term;
    std::string s = "(";
    s += term;
    s += ')';
    return s;
}

// For {0, 2} and "·" the result is "P1·P3"; an empty list gives an empty string. A name is never
// empty, so an empty s means that no separator is due yet.
std::string Primes(const std::vector<int>& primes, const char* sep)
{
    std::string s;
    for (int p : primes) {
        if (!s.empty())
            s += sep;
        s += PrimeName(p);
    }
    return s;
}

// Text as plain text: a space no line breaks at is a space, a place a line may break is nothing.
std::string PlainOf(const std::string& text)
{
    std::string s;
    s.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The comparison is by bytes: in UTF-8 the no-break space takes two and the zero-width
        // space three. The index moves on by one less than that, as the loop's own ++i passes the
        // last byte.
        if (text.compare(i, 2, "\u00A0") == 0) {
            s += ' ';
            ++i;
        } else if (text.compare(i, 3, "\u200B") == 0) {
            i += 2;
        } else {
            s += text[i];
        }
    }
    return s;
}

void TableText(std::string& out, const Table& t)
{
    const size_t columns = t.plain.size();
    std::vector<size_t> widths(columns);
    for (size_t c = 0; c < columns; ++c) {
        // The column's set width is the least it can have; a column marked fit grows to its widest
        // cell, the others keep the set width.
        widths[c] = t.plain[c].width;
        if (!t.plain[c].fit)
            continue;
        if (c < t.header.size())
            widths[c] = std::max(widths[c], Width(LineText(t.header[c].line)));
        for (const auto& row : t.rows)
            widths[c] = std::max(widths[c], Width(LineText(row[c].line)));
    }
    // Cells are taken by column number, so a row needs a cell for every column in t.plain.
    auto row = [&](const std::vector<Cell>& cells) {
        std::string line(t.indent, ' ');
        for (size_t c = 0; c < columns; ++c) {
            const PlainColumn& col = t.plain[c];
            const std::string cell = LineText(cells[c].line);
            line += col.gap;
            // A last column aligned left is not padded, which leaves no trailing spaces; aligned
            // right, it needs the padding to line up.
            line += c + 1 == columns && !col.right ? cell : Padded(cell, widths[c], col.right);
        }
        out += line + "\n";
    };
    if (!t.header.empty())
        row(t.header);
    for (const auto& r : t.rows)
        row(r);
}

}  // namespace

// The kinds that read terms[0] or primes[0] do so unchecked, so a span of such a kind must carry
// at least one.
std::string SpanText(const Span& span)
{
    switch (span.kind) {
    case Span::Kind::Text:
    case Span::Kind::Formula: return PlainOf(span.text);
    case Span::Kind::Break: return " ";
    case Span::Kind::Term: return TermText(span.terms[0], span.vars, span.side);
    case Span::Kind::Form: return FormText(span.terms, span.vars, span.side);
    case Span::Kind::Sets: return SetList(span.sets);
    case Span::Kind::Word: return DashText(span.terms[0], span.vars);
    case Span::Kind::Prime: return PrimeName(span.primes[0]);
    case Span::Kind::PrimeRef:
        return PrimeName(span.primes[0]) + " " + Parenthesised(TermText(span.terms[0], span.vars, span.side));
    case Span::Kind::PrimeDef:
        return PrimeName(span.primes[0]) + " = " + TermText(span.terms[0], span.vars, span.side);
    case Span::Kind::Product: return Primes(span.primes, "·");
    case Span::Kind::Sum:
        // A sum of several primes stands in parentheses so that it stays one factor beside others:
        // {0, 2} gives "(P1 ∨ P3)", {0} just "P1".
        return span.primes.size() > 1 ? Parenthesised(Primes(span.primes, " ∨ ")) : Primes(span.primes, " ∨ ");
    }
    return {};
}

std::string LineText(const Line& line)
{
    std::string s;
    // Nothing is put between spans; any space has to come from the spans themselves.
    for (const Span& span : line)
        s += SpanText(span);
    return s;
}

std::string BlocksText(const std::vector<Block>& blocks)
{
    std::string out;
    for (const Block& b : blocks) {
        // Plain text is the short form: blocks marked Full are left out, those marked Compact
        // stay.
        if (b.detail == Detail::Full)
            continue;
        switch (b.kind) {
        case Block::Kind::Heading:
            out += LineText(b.line) + ":\n";
            break;
        case Block::Kind::Paragraph:
            out += std::string(b.indent, ' ') + LineText(b.line) + "\n";
            break;
        case Block::Kind::Table:
            TableText(out, b.table);
            break;
        case Block::Kind::Map:
            // The map is drawn in characters from the same function, side and groups that the SVG
            // uses.
            out += KarnaughText(b.map.function, b.map.side, b.map.groups);
            break;
        }
    }
    return out;
}

std::string ReportText(const Report& report)
{
    // The order of these calls is the order of the text: opening, truth table, each side with its
    // parts, then the properties.
    std::string out = BlocksText(report.opening) + BlocksText(report.truthTable);
    for (const ReportSide& side : report.sides) {
        out += BlocksText(side.opening);
        for (const ReportPart& part : side.parts)
            out += BlocksText(part.blocks);
    }
    out += BlocksText(report.properties);
    return out;
}

std::string SolutionText(const Solution& s, const Boxes* boxes) { return ReportText(MakeReport(s, boxes)); }

}  // namespace writers
