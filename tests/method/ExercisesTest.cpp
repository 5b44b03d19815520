// Exercise sheets: the same seed gives the same sheet, every exercise is worth solving, the
// key's minimal forms pass the answer check, the draws are fixed numbers, bad options; what a
// sheet made to order requires (one minimal form a side, a range of literals, the defaults),
// checked against an oracle of its own; variants with keys of their own.
#include "Answer.h"
#include "Exercises.h"
#include "FunctionText.h"
#include "Text.h"
#include "TextWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <sstream>

using namespace method;

namespace {

// The sheet and one exercise's key as plain text, as the text writer writes them.
std::string SheetText(const ExerciseSheet& sheet) { return writers::BlocksText(MakeSheetReport(sheet).blocks); }
std::string KeyText(const Solution& s) { return writers::BlocksText(KeyBlocks(s)); }

ExerciseOptions Options(int count, int vars, uint64_t seed, int ones = -1, int dontCares = 0)
{
    ExerciseOptions o;
    o.count = count;
    o.vars = vars;
    o.seed = seed;
    o.ones = ones;
    o.dontCares = dontCares;
    return o;
}

TEST(Exercises, DrawsAreFixedNumbers)
{
    // The mapping is ours and the engine's output is fixed by the standard: these numbers are
    // the same with every compiler and library.
    Draw d(1);
    std::vector<uint32_t> got;
    for (int i = 0; i < 8; ++i)
        got.push_back(d.Below(100));
    std::mt19937_64 e(1);
    std::vector<uint32_t> expected;
    while (expected.size() < 8) {
        const uint64_t x = e();
        if (x < UINT64_MAX - UINT64_MAX % 100)
            expected.push_back(uint32_t(x % 100));
    }
    EXPECT_EQ(got, expected);
    // std::mt19937_64's 10000th number from the default seed, as the standard gives it.
    std::mt19937_64 standard;
    standard.discard(9999);
    EXPECT_EQ(standard(), 9981545732273789042ull);
    Draw one(7);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(one.Below(1), 0u);
}

TEST(Exercises, SameSeedSameSheetAndEveryExerciseWorthSolving)
{
    for (int vars : {3, 4, 5}) {
        for (uint64_t seed : {1ull, 2ull, 12345678901234ull}) {
            const int dontCares = vars == 5 ? 3 : 0;
            const ExerciseSheet sheet = MakeExercises(Options(6, vars, seed, -1, dontCares));
            ASSERT_TRUE(sheet.ok) << sheet.message;
            ASSERT_EQ(sheet.exercises.size(), 6u);
            EXPECT_EQ(SheetText(sheet), SheetText(MakeExercises(Options(6, vars, seed, -1, dontCares))));
            std::set<std::string> distinct;
            for (size_t i = 0; i < sheet.exercises.size(); ++i) {
                const Solution& s = sheet.exercises[i].solution;
                const Function& f = s.function;
                const std::string text = FunctionText(f);
                EXPECT_EQ(f.vars, vars);
                EXPECT_EQ(int(f.dontCares.size()), dontCares) << text;
                const OnesRange r = DrawnOnes(vars, dontCares);
                EXPECT_GE(int(f.ones.size()), r.low) << text;
                EXPECT_LE(int(f.ones.size()), r.high) << text;
                EXPECT_LT(f.ones.size() + f.dontCares.size(), f.Sets()) << text;  // not a constant
                EXPECT_LT(s.dnf.minimumLiterals, vars * int(f.ones.size())) << text;  // not the SDNF
                EXPECT_GE(s.dnf.primes.size() - s.dnf.uselessPrimes.size(), 2u) << text;
                if (i % 2 == 0) {
                    EXPECT_FALSE(s.dnf.petrickColumns.empty()) << text;  // a Petrick step
                }
                distinct.insert(text);
                // The key's minimal forms, read back, are what the check calls minimal.
                for (const SideSolution* side : {&s.dnf, &s.cnf}) {
                    const Verdict v = CheckAnswer(s, FormText(*side, side->minimum));
                    EXPECT_EQ(v.kind, VerdictKind::Correct) << text << ": " << VerdictLine(v);
                    EXPECT_EQ(v.side, side->side);
                }
            }
            EXPECT_EQ(distinct.size(), 6u);
        }
    }
    EXPECT_NE(SheetText(MakeExercises(Options(3, 4, 1))), SheetText(MakeExercises(Options(3, 4, 2))));
}

// The numbers inside "name(" … ")" of a course's notation, read back on their own.
std::vector<uint32_t> NumbersIn(const std::string& line, const std::string& name)
{
    std::vector<uint32_t> out;
    const size_t at = line.find(name + "(");
    if (at == std::string::npos)
        return out;
    std::istringstream in(line.substr(at + name.size() + 1, line.find(')', at) - at - name.size() - 1));
    for (std::string n; std::getline(in, n, ',');)
        out.push_back(uint32_t(std::stoul(n)));
    return out;
}

TEST(Exercises, TextHasTheCourseFormsAndTheKeyTheSolveForms)
{
    const ExerciseSheet sheet = MakeExercises(Options(2, 4, 42, 7, 2));
    ASSERT_TRUE(sheet.ok) << sheet.message;
    const std::string text = SheetText(sheet);
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(lines[0], DefaultSheetTitle);
    EXPECT_EQ(lines[1].rfind("Фамилия, имя: ___", 0), 0u);
    EXPECT_NE(lines[1].find("Группа: ___"), std::string::npos);
    EXPECT_EQ(lines[2].rfind("Найти МДНФ и МКНФ функций", 0), 0u);
    for (int i = 0; i < 2; ++i) {
        const Solution& s = sheet.exercises[size_t(i)].solution;
        const std::string number = std::to_string(i + 1) + ". ";
        // As a course writes it, with Σ and d: the numbers read back to the function.
        const std::string& line = lines[size_t(3 + i)];
        EXPECT_EQ(line.rfind(number + "f(x1, x2, x3, x4) = Σ(", 0), 0u) << line;
        EXPECT_EQ(NumbersIn(line, "Σ"), s.function.ones) << line;
        EXPECT_EQ(NumbersIn(line, "d"), s.function.dontCares) << line;
        EXPECT_EQ(s.function.ones.size(), 7u);
        EXPECT_EQ(s.function.dontCares.size(), 2u);
        // The key states it in the program's input syntax, which reads back to it.
        const std::string key = KeyText(s);
        const std::string input = FunctionText(s.function);
        EXPECT_NE(text.find("\n" + number + input + "\n" + key), std::string::npos);
        const FunctionReading r = ReadFunctionText(input);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.function.ones, s.function.ones);
        EXPECT_EQ(r.function.dontCares, s.function.dontCares);
        EXPECT_NE(key.find("Сокращенная ДНФ: " + FormText(s.dnf.primes, 4, Side::Dnf) + "\n"), std::string::npos);
        EXPECT_NE(key.find("Тупиковых ДНФ: " + std::to_string(s.dnf.deadEndCount) + "\n"), std::string::npos);
        EXPECT_NE(key.find("Тупиковых КНФ: " + std::to_string(s.cnf.deadEndCount) + "\n"), std::string::npos);
    }
    EXPECT_NE(text.find("\nОтветы (--seed 42):\n"), std::string::npos);
    // The document: a title heading, the key's heading starting a page, a truth table an
    // exercise, the key's note naming the command that makes the same sheet.
    const SheetReport report = MakeSheetReport(sheet);
    size_t pages = 0, tables = 0;
    for (const Block& b : report.blocks) {
        pages += b.kind == Block::Kind::Heading && b.newPage;
        tables += b.kind == Block::Kind::Table;
    }
    EXPECT_EQ(pages, 1u);
    EXPECT_EQ(tables, 2u);
    EXPECT_EQ(SheetCommand(sheet.options), "zvl --exercises 2 --vars 4 --ones 7 --dont-cares 2 --seed 42");
}

