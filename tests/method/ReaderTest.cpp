// The one reader: a table of a function's notations (the course's Σ, Π, d, f(…) = …, letters for
// variables, constants) and the function each gives, written as a formula the evaluator reads;
// errors with their position and length; seeded random DNF and CNF texts in every kind of
// names read both as a formula and as an answer, against an evaluation of the test's own; and
// every function line of generated exercise sheets and their keys read back to the exercise.
#include "Answer.h"
#include "Exercises.h"
#include "Formula.h"
#include "FunctionText.h"
#include "Reader.h"
#include "TextWriter.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace method;

namespace {

std::string Show(const Function& f) { return FunctionText(f); }

// The function of a formula in the x1 notation, brute force over all sets: the formula's own
// subformula columns are not used, only its evaluation node by node.
Function Evaluate(const std::string& formula, int vars)
{
    const FormulaReading r = ReadFormula(formula, vars);
    EXPECT_TRUE(r.ok) << formula << ": " << r.message;
    Function f;
    f.vars = vars;
    for (uint32_t s = 0; s < (1u << vars); ++s) {
        std::vector<bool> v(r.formula.nodes.size());
        for (size_t i = 0; i < r.formula.nodes.size(); ++i) {
            const FormulaNode& n = r.formula.nodes[i];
            const bool a = n.left >= 0 && v[size_t(n.left)], b = n.right >= 0 && v[size_t(n.right)];
            switch (n.op) {
            case FormulaOp::Variable: v[i] = (s >> (vars - n.variable)) & 1; break;
            case FormulaOp::Constant: v[i] = n.value; break;
            case FormulaOp::Not: v[i] = !a; break;
            case FormulaOp::And: v[i] = a && b; break;
            case FormulaOp::Or: v[i] = a || b; break;
            case FormulaOp::Xor: v[i] = a != b; break;
            case FormulaOp::Implies: v[i] = !a || b; break;
            case FormulaOp::Equivalent: v[i] = a == b; break;
            case FormulaOp::Nand: v[i] = !(a && b); break;
            case FormulaOp::Nor: v[i] = !(a || b); break;
            }
        }
        if (!r.formula.nodes.empty() && v.back())
            f.ones.push_back(s);
    }
    return f;
}

Function WithDontCares(Function f, std::vector<uint32_t> dc)
{
    std::vector<uint32_t> ones;
    for (uint32_t s : f.ones)
        if (std::find(dc.begin(), dc.end(), s) == dc.end())
            ones.push_back(s);
    f.ones = ones;
    f.dontCares = dc;
    return f;
}

}  // namespace

