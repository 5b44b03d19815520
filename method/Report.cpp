/*
 * Turns a solved function into a report: blocks made of lines and spans that say what to show and
 * leave the drawing to whoever reads them. Small constructors build spans, cells and blocks;
 * MakeReport sets up one SideReport for the ДНФ and one for the КНФ, and their part methods append
 * blocks in reading order. Two renderings share one block list: Detail::Compact marks the plain
 * listing, Detail::Full the document, Detail::Both the two together, so a change of wording often
 * has to be made in two places. The solution is only read. Where a summary cuts a long list in the
 * document, the listing still gets it whole.
 */
#include "Report.h"

#include "Properties.h"
#include "Characters.h"

#include <algorithm>

namespace method {

Span TextSpan(std::string text, Look look)
{
    Span s;
    s.text = std::move(text);
    s.look = look;
    return s;
}

// The side travels with the term because the same mask and value are written as a conjunction for
// a ДНФ and as a disjunction for a КНФ.
Span TermSpan(const Term& t, int vars, Side side, Look look)
{
    Span s;
    s.kind = Span::Kind::Term;
    s.terms = {t};
    s.vars = vars;
    s.side = side;
    s.look = look;
    return s;
}

// `which` holds indexes into side.primes and is not checked, so each must be in range. The terms
// keep the order of `which`, and they are copied, so the span stays valid after the solution is
// gone.
Span FormSpan(const SideSolution& side, const std::vector<int>& which, Look look)
{
    Span s;
    s.kind = Span::Kind::Form;
    s.look = look;
    s.vars = side.vars;
    s.side = side.side;
    for (int p : which)
        s.terms.push_back(side.primes[size_t(p)]);
    return s;
}

Span SetsSpan(std::vector<uint32_t> sets)
{
    Span s;
    s.kind = Span::Kind::Sets;
    s.sets = std::move(sets);
    return s;
}

// No side is stored: a word of 0, 1 and dashes reads the same for a ДНФ and a КНФ, unlike a term
// written with variables.
Span WordSpan(const Term& t, int vars, Look look)
{
    Span s;
    s.kind = Span::Kind::Word;
    s.terms = {t};
    s.vars = vars;
    s.look = look;
    return s;
}

// For terms that are not picked by index from a side's primes, such as a box of the main window.
Span FormSpan(std::vector<Term> terms, int vars, Side side, Look look)
{
    Span s;
    s.kind = Span::Kind::Form;
    s.terms = std::move(terms);
    s.vars = vars;
    s.side = side;
    s.look = look;
    return s;
}

Block HeadingBlock(std::string title, int level, Detail detail, bool newPage)
{
    Block b;
    b.kind = Block::Kind::Heading;
    b.level = level;
    b.detail = detail;
    b.newPage = newPage;
    b.line = {TextSpan(std::move(title))};
    return b;
}

Block ParaBlock(Line line, Detail detail, Look look, size_t indent)
{
    // The kind is left as Block initialises it; a heading, a table and a map set their own.
    Block b;
    b.detail = detail;
    b.look = look;
    b.indent = indent;
    b.line = std::move(line);
    return b;
}

Block TableBlock(Table table, Detail detail)
{
    Block b;
    b.kind = Block::Kind::Table;
    b.detail = detail;
    b.table = std::move(table);
    return b;
}

Cell CellOf(Line line, Cell::Align align, Look look)
{
    Cell c;
    c.line = std::move(line);
    c.align = align;
    c.look = look;
    return c;
}

Cell CellOf(std::string text, Cell::Align align) { return CellOf(Line{TextSpan(std::move(text))}, align); }

// The left line is taken by value, so in a chain of + the temporary is extended rather than
// copied, and adding a line to itself is well defined.
Line operator+(Line a, const Line& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Line operator+(Line a, std::string words)
{
    a.push_back(TextSpan(std::move(words)));
    return a;
}

Line JoinLines(const std::vector<Line>& items, const std::string& sep)
{
    Line l;
    // The separator goes before each item but the first, whatever the items hold: an empty line
    // between A and B joined by ", " gives "A, , B". No items give an empty line.
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            l.push_back(TextSpan(sep));
        l.insert(l.end(), items[i].begin(), items[i].end());
    }
    return l;
}

namespace {

// ---- Pieces of lines.

Span T(std::string text, Look look = Look::Plain) { return TextSpan(std::move(text), look); }

Span FormOf(std::vector<Term> terms, int vars, Side side, Look look = Look::Plain)
{
    return FormSpan(std::move(terms), vars, side, look);
}

Span SetsOf(std::vector<uint32_t> sets) { return SetsSpan(std::move(sets)); }

Span WordOf(const Term& t, int vars, Look look = Look::Plain) { return WordSpan(t, vars, look); }

// With a side, the span also carries the term behind the first prime, so a reader can show what
// the name stands for. `primes` must then be non-empty.
Span PrimeSpan(Span::Kind kind, std::vector<int> primes, const SideSolution* side = nullptr)
{
    Span s;
    s.kind = kind;
    s.primes = std::move(primes);
    if (side) {
        // Read from s.primes, not from the parameter, which was moved from two lines above and
        // must not be indexed any more.
        s.terms = {side->primes[s.primes[0]]};
        s.vars = side->vars;
        s.side = side->side;
    }
    return s;
}

// Carries the bare index, counted from 0, while PrimeRef adds the prime's term, the number of
// variables and the side.
Span Prime(int p) { return PrimeSpan(Span::Kind::Prime, {p}); }
Span PrimeRef(const SideSolution& s, int p) { return PrimeSpan(Span::Kind::PrimeRef, {p}, &s); }

// A line break inside a line of spans; the chart's header uses it to put a set's word under its
// number.
Span Break()
{
    Span s;
    s.kind = Span::Kind::Break;
    return s;
}

// ---- Blocks.

Block Heading(std::string title, int level = 2, Detail detail = Detail::Full)
{
    // The default detail is Full because the listing writes its own titles as Listing lines. A
    // heading meant for both, like the truth table's, has to ask for Detail::Both.
    return HeadingBlock(std::move(title), level, detail);
}

// Without a detail the paragraph goes to the listing and to the document alike, so text written
// separately for each must pass Compact or Full, or it appears twice.
Block Para(Line line, Detail detail = Detail::Both, Look look = Look::Plain)
{
    return ParaBlock(std::move(line), detail, look);
}

// A line of the plain listing, `indent` spaces in.
Block Listing(size_t indent, Line line)
{
    Block b = Para(std::move(line), Detail::Compact);
    b.indent = indent;
    return b;
}

// A blank line of the listing; being Compact, it adds no space to the document.
Block Gap() { return Para({}, Detail::Compact); }

Block Note(Line line) { return Para(std::move(line), Detail::Full, Look::Note); }

// The note under a list a summarised document cuts: «Показаны первые 20 из 128 строк; полный
// список: …». `one` and `many`: the noun after «из 21» and after «из 128» («строки», «строк»).
Block CutNote(size_t shown, size_t total, const char* one, const char* many, const std::string& after = "")
{
    // CountedNoun gets `many` for two of its three forms because after «из» the noun is in the
    // genitive: «из 21 строки», but «из 2 строк» and «из 5 строк» alike.
    return Note({T("Показаны первые " + std::to_string(shown) + " из " + CountedNoun(static_cast<long long>(total), one, many, many) +
                   after + SummaryWhereWhole)});
}

// A block only the window shows.
Block WindowOnly(Block b)
{
    b.windowOnly = true;
    return b;
}

Cell C(Line line, Cell::Align align = Cell::Align::Left, Look look = Look::Plain)
{
    return CellOf(std::move(line), align, look);
}

Cell C(std::string text, Cell::Align align = Cell::Align::Left) { return CellOf(std::move(text), align); }

// The parameters run gap, fit, right, while the braces below follow the fields of PlainColumn:
// width, fit, right, gap. Col(0, "", true) therefore sets fit, not right.
PlainColumn Col(size_t width, std::string gap = "", bool fit = false, bool right = false)
{
    return {width, fit, right, std::move(gap)};
}

// A line joined from items with `sep` between them.
void Join(Line& out, const std::vector<Span>& items, const std::string& sep)
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out.push_back(T(sep));
        out.push_back(items[i]);
    }
}