// A form as a sorted list of its terms' (mask, value).
using Form = std::vector<std::pair<uint32_t, uint32_t>>;

// An oracle of its own, from the truth table alone: every prime cube of a side (up to 6
// variables), every irredundant cover of its targets by them, and the covers with the fewest
// literals.
struct Oracle {
    std::vector<Form> deadEnds;
    int minimumLiterals = 0;
    std::set<Form> minimal;
    size_t covering = 0;  // the primes that cover targets

    Oracle(const Function& f, Side side)
    {
        const int n = f.vars;
        const uint32_t sets = 1u << n;
        const Value target = side == Side::Dnf ? Value::One : Value::Zero;
        auto allowed = [&](uint32_t x) { return f.At(x) != (side == Side::Dnf ? Value::Zero : Value::One); };
        auto implicant = [&](uint32_t mask, uint32_t value) {
            for (uint32_t x = 0; x < sets; ++x)
                if ((x & mask) == value && !allowed(x))
                    return false;
            return true;
        };
        std::vector<uint32_t> targets;
        for (uint32_t x = 0; x < sets; ++x)
            if (f.At(x) == target)
                targets.push_back(x);
        struct Prime {
            uint32_t mask, value;
            uint64_t covers;  // bits by position in targets
        };
        std::vector<Prime> primes;
        for (uint32_t mask = 0; mask < sets; ++mask)
            for (uint32_t value = mask;; value = (value - 1) & mask) {
                bool prime = implicant(mask, value);
                for (uint32_t b = mask; b && prime; b &= b - 1) {
                    const uint32_t bit = b & -b;
                    prime = !implicant(mask ^ bit, value & ~bit);
                }
                uint64_t covers = 0;
                for (size_t t = 0; t < targets.size(); ++t)
                    if ((targets[t] & mask) == value)
                        covers |= uint64_t(1) << t;
                if (prime && covers)
                    primes.push_back({mask, value, covers});
                if (value == 0)
                    break;
            }
        covering = primes.size();
        const uint64_t all = targets.size() == 64 ? ~uint64_t(0) : (uint64_t(1) << targets.size()) - 1;
        std::vector<uint64_t> rest(primes.size() + 1, 0);  // what primes i … cover
        for (size_t i = primes.size(); i-- > 0;)
            rest[i] = rest[i + 1] | primes[i].covers;
        std::vector<int> chosen;
        // Include or leave out each prime in turn; a chosen prime that others cover stays
        // redundant whatever is added, so that branch ends.
        auto irredundant = [&] {
            for (size_t a = 0; a < chosen.size(); ++a) {
                uint64_t others = 0;
                for (size_t b = 0; b < chosen.size(); ++b)
                    if (b != a)
                        others |= primes[size_t(chosen[b])].covers;
                if ((primes[size_t(chosen[a])].covers & ~others) == 0)
                    return false;
            }
            return true;
        };
        auto walk = [&](auto& self, size_t i, uint64_t covered) -> void {
            if ((covered | rest[i]) != all || !irredundant())
                return;
            if (covered == all) {
                Form form;
                for (int p : chosen)
                    form.push_back({primes[size_t(p)].mask, primes[size_t(p)].value});
                std::sort(form.begin(), form.end());
                deadEnds.push_back(form);
                return;
            }
            chosen.push_back(int(i));
            self(self, i + 1, covered | primes[i].covers);
            chosen.pop_back();
            self(self, i + 1, covered);
        };
        walk(walk, 0, 0);
        auto literals = [](const Form& form) {
            int l = 0;
            for (const auto& t : form)
                l += std::popcount(t.first);
            return l;
        };
        minimumLiterals = INT32_MAX;
        for (const Form& d : deadEnds)
            minimumLiterals = std::min(minimumLiterals, literals(d));
        for (const Form& d : deadEnds)
            if (literals(d) == minimumLiterals)
                minimal.insert(d);
    }
};

