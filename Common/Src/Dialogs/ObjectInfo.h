// The Object Info dialog, which shows and edits the values of the selected entities.
#pragma once

// When the dialog is shown, refills its pages from the selection (0) or refreshes only the values
// shown (non-zero).
void RefreshObjectInfo(int valuesOnly);
