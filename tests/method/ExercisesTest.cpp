// Exercise sheets: the same seed gives the same sheet, every exercise is worth solving, the
// key's minimal forms pass the answer check, the draws are fixed numbers, bad options.
#include "Answer.h"
#include "Exercises.h"
#include "FunctionText.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace method;

namespace {

ExerciseOptions Options(int count, int vars, uint64_t seed, int ones = -1, int dontCares = 0)
{
    ExerciseOptions o;
    o.count = count;
    o.vars = vars;
    o.seed = seed;
    o.ones = ones;
    o.dontCares = dontCares;
    return o;
}

TEST(Exercises, DrawsAreFixedNumbers)
{
    // The mapping is ours and the engine's output is fixed by the standard: these numbers are
    // the same with every compiler and library.
    Draw d(1);
    std::vector<uint32_t> got;
    for (int i = 0; i < 8; ++i)
        got.push_back(d.Below(100));
    std::mt19937_64 e(1);
    std::vector<uint32_t> expected;
    while (expected.size() < 8) {
        const uint64_t x = e();
        if (x < UINT64_MAX - UINT64_MAX % 100)
            expected.push_back(uint32_t(x % 100));
    }
    EXPECT_EQ(got, expected);
    // std::mt19937_64's 10000th number from the default seed, as the standard gives it.
    std::mt19937_64 standard;
    standard.discard(9999);
    EXPECT_EQ(standard(), 9981545732273789042ull);
    Draw one(7);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(one.Below(1), 0u);
}

TEST(Exercises, SameSeedSameSheetAndEveryExerciseWorthSolving)
{
    for (int vars : {3, 4, 5}) {
        for (uint64_t seed : {1ull, 2ull, 12345678901234ull}) {
            const int dontCares = vars == 5 ? 3 : 0;
            const ExerciseSheet sheet = MakeExercises(Options(6, vars, seed, -1, dontCares));
            ASSERT_TRUE(sheet.ok) << sheet.message;
            ASSERT_EQ(sheet.exercises.size(), 6u);
            EXPECT_EQ(SheetText(sheet), SheetText(MakeExercises(Options(6, vars, seed, -1, dontCares))));
            EXPECT_EQ(SheetHtml(sheet) + KeyHtml(sheet),
                      [&] { const auto again = MakeExercises(Options(6, vars, seed, -1, dontCares));
                            return SheetHtml(again) + KeyHtml(again); }());
            std::set<std::string> distinct;
            for (size_t i = 0; i < sheet.exercises.size(); ++i) {
                const Solution& s = sheet.exercises[i].solution;
                const Function& f = s.function;
                const std::string text = FunctionText(f);
                EXPECT_EQ(f.vars, vars);
                EXPECT_EQ(int(f.dontCares.size()), dontCares) << text;
                const OnesRange r = DrawnOnes(vars, dontCares);
                EXPECT_GE(int(f.ones.size()), r.low) << text;
                EXPECT_LE(int(f.ones.size()), r.high) << text;
                EXPECT_LT(f.ones.size() + f.dontCares.size(), f.Sets()) << text;  // not a constant
                EXPECT_LT(s.dnf.minimumLiterals, vars * int(f.ones.size())) << text;  // not the SDNF
                EXPECT_GE(s.dnf.primes.size() - s.dnf.uselessPrimes.size(), 2u) << text;
                if (i % 2 == 0) {
                    EXPECT_FALSE(s.dnf.petrickColumns.empty()) << text;  // a Petrick step
                }
                distinct.insert(text);
                // The key's minimal forms, read back, are what the check calls minimal.
                for (const SideSolution* side : {&s.dnf, &s.cnf}) {
                    const Verdict v = CheckAnswer(s, FormText(*side, side->minimum));
                    EXPECT_EQ(v.kind, VerdictKind::Correct) << text << ": " << VerdictLine(v);
                    EXPECT_EQ(v.side, side->side);
                }
            }
            EXPECT_EQ(distinct.size(), 6u);
        }
    }
    EXPECT_NE(SheetText(MakeExercises(Options(3, 4, 1))), SheetText(MakeExercises(Options(3, 4, 2))));
}

TEST(Exercises, TextHasTheSolveForms)
{
    const ExerciseSheet sheet = MakeExercises(Options(2, 4, 42, 7, 2));
    ASSERT_TRUE(sheet.ok) << sheet.message;
    const std::string text = SheetText(sheet);
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(lines[0].rfind("Найти МДНФ и МКНФ функций", 0), 0u);
    for (int i = 0; i < 2; ++i) {
        const Solution& s = sheet.exercises[size_t(i)].solution;
        const std::string number = std::to_string(i + 1) + ". ";
        EXPECT_EQ(lines[size_t(1 + i)], number + FunctionText(s.function));
        // The exercise line reads back to its function.
        const FunctionReading r = ReadFunctionText(lines[size_t(1 + i)].substr(number.size()));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.function.ones, s.function.ones);
        EXPECT_EQ(r.function.dontCares, s.function.dontCares);
        EXPECT_EQ(s.function.ones.size(), 7u);
        EXPECT_EQ(s.function.dontCares.size(), 2u);
        const std::string key = KeyText(s);
        EXPECT_NE(text.find(number + FunctionText(s.function) + "\n" + key), std::string::npos);
        EXPECT_NE(key.find("Сокращенная ДНФ: " + FormText(s.dnf.primes, 4, Side::Dnf) + "\n"), std::string::npos);
        EXPECT_NE(key.find("Минимальная ДНФ: " + FormText(s.dnf, s.dnf.minimum) + " — конъюнкций: " +
                           std::to_string(s.dnf.minimum.size()) + ", литералов: " +
                           std::to_string(s.dnf.minimumLiterals) + "\n"),
                  std::string::npos);
        EXPECT_NE(key.find("Минимальная КНФ: " + FormText(s.cnf, s.cnf.minimum) + " — дизъюнкций: " +
                           std::to_string(s.cnf.minimum.size()) + ", литералов: " +
                           std::to_string(s.cnf.minimumLiterals) + "\n"),
                  std::string::npos);
        EXPECT_NE(key.find("Тупиковых ДНФ: " + std::to_string(s.dnf.deadEndCount) + "\n"), std::string::npos);
    }
    EXPECT_NE(text.find("\nОтветы (--seed 42):\n"), std::string::npos);
    // The HTML: each exercise with its sets and its truth table; the key after a page break.
    // A range of sets never breaks after its dash: word joiners around it.
    const std::string html = SheetHtml(sheet);
    std::string sets = SetNumbersText(sheet.exercises[0].solution.function.ones);
    for (size_t at = 0; (at = sets.find("–", at)) != std::string::npos; at += 9)
        sets.replace(at, 3, "\u2060–\u2060");
    EXPECT_NE(html.find("Найти МДНФ и МКНФ функции f(x1, x2, x3, x4), равной 1 на наборах " + sets), std::string::npos);
    EXPECT_EQ(KeyHtml(sheet).rfind("<h1 class=\"key\"", 0), 0u);
}

