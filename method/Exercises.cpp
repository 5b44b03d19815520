/*
 * Draws random Boolean functions, solves them, keeps those that suit an exercise, and lays them
 * out as a task sheet with an answer key. MakeExercises first has ExerciseOptionsProblem check the
 * options, which the drawing arithmetic relies on, then tries functions from one seeded Draw until
 * one scores full worth or the attempts run out. Worth ranks the candidates, while
 * MeetsRequirements can refuse them outright. MakeSheetReport turns a finished sheet into blocks,
 * tasks before answers, with KeyBlocks reading the stored solutions. KnownMinimalForms decides
 * both what KeepKeyOnly may drop and what the key may claim about minimal forms.
 */
#include "Exercises.h"

#include "Characters.h"
#include "FunctionText.h"
#include "Text.h"

#include <algorithm>
#include <numeric>

namespace method {

// MakeExercises uses one Draw for the whole sheet, so each function depends on how many numbers
// were taken before it. Adding, removing or reordering calls to Below changes the sheet a given
// seed yields.
Draw::Draw(uint64_t seed) : engine_(seed) {}

// A number from 0 to n-1. n must not be 0, since it is a divisor here.
uint32_t Draw::Below(uint32_t n)
{
    // Rejection keeps the draw uniform: only the largest multiple of n below 2^64 is used.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    // For n = 16 the limit is 2^64 - 16, so only the last 16 values are drawn again. Without the
    // loop the small remainders would come up slightly more often whenever n does not divide 2^64.
    uint64_t x;
    do
        x = engine_();
    while (x >= limit);
    return uint32_t(x % n);
}

// The range a drawn number of ones is taken from: a quarter to three quarters of the sets, cut
// down when don't-cares leave less room. With 4 variables and no don't-cares it is 4 to 12; with
// 10 don't-cares at most 5 ones fit, so it is 4 to 5; with 14 it is 1 to 1. Both ends are at least
// 1 and low never exceeds high.
OnesRange DrawnOnes(int vars, int dontCares)
{
    const int sets = 1 << vars;
    const int most = sets - 1 - dontCares;  // one zero at least
    const int high = std::max(1, std::min(sets - sets / 4, most));
    const int low = std::max(1, std::min(sets / 4, high));
    return {low, high};
}

namespace {

// Picks ones and don't-cares as distinct random sets; the rest are zeros. A negative o.ones means
// that their number is drawn too.
Function DrawFunction(Draw& draw, const ExerciseOptions& o)
{
    const uint32_t sets = 1u << o.vars;
    int ones = o.ones;
    if (ones < 0) {
        OnesRange r = DrawnOnes(o.vars, o.dontCares);
        if (!o.anyFunction) {  // two ones and two zeros at least (MakeExercises checked they fit)
            // High is cut first because low is then held to it. With 3 variables and 4 don't-cares
            // DrawnOnes gives 2 to 3; two zeros must remain, so high becomes 8 - 2 - 4 = 2 and
            // exactly 2 ones are drawn.
            r.high = std::min(r.high, int(sets) - 2 - o.dontCares);
            r.low = std::min(std::max(r.low, 2), r.high);
        }
        ones = r.low + int(draw.Below(uint32_t(r.high - r.low + 1)));
    }
    std::vector<uint32_t> order(sets);
    std::iota(order.begin(), order.end(), 0u);
    // At most `sets`, as the options check guarantees, so sets - j below is at least 1 and Below
    // gets a valid bound.
    const uint32_t picked = uint32_t(ones + o.dontCares);
    for (uint32_t j = 0; j < picked; ++j)  // the first steps of a Fisher–Yates shuffle
        std::swap(order[j], order[j + draw.Below(sets - j)]);
    Function f;
    f.vars = o.vars;
    // The shuffled prefix is split in two: its first `ones` places become ones, the rest
    // don't-cares. Places of a permutation do not repeat, so no set is in both lists.
    f.ones.assign(order.begin(), order.begin() + ones);
    f.dontCares.assign(order.begin() + ones, order.begin() + picked);
    // The shuffle leaves the sets in random order. MakeExercises finds repeated functions by
    // comparing these lists element by element, so the same function must give the same lists.
    std::sort(f.ones.begin(), f.ones.end());
    std::sort(f.dontCares.begin(), f.dontCares.end());
    return f;
}

// Whether an exercise is worth solving: not a constant, its perfect DNF not already minimal,
// two prime implicants at least that cover ones.
bool WorthSolving(const Solution& s)
{
    const Function& f = s.function;
    const size_t zeros = f.Sets() - f.ones.size() - f.dontCares.size();
    if (f.ones.empty() || zeros == 0)
        return false;  // a constant
    // The perfect DNF spends one literal per variable on every one: 6 ones of 4 variables cost 24
    // literals, so a minimum of 24 leaves nothing to simplify.
    if (s.dnf.minimumLiterals >= f.vars * int(f.ones.size()))
        return false;  // the perfect DNF is already minimal
    return s.dnf.primes.size() - s.dnf.uselessPrimes.size() >= 2;
}

// The most an exercise can be worth: worth solving (4) with a Petrick step when one is wished
// (2) and a minimal CNF shorter than the perfect one (1).
constexpr int BestWorth = 7;

// How much of what is wished an exercise has: -1 when it is not worth solving at all and any
// function is not asked for (then it is worth the wishes alone).
int Worth(const Solution& s, bool wantPetrick, bool anyFunction)
{
    const Function& f = s.function;
    const size_t zeros = f.Sets() - f.ones.size() - f.dontCares.size();
    int worth = 0;
    if (WorthSolving(s))
        worth += 4;
    else if (!anyFunction)
        return -1;
    // An exercise for which no Petrick step is wished gets these points as well. Otherwise it
    // could never reach BestWorth, and MakeExercises would spend the whole budget on it every
    // time.
    if (!wantPetrick || !s.dnf.petrickColumns.empty())
        worth += 2;
    // The same comparison as for the perfect DNF, with zeros in place of ones. Without zeros there
    // is no perfect CNF to shorten, so the point is withheld.
    if (zeros > 0 && s.cnf.minimumLiterals < f.vars * int(zeros))
        worth += 1;
    return worth;
}

std::string Costs(const SideSolution& s, const std::vector<int>& which)
{
    return std::string(s.side == Side::Dnf ? "конъюнкций: " : "дизъюнкций: ") + std::to_string(which.size()) +
           ", литералов: " + std::to_string(s.Literals(which));
}

// "Минимальная ДНФ" only when proven; else the best form found.
std::string MinimumName(const SideSolution& s)
{
    if (s.side == Side::Dnf)
        return s.minimumProven ? "Минимальная ДНФ" : "Лучшая найденная ДНФ";
    return s.minimumProven ? "Минимальная КНФ" : "Лучшая найденная КНФ";
}

std::string DeadEndCount(const SideSolution& s)
{
    // The word before an inexact count means strictly more, which matches how the count is stored:
    // CountDeadEnds saves one fewer than the forms it saw, so 100 forms seen are printed as more
    // than 99.
    return (s.deadEndCountExact ? "" : "больше ") + std::to_string(s.deadEndCount);
}

// What the options require, as the end of a sentence: "ровно одна минимальная ДНФ …".
std::string Requirements(const ExerciseOptions& o)
{
    // Stays empty when the options demand nothing, and MakeExercises then leaves the conditions
    // out of its message.
    std::vector<std::string> parts;
    if (o.unique)
        parts.push_back("ровно одна минимальная ДНФ и ровно одна минимальная КНФ");
    if (o.literalsHigh > 0)
        parts.push_back(o.literalsLow == o.literalsHigh
                            ? CountedNoun(o.literalsLow, "литерал", "литерала", "литералов") + " в минимальной ДНФ"
                            : "от " + std::to_string(o.literalsLow) + " до " + std::to_string(o.literalsHigh) +
                                  " литералов в минимальной ДНФ");
    if (!o.anyFunction)
        parts.push_back(o.vars >= DeadEndsBothSidesFrom
                            ? "не менее двух единиц и двух нулей, не менее двух тупиковых ДНФ и двух тупиковых КНФ"
                            : "не менее двух единиц и двух нулей, не менее двух тупиковых ДНФ или двух тупиковых КНФ");
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i)
        s += (i ? "; " : "") + parts[i];
    return s;
}

}  // namespace

