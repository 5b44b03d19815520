// The report of a system: the same blocks the solution's report is made of, so that every
// writer (the plain text, HTML, PDF) and the window show it.
#include "System.h"

#include "FunctionText.h"
#include "Karnaugh.h"

#include <algorithm>
#include <bit>

namespace method {

namespace {

// Turns a solved system into a flat list of blocks that can be written out in two ways: Compact
// blocks for the plain listing, Full blocks for the document, and Both for either.
// MakeSystemReport runs one SideMaker per side, first to put the result lines of both sides into
// the summary, then to append the detailed sections to the report. The SideMaker methods share one
// output vector, so the order of the calls is the order of the sections. The small functions at
// the top wrap text, primes, terms and cells as spans and blocks. Circuits also records where its
// figures belong in that vector, so blocks may only be appended once it has run. The last
// functions build and name the circuit of a system's minimum.
Span T(std::string text, Look look = Look::Plain) { return TextSpan(std::move(text), look); }

Span SetsOf(std::vector<uint32_t> sets) { return SetsSpan(std::move(sets)); }

Span WordOf(const Term& t, int vars) { return WordSpan(t, vars); }

// The span holds the prime's index, not a ready-made name. Every section takes p from the position
// in the side's primes, so one prime has the same name in the list, the chart and the core.
Span PrimeName(int p, Look look = Look::Plain)
{
    Span s;
    s.kind = Span::Kind::Prime;
    s.primes = {p};
    s.look = look;
    return s;
}

Span FormOf(std::vector<Term> terms, int vars, Side side, Look look = Look::Plain)
{
    return FormSpan(std::move(terms), vars, side, look);
}

Block Heading(std::string title, int level, Detail detail = Detail::Both, bool newPage = false)
{
    return HeadingBlock(std::move(title), level, detail, newPage);
}

Block Para(Line line, Detail detail = Detail::Both, Look look = Look::Plain, size_t indent = 0)
{
    return ParaBlock(std::move(line), detail, look, indent);
}

// Always Full, so the explanations go into the document and stay out of the compact listing.
Block Note(std::string text) { return Para({T(std::move(text))}, Detail::Full, Look::Note); }

Cell C(Line line, Cell::Align align = Cell::Align::Left, Look look = Look::Plain)
{
    return CellOf(std::move(line), align, look);
}

Cell C(std::string text, Cell::Align align = Cell::Align::Left) { return CellOf(std::move(text), align); }

// The parameters are not in the order of the fields: width, gap, fit, right here, but width, fit,
// right, gap in PlainColumn. Col(0, "", true, true) is a fitted, right-aligned column with no gap.
PlainColumn Col(size_t width, std::string gap = "", bool fit = false, bool right = false)
{
    return {width, fit, right, std::move(gap)};
}

std::string N(size_t k) { return std::to_string(k); }

// Outputs are numbered from 0 in the data and from 1 in the text: output 0 is f1.
std::string Output(int i) { return "f" + N(size_t(i) + 1); }

// "P1, P4"
Line PrimeList(const std::vector<int>& primes, Look look = Look::Plain)
{
    Line line;
    for (size_t k = 0; k < primes.size(); ++k) {
        if (k)
            line.push_back(T(", "));
        line.push_back(PrimeName(primes[k], look));
    }
    // An output may have no core primes; the dash keeps its line from ending after the colon.
    if (line.empty())
        line.push_back(T("—"));
    return line;
}

// "f1·f3": the product whose prime a term with this label is.
std::string Product(Outputs label)
{
    std::string s;
    // Bit i of the label stands for output i: label 5 has bits 0 and 2 set and gives f1·f3. A
    // label of 0 gives an empty string.
    for (int i = 0; i < 32; ++i)
        if (label >> i & 1)
            s += (s.empty() ? "" : "·") + Output(i);
    return s;
}

// The Russian words that differ between the two sides, in the grammatical forms the sentences
// need: terms is the genitive plural used after counts, term the nominative singular,
// termsNominative the nominative plural.
struct SideWords {
    std::string form, terms, term, primes, prime, chart, targets, termsNominative;
};

// The values are matched to the fields of SideWords by position, and all are strings, so a swapped
// pair would compile and only show as wrong wording. A new field needs a word in both lists at the
// same place.
SideWords WordsOf(Side side)
{
    if (side == Side::Dnf)
        return {"ДНФ", "конъюнкций", "конъюнкция", "Простые импликанты системы", "импликанта",
                "Совместная импликантная таблица", "единиц", "конъюнкции"};
    return {"КНФ", "дизъюнкций", "дизъюнкция", "Простые имплиценты системы", "имплицента",
            "Совместная имплицентная таблица", "нулей", "дизъюнкции"};
}

// Writes the sections of one side. It holds references to the solution, the side and the output
// vector, so all three must outlive it; s has to be a side of the same sol, since Maps, Separate
// and Circuits read sol as well.
struct SideMaker {
    const SystemSolution& sol;
    const SystemSide& s;
    SideWords w;
    bool summary;  // a document of 7–8 variables keeps the start of a long table
    std::vector<Block>& out;

