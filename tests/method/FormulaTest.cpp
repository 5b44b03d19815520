// The formula reader: every notation and each operation's precedence (a table of texts and
// their fully parenthesised readings), errors with their place, very long and very deep
// formulas, the function reader's recognition of formulas, and seeded random formulas written
// in random notations against an evaluator of the test's own.
#include "Formula.h"
#include "FunctionText.h"

#include <gtest/gtest.h>

#include <random>

using namespace method;

namespace {

// Joins the set numbers with single spaces, so that {2, 3} becomes "2 3" and a function with no
// ones becomes an empty text. The tests compare this text, and a failure then prints both lists.
std::string Ones(const Function& f)
{
    std::string s;
    for (uint32_t v : f.ones) {
        if (!s.empty())
            s += ' ';
        s += std::to_string(v);
    }
    return s;
}

}  // namespace

TEST(Formula, ReadsEveryNotationWithItsPrecedence)
{
    // The text as a user may write it, and the reading it must give. The reading uses one sign for
    // each operation and puts every binary operand in parentheses, even where precedence makes
    // them needless; a negation takes none as an operand, as in "¬x1 · x2".
    struct Case {
        std::string text, read;
    };
    // A run of one associative sign stays flat (x1 ∨ x2 ∨ x3), but parentheses the user wrote
    // around such a run on the right stay. A chain of → groups to the right and a chain of ↔ to
    // the left, both with the parentheses written out.
    const Case table[] = {
        // Variables and constants.
        {"x1", "x1"}, {"X2", "x2"}, {"х3", "x3"}, {"Х4", "x4"}, {"x₅", "x5"}, {"0", "0"}, {"1", "1"},
        // Negation.
        {"¬x1", "¬x1"}, {"!x1", "¬x1"}, {"~x1", "¬x1"}, {"x1'", "¬x1"}, {"x1’", "¬x1"}, {"x1′", "¬x1"},
        {"x̄1", "¬x1"}, {"x1̄", "¬x1"}, {"x̄₁", "¬x1"}, {"x\u03041", "¬x1"}, {"¬¬x1", "¬¬x1"}, {"¬ x1", "¬x1"},
        {"(x1 ∨ x2)'", "¬(x1 ∨ x2)"}, {"¬(x1 ∨ x2)", "¬(x1 ∨ x2)"}, {"x̄1'", "¬¬x1"},
        // Conjunction.
        {"x1·x2", "x1 · x2"}, {"x1⋅x2", "x1 · x2"}, {"x1∙x2", "x1 · x2"}, {"x1*x2", "x1 · x2"}, {"x1&x2", "x1 · x2"},
        {"x1&&x2", "x1 · x2"}, {"x1∧x2", "x1 · x2"}, {"x1x2", "x1 · x2"}, {"x1 x2", "x1 · x2"},
        {"x1(x2 ∨ x3)", "x1 · (x2 ∨ x3)"}, {"(x1 ∨ x2)(x3 ∨ x4)", "(x1 ∨ x2) · (x3 ∨ x4)"}, {"x1¬x2", "x1 · ¬x2"},
        {"x1'x2", "¬x1 · x2"}, {"x̄1x̄2", "¬x1 · ¬x2"},
        // The other operations.
        {"x1 ∨ x2", "x1 ∨ x2"}, {"x1 + x2", "x1 ∨ x2"}, {"x1 ⊕ x2", "x1 ⊕ x2"}, {"x1 ^ x2", "x1 ⊕ x2"},
        {"x1 xor x2", "x1 ⊕ x2"}, {"x1 XOR x2", "x1 ⊕ x2"}, {"x1 → x2", "x1 → x2"}, {"x1 -> x2", "x1 → x2"},
        {"x1 => x2", "x1 → x2"}, {"x1 ⇒ x2", "x1 → x2"}, {"x1 ↔ x2", "x1 ↔ x2"}, {"x1 <-> x2", "x1 ↔ x2"},
        {"x1 <=> x2", "x1 ↔ x2"}, {"x1 ≡ x2", "x1 ↔ x2"}, {"x1 ⇔ x2", "x1 ↔ x2"}, {"x1 ↑ x2", "x1 ↑ x2"},
        {"x1 ↓ x2", "x1 ↓ x2"}, {"(x1 ↑ x2) ↓ x3", "(x1 ↑ x2) ↓ x3"}, {"¬x1 ↑ x2'", "¬x1 ↑ ¬x2"},
        // Precedence: negation, conjunction, ⊕, ∨, →, ↔.
        {"¬x1x2", "¬x1 · x2"}, {"x1 ∨ x2x3", "x1 ∨ (x2 · x3)"}, {"x1x2 ⊕ x3", "(x1 · x2) ⊕ x3"},
        {"x1 ∨ x2 ⊕ x3", "x1 ∨ (x2 ⊕ x3)"}, {"x1 ⊕ x2 ∨ x3", "(x1 ⊕ x2) ∨ x3"}, {"x1 → x2 ∨ x3", "x1 → (x2 ∨ x3)"},
        {"x1 ↔ x2 → x3", "x1 ↔ (x2 → x3)"}, {"x1 → x2 ↔ x3", "(x1 → x2) ↔ x3"},
        {"x1 → x2 → x3", "x1 → (x2 → x3)"}, {"x1 ∨ x2 ∨ x3", "x1 ∨ x2 ∨ x3"}, {"x1 ∨ (x2 ∨ x3)", "x1 ∨ (x2 ∨ x3)"},
        {"x1x2x3 ∨ x4", "(x1 · x2 · x3) ∨ x4"}, {"x1 ⊕ x2 ⊕ x3", "x1 ⊕ x2 ⊕ x3"}, {"x1 · (x2 ∨ x3) · x4", "x1 · (x2 ∨ x3) · x4"}, {"x1 ↔ x2 ↔ x3", "(x1 ↔ x2) ↔ x3"},
        {"(x1 → x2) ⊕ x̄3·x4", "(x1 → x2) ⊕ (¬x3 · x4)"}, {"((x1))", "x1"}, {"\u00A0x1\u2028∨\tx2 ", "x1 ∨ x2"},
        {"4: x1 → x3", "x1 → x3"}, {"x1 ∨ 1", "x1 ∨ 1"}, {"0x1", "0 · x1"},
        // The signs an answer takes mean the same in a formula: |, ||, v, a dash.
        {"x1 | x2", "x1 ∨ x2"}, {"x1 || x2", "x1 ∨ x2"}, {"x1 v x2", "x1 ∨ x2"}, {"-x1 ∨ x2", "¬x1 ∨ x2"},
        {"x1 - x2", "x1 · ¬x2"}, {"−(x1 ∨ x2)", "¬(x1 ∨ x2)"},
    };
    // A text that does not read stops the test, since nothing is left to compare; a wrong reading
    // is only noted and the next row still runs.
    for (const Case& c : table) {
        const FormulaReading r = ReadFormula(c.text);
        ASSERT_TRUE(r.ok) << c.text << ": " << r.message;
        EXPECT_EQ(r.parenthesised, c.read) << c.text;
        // The reading reads back to itself.
        EXPECT_EQ(ReadFormula(r.parenthesised).parenthesised, c.read) << c.text;
    }
    // The number of variables: the highest index, at least 2, or the one given.
    EXPECT_EQ(ReadFormula("x1").formula.vars, 2);
    // The number of variables sets the size of the truth table, so x1 alone over two variables is
    // decided on the sets 0 to 3.
    EXPECT_EQ(ReadFormula("x1 ∨ x5").formula.vars, 5);
    EXPECT_EQ(ReadFormula("4: x1 → x3").formula.vars, 4);
    EXPECT_EQ(ReadFormula("x1", 3).formula.vars, 3);
    // The truth table: set numbers with x1 the highest bit.
    EXPECT_EQ(Ones(ReadFormula("x1").function), "2 3");
    // Over three variables x1 weighs 4, x2 weighs 2 and x3 weighs 1, so x3 is one in exactly the
    // odd sets.
    EXPECT_EQ(Ones(ReadFormula("3: x3").function), "1 3 5 7");
    // An implication fails only where x1 = 1 and x2 = 0, which is set 2.
    EXPECT_EQ(Ones(ReadFormula("x1 → x2").function), "0 1 3");
    EXPECT_EQ(Ones(ReadFormula("x1 ↑ x2").function), "0 1 2");
    EXPECT_EQ(Ones(ReadFormula("x1 ↓ x2").function), "0");
    EXPECT_EQ(Ones(ReadFormula("x1 ↔ x2").function), "0 3");
    // The implication is zero only in sets 4 and 5; ⊕ x3 then flips the odd sets, which leaves 0,
    // 2, 5 and 6.
    EXPECT_EQ(Ones(ReadFormula("(x1 → x2) ⊕ x3").function), "0 2 5 6");
    EXPECT_EQ(Ones(ReadFormula("0").function), "");
    // Subformulas, innermost first, the whole formula last; where each is written.
    const FormulaReading r = ReadFormula("(x1 → x2) ⊕ ¬x3");
    std::vector<std::string> parts;
    // Operands stand before the operation that uses them. For this formula the nodes are x1, x2,
    // the implication, x3, the negation and the whole, so index 2 below is the implication.
    for (size_t i = 0; i < r.formula.nodes.size(); ++i)
        if (r.formula.nodes[i].op != FormulaOp::Variable)
            parts.push_back(FormulaText(r.formula, int(i)));
    EXPECT_EQ(parts, (std::vector<std::string>{"x1 → x2", "¬x3", "(x1 → x2) ⊕ ¬x3"}));
    EXPECT_EQ(r.formula.nodes[2].begin, 0u);  // the implication with its parentheses
    // The end is exclusive and counts characters: "(x1 → x2)" has 9 of them, though the arrow
    // alone takes three bytes in UTF-8.
    EXPECT_EQ(r.formula.nodes[2].end, 9u);
    // The perfect DNF as a formula reads back to the function.
    const Function f = ReadFormula("(x1 → x2) ⊕ x3").function;
    // One conjunction for each one in ascending order: the sets 0, 2, 5 and 6 are 000, 010, 101
    // and 110, and a zero bit gives a negated variable.
    EXPECT_EQ(PerfectDnfFormula(f), "¬x1·¬x2·¬x3 ∨ ¬x1·x2·¬x3 ∨ x1·¬x2·x3 ∨ x1·x2·¬x3");
    EXPECT_EQ(Ones(ReadFormula(PerfectDnfFormula(f)).function), Ones(f));
    // With no ones there is no conjunction to write. An empty text would be an error for the
    // reader, so the constant stands in its place.
    EXPECT_EQ(PerfectDnfFormula(Function{3, {}, {}}), "0");
}

