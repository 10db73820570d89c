// The 3D mouse bound to the drawing window it moves.
#pragma once

#include <cstdint>

// With on 1 opens the device for the window (releasing any other window's); with 0 releases it from
// the window (-1: from every window) unless another window is asked for.
void Bind3DMouse(int16_t on, int32_t windowNumber);
// The window the device is bound to, -1 for none.
int32_t Bound3DMouseWindow();
