/*
 * Turns each row of TupChoices into a list of terms from the chosen Primes, keeping the low eight
 * bits of mask and value.
 */
#include "EngineBoxes.h"

#include "Engine.h"

method::Boxes ReadEngineBoxes()
{
    method::Boxes boxes;
    for (int d = 0; d < TupCount; ++d) {
        std::vector<method::Term> box;
        for (int k = 0; k < PrimeCount; ++k)
            if (TupChoices[d][k])
                box.push_back({Primes[k].Mask & 0xFFu, Primes[k].Value & 0xFFu});
        boxes.push_back(box);
    }
    return boxes;
}
