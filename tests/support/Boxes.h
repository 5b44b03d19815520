// The main window's boxes as tests make them: every dead-end DNF of a solution, in its order.
#pragma once

#include "Method.h"
#include "Text.h"

inline method::Boxes EveryDeadEndBox(const method::Solution& s)
{
    method::Boxes boxes;
    for (const auto& form : s.dnf.deadEnds) {
        std::vector<method::Term> terms;
        for (int p : form)
            terms.push_back(s.dnf.primes[size_t(p)]);
        boxes.push_back(terms);
    }
    return boxes;
}
