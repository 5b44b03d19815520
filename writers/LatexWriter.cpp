#include "LatexWriter.h"

#include "Characters.h"
#include "Circuit.h"
#include "Karnaugh.h"
#include "MapPicture.h"
#include "Text.h"

#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace method;

namespace writers {

namespace {

// ---- Text.

// A mark of a cube's free place: a short rule as wide as a typewriter digit, so that a run of
// them stays a row of separate marks; and the typewriter word it goes in.
const char* const Macros =
    "\\providecommand{\\zvldash}{\\makebox[0.525em][c]{\\rule[0.55ex]{0.34em}{0.5pt}}}\n"
    "\\providecommand{\\zvlword}[1]{\\mbox{\\ttfamily #1}}\n";

std::string Number(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string s = buffer;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// One character of text (a combining bar after it is TextOf's).
std::string CharLatex(char32_t c)
{
    switch (c) {
    case '\\': return "\\textbackslash{}";
    case '{': return "\\{";
    case '}': return "\\}";
    case '$': return "\\$";
    case '&': return "\\&";
    case '#': return "\\#";
    case '%': return "\\%";
    case '_': return "\\_";
    case '^': return "\\textasciicircum{}";
    case '~': return "\\textasciitilde{}";
    case '"': return "\\textquotedbl{}";
    case '<': return "\\textless{}";
    case '>': return "\\textgreater{}";
    case '|': return "\\textbar{}";
    // A hyphen never joins the next into a dash, and no line breaks after it: a command's
    // "--seed" stays as typed, a name's hyphen keeps both halves together.
    case '-': return "\\mbox{-}";
    case '\t': return " ";
    case 0x00A0: return "~";
    case 0x200B: return "\\allowbreak{}";
    case 0x2060: return "\\nobreak{}";
    case 0x00AD: return "\\-";
    case 0x2013: return "\\textendash{}";
    case 0x2014: return "\\textemdash{}";
    case 0x2026: return "\\ldots{}";
    case 0x00AB: return "\\guillemotleft{}";
    case 0x00BB: return "\\guillemotright{}";
    case 0x2116: return "\\textnumero{}";
    case 0x00D7: return "\\ensuremath{\\times}";
    // A long product in words (a circuit's De Morgan step) may break after its dots.
    case 0x00B7: return "\\ensuremath{\\cdot}\\allowbreak{}";
    case 0x2713: case 0x2714: return "\\ensuremath{\\checkmark}";
    case 0x2715: case 0x2717: return "\\ensuremath{\\times}";
    case 0x2228: return "\\ensuremath{\\vee}";
    case 0x2227: return "\\ensuremath{\\wedge}";
    case 0x00AC: return "\\ensuremath{\\neg}";
    case 0x2192: return "\\ensuremath{\\rightarrow}";
    case 0x2194: return "\\ensuremath{\\leftrightarrow}";
    case 0x2295: return "\\ensuremath{\\oplus}";
    case 0x2191: return "\\ensuremath{\\uparrow}";
    case 0x2193: return "\\ensuremath{\\downarrow}";
    case 0x2261: return "\\ensuremath{\\equiv}";
    case 0x2264: return "\\ensuremath{\\leq}";
    case 0x2265: return "\\ensuremath{\\geq}";
    case 0x2260: return "\\ensuremath{\\neq}";
    case 0x2212: return "\\ensuremath{-}";
    case 0x03A3: case 0x2211: return "\\ensuremath{\\Sigma}";
    case 0x03A0: case 0x220F: return "\\ensuremath{\\Pi}";
    case 0x2501: return "\\rule[0.5ex]{1em}{1.2pt}";
    case 0x2022: return "\\textbullet{}";
    case 0x201C: return "``";
    case 0x201D: return "''";
    case 0x201E: return ",,";
    case 0x2018: return "`";
    case 0x2019: return "'";
    case 0x00B0: return "\\ensuremath{^\\circ}";
    }
    if (c >= 0x2080 && c <= 0x2089)
        return "\\textsubscript{" + std::string(1, char('0' + (c - 0x2080))) + "}";
    if (c >= 0x20 && c < 0x7F)
        return std::string(1, char(c));
    // What the fonts hold: the Cyrillic of T2A, the Latin letters of T1.
    if ((c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451 || (c >= 0x00C0 && c <= 0x00FF && c != 0x00D7 && c != 0x00F7))
        return QString(QChar(char16_t(c))).toStdString();
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return "";
    return "?";
}

// Text from a QString's characters (UTF-16 or not, every code point once).
std::string TextOf(const QString& s)
{
    const QList<uint> points = s.toUcs4();
    std::string out;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if (c == 0x0305)  // a bar with nothing under it
            continue;
        // A line to write on (a run of underscores): one rule as long, or, for a run longer than
        // a third of a line, a rule to the line's end, never past it.
        if (c == '_' && i + 2 < points.size() && points[i + 1] == '_' && points[i + 2] == '_') {
            qsizetype j = i;
            while (j < points.size() && points[j] == '_')
                ++j;
            const double em = double(j - i) * 0.5;
            out += em <= 20 ? "\\rule[-0.3ex]{" + Number(em) + "em}{0.4pt}" : std::string("\\hrulefill{}");
            i = j - 1;
            continue;
        }
        if (i + 1 < points.size() && points[i + 1] == 0x0305) {
            std::string under = CharLatex(c);
            out += "\\ensuremath{\\overline{\\mbox{" + under + "}}}";
            continue;
        }
        out += CharLatex(c);
    }
    return out;
}

// ---- Formulas, in math mode.

std::string Var(int index, bool negated)
{
    return (negated ? "\\overline{x}_{" : "x_{") + std::to_string(index) + "}";
}

// A term kept whole: a group in braces (no line breaks inside it).
std::string TermMath(const Term& t, int n, Side side)
{
    std::vector<std::string> lits;
    for (int b = n - 1; b >= 0; --b)
        if ((t.mask >> b) & 1)
            lits.push_back(Var(n - b, side == Side::Dnf ? !((t.value >> b) & 1) : ((t.value >> b) & 1)));
    std::string s;
    if (side == Side::Dnf) {
        for (const std::string& l : lits)
            s += l;
        return "{" + (lits.empty() ? std::string("1") : s) + "}";
    }
    if (lits.empty())
        return "{0}";
    for (size_t i = 0; i < lits.size(); ++i)
        s += (i ? " \\vee " : "") + lits[i];
    return "{(" + s + ")}";
}

// A form: a line may break after each ∨ of a DNF, between the clauses of a CNF.
std::string FormMath(const std::vector<Term>& terms, int n, Side side)
{
    if (terms.empty())
        return side == Side::Dnf ? "0" : "1";
    std::string s;
    for (size_t i = 0; i < terms.size(); ++i) {
        if (i)
            s += side == Side::Dnf ? " \\vee " : "\\allowbreak ";
        s += TermMath(terms[i], n, side);
    }
    return s;
}

std::string PrimeMath(int p) { return "P_{" + std::to_string(p + 1) + "}"; }

std::string Primes(const std::vector<int>& primes, const char* sep)
{
    std::string s;
    for (size_t i = 0; i < primes.size(); ++i)
        s += (i ? sep : "") + PrimeMath(primes[i]);
    return s;
}

// A formula in the ¬ notation (method/Text.h) as math: x1 as x with its index below, ¬x1 with
// a bar, the operations as their symbols; a line may break after a comma.
std::string FormulaMath(const std::string& text)
{
    const QList<uint> s = QString::fromStdString(text).toUcs4();
    std::string m;
    auto digitAt = [&](qsizetype i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        if (c == 0x00AC && i + 1 < s.size() && s[i + 1] == 'x' && digitAt(i + 2)) {
            qsizetype j = i + 2;
            std::string index;
            while (digitAt(j))
                index += char(s[j++]);
            m += "\\overline{x}_{" + index + "}";
            i = j - 1;
            continue;
        }
        if (c == 'x' && digitAt(i + 1)) {
            qsizetype j = i + 1;
            std::string index;
            while (digitAt(j))
                index += char(s[j++]);
            m += "x_{" + index + "}";
            i = j - 1;
            continue;
        }
        switch (c) {
        case ' ':
            if (!m.empty() && m.back() != ' ')
                m += ' ';
            break;
        case ',': m += ",\\allowbreak "; break;
        case 0x00AC: m += "\\neg "; break;
        case 0x2228: m += "\\vee "; break;
        case 0x2227: m += "\\wedge "; break;
        case 0x00B7: m += "\\cdot "; break;
        case 0x2295: m += "\\oplus "; break;
        case 0x2192: m += "\\rightarrow "; break;
        case 0x2194: m += "\\leftrightarrow "; break;
        case 0x2191: m += "\\uparrow "; break;
        case 0x2193: m += "\\downarrow "; break;
        case 0x2261: m += "\\equiv "; break;
        case 0x03A3: case 0x2211: m += "\\Sigma"; break;
        case 0x03A0: m += "\\Pi"; break;
        case '(': case ')': case '=': case '+': case '[': case ']': case '/': case '*': case ';': case ':': m += char(c); break;
        default:
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
                m += char(c);
            else
                m += "\\mbox{" + TextOf(QString::fromUcs4(&c, 1)) + "}";
        }
    }
    return m;
}

// A cube's word: digits in typewriter letters, each free place a separate mark.
std::string WordLatex(const std::string& word)
{
    std::string s = "\\zvlword{";
    const QList<uint> points = QString::fromStdString(word).toUcs4();
    for (uint c : points)
        s += c == 0x2013 || c == '-' ? "\\zvldash{}" : CharLatex(c);
    return s + "}";
}

std::string Styled(Look look, const std::string& s)
{
    switch (look) {
    case Look::Plain: return s;
    case Look::Bold: return "\\textbf{" + s + "}";
    case Look::Note: return "\\textcolor{zvlnote}{" + s + "}";
    case Look::Minimum: return "\\textcolor{zvlmin}{\\bfseries " + s + "}";
    case Look::Answer: return "\\textcolor{zvlmin}{" + s + "}";
    case Look::Bad: return "\\textcolor{zvlbad}{" + s + "}";
    case Look::Core: return "\\colorbox{zvlcore}{" + s + "}";
    case Look::NoBreak: return "\\mbox{" + s + "}";
    case Look::Word: return "\\zvlword{" + s + "}";
    }
    return s;
}

std::string Math(const std::string& m) { return "$" + m + "$"; }

// `breaks`: the text of a Break span (a new line in a paragraph, a row of a cell's stack).
std::string SpanLatex(const Span& span, const char* breaks = "\\newline ")
{
    std::string s;
    switch (span.kind) {
    case Span::Kind::Text: s = LatexText(span.text); break;
    case Span::Kind::Formula: s = Math(FormulaMath(span.text)); break;
    case Span::Kind::Break: return breaks;
    case Span::Kind::Term: s = Math(TermMath(span.terms[0], span.vars, span.side)); break;
    case Span::Kind::Form: s = Math(FormMath(span.terms, span.vars, span.side)); break;
    case Span::Kind::Sets: s = LatexText(SetList(span.sets)); break;
    case Span::Kind::Word: s = WordLatex(DashText(span.terms[0], span.vars)); break;
    case Span::Kind::Prime: s = Math(PrimeMath(span.primes[0])); break;
    case Span::Kind::PrimeRef: {
        const Term& t = span.terms[0];
        const std::string term = TermMath(t, span.vars, span.side);
        s = Math(PrimeMath(span.primes[0])) + "~" +
            Math(span.side == Side::Cnf && t.mask ? term : "(" + term + ")");
        break;
    }
    case Span::Kind::PrimeDef:
        s = "\\mbox{" + Math(PrimeMath(span.primes[0]) + " = " + TermMath(span.terms[0], span.vars, span.side)) + "}";
        break;
    case Span::Kind::Product: s = Math("{" + Primes(span.primes, "\\cdot ") + "}"); break;
    case Span::Kind::Sum:
        s = Math(span.primes.size() > 1 ? "{(" + Primes(span.primes, " \\vee ") + ")}" : Primes(span.primes, ""));
        break;
    }
    // A look's colour or weight; a word's own look is its kind's.
    return span.kind == Span::Kind::Word && span.look == Look::Word ? s : Styled(span.look, s);
}

std::string LineLatex(const Line& line, const char* breaks = "\\newline ")
{
    std::string s;
    for (const Span& span : line)
        s += SpanLatex(span, breaks);
    return s;
}

// ---- How wide things are: estimates in points of a 10-point font, a little generous, for
// how a table's columns are set (natural width, the widest piece no line can break).

struct Extent {
    double natural = 0, piece = 0;
    void Add(double width, bool breaks)  // a piece, and whether a line may break before it
    {
        natural += width;
        run_ = breaks ? width : run_ + width;
        piece = std::max(piece, run_);
    }
    void NewLine()
    {
        lines_ = std::max(lines_, natural);
        natural = 0;
        run_ = 0;
    }
    double Natural() const { return std::max(lines_, natural); }

private:
    double run_ = 0, lines_ = 0;
};

constexpr double Letter = 5.6, Digit = 5.0, Space = 3.4, Literal = 9.6, Operator = 10.0, Typewriter = 5.3;

double TextWidth(const std::string& text, Extent& e)
{
    const QList<uint> points = QString::fromStdString(text).toUcs4();
    double word = 0;
    bool first = true;
    auto flush = [&](bool breaks) {
        if (word > 0)
            e.Add(word, breaks);
        word = 0;
    };
    for (uint c : points) {
        if (c == ' ' || c == 0x200B) {
            flush(!first);
            first = false;
            e.Add(c == ' ' ? Space : 0, true);
            continue;
        }
        word += c >= '0' && c <= '9' ? Digit : (c >= 'A' && c <= 'Z') || (c >= 0x0410 && c <= 0x042F) ? 7.8 : Letter;
    }
    flush(!first);
    return e.natural;
}

double TermWidth(const Term& t, int vars, Side side)
{
    int literals = 0;
    for (int b = 0; b < vars; ++b)
        literals += (t.mask >> b) & 1;
    if (side == Side::Dnf)
        return std::max(1, literals) * Literal;
    return literals * Literal + std::max(0, literals - 1) * Operator + 8;
}

void SpanWidth(const Span& span, Extent& e)
{
    switch (span.kind) {
    case Span::Kind::Text: TextWidth(span.text, e); break;
    case Span::Kind::Formula: {
        // A formula breaks only after its commas.
        const std::string& t = span.text;
        size_t from = 0;
        for (size_t at = 0; at <= t.size(); ++at)
            if (at == t.size() || t[at] == ',') {
                e.Add(double(Width(t.substr(from, at - from))) * 6.5, from > 0);
                from = at + 1;
            }
        break;
    }
    case Span::Kind::Break: e.NewLine(); break;
    case Span::Kind::Term: e.Add(TermWidth(span.terms[0], span.vars, span.side), false); break;
    case Span::Kind::Form:
        if (span.terms.empty())
            e.Add(Digit, false);
        for (size_t i = 0; i < span.terms.size(); ++i)
            e.Add(TermWidth(span.terms[i], span.vars, span.side) + (i + 1 < span.terms.size() ? Operator : 0), i > 0);
        break;
    case Span::Kind::Sets: TextWidth(SetList(span.sets), e); break;
    case Span::Kind::Word: e.Add(span.vars * Typewriter * 1.1, false); break;
    case Span::Kind::Prime: e.Add(11, false); break;
    case Span::Kind::PrimeRef: e.Add(11 + Space + TermWidth(span.terms[0], span.vars, span.side) + 8, false); break;
    case Span::Kind::PrimeDef: e.Add(11 + Operator + TermWidth(span.terms[0], span.vars, span.side), false); break;
    case Span::Kind::Product: e.Add(double(span.primes.size()) * 14, false); break;
    case Span::Kind::Sum: e.Add(double(span.primes.size()) * (11 + Operator) + 8, false); break;
    }
}

Extent CellExtent(const Cell& c)
{
    Extent e;
    for (const Span& s : c.line) {
        if (c.look == Look::Word && s.kind == Span::Kind::Text) {
            e.Add(double(Width(s.text)) * Typewriter, false);
        } else if (s.look == Look::NoBreak) {  // one box: no line breaks inside
            Extent whole;
            SpanWidth(s, whole);
            e.Add(whole.Natural(), false);
        } else {
            SpanWidth(s, e);
        }
    }
    e.natural = e.Natural();
    return e;
}

// ---- Tables.

// The width a table may take: A4 with 2 cm margins (483 pt), less a little.
constexpr double Room = 470;
// What a column adds to its cells: \tabcolsep on both sides (4 pt) and a rule.
constexpr double ColumnFrame = 8.4;
// Rows of a table set as one block (tabular): more (a third as many with wrapped cells) go into a
// longtable, which pages break.
constexpr size_t ShortTable = 18;

const char* AlignOf(Cell::Align a) { return a == Cell::Align::Right ? "r" : a == Cell::Align::Center ? "c" : "l"; }

struct Column {
    const char* align = "l";
    double width = 0;  // > 0: a paragraph column of this width
};

std::string CellLatex(const Cell& c, const Column& col, bool first)
{
    const bool stacked = std::any_of(c.line.begin(), c.line.end(), [](const Span& s) { return s.kind == Span::Kind::Break; });
    std::string body;
    if (c.look == Look::Word) {
        for (const Span& s : c.line)
            body += s.kind == Span::Kind::Text ? WordLatex(s.text) : SpanLatex(s, "\\\\");
    } else {
        body = LineLatex(c.line, stacked ? "\\\\" : "\\newline ");
    }
    if (stacked)
        body = std::string("\\begin{tabular}[t]{@{}") + AlignOf(c.align) + "@{}}" + body + "\\end{tabular}";
    if (c.look == Look::Core)
        body = "\\cellcolor{zvlcore}" + body;
    else if (c.marked)
        body = "\\cellcolor{zvlmark}" + body;
    // A cell aligned unlike its column says so.
    if (col.width == 0 && std::string(AlignOf(c.align)) != col.align)
        body = std::string("\\multicolumn{1}{") + (first ? "|" : "") + AlignOf(c.align) + "|}{" + body + "}";
    else if (col.width > 0 && c.align != Cell::Align::Left)
        body = std::string(c.align == Cell::Align::Right ? "\\raggedleft " : "\\centering ") + body;
    return body;
}

// One table of the columns `which` (indices into the table's), set as `columns`.
std::string TablePart(const Table& t, const std::vector<size_t>& which, const std::vector<Column>& columns,
                      const std::vector<const std::vector<Cell>*>& rows, const char* size)
{
    std::string layout = "|";
    for (const Column& c : columns)
        layout += c.width > 0 ? ">{\\raggedright\\arraybackslash}p{" + Number(c.width) + "pt}|" : std::string(c.align) + "|";
    auto row = [&](const std::vector<Cell>& cells) {
        std::string s;
        for (size_t i = 0; i < which.size(); ++i) {
            if (i)
                s += " & ";
            if (which[i] < cells.size())
                s += CellLatex(cells[which[i]], columns[i], i == 0);
        }
        return s + " \\\\ \\hline\n";
    };
    // Rows of wrapped paragraphs may be tall: a page breaks between them too.
    const bool wraps = std::any_of(columns.begin(), columns.end(), [](const Column& c) { return c.width > 0; });
    const bool longTable = rows.size() > ShortTable || (wraps && rows.size() > ShortTable / 3);
    std::string s = std::string("{") + size + "\\setlength{\\tabcolsep}{4pt}\n";
    if (longTable) {
        s += "\\begin{longtable}[l]{" + layout + "}\n\\hline\n";
        if (!t.header.empty())
            s += row(t.header) + "\\endhead\n";
    } else {
        s += "\\par\\noindent\\begin{tabular}{" + layout + "}\n\\hline\n";
        if (!t.header.empty())
            s += row(t.header);
    }
    for (const auto* r : rows)
        s += row(*r);
    s += longTable ? "\\end{longtable}\n}\n" : "\\end{tabular}\\par\\smallskip\n}\n";
    return s;
}

std::string NoteLatex(const std::string& text)
{
    return "{\\raggedright\\noindent\\small\\textcolor{zvlnote}{" + LatexText(text) + "}\\par}\\smallskip\n";
}

std::string TableLatex(const Table& t)
{
    const size_t count = std::max(t.header.size(), t.rows.empty() ? size_t(0) : t.rows[0].size());
    if (count == 0)
        return {};
    std::vector<Extent> extents(count);
    auto measure = [&](const std::vector<Cell>& cells) {
        for (size_t c = 0; c < cells.size() && c < count; ++c) {
            const Extent e = CellExtent(cells[c]);
            extents[c].natural = std::max(extents[c].natural, e.natural);
            extents[c].piece = std::max(extents[c].piece, e.piece);
        }
    };
    measure(t.header);
    for (const auto& r : t.rows)
        measure(r);
    std::vector<Column> columns(count);
    for (size_t c = 0; c < count; ++c)
        columns[c].align = AlignOf(!t.rows.empty() && c < t.rows[0].size() ? t.rows[0][c].align
                                                                             : t.header[c].align);
    std::vector<const std::vector<Cell>*> all;
    for (const auto& r : t.rows)
        all.push_back(&r);
    std::vector<size_t> every(count);
    for (size_t c = 0; c < count; ++c)
        every[c] = c;

    // The sizes a table may be set in, and how much narrower each is than the usual.
    const std::pair<const char*, double> sizes[] = {{"\\small", 1.0}, {"\\footnotesize", 0.87}, {"\\scriptsize", 0.75}};
    for (const auto& [size, scale] : sizes) {
        double natural = 0, pieces = 0;
        for (size_t c = 0; c < count; ++c) {
            natural += extents[c].natural * scale + ColumnFrame;
            pieces += extents[c].piece * scale + ColumnFrame;
        }
        if (natural <= Room)
            return TablePart(t, every, columns, all, size);
        if (pieces <= Room && (t.kept == 0 || t.kept >= count)) {
            // Paragraph columns for what may wrap: the narrower ones as wide as they would be
            // unwrapped while the others keep at least an equal share of what is left (and
            // their widest piece).
            double left = Room;
            std::vector<size_t> wrapping;
            for (size_t c = 0; c < count; ++c) {
                if (extents[c].natural > extents[c].piece)
                    wrapping.push_back(c);
                else
                    left -= extents[c].natural * scale;
                left -= ColumnFrame;
            }
            std::sort(wrapping.begin(), wrapping.end(),
                      [&](size_t a, size_t b) { return extents[a].natural < extents[b].natural; });
            for (size_t k = 0; k < wrapping.size(); ++k) {
                const size_t c = wrapping[k];
                const double share = left / double(wrapping.size() - k);
                // (a little over the estimate: a column a hair too narrow wraps its last word)
                columns[c].width = std::max(extents[c].piece * scale, std::min(extents[c].natural * scale + 3, share));
                left -= columns[c].width;
            }
            return TablePart(t, every, columns, all, size);
        }
        if (t.kept > 0 && t.kept < count)
            break;  // a table made to be cut is cut at its usual size
    }

    // Cut by columns: each part the first `kept` columns and as many more as the width holds;
    // a table made to be cut shows in each part only the rows with something in its columns.
    const bool made = t.kept > 0 && t.kept < count;
    const size_t kept = made ? t.kept : 1;
    const double scale = made ? 1.0 : 0.75;
    const char* size = made ? "\\small" : "\\scriptsize";
    double keptWidth = 0;
    for (size_t c = 0; c < kept; ++c)
        keptWidth += extents[c].natural * scale + ColumnFrame;
    const size_t shown = count - kept;
    std::string s;
    size_t parts = 0;
    for (size_t from = kept, to = from; from < count; from = to, ++parts) {
        double used = keptWidth + extents[from].natural * scale + ColumnFrame;
        for (to = from + 1; to < count && used + extents[to].natural * scale + ColumnFrame <= Room; ++to)
            used += extents[to].natural * scale + ColumnFrame;
        if (made && t.partsShown && parts == t.partsShown) {
            s += NoteLatex("Показаны первые " + std::to_string(from - kept) + " из " + std::to_string(shown) +
                           " столбцов и строки с отметками в них" + SummaryWhereWhole);
            break;
        }
        s += NoteLatex("Столбцы " + std::to_string(from - kept + 1) + "\u2060–\u2060" + std::to_string(to - kept) +
                       " из " + std::to_string(shown) + (made ? "; строки без отметок в них не показаны." : "."));
        std::vector<size_t> which;
        std::vector<Column> cols;
        for (size_t c = 0; c < count; ++c)
            if (c < kept || (c >= from && c < to)) {
                which.push_back(c);
                cols.push_back(columns[c]);
            }
        std::vector<const std::vector<Cell>*> rows;
        for (const auto& r : t.rows) {
            bool filled = !made;
            for (size_t c = from; c < to && c < r.size() && !filled; ++c)
                filled = !r[c].line.empty();
            if (filled)
                rows.push_back(&r);
        }
        s += TablePart(t, which, cols, rows, size);
    }
    return s;
}

// ---- The Karnaugh map, drawn as TikZ by the map's own painting code.

std::string Colour(const QColor& c)
{
    return "{rgb,255:red," + std::to_string(c.red()) + ";green," + std::to_string(c.green()) + ";blue," +
           std::to_string(c.blue()) + "}";
}

std::string Point(QPointF p) { return "(" + Number(p.x()) + "," + Number(p.y()) + ")"; }

class TikzCanvas : public KarnaughCanvas {
public:
    explicit TikzCanvas(double scale) : scale_(scale) {}

    void Fill(const QRectF& r, const QColor& c) override
    {
        out_ += "\\fill[" + FillOf(c) + "] " + Point(r.topLeft()) + " rectangle " + Point(r.bottomRight()) + ";\n";
    }
    void Line(QPointF a, QPointF b, const Pen& pen) override
    {
        out_ += "\\draw[" + PenOf(pen) + "] " + Point(a) + " -- " + Point(b) + ";\n";
    }
    void Stroke(const QPainterPath& path, const Pen& pen) override
    {
        out_ += "\\draw[" + PenOf(pen) + "] " + PathOf(path) + ";\n";
    }
    void FillPath(const QPainterPath& path, const QColor& c) override
    {
        out_ += "\\fill[" + FillOf(c) + "] " + PathOf(path) + ";\n";
    }
    void Text(QPointF at, Anchor anchor, const QString& text, int size, const QColor& c, bool bold, bool halo) override
    {
        const char* const anchors[] = {"north west", "center", "south west", "north east"};
        const double points = size * scale_;
        // A halo: the text on a white ground, legible over an outline.
        out_ += "\\node[anchor=" + std::string(anchors[anchor]) + (halo ? ",fill=white,inner sep=0.4pt" : ",inner sep=0pt") +
                ",text=" + Colour(c) +
                ",font=\\fontsize{" + Number(points) + "}{" + Number(points * 1.2) + "}\\selectfont" +
                (bold ? "\\bfseries" : "") + "] at " + Point(at) + " {" + TextOf(text) + "};\n";
    }
    const std::string& Body() const { return out_; }

private:
    std::string FillOf(const QColor& c) const
    {
        std::string s = "fill=" + Colour(c);
        if (c.alpha() < 255)
            s += ",fill opacity=" + Number(c.alphaF());
        return s;
    }
    std::string PenOf(const Pen& pen) const
    {
        std::string s = "draw=" + Colour(pen.colour) + ",line width=" + Number(pen.width * scale_) +
                        "pt,line cap=round,line join=round";
        const double w = pen.width * scale_;
        if (pen.style == Qt::DashLine)
            s += ",dash pattern=on " + Number(4 * w) + "pt off " + Number(2 * w) + "pt";
        else if (pen.style == Qt::DotLine)
            s += ",dash pattern=on " + Number(w) + "pt off " + Number(2 * w) + "pt";
        else if (pen.style == Qt::DashDotLine)
            s += ",dash pattern=on " + Number(4 * w) + "pt off " + Number(2 * w) + "pt on " + Number(w) + "pt off " +
                 Number(2 * w) + "pt";
        return s;
    }
    static std::string PathOf(const QPainterPath& path)
    {
        std::string d;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isMoveTo()) {
                d += " " + Point(e);
            } else if (e.isLineTo()) {
                d += " -- " + Point(e);
            } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                d += " .. controls " + Point(e) + " and " + Point(path.elementAt(i + 1)) + " .. " +
                     Point(path.elementAt(i + 2));
                i += 2;
            }
        }
        return d;
    }

