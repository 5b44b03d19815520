// The seeded random driver of the function-text fuzz target: mutated texts (ASCII, UTF-8
// of several scripts, undecodable bytes, long digit runs, 100 kB pastes, formulas) through
// every reading. First, texts of a megabyte built to be slow for a reader that is not
// linear (a reader quadratic in them would not end within the test's limit). Arguments:
// [rounds] [seed].
#include "FunctionTextFuzz.h"

#include "Answer.h"
#include "Formula.h"
#include "FunctionText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Starting points for the mutations, so that most inputs get past a reader's first characters. A
// leading control byte picks the count for the separate fields: 03 gives 4 variables. Its literal
// is kept apart from the next one because a hex escape would swallow the digits that follow.
const std::vector<std::string> Seeds = {
    "3: 0, 1, 2, 5-7", "3: 0, 1, 2, 5–7", "4: 1, 2; d: 10-15", "3: 11100111", "2: 1-x*", "8: 0-255",
    "5: 0-31; d:", "٣: ٠، ١، ٥-٧", "３：０，１；５－７", "2: 0 1 1 0", "3:", "3: ; d: 1", "04: 007, 0010-00012",
    "\x03" "0, 1, 2|5, 6", "\x04" "0110 1--1 x*X0 1111", "8: 1, 2 ,3 - 9; D: 100-200",
    "(x1 → x2) ⊕ x̄3·x4", "4: x1 -> x3", "x1x2' + !(x3 <-> X4) ^ x5", "(x1 ↑ x2) ↓ (x3 ≡ 0)",
    "\x05" "x1 xor x2 => x₃", "~x1 & 1 <=> х2 ⇒ x1′",
    "f(x1, x2, x3, x4) = Σ(0, 1, 3, 7, 8, 11, 12, 15)", "f(x1, x2, x3) = Σ(1, 3, 5), d(2, 7)", "4: Π(0, 2) + d(5)",
    "3: ΠM(1, 2); безразличные: 7", "3: Σm(1) + Σd(2)", "3: m(1, 3)", "3: M(0)", "3: Σ()", "3: константа 1", "f = 0",
    "f(a, b, c) = a'b + c", "\x04" "AB ∨ ¬C | D", "\x03" "xy ∨ z'w", "\x04" "(a | -b)(c || d)", "\x04" "-x1 v x2 - x3",
};

// Fragments to insert: digits, spaces and dashes of several scripts, cut or undecodable UTF-8,
// numbers too long for an integer, and the signs of formulas. The zero byte is built with a
// length, since a plain literal would end before it and give an empty piece.
const std::vector<std::string> Pieces = {
    "0", "1", "7", "255", "256", ", ", ",", ";", " ", "-", " - ", "–", "—", "‐", "−", "－", ":", "; d: ", "d:", "д:",
    "\u00A0", "\u202F", "\u2007", "\u3000", "\u200B", "\uFEFF", "\t", "\n", "x", "X", "*", "Х", "٣", "۷", "९", "０",
    "９", "𝟏", "²", "a", "Ж", "«", "\xff", "\x80", "\xc3", "\xe2\x80", "\xf0\x9f", "\xed\xa0\x80", "\xc0\xaf",
    "\x1b[2J", "\u202E", std::string(1, '\0'), "99999999999999999999999999999", "0000000000000000000001",
    std::string(300, '9'), std::string(256, '1'), "0-", "-0",
    "x1", "x8", "x9", "x0", "X3", "х2", "x₄", "x̄1", "x1̄", "¬", "!", "~", "'", "’", "·", "&&", "∧", "∨", "+", "⊕",
    "^", "xor", "→", "->", "=>", "↔", "<->", "<=>", "≡", "↑", "↓", "(", ")", "((", "))", "|", "<", ">", "=",
    "\u0305", "\u2028", "Σ", "∑", "Π", "∏", "Σ(", "Π(", "m(", "M(", "d(", "Σd(", "ΠM(", "f(", "f(x1, x2) = ", "f(a, b) =",
    "f = ", "= ", "…", "безразличные: ", "константа ", "a", "b", "h", "A", "C", "y", "z", "w", "k", "v", " v ", "||", "'b",
};

// A megabyte of one piece after a head, with a tail.
std::string Megabyte(const std::string& head, const std::string& piece, const std::string& tail)
{
    std::string s = head;
    // Only whole pieces are added, so the text may pass a megabyte by a little but no piece is
    // cut.
    while (s.size() < (1u << 20))
        s += piece;
    return s + tail;
}