TEST(Reader, EveryNotationOfAFunctionGivesItsFunction)
{
    struct Case {
        std::string text;
        std::string formula;  // the same function in the x1 notation
        int vars;
        std::vector<uint32_t> dontCares;
        std::string names;  // the mapping said back
    };
    const Case table[] = {
        // The sheet's line and its parts.
        {"f(x1, x2, x3, x4) = Σ(0, 1, 3, 7, 8, 11, 12, 15)", "¬x1¬x2¬x3 ∨ ¬x1x3x4 ∨ x1¬x3¬x4 ∨ x1x3x4", 4, {}, ""},
        {"f(x1, x2, x3) = Σ(1, 3, 5), d(2, 7)", "¬x1x3 ∨ ¬x2x3", 3, {2, 7}, ""},
        {"f(x₁, x₂, x₃) = Σ(1, 3, 5) + d(2, 7)", "¬x1x3 ∨ ¬x2x3", 3, {2, 7}, ""},
        {"f(x1, …, x3) = Σ(1, 3, 5)", "¬x1x3 ∨ ¬x2x3", 3, {}, ""},
        {"f(a, b, c) = Σ(1, 3, 5)", "¬x1x3 ∨ ¬x2x3", 3, {}, ""},
        {"3: Σ(1, 3, 5)", "¬x1x3 ∨ ¬x2x3", 3, {}, ""},
        {"3: ∑(1, 3, 5)", "¬x1x3 ∨ ¬x2x3", 3, {}, ""},
        {"3: Σm(1, 3, 5)", "¬x1x3 ∨ ¬x2x3", 3, {}, ""},
        {"3: m(1, 3, 5)", "¬x1x3 ∨ ¬x2x3", 3, {}, ""},
        {"3: Σm(1, 3) + Σd(5)", "¬x1x3", 3, {5}, ""},
        {"3: Σ(1, 3); безразличные: 5", "¬x1x3", 3, {5}, ""},
        {"3: 1, 3; безразличные: 5", "¬x1x3", 3, {5}, ""},
        {"3: Σ(1, 3); d: 5", "¬x1x3", 3, {5}, ""},
        {"3: Π(0, 2, 4, 6); d: 5", "x3", 3, {5}, ""},
        {"3: Σ(1–3)", "¬x1x3 ∨ ¬x1x2", 3, {}, ""},
        // By zeros: the rest are ones, or don't-cares where given.
        {"3: Π(0, 2, 4, 6)", "x3", 3, {}, ""},
        {"3: ΠM(0, 2, 4, 6)", "x3", 3, {}, ""},
        {"3: ∏(0, 2, 4, 6)", "x3", 3, {}, ""},
        {"3: M(0, 2, 4, 6)", "x3", 3, {}, ""},
        {"f(x1, x2, x3) = Π(0, 2, 4) + d(6)", "x3 ∨ x1x2¬x3", 3, {6}, ""},
        // Constants.
        {"3: Σ()", "0", 3, {}, ""},
        {"3: Π()", "1", 3, {}, ""},
        {"3: константа 0", "0", 3, {}, ""},
        {"3: Константа 1", "1", 3, {}, ""},
        {"f = 0", "0", 2, {}, ""},
        {"f(x1, x2, x3) = 1", "1", 3, {}, ""},
        {"3: 0", "¬x1¬x2¬x3", 3, {}, ""},  // the set 0, not the constant
        // Letters for variables, in formulas.
        {"a'b + c", "¬x1x2 ∨ x3", 3, {}, "a = x1, b = x2, c = x3"},
        {"f(a, b, c) = a'b + c", "¬x1x2 ∨ x3", 3, {}, "a = x1, b = x2, c = x3"},
        {"f(a, b, c, d) = a'b + c", "¬x1x2 ∨ x3", 4, {}, "a = x1, b = x2, c = x3, d = x4"},
        {"AB ∨ ¬C", "x1x2 ∨ ¬x3", 3, {}, "A = x1, B = x2, C = x3"},
        {"x ⊕ y", "x1 ⊕ x2", 2, {}, "x = x1, y = x2"},
        {"xy ∨ z'w", "x1x2 ∨ ¬x3x4", 4, {}, "x = x1, y = x2, z = x3, w = x4"},
        {"z", "x3", 3, {}, "x = x1, y = x2, z = x3"},
        {"4: a → d", "x1 → x4", 4, {}, "a = x1, b = x2, c = x3, d = x4"},
        {"a\u0305 ∨ b", "¬x1 ∨ x2", 2, {}, "a = x1, b = x2"},
        {"f(x, y, z) = x ∨ yz", "x1 ∨ x2x3", 3, {}, "x = x1, y = x2, z = x3"},
        {"4: d(a ∨ b)", "x4(x1 ∨ x2)", 4, {}, "a = x1, b = x2, c = x3, d = x4"},  // d here is a variable
        {"4: d(1, 2)", "0", 4, {1, 2}, ""},
        // The signs an answer takes.
        {"x1 | x2", "x1 ∨ x2", 2, {}, ""},
        {"-x1 v x2", "¬x1 ∨ x2", 2, {}, ""},
        {"x1 || -x2", "x1 ∨ ¬x2", 2, {}, ""},
        // Formulas that once were read as columns.
        {"2: x1x1", "x1", 2, {}, ""},
        {"2: 1 * x1", "x1", 2, {}, ""},
        {"2: x1 x1", "x1", 2, {}, ""},
        {"3: x1x1x1x1", "x1", 3, {}, ""},
        // Columns and set numbers as before.
        {"2: 1-0-", "¬x1¬x2", 2, {1, 3}, ""},
        {"2: 0 1 1 0", "x1 ⊕ x2", 2, {}, ""},
        {"3: 0, 1; d: 7", "¬x1¬x2", 3, {7}, ""},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.text);
        const FunctionReading r = ReadFunctionText(c.text);
        ASSERT_TRUE(r.ok) << r.message;
        const Function expected = WithDontCares(Evaluate(c.formula, c.vars), c.dontCares);
        EXPECT_EQ(Show(r.function), Show(expected));
        EXPECT_EQ(r.names, c.names);
        EXPECT_TRUE(r.error.message.empty());
    }
}

