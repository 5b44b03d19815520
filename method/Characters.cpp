/*
 * Turns UTF-8 into code points and back, and sorts single code points into the classes the readers
 * ask about. Text enters through Decode, the class tests and ReadVariableIndex work on the code
 * points it gives, and AppendUtf8 carries them back for both Utf8 overloads, Shown and Quoted. The
 * width, padding, set and count helpers work on finished strings or plain numbers instead. No
 * function keeps state between calls, so they can be used in any order.
 */
#include "Characters.h"

#include <algorithm>
#include <array>

namespace method {

Text Decode(std::string_view s, size_t* firstBad)
{
    Text out;
    out.reserve(s.size());
    // Set before the scan, since npos also serves as the mark for "no bad byte yet" and is what a
    // well-formed text leaves behind.
    if (firstBad)
        *firstBad = Text::npos;
    // Notes the index before the replacement is pushed, so out.size() is the place U+FFFD will
    // have: after "ab", a stray byte gives 2. Later bad bytes leave the first index alone.
    auto bad = [&] {
        if (firstBad && *firstBad == Text::npos)
            *firstBad = out.size();
        out.push_back(ReplacementCharacter);
    };
    size_t i = 0;
    while (i < s.size()) {
        const auto b = uint8_t(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // How many continuation bytes the lead byte calls for. C0 and C1 could start only overlong
        // forms, and F5 and up only values past U+10FFFF, so they get 0 like a stray continuation
        // byte. That is why the overlong check below needs no case for two-byte forms.
        const int extra = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
        // The last byte needed is s[i + extra], so a sequence cut short by the end of the text is
        // refused here, before the loop would read past it.
        if (extra == 0 || i + size_t(extra) >= s.size()) {
            bad();
            ++i;
            continue;
        }
        // Only the payload bits of the lead byte are kept, then six more come from each
        // continuation byte: E2 84 96 goes 0x2, 0x84, 0x2116, which is №.
        char32_t c = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            const auto t = uint8_t(s[i + k]);
            if ((t & 0xC0) != 0x80) {
                good = false;
                break;
            }
            c = (c << 6) | (t & 0x3F);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if (good && ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) ||
                     (c >= 0xD800 && c <= 0xDFFF)))
            good = false;
        // Only the lead byte is given up, and the next one is tried as a start of its own, so C3
        // 41 gives U+FFFD and then "A" rather than losing the letter.
        if (!good) {
            bad();
            ++i;
            continue;
        }
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

// The size of c picks the length: 7 payload bits fit one byte, 11 two, 16 three, 21 four. U+0445
// splits into 0x11 and 0x05 and is written D1 85.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string Utf8(char32_t c)
{
    std::string out;
    AppendUtf8(out, c);
    return out;
}

std::string Utf8(const Text& text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

bool IsBlank(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}

bool IsComma(char32_t c)
{
    return c == ',' || c == ';' || c == 0x060C || c == 0x061B || c == 0x3001 || c == 0xFE50 || c == 0xFE54 ||
           c == 0xFF0C || c == 0xFF1B;
}

bool IsDash(char32_t c)
{
    return c == '-' || (c >= 0x2010 && c <= 0x2015) || c == 0x2212 || c == 0xFE58 || c == 0xFE63 || c == 0xFF0D;
}

bool IsColon(char32_t c) { return c == ':' || c == 0xFF1A; }

namespace {

// The zeros of the decimal digit runs of Unicode 14 (general category Nd); each run is 0–9.
constexpr std::array<char32_t, 66> DigitZeros{
    0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,   0xC66,
    0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,  0x1810,  0x1946,
    0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,
    0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0,
    0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x16A60,
    0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E950, 0x1FBF0};

}  // namespace

int DigitValue(char32_t c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    // Finds the first zero above c, so the one before it starts the only run c can be in; this
    // needs DigitZeros to stay ascending. U+0665 steps back to 0x660 and gives 5, while U+066A is
    // 10 away and gives -1.
    auto it = std::upper_bound(DigitZeros.begin(), DigitZeros.end(), c);
    if (it == DigitZeros.begin())
        return -1;
    const char32_t zero = *(it - 1);
    return c - zero < 10 ? int(c - zero) : -1;
}

int SubscriptDigitValue(char32_t c) { return c >= 0x2080 && c <= 0x2089 ? int(c - 0x2080) : -1; }

bool IsLetterX(char32_t c) { return c == 'x' || c == 'X' || c == 0x445 || c == 0x425; }

bool IsOverline(char32_t c) { return c == 0x305 || c == 0x304; }


int IndexDigitValue(char32_t c)
{
    const int d = DigitValue(c);
    return d >= 0 ? d : SubscriptDigitValue(c);
}

VariableIndex ReadVariableIndex(const Text& text, size_t& i)
{
    VariableIndex v;
    // Bars are taken even when no digit follows, so a barred letter without an index comes back
    // with `bar` true and `digits` 0.
    while (i < text.size() && IsOverline(text[i])) {
        v.bar = true;
        ++i;
    }
    while (i < text.size() && (IndexDigitValue(text[i]) >= 0 || (v.digits > 0 && IsOverline(text[i])))) {
        if (IsOverline(text[i])) {
            v.bar = true;
        } else {
            // Capping at each digit keeps the product at 10009 or less, so a long run of digits
            // cannot overflow: 12345 goes 1, 12, 123, 1000, 1000. `digits` still counts all five.
            v.index = std::min(v.index * 10 + IndexDigitValue(text[i]), 1000);
            ++v.digits;
        }
        ++i;
    }
    return v;
}
bool IsPrefixNot(char32_t c) { return c == 0xAC || c == '!' || c == '~'; }

bool IsPostfixNot(char32_t c) { return c == '\'' || c == 0x2019 || c == 0x2032; }

bool IsAndSign(char32_t c) { return c == 0xB7 || c == 0x22C5 || c == 0x2219 || c == '*' || c == '&' || c == 0x2227; }

bool IsUnsafeToShow(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
           c == 0x2028 || c == 0x2029;
}

std::string Shown(const Text& text, size_t limit)
{
    std::string out;
    const size_t n = std::min(text.size(), limit);
    // The limit counts code points of the source, so the cut cannot fall inside a UTF-8 sequence;
    // the "…" comes on top of the limit.
    for (size_t i = 0; i < n; ++i)
        AppendUtf8(out, IsUnsafeToShow(text[i]) ? ReplacementCharacter : text[i]);
    if (text.size() > limit)
        out += "…";
    return out;
}

std::string Quoted(const Text& text, size_t limit) { return "«" + Shown(text, limit) + "»"; }

size_t Width(const std::string& s)
{
    size_t chars = 0;
    // Counts the bytes that are not of the form 10xxxxxx, one for each code point: "x₁" is four
    // bytes and has width 2.
    for (unsigned char c : s)
        chars += (c & 0xC0) != 0x80;
    return chars;
}

std::string PadLeft(const std::string& s, size_t width)
{
    const size_t w = Width(s);
    // The comparison also keeps the unsigned width - w from wrapping; a string already wide enough
    // is returned whole, not cut.
    return w < width ? std::string(width - w, ' ') + s : s;
}

std::string PadRight(std::string s, size_t width)
{
    const size_t w = Width(s);
    if (w < width)
        s.append(width - w, ' ');
    return s;
}

std::string SetList(const std::vector<uint32_t>& sets, size_t limit)
{
    std::string out;
    for (size_t i = 0; i < sets.size() && i < limit; ++i) {
        if (i)
            out += ", ";
        out += std::to_string(sets[i]);
    }
    if (sets.size() > limit)
        out += ", …";
    return out;
}

std::string SetWord(uint32_t set, int bits)
{
    std::string w;
    // Bits at or above `bits` are left out: 9 in 3 bits reads 001.
    for (int b = bits - 1; b >= 0; --b)
        w += (set >> b) & 1 ? '1' : '0';
    return w;
}

std::string SetText(uint32_t set, int bits) { return std::to_string(set) + " (" + SetWord(set, bits) + ")"; }

bool WholeNumber(const std::string& text, uint64_t low, uint64_t high, uint64_t& value)
{
    // UINT64_MAX has 20 digits, so nothing longer is tried, and leading zeros count towards the
    // 20. Once digits are being read, `value` is overwritten even if the answer turns out false.
    if (text.empty() || text.size() > 20)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const uint64_t digit = uint64_t(c - '0');
        // Tests for overflow before multiplying: after 1844674407370955161 a 5 still fits, being
        // exactly UINT64_MAX, and a 6 does not.
        if (value > (UINT64_MAX - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return value >= low && value <= high;
}

std::string CountedNoun(long long n, const char* one, const char* few, const char* many)
{
    // The remainder of 100 is needed because 11–14 take `many` in spite of their last digit: 21
    // takes `one` and 111 `many`, 22 takes `few` and 112 `many`.
    const long long last = n % 10, lastTwo = n % 100;
    const char* noun = last == 1 && lastTwo != 11                                ? one
                       : last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? few
                                                                                  : many;
    return std::to_string(n) + " " + noun;
}

}  // namespace method
