// The actions of the entity context menu's choices, each on the entity it was opened for.
#pragma once

#include <cstdint>

class DrawingEntity;
struct RgbColor;

// Hides the entity in one undo group.
void HideEntity(DrawingEntity* entity);
// Hides every other pickable entity of the active auxiliary view in one undo group.
void HideOtherEntities(DrawingEntity* entity);
void ToggleEntitySelection(DrawingEntity* entity);
void SelectCurveChainFrom(DrawingEntity* entity);
// Resolution item 1-5 (levels 4, 5, 3, 2, 1) in one undo group.
void ApplyResolutionChoice(DrawingEntity* entity, int16_t item);
// Colour item 1-9 of the table, 10 any colour from the chooser (cancelled: nothing, no undo group).
void ApplyColorChoice(DrawingEntity* entity, int16_t item);
// Moves the entity to the layer in one undo group; nothing when the layer no longer exists.
void ApplyLayerChoice(DrawingEntity* entity, uint16_t layer);
// Redraws the current window's view.
void RedrawWindowView();
// Whether entities of the kind carry a transparency flag: meshes, solids, surfaces and raster markers.
bool CarriesTransparency(int kind);
// Whether the group holds, directly or in nested groups, a mesh, solid, surface or raster marker.
bool GroupHasTransparencyTarget(DrawingEntity* group);
// Inverts the transparency flag (for a group: of every member that carries one) in one undo group.
void ToggleTransparency(DrawingEntity* entity);
// Inverts the clip-plane flag of an infinite plane in one undo group.
void ToggleClipPlane(DrawingEntity* entity);
// Turns the window view to look straight at the infinite plane.
void LookAtPlane(DrawingEntity* plane);
// The solid's body copied as a new selected solid in one undo group.
void CopySolidBody(DrawingEntity* solid);
// Copies of the solids the solid was made from, in one undo group; with separate the solid is deleted.
void CopySolidChain(DrawingEntity* solid, bool separate);
