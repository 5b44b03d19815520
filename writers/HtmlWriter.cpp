#include "HtmlWriter.h"

#include "Characters.h"
#include "Document.h"
#include "Text.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

using namespace method;

namespace writers {

namespace {

// Literals: x with its index below (subscript digits) and, for a negation, a bar over the x
// (a combining overline): plain characters, quick to lay out even in long lists.
QString Literal(int index, bool negated)
{
    QString s("x");
    if (negated)
        s += QChar(0x0305);
    s += QChar(0x2080 + index);
    return s;
}

QString PrimeName(int p) { return QString("P%1").arg(p + 1); }

QString Primes(const std::vector<int>& primes, const QString& sep)
{
    QStringList l;
    for (int p : primes)
        l << PrimeName(p);
    return l.join(sep);
}

QString TextHtml(const std::string& text)
{
    return QString::fromStdString(text)
        .toHtmlEscaped()
        .replace(QChar(0x00A0), "&nbsp;")
        .replace(QChar(0x200B), "&#8203;");
}

QString Styled(Look look, const QString& html)
{
    switch (look) {
    case Look::Plain: return html;
    case Look::Bold: return "<b>" + html + "</b>";
    case Look::Note: return "<span class=\"note\">" + html + "</span>";
    case Look::Minimum: return "<span class=\"min\">" + html + "</span>";
    case Look::Answer: return "<span style=\"color: #1d6e31\">" + html + "</span>";
    case Look::Bad: return "<span class=\"bad\">" + html + "</span>";
    case Look::Core: return "<span class=\"core\">" + html + "</span>";
    case Look::NoBreak: return "<span class=\"f\">" + html + "</span>";
    case Look::Word: return "<span class=\"w\">" + html + "</span>";
    }
    return html;
}

QString CellHtml(const char* tag, const Cell& c)
{
    QString h = QString("<") + tag;
    if (c.align == Cell::Align::Right)
        h += " align=\"right\"";
    else if (c.align == Cell::Align::Center)
        h += " align=\"center\"";
    if (c.look == Look::Core)
        h += " class=\"core\"";
    else if (c.look == Look::Word)
        h += " class=\"mono\"";
    if (c.marked)
        h += " bgcolor=\"#ffe9a8\"";
    return h + ">" + LineHtml(c.line) + "</" + tag + ">";
}

// A formula in the ¬ notation in the rich one: x with its index below, a negated variable
// with a bar over the x; the rest as written (a line may break at its spaces, never inside a
// literal).
QString FormulaHtml(const std::string& text)
{
    const QString s = QString::fromStdString(text);
    QString h;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const bool negated = s[i] == QChar(0x00AC) && i + 2 < s.size() && s[i + 1] == 'x' && s[i + 2].isDigit();
        const qsizetype x = negated ? i + 1 : i;
        if (s[x] == 'x' && x + 1 < s.size() && s[x + 1].isDigit()) {
            h += Literal(s[x + 1].digitValue(), negated);
            i = x + 1;
        } else {
            h += QString(s[i]).toHtmlEscaped();
        }
    }
    return h;
}

const char* const TableTag = "<table border=\"1\" cellspacing=\"0\">";

// The columns [from, to) of `t` with its first `t.kept` in front; when `onlyFilled`, the rows
// with nothing in those columns are left out.
QString TablePartHtml(const Table& t, size_t from, size_t to, bool onlyFilled)
{
    const size_t kept = std::min(t.kept, t.header.size());
    auto cells = [&](const std::vector<Cell>& row, const char* tag) {
        QString h;
        for (size_t c = 0; c < row.size(); ++c)
            if (c < kept || (c >= from && c < to))
                h += CellHtml(tag, row[c]);
        return h;
    };
    QString h = QString(TableTag) + "<thead><tr>" + cells(t.header, "th") + "</tr></thead>";
    for (const auto& row : t.rows) {
        if (onlyFilled && std::all_of(row.begin() + std::ptrdiff_t(std::min(from, row.size())),
                                      row.begin() + std::ptrdiff_t(std::min(to, row.size())),
                                      [](const Cell& c) { return c.line.empty(); }))
            continue;
        h += "<tr>" + cells(row, "td") + "</tr>";
    }
    return h + "</table>";
}

// A table that may be cut (Table::kept) is cut where a page of the document ends: the widths
// are measured in the document's own layout, the kept columns with every row, any other
// column with its heading and a mark. Each part says which columns it holds.
QString TableHtml(const Table& t)
{
    const size_t columns = t.header.size();
    if (t.kept == 0 || t.kept >= columns)
        return TablePartHtml(t, t.kept, columns, false);
    const double room = PageTextWidth() - NaturalWidth(TablePartHtml(t, t.kept, t.kept, false));
    // Columns whose headings differ only in their digits are as wide (the font's digits are).
    std::map<QString, double> widths;
    auto width = [&](size_t c) {
        const QString head = CellHtml("th", t.header[c]);
        QString key = head;
        for (QChar& ch : key)
            if (ch.isDigit())
                ch = '0';
        auto [it, added] = widths.try_emplace(key, 0.0);
        if (added)
            it->second = NaturalWidth(QString(TableTag) + "<tr>" + head + "</tr><tr><td>×</td></tr></table>");
        return it->second;
    };
    size_t cut = t.kept;
    double used = 0;
    for (; cut < columns && used + width(cut) <= room; ++cut)
        used += width(cut);
    if (cut == columns)
        return TablePartHtml(t, t.kept, columns, false);
    QString h;
    const size_t shown = columns - t.kept;
    size_t parts = 0;
    for (size_t from = t.kept, to = from; from < columns; from = to, ++parts) {
        used = width(from);
        for (to = from + 1; to < columns && used + width(to) <= room; ++to)
            used += width(to);
        if (t.partsShown && parts == t.partsShown && columns - from >= SummaryLeastCut) {
            // A summary: what its first parts hold, and where the rest is.
            h += QString("<p class=\"note\">Показаны первые %1 из %2 и строки с отметками в них%3</p>")
                     .arg(from - t.kept)
                     .arg(QString::fromStdString(CountedNoun(static_cast<long long>(shown), "столбца", "столбцов", "столбцов")))
                     .arg(TextHtml(SummaryWhereWhole));
            break;
        }
        h += QString("<p class=\"note\">Столбцы <span class=\"f\">%1\u2060–\u2060%2</span> из %3; строки без "
                     "отметок в них не показаны.</p>")
                 .arg(from - t.kept + 1)
                 .arg(to - t.kept)
                 .arg(shown);
        h += TablePartHtml(t, from, to, true);
    }
    return h;
}

}  // namespace