// Attempts allowed for one exercise, not for the whole sheet. A draw that repeats an earlier
// function uses one up too.
int DrawBudget(int vars) { return vars <= 5 ? 1000 : vars == 6 ? 300 : 60; }

// The hard conditions: a function that fails one is refused whatever its worth. They hold for the
// solved function, so they can be tested only after Solve.
bool MeetsRequirements(const Solution& s, const ExerciseOptions& o)
{
    const Function& f = s.function;
    const size_t zeros = f.Sets() - f.ones.size() - f.dontCares.size();
    if (!o.anyFunction) {
        if (f.ones.size() < 2 || zeros < 2)
            return false;
        // An inexact count is a lower bound: past it there are more. Three variables without
        // don't-cares never have two dead-end forms on both sides: there one side is enough.
        const bool dnf = s.dnf.deadEndCount >= 2, cnf = s.cnf.deadEndCount >= 2;
        if (f.vars >= DeadEndsBothSidesFrom ? !(dnf && cnf) : !(dnf || cnf))
            return false;
    }
    if (o.unique)
        for (const SideSolution* side : {&s.dnf, &s.cnf}) {
            // One known form is not enough for uniqueness. The minimum must be proven, or a
            // cheaper form may exist, and the list of minimal forms must be complete, or another
            // of equal cost may have been left out.
            const MinimalForms m = KnownMinimalForms(*side);
            if (!m.proven || !m.complete || m.forms.size() != 1)
                return false;
        }
    if (o.literalsHigh > 0 &&
        (!s.dnf.minimumProven || s.dnf.minimumLiterals < o.literalsLow || s.dnf.minimumLiterals > o.literalsHigh))
        return false;
    return true;
}