    // A table the plain text lists whole and a summarised document cuts after SummaryRows rows.
    // The plain listing has no header line (each row reads «01–1 (5, 7) {f1, f3}»); the
    // document's table has one.
    void Cuttable(Table t, const std::string& of)
    {
        // Copied before the rows are cut or moved away below, so the compact listing keeps every
        // row even when the document's table is shortened.
        Table plain = t;
        plain.header.clear();
        out.push_back(TableBlock(std::move(plain), Detail::Compact));
        // Read before the resize, because the note under a cut table still has to name the full
        // number of rows.
        const size_t total = t.rows.size();
        // A table of exactly SummaryRows rows is not cut and gets no note.
        if (!summary || total <= SummaryRows) {
            out.push_back(TableBlock(std::move(t), Detail::Full));
            return;
        }
        t.rows.resize(SummaryRows);
        out.push_back(TableBlock(std::move(t), Detail::Full));
        out.push_back(Note("Показаны первые " + N(SummaryRows) + " из " + N(total) + " " + of + SummaryWhereWhole));
    }

    // One table for each gluing level, in the order of s.levels, its rows taken group by group.
    void Gluing()
    {
        const int n = s.vars;
        out.push_back(Heading("Склеивание с метками функций", 3));
        out.push_back(Note("Каждый терм помечен функциями, которые он может покрывать: у набора — те, где он "
                           "единица или безразличный; два терма, отличающиеся в одной переменной, склеиваются, "
                           "и склеенный терм сохраняет метки, общие для обоих. ✓ — терм вошёл в склеенный с "
                           "теми же метками; остальные — простые " +
                           std::string(s.side == Side::Dnf ? "импликанты" : "имплиценты") + " системы."));
        for (const SystemGlueLevel& level : s.levels) {
            // The terms are counted over all groups first, because the line that gives the count
            // stands above the table.
            size_t count = 0;
            for (const auto& g : level.groups)
                count += g.size();
            out.push_back(Para({T("Термы с " + N(size_t(level.literals)) + " литералами (" + N(count) + "):")},
                               Detail::Both, Look::Plain, 0));
            Table t;
            t.indent = 2;
            t.header = {C("Группа"), C("Терм"), C("Наборы"), C("Функции")};
            t.plain = {Col(0, "", true, true), Col(0, " ", true), Col(0, " ", true), Col(0, " ")};
            for (size_t g = 0; g < level.groups.size(); ++g)
                for (size_t k = 0; k < level.groups[g].size(); ++k) {
                    const SystemGlueTerm& term = level.groups[g][k];
                    Line sets{T("("), SetsOf(term.sets), T(")")};
                    // The group's number is written only in its first row. It is the group's
                    // index, so an empty group leaves a gap: groups of 1, 0 and 2 terms are shown
                    // as 0 and 2. In the last cell the ✓ is tested first, so a glued term that
                    // covers only don't-cares shows just the ✓.
                    std::vector<Cell> row{C(k == 0 ? N(g) : "", Cell::Align::Right), C({WordOf(term.term, n)}),
                                          C(sets),
                                          C(OutputsText(term.label) +
                                            (term.glued ? " ✓" : term.dontCareOnly ? " только безразличные" : ""))};
                    row[1].look = Look::Word;
                    t.rows.push_back(std::move(row));
                }
            // Each row reads «01–1 (5, 7) {f1, f3}», after its group's number.
            Cuttable(std::move(t), "термов шага");
        }
    }

