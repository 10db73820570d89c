// The text menus: fonts, text heights and text styles.
#pragma once

// Rebuilds the text-height menu for the drawing's unit system and refreshes the text settings of the
// selection.
void RefreshTextSizeMenu();
// Rebuilds the Fonts menu (menu group 144).
void BuildFontMenu(int group, int flags);
// The text menus' commands (groups 135, 144, 146 and 156).
void OnTextMenu(int group, int item);

class DrawingEntity;

// The items of the text-size menu for an unscaled height in inches: the preset item (11-15, 17 when no
// preset matches) is answered, the point-size item (1-9 for 6, 9, 10, 12, 14, 18, 24, 36 and 48 points,
// 0 when none) goes to *pointItem.
int TextSizeMenuItemsFor(double height, int* pointItem);
// The height of a text-size menu item in inches (points, or the preset of the drawing's unit system);
// 0 for an item without one.
double TextSizeMenuItemHeight(int item);
// Apply a font, text-size or text-style menu item to a text (kind 5) or dimension (kind 33): recorded for
// undo when an undo group is open, regenerated and redrawn. Other entities and items are left alone.
void SetTextFontByMenuIndex(int item, DrawingEntity* entity);
void SetTextSizeByMenuIndex(int item, DrawingEntity* entity);
void SetTextStyleByMenuIndex(int item, DrawingEntity* entity);