QString TermRich(const Term& t, int n, Side side)
{
    QStringList lits;
    for (int b = n - 1; b >= 0; --b)
        if ((t.mask >> b) & 1)
            lits << Literal(n - b, side == Side::Dnf ? !((t.value >> b) & 1) : ((t.value >> b) & 1));
    if (side == Side::Dnf)
        return lits.isEmpty() ? QString("1") : lits.join("");
    return lits.isEmpty() ? QString("0") : "(" + lits.join(" ∨ ") + ")";
}

QString TermHtml(const Term& t, int n, Side side)
{
    return "<span class=\"f\">" + TermRich(t, n, side).replace(" ", "&nbsp;") + "</span>";
}

QString FormHtml(const std::vector<Term>& terms, int vars, Side side)
{
    if (terms.empty())
        return side == Side::Dnf ? "0" : "1";
    QStringList l;
    for (const Term& t : terms)
        l << TermHtml(t, vars, side);
    // A break only after " ∨ " (the space before it does not break) or after a clause.
    return side == Side::Dnf ? l.join("&nbsp;∨ ") : l.join("&#8203;");
}

QString SpanHtml(const Span& span)
{
    QString h;
    switch (span.kind) {
    case Span::Kind::Text: h = TextHtml(span.text); break;
    case Span::Kind::Formula: h = FormulaHtml(span.text); break;
    case Span::Kind::Break: h = "<br>"; break;
    case Span::Kind::Term: h = TermHtml(span.terms[0], span.vars, span.side); break;
    case Span::Kind::Form: h = FormHtml(span.terms, span.vars, span.side); break;
    case Span::Kind::Sets: h = QString::fromStdString(SetList(span.sets)); break;
    case Span::Kind::Word: {
        // A run of dashes spaced out, so that it reads as separate marks to count («0–––»); the
        // digits as they are (a set's word under a chart's column stays as narrow).
        const QString word = QString::fromStdString(DashText(span.terms[0], span.vars));
        static const QRegularExpression dashes("(–+)");
        h = QString(word).replace(dashes, "<span style=\"letter-spacing: 0.25em\">\\1</span>");
        break;
    }
    case Span::Kind::Prime: h = PrimeName(span.primes[0]); break;
    case Span::Kind::PrimeRef: {
        // A conjunction goes in parentheses; a clause has its own.
        const Term& t = span.terms[0];
        const QString term = TermHtml(t, span.vars, span.side);
        h = PrimeName(span.primes[0]) + (span.side == Side::Cnf && t.mask ? " " + term : " (" + term + ")");
        break;
    }
    case Span::Kind::PrimeDef:
        h = "<span class=\"f\">" + PrimeName(span.primes[0]) + " = " + TermHtml(span.terms[0], span.vars, span.side) +
            "</span>";
        break;
    case Span::Kind::Product: h = "<span class=\"f\">" + Primes(span.primes, "·") + "</span>"; break;
    case Span::Kind::Sum:
        h = "<span class=\"f\">" +
            (span.primes.size() > 1 ? "(" + Primes(span.primes, "&nbsp;∨&nbsp;") + ")" : Primes(span.primes, "")) +
            "</span>";
        break;
    }
    return Styled(span.look, h);
}