TEST(Formula, ErrorsNameThePlaceAndWhatWasExpected)
{
    // The last field is a fragment that the message must contain, not the whole message; the
    // position is checked both as a number and in the message's opening words.
    struct Bad {
        std::string text;
        size_t position;  // 1-based, characters
        std::string says;
    };
    // The list of what may stand where an operand is due, shared by the rows that expect it so
    // that the wording is kept in one place.
    const std::string operand = "переменная, 0, 1 или «(»";
    // A missing operand is placed at the sign found instead of it, or one past the last character
    // when the text ends: "x1 ∨" has 4 characters, so the place is 5. An unclosed parenthesis is
    // placed at the parenthesis itself, not at the end of the text.
    const Bad table[] = {
        {"", 1, "пустая формула"},
        {"  ", 3, "пустая формула"},
        {"x1 ∨", 5, "формула оборвалась: после «x1 ∨» ожидается " + operand},
        {"x1 ∨ ∨ x2", 6, "после «x1 ∨» ожидается " + operand + ", а не «∨»"},
        {"→ x1", 1, "в начале формулы ожидается " + operand},
        {"(x1 ∨ x2", 1, "скобка «(» не закрыта"},
        {"((x1) ∨ (x2)", 1, "скобка «(» не закрыта"},
        {"x1 ∨ x2)", 8, "лишняя закрывающая скобка «)»"},
        {"x1 ∨ ()", 6, "пустые скобки"},
        {"x1 ∨ )", 6, "после «x1 ∨» ожидается " + operand + ", а не «)»"},
        {"x1 % x2", 4, "непонятный знак «%»"},
        {"x1 ∨ y2", 6, "с номером пишется только x"},
        {"x1 ∨ k", 6, "переменной «k» нет"},
        {"x0 ∨ x1", 1, "переменной x0 нет: переменные — от x1 до x8"},
        {"x1 ∨ x9", 6, "переменной x9 нет"},
        {"x12", 1, "переменной x12 нет"},
        {"3: x1 → x4", 9, "переменной x4 нет: у функции 3 переменные, x1…x3"},
        {"x 1", 1, "номер переменной пишется слитно с x"},
        {"x1 ∨ 2", 6, "только константы 0 и 1"},
        {"1 0", 3, "две константы подряд"},
        {"x1 ∨ 10", 6, "число «10»"},
        {"'x1", 1, "ставится после переменной или скобки"},
        {"x1 ↑ x2 ∨ x3", 9, "«↑» рядом с «∨» пишется только в скобках"},
        {"x1 ∨ x2 ↓ x3", 9, "«↓» рядом с «∨» пишется только в скобках"},
        {"x1 ↑ x2 ↑ x3", 9, "«↑» рядом с «↑»"},
        {"x1 ↑ x2x3", 8, "«↑» рядом с конъюнкцией"},
        {"x1 ∨ x2 ∨ ", 11, "формула оборвалась"},
        {"4: x1 ∨ : x2", 9, "непонятный знак «:»"},
        {"x1 ∨ \xff", 6, "непонятный знак «\uFFFD»"},
    };
    for (const Bad& b : table) {
        const FormulaReading r = ReadFormula(b.text);
        EXPECT_FALSE(r.ok) << b.text;
        // The reading counts from 0 while the table and the message count from 1.
        EXPECT_EQ(r.errorBegin + 1, b.position) << b.text << ": " << r.message;
        // Searching backwards from index 0 can only match at the start, so this tests that the
        // message begins with its position.
        EXPECT_EQ(r.message.rfind("Позиция " + std::to_string(b.position) + ": ", 0), 0u) << r.message;
        EXPECT_NE(r.message.find(b.says), std::string::npos) << b.text << ": " << r.message;
    }
    // A number of variables out of range is reported without a position, so this message does not
    // fit the table above and is compared whole.
    EXPECT_EQ(ReadFormula("9: x1").message, "Число переменных 9 вне диапазона 2–8");
    // A count passed by the caller limits the variables just as a count written before the colon
    // does.
    EXPECT_EQ(ReadFormula("x3", 2).message, "Позиция 1: переменной x3 нет: у функции 2 переменные, x1…x2");
    // The selection covers the offending characters.
    const FormulaReading v = ReadFormula("x1 ∨ x12");
    // Begin and end are character offsets with the end exclusive: x12 fills the places 5, 6 and 7.
    // The sign ∨ before it counts as one character, not as its three bytes.
    EXPECT_EQ(v.errorBegin, 5u);
    EXPECT_EQ(v.errorEnd, 8u);
}

