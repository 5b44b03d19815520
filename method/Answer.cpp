/*
 * Judges an answered DNF or CNF against a solved function and puts the finding into words.
 * CheckAnswer hands a readable answer to a Checker, which first marks each set as target,
 * forbidden or don't-care for the answer's side, so the same four fault tests serve both forms.
 * The tests run in a fixed order, because the one for redundant terms relies on flags left by the
 * one for implicants, and only an answer without faults is compared with the solution's minimum.
 * CheckBlocks then builds a report from the verdict and recomputes the wrong cells directly from
 * the function.
 */
#include "Answer.h"

#include "Characters.h"
#include "Karnaugh.h"

#include "Text.h"

#include <algorithm>
#include <memory>

namespace method {

// ReadAnswer is in Reader.cpp, with the formula reader it shares.

// ---- The verdict --------------------------------------------------------------------------

namespace {

// What a set asks of the answer's terms: to be covered, not to be covered, or either (a don't-care).
enum class Mark : uint8_t { Target, Forbidden, DontCare };

Line Join(const std::vector<Line>& items, const std::string& sep) { return JoinLines(items, sep); }

// The evidence in the ¬ notation: its words, and each term as method/Text.h writes it (as the
// plain-text writer does).
std::string PlainText(const Line& line)
{
    std::string s;
    // A term span is written out from its term, any other span gives its own text, so the plain
    // evidence follows the same order as the evidence line.
    for (const Span& span : line)
        s += span.kind == Span::Kind::Term ? TermText(span.terms[0], span.vars, span.side) : span.text;
    return s;
}

// The literal of variable bit `bit` in a term of the side, as a conjunction of one literal.
Line LiteralPiece(const Term& t, uint32_t bit, int vars, Side side)
{
    // In a CNF the cube holds the sets where the disjunction is 0, so a variable fixed at 1 there
    // appears negated. The piece itself is built as a DNF term, where value 0 means negation: a
    // CNF bit with value 1 therefore becomes a one-literal term with value 0.
    const bool one = (t.value & bit) != 0;
    const bool negated = side == Side::Dnf ? !one : one;
    return {TermSpan(Term{bit, negated ? 0u : bit}, vars, Side::Dnf)};
}

// Judges one reading. The cube of a DNF term holds the sets where the term is 1, that of a CNF
// term the sets where it is 0. Once the constructor has turned the function into marks, the tests
// only ask which marks a cube covers.
class Checker {
public:
    Checker(const Solution& s, const AnswerReading& a) : s_(s), a_(a), vars_(s.function.vars)
    {
        side_ = a.side;
        const uint32_t sets = 1u << vars_;
        // For a DNF the ones are targets and the remaining sets are forbidden; for a CNF it is the
        // reverse. With two variables and ones {1, 3}, a CNF gets targets 0 and 2.
        marks_.assign(sets, side_ == Side::Dnf ? Mark::Forbidden : Mark::Target);
        for (uint32_t v : s.function.ones)
            if (v < sets)
                marks_[v] = side_ == Side::Dnf ? Mark::Target : Mark::Forbidden;
        // Don't-cares are written last, so a set present in both lists ends as a don't-care, which
        // counts neither for nor against the answer.
        for (uint32_t v : s.function.dontCares)
            if (v < sets)
                marks_[v] = Mark::DontCare;
    }

