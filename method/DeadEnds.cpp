// The dead-end listing: every dead-end form (a cover of the targets by primes from which no
// prime can be dropped), the first of the order kept — fewer literals, fewer terms, then the
// lists — and how many there are, counted when the list does not hold them all; then the
// exact minimum and the list made to agree.
#include "CoverSearch.h"

#include <algorithm>
#include <stdexcept>

namespace method {

namespace {

// The forms one pass of the listing keeps: a heap whose top, forms[0], is the last of the
// order kept; once it holds a list's worth, what would come after its top is pruned.
class FirstForms {
public:
    FirstForms(FoundStore& store, size_t keep, int coreLiterals)
        : store_(store), keep_(keep), coreLiterals_(coreLiterals)
    {
    }

    std::vector<Found> forms;
    bool dropped = false;  // a form this pass came to is not kept
    uint64_t seen = 0;     // forms this pass came to

    void Start()
    {
        forms.clear();
        dropped = false;
        seen = 0;
    }
    size_t Keep() const { return keep_; }
    auto Before() const
    {
        return [this](const Found& a, const Found& b) { return store_.Before(a, b); };
    }

    // A cover the pass came to: its candidates and their cost. Once the list is full,
    // costLimit (the pass's) is lowered to the cost of the list's last form.
    void Take(const std::vector<int>& chosen, int cost, int& costLimit)
    {
        ++seen;
        const int literals = coreLiterals_ + cost;
        if (forms.size() == keep_) {
            const Found& top = forms[0];
            if (literals > top.literals || (literals == top.literals && int(chosen.size()) > top.size)) {
                dropped = true;
                return;
            }
        }
        const Found d = store_.Make(literals, chosen);
        if (forms.size() < keep_) {
            forms.push_back(d);
            std::push_heap(forms.begin(), forms.end(), Before());
        } else if (store_.Before(d, forms[0])) {
            ReplaceTop(d);
            dropped = true;
        } else {
            dropped = true;
        }
        if (forms.size() == keep_)
            costLimit = std::min(costLimit, forms[0].literals - coreLiterals_);
    }

private:
    FoundStore& store_;
    size_t keep_;
    int coreLiterals_;

