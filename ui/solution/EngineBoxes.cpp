#include "EngineBoxes.h"

#include "Alloc.h"
#include "Engine.h"

method::Boxes BoxesFromEngine()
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

method::Boxes EngineBoxes(int vars, const std::vector<uint32_t>& entered)
{
    KolPer = uint8_t(vars);
    KolKon = uint8_t(entered.size());
    GroupCount = int8_t(KolPer + 1);
    SdnfTerms = NewArray<TTerm>(KolKon);
    for (int i = 0; i < KolKon; ++i) {
        SdnfTerms[i].Mask = (1u << KolPer) - 1;
        SdnfTerms[i].Value = entered[i];
    }
    method::Boxes boxes;
    try {
        MinimiseAll();  // the command's engine steps, in its order
        boxes = BoxesFromEngine();
    } catch (...) {
        FreeArray(SdnfTerms);
        throw;
    }
    FreeEngineResults();
    FreeArray(SdnfTerms);
    return boxes;
}