    // Every fault at once: the verdict's word is the first kind found, its evidence says each
    // kind found in turn, and `faulty` holds every term at fault.
    Verdict Run()
    {
        Verdict v;
        v.side = side_;
        // Each test writes into a verdict of its own, because the tests use an empty `faulty` to
        // tell that they have found nothing.
        Verdict found[4];
        for (Verdict& f : found)
            f.side = side_;
        // Initialisers in braces run from left to right, and that order is needed: Redundant reads
        // notImplicant_, which NotImplicants fills. All four tests run even when an early one
        // finds a fault.
        const bool any[4] = {NotImplicants(found[0]), Misses(found[1]), NotPrime(found[2]), Redundant(found[3])};
        bool first = true;
        for (int k = 0; k < 4; ++k) {
            if (!any[k])
                continue;
            if (first) {
                v.kind = found[k].kind;
                v.set = found[k].set;
            } else {
                v.evidenceLine.push_back(TextSpan("; "));
            }
            first = false;
            v.evidenceLine.insert(v.evidenceLine.end(), found[k].evidenceLine.begin(), found[k].evidenceLine.end());
            v.faulty.insert(v.faulty.end(), found[k].faulty.begin(), found[k].faulty.end());
        }
        // One term can fail several tests, for example by having a removable literal and being
        // redundant as well, so its index may have been added more than once.
        std::sort(v.faulty.begin(), v.faulty.end());
        v.faulty.erase(std::unique(v.faulty.begin(), v.faulty.end()), v.faulty.end());
        v.droppableTogether = found[3].droppableTogether;
        v.togetherLargest = found[3].togetherLargest;
        v.reduced = found[3].reduced;
        // `first` is still true only when no test found a fault, so the answer equals the
        // function, its terms are prime and none can be dropped. Only then does comparing literal
        // counts make sense.
        if (first)
            JudgeDeadEnd(v);
        v.evidence = PlainText(v.evidenceLine);
        return v;
    }

private:
    const char* TermWord() const { return side_ == Side::Dnf ? "конъюнкция" : "дизъюнкция"; }
    const char* TermsWord() const { return side_ == Side::Dnf ? "конъюнкциями" : "дизъюнкциями"; }
    const char* FormWord() const { return side_ == Side::Dnf ? "ДНФ" : "КНФ"; }
    // The value a term takes on the sets of its own cube: 1 for a conjunction, 0 for a
    // disjunction.
    int TargetValue() const { return side_ == Side::Dnf ? 1 : 0; }

    Line Label(int i) const
    {
        const Term& t = a_.terms[size_t(i)];
        if (a_.constant)
            return {TextSpan(side_ == Side::Dnf ? "константа 1" : "константа 0")};
        return {TextSpan(std::to_string(i + 1) + "-я " + TermWord() + " "), TermSpan(t, vars_, side_)};
    }

    // The smallest set a cube covers with the given mark; false when there is none.
    bool First(const Term& t, Mark m, uint32_t& set) const
    {
        // The ascending scan makes the first hit the smallest set. When there is no hit, `set`
        // keeps the value it came with.
        for (uint32_t v = 0; v < marks_.size(); ++v)
            if (marks_[v] == m && t.Covers(v)) {
                set = v;
                return true;
            }
        return false;
    }

    // A term fails when its cube holds at least one forbidden set. The flag is stored per term so
    // that Redundant can leave such terms out.
    bool NotImplicants(Verdict& v)
    {
        notImplicant_.assign(a_.terms.size(), false);
        std::vector<Line> parts;
        for (size_t i = 0; i < a_.terms.size(); ++i) {
            uint32_t set = 0;
            if (!First(a_.terms[i], Mark::Forbidden, set))
                continue;
            // The verdict shows the set of the first faulty term, which need not be the smallest
            // wrong set: if the first term fails at 9 and the second at 3, this is 9.
            if (v.faulty.empty())
                v.set = set;
            v.faulty.push_back(int(i));
            notImplicant_[i] = true;
            const int target = TargetValue();
            parts.push_back(Label(int(i)) + " — не " + (side_ == Side::Dnf ? "импликанта" : "имплицента") +
                            ": на наборе " + SetText(set, vars_) + " она равна " + std::to_string(target) +
                            ", а функция равна " + std::to_string(1 - target));
        }
        if (v.faulty.empty())
            return false;
        v.kind = VerdictKind::NotImplicant;
        v.evidenceLine = Join(parts, "; ");
        // Every set the answer covers wrongly, when the terms' first sets do not name them all.
        std::vector<bool> named(marks_.size(), false), wrong(marks_.size(), false);
        size_t namedCount = 0;
        for (int i : v.faulty) {
            uint32_t set = 0;
            First(a_.terms[size_t(i)], Mark::Forbidden, set);
            // Counted before the flag is set, so a set that is the first wrong one of several
            // terms counts once.
            namedCount += !named[set];
            named[set] = true;
            for (uint32_t s = 0; s < marks_.size(); ++s)
                wrong[s] = wrong[s] || (marks_[s] == Mark::Forbidden && a_.terms[size_t(i)].Covers(s));
        }
        std::vector<uint32_t> all;
        for (uint32_t s = 0; s < marks_.size(); ++s)
            if (wrong[s])
                all.push_back(s);
        // The full list is added only when it says more than the terms did. If one term wrongly
        // covers {3, 7} and another {3}, both name 3, so namedCount is 1 while `all` has 2 sets,
        // and the list follows.
        if (all.size() > namedCount) {
            const int target = TargetValue();
            v.evidenceLine.push_back(TextSpan("; всего наборов, где ответ равен " + std::to_string(target) +
                                              ", а функция равна " + std::to_string(1 - target) + ": " +
                                              std::to_string(all.size()) + " (" + SetList(all) + ")"));
        }
        return true;
    }

