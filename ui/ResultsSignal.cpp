/*
 * Holds the one signal object, created on the first call.
 */
#include "ResultsSignal.h"

TResultsSignal& ResultsSignal()
{
    static TResultsSignal signal;
    return signal;
}