    double scale_;
    std::string out_;
};

std::string MapLatex(const Map& map)
{
    if (!KarnaughDrawn(map.function.vars))
        return {};
    const KarnaughScene scene = MakeKarnaughScene(map.function, map.side, map.groups);
    const QSizeF size = KarnaughGeometry(scene.layout).size;
    // A cell of 1.4 cm (40 points), the set numbers of 9 points; narrower only where the page needs it.
    const double scale = std::min(0.9, Room / size.width());
    TikzCanvas canvas(scale);
    PaintKarnaugh(canvas, scene);
    std::string s = "\\par\\medskip\\noindent\\begin{tikzpicture}[x=" + Number(scale) + "pt,y=-" + Number(scale) +
                    "pt]\n% " + LatexText(map.title) + "\n\\path (0,0) (" + Number(size.width()) + "," +
                    Number(size.height()) + ");\n" + canvas.Body() + "\\end{tikzpicture}\\par\\smallskip\n";
    // The legend: each group's colour and dash, its term, its cells.
    if (scene.groups.empty())
        return s + "\\noindent " + TextOf(KarnaughNoGroups(map.side)) + "\\par\\medskip\n";
    s += "{\\small\\par\\noindent\\begin{tabular}{@{}lll@{}}\n";
    for (const KarnaughSceneGroup& g : scene.groups) {
        KarnaughCanvas::Pen pen{KarnaughGroupColour(g.style), 2.5, KarnaughGroupDash(g.style)};
        TikzCanvas swatch(scale);
        swatch.Line(QPointF(0, 0), QPointF(40, 0), pen);
        s += "\\tikz[x=" + Number(scale) + "pt,y=-" + Number(scale) + "pt,baseline=-0.6ex]{" + swatch.Body() + "} & " +
             Math(TermMath(g.group.term, map.function.vars, map.side)) + " & клетки " + LatexText(SetList(g.sets)) +
             " \\\\\n";
    }
    if (!scene.wrong.Empty())
        s += "\\textcolor{zvlbad}{\\ensuremath{\\times}} & \\multicolumn{2}{l}{" +
             TextOf(KarnaughWrongLegend(map.side).mid(4)) + "} \\\\\n";
    return s + "\\end{tabular}\\par\\medskip}\n";
}

