// Petrick's method («Метод Петрика») as written by hand: for each column the core leaves, the
// sum of the primes covering it; the sums absorbed by others dropped; then the product of the
// sums multiplied out one sum at a time, with absorption, each step kept for showing.
#include "Chart.h"

#include <algorithm>
#include <bit>

namespace method {

namespace {

using Product = std::vector<int>;  // ascending prime indices

bool Includes(const Product& big, const Product& small)
{
    return std::includes(big.begin(), big.end(), small.begin(), small.end());
}

// For each column the core leaves, the primes covering it (s.petrickSums).
void CollectSums(SideSolution& s)
{
    for (int c : s.petrickColumns) {
        std::vector<int> sum;
        for (size_t p = 0; p < s.primes.size(); ++p)
            if (s.chart[p][c])
                sum.push_back(int(p));
        s.petrickSums.push_back(sum);
    }
}

// Absorption among the sums: a repeated sum, or one containing another, goes (s.petrickKept).
void KeepUnabsorbedSums(SideSolution& s)
{
    for (size_t i = 0; i < s.petrickSums.size(); ++i) {
        bool absorbed = false;
        for (size_t j = 0; j < s.petrickSums.size() && !absorbed; ++j) {
            const auto& a = s.petrickSums[i];
            const auto& b = s.petrickSums[j];
            absorbed = j != i && Includes(a, b) && (a.size() > b.size() || j < i);
        }
        if (!absorbed)
            s.petrickKept.push_back(int(i));
    }
}

// The products while multiplying out: bit sets of primes, `words` words each, one after another.
struct Products {
    size_t words = 1;
    std::vector<uint64_t> bits;
    size_t count = 0;

    const uint64_t* At(size_t i) const { return &bits[i * words]; }
    void Set(size_t i, int p) { bits[i * words + size_t(p >> 6)] |= uint64_t(1) << (p & 63); }
    void Append(const uint64_t* f)
    {
        bits.insert(bits.end(), f, f + words);
        ++count;
    }
    void AppendWith(const uint64_t* f, int p)
    {
        Append(f);
        Set(count - 1, p);
    }
};

// The products of the first sum: one prime each.
Products FirstSum(const std::vector<int>& sum, size_t words)
{
    Products products;
    products.words = words;
    for (int p : sum) {
        products.bits.resize((products.count + 1) * words, 0);
        products.Set(products.count++, p);
    }
    return products;
}

// Multiplies the products by the sum of `terms`, with absorption; false (the products then
// unusable) as soon as there are more than `most`.
bool MultiplyBy(Products& products, const std::vector<int>& terms, size_t most)
{
    const size_t W = products.words;
    std::vector<uint64_t> sum(W, 0);
    for (int p : terms)
        sum[size_t(p >> 6)] |= uint64_t(1) << (p & 63);
    // f·(… ∨ p ∨ …): a product f that has a prime of the sum absorbs the whole sum and
    // stays; any other gives f·p for every p of the sum. Of those, f·p goes exactly
    // when a product that stayed lies within it; no two of them lie within each other,
    // and a product that stayed lies within none of them unless it has p and no other
    // prime of the sum: only the products that stayed and hold p are tried.
    Products stayed, grown;
    stayed.words = grown.words = W;
    std::vector<std::vector<size_t>> holding(terms.size());  // stayed products holding each prime
    std::vector<char> hits(products.count, 0);
    for (size_t i = 0; i < products.count; ++i) {
        const uint64_t* f = products.At(i);
        for (size_t j = 0; j < W; ++j)
            hits[i] = hits[i] || (f[j] & sum[j]);
        if (!hits[i])
            continue;
        for (size_t t = 0; t < terms.size(); ++t)
            if ((f[terms[t] >> 6] >> (terms[t] & 63)) & 1)
                holding[t].push_back(stayed.count);
        stayed.Append(f);
    }
    for (size_t i = 0; i < products.count; ++i) {
        if (hits[i])
            continue;
        const uint64_t* f = products.At(i);
        for (size_t t = 0; t < terms.size(); ++t) {
            const int p = terms[t];
            const uint64_t bit = uint64_t(1) << (p & 63);
            const bool absorbed = std::any_of(holding[t].begin(), holding[t].end(), [&](size_t h) {
                const uint64_t* g = stayed.At(h);
                bool within = true;
                for (size_t j = 0; j < W && within; ++j)
                    within = !(g[j] & ~(f[j] | (j == size_t(p >> 6) ? bit : 0)));
                return within;
            });
            if (!absorbed)
                grown.AppendWith(f, p);
        }
        if (stayed.count + grown.count > most)
            return false;
    }
    products.bits = std::move(stayed.bits);
    products.bits.insert(products.bits.end(), grown.bits.begin(), grown.bits.end());
    products.count = stayed.count + grown.count;
    return true;
}

// The step after the first `sums` sums: the products in the dead-end order, the first `shown`.
PetrickStep ShownStep(const SideSolution& s, const Products& products, size_t sums, size_t shown)
{
    PetrickStep step;
    step.sums = sums;
    step.count = products.count;
    std::vector<Product> all;
    for (size_t i = 0; i < products.count; ++i) {
        Product p;
        const uint64_t* f = products.At(i);
        for (size_t j = 0; j < products.words; ++j)
            for (uint64_t w = f[j]; w; w &= w - 1)
                p.push_back(int(j * 64) + std::countr_zero(w));
        all.push_back(std::move(p));
    }
    std::vector<std::pair<int, size_t>> cost;
    for (size_t i = 0; i < all.size(); ++i)
        cost.push_back({s.Literals(all[i]), i});
    std::sort(cost.begin(), cost.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        const Product &x = all[a.second], &y = all[b.second];
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    for (size_t i = 0; i < cost.size() && i < shown; ++i)
        step.products.push_back(std::move(all[cost[i].second]));
    return step;
}

}  // namespace

void Petrick(SideSolution& s, const Limits& limits)
{
    s.petrickLimit = limits.petrickExpandMax;
    CollectSums(s);
    if (s.petrickSums.empty())
        return;
    KeepUnabsorbedSums(s);
    Products products = FirstSum(s.petrickSums[s.petrickKept[0]], (s.primes.size() + 63) / 64);
    for (size_t k = 0;; ++k) {
        if (k > 0 && !MultiplyBy(products, s.petrickSums[s.petrickKept[k]], 3 * limits.petrickExpandMax)) {
            s.petrickExpanded = false;
            return;
        }
        if (products.count > limits.petrickExpandMax) {
            s.petrickExpanded = false;
            return;
        }
        s.petrickSteps.push_back(ShownStep(s, products, k + 1, limits.petrickShown));
        if (k + 1 == s.petrickKept.size())
            break;
    }
}

}  // namespace method