std::string N(size_t k) { return std::to_string(k); }

// A linear search, so the list need not be sorted.
bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// ---- The words of a side.

struct Words {
    std::string form;      // ДНФ
    std::string perfect;   // СДНФ
    std::string dead;      // ТДНФ
    std::string terms;     // конъюнкций
    std::string term;      // Конъюнкция
    std::string prime;     // импликанта
    std::string primes;    // Простые импликанты
    std::string primesOf;  // импликанты (plural, lower case)
    std::string targets;   // единиц
    std::string chart;     // Импликантная таблица
};

Words WordsOf(Side side)
{
    // The strings fill Words by position, so a field added or moved there must be added or moved
    // in both lists here; the compiler would not notice two swapped words.
    if (side == Side::Dnf)
        return {"ДНФ", "СДНФ", "ТДНФ", "конъюнкций", "Конъюнкция", "импликанта", "Простые импликанты", "импликанты",
                "единиц", "Импликантная таблица"};
    return {"КНФ", "СКНФ", "ТКНФ", "дизъюнкций", "Дизъюнкция", "имплицента", "Простые имплиценты", "имплиценты",
            "нулей", "Имплицентная таблица"};
}

std::string Capital(const std::string& word)
{
    // The words start with a Cyrillic letter: two bytes, the capital 0x20 lower (0x50 for р–я).
    std::string s = word;
    // Reads two bytes without a length check, so the word must not be empty. Unsigned char
    // matters: with a signed char the comparisons with 0xD0 and 0xD1 would fail.
    unsigned char a = s[0], b = s[1];
    // For example и is D0 B8 and becomes D0 98, И. A letter from the second range also changes its
    // first byte: р is D1 80 and becomes D0 A0, Р. Text starting with anything else is returned
    // unchanged.
    if (a == 0xD0 && b >= 0xB0 && b <= 0xBF)
        s[1] = char(b - 0x20);
    else if (a == 0xD1 && b >= 0x80 && b <= 0x8F) {
        s[0] = char(0xD0);
        s[1] = char(b + 0x20);
    }
    return s;
}

// ---- The parts of a side.

struct SideReport {
    // The references and the pointer are borrowed from MakeReport's arguments, so a SideReport
    // must not outlive them. MakeReport fills the fields by position, which ties their order to
    // that call.
    const Solution& sol;
    const SideSolution& s;
    // Null when there are no boxes to compare with, and for the КНФ side in every case.
    const Boxes* boxes;
    Words w;
    // n and dnf repeat s.vars and s.side in short form; they must agree with s, because spans are
    // built from either.
    int n;
    bool dnf;
    bool summary;  // the document blocks keep the start of a long list (Extent::Summary, 7–8 variables)

    // How many of `total` items a document block shows when it keeps at most `most` of them.
    size_t Shown(size_t total, size_t most) const { return summary ? SummaryShown(total, most) : total; }

    // Starts a part with its tag and title and no blocks; the part methods then append to it.
    ReportPart Make(Part part) const
    {
        ReportPart p;
        p.part = part;
        p.title = PartTitle(part, s.side);
        return p;
    }

    ReportPart Function() const;
    ReportPart Gluing() const;
    ReportPart Karnaugh() const;
    ReportPart Chart() const;
    ReportPart Petrick() const;
    ReportPart Forms() const;

    void GluingStep(std::vector<Block>& b, size_t k) const;
    void PrimeList(std::vector<Block>& b) const;
    void PlainChart(std::vector<Block>& b) const;
    void DocumentChart(std::vector<Block>& b) const;
    void PetrickExpansion(std::vector<Block>& b) const;
    void DeadEndList(std::vector<Block>& b, const std::vector<FormRelation>& rel) const;
    void MainWindowBoxes(std::vector<Block>& b, const std::vector<FormRelation>& rel) const;
    void Minimum(std::vector<Block>& b) const;
};

ReportPart SideReport::Function() const
{
    ReportPart part = Make(Part::Function);
    auto& b = part.blocks;
    // The type needs its namespace here: inside SideReport the plain name Function means the
    // method.
    const method::Function& f = sol.function;
    // The full document opens each side with the function.
    // The КНФ is built on the zeros: its side opens with them.
    const std::vector<uint32_t> named = dnf ? f.ones : f.Zeros();
    // The sets named are the ones the side is built on, which for a КНФ are computed by f.Zeros().
    // An empty list is said as «нет» instead of an empty span of sets.
    Line fn{T("Функция от " + N(size_t(n)) + " переменных. " + (dnf ? "Единицы: " : "Нули: "))};
    fn.push_back(named.empty() ? T("нет") : SetsOf(named));
    fn.push_back(T("."));
    if (!f.dontCares.empty())
        fn.insert(fn.end(), {T(" Безразличные наборы: "), SetsOf(f.dontCares), T(".")});
    b.push_back(Para(fn, Detail::Full));
    // The test for no ones comes first, so a function whose sets are all don't-cares gets the
    // constant 0 sentence, although the second condition would hold for it too.
    if (f.ones.empty())
        b.push_back(Para({T("Функция не равна 1 ни на одном наборе: ДНФ — константа 0.")}, Detail::Full));
    else if (f.ones.size() + f.dontCares.size() == f.Sets())
        b.push_back(Para({T("Функция не равна 0 ни на одном наборе: ДНФ и КНФ — константа 1.")}, Detail::Full));

    b.push_back(Listing(0, {T("Исходная " + w.perfect + " (переменных: " + N(size_t(n)) + ", " + w.terms + ": " +
                              N(s.targets.size()) + "):")}));
    b.push_back(Heading("Исходная " + w.perfect));
    // A constant has no perfect form on this side. Both outputs say so in their own words, and the
    // return keeps an empty table from being added.
    if (s.targets.empty()) {
        b.push_back(Listing(2, {T(dnf ? "нет: функция не равна 1 ни на одном наборе"
                                      : "нет: функция не равна 0 ни на одном наборе")}));
        b.push_back(Para({T(std::string("Нет: функция не равна ") + (dnf ? "1" : "0") + " ни на одном наборе.")},
                         Detail::Full));
        return part;
    }
    Table compact, full;
    compact.indent = 2;
    compact.plain = {Col(4), Col(0, "", true), Col(0, "  "), Col(0, "  ")};
    full.header = {C("№"), C(w.term), C("Набор"), C("Номер")};
    const size_t shown = Shown(s.targets.size(), SummaryRows);
    for (size_t i = 0; i < s.targets.size(); ++i) {
        // A full mask fixes each variable, so the term covers exactly one set. With n = 3 and set
        // 5 the mask is 7 and the value 5, which is the word 101.
        const Term t{(1u << n) - 1, s.targets[i]};
        compact.rows.push_back({C(N(i + 1) + "."), C({TermSpan(t, n, s.side)}), C({WordOf(t, n)}), C(N(s.targets[i]))});
        // The cut touches the document's table alone; the compact row is already added, so the
        // listing stays complete.
        if (i < shown)
            full.rows.push_back({C(N(i + 1), Cell::Align::Right), C({TermSpan(t, n, s.side)}),
                                 C({WordOf(t, n)}, Cell::Align::Left, Look::Word),
                                 C(N(s.targets[i]), Cell::Align::Right)});
    }
    b.push_back(TableBlock(std::move(compact), Detail::Compact));
    b.push_back(TableBlock(std::move(full), Detail::Full));
    if (shown < s.targets.size())
        b.push_back(CutNote(shown, s.targets.size(), "строки", "строк"));
    return part;
}

