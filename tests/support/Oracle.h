// Independent answers for the engine tests: prime implicants by enumeration of all cubes,
// and the dead-end DNF walk transcribed step by step, without any pruning.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace zvltest {

// Every cube inside the on-set that no larger such cube contains, as (Mask, Value).
inline std::set<std::pair<uint32_t, uint32_t>> BrutePrimes(int n, const std::vector<uint32_t>& values)
{
    // Indexed by the assignment itself, so each value must be below 2^n; a repeated value sets the
    // same flag again.
    std::vector<bool> on(1u << n, false);
    for (uint32_t v : values)
        on[v] = true;
    const uint32_t all = (1u << n) - 1;
    // A cube covers m when the bits of m under mask equal value. With n = 2 and the on-set {1, 3},
    // mask 01 with value 01 covers 1 and 3, so it is inside; mask 0 covers all assignments.
    auto inside = [&](uint32_t mask, uint32_t value) {
        for (uint32_t m = 0; m <= all; ++m)
            if ((m & mask) == value && !on[m])
                return false;
        return true;
    };
    std::set<std::pair<uint32_t, uint32_t>> primes;
    for (uint32_t mask = 0; mask <= all; ++mask) {
        for (uint32_t value = 0; value <= all; ++value) {
            // A value bit outside the mask can match no assignment, and such a cube would pass
            // inside() without covering anything.
            if ((value & ~mask) || !inside(mask, value))
                continue;
            bool maximal = true;
            // Dropping one literal at a time is enough: if a larger cube lies inside the on-set,
            // so does each cube between the two, including one with a single literal fewer.
            for (int b = 0; b < n && maximal; ++b)
                if (((mask >> b) & 1) && inside(mask & ~(1u << b), value & ~(1u << b)))
                    maximal = false;
            if (maximal)
                primes.insert({mask, value});
        }
    }
    return primes;
}

// The walk over the coverage table step by step, with the table, the selection and the
// records as plain vectors, and no pruning.
class PlainSearch {
public:
    // The order of primes fixes the indices used in records. A negative budget means no bound on
    // the probes.
    PlainSearch(std::vector<std::pair<uint32_t, uint32_t>> primes,  // (Mask, Value)
                std::vector<uint32_t> sdnf, int limit = 127, long long budget = -1)
        : primes_(std::move(primes)), sdnf_(std::move(sdnf)), limit_(limit), budget_(budget),
          choice_(primes_.size(), 0), cover_(primes_.size(), std::vector<int>(sdnf_.size(), 0))
    {
    }

    void Run() { Search(0); }
    // The walk from a selection of primes below start, as SearchTups(start) takes it.
    void RunFrom(int start, const std::vector<int>& selected)
    {
        for (int p : selected)
            Mark(p);
        // The selected rows must lie below start, because Search unmarks the rows it tries and
        // would otherwise clear a preset one.
        Search(start);
        for (int p : selected)
            Unmark(p);
    }

    std::vector<std::vector<int>> records;
    // Set when one more DNF turns up after limit_ records, so finding exactly limit_ of them
    // leaves it false.
    bool stopped = false;
    bool outOfBudget = false;
    long long probes = 0;
    bool ChoiceAndCoverClear() const
    {
        for (size_t p = 0; p < primes_.size(); ++p) {
            if (choice_[p])
                return false;
            for (int v : cover_[p])
                if (v)
                    return false;
        }
        return true;
    }

private:
    std::vector<std::pair<uint32_t, uint32_t>> primes_;
    std::vector<uint32_t> sdnf_;
    int limit_;
    long long budget_;
    std::vector<int> choice_;
    std::vector<std::vector<int>> cover_;
    // The same selections as records, kept as 0/1 rows for the comparison in IsNew.
    std::vector<std::vector<int>> choices_;

    int PrimeRows() const { return int(primes_.size()); }  // the chart's rows
    int SetColumns() const { return int(sdnf_.size()); }      // its columns: the sets of the SDNF
    void Mark(int row)
    {
        choice_[row] = 1;
        for (int c = 0; c < SetColumns(); ++c)
            if ((primes_[row].first & sdnf_[c]) == primes_[row].second)
                cover_[row][c] = 1;
    }
    void Unmark(int row)
    {
        choice_[row] = 0;
        for (int c = 0; c < SetColumns(); ++c)
            cover_[row][c] = 0;
    }
    // Without columns there is nothing to cover, and the answer is true.
    bool AllCovered() const
    {
        for (int c = 0; c < SetColumns(); ++c) {
            bool any = false;
            for (int r = 0; r < PrimeRows(); ++r)
                if (cover_[r][c] == 1) {
                    any = true;
                    break;
                }
            if (!any)
                return false;
        }
        return true;
    }
    // Rejects a selection that contains a recorded one. After {0, 2} is recorded, {0, 1, 2} lacks
    // none of its primes and is refused, while {1, 2} lacks prime 0 and may pass.
    bool IsNew() const
    {
        for (const auto& t : choices_) {
            bool missing = false;
            for (int k = 0; k < PrimeRows(); ++k)
                if (choice_[k] < t[k]) {
                    missing = true;
                    break;
                }
            if (!missing)
                return false;
        }
        return true;
    }
    bool Halted() const { return stopped || outOfBudget; }
    void Search(int start)
    {
        // The first pass tries each single addition before any descent, so the order of the
        // records depends on both passes running from the last row down.
        bool recorded = false;
        for (int i = PrimeRows() - 1; i >= start; --i) {
            Mark(i);
            // With a budget of 10 the eleventh probe ends the walk, and its selection is not
            // tested.
            if (++probes > budget_ && budget_ >= 0)
                outOfBudget = true;
            if (!outOfBudget && AllCovered() && IsNew()) {
                if (int(records.size()) == limit_) {
                    stopped = true;
                } else {
                    choices_.push_back(choice_);
                    std::vector<int> r;
                    for (int k = 0; k < PrimeRows(); ++k)
                        if (choice_[k])
                            r.push_back(k);
                    records.push_back(r);
                    recorded = true;
                }
            }
            // Undone before the halt check, so the selection and the table are clear again even
            // after an early stop.
            Unmark(i);
            if (Halted())
                return;
        }
        // Once a single addition has completed a cover here, this selection is not extended any
        // deeper.
        if (recorded)
            return;
        for (int i = PrimeRows() - 1; i >= start; --i) {
            Mark(i);
            // Starting at i + 1 adds rows in ascending order, so the same set of primes is not
            // reached by a second path.
            Search(i + 1);
            Unmark(i);
            if (Halted())
                return;
        }
    }
};

}  // namespace zvltest
