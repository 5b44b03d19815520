#include "FunctionText.h"

#include "Characters.h"
#include "Formula.h"

#include <algorithm>
#include <string_view>

namespace method {

namespace {

bool IsSeparator(char32_t c) { return IsBlank(c) || IsComma(c); }

bool IsDigit(char32_t c) { return DigitValue(c) >= 0; }

// A column character: 0, 1, or a don't-care (a dash, x, X — also the Cyrillic х, Х that the
// Russian keyboard layout gives — or *). Returns '0', '1', '-' or 0.
char ColumnValue(char32_t c)
{
    const int d = DigitValue(c);
    if (d == 0 || d == 1)
        return char('0' + d);
    if (IsDash(c) || IsLetterX(c) || c == '*')
        return '-';
    return 0;
}

// ---- Messages -----------------------------------------------------------------------------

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
    return Utf8(t);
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
    // One pass: a run of blanks is looked at once, as a whole.
    for (size_t i = 0; i < text.size();) {
        if (!IsBlank(text[i])) {
            joined.push_back(text[i++]);
            continue;
        }
        size_t j = i;
        while (j < text.size() && IsBlank(text[j]))
            ++j;
        const bool nextToDash = (!joined.empty() && IsDash(joined.back())) || (j < text.size() && IsDash(text[j]));
        if (!nextToDash)
            joined.append(text, i, j - i);
        i = j;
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
        r.message = (repeated.size() == 1 ? "Набор " : "Наборы ") + SetList(repeated, 10) +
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

FunctionReading FromFormula(const std::string& text)
{
    FormulaReading f = ReadFormula(text);
    if (!f.ok)
        return Fail(f.message);
    FunctionReading r;
    r.ok = true;
    r.function = f.function;
    r.entered = f.function.ones;
    r.formula = std::move(f.parenthesised);
    r.tree = std::move(f.formula);
    return r;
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
    if (colon == t.end() && LooksLikeFormula(text))
        return FromFormula(text);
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

    const Text rest(colon + 1, t.end());
    if (!LooksLikeColumn(vars, rest) && LooksLikeFormula(Utf8(rest)))
        return FromFormula(text);

    // The part marker "d:" (any case, also the Cyrillic д) before the don't-cares.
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
