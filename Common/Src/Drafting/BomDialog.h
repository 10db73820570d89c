// The attributes and bill-of-materials dialog.
#pragma once

#include <cstdint>

// Code 100 saves whether the dialog is open; 99 reopens it when it was.
void BomDialogCommand(int16_t code);
// Refreshes the attributes and bill-of-materials panel from the selection.
void RefreshAttBomPanel();
