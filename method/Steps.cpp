/*
 * Reads a sheet of hand-worked minimisation steps, compares each step with an already computed
 * Solution and turns the outcome into report blocks. ReadSteps parses the UTF-8 text into a
 * StepSheet and gives up at the first error; CheckSteps hands each entry to the check of its kind;
 * StepBlocks writes the resulting StepCheck list as paragraphs with a total. The checks share no
 * state: each fills a StepCheck of its own with faults in words, the indices of the faulty terms
 * and the terms left out. The helper class Sets judges a term by the function's values alone,
 * while membership and omissions are judged by the solution's levels, primes and core.
 */
#include "Steps.h"

#include "Characters.h"

#include <algorithm>
#include <bit>
#include <map>
#include <utility>

namespace method {

namespace {

using Key = std::pair<uint32_t, uint32_t>;
// Pairs compare by mask first, then by value, so sorting by this key puts terms over the same
// variables side by side; equal keys mean the same cube.
Key KeyOf(const Term& t) { return {t.mask, t.value}; }

const SideSolution& SideOf(const Solution& s, Side side) { return side == Side::Dnf ? s.dnf : s.cnf; }

// What the side's terms may cover: the ones (zeros for a CNF) and the don't-cares.
class Sets {
public:
    // Keeps a reference to the function, so the function must outlive this object; the checks pass
    // s.function and keep the object local.
    Sets(const Function& f, Side side) : f_(f), side_(side) {}