    // Lists every prime, including those that cover only don't-cares: they keep their number here
    // and the last column says that the chart leaves them out.
    void Primes()
    {
        const int n = s.vars;
        out.push_back(Heading(w.primes, 3));
        out.push_back(Note("Простые " + std::string(s.side == Side::Dnf ? "импликанты" : "имплиценты") +
                           " каждого произведения функций: терм, который покрывает только единицы и безразличные "
                           "наборы своих функций и не входит в больший терм с теми же функциями."));
        Table t;
        t.indent = 2;
        t.header = {C("№"), C("Слово"), C(s.side == Side::Dnf ? "Конъюнкция" : "Дизъюнкция"), C("Функции"), C("")};
        t.plain = {Col(0, "", true, true), Col(0, " ", true), Col(0, " ", true), Col(0, " ", true), Col(0, " ")};
        for (size_t p = 0; p < s.primes.size(); ++p) {
            // The binary search needs s.useless in ascending order; Chart relies on the same order
            // when it skips these rows.
            const bool useless = std::binary_search(s.useless.begin(), s.useless.end(), int(p));
            std::vector<Cell> row{C({PrimeName(int(p))}, Cell::Align::Right), C({WordOf(s.primes[p], n)}),
                                  C({TermSpan(s.primes[p], n, s.side)}), C(OutputsText(s.labels[p])),
                                  C(useless ? "только безразличные, в таблицу не входит"
                                            : "простая " + w.prime + " " + Product(s.labels[p]))};
            row[1].look = Look::Word;
            t.rows.push_back(std::move(row));
        }
        Cuttable(std::move(t), s.side == Side::Dnf ? "импликант" : "имплицент");
    }

    // Gives the chart twice: for the document as a matrix with primes as rows, for the compact
    // listing turned round, with one line for each column naming its primes.
    void Chart()
    {
        const int n = s.vars;
        out.push_back(Heading(w.chart, 3));
        out.push_back(Note("Столбец — набор одной функции («f2: 5»), строка — простая " + w.prime +
                           "; × — она может покрыть этот набор этой функции (функция в её метках). Выделены "
                           "столбцы, которые покрывает одна строка."));
        // With no columns both tables would be empty, so one sentence replaces them.
        if (s.columns.empty()) {
            out.push_back(Para({T("Столбцов нет: покрывать нечего.")}));
            return;
        }
        // The document's table: columns grouped by output, cut where a page ends.
        Table t;
        t.kept = 1;
        t.partsShown = summary ? 1 : 0;
        t.header = {C("")};
        for (size_t c = 0; c < s.columns.size(); ++c) {
            // The no-break space and the NoBreak look keep a header such as «f2: 5» on one line in
            // a narrow column.
            Cell h = C(Line{T(Output(s.columns[c].output) + ":\u00A0" + N(s.columns[c].set), Look::NoBreak)});
            if (s.essentialColumn[c])
                h.look = Look::Core;
            t.header.push_back(h);
        }
        // One flag a prime, set when it is in the core of at least one output. With cores {0, 3}
        // and {3}, rows 0 and 3 are highlighted, though prime 0 is core for the first output only.
        std::vector<char> inCore(s.primes.size(), 0);
        for (const auto& form : s.core)
            for (int p : form)
                inCore[size_t(p)] = 1;
        size_t rows = 0;
        for (size_t p = 0; p < s.primes.size(); ++p) {
            // Skipped before the row is counted, so primes that cover only don't-cares do not use
            // up the rows a summary may show.
            if (std::binary_search(s.useless.begin(), s.useless.end(), int(p)))
                continue;
            if (summary && rows == SummaryRows)
                break;
            ++rows;
            const Look look = inCore[p] ? Look::Core : Look::Plain;
            std::vector<Cell> row{C({PrimeName(int(p)), T("\u00A0"), TermSpan(s.primes[p], n, s.side)},
                                    Cell::Align::Left, look)};
            for (size_t c = 0; c < s.columns.size(); ++c) {
                // s.chart[c] holds the primes that may cover column c and must be ascending for
                // this search.
                const bool hit = std::binary_search(s.chart[c].begin(), s.chart[c].end(), int(p));
                // The empty cell is spelled Line{} because a bare {} would fit both overloads of C
                // and not compile.
                Cell mark = hit ? C("×", Cell::Align::Center) : C(Line{});
                // Only the cross itself is marked, not the whole column; an essential column has a
                // single covering row, so it gets one marked cell.
                mark.marked = hit && s.essentialColumn[c];
                row.push_back(mark);
            }
            t.rows.push_back(std::move(row));
        }
        out.push_back(TableBlock(std::move(t), Detail::Full));
        if (summary && rows == SummaryRows)
            out.push_back(Note("Показаны первые " + N(SummaryRows) + " строк таблицы" + SummaryWhereWhole));
        // The plain listing: a line a column, the primes that may cover it.
        Table list;
        list.indent = 2;
        list.plain = {Col(0, "", true), Col(0, " ")};
        for (size_t c = 0; c < s.columns.size(); ++c) {
            Line primes = PrimeList(s.chart[c]);
            if (s.essentialColumn[c])
                primes.push_back(T(" (ядро)"));
            list.rows.push_back({C(Output(s.columns[c].output) + ": " + N(s.columns[c].set) + ":"), C(primes)});
        }
        out.push_back(TableBlock(std::move(list), Detail::Compact));
    }

