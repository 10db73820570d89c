// The Edit menu's commands on the selection: clipboard, reversing, resolution, layers, simplifying,
// display state, entity points, links and grouping.
#pragma once

#include <cstdint>

// With copy 1 the selection first goes to the clipboard list; then, in one undo group, every selected
// entity is erased and deselected, and Paste is enabled.
void DeleteSelectedEntities(int copy);
// Copies the selected entities into the clipboard list and enables Paste: mode 0 copy, 1 the copy of a
// cut, 2 after the user picks a base point.
void CopySelectionToClipboard(int mode);
// Adds copies of the clipboard list to the drawing, selected and in one undo group: mode 1 where they
// were copied, 2 at a picked point; with an empty list the platform clipboard's bitmap is pasted.
void PasteClipboard(int mode);
// Reverses the direction of the selected entities in one undo group.
void ReverseSelectedEntities();
// The Object Resolution dialog for the selected curves, solids and surfaces.
void SelectionResolutionCommand();
// Moves the selected entities to a layer the user chooses.
void MoveSelectionToLayer();
// Simplifies the selected entities in one undo group and reports the counts.
void SimplifySelectedEntities();
// Toggles the display state of entity flag bit 0 for the selection, or the default without one.
void ToggleSelectionDisplayState();
// Refreshes the cached points of every entity of the drawing.
void RefreshEntityPoints();
// With 5 the user picks entities that are joined by an associative link.
void LinkEntitiesCommand(int mode);
// The grouping command of the item (1 to 4) on the selected entities.
void GroupingMenuCommand(int item);

// Set after every window request the shell processed; the eye-dropper tool reads and clears it.
extern int16_t gWindowChanged;
// Code 2 closes and deletes the eye-dropper filter dialog when it is open.
void EyeDropperCommand(int code);