// Length is counted in bytes: in UTF-8 a Cyrillic letter takes two, so such a title holds at most
// 100 letters. An empty string is refused here, and callers treat it as no title given.
bool IsSheetTitle(const std::string& title)
{
    // Starts at 0 rather than npos, so the title passes only if Decode itself reports that it
    // found no bad byte.
    size_t badByte = 0;
    const Text text = Decode(title, &badByte);
    return !title.empty() && title.size() <= 200 && badByte == std::string::npos &&
           std::none_of(text.begin(), text.end(), IsUnsafeToShow);
}

// Returns the message for the first problem found, or an empty string when the options can be
// used. The order matters: later checks compute with values that earlier ones have bounded.
std::string ExerciseOptionsProblem(const ExerciseOptions& o)
{
    if (!o.title.empty() && !IsSheetTitle(o.title))
        return SheetTitleRule;
    if (o.count < 1 || o.count > MaxExercises)
        return "число упражнений — от 1 до " + std::to_string(MaxExercises);
    if (o.variants < 1 || o.variants > MaxVariants)
        return "число вариантов — от 1 до " + std::to_string(MaxVariants);
    // Multiplied only after both factors are known to be in range. The limit holds for all
    // variants together because no function may repeat anywhere on the sheet.
    if (o.count * o.variants > MaxExercises)
        return "упражнений во всех вариантах вместе — не более " + std::to_string(MaxExercises) + " (задано " +
                std::to_string(o.count) + " × " + std::to_string(o.variants) + ")";
    if (o.vars < MinVars || o.vars > MaxVars)
        return "число переменных — от " + std::to_string(MinVars) + " до " + std::to_string(MaxVars);
    // The shift is valid only because vars was checked just above.
    const int sets = 1 << o.vars;
    if (o.dontCares < 0 || o.dontCares > sets - 2)
        return "безразличных наборов при " + std::to_string(o.vars) + " переменных — от 0 до " +
                std::to_string(sets - 2) + ": нужны хотя бы одна единица и один нуль";
    // Any function may be a constant; else one one and one zero at least.
    if (o.anyFunction && o.ones != -1 && (o.ones < 0 || o.ones + o.dontCares > sets))
        return "единиц при " + CountedNoun(o.vars, "переменной", "переменных", "переменных") + " и " +
                CountedNoun(o.dontCares, "безразличном наборе", "безразличных наборах", "безразличных наборах") +
                " — от 0 до " + std::to_string(sets - o.dontCares);
    if (!o.anyFunction && o.ones != -1 && (o.ones < 1 || o.ones + o.dontCares > sets - 1))
        return "единиц при " + CountedNoun(o.vars, "переменной", "переменных", "переменных") + " и " +
                CountedNoun(o.dontCares, "безразличном наборе", "безразличных наборах", "безразличных наборах") +
                " — от 1 до " + std::to_string(sets - 1 - o.dontCares) + ": нужен хотя бы один нуль";
    // Half of all sets are ones of the parity function and no two of them can be glued together,
    // so each costs a full term: with 4 variables 8 terms of 4 literals, 4 << 3 = 32.
    const int mostLiterals = o.vars << (o.vars - 1);  // the parity function's minimal DNF
    if (o.literalsHigh > 0 && (o.literalsLow < 1 || o.literalsLow > o.literalsHigh || o.literalsHigh > mostLiterals))
        return "литералов в минимальной ДНФ при " + CountedNoun(o.vars, "переменной", "переменных", "переменных") +
                " — диапазон a-b, 1 ≤ a ≤ b ≤ " + std::to_string(mostLiterals);
    if (!o.anyFunction) {
        // When the number of ones is to be drawn, the least allowed, 2, is tested. With 3
        // variables, 4 don't-cares pass (8 - 4 - 2 = 2 zeros) and 5 are refused (1 zero).
        // DrawFunction relies on this when it narrows its range.
        const int ones = o.ones >= 0 ? o.ones : 2;
        if (ones < 2 || sets - o.dontCares - ones < 2)
            return "у функции должно быть не менее двух единиц и двух нулей, а при " +
                    CountedNoun(o.vars, "переменной", "переменных", "переменных") +
                    (o.ones >= 0 ? ", " + CountedNoun(o.ones, "единице", "единицах", "единицах") : std::string()) +
                    " и " +
                    CountedNoun(o.dontCares, "безразличном наборе", "безразличных наборах", "безразличных наборах") +
                    " это невозможно (условие снимает --any-function)";
    }
    return {};
}