    // The core is kept for each output apart: a prime may be core for f1 and still be an ordinary
    // choice for f2.
    void Core()
    {
        out.push_back(Heading("Ядро", 3));
        out.push_back(Note("Строка, которая одна покрывает набор функции, входит в форму этой функции."));
        bool empty = true;
        for (int i = 0; i < s.outputs; ++i) {
            // Stays true only while every output so far has an empty core, so the closing sentence
            // appears when no output has a core prime; one non-empty core is enough to drop it.
            empty = empty && s.core[size_t(i)].empty();
            Line line{T(Output(i) + ": ")};
            const Line primes = PrimeList(s.core[size_t(i)], Look::Core);
            line.insert(line.end(), primes.begin(), primes.end());
            out.push_back(Para(line, Detail::Both, Look::Plain, 2));
        }
        if (empty)
            out.push_back(Para({T("Ядро пусто: каждый набор покрывают не меньше двух строк.")}));
    }

    // The result lines: the plain ones exactly as SystemResultText writes them, and the
    // document's with each shared term marked.
    void Result(std::vector<Block>& to) const
    {
        const std::vector<int> distinct = s.Distinct();
        // The word for "minimal" is used as a claim only when the solve was proven; otherwise the
        // head says that minimality is not proven and this is the best system found.
        const std::string head = s.proven ? "Минимальная система " + w.form + ": "
                                          : "Минимальность системы " + w.form + " не доказана, лучшая найденная: ";
        const std::string cost =
            head + w.terms + ": " + N(distinct.size()) + ", литералов: " + N(size_t(s.Literals()));
        // The same text is written twice, plain for the compact listing and bold for the document;
        // each output's line below comes in two versions in the same way.
        to.push_back(Para({T(cost)}, Detail::Compact));
        to.push_back(Para({T(cost, Look::Bold)}, Detail::Full));
        for (int i = 0; i < s.outputs; ++i) {
            std::vector<Term> terms;
            // The document's line is put together term by term, so that each term can have its own
            // look; the compact line hands all its terms to one form span.
            Line rich{T(Output(i) + " = ")};
            for (size_t k = 0; k < s.minimum[size_t(i)].size(); ++k) {
                const int p = s.minimum[size_t(i)][k];
                terms.push_back(s.primes[size_t(p)]);
                if (k)
                    rich.push_back(T(s.side == Side::Dnf ? " ∨ " : "·", s.proven ? Look::Minimum : Look::Answer));
                // A prime used by two or more outputs gets the Core look, and this comes before
                // the choice between Minimum and Answer, so sharing is visible in unproven systems
                // too.
                const bool shared = std::popcount(s.UsedBy(p)) > 1;
                rich.push_back(TermSpan(s.primes[size_t(p)], s.vars, s.side,
                                        shared ? Look::Core : s.proven ? Look::Minimum : Look::Answer));
            }
            // With no terms the loop has written nothing after the equals sign. The empty form
            // fills the place with the side's constant: 0 for a DNF, 1 for a CNF.
            if (terms.empty())
                rich.push_back(FormOf({}, s.vars, s.side, s.proven ? Look::Minimum : Look::Answer));
            to.push_back(Para({T(Output(i) + " = "), FormOf(terms, s.vars, s.side)}, Detail::Compact, Look::Plain, 2));
            to.push_back(Para(rich, Detail::Full, Look::Plain, 2));
        }
        // The shared terms, each with its outputs.
        Line shared{T("Общие " + w.termsNominative + ": ")};
        bool any = false;
        // Goes over the distinct primes rather than over the outputs, so a term shared by three
        // functions is listed once with all three.
        for (int p : distinct) {
            const Outputs used = s.UsedBy(p);
            if (std::popcount(used) < 2)
                continue;
            if (any)
                shared.push_back(T("; "));
            any = true;
            shared.push_back(TermSpan(s.primes[size_t(p)], s.vars, s.side, Look::Core));
            shared.push_back(T(" — " + OutputsText(used)));
        }
        if (!any)
            shared.push_back(T("нет"));
        to.push_back(Para(shared, Detail::Both, Look::Plain, 2));
    }

