// Characters for every reader and writer of the method: UTF-8 decoding, the classes of
// characters a learner types or pastes (blanks, commas, dashes and minus signs, digits of any
// script, subscript digits, the letter x), text columns and padding, set lists, set words
// and a count's noun. One table for every reader, so that a function, an answer and a formula accept the
// same blanks and the same dashes. Plain C++, no Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace method {

using Text = std::u32string;  // code points

constexpr char32_t ReplacementCharacter = 0xFFFD;

// UTF-8 to code points. Every byte that does not start a well-formed sequence (overlong
// forms, surrogates and code points past U+10FFFF are not well formed) becomes U+FFFD; when
// `firstBad` is given it gets the index (in code points) of the first such byte, or npos.
Text Decode(std::string_view utf8, size_t* firstBad = nullptr);
void AppendUtf8(std::string& out, char32_t c);
std::string Utf8(char32_t c);
std::string Utf8(const Text& text);

// Blanks: the Unicode spaces (no-break ones included), tabs and line ends, the line and
// paragraph separators U+2028 and U+2029, and the invisible zero-width space, word joiner
// and byte-order mark a paste may bring.
bool IsBlank(char32_t c);
// Commas and semicolons, also the Arabic, ideographic, small and fullwidth ones.
bool IsComma(char32_t c);
// The hyphen-minus, the hyphens and dashes U+2010–U+2015, the minus sign U+2212, and the
// small and fullwidth hyphen-minus.
bool IsDash(char32_t c);
bool IsColon(char32_t c);  // also the fullwidth colon
// 0–9 for a decimal digit of any script (general category Nd), else -1.
int DigitValue(char32_t c);
// 0–9 for a subscript digit ₀–₉, else -1.
int SubscriptDigitValue(char32_t c);
// The letter of a variable: x, X, and the Cyrillic х, Х the Russian keyboard layout gives.
bool IsLetterX(char32_t c);
// A combining overline (U+0305) or macron (U+0304): a negation bar over a letter.
bool IsOverline(char32_t c);
// 0–9 for a digit of a variable's index: a decimal digit of any script or a subscript digit.
int IndexDigitValue(char32_t c);
// What follows a variable's letter: bars, then the index digits with bars among them
// ("x̄1", "x1̄", "x₁"). Read from text[i]; i ends after them. The index stops growing at 1000.
struct VariableIndex {
    int index = 0;
    int digits = 0;  // 0: no index written
    bool bar = false;
};
VariableIndex ReadVariableIndex(const Text& text, size_t& i);
// Negation written before a variable: ¬, !, ~ (the answer reader also takes a dash).
bool IsPrefixNot(char32_t c);
// Negation written after a variable: the apostrophe, the right single quote, the prime.
bool IsPostfixNot(char32_t c);
// Conjunction signs: ·, ⋅, ∙, *, &, ∧.
bool IsAndSign(char32_t c);
// An error of a reader: where it is in the text typed, in code points from 0, how many
// characters it covers (0 at the end of the text), and a Russian sentence saying what is wrong
// and what was expected. Every reader of the method (functions, formulas, answers) reports
// its errors this way; `message` empty means no error.
struct TextError {
    size_t position = 0, length = 0;
    std::string message;
};

// Control and direction-changing characters, which a message shows as U+FFFD.
bool IsUnsafeToShow(char32_t c);

// The text as a message quotes it: at most `limit` characters, then "…"; characters unsafe
// to show become U+FFFD, so that a terminal or a label shows them harmlessly.
std::string Shown(const Text& text, size_t limit = 30);
// «…» around Shown(text).
std::string Quoted(const Text& text, size_t limit = 30);

// Text columns of a UTF-8 string: one a code point (every character the method writes is
// one column wide).
size_t Width(const std::string& utf8);
std::string PadLeft(const std::string& utf8, size_t width);
std::string PadRight(std::string utf8, size_t width);

// Set numbers in the order given, ", " between them; past `limit` of them ", …".
std::string SetList(const std::vector<uint32_t>& sets, size_t limit = SIZE_MAX);
// A set as its binary word of `bits` digits, x1 (the highest bit) first: 5 of 4 is "0101".
std::string SetWord(uint32_t set, int bits);
// A set with its word: "5 (0101)".
std::string SetText(uint32_t set, int bits);

// A whole decimal number of ASCII digits in [low, high] (at most 20 digits, no sign); false
// when the text is not one.
bool WholeNumber(const std::string& text, uint64_t low, uint64_t high, uint64_t& value);

// A count with its Russian noun in the form the count takes: `one` after 1, 21, 31, …, `few`
// after 2–4, 22–24, …, `many` otherwise (0, 5–20, 25, …): "3 переменные".
std::string CountedNoun(long long n, const char* one, const char* few, const char* many);

}  // namespace method