// Nesting of this depth would cost a reader that calls itself for each level as many stack frames,
// so these texts show that depth alone does not stop the reading.
TEST(Formula, LongAndDeepFormulasRead)
{
    const int depth = 10000;
    FormulaReading r = ReadFormula(std::string(depth, '(') + "x1 ∨ x2" + std::string(depth, ')'));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.parenthesised, "x1 ∨ x2");
    r = ReadFormula(std::string(depth, '(') + "x1");
    // When several parentheses are open, the last one still open is named: the opening ones fill
    // the positions 1 to 10000, so the place is 10000 and not 1.
    EXPECT_EQ(r.message, "Позиция " + std::to_string(depth) + ": скобка «(» не закрыта");
    std::string negations;
    for (int i = 0; i < depth; ++i)
        negations += "¬(";
    r = ReadFormula(negations + "x1" + std::string(depth, ')'));
    ASSERT_TRUE(r.ok) << r.message;
    // The depth must stay even for this expectation: the 10000 negations cancel in pairs and leave
    // x1, which is one in sets 2 and 3. An odd depth would give "0 1".
    EXPECT_EQ(Ones(r.function), "2 3");  // an even count of negations
    // Each link takes 7 bytes, so the chain has over 14000 implications. Repeating the premise x1
    // adds nothing, so the whole has the ones of x1 → x2.
    std::string chain;
    while (chain.size() < 100000)
        chain += "x1 → ";  // right-associative: nothing reduces before the end
    chain += "x2";
    r = ReadFormula(chain);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(Ones(r.function), "0 1 3");
    // The reading of the chain opens a parenthesis for nearly every arrow, so reading it again is
    // a second test of depth.
    EXPECT_EQ(ReadFormula(r.parenthesised).function.ones, r.function.ones);
}