// Each text makes one construct very long: spaces inside a range, open parentheses, a
// right-grouping chain, negations, a list of arguments. In the nested disjunction a piece takes 8
// bytes, so a megabyte opens 131072 parentheses, exactly the 1 << 17 closed after it.
void LargeTexts()
{
    const std::vector<std::string> texts = {
        Megabyte("8: ", " ", "1"),            Megabyte("8: 1", " ", "- 3"),      Megabyte("8: 1 -", " ", "3"),
        Megabyte("8: ", "1, ", ""),           Megabyte("8: ", "1 - 3 ", "; d: 9"), Megabyte("3: ", "0 ", ""),
        Megabyte("8: ", "\u2028", "0-255"),   Megabyte("", "(", "x1"),          Megabyte("", "(", ""),
        Megabyte("", "x1 → ", "x2"),          Megabyte("", "¬", "x1"),           Megabyte("", "x1 ∨ ", "x2"),
        Megabyte("", "x1", ""),               Megabyte("", "x1'", ""),           Megabyte("8: ", " ", "x1"),
        Megabyte("", "(x1 ∨ ", "x2") + std::string(1u << 17, ')'),
        Megabyte("8: Σ(", "1, ", ")"),       Megabyte("8: Π(", "0 - 255 ", ") + d()"), Megabyte("", "a", ""),
        Megabyte("f(", "x1, ", ") = x1"),   Megabyte("", "-", "a"),             Megabyte("", "a'b | ", "c"),
    };
    for (const std::string& t : texts) {
        // The entry point gives the answer reader the text without its first byte and with the
        // count taken from that byte. The extra call reads the whole text with 8 variables; its
        // result is not needed, only that it ends.
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(t.data()), t.size());
        (void)method::ReadAnswer(t, 8);
    }
    std::printf("function text fuzz: %zu texts of a megabyte read\n", texts.size());
}

}  // namespace

int main(int argc, char** argv)
{
    const long rounds = argc > 1 ? std::atol(argv[1]) : 200000;
    const unsigned seed = argc > 2 ? unsigned(std::atol(argv[2])) : 1;
    // The same seed and number of rounds repeat a run, which is why both are printed at the end.
    std::mt19937 random(seed);
    // Gives an index from 0 to n - 1; n must not be 0, so the callers test for an empty text
    // first.
    auto pick = [&](size_t n) { return size_t(random() % n); };
    LargeTexts();
    size_t longest = 0;
    for (long round = 0; round < rounds; ++round) {
        std::string text = Seeds[pick(Seeds.size())];
        // Rounds 999, 1999 and so on take a paste, which makes 200 of them in the default run. The
        // edits below then apply to it as to any other text.
        if (round % 1000 == 999) {
            // A paste of about 100 kB: one piece or a seed over and over.
            const std::string unit = pick(2) ? Pieces[pick(Pieces.size())] + ", " : text + " ";
            text = std::to_string(2 + pick(7)) + ": ";
            while (text.size() < 100000)
                text += unit;
        }
        // One to eight edits pile up on the same text, so a later one can damage what an earlier
        // one inserted.
        for (int edits = 1 + int(pick(8)); edits > 0; --edits) {
            // The end of the text is a possible place too; inserting there appends, and erasing
            // there removes nothing.
            const size_t at = text.empty() ? 0 : pick(text.size() + 1);
            switch (pick(6)) {
            case 0:
                text.insert(at, Pieces[pick(Pieces.size())]);
                break;
            case 1:
                // A single raw byte can fall inside a UTF-8 character and break it.
                text.insert(at, 1, char(random() & 0xFF));
                break;
            case 2:
                if (!text.empty())
                    text.erase(at, 1 + pick(4));
                break;
            case 3:
                // The remainder folds the place at the end back to the first byte, as there is no
                // byte at the end to replace.
                if (!text.empty())
                    text[at % text.size()] = char(random() & 0xFF);
                break;
            case 4:
                // Copies a slice of up to 16 bytes to another place, which doubles signs and
                // numbers. The size limit keeps this edit from enlarging a text that is already
                // huge.
                if (!text.empty() && text.size() < 200000) {
                    const size_t from = pick(text.size()), length = 1 + pick(16);
                    text.insert(at, text.substr(from, length));
                }
                break;
            default:
                // A run of up to 40 equal digits goes beyond a 64-bit number, so the readers meet
                // overflow often.
                text.insert(at, std::string(1 + pick(40), char('0' + pick(10))));
                break;
            }
        }
        longest = std::max(longest, text.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    // A broken rule aborts inside the call above, so this line is reached only when every text has
    // passed.
    std::printf("function text fuzz: %ld texts, seed %u, longest %zu bytes: no fault\n", rounds, seed, longest);
    return 0;
}
