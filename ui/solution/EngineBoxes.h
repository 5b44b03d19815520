// The main window's dead-end DNF boxes as forms the method can relate to its own list.
#pragma once

#include "Text.h"

// Reads the boxes of the engine's current results (Primes, TupChoices), in the boxes' order;
// the engine's state is left as it is.
method::Boxes ReadEngineBoxes();