QString LineHtml(const Line& line)
{
    QString h;
    for (const Span& span : line)
        h += SpanHtml(span);
    return h;
}

QString BlocksHtml(const std::vector<Block>& blocks, const MapLegend& legend)
{
    return BlocksHtml(std::span<const Block>(blocks), legend);
}

namespace {

// The blocks for the window, or (`paper`) for a saved or printed document.
QString BlocksHtmlFor(std::span<const Block> blocks, const MapLegend& legend, bool paper)
{
    QString h;
    for (const Block& b : blocks) {
        if (b.detail == Detail::Compact || (paper ? b.windowOnly : b.paperOnly))
            continue;
        switch (b.kind) {
        case Block::Kind::Heading:
            h += QString("<h%1%2>%3</h%1>").arg(b.level).arg(b.newPage ? " class=\"key\"" : "", LineHtml(b.line));
            break;
        case Block::Kind::Paragraph:
            h += b.look == Look::Note      ? QString("<p class=\"note\">")
                 : b.look == Look::Minimum ? QString("<p class=\"min\">")
                 : b.spacing >= 0          ? QString("<p style=\"margin: 0 0 %1px 0\">").arg(b.spacing)
                                           : QString("<p>");
            h += LineHtml(b.line) + "</p>";
            break;
        case Block::Kind::Table:
            h += TableHtml(b.table);
            break;
        case Block::Kind::Map:
            h += QString("<p><img src=\"picture:%1\"></p>").arg(QString::fromStdString(b.map.pictureId));
            if (legend)
                h += legend(b.map);
            break;
        }
    }
    return h;
}

}  // namespace

QString BlocksHtml(std::span<const Block> blocks, const MapLegend& legend)
{
    return BlocksHtmlFor(blocks, legend, false);
}

QString PartHtml(const Report& report, Side side, Part part) { return BlocksHtml(report.PartOf(side, part).blocks); }

QString TruthTableHtml(const Report& report) { return BlocksHtml(report.truthTable); }

QString SummaryHtml(const Report& report) { return LineHtml(report.summary); }

QString ReportHtml(const Report& report, const MapLegend& legend)
{
    // A document of its own: nothing that only the window says.
    QString body = BlocksHtmlFor(report.opening, legend, true) + BlocksHtmlFor(report.truthTableDocument, legend, true);
    for (const ReportSide& side : report.sides) {
        body += BlocksHtmlFor(side.opening, legend, true);
        for (const ReportPart& part : side.parts)
            body += BlocksHtmlFor(part.blocks, legend, true);
    }
    body += BlocksHtml(report.properties, legend);
    return body;
}

}  // namespace writers
