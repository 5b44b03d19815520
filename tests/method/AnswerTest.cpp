// A learner's answer: the notations read (a table), the errors of writing with their place,
// each verdict on a small function (don't-cares, a CNF, the constants), and the verdicts on
// seeded mutations of minimal forms against a check of its own (terms as literal lists, the
// minimum by a cover search over subsets of the ones).
#include "Answer.h"
#include "Formula.h"
#include "FunctionText.h"
#include "ReadFunction.h"
#include "Text.h"
#include "TextWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <random>
#include <set>

using namespace method;

namespace {

using zvltest::Fn;

std::string Show(const AnswerReading& r, int vars)
{
    return (r.side == Side::Dnf ? "ДНФ " : "КНФ ") + FormText(r.terms, vars, r.side);
}

struct Notation {
    const char* text;
    const char* read;  // side and the form as the program writes it
};

TEST(Answer, ReadsTheUsualNotations)
{
    const Notation table[] = {
        // conjunction
        {"x1x2", "ДНФ x1·x2"},
        {"x1 x2", "ДНФ x1·x2"},
        {"x1·x2", "ДНФ x1·x2"},
        {"x1⋅x2", "ДНФ x1·x2"},
        {"x1*x2", "ДНФ x1·x2"},
        {"x1 & x2", "ДНФ x1·x2"},
        {"x1&&x2", "ДНФ x1·x2"},
        {"x1∧x2", "ДНФ x1·x2"},
        {"X2X1", "ДНФ x1·x2"},
        {"х1х2", "ДНФ x1·x2"},  // Cyrillic х
        {"x₁x₂", "ДНФ x1·x2"},
        // negation and disjunction
        {"¬x1 ∨ x2", "ДНФ ¬x1 ∨ x2"},
        {"!x1 + x2", "ДНФ ¬x1 ∨ x2"},
        {"~x1 | x2", "ДНФ ¬x1 ∨ x2"},
        {"-x1 v x2", "ДНФ ¬x1 ∨ x2"},
        {"−x1 V x2", "ДНФ ¬x1 ∨ x2"},
        {"x1' || x2", "ДНФ ¬x1 ∨ x2"},
        {"x1’ ∨ x2", "ДНФ ¬x1 ∨ x2"},
        {"x̄1 ∨ x2", "ДНФ ¬x1 ∨ x2"},
        {"x1̄ ∨ x2", "ДНФ ¬x1 ∨ x2"},
        {"x̄₁ ∨ x₂", "ДНФ ¬x1 ∨ x2"},
        {"x̄1̄ ∨ x2", "ДНФ ¬x1 ∨ x2"},  // one bar over the letter and the index
        {"¬¬x1 ∨ x2", "ДНФ x1 ∨ x2"},
        {"¬ x1 ∨ x2", "ДНФ ¬x1 ∨ x2"},
        {"x1x̄2x3' ∨ ¬x4x1", "ДНФ x1·¬x2·¬x3 ∨ x1·¬x4"},
        {"\u00a0x1\u00a0x2\u00a0∨\u00a0x3 ", "ДНФ x1·x2 ∨ x3"},
        // parentheses around conjunctions keep a DNF
        {"(x1x2) ∨ (x3)", "ДНФ x1·x2 ∨ x3"},
        {"(x1 x2)", "ДНФ x1·x2"},
        {"x1 ∨ (x2 ∨ x3x4)", "ДНФ x1 ∨ x2 ∨ x3·x4"},
        // a product of parenthesised disjunctions is a CNF
        {"(x1 ∨ ¬x2)(x3 ∨ x4)", "КНФ (x1 ∨ ¬x2)·(x3 ∨ x4)"},
        {"(x1 + x2')·(x3 + x4)", "КНФ (x1 ∨ ¬x2)·(x3 ∨ x4)"},
        {"(x1 | !x2) & (x3 | x4)", "КНФ (x1 ∨ ¬x2)·(x3 ∨ x4)"},
        {"( x1 v ¬x2 ) ( x3 v x4 )", "КНФ (x1 ∨ ¬x2)·(x3 ∨ x4)"},
        {"(x1 ∨ x2)", "КНФ (x1 ∨ x2)"},
        {"(x1)(x2 ∨ x3)", "КНФ (x1)·(x2 ∨ x3)"},
        {"x1(x2 ∨ x3)", "КНФ (x1)·(x2 ∨ x3)"},
        {"(x1 ∨ (x2 ∨ x3))·(¬x4)", "КНФ (x1 ∨ x2 ∨ x3)·(¬x4)"},
        // constants
        {"1", "ДНФ 1"},
        {" 0 ", "ДНФ 0"},
        {"(1)", "ДНФ 1"},
    };
    for (const Notation& n : table) {
        const AnswerReading r = ReadAnswer(n.text, 4);
        ASSERT_TRUE(r.ok) << n.text << ": " << r.message;
        EXPECT_EQ(Show(r, 4), n.read) << n.text;
        EXPECT_EQ(r.spans.size(), r.terms.size()) << n.text;
        EXPECT_EQ(r.constant, Show(r, 4) == "ДНФ 1" || Show(r, 4) == "ДНФ 0") << n.text;
    }
    // Where each term is written, in characters: what the window highlights.
    const AnswerReading r = ReadAnswer("x̄1x2 ∨ ¬x3", 3);
    ASSERT_EQ(r.spans.size(), 2u);
    EXPECT_EQ(r.spans[0], (std::pair<size_t, size_t>{0, 5}));
    EXPECT_EQ(r.spans[1], (std::pair<size_t, size_t>{8, 11}));
    const AnswerReading c = ReadAnswer("(x1 ∨ x2)·(¬x3)", 3);
    ASSERT_EQ(c.spans.size(), 2u);
    EXPECT_EQ(c.spans[1], (std::pair<size_t, size_t>{10, 15}));
    // A clause stands for the cube where it is 0: (x1 ∨ ¬x2) is ¬x1·x2.
    EXPECT_EQ(c.terms[0], (Term{0b110, 0b000}));
    EXPECT_EQ(ReadAnswer("(x1 ∨ ¬x2)", 3).terms[0], (Term{0b110, 0b010}));
}

struct Bad {
    const char* text;
    size_t position;   // 1-based, in characters
    const char* says;  // a part of the message
};

TEST(Answer, ErrorsOfWritingSayWhereAndWhat)
{
    const Bad table[] = {
        {"", 1, "пустой ответ"},
        {"   ", 4, "пустой ответ"},
        {"x1 ∨", 5, "ответ оборвался: после «x1 ∨» ожидается переменная, 0, 1 или «(»"},
        {"x1 ∨ ∨ x2", 6, "после «x1 ∨» ожидается переменная, 0, 1 или «(», а не «∨»"},
        {"∨ x1", 1, "в начале ответа ожидается"},
        {"x1 ∨ x5", 6, "переменной x5 нет: у функции 4 переменные, x1…x4"},
        {"x0", 1, "переменной x0 нет"},
        {"¬x1 ∨ ¬x9", 8, "переменной x9 нет"},  // characters, not bytes
        {"x12", 1, "переменной x12 нет"},
        // x alone is a name (x, y, z, w): x'1 is ¬x·1.
        {"x 1", 1, "номер переменной пишется слитно с x"},
        {"x'1", 3, "константа 0 или 1 пишется только как весь ответ"},
        {"x1 ∨ y2", 6, "с номером пишется только x"},
        {"x1 ∨ y", 6, "«y» и «x1» — имена разного вида"},
        {"a ∨ e", 5, "переменной e нет: у функции 4 переменные, a…d"},
        {"x1 ∨ 2", 6, "из чисел пишутся только константы 0 и 1"},
        {"x1 ∨ 10", 6, "число «10»"},
        {"(x1 ∨ x2", 1, "скобка «(» не закрыта"},
        {"(x1 ∨ x2) ∨ (x3", 13, "скобка «(» не закрыта"},
        {"x1)", 3, "лишняя закрывающая скобка"},
        {"()", 1, "пустые скобки"},
        // Other operations and negated groups are formulas, not a DNF or a CNF.
        {"x1 → x2", 4, "в ответе нет операции «→»"},
        {"x1 ⊕ x2x3", 4, "в ответе нет операции «⊕»"},
        {"¬(x1 ∨ x2)", 1, "отрицание ставится только над переменной"},
        {"x1vx2", 3, "между пробелами"},
        {"x1 vx2", 4, "между пробелами"},
        {"¬ ∨ x1", 3, "после «¬» ожидается переменная"},
        {"'x1", 1, "ставится после переменной"},
        {"x1x1", 3, "x1 второй раз в одной конъюнкции"},
        {"x1¬x1x2", 3, "x1 и ¬x1 в одной конъюнкции: она всегда равна 0"},
        {"(x1 ∨ ¬x1)", 7, "x1 и ¬x1 в одной дизъюнкции: она всегда равна 1"},
        {"(x2 ∨ x2)", 7, "x2 второй раз в одной дизъюнкции"},
        {"x1 ∨ 1", 6, "константа 0 или 1 пишется только как весь ответ"},
        {"0x1", 1, "константа"},
        {"x1(x2 ∨ x3) ∨ x4", 3, "дизъюнкция в скобках"},
        {"(x1x2 ∨ x3)(x4)", 2, "а здесь конъюнкция"},
        {"\xff", 1, "UTF-8"},
        {"x1 ∨ \xe2\x88", 6, "UTF-8"},
    };
    for (const Bad& b : table) {
        const AnswerReading r = ReadAnswer(b.text, 4);
        EXPECT_FALSE(r.ok) << b.text;
        EXPECT_EQ(r.errorPosition, b.position) << b.text << ": " << r.message;
        EXPECT_EQ(r.message.rfind("позиция " + std::to_string(b.position) + ": ", 0), 0u) << r.message;
        EXPECT_NE(r.message.find(b.says), std::string::npos) << b.text << ": " << r.message;
        EXPECT_TRUE(r.terms.empty());
    }
    // Any depth of parentheses reads (the reader does not recurse).
    const AnswerReading deep = ReadAnswer(std::string(10000, '(') + "x1" + std::string(10000, ')'), 4);
    ASSERT_TRUE(deep.ok) << deep.message;
    EXPECT_EQ(Show(deep, 4), "КНФ (x1)");
    // The variable count is the function's: x3 is fine for 3 variables and not for 2.
    EXPECT_TRUE(ReadAnswer("x3", 3).ok);
    EXPECT_EQ(ReadAnswer("x3", 2).message, "позиция 1: переменной x3 нет: у функции 2 переменные, x1…x2");
    EXPECT_NE(ReadAnswer("x6", 5).message.find("у функции 5 переменных"), std::string::npos);
}

TEST(Answer, RandomTextsReadOrFailInPlace)
{
    // Pieces of the notations, glued at random (broken UTF-8 among them): every text either
    // reads, with its terms written inside it, or fails at a place inside it or just after.
    static const char* const pieces[] = {"x1", "X2", "х3", "¬x1", "x2'", "x\u03053", "x₂", "(", ")", "∨", " ∨ ",
                                         "+", " v ", "·", "*", " ", "x1", "x2", "x3", "(x1 ∨ ¬x2)", "x", "1", "0",
                                         "9", "¬", "'", "\u0305", "&", "|", "v", "\xe2", "\xff", "\u00a0", "y"};
    std::mt19937 rng(7);
    int read = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int n = int(rng() % 14);
        for (int k = 0; k < n; ++k)
            text += pieces[rng() % (sizeof pieces / sizeof *pieces)];
        const AnswerReading r = ReadAnswer(text, 3);
        const size_t chars = size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
        if (r.ok) {
            ++read;
            ASSERT_EQ(r.spans.size(), r.terms.size()) << text;
            for (auto [begin, end] : r.spans)
                ASSERT_TRUE(begin < end && end <= chars) << text;
            for (const Term& t : r.terms)
                ASSERT_EQ(t.value & ~t.mask, 0u) << text;
        } else {
            ASSERT_GE(r.errorPosition, 1u) << text;
            ASSERT_LE(r.errorPosition, chars + 1) << text;
            ASSERT_FALSE(r.message.empty());
        }
    }
    EXPECT_GT(read, 500);
}

