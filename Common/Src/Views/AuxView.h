// Auxiliary views (kind 31): the drawing views of a sheet, each with its own view record and scale, and
// the auxiliary view being edited.
#pragma once

#include <cstdint>

class DrawingEntity;
class ViewRecord;
struct Vec3;

// The view of the aux view an entity belongs to; null when it has none.
ViewRecord* ViewOfEntityAuxView(DrawingEntity* entity);
// The drawing scale of an aux view entity (kind 31).
double AuxViewScale(DrawingEntity* auxView);
// Whether the entity belongs to the aux view being edited (with none, whether it is a model entity).
bool IsInActiveAuxView(const DrawingEntity* entity);
// Whether the entity belongs to an auxiliary, section or detail view at all: it carries a view's id.
bool IsAuxViewMember(const DrawingEntity* entity);
// Makes the entity a member of the aux view being edited: its view id and a kind-93 link from the view
// (a group's members get the id too). False when no aux view is edited or the entity is an aux view.
bool AttachToActiveAuxView(DrawingEntity* entity);
// Whether an aux view's saved data block places the view where it is now.
bool AuxViewPlacementEquals(DrawingEntity* auxView, const void* block, int32_t length);
// The aux view's own view record (a duplicate of the current view with its aux-view flag set); null for
// none.
ViewRecord* AuxViewOwnView(DrawingEntity* auxView);
// Tells the aux view that it is no longer being edited.
void AuxViewStopEditing(DrawingEntity* auxView);
// Ends the editing of every auxiliary view, so that the whole model turns with the view.
void DeactivateAllAuxViews();
// Draws every auxiliary view of the window in the display mode.
void DrawAllAuxViews(int mode);
// Refreshes every auxiliary view of the drawing.
void RefreshAuxViews();
// The context menu of the aux view being edited at (x, y); an x below -1 marks (-x, y) as a screen point.
// 1 when the point lay on the view's frame and the menu ran.
int AuxViewContextMenu(DrawingEntity* auxView, int32_t x, int32_t y);
// Offers a press in the window to the editing of its auxiliary views; whether it took the press.
bool HandleAuxViewPress(int32_t x, int32_t y);
class EntityList;
class Transform;
// Pastes copies of the list, placed by the transform, into the auxiliary view being edited.
void PasteIntoAuxView(DrawingEntity* auxView, EntityList* list, const Transform& place);

// The entity a view projection was drawn from: for a curve of an auxiliary, section or detail view, the
// solid of the view's sources that owns the curve's edge; otherwise the entity itself.
DrawingEntity* AuxViewSourceEntity(DrawingEntity* entity);

// The circle of the solid edge that a view's polyline stands for: 10 with its centre, radius, sweep in
// degrees and normal when the polyline carries a source-edge id and that edge of the view's solid is
// circular; 0 otherwise (the centre untouched, radius and sweep 0). Any output may be null.
int16_t MeasureSourceEdge(DrawingEntity* line, const Vec3* point, Vec3* centre, double* radius, double* sweep,
                          Vec3* normal);

// Gives the section or detail view its caption letter (at most three characters), from which the view
// composes its caption.
void SetAuxViewCaptionLetter(DrawingEntity* auxView, const char16_t* letter);
