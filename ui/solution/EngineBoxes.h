// The main window's dead-end DNF boxes as forms the method can relate to its own list.
#pragma once

#include "Text.h"

#include <cstdint>
#include <vector>

// The boxes of the engine's current results (Primes, TupChoices), in the boxes' order.
method::Boxes BoxesFromEngine();
// Runs the main window's minimisation on the sets as entered in its grid (2 to 20 of them)
// and returns its boxes; the engine's state is released again.
method::Boxes EngineBoxes(int vars, const std::vector<uint32_t>& entered);