    // Finds the targets that no term covers. An answer without terms misses every target, and
    // passes when the function has none.
    bool Misses(Verdict& v) const
    {
        std::vector<uint32_t> missed;
        for (uint32_t set = 0; set < marks_.size(); ++set) {
            if (marks_[set] != Mark::Target)
                continue;
            if (std::none_of(a_.terms.begin(), a_.terms.end(), [&](const Term& t) { return t.Covers(set); }))
                missed.push_back(set);
        }
        if (missed.empty())
            return false;
        v.kind = VerdictKind::NotEqual;
        v.set = missed.front();
        const int target = TargetValue();
        std::string evidence = "на наборе " + SetText(missed.front(), vars_) + " функция равна " +
                               std::to_string(target) + ", а ответ равен " + std::to_string(1 - target);
        if (missed.size() > 1)
            evidence += " (всего таких наборов " + std::to_string(missed.size()) + ": " + SetList(missed) + ")";
        v.evidenceLine = {TextSpan(evidence)};
        return true;
    }

    // Drops one literal at a time and keeps the literal as removable if the wider cube still meets
    // no forbidden set. A term that already covers a forbidden set is not reported here, since
    // widening it cannot lose that set.
    bool NotPrime(Verdict& v) const
    {
        std::vector<Line> parts;
        for (size_t i = 0; i < a_.terms.size(); ++i) {
            const Term& t = a_.terms[i];
            std::vector<Line> removable;
            for (uint32_t bit = 1u << (vars_ - 1); bit; bit >>= 1) {
                if (!(t.mask & bit))
                    continue;
                // The bit is cleared in both mask and value, so the value has no 1 outside the
                // mask.
                const Term wider{t.mask & ~bit, t.value & ~bit};
                uint32_t set = 0;
                if (!First(wider, Mark::Forbidden, set))
                    removable.push_back(LiteralPiece(t, bit, vars_, side_));
            }
            if (removable.empty())
                continue;
            v.faulty.push_back(int(i));
            // Each literal was tried alone against the unchanged term. With several found, the
            // text offers any one of them, because dropping one may make another necessary.
            parts.push_back(Label(int(i)) + (std::string(" — не простая ") +
                                             (side_ == Side::Dnf ? "импликанта" : "имплицента")) +
                            (removable.size() == 1 ? Line{TextSpan(": можно вычеркнуть литерал ")} + removable[0]
                                                   : Line{TextSpan(": можно вычеркнуть любой из литералов ")} +
                                                         Join(removable, ", ")));
        }
        if (v.faulty.empty())
            return false;
        v.kind = VerdictKind::NotPrime;
        v.evidenceLine = Join(parts, "; ");
        return true;
    }