Form FormOf(const std::vector<Term>& terms)
{
    Form form;
    for (const Term& t : terms)
        form.push_back({t.mask, t.value});
    std::sort(form.begin(), form.end());
    return form;
}

Form FormOf(const SideSolution& s, const std::vector<int>& which)
{
    std::vector<Term> terms;
    for (int p : which)
        terms.push_back(s.primes[size_t(p)]);
    return FormOf(terms);
}

// The key's minimal forms of one side, read back from its text.
struct KeyForms {
    bool single = false;       // "Минимальная ДНФ: …"
    std::string count;         // the k of "Минимальных ДНФ: k (литералов: l):", "не менее k" too
    int literals = -1;
    std::vector<Form> forms;   // the forms listed
    std::string more;          // the tail of "  … и ещё …"
    std::string deadEnds;      // "Тупиковых ДНФ: …"
};

KeyForms ReadKey(const std::string& key, Side side, int vars)
{
    const std::string name = side == Side::Dnf ? "ДНФ" : "КНФ";
    KeyForms k;
    std::istringstream in(key);
    bool inList = false;
    auto form = [&](const std::string& text) {
        AnswerReading r = ReadAnswer(text, vars);
        EXPECT_TRUE(r.ok) << text;
        EXPECT_TRUE(r.side == side || r.terms.size() <= 1) << text;
        if (r.constant && side == Side::Cnf)  // as a CNF, 0 is the empty clause and 1 no clause
            r.terms = r.terms.empty() ? std::vector<Term>{Term{}} : std::vector<Term>{};
        k.forms.push_back(FormOf(r.terms));
    };
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Минимальная " + name + ": ", 0) == 0) {
            k.single = true;
            const std::string rest = line.substr(("Минимальная " + name + ": ").size());
            form(rest.substr(0, rest.find(" — ")));
            k.literals = std::stoi(rest.substr(rest.find("литералов: ") + std::string("литералов: ").size()));
        } else if (line.rfind("Минимальных " + name + ": ", 0) == 0) {
            const std::string rest = line.substr(("Минимальных " + name + ": ").size());
            k.count = rest.substr(0, rest.find(" (литералов: "));
            k.literals = std::stoi(rest.substr(rest.find("литералов: ") + std::string("литералов: ").size()));
            inList = true;
            continue;
        } else if (inList && line.rfind("  … и ещё ", 0) == 0) {
            k.more = line.substr(std::string("  … и ещё ").size());
        } else if (inList && line.rfind("  ", 0) == 0) {
            const std::string number = std::to_string(k.forms.size() + 1) + ") ";
            EXPECT_EQ(line.substr(2, number.size()), number) << line;
            form(line.substr(2 + number.size()));
            continue;
        } else if (line.rfind("Тупиковых " + name + ": ", 0) == 0) {
            k.deadEnds = line.substr(("Тупиковых " + name + ": ").size());
        }
        inList = false;
    }
    return k;
}

// Functions of 4 and 5 variables, some with don't-cares, drawn from fixed seeds; constants
// left out.
std::vector<Function> SampleFunctions()
{
    std::vector<Function> out;
    Draw draw(2024);
    for (int i = 0; i < 360; ++i) {
        Function f;
        f.vars = i < 240 ? 4 : 5;
        const bool dontCares = i % 3 == 2;
        for (uint32_t x = 0; x < f.Sets(); ++x) {
            const uint32_t r = draw.Below(8);
            if (dontCares && r == 0)
                f.dontCares.push_back(x);
            else if (r >= 4)
                f.ones.push_back(x);
        }
        if (!f.ones.empty() && f.ones.size() + f.dontCares.size() < f.Sets())
            out.push_back(f);
    }
    return out;
}

