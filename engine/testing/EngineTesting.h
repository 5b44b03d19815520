// What only tests, benchmarks and teaching tools watch or force in the engine: not part of
// the engine's interface, and included by no production header. The engine's sources define
// these; a production caller never sets them, so the engine runs as designed.
#pragma once

#include "../Alloc.h"
#include "../Engine.h"

// When set, called at every allocation point (AllocPoint) before the allocation; it may throw.
extern void (*AllocFaultHook)();
// Passes run by the last GlueAll.
extern uint8_t GluePasses;
// Called, when set, after each pass has exchanged the row tables and before duplicates are
// removed from the new level (pass numbers from 1).
extern void (*GluePassHook)(uint8_t pass);
// Slots the row g of Groups holds now (at least GroupCapacity; rows grow when full).
size_t GroupRowCapacity(uint8_t g);
// Forces the wide (multi-word) search path even where one 64-bit word would do.
extern bool SearchForceWide;