std::string HeadingLatex(const Block& b)
{
    const char* const commands[] = {"\\section*", "\\subsection*", "\\subsubsection*"};
    const std::string text = LineLatex(b.line, " ");
    return std::string(b.newPage ? "\\clearpage\n" : "") + commands[std::clamp(b.level, 1, 3) - 1] + "{" + text +
           "}\n";
}

std::string ParagraphLatex(const Block& b)
{
    if (b.line.empty())
        return "\\par\\medskip\n";
    std::string body = LineLatex(b.line);
    if (b.look == Look::Note)
        body = "{\\small\\textcolor{zvlnote}{" + body + "}}";
    else if (b.look == Look::Minimum)
        body = "\\textcolor{zvlmin}{\\bfseries " + body + "}";
    // Ragged right: a line of long formulas and sets breaks where it can, never past the margin.
    const std::string after = b.spacing >= 0 ? "\\vspace{" + Number(std::max(1, b.spacing) * 0.75) + "pt}\n"
                                             : "\\smallskip\n";
    return "{\\raggedright\\noindent " + body + "\\par}" + after;
}

}  // namespace

std::string LatexText(const std::string& text) { return TextOf(QString::fromStdString(text)); }

std::string BlocksLatex(std::span<const Block> blocks)
{
    std::string s;
    for (const Block& b : blocks) {
        // A LaTeX file is for paper: what only the window says stays out, its paper twin goes in.
        if (b.detail == Detail::Compact || b.windowOnly)
            continue;
        switch (b.kind) {
        case Block::Kind::Heading: s += HeadingLatex(b); break;
        case Block::Kind::Paragraph: s += ParagraphLatex(b); break;
        case Block::Kind::Table: s += TableLatex(b.table); break;
        case Block::Kind::Map: s += MapLatex(b.map); break;
        }
    }
    return s;
}

