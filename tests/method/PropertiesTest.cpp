// A function's properties against brute force of the test's own: the Zhegalkin polynomial
// evaluated on every set (and read back through the formula reader) is the function, each of
// Post's classes decided straight from the truth table (monotony over every comparable pair,
// linearity over every linear function), each «нет» checked by its witness, the dual function
// by its definition; a set's completeness from the classes and its basis against every subset;
// the textbook cases and the plain lines the text shows.
#include "Formula.h"
#include "FunctionText.h"
#include "Method.h"
#include "Properties.h"
#include "TextWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <sstream>

using namespace method;

namespace {

Function Random(int vars, std::mt19937& rng, int density)
{
    Function f;
    f.vars = vars;
    for (uint32_t s = 0; s < (1u << vars); ++s)
        if (int(rng() % 100) < density)
            f.ones.push_back(s);
    return f;
}

// Complete rows, by the test: every class has a row outside it.
bool Complete(const std::vector<std::array<bool, PostClassCount>>& rows)
{
    for (int k = 0; k < PostClassCount; ++k) {
        bool all = true;
        for (const auto& r : rows)
            all = all && r[size_t(k)];
        if (all)
            return false;
    }
    return true;
}

bool On(const Function& f, uint32_t s) { return std::binary_search(f.ones.begin(), f.ones.end(), s); }

// The classes straight from the table.
std::array<bool, PostClassCount> BruteClasses(const Function& f)
{
    const uint32_t sets = f.Sets(), all = sets - 1;
    bool t0 = !On(f, 0), t1 = On(f, all), s = true, m = true, l = false;
    for (uint32_t a = 0; a < sets; ++a) {
        s = s && On(f, a) != On(f, a ^ all);
        for (uint32_t b = 0; b < sets; ++b)
            if ((a & b) == a && On(f, a) && !On(f, b))
                m = false;
    }
    // Linear: f = c0 ⊕ c1·x1 ⊕ … ⊕ cn·xn for some c, tried all.
    for (uint32_t c = 0; c < (2u << f.vars) && !l; ++c) {
        bool same = true;
        for (uint32_t a = 0; a < sets && same; ++a)
            same = On(f, a) == bool((std::popcount(a & (c >> 1)) + (c & 1)) & 1);
        l = same;
    }
    return {t0, t1, s, m, l};
}

// The polynomial's text evaluated on a set, read by the test: terms split at " ⊕ ", variables at "·".
bool Evaluate(const std::string& text, int vars, uint32_t set)
{
    if (text == "0")
        return false;
    bool sum = false;
    size_t from = 0;
    while (from <= text.size()) {
        size_t end = text.find(" ⊕ ", from);
        if (end == std::string::npos)
            end = text.size();
        const std::string term = text.substr(from, end - from);
        bool product = true;
        if (term != "1") {
            std::stringstream in(term);
            for (std::string part; std::getline(in, part, '\xB7');) {  // '·' is C2 B7
                if (!part.empty() && part.back() == '\xC2')
                    part.pop_back();
                EXPECT_EQ(part[0], 'x') << term;
                const int v = std::stoi(part.substr(1));
                product = product && (set >> (vars - v) & 1);
            }
        }
        sum ^= product;
        from = end + std::string(" ⊕ ").size();
    }
    return sum;
}

std::vector<std::string> Lines(const std::vector<Block>& blocks)
{
    std::vector<std::string> lines;
    std::stringstream in(writers::BlocksText(blocks));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string LineStarting(const std::vector<std::string>& lines, const std::string& start)
{
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0)
            return l;
    return "(no line " + start + ")";
}

}  // namespace

