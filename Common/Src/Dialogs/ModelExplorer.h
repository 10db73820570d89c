// The model explorer window's object tree.
#pragma once

// 1 after a regeneration pass, 0 from the selection.
void UpdateObjectTree(int mode);