    // Reports repeated terms and terms whose targets the others cover, then works out how many can
    // go at once. NotImplicants must have run before, since its flags are read here.
    bool Redundant(Verdict& v) const
    {
        const size_t n = a_.terms.size();
        // Each term's first copy, -1 for a first one: the terms sorted by (cube, place).
        std::vector<int> firstCopy(n, -1);
        {
            auto key = [&](size_t i) { return std::pair{a_.terms[i].mask, a_.terms[i].value}; };
            std::vector<size_t> order(n);
            for (size_t i = 0; i < n; ++i)
                order[i] = i;
            // The stable sort keeps equal cubes in their order in the answer, so each run of
            // equals starts with the first copy.
            std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return key(x) < key(y); });
            // The index of the first copy is passed along the run. If terms 0, 2 and 5 are equal,
            // 2 gets 0 from its neighbour, and 5 takes the 0 already stored for 2.
            for (size_t k = 1; k < n; ++k)
                if (key(order[k]) == key(order[k - 1]))
                    firstCopy[order[k]] = firstCopy[order[k - 1]] >= 0 ? firstCopy[order[k - 1]] : int(order[k - 1]);
        }
        // Of the distinct terms, those whose target sets others cover too; a term that is no
        // implicant is a fault of its own and covers nothing the answer may keep.
        std::vector<Term> distinct;
        // Maps a term's place in the answer to its place in `distinct`; it stays -1 for repeats
        // and for terms that are not implicants.
        std::vector<int> distinctAt(n, -1);
        for (size_t i = 0; i < n; ++i)
            if (firstCopy[i] < 0 && !notImplicant_[i]) {
                distinctAt[i] = int(distinct.size());
                distinct.push_back(a_.terms[i]);
            }
        std::vector<uint32_t> targets;
        for (uint32_t set = 0; set < marks_.size(); ++set)
            if (marks_[set] == Mark::Target)
                targets.push_back(set);
        // These are indices into `distinct`, not into the answer, hence the lookups through
        // distinctAt. The binary searches below rely on ascending order.
        const std::vector<int> droppable = DroppableTerms(distinct, targets);
        std::vector<Line> parts;
        for (size_t i = 0; i < n; ++i) {
            if (notImplicant_[i])
                continue;
            // Repeats are handled before the droppable check because they have no place in
            // `distinct`.
            if (firstCopy[i] >= 0) {
                v.faulty.push_back(int(i));
                parts.push_back(Label(int(i)) + " — лишняя: она повторяет " + std::to_string(firstCopy[i] + 1) + "-ю");
                continue;
            }
            if (!std::binary_search(droppable.begin(), droppable.end(), distinctAt[i]))
                continue;
            // The targets this term covers, quoted as evidence. The list is empty for a term that
            // covers only don't-cares, which gets a wording of its own.
            std::vector<uint32_t> own;
            for (uint32_t set : targets)
                if (a_.terms[i].Covers(set))
                    own.push_back(set);
            v.faulty.push_back(int(i));
            if (own.empty())
                parts.push_back(Label(int(i)) + " — лишняя: она не покрывает ни одного набора, где функция равна " +
                                std::to_string(TargetValue()));
            else
                parts.push_back(Label(int(i)) + " — лишняя: " +
                                (own.size() == 1 ? "её набор " + SetList(own) + " покрыт"
                                                 : "её наборы " + SetList(own) + " покрыты") +
                                " другими " + TermsWord());
        }
        if (v.faulty.empty())
            return false;
        v.kind = VerdictKind::Redundant;
        // The reduced form: every prime of the side, each once.
        const SideSolution& side = side_ == Side::Dnf ? s_.dnf : s_.cnf;
        // Equal sizes plus membership are enough: n different terms, each found among n primes,
        // are all of the primes. A repeat or a non-implicant makes `distinct` shorter than n and
        // rules this out at once.
        v.reduced = distinct.size() == n && n == side.primes.size();
        if (v.reduced) {
            // The same ordering serves the sort and the binary search; a different one in either
            // place would break the lookup.
            auto less = [](const Term& x, const Term& y) { return std::pair{x.mask, x.value} < std::pair{y.mask, y.value}; };
            std::vector<Term> primes = side.primes;
            std::sort(primes.begin(), primes.end(), less);
            for (size_t i = 0; i < distinct.size() && v.reduced; ++i)
                v.reduced = std::binary_search(primes.begin(), primes.end(), distinct[i], less);
        }
        Line evidence;
        if (v.reduced)
            evidence = evidence + (std::string("это сокращённая ") + FormWord() + ": все простые " +
                                   (side_ == Side::Dnf ? "импликанты" : "имплиценты") + "; ");
        evidence = evidence + Join(parts, "; ");
        // With a single redundant term there is nothing to combine. With more, each can go alone,
        // but dropping one may make another necessary.
        if (v.faulty.size() > 1) {
            // Which of them can go together: those a smallest choice of the droppable terms,
            // with the others, does not need to cover the targets.
            std::vector<int> keep;
            v.togetherLargest = SmallestKeep(distinct, droppable, targets, keep);
            // A repeat can go because its first copy is judged separately; a droppable term can go
            // when the chosen `keep` does without it.
            for (size_t i = 0; i < n; ++i)
                if (notImplicant_[i])
                    continue;
                else if (firstCopy[i] >= 0 ||
                    (std::binary_search(droppable.begin(), droppable.end(), distinctAt[i]) &&
                     !std::binary_search(keep.begin(), keep.end(), distinctAt[i])))
                    v.droppableTogether.push_back(int(i));
            std::vector<Line> names;
            for (int i : v.droppableTogether)
                names.push_back({TextSpan(std::to_string(i + 1) + "-ю "), TermSpan(a_.terms[size_t(i)], vars_, side_)});
            const std::string count = std::to_string(v.droppableTogether.size());
            // Equal counts mean that every redundant term was also found droppable in the joint
            // choice, so no list is needed.
            if (v.droppableTogether.size() == v.faulty.size())
                evidence = evidence + "; вычеркнуть можно и все их вместе";
            else
                evidence = evidence +
                           (std::string("; все вместе вычеркнуть нельзя: ") + FormWord() +
                            " станет не равной функции; вместе можно вычеркнуть " +
                            (v.togetherLargest ? "самое большее " + count : "например, " + count) + ": ") +
                           Join(names, ", ");
        }
        v.evidenceLine = evidence;
        return true;
    }