TEST(Properties, SeededFunctionsAgainstBruteForce)
{
    std::mt19937 rng(37);
    for (int vars = 2; vars <= 8; ++vars)
        for (int round = 0; round < (vars <= 4 ? 60 : 12); ++round) {
            // Dense, sparse and middling functions; every 4th of the small ones a class member
            // made on purpose (monotone: an up-set; linear: a parity; self-dual: f(a) = ¬f(ā)).
            Function f = Random(vars, rng, round % 3 == 0 ? 50 : round % 3 == 1 ? 10 : 90);
            const uint32_t sets = f.Sets(), all = sets - 1;
            if (round % 4 == 1) {
                const uint32_t seed = rng() & all;
                f.ones.clear();
                for (uint32_t s = 0; s < sets; ++s)
                    if ((s & seed) == seed)
                        f.ones.push_back(s);
            } else if (round % 4 == 2) {
                const uint32_t c = rng() % (2u << vars);
                f.ones.clear();
                for (uint32_t s = 0; s < sets; ++s)
                    if ((std::popcount(s & (c >> 1)) + (c & 1)) & 1)
                        f.ones.push_back(s);
            } else if (round % 4 == 3) {
                std::vector<uint32_t> ones;
                for (uint32_t s = 0; s < sets; ++s)
                    if (s < (s ^ all) ? On(f, s) : !On(f, s ^ all))
                        ones.push_back(s);
                f.ones = ones;
            }
            const std::string name = FunctionText(f);
            const Properties p = FunctionProperties(f);
            EXPECT_FALSE(p.completed);
            EXPECT_EQ(p.function.ones, f.ones) << name;

            // The polynomial: its text evaluated, and read by the program's formula reader.
            const std::string poly = PolynomialText(p.coefficients, vars);
            for (uint32_t s = 0; s < sets; ++s)
                ASSERT_EQ(Evaluate(poly, vars, s), On(f, s)) << name << ": " << poly << " on " << s;
            const FormulaReading read = ReadFormula(poly, vars);
            ASSERT_TRUE(read.ok) << poly << ": " << read.message;
            EXPECT_EQ(read.function.ones, f.ones) << poly;
            // The triangle's left edge is the coefficient column; its rows shrink by one.
            const auto triangle = ZhegalkinTriangle(p.values);
            ASSERT_EQ(triangle.size(), sets);
            for (uint32_t k = 0; k < sets; ++k) {
                ASSERT_EQ(triangle[k].size(), sets - k);
                ASSERT_EQ(triangle[k][0], p.coefficients[k]);
                // …and, as the 6–8 variables' text says, the parity of the ones under k.
                int under = 0;
                for (uint32_t s = 0; s < sets; ++s)
                    under += (s & k) == s && On(f, s);
                ASSERT_EQ(under & 1, p.coefficients[k]) << name << " set " << k;
            }

            // The classes, and each witness.
            const auto brute = BruteClasses(f);
            for (int k = 0; k < PostClassCount; ++k)
                EXPECT_EQ(p.classes[size_t(k)].member, brute[size_t(k)]) << name << " " << PostClassName(PostClass(k));
            EXPECT_EQ(p.selfDual, brute[size_t(PostClass::S)]);
            if (const Membership& s = p.Of(PostClass::S); !s.member) {
                EXPECT_EQ(s.a ^ s.b, all);
                EXPECT_EQ(On(f, s.a), On(f, s.b));
            }
            if (const Membership& m = p.Of(PostClass::M); !m.member) {
                EXPECT_EQ(m.a & m.b, m.a);
                EXPECT_EQ(std::popcount(m.a ^ m.b), 1);
                EXPECT_TRUE(On(f, m.a) && !On(f, m.b)) << name;
            }
            if (const Membership& l = p.Of(PostClass::L); !l.member) {
                EXPECT_GE(std::popcount(l.term), 2);
                EXPECT_EQ(p.coefficients[l.term], 1);
                EXPECT_NE(poly.find(MonomialText(l.term, vars)), std::string::npos);
            }
            // The dual function by its definition.
            std::vector<uint32_t> dual;
            for (uint32_t a = 0; a < sets; ++a)
                if (!On(f, all - a))
                    dual.push_back(a);
            EXPECT_EQ(p.dualOnes, dual) << name;

            // The plain lines, one a class, and the polynomial's.
            const std::vector<std::string> lines = Lines(PropertiesBlocks(f));
            EXPECT_EQ(LineStarting(lines, "Полином Жегалкина: "), "Полином Жегалкина: " + poly);
            for (int k = 0; k < PostClassCount; ++k) {
                const std::string start = std::string(PostClassName(PostClass(k))) + ":";
                const std::string line = LineStarting(lines, start);
                EXPECT_EQ(line.rfind(start + (brute[size_t(k)] ? " да" : " нет — "), 0), 0u) << line;
                if (brute[size_t(k)]) {
                    EXPECT_EQ(line, start + " да");
                }
            }
        }
}