TEST(Exercises, KeyListsEveryMinimalFormAndCountsTheDeadEnds)
{
    std::vector<Function> functions = SampleFunctions();
    for (int vars : {4, 5})
        for (const Exercise& e : MakeExercises(Options(12, vars, 77)).exercises)
            functions.push_back(e.solution.function);
    std::map<std::string, int> seen;  // "one", "several", "past ten"
    for (const Function& f : functions) {
        const Solution s = Solve(f);
        const std::string key = KeyText(s);
        for (const SideSolution* side : {&s.dnf, &s.cnf}) {
            const Oracle o(f, side->side);
            const std::string what = FunctionText(f) + (side->side == Side::Dnf ? " ДНФ" : " КНФ");
            // What the solution knows, against the oracle.
            const MinimalForms m = KnownMinimalForms(*side);
            ASSERT_TRUE(m.proven && m.complete) << what;
            std::set<Form> known;
            for (int d : m.forms)
                known.insert(FormOf(*side, side->deadEnds[size_t(d)]));
            EXPECT_EQ(known, o.minimal) << what;
            EXPECT_EQ(m.literals, o.minimumLiterals) << what;
            EXPECT_TRUE(side->deadEndCountExact) << what;
            EXPECT_EQ(side->deadEndCount, o.deadEnds.size()) << what;
            // What the key says, read back.
            const KeyForms k = ReadKey(key, side->side, f.vars);
            EXPECT_EQ(k.literals, o.minimumLiterals) << what;
            EXPECT_EQ(k.deadEnds, std::to_string(o.deadEnds.size())) << what;
            EXPECT_EQ(k.single, o.minimal.size() == 1) << what << "\n" << key;
            if (!k.single) {
                EXPECT_EQ(k.count, std::to_string(o.minimal.size())) << what;
            }
            EXPECT_EQ(k.forms.size(), std::min<size_t>(o.minimal.size(), KeyFormsShown)) << what;
            EXPECT_EQ(std::set<Form>(k.forms.begin(), k.forms.end()).size(), k.forms.size()) << what;
            for (const Form& form : k.forms)
                EXPECT_TRUE(o.minimal.count(form)) << what;
            EXPECT_EQ(k.more, o.minimal.size() > KeyFormsShown ? std::to_string(o.minimal.size() - KeyFormsShown)
                                                               : std::string())
                << what;
            ++seen[o.minimal.size() == 1 ? "one" : o.minimal.size() <= KeyFormsShown ? "several" : "past ten"];
        }
    }
    // The sample has each kind of key.
    EXPECT_GT(seen["one"], 0);
    EXPECT_GT(seen["several"], 0);
    EXPECT_GT(seen["past ten"], 0);
}

TEST(Exercises, KeyClaimsNoMoreThanIsKnown)
{
    // With the listing's budget cut to nothing the list of dead-end forms is no longer known
    // to be in order or whole: the key says what is known, and that is true.
    Limits cut;
    cut.listBudget = 1;
    cut.countBudget = 1;
    cut.minimumBudget = 1;
    int partial = 0;
    for (const Function& f : SampleFunctions()) {
        if (f.vars != 5)
            continue;
        const Solution s = Solve(f, cut);
        const std::string key = KeyText(s);
        for (const SideSolution* side : {&s.dnf, &s.cnf}) {
            const Oracle o(f, side->side);
            const std::string what = FunctionText(f) + (side->side == Side::Dnf ? " ДНФ" : " КНФ");
            const MinimalForms m = KnownMinimalForms(*side);
            const KeyForms k = ReadKey(key, side->side, f.vars);
            if (!m.proven) {
                EXPECT_NE(key.find(std::string("Лучшая найденная ") + (side->side == Side::Dnf ? "ДНФ" : "КНФ") +
                                   " (минимальность не доказана): "),
                          std::string::npos)
                    << what;
                continue;
            }
            for (const Form& form : k.forms)
                EXPECT_TRUE(o.minimal.count(form)) << what << "\n" << key;  // only minimal forms are listed as such
            EXPECT_LE(m.forms.size(), o.minimal.size()) << what;
            if (m.complete) {
                EXPECT_EQ(m.forms.size(), o.minimal.size()) << what;
            } else {
                ++partial;
                EXPECT_FALSE(k.single) << what;
                EXPECT_EQ(k.count, "не менее " + std::to_string(m.forms.size())) << what;
            }
            if (side->deadEndCountExact)
                EXPECT_EQ(side->deadEndCount, o.deadEnds.size()) << what;
            else
                EXPECT_LT(side->deadEndCount, o.deadEnds.size()) << what;
        }
    }
    EXPECT_GT(partial, 0);
}

// A listing that runs out of time after a pass has listed every form up to the minimum's cost
// knows the minimal forms whole: the key counts them exactly. The function of exercise 11 of
// `zvl --exercises 12 --vars 6 --seed 277787` has exactly 12 minimal CNFs among thousands of
// dead-end ones (its listing runs out); on the sample's functions of 5 variables, listings cut
// short at a range of budgets, against the oracle.
TEST(Exercises, KeyCountIsExactWhenTheListingReachedTheMinimum)
{
    const Function f = ReadFunctionText("6: 1, 8, 10, 13, 16, 22–24, 27, 30, 36, 38, 42, 49, 57, 62, 63").function;
    const Solution s = Solve(f);
    ASSERT_FALSE(s.cnf.deadEndsInOrder);  // what made the count «не менее 12»
    Limits whole;
    whole.listBudget = 100000000;
    const Solution ordered = Solve(f, whole);
    ASSERT_TRUE(ordered.cnf.deadEndsInOrder);
    const MinimalForms m = KnownMinimalForms(s.cnf), o = KnownMinimalForms(ordered.cnf);
    ASSERT_TRUE(o.complete);
    EXPECT_EQ(o.forms.size(), 12u);
    EXPECT_TRUE(m.complete);
    EXPECT_EQ(m.forms.size(), o.forms.size());
    EXPECT_NE(KeyText(s).find("Минимальных КНФ: 12 (литералов: " + std::to_string(m.literals) + "):\n"), std::string::npos)
        << KeyText(s);

    int exact = 0;
    for (const uint64_t budget : {30, 100, 300, 1000, 3000}) {
        Limits cut;
        cut.listBudget = budget;
        for (const Function& g : SampleFunctions()) {
            if (g.vars != 5)
                continue;
            const Solution t = Solve(g, cut);
            for (const SideSolution* side : {&t.dnf, &t.cnf}) {
                const MinimalForms k = KnownMinimalForms(*side);
                if (side->deadEndsInOrder || !k.proven || !k.complete)
                    continue;
                const Oracle oracle(g, side->side);
                std::set<Form> known;
                for (int d : k.forms)
                    known.insert(FormOf(*side, side->deadEnds[size_t(d)]));
                EXPECT_EQ(known, oracle.minimal) << FunctionText(g) << " budget " << budget;
                ++exact;
            }
        }
    }
    EXPECT_GT(exact, 0);
}