TEST(Reader, ErrorsHaveTheirPositionAndLength)
{
    struct Case {
        std::string text;
        size_t position, length;  // code points, from 0
        std::string says;
    };
    const Case table[] = {
        // Course notation.
        {"Σ(1, 3)", 0, 1, "Не указано число переменных"},
        {"f = Σ(1, 3)", 4, 1, "Не указано число переменных"},
        {"3: Σ(1, 9)", 8, 1, "Номер 9 вне диапазона 0–7"},
        {"3: Σ(1, 3", 4, 1, "не закрыта"},
        {"3: Σ(1) Π(2)", 8, 4, "либо единицами Σ(…), либо нулями Π(…)"},
        {"3: Σ(1) + q(2)", 10, 4, "Непонятная запись «q(2)»"},
        {"3: Σ 1, 3", 3, 1, "ожидается список наборов в скобках"},
        {"3: Π(1) d(1)", 0, 0, "среди нулей, и среди безразличных"},
        {"3: Σ(1), d(9)", 11, 1, "Безразличные наборы: номер 9 вне диапазона 0–7"},
        {"3: Σ(1), d(x)", 9, 4, "Непонятная запись «d(x)»"},
        {"3: константа 2", 3, 11, "пишется 0 или 1"},
        // The head f(…) =.
        {"f(x1, x3) = x1", 6, 2, "по порядку"},
        {"f(x1, b) = x1", 6, 1, "имена разного вида"},
        {"f(a, b) = x1 ∨ a", 10, 2, "не из переменных функции a, b"},
        {"f(a, b) = a ∨ x1", 14, 2, "«x1» и «a» — имена разного вида"},
        {"f(a, b) = a ∨ c", 14, 1, "переменной c нет: у функции 2 переменные, a, b"},
        // Names.
        {"a ∨ x1", 4, 2, "«x1» и «a» — имена разного вида"},
        {"x ∨ a", 4, 1, "«a» и «x» — имена разного вида"},
        {"A ∨ b", 4, 1, "имена разного вида"},
        {"a ∨ k", 4, 1, "переменной «k» нет"},
        {"a1 ∨ b", 0, 2, "с номером пишется только x"},
        {"x 1", 0, 3, "слитно"},
        {"x1 ∨ x9", 5, 2, "переменной x9 нет"},
        {"3: x1 → x4", 8, 2, "у функции 3 переменные, x1…x3"},
        // Signs.
        {"x1 v", 3, 1, "между пробелами"},
        {"x1 ∨ ", 5, 0, "формула оборвалась"},
        {"(x1", 0, 1, "не закрыта"},
        {"1 1 ∨ x1", 2, 1, "две константы подряд"},
        // Set numbers and columns say where too.
        {"3: 1, 9", 6, 1, "Номер 9 вне диапазона"},
        {"3: 1, 2q", 6, 2, "Непонятная запись «2q»"},
        {"3: 1, 5 - 2", 6, 5, "начало больше конца"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.text);
        const FunctionReading r = ReadFunctionText(c.text);
        ASSERT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_NE(r.error.message.find(c.says), std::string::npos) << r.error.message;
        EXPECT_EQ(r.error.position, c.position) << r.message;
        EXPECT_EQ(r.error.length, c.length) << r.message;
    }
    // The same error from the formula reader and the answer reader, in their own frames.
    const FormulaReading f = ReadFormula("a ∨ x1");
    EXPECT_EQ(f.error.position, 4u);
    EXPECT_EQ(f.error.length, 2u);
    EXPECT_EQ(f.errorBegin, 4u);
    EXPECT_EQ(f.errorEnd, 6u);
    EXPECT_EQ(f.message, "Позиция 5: " + f.error.message);
    const AnswerReading a = ReadAnswer("a ∨ x1", 3);
    EXPECT_EQ(a.error.position, 4u);
    EXPECT_EQ(a.error.length, 2u);
    EXPECT_EQ(a.errorPosition, 5u);
    EXPECT_EQ(a.message, "позиция 5: " + a.error.message);
    EXPECT_EQ(a.error.message, f.error.message);
    const FunctionReading column = ReadTruthColumn(2, "10x1");
    EXPECT_EQ(column.error.position, 2u);
    EXPECT_EQ(column.error.length, 1u);
}

