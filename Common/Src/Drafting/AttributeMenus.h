// The attribute menus: pen widths, line types and pen styles, and the palettes that follow the selection.
#pragma once

// Sets the width menu's pen items (menu group, first item) to the pen table's labels.
void SetPenMenuTexts(int group, int firstItem);
// Sets the line-type menu's items to the names of the line-pattern table.
void RefreshLineTypeMenuTexts();
// The attribute menus' commands (groups 134, 147, 187 to 192, 207 and 208).
void OnAttributeMenu(int group, int item);