// What a sheet that is only written keeps of each solution gives the same key and the same
// sheet, and far less to hold.
TEST(Exercises, KeyOnlyKeepsTheKey)
{
    for (int vars : {4, 6, 8}) {
        ExerciseOptions o = Options(vars == 8 ? 3 : 8, vars, 40 + uint64_t(vars));
        const ExerciseSheet whole = MakeExercises(o);
        o.keyOnly = true;
        const ExerciseSheet kept = MakeExercises(o);
        ASSERT_TRUE(whole.ok && kept.ok);
        EXPECT_EQ(SheetText(kept), SheetText(whole)) << vars;
        for (size_t i = 0; i < kept.exercises.size(); ++i) {
            EXPECT_EQ(KeyText(kept.exercises[i].solution), KeyText(whole.exercises[i].solution));
            EXPECT_TRUE(kept.exercises[i].solution.dnf.levels.empty());
            EXPECT_LE(kept.exercises[i].solution.cnf.deadEnds.size(),
                      KnownMinimalForms(whole.exercises[i].solution.cnf).forms.size() + 1);
        }
    }
}

// The key gives the reduced DNF and the reduced CNF (every prime of each side); the sheet a
// line for each minimal form to be written on; the key's command a line may break only
// between options, and the title only where it has no hyphen.
TEST(Exercises, SheetHasRoomForAnswersAndTheKeyBothReducedForms)
{
    ExerciseOptions o = Options(3, 4, 9);
    o.title = "Метод Квайна — Мак-Класки";
    const ExerciseSheet sheet = MakeExercises(o);
    ASSERT_TRUE(sheet.ok);
    for (const Exercise& e : sheet.exercises) {
        const std::string key = KeyText(e.solution);
        EXPECT_NE(key.find("Сокращенная ДНФ: " + FormText(e.solution.dnf.primes, 4, Side::Dnf) + "\n"), std::string::npos)
            << key;
        EXPECT_NE(key.find("Сокращенная КНФ: " + FormText(e.solution.cnf.primes, 4, Side::Cnf) + "\n"), std::string::npos)
            << key;
    }
    const SheetReport r = MakeSheetReport(sheet);
    size_t rules = 0, commands = 0;
    for (const Block& b : r.blocks) {
        const std::string text = writers::LineText(b.line);
        if (b.detail == Detail::Full && (text.rfind("МДНФ: ___", 0) == 0 || text.rfind("МКНФ: ___", 0) == 0))
            ++rules;
        if (b.kind == Block::Kind::Heading && b.level == 1 && text == o.title) {
            // «Мак-Класки» whole, the rest free to break.
            bool joined = false;
            for (const Span& sp : b.line)
                joined = joined || (sp.text == "Мак-Класки" && sp.look == Look::NoBreak);
            EXPECT_TRUE(joined);
        }
        if (text.rfind("Тот же лист даёт ", 0) == 0) {
            ++commands;
            EXPECT_EQ(text, "Тот же лист даёт " + SheetCommand(o) + ".");
            std::vector<std::string> kept;
            for (const Span& sp : b.line)
                if (sp.look == Look::NoBreak)
                    kept.push_back(sp.text);
            EXPECT_EQ(kept, (std::vector<std::string>{"zvl", "--exercises 3", "--vars 4", "--title", "\"Метод", "Квайна",
                                                      "—", "Мак-Класки\"", "--seed 9"}));
        }
    }
    EXPECT_EQ(rules, 6u);
    EXPECT_EQ(commands, 1u);
    // Each exercise a piece of its own, each key too, and each opening.
    EXPECT_EQ(r.pieces.size(), 1u + 3u + 1u + 3u);
}

// The cells of a table block whose text is `what` (and, when given, whose look is `look`).
size_t CellsSaying(const std::vector<std::vector<Cell>>& rows, const std::string& what)
{
    size_t n = 0;
    for (const auto& row : rows)
        for (const Cell& c : row)
            n += writers::LineText(c.line) == what;
    return n;
}

TEST(Exercises, TruthTableCellsAreTheFunction)
{
    for (const char* text : {"3: 0, 2, 5; d: 7", "4: 1-3, 9; d: 0, 15", "6: 0, 17, 40-43, 63; d: 5"}) {
        const Function f = ReadFunctionText(text).function;
        const Table table = TruthTableBlock(f).table;
        size_t bold = 0;
        for (const auto& row : table.rows)
            for (const Cell& c : row)
                bold += !c.line.empty() && c.line[0].look == Look::Bold && writers::LineText(c.line) == "1";
        EXPECT_EQ(bold, f.ones.size()) << text;
        EXPECT_EQ(CellsSaying(table.rows, "–"), f.dontCares.size()) << text;
        EXPECT_EQ(CellsSaying(table.rows, "0"), f.Zeros().size()) << text;
    }
    // Rows by x1 x2, columns by x3 … x6: set 40 is row 10, column 1000.
    const Table table = TruthTableBlock(ReadFunctionText("6: 40").function).table;
    EXPECT_EQ(writers::LineText(table.header[0].line), "x1x2 \\ x3…x6");
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(writers::LineText(table.rows[2][0].line), "10 (32\u2060–\u206047)");
    EXPECT_EQ(writers::LineText(table.header[9].line), "1000");
    EXPECT_EQ(writers::LineText(table.rows[2][9].line), "1");
    EXPECT_EQ(CellsSaying(table.rows, "1"), 1u);
}

