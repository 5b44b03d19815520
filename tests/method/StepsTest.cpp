// A learner's steps: the term lists and the lines read (tables), the verdicts' words, and the
// checks of right and mutated steps on seeded functions of 3–6 variables, both sides, against
// a brute force of its own over every cube (the cubes inside the side's sets and don't-cares,
// the primes, the essential primes).
#include "Steps.h"
#include "FunctionText.h"
#include "ReadFunction.h"
#include "Text.h"
#include "TextWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace method;

namespace {

using zvltest::Fn;

// Decodes first, so positions in the result count characters, not bytes; reading starts at 0, the
// start of the text.
TermList List(const std::string& text, int vars, Side side) { return ReadTermList(Decode(text), 0, vars, side); }

std::string Plain(const Line& l) { return writers::LineText(l); }

// Joins the faults with "; ", the separator the expected strings below use. A check with no faults
// gives an empty string.
std::string Faults(const StepCheck& c)
{
    std::string s;
    for (const Line& l : c.faults)
        s += (s.empty() ? "" : "; ") + Plain(l);
    return s;
}

TEST(Steps, ReadsTermListsAsCubesOrTerms)
{
    struct Case {
        const char* text;
        Side side;
        const char* read;  // the cubes, "|" between them; or "!" and the error's position
    };
    // Four variables throughout. In a КНФ row a clause stands for the cube where it is 0, so x1 ∨
    // ¬x3 reads 0–1–: x1 = 0, x3 = 1. The error rows give a zero-based position: in "0-1-, 1--"
    // the short cube starts at character 6, in "0-1-,, 1---" the second comma is character 5.
    // Letters and numbered variables may not mix in one list, though dash cubes may stand beside
    // either.
    const Case table[] = {
        {"0-1-, 1–0-", Side::Dnf, "0–1–|1–0–"},
        {"  0−11 ;1111 ", Side::Dnf, "0–11|1111"},
        {"", Side::Dnf, ""},
        {"x1'x3, x2x4", Side::Dnf, "0–1–|–1–1"},
        {"¬x1·x3", Side::Dnf, "0–1–"},
        {"x4", Side::Dnf, "–––1"},
        {"(x1 ∨ ¬x3), x2 + x4", Side::Cnf, "0–1–|–0–0"},
        {"x4", Side::Cnf, "–––0"},
        {"0-1-, 1--", Side::Dnf, "!6"},
        {"0-1-,, 1---", Side::Dnf, "!5"},
        {"0-1-, x1 + x2", Side::Dnf, "!6"},
        {"x1x2", Side::Cnf, "!0"},
        {"0-1-, x5", Side::Dnf, "!6"},
        {"ab, 0-1-, c'd", Side::Dnf, "11––|0–1–|––01"},
        {"ab, 0-1-, x1", Side::Dnf, "!10"},
        {"ab, Cd", Side::Dnf, "!5"},
    };
    for (const Case& c : table) {
        const TermList l = List(c.text, 4, c.side);
        // The first character picks the branch; the error's position follows the "!".
        if (c.read[0] == '!') {
            EXPECT_FALSE(l.ok) << c.text;
            EXPECT_EQ(l.error.position, std::stoul(c.read + 1)) << c.text << ": " << l.error.message;
            EXPECT_FALSE(l.error.message.empty());
            // A list that failed to read has no terms to compare, so the row ends here.
            continue;
        }
        ASSERT_TRUE(l.ok) << c.text << ": " << l.error.message;
        std::string read;
        // DashText writes the long dash whichever dash was typed, so both spellings compare equal.
        // The empty text must pass as a valid list with no terms, not as an error.
        for (const Term& t : l.terms)
            read.append(read.empty() ? "" : "|").append(DashText(t, 4));
        EXPECT_EQ(read, c.read) << c.text;
        // Spans, cubes and terms run in parallel: index i in one describes the same item in the
        // others.
        EXPECT_EQ(l.spans.size(), l.terms.size());
        EXPECT_EQ(l.cubes.size(), l.terms.size());
    }
    // The spans: each item trimmed.
    const TermList l = List(" 0-1- , x1x2 ", 4, Side::Dnf);
    // An assertion, not an expectation, since the next lines index into the spans.
    ASSERT_TRUE(l.ok);
    // Half-open ranges in characters: "0-1-" takes 1 to 4, so its span is {1, 5}; the blanks and
    // the comma push "x1x2" to 8 to 11, hence {8, 12}.
    EXPECT_EQ(l.spans[0], (std::pair<size_t, size_t>{1, 5}));
    EXPECT_EQ(l.spans[1], (std::pair<size_t, size_t>{8, 12}));
    // The flag is true for an item typed as a cube of digits and dashes, false for one typed as a
    // product of literals.
    EXPECT_EQ(l.cubes, (std::vector<bool>{true, false}));
}

TEST(Steps, ReadsTheLinesOfSteps)
{
    struct Case {
        const char* text;
        const char* read;  // side, then each step as kind:K:label:terms; or "!line:position"
    };
    const Case table[] = {
        {"шаг 1: 000-, 00-0\nпростые: 0-0-\n", "ДНФ|G1:шаг 1:2|P:простые:1"},
        {"\xEF\xBB\xBF" "КНФ\r\n# мой\r\n\r\n  Шаг  2 : 0--0 # и всё\r\nЯдро:\r\nответ: (x1 ∨ x2)", "КНФ|G2:Шаг  2:1|C:Ядро:0|A:ответ"},
        {"днф\nпростые импликанты: 1111", "ДНФ|P:простые импликанты:1"},
        {"ответ: x1 ∨ \n", "!1:12"},
        {"шаг: 0000", "!1:1"},
        {"шаг 0: 0000", "!1:1"},
        {"шаг 1 0000", "!1:1"},
        {"петрик: 0000", "!1:1"},
        {"шаг 1: 0000\nКНФ", "!2:1"},
        {"шаг 1: 0000\n\nшаг 1: 0001", "!3:1"},
        {"ядро: 000", "!1:7"},
        {"ядро: 0000\n\xFF", "!2:1"},
    };
    for (const Case& c : table) {
        const StepSheet sheet = ReadSteps(c.text, 4);
        if (c.read[0] == '!') {
            ASSERT_FALSE(sheet.ok) << c.text;
            const std::string where = c.read + 1;
            // stoul stops at the colon, so this reads the line's number alone; the place after the
            // colon is taken two lines below.
            EXPECT_EQ(sheet.errorLine, std::stoul(where)) << c.text << ": " << sheet.message;
            // The position inside the line is zero-based, the table's is one-based: in "ядро: 000"
            // the cube is character 6, written 7.
            EXPECT_EQ(sheet.error.position + 1, std::stoul(where.substr(where.find(':') + 1))) << c.text << ": " << sheet.message;
            // rfind with start 0 can match at the beginning alone, so this asks whether the
            // message begins with the line and the position.
            EXPECT_EQ(sheet.message.rfind("строка " + std::to_string(sheet.errorLine) + ", позиция ", 0), 0u) << sheet.message;
            continue;
        }
        ASSERT_TRUE(sheet.ok) << c.text << ": " << sheet.message;
        std::string read = sheet.side == Side::Dnf ? "ДНФ" : "КНФ";
        for (const StepEntry& e : sheet.steps) {
            const char* kind = e.kind == StepKind::Gluing ? "G" : e.kind == StepKind::Primes ? "P"
                               : e.kind == StepKind::Core ? "C" : "A";
            read.append("|").append(kind);
            if (e.kind == StepKind::Gluing)
                read.append(std::to_string(e.step));
            read.append(":").append(e.label);
            // The answer's entry is printed without a count, because its formula is not compared
            // here as a list of terms.
            if (e.kind != StepKind::Answer)
                read.append(":").append(std::to_string(e.terms.terms.size()));
        }
        EXPECT_EQ(read, c.read) << c.text;
    }
}

// Mutated sheets: each reads or names a line and a place inside it, and a sheet that reads
// checks (under the sanitizers, any fault of memory fails the run).
TEST(Steps, MutatedSheetsReadOrNameTheirFault)
{
    // The sample holds a side line, a note, both notations and all four kinds of step, so that
    // small changes reach many branches of the reader.
    const std::string sample = "КНФ\nшаг 1: 000-, 0-01 # note\nшаг 2: --01\nпростые: x1 + x2', (x3 ∨ ¬x4)\nядро: 1--1\n"
                               "ответ: (x3 + x4')(x1 + x2' + x4)\n";
    // Solved once and shared by all rounds: the sheets change, the function does not.
    const Solution s = Solve(Fn("4: 2, 3, 7, 8, 12; d: 0"));
    // Whole tokens as well as single characters, so a change can make a new valid line; \xFF can
    // never occur in valid UTF-8.
    const std::string alphabet[] = {"0", "1", "-", "–", ",", ":", "\n", " ", "#", "x", "2", "'", "(", ")", "+", "∨",
                                    "¬", "шаг ", "ядро", "ДНФ", "\xFF", "\r", "a", "9"};
    // A fixed seed repeats the same sheets on every run, so a failing text can be met again.
    std::mt19937 rng(7);
    int read = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = sample;
        // One to four changes a round. The count is drawn once, when the loop starts.
        for (int k = 1 + int(rng() % 4); k > 0; --k) {
            // A byte offset, so a change may cut a Cyrillic letter or a dash in half. It may equal
            // the size: insert, erase and replace accept that, while anything greater would throw
            // std::out_of_range.
            const size_t at = rng() % (text.size() + 1);
            switch (rng() % 3) {
            case 0: text.insert(at, alphabet[rng() % std::size(alphabet)]); break;
            case 1: text.erase(at, 1 + rng() % 3); break;
            default: text.replace(at, 1, alphabet[rng() % std::size(alphabet)]); break;
            }
        }
        const StepSheet sheet = ReadSteps(text, 4);
        if (!sheet.ok) {
            ASSERT_GE(sheet.errorLine, 1u) << text;
            // The text has one line more than it has line feeds, which bounds the line an error
            // may name.
            ASSERT_LE(sheet.errorLine, size_t(std::count(text.begin(), text.end(), '\n') + 1)) << text;
            ASSERT_FALSE(sheet.error.message.empty()) << text;
            continue;
        }
        ++read;
        const std::vector<StepCheck> checks = CheckSteps(s, sheet);
        // One check for each step, in a sheet of any shape that reads.
        ASSERT_EQ(checks.size(), sheet.steps.size());
        ASSERT_FALSE(writers::BlocksText(StepBlocks(checks, true)).empty());
    }
    // Keeps the test from passing emptily: were nearly all sheets refused, CheckSteps would hardly
    // be run.
    EXPECT_GT(read, 500);
}

