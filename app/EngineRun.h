// The main window's minimisation run for the command line: the engine's whole command on a
// function the grid can hold, for the boxes its list would show.
#pragma once

#include "Text.h"

#include <cstdint>
#include <vector>

// Runs the main window's whole minimisation on the sets as entered in its grid (2 to 20 of
// them), overwriting the engine's state, and returns its boxes; the engine's results are then
// released. Only where no main window shows results (the command line).
method::Boxes MinimiseInEngine(int vars, const std::vector<uint32_t>& entered);
