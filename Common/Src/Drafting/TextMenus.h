// The text menus: the Text menu (135) with its Fonts (144), Style (146) and Size (156) submenus. They act
// on the selected texts and dimensions, else on the current text settings (text tool) or the default
// dimension lettering (dimension tool), and keep their check marks, title and the font chooser in step.
#pragma once

#include <cstdint>

class DrawingEntity;
class String;
struct TextStyle;

// The menu command of an item of groups 135, 144, 146 and 156.
void OnTextMenu(int group, int item);
// Refills the Fonts menu: fonts in use first, then the others up to "NumFontItemsInMenu" (section
// "Fonts" of the user's preferences, 30 by default, 1 to 250), and the font chooser's item.
void BuildFontMenu(int group, int flags);
// A font's entry: its name, with "\tTT" after a TrueType font's.
void FontMenuItemText(int index, String& out);
// Sets the Size labels 11-15 when the drawing unit's metric state changed since the last call.
void BuildTextSizeMenu();
// BuildTextSizeMenu, then the menus refreshed from the selection (after a change of units).
void RefreshTextSizeMenu();
// Recomputes target, enabled items, check marks and the chooser; from the selection when 1.
void RefreshTextMenus(int fromSelection);
// Decides what the menus act on and sets the title; whether the menus are enabled.
bool TextMenuTarget(int count, TextStyle& style);
void CheckTextMenus(const TextStyle& style);
void CheckStyleMenu(uint8_t style);
// Item 135/0 shows the text (enabled), or the menu's own title (disabled) for null.
void SetTextMenuTitle(const String* text);

// Style items: 1 plain, 2/3/4 toggle bold, italic, underline, 5 and 6 bits 8 and 16.
uint8_t ToggleFontStyle(int item, uint8_t style);
// The Size items of a height in inches: the drawing-size item 11-15 (17 when none; metric sizes within
// 0.1 mm), and the point-size item 1-9 (0 when none) into *pointItem.
int HeightToSizeItems(double height, int* pointItem);
// The height of a Size item (17 asks in the Set Text Size dialog starting from *height); false when the
// dialog is cancelled. Items 10, 16 and above 17 leave the height.
bool TextSizeItemToHeight(int item, int32_t* pixels, double* height);
// The raw height of a text, the font height of a dimension; false for other entities.
bool GetEntityTextHeight(double* height, DrawingEntity* entity);
// The item applied to one text or dimension: recorded when an undo group is open, redrawn. Only a text
// makes ApplyFontToEntity answer true.
bool ApplyFontToEntity(int item, DrawingEntity* entity);
void ApplyFontStyleToEntity(int item, DrawingEntity* entity);
void ApplyHeightToEntity(double height, DrawingEntity* entity);
void ApplySizeItemToEntity(int item, DrawingEntity* entity);
// The selection paths, one undo group each.
void ApplyFontToSelection(int item);
void ApplyStyleToSelection(int item);
void ApplySizeToSelection(int item);
void ApplyTextCommandToSelection(int item);

// For the entity context menu: the Size items of a height, the height of an item, and one item applied
// to a text or dimension.
int TextSizeMenuItemsFor(double height, int* pointItem);
double TextSizeMenuItemHeight(int item);
void SetTextFontByMenuIndex(int item, DrawingEntity* entity);
void SetTextSizeByMenuIndex(int item, DrawingEntity* entity);
void SetTextStyleByMenuIndex(int item, DrawingEntity* entity);