// Writes one step per level of s.levels, then the legend of the marks, then the primes. The legend
// follows the steps because it explains the ✓ and * that end their rows, and the prime list is
// what the * rows add up to.
ReportPart SideReport::Gluing() const
{
    ReportPart part = Make(Part::Gluing);
    auto& b = part.blocks;
    b.push_back(Gap());
    b.push_back(Listing(0, {T("Склеивание (наборы " + w.targets + (s.dontCares.empty() ? "" : " и безразличные наборы") +
                              "):")}));
    b.push_back(Heading("Склеивание"));
    b.push_back(Note({T(std::string("Склеиваются ") +
                        (dnf ? "наборы, где функция равна 1" : "наборы, где функция равна 0") +
                        (s.dontCares.empty() ? "" : ", и безразличные наборы (в них функция может быть любой)") +
                        "; рядом с термом — номера наборов, которые он покрывает.")}));
    for (size_t k = 0; k < s.levels.size(); ++k)
        GluingStep(b, k);
    b.push_back(Listing(2, {T("✓ — терм склеился; он поглощается термом, в который склеился (поглощение);")}));
    b.push_back(Listing(2, {T("* — терм ни с чем не склеился: простая " + w.prime)}));
    b.push_back(Note({T("✓ — терм склеился с другим: он поглощается термом, в который склеился (поглощение), и дальше "
                        "не нужен. * — терм ни с чем не склеился: это простая " +
                        w.prime + ".")}));

    PrimeList(b);
    return part;
}

// One step of the gluing: the terms by groups, with the sets each covers and whether it glued.
void SideReport::GluingStep(std::vector<Block>& b, size_t k) const
{
    const GlueLevel& level = s.levels[k];
    // «из 1 литерала», «из 3 литералов»: the genitive after «из».
    const size_t literals = size_t(level.literals);
    // 1 and 21 take the singular, while 11 is excepted and goes with 0, 2 and 5 to the plural.
    const std::string ofLiterals =
        N(literals) + (literals % 10 == 1 && literals % 100 != 11 ? " литерала" : " литералов");
    b.push_back(Listing(2, {T("Шаг " + N(k) + " (термы из " + ofLiterals + (k == 0 ? ": исходные наборы" : "") + "):")}));
    b.push_back(Heading("Шаг " + N(k) + " — термы из " + ofLiterals +
                            (k == 0 ? ", исходные наборы по группам (число единиц)" : ""),
                        3));
    Table compact, full;
    compact.indent = 4;
    compact.plain = {Col(10), Col(0)};
    full.header = {C("Группа"), C("Терм"), C("Наборы"), C(w.term), C("")};
    // A level of thousands of terms (the zeros of a sparse function of 8 variables) is
    // shown in part in the document: the table would run to dozens of pages. A summary
    // shows the start of every level.
    const size_t RowsShown = summary ? SummaryRows : 300;
    size_t all = 0;
    for (const auto& group : level.groups)
        all += group.size();
    // Outside a summary the table is cut only when more than SummaryLeastCut rows would be
    // dropped. A level of 301 rows is thus shown whole if SummaryLeastCut is at least 1, rather
    // than cut for the sake of a single row.
    const size_t rowsShown = summary ? SummaryShown(all, RowsShown) : all > RowsShown + SummaryLeastCut ? RowsShown : all;
    // Counts terms across the groups, so the limit applies to the level and not to each group.
    // After the loops it equals `all`.
    size_t total = 0;
    // g counts empty groups too, so a shown number remains the group's own. An empty group prints
    // nothing, because its label stands in the row of its first term.
    for (size_t g = 0; g < level.groups.size(); ++g)
        for (size_t i = 0; i < level.groups[g].size(); ++i, ++total) {
            const GlueTerm& t = level.groups[g][i];
            Line listed{WordOf(t.term, n), T(" ("), SetsOf(t.sets), T(t.glued ? ") ✓" : ") *")};
            if (t.dontCareOnly)
                listed.push_back(T(" — только безразличные наборы"));
            compact.rows.push_back({C(i == 0 ? "группа " + N(g) + ":" : ""), C(listed)});
            // Skips only the document's row. The loop has to go on, since the compact table needs
            // the remaining terms and `total` must reach the full count for the note below.
            if (total >= rowsShown)
                continue;
            Line mark{t.glued ? T("✓") : T("* простая " + w.prime, Look::Minimum)};
            if (t.dontCareOnly)
                mark.insert(mark.end(), {T(" "), T("(только безразличные наборы)", Look::Note)});
            full.rows.push_back({C(i == 0 ? N(g) : "", Cell::Align::Center),
                                 C({WordOf(t.term, n)}, Cell::Align::Left, Look::Word), C({SetsOf(t.sets)}),
                                 C({TermSpan(t.term, n, s.side)}), C(mark)});
        }
    b.push_back(TableBlock(std::move(compact), Detail::Compact));
    b.push_back(TableBlock(std::move(full), Detail::Full));
    // A summary uses the common wording of a cut. The full document cuts too, but only very long
    // levels, so its note has to name another place for the whole list.
    if (total > rowsShown)
        b.push_back(summary ? CutNote(rowsShown, total, "терма", "термов", " шага")
                            : Note({T("Показаны первые " + N(rowsShown) + " из " +
                                      CountedNoun(static_cast<long long>(total), "терма", "термов", "термов") +
                                      " шага; полный список — в тексте хода решения (zvl --solve).")}));
    if (level.duplicatesRemoved) {
        b.push_back(Listing(4, {T("удалено повторов: " + N(size_t(level.duplicatesRemoved)))}));
        b.push_back(Note({T("Повторно полученные термы удалены: " + N(size_t(level.duplicatesRemoved)) + ".")}));
    }
}