    // d takes the top's place and sinks to where it belongs.
    void ReplaceTop(const Found& d)
    {
        size_t i = 0;
        for (size_t c = 1; c < forms.size(); c = 2 * i + 1) {
            if (c + 1 < forms.size() && store_.Before(forms[c], forms[c + 1]))
                ++c;
            if (!store_.Before(d, forms[c]))
                break;
            forms[i] = forms[c];
            i = c;
        }
        forms[i] = d;
    }
};

// What the listing passes leave.
struct Listing {
    std::vector<Found> forms;  // in order; more than a list's worth when the time ran out
    bool dropped = false;      // some form was not kept
    bool ranOut = false;       // the time ran out: the forms are not the start of the order
    bool firstRanOut = false;  // the first pass ran out
    uint64_t found = 0;        // forms seen, at least
    int completeTo = -1;       // when the time ran out: every form of at most this cost is in `forms`
};

// A first pass lists forms as it comes to them, keeping the first of the order; once it holds
// a list's worth, the bound prunes what would come after the last of them. When the chart has
// too many forms for that, within a quarter of the budget, passes from the least cost up list
// every form of at most a cost, the bound pruning what would cost more, each pass taking the
// least cost the bound gave a pruned branch. The first pass that finds enough forms, or that
// pruned nothing, holds the start of the order.
template <class Search>
Listing ListInPasses(const ReducedChart& r, FirstForms& kept, int lowest, uint64_t budget)
{
    Listing out;
    std::vector<Found> complete, early;  // the forms of the last rising pass that ended, of the first pass
    int completeTo = -1;                 // the cost that pass listed every form up to
    uint64_t earlySeen = 0;              // forms the first pass came to
    uint64_t left = budget;
    bool first = true;
    const auto before = kept.Before();
    for (int limit = lowest;;) {
        Search pass(r);
        pass.useBound = true;
        pass.costLimit = first ? INT_MAX : limit;
        pass.budget = first ? std::max<uint64_t>(left / 4, 1) : left;
        kept.Start();
        pass.onCover = [&](const std::vector<int>& chosen, int cost) {
            kept.Take(chosen, cost, pass.costLimit);
            return true;
        };
        pass.Run();
        left -= std::min(left, pass.Nodes());
        if (pass.exhausted && first) {
            first = false;
            early = kept.forms;
            earlySeen = kept.seen;
            continue;
        }
        if (pass.exhausted) {
            // Out of time: the forms of the last pass that ended, those this one found, and
            // those the first pass found.
            out.ranOut = true;
            out.completeTo = completeTo;
            kept.forms.insert(kept.forms.end(), complete.begin(), complete.end());
            kept.forms.insert(kept.forms.end(), early.begin(), early.end());
            kept.seen = std::max(kept.seen, earlySeen);
            std::sort(kept.forms.begin(), kept.forms.end(), before);
            kept.forms.erase(std::unique(kept.forms.begin(), kept.forms.end(),
                                         [&](const Found& x, const Found& y) { return !before(x, y) && !before(y, x); }),
                             kept.forms.end());
            break;
        }
        if (kept.forms.size() >= kept.Keep() || !pass.pruned) {
            kept.dropped = kept.dropped || pass.pruned;
            std::sort(kept.forms.begin(), kept.forms.end(), before);
            break;
        }
        complete = kept.forms;
        completeTo = limit;
        limit = pass.cheapestPruned;  // no form costs less that the pass did not list
    }
    out.firstRanOut = !first;
    out.found = std::max<uint64_t>({kept.seen, earlySeen, kept.forms.size()});
    out.dropped = kept.dropped;
    out.forms = std::move(kept.forms);
    return out;
}

// How many dead-end forms there are (s.deadEndCount, deadEndCountExact): those the listing
// saw when it dropped none, else counted without the bound within countBudget.
template <class Search>
void CountDeadEnds(SideSolution& s, const ReducedChart& r, const Listing& listing, uint64_t countBudget)
{
    const uint64_t found = listing.found;
    // When not every form was seen, there are as many as were seen at least: more than one
    // fewer.
    auto atLeast = [&](uint64_t seen) {
        s.deadEndCount = seen ? seen - 1 : 0;
        s.deadEndCountExact = false;
    };
    if (listing.ranOut) {
        atLeast(found);
    } else if (!listing.dropped) {
        s.deadEndCount = found;
    } else if (found >= countBudget) {
        atLeast(found);  // counting visits a node for each form at least: more than its budget
    } else if (listing.firstRanOut) {
        // The first pass ran out: counting would too, but for about one chart in thirty.
        atLeast(found);
    } else {
        // Count them all without the bound, within the budget.
        Search counter(r);
        counter.budget = countBudget;
        uint64_t total = 0;
        counter.onCover = [&](const std::vector<int>&, int) {
            ++total;
            return true;
        };
        counter.Run();
        if (counter.exhausted)
            atLeast(std::max(total, found));
        else
            s.deadEndCount = total;
    }
}

// A found form as ascending prime indices, the core merged in.
std::vector<int> FormOf(const SideSolution& s, const ReducedChart& r, const FoundStore& store, const Found& f)
{
    std::vector<int> beyond;
    const uint64_t* bits = store.Bits(f);
    for (size_t k = 0; k < store.Words(); ++k)
        for (uint64_t w = bits[k]; w; w &= w - 1)
            beyond.push_back(r.primes[k * 64 + std::countr_zero(w)]);
    std::vector<int> form(s.core.size() + beyond.size());
    std::merge(s.core.begin(), s.core.end(), beyond.begin(), beyond.end(), form.begin());
    return form;
}

size_t ListLength(const Limits& limits) { return std::max<size_t>(limits.deadEndsShown, 1); }

}  // namespace

void ListDeadEnds(SideSolution& s, const ReducedChart& r, int lowest, const Limits& limits)
{
    const size_t keep = ListLength(limits);
    FoundStore store(std::max<size_t>((r.primes.size() + 63) / 64, 1));
    FirstForms kept(store, keep, s.Literals(s.core));
    Listing listing;
    WithCoverSearch(r, [&](auto type) {
        using Search = typename decltype(type)::type;
        const uint64_t budget = limits.listBudget ? limits.listBudget : s.vars == 7 ? 300000 : 30000;
        listing = ListInPasses<Search>(r, kept, lowest, budget);
        CountDeadEnds<Search>(s, r, listing, limits.countBudget);
    });
    s.deadEndsInOrder = !listing.ranOut;
    s.deadEndsCompleteTo = listing.ranOut && listing.completeTo >= 0 ? s.Literals(s.core) + listing.completeTo : -1;
    if (listing.forms.size() > keep)
        listing.forms.resize(keep);
    s.deadEnds.clear();
    for (const Found& f : listing.forms)
        s.deadEnds.push_back(FormOf(s, r, store, f));
}

void SettleMinimum(SideSolution& s, const std::vector<int>& minimumCover, const Limits& limits)
{
    if (s.deadEndsInOrder) {
        // The list is the start of the order: its first form is the least, proven.
        if (s.minimumProven && s.Literals(s.deadEnds[0]) != s.minimumLiterals)
            throw std::logic_error("method: the minimum and the first dead-end form differ");
        s.minimumProven = true;
        s.minimumLiterals = s.Literals(s.deadEnds[0]);
    } else if (s.deadEnds.empty() || s.Literals(s.deadEnds[0]) > s.minimumLiterals ||
               (s.Literals(s.deadEnds[0]) == s.minimumLiterals && s.deadEnds[0] != minimumCover &&
                std::find(s.deadEnds.begin(), s.deadEnds.end(), minimumCover) == s.deadEnds.end())) {
        s.deadEnds.insert(s.deadEnds.begin(), minimumCover);
        if (s.deadEnds.size() > ListLength(limits))
            s.deadEnds.pop_back();
    } else {
        s.minimumLiterals = s.Literals(s.deadEnds[0]);  // the listing found a cheaper one
    }
    s.deadEndCount = std::max<uint64_t>(s.deadEndCount, s.deadEnds.size() - !s.deadEndCountExact);
    s.minimum = s.deadEnds[0];
    if (s.minimumProven)
        s.minimumLowerBound = s.minimumLiterals;
}

}  // namespace method
