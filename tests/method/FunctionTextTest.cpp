// Reading and writing a function as text: a table of good texts, a table of bad ones (each
// error naming its item), the written forms read back on random functions, the grid's limits.
#include "FunctionText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

using namespace method;

namespace {

// Extraction stops at the first token that is not a number, or at the end of the text, so an empty
// string gives an empty list. Order and repeats are kept, which the entry-order checks below rely
// on.
std::vector<uint32_t> Sets(const std::string& list)
{
    std::vector<uint32_t> out;
    std::istringstream in(list);
    for (uint32_t s; in >> s;)
        out.push_back(s);
    return out;
}

// Joins with single spaces, the form Sets reads. The separator goes in front of a number once
// something has been written, so an empty list gives "" and there is no trailing space. Comparing
// these strings makes a failed check print the whole lists.
std::string Show(const std::vector<uint32_t>& sets)
{
    std::string out;
    for (uint32_t s : sets) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(s);
    }
    return out;
}

// One text that must read, with what the reading must hold. The sorted, repeat-free ones of the
// function are not stored: the test derives them from the entry order.
struct Good {
    std::string text;
    int vars;
    std::string entered;    // the ones in entry order
    std::string dontCares;  // ascending
    std::string note;       // the message of a good reading
};

TEST(FunctionText, ReadsGoodTexts)
{
    // Kept apart from the table because of its length. It is the wording for a repeat in a
    // function without don't-cares; the row "5: 1, 1, 2-4; d: 9" has another, since there each set
    // is said to count once.
    const std::string repeatedNote = "Набор 3 указан повторно: повторы войдут в СДНФ как отдельные конъюнкции";
    // In a truth column the sign at place i, from 0, is the value at set i: 11100111 gives ones at
    // 0, 1, 2, 5, 6, 7. For two variables a column has 4 signs, so "0-01" and "1-11" could both be
    // one. The first reads as the range 0 to 1. The second would run to 11, past the last set 3,
    // so it is a column: ones at 0, 2, 3 and a don't-care at 1.
    const Good table[] = {
        {"3: 0, 1, 2, 5-7", 3, "0 1 2 5 6 7", "", ""},
        {"3: 0, 1, 2, 5–7", 3, "0 1 2 5 6 7", "", ""},
        {" 3 :7;0  3 - 4 ", 3, "7 0 3 4", "", ""},
        {"3: 5 ‐ 7, 1‑2, 0—1, 3―4, 6−7", 3, "5 6 7 1 2 0 1 3 4 6 7", "",
         "Наборы 1, 6, 7 указаны повторно: повторы войдут в СДНФ как отдельные конъюнкции"},
        {"5: 1, 1, 2-4; d: 9", 5, "1 1 2 3 4", "9", "Набор 1 указан повторно, в функции каждый учтён один раз"},
        // No-break, narrow no-break, figure, ideographic and zero-width spaces separate.
        {"3:\u00A00\u00A01\u202F2\u20073\u30004\u200B5\uFEFF6", 3, "0 1 2 3 4 5 6", "", ""},
        {"3:\t0\n1\r\n2", 3, "0 1 2", "", ""},
        // Digits of other scripts, their commas and colon.
        {"٣: ٠، ١، ٥-٧", 3, "0 1 5 6 7", "", ""},
        {"３：０，１；５－７", 3, "0 1 5 6 7", "", ""},
        {"4: ۱۰, १५, 𝟏𝟐", 4, "10 15 12", "", ""},
        {"04: 007, 0010-00012", 4, "7 10 11 12", "", ""},
        {"2: 3, 1, 3", 2, "3 1 3", "", repeatedNote},
        {"4: 1, 2; d: 10-15", 4, "1 2", "10 11 12 13 14 15", ""},
        {"4: 1,2 ;D:10,10", 4, "1 2", "10", ""},
        {"4: 1 2 д: 3", 4, "1 2", "3", ""},
        {"3: ; d: 1", 3, "", "1", ""},
        {"3:", 3, "", "", ""},
        {"5: 0-31", 5, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31",
         "", ""},
        // Truth columns.
        {"3: 11100111", 3, "0 1 2 5 6 7", "", ""},
        {"3: 1110 0111", 3, "0 1 2 5 6 7", "", ""},
        {"2: 1---", 2, "0", "1 2 3", ""},
        {"2: 1–‐−", 2, "0", "1 2 3", ""},  // any dash
        {"2: ０１１０", 2, "1 2", "", ""},
        // Single 0/1 numbers of a column's length would repeat sets: a column.
        {"2: 0 1 1 0", 2, "1 2", "", ""},
        // A range that reads is set numbers; one that does not, a column.
        {"2: 0-01", 2, "0 1", "", ""},
        {"2: 1-11", 2, "0 2 3", "1", ""},
    };
    for (const Good& g : table) {
        SCOPED_TRACE(g.text);
        FunctionReading r = ReadFunctionText(g.text);
        // A failed ASSERT leaves the whole test, so the later rows are not tried; the reader's
        // message is printed to say why.
        ASSERT_TRUE(r.ok) << r.message;
        // A good reading may still carry a message, the note on repeats; in the other rows it must
        // be empty.
        EXPECT_EQ(r.message, g.note);
        EXPECT_EQ(r.function.vars, g.vars);
        EXPECT_EQ(Show(r.entered), g.entered);
        // A copy, so that the reading keeps its entry order.
        std::vector<uint32_t> ones = r.entered;
        std::sort(ones.begin(), ones.end());
        // unique drops only neighbouring equals, hence the sort before it: 3 1 3 becomes 1 3 3,
        // then 1 3.
        ones.erase(std::unique(ones.begin(), ones.end()), ones.end());
        EXPECT_EQ(Show(r.function.ones), Show(ones));
        EXPECT_EQ(Show(r.function.dontCares), g.dontCares);
    }
}

