// The text menus: fonts, text heights and text styles.
#pragma once

// Rebuilds the text-height menu for the drawing's unit system and refreshes the text settings of the
// selection.
void RefreshTextSizeMenu();
// Rebuilds the Fonts menu (menu group 144).
void BuildFontMenu(int group, int flags);
// The text menus' commands (groups 135, 144, 146 and 156).
void OnTextMenu(int group, int item);
