#include "FunctionText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace method {

namespace {

using Text = std::u32string;

constexpr char32_t Bad = 0xFFFD;  // an undecodable byte, shown as the replacement character
constexpr size_t QuoteLimit = 30;  // characters of an item quoted in a message

// ---- Characters ---------------------------------------------------------------------------

// UTF-8 to code points; every byte that does not start a well-formed sequence becomes U+FFFD.
Text Decode(std::string_view s)
{
    Text out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = uint8_t(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        const int extra = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
        if (extra == 0 || i + size_t(extra) >= s.size()) {
            out.push_back(Bad);
            ++i;
            continue;
        }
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
        if (!good) {
            out.push_back(Bad);
            ++i;
            continue;
        }
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

void Append(std::string& out, char32_t c)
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

// Blanks: the Unicode spaces (no-break ones included), line and paragraph separators, and
// the invisible zero-width space, word joiner and byte-order mark a paste may bring.
bool IsBlank(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}

// Commas and semicolons, also the Arabic, ideographic, small and fullwidth ones.
bool IsComma(char32_t c)
{
    return c == ',' || c == ';' || c == 0x060C || c == 0x061B || c == 0x3001 || c == 0xFE50 || c == 0xFE54 ||
           c == 0xFF0C || c == 0xFF1B;
}

bool IsSeparator(char32_t c) { return IsBlank(c) || IsComma(c); }

// The hyphen-minus, the hyphens and dashes U+2010–U+2015, the minus sign, and their small
// and fullwidth forms.
bool IsDash(char32_t c)
{
    return c == '-' || (c >= 0x2010 && c <= 0x2015) || c == 0x2212 || c == 0xFE58 || c == 0xFE63 || c == 0xFF0D;
}

bool IsColon(char32_t c) { return c == ':' || c == 0xFF1A; }

// The zeros of the decimal digit runs of Unicode 14 (general category Nd); each run is 0–9.
constexpr std::array<char32_t, 66> DigitZeros{
    0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,   0xC66,
    0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,  0x1810,  0x1946,
    0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,
    0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0,
    0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x16A60,
    0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E950, 0x1FBF0};

// 0–9 for a decimal digit of any script, else -1.
int DigitValue(char32_t c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    auto it = std::upper_bound(DigitZeros.begin(), DigitZeros.end(), c);
    if (it == DigitZeros.begin())
        return -1;
    const char32_t zero = *(it - 1);
    return c - zero < 10 ? int(c - zero) : -1;
}

bool IsDigit(char32_t c) { return DigitValue(c) >= 0; }

// A column character: 0, 1, or a don't-care (a dash, x, X — also the Cyrillic х, Х that the
// Russian keyboard layout gives — or *). Returns '0', '1', '-' or 0.
char ColumnValue(char32_t c)
{
    const int d = DigitValue(c);
    if (d == 0 || d == 1)
        return char('0' + d);
    if (IsDash(c) || c == 'x' || c == 'X' || c == '*' || c == 0x0445 || c == 0x0425)
        return '-';
    return 0;
}

// ---- Messages -----------------------------------------------------------------------------

// An item as a message shows it: at most QuoteLimit characters, then "…"; control and
// direction-changing characters shown as U+FFFD so that a terminal or a label shows them
// harmlessly.
std::string Shown(const Text& item)
{
    std::string out;
    const size_t n = std::min(item.size(), QuoteLimit);
    for (size_t i = 0; i < n; ++i) {
        char32_t c = item[i];
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
            c = Bad;
        Append(out, c);
    }
    if (item.size() > QuoteLimit)
        out += "…";
    return out;
}

std::string Quoted(const Text& item) { return "«" + Shown(item) + "»"; }

// The message with its first letter in lower case (the messages start with a Cyrillic or
// Latin capital), for a prefix.
std::string LowerFirst(const std::string& m)
{
    Text t = Decode(m);
    if (!t.empty()) {
        if (t[0] >= 0x410 && t[0] <= 0x42F)
            t[0] += 0x20;
        else if (t[0] >= 'A' && t[0] <= 'Z')
            t[0] += 0x20;
    }
    std::string out;
    for (char32_t c : t)
        Append(out, c);
    return out;
}

const char* const DontCaresPart = "Безразличные наборы";

FunctionReading Fail(std::string message)
{
    FunctionReading r;
    r.message = std::move(message);
    return r;
}

// ---- Set numbers ------------------------------------------------------------------------

// Reads a list of set numbers and ranges into `sets` (in order, repeats kept); an empty
// string means it read.
std::string ReadList(int vars, const Text& text, std::vector<uint32_t>& sets)
{
    const uint32_t top = (1u << vars) - 1;
    // A range may have blanks around its dash: "5 - 7" is "5-7". Blanks next to a dash go.
    Text joined;
    joined.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsBlank(text[i])) {
            if (!joined.empty() && IsDash(joined.back()))
                continue;
            size_t j = i;
            while (j < text.size() && IsBlank(text[j]))
                ++j;
            if (j < text.size() && IsDash(text[j])) {
                i = j - 1;
                continue;
            }
        }
        joined.push_back(text[i]);
    }
    size_t i = 0;
    while (i < joined.size()) {
        if (IsSeparator(joined[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < joined.size() && !IsSeparator(joined[end]))
            ++end;
        const Text item = joined.substr(i, end - i);
        i = end;

        // digits, or digits dash digits
        struct Number {
            Text digits;
            uint32_t value = 0;
            bool tooLarge = false;
        } a, b;
        size_t k = 0;
        auto number = [&](Number& n) {
            while (k < item.size() && IsDigit(item[k])) {
                n.digits.push_back(item[k]);
                if (!n.tooLarge) {
                    n.value = n.value * 10 + uint32_t(DigitValue(item[k]));
                    if (n.value > top)
                        n.tooLarge = true;
                }
                ++k;
            }
            return !n.digits.empty();
        };
        bool good = number(a);
        const bool range = good && k < item.size() && IsDash(item[k]);
        if (range) {
            ++k;
            good = number(b);
        }
        if (!good || k != item.size())
            return "Непонятная запись " + Quoted(item) + ": ожидаются номера наборов и диапазоны, например " +
                   (top >= 7 ? "0, 1, 5–7" : "0, 2–3");
        for (const Number* n : {&a, &b})
            if (n->tooLarge)
                return "Номер " + Shown(n->digits) + " вне диапазона 0–" + std::to_string(top) + " для " +
                       std::to_string(vars) + " переменных";
        if (!range) {
            sets.push_back(a.value);
            continue;
        }
        if (a.value > b.value)
            return "Диапазон " + Shown(a.digits) + "–" + Shown(b.digits) + ": начало больше конца";
        for (uint32_t v = a.value; v <= b.value; ++v)
            sets.push_back(v);
    }
    return {};
}

std::string Join(const std::vector<uint32_t>& sets, size_t limit)
{
    std::string out;
    for (size_t i = 0; i < sets.size() && i < limit; ++i)
        out += (i ? ", " : "") + std::to_string(sets[i]);
    if (sets.size() > limit)
        out += ", …";
    return out;
}

// The reading of ones and don't-cares given as lists; the lists read.
FunctionReading Assemble(int vars, std::vector<uint32_t> entered, const std::vector<uint32_t>& dontCares)
{
    const uint32_t count = 1u << vars;
    std::vector<uint8_t> one(count, 0), dc(count, 0);
    for (uint32_t s : entered)
        one[s] = uint8_t(std::min(one[s] + 1, 2));
    for (uint32_t s : dontCares)
        if (one[s])
            return Fail("Набор " + std::to_string(s) + " указан и среди единичных, и среди безразличных");
    FunctionReading r;
    r.ok = true;
    r.function.vars = vars;
    std::vector<uint32_t> repeated;
    for (uint32_t s : dontCares)
        dc[s] = 1;
    for (uint32_t s = 0; s < count; ++s) {
        if (one[s])
            r.function.ones.push_back(s);
        if (one[s] > 1)
            repeated.push_back(s);
        if (dc[s])
            r.function.dontCares.push_back(s);
    }
    r.entered = std::move(entered);
    if (!repeated.empty()) {
        r.message = (repeated.size() == 1 ? "Набор " : "Наборы ") + Join(repeated, 10) +
                    (repeated.size() == 1 ? " указан повторно" : " указаны повторно");
        r.message += FitsGrid(r, nullptr) ? ": повторы войдут в СДНФ как отдельные конъюнкции"
                                          : ", в функции каждый учтён один раз";
    }
    return r;
}

bool IsBlankText(const Text& t)
{
    return std::all_of(t.begin(), t.end(), IsBlank);
}

std::string VarsError(int vars)
{
    return "Число переменных " + std::to_string(vars) + " вне диапазона " + std::to_string(MinVars) + "–" +
           std::to_string(MaxVars);
}

FunctionReading ReadSetNumbersText(int vars, const Text& ones, const Text& dontCares)
{
    std::vector<uint32_t> entered, dc;
    std::string error = ReadList(vars, ones, entered);
    if (!error.empty())
        return Fail(error);
    error = ReadList(vars, dontCares, dc);
    if (!error.empty())
        return Fail(std::string(DontCaresPart) + ": " + LowerFirst(error));
    return Assemble(vars, std::move(entered), dc);
}

// ---- Truth column -------------------------------------------------------------------------

FunctionReading ReadColumnText(int vars, const Text& column)
{
    const uint32_t length = 1u << vars;
    std::vector<uint32_t> ones, dc;
    uint32_t at = 0;
    for (char32_t c : column) {
        if (IsBlank(c))
            continue;
        const char v = ColumnValue(c);
        if (!v)
            return Fail("В столбце только 0, 1 и -, x, * (безразличный набор), а на месте " + std::to_string(at + 1) +
                        " встретилось " + Quoted(Text(1, c)));
        if (at < length) {
            if (v == '1')
                ones.push_back(at);
            else if (v == '-')
                dc.push_back(at);
        }
        ++at;
    }
    if (at != length)
        return Fail("Столбец для " + std::to_string(vars) + " переменных — " + std::to_string(length) +
                    " знаков, а введено " + std::to_string(at));
    return Assemble(vars, std::move(ones), dc);
}

// Whether the text after the colon is meant as a column: blanks aside, exactly 2^n column
// characters, no comma or semicolon, and no range that reads as set numbers.
bool LooksLikeColumn(int vars, const Text& t)
{
    size_t count = 0;
    bool hasRange = false;
    char32_t previous = 0;  // the last character that is not a blank
    bool dashAfterDigit = false;
    for (char32_t c : t) {
        if (IsBlank(c))
            continue;
        if (!ColumnValue(c))
            return false;
        ++count;
        if (IsDigit(c) && dashAfterDigit)
            hasRange = true;
        dashAfterDigit = IsDash(c) && IsDigit(previous);
        previous = c;
    }
    if (count != (size_t(1) << vars))
        return false;
    if (!hasRange)
        return true;
    return !ReadSetNumbersText(vars, t, Text()).ok;
}

const char* const FormHint = ": ожидается «число переменных: номера наборов», например 3: 0, 1, 2, 5-7";

}  // namespace

// ---- Reading ------------------------------------------------------------------------------

std::string SetNumbersExample(int vars) { return vars <= 2 ? "0, 1, 3" : "0, 1, 2, 5–7"; }

FunctionReading ReadSetNumbers(int vars, const std::string& ones, const std::string& dontCares)
{
    if (vars < MinVars || vars > MaxVars)
        return Fail(VarsError(vars));
    const Text o = Decode(ones), d = Decode(dontCares);
    if (IsBlankText(o) && IsBlankText(d))
        return Fail("Введите номера наборов, например " + SetNumbersExample(vars));
    return ReadSetNumbersText(vars, o, d);
}

FunctionReading ReadTruthColumn(int vars, const std::string& column)
{
    if (vars < MinVars || vars > MaxVars)
        return Fail(VarsError(vars));
    const Text c = Decode(column);
    if (IsBlankText(c))
        return Fail("Введите столбец из " + std::to_string(1u << vars) + " знаков 0, 1 или - (безразличный набор)");
    return ReadColumnText(vars, c);
}

FunctionReading ReadFunctionText(const std::string& text)
{
    const Text t = Decode(text);
    const auto colon = std::find_if(t.begin(), t.end(), IsColon);
    if (colon == t.end())
        return Fail("Нет двоеточия после числа переменных в " + Quoted(t) + FormHint);

    // The number of variables.
    Text head(t.begin(), colon);
    while (!head.empty() && IsBlank(head.back()))
        head.pop_back();
    head.erase(head.begin(), std::find_if_not(head.begin(), head.end(), IsBlank));
    if (head.empty())
        return Fail(std::string("Не указано число переменных") + FormHint);
    int vars = 0;
    for (char32_t c : head) {
        if (!IsDigit(c))
            return Fail("Непонятное число переменных " + Quoted(head) + FormHint);
        vars = std::min(vars * 10 + DigitValue(c), 1000);
    }
    if (vars < MinVars || vars > MaxVars)
        return Fail("Число переменных " + Shown(head) + " вне диапазона " + std::to_string(MinVars) + "–" +
                    std::to_string(MaxVars));

    // The part marker "d:" (any case, also the Cyrillic д) before the don't-cares.
    const Text rest(colon + 1, t.end());
    const auto marker = std::find_if(rest.begin(), rest.end(), IsColon);
    if (marker == rest.end()) {
        if (LooksLikeColumn(vars, rest))
            return ReadColumnText(vars, rest);
        return ReadSetNumbersText(vars, rest, Text());
    }
    size_t d = size_t(marker - rest.begin());
    while (d > 0 && IsBlank(rest[d - 1]))
        --d;
    const bool isMarker = d > 0 && (rest[d - 1] == 'd' || rest[d - 1] == 'D' || rest[d - 1] == 0x0434 ||
                                    rest[d - 1] == 0x0414) &&
                          (d == 1 || IsSeparator(rest[d - 2]));
    if (!isMarker) {
        size_t from = d;
        while (from > 0 && !IsSeparator(rest[from - 1]))
            --from;
        Text item = rest.substr(from, d - from);
        item.push_back(*marker);
        return Fail("Непонятная запись " + Quoted(item) +
                    ": безразличные наборы пишутся после единичных так: «; d: 2, 3»");
    }
    return ReadSetNumbersText(vars, rest.substr(0, d - 1), Text(marker + 1, rest.end()));
}

// ---- Writing ------------------------------------------------------------------------------

std::string SetNumbersText(const std::vector<uint32_t>& sets)
{
    std::string out;
    size_t i = 0;
    while (i < sets.size()) {
        size_t j = i + 1;
        while (j < sets.size() && sets[j] == sets[j - 1] + 1)
            ++j;
        if (!out.empty())
            out += ", ";
        if (j - i >= 3) {
            out += std::to_string(sets[i]) + "–" + std::to_string(sets[j - 1]);
        } else {
            j = i + 1;
            out += std::to_string(sets[i]);
        }
        i = j;
    }
    return out;
}

std::string FunctionText(const Function& f)
{
    std::string out = std::to_string(f.vars) + ": " + SetNumbersText(f.ones);
    if (!f.dontCares.empty())
        out += "; d: " + SetNumbersText(f.dontCares);
    return out;
}

std::string TruthColumnText(const Function& f)
{
    std::string out(size_t(1) << f.vars, '0');
    for (uint32_t s : f.ones)
        out[s] = '1';
    for (uint32_t s : f.dontCares)
        out[s] = '-';
    return out;
}

bool FitsGrid(const FunctionReading& r, std::string* why)
{
    auto no = [why](std::string reason) {
        if (why)
            *why = std::move(reason);
        return false;
    };
    if (!r.ok)
        return no(r.message);
    const Function& f = r.function;
    const size_t entered = r.entered.size();
    if (!f.dontCares.empty() || entered < size_t(GridMinSets) || entered > size_t(GridMaxSets)) {
        if (f.ones.empty() || f.ones.size() + f.dontCares.size() == f.Sets())
            return no("функция — константа");
        if (!f.dontCares.empty())
            return no("есть безразличные наборы");
        return no(entered > size_t(GridMaxSets) ? "больше 20 наборов" : "меньше 2 наборов");
    }
    if (why)
        why->clear();
    return true;
}

}  // namespace method