// The witness lines of a textbook function, and the triangle's rows; x1 → x2 = ¬x1 ∨ x2.
TEST(Properties, TextbookLines)
{
    const struct {
        const char* function;
        std::vector<std::string> lines;
    } cases[] = {
        {"x1 → x2",
         {"Полином Жегалкина: 1 ⊕ x1 ⊕ x1·x2", "T0: нет — f(0,…,0) = 1", "T1: да",
          "S: нет — f(0,0) = f(1,1) = 1", "M: нет — (0,0) ≤ (1,0), но f(0,0) = 1, f(1,0) = 0",
          "L: нет — в полиноме есть член x1·x2", "Двойственная функция f*: единицы 1",
          "f не самодвойственна: f* ≠ f, например на наборе 0 (0,0): f = 1, f* = 0",
          "СДНФ: ¬x1·¬x2 ∨ ¬x1·x2 ∨ x1·x2", "СКНФ: (¬x1 ∨ x2)"}},
        {"3: константа 0",
         {"Полином Жегалкина: 0", "T0: да", "T1: нет — f(1,…,1) = 0", "S: нет — f(0,0,0) = f(1,1,1) = 0", "M: да",
          "L: да", "Двойственная функция f*: константа 1", "СДНФ: нет — f = 0 на всех наборах (f — константа 0)"}},
        {"x1 ⊕ x2 ⊕ x3",
         {"Полином Жегалкина: x1 ⊕ x2 ⊕ x3", "T0: да", "T1: да", "S: да", "M: нет — (0,0,1) ≤ (1,0,1), но f(0,0,1) = 1, f(1,0,1) = 0",
          "L: да", "f самодвойственна: f* = f (S: да)"}},
        {"x1x2 ∨ x1x3 ∨ x2x3",  // the majority: monotone and self-dual
         {"Полином Жегалкина: x1·x2 ⊕ x1·x3 ⊕ x2·x3", "S: да", "M: да", "L: нет — в полиноме есть член x1·x2"}},
        {"2: 0-3", {"Полином Жегалкина: 1", "T0: нет — f(0,…,0) = 1", "СКНФ: нет — f = 1 на всех наборах (f — константа 1)"}},
    };
    for (const auto& c : cases) {
        const FunctionReading r = ReadFunctionText(c.function);
        ASSERT_TRUE(r.ok) << c.function;
        const std::vector<std::string> lines = Lines(PropertiesBlocks(r.function));
        for (const std::string& want : c.lines) {
            const std::string start = want.substr(0, want.find(':') + 1);
            bool found = false;
            for (const std::string& l : lines)
                found |= l == want;
            EXPECT_TRUE(found) << c.function << ": " << want << "\n got: " << LineStarting(lines, start);
        }
    }
    // The triangle of x1 → x2 (values 1 1 0 1): rows 1101, 011, 10, 1, each a place further in.
    const std::vector<std::string> lines = Lines(PropertiesBlocks(ReadFunctionText("x1 → x2").function));
    for (const char* row : {"  0  00     1 — входит      1 1 0 1", "  1  01     x2               0 1 1",
                            "  2  10     x1 — входит       1 0", "  3  11     x1·x2 — входит     1"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << row;
}

// 6–8 variables: no triangle rows, each coefficient 1 with the count of ones under its set.
TEST(Properties, LargeFunctionsGiveCoefficientsAndWhy)
{
    const Function f = ReadFunctionText("6: 0, 63").function;  // ¬x1…¬x6 ∨ x1…x6
    const std::vector<std::string> lines = Lines(PropertiesBlocks(f));
    for (const std::string& l : lines)
        EXPECT_EQ(l.find("0 0 0 0 0 0 0 0 0 0"), std::string::npos) << "a triangle row of 6 variables: " << l;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  62  111110  x1·x2·x3·x4·x5  1: 0"), lines.end());
    const Properties p = FunctionProperties(f);
    EXPECT_EQ(PolynomialTerms(p.coefficients, 6).size(), 63u);  // every term but the full product: 0 and 63 under it
}

// Don't-cares: said, and made 0 (or 1 as asked).
TEST(Properties, DontCaresAreCompletedAndSaidSo)
{
    const Function f = ReadFunctionText("3: 1, 2; d: 0, 7").function;
    const Properties zeros = FunctionProperties(f), ones = FunctionProperties(f, Completion::Ones);
    EXPECT_TRUE(zeros.completed);
    EXPECT_EQ(zeros.function.ones, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(ones.function.ones, (std::vector<uint32_t>{0, 1, 2, 7}));
    EXPECT_TRUE(zeros.Of(PostClass::T0).member);
    EXPECT_FALSE(ones.Of(PostClass::T0).member);
    const std::string text = writers::BlocksText(PropertiesBlocks(f));
    EXPECT_NE(text.find("У функции есть безразличные наборы (0, 7), а эти свойства требуют полной таблицы: они найдены "
                        "для доопределения f = 0 на безразличных наборах."),
              std::string::npos);
}

TEST(Completeness, TextbookSets)
{
    auto read = [](std::initializer_list<const char*> texts) {
        std::vector<Function> fs;
        for (const char* t : texts) {
            const FunctionReading r = ReadFunctionText(t);
            EXPECT_TRUE(r.ok) << t;
            fs.push_back(r.function);
        }
        return fs;
    };
    const struct {
        std::vector<Function> set;
        bool complete;
        std::vector<PostClass> containing;
        size_t basis;
        std::string verdict;
    } cases[] = {
        {read({"x1 → x2", "2: константа 0"}), true, {}, 2, "Система полна"},
        {read({"x1x2", "x1 ∨ x2"}), false, {PostClass::T0, PostClass::T1, PostClass::M}, 0,
         "Система не полна: все функции лежат в классе T0"},
        {read({"x1 ⊕ x2", "2: константа 1"}), false, {PostClass::L}, 0, "Система не полна: все функции лежат в классе L"},
        {read({"(x1 ↑ x2)"}), true, {}, 1, "Система полна"},
        {read({"(x1 ↓ x2)"}), true, {}, 1, "Система полна"},
        {read({"¬x1", "x1x2"}), true, {}, 2, "Система полна"},
        {read({"¬x1", "x1 ⊕ x2"}), false, {PostClass::L}, 0, "Система не полна: все функции лежат в классе L"},
        {read({"x1x2 ∨ x1x3 ∨ x2x3", "¬x1"}), false, {PostClass::S}, 0, "Система не полна: все функции лежат в классе S"},
        // A basis smaller than the set: ↑ alone, though ∧, ∨ and ¬ come first.
        {read({"x1x2", "x1 ∨ x2", "¬x1", "(x1 ↑ x2)"}), true, {}, 1, "Система полна"},
    };
    for (const auto& c : cases) {
        const Completeness got = DecideCompleteness(c.set);
        EXPECT_EQ(got.complete, c.complete);
        EXPECT_EQ(got.containing, c.containing);
        EXPECT_EQ(got.basis.size(), c.basis);
        const std::vector<std::string> lines = Lines(CompletenessBlocks(c.set, {}));
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.verdict), lines.end()) << c.verdict;
    }
    // The verdict's line is the class alone; the other classes that hold every function follow
    // in the explanation.
    const std::vector<std::string> monotone = Lines(CompletenessBlocks(read({"x1x2", "x1 ∨ x2"}), {}));
    EXPECT_TRUE(std::any_of(monotone.begin(), monotone.end(), [](const std::string& line) {
        return line.find("нет ни одного «–»") != std::string::npos &&
               line.ends_with(" Все функции лежат и в классах T1, M.");
    }));
    // The table's rows: + where the function lies in the class.
    const std::vector<std::string> lines = Lines(CompletenessBlocks(read({"x1 → x2", "2: константа 0"}), {"x1 → x2", "0"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "      T0  T1  S  M  L  Функция"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  f1  –   +   –  –  –  x1 → x2"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  f2  +   –   –  +  +  0"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Базис (наименьшая полная подсистема): f1, f2"), lines.end());
}

// Seeded sets: complete exactly when every class has a function outside it, the basis the
// smallest complete subset of all.
TEST(Completeness, SeededSetsAgainstEverySubset)
{
    // A long list: the basis is searched over the distinct rows, not every subset.
    {
        std::mt19937 many(11);
        std::vector<Function> set;
        for (int i = 0; i < 400; ++i)
            set.push_back(Random(3, many, int(many() % 100)));
        const Completeness c = DecideCompleteness(set);
        ASSERT_TRUE(c.complete);
        std::vector<std::array<bool, PostClassCount>> picked;
        for (size_t i : c.basis)
            picked.push_back(c.table[i]);
        EXPECT_TRUE(Complete(picked));
        EXPECT_EQ(c.basis.size(), 1u);  // among 400 functions of 3 variables, one outside every class
    }
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        const size_t size = 1 + rng() % 6;
        std::vector<Function> set;
        std::vector<std::array<bool, PostClassCount>> rows;
        for (size_t i = 0; i < size; ++i) {
            // Small functions fall into the classes often.
            const int vars = 2 + int(rng() % 2);
            Function f = Random(vars, rng, int(rng() % 100));
            rows.push_back(BruteClasses(f));
            set.push_back(std::move(f));
        }
        const Completeness c = DecideCompleteness(set);
        EXPECT_EQ(c.table, rows);
        const bool complete = Complete(rows);
        ASSERT_EQ(c.complete, complete);
        if (!complete) {
            EXPECT_TRUE(c.basis.empty());
            continue;
        }
        size_t least = 99;
        for (uint32_t mask = 1; mask < (1u << size); ++mask) {
            std::vector<std::array<bool, PostClassCount>> picked;
            for (size_t i = 0; i < size; ++i)
                if (mask >> i & 1)
                    picked.push_back(rows[i]);
            if (Complete(picked))
                least = std::min(least, size_t(std::popcount(mask)));
        }
        ASSERT_EQ(c.basis.size(), least);
        EXPECT_LE(least, 4u);  // Post: a complete set always has a complete subset of at most four
        std::vector<std::array<bool, PostClassCount>> picked;
        for (size_t i : c.basis)
            picked.push_back(rows[i]);
        EXPECT_TRUE(Complete(picked));
        EXPECT_TRUE(std::is_sorted(c.basis.begin(), c.basis.end()));
    }
}

// The solution's report ends with the section; a summary of 8 variables cuts the document's
// long lists (the perfect forms, the coefficients) and says so, the plain text keeps them whole.
TEST(Properties, SectionEndsTheSolutionsReport)
{
    const Function f = ReadFunctionText("4: 1, 3, 5; d: 7").function;
    const std::string text = writers::ReportText(MakeReport(Solve(f)));
    const std::string section = writers::BlocksText(PropertiesBlocks(f));
    ASSERT_GE(text.size(), section.size());
    EXPECT_EQ(text.substr(text.size() - section.size()), section);
    EXPECT_LT(text.find("Минимальная КНФ:"), text.find("Свойства функции:"));

    std::mt19937 rng(8);
    const Function dense = Random(8, rng, 50);
    const std::vector<Block> full = PropertiesBlocks(dense), summary = PropertiesBlocks(dense, Completion::Zeros, Extent::Summary);
    EXPECT_EQ(writers::BlocksText(summary), writers::BlocksText(full));
    size_t notes = 0, longest = 0;
    for (const Block& b : summary) {
        if (b.detail == Detail::Compact)
            continue;
        notes += writers::LineText(b.line).rfind("Показаны первые 20 из ", 0) == 0;
        for (const Span& s : b.line)
            longest = std::max(longest, s.terms.size());
        longest = std::max(longest, b.table.rows.size());
    }
    EXPECT_EQ(notes, 3u);  // СДНФ, СКНФ, the coefficients
    EXPECT_LE(longest, SummaryRows);
}