namespace {

// A random DNF or CNF as literal lists, written in a random kind of names and notation.
struct Form {
    bool cnf = false;
    std::vector<std::vector<int>> terms;  // literal: +v or -v
};

std::string Name(Names kind, int v)
{
    return VariableName(kind, v);
}

std::string Literal(std::mt19937& random, Names kind, int l)
{
    const std::string name = Name(kind, std::abs(l));
    if (l > 0)
        return name;
    switch (random() % 5) {
    case 0: return "¬" + name;
    case 1: return "!" + name;
    case 2: return "-" + name;
    case 3: return name + "'";
    default: return "~" + name;
    }
}

std::string Write(std::mt19937& random, const Form& f, Names kind)
{
    static const char* const ors[] = {" ∨ ", " + ", " | ", " || ", " v ", "∨"};
    static const char* const ands[] = {"·", "", "*", " & ", "∧", " "};
    const std::string orSign = ors[random() % 6], andSign = ands[random() % 6];
    std::string out;
    for (size_t t = 0; t < f.terms.size(); ++t) {
        std::string term;
        for (size_t k = 0; k < f.terms[t].size(); ++k) {
            const std::string lit = Literal(random, kind, f.terms[t][k]);
            // Letters side by side need no sign; x1x2 neither; a sign after a prime or before a
            // dash is fine too.
            term += (k ? (f.cnf ? orSign : andSign) : "") + lit;
        }
        if (f.cnf)
            out += (t ? (random() % 2 ? "·" : "") : "") + ("(" + term + ")");
        else
            out += (t ? orSign : "") + term;
    }
    return out;
}

bool FormValue(const Form& f, uint32_t set, int vars)
{
    auto lit = [&](int l) { return (((set >> (vars - std::abs(l))) & 1) != 0) == (l > 0); };
    if (!f.cnf) {
        for (const auto& t : f.terms)
            if (std::all_of(t.begin(), t.end(), lit))
                return true;
        return false;
    }
    for (const auto& c : f.terms)
        if (!std::any_of(c.begin(), c.end(), lit))
            return false;
    return true;
}

}  // namespace

