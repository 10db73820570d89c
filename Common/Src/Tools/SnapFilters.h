// The snap filters dialog.
#pragma once

#include <cstdint>

// Code 100 saves whether the dialog is open; 99 reopens it when it was.
void SnapFiltersCommand(int16_t code);