// Counts the non-overlapping occurrences of `what`.
size_t Count(const std::string& s, const std::string& what)
{
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size()))
        ++n;
    return n;
}

TEST(Exercises, TruthTableCellsAreTheFunction)
{
    for (const char* text : {"3: 0, 2, 5; d: 7", "4: 1-3, 9; d: 0, 15", "6: 0, 17, 40-43, 63; d: 5"}) {
        const Function f = ReadFunctionText(text).function;
        const std::string table = TruthTableHtml(f);
        EXPECT_EQ(Count(table, "<b>1</b>"), f.ones.size()) << text;
        EXPECT_EQ(Count(table, ">–<"), f.dontCares.size()) << text;
        EXPECT_EQ(Count(table, ">0</td>"), f.Zeros().size() + (f.vars <= 4 ? 1 : 0)) << text;  // set number 0 too
    }
    // Rows by x1 x2, columns by x3 … x6: set 40 is row 10, column 1000.
    const std::string table = TruthTableHtml(ReadFunctionText("6: 40").function);
    const size_t row = table.find("<span class=\"w\">10</span> (32–47)");
    ASSERT_NE(row, std::string::npos);
    EXPECT_EQ(Count(table.substr(row, table.find("</tr>", row) - row), "<b>1</b>"), 1u);
    EXPECT_NE(table.find("x1x2 \\ x3…x6"), std::string::npos);
}

TEST(Exercises, OptionsThatCannotWork)
{
    struct Bad {
        ExerciseOptions o;
        const char* says;
    };
    const Bad table[] = {
        {Options(0, 4, 1), "число упражнений — от 1 до 200"},
        {Options(201, 4, 1), "число упражнений"},
        {Options(1, 1, 1), "число переменных — от 2 до 8"},
        {Options(1, 9, 1), "число переменных"},
        {Options(1, 3, 1, 8), "единиц при 3 переменных и 0 безразличных наборах — от 1 до 7"},
        {Options(1, 3, 1, 0), "единиц"},
        {Options(1, 3, 1, 5, 3), "от 1 до 4"},
        {Options(1, 3, 1, -1, 7), "безразличных наборов при 3 переменных — от 0 до 6"},
        // One one of three variables: its perfect DNF is already minimal.
        {Options(1, 3, 1, 1), "не удалось подобрать функцию"},
    };
    for (const Bad& b : table) {
        const ExerciseSheet s = MakeExercises(b.o);
        EXPECT_FALSE(s.ok);
        EXPECT_NE(s.message.find(b.says), std::string::npos) << s.message;
    }
    // Two variables have no Petrick step: the wish is given up, the exercises still come.
    const ExerciseSheet two = MakeExercises(Options(3, 2, 5));
    ASSERT_TRUE(two.ok) << two.message;
    for (const Exercise& e : two.exercises)
        EXPECT_LT(e.solution.dnf.minimumLiterals, 2 * int(e.solution.function.ones.size()));
}

}  // namespace