// The prime implicants (implicates) the gluing leaves, named P1, P2 …
void SideReport::PrimeList(std::vector<Block>& b) const
{
    b.push_back(Gap());
    b.push_back(Listing(0, {T(w.primes + ":")}));
    Table listed;
    listed.indent = 2;
    listed.plain = {Col(5), Col(0), Col(0, "  ")};
    for (size_t p = 0; p < s.primes.size(); ++p) {
        Span name = Prime(int(p));
        listed.rows.push_back({C(Line{name, T(".")}), C({WordOf(s.primes[p], n)}), C({TermSpan(s.primes[p], n, s.side)})});
    }
    b.push_back(TableBlock(std::move(listed), Detail::Compact));
    // These primes keep their numbers in the list above, so the chart, which leaves their rows
    // out, can jump from P2 to P4. Renumbering there would break each reference made by index.
    if (!s.uselessPrimes.empty()) {
        Line useless{T("Покрывают только безразличные наборы и в таблицу не входят:")};
        for (size_t i = 0; i < s.uselessPrimes.size(); ++i)
            useless.insert(useless.end(), {T(i ? ", " : " "), Prime(s.uselessPrimes[i])});
        b.push_back(Listing(2, useless));
    }
    b.push_back(Heading(w.primes));
    Line defs;
    std::vector<Span> items;
    for (size_t p = 0; p < s.primes.size(); ++p)
        items.push_back(PrimeSpan(Span::Kind::PrimeDef, {int(p)}, &s));
    Join(defs, items, ", ");
    b.push_back(Para(defs, Detail::Full));
}

// Draws the map with the minimum's terms as its groups, not with all the primes, and titles it by
// whether that minimum is proven.
ReportPart SideReport::Karnaugh() const
{
    ReportPart part = Make(Part::Map);
    Block map;
    map.kind = Block::Kind::Map;
    map.map.function = sol.function;
    map.map.side = s.side;
    // s.minimum holds indexes into s.primes; the map gets copies of the terms, in the order of the
    // form.
    for (int p : s.minimum)
        map.map.groups.push_back(s.primes[p]);
    // Differs between the sides, so the two maps of one report do not share an id.
    map.map.pictureId = dnf ? "dnf" : "cnf";
    map.map.title = std::string("Карта Карно: ") + (s.minimumProven ? "минимальная" : "лучшая найденная") +
                    (dnf ? " ДНФ" : " КНФ");
    part.blocks.push_back(Gap());
    // The plain listing draws the map as text (or says why not); a document only a map it can draw.
    if (n <= 6) {
        part.blocks.push_back(Heading("Карта Карно"));
    } else {
        // Above 6 variables the document gets neither the heading nor the map, while the block
        // stays in the listing.
        map.detail = Detail::Compact;
    }
    part.blocks.push_back(std::move(map));
    return part;
}

// Both charts go into one part, first the listing's and then the document's; their details keep a
// reader from seeing the two together.
ReportPart SideReport::Chart() const
{
    ReportPart part = Make(Part::Chart);
    PlainChart(part.blocks);
    DocumentChart(part.blocks);
    return part;
}

// The plain chart: the set numbers over the columns (* marks a column only one prime covers).
void SideReport::PlainChart(std::vector<Block>& b) const
{
    b.push_back(Gap());
    b.push_back(Listing(0, {T(w.chart + " (× — покрывает набор, - — не покрывает; * — ядро):")}));
    if (s.targets.empty()) {
        b.push_back(Listing(2, {T("столбцов нет")}));
    } else {
        Table t;
        t.indent = 2;
        t.plain = {Col(5), Col(size_t(n) + 2)};
        t.header = {C(""), C("")};
        for (size_t c = 0; c < s.targets.size(); ++c) {
            // The column's layout and its header are added in step: t.plain and t.header must have
            // one entry each for every cell of a row, counting the two leading columns.
            t.plain.push_back(Col(1, " ", true, true));
            t.header.push_back(C(N(s.targets[c]) + (s.essentialColumn[c] ? "*" : "")));
        }
        for (size_t p = 0; p < s.primes.size(); ++p) {
            if (Has(s.uselessPrimes, int(p)))
                continue;
            std::vector<Cell> row{C(Line{Prime(int(p)), T(Has(s.core, int(p)) ? "*" : "")}),
                                  C({WordOf(s.primes[p], n)})};
            // The chart is indexed by the prime and by the position of the set in s.targets, not
            // by the set's number. With targets 1, 5, 7 set 5 is column 1.
            for (size_t c = 0; c < s.targets.size(); ++c)
                row.push_back(C(s.chart[p][c] ? "×" : "-"));
            t.rows.push_back(std::move(row));
        }
        b.push_back(TableBlock(std::move(t), Detail::Compact));
    }
    // Written even when there were no columns; the core is then empty and the line says «нет».
    Line core{T("Ядро: ")};
    if (s.core.empty())
        core.push_back(T("нет"));
    for (size_t i = 0; i < s.core.size(); ++i) {
        if (i)
            core.push_back(T(", "));
        core.push_back(PrimeRef(s, s.core[i]));
    }
    b.push_back(Listing(2, core));
}

// The document's chart: the set's word under its number, the core's columns and rows lit.
void SideReport::DocumentChart(std::vector<Block>& b) const
{
    b.push_back(Heading(w.chart));
    if (!s.uselessPrimes.empty()) {
        Line useless{T("Покрывают только безразличные наборы и в таблицу не входят: ")};
        std::vector<Span> refs;
        for (int p : s.uselessPrimes)
            refs.push_back(PrimeRef(s, p));
        Join(useless, refs, ", ");
        useless.push_back(T("."));
        b.push_back(Para(useless, Detail::Full));
    }
    if (s.targets.empty()) {
        b.push_back(Para({T("Столбцов нет: покрывать нечего.")}, Detail::Full));
        // With nothing to cover, the core and the reduced form are left out of the document along
        // with the table.
        return;
    }
    // One table; a document cuts it where its page ends, each part with the primes' columns; a
    // summary shows the first part.
    const int columns = int(s.targets.size());
    Table t;
    // Two leading columns, the number and the term, are repeated in each part of a cut table;
    // without them the crosses of a later part could not be traced to a prime.
    t.kept = 2;
    // 0 sets no limit on the parts.
    t.partsShown = summary ? 1 : 0;
    t.header = {C("№"), C(Line{T(Capital(w.prime), Look::NoBreak)})};
    for (int c = 0; c < columns; ++c) {
        // The header stacks the number over the word, for example 5 over 101 with 3 variables.
        // NoBreak keeps a long number from being split in a narrow column.
        Cell h = C(Line{T(N(s.targets[c]), Look::NoBreak), Break(),
                        WordOf({(1u << n) - 1, s.targets[c]}, n, Look::Word)});
        if (s.essentialColumn[c])
            h.look = Look::Core;
        t.header.push_back(h);
    }
    for (size_t p = 0; p < s.primes.size(); ++p) {
        if (Has(s.uselessPrimes, int(p)))
            continue;
        const Look look = Has(s.core, int(p)) ? Look::Core : Look::Plain;
        std::vector<Cell> row{C({Prime(int(p))}, Cell::Align::Right, look),
                              C({TermSpan(s.primes[p], n, s.side)}, Cell::Align::Left, look)};
        for (int c = 0; c < columns; ++c) {
            Cell mark = s.chart[p][c] ? C("×", Cell::Align::Center) : C(Line{});
            // Marks the cross that puts its prime in the core: the column has no other cross, so
            // no cover can do without this row.
            mark.marked = s.chart[p][c] && s.essentialColumn[c];
            row.push_back(mark);
        }
        t.rows.push_back(std::move(row));
    }
    b.push_back(TableBlock(std::move(t), Detail::Full));
    if (s.core.empty()) {
        b.push_back(Para({T(std::string("Ядро пусто: каждый набор покрывают не меньше двух ") +
                            (dnf ? "импликант" : "имплицент") + ".")},
                         Detail::Full));
    } else {
        Line line{T("Ядро", Look::Core), T(" (" + w.primesOf + ", которые одни покрывают выделенные наборы): ")};
        std::vector<Span> refs;
        for (int p : s.core)
            refs.push_back(PrimeRef(s, p));
        Join(line, refs, ", ");
        b.push_back(Para(line, Detail::Full));
    }
    // The reduced form takes all the primes, including those that cover only don't-cares and have
    // no row in the chart. The listing's copy of this line is written by Forms.
    std::vector<int> all;
    for (size_t p = 0; p < s.primes.size(); ++p)
        all.push_back(int(p));
    b.push_back(Para({T("Сокращенная " + w.form + ": "), FormSpan(s, all)}, Detail::Full));
}