TEST(Exercises, OptionsThatCannotWork)
{
    struct Bad {
        ExerciseOptions o;
        const char* says;
    };
    const Bad table[] = {
        {Options(0, 4, 1), "число упражнений — от 1 до 200"},
        {Options(201, 4, 1), "число упражнений"},
        {Options(1, 1, 1), "число переменных — от 2 до 8"},
        {Options(1, 9, 1), "число переменных"},
        {Options(1, 3, 1, 8), "единиц при 3 переменных и 0 безразличных наборах — от 1 до 7"},
        {Options(1, 3, 1, 0), "единиц"},
        {Options(1, 3, 1, 5, 3), "от 1 до 4"},
        {Options(1, 3, 1, -1, 7), "безразличных наборов при 3 переменных — от 0 до 6"},
        // One one: not the two ones a sheet has unless any function is asked for.
        {Options(1, 3, 1, 1), "не менее двух единиц и двух нулей, а при 3 переменных, 1 единице и 0"},
        {Options(1, 3, 1, 7), "не менее двух единиц и двух нулей"},
        {Options(1, 2, 1, -1, 1), "не менее двух единиц и двух нулей"},
    };
    // Titles the dialog could pass on: refused here as on the command line.
    const std::string badTitles[] = {
        "Лаб\x01", "\xe2\x80\xae" "Лаб",  // a control character; U+202E turns the text right to left
        "\xd0", std::string(201, 'a'),  // a broken UTF-8 sequence; 201 bytes
    };
    for (const std::string& title : badTitles) {
        ExerciseOptions o = Options(1, 4, 1);
        o.title = title;
        const ExerciseSheet s = MakeExercises(o);
        EXPECT_FALSE(s.ok);
        EXPECT_EQ(s.message, SheetTitleRule);
        EXPECT_FALSE(IsSheetTitle(title));
    }
    for (const std::string& title : {std::string("Лабораторная № 2 — «ДНФ»"), std::string(200, 'a')})
        EXPECT_TRUE(IsSheetTitle(title)) << title;
    EXPECT_FALSE(IsSheetTitle(""));
    for (const Bad& b : table) {
        const ExerciseSheet s = MakeExercises(b.o);
        EXPECT_FALSE(s.ok);
        EXPECT_NE(s.message.find(b.says), std::string::npos) << s.message;
    }
    // Any function may be a constant: from no ones to no zeros, and no further.
    for (const Bad& b : {Bad{Options(1, 3, 1, 9), "единиц при 3 переменных и 0 безразличных наборах — от 0 до 8"},
                         Bad{Options(1, 3, 1, 7, 2), "— от 0 до 6"}, Bad{Options(1, 3, 1, -2), "от 0 до 8"}}) {
        ExerciseOptions o = b.o;
        o.anyFunction = true;
        const ExerciseSheet s = MakeExercises(o);
        EXPECT_FALSE(s.ok);
        EXPECT_NE(s.message.find(b.says), std::string::npos) << s.message;
    }
}

// The key of each exercise against the oracle: the minimal forms of each side listed (all of
// them, up to KeyFormsShown) and the dead-end forms counted, constants too.
void ExpectKeyAsTheOracle(const Solution& s, const std::string& what)
{
    const Function& f = s.function;
    const std::string key = KeyText(s);
    for (const SideSolution* side : {&s.dnf, &s.cnf}) {
        const Oracle o(f, side->side);
        const std::string where = what + (side->side == Side::Dnf ? " ДНФ" : " КНФ") + "\n" + key;
        const KeyForms k = ReadKey(key, side->side, f.vars);
        EXPECT_EQ(k.literals, o.minimumLiterals) << where;
        EXPECT_EQ(k.deadEnds, std::to_string(o.deadEnds.size())) << where;
        EXPECT_EQ(k.single, o.minimal.size() == 1) << where;
        EXPECT_EQ(k.forms.size(), std::min<size_t>(o.minimal.size(), KeyFormsShown)) << where;
        for (const Form& form : k.forms)
            EXPECT_TRUE(o.minimal.count(form)) << where;
    }
}