// The verdicts in words, on a function of 4 variables: ones 2, 3, 7, 8, 12, zero 6 among them.
TEST(Steps, EachFaultInWords)
{
    const Solution s = Solve(Fn("4: 2, 3, 7, 8, 12; d: 0"));
    struct Case {
        const char* lines;
        const char* printed;  // BlocksText of the checks, without the total
    };
    // The five cubes of step 1 here are 001– (2, 3), 00–0 (0, 2), 0–11 (3, 7), 1–00 (8, 12) and
    // –000 (0, 8), and all are prime. Set 7 lies in 0–11 alone and 12 in 1–00 alone, so these two
    // make the core. The answer x1 ∨ x3 is 1 on seven of the zeros, the smallest being 6.
    const Case table[] = {
        // No cube of two sets' gluing lies inside 0, 2, 3, 7, 8, 12: step 2 gives nothing.
        {"шаг 2: 0-1-", "шаг 2: ОШИБКА: 0–1– не получается склеиванием: набор 6 — нуль\n"},
        {"шаг 1: 001-, 00-0, 001-, 0-11, 1-00, -000, 0011, 00-1",
         "шаг 1: ОШИБКА: 001– записана повторно (3-й член списка, впервые — 1-й); 0011 — не член шага 1: в ней "
         "4 литерала, а после 1-го склеивания их 3; 00–1 не получается склеиванием: набор 1 — нуль\n"},
        {"шаг 1: 001-, 00-0, 0-11, 1-00, -000", "шаг 1: ВЕРНО\n"},
        // A third copy is no second one: each copy after the first is said to be repeated.
        {"шаг 1: 001-, 00-0, 0-11, 1-00, -000, 001-, 001-",
         "шаг 1: ОШИБКА: 001– записана повторно (6-й член списка, впервые — 1-й); 001– записана повторно (7-й член "
         "списка, впервые — 1-й)\n"},
        // A step past the last one a function of 4 variables can have.
        {"шаг 6: 0000", "шаг 6: ОШИБКА: 0000 — не член шага 6: у функции от 4 переменных не больше 4 шагов склеивания\n"},
        {"шаг 1: 001-, 0-11, 1-00, -000, 0-00",
         "шаг 1: ОШИБКА: 0–00 не получается склеиванием: набор 4 — нуль; не хватает 1 импликанты\n"},
        {"простые: 00-0, 001-, x1'x3x4, 1-00, -000, 0000",
         "простые: ОШИБКА: 0000 — не простая импликанта: можно вычеркнуть любой из литералов ¬x1, ¬x3\n"},
        {"простые: 00-0, 001-, x1'x3x4, 1-00, -000", "простые: ВЕРНО\n"},
        {"простые: 00-0, 001-, 1-00", "простые: ОШИБКА: не хватает 2 простых импликант\n"},
        {"простые: 0-1-", "простые: ОШИБКА: 0–1– — не импликанта: она покрывает набор 6 (0110), а это нуль; не "
                          "хватает 5 простых импликант\n"},
        {"ядро: 1-00, -000",
         "ядро: ОШИБКА: –000 не входит в ядро: её набор 8 (1000) покрывает и простая импликанта x1·¬x3·¬x4; в ядре "
         "не хватает простой импликанты, которая одна покрывает набор 7 (0111)\n"},
        {"ядро: 1-00, 0-11", "ядро: ВЕРНО\n"},
        {"ответ: x1'x3 + x1x3'x4'",
         "ответ: ОШИБКА: НЕ ИМПЛИКАНТА: 1-я конъюнкция ¬x1·x3 — не импликанта: на наборе 6 (0110) она равна 1, а "
         "функция равна 0\n"},
        {"КНФ\nответ: (x1 ∨ x3)", "ответ: ОШИБКА: НЕ РАВНА: на наборе 6 (0110) функция равна 0, а ответ равен 1 "
                                  "(всего таких наборов 7: 6, 9, 10, 11, 13, 14, 15)\n"},
        {"КНФ\nответ: (x1 ∨ x3)(x1 ∨ x3)(x2 ∨ x1x3)", "!"},
    };
    for (const Case& c : table) {
        const StepSheet sheet = ReadSteps(c.lines, 4);
        // A bare "!" asks that the sheet be refused, wherever the error is put: a factor holding a
        // product, x2 ∨ x1x3, is no clause.
        if (c.printed[0] == '!') {
            EXPECT_FALSE(sheet.ok) << c.lines;
            continue;
        }
        ASSERT_TRUE(sheet.ok) << c.lines << ": " << sheet.message;
        std::vector<Block> blocks = StepBlocks(CheckSteps(s, sheet), false);
        // The last block is the total, which the table leaves out; it is checked after the loop.
        blocks.pop_back();
        const std::string text = writers::BlocksText(blocks);
        EXPECT_EQ(text, c.printed) << c.lines;
    }
    // The missing ones named only when asked; the total.
    const StepSheet sheet = ReadSteps("шаг 1: 001-, 0-11, 1-00, -000\nядро: 1-00", 4);
    ASSERT_TRUE(sheet.ok);
    const std::vector<StepCheck> checks = CheckSteps(s, sheet);
    // Without the flag the faults may say how many are missing but must not give the terms away.
    EXPECT_EQ(writers::BlocksText(StepBlocks(checks, false)).find("не хватает:"), std::string::npos);
    const std::string shown = writers::BlocksText(StepBlocks(checks, true));
    EXPECT_NE(shown.find("  не хватает: 00–0\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("  не хватает в ядре: 0–11\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Итого: верно 0 из 2\n"), std::string::npos) << shown;
}

// ---- Against a brute force over cubes ------------------------------------------------------------

struct Cube {
    // A mask bit is set where the cube fixes a variable, and value holds the fixed values; x1 is
    // the highest of the vars bits. With 4 variables 0–1– is mask 1010, value 0010. Value must
    // have no bit outside mask, or no set would match the cube.
    uint32_t mask, value;
    bool operator==(const Cube&) const = default;
    bool operator<(const Cube& o) const { return std::pair{mask, value} < std::pair{o.mask, o.value}; }
};

// The reference the checks are held to, built with plain loops and none of the solver's results.
// Target marks the sets the side must cover, ones for ДНФ and zeros for КНФ; allowed adds the
// don't-cares, so target is always a part of allowed.
struct Brute {
    int vars;
    std::vector<bool> allowed, target;
    std::vector<Cube> all;  // every cube inside the allowed sets

    // Goes over every set, keeping those that agree with the cube on its fixed bits. A cube whose
    // value strays outside its mask would match nothing and wrongly pass.
    bool Inside(Cube c) const
    {
        for (uint32_t set = 0; set < (1u << vars); ++set)
            if ((set & c.mask) == c.value && !allowed[set])
                return false;
        return true;
    }
    // The dimension is the number of dashes. Each gluing removes one literal, so the cubes of
    // dimension k are what step k should list.
    std::vector<Cube> OfDimension(int k) const
    {
        std::vector<Cube> out;
        for (Cube c : all)
            if (vars - std::popcount(c.mask) == k)
                out.push_back(c);
        return out;
    }
    // Dropping one literal at a time is enough: a larger cube inside the allowed sets would
    // contain one of these, and that one would be inside as well. The bit leaves both mask and
    // value, which keeps value within mask.
    bool Prime(Cube c) const
    {
        for (uint32_t bit = 1; bit < (1u << vars); bit <<= 1)
            if ((c.mask & bit) && Inside({c.mask & ~bit, c.value & ~bit}))
                return false;
        return true;
    }
    // Tells apart the cubes made of don't-cares alone, which the expected list of primes leaves
    // out.
    bool CoversTarget(Cube c) const
    {
        for (uint32_t set = 0; set < (1u << vars); ++set)
            if ((set & c.mask) == c.value && target[set])
                return true;
        return false;
    }
    std::vector<Cube> Primes() const
    {
        std::vector<Cube> out;
        for (Cube c : all)
            if (Prime(c))
                out.push_back(c);
        return out;
    }
    // The primes that alone cover some target.
    std::vector<Cube> Essential() const
    {
        // Primes lying wholly on don't-cares may stay in this list: the count below is taken at
        // target sets, which they do not contain.
        const std::vector<Cube> primes = Primes();
        std::vector<Cube> out;
        for (Cube p : primes)
            for (uint32_t set = 0; set < (1u << vars); ++set) {
                if (!target[set] || (set & p.mask) != p.value)
                    continue;
                int by = 0;
                for (Cube q : primes)
                    by += (set & q.mask) == q.value;
                // p covers this set itself, so a count of 1 means no other prime does. The break
                // keeps p from being added again for its next such set.
                if (by == 1) {
                    out.push_back(p);
                    break;
                }
            }
        return out;
    }
};

Brute MakeBrute(const Function& f, Side side)
{
    Brute b{f.vars, {}, {}, {}};
    for (uint32_t set = 0; set < f.Sets(); ++set) {
        const Value v = f.At(set);
        b.target.push_back(v == (side == Side::Dnf ? Value::One : Value::Zero));
        // Reads the target value pushed just above, so the two pushes must stay in this order.
        b.allowed.push_back(b.target.back() || v == Value::DontCare);
    }
    // Runs after the loop above, since Inside needs the whole of allowed. Skipping values outside
    // the mask leaves each cube one spelling: for 6 variables 4096 pairs come down to 3^6 = 729
    // cubes. Mask 0 is the cube of all sets.
    for (uint32_t mask = 0; mask < f.Sets(); ++mask)
        for (uint32_t value = 0; value < f.Sets(); ++value)
            if ((value & ~mask) == 0 && b.Inside({mask, value}))
                b.all.push_back({mask, value});
    return b;
}

// The terms written as a learner might: cubes, or terms of the side's notation.
std::string Written(const std::vector<Cube>& cubes, int vars, Side side, std::mt19937& rng)
{
    std::string out;
    for (size_t i = 0; i < cubes.size(); ++i) {
        const Term t{cubes[i].mask, cubes[i].value};
        std::string item;
        // The cube with no literals is always written in dashes.
        if (rng() % 3 == 0 && t.mask != 0)
            item = TermText(t, vars, side);
        else
            item = DashText(t, vars);
        if (rng() % 4 == 0) {  // the hyphen-minus for a dash
            std::string hyphens;
            // The long dash takes three bytes in UTF-8 and is replaced as a whole; other bytes,
            // those of ¬ and ∨ among them, are copied one by one. Terms without a dash come out
            // unchanged.
            for (size_t k = 0; k < item.size();)
                if (item.compare(k, 3, "–") == 0) {
                    hyphens += '-';
                    k += 3;
                } else {
                    hyphens += item[k++];
                }
            item = hyphens;
        }
        out += (i ? ", " : "") + item;
    }
    return out;
}

// A cube of `literals` literals covering at least one set outside the allowed ones, or false.
bool OutsideCube(const Brute& b, int literals, std::mt19937& rng, Cube& out)
{
    // The tries are limited because there may be no such cube, as when every set is allowed. On
    // false, out is left as it was.
    for (int tries = 0; tries < 200; ++tries) {
        uint32_t mask = 0;
        // A bit drawn twice does not raise the count, so the loop goes on until there are enough
        // different ones. It ends only if literals is no more than vars.
        while (std::popcount(mask) < literals)
            mask |= 1u << (rng() % uint32_t(b.vars));
        const Cube c{mask, uint32_t(rng()) & mask};
        if (!b.Inside(c)) {
            out = c;
            return true;
        }
    }
    return false;
}

// Each set is drawn by itself: a one with a chance of 3 to 7 in ten, a don't-care with one in ten,
// else a zero. With ones = 5, draws 0 to 4 give a one, 5 to 8 a zero and 9 a don't-care. The
// number of variables goes first, since Sets depends on it.
Function RandomFunction(std::mt19937& rng)
{
    Function f;
    f.vars = 3 + int(rng() % 4);
    const uint32_t ones = 3 + rng() % 5;
    for (uint32_t set = 0; set < f.Sets(); ++set) {
        const uint32_t r = rng() % 10;
        if (r < ones)
            f.ones.push_back(set);
        else if (r == 9)
            f.dontCares.push_back(set);
    }
    return f;
}

TEST(Steps, RightAndMutatedStepsAgainstBruteForce)
{
    std::mt19937 rng(39);
    int mutated = 0, right = 0;
    for (int round = 0; round < 120; ++round) {
        const Function f = RandomFunction(rng);
        const int n = f.vars;
        const Solution s = Solve(f);
        for (Side side : {Side::Dnf, Side::Cnf}) {
            const Brute b = MakeBrute(f, side);
            const std::string where = FunctionText(f) + (side == Side::Dnf ? " ДНФ" : " КНФ");
            // Writes the cubes out, reads them back and checks them as the given kind of step. The
            // terms must return in the same order, for the tests below compare the faulty indexes
            // with places in cubes. The number k matters for gluing alone.
            auto check = [&](StepKind kind, int k, const std::vector<Cube>& cubes) {
                const std::string text = Written(cubes, n, side, rng);
                const TermList list = ReadTermList(Decode(text), 0, n, side);
                EXPECT_TRUE(list.ok) << where << ": " << text << ": " << list.error.message;
                for (size_t i = 0; i < cubes.size() && list.ok; ++i)
                    EXPECT_EQ(list.terms[i], (Term{cubes[i].mask, cubes[i].value})) << text;
                switch (kind) {
                case StepKind::Gluing: return CheckGluingStep(s, side, k, list);
                case StepKind::Primes: return CheckPrimes(s, side, list);
                default: return CheckCore(s, side, list);
                }
            };
            std::vector<Cube> primes, essential = b.Essential();
            // CheckPrimes expects the primes that cover at least one target set; those on
            // don't-cares alone are not asked for.
            for (Cube p : b.Primes())
                if (b.CoversTarget(p))
                    primes.push_back(p);
            // The right steps.
            for (int k = 1; k <= n; ++k) {
                // The list may be empty, and an empty list is then the right answer. Shuffling
                // shows that order does not count.
                std::vector<Cube> step = b.OfDimension(k);
                std::shuffle(step.begin(), step.end(), rng);
                const StepCheck c = check(StepKind::Gluing, k, step);
                EXPECT_TRUE(c.Right()) << where << " шаг " << k << ": " << Faults(c);
                ++right;
                if (step.empty())
                    continue;
                // A term dropped: one missing, named.
                std::vector<Cube> less = step;
                const Cube dropped = less.back();
                less.pop_back();
                const StepCheck d = check(StepKind::Gluing, k, less);
                EXPECT_EQ(Faults(d), side == Side::Dnf ? "не хватает 1 импликанты" : "не хватает 1 имплиценты") << where;
                EXPECT_EQ(d.missing, (std::vector<Term>{{dropped.mask, dropped.value}})) << where;
                // A term no gluing gives, of the right size: named with the smallest set outside.
                Cube outside;
                // A cube of step k has n − k literals. For k = n the step is not empty only when
                // every set is allowed, so no outside cube is found.
                if (OutsideCube(b, n - k, rng, outside)) {
                    std::vector<Cube> more = step;
                    const size_t at = rng() % (more.size() + 1);
                    more.insert(more.begin() + long(at), outside);
                    const StepCheck e = check(StepKind::Gluing, k, more);
                    // The smallest set of the cube that is not allowed. The search must end, as
                    // OutsideCube has just found that there is one.
                    uint32_t first = 0;
                    while ((first & outside.mask) != outside.value || b.allowed[first])
                        ++first;
                    EXPECT_EQ(e.faulty, (std::vector<int>{int(at)})) << where;
                    EXPECT_NE(Faults(e).find(" не получается склеиванием: набор " + std::to_string(first) + " — " +
                                             (side == Side::Dnf ? "нуль" : "единица")),
                              std::string::npos)
                        << where << ": " << Faults(e);
                    // Every right term is still in the list, so the foreign one must be the sole
                    // fault, with nothing reported missing.
                    EXPECT_EQ(e.faults.size(), 1u) << Faults(e);
                    ++mutated;
                }
                // A term of the wrong size and a repeated one.
                if (k < n) {
                    std::vector<Cube> more = step;
                    const std::vector<Cube> bigger = b.OfDimension(k + 1);
                    // With no cube of k + 1 dashes, the cube of all dashes serves: it has n of
                    // them, and k < n, so its size is wrong here too.
                    const Cube wrong = bigger.empty() ? Cube{0, 0} : bigger.front();
                    more.push_back(wrong);
                    more.push_back(step.front());
                    const StepCheck e = check(StepKind::Gluing, k, more);
                    // The repeated term is blamed at its second place, the last index; the first
                    // copy stays right.
                    EXPECT_EQ(e.faulty, (std::vector<int>{int(step.size()), int(step.size() + 1)})) << where;
                    EXPECT_NE(Faults(e).find(" — не член шага " + std::to_string(k)), std::string::npos) << Faults(e);
                    EXPECT_NE(Faults(e).find(" записана повторно"), std::string::npos) << Faults(e);
                    ++mutated;
                }
            }
            // The primes: right; one dropped; a non-prime and a non-implicant added.
            {
                std::vector<Cube> list = primes;
                std::shuffle(list.begin(), list.end(), rng);
                const StepCheck c = check(StepKind::Primes, 0, list);
                EXPECT_TRUE(c.Right()) << where << " простые: " << Faults(c);
                ++right;
                if (!list.empty()) {
                    const Cube dropped = list.front();
                    std::vector<Cube> less(list.begin() + 1, list.end());
                    const StepCheck d = check(StepKind::Primes, 0, less);
                    EXPECT_EQ(d.missing, (std::vector<Term>{{dropped.mask, dropped.value}})) << where;
                    EXPECT_EQ(d.faults.size(), 1u) << Faults(d);
                    ++mutated;
                }
                std::vector<Cube> nonPrime;
                // Every cube inside the allowed sets that could still lose a literal, so the
                // checker must call it not prime rather than not an implicant.
                for (Cube c2 : b.all)
                    if (!b.Prime(c2))
                        nonPrime.push_back(c2);
                if (!nonPrime.empty()) {
                    const Cube np = nonPrime[rng() % nonPrime.size()];
                    std::vector<Cube> more = list;
                    more.push_back(np);
                    const StepCheck e = check(StepKind::Primes, 0, more);
                    EXPECT_EQ(e.faulty, (std::vector<int>{int(list.size())})) << where;
                    // The literals named are those whose removal leaves a cube inside.
                    std::string literals;
                    // From the highest bit down, to get the literals in the order x1, x2 and so
                    // on, as the message lists them.
                    for (uint32_t bit = 1u << (n - 1); bit; bit >>= 1)
                        if ((np.mask & bit) && b.Inside({np.mask & ~bit, np.value & ~bit})) {
                            const bool one = (np.value & bit) != 0;
                            // A fixed 1 is a plain literal in a product but a negated one in a
                            // clause, which is 0 on its cube. TermText is then called for ДНФ on
                            // both sides, with the sign already settled.
                            const bool negated = side == Side::Dnf ? !one : one;
                            literals += (literals.empty() ? "" : ", ") + TermText(Term{bit, negated ? 0u : bit}, n, Side::Dnf);
                        }
                    EXPECT_NE(Faults(e).find(" — не простая " + std::string(side == Side::Dnf ? "импликанта" : "имплицента")),
                              std::string::npos)
                        << Faults(e);
                    EXPECT_NE(Faults(e).find(literals), std::string::npos) << Faults(e) << " / " << literals;
                    ++mutated;
                }
                Cube outside;
                if (OutsideCube(b, 1 + int(rng() % uint32_t(n)), rng, outside)) {
                    std::vector<Cube> more = list;
                    // Put at the front, it shifts all the right primes by one, and the checker
                    // must still blame index 0 alone.
                    more.insert(more.begin(), outside);
                    const StepCheck e = check(StepKind::Primes, 0, more);
                    EXPECT_EQ(e.faulty, (std::vector<int>{0})) << where;
                    EXPECT_NE(Faults(e).find(std::string(" — не ") + (side == Side::Dnf ? "импликанта" : "имплицента")),
                              std::string::npos)
                        << Faults(e);
                    ++mutated;
                }
            }
            // The core: right; a non-essential prime added; an essential one dropped.
            {
                std::vector<Cube> core = essential;
                std::shuffle(core.begin(), core.end(), rng);
                const StepCheck c = check(StepKind::Core, 0, core);
                EXPECT_TRUE(c.Right()) << where << " ядро: " << Faults(c);
                ++right;
                // Primes that cover some target, but share each such set with another prime.
                std::vector<Cube> others;
                for (Cube p : primes)
                    if (std::find(essential.begin(), essential.end(), p) == essential.end())
                        others.push_back(p);
                if (!others.empty()) {
                    std::vector<Cube> more = core;
                    more.push_back(others[rng() % others.size()]);
                    const StepCheck e = check(StepKind::Core, 0, more);
                    EXPECT_EQ(e.faulty, (std::vector<int>{int(core.size())})) << where;
                    EXPECT_NE(Faults(e).find(" не входит в ядро: её набор "), std::string::npos) << Faults(e);
                    EXPECT_EQ(e.faults.size(), 1u) << Faults(e);
                    ++mutated;
                }
                if (!core.empty()) {
                    const Cube dropped = core.back();
                    std::vector<Cube> less(core.begin(), core.end() - 1);
                    const StepCheck d = check(StepKind::Core, 0, less);
                    EXPECT_EQ(d.missing, (std::vector<Term>{{dropped.mask, dropped.value}})) << where;
                    // The text of this single fault is parsed below, so the test stops here if
                    // there is not exactly one.
                    ASSERT_EQ(d.faults.size(), 1u) << Faults(d);
                    // The set named is one only the dropped prime covers.
                    const std::string text = Faults(d);
                    const size_t at = text.find("покрывает набор ");
                    ASSERT_NE(at, std::string::npos) << text;
                    // The number follows the words found, and stoul stops at the blank before the
                    // binary form: "7 (0111)" gives 7.
                    const uint32_t set = uint32_t(std::stoul(text.substr(at + std::string("покрывает набор ").size())));
                    EXPECT_TRUE(b.target[set]) << text;
                    EXPECT_EQ((set & dropped.mask), dropped.value) << text;
                    // Goes over all primes, not just the expected ones, to prove that the named
                    // set belongs to the dropped prime alone.
                    for (Cube p : b.Primes()) {
                        if (!(p == dropped)) {
                            EXPECT_NE((set & p.mask), p.value) << text;
                        }
                    }
                    ++mutated;
                }
            }
        }
    }
    // Each side of a round adds n + 2 right lists: n steps, the primes and the core. With n at
    // least 3 that is 120 · 2 · 5 = 1200 or more.
    EXPECT_GT(right, 1000);
    EXPECT_GT(mutated, 1000);
}

// The answer's step says what «Проверка» says, every fault at once; a form of the other side is a fault.
TEST(Steps, TheAnswerStepIsTheAnswersCheck)
{
    const Solution s = Solve(Fn("4: 0-2, 5-10, 14"));
    const StepSheet sheet = ReadSteps("ответ: x1'x4 + x2x3", 4);
    ASSERT_TRUE(sheet.ok);
    const std::vector<StepCheck> c = CheckSteps(s, sheet);
    ASSERT_EQ(c.size(), 1u);
    // The step must repeat the evidence of CheckAnswer word for word after the verdict, so the two
    // cannot drift apart.
    EXPECT_EQ(Faults(c[0]), "НЕ ИМПЛИКАНТА: " + CheckAnswer(s, std::string("x1'x4 + x2x3")).evidence);
    // Both products fail: ¬x1·x4 takes in the zero 3, and x2·x3 the zero 15. Both places are
    // listed, not just the first.
    EXPECT_EQ(c[0].faulty, (std::vector<int>{0, 1}));
    // A correct ДНФ prime under a КНФ heading: the sheet still reads, and the wrong side is
    // reported by the check.
    const StepSheet cnf = ReadSteps("КНФ\nответ: " + TermText(s.dnf.primes[0], 4, Side::Dnf), 4);
    ASSERT_TRUE(cnf.ok);
    EXPECT_NE(Faults(CheckSteps(s, cnf)[0]).find("проверяются шаги КНФ, а ответ — ДНФ"), std::string::npos);
    std::string minimal = "ответ: ";
    // The minimum holds indexes into the primes, so each is looked up there before it is written.
    for (size_t i = 0; i < s.dnf.minimum.size(); ++i)
        minimal += (i ? " ∨ " : "") + TermText(s.dnf.primes[size_t(s.dnf.minimum[i])], 4, Side::Dnf);
    const StepSheet right = ReadSteps(minimal, 4);
    ASSERT_TRUE(right.ok) << right.message;
    EXPECT_TRUE(CheckSteps(s, right)[0].Right()) << Faults(CheckSteps(s, right)[0]);
}

}  // namespace
