// The current selection: counts and batched updates of the displays that follow it.
#pragma once

#include <cstdint>

// With all = 1, the number of selected or vertex-marked entities; with 0 it stops at the first.
int32_t CountSelectedEntities(int all);
// 1 begins a batch of selection changes, 2 ends it and refreshes the displays once.
void BatchSelectionUpdate(int mode);