// Any function: constants, functions whose perfect DNF is already minimal, a single prime;
// each exercise is still one of the options' functions, all different, its key true.
TEST(Exercises, AnyFunctionTakesConstantsAndFormsAlreadyMinimal)
{
    struct Any {
        const char* name;
        ExerciseOptions o;
        // What every exercise is, or a count of the exercises not worth solving the sheet has
        // at least.
        int notWorthAtLeast;
    };
    const Any table[] = {
        {"five of two variables", Options(5, 2, 1), 1},
        {"five of two variables, another seed", Options(5, 2, 77), 1},
        {"the constant 0", Options(1, 3, 1, 0), 1},
        {"the constant 1", Options(1, 4, 2, 16), 1},
        {"the constant 1 with don't-cares", Options(2, 3, 3, 6, 2), 2},
        {"no ones, don't-cares", Options(2, 3, 4, 0, 3), 2},
        {"one one: the perfect DNF is minimal", Options(4, 3, 5, 1), 4},
        {"every function of two variables with two ones", Options(6, 2, 6, 2), 2},
    };
    for (const Any& c : table) {
        ExerciseOptions o = c.o;
        o.anyFunction = true;
        const ExerciseSheet sheet = MakeExercises(o);
        ASSERT_TRUE(sheet.ok) << c.name << ": " << sheet.message;
        ASSERT_EQ(sheet.exercises.size(), size_t(o.count)) << c.name;
        std::set<std::string> distinct;
        int notWorth = 0;
        for (const Exercise& e : sheet.exercises) {
            const Solution& s = e.solution;
            const Function& f = s.function;
            const std::string what = std::string(c.name) + ": " + FunctionText(f);
            distinct.insert(FunctionText(f));
            EXPECT_EQ(f.vars, o.vars) << what;
            EXPECT_EQ(int(f.dontCares.size()), o.dontCares) << what;
            if (o.ones >= 0) {
                EXPECT_EQ(int(f.ones.size()), o.ones) << what;
            }
            // Not worth solving, by the oracle: a constant, the perfect DNF as short as the
            // minimum, or a single prime implicant that covers ones.
            const int zeros = int(f.Sets() - f.ones.size() - f.dontCares.size());
            const Oracle dnf(f, Side::Dnf);
            notWorth += f.ones.empty() || zeros == 0 || dnf.minimumLiterals == f.vars * int(f.ones.size()) ||
                        dnf.covering < 2;
            ExpectKeyAsTheOracle(s, what);
            // The key's forms, read back, are what the check calls minimal.
            for (const SideSolution* side : {&s.dnf, &s.cnf}) {
                const Verdict v = CheckAnswer(s, FormText(*side, side->minimum));
                EXPECT_EQ(v.kind, VerdictKind::Correct) << what << ": " << VerdictLine(v);
            }
        }
        EXPECT_EQ(distinct.size(), sheet.exercises.size()) << c.name;
        EXPECT_GE(notWorth, c.notWorthAtLeast) << c.name;
        EXPECT_EQ(SheetText(sheet), SheetText(MakeExercises(o))) << c.name;
    }
    // Without any function asked for, none of them.
    for (const Any& c : table) {
        const ExerciseSheet sheet = MakeExercises(c.o);
        for (const Exercise& e : sheet.exercises)
            EXPECT_LT(e.solution.dnf.minimumLiterals, e.solution.function.vars * int(e.solution.function.ones.size()))
                << c.name;
    }
}

// Sheets made to order, each exercise against the oracle: what is required holds.
struct Order {
    const char* name;
    int count, vars, variants;
    uint64_t seed;
    bool unique;
    int low, high;  // literals of the minimal DNF; 0, 0: any
    int dontCares;
};

TEST(Exercises, MadeToOrderEveryExerciseHasWhatWasAsked)
{
    const Order orders[] = {
        {"unique 4", 6, 4, 1, 11, true, 0, 0, 0},
        {"unique 5 with don't-cares", 4, 5, 1, 12, true, 0, 0, 2},
        {"literals 6-8 of 4", 6, 4, 1, 13, false, 6, 8, 0},
        {"literals 14-18 of 5", 4, 5, 1, 14, false, 14, 18, 0},
        {"literals exactly 9, unique, 3 variants", 3, 4, 3, 15, true, 9, 9, 1},
        {"defaults of 3 variables", 5, 3, 2, 16, false, 0, 0, 0},
        {"defaults of 5 variables", 5, 5, 1, 17, false, 0, 0, 3},
    };
    for (const Order& order : orders) {
        ExerciseOptions o = Options(order.count, order.vars, order.seed, -1, order.dontCares);
        o.unique = order.unique;
        o.literalsLow = order.low;
        o.literalsHigh = order.high;
        o.variants = order.variants;
        const ExerciseSheet sheet = MakeExercises(o);
        ASSERT_TRUE(sheet.ok) << order.name << ": " << sheet.message;
        ASSERT_EQ(sheet.exercises.size(), size_t(order.count * order.variants)) << order.name;
        std::set<std::string> distinct;
        for (const Exercise& e : sheet.exercises) {
            const Function& f = e.solution.function;
            const std::string what = std::string(order.name) + ": " + FunctionText(f);
            distinct.insert(FunctionText(f));
            // The defaults: two ones and two zeros, two dead-end forms of each side at least.
            EXPECT_GE(f.ones.size(), 2u) << what;
            EXPECT_GE(f.Zeros().size(), 2u) << what;
            const Oracle dnf(f, Side::Dnf), cnf(f, Side::Cnf);
            if (f.vars >= 4) {
                EXPECT_GE(dnf.deadEnds.size(), 2u) << what;
                EXPECT_GE(cnf.deadEnds.size(), 2u) << what;
            } else {  // of one side, at least
                EXPECT_GE(std::max(dnf.deadEnds.size(), cnf.deadEnds.size()), 2u) << what;
            }
            if (order.unique) {
                EXPECT_EQ(dnf.minimal.size(), 1u) << what;
                EXPECT_EQ(cnf.minimal.size(), 1u) << what;
                const std::string key = KeyText(e.solution);
                EXPECT_NE(key.find("Минимальная ДНФ: "), std::string::npos) << key;
                EXPECT_NE(key.find("Минимальная КНФ: "), std::string::npos) << key;
            }
            if (order.high > 0) {
                EXPECT_GE(dnf.minimumLiterals, order.low) << what;
                EXPECT_LE(dnf.minimumLiterals, order.high) << what;
            }
        }
        EXPECT_EQ(distinct.size(), sheet.exercises.size()) << order.name;
        // The same options, the same sheet, byte for byte.
        EXPECT_EQ(SheetText(sheet), SheetText(MakeExercises(o))) << order.name;
    }
}