struct Case {
    const char* function;
    const char* answer;
    VerdictKind kind;
    std::vector<int> faulty;
    const char* says;
};

TEST(Answer, EachVerdictWithItsEvidence)
{
    using K = VerdictKind;
    // "3: 0, 1, 2, 5-7": primes ¬x1¬x2, ¬x1¬x3, ¬x2x3, x2¬x3, x1x3, x1x2; two minimal DNFs of 6
    // literals and the dead-end DNF ¬x1¬x3 ∨ ¬x2x3 ∨ x2¬x3 ∨ x1x3 of 8. Zeros 3 and 4.
    const char* f = "3: 0, 1, 2, 5-7";
    const Case table[] = {
        {f, "¬x1 ∨ x1x2", K::NotImplicant, {0},
         "1-я конъюнкция ¬x1 — не импликанта: на наборе 3 (011) она равна 1, а функция равна 0"},
        {f, "x2 ∨ ¬x1¬x3 ∨ x1", K::NotImplicant, {0, 2}, "3-я конъюнкция x1 — не импликанта: на наборе 4 (100)"},
        {f, "¬x1¬x3 ∨ ¬x2x3", K::NotEqual, {},
         "на наборе 6 (110) функция равна 1, а ответ равен 0 (всего таких наборов 2: 6, 7)"},
        {f, "¬x1¬x2¬x3 ∨ ¬x1¬x3 ∨ ¬x2x3 ∨ x1x2", K::NotPrime, {0},
         "1-я конъюнкция ¬x1·¬x2·¬x3 — не простая импликанта: можно вычеркнуть любой из литералов ¬x2, ¬x3"},
        {f, "¬x1¬x3 ∨ ¬x2x3 ∨ x1x2x3 ∨ x1x2", K::NotPrime, {2}, "можно вычеркнуть любой из литералов x2, x3"},
        {f, "¬x1¬x3 ∨ ¬x2x3 ∨ x1x2 ∨ x1x3", K::Redundant, {3},
         "4-я конъюнкция x1·x3 — лишняя: её наборы 5, 7 покрыты другими конъюнкциями"},
        {f, "x1x2 ∨ ¬x1¬x3 ∨ ¬x2x3 ∨ x1x2", K::Redundant, {3}, "4-я конъюнкция x1·x2 — лишняя: она повторяет 1-ю"},
        // Every copy names the first, also between other terms.
        {f, "x1x2 ∨ ¬x1¬x3 ∨ x1x2 ∨ ¬x2x3 ∨ ¬x1¬x3 ∨ x1x2", K::Redundant, {2, 4, 5},
         "3-я конъюнкция x1·x2 — лишняя: она повторяет 1-ю; 5-я конъюнкция ¬x1·¬x3 — лишняя: она повторяет 2-ю; "
         "6-я конъюнкция x1·x2 — лишняя: она повторяет 1-ю; вычеркнуть можно и все их вместе"},
        // The reduced DNF: each conjunction can go alone, not all together; at most three at once.
        {f, "¬x1¬x2 ∨ ¬x1¬x3 ∨ ¬x2x3 ∨ x2¬x3 ∨ x1x3 ∨ x1x2", K::Redundant, {0, 1, 2, 3, 4, 5},
         "это сокращённая ДНФ: все простые импликанты; 1-я конъюнкция ¬x1·¬x2 — лишняя: её наборы 0, 1 покрыты"},
        {f, "¬x1¬x2 ∨ ¬x1¬x3 ∨ ¬x2x3 ∨ x2¬x3 ∨ x1x3 ∨ x1x2", K::Redundant, {0, 1, 2, 3, 4, 5},
         "; все вместе вычеркнуть нельзя: ДНФ станет не равной функции; вместе можно вычеркнуть самое большее 3: "
         "2-ю ¬x1·¬x3, 3-ю ¬x2·x3, 6-ю x1·x2"},
        {f, "x1x2 ∨ ¬x1¬x3 ∨ ¬x2x3 ∨ x1x2 ∨ x1x3", K::Redundant, {3, 4},
         "5-я конъюнкция x1·x3 — лишняя: её наборы 5, 7 покрыты другими конъюнкциями; вычеркнуть можно и все их вместе"},
        {f, "¬x1¬x3 ∨ ¬x2x3 ∨ x2¬x3 ∨ x1x3", K::NotMinimal, {},
         ", но не минимальная: литералов 8, а в минимальной ДНФ 6"},
        {f, "x1·x2 ∨ ¬x1·¬x3 ∨ ¬x2·x3", K::Correct, {}, "это минимальная ДНФ (литералов: 6) — ТДНФ "},
        {f, "1", K::NotImplicant, {0}, "константа 1 — не импликанта: на наборе 3 (011)"},
        {f, "0", K::NotEqual, {}, "на наборе 0 (000) функция равна 1, а ответ равен 0 (всего таких наборов 6"},
        {f, "x1 ∨", K::ReadError, {}, "позиция 5: "},
        // The CNF of the same function: clauses (x1 ∨ ¬x2 ∨ ¬x3) and (¬x1 ∨ x2 ∨ x3), both core.
        {f, "(x1 ∨ ¬x2)(¬x1 ∨ x2 ∨ x3)", K::NotImplicant, {0},
         "1-я дизъюнкция (x1 ∨ ¬x2) — не имплицента: на наборе 2 (010) она равна 0, а функция равна 1"},
        {f, "(x1 ∨ ¬x2 ∨ ¬x3)", K::NotEqual, {}, "на наборе 4 (100) функция равна 0, а ответ равен 1"},
        {f, "(¬x1 ∨ x2 ∨ x3)·(x1 ∨ ¬x2 ∨ ¬x3)", K::Correct, {}, "это минимальная КНФ (литералов: 6) — ТКНФ 1"},
        // Zeros 6 and 7: the minimal CNF is (¬x1 ∨ ¬x2).
        {"3: 0-5", "(¬x1 ∨ ¬x2 ∨ x3)(¬x1 ∨ ¬x2 ∨ ¬x3)", K::NotPrime, {0, 1},
         "2-я дизъюнкция (¬x1 ∨ ¬x2 ∨ ¬x3) — не простая имплицента: можно вычеркнуть литерал ¬x3"},
        {"3: 0-5", "(¬x1 ∨ ¬x2)(¬x1 ∨ ¬x2)", K::Redundant, {1}, "2-я дизъюнкция (¬x1 ∨ ¬x2) — лишняя: она повторяет 1-ю"},
        {"3: 0-5", "(¬x1 ∨ ¬x2)", K::Correct, {}, "минимальная КНФ (литералов: 2)"},
        // The dual of the first function: a dead-end CNF of 8 literals, the minimum 6.
        {"3: 3, 4", "(x1 ∨ x3)(x2 ∨ ¬x3)(¬x2 ∨ x3)(¬x1 ∨ ¬x3)", K::NotMinimal, {},
         "это тупиковая КНФ (ТКНФ "},
        {"3: 3, 4", "(x1 ∨ x3)(x2 ∨ ¬x3)(¬x2 ∨ x3)(¬x1 ∨ ¬x2)(¬x1 ∨ ¬x3)", K::Redundant, {2, 3, 4},
         "4-я дизъюнкция (¬x1 ∨ ¬x2) — лишняя: её наборы 6, 7 покрыты другими дизъюнкциями"},
        // Don't-cares never count against an answer: ones 1, 3, don't-cares 5, 7.
        {"3: 1, 3; d: 5, 7", "x3", K::Correct, {}, "минимальная ДНФ (литералов: 1)"},
        {"3: 1, 3; d: 5, 7", "¬x1x3", K::NotPrime, {0}, "можно вычеркнуть литерал ¬x1"},
        {"3: 1, 3; d: 5, 7", "¬x1¬x2x3 ∨ ¬x1x2x3", K::NotPrime, {0, 1}, "можно вычеркнуть любой из литералов ¬x1, ¬x2"},
        // Every fault at once: the ones missed, then the same term not prime and covering no one.
        {"3: 1, 3; d: 5, 7", "x1x3", K::NotEqual, {0},
         "на наборе 1 (001) функция равна 1, а ответ равен 0 (всего таких наборов 2: 1, 3); 1-я конъюнкция x1·x3 — не "
         "простая импликанта: можно вычеркнуть литерал x1; 1-я конъюнкция x1·x3 — лишняя: она не покрывает ни одного "
         "набора, где функция равна 1"},
        // Two conjunctions that are no implicants (sets 3, 15) and five ones left uncovered.
        {"4: 0-2, 5-10, 14", "x1'x4 + x2x3", K::NotImplicant, {0, 1},
         "1-я конъюнкция ¬x1·x4 — не импликанта: на наборе 3 (0011) она равна 1, а функция равна 0; 2-я конъюнкция "
         "x2·x3 — не импликанта: на наборе 15 (1111) она равна 1, а функция равна 0; на наборе 0 (0000) функция равна 1, "
         "а ответ равен 0 (всего таких наборов 5: 0, 2, 8, 9, 10)"},
        // Every set covered wrongly: the terms' first ones, then all of them.
        {"4: 0-2, 5-7, 13; d: 15", "x1 + x1'x2'", K::NotImplicant, {0, 1},
         "2-я конъюнкция ¬x1·¬x2 — не импликанта: на наборе 3 (0011) она равна 1, а функция равна 0; всего наборов, "
         "где ответ равен 1, а функция равна 0: 7 (3, 8, 9, 10, 11, 12, 14); на наборе 5 (0101) функция равна 1, а "
         "ответ равен 0 (всего таких наборов 3: 5, 6, 7)"},
        {"3: 0, 1, 2, 5-7", "(x1 ∨ x2)", K::NotImplicant, {0},
         "не имплицента: на наборе 0 (000) она равна 0, а функция равна 1; всего наборов, где ответ равен 0, а "
         "функция равна 1: 2 (0, 1)"},
        // A term no implicant makes no other redundant: x1x2x3 is only not prime.
        {"3: 0, 1, 2, 5-7", "x1 ∨ ¬x1¬x3 ∨ ¬x2x3 ∨ x1x2x3", K::NotImplicant, {0, 3},
         "1-я конъюнкция x1 — не импликанта: на наборе 4 (100) она равна 1, а функция равна 0; 4-я конъюнкция "
         "x1·x2·x3 — не простая импликанта: можно вычеркнуть любой из литералов x2, x3"},
        // One 0 and don't-cares 6, 7: the prime x1·x2 covers don't-cares only.
        {"3: 0; d: 6, 7", "¬x1¬x2¬x3 ∨ x1x2", K::Redundant, {1},
         "2-я конъюнкция x1·x2 — лишняя: она не покрывает ни одного набора, где функция равна 1"},
        {"3: 0; d: 6, 7", "¬x1¬x2¬x3", K::Correct, {}, "литералов: 3"},
        // The constants.
        {"2: 0-3", "1", K::Correct, {}, "это минимальная ДНФ (литералов: 0)"},
        {"2: 0-3", "x1 ∨ ¬x1", K::NotPrime, {0, 1}, "1-я конъюнкция x1 — не простая импликанта: можно вычеркнуть литерал x1"},
        {"2: 0-3", "0", K::NotEqual, {}, "всего таких наборов 4"},
        {"2: 0, 1; d: 2, 3", "1", K::Correct, {}, "литералов: 0"},
        {"2:", "0", K::Correct, {}, "это минимальная ДНФ (литералов: 0)"},
        {"2:", "1", K::NotImplicant, {0}, "константа 1 — не импликанта: на наборе 0 (00)"},
        {"2:", "x1¬x2", K::NotImplicant, {0}, "на наборе 2 (10)"},
    };
    for (const Case& c : table) {
        const Solution s = Solve(Fn(c.function));
        const Verdict v = CheckAnswer(s, std::string(c.answer));
        const std::string line = VerdictLine(v);
        EXPECT_EQ(v.kind, c.kind) << c.function << " | " << c.answer << " → " << line;
        EXPECT_EQ(v.faulty, c.faulty) << c.answer << " → " << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << c.answer << " → " << line;
        EXPECT_EQ(line.rfind(VerdictWord(v.kind, v.side) + ": ", 0), 0u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    // The number named is the dead-end form's own.
    const Solution s = Solve(Fn(f));
    const AnswerReading a = ReadAnswer("¬x1¬x3 ∨ ¬x2x3 ∨ x2¬x3 ∨ x1x3", 3);
    const Verdict v = CheckAnswer(s, a);
    ASSERT_GE(v.deadEnd, 0);
    std::vector<int> which;
    for (const Term& t : a.terms)
        which.push_back(int(std::find(s.dnf.primes.begin(), s.dnf.primes.end(), t) - s.dnf.primes.begin()));
    std::sort(which.begin(), which.end());
    EXPECT_EQ(s.dnf.deadEnds[size_t(v.deadEnd)], which);
    EXPECT_NE(VerdictLine(v).find("(ТДНФ " + std::to_string(v.deadEnd + 1) + ")"), std::string::npos);
    EXPECT_EQ(v.literals, 8);
    EXPECT_EQ(v.minimumLiterals, 6);
    EXPECT_EQ(VerdictWord(VerdictKind::NotImplicant, Side::Cnf), "НЕ ИМПЛИЦЕНТА");
}

// ---- The verdicts against a check of the test's own ----------------------------------------

// A term as a list of literals: variable 1 … n and whether it is negated; for a CNF, the
// clause's literals.
using Literals = std::vector<std::pair<int, bool>>;

struct Own {
    int vars;
    Side side;
    std::set<uint32_t> targets, forbidden;  // ones and zeros (Dnf), zeros and ones (Cnf)

    bool Bit(uint32_t set, int var) const { return (set >> (vars - var)) & 1; }
    // Whether the term (Dnf) is 1, or the clause (Cnf) is 0, on the set.
    bool Hits(const Literals& t, uint32_t set) const
    {
        for (auto [var, neg] : t) {
            const bool literal = Bit(set, var) != neg;
            if (side == Side::Dnf ? !literal : literal)
                return false;
        }
        return true;
    }
    bool Implicant(const Literals& t) const
    {
        for (uint32_t set : forbidden)
            if (Hits(t, set))
                return false;
        return true;
    }
    bool Prime(const Literals& t) const
    {
        for (size_t i = 0; i < t.size(); ++i) {
            Literals shorter = t;
            shorter.erase(shorter.begin() + long(i));
            if (Implicant(shorter))
                return false;
        }
        return true;
    }
    // The least literal count of a cover of the targets by implicants: a shortest-path search
    // over the sets of targets covered, each implicant of 3^n tried.
    int Minimum() const
    {
        std::vector<uint32_t> list(targets.begin(), targets.end());
        std::vector<std::pair<uint32_t, int>> moves;  // covered targets, literals
        const int terms = [&] { int p = 1; for (int i = 0; i < vars; ++i) p *= 3; return p; }();
        for (int code = 0; code < terms; ++code) {
            Literals t;
            for (int v = 1, c = code; v <= vars; ++v, c /= 3)
                if (c % 3)
                    t.push_back({v, c % 3 == 2});
            if (!Implicant(t))
                continue;
            uint32_t covered = 0;
            for (size_t i = 0; i < list.size(); ++i)
                if (Hits(t, list[i]))
                    covered |= 1u << i;
            if (covered)
                moves.push_back({covered, int(t.size())});
        }
        const uint32_t all = uint32_t((1ull << list.size()) - 1);
        std::vector<int> best(size_t(all) + 1, 1 << 20);
        best[0] = 0;
        for (uint32_t m = 0; m < all; ++m)  // every move only adds targets: ascending order works
            if (best[m] < (1 << 20))
                for (auto [covered, cost] : moves)
                    best[m | covered] = std::min(best[m | covered], best[m] + cost);
        return best[all];
    }
};

// A function of 3 or 4 variables: each set a one with `onesInTen` chances in ten, else a
// don't-care with one chance in ten.
Function RandomSmallFunction(std::mt19937& rng, uint32_t onesInTen)
{
    Function f;
    f.vars = 3 + int(rng() % 2);
    for (uint32_t set = 0; set < f.Sets(); ++set) {
        const uint32_t r = rng() % 10;
        if (r < onesInTen)
            f.ones.push_back(set);
        else if (r == onesInTen)
            f.dontCares.push_back(set);
    }
    return f;
}

Literals ToLiterals(const Term& t, int vars, Side side)
{
    Literals out;
    for (int v = 1; v <= vars; ++v) {
        const uint32_t bit = 1u << (vars - v);
        if (t.mask & bit) {
            const bool one = (t.value & bit) != 0;
            out.push_back({v, side == Side::Dnf ? !one : one});
        }
    }
    return out;
}

// Every fault at once: the kind the first found (not an implicant, a target missed, not prime,
// redundant), `faulty` every term at fault of any kind; redundancy among the implicants only.
VerdictKind Expected(const Own& own, const std::vector<Literals>& terms, std::vector<int>& faulty)
{
    faulty.clear();
    std::vector<VerdictKind> kinds;
    std::vector<bool> implicant(terms.size());
    std::set<int> at;
    for (size_t i = 0; i < terms.size(); ++i) {
        implicant[i] = own.Implicant(terms[i]);
        if (!implicant[i])
            at.insert(int(i));
    }
    if (!at.empty())
        kinds.push_back(VerdictKind::NotImplicant);
    for (uint32_t set : own.targets) {
        bool hit = false;
        for (const Literals& t : terms)
            hit = hit || own.Hits(t, set);
        if (!hit) {
            kinds.push_back(VerdictKind::NotEqual);
            break;
        }
    }
    bool notPrime = false;
    for (size_t i = 0; i < terms.size(); ++i)
        if (implicant[i] && !own.Prime(terms[i])) {
            at.insert(int(i));
            notPrime = true;
        }
    if (notPrime)
        kinds.push_back(VerdictKind::NotPrime);
    bool redundant = false;
    auto sorted = [](Literals l) { std::sort(l.begin(), l.end()); return l; };
    for (size_t i = 0; i < terms.size(); ++i) {
        if (!implicant[i])
            continue;
        bool repeat = false;
        for (size_t j = 0; j < i; ++j)
            repeat = repeat || sorted(terms[j]) == sorted(terms[i]);
        bool needed = false;
        for (uint32_t set : own.targets) {
            if (!own.Hits(terms[i], set))
                continue;
            bool other = false;
            for (size_t j = 0; j < terms.size(); ++j)
                other = other || (j != i && implicant[j] && sorted(terms[j]) != sorted(terms[i]) && own.Hits(terms[j], set));
            needed = needed || !other;
        }
        if (repeat || !needed) {
            at.insert(int(i));
            redundant = true;
        }
    }
    if (redundant)
        kinds.push_back(VerdictKind::Redundant);
    faulty.assign(at.begin(), at.end());
    if (!kinds.empty())
        return kinds.front();
    size_t literals = 0;
    for (const Literals& t : terms)
        literals += t.size();
    return int(literals) > own.Minimum() ? VerdictKind::NotMinimal : VerdictKind::Correct;
}

// Writes a form in a notation drawn at random, as a learner might.
std::string Write(const std::vector<Literals>& terms, Side side, std::mt19937& rng)
{
    static const char* const ands[] = {"", "·", " ", "*", "&", "∧"};
    static const char* const ors[] = {" ∨ ", "+", " | ", " v "};
    const char* const andSign = ands[rng() % 6];
    const char* const orSign = ors[rng() % 4];
    const int negation = int(rng() % 5);
    auto literal = [&](int var, bool neg) {
        std::string x = "x";
        x += std::to_string(var);
        if (!neg)
            return x;
        switch (negation) {
        case 0: return "¬" + x;
        case 1: return "!" + x;
        case 2: return x + "'";
        case 3: return "x\u0305" + std::to_string(var);
        default: return "-" + x;
        }
    };
    std::string out;
    for (size_t i = 0; i < terms.size(); ++i) {
        if (side == Side::Dnf) {
            out += i ? orSign : "";
            for (size_t k = 0; k < terms[i].size(); ++k)
                out += (k ? andSign : "") + literal(terms[i][k].first, terms[i][k].second);
        } else {
            out += i && andSign[0] ? andSign : "";
            out += "(";
            for (size_t k = 0; k < terms[i].size(); ++k)
                out += (k ? orSign : "") + literal(terms[i][k].first, terms[i][k].second);
            out += ")";
        }
    }
    return out;
}

TEST(Answer, VerdictsOnMutatedMinimalFormsAgreeWithAnOwnCheck)
{
    std::mt19937 rng(20240617);
    std::map<VerdictKind, int> seen;
    int checked = 0;
    for (int round = 0; round < 3000; ++round) {
        const Function f = RandomSmallFunction(rng, 4);
        const int vars = f.vars;
        if (f.ones.empty() || f.ones.size() + f.dontCares.size() == f.Sets())
            continue;
        const Solution s = Solve(f);
        const Side side = rng() % 3 == 0 ? Side::Cnf : Side::Dnf;
        const SideSolution& ss = side == Side::Dnf ? s.dnf : s.cnf;
        std::vector<Literals> form;
        for (int p : ss.minimum)
            form.push_back(ToLiterals(ss.primes[size_t(p)], vars, side));
        // The mutation: 0 none, 1 drop a literal, 2 add one, 3 drop a term, 4 add a redundant
        // term (another prime, or a repeat), 5 swap a negation, 6 another dead-end form.
        const int mutation = int(rng() % 7);
        Literals& t = form[rng() % form.size()];
        if (mutation == 1) {
            if (t.size() < 2)
                continue;
            t.erase(t.begin() + long(rng() % t.size()));
        } else if (mutation == 2) {
            std::vector<int> free;
            for (int v = 1; v <= vars; ++v)
                if (std::none_of(t.begin(), t.end(), [v](auto l) { return l.first == v; }))
                    free.push_back(v);
            if (free.empty())
                continue;
            t.push_back({free[rng() % free.size()], rng() % 2 == 0});
        } else if (mutation == 3) {
            if (form.size() < 2)
                continue;
            form.erase(form.begin() + long(rng() % form.size()));
        } else if (mutation == 4) {
            const Term extra = ss.primes[rng() % ss.primes.size()];
            form.insert(form.begin() + long(rng() % (form.size() + 1)), ToLiterals(extra, vars, side));
        } else if (mutation == 5) {
            auto& l = t[rng() % t.size()];
            l.second = !l.second;
        } else if (mutation == 6) {
            const auto& de = ss.deadEnds[rng() % ss.deadEnds.size()];
            form.clear();
            for (int p : de)
                form.push_back(ToLiterals(ss.primes[size_t(p)], vars, side));
        }
        if (form.empty() || std::any_of(form.begin(), form.end(), [](const Literals& l) { return l.empty(); }))
            continue;  // the constants are in the fixture above
        std::shuffle(form.begin(), form.end(), rng);
        for (Literals& l : form)
            std::shuffle(l.begin(), l.end(), rng);

        const std::string text = Write(form, side, rng);
        const AnswerReading a = ReadAnswer(text, vars);
        ASSERT_TRUE(a.ok) << text << ": " << a.message;
        ASSERT_EQ(a.side, side) << text;
        ASSERT_EQ(a.terms.size(), form.size()) << text;
        for (size_t i = 0; i < form.size(); ++i) {
            Literals sorted = form[i];
            std::sort(sorted.begin(), sorted.end());
            ASSERT_EQ(ToLiterals(a.terms[i], vars, side), sorted) << text;
        }

        Own own{vars, side, {}, {}};
        for (uint32_t set = 0; set < f.Sets(); ++set) {
            const Value v = f.At(set);
            if (v == Value::DontCare)
                continue;
            ((v == Value::One) == (side == Side::Dnf) ? own.targets : own.forbidden).insert(set);
        }
        std::vector<int> faulty;
        const VerdictKind expected = Expected(own, form, faulty);
        const Verdict v = CheckAnswer(s, a);
        ASSERT_EQ(v.kind, expected) << FunctionText(f) << " | " << text << " → " << VerdictLine(v);
        ASSERT_EQ(v.faulty, faulty) << FunctionText(f) << " | " << text << " → " << VerdictLine(v);
        // The evidence's pieces are the plain line the command line prints, in the plain writer.
        ASSERT_EQ(writers::LineText(v.evidenceLine), v.evidence) << text;
        // The cells where the answer is wrong: where the answer, read as a formula and evaluated
        // on every set, is not the function (don't-cares aside); uncovered ones are the side's
        // value.
        std::string formula;  // the form as written, in the formula reader's notation
        for (size_t i = 0; i < form.size(); ++i) {
            formula += side == Side::Dnf ? (i ? " ∨ " : "") : "(";
            for (size_t k = 0; k < form[i].size(); ++k)
                formula += std::string(k ? (side == Side::Dnf ? "·" : " ∨ ") : "") + (form[i][k].second ? "¬" : "") +
                           "x" + std::to_string(form[i][k].first);
            formula += side == Side::Dnf ? "" : ")";
        }
        const FormulaReading asFormula = ReadFormula(formula, vars);
        ASSERT_TRUE(asFormula.ok) << text << ": " << asFormula.message;
        const WrongCells wrong = FindWrongCells(f, side, a.terms);
        std::vector<uint32_t> wrongByValue, found = wrong.uncovered;
        found.insert(found.end(), wrong.covered.begin(), wrong.covered.end());
        std::sort(found.begin(), found.end());
        for (uint32_t set = 0; set < f.Sets(); ++set) {
            const Value fv = f.At(set);
            const bool one = std::binary_search(asFormula.function.ones.begin(), asFormula.function.ones.end(), set);
            if (fv != Value::DontCare && one != (fv == Value::One))
                wrongByValue.push_back(set);
        }
        ASSERT_EQ(found, wrongByValue) << text;
        for (uint32_t set : wrong.uncovered)
            ASSERT_EQ(f.At(set), side == Side::Dnf ? Value::One : Value::Zero) << text;
        ASSERT_EQ(wrongByValue.empty(), expected != VerdictKind::NotImplicant && expected != VerdictKind::NotEqual)
            << text;
        if (expected == VerdictKind::Correct || expected == VerdictKind::NotMinimal) {
            // A dead-end form: its number names the same primes.
            ASSERT_GE(v.deadEnd, 0) << text;
            std::vector<int> which;
            for (const Term& term : a.terms)
                which.push_back(int(std::find(ss.primes.begin(), ss.primes.end(), term) - ss.primes.begin()));
            std::sort(which.begin(), which.end());
            ASSERT_EQ(ss.deadEnds[size_t(v.deadEnd)], which) << text;
        }
        ++seen[expected];
        ++checked;
    }
    EXPECT_GT(checked, 2000);
    for (VerdictKind k : {VerdictKind::NotImplicant, VerdictKind::NotEqual, VerdictKind::NotPrime,
                          VerdictKind::Redundant, VerdictKind::NotMinimal, VerdictKind::Correct})
        EXPECT_GT(seen[k], 20) << VerdictWord(k, Side::Dnf);
}

// A long answer with every term at fault: the evidence names each term in turn, as a short
// one does, whatever the verdict (not an implicant, repeated, not prime).
TEST(Answer, LongAnswersNameEveryFaultyTerm)
{
    struct Long {
        const char* function;
        std::vector<std::string> terms;  // written in turn
        VerdictKind kind;
        size_t firstFaulty;
        std::string (*says)(size_t i);  // the piece of the (0-based) i-th term
    };
    const Long table[] = {
        {"4: 0-2, 5-7, 13; d: 15", {"x1"}, VerdictKind::NotImplicant, 0,
         [](size_t i) {
             return std::to_string(i + 1) +
                    "-я конъюнкция x1 — не импликанта: на наборе 8 (1000) она равна 1, а функция равна 0";
         }},
        {"2: 3", {"x1x2"}, VerdictKind::Redundant, 1,
         [](size_t i) { return std::to_string(i + 1) + "-я конъюнкция x1·x2 — лишняя: она повторяет 1-ю"; }},
        {"2: 2, 3", {"x1x2", "x1¬x2"}, VerdictKind::NotPrime, 0,
         [](size_t i) {
             return std::to_string(i + 1) + "-я конъюнкция " + (i % 2 ? "x1·¬x2" : "x1·x2") +
                    " — не простая импликанта: можно вычеркнуть литерал " + (i % 2 ? "¬x2" : "x2");
         }},
    };
    const size_t n = 3000;
    for (const Long& c : table) {
        std::string answer, expected;
        for (size_t i = 0; i < n; ++i) {
            answer += (i ? " ∨ " : "") + c.terms[i % c.terms.size()];
            if (i >= c.firstFaulty)
                expected += (i > c.firstFaulty ? "; " : "") + c.says(i);
        }
        if (c.kind == VerdictKind::Redundant)
            expected += "; вычеркнуть можно и все их вместе";
        const Verdict v = CheckAnswer(Solve(Fn(c.function)), answer);
        EXPECT_EQ(v.kind, c.kind) << c.function;
        ASSERT_EQ(v.faulty.size(), n - c.firstFaulty) << c.function;
        for (size_t k = 0; k < v.faulty.size(); ++k)
            ASSERT_EQ(v.faulty[k], int(c.firstFaulty + k)) << c.function;
        // Every fault at once: the kind's own pieces first, then the others (the sets missed,
        // the terms repeated).
        EXPECT_EQ(v.evidence.substr(0, expected.size()), expected) << c.function;
    }
}

}  // namespace

// The symmetric function of eight variables whose ones are the sets of three, four or five
// ones: its least DNF has 336 literals, while the search alone stops at a dead-end form of 348.
// That form is not minimal; checked against the search's own unproven answer, neither it nor
// the least one is called minimal.
TEST(Answer, AnUnprovenBestIsNeverCalledMinimal)
{
    Function f;
    f.vars = 8;
    for (uint32_t set = 0; set < 256; ++set)
        if (const int k = __builtin_popcount(set); k >= 3 && k <= 5)
            f.ones.push_back(set);
    Limits searchOnly;
    searchOnly.solverSeconds = 0;
    const Solution unproven = Solve(f, searchOnly);
    ASSERT_FALSE(unproven.dnf.minimumProven);
    ASSERT_EQ(unproven.dnf.minimumLiterals, 348);
    const Solution proven = Solve(f);
    ASSERT_TRUE(proven.dnf.minimumProven);
    ASSERT_EQ(proven.dnf.minimumLiterals, 336);

    const std::string found = FormText(unproven.dnf, unproven.dnf.minimum);
    const std::string least = FormText(proven.dnf, proven.dnf.minimum);
    const Verdict notMinimal = CheckAnswer(proven, found);
    EXPECT_EQ(notMinimal.kind, VerdictKind::NotMinimal) << VerdictLine(notMinimal);
    EXPECT_EQ(notMinimal.literals, 348);
    EXPECT_EQ(VerdictLine(notMinimal).rfind("НЕ МИНИМАЛЬНАЯ: это тупиковая ДНФ", 0), 0u) << VerdictLine(notMinimal);
    const Verdict right = CheckAnswer(proven, least);
    EXPECT_EQ(right.kind, VerdictKind::Correct) << VerdictLine(right);

    for (const std::string& answer : {found, least}) {
        const Verdict v = CheckAnswer(unproven, answer);
        EXPECT_EQ(v.kind, VerdictKind::Unproven) << VerdictLine(v);
        EXPECT_NE(VerdictLine(v).find("равна функции, тупиковая"), std::string::npos) << VerdictLine(v);
        EXPECT_NE(VerdictLine(v).find("минимальность не доказана"), std::string::npos);
        EXPECT_EQ(VerdictLine(v).find("минимальная"), std::string::npos) << VerdictLine(v);
    }
}

namespace {

// Covers with redundant terms: the reduced form, and dead-end forms with primes added and
// terms repeated. Against a search of every subset of the answer's terms, from the truth
// table: the terms named droppable together are a largest set whose removal keeps the
// function, and the reduced form is named as such.
TEST(Answer, RedundantTermsDroppedTogetherAsMostAsTheFunctionAllows)
{
    std::mt19937 rng(7321);
    int together = 0, notAll = 0, reduced = 0;
    for (int round = 0; round < 1500; ++round) {
        const Function f = RandomSmallFunction(rng, 5);
        if (f.ones.empty() || f.ones.size() + f.dontCares.size() == f.Sets())
            continue;
        const Solution s = Solve(f);
        const Side side = rng() % 3 == 0 ? Side::Cnf : Side::Dnf;
        const SideSolution& ss = side == Side::Dnf ? s.dnf : s.cnf;
        std::vector<Term> terms;
        const int kind = int(rng() % 3);
        if (kind == 0) {
            terms = ss.primes;  // the reduced form
        } else {
            for (int p : ss.deadEnds[rng() % ss.deadEnds.size()])
                terms.push_back(ss.primes[size_t(p)]);
            for (const Term& p : ss.primes)
                if (rng() % 2 && std::find(terms.begin(), terms.end(), p) == terms.end())
                    terms.push_back(p);
            if (kind == 2)
                terms.push_back(terms[rng() % terms.size()]);  // a repeated term
        }
        std::shuffle(terms.begin(), terms.end(), rng);
        if (terms.size() > 14)
            continue;
        const std::string text = FormText(terms, f.vars, side);
        const Verdict v = CheckAnswer(s, text);
        const std::string what = FunctionText(f) + " | " + text + " | " + VerdictLine(v);
        // The largest removable set, by every subset.
        const Value target = side == Side::Dnf ? Value::One : Value::Zero;
        auto keeps = [&](uint32_t removed) {
            for (uint32_t set = 0; set < f.Sets(); ++set) {
                if (f.At(set) != target)
                    continue;
                bool covered = false;
                for (size_t t = 0; t < terms.size() && !covered; ++t)
                    covered = !(removed >> t & 1) && terms[t].Covers(set);
                if (!covered)
                    return false;
            }
            return true;
        };
        int largest = 0;
        for (uint32_t removed = 0; removed < (1u << terms.size()); ++removed)
            if (std::popcount(removed) > largest && keeps(removed))
                largest = std::popcount(removed);
        if (largest == 0) {
            EXPECT_NE(v.kind, VerdictKind::Redundant) << what;
            continue;
        }
        ASSERT_EQ(v.kind, VerdictKind::Redundant) << what;
        auto order = [](const Term& a, const Term& b) { return std::pair(a.mask, a.value) < std::pair(b.mask, b.value); };
        std::vector<Term> answerSet = terms, primeSet = ss.primes;
        std::sort(answerSet.begin(), answerSet.end(), order);
        std::sort(primeSet.begin(), primeSet.end(), order);
        const bool isReduced = answerSet == primeSet;  // every prime, each once
        EXPECT_EQ(v.reduced, isReduced) << what;
        EXPECT_EQ(v.evidence.rfind(std::string("это сокращённая ") + (side == Side::Dnf ? "ДНФ" : "КНФ") + ": все простые",
                                   0) == 0,
                  isReduced)
            << what;
        reduced += isReduced;
        if (v.faulty.size() < 2) {
            EXPECT_EQ(largest, 1) << what;
            EXPECT_TRUE(v.droppableTogether.empty()) << what;
            continue;
        }
        ++together;
        EXPECT_TRUE(v.togetherLargest) << what;
        EXPECT_EQ(int(v.droppableTogether.size()), largest) << what;
        uint32_t removed = 0;
        for (int i : v.droppableTogether) {
            EXPECT_TRUE(std::binary_search(v.faulty.begin(), v.faulty.end(), i)) << what;  // each droppable alone too
            removed |= 1u << i;
        }
        EXPECT_TRUE(keeps(removed)) << what;
        if (size_t(largest) == v.faulty.size()) {
            EXPECT_NE(v.evidence.find("; вычеркнуть можно и все их вместе"), std::string::npos) << what;
        } else {
            ++notAll;
            EXPECT_NE(v.evidence.find("все вместе вычеркнуть нельзя: " + std::string(side == Side::Dnf ? "ДНФ" : "КНФ") +
                                      " станет не равной функции; вместе можно вычеркнуть самое большее " +
                                      std::to_string(largest) + ": "),
                      std::string::npos)
                << what;
        }
    }
    EXPECT_GT(together, 50);
    EXPECT_GT(notAll, 20);
    EXPECT_GT(reduced, 20);
}

}  // namespace

// The check's document: a term at fault is marked among the map's groups, and the map never
// says the answer is right on every cell while it has a fault.
TEST(Answer, TheChecksMapMarksEveryTermAtFault)
{
    struct Case {
        const char* function;
        const char* answer;
        std::vector<int> faulty;
        const char* says;  // the paragraph after the map
    };
    const Case table[] = {
        {"3: 0, 1, 2, 5-7", "¬x1¬x3 ∨ ¬x2x3 ∨ x1x2 ∨ x1x3", {3}, "Ответ равен функции на каждой клетке карты, но в нём есть ошибки"},
        {"3: 0, 1, 2, 5-7", "¬x1¬x3 ∨ ¬x2x3 ∨ x2¬x3 ∨ x1x3", {}, "Ответ равен функции на каждой клетке карты, но он не минимальный."},
        {"3: 0, 1, 2, 5-7", "x1·x2 ∨ ¬x1·¬x3 ∨ ¬x2·x3", {}, "Ответ верен на каждой клетке карты."},
        {"4: 0-2, 5-10, 14", "x1'x4 + x2x3", {0, 1}, "Клетки, где ответ неверен (на карте перечёркнуты): единицы, не покрытые "
                                                     "ответом, — 0, 2, 8, 9, 10; нули, покрытые ответом, — 3, 15."},
    };
    for (const Case& c : table) {
        const Function f = Fn(c.function);
        const AnswerReading a = ReadAnswer(c.answer, f.vars);
        const Verdict v = CheckAnswer(Solve(f), a);
        const std::vector<Block> blocks = CheckBlocks(f, c.answer, a, v);
        const auto map = std::find_if(blocks.begin(), blocks.end(), [](const Block& b) { return b.kind == Block::Kind::Map; });
        ASSERT_NE(map, blocks.end()) << c.answer;
        EXPECT_EQ(map->map.faulty, c.faulty) << c.answer;
        const std::string text = writers::BlocksText(blocks);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        const bool marked = text.find(c.faulty.size() == 1 ? "Группа с ошибкой (на карте закрашена красным): "
                                                           : "Группы с ошибкой (на карте закрашены красным): ") !=
                            std::string::npos;
        EXPECT_EQ(marked, !c.faulty.empty()) << text;
    }
}