// One text with the exact message it must be refused with. An empty message marks the opposite: a
// text that must read.
struct Bad {
    std::string text;
    std::string message;
};

TEST(FunctionText, NamesTheItemOfEveryError)
{
    // The common ending of messages about an item that is neither a set number nor a range.
    const std::string expect = ": ожидаются номера наборов и диапазоны, например 0, 1, 5–7";
    // The common ending of messages about the part before the colon, or about a missing colon.
    const std::string form = ": ожидается «число переменных: номера наборов», например 3: 0, 1, 2, 5-7";
    // Forty digits, past the 30 characters at which a quoted item is cut and given "…". The cut
    // counts characters, not bytes: Ж takes two bytes in UTF-8, yet it is quoted with 29 letters
    // after it, as any one-byte character would be.
    const std::string longDigits(40, '9');
    const Bad table[] = {
        {"3: 0, 8", "Номер 8 вне диапазона 0–7 для 3 переменных"},
        {"2: 1-9", "Номер 9 вне диапазона 0–3 для 2 переменных"},
        {"8: 0-256", "Номер 256 вне диапазона 0–255 для 8 переменных"},
        {"3: 5-2", "Диапазон 5–2: начало больше конца"},
        {"3: 1, a", "Непонятная запись «a»" + expect},
        {"3: 1, 2a", "Непонятная запись «2a»" + expect},
        {"3: 1-", "Непонятная запись «1-»" + expect},
        {"3: 2, - 1", "Непонятная запись «-1»" + expect},
        {"3: 1--2", "Непонятная запись «1--2»" + expect},
        {"3: 1-2-3", "Непонятная запись «1-2-3»" + expect},
        {"3: 1.5", "Непонятная запись «1.5»" + expect},
        {"3: ²", "Непонятная запись «²»" + expect},  // a superscript is not a decimal digit
        // Too large is out of range, however long; a long item is quoted shortened.
        {"3: 99999999999999999999999", "Номер 99999999999999999999999 вне диапазона 0–7 для 3 переменных"},
        {"3: " + longDigits, "Номер " + std::string(30, '9') + "… вне диапазона 0–7 для 3 переменных"},
        {"3: 0" + longDigits, "Номер 0" + std::string(29, '9') + "… вне диапазона 0–7 для 3 переменных"},
        {"3: 1, " + std::string(100000, 'a'), "Непонятная запись «" + std::string(30, 'a') + "…»" + expect},
        {"3: 1, Ж" + std::string(40, 'b'), "Непонятная запись «Ж" + std::string(29, 'b') + "…»" + expect},
        // Undecodable bytes and control characters are shown as U+FFFD.
        {"3: 1, \x80\xff", "Непонятная запись «\uFFFD\uFFFD»" + expect},
        {"3: 1, \xe2\x80", "Непонятная запись «\uFFFD\uFFFD»" + expect},
        {"3: 1, \xed\xa0\x80", "Непонятная запись «\uFFFD\uFFFD\uFFFD»" + expect},
        {"3: 1, \x1b[31m", "Непонятная запись «\uFFFD[31m»" + expect},
        {"3: 1, \u202Eab", "Непонятная запись «\uFFFDab»" + expect},
        // Don't-cares.
        {"3: 1, 2; d: 2", "Набор 2 указан и среди единичных, и среди безразличных"},
        {"3: 1, 2, 3; d: 4, 3-5", "Набор 3 указан и среди единичных, и среди безразличных"},
        {"3: 1; d: z", "Безразличные наборы: непонятная запись «z»" + expect},
        {"3: 1; d: 9", "Безразличные наборы: номер 9 вне диапазона 0–7 для 3 переменных"},
        {"3: 1; d: 2: 3", "Безразличные наборы: непонятная запись «2:»" + expect},
        {"3: 1, 2 e: 3", "Непонятная запись «e:»: безразличные наборы пишутся после единичных так: «; d: 2, 3»"},
        {"3: 1, 2d: 3", "Непонятная запись «2d:»: безразличные наборы пишутся после единичных так: «; d: 2, 3»"},
        // Truth columns of the right length only.
        {"2: 0110, 1", "Номер 0110 вне диапазона 0–3 для 2 переменных"},
        // The number of variables.
        {"9: 1", "Число переменных 9 вне диапазона 2–8"},
        {"1: 1", "Число переменных 1 вне диапазона 2–8"},
        {"0003: 1, 2", ""},  // reads: leading zeros
        {"99999999999999999999: 1", "Число переменных 99999999999999999999 вне диапазона 2–8"},
        {"x: 1", "Непонятное число переменных «x»" + form},
        {" : 1", "Не указано число переменных" + form},
        {"0, 1, 2", "Нет двоеточия после числа переменных в «0, 1, 2»" + form},
        {"", "Нет двоеточия после числа переменных в «»" + form},
    };
    for (const Bad& b : table) {
        // Cut to 60 bytes because one row is over 100000 bytes long and would flood the output of
        // a failure.
        SCOPED_TRACE(b.text.substr(0, 60));
        FunctionReading r = ReadFunctionText(b.text);
        if (b.message.empty()) {
            EXPECT_TRUE(r.ok) << r.message;
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, b.message);
        // The size is in bytes, and a Cyrillic letter takes two. The bound holds for the huge
        // items too, so no message may echo its input whole.
        EXPECT_LT(r.message.size(), 300u);
    }
}