// On success the sheet holds count × variants exercises, stored variant after variant. On failure
// or cancelling, ok is not set and message tells why.
ExerciseSheet MakeExercises(const ExerciseOptions& o, const ExerciseProgress& progress)
{
    ExerciseSheet sheet;
    sheet.options = o;
    // Exercises already found are cleared, so a caller never gets a partly filled sheet.
    auto fail = [&](std::string m) {
        sheet.message = std::move(m);
        sheet.exercises.clear();
        return sheet;
    };
    if (std::string problem = ExerciseOptionsProblem(o); !problem.empty())
        return fail(std::move(problem));

    const int total = o.count * o.variants;
    const int budget = DrawBudget(o.vars);
    Draw draw(o.seed);
    for (int i = 0; i < total; ++i) {
        // Counted within the variant, so the exercises at the same place in every variant are
        // chosen by the same wish.
        const bool wantPetrick = (i % o.count) % 2 == 0;  // exercises 1, 3, 5, … of a variant
        const int best = BestWorth;
        int bestWorth = -1;
        Solution chosen;
        // Stops at the first function of full worth; otherwise the best of all attempts is taken,
        // so a sheet can still be made when the wishes are not met.
        for (int attempt = 0; attempt < budget && bestWorth < best; ++attempt) {
            // Asked before each attempt, so cancelling takes effect between two solutions, not
            // during one. The value reported is the number of finished exercises and stays the
            // same while one is being sought.
            if (progress && !progress(i, total)) {
                sheet.cancelled = true;
                return fail("составление листа прервано");
            }
            Function f = DrawFunction(draw, o);
            bool repeated = false;
            // Compared with the exercises of all variants so far, before the costly Solve. A
            // repeat still counts as an attempt, which ends the search when few different
            // functions exist.
            for (const Exercise& e : sheet.exercises)
                repeated = repeated || (e.solution.function.ones == f.ones &&
                                        e.solution.function.dontCares == f.dontCares);
            if (repeated)
                continue;
            Solution s = Solve(f);
            const int worth = Worth(s, wantPetrick, o.anyFunction);
            // bestWorth starts at -1, so a function Worth rates -1 can never be chosen. The
            // comparison is strict: of equally good functions the first stays.
            if (worth > bestWorth && MeetsRequirements(s, o)) {
                bestWorth = worth;
                chosen = std::move(s);
            }
        }
        // For i = 7 with 5 exercises a variant this names exercise 3 of variant 2: 7 % 5 + 1 and 7
        // / 5 + 1.
        const std::string which = "упражнения " + std::to_string(i % o.count + 1) +
                                  (o.variants > 1 ? " варианта " + std::to_string(i / o.count + 1) : std::string());
        const std::string asked = Requirements(o);
        if (bestWorth < 0)
            return fail(std::string(o.anyFunction ? "не удалось подобрать функцию, не повторяющую прежние, для "
                                                  : "не удалось подобрать функцию, которую стоит решать, для ") +
                        which + " за " +
                        CountedNoun(budget, "попытку", "попытки", "попыток") + " (переменных: " +
                        std::to_string(o.vars) + (o.ones >= 0 ? ", единиц: " + std::to_string(o.ones) : std::string()) +
                        (asked.empty() ? std::string() : "; условия: " + asked) +
                        "); попробуйте другие условия, число единиц или переменных");
        // Only once the choice is made, since Worth needs the Petrick columns this drops. The
        // function itself stays, so later draws can still be compared with it.
        if (o.keyOnly)
            KeepKeyOnly(chosen);
        sheet.exercises.push_back({std::move(chosen)});
    }
    if (progress)
        progress(total, total);
    sheet.ok = true;
    return sheet;
}

