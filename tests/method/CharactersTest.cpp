// The character table every reader shares: each blank and each dash is accepted alike by the
// function reader and the answer reader (and the formula reader); decoding marks the first
// undecodable byte; padding, set lists and set words.
#include "Answer.h"
#include "Characters.h"
#include "Formula.h"
#include "FunctionText.h"
#include "Text.h"

#include <gtest/gtest.h>

using namespace method;

TEST(Characters, EveryReaderTakesTheSameBlanksAndDashes)
{
    // Blanks a paste may bring: no-break, thin, ideographic, line and paragraph separators,
    // zero-width ones.
    const char* blanks[] = {" ", "\t", "\n", "\r", "\u00A0", "\u2007", "\u202F", "\u3000", "\u2028",
                            "\u2029", "\u200B", "\u2060", "\uFEFF", "\u0085", "\u1680"};
    for (const char* b : blanks) {
        const std::string sep = b;
        FunctionReading f = ReadFunctionText("3:" + sep + "1," + sep + "2" + sep);
        ASSERT_TRUE(f.ok) << f.message;
        EXPECT_EQ(SetList(f.function.ones), "1, 2");
        AnswerReading a = ReadAnswer(sep + "x1" + sep + "∨" + sep + "x2" + sep, 3);
        ASSERT_TRUE(a.ok) << a.message;
        EXPECT_EQ(FormText(a.terms, 3, a.side), "x1 ∨ x2");
        FormulaReading g = ReadFormula(sep + "x1" + sep + "∨" + sep + "x2" + sep);
        ASSERT_TRUE(g.ok) << g.message;
        EXPECT_EQ(g.parenthesised, "x1 ∨ x2");
    }
    // Dashes and minus signs: a range in set numbers, a negation in an answer, and with ">"
    // an implication in a formula.
    const char* dashes[] = {"-", "‐", "‑", "‒", "–", "—", "―", "−", "－", "﹣", "﹘"};
    for (const char* d : dashes) {
        const std::string dash = d;
        FunctionReading f = ReadFunctionText("3: 1 " + dash + " 3");
        ASSERT_TRUE(f.ok) << dash << ": " << f.message;
        EXPECT_EQ(SetList(f.entered), "1, 2, 3") << dash;
        AnswerReading a = ReadAnswer(dash + "x1 ∨ x2", 2);
        ASSERT_TRUE(a.ok) << dash << ": " << a.message;
        EXPECT_EQ(FormText(a.terms, 2, a.side), "¬x1 ∨ x2") << dash;
        FormulaReading g = ReadFormula("x1 " + dash + "> x2");
        ASSERT_TRUE(g.ok) << dash << ": " << g.message;
        EXPECT_EQ(g.parenthesised, "x1 → x2") << dash;
    }
    // Characters that are neither stay errors in every reader.
    for (const char* other : {"\u00AD", "_", "\u2043"}) {
        EXPECT_FALSE(ReadFunctionText(std::string("3: 1") + other + "2").ok) << other;
        EXPECT_FALSE(ReadAnswer(std::string("x1") + other + "x2", 3).ok) << other;
    }
}

TEST(Characters, DecodingPaddingAndSetWords)
{
    size_t bad = 0;
    EXPECT_EQ(Decode("x\xC3\xA9", &bad), U"x\u00E9");
    EXPECT_EQ(bad, Text::npos);
    // Undecodable bytes, an overlong form, a surrogate: one U+FFFD a byte; a U+FFFD written in
    // the text is not an undecodable byte.
    EXPECT_EQ(Decode("\uFFFDa\xC0\xAF\xED\xA0\x80", &bad), U"\uFFFDa\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(bad, 2u);
    EXPECT_EQ(Utf8(Decode("ж→𝟏")), "ж→𝟏");
    EXPECT_EQ(Shown(U"a\u2028b\u202E", 2), "a\uFFFD…");

    EXPECT_EQ(Width("x1·¬x2"), 6u);
    EXPECT_EQ(PadLeft("¬x", 4), "  ¬x");
    EXPECT_EQ(PadRight("¬x", 4), "¬x  ");
    EXPECT_EQ(PadLeft("long", 2), "long");

    EXPECT_EQ(SetList({0, 5, 7}), "0, 5, 7");
    EXPECT_EQ(SetList({0, 5, 7}, 2), "0, 5, …");
    EXPECT_EQ(SetList({}), "");
    EXPECT_EQ(SetWord(5, 4), "0101");
    EXPECT_EQ(SetWord(0, 2), "00");
    EXPECT_EQ(SetWord(255, 8), "11111111");

    for (auto [n, want] : std::vector<std::pair<long long, std::string>>{
             {0, "0 наборов"}, {1, "1 набор"}, {2, "2 набора"}, {4, "4 набора"}, {5, "5 наборов"},
             {11, "11 наборов"}, {12, "12 наборов"}, {14, "14 наборов"}, {21, "21 набор"},
             {22, "22 набора"}, {25, "25 наборов"}, {111, "111 наборов"}, {112, "112 наборов"},
             {122, "122 набора"}, {1001, "1001 набор"}})
        EXPECT_EQ(CountedNoun(n, "набор", "набора", "наборов"), want) << n;
}
