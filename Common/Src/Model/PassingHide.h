// Entities hidden for the length of a passing display (the analysis displays): they are drawn and picked
// as hidden, yet a drawing written meanwhile records them as shown.
#pragma once

struct EntityAttributes;

// Marks the attribute block as hidden only for the display (and clears its displayed flag), or shows it
// again (sets the flag, drops the mark).
void HideForDisplay(EntityAttributes& attributes, bool hide);
// True while the block is hidden only for a display.
bool IsHiddenForDisplay(const EntityAttributes& attributes);
