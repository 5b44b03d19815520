/*
 * Turns typed text into a Boolean function of 2 to 8 variables and writes such a function back as
 * set numbers or as a truth column. ReadFunctionText decides which notation it was given by
 * testing the forms in a fixed order, so moving a test changes what ambiguous text means;
 * ReadSetNumbers and ReadTruthColumn serve input whose form is already known. Number lists,
 * columns and Σ/Π notation all end in Assemble, which sorts, merges repeats and rejects
 * contradictions, while formulas and constants fill the reading directly. Failures travel as a
 * TextError whose position counts decoded characters rather than bytes, and Fail turns it into a
 * reading with ok left false.
 */
#include "FunctionText.h"

#include "Characters.h"
#include "Formula.h"
#include "Reader.h"

#include <algorithm>
#include <string_view>

namespace method {

namespace {

bool IsSeparator(char32_t c) { return IsBlank(c) || IsComma(c); }

bool IsDigit(char32_t c) { return DigitValue(c) >= 0; }

// A column character: 0, 1, or a dash for a don't-care. Returns '0', '1', '-' or 0.
char ColumnValue(char32_t c)
{
    const int d = DigitValue(c);
    if (d == 0 || d == 1)
        return char('0' + d);
    if (IsDash(c))
        return '-';
    // This is the NUL character, not '0', so a caller can test the result as a condition and still
    // accept a zero in the column.
    return 0;
}

// ---- Messages -----------------------------------------------------------------------------

// The message with its first letter in lower case (the messages start with a Cyrillic or
// Latin capital), for a prefix.
std::string LowerFirst(const std::string& m)
{
    // Works on decoded characters because a Cyrillic letter takes two bytes in UTF-8. In both
    // alphabets handled here the small letter lies 0x20 above the capital.
    Text t = Decode(m);
    if (!t.empty()) {
        if (t[0] >= 0x410 && t[0] <= 0x42F)
            t[0] += 0x20;
        else if (t[0] >= 'A' && t[0] <= 'Z')
            t[0] += 0x20;
    }
    return Utf8(t);
}

// Put before an error from the don't-care list, so the learner can tell it from the same error in
// the list of ones.
const char* const DontCaresPart = "Безразличные наборы";

// The message is the bare sentence without a position. FromFormula and the head check in
// ReadFunctionText replace it afterwards with one that names the position. The message must be
// copied before the error is moved from.
FunctionReading Fail(TextError e)
{
    FunctionReading r;
    r.message = e.message;
    r.error = std::move(e);
    return r;
}

// Position 0 with length 0 is used where the complaint concerns the input as a whole, such as a
// set listed in two places.
TextError Error(size_t position, size_t length, std::string message) { return {position, length, std::move(message)}; }

// ---- Set numbers ------------------------------------------------------------------------

// Reads a list of set numbers and ranges, text[from, to), into `sets` (in order, repeats
// kept); an empty message means it read. Positions are those in `text`.
TextError ReadList(int vars, const Text& text, size_t from, size_t to, std::vector<uint32_t>& sets)
{
    // The largest set number, 7 for 3 variables. Values are held to this limit, which is what lets
    // Assemble index its arrays by them without a check of its own.
    const uint32_t top = (1u << vars) - 1;
    // A range may have blanks around its dash: "5 - 7" is "5-7". Blanks next to a dash go;
    // `at` keeps where each character kept is in the text.
    Text joined;
    // Parallel to joined: at[k] is the place in the text of joined[k]. The two must grow together,
    // since error positions are translated through it. "5 - 7" becomes "5-7" with at = 0, 2, 4, so
    // the item is reported as 5 characters long, not 3.
    std::vector<size_t> at;
    joined.reserve(to - from);
    at.reserve(to - from);
    // One pass: a run of blanks is looked at once, as a whole.
    for (size_t i = from; i < to;) {
        if (!IsBlank(text[i])) {
            at.push_back(i);
            joined.push_back(text[i++]);
            continue;
        }
        size_t j = i;
        while (j < to && IsBlank(text[j]))
            ++j;
        // The test looks at both sides of the run: at the last kept character for "5- 7" and at
        // the next one for "5 -7". Other blanks are kept because they separate numbers, so "5 7"
        // stays two items.
        const bool nextToDash = (!joined.empty() && IsDash(joined.back())) || (j < to && IsDash(text[j]));
        if (!nextToDash)
            for (size_t k = i; k < j; ++k) {
                at.push_back(k);
                joined.push_back(text[k]);
            }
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
        // An item is a stretch without separators. Empty items cannot arise, because separators
        // are skipped one by one above; "1,,2" therefore reads as 1 and 2, and a list of
        // separators alone reads as empty.
        const Text item = joined.substr(i, end - i);
        const size_t itemAt = at[i], itemLength = at[end - 1] + 1 - at[i];
        i = end;

        // digits, or digits dash digits
        struct Number {
            // The digits are kept as typed for the messages, because value stops growing once the
            // number is known to be too large.
            Text digits;
            uint32_t value = 0;
            bool tooLarge = false;
            size_t begin = 0, end = 0;  // in item
        } a, b;
        size_t k = 0;
        // Both calls share k, so the second number starts where the first stopped. Digits past the
        // limit are still consumed but no longer multiplied in, which keeps a number of any length
        // from overflowing.
        auto number = [&](Number& n) {
            n.begin = k;
            while (k < item.size() && IsDigit(item[k])) {
                n.digits.push_back(item[k]);
                if (!n.tooLarge) {
                    n.value = n.value * 10 + uint32_t(DigitValue(item[k]));
                    if (n.value > top)
                        n.tooLarge = true;
                }
                ++k;
            }
            n.end = k;
            return !n.digits.empty();
        };
        bool good = number(a);
        const bool range = good && k < item.size() && IsDash(item[k]);
        if (range) {
            ++k;
            good = number(b);
        }
        // Catches a missing number ("5-", "-5") and leftovers after a complete one ("5-7-9",
        // "5a"). The form is checked before the size, so a malformed item is never reported as out
        // of range.
        if (!good || k != item.size())
            return Error(itemAt, itemLength,
                         "Непонятная запись " + Quoted(item) + ": ожидаются номера наборов и диапазоны, например " +
                             (top >= 7 ? "0, 1, 5–7" : "0, 2–3"));
        for (const Number* n : {&a, &b})
            if (n->tooLarge) {
                // The index i has already moved to the end of the item, so end - item.size() is
                // the item's start in joined. For "5 - 9" with 3 variables the 9 is at index 2 of
                // the item, and at[2] = 4 gives position 4, length 1: only the faulty number is
                // marked, not the range.
                const size_t p = at[end - item.size() + n->begin], q = at[end - item.size() + n->end - 1] + 1;
                return Error(p, q - p,
                             "Номер " + Shown(n->digits) + " вне диапазона 0–" + std::to_string(top) + " для " +
                                 std::to_string(vars) + " переменных");
            }
        if (!range) {
            sets.push_back(a.value);
            continue;
        }
        // Equal ends are allowed and give one set. Both ends are within the limit by now, so the
        // loop below adds at most 256 numbers and its counter cannot wrap.
        if (a.value > b.value)
            return Error(itemAt, itemLength, "Диапазон " + Shown(a.digits) + "–" + Shown(b.digits) + ": начало больше конца");
        for (uint32_t v = a.value; v <= b.value; ++v)
            sets.push_back(v);
    }
    return {};
}

// The reading of ones and don't-cares given as lists; the lists read.
FunctionReading Assemble(int vars, std::vector<uint32_t> entered, const std::vector<uint32_t>& dontCares)
{
    // Expects set numbers below 2^vars in both lists. Going through flag arrays indexed by set
    // number gives the ascending, distinct lists that Function requires, whatever the order of
    // entry.
    const uint32_t count = 1u << vars;
    std::vector<uint8_t> one(count, 0), dc(count, 0);
    // Counts up to 2 and stays there: only "once" and "more than once" matter, and an unbounded
    // count would wrap in 8 bits after enough repeats.
    for (uint32_t s : entered)
        one[s] = uint8_t(std::min(one[s] + 1, 2));
    // A set cannot be both 1 and undefined, so the overlap is an error. A set repeated among the
    // don't-cares alone is merged without a message.
    for (uint32_t s : dontCares)
        if (one[s])
            return Fail(Error(0, 0, "Набор " + std::to_string(s) + " указан и среди единичных, и среди безразличных"));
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
    // The list as typed, in its order and with repeats, is kept beside the function. For "3, 1, 3"
    // entered is 3, 1, 3 while ones is 1, 3.
    r.entered = std::move(entered);
    if (!repeated.empty()) {
        // Repeats are a remark, not an error: ok stays true with a message present, so success has
        // to be judged by ok and not by an empty message.
        r.message = (repeated.size() == 1 ? "Набор " : "Наборы ") + SetList(repeated, 10) +
                    (repeated.size() == 1 ? " указан повторно" : " указаны повторно");
        // FitsGrid looks at ok, function and entered, so all three must be filled in before this
        // call.
        r.message += FitsGrid(r, nullptr) ? ": повторы войдут в СДНФ как отдельные конъюнкции"
                                          : ", в функции каждый учтён один раз";
    }
    return r;
}

bool IsBlankText(const Text& t)
{
    // Also true for an empty text, so the callers need no separate test for it.
    return std::all_of(t.begin(), t.end(), IsBlank);
}

std::string VarsError(int vars)
{
    return "Число переменных " + std::to_string(vars) + " вне диапазона " + std::to_string(MinVars) + "–" +
           std::to_string(MaxVars);
}

// Ones in t[onesFrom, onesTo), don't-cares in d[dcFrom, dcTo) (d may be t).
FunctionReading ReadSetNumbersText(int vars, const Text& t, size_t onesFrom, size_t onesTo, const Text& d, size_t dcFrom,
                                   size_t dcTo)
{
    // The ones are read first, so with errors in both lists theirs is reported. When d is a
    // different text from t, an error in the don't-cares carries a position in d; the prefix on
    // its message tells which.
    std::vector<uint32_t> entered, dc;
    TextError error = ReadList(vars, t, onesFrom, onesTo, entered);
    if (!error.message.empty())
        return Fail(error);
    error = ReadList(vars, d, dcFrom, dcTo, dc);
    if (!error.message.empty()) {
        error.message = std::string(DontCaresPart) + ": " + LowerFirst(error.message);
        return Fail(error);
    }
    return Assemble(vars, std::move(entered), dc);
}

// ---- Truth column -------------------------------------------------------------------------

FunctionReading ReadColumnText(int vars, const Text& column, size_t from)
{
    const uint32_t length = 1u << vars;
    std::vector<uint32_t> ones, dc;
    // Counts the column's characters without blanks, so it is the set number, while i is the place
    // in the text. "01 10" for 2 variables gives ones 1 and 2.
    uint32_t at = 0;
    for (size_t i = from; i < column.size(); ++i) {
        const char32_t c = column[i];
        if (IsBlank(c))
            continue;
        const char v = ColumnValue(c);
        if (!v)
            return Fail(Error(i, 1, "В столбце только 0, 1 и - (безразличный набор), а на месте " + std::to_string(at + 1) +
                                        " встретилось " + Quoted(Text(1, c))));
        if (at < length) {
            if (v == '1')
                ones.push_back(at);
            else if (v == '-')
                dc.push_back(at);
        }
        // Counting goes on past the expected length, with nothing more stored, so that the message
        // can name the real number of characters. A wrong character anywhere is reported ahead of
        // a wrong length.
        ++at;
    }
    if (at != length)
        return Fail(Error(from, column.size() - from,
                          "Столбец для " + std::to_string(vars) + " переменных — " + std::to_string(length) +
                              " знаков, а введено " + std::to_string(at)));
    return Assemble(vars, std::move(ones), dc);
}

// Whether t[from…] is meant as a column: blanks aside, exactly 2^n characters 0, 1, -, no
// comma or semicolon, and no range that reads as set numbers.
bool LooksLikeColumn(int vars, const Text& t, size_t from)
{
    size_t count = 0;
    bool hasRange = false;
    char32_t previous = 0;  // the last character that is not a blank
    bool dashAfterDigit = false;
    for (size_t i = from; i < t.size(); ++i) {
        const char32_t c = t[i];
        if (IsBlank(c))
            continue;
        // A comma ends the matter here, so "0,1,1,0" is a list of sets, while "0 1 1 0" for 2
        // variables passes as a column.
        if (!ColumnValue(c))
            return false;
        ++count;
        // Blanks do not reset the previous character, so "0 - 1" counts as a range just like
        // "0-1".
        if (IsDigit(c) && dashAfterDigit)
            hasRange = true;
        dashAfterDigit = IsDash(c) && IsDigit(previous);
        previous = c;
    }
    if (count != (size_t(1) << vars))
        return false;
    if (!hasRange)
        return true;
    // The right number of characters with a digit, dash, digit inside fits both forms, so the list
    // reader decides. For 2 variables "0-1 1" reads as sets 0, 1, 1 and is not a column, while
    // "0-11" fails as a range, since 11 is above 3, and is taken as a column.
    return !ReadSetNumbersText(vars, t, from, t.size(), Text(), 0, 0).ok;
}

FunctionReading FromFormula(const std::string& text)
{
    // Takes the whole text, with any "4:" or "f(…) =" at its start, because ReadFormula reads the
    // head itself and error positions must count from the start of the text.
    FormulaReading f = ReadFormula(text);
    if (!f.ok) {
        FunctionReading r = Fail(f.error);
        r.message = f.message;
        return r;
    }
    FunctionReading r;
    r.ok = true;
    r.function = f.function;
    // A formula has no typed list of sets, so its ones stand in for it, which lets FitsGrid count
    // them as it does for the other forms.
    r.entered = f.function.ones;
    r.formula = std::move(f.parenthesised);
    r.tree = std::move(f.formula);
    r.names = std::move(f.names);
    return r;
}

const char* const FormHint = ": ожидается «число переменных: номера наборов», например 3: 0, 1, 2, 5-7";

// ---- Course notation ----------------------------------------------------------------------

char32_t Lower(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    // Ё lies outside the contiguous run А–Я and needs its own mapping.
    if (c == 0x401)
        return 0x451;
    return c;
}

// Whether t[i…] starts with `word` (lower case, UTF-8), any case; i then after it.
bool Word(const Text& t, size_t& i, const char* word)
{
    // Needs i no greater than t.size(), or the unsigned subtraction wraps. On a mismatch i is left
    // alone, so a caller can go on to try another form. Only a prefix is compared: what follows
    // the word is for the caller to check.
    const Text w = Decode(word);
    if (t.size() - i < w.size())
        return false;
    for (size_t k = 0; k < w.size(); ++k)
        if (Lower(t[i + k]) != w[k])
            return false;
    i += w.size();
    return true;
}

bool IsSigma(char32_t c) { return c == 0x3A3 || c == 0x2211; }
bool IsPi(char32_t c) { return c == 0x3A0 || c == 0x220F; }
bool IsLetterD(char32_t c) { return c == 'd' || c == 'D' || c == 0x434 || c == 0x414; }

size_t SkipBlanks(const Text& t, size_t i)
{
    while (i < t.size() && IsBlank(t[i]))
        ++i;
    return i;
}

// What a part of the course notation gives.
enum class Part { None, Ones, Zeros, DontCares };

// The part marker at t[i…]: Σ, ∑, Σm, m (ones), Π, ∏, ΠM, M (zeros), d, Σd (don't-cares)
// before "(", or d or «безразличные» before ":"; i then after it.
Part Marker(const Text& t, size_t& i)
{
    // Works on a copy of the position; i changes only when a marker is recognised, and callers
    // rely on it staying put otherwise.
    size_t k = i;
    Part p = Part::None;
    if (k < t.size() && IsSigma(t[k])) {
        ++k;
        p = Part::Ones;
        // After a Σ or Π the list is not required here, so "Σ 1, 3" still counts as course
        // notation and gets ReadCourse's message about the missing parentheses. A bare letter is
        // held to stricter rules, because it may be a variable.
        if (k < t.size() && t[k] == 'm')
            ++k;
        else if (k < t.size() && IsLetterD(t[k])) {
            ++k;
            p = Part::DontCares;
        }
    } else if (k < t.size() && IsPi(t[k])) {
        ++k;
        p = Part::Zeros;
        if (k < t.size() && (t[k] == 'M' || t[k] == 'm'))
            ++k;
    } else if (k < t.size() && (t[k] == 'm' || t[k] == 'M' || IsLetterD(t[k]))) {
        // For a bare letter the case matters, m for ones and M for zeros; after Π either case is
        // accepted.
        p = t[k] == 'm' ? Part::Ones : t[k] == 'M' ? Part::Zeros : Part::DontCares;
        ++k;
        const size_t after = SkipBlanks(t, k);
        if (p == Part::DontCares && after < t.size() && IsColon(t[after])) {
            i = k;  // "; d: 2, 7", as after set numbers
            return p;
        }
        if (after == t.size() || t[after] != '(')
            return Part::None;  // a variable d, not a list
        // Numbers inside the parentheses mean a list, a letter means a product. The scan stops at
        // the first closing parenthesis, so "d(1, 2)" is a marker and "d(a ∨ b)" is left to the
        // formula reader.
        for (size_t j = after + 1; j < t.size() && t[j] != ')'; ++j)
            if ((t[j] >= 'a' && t[j] <= 'z') || (t[j] >= 'A' && t[j] <= 'Z') || IsLetterX(t[j]))
                return Part::None;  // d(a ∨ b): the formula d·(a ∨ b)
    } else if (Word(t, k, "безразличн")) {
        // The stem has matched, and this skips whatever ending the word has, so any grammatical
        // form is accepted as long as a colon follows.
        while (k < t.size() && ((t[k] >= 0x430 && t[k] <= 0x44F) || t[k] == 0x451 || (t[k] >= 0x410 && t[k] <= 0x42F)))
            ++k;
        const size_t after = SkipBlanks(t, k);
        if (after == t.size() || !IsColon(t[after]))
            return Part::None;
        p = Part::DontCares;
    }
    if (p != Part::None)
        i = k;
    return p;
}

bool StartsCourse(const Text& t, size_t i)
{
    // The position is a copy, so this is a pure test, and the caller still has to read the marker
    // itself.
    i = SkipBlanks(t, i);
    return Marker(t, i) != Part::None;
}

// "Σ(1, 3, 5) + d(2, 7)", "ΠM(0, 4), d(2)", "m(1, 3); безразличные: 7" at t[from…].
FunctionReading ReadCourse(int vars, const Text& t, size_t from)
{
    std::vector<uint32_t> ones, zeros, dc;
    // The flags record that a part was written, which an empty list would not show: "Π()" means no
    // zeros and so gives the constant 1, while a text with only d(…) has no ones.
    bool anyOnes = false, anyZeros = false;
    size_t i = from;
    while (true) {
        // The signs joining the parts are skipped without being checked, so "Σ(1) + d(2)", "Σ(1) ∨
        // d(2)" and "Σ(1), d(2)" read alike.
        while (i < t.size() && (IsBlank(t[i]) || IsComma(t[i]) || t[i] == '+' || t[i] == 0x2228))
            ++i;
        if (i == t.size())
            break;
        const size_t begin = i;
        const Part p = Marker(t, i);
        if (p == Part::None) {
            size_t end = i;
            while (end < t.size() && !IsSeparator(t[end]))
                ++end;
            return Fail(Error(begin, end - begin,
                              "Непонятная запись " + Quoted(t.substr(begin, end - begin)) +
                                  ": ожидается Σ(…) — единицы, Π(…) — нули или d(…) — безразличные наборы"));
        }
        const size_t markerEnd = i;
        i = SkipBlanks(t, i);
        size_t listFrom = 0, listTo = 0;
        if (i < t.size() && t[i] == '(') {
            listFrom = ++i;
            while (i < t.size() && t[i] != ')')
                ++i;
            if (i == t.size())
                return Fail(Error(listFrom - 1, 1, "Скобка «(» после " + Quoted(t.substr(begin, listFrom - 1 - begin)) +
                                                        " не закрыта"));
            listTo = i++;
        } else if (i < t.size() && IsColon(t[i]) && p == Part::DontCares) {
            // With a colon there is no closing sign, so the don't-cares take the rest of the text
            // and nothing can follow them.
            listFrom = ++i;
            listTo = i = t.size();
        } else {
            return Fail(Error(begin, markerEnd - begin, "После " + Quoted(t.substr(begin, markerEnd - begin)) +
                                                    " ожидается список наборов в скобках, например Σ(1, 3, 5)"));
        }
        // Several parts of one kind add to the same list, so "Σ(1) + Σ(3)" equals "Σ(1, 3)".
        std::vector<uint32_t>& into = p == Part::Ones ? ones : p == Part::Zeros ? zeros : dc;
        (p == Part::Ones ? anyOnes : p == Part::Zeros ? anyZeros : anyOnes) |= p != Part::DontCares;
        TextError e = ReadList(vars, t, listFrom, listTo, into);
        if (!e.message.empty()) {
            if (p == Part::DontCares)
                e.message = std::string(DontCaresPart) + ": " + LowerFirst(e.message);
            else if (p == Part::Zeros)
                e.message = "Нули: " + LowerFirst(e.message);
            return Fail(e);
        }
        if (anyOnes && anyZeros)
            return Fail(Error(begin, i - begin, "Функция задаётся либо единицами Σ(…), либо нулями Π(…), не тем и другим сразу"));
    }
    if (!anyZeros)
        return Assemble(vars, std::move(ones), dc);
    const uint32_t count = 1u << vars;
    std::vector<uint8_t> zero(count, 0), dontCare(count, 0);
    for (uint32_t s : zeros)
        zero[s] = 1;
    for (uint32_t s : dc) {
        // Must be checked here: the ones built below leave out the don't-cares, so Assemble could
        // not notice the clash.
        if (zero[s])
            return Fail(Error(0, 0, "Набор " + std::to_string(s) + " указан и среди нулей, и среди безразличных"));
        dontCare[s] = 1;
    }
    // What is neither zero nor undefined is one. For 2 variables "Π(0), d(3)" gives ones 1 and 2.
    // Set numbers repeated among the zeros merge in the flags and cause no remark.
    std::vector<uint32_t> rest;
    for (uint32_t s = 0; s < count; ++s)
        if (!zero[s] && !dontCare[s])
            rest.push_back(s);
    return Assemble(vars, std::move(rest), dc);
}

// "константа 0", "константа 1": the word at t[word…], read up to i.
FunctionReading ReadConstant(int vars, const Text& t, size_t word, size_t i)
{
    i = SkipBlanks(t, i);
    const int d = i < t.size() ? DigitValue(t[i]) : -1;
    // Nothing but blanks may follow the digit, so "константа 10" is an error. The i + 1 is in
    // range because d is 0 or 1 only when a character was there.
    if ((d == 0 || d == 1) && SkipBlanks(t, i + 1) == t.size()) {
        FunctionReading r;
        r.ok = true;
        r.function.vars = vars;
        if (d == 1)
            for (uint32_t s = 0; s < (1u << vars); ++s)
                r.function.ones.push_back(s);
        r.entered = r.function.ones;
        return r;
    }
    return Fail(Error(word, t.size() - word, "После слова «константа» пишется 0 или 1: «3: константа 0»"));
}

}  // namespace

// ---- Reading ------------------------------------------------------------------------------

std::string SetNumbersExample(int vars) { return vars <= 2 ? "0, 1, 3" : "0, 1, 2, 5–7"; }

FunctionReading ReadSetNumbers(int vars, const std::string& ones, const std::string& dontCares)
{
    // The range is checked before anything else, since the readers compute 1 << vars and size
    // arrays by it.
    if (vars < MinVars || vars > MaxVars)
        return Fail(Error(0, 0, VarsError(vars)));
    const Text o = Decode(ones), d = Decode(dontCares);
    // Only both fields being blank is an error. Ones left blank with don't-cares present are
    // accepted and give a function without ones.
    if (IsBlankText(o) && IsBlankText(d))
        return Fail(Error(0, 0, "Введите номера наборов, например " + SetNumbersExample(vars)));
    return ReadSetNumbersText(vars, o, 0, o.size(), d, 0, d.size());
}

FunctionReading ReadTruthColumn(int vars, const std::string& column)
{
    if (vars < MinVars || vars > MaxVars)
        return Fail(Error(0, 0, VarsError(vars)));
    const Text c = Decode(column);
    if (IsBlankText(c))
        return Fail(Error(0, 0, "Введите столбец из " + std::to_string(1u << vars) + " знаков 0, 1 или - (безразличный набор)"));
    return ReadColumnText(vars, c, 0);
}

FunctionReading ReadFunctionText(const std::string& text)
{
    const Text t = Decode(text);
    int vars = 0;
    size_t from = 0;
    const FunctionHead head = ReadFunctionHead(t, 0);
    if (!head.error.message.empty()) {
        TextError e = head.error;
        FunctionReading r = Fail(e);
        r.message = "Позиция " + std::to_string(e.position + 1) + ": " + e.message;
        return r;
    }
    const auto colon = std::find_if(t.begin(), t.end(), IsColon);
    if (head.found) {
        vars = head.vars;
        from = head.end;
    } else if (colon == t.end() || StartsCourse(t, 0)) {
        const size_t word = SkipBlanks(t, 0);
        // Word moves its position, so it gets a copy and word keeps the start for the error. A
        // constant without a stated number of variables gets the smallest, 2.
        if (size_t w = word; Word(t, w, "константа"))
            return ReadConstant(MinVars, t, word, w);
        // Has to come before the formula test, since the parentheses of "Σ(1)" would pass for
        // those of a formula. The number of variables cannot be derived from a list, so it is
        // demanded.
        if (StartsCourse(t, 0))
            return Fail(Error(SkipBlanks(t, 0), 1,
                              "Не указано число переменных: «4: Σ(0, 1, 3)» или «f(x1, x2, x3, x4) = Σ(0, 1, 3)»"));
        if (LooksLikeFormula(text))
            return FromFormula(text);
        std::string message = "Нет двоеточия после числа переменных в " + Quoted(t) + FormHint;
        const size_t d = SkipBlanks(t, 0);
        if (d < t.size() && (DigitValue(t[d]) == 0 || DigitValue(t[d]) == 1) && SkipBlanks(t, d + 1) == t.size())
            message += "; константа — «3: константа " + std::to_string(DigitValue(t[d])) + "» или «f = " +
                       std::to_string(DigitValue(t[d])) + "»";
        return Fail(Error(0, t.size(), message));
    } else {
        // The number of variables.
        size_t a = 0, b = size_t(colon - t.begin());
        while (a < b && IsBlank(t[a]))
            ++a;
        while (b > a && IsBlank(t[b - 1]))
            --b;
        const Text count = t.substr(a, b - a);
        if (count.empty())
            return Fail(Error(a, 0, std::string("Не указано число переменных") + FormHint));
        for (char32_t c : count) {
            if (!IsDigit(c))
                return Fail(Error(a, b - a, "Непонятное число переменных " + Quoted(count) + FormHint));
            // Capped at 1000 so that a long run of digits cannot overflow the int; the cap is
            // still far outside the range, and the message shows the digits as typed.
            vars = std::min(vars * 10 + DigitValue(c), 1000);
        }
        if (vars < MinVars || vars > MaxVars)
            return Fail(Error(a, b - a, "Число переменных " + Shown(count) + " вне диапазона " + std::to_string(MinVars) +
                                            "–" + std::to_string(MaxVars)));
        from = size_t(colon - t.begin()) + 1;
    }

    size_t p = SkipBlanks(t, from);
    // The number is 0 when the head gives none, as with "f =". A constant then falls back to 2
    // variables, while the course notation below refuses, having no range to check its sets
    // against.
    if (size_t w = p; Word(t, w, "константа"))
        return ReadConstant(vars ? vars : MinVars, t, p, w);
    if (StartsCourse(t, p)) {
        if (!vars)
            return Fail(Error(p, 1, "Не указано число переменных: «f(x1, x2, x3, x4) = Σ(0, 1, 3)» или «4: Σ(0, 1, 3)»"));
        return ReadCourse(vars, t, p);
    }
    // After a head such as "f(x1, x2) =" only a constant, the course notation or a formula is
    // accepted; bare set numbers and columns need the "n:" form.
    if (head.found)
        return FromFormula(text);

    // The column test goes first because a dash is also a sign of negation: a text of exactly 2^n
    // characters 0, 1 and - is thereby kept from being read as an expression.
    if (!LooksLikeColumn(vars, t, from) && LooksLikeExpression(t, from))
        return FromFormula(text);

    // The part marker "d:" (any case, also the Cyrillic д) or «безразличные:» before the
    // don't-cares.
    const auto markerAt = std::find_if(t.begin() + std::ptrdiff_t(from), t.end(), IsColon);
    if (markerAt == t.end()) {
        if (LooksLikeColumn(vars, t, from))
            return ReadColumnText(vars, t, from);
        return ReadSetNumbersText(vars, t, from, t.size(), Text(), 0, 0);
    }
    // Walks back from the colon to the start of the marker. In "3: 0, 1; d: 2" the colon is at 10
    // and m stops at 9, so the ones are read from [2, 9) and the don't-cares from [11, 13); the
    // semicolon left in the first part is just a separator.
    const size_t marker = size_t(markerAt - t.begin());
    size_t d = marker;
    while (d > from && IsBlank(t[d - 1]))
        --d;
    size_t m = d;  // the marker's first character
    if (m > from && IsLetterD(t[m - 1]))
        --m;
    else
        while (m > from && ((t[m - 1] >= 0x430 && t[m - 1] <= 0x44F) || (t[m - 1] >= 0x410 && t[m - 1] <= 0x42F)))
            --m;
    size_t w = m;
    // The marker must stand at the start or after a separator, so the d in "5d: 2" is refused
    // instead of silently splitting the item.
    const bool isMarker = m < d && (m == from || IsSeparator(t[m - 1])) &&
                          (d - m == 1 || (Word(t, w, "безразличн") && w <= d));
    if (!isMarker) {
        size_t begin = d;
        while (begin > from && !IsSeparator(t[begin - 1]))
            --begin;
        Text item = t.substr(begin, d - begin);
        // The quoted item leaves out blanks before the colon, while the marked stretch of text
        // includes them.
        item.push_back(t[marker]);
        return Fail(Error(begin, marker + 1 - begin,
                          "Непонятная запись " + Quoted(item) +
                              ": безразличные наборы пишутся после единичных так: «; d: 2, 3»"));
    }
    return ReadSetNumbersText(vars, t, from, m, t, marker + 1, t.size());
}

// ---- Writing ------------------------------------------------------------------------------

std::string SetNumbersText(const std::vector<uint32_t>& sets)
{
    // Expects ascending numbers, as in Function; only neighbours that differ by exactly 1 join
    // into a run.
    std::string out;
    size_t i = 0;
    while (i < sets.size()) {
        size_t j = i + 1;
        while (j < sets.size() && sets[j] == sets[j - 1] + 1)
            ++j;
        if (!out.empty())
            out += ", ";
        // A dash is used from three numbers on. For a run of two, j goes back to i + 1 and the
        // second is written on the next pass: 0, 1, 2, 5, 6 becomes "0–2, 5, 6".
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
    // Without ones the list after the colon is empty, and the don't-cares, if any, still follow
    // with their own marker.
    std::string out = std::to_string(f.vars) + ": " + SetNumbersText(f.ones);
    if (!f.dontCares.empty())
        out += "; d: " + SetNumbersText(f.dontCares);
    return out;
}

std::string TruthColumnText(const Function& f)
{
    // The index in the string is the set number, so ones 1 and 2 of 2 variables give "0110". The
    // numbers must be below 2^vars, as nothing here checks them.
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
    // Counts the sets as entered, repeats included, because each repeat takes a conjunction of its
    // own in the grid.
    const size_t entered = r.entered.size();
    if (!f.dontCares.empty() || entered < size_t(GridMinSets) || entered > size_t(GridMaxSets)) {
        // Reached only after the fit has failed, to choose the reason. A function without ones or
        // without zeros is named a constant first, as that says more than the count or the
        // don't-cares would.
        if (f.ones.empty() || f.ones.size() + f.dontCares.size() == f.Sets())
            return no("функция — константа");
        if (!f.dontCares.empty())
            return no("есть безразличные наборы");
        return no(entered > size_t(GridMaxSets) ? "больше 20 наборов" : "меньше 2 наборов");
    }
    // Clears a reason left from an earlier call, so an empty string goes with success.
    if (why)
        why->clear();
    return true;
}

}  // namespace method