// The function reader chooses between set numbers, a column and a formula by the text alone. These
// cases hold the borders between them and check that a formula's errors arrive with their place.
TEST(Formula, TheFunctionReaderRecognisesFormulas)
{
    FunctionReading r = ReadFunctionText("(x1 → x2) ⊕ x3");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(FunctionText(r.function), "3: 0, 2, 5, 6");
    // The field keeps the parenthesised reading rather than the typed text; here the two happen to
    // be equal.
    EXPECT_EQ(r.formula, "(x1 → x2) ⊕ x3");
    r = ReadFunctionText("4: x1 → x3");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.function.vars, 4);
    // Naming more variables than the formula uses is allowed and leaves no note: x4 does not
    // occur, yet the message stays empty.
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(ReadFunctionText("x1 ∨").message, "Позиция 5: формула оборвалась: после «x1 ∨» ожидается переменная, 0, 1 или «(»");
    // The position counts from the start of the whole text, so the three characters of "3: " are
    // included.
    EXPECT_EQ(ReadFunctionText("3: x1 ∨ x4").message.rfind("Позиция 9: переменной x4 нет", 0), 0u);
    // Set numbers and columns read as before, x and * among them.
    // x and * are never a column's don't-cares: these are formulas.
    EXPECT_EQ(ReadFunctionText("2: x1x1").formula, "x1 · x1");
    EXPECT_EQ(FunctionText(ReadFunctionText("2: x1x1").function), "2: 2, 3");
    EXPECT_EQ(ReadFunctionText("2: 1 * x1").formula, "1 · x1");
    // An x without a number reads as x1 here, and neighbours without a sign between them are
    // multiplied.
    EXPECT_EQ(ReadFunctionText("2: 1x·0x").formula, "1 · x1 · 0 · x1");
    // Four signs fill the column of a function of two variables, so the dashes at places 1 and 3
    // are don't-cares. In the next line the dash stands between two set numbers and makes a range.
    EXPECT_EQ(FunctionText(ReadFunctionText("2: 1-0-").function), "2: 0; d: 1, 3");
    EXPECT_EQ(FunctionText(ReadFunctionText("3: 1-3").function), "3: 1–3");
    // A text before the colon that is not a number is an error about the count; the x in it does
    // not turn the text into a formula.
    EXPECT_EQ(ReadFunctionText("x: 1").message.rfind("Непонятное число переменных", 0), 0u);
}