std::vector<Block> DocumentBlocks(const Report& report)
{
    std::vector<Block> blocks = report.opening;
    blocks.insert(blocks.end(), report.truthTableDocument.begin(), report.truthTableDocument.end());
    for (const ReportSide& side : report.sides) {
        blocks.insert(blocks.end(), side.opening.begin(), side.opening.end());
        for (const ReportPart& part : side.parts)
            blocks.insert(blocks.end(), part.blocks.begin(), part.blocks.end());
    }
    blocks.insert(blocks.end(), report.properties.begin(), report.properties.end());
    // The circuits close it, as they close the HTML and PDF documents (their steps and netlists).
    for (const Report::CircuitFigure& c : report.circuits) {
        const std::vector<Block> steps = CircuitSteps(c.circuit, c.heading);
        blocks.insert(blocks.end(), steps.begin(), steps.end());
    }
    return blocks;
}

namespace {

// The colours the body names, defined where they are not yet.
const char* const Colours =
    "\\providecolor{zvlnote}{RGB}{96,96,96}\n"
    "\\providecolor{zvlmin}{RGB}{29,110,49}\n"
    "\\providecolor{zvlbad}{RGB}{190,30,30}\n"
    "\\providecolor{zvlcore}{RGB}{255,233,168}\n"
    "\\providecolor{zvlmark}{RGB}{255,214,120}\n";

const char* const Packages =
    "\\usepackage[T1,T2A]{fontenc}\n"
    "\\usepackage[utf8]{inputenc}\n"
    "\\usepackage[russian]{babel}\n"
    "\\usepackage{amssymb}\n"
    "\\usepackage{array}\n"
    "\\usepackage{longtable}\n"
    "\\usepackage{xcolor}\n"
    "\\usepackage{colortbl}\n"
    "\\usepackage{tikz}\n";

}  // namespace

