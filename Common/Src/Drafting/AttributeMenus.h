// The attribute menus: pen styles, colour, width, line type, arrowheads, fill colour and fill pattern of
// the selection or of the entities still to be drawn, and the refresh that keeps their checks, enabled
// states and labels in step with the selection.
#pragma once

struct AttributeSummary;

// Sets the width menu's pen items (menu group, first item) to the pen table's labels.
void SetPenMenuTexts(int group, int firstItem);
// Names the items first .. first + 10 of the group after line patterns 0 to 10; "unused" and disabled
// from the first pattern the table does not have.
void SetLineTypeMenuTexts(int group, int firstItem);
// Sets the line-type menu's items to the names of the line-pattern table.
void RefreshLineTypeMenuTexts();
// The attribute menus' commands (groups 134, 147, 187 to 192, 207 and 208).
void OnAttributeMenu(int group, int item);
// Pen style index + 1 to the selection, or to the current attributes when nothing is selected.
void ApplyPenStyle(int index);
// The checks, enabled states and title of the attribute menus from the summary.
void UpdateAttributeMenus(const AttributeSummary& summary);
// UpdateAttributeMenus with a summary of the selection.
void RefreshAttributeMenus();