// The forms are returned as places in s.deadEnds, so they are valid only while that list is
// unchanged. The list must not be empty when the minimum is not proven.
MinimalForms KnownMinimalForms(const SideSolution& s)
{
    MinimalForms m;
    m.proven = s.minimumProven;
    m.literals = s.minimumLiterals;
    if (!s.minimumProven) {
        m.forms.push_back(0);  // deadEnds[0] is the best form found
        return m;
    }
    for (size_t i = 0; i < s.deadEnds.size(); ++i)
        if (s.Literals(s.deadEnds[i]) == s.minimumLiterals)
            m.forms.push_back(int(i));
    // In order, a form with more literals after them closes the minimal ones; else only a
    // list known to hold every dead-end form does.
    const bool closed = s.deadEndsInOrder && m.forms.size() < s.deadEnds.size();
    const bool everyForm = s.deadEndCountExact && s.deadEnds.size() == s.deadEndCount;
    // Out of order, a pass that listed every form up to the minimum's cost found them all.
    const bool listedUpTo = !s.deadEndsInOrder && s.deadEndsCompleteTo >= s.minimumLiterals;
    // The last case survives cutting the list to its length: ListInPasses goes on from a rising
    // pass only if it held fewer forms than the list does, and those cheapest forms sort first.
    m.complete = closed || everyForm || listedUpTo;
    return m;
}

// Shrinks a solved exercise to what the answer key reads: the primes, the first dead-end forms and
// the counts. The steps of the solution cannot be shown from it afterwards.
void KeepKeyOnly(Solution& s)
{
    for (SideSolution* side : {&s.dnf, &s.cnf}) {
        // The minimal forms are the first of an ordered list; one more form tells they are all.
        const MinimalForms m = KnownMinimalForms(*side);
        // The last minimal place plus 2 keeps the minimal forms and one after them: for places 0,
        // 1, 2 it is 4. Without that extra form KnownMinimalForms could no longer tell that an
        // ordered list is closed, and the key would say "at least".
        const size_t kept = m.forms.empty() ? side->deadEnds.size() : size_t(m.forms.back()) + 2;
        if (side->deadEnds.size() > kept)
            side->deadEnds.resize(kept);
        side->deadEnds.shrink_to_fit();
        side->levels = {};
        side->chart = {};
        side->essentialColumn = {};
        side->petrickColumns = {};
        side->petrickSums = {};
        side->petrickKept = {};
        side->petrickSteps = {};
    }
}