std::string LatexDocument(const std::string& title, const std::string& body, bool fragment)
{
    if (fragment) {
        std::string packages;
        for (const char* p = Packages; *p; ++p)
            packages += *p == '\n' ? std::string("\n% ") : std::string(1, *p);
        return "% " + LatexText(title) +
               ": фрагмент документа LaTeX (программа «Мак-Класки», zvl), для pdflatex.\n"
               "% Вставьте его в тело своего документа (\\input или как есть); в преамбуле нужны пакеты:\n% " +
               packages.substr(0, packages.size() - 3) +
               "\n% Таблицы рассчитаны на ширину текста около 17 см (A4, поля 2 см); длинные — longtable,\n"
               "% его ширины столбцов устанавливаются со второго запуска pdflatex.\n" +
               Macros + Colours + body;
    }
    return std::string("% ") + LatexText(title) +
           " — документ LaTeX программы «Мак-Класки» (zvl), для pdflatex (дважды: ширины длинных таблиц).\n"
           "\\documentclass[a4paper,11pt]{article}\n" +
           Packages +
           "\\usepackage[margin=2cm]{geometry}\n"
           "\\setlength{\\parindent}{0pt}\n"
           "\\setlength{\\emergencystretch}{2em}\n"
           "\\pagestyle{plain}\n" +
           Macros + Colours + "\\begin{document}\n" + body + "\\end{document}\n";
}

}  // namespace writers