// Ends in one of three ways: nothing to cover, everything covered by the core, or the method
// itself for the sets the core leaves: their sums, the product, its absorption and its expansion.
// The first two return early, so the rest may count on at least one sum.
ReportPart SideReport::Petrick() const
{
    ReportPart part = Make(Part::Petrick);
    auto& b = part.blocks;
    b.push_back(Gap());
    b.push_back(Listing(0, {T("Метод Петрика:")}));
    b.push_back(Heading("Метод Петрика"));
    // One block for the listing and the document, used where they say the same. It appends to `b`
    // at once, so the order of calls is the order of the text.
    auto both = [&b](Line line, size_t indent) {
        Block p = Para(std::move(line));
        p.indent = indent;
        b.push_back(std::move(p));
    };
    if (s.targets.empty()) {
        both({T("Покрывать нечего: " + w.form + " — константа " + (dnf ? "0" : "1") + ".")}, 2);
        return part;
    }
    if (s.petrickColumns.empty()) {
        both({T("Ядро покрывает все наборы: тупиковая " + w.form + " одна — это ядро.")}, 2);
        return part;
    }
    std::vector<uint32_t> left;
    // petrickColumns holds positions in s.targets, which are turned into set numbers here because
    // the reader knows the sets by number.
    for (int c : s.petrickColumns)
        left.push_back(s.targets[c]);
    b.push_back(Listing(2, {T("Наборы, не покрытые ядром: "), SetsOf(left)}));
    b.push_back(Para({T("Наборы, не покрытые ядром: "), SetsOf(left),
                      T(". Для каждого — " + w.primesOf + ", которые его покрывают (хотя бы одна из них должна войти в форму):")},
                     Detail::Full));
    Table sums;
    sums.header = {C("Набор"), C("Сумма")};
    const size_t sumsShown = Shown(s.petrickColumns.size(), SummaryRows);
    // petrickSums runs parallel to petrickColumns: sum i lists the primes that cover column i.
    for (size_t i = 0; i < sumsShown; ++i)
        sums.rows.push_back({C(N(s.targets[s.petrickColumns[i]]), Cell::Align::Right),
                             C({PrimeSpan(Span::Kind::Sum, s.petrickSums[i])})});
    b.push_back(TableBlock(std::move(sums), Detail::Full));
    if (sumsShown < s.petrickColumns.size())
        b.push_back(CutNote(sumsShown, s.petrickColumns.size(), "суммы", "сумм"));

    // Sums side by side, a line may break between them; a summary's document line the first
    // of them and their count.
    auto product = [](const std::vector<std::vector<int>>& all, const std::vector<int>* which, size_t most) {
        Line line;
        // `which` picks sums by index, and null takes all of them. The count is of the picked
        // sums, so the tail agrees with what is listed: with `which` 0, 2, 3 and `most` 2 the line
        // shows sums 0 and 2, then «всего сумм: 3».
        const size_t count = which ? which->size() : all.size();
        for (size_t i = 0; i < count && i < most; ++i)
            line.insert(line.end(), {PrimeSpan(Span::Kind::Sum, all[which ? size_t((*which)[i]) : i]), T("\u200B")});
        if (most < count)
            line.insert(line.end(), {T(" … "), T("(всего сумм: " + N(count) + ")", Look::Note)});
        return line;
    };
    const size_t all = s.petrickSums.size();
    Line sumsLine{T("Произведение сумм: ")};
    for (const Span& sp : product(s.petrickSums, nullptr, all))
        sumsLine.push_back(sp);
    // An uncut line is written once for both outputs. Otherwise it is split, whole for the listing
    // and shortened for the document.
    if (Shown(all, SummaryRows) == all) {
        both(sumsLine, 2);
    } else {
        b.push_back(Listing(2, sumsLine));
        Line cut{T("Произведение сумм: ")};
        for (const Span& sp : product(s.petrickSums, nullptr, SummaryRows))
            cut.push_back(sp);
        b.push_back(Para(cut, Detail::Full));
    }
    // petrickKept lists the sums that remain, so equal sizes mean that nothing was absorbed or
    // repeated and the line would only say the product again.
    if (s.petrickKept.size() != s.petrickSums.size()) {
        Line compact{T("После поглощения: ")}, full{T("После поглощения (сумма, содержащая другую, поглощается ею; "
                                                      "повторы убраны): ")};
        const Line kept = product(s.petrickSums, &s.petrickKept, all);
        compact.insert(compact.end(), kept.begin(), kept.end());
        const Line keptShown = product(s.petrickSums, &s.petrickKept, Shown(s.petrickKept.size(), SummaryRows));
        full.insert(full.end(), keptShown.begin(), keptShown.end());
        b.push_back(Listing(2, compact));
        b.push_back(Para(full, Detail::Full));
    }
    PetrickExpansion(b);
    both({T("Каждое произведение вместе с ядром даёт тупиковую " + w.form + ".")}, 2);
    return part;
}

// The product of sums multiplied out step by step, absorbing as it goes.
void SideReport::PetrickExpansion(std::vector<Block>& b) const
{
    b.push_back(Listing(2, {T("Раскрытие скобок с поглощением:")}));
    b.push_back(Para({T("Раскрытие скобок, после каждого шага — поглощение (A ∨ A·B = A):")}, Detail::Full));
    // A summary's document shows the first steps, each with its first products.
    const size_t stepsShown = Shown(s.petrickSteps.size(), SummarySteps);
    for (size_t k = 0; k < s.petrickSteps.size(); ++k) {
        const PetrickStep& step = s.petrickSteps[k];
        // Builds one step with at most `most` products. The listing and the document call it with
        // different limits, which keeps their wording the same.
        auto line = [&step](size_t most) {
            Line line{T(N(size_t(step.sums)) + ":", Look::Bold), T(" ")};
            std::vector<Span> products;
            for (size_t i = 0; i < step.products.size() && i < most; ++i)
                products.push_back(PrimeSpan(Span::Kind::Product, step.products[i]));
            // The no-break space ties ∨ to the product before it, so a long line breaks after the
            // sign and not in front of it.
            Join(line, products, "\u00A0∨ ");
            // step.count can exceed even the products stored in the step, so the tail may appear
            // in the listing too and not only in a cut document line.
            if (step.count > products.size())
                line.insert(line.end(), {T(" ∨ … "), T("(всего произведений: " + N(step.count) + ")", Look::Note)});
            return line;
        };
        const size_t most = Shown(step.products.size(), SummaryProducts);
        // The shared block is right only if the step is within the shown ones and none of its
        // products are cut. Failing either, the listing gets its own full line, and the document a
        // short one or none.
        if (k < stepsShown && most == step.products.size()) {
            Block p = Para(line(most));
            p.indent = 4;
            p.spacing = 3;
            b.push_back(std::move(p));
            continue;
        }
        b.push_back(Listing(4, line(step.products.size())));
        if (k < stepsShown) {
            Block p = Para(line(most), Detail::Full);
            p.spacing = 3;
            b.push_back(std::move(p));
        }
    }
    if (stepsShown < s.petrickSteps.size())
        b.push_back(CutNote(stepsShown, s.petrickSteps.size(), "шага", "шагов", " раскрытия"));
    // The expansion stopped at the limit, so the steps above do not end in the final products; the
    // note says where the dead-end forms below come from instead.
    if (!s.petrickExpanded) {
        const std::string limit = N(s.petrickLimit);
        b.push_back(Listing(4, {T("дальше произведений больше " + limit +
                                  ": раскрытие не показано, тупиковые формы ниже найдены перебором")}));
        b.push_back(Note({T("Дальше произведений больше " + limit +
                            ": раскрытие не показано, тупиковые формы найдены перебором.")}));
    }
}