    // Compares two truths: "the value is One" and "the side is DNF". For a CNF a zero gives false
    // == false, so it is allowed, and a one gives true == false, so it is not.
    bool Allowed(uint32_t set) const
    {
        const Value v = f_.At(set);
        return v == Value::DontCare || (v == Value::One) == (side_ == Side::Dnf);
    }
    // Unlike Allowed, this leaves the don't-cares out: a term may cover them, but they are no
    // reason to need it.
    bool Target(uint32_t set) const { return f_.At(set) == (side_ == Side::Dnf ? Value::One : Value::Zero); }
    // The smallest set of the other value a cube covers; false when there is none.
    bool Forbidden(const Term& t, uint32_t& set) const
    {
        // Goes upwards from 0, so the first hit is the smallest. On false, `set` is left as the
        // caller had it.
        for (uint32_t v = 0; v < f_.Sets(); ++v)
            if (t.Covers(v) && !Allowed(v)) {
                set = v;
                return true;
            }
        return false;
    }
    // The literals that can be crossed out of an implicant, x1 first.
    std::vector<uint32_t> Removable(const Term& t) const
    {
        // Each literal is tried alone, with the others kept: two literals may both be listed
        // although crossing out both at once would reach a forbidden set. The term itself must
        // already be an implicant, or the result means nothing.
        std::vector<uint32_t> bits;
        uint32_t set = 0;
        // x1 is the highest bit: with 3 variables `bit` runs 4, 2, 1. The bit is cleared in the
        // value as well as in the mask, so no value bit stays outside the mask.
        for (uint32_t bit = 1u << (f_.vars - 1); bit; bit >>= 1)
            if ((t.mask & bit) && !Forbidden(Term{t.mask & ~bit, t.value & ~bit}, set))
                bits.push_back(bit);
        return bits;
    }
    // «нуль» for a DNF's forbidden set, «единица» for a CNF's.
    const char* OtherValue() const { return side_ == Side::Dnf ? "нуль" : "единица"; }

private:
    const Function& f_;
    Side side_;
};

const char* Implicant(Side side) { return side == Side::Dnf ? "импликанта" : "имплицента"; }
const char* ImplicantOf(Side side) { return side == Side::Dnf ? "импликанты" : "имплиценты"; }

// A term as the learner wrote it: a cube as a cube, else in the side's notation.
Line TermPiece(const TermList& list, size_t i, int vars, Side side)
{
    // The bound is tested first because `cubes` may be shorter than `terms`; a term without an
    // entry is shown in the side's notation.
    if (i < list.cubes.size() && list.cubes[i])
        return {WordSpan(list.terms[i], vars)};
    return {TermSpan(list.terms[i], vars, side)};
}

Line Words(std::string text) { return {TextSpan(std::move(text))}; }

Line Join(const std::vector<Line>& items, const std::string& sep) { return JoinLines(items, sep); }

// The literal of `bit` in a term of the side, as a conjunction of one literal.
Line LiteralPiece(const Term& t, uint32_t bit, int vars, Side side)
{
    // In a CNF the literal of a variable that is 1 on the cube is written negated. The sign is
    // worked out here and the term is then built as a DNF one, where a value bit of 0 means
    // negated: a CNF bit of 1 becomes value 0.
    const bool one = (t.value & bit) != 0;
    const bool negated = side == Side::Dnf ? !one : one;
    return {TermSpan(Term{bit, negated ? 0u : bit}, vars, Side::Dnf)};
}

// Marks the second and later copies of a term: `first[i]` is the place of its first copy, or -1.
std::vector<int> FirstCopies(const std::vector<Term>& terms)
{
    // The list A, B, A, A gives -1, -1, 0, 0: every later copy points to the first one, not to the
    // copy before it.
    std::vector<int> first(terms.size(), -1);
    std::map<Key, int> seen;  // a long list stays n log n
    for (size_t i = 0; i < terms.size(); ++i) {
        // emplace leaves an existing entry alone, which is what keeps the place of the first copy.
        const auto [at, added] = seen.emplace(KeyOf(terms[i]), int(i));
        if (!added)
            first[i] = at->second;
    }
    return first;
}

void Repeated(StepCheck& c, const TermList& list, size_t i, int first, int vars, Side side)
{
    // The words count places from 1, while `faulty` and `first` hold indices from 0.
    c.faults.push_back(TermPiece(list, i, vars, side) +
                       (" записана повторно (" + std::to_string(i + 1) + "-й член списка, впервые — " +
                        std::to_string(first + 1) + "-й)"));
    c.faulty.push_back(int(i));
}

// The faults of a term that should be a prime: no implicant, or not prime. False when it is prime.
bool NotPrime(StepCheck& c, const Sets& sets, const TermList& list, size_t i, int vars, Side side)
{
    const Term& t = list.terms[i];
    uint32_t set = 0;
    // Must come before the search for removable literals: a term that covers a forbidden set still
    // covers it with fewer literals, so Removable would find nothing and the term would pass as
    // prime.
    if (sets.Forbidden(t, set)) {
        c.faults.push_back(TermPiece(list, i, vars, side) + (std::string(" — не ") + Implicant(side) + ": она покрывает набор " +
                                                              SetText(set, vars) + ", а это " + sets.OtherValue()));
        c.faulty.push_back(int(i));
        return true;
    }
    // Dropping one literal at a time is enough to prove a prime: if no single literal can go, no
    // larger group of them can, since a wider cube covers all that the narrower one does.
    const std::vector<uint32_t> bits = sets.Removable(t);
    if (bits.empty())
        return false;
    std::vector<Line> literals;
    for (uint32_t bit : bits)
        literals.push_back(LiteralPiece(t, bit, vars, side));
    c.faults.push_back(TermPiece(list, i, vars, side) +
                       (std::string(" — не простая ") + Implicant(side) +
                        (bits.size() == 1 ? ": можно вычеркнуть литерал " : ": можно вычеркнуть любой из литералов ")) +
                       Join(literals, ", "));
    c.faulty.push_back(int(i));
    return true;
}

// «не хватает 3 импликант» and the missing terms.
void Missing(StepCheck& c, std::vector<Term> missing, const char* one, const char* many)
{
    if (missing.empty())
        return;
    const long n = long(missing.size());
    // The second and third forms are the same word because Russian takes the genitive plural here
    // for 2–4 as well as for 5 and more. The fault gives only the number; the terms go to
    // `missing`, for the caller to show or hold back.
    c.faults.push_back(Words("не хватает " + CountedNoun(n, one, many, many)));
    c.missing = std::move(missing);
}

StepCheck Begin(StepKind kind, Side side, int step, int vars)
{
    StepCheck c;
    c.kind = kind;
    c.side = side;
    c.step = step;
    c.vars = vars;
    return c;
}

}  // namespace

// Each term goes through the tests from the most specific complaint to the most general: a repeat,
// an impossible step, a wrong number of literals, then absence from the solution's level. The
// first that fails is the only fault reported for the term.
StepCheck CheckGluingStep(const Solution& s, Side side, int step, const TermList& list)
{
    StepCheck c = Begin(StepKind::Gluing, side, step, s.function.vars);
    const int vars = s.function.vars;
    const SideSolution& sol = SideOf(s, side);
    std::vector<Term> expected;
    // Level 0 is not a gluing result, so steps count from 1. A step with no level in the solution
    // leaves `expected` empty, and then nothing can be missing.
    if (step >= 1 && size_t(step) < sol.levels.size())
        for (const auto& group : sol.levels[size_t(step)].groups)
            for (const GlueTerm& g : group)
                expected.push_back(g.term);
    // The sort and the binary search below must use this same order, or terms that are present
    // would not be found.
    auto less = [](const Term& a, const Term& b) { return KeyOf(a) < KeyOf(b); };
    std::sort(expected.begin(), expected.end(), less);
    const Sets sets(s.function, side);
    const std::vector<int> first = FirstCopies(list.terms);
    // Each gluing takes one literal away: with 4 variables, step 1 leaves 3 literals and step 4
    // leaves 0. Step 5 gives -1, which the loop answers separately.
    const int literals = vars - step;
    // Runs parallel to the sorted `expected`, so it must be made after the sort and the order must
    // not change later.
    std::vector<bool> given(expected.size(), false);
    for (size_t i = 0; i < list.terms.size(); ++i) {
        const Term& t = list.terms[i];
        if (first[i] >= 0) {
            Repeated(c, list, i, first[i], vars, side);
            continue;
        }
        if (literals < 0) {
            // n variables glue at most n times: no term of this step whatever it is.
            c.faults.push_back(TermPiece(list, i, vars, side) +
                               (" — не член шага " + std::to_string(step) + ": у функции от " + std::to_string(vars) +
                                " переменных не больше " + std::to_string(vars) + " шагов склеивания"));
            c.faulty.push_back(int(i));
            continue;
        }
        if (t.Literals() != literals) {
            c.faults.push_back(TermPiece(list, i, vars, side) +
                               (" — не член шага " + std::to_string(step) + ": в ней " +
                                CountedNoun(t.Literals(), "литерал", "литерала", "литералов") +
                                ", а после " + std::to_string(step) + "-го склеивания их " +
                                std::to_string(literals)));
            c.faulty.push_back(int(i));
            continue;
        }
        // lower_bound gives the first term not less than `t`, which may be a different one, hence
        // the test for equality.
        const auto at = std::lower_bound(expected.begin(), expected.end(), t, less);
        if (at != expected.end() && *at == t) {
            given[size_t(at - expected.begin())] = true;
            continue;
        }
        uint32_t set = 0;
        sets.Forbidden(t, set);
        c.faults.push_back(TermPiece(list, i, vars, side) + (" не получается склеиванием: набор " + std::to_string(set) +
                                                              " — " + sets.OtherValue()));
        c.faulty.push_back(int(i));
    }
    std::vector<Term> missing;
    for (size_t k = 0; k < expected.size(); ++k)
        if (!given[k])
            missing.push_back(expected[k]);
    if (side == Side::Dnf)
        Missing(c, std::move(missing), "импликанты", "импликант");
    else
        Missing(c, std::move(missing), "имплиценты", "имплицент");
    std::sort(c.faulty.begin(), c.faulty.end());
    return c;
}

// The terms written are judged by the function's values, and only the omissions by the solution's
// list of primes. So a useless prime is accepted when written and not demanded when left out.
StepCheck CheckPrimes(const Solution& s, Side side, const TermList& list)
{
    StepCheck c = Begin(StepKind::Primes, side, 0, s.function.vars);
    const int vars = s.function.vars;
    const SideSolution& sol = SideOf(s, side);
    const Sets sets(s.function, side);
    const std::vector<int> first = FirstCopies(list.terms);
    for (size_t i = 0; i < list.terms.size(); ++i) {
        if (first[i] >= 0)
            Repeated(c, list, i, first[i], vars, side);
        else
            NotPrime(c, sets, list, i, vars, side);
    }
    std::vector<Term> missing;
    for (size_t p = 0; p < sol.primes.size(); ++p) {
        // The binary search relies on `uselessPrimes` being in ascending order of prime index.
        if (std::binary_search(sol.uselessPrimes.begin(), sol.uselessPrimes.end(), int(p)))
            continue;
        if (std::find(list.terms.begin(), list.terms.end(), sol.primes[p]) == list.terms.end())
            missing.push_back(sol.primes[p]);
    }
    if (side == Side::Dnf)
        Missing(c, std::move(missing), "простой импликанты", "простых импликант");
    else
        Missing(c, std::move(missing), "простой имплиценты", "простых имплицент");
    std::sort(c.faulty.begin(), c.faulty.end());
    return c;
}

// Works in two passes: over the written terms, to reject what is not in the core and say why, then
// over the solution's core, to find what was not written.
StepCheck CheckCore(const Solution& s, Side side, const TermList& list)
{
    StepCheck c = Begin(StepKind::Core, side, 0, s.function.vars);
    const int vars = s.function.vars;
    const SideSolution& sol = SideOf(s, side);
    const Sets sets(s.function, side);
    const std::vector<int> first = FirstCopies(list.terms);
    auto primeOf = [&](const Term& t) {
        const auto at = std::find(sol.primes.begin(), sol.primes.end(), t);
        return at == sol.primes.end() ? -1 : int(at - sol.primes.begin());
    };
    // Relies on `sol.core` being in ascending order.
    auto essential = [&](int p) { return std::binary_search(sol.core.begin(), sol.core.end(), p); };
    for (size_t i = 0; i < list.terms.size(); ++i) {
        if (first[i] >= 0) {
            Repeated(c, list, i, first[i], vars, side);
            continue;
        }
        // NotPrime has already recorded the fault, so the term needs no second explanation about
        // the core.
        if (NotPrime(c, sets, list, i, vars, side))
            continue;
        const int p = primeOf(list.terms[i]);
        if (p >= 0 && essential(p))
            continue;
        // A prime every target of which another prime covers too: the first such target.
        Line why = TermPiece(list, i, vars, side) + " не входит в ядро: ";
        bool named = false;
        // Sets where the function is a don't-care are passed over: sharing one of them says
        // nothing about whether the prime is needed.
        for (uint32_t set : CoveredSets(list.terms[i], vars)) {
            if (!sets.Target(set))
                continue;
            for (size_t q = 0; q < sol.primes.size() && !named; ++q)
                if (int(q) != p && sol.primes[q].Covers(set)) {
                    why = why + ("её набор " + SetText(set, vars) + " покрывает и простая " + Implicant(side) + " ") +
                          Line{TermSpan(sol.primes[q], vars, side)};
                    named = true;
                }
            // One shared target is example enough. A prime outside the core has no target to
            // itself, so the first one met will do.
            break;
        }
        // Reached by a prime that covers only don't-cares: the loop found no target to name.
        if (!named)
            why = why + (std::string("она не покрывает ни одного набора, где функция равна ") +
                         (side == Side::Dnf ? "1" : "0"));
        c.faults.push_back(why);
        c.faulty.push_back(int(i));
    }
    // Each missing core prime gets a fault of its own that names the set proving it necessary but
    // not the prime itself; the term goes to `missing`, which StepBlocks prints only on request.
    for (int p : sol.core) {
        const Term& t = sol.primes[size_t(p)];
        if (std::find(list.terms.begin(), list.terms.end(), t) != list.terms.end())
            continue;
        // The set only this prime covers.
        uint32_t only = 0;
        // Chart rows are primes and columns are `sol.targets`. An essential column has a single
        // mark, so a mark in this prime's row makes it the only cover. With targets 1, 5, 7 and
        // such a mark in column 1, the set named is 5.
        for (size_t col = 0; col < sol.targets.size(); ++col)
            if (sol.essentialColumn[col] && sol.chart[size_t(p)][col]) {
                only = sol.targets[col];
                break;
            }
        c.faults.push_back(Words(std::string("в ядре не хватает простой ") + ImplicantOf(side) +
                                 ", которая одна покрывает набор " + SetText(only, vars)));
        c.missing.push_back(t);
    }
    std::sort(c.faulty.begin(), c.faulty.end());
    return c;
}

// The answer is judged as a whole by CheckAnswer; this adds the test of the side and turns the
// verdict into a fault. An answer correct for its own side is therefore still a fault in a sheet
// of the other side.
StepCheck CheckAnswerStep(const Solution& s, Side side, const AnswerReading& answer)
{
    StepCheck c = Begin(StepKind::Answer, side, 0, s.function.vars);
    c.verdict = CheckAnswer(s, answer);
    const Verdict& v = c.verdict;
    // A constant is let through on either side, since it is neither a DNF nor a CNF in particular.
    if (answer.ok && !answer.constant && answer.side != side)
        c.faults.push_back(Words(std::string("проверяются шаги ") + (side == Side::Dnf ? "ДНФ" : "КНФ") + ", а ответ — " +
                                 (answer.side == Side::Dnf ? "ДНФ" : "КНФ")));
    // An unproven verdict adds no fault of its own; the verdict stays in the result for the caller
    // to read.
    if (v.kind != VerdictKind::Correct && v.kind != VerdictKind::Unproven) {
        Span word = TextSpan(VerdictWord(v.kind, v.side) + ": ");
        c.faults.push_back(Line{word} + v.evidenceLine);
    }
    c.faulty = v.faulty;
    return c;
}

// Gives one result per entry, in the sheet's order. Each step is compared with the solution, not
// with the learner's previous step, so an early mistake does not carry over into later ones.
std::vector<StepCheck> CheckSteps(const Solution& s, const StepSheet& sheet)
{
    std::vector<StepCheck> checks;
    for (const StepEntry& e : sheet.steps) {
        StepCheck c;
        switch (e.kind) {
        case StepKind::Gluing: c = CheckGluingStep(s, sheet.side, e.step, e.terms); break;
        case StepKind::Primes: c = CheckPrimes(s, sheet.side, e.terms); break;
        case StepKind::Core: c = CheckCore(s, sheet.side, e.terms); break;
        case StepKind::Answer: c = CheckAnswerStep(s, sheet.side, e.answer); break;
        }
        // Set after the switch because each branch replaces the whole of `c`.
        c.label = e.label;
        checks.push_back(std::move(c));
    }
    return checks;
}

// With 4 checks of which 3 are right the line reads «Итого: верно 3 из 4»; an empty list gives 0
// of 0.
std::string StepsTotal(const std::vector<StepCheck>& checks)
{
    const long right = long(std::count_if(checks.begin(), checks.end(), [](const StepCheck& c) { return c.Right(); }));
    return "Итого: верно " + std::to_string(right) + " из " + std::to_string(checks.size());
}

// Writes a paragraph for each check, under it a note with the missing terms when they are asked
// for, and the total last, which is there even when no step was checked.
std::vector<Block> StepBlocks(const std::vector<StepCheck>& checks, bool showMissing)
{
    std::vector<Block> blocks;
    auto paragraph = [&](Line line) {
        Block b;
        b.kind = Block::Kind::Paragraph;
        b.line = std::move(line);
        blocks.push_back(std::move(b));
    };
    for (const StepCheck& c : checks) {
        Line line{TextSpan(c.label, Look::Bold)};
        line.push_back(TextSpan(": "));
        if (c.Right()) {
            line.push_back(TextSpan("ВЕРНО", Look::Answer));
        } else {
            line.push_back(TextSpan("ОШИБКА", Look::Bad));
            line.push_back(TextSpan(": "));
            const Line faults = Join(c.faults, "; ");
            line.insert(line.end(), faults.begin(), faults.end());
        }
        paragraph(std::move(line));
        if (showMissing && !c.missing.empty()) {
            std::vector<Line> terms;
            for (const Term& t : c.missing) {
                Span w;
                // Missing terms are written as {0, 1, –} words on both sides, so the span needs
                // the number of variables but no side.
                w.kind = Span::Kind::Word;
                w.terms = {t};
                w.vars = c.vars;
                terms.push_back({w});
            }
            Block b;
            b.kind = Block::Kind::Paragraph;
            b.look = Look::Note;
            b.indent = 2;
            b.line = Words(c.kind == StepKind::Core ? "не хватает в ядре: " : "не хватает: ") + Join(terms, ", ");
            blocks.push_back(std::move(b));
        }
    }
    Block total;
    total.kind = Block::Kind::Paragraph;
    total.line = {TextSpan(StepsTotal(checks), Look::Bold)};
    blocks.push_back(std::move(total));
    return blocks;
}

// ---- Reading the lines ------------------------------------------------------------------------

namespace {

// Covers Latin A–Z and Cyrillic А–Я, whose small letters lie 32 places further on; Ё lies outside
// that run and is handled apart. Other characters come back as they are.
char32_t Lower(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c == 0x401 || c == 0x451)  // Ё, ё: read as е
        return 0x435;
    return c;
}

// The label in lower case with its blanks as one space.
Text Folded(const Text& t, size_t begin, size_t end)
{
    // A blank is only remembered, and written when a visible character follows, so leading and
    // trailing blanks vanish: «  Шаг   2 » becomes «шаг 2». The result can be shorter than the
    // source, so its indices must not be used as error positions.
    Text out;
    bool blank = false;
    for (size_t i = begin; i < end; ++i) {
        if (IsBlank(t[i])) {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += U' ';
        blank = false;
        out += Lower(t[i]);
    }
    return out;
}

// compare cuts its range to the text's length, so a text shorter than the prefix is simply
// unequal.
bool StartsWith(const Text& t, const Text& prefix) { return t.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

// `vars` is the number of variables the terms and the answer are read with. A failure gives back
// an emptied sheet with only the error in it; the steps read before it are dropped.
StepSheet ReadSteps(const std::string& utf8, int vars)
{
    StepSheet sheet;
    // Positions are kept from 0 and shown from 1. The message is built before the error is moved
    // into the sheet, as it reads from it.
    auto fail = [&](size_t line, TextError e) {
        sheet = StepSheet{};
        sheet.errorLine = line;
        sheet.message = "строка " + std::to_string(line) + ", позиция " + std::to_string(e.position + 1) + ": " + e.message;
        sheet.error = std::move(e);
        return sheet;
    };
    const std::string expected = "ожидается «шаг K: …», «простые: …», «ядро: …» или «ответ: …»";
    // Tells a side written in the sheet from the default one, so that a second side line is
    // refused even when it repeats the first.
    bool sideGiven = false;
    size_t begin = 0, number = 0;
    // The three bytes are the UTF-8 byte order mark, which is not part of the first line.
    if (utf8.rfind("\xEF\xBB\xBF", 0) == 0)
        begin = 3;
    // The comparison takes in `size` itself, so an empty text or the end after a last newline
    // counts as one more blank line. For "a\n" `begin` goes 0, 2, 3 and the loop ends.
    while (begin <= utf8.size()) {
        size_t end = utf8.find('\n', begin);
        if (end == std::string::npos)
            end = utf8.size();
        std::string bytes = utf8.substr(begin, end - begin);
        begin = end + 1;
        // Counted before anything is skipped, so blank and comment lines keep the numbers an
        // editor shows.
        ++number;
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();
        size_t bad = 0;
        Text t = Decode(bytes, &bad);
        if (bad != Text::npos)
            return fail(number, {bad, 1, "знак не в кодировке UTF-8"});
        // Cuts the comment off the end, so the positions of what remains do not move.
        const size_t hash = t.find(U'#');
        if (hash != Text::npos)
            t.resize(hash);
        // The blanks are trimmed by moving the bounds, not by copying, so `from` and `to` remain
        // positions in the line for the error messages.
        size_t from = 0, to = t.size();
        while (from < to && IsBlank(t[from]))
            ++from;
        while (to > from && IsBlank(t[to - 1]))
            --to;
        if (from == to)
            continue;
        const Text whole = Folded(t, from, to);
        if (whole == U"днф" || whole == U"кнф") {
            // The side has to come before any step because ReadTermList is given it as each line
            // is read; a later change would leave earlier terms read for the wrong side.
            if (sideGiven || !sheet.steps.empty())
                return fail(number, {from, to - from, "«ДНФ» или «КНФ» пишется один раз, первой строкой, до шагов"});
            sideGiven = true;
            sheet.side = whole == U"днф" ? Side::Dnf : Side::Cnf;
            continue;
        }
        // The first colon ends the label; later ones belong to the content. A line that starts
        // with a colon has an empty label and is refused below as an unknown name.
        size_t colon = from;
        while (colon < to && !IsColon(t[colon]))
            ++colon;
        if (colon == to)
            return fail(number, {from, to - from, "нет двоеточия после названия шага; " + expected});
        size_t labelEnd = colon;
        while (labelEnd > from && IsBlank(t[labelEnd - 1]))
            --labelEnd;
        const Text label = Folded(t, from, labelEnd);
        StepEntry e;
        e.line = number;
        // Kept as typed for the report; the folded copy serves only for comparison.
        e.label = Utf8(t.substr(from, labelEnd - from));
        if (StartsWith(label, U"шаг")) {
            size_t i = 3;
            while (i < label.size() && label[i] == U' ')
                ++i;
            int k = 0, digits = 0;
            // The limit on `k` keeps the number from overflowing: «12345» stops at 1234 with a
            // digit left over, which the next test refuses. «шаг2» and «шаг 02» both give 2.
            for (; i < label.size() && DigitValue(label[i]) >= 0 && k < 1000; ++i, ++digits)
                k = k * 10 + DigitValue(label[i]);
            if (digits == 0 || i != label.size() || k < 1)
                return fail(number, {from, labelEnd - from, "ожидается номер шага склеивания: «шаг 1:», «шаг 2:», …"});
            e.kind = StepKind::Gluing;
            e.step = k;
        } else if (StartsWith(label, U"простые")) {
            // Only the beginning is compared, so «простые импликанты» is accepted too; «ядро» and
            // «ответ» must stand alone.
            e.kind = StepKind::Primes;
        } else if (label == U"ядро") {
            e.kind = StepKind::Core;
        } else if (label == U"ответ") {
            e.kind = StepKind::Answer;
        } else {
            return fail(number, {from, labelEnd - from, "неизвестное название шага " + Quoted(t.substr(from, labelEnd - from)) +
                                                            "; " + expected});
        }
        // Only gluing steps set a number, so they may repeat with different numbers, while each
        // other kind can appear once. «шаг 1» and «шаг 01» count as the same step.
        for (const StepEntry& before : sheet.steps)
            if (before.kind == e.kind && before.step == e.step)
                return fail(number, {from, labelEnd - from, Quoted(t.substr(from, labelEnd - from)) +
                                                                " уже есть в строке " + std::to_string(before.line)});
        if (e.kind == StepKind::Answer) {
            const Text form = t.substr(colon + 1, to - colon - 1);
            e.text = Utf8(form);
            e.textFrom = colon + 1;
            e.answer = ReadAnswer(e.text, vars);
            if (!e.answer.ok) {
                // ReadAnswer saw only the text after the colon, so its position is shifted back to
                // the line: with the colon at 5, an error at 2 becomes 8. ReadTermList below gets
                // the line from its start, and its positions need no shift.
                TextError err = e.answer.error;
                err.position += colon + 1;
                return fail(number, err);
            }
        } else {
            e.terms = ReadTermList(t.substr(0, to), colon + 1, vars, sheet.side);
            if (!e.terms.ok)
                return fail(number, e.terms.error);
        }
        sheet.steps.push_back(std::move(e));
    }
    // Set only once every line has been read. A text of blank lines and comments gets here too and
    // gives a valid sheet with no steps.
    sheet.ok = true;
    return sheet;
}

}  // namespace method