    void Minimum()
    {
        out.push_back(Heading("Минимум системы", 3));
        out.push_back(Note("Стоимость системы — литералы её различных " + w.terms +
                           " (общая для нескольких функций считается один раз), при равенстве — число вхождений " +
                           w.terms + " во все функции. Оставшиеся после ядра наборы покрыты точно: целочисленная "
                           "задача (строка взята вообще; строка взята в функцию i) решена программой GLPK."));
        Result(out);
        std::string line = "Стоимость: литералов " + N(size_t(s.Literals())) + ", вхождений " + N(size_t(s.Uses()));
        // The unproven case comes first: the lower bound is worth showing only there, and the
        // remark that the core decided everything is made only for a proven result reached without
        // the solver.
        if (!s.proven)
            line += "; меньше " + N(size_t(s.lowerBound)) +
                    " литералов не бывает, но минимальность не доказана: время решения истекло";
        else if (!s.bySolver)
            line += "; всё решило ядро";
        out.push_back(Para({T(line)}, Detail::Both, Look::Plain, 2));
    }

    // Adds up the separate minima with repetitions and compares them with the joint system. If f1
    // and f2 are each the same term of 3 literals, the separate sum is 6, the joint cost 3, and
    // the line reports 3 saved.
    void Separate()
    {
        const auto& sep = sol.SeparateOf(s.side);
        out.push_back(Heading("Каждая функция отдельно", 3));
        out.push_back(Note("Для сравнения: минимальная " + w.form +
                           " каждой функции, найденная без других; одинаковые " + w.termsNominative +
                           " разных функций здесь считаются каждый раз."));
        Table t;
        t.indent = 2;
        t.plain = {Col(0, "", true), Col(0, " ")};
        int literals = 0, terms = 0;
        bool proven = true;
        for (size_t i = 0; i < sep.size(); ++i) {
            literals += sep[i].literals;
            terms += sep[i].terms;
            // A single unproven form makes the whole separate sum unproven, and the closing line
            // then says so.
            proven = proven && sep[i].proven;
            Line form{FormOf(sep[i].form, s.vars, s.side),
                      T(" (литералов " + N(size_t(sep[i].literals)) + (sep[i].proven ? "" : ", не доказана") + ")")};
            t.rows.push_back({C(Output(int(i)) + " ="), C(form)});
        }
        t.header = {C("Функция"), C("Минимальная " + w.form + " отдельно")};
        Cuttable(std::move(t), "функций");
        // Kept signed: an unproven joint system may cost more than the separate forms, and only a
        // positive difference may reach the conversion to size_t below.
        const int saved = literals - s.Literals();
        std::string line = "Отдельно: " + w.terms + " " + N(size_t(terms)) + ", литералов " + N(size_t(literals)) +
                           (proven ? "" : " (не все минимальны — не доказано)") + "; совместно: " + w.terms + " " +
                           N(s.Distinct().size()) + ", литералов " + N(size_t(s.Literals())) + ". ";
        line += saved > 0 ? "Совместная минимизация экономит литералов: " + N(size_t(saved)) + "."
                          : "Общие " + w.termsNominative + " здесь ничего не экономят.";
        out.push_back(Para({T(line)}, Detail::Both, Look::Plain, 2));
    }

