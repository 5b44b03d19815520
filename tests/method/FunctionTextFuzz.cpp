/*
 * Puts one input through the readers of functions, formulas and answers and aborts at the first
 * broken rule. The entry point at the end cuts the input into the forms the readers take and hands
 * each result to a check. A failed reading must have a short message and a place inside its text;
 * a good one must keep its invariants, and its written forms must read back to the same function.
 * The checks share a pointer to the current input, which has to be set before the first of them
 * runs because the failure report prints from it.
 */
#include "FunctionTextFuzz.h"

#include "Answer.h"
#include "Formula.h"
#include "FunctionText.h"
#include "Reader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace method;

namespace {

// Points at the entry point's local text, so it is valid only during one call.
const std::string* input = nullptr;

// Aborting makes the failure visible as a crash to whatever runs the target. The function does not
// return, so the checks after a call may rely on the condition it guarded.
[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "function text fuzz: %s: %s\ninput (%zu bytes, escaped):\n", what, detail.c_str(),
                 input->size());
    for (size_t i = 0; i < input->size() && i < 2000; ++i) {
        const auto c = uint8_t((*input)[i]);
        // A backslash is escaped as well, so every backslash in the output begins an escape and
        // the bytes can be restored from it. At most the first 2000 bytes are printed, while the
        // header gives the full size.
        if (c >= 0x20 && c < 0x7F && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02x", c);
    }
    std::fputc('\n', stderr);
    std::abort();
}

// Walks from lead byte to lead byte, checking that each is followed by as many continuation bytes
// as it announces. An empty text passes.
bool ValidUtf8(const std::string& s)
{
    for (size_t i = 0; i < s.size();) {
        const auto b = uint8_t(s[i]);
        // For example E2 announces two more bytes, while a continuation byte such as 80 in this
        // place gives -1 and fails.
        const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        // The last announced byte must exist before the loop below reads it; a text cut inside a
        // character fails here.
        if (extra < 0 || (extra > 0 && i + size_t(extra) >= s.size()))
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((uint8_t(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += size_t(extra) + 1;
    }
    return true;
}

// The code points of a UTF-8 text as the readers count them.
size_t CodePoints(const std::string& s) { return Decode(s).size(); }

// An error's place lies inside the text (or just at its end).
void CheckPlace(const TextError& e, size_t length, const std::string& message)
{
    // The position is tested first, so the subtraction cannot wrap below zero, and no sum is
    // formed that could overflow.
    if (e.position > length || e.length > length - e.position)
        Fail("error place outside the text", message);
}

// A message is short whatever the input (items are quoted shortened) and prints cleanly.
void CheckMessage(const FunctionReading& r)
{
    // Only a failure has to have a message; a good reading may carry one too, and it meets the
    // same limits.
    if (!r.ok && r.message.empty())
        Fail("no message for an error", "");
    if (r.message.size() > 400 || !ValidUtf8(r.message))
        Fail("message too long or not UTF-8", r.message.substr(0, 400));
    for (char c : r.message)
        if (uint8_t(c) < 0x20)
            Fail("control character in the message", r.message);
}

// Checks either the error or the function. A failed reading ends after its place and sentence are
// checked, so its function is not looked at.
void CheckFunction(const FunctionReading& r, size_t length)
{
    CheckMessage(r);
    if (!r.ok) {
        CheckPlace(r.error, length, r.message);
        if (r.error.message.empty() || r.message.find(r.error.message) == std::string::npos)
            Fail("the error's sentence is not in the message", r.message);
        return;
    }
    if (!r.error.message.empty())
        Fail("an error in a good reading", r.error.message);
    const Function& f = r.function;
    if (f.vars < MinVars || f.vars > MaxVars)
        Fail("variables", std::to_string(f.vars));
    const uint32_t count = f.Sets();
    // Requiring strictly ascending numbers also rules out duplicates.
    for (const auto* list : {&f.ones, &f.dontCares})
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i] >= count || (i && (*list)[i] <= (*list)[i - 1]))
                Fail("sets not ascending or out of range", FunctionText(f));
    std::vector<uint32_t> both;
    // The intersection needs both lists sorted, which the loop above has just established.
    std::set_intersection(f.ones.begin(), f.ones.end(), f.dontCares.begin(), f.dontCares.end(),
                          std::back_inserter(both));
    if (!both.empty())
        Fail("a set both one and don't-care", FunctionText(f));
    // The entered numbers keep the order and repeats of the input, so a sorted copy without
    // repeats is compared: 5, 1, 5 must match the ones 1, 5.
    std::vector<uint32_t> entered = r.entered;
    std::sort(entered.begin(), entered.end());
    entered.erase(std::unique(entered.begin(), entered.end()), entered.end());
    if (entered != f.ones)
        Fail("entered sets are not the ones", FunctionText(f));
    std::string why;
    if (FitsGrid(r, &why) != (why.empty() && f.dontCares.empty() && r.entered.size() >= 2 && r.entered.size() <= 20))
        Fail("grid verdict", why);
}

// The first reading is known to be good; the second comes from its written text. The form names
// the writer in the report.
void Same(const FunctionReading& a, const FunctionReading& b, const char* form)
{
    if (!b.ok)
        Fail(form, "did not read back: " + b.message);
    if (a.function.vars != b.function.vars || a.function.ones != b.function.ones ||
        a.function.dontCares != b.function.dontCares)
        Fail(form, "read back differently: " + FunctionText(a.function) + " / " + FunctionText(b.function));
}

// Every good reading's written forms read back to the same function.
void RoundTrip(const FunctionReading& r, size_t length)
{
    // The invariants come first, so the writers below receive only a function that meets them.
    CheckFunction(r, length);
    if (!r.ok)
        return;
    Same(r, ReadFunctionText(FunctionText(r.function)), "FunctionText");
    Same(r, ReadTruthColumn(r.function.vars, TruthColumnText(r.function)), "TruthColumnText");
    // A function with neither ones nor don't-cares would leave both number fields empty, so it
    // skips this form.
    if (!r.entered.empty() || !r.function.dontCares.empty()) {
        FunctionReading back =
            ReadSetNumbers(r.function.vars, SetNumbersText(r.entered), SetNumbersText(r.function.dontCares));
        Same(r, back, "SetNumbersText");
        // The comparison above sees only the sorted ones; order and repeats of the entry need this
        // one.
        if (back.entered != r.entered)
            Fail("SetNumbersText", "entry order changed");
    }
}

// A formula: its error is one short line with a place inside the text; a good reading's
// parenthesised text and perfect DNF read back to the same function.
void CheckFormula(const std::string& text, int vars)
{
    // A count of 0 leaves the number of variables to the text; any other count must be the one the
    // good reading has.
    const FormulaReading r = ReadFormula(text, vars);
    // Borrows the other reading's type only to reuse the message check, which looks at nothing but
    // the success flag and the message.
    FunctionReading asFunction;
    asFunction.ok = r.ok;
    asFunction.message = r.message;
    CheckMessage(asFunction);
    if (!r.ok) {
        // This bound is in bytes and therefore loose for texts beyond ASCII; the check after it
        // measures the place in code points.
        if (r.errorBegin > r.errorEnd || r.errorEnd > text.size())
            Fail("formula error place", r.message);
        CheckPlace(r.error, CodePoints(text), r.message);
        return;
    }
    const Function& f = r.function;
    if (f.vars < MinVars || f.vars > MaxVars || (vars && f.vars != vars) || r.formula.nodes.empty())
        Fail("formula variables", r.parenthesised.substr(0, 200));
    for (size_t i = 0; i < f.ones.size(); ++i)
        if (f.ones[i] >= f.Sets() || (i && f.ones[i] <= f.ones[i - 1]))
            Fail("formula ones", r.parenthesised.substr(0, 200));
    // The count is passed on because the parenthesised text does not carry it. That text must also
    // read back to itself, letter for letter.
    const FormulaReading back = ReadFormula(r.parenthesised, f.vars);
    if (!back.ok || back.function.ones != f.ones || back.parenthesised != r.parenthesised)
        Fail("parenthesised formula did not read back", r.parenthesised.substr(0, 200) + " / " + back.message);
    // Only the ones are compared here, since the perfect DNF is usually written differently from
    // the formula.
    const FormulaReading perfect = ReadFormula(PerfectDnfFormula(f), f.vars);
    if (!perfect.ok || perfect.function.ones != f.ones)
        Fail("perfect DNF did not read back", perfect.message);
}

// An answer: it reads, with its terms inside the text, or fails at a place inside it; a DNF
// or CNF it reads is the same function as the formula of the same text.
void CheckAnswer(const std::string& text, int vars)
{
    // The count comes from an input byte and may be out of range; the shifts and the answer's
    // terms below assume a valid one.
    if (vars < MinVars || vars > MaxVars)
        return;
    const AnswerReading a = ReadAnswer(text, vars);
    FunctionReading asFunction;
    asFunction.ok = a.ok;
    asFunction.message = a.message;
    CheckMessage(asFunction);
    const size_t length = CodePoints(text);
    if (!a.ok) {
        CheckPlace(a.error, length, a.message);
        // The answer gives its place twice, counted from 1 and from 0, and the two must agree. A
        // failed answer must not leave terms behind.
        if (a.errorPosition != a.error.position + 1 || !a.terms.empty())
            Fail("answer error", a.message);
        return;
    }
    if (a.spans.size() != a.terms.size())
        Fail("answer spans", std::to_string(a.spans.size()));
    for (size_t i = 0; i < a.terms.size(); ++i) {
        // Each term has the span with the same index. A span is never empty, and its end is
        // exclusive, so it may equal the length.
        if (a.spans[i].first >= a.spans[i].second || a.spans[i].second > length)
            Fail("answer span outside the text", std::to_string(a.spans[i].first));
        // The value may set only bits that the mask has: with mask 5 it can be 0, 1, 4 or 5.
        if ((a.terms[i].value & ~a.terms[i].mask) != 0 || a.terms[i].mask >= (1u << vars))
            Fail("answer term", std::to_string(a.terms[i].mask));
    }
    const FormulaReading f = ReadFormula(text, vars);
    if (!f.ok)
        Fail("an answer that is not a formula", f.message);
    std::vector<uint32_t> ones;
    // In a DNF a set is a one when some term covers it. In a CNF the terms cover the zeros, so a
    // set is a one when none does: x1 ∨ x2 covers only set 0 and leaves 1, 2 and 3.
    for (uint32_t s = 0; s < (1u << vars); ++s) {
        bool any = false, none = true;
        for (const Term& t : a.terms) {
            any = any || t.Covers(s);
            none = none && !t.Covers(s);
        }
        if (a.side == Side::Dnf ? any : none)
            ones.push_back(s);
    }
    if (ones != f.function.ones)
        Fail("an answer and the formula of the same text differ", f.parenthesised.substr(0, 200));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The length is passed explicitly, so zero bytes inside the input are kept.
    const std::string text(reinterpret_cast<const char*>(data), size);
    input = &text;
    RoundTrip(ReadFunctionText(text), CodePoints(text));
    // The dialog's forms: the first byte picks the number of variables (some out of range),
    // a '|' splits the ones from the don't-cares.
    const int vars = size ? int(data[0] % 9) + 1 : 3;
    // The byte that chose the count is dropped from the text. An input of byte 03 and then "0, 1,
    // 2|5, 6" gives 4 variables, the ones 0, 1, 2 and the don't-cares 5, 6.
    const std::string rest = size ? text.substr(1) : text;
    const size_t bar = rest.find('|');
    const std::string ones = rest.substr(0, bar), dontCares = bar == std::string::npos ? "" : rest.substr(bar + 1);
    // The error may lie in either field, so its place is measured against the longer one.
    RoundTrip(ReadSetNumbers(vars, ones, dontCares), std::max(CodePoints(ones), CodePoints(dontCares)));
    RoundTrip(ReadTruthColumn(vars, rest), CodePoints(rest));
    // First the whole input, whose text decides the count, then the rest under the count from the
    // first byte.
    CheckFormula(text, 0);
    CheckFormula(rest, vars);
    CheckAnswer(rest, vars);
    return 0;
}