TEST(FunctionText, ReadsTheDialogForms)
{
    // Set numbers: the two lines.
    FunctionReading r = ReadSetNumbers(4, "0, 1, 2, 5–7", "8, 9");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(Show(r.entered), "0 1 2 5 6 7");
    EXPECT_EQ(Show(r.function.dontCares), "8 9");
    r = ReadSetNumbers(4, " ", "8");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.function.ones.empty());
    EXPECT_EQ(ReadSetNumbers(3, "", "\u00A0").message, "Введите номера наборов, например 0, 1, 2, 5–7");
    EXPECT_EQ(ReadSetNumbers(3, "1", "8").message, "Безразличные наборы: номер 8 вне диапазона 0–7 для 3 переменных");
    EXPECT_EQ(ReadSetNumbers(9, "1", "").message, "Число переменных 9 вне диапазона 2–8");
    EXPECT_EQ(ReadSetNumbers(1, "1", "").message, "Число переменных 1 вне диапазона 2–8");
    // A truth column in the set-number line is one long number, out of range.
    EXPECT_EQ(ReadSetNumbers(8, std::string(256, '1'), "").message,
              "Номер " + std::string(30, '1') + "… вне диапазона 0–255 для 8 переменных");

    // Truth columns.
    r = ReadTruthColumn(3, " 1 1 1 0 0 1 1 1 ");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(Show(r.entered), "0 1 2 5 6 7");
    // A column of don't-cares alone is a good reading with no ones, and so is a column of zeros.
    r = ReadTruthColumn(2, "----");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(Show(r.function.dontCares), "0 1 2 3");
    EXPECT_TRUE(r.function.ones.empty());
    r = ReadTruthColumn(2, "0000");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.function.ones.empty() && r.function.dontCares.empty());
    // The place that follows counts from 1 and skips spaces: in "11 0,1" the comma is sign 4,
    // though it is the fifth character. A wrong sign is reported before a wrong length, so "1*" is
    // refused for its "*" and not for having 2 signs of 4.
    const std::string allowed = "В столбце только 0, 1 и - (безразличный набор), а на месте ";
    const struct {
        int vars;
        std::string text, message;
    } columns[] = {
        {3, "1110011", "Столбец для 3 переменных — 8 знаков, а введено 7"},
        {3, "111001111", "Столбец для 3 переменных — 8 знаков, а введено 9"},
        {2, "1102", allowed + "4 встретилось «2»"},
        {2, "1-x*", allowed + "3 встретилось «x»"},  // x and * are not don't-cares
        {2, "1*", allowed + "2 встретилось «*»"},
        {2, "11 0,1", allowed + "4 встретилось «,»"},
        {2, "1\xff", allowed + "2 встретилось «\uFFFD»"},
        {2, "1\x07", allowed + "2 встретилось «\uFFFD»"},
        {3, "", "Введите столбец из 8 знаков 0, 1 или - (безразличный набор)"},
    };
    // The struct has no name, so the element type has to be deduced.
    for (const auto& b : columns) {
        SCOPED_TRACE(b.text);
        r = ReadTruthColumn(b.vars, b.text);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, b.message);
    }
    // The message gives the full count of signs entered, not the place where the column became too
    // long. The length expected is 2 to the power 8, 256.
    EXPECT_EQ(ReadTruthColumn(8, std::string(100000, '1')).message,
              "Столбец для 8 переменных — 256 знаков, а введено 100000");
}