ReportPart SideReport::Forms() const
{
    ReportPart part = Make(Part::Forms);
    auto& b = part.blocks;
    b.push_back(Gap());
    b.push_back(Listing(0, {T("Сокращенная " + w.form + ": "), FormOf(s.primes, n, s.side)}));
    b.push_back(Heading("Тупиковые " + w.form));
    // Worked out once and handed to both methods below, so the box numbers in the list of forms
    // and the form numbers in the list of boxes agree. MainWindowBoxes dereferences `boxes`, hence
    // the test before its call.
    const std::vector<FormRelation> rel = RelateBoxes(s, boxes);
    DeadEndList(b, rel);
    if (boxes)
        MainWindowBoxes(b, rel);
    Minimum(b);
    return part;
}

// Every dead-end form listed, with its costs and the main window's box that holds it; their count.
void SideReport::DeadEndList(std::vector<Block>& b, const std::vector<FormRelation>& rel) const
{
    for (size_t d = 0; d < s.deadEnds.size(); ++d) {
        const auto& de = s.deadEnds[d];
        // Several forms can be minimal at once, since the test is an equal literal count. Without
        // a proof no form is called minimal, not even the best one found.
        const bool minimal = s.minimumProven && s.Literals(de) == s.minimumLiterals;
        // Negative when no box holds this form; numbers shown to the reader are one higher than
        // the index.
        const int k = BoxHolding(rel, int(d));
        const std::string costs = w.terms + ": " + N(de.size()) + ", литералов: " + N(size_t(s.Literals(de)));
        Line compact{T(w.dead + " " + N(d + 1) + ": "), FormSpan(s, de), T(" — " + costs)};
        if (minimal)
            compact.push_back(T(" — минимальная"));
        if (k >= 0)
            compact.push_back(T(" — в главном окне №" + N(size_t(k) + 1)));
        b.push_back(Listing(0, compact));
        // A summary's document keeps the first forms (the minimum is the first).
        if (d >= Shown(s.deadEnds.size(), SummaryForms))
            continue;
        // One line a form in the document: a table of a thousand rows lays out too slowly.
        // The main window's box that holds it is said in the window only.
        auto line = [&](bool window) {
            Line full{T(w.dead + "\u00A0" + N(d + 1), Look::Bold),
                      T(" (" + costs + (window ? ", в главном окне №" + N(size_t(k) + 1) : "") + ")")};
            if (minimal)
                full.insert(full.end(), {T(" — "), T("минимальная", Look::Minimum)});
            full.insert(full.end(), {T(": "), FormSpan(s, de)});
            Block p = Para(full, Detail::Full);
            p.spacing = 2;
            return p;
        };
        // A form held by a box is added twice, with the box number for the window and without it
        // for paper. The two flags exclude each other, so neither reader sees the form twice.
        if (k >= 0) {
            b.push_back(WindowOnly(line(true)));
            b.push_back(line(false));
            b.back().paperOnly = true;
        } else {
            b.push_back(line(false));
        }
    }
    const size_t docShown = Shown(s.deadEnds.size(), SummaryForms);
    if (docShown < s.deadEnds.size()) {
        // Counts the minimal forms the cut hides, so that a reader of the summary does not take
        // the shown ones for the only minima.
        size_t minimalLater = 0;
        for (size_t d = docShown; d < s.deadEnds.size(); ++d)
            minimalLater += s.minimumProven && s.Literals(s.deadEnds[d]) == s.minimumLiterals;
        // True if the stored list is the complete set of dead-end forms. Otherwise the note says
        // the total is what the full document lists, not how many forms exist.
        const bool listWhole = s.deadEndCountExact && s.deadEnds.size() == s.deadEndCount;
        b.push_back(Note({T("Показаны первые " + N(docShown) + " из " +
                            CountedNoun(static_cast<long long>(s.deadEnds.size()), "формы", "форм", "форм") +
                            (listWhole ? "" : ", которые перечисляет полный документ") +
                            (minimalLater ? " (среди не показанных минимальных: " + N(minimalLater) + ")" : "") +
                            SummaryWhereWhole)}));
    }
    // Two ways for the list to be incomplete: fewer forms stored than counted, or a count that is
    // itself a lower bound and is worded «больше». With 1500 counted exactly and 1000 stored, the
    // listing says «1500; показаны 1000».
    const bool cut = s.deadEnds.size() < s.deadEndCount || !s.deadEndCountExact;
    const std::string count =
        "Тупиковых " + w.form + ": " + (s.deadEndCountExact ? "" : "больше ") + N(s.deadEndCount);
    b.push_back(Listing(0, {T(count + (cut ? "; показаны " + N(s.deadEnds.size()) : ""))}));
    // The document's line says how many it shows itself.
    b.push_back(Para({T(count +
                        (cut || docShown < s.deadEnds.size()
                             ? (s.deadEndsInOrder ? "; показаны " + N(docShown) + " первых по числу литералов"
                                                  : "; показаны " + N(docShown))
                             : "") +
                        ".")},
                     Detail::Full));
    // When the search was stopped, the order by literals no longer holds beyond the first form, so
    // the list is introduced differently.
    if (!s.deadEndsInOrder) {
        const std::string least = s.minimumProven ? "минимальная" : "лучшая найденная";
        b.push_back(Listing(0, {T("(перебор остановлен: показаны " + least + " и найденные первыми)")}));
        b.push_back(Note({T("Перебор остановлен: показаны " + least + " и найденные первыми.")}));
    }
    if (!s.primesInNoDeadEnd.empty()) {
        Line line{T("Не входят ни в одну тупиковую " + w.form + ": ")};
        std::vector<Span> refs;
        for (int p : s.primesInNoDeadEnd)
            refs.push_back(PrimeRef(s, p));
        Join(line, refs, ", ");
        b.push_back(Listing(0, line));
        // Added after the listing has taken its copy, so the full stop ends the document's
        // sentence only.
        line.push_back(T("."));
        b.push_back(Para(line, Detail::Full));
    }
}