    // Of the droppable terms (indices into `terms`, ascending), a fewest that, with the terms
    // that are not droppable, still cover every target: `keep`, ascending. Branch and bound on
    // the first target left uncovered; false when the search ran out of its budget (`keep` then
    // is the best found).
    static bool SmallestKeep(const std::vector<Term>& terms, const std::vector<int>& droppable,
                             const std::vector<uint32_t>& targets, std::vector<int>& keep)
    {
        // The targets the other terms leave, and which droppable terms cover each.
        std::vector<std::vector<int>> coveredBy;
        // A target covered by a term that stays anyway puts no demand on the choice and is left
        // out. The scan stops at the first such term.
        for (uint32_t set : targets) {
            bool byOther = false;
            std::vector<int> by;
            for (size_t t = 0; t < terms.size() && !byOther; ++t) {
                if (!terms[t].Covers(set))
                    continue;
                if (std::binary_search(droppable.begin(), droppable.end(), int(t)))
                    by.push_back(int(t));
                else
                    byOther = true;
            }
            if (!byOther)
                coveredBy.push_back(std::move(by));
        }
        keep = droppable;  // all of them cover every target
        // The current branch, in the order the terms were picked; each recursive call adds one
        // term and removes it on return.
        std::vector<int> chosen;
        // Limits the number of search calls, since the branching can grow exponentially. Running
        // out makes the function return false, and the evidence then says "for example" instead of
        // "at most".
        uint64_t budget = 200000;
        bool ranOut = false;
        auto covered = [&](const std::vector<int>& by) {
            for (int t : by)
                if (std::find(chosen.begin(), chosen.end(), t) != chosen.end())
                    return true;
            return false;
        };
        auto search = [&](auto& self) -> void {
            if (budget == 0) {
                ranOut = true;
                return;
            }
            --budget;
            // The uncovered target with the fewest choices.
            const std::vector<int>* next = nullptr;
            // Taking the target with the fewest candidates keeps the branching narrow. The strict
            // comparison leaves ties to the earlier target.
            for (const auto& by : coveredBy)
                if (!covered(by) && (!next || by.size() < next->size()))
                    next = &by;
            if (!next) {
                if (chosen.size() < keep.size()) {
                    // Sorted because Redundant looks terms up in `keep` by binary search, while
                    // `chosen` is in picking order.
                    keep = chosen;
                    std::sort(keep.begin(), keep.end());
                }
                return;
            }
            // An uncovered target needs at least one more term. Take terms A, B, C covering
            // targets {1, 2}, {2, 3}, {1, 3}: `keep` starts with 3 terms, the branch A, B lowers
            // it to 2, and the later branch starting with C is cut because 1 + 1 >= 2. One term,
            // C, can be dropped.
            if (chosen.size() + 1 >= keep.size())
                return;  // one more would be no better than the best
            // Any choice that covers this target must contain one of these terms, so trying each
            // of them misses no solution.
            for (int t : *next) {
                chosen.push_back(t);
                self(self);
                chosen.pop_back();
                // Checked after the pop, so `chosen` is restored even when the search is being
                // abandoned.
                if (ranOut)
                    return;
            }
        };
        search(search);
        return !ranOut;
    }

