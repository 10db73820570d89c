// The selection-mask palette, which limits picking to chosen entity kinds.
#pragma once

#include <cstdint>

// Code 32 saves whether the palette is open; 16 reopens it at start-up when it was.
void SelectMaskNotify(int32_t code);