// The main window's boxes and what each is among the dead-end forms.
void SideReport::MainWindowBoxes(std::vector<Block>& b, const std::vector<FormRelation>& rel) const
{
    // The text names the ДНФ outright, which fits because MakeReport gives boxes to that side
    // alone.
    const std::string why = "Главное окно перечисляет то, что находит его поиск, в своём порядке: этот список "
                            "может пропустить тупиковую ДНФ и содержать покрытие с лишней конъюнкцией.";
    if (!boxes->empty()) {
        b.push_back(WindowOnly(Heading("Главное окно")));
        b.push_back(WindowOnly(Note({T(why)})));
    }
    // rel runs parallel to *boxes: entry k describes box k, and its number in the window is k + 1.
    for (size_t k = 0; k < rel.size(); ++k) {
        const std::vector<Term>& box = (*boxes)[k];
        Line compact{T("В главном окне №" + N(k + 1) + ": "), FormOf(box, n, s.side)};
        Line full{T("№" + N(k + 1), Look::Bold), T(": ")};
        std::vector<Span> terms;
        for (const Term& t : box)
            terms.push_back(TermSpan(t, n, s.side));
        Join(full, terms, "\u00A0∨ ");
        full.push_back(T(" — "));
        // deadEnd has three outcomes: 0 or more is the index of a listed form, -2 a dead-end form
        // that the list does not contain, and another negative value a cover with redundant terms.
        if (rel[k].deadEnd >= 0) {
            compact.push_back(T(" — " + w.dead + " " + N(size_t(rel[k].deadEnd) + 1)));
            full.push_back(T(w.dead + "\u00A0" + N(size_t(rel[k].deadEnd) + 1)));
        } else if (rel[k].deadEnd == -2) {
            compact.push_back(T(" — тупиковая (среди показанных её нет)"));
            full.push_back(T("тупиковая, среди показанных её нет"));
        } else {
            compact.push_back(T(" — не тупиковая: лишняя "));
            full.push_back(T("не тупиковая: лишняя "));
            // redundant holds positions inside the box, not indexes of primes. The Look::Bad spans
            // point these terms out in the window, where the whole box is written on the same
            // line.
            for (size_t i = 0; i < rel[k].redundant.size(); ++i) {
                const Term& extra = box[rel[k].redundant[i]];
                if (i) {
                    compact.push_back(T(", "));
                    full.push_back(T(", "));
                }
                compact.push_back(TermSpan(extra, n, s.side));
                full.push_back(TermSpan(extra, n, s.side, Look::Bad));
            }
        }
        b.push_back(Listing(0, compact));
        if (k >= Shown(rel.size(), SummaryForms))
            continue;
        Block line = WindowOnly(Para(full, Detail::Full));
        line.spacing = 2;
        b.push_back(std::move(line));
    }
    if (const size_t shown = Shown(rel.size(), SummaryForms); shown < rel.size())
        b.push_back(WindowOnly(CutNote(shown, rel.size(), "формы", "форм", " главного окна")));
    // The listing has the explanation after the boxes, while the window shows it before them; with
    // no boxes both leave it out.
    if (!rel.empty())
        b.push_back(Listing(0, {T(why)}));
}

// The minimal form (or the best found, said so) and its costs.
void SideReport::Minimum(std::vector<Block>& b) const
{
    // The text stops before the form's number because the listing adds it after a plain space and
    // the document after a no-break space.
    const std::string costs = w.terms + ": " + N(s.minimum.size()) + ", литералов: " + N(size_t(s.minimumLiterals)) +
                              "; это " + w.dead;
    b.push_back(Gap());
    if (!s.minimumProven) {
        b.push_back(Listing(0, {T("Минимальность не доказана: перебор слишком долог. Лучшая найденная " + w.form + ": "),
                                FormSpan(s, s.minimum)}));
        b.push_back(Note({T("Минимальность не доказана: полный перебор слишком долог. Ниже — лучшая найденная форма.")}));
    } else {
        b.push_back(Listing(0, {T("Минимальная " + w.form + ": "), FormSpan(s, s.minimum)}));
    }
    // The minimum heads the list of dead-end forms.
    b.push_back(Listing(2, {T(costs + " 1")}));
    b.push_back(Heading((s.minimumProven ? "Минимальная " : "Лучшая найденная ") + w.form));
    b.push_back(Para({FormSpan(s, s.minimum)}, Detail::Full, Look::Minimum));
    b.push_back(Para({T(Capital(costs) + "\u00A01.")}, Detail::Full));
}

// ---- The truth table of a formula.

Span FormulaSpan(std::string text, Look look = Look::Plain)
{
    // Starts as a text span and changes only the kind, so a reader can tell a formula from plain
    // words and set it in its own way.
    Span s = T(std::move(text), look);
    s.kind = Span::Kind::Formula;
    return s;
}

// The truth table: the sets, then a column per subformula in the order they are computed
// (children before parents; a variable, a constant and a repeated subformula get none), then
// f. `rows`: how many rows it shows, from set 0.
std::vector<Block> TruthTable(const Formula& formula, const Function& f, size_t rows)
{
    const int n = formula.vars;
    const size_t sets = size_t(1) << n;
    const std::vector<FormulaColumn> values = FormulaColumns(formula);
    const int root = formula.Root();
    std::vector<int> columns;
    std::vector<std::string> texts;
    // The root is left out of the loop and added after it, so column f exists even when the
    // formula is a single variable or constant, which the test inside would skip.
    for (int i = 0; i < root; ++i) {
        const FormulaOp op = formula.nodes[size_t(i)].op;
        if (op == FormulaOp::Variable || op == FormulaOp::Constant)
            continue;
        std::string text = FormulaText(formula, i);
        // Repeats are found by their text: in (x1 ∨ x2) → (x1 ∨ x2) the disjunction is two nodes
        // but gets one column. Same text means same values, so dropping the second loses nothing.
        if (std::find(texts.begin(), texts.end(), text) != texts.end())
            continue;
        columns.push_back(i);
        texts.push_back(std::move(text));
    }
    // Added without a text, so `columns` is one longer than `texts`. The header below has to test
    // for the last column before it reads texts[c].
    columns.push_back(root);

    std::vector<Block> b;
    b.push_back(Heading("Таблица истинности", 2, Detail::Both));
    b.push_back(Para({T("f = "), FormulaSpan(FormulaText(formula))}));
    b.push_back(Note({T("Столбец на каждую подформулу в том порядке, в каком их вычисляют: сначала внутренние, "
                        "затем содержащие их; последний столбец — вся формула f.")}));
    Table t;
    t.header.push_back(C("№", Cell::Align::Right));
    t.plain.push_back(Col(0, "", true, true));
    for (int v = 1; v <= n; ++v) {
        t.header.push_back(C(Line{FormulaSpan("x" + N(size_t(v)))}, Cell::Align::Center));
        t.plain.push_back(Col(0, "  ", true));
    }
    for (size_t c = 0; c < columns.size(); ++c) {
        const bool last = c + 1 == columns.size();
        t.header.push_back(C(Line{last ? T("f", Look::Bold) : FormulaSpan(texts[c])}, Cell::Align::Center));
        t.plain.push_back(Col(0, "  ", true));
    }
    // A column packs 64 sets to a word, the lowest set in the lowest bit: set 70 is bit 6 of word
    // 1.
    auto bit = [](const FormulaColumn& col, size_t s) { return (col[s / 64] >> (s % 64)) & 1; };
    for (size_t s = 0; s < sets && s < rows; ++s) {
        std::vector<Cell> row{C(N(s), Cell::Align::Right)};
        // x1 is the highest bit of the set number. With n = 3 set 6 gives 1, 1, 0 for x1, x2, x3,
        // the order of the columns in the header.
        for (int v = 1; v <= n; ++v)
            row.push_back(C(N((s >> (n - v)) & 1), Cell::Align::Center));
        for (size_t c = 0; c < columns.size(); ++c) {
            const bool last = c + 1 == columns.size();
            row.push_back(C(Line{T(N(bit(values[size_t(columns[c])], s)), last ? Look::Bold : Look::Plain)},
                            Cell::Align::Center));
        }
        t.rows.push_back(std::move(row));
    }
    b.push_back(TableBlock(std::move(t), Detail::Both));
    // `rows` must be at least 1 here, as rows - 1 is unsigned. With 256 sets and 64 rows the note
    // says 0–63 and 192 rows left out.
    if (rows < sets)
        b.push_back(Note({T("Показаны наборы 0–" + N(rows - 1) + "; здесь опущено строк: " + N(sets - rows) + " из " +
                            N(sets) + ". Скопированный текст решения (кнопка «Копировать», "
                            "zvl --solve) содержит таблицу целиком.")}));
    std::vector<uint32_t> zeros;
    // Covers all the sets, even if the table above is cut. The binary searches need f.ones and
    // f.dontCares in ascending order. Don't-cares fall in neither list, so the two closing lines
    // may not add up to all the sets.
    for (uint32_t s = 0; s < sets; ++s)
        if (!std::binary_search(f.ones.begin(), f.ones.end(), s) &&
            !std::binary_search(f.dontCares.begin(), f.dontCares.end(), s))
            zeros.push_back(s);
    b.push_back(Para(f.ones.empty() ? Line{T("f = 1 ни на одном наборе: СДНФ нет (f = 0).")}
                                    : Line{T("f = 1 на наборах "), SetsOf(f.ones), T(": по ним строится СДНФ.")}));
    b.push_back(Para(zeros.empty() ? Line{T("f = 0 ни на одном наборе: СКНФ нет (f = 1).")}
                                   : Line{T("f = 0 на наборах "), SetsOf(zeros), T(": по ним строится СКНФ.")}));
    return b;
}

}  // namespace