namespace {

Block Paragraph(Line line, Detail detail = Detail::Both, int spacing = -1)
{
    Block b;
    b.kind = Block::Kind::Paragraph;
    b.detail = detail;
    b.spacing = spacing;
    b.line = std::move(line);
    return b;
}

// Headings exist in the full detail only, so MakeSheetReport pairs each with a compact paragraph
// carrying the same words.
Block Heading(Line line, int level, bool newPage)
{
    Block b;
    b.kind = Block::Kind::Heading;
    b.detail = Detail::Full;
    b.level = level;
    b.newPage = newPage;
    b.line = std::move(line);
    return b;
}

// A range of sets («25–29») kept on one line in a document: word joiners around its dash.
std::string Joined(std::string s)
{
    // The dash takes 3 bytes in UTF-8 and its replacement 9, a joiner on each side. Stepping over
    // all 9 keeps the search from finding the same dash again and looping forever.
    for (size_t at = 0; (at = s.find("–", at)) != std::string::npos; at += 9)
        s.replace(at, 3, "\u2060–\u2060");
    return s;
}

// A title as a document's heading: a word with a hyphen is kept on one line («Мак-Класки» does
// not break after «Мак-»), the text unchanged.
Line TitleLine(const std::string& title)
{
    Line line;
    std::string plain;
    for (size_t at = 0; at <= title.size();) {
        size_t end = title.find(' ', at);
        if (end == std::string::npos)
            end = title.size();
        const std::string word = title.substr(at, end - at);
        // Plain text gathered so far goes out first to keep the order. «Метод Мак-Класки и» gives
        // "Метод ", then the unbreakable word, then " и": the space after the word opens the next
        // plain span, where a line may break.
        if (word.find('-') != std::string::npos) {
            if (!plain.empty())
                line.push_back(TextSpan(plain));
            plain.clear();
            line.push_back(TextSpan(word, Look::NoBreak));
        } else {
            plain += word;
        }
        if (end < title.size())
            plain += " ";
        at = end + 1;
    }
    if (!plain.empty())
        line.push_back(TextSpan(plain));
    return line;
}

// A command as a document shows it: each option with its value on one line, a line breaking
// only between them, the text as typed (plain spaces) when copied.
Line CommandLine(const std::string& command)
{
    std::vector<std::string> words;
    for (size_t at = 0; at < command.size();) {
        size_t end = command.find(' ', at);
        if (end == std::string::npos)
            end = command.size();
        words.push_back(command.substr(at, end - at));
        at = end + 1;
    }
    Line line;
    for (size_t i = 0; i < words.size(); ++i) {
        // "zvl --vars 4 --unique --seed 7" becomes four tokens: "zvl", "--vars 4", "--unique",
        // "--seed 7". An option followed by another option has no value and stands alone.
        std::string token = words[i];
        // An option and its value (not a quoted title, which may be long) stay together.
        if (token.rfind("--", 0) == 0 && i + 1 < words.size() && words[i + 1].rfind("--", 0) != 0 &&
            words[i + 1].rfind("\"", 0) != 0)
            token += " " + words[++i];
        if (!line.empty())
            line.push_back(TextSpan(" "));
        line.push_back(TextSpan(token, Look::NoBreak));
    }
    return line;
}

// Key lines are set close together in a document.
constexpr int KeySpacing = 1;
// The underscores of a line to write an answer on.
constexpr size_t AnswerRule = 86;

// A line of a list under a key line: indented by two spaces in plain text, by four no-break
// spaces in a document.
void Item(std::vector<Block>& out, const Line& line)
{
    Block plain = Paragraph(line, Detail::Compact);
    plain.indent = 2;
    out.push_back(std::move(plain));
    Line shown = line;
    shown.insert(shown.begin(), TextSpan("\u00A0\u00A0\u00A0\u00A0"));
    out.push_back(Paragraph(std::move(shown), Detail::Full, KeySpacing));
}

// The key's lines for the minimal forms of one side.
void MinimalLines(std::vector<Block>& out, const SideSolution& s)
{
    const bool dnf = s.side == Side::Dnf;
    const std::string name = dnf ? "ДНФ" : "КНФ";
    // The wording follows what is known: an unproven minimum is called the best form found, a
    // single complete one is printed on one line, and several, or an incomplete list, get a count
    // and a numbered list.
    const MinimalForms m = KnownMinimalForms(s);
    if (!m.proven) {
        out.push_back(Paragraph({TextSpan(MinimumName(s) + " (минимальность не доказана): "), FormSpan(s, s.deadEnds[0]),
                                 TextSpan(" — " + Costs(s, s.deadEnds[0]))},
                                Detail::Both, KeySpacing));
        return;
    }
    if (m.complete && m.forms.size() == 1) {
        const std::vector<int>& form = s.deadEnds[size_t(m.forms[0])];
        out.push_back(Paragraph({TextSpan("Минимальная " + name + ": "), FormSpan(s, form, Look::Minimum),
                                 TextSpan(" — " + Costs(s, form))},
                                Detail::Both, KeySpacing));
        return;
    }
    // Used for the total and for the remainder below: if the total is only a lower bound, so is
    // what is left after the forms shown.
    const std::string atLeast = m.complete ? "" : "не менее ";
    out.push_back(Paragraph({TextSpan("Минимальных " + name + ": " + atLeast + std::to_string(m.forms.size()) +
                                      " (литералов: " + std::to_string(m.literals) + "):")},
                            Detail::Both, KeySpacing));
    const size_t shown = std::min<size_t>(m.forms.size(), KeyFormsShown);
    for (size_t j = 0; j < shown; ++j)
        Item(out, {TextSpan(std::to_string(j + 1) + ") "), FormSpan(s, s.deadEnds[size_t(m.forms[j])], Look::Minimum)});
    if (m.forms.size() > shown)
        Item(out, {TextSpan("… и ещё " + atLeast + std::to_string(m.forms.size() - shown))});
}

}  // namespace