namespace {

// The test's own formulas: a tree, written in random notations with the parentheses the
// precedence needs (and some more), and evaluated directly.
struct Tree {
    // The tag decides which of the other members count: a variable uses its index, a constant its
    // value, a negation the first child only, and a binary operation both children.
    char op;  // 'v' variable, 'c' constant, '!' not, and '&', '^', '|', '>', '=', 'n' (↑), 'p' (↓)
    int var = 0;
    bool value = false;
    std::unique_ptr<Tree> a, b;
};

// A higher level binds more tightly, and only the order of the numbers matters. The level of ↑ and
// ↓ decides nothing, because the writer puts them in parentheses next to any other binary
// operation.
int Level(char op)
{
    switch (op) {
    case '&': return 6;
    case '^': return 5;
    case '|': return 4;
    case '>': return 3;
    case '=': return 2;
    default: return 1;  // ↑ ↓
    }
}

bool IsBinary(char op) { return op != 'v' && op != 'c' && op != '!'; }

// Out of ten rolls three give a leaf, two a negation and five a binary operation. Every child gets
// a smaller depth and depth 0 forces a leaf, so the growth ends.
std::unique_ptr<Tree> Grow(std::mt19937& random, int depth, int vars)
{
    auto t = std::make_unique<Tree>();
    const int roll = int(random() % 10);
    if (depth == 0 || roll < 3) {
        // Seven leaves in eight are variables. Index and value are drawn for both kinds, and the
        // tag tells which one is used.
        t->op = random() % 8 ? 'v' : 'c';
        t->var = 1 + int(random() % unsigned(vars));
        t->value = random() % 2;
        return t;
    }
    if (roll < 5) {
        t->op = '!';
        t->a = Grow(random, depth - 1, vars);
        return t;
    }
    // Conjunction stands twice among the eight tags, so it is drawn twice as often as each other
    // operation.
    t->op = "&&^|>=np"[random() % 8];
    t->a = Grow(random, depth - 1, vars);
    t->b = Grow(random, depth - 1, vars);
    return t;
}

// The first variable is the highest bit: for set 5 (101) of three variables, x1 is shifted down by
// 2 and gives 1, x2 by 1 and gives 0. The count must be at least the highest index in the tree, or
// the shift would be negative.
bool Eval(const Tree& t, uint32_t set, int vars)
{
    switch (t.op) {
    case 'v': return (set >> (vars - t.var)) & 1;
    case 'c': return t.value;
    case '!': return !Eval(*t.a, set, vars);
    default: break;
    }
    const bool a = Eval(*t.a, set, vars), b = Eval(*t.b, set, vars);
    switch (t.op) {
    case '&': return a && b;
    case '^': return a != b;
    case '|': return a || b;
    case '>': return !a || b;
    case '=': return a == b;
    case 'n': return !(a && b);
    default: return !(a || b);
    }
}

// The length is deduced from the braced list, so adding a notation at a call needs no other
// change.
template <size_t N>
std::string Pick(std::mt19937& random, const char* const (&options)[N])
{
    return options[random() % N];
}

// Writes the tree so that the reader must find the same function again. The choice of signs and
// extra parentheses is random, but parentheses that the meaning depends on are always written.
std::string Write(const Tree& t, std::mt19937& random)
{
    if (t.op == 'v') {
        const std::string index = std::to_string(t.var);
        switch (random() % 5) {
        case 0: return "X" + index;
        case 1: return "х" + index;  // Cyrillic
        // The subscript digits are the bytes E2 82 followed by 80 plus the digit, so x₁ ends in
        // 81. This works for one digit only, which is enough for indices up to 8.
        case 2: return std::string("x\xE2\x82") + char(0x80 + t.var);  // x₁: U+2081 …
        default: return "x" + index;
        }
    }
    if (t.op == 'c')
        return t.value ? "1" : "0";
    if (t.op == '!') {
        // The combining bar goes between the letter and its index, so this form is written here
        // and not by the call for the child.
        if (t.a->op == 'v' && random() % 3 == 0)  // a bar over the letter
            return "x\u0305" + std::to_string(t.a->var);
        const std::string inner = Write(*t.a, random);
        // A binary child needs parentheses: without them ¬(x1 ∨ x2) would be written as ¬x1 ∨ x2,
        // where the sign takes x1 alone.
        const bool group = IsBinary(t.a->op);
        if (random() % 3 == 0 && (group || t.a->op == 'v'))
            return (group ? "(" + inner + ")" : inner) + Pick(random, {"'", "’", "′"});
        return Pick(random, {"¬", "!", "~", "¬ "}) + (group ? "(" + inner + ")" : inner);
    }
    auto side = [&](const Tree& child, bool right) {
        std::string s = Write(child, random);
        bool wrap = false;
        if (IsBinary(child.op)) {
            const int p = Level(t.op), q = Level(child.op);
            // Parentheses are required around or inside ↑ and ↓, around a weaker child, and around
            // an implication on the left of another, since x1 → x2 → x3 groups to the right. Equal
            // levels elsewhere may go without them, because those operations are associative. One
            // further child in four is wrapped needlessly, to test that too.
            wrap = t.op == 'n' || t.op == 'p' || child.op == 'n' || child.op == 'p' || q < p ||
                   (q == p && t.op == '>' && !right) || random() % 4 == 0;
        }
        return wrap ? "(" + s + ")" : s;
    };
    const std::string left = side(*t.a, false), right = side(*t.b, true);
    std::string sign;
    switch (t.op) {
    case '&': {
        const std::string s = Pick(random, {"·", "*", "&", "∧", "&&", "", " "});
        // Leaving out the sign is possible only before a letter, a parenthesis or ¬. Before a
        // constant the texts would merge: x1 and 0 would become x10, a different index. The
        // Cyrillic letter and ¬ take two bytes, so they are compared as prefixes.
        const bool startsOperand = right[0] == 'x' || right[0] == 'X' || right[0] == '(' || right.rfind("х", 0) == 0 ||
                                   right.rfind("¬", 0) == 0;
        sign = s.empty() && !startsOperand ? "·" : s;
        if (sign == " " && !startsOperand)
            sign = "∧";
        return left + sign + right;
    }
    case '^': sign = Pick(random, {"⊕", "^", "xor"}); break;
    case '|': sign = Pick(random, {"∨", "+"}); break;
    case '>': sign = Pick(random, {"→", "->", "=>", "⇒"}); break;
    case '=': sign = Pick(random, {"↔", "<->", "<=>", "≡", "⇔"}); break;
    case 'n': sign = "↑"; break;
    default: sign = "↓"; break;
    }
    // The spaces keep a word such as xor apart from the variables beside it.
    return left + " " + sign + " " + right;
}

// Gives 0 for a tree of constants; the test raises the result to the reader's minimum of 2.
int Highest(const Tree& t)
{
    int h = t.op == 'v' ? t.var : 0;
    if (t.a)
        h = std::max(h, Highest(*t.a));
    if (t.b)
        h = std::max(h, Highest(*t.b));
    return h;
}

}  // namespace