    // The circuits of the minimum: in И, ИЛИ, НЕ and in the side's own one-gate basis.
    void Circuits(std::vector<SystemReport::CircuitFigure>& figures)
    {
        const bool dnf = s.side == Side::Dnf;
        out.push_back(Heading(std::string("Схема системы ") + (dnf ? "ДНФ" : "КНФ"), 3));
        out.push_back(Note(std::string("Один ярус ") + (dnf ? "элементов И: каждая различная конъюнкция" :
                                                               "элементов ИЛИ: каждая различная дизъюнкция") +
                           " системы построена один раз и подключена ко всем функциям, в которые она входит; у каждой "
                           "функции свой выходной элемент."));
        // Each side is built in two bases: AND, OR, NOT for both, then NAND for the DNF or NOR for
        // the CNF.
        for (const Basis basis : {Basis::AndOrNot, dnf ? Basis::Nand : Basis::Nor}) {
            CircuitOptions o;
            o.basis = basis;
            o.from = s.side;
            SystemReport::CircuitFigure f;
            f.circuit = BuildSystemCircuit(sol, o);
            f.heading = SystemCircuitHeading(sol, o);
            // Side and basis together make the id unique among the report's circuits, for example
            // system-dnf-nand and system-cnf-nor.
            f.pictureId = std::string("system-") + (dnf ? "dnf-" : "cnf-") +
                          (basis == Basis::AndOrNot ? "and-or-not" : dnf ? "nand" : "nor");
            std::vector<Block> steps = CircuitSteps(f.circuit, f.heading);
            for (Block& b : steps) {
                // The steps bring their own headings, which would break the level of this section,
                // so they become bold paragraphs. The text is taken from the first span, so a
                // heading must have at least one.
                if (b.kind == Block::Kind::Heading) {  // under the section's heading: in bold
                    b.kind = Block::Kind::Paragraph;
                    b.line = {T(b.line[0].text + ":", Look::Bold)};
                }
                // Remembers the index the «Схема:» paragraph is about to get in out. It is found
                // by its exact text, so it depends on the wording CircuitSteps uses; the test for
                // 0 keeps the first match. Inserting blocks before it later would make the index
                // point elsewhere.
                if (b.kind == Block::Kind::Paragraph && !b.line.empty() && b.line[0].text == "Схема:" && f.at == 0)
                    f.at = out.size();
                out.push_back(std::move(b));
            }
            figures.push_back(std::move(f));
        }
    }