    // A dead-end form: minimal or not, and its number among the dead-end forms.
    void JudgeDeadEnd(Verdict& v) const
    {
        const SideSolution& side = side_ == Side::Dnf ? s_.dnf : s_.cnf;
        v.literals = 0;
        for (const Term& t : a_.terms)
            v.literals += t.Literals();
        v.minimumLiterals = side.minimumLiterals;
        bool primes = true;
        for (const Term& t : a_.terms)
            primes = primes && std::find(side.primes.begin(), side.primes.end(), t) != side.primes.end();
        // The form is looked up only when each term is among the listed primes. Otherwise the
        // number stays -1 and the text leaves it out.
        v.deadEnd = primes ? RelateForm(side, a_.terms).deadEnd : -1;
        const std::string name = side_ == Side::Dnf ? "ТДНФ " : "ТКНФ ";
        // The stored number counts from 0, the printed one from 1: deadEnd 2 is shown as number 3.
        const std::string which = v.deadEnd >= 0 ? name + std::to_string(v.deadEnd + 1) : std::string();
        // Tested before the question of proof: a known form with fewer literals settles that the
        // answer is not minimal, even if that form is not proven to be the minimum.
        if (v.literals > v.minimumLiterals) {
            v.kind = VerdictKind::NotMinimal;
            v.evidenceLine = {TextSpan(std::string("это тупиковая ") + FormWord() + (which.empty() ? "" : " (" + which + ")") +
                         ", но не минимальная: литералов " + std::to_string(v.literals) +
                         (side.minimumProven ? ", а в минимальной " : ", а в найденной ") + FormWord() + " " +
                         std::to_string(v.minimumLiterals))};
        } else if (!side.minimumProven) {
            // The answer is no longer than the best form found, but that form is not proven
            // minimal, so the verdict stays open. A lower bound is mentioned only when it is
            // positive.
            v.kind = VerdictKind::Unproven;
            v.evidenceLine = {TextSpan(std::string("равна функции, тупиковая") + (which.empty() ? "" : " (" + which + ")") +
                         "; минимальность не доказана: литералов " + std::to_string(v.literals) +
                         (side.minimumLowerBound > 0
                              ? ", меньше " + std::to_string(side.minimumLowerBound) + " не бывает"
                              : std::string()))};
        } else {
            v.kind = VerdictKind::Correct;
            v.evidenceLine = {TextSpan(std::string("это минимальная ") + FormWord() + " (литералов: " +
                                    std::to_string(v.literals) + ")" + (which.empty() ? "" : " — " + which))};
        }
    }

    // Held by reference, so the solution and the reading must outlive the Checker. CheckAnswer
    // uses each Checker only within one expression.
    const Solution& s_;
    const AnswerReading& a_;
    int vars_;
    Side side_ = Side::Dnf;
    std::vector<Mark> marks_;
    std::vector<bool> notImplicant_;  // by term, after NotImplicants
};

}  // namespace