Block TruthTableBlock(const Function& f)
{
    const int n = f.vars;
    const uint32_t sets = f.Sets();
    auto text = [](std::string t, Look look = Look::Plain, Cell::Align align = Cell::Align::Center) {
        Cell c;
        c.line = {TextSpan(std::move(t), look)};
        c.align = align;
        return c;
    };
    auto value = [&](uint32_t set) {
        const Value v = f.At(set);
        return v == Value::One ? text("1", Look::Bold) : text(v == Value::Zero ? "0" : "–");
    };
    auto word = [&](uint32_t set, int bits) {
        return text(SetWord(set, bits), Look::Word);  // small, so that 16 columns fit a page
    };
    // The names of variables first … last: x1x2x3, or x3…x6 past three.
    auto names = [](int first, int last) {
        if (last - first >= 3)
            return "x" + std::to_string(first) + "…x" + std::to_string(last);
        std::string s;
        for (int i = first; i <= last; ++i)
            s += "x" + std::to_string(i);
        return s;
    };
    Block b;
    b.kind = Block::Kind::Table;
    b.detail = Detail::Full;
    Table& t = b.table;
    // Up to four variables the sets run across in a single row of values. Beyond that the last
    // four variables choose one of 16 columns and the others the row.
    if (n <= 4) {
        t.header.push_back(text("набор", Look::NoBreak, Cell::Align::Left));
        for (uint32_t v = 0; v < sets; ++v)
            t.header.push_back(text(std::to_string(v)));
        std::vector<Cell> words{text(names(1, n), Look::Bold, Cell::Align::Left)};
        std::vector<Cell> values{text("f", Look::Bold, Cell::Align::Left)};
        for (uint32_t v = 0; v < sets; ++v) {
            words.push_back(word(v, n));
            values.push_back(value(v));
        }
        t.rows = {std::move(words), std::move(values)};
    } else {
        const int high = n - 4;
        t.header.push_back(text(names(1, high) + " \\ " + names(high + 1, n), Look::NoBreak, Cell::Align::Left));
        for (uint32_t c = 0; c < 16; ++c)
            t.header.push_back(word(c, 4));
        // The cell in row r and column c is set r * 16 + c. With 6 variables there are 4 rows; row
        // 2 is labelled with sets 32–47, and its column 5 is set 37.
        for (uint32_t r = 0; r < (1u << high); ++r) {
            std::vector<Cell> row{text(SetWord(r, high) + " (" + std::to_string(r * 16) + "\u2060–\u2060" +
                                           std::to_string(r * 16 + 15) + ")",
                                       Look::NoBreak, Cell::Align::Left)};
            for (uint32_t c = 0; c < 16; ++c)
                row.push_back(value(r * 16 + c));
            t.rows.push_back(std::move(row));
        }
    }
    return b;
}

std::vector<Block> KeyBlocks(const Solution& s)
{
    std::vector<Block> out;
    for (const SideSolution* side : {&s.dnf, &s.cnf}) {
        const bool dnf = side->side == Side::Dnf;
        // The reduced form is made of all the primes, so its list of indices is simply 0, 1, 2 and
        // so on.
        std::vector<int> all(side->primes.size());
        std::iota(all.begin(), all.end(), 0);
        out.push_back(Paragraph({TextSpan(dnf ? "Сокращенная ДНФ: " : "Сокращенная КНФ: "), FormSpan(*side, all)},
                                Detail::Both, KeySpacing));
        MinimalLines(out, *side);
        // Taken from the stored count, not from the length of the list, which may have been cut by
        // the listing or by KeepKeyOnly.
        out.push_back(Paragraph({TextSpan(std::string("Тупиковых ") + (dnf ? "ДНФ" : "КНФ") + ": " + DeadEndCount(*side))},
                                Detail::Both, KeySpacing));
    }
    return out;
}

std::string CourseNotation(const Function& f)
{
    std::string s = "f(";
    for (int i = 1; i <= f.vars; ++i)
        s += (i > 1 ? ", x" : "x") + std::to_string(i);
    s += ") = Σ(" + SetList(f.ones) + ")";
    if (!f.dontCares.empty())
        s += ", d(" + SetList(f.dontCares) + ")";
    return s;
}

// Writes the options that decide which functions are drawn and leaves out those not set. The seed
// is always written, as without it the sheet could not be repeated. keyOnly is left out because it
// changes only what is kept after the choice.
std::string SheetCommand(const ExerciseOptions& o)
{
    std::string s = "zvl --exercises " + std::to_string(o.count) + " --vars " + std::to_string(o.vars);
    if (o.ones >= 0)
        s += " --ones " + std::to_string(o.ones);
    if (o.dontCares > 0)
        s += " --dont-cares " + std::to_string(o.dontCares);
    if (o.unique)
        s += " --unique";
    if (o.literalsHigh > 0)
        s += " --literals " + std::to_string(o.literalsLow) + "-" + std::to_string(o.literalsHigh);
    if (o.anyFunction)
        s += " --any-function";
    if (o.variants > 1)
        s += " --variants " + std::to_string(o.variants);
    if (!o.title.empty()) {
        std::string title;
        // These four characters keep a special meaning inside double quotes in a POSIX shell. The
        // backslash lets them reach the program as typed: A "B" is written as "A \"B\"".
        for (char c : o.title)
            title += c == '"' || c == '\\' || c == '$' || c == '`' ? std::string("\\") + c : std::string(1, c);
        s += " --title \"" + title + "\"";
    }
    return s + " --seed " + std::to_string(o.seed);
}