    void Maps()
    {
        // Leaves the whole section out, heading included, when no map is drawn for this number of
        // variables.
        if (!KarnaughDrawn(s.vars))
            return;
        out.push_back(Heading("Карты Карно", 3, Detail::Full));
        out.push_back(Note("Группы каждой функции; " + w.term +
                           ", общая для нескольких функций, одного цвета на всех картах."));
        const std::vector<int> distinct = s.Distinct();
        for (int i = 0; i < s.outputs; ++i) {
            Block b;
            b.kind = Block::Kind::Map;
            b.detail = Detail::Full;
            b.map.function = sol.system.outputs[size_t(i)];
            b.map.side = s.side;
            for (int p : s.minimum[size_t(i)]) {
                b.map.groups.push_back(s.primes[size_t(p)]);
                // The style is the prime's position among the distinct primes of the whole system,
                // not among this output's groups, which gives a shared prime one colour on all
                // maps. With distinct primes 1, 4, 7, prime 4 has style 1 everywhere. The search
                // needs the list in ascending order.
                b.map.styles.push_back(int(std::lower_bound(distinct.begin(), distinct.end(), p) - distinct.begin()));
            }
            b.map.pictureId = std::string(s.side == Side::Dnf ? "dnf-" : "cnf-") + Output(i);
            b.map.title = "Карта Карно " + Output(i) + ": " + (s.proven ? "минимальная система " : "система ") + w.form;
            out.push_back(Para({T(Output(i), Look::Bold)}, Detail::Full));
            out.push_back(std::move(b));
            // The groups this output shares with others.
            Line shared{T("Общие группы: ")};
            bool any = false;
            // Names the shared groups under each map with all the outputs that use them, so a
            // reader need not compare colours between maps.
            for (int p : s.minimum[size_t(i)])
                if (const Outputs used = s.UsedBy(p); std::popcount(used) > 1) {
                    if (any)
                        shared.push_back(T("; "));
                    any = true;
                    shared.push_back(TermSpan(s.primes[size_t(p)], s.vars, s.side));
                    shared.push_back(T(" — " + OutputsText(used)));
                }
            if (!any)
                shared.push_back(T("нет"));
            shared.push_back(T("."));
            out.push_back(Para(shared, Detail::Full, Look::Note));
        }
    }
};

}  // namespace

// Replaces the prime indices of the chosen side with the terms themselves and passes them to the
// overload that takes forms. options.from picks the side; the other options go through unchanged.
Circuit BuildSystemCircuit(const SystemSolution& s, const CircuitOptions& options)
{
    const SystemSide& side = s.SideOf(options.from);
    std::vector<std::vector<Term>> forms;
    for (const std::vector<int>& form : side.minimum) {
        // Added before the primes are read, so an output without terms still has an empty form and
        // the later outputs keep their positions.
        forms.emplace_back();
        for (int p : form)
            forms.back().push_back(side.primes[size_t(p)]);
    }
    return BuildSystemCircuit(forms, s.system.vars, options);
}

// Takes the side from options.from, as BuildSystemCircuit does, so the same options must go to
// both for the heading to match the circuit.
std::string SystemCircuitHeading(const SystemSolution& s, const CircuitOptions& options)
{
    return std::string("Схема системы в базисе ") + BasisName(options.basis) +
           (s.SideOf(options.from).proven ? " из минимальной системы " : " из лучшей найденной системы ") +
           (options.from == Side::Dnf ? "ДНФ" : "КНФ");
}

// Builds the report in two passes over the sides: the result lines of both first, then the full
// sections of the DNF followed by those of the CNF.
SystemReport MakeSystemReport(const SystemSolution& s, Extent extent)
{
    SystemReport r;
    r.title = "Система функций";
    // Tables are cut only when a summary was asked for and the system has at least SummaryVars
    // variables; smaller systems are shown whole either way.
    const bool summary = extent == Extent::Summary && s.system.vars >= SummaryVars;
    auto& b = r.blocks;
    b.push_back(Heading("Минимизация системы функций", 1, Detail::Full));
    b.push_back(Para({T("Система из " + N(s.system.outputs.size()) + " функций " + N(size_t(s.system.vars)) +
                        " переменных:")}));
    for (size_t i = 0; i < s.system.outputs.size(); ++i)
        b.push_back(Para({T(Output(int(i)) + ": " + FunctionText(s.system.outputs[i]))}, Detail::Both, Look::Plain, 2));
    for (Side side : {Side::Dnf, Side::Cnf}) {
        // Bound to r.summary, so this pass leaves the report's blocks alone; the name dnf holds
        // for both sides in turn.
        SideMaker dnf{s, s.SideOf(side), WordsOf(side), summary, r.summary};
        dnf.Result(r.summary);
    }
    // Only blocks marked Full are copied to the top of the report. The compact lines and the line
    // of shared terms, marked Both, stay in the summary; the report has them in the Minimum
    // section, where Result runs again.
    for (const Block& x : r.summary)
        if (x.detail == Detail::Full)
            b.push_back(x);
    for (Side side : {Side::Dnf, Side::Cnf}) {
        SideMaker m{s, s.SideOf(side), WordsOf(side), summary, b};
        b.push_back(Para({}, Detail::Compact));
        // Only the CNF starts a new page; the DNF follows the results directly.
        b.push_back(Heading(side == Side::Dnf ? "Система ДНФ" : "Система КНФ", 2, Detail::Both, side == Side::Cnf));
        m.Gluing();
        m.Primes();
        m.Chart();
        m.Core();
        m.Minimum();
        m.Separate();
        m.Maps();
        // Runs last for each side and adds two figures, so r.circuits holds the DNF pair before
        // the CNF pair.
        m.Circuits(r.circuits);
    }
    return r;
}

}  // namespace method
