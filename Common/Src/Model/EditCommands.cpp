// The Edit menu's commands on the selection.
#include "Model/EditCommands.h"

int16_t gWindowChanged = 0;

// Minimal until cut and delete are built: they will copy, erase and deselect the selection.
void DeleteSelectedEntities(int) {}

// Minimal until the clipboard list is built: it will copy the selection into it.
void CopySelectionToClipboard(int) {}

// Minimal until the clipboard list is built: it will paste its copies into the drawing.
void PasteClipboard(int) {}

// Minimal until reversing is built: it will reverse the selected entities in one undo group.
void ReverseSelectedEntities() {}

// Minimal until the Object Resolution dialog is built: it will run it over the selection.
void SelectionResolutionCommand() {}

// Minimal until the layer chooser is built: it will move the selection to the chosen layer.
void MoveSelectionToLayer() {}

// Minimal until simplifying is built: it will simplify the selection in one undo group.
void SimplifySelectedEntities() {}

// Minimal until the display-state command is built: it will toggle flag bit 0 of the selection.
void ToggleSelectionDisplayState() {}

// Minimal until entity point caches are refreshed here: it will refresh every entity's points.
void RefreshEntityPoints() {}

// Minimal until the link command is built: it will join picked entities by an associative link.
void LinkEntitiesCommand(int) {}

// Minimal until the grouping commands are built: it will run the item's grouping command.
void GroupingMenuCommand(int) {}

// Minimal until the eye-dropper tool is built: it will open and close its filter dialog.
void EyeDropperCommand(int) {}
