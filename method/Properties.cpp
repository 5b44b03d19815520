/*
 * Turns a Boolean function into its full value table and works out from it the Zhegalkin
 * polynomial, membership in Post's five classes and the dual function; for a list of functions it
 * decides completeness and finds a smallest complete subset. The results then become report blocks
 * with Russian text. A set is a number whose highest bit is x1, and the opposite set is its
 * complement within the all-ones mask; the code relies on both throughout. FunctionProperties does
 * the calculation and leaves a witness for a failed class where one is needed, so the block
 * builders word the refutation without searching again. DecideCompleteness runs it for each
 * function and keeps only the membership flags.
 */
#include "Properties.h"

#include "Characters.h"
#include "FunctionText.h"
#include "Text.h"

#include <algorithm>
#include <bit>

namespace method {

const char* PostClassName(PostClass k)
{
    // The names stand in the order of the PostClass values. Loops here turn 0 … PostClassCount − 1
    // into a PostClass, so a reordered enum needs this list, and the reasons in PostClasses,
    // reordered with it.
    static const char* const names[] = {"T0", "T1", "S", "M", "L"};
    return names[int(k)];
}

// Builds rows in which a number is the XOR of the two above it, down to a row of one. Row k then
// begins with the coefficient of monomial k. For x1·x2 the values 0001 give 0001, 001, 01, 1; the
// first numbers are 0, 0, 0, 1, so only k = 3 enters the polynomial.
std::vector<std::vector<uint8_t>> ZhegalkinTriangle(const std::vector<uint8_t>& values)
{
    std::vector<std::vector<uint8_t>> rows{values};
    rows.reserve(values.size());
    while (rows.back().size() > 1) {
        // A reference into the vector that is about to grow: it is read only before the push_back
        // below.
        const std::vector<uint8_t>& above = rows.back();
        std::vector<uint8_t> next(above.size() - 1);
        for (size_t i = 0; i + 1 < above.size(); ++i)
            next[i] = above[i] ^ above[i + 1];
        rows.push_back(std::move(next));
    }
    return rows;
}

// Gives the masks of the monomials with coefficient 1, lowest degree first. The L test in
// FunctionProperties depends on this order as much as the printed polynomial does.
std::vector<uint32_t> PolynomialTerms(const std::vector<uint8_t>& coefficients, int)
{
    std::vector<uint32_t> terms;
    for (uint32_t k = 0; k < coefficients.size(); ++k)
        if (coefficients[k])
            terms.push_back(k);
    // By degree; within a degree by their variables, x1 first: x1 is the highest bit, so the
    // larger mask comes first (x1·x2 = 110 before x1·x3 = 101 before x2·x3 = 011).
    std::sort(terms.begin(), terms.end(), [](uint32_t a, uint32_t b) {
        const int da = std::popcount(a), db = std::popcount(b);
        // Masks are distinct, so no two terms compare equal and the order is the same on every
        // run.
        return da != db ? da < db : a > b;
    });
    return terms;
}

// Writes the product of the variables whose bits are set. With three variables mask 5 = 101 gives
// x1·x3; mask 0 is the empty product, hence the constant 1.
std::string MonomialText(uint32_t mask, int vars)
{
    if (mask == 0)
        return "1";
    std::string s;
    // Variable v sits at bit vars − v, so counting v upwards reads the mask from its highest used
    // bit and names x1 first.
    for (int v = 1; v <= vars; ++v)
        if (mask >> (vars - v) & 1) {
            if (!s.empty())
                s += "·";
            s += 'x';
            s += std::to_string(v);
        }
    return s;
}

// Joins the monomials in the order of PolynomialTerms. Coefficients 0, 1, 1, 0 for two variables
// keep masks 2 and 1 in that order and give x1 ⊕ x2. With no term at all the sum is empty and is
// written 0.
std::string PolynomialText(const std::vector<uint8_t>& coefficients, int vars)
{
    std::string s;
    for (uint32_t t : PolynomialTerms(coefficients, vars)) {
        if (!s.empty())
            s += " ⊕ ";
        s += MonomialText(t, vars);
    }
    return s.empty() ? "0" : s;
}

// Writes a set as a tuple of values from x1 on: set 5 of three variables is (1,0,1).
std::string SetTuple(uint32_t set, int vars)
{
    std::string s = "(";
    for (int v = 1; v <= vars; ++v) {
        if (v > 1)
            s += ',';
        s += char('0' + (set >> (vars - v) & 1));
    }
    return s + ")";
}

// Fills the value table first, since the later steps read p.values and not f. The don't-care sets
// become 1 only for Completion::Ones and stay 0 otherwise; p.dontCares keeps them for the report.
Properties FunctionProperties(const Function& f, Completion completion)
{
    Properties p;
    const int n = f.vars;
    // With all variables set, this mask turns a into its opposite by a ^ all: for three variables
    // all = 7, and 2 = 010 pairs with 5 = 101.
    const uint32_t sets = f.Sets(), all = sets - 1;
    p.completed = !f.dontCares.empty();
    p.dontCares = f.dontCares;
    p.function.vars = n;
    p.values.assign(sets, 0);
    for (uint32_t s : f.ones)
        p.values[s] = 1;
    if (completion == Completion::Ones)
        for (uint32_t s : f.dontCares)
            p.values[s] = 1;
    // The ones are rebuilt from the table, not copied from f: this takes in the completed sets and
    // makes the list ascending, which the comparison for selfDual needs.
    for (uint32_t s = 0; s < sets; ++s)
        if (p.values[s])
            p.function.ones.push_back(s);

    const auto triangle = ZhegalkinTriangle(p.values);
    p.coefficients.resize(sets);
    for (uint32_t k = 0; k < sets; ++k)
        p.coefficients[k] = triangle[k][0];

    Membership& t0 = p.classes[size_t(PostClass::T0)];
    t0.member = p.values[0] == 0;
    Membership& t1 = p.classes[size_t(PostClass::T1)];
    t1.member = p.values[all] == 1;
    t1.a = all;

    Membership& s = p.classes[size_t(PostClass::S)];
    // The condition a < (a ^ all) takes a pair of opposite sets once, from its smaller member. The
    // search ends at the first pair with equal values, so the witness has the smallest possible a.
    // It runs only while member is true, so a Membership has to start out as a member; M and L
    // need the same.
    for (uint32_t a = 0; a < sets && s.member; ++a)
        if (a < (a ^ all) && p.values[a] == p.values[a ^ all]) {
            s.member = false;
            s.a = a;
            s.b = a ^ all;
        }

    // Monotone on every pair of neighbouring sets is monotone: a chain a ≤ b climbs by them.
    Membership& m = p.classes[size_t(PostClass::M)];
    for (uint32_t a = 0; a < sets && m.member; ++a)
        for (int v = 1; v <= n && m.member; ++v) {
            // The bit of variable v; a | bit is the neighbour above a, reached by raising this
            // variable alone. A 1 at a with a 0 at that neighbour refutes monotonicity.
            const uint32_t bit = 1u << (n - v);
            if (!(a & bit) && p.values[a] && !p.values[a | bit]) {
                m.member = false;
                m.a = a;
                m.b = a | bit;
            }
        }

    // The terms come by degree, so the first one with two or more variables is of the lowest
    // degree above 1: x1 ⊕ x1·x2 ⊕ x1·x2·x3 is refuted by x1·x2.
    Membership& l = p.classes[size_t(PostClass::L)];
    for (uint32_t t : PolynomialTerms(p.coefficients, n))
        if (std::popcount(t) >= 2) {
            l.member = false;
            l.term = t;
            break;
        }

    // The dual is 1 at a when f is 0 at the opposite set. For x1·x2 only set 3 has the value 1, so
    // a = 0 drops out and the dual's ones are 1, 2, 3, which is x1 ∨ x2.
    for (uint32_t a = 0; a < sets; ++a)
        if (!p.values[a ^ all])
            p.dualOnes.push_back(a);
    // Both lists were filled by ascending loops over the sets, so equal vectors mean equal
    // functions.
    p.selfDual = p.dualOnes == p.function.ones;
    return p;
}

// A constant has its own wording here, with the number of variables in front. The test for
// constant 1 compares sizes, so it counts on f.ones holding no set twice; a function with
// don't-care sets goes to FunctionText even if its ones are empty.
std::string SystemText(const Function& f)
{
    if (f.dontCares.empty() && (f.ones.empty() || f.ones.size() == f.Sets()))
        return std::to_string(f.vars) + ": константа " + (f.ones.empty() ? "0" : "1");
    return FunctionText(f);
}

// True when each class has at least one row outside it, the same criterion as in
// DecideCompleteness. With no rows all_of holds trivially, so an empty system is not complete.
bool CompleteRows(const std::vector<std::array<bool, PostClassCount>>& rows)
{
    for (int k = 0; k < PostClassCount; ++k)
        if (std::all_of(rows.begin(), rows.end(), [k](const auto& r) { return r[size_t(k)]; }))
            return false;
    return true;
}

// Builds the Post table, one row per function in the input order, then the classes that hold the
// whole system. The basis is filled only for a complete system. An empty list lies in all five
// classes by the same trivial all_of and so comes out incomplete.
Completeness DecideCompleteness(const std::vector<Function>& functions)
{
    Completeness c;
    for (const Function& f : functions) {
        const Properties p = FunctionProperties(f);
        std::array<bool, PostClassCount> row{};
        for (int k = 0; k < PostClassCount; ++k)
            row[size_t(k)] = p.classes[size_t(k)].member;
        c.table.push_back(row);
    }
    // The classes are collected in enum order; the report names the first of them in its verdict.
    for (int k = 0; k < PostClassCount; ++k)
        if (std::all_of(c.table.begin(), c.table.end(), [k](const auto& r) { return r[size_t(k)]; }))
            c.containing.push_back(PostClass(k));
    c.complete = c.containing.empty();
    if (!c.complete)
        return c;
    // A smallest complete subset. What counts of a function is the classes it leaves (a mask of
    // five bits): of functions that leave the same ones the first stands for all, so the search
    // is over at most 32 masks, by size, in the order of their first functions; one function
    // outside each class is always enough, so five at most.
    std::vector<uint32_t> masks;
    // Runs parallel to masks: first[i] is the index of the earliest function that leaves exactly
    // the classes in masks[i].
    std::vector<size_t> first;
    for (size_t i = 0; i < c.table.size(); ++i) {
        uint32_t m = 0;
        for (int k = 0; k < PostClassCount; ++k)
            if (!c.table[i][size_t(k)])
                m |= 1u << k;
        // A mask of 0 belongs to a function lying in all the classes, which can never help to
        // cover one. For x1·x2 the mask is 4 + 16 = 20 (not in S, not in L), for ¬x1 it is 1 + 2 +
        // 8 = 11; together they make 31, so the two are complete.
        if (m && std::find(masks.begin(), masks.end(), m) == masks.end()) {
            masks.push_back(m);
            first.push_back(i);
        }
    }
    const uint32_t all = (1u << PostClassCount) - 1;
    std::vector<size_t> pick;
    // Tries the subsets of exactly `size` masks with ascending indices, so none is met twice, and
    // gathers the classes left in `covered`. The lambda takes itself as an argument because it
    // cannot use its own name while its type is being deduced. On success pick is left holding the
    // answer.
    auto search = [&](auto&& self, size_t from, size_t size, uint32_t covered) -> bool {
        if (pick.size() == size)
            return covered == all;
        for (size_t i = from; i < masks.size(); ++i) {
            pick.push_back(i);
            if (self(self, i + 1, size, covered | masks[i]))
                return true;
            // Undone only after a failure, so that the next candidate takes the same place.
            pick.pop_back();
        }
        return false;
    };
    // Sizes grow from 1, so the first success is a smallest subset. The system is known to be
    // complete here, so a subset of at most five exists and the loop ends with a basis.
    for (size_t size = 1; size <= size_t(PostClassCount); ++size)
        if (search(search, 0, size, 0)) {
            // pick holds positions among the masks; first turns them back into indices of the
            // caller's functions.
            for (size_t i : pick)
                c.basis.push_back(first[i]);
            break;
        }
    return c;
}

// ---- Report blocks.

namespace {

// Taking size_t makes a uint8_t table value print as a number, not as a character. A signed
// argument must not be negative.
std::string N(size_t k) { return std::to_string(k); }

Span T(std::string text, Look look = Look::Plain) { return TextSpan(std::move(text), look); }

Span FormulaOf(std::string text)
{
    Span s = T(std::move(text));
    s.kind = Span::Kind::Formula;
    return s;
}

Span SetsOf(std::vector<uint32_t> sets) { return SetsSpan(std::move(sets)); }

Span FormOf(std::vector<Term> terms, int vars, Side side) { return FormSpan(std::move(terms), vars, side); }

Block Heading(std::string title, int level, Detail detail = Detail::Both)
{
    return HeadingBlock(std::move(title), level, detail);
}

Block Para(Line line, Detail detail = Detail::Both, Look look = Look::Plain, size_t indent = 0)
{
    return ParaBlock(std::move(line), detail, look, indent);
}

// An explanation: a grey note in a document, an indented line in the plain text.
Block Explain(std::string text, size_t indent = 2) { return Para({T(std::move(text))}, Detail::Both, Look::Note, indent); }

// An empty paragraph that only the Compact form of the report gets.
Block Gap() { return Para({}, Detail::Compact); }

Block TableOf(Table t, Detail detail = Detail::Both) { return TableBlock(std::move(t), detail); }

Cell C(Line line, Cell::Align align = Cell::Align::Left, Look look = Look::Plain)
{
    return CellOf(std::move(line), align, look);
}

Cell C(std::string text, Cell::Align align = Cell::Align::Left) { return CellOf(std::move(text), align); }

// The first column of a table passes an empty gap; the later ones are set two spaces apart.
PlainColumn Col(std::string gap = "  ", bool right = false) { return {0, true, right, std::move(gap)}; }

// The note under a list a summarised document cuts.
Block CutNote(size_t shown, size_t total, const std::string& of)
{
    return Para({T("Показаны первые " + N(shown) + " из " + N(total) + " " + of + SummaryWhereWhole)}, Detail::Full,
                Look::Note);
}

// A perfect form's line: whole in the plain listing; a summary's document its first terms.
void FormLine(std::vector<Block>& b, const std::string& head, std::vector<Term> terms, int n, Side side, bool summary)
{
    if (!summary || terms.size() <= SummaryRows) {
        b.push_back(Para({T(head), FormOf(std::move(terms), n, side)}));
        return;
    }
    // The count is taken before the list is cut, since the note has to state the full number.
    const size_t total = terms.size();
    // The terms are copied here and moved only in the last use: the Compact block shows them
    // whole, the Full block shows the shortened list.
    b.push_back(Para({T(head), FormOf(terms, n, side)}, Detail::Compact));
    terms.resize(SummaryRows);
    b.push_back(Para({T(head), FormOf(std::move(terms), n, side), T(side == Side::Dnf ? " ∨ …" : " · …")}, Detail::Full));
    b.push_back(CutNote(SummaryRows, total, side == Side::Dnf ? "конъюнкций" : "дизъюнкций"));
}

// The triangle's rows are shown in full up to this many variables (32 numbers in the first row).
constexpr int TriangleVars = 5;

// Up to this many variables the numbers of a row are a space apart, each standing between the
// two above it; a row of 5 variables would not fit a page so: its 32 numbers stand close, each
// row a place further in than the one above.
constexpr int SpacedTriangleVars = 4;

// Row k of the triangle as it is shown: k no-break spaces in front.
std::string TriangleRow(const std::vector<uint8_t>& row, size_t shift, bool spaced)
{
    std::string s;
    for (size_t i = 0; i < shift; ++i)
        s += "\u00A0";
    for (size_t i = 0; i < row.size(); ++i) {
        if (i && spaced)
            s += "\u00A0";
        // Works for 0 and 1 only, which XOR of table values preserves.
        s += char('0' + row[i]);
    }
    return s;
}

void PerfectForms(std::vector<Block>& b, const Properties& p, bool summary)
{
    const int n = p.function.vars;
    const uint32_t full = p.function.Sets() - 1;
    std::vector<Term> ones, zeros;
    // The sets are split by value, and a term carries the full variable mask plus the set itself.
    // The zeros are passed on uninverted; Side::Cnf tells FormSpan how to read them. For x1·x2 the
    // ones are {3} and the zeros {0, 1, 2}.
    for (uint32_t s = 0; s < p.function.Sets(); ++s)
        (p.values[s] ? ones : zeros).push_back(Term{full, s});
    b.push_back(Heading("СДНФ и СКНФ", 2));
    b.push_back(Explain("СДНФ — дизъюнкция конъюнкций всех переменных, по одной на каждый набор, где f = 1: "
                        "переменная без отрицания, если в наборе она равна 1, с отрицанием — если 0. "
                        "СКНФ — конъюнкция дизъюнкций, по одной на каждый набор, где f = 0: переменная без "
                        "отрицания, если в наборе она равна 0, с отрицанием — если 1."));
    // An empty list would leave a form with nothing to print, so a constant gets a sentence
    // instead. At most one of the two lists can be empty.
    if (ones.empty())
        b.push_back(Para({T("СДНФ: нет — f = 0 на всех наборах (f — константа 0)")}));
    else
        FormLine(b, "СДНФ: ", std::move(ones), n, Side::Dnf, summary);
    if (zeros.empty())
        b.push_back(Para({T("СКНФ: нет — f = 1 на всех наборах (f — константа 1)")}));
    else
        FormLine(b, "СКНФ: ", std::move(zeros), n, Side::Cnf, summary);
}

// Shows how the coefficients were found: up to TriangleVars variables by the triangle itself,
// beyond that by counting the ones of f on the subsets of k. Both ways give the same numbers, and
// the resulting polynomial is printed from p.coefficients at the end.
void Polynomial(std::vector<Block>& b, const Properties& p, bool summary)
{
    const int n = p.function.vars;
    const uint32_t sets = p.function.Sets();
    const auto triangle = ZhegalkinTriangle(p.values);
    b.push_back(Heading("Полином Жегалкина (метод треугольника)", 2));
    b.push_back(Explain("Полином Жегалкина — сумма по модулю 2 (⊕) произведений переменных без отрицаний. "
                        "Каждому набору k соответствует член: произведение переменных, равных 1 в наборе k "
                        "(набору 0…0 — константа 1). Коэффициент при нём (0 или 1) находят треугольником."));
    b.push_back(Explain(std::string("Первая строка треугольника — значения f на наборах ") +
                        (n == 2 ? "0, 1, 2, 3" : "0, 1, …, " + N(sets - 1)) +
                        " по порядку. Каждое число следующей строки — сумма по модулю 2 двух соседних чисел над "
                        "ним (0 ⊕ 0 = 1 ⊕ 1 = 0, 0 ⊕ 1 = 1 ⊕ 0 = 1), поэтому каждая строка на одно число короче. "
                        "Первое (левое) число строки k — коэффициент при члене набора k."));
    if (n <= TriangleVars) {
        Table t;
        t.header = {C("k", Cell::Align::Right), C("Набор"), C("Член"), C("Строка треугольника")};
        t.plain = {Col("", true), Col(), Col(), Col()};
        t.indent = 2;
        for (uint32_t k = 0; k < sets; ++k) {
            Line term{FormulaOf(MonomialText(k, n))};
            if (triangle[k][0])
                term.push_back(T(" — входит", Look::Bold));
            t.rows.push_back({C(N(k), Cell::Align::Right), C({T(SetWord(k, n))}, Cell::Align::Left, Look::Word),
                              C(term), C({T(TriangleRow(triangle[k], k, n <= SpacedTriangleVars))}, Cell::Align::Left, Look::Word)});
        }
        b.push_back(TableOf(std::move(t)));
        if (n > SpacedTriangleVars)
            b.push_back(Explain("Числа строки стоят подряд, без пробелов; каждая строка начинается на одно место "
                                "правее строки над ней, так что её первое число — на диагонали."));
        b.push_back(Explain("В полином входят члены строк, которые начинаются с 1 (отмечены «входит»)."));
    } else {
        b.push_back(Explain("Треугольник из " + N(sets) + " строк (в первой " + N(sets) +
                            " чисел) здесь не показан; первое число его строки k можно найти и без него: оно "
                            "равно сумме по модулю 2 значений f на наборах s ⊆ k — на тех, где единицы стоят "
                            "только там, где они есть в наборе k. Оно равно 1, когда среди этих наборов нечётное "
                            "число таких, где f = 1. Так найдены коэффициенты, равные 1:"));
        Table t;
        t.header = {C("k", Cell::Align::Right), C("Набор"), C("Член"), C("Наборов s ⊆ k, где f = 1")};
        t.plain = {Col("", true), Col(), Col(), Col()};
        t.indent = 2;
        for (uint32_t k = 0; k < sets; ++k) {
            // Only the monomials of the polynomial get a row, so the counts shown in the last
            // column are odd.
            if (!triangle[k][0])
                continue;
            std::vector<uint32_t> under;
            // Walks through the sets whose ones lie within k, from k down to 0: subtracting 1 and
            // masking with k skips the rest. For k = 5 the steps are 5, 4, 1, 0. The test for 0
            // has to come before the step, because 0 − 1 wraps round and the mask would bring s
            // back to k.
            for (uint32_t s = k;; s = (s - 1) & k) {
                if (p.values[s])
                    under.push_back(s);
                if (s == 0)
                    break;
            }
            // The walk went downwards; the report lists sets in ascending order.
            std::reverse(under.begin(), under.end());
            Line why{T(N(under.size()))};
            // Up to eight sets are listed after the count; a longer list would swamp the cell, so
            // the count stands alone.
            if (under.size() <= 8)
                why.insert(why.end(), {T(": "), SetsOf(under)});
            t.rows.push_back({C(N(k), Cell::Align::Right), C({T(SetWord(k, n))}, Cell::Align::Left, Look::Word),
                              C({FormulaOf(MonomialText(k, n))}), C(why)});
        }
        // No coefficient is 1 only when f is the constant 0.
        if (t.rows.empty()) {
            b.push_back(Explain("Ни одного: f = 0 на всех наборах."));
        } else if (!summary || t.rows.size() <= SummaryRows) {
            b.push_back(TableOf(std::move(t)));
        } else {
            const size_t total = t.rows.size();
            // The whole table is copied for the Compact form before the rows are cut for the Full
            // one.
            b.push_back(TableOf(t, Detail::Compact));
            t.rows.resize(SummaryRows);
            b.push_back(TableOf(std::move(t), Detail::Full));
            b.push_back(CutNote(SummaryRows, total, "строк"));
        }
    }
    b.push_back(Para({T("Полином Жегалкина: "), FormulaOf(PolynomialText(p.coefficients, n))}));
}

// Writes a verdict for each class and its reason: a general one for a member, otherwise the
// witness that FunctionProperties stored in a and b, or in term for L.
void PostClasses(std::vector<Block>& b, const Properties& p)
{
    const int n = p.function.vars;
    b.push_back(Heading("Классы Поста", 2));
    b.push_back(Explain("T0 — функции, сохраняющие 0: f(0,…,0) = 0. T1 — сохраняющие 1: f(1,…,1) = 1. "
                        "S — самодвойственные: на противоположных наборах (каждая переменная заменена "
                        "на обратную) значения разные. M — монотонные: если набор a ≤ b (в каждой переменной), "
                        "то f(a) ≤ f(b). L — линейные: в полиноме Жегалкина нет произведений переменных."));
    auto at = [&](uint32_t set) { return std::string("f").append(SetTuple(set, n)).append(" = ").append(N(p.values[set])); };
    for (int k = 0; k < PostClassCount; ++k) {
        const PostClass c = PostClass(k);
        const Membership& m = p.Of(c);
        const std::string name = PostClassName(c);
        if (m.member) {
            b.push_back(Para({T(name + ": да", Look::Bold)}));
            // Indexed by k, so the order must be that of PostClass.
            const char* why[] = {"f(0,…,0) = 0.", "f(1,…,1) = 1.",
                                 "На каждой паре противоположных наборов значения f разные.",
                                 "Ни на одной паре соседних наборов (отличаются одной переменной, 0 → 1) значение "
                                 "не падает с 1 до 0; этого достаточно.",
                                 "В полиноме Жегалкина нет произведений переменных."};
            b.push_back(Explain(why[k], 4));
            continue;
        }
        std::string line = name + ": нет — ";
        // T0 and T1 leave why empty, since their line already says everything, and no explanation
        // follows. Only L sets term, which is kept apart from the line so that it can be shown as
        // a formula.
        std::string why, term;
        switch (c) {
        case PostClass::T0: line += "f(0,…,0) = 1"; break;
        case PostClass::T1: line += "f(1,…,1) = 0"; break;
        case PostClass::S:
            // The values at a and b are equal, which is what refutes S, so printing the one at a
            // is enough.
            line += "f" + SetTuple(m.a, n) + " = f" + SetTuple(m.b, n) + " = " + N(p.values[m.a]);
            why = "Наборы " + N(m.a) + " и " + N(m.b) + " противоположны, а значения f на них равны.";
            break;
        case PostClass::M:
            line += SetTuple(m.a, n) + " ≤ " + SetTuple(m.b, n) + ", но " + at(m.a) + ", " + at(m.b);
            // The two sets differ in one bit, that of variable v at position n − v, so n minus the
            // count of trailing zeros gives v back. For n = 3, 001 and 011 differ by 010: one
            // trailing zero, hence x2.
            why = "Набор " + N(m.b) + " получен из набора " + N(m.a) + " заменой x" +
                  N(size_t(n - std::countr_zero(m.a ^ m.b))) + " = 0 на 1, а значение f упало с 1 до 0.";
            break;
        case PostClass::L:
            line += "в полиноме есть член ";
            term = MonomialText(m.term, n);
            why = "Это произведение " + N(size_t(std::popcount(m.term))) + " переменных: линейный полином состоит "
                  "только из 1 и отдельных переменных.";
            break;
        }
        Line said{T(line, Look::Bold)};
        if (!term.empty()) {
            said.push_back(FormulaOf(term));
            said.back().look = Look::Bold;
        }
        b.push_back(Para(said));
        if (!why.empty())
            b.push_back(Explain(why, 4));
    }
}

void Dual(std::vector<Block>& b, const Properties& p)
{
    const int n = p.function.vars;
    const uint32_t sets = p.function.Sets(), all = sets - 1;
    b.push_back(Heading("Двойственная функция", 2));
    b.push_back(Explain("f*(x1, …, xn) = ¬f(¬x1, …, ¬xn): на наборе a функция f* равна 1 тогда, когда f = 0 на "
                        "противоположном наборе ā (номер ā = " + N(all) + " − номер a)."));
    if (n <= TriangleVars) {
        Table t;
        t.header = {C("a", Cell::Align::Right), C("Набор a"), C("ā", Cell::Align::Right), C("f(ā)", Cell::Align::Center),
                    C("f*(a)", Cell::Align::Center)};
        t.plain = {Col("", true), Col(), Col("  ", true), Col(), Col()};
        t.indent = 2;
        for (uint32_t a = 0; a < sets; ++a)
            t.rows.push_back({C(N(a), Cell::Align::Right), C({T(SetWord(a, n))}, Cell::Align::Left, Look::Word),
                              C(N(a ^ all), Cell::Align::Right), C(N(p.values[a ^ all]), Cell::Align::Center),
                              C(Line{T(N(1 - p.values[a ^ all]), Look::Bold)}, Cell::Align::Center)});
        // The table goes to the Full form only; the Compact one gets just the lines below.
        b.push_back(TableOf(std::move(t), Detail::Full));
    }
    Line dual{T("Двойственная функция f*: ")};
    if (p.dualOnes.empty())
        dual.push_back(T("константа 0"));
    else if (p.dualOnes.size() == sets)
        dual.push_back(T("константа 1"));
    else
        dual.push_back(T("единицы " + SetNumbersText(p.dualOnes)));
    b.push_back(Para(dual));
    // The dual is treated as a function in its own right, without don't-care sets, and run through
    // FunctionProperties again just for its coefficients.
    b.push_back(Para({T("Полином Жегалкина f*: "),
                      FormulaOf(PolynomialText(FunctionProperties(Function{n, p.dualOnes, {}}).coefficients, n))},
                     Detail::Full));
    if (p.selfDual) {
        b.push_back(Para({T("f самодвойственна: f* = f (S: да)")}));
        return;
    }
    // Finds the lowest set where f* and f part. As f is not self-dual here, such a set exists and
    // differ stays a valid index below. For x1·x2 both are 0 at set 0; at set 1 f = 0 and f* = 1,
    // so 1 is named.
    uint32_t differ = 0;
    while (differ < sets && (1 - p.values[differ ^ all]) == p.values[differ])
        ++differ;
    b.push_back(Para({T("f не самодвойственна: f* ≠ f, например на наборе " + N(differ) + " " +
                        SetTuple(differ, n) + ": f = " + N(p.values[differ]) + ", f* = " +
                        N(1 - p.values[differ ^ all]))}));
}

}  // namespace

// The properties are computed once and passed to the sections, which therefore all speak of the
// same completed function. Shortening needs both the Summary extent and at least SummaryVars
// variables; smaller functions are shown whole.
std::vector<Block> PropertiesBlocks(const Function& f, Completion completion, Extent extent)
{
    const bool summary = extent == Extent::Summary && f.vars >= SummaryVars;
    const Properties p = FunctionProperties(f, completion);
    std::vector<Block> b;
    b.push_back(Gap());
    Block heading = Heading("Свойства функции", 1);
    heading.newPage = true;
    b.push_back(heading);
    b.push_back(Para({T("Функция от " + N(size_t(f.vars)) + " переменных: " + FunctionText(p.function))},
                     Detail::Full));
    if (p.completed) {
        // Must agree with FunctionProperties, which decides the value written on the don't-care
        // sets.
        const std::string as = completion == Completion::Zeros ? "0" : "1";
        b.push_back(Para({T("У функции есть безразличные наборы ("), SetsOf(p.dontCares),
                          T("), а эти свойства требуют полной таблицы: они найдены для доопределения f = " + as +
                            " на безразличных наборах.")}));
    }
    PerfectForms(b, p, summary);
    Polynomial(b, p, summary);
    PostClasses(b, p);
    Dual(b, p);
    return b;
}

// The rows of c.table, the functions and the names f1, f2, … share one index. A function's text
// comes from texts at that index; when the list is shorter, SystemText supplies it.
std::vector<Block> CompletenessBlocks(const std::vector<Function>& functions, const std::vector<std::string>& texts)
{
    const Completeness c = DecideCompleteness(functions);
    auto name = [](size_t i) { return std::string("f").append(N(i + 1)); };
    std::vector<Block> b;
    b.push_back(Heading("Полнота системы функций", 1));
    b.push_back(Explain("Теорема Поста: система функций полна (через её функции выражается любая) тогда и только "
                        "тогда, когда она не лежит целиком ни в одном из пяти классов T0, T1, S, M, L — для каждого "
                        "класса в ней есть функция не из него. В таблице Поста «+» — функция лежит в классе, "
                        "«–» — не лежит.",
                        0));
    for (size_t i = 0; i < functions.size(); ++i)
        if (!functions[i].dontCares.empty())
            b.push_back(Explain("У " + name(i) + " есть безразличные наборы: её классы найдены для доопределения "
                                "f = 0 на них.",
                                0));
    Table t;
    t.header = {C("")};
    t.plain = {Col("", false)};
    for (int k = 0; k < PostClassCount; ++k) {
        t.header.push_back(C(PostClassName(PostClass(k)), Cell::Align::Center));
        t.plain.push_back(Col("  "));
    }
    t.header.push_back(C("Функция"));
    t.plain.push_back(Col("  "));
    t.indent = 2;
    for (size_t i = 0; i < functions.size(); ++i) {
        std::vector<Cell> row{C(Line{T(name(i), Look::Bold)})};
        for (int k = 0; k < PostClassCount; ++k)
            row.push_back(C(c.table[i][size_t(k)] ? "+" : "–", Cell::Align::Center));
        row.push_back(C(Line{FormulaOf(i < texts.size() ? texts[i] : SystemText(functions[i]))}));
        t.rows.push_back(std::move(row));
    }
    b.push_back(Heading("Таблица Поста", 2));
    b.push_back(TableOf(std::move(t)));
    if (!c.complete) {
        // The verdict's line names one class; the others that hold the whole set follow it.
        b.push_back(Para({T("Система не полна: все функции лежат в классе " + std::string(PostClassName(c.containing[0])),
                            Look::Bold)}));
        std::string also;
        if (c.containing.size() > 1) {
            also.append(c.containing.size() > 2 ? " Все функции лежат и в классах " : " Все функции лежат и в классе ");
            for (size_t i = 1; i < c.containing.size(); ++i) {
                if (i > 1)
                    also.append(", ");
                also.append(PostClassName(c.containing[i]));
            }
            also.append(".");
        }
        // Incomplete means that containing is not empty, so its first element exists; any further
        // classes were gathered in `also`.
        b.push_back(Explain("В столбце " + std::string(PostClassName(c.containing[0])) +
                                " таблицы Поста нет ни одного «–»: любая формула из этих функций снова даёт "
                                "функцию этого класса, и функцию не из него через них не выразить." + also,
                            0));
        // No basis exists for an incomplete system, so what follows would have nothing to list.
        return b;
    }
    b.push_back(Para({T("Система полна", Look::Bold)}));
    std::string outside = "В каждом столбце есть «–»:";
    // In a complete system each class has a function outside it, so out is never empty and the
    // dash is followed by at least one name.
    for (int k = 0; k < PostClassCount; ++k) {
        std::vector<std::string> out;
        for (size_t i = 0; i < functions.size(); ++i)
            if (!c.table[i][size_t(k)])
                out.push_back(name(i));
        outside += std::string(k ? ";" : "") + " не в " + PostClassName(PostClass(k)) + " — ";
        for (size_t j = 0; j < out.size(); ++j)
            outside += (j ? ", " : "") + out[j];
    }
    b.push_back(Explain(outside + ".", 0));
    std::string basis = "Базис (наименьшая полная подсистема): ";
    for (size_t j = 0; j < c.basis.size(); ++j)
        basis += (j ? ", " : "") + name(c.basis[j]);
    b.push_back(Para({T(basis, Look::Bold)}));
    const size_t k = c.basis.size();
    // The wording depends on the basis size. For 2 the smaller subsets are single functions, which
    // need a phrase of their own; from 3 on the number k − 1 is put in. The claim that nothing
    // smaller exists rests on the search by ascending size.
    b.push_back(Explain(k == 1 ? "Одна эта функция не лежит ни в одном из пяти классов."
                               : "Эти " + CountedNoun(long(k), "функция", "функции", "функций") +
                                     " вместе выходят из каждого класса; меньшей полной подсистемы нет: " +
                                     (k == 2 ? std::string("ни одна из данных функций не выходит из всех классов "
                                                           "сама.")
                                             : "никакие " + N(k - 1) +
                                                   " из данных функций не выходят из всех классов вместе."),
                        0));
    return b;
}

}  // namespace method
