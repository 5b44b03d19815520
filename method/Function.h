// A Boolean function of 2 to 8 variables: the sets where it is 1, the sets where it is not
// defined (don't-cares); every other set is 0. A set number is the word x1 x2 … xn read as a
// binary number, x1 the highest bit. Also the conjunction (or cube) over such sets.
#pragma once

#include <cstdint>
#include <vector>

namespace method {

constexpr int MinVars = 2, MaxVars = 8;

enum class Value : uint8_t { Zero, One, DontCare };

struct Function {
    int vars = 0;
    std::vector<uint32_t> ones;       // ascending, distinct
    std::vector<uint32_t> dontCares;  // ascending, distinct, none of them in ones

    uint32_t Sets() const { return 1u << vars; }
    Value At(uint32_t set) const;
    std::vector<uint32_t> Zeros() const;  // ascending
};

// A conjunction of literals: bit set in mask = the variable occurs, bit set in value = it occurs
// without negation (value ⊆ mask). x1 is bit vars - 1. mask = 0 is the constant 1. The same word
// pair also names a cube of sets: those where the conjunction is 1.
struct Term {
    uint32_t mask = 0;
    uint32_t value = 0;

    bool Covers(uint32_t set) const { return (set & mask) == value; }
    int Literals() const;
    bool operator==(const Term&) const = default;
};

// The sets a term covers, ascending.
std::vector<uint32_t> CoveredSets(const Term& t, int vars);

}  // namespace method