// The same text is the same function read as a formula and as an answer, in every kind of
// names and with every sign for "or", "and" and "not".
TEST(Reader, AFormulaAndAnAnswerReadTheSameText)
{
    std::mt19937 random(20270102);
    const Names kinds[] = {Names::Indexed, Names::Lower, Names::Upper, Names::Letters};
    for (int round = 0; round < 3000; ++round) {
        const Names kind = kinds[round % 4];
        const int vars = kind == Names::Letters ? 2 + int(random() % 3) : 2 + int(random() % 7);
        Form f;
        f.cnf = random() % 2;
        const int terms = 1 + int(random() % 4);
        for (int t = 0; t < terms; ++t) {
            std::vector<int> term;
            for (int v = 1; v <= vars; ++v)
                if (random() % 2)
                    term.push_back(random() % 2 ? v : -v);
            if (term.empty())
                term.push_back(1 + int(random() % unsigned(vars)));
            std::shuffle(term.begin(), term.end(), random);
            f.terms.push_back(term);
        }
        const std::string text = Write(random, f, kind);
        SCOPED_TRACE(text);
        std::vector<uint32_t> ones;
        for (uint32_t s = 0; s < (1u << vars); ++s)
            if (FormValue(f, s, vars))
                ones.push_back(s);
        const FormulaReading formula = ReadFormula(text, vars);
        ASSERT_TRUE(formula.ok) << formula.message;
        ASSERT_EQ(formula.function.ones, ones) << formula.parenthesised;
        EXPECT_EQ(formula.names, NamesMapping(kind, vars));
        const AnswerReading answer = ReadAnswer(text, vars);
        ASSERT_TRUE(answer.ok) << answer.message;
        EXPECT_EQ(answer.side, f.cnf ? Side::Cnf : Side::Dnf);
        EXPECT_EQ(answer.names, NamesMapping(kind, vars));
        std::vector<uint32_t> answered;
        for (uint32_t s = 0; s < (1u << vars); ++s) {
            bool any = false, all = true;
            for (const Term& t : answer.terms) {
                any = any || t.Covers(s);
                all = all && !t.Covers(s);
            }
            if (answer.side == Side::Dnf ? any : all)
                answered.push_back(s);
        }
        ASSERT_EQ(answered, ones);
    }
}

// Every function line of a sheet reads back to its exercise: the course's line as the sheet
// prints it (f(x1, …, xn) = Σ(…), d(…)), the key's line (4: …; d: …), and both as the plain
// text writer writes the sheet.
TEST(Reader, EverySheetLineReadsBackToItsExercise)
{
    struct Sheet {
        int count, vars, dontCares, variants;
        uint64_t seed;
    };
    const Sheet sheets[] = {{40, 3, 0, 1, 1}, {40, 4, 2, 1, 2}, {30, 5, 3, 2, 3}, {20, 6, 0, 1, 4}, {40, 4, 0, 1, 5}};
    int read = 0;
    for (const Sheet& s : sheets) {
        ExerciseOptions o;
        o.count = s.count;
        o.vars = s.vars;
        o.dontCares = s.dontCares;
        o.variants = s.variants;
        o.seed = s.seed;
        o.anyFunction = s.vars < 4;
        const ExerciseSheet sheet = MakeExercises(o);
        ASSERT_TRUE(sheet.ok) << sheet.message;
        std::vector<std::string> lines;
        for (const Exercise& e : sheet.exercises) {
            const Function& f = e.solution.function;
            for (const std::string& line : {CourseNotation(f), FunctionText(f)}) {
                SCOPED_TRACE(line);
                const FunctionReading r = ReadFunctionText(line);
                ASSERT_TRUE(r.ok) << r.message;
                EXPECT_EQ(Show(r.function), Show(f));
                ++read;
            }
        }
        // The written sheet: each numbered line "k. …" of a function, the number taken off.
        std::istringstream text(writers::BlocksText(MakeSheetReport(sheet).blocks));
        size_t course = 0, key = 0;
        for (std::string line; std::getline(text, line);) {
            const size_t dot = line.find(". ");
            if (dot == std::string::npos || dot == 0 || dot > 3 ||
                !std::all_of(line.begin(), line.begin() + std::ptrdiff_t(dot), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            const std::string function = line.substr(dot + 2);
            const bool isCourse = function.rfind("f(", 0) == 0;
            if (!isCourse && function.find(':') == std::string::npos)
                continue;
            SCOPED_TRACE(line);
            const size_t k = isCourse ? course++ : key++;
            ASSERT_LT(k, sheet.exercises.size());
            const FunctionReading r = ReadFunctionText(function);
            ASSERT_TRUE(r.ok) << r.message;
            EXPECT_EQ(Show(r.function), Show(sheet.exercises[k].solution.function));
            ++read;
        }
        EXPECT_EQ(course, sheet.exercises.size());
        EXPECT_EQ(key, sheet.exercises.size());
    }
    EXPECT_GE(read, 4 * 200);
}