// An unreadable answer returns at once with the reader's message and position, so the Checker
// works only on successful readings.
Verdict CheckAnswer(const Solution& s, const AnswerReading& answer)
{
    if (!answer.ok) {
        Verdict v;
        v.kind = VerdictKind::ReadError;
        v.side = answer.side;
        v.evidence = answer.message;
        v.evidenceLine = {TextSpan(answer.message)};
        v.errorPosition = answer.errorPosition;
        return v;
    }
    if (!answer.constant)
        return Checker(s, answer).Run();
    // 0 and 1 are both a DNF and a CNF: the answer is right when it is right as either.
    const Verdict dnf = Checker(s, answer).Run();
    // Only a Correct verdict ends the matter here; any other result, an unproven one included,
    // gives the CNF reading its chance.
    if (dnf.kind == VerdictKind::Correct)
        return dnf;
    AnswerReading cnf = answer;
    cnf.side = Side::Cnf;
    // A constant has opposite term lists on the two sides. As a DNF, 0 has no terms; as a CNF it
    // is one disjunction without literals, whose cube is every set. For 1, the CNF list stays
    // empty.
    cnf.terms.clear();
    if (answer.terms.empty())  // 0: the empty clause
        cnf.terms.push_back(Term{});
    const Verdict asCnf = Checker(s, cnf).Run();
    // When neither reading is correct, the first verdict is returned, so its evidence and term
    // indices still belong to the answer as it was read.
    return asCnf.kind == VerdictKind::Correct ? asCnf : dnf;
}

Verdict CheckAnswer(const Solution& s, const std::string& utf8)
{
    return CheckAnswer(s, ReadAnswer(utf8, s.function.vars));
}

std::string VerdictWord(VerdictKind kind, Side side)
{
    switch (kind) {
    case VerdictKind::ReadError: return "ОШИБКА ЗАПИСИ";
    case VerdictKind::NotImplicant: return side == Side::Dnf ? "НЕ ИМПЛИКАНТА" : "НЕ ИМПЛИЦЕНТА";
    case VerdictKind::NotEqual: return "НЕ РАВНА";
    case VerdictKind::NotPrime: return "НЕ ПРОСТАЯ";
    case VerdictKind::Redundant: return "ЛИШНЯЯ";
    case VerdictKind::NotMinimal: return "НЕ МИНИМАЛЬНАЯ";
    case VerdictKind::Unproven: return "НЕ ДОКАЗАНО";
    case VerdictKind::Correct: return "ВЕРНО";
    }
    // Reached only by a value outside the listed kinds; the result is then an empty string.
    return {};
}

std::string VerdictLine(const Verdict& v)
{
    return VerdictWord(v.kind, v.side) + ": " + v.evidence;
}

std::string VerdictTitle(const Verdict& v)
{
    const bool dnf = v.side == Side::Dnf;
    switch (v.kind) {
    case VerdictKind::ReadError: return "Ошибка записи";
    case VerdictKind::NotImplicant: return dnf ? "Не импликанта" : "Не имплицента";
    case VerdictKind::NotEqual: return "Ответ не равен функции";
    case VerdictKind::NotPrime: return dnf ? "Не простая импликанта" : "Не простая имплицента";
    case VerdictKind::Redundant: return dnf ? "Лишняя конъюнкция" : "Лишняя дизъюнкция";
    case VerdictKind::NotMinimal: return dnf ? "Тупиковая, но не минимальная ДНФ" : "Тупиковая, но не минимальная КНФ";
    case VerdictKind::Unproven: return dnf ? "Тупиковая ДНФ; минимальность не доказана" : "Тупиковая КНФ; минимальность не доказана";
    case VerdictKind::Correct: return "Ответ верный";
    }
    return {};
}

// Compares the terms with the function set by set, without using the verdict. Both lists come back
// empty exactly when the answer agrees with the function on every set that is not a don't-care.
WrongCells FindWrongCells(const Function& f, Side side, const std::vector<Term>& terms)
{
    WrongCells w;
    for (uint32_t set = 0; set < f.Sets(); ++set) {
        const Value v = f.At(set);
        if (v == Value::DontCare)
            continue;
        const bool covered = std::any_of(terms.begin(), terms.end(), [&](const Term& t) { return t.Covers(set); });
        // True for a one in a DNF and for a zero in a CNF: with a zero and the CNF side, both
        // comparisons are false and therefore equal.
        const bool target = (v == Value::One) == (side == Side::Dnf);
        if (target && !covered)
            w.uncovered.push_back(set);
        else if (!target && covered)
            w.covered.push_back(set);
    }
    return w;
}