TEST(FunctionText, WritesSetNumbersWithRanges)
{
    // Three or more numbers rising by one become a range, while a pair stays a list. The entry
    // order is never rearranged, so a falling run is written out in full, and a repeat starts a
    // new run: 2 2 3 4 gives "2, 2–4".
    EXPECT_EQ(SetNumbersText(Sets("0 1 5 6 7")), "0, 1, 5–7");
    EXPECT_EQ(SetNumbersText(Sets("3 4 5 1 2 3")), "3–5, 1–3");
    EXPECT_EQ(SetNumbersText(Sets("5 6")), "5, 6");
    EXPECT_EQ(SetNumbersText(Sets("7 6 5")), "7, 6, 5");
    EXPECT_EQ(SetNumbersText(Sets("2 2 3 4")), "2, 2–4");
    EXPECT_EQ(SetNumbersText({}), "");
    Function f{3, Sets("0 1 5 6 7"), Sets("2 3")};
    EXPECT_EQ(FunctionText(f), "3: 0, 1, 5–7; d: 2, 3");
    // Sets 0 and 1 are ones, 2 and 3 don't-cares, 4 is in neither list and so 0, and 5 to 7 are
    // ones: 11--0111.
    EXPECT_EQ(TruthColumnText(f), "11--0111");
    // With no don't-cares the "; d:" part is left out; with no ones either, only the number of
    // variables and the colon remain.
    EXPECT_EQ(FunctionText(Function{2, {}, {}}), "2: ");
}