TEST(Exercises, AnyFunctionLiftsTheDefaults)
{
    // Three variables, some functions drawn with a single zero or a single dead-end form:
    // without the defaults the sheet may hold them, with them never (above).
    ExerciseOptions o = Options(12, 3, 21);
    o.anyFunction = true;
    const ExerciseSheet sheet = MakeExercises(o);
    ASSERT_TRUE(sheet.ok) << sheet.message;
    int below = 0;
    for (const Exercise& e : sheet.exercises) {
        const Function& f = e.solution.function;
        below += f.ones.size() < 2 || f.Zeros().size() < 2 || Oracle(f, Side::Dnf).deadEnds.size() < 2 ||
                 Oracle(f, Side::Cnf).deadEnds.size() < 2;
    }
    EXPECT_GT(below, 0);
    o.anyFunction = false;
    EXPECT_TRUE(MakeExercises(o).ok);
    // Why three variables need two dead-end forms of one side only: no function of three
    // variables has two of each.
    for (uint32_t table = 0; table < 256; ++table) {
        Function f;
        f.vars = 3;
        for (uint32_t x = 0; x < 8; ++x)
            if ((table >> x) & 1)
                f.ones.push_back(x);
        if (f.ones.empty() || f.ones.size() == 8)
            continue;
        EXPECT_FALSE(Oracle(f, Side::Dnf).deadEnds.size() >= 2 && Oracle(f, Side::Cnf).deadEnds.size() >= 2)
            << FunctionText(f);
    }
}

TEST(Exercises, VariantsEachOnItsPageWithItsOwnKey)
{
    ExerciseOptions o = Options(3, 4, 99);
    o.variants = 3;
    o.title = "Контрольная работа №2";
    const ExerciseSheet sheet = MakeExercises(o);
    ASSERT_TRUE(sheet.ok) << sheet.message;
    const std::string text = SheetText(sheet);
    EXPECT_EQ(text.rfind("Контрольная работа №2\nВариант 1\nФамилия, имя: ", 0), 0u) << text;
    // Each variant's key lists that variant's exercises, in order, in the input syntax.
    for (int v = 0; v < 3; ++v) {
        const std::string heading = "Ответы, вариант " + std::to_string(v + 1) + " (--seed 99):\n";
        const size_t from = text.find(heading);
        ASSERT_NE(from, std::string::npos) << heading;
        const size_t to = v < 2 ? text.find("Ответы, вариант " + std::to_string(v + 2)) : text.size();
        const std::string section = text.substr(from, to - from);
        int i = 0;
        for (auto e = sheet.VariantBegin(v); e != sheet.VariantEnd(v); ++e) {
            std::string line(1, '\n');
            line += std::to_string(++i) + ". " + FunctionText(e->solution.function) + "\n";
            EXPECT_NE(section.find(line + KeyText(e->solution)), std::string::npos) << section;
        }
        EXPECT_NE(text.find("Контрольная работа №2\nВариант " + std::to_string(v + 1) + "\nФамилия, имя: "),
                  std::string::npos);
    }
    // In a document every variant and every key starts a page: five page breaks.
    size_t pages = 0;
    for (const Block& b : MakeSheetReport(sheet).blocks)
        pages += b.kind == Block::Kind::Heading && b.newPage;
    EXPECT_EQ(pages, 5u);
    EXPECT_EQ(SheetCommand(o), "zvl --exercises 3 --vars 4 --variants 3 --title \"Контрольная работа №2\" --seed 99");
}

TEST(Exercises, ConstraintsThatCannotBeMetFailCleanly)
{
    struct Case {
        const char* name;
        ExerciseOptions o;
        const char* says;
    };
    auto with = [](ExerciseOptions o, auto change) {
        change(o);
        return o;
    };
    const Case cases[] = {
        // A minimal DNF of one literal is a single variable: one dead-end form only.
        {"one literal", with(Options(1, 4, 1), [](auto& o) { o.literalsLow = o.literalsHigh = 1; }),
         "не удалось подобрать функцию, которую стоит решать, для упражнения 1 за 1000 попыток"},
        {"past the most", with(Options(1, 4, 1), [](auto& o) { o.literalsLow = 30; o.literalsHigh = 40; }),
         "1 ≤ a ≤ b ≤ 32"},
        {"reversed", with(Options(1, 4, 1), [](auto& o) { o.literalsLow = 8; o.literalsHigh = 6; }), "диапазон a-b"},
        {"two variables", Options(1, 2, 1), "не менее двух тупиковых ДНФ или двух тупиковых КНФ"},
        // Any function, but no function twice: the constant 0 of two variables is one exercise.
        {"one function only", with(Options(2, 2, 1), [](auto& o) { o.anyFunction = true; o.ones = 0; }),
         "не удалось подобрать функцию, не повторяющую прежние, для упражнения 2 за 1000 попыток"},
        {"too many", with(Options(50, 4, 1), [](auto& o) { o.variants = 5; }), "не более 200 (задано 50 × 5)"},
        {"variants", with(Options(1, 4, 1), [](auto& o) { o.variants = 31; }), "число вариантов — от 1 до 30"},
    };
    for (const Case& c : cases) {
        const ExerciseSheet s = MakeExercises(c.o);
        EXPECT_FALSE(s.ok) << c.name;
        EXPECT_TRUE(s.exercises.empty()) << c.name;
        EXPECT_NE(s.message.find(c.says), std::string::npos) << c.name << ": " << s.message;
    }
    // Stopped from outside: nothing is kept.
    int calls = 0;
    const ExerciseSheet stopped = MakeExercises(Options(5, 4, 1), [&](int, int) { return ++calls < 3; });
    EXPECT_FALSE(stopped.ok);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_TRUE(stopped.exercises.empty());
    // The progress comes to its end.
    int last = -1, total = 0;
    ASSERT_TRUE(MakeExercises(Options(4, 4, 1), [&](int done, int all) { last = done; total = all; return true; }).ok);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(total, 4);
}

}  // namespace
