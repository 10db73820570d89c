// The Edit menu's commands on the selection: Delete and Cut, Copy, Copy as picture, Paste, Reverse,
// Change layer, Simplify, Object resolution, current attributes, control points and the menu states
// that follow the selection; and a few Edit commands of other tools.
#pragma once

#include <cstdint>

class DrawingEntity;
class Transform;

// Delete, or Cut with `cut` (the selection goes to the clipboard list first), in one undo group.
void DeleteSelectedEntities(int cut);
// Asks before deleting entities that others depend on; 0 when the user says no.
int16_t ConfirmDeleteDependents();
// Removes the links of the selected entities with undo and releases results left without inputs.
void DetachSelectedLinks();
// A solid of subtype 204, or one whose root owner solid is.
bool IsProtectedSolid(DrawingEntity* entity);
// With faces picked by the deep-select tool, the solid is replaced by one without them; whether it was.
bool DeleteSelectedFaces(DrawingEntity* solid);
// Mode 1 copies the selection into the clipboard list; 2 puts a dragged window area on the system
// clipboard as a picture.
int16_t CopySelection(int mode);
void CopyDependents(DrawingEntity* entity, DrawingEntity* copy);
// Mode 1 in place (or at the paste position), 2 at a picked point; without clipboard entities the
// system clipboard's picture.
int16_t PasteClipboard(int mode);
// The placement of the pasted copies: 0 when the user cancelled.
int16_t ComputePasteTransform(int mode, Transform* out);
void ReverseCommand();
void ReverseSelected();
void ReverseSurface(DrawingEntity* surface);
// The selected entities not yet on the layer go to it in one group; the number moved.
int32_t MoveSelectionToLayer(uint16_t layer);
void ChangeLayerCommand();
void SetEntityLayerCommand(DrawingEntity* entity);
uint16_t FirstSelectedLayer();
void SimplifySelection();
void ObjectResolutionCommand();
// Kind 0 colour, 1 fill pattern, 2 line style (options: type, width, scale), 3 fill colour, 4 arrows;
// the number of entities changed.
int32_t ApplyCurrentAttributes(int kind, const int16_t* options);
void ToggleControlPoints();
// Flag 1 refreshes the selection-dependent menu items from the selection; 0 resets them.
void UpdateSelectionMenus(int flag);
// Mode 1 from the selection, 2 as with none.
void EnableSelectionItems(int mode);
void UpdateControlPointsCheck(int mode);

// Refreshes the cached snap points of every free entity of the drawing.
void RefreshEntityPoints();
// Edit > Link Entities; does nothing (its menu item stays disabled).
void LinkEntitiesCommand(int mode);

// Set after every window request the shell processed; the eye-dropper tool reads and clears it.
extern int16_t gWindowChanged;
// Code 2 closes and deletes the eye-dropper filter dialog when it is open.
void EyeDropperCommand(int code);