// Every written form reads back to what was written: random functions of every size with
// every share of ones, zeros and don't-cares, and entry orders with repeats.
TEST(FunctionText, WrittenFormsReadBack)
{
    // The seed is fixed, so each run draws the same functions and a failure can be repeated.
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; ++round) {
        // Steps through the sizes from MinVars to MaxVars in turn, so each gets an almost equal
        // number of rounds.
        const int vars = MinVars + round % (MaxVars - MinVars + 1);
        const uint32_t count = 1u << vars;
        // The remainder by 101 lets a share be 0 or 100, so functions with no ones or with nothing
        // but ones can come up.
        const int oneShare = int(random() % 101), dcShare = int(random() % 101);
        Function f;
        f.vars = vars;
        // Going up through the sets leaves both lists ascending and without repeats, as the reader
        // returns them; the direct comparisons below need that.
        for (uint32_t s = 0; s < count; ++s) {
            // The roll is 0 to 99, so a share of 100 always hits and 0 never does. The don't-care
            // share is taken from what the ones leave: with shares 40 and 50 the second bound is
            // 40 + 60 * 50 / 100 = 70, so rolls 0–39 give a one, 40–69 a don't-care and 70–99 a
            // zero.
            const int roll = int(random() % 100);
            if (roll < oneShare)
                f.ones.push_back(s);
            else if (roll < oneShare + (100 - oneShare) * dcShare / 100)
                f.dontCares.push_back(s);
        }
        const std::string text = FunctionText(f);
        SCOPED_TRACE(text);
        FunctionReading r = ReadFunctionText(text);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.function.ones, f.ones);
        EXPECT_EQ(r.function.dontCares, f.dontCares);
        // The ones were written in ascending order, so the entry order must equal the function's
        // own list.
        EXPECT_EQ(r.entered, f.ones);

        r = ReadTruthColumn(vars, TruthColumnText(f));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.function.ones, f.ones);
        EXPECT_EQ(r.function.dontCares, f.dontCares);

        // An entry order with repeats and runs, through the dialog's set-number lines.
        std::vector<uint32_t> entered;
        // The number of runs, 0 to 39, is drawn once, when the loop starts.
        for (int k = int(random() % 40); k > 0; --k) {
            const uint32_t from = random() % count, length = 1 + random() % 5;
            // A run is cut at the last set: with 4 sets, a start of 3 and length 5 give only 3.
            // Runs may overlap, touch or repeat, which is where the awkward orders come from.
            for (uint32_t s = from; s < count && s < from + length; ++s)
                entered.push_back(s);
        }
        // ReadSetNumbers refuses two blank lines, so an empty order cannot make the round trip.
        if (entered.empty())
            continue;
        r = ReadSetNumbers(vars, SetNumbersText(entered), "");
        ASSERT_TRUE(r.ok) << r.message;
        // Compares the raw order, repeats included; the function's ones would have lost both.
        EXPECT_EQ(r.entered, entered);
    }
}

TEST(FunctionText, FitsTheGridOrSaysWhy)
{
    // The limits of 2 and 20 count entries, not different sets: "1, 1" fits with one set entered
    // twice, while 0-9 twice and one more 0 make 21 and do not. When several reasons apply, being
    // constant comes first: "5: 0-31" has 32 entries and "3: 0-3; d: 4-7" has don't-cares, yet
    // both are refused as constants. All ones for 2 or 4 variables is accepted.
    const struct {
        std::string text;
        bool fits;
        std::string why;
    } table[] = {
        {"3: 0, 1, 2, 5-7", true, ""},
        {"2: 0-3", true, ""},  // the constant 1 fits: the window shows «1»
        {"2: 1, 1", true, ""},
        {"5: 0-19", true, ""},
        {"5: 0-20", false, "больше 20 наборов"},
        {"5: 0-9, 0-9, 0", false, "больше 20 наборов"},
        {"3: 5", false, "меньше 2 наборов"},
        {"3:", false, "функция — константа"},
        {"3: 00000000", false, "функция — константа"},
        {"5: 0-31", false, "функция — константа"},
        {"3: 0-3; d: 4-7", false, "функция — константа"},
        {"3: ; d: 4-7", false, "функция — константа"},
        {"3: 1, 2; d: 7", false, "есть безразличные наборы"},
        {"4: 0-15; d:", true, ""},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.text);
        FunctionReading r = ReadFunctionText(t.text);
        ASSERT_TRUE(r.ok) << r.message;
        // A value that no row expects, so a fitting function passes only if FitsGrid clears the
        // reason, not if it leaves the string alone.
        std::string why = "?";
        EXPECT_EQ(FitsGrid(r, &why), t.fits);
        EXPECT_EQ(why, t.why);
    }
    std::string why;
    // A reading that failed does not fit either, and the reason is then the reader's own message,
    // passed on unchanged.
    EXPECT_FALSE(FitsGrid(ReadFunctionText("3: 1, a"), &why));
    EXPECT_EQ(why, ReadFunctionText("3: 1, a").message);
}

}  // namespace