// Builds the report in reading order: function, answer as typed, answer as read, verdict, then the
// map and its explanation. `reading` and `v` must belong together, because the verdict's indices
// point into the reading's terms.
std::vector<Block> CheckBlocks(const Function& f, const std::string& answer, const AnswerReading& reading,
                               const Verdict& v)
{
    auto para = [](Line line) {
        Block b;
        b.line = std::move(line);
        return b;
    };
    auto sets = [](const std::vector<uint32_t>& s) {
        Span span;
        span.kind = Span::Kind::Sets;
        span.sets = s;
        return span;
    };
    std::vector<Block> blocks;
    Block heading;
    heading.kind = Block::Kind::Heading;
    heading.level = 1;
    heading.line = {TextSpan("Проверка ответа")};
    blocks.push_back(heading);
    Line fn{TextSpan("Функция от " + std::to_string(f.vars) + " переменных. Единицы: ")};
    fn.push_back(f.ones.empty() ? TextSpan("нет") : sets(f.ones));
    if (!f.dontCares.empty())
        fn = fn + ". Безразличные наборы: " + Line{sets(f.dontCares)};
    blocks.push_back(para(fn + "."));
    blocks.push_back(para({TextSpan("Ответ: " + answer)}));
    const bool dnf = reading.side == Side::Dnf;
    if (reading.ok) {
        // The empty term only supplies a span with the right variable count and side; the kind and
        // the real term list are set next.
        Span form = TermSpan(Term{}, f.vars, reading.side);
        form.kind = Span::Kind::Form;
        form.terms = reading.terms;
        blocks.push_back(para({TextSpan(std::string("Прочитан как ") + (dnf ? "ДНФ: " : "КНФ: ")), form}));
    }
    Span word = TextSpan(VerdictWord(v.kind, v.side) + ": ");
    word.look = Look::Bold;
    blocks.push_back(para(Line{word} + v.evidenceLine));
    // The report ends here when there are no terms to draw or when KarnaughDrawn declines this
    // number of variables.
    if (!reading.ok || !KarnaughDrawn(f.vars))
        return blocks;
    Block map;
    map.kind = Block::Kind::Map;
    map.map = {f, reading.side, reading.terms, v.faulty, "check", "Карта Карно: проверенный ответ"};
    blocks.push_back(map);
    if (!v.faulty.empty()) {
        std::vector<Line> terms;
        // These indices fit reading.terms even for a constant: CheckAnswer returns the verdict of
        // its second, CNF reading only when it is Correct, and then no term is faulty.
        for (int i : v.faulty)
            terms.push_back({TermSpan(reading.terms[size_t(i)], f.vars, reading.side)});
        blocks.push_back(para(Line{TextSpan(v.faulty.size() == 1 ? "Группа с ошибкой (на карте закрашена красным): "
                                                                  : "Группы с ошибкой (на карте закрашены красным): ")} +
                              Join(terms, ", ") + "."));
    }
    const WrongCells w = FindWrongCells(f, reading.side, reading.terms);
    if (w.Empty()) {
        // With no wrong cell the answer equals the function, and an unproven minimum does not
        // change that. What remains besides NotMinimal is a removable literal or a redundant term,
        // described by the evidence above.
        const bool right = v.kind == VerdictKind::Correct || v.kind == VerdictKind::Unproven;
        blocks.push_back(para({TextSpan(right ? "Ответ верен на каждой клетке карты."
                                        : v.kind == VerdictKind::NotMinimal
                                            ? "Ответ равен функции на каждой клетке карты, но он не минимальный."
                                            : "Ответ равен функции на каждой клетке карты, но в нём есть ошибки (см. выше).")}));
        return blocks;
    }
    Line where{TextSpan("Клетки, где ответ неверен (на карте перечёркнуты): ")};
    if (!w.uncovered.empty())
        where = where + (dnf ? "единицы, не покрытые ответом, — " : "нули, не покрытые ответом, — ") +
                Line{sets(w.uncovered)};
    // Both kinds of wrong cell can occur together, and the semicolon is added only if the
    // uncovered ones were listed first. Wrongly covered cells are zeros for a DNF and ones for a
    // CNF.
    if (!w.covered.empty())
        where = where + (w.uncovered.empty() ? "" : "; ") +
                (dnf ? "нули, покрытые ответом, — " : "единицы, покрытые ответом, — ") + Line{sets(w.covered)};
    blocks.push_back(para(where + "."));
    return blocks;
}

}  // namespace method
