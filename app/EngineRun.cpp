/*
 * Loads the entered sets into the engine's globals, one full-mask term each, runs the minimisation
 * and reads the boxes before the results are released.
 */
#include "EngineRun.h"

#include "Alloc.h"
#include "Engine.h"
#include "EngineBoxes.h"

method::Boxes MinimiseInEngine(int vars, const std::vector<uint32_t>& entered)
{
    KolPer = uint8_t(vars);
    KolKon = uint8_t(entered.size());
    GroupCount = int8_t(KolPer + 1);
    SdnfTerms = NewArray<TTerm>(KolKon);
    for (int i = 0; i < KolKon; ++i) {
        // For 3 variables the mask is (1 << 3) - 1 = 7.
        SdnfTerms[i].Mask = (1u << KolPer) - 1;
        SdnfTerms[i].Value = entered[i];
    }
    method::Boxes boxes;
    try {
        MinimiseAll();  // the command's engine steps, in its order
        boxes = ReadEngineBoxes();
    } catch (...) {
        FreeArray(SdnfTerms);
        throw;
    }
    FreeEngineResults();
    FreeArray(SdnfTerms);
    return boxes;
}
