// The Object Info dialog, which shows and edits the values of the selected entities.
#pragma once

#include <cstdint>

// When the dialog is shown, refills its pages from the selection (0) or refreshes only the values
// shown (non-zero).
void RefreshObjectInfo(int valuesOnly);
// 1 opens the dialog on the selection; 100 saves whether it is open and 99 reopens it when it was.
void ObjectInfoCommand(int16_t code);