std::string PartTitle(Part part, Side side)
{
    const bool dnf = side == Side::Dnf;
    switch (part) {
    case Part::Function: return dnf ? "Исходная СДНФ" : "Исходная СКНФ";
    case Part::Gluing: return "Склеивание";
    case Part::Map: return "Карта Карно";
    case Part::Chart: return dnf ? "Импликантная таблица" : "Имплицентная таблица";
    case Part::Petrick: return "Метод Петрика";
    // Serves Part::Forms and any value not named above, so a new part without its own case would
    // get this title.
    default: return dnf ? "Тупиковые ДНФ" : "Тупиковые КНФ";
    }
}

// `boxes` and `formula` may be null; the report then has no comparison with the main window or no
// truth table. Both are needed only during the call, as the blocks keep copies of what they show.
Report MakeReport(const Solution& s, const Boxes* boxes, const Formula* formula, Extent extent)
{
    const Function& f = s.function;
    Report r;
    r.title = "Ход решения";
    for (const SideSolution* side : {&s.dnf, &s.cnf}) {
        const bool dnf = side->side == Side::Dnf;
        // Both answers share one line, ДНФ first; the spaces around the no-break space widen the
        // distance between them and are added after the ДНФ alone.
        r.summary.insert(r.summary.end(),
                         {T(std::string(side->minimumProven ? "Минимальная" : "Лучшая найденная") + (dnf ? " ДНФ:" : " КНФ:"),
                            Look::Bold),
                          T(" "), FormSpan(*side, side->minimum, Look::Answer),
                          T(" (литералов: " + N(size_t(side->minimumLiterals)) + ")" + (dnf ? " \u00A0 " : ""))});
    }

    // The plain listing opens with the function; the document with its title and the summary.
    r.opening.push_back(Listing(0, {T("Функция от " + N(size_t(f.vars)) + " переменных")}));
    r.opening.push_back(Listing(0, {T("Единицы: "), f.ones.empty() ? T("нет") : SetsOf(f.ones)}));
    if (!f.dontCares.empty())
        r.opening.push_back(Listing(0, {T("Безразличные наборы: "), SetsOf(f.dontCares)}));
    // The same two sentences are in SideReport::Function, but there for the document; these are
    // for the listing, so a change to one should be made to the other.
    if (f.ones.empty())
        r.opening.push_back(Listing(0, {T("Функция не равна 1 ни на одном наборе: ДНФ — константа 0.")}));
    else if (f.ones.size() + f.dontCares.size() == f.Sets())
        r.opening.push_back(Listing(0, {T("Функция не равна 0 ни на одном наборе: ДНФ и КНФ — константа 1.")}));
    r.opening.push_back(Gap());
    r.opening.push_back(Heading("Ход решения: функция от " + N(size_t(f.vars)) + " переменных", 1));
    if (!boxes)
        r.opening.push_back(WindowOnly(Note({T("Эта функция не из главного окна.")})));
    r.opening.push_back(Para(r.summary, Detail::Full));
    // A formula with another number of variables would give a table whose sets do not match f, so
    // it is passed over and both tables stay empty.
    if (formula && formula->vars == f.vars && !formula->nodes.empty()) {
        r.truthTable = TruthTable(*formula, f, f.Sets());
        // A short table is built once and copied. The copy is taken before the listing's gap is
        // added below, so the document's version ends with its last sentence.
        r.truthTableDocument = f.Sets() > DocumentTruthRows ? TruthTable(*formula, f, DocumentTruthRows) : r.truthTable;
        r.truthTable.push_back(Gap());
    }

    for (int i = 0; i < 2; ++i) {
        const SideSolution& ss = i == 0 ? s.dnf : s.cnf;
        // Fields are given in the order SideReport declares them. The cuts need both a request for
        // a summary and enough variables: a small function is reported whole even in a summary.
        const SideReport side{s,        ss, i == 0 ? boxes : nullptr, WordsOf(ss.side), ss.vars, ss.side == Side::Dnf,
                              extent == Extent::Summary && ss.vars >= SummaryVars};
        ReportSide& out = r.sides[i];
        out.side = ss.side;
        // Two blank lines set the КНФ apart from the end of the ДНФ in the listing; the document
        // starts it on a new page instead.
        if (i == 1) {
            out.opening.push_back(Gap());
            out.opening.push_back(Gap());
        }
        Block heading = Heading(i == 0 ? "ДНФ" : "КНФ", 1);
        heading.newPage = i == 1;
        out.opening.push_back(heading);
        // (moved in: a list in braces would copy every part)
        out.parts.reserve(size_t(Part::Count));
        // The order here is the order of the text: the core found in the chart is used by
        // Petrick's method, whose products give the forms listed last. The methods are const and
        // independent, so none relies on an earlier call.
        for (ReportPart (SideReport::*make)() const : {&SideReport::Function, &SideReport::Gluing, &SideReport::Karnaugh,
                                                        &SideReport::Chart, &SideReport::Petrick, &SideReport::Forms})
            out.parts.push_back((side.*make)());
    }
    // NAND goes with the ДНФ and NOR with the КНФ because negating such a form twice turns its two
    // layers of gates into that one operation: ab ∨ cd = ¬(¬(ab)·¬(cd)).
    for (const CircuitOptions& o : {CircuitOptions{Basis::Nand, Side::Dnf}, CircuitOptions{Basis::Nor, Side::Cnf}})
        r.circuits.push_back({BuildCircuit(s, o), CircuitHeading(s, o)});
    // Built from the function itself and not from either side, so it stands once in the report.
    r.properties = PropertiesBlocks(f, Completion::Zeros, extent);
    return r;
}

}  // namespace method
