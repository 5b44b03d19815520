// What tests and teaching tools may watch or force in the engine; not part of the engine's
// interface.
#pragma once

#include "Alloc.h"
#include "Engine.h"

// Passes run by the last GlueAll.
extern uint8_t GluePasses;
// Called, when set, after each pass has exchanged the row tables and before duplicates are
// removed from the new level (pass numbers from 1).
extern void (*GluePassHook)(uint8_t pass);
// Slots the row g of Groups holds now (at least GroupCapacity; rows grow when full).
size_t GroupRowCapacity(uint8_t g);
// Forces the wide (multi-word) search path even where one 64-bit word would do.
extern bool SearchForceWide;