SheetReport MakeSheetReport(const ExerciseSheet& sheet)
{
    const ExerciseOptions& o = sheet.options;
    SheetReport r;
    r.title = o.title.empty() ? DefaultSheetTitle : o.title;
    std::vector<Block>& out = r.blocks;
    // A sheet that failed gives a report with a title and no blocks, since both loops below run
    // over this number.
    const int variants = sheet.ok ? o.variants : 0;
    auto variantName = [&](int v) { return "Вариант " + std::to_string(v + 1); };
    for (int v = 0; v < variants; ++v) {
        if (v > 0)
            out.push_back(Paragraph({}, Detail::Compact));
        // Each entry of pieces is the index of the block that opens a piece, so it must be taken
        // before that block is added. Sheet headers, exercises, answer headings and single answers
        // each open one.
        r.pieces.push_back(out.size());
        out.push_back(Heading(TitleLine(r.title), 1, v > 0));
        out.push_back(Paragraph({TextSpan(r.title)}, Detail::Compact));
        if (o.variants > 1) {
            out.push_back(Heading({TextSpan(variantName(v))}, 2, false));
            out.push_back(Paragraph({TextSpan(variantName(v))}, Detail::Compact));
        }
        out.push_back(Paragraph({TextSpan("Фамилия, имя: ______________________________\u00A0\u00A0\u00A0Группа: "
                                          "____________")}));
        std::string task = "Найти МДНФ и МКНФ функций (Σ — номера наборов, где функция равна 1";
        task += o.dontCares > 0 ? "; d — безразличные наборы, где функция не определена" : "";
        task += "; номер набора — слово x1…xn в двоичной записи, x1 — старший разряд):";
        out.push_back(Paragraph({TextSpan(task)}));
        int i = 0;
        for (auto e = sheet.VariantBegin(v); e != sheet.VariantEnd(v); ++e) {
            Span formula;
            formula.kind = Span::Kind::Formula;
            formula.text = CourseNotation(e->solution.function);
            r.pieces.push_back(out.size());
            out.push_back(Paragraph({TextSpan(std::to_string(++i) + ". ", Look::Bold), formula}));
            out.push_back(TruthTableBlock(e->solution.function));
            // Room for the answer: a line to write each form on, and more for the longer forms of
            // more variables.
            const int more = o.vars <= 4 ? 1 : o.vars <= 6 ? 2 : 3;
            for (const char* form : {"МДНФ: ", "МКНФ: "}) {
                Block answer = Paragraph({TextSpan(form), TextSpan(std::string(AnswerRule, '_'), Look::Note)}, Detail::Full);
                answer.spacing = 2;
                out.push_back(std::move(answer));
                for (int k = 0; k < more; ++k) {
                    // Six underscores longer than the first line, because the labels «МДНФ: » and
                    // «МКНФ: » take six characters there.
                    Block line = Paragraph({TextSpan(std::string(AnswerRule + 6, '_'), Look::Note)}, Detail::Full);
                    // The last line gets the wider spacing, which sets one form's answer space
                    // apart from what follows.
                    line.spacing = k + 1 == more ? 8 : 2;
                    out.push_back(std::move(line));
                }
            }
        }
    }
    for (int v = 0; v < variants; ++v) {
        const std::string heading = o.variants > 1 ? "Ответы, вариант " + std::to_string(v + 1) : "Ответы";
        r.pieces.push_back(out.size());
        // Starts a new page even for the first variant, so no answers share a page with the tasks.
        out.push_back(Heading({TextSpan(heading)}, 1, true));
        out.push_back(Paragraph({}, Detail::Compact));
        out.push_back(Paragraph({TextSpan(heading + " (--seed " + std::to_string(o.seed) + "):")}, Detail::Compact));
        Line same{TextSpan("Тот же лист даёт ")};
        for (Span& sp : CommandLine(SheetCommand(o)))
            same.push_back(std::move(sp));
        same.push_back(TextSpan("."));
        Block note = Paragraph(std::move(same), Detail::Full);
        note.look = Look::Note;
        out.push_back(std::move(note));
        int i = 0;
        for (auto e = sheet.VariantBegin(v); e != sheet.VariantEnd(v); ++e) {
            const std::string line = std::to_string(++i) + ". " + FunctionText(e->solution.function);
            r.pieces.push_back(out.size());
            out.push_back(Paragraph({}, Detail::Compact));
            out.push_back(Paragraph({TextSpan(line)}, Detail::Compact));
            // The joiners go only into the document heading; the compact line above keeps the text
            // free of invisible characters.
            out.push_back(Heading({TextSpan(std::to_string(i) + ". "),
                                   TextSpan(Joined(FunctionText(e->solution.function)))},
                                  3, false));
            for (Block& b : KeyBlocks(e->solution))
                out.push_back(std::move(b));
        }
    }
    return r;
}

}  // namespace method