TEST(Formula, RandomFormulasMatchAnEvaluatorOfTheirOwn)
{
    // The seed is fixed, so a failure comes back on the next run.
    std::mt19937 random(20261216);
    for (int round = 0; round < 3000; ++round) {
        const int vars = 2 + int(random() % 7);
        const auto tree = Grow(random, 1 + int(random() % 6), vars);
        std::string text = Write(*tree, random);
        // Repeats the reader's own rule for a text without a count. If a tree grown for 5
        // variables uses only x1 and x3, the plain text has 3 variables and the text with a count
        // has 5.
        int n = std::max(Highest(*tree), 2);
        if (random() % 2) {
            n = std::max(n, vars);
            text = std::to_string(n) + ": " + text;
        }
        const FormulaReading r = ReadFormula(text);
        ASSERT_TRUE(r.ok) << text << ": " << r.message;
        ASSERT_EQ(r.formula.vars, n) << text;
        std::vector<uint32_t> ones;
        // The sets are visited in ascending order, the order in which the reading lists its ones,
        // so the lists compare directly.
        for (uint32_t s = 0; s < (1u << n); ++s)
            if (Eval(*tree, s, n))
                ones.push_back(s);
        // The reading carries no count of its own, so the second check hands over n; otherwise
        // unused high variables would be lost and the table would shrink.
        ASSERT_EQ(r.function.ones, ones) << text << " read as " << r.parenthesised;
        // The parenthesised reading gives the same function.
        ASSERT_EQ(ReadFormula(r.parenthesised, n).function.ones, ones) << r.parenthesised;
    }
}
