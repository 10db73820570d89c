// The tools that place auxiliary views on a sheet: the "Auxview Popup" palette, its six tools, and the
// shared operations of picking, activating, labelling and placing views that the sheet editing uses too.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"

#include <cstdint>

class AuxViewEntity;
class PopupPalette;

extern PopupPalette* gAuxViewPalette;
// The label the next view and its callout get.
extern String gViewLabel;
// A new detail view's scale over its parent's.
extern double gDetailScaleFactor;
// The view the running tool made last; the prompt-bar fields apply to it.
extern AuxViewEntity* gLastAuxView;
// Set when a view is activated or a model view is made: presses on the sheet then go to its views.
extern uint8_t gSheetEditing;

// The palette's window number and the main tool bar's cell that opens it.
constexpr int16_t kAuxViewPaletteNumber = 150;
constexpr int16_t kAuxViewToolBarCell = 28;
// The application state's auxiliary window slot of the palette.
constexpr int kAuxViewPaletteAuxWindow = 6;

void BuildAuxViewPalette();

void SheetTool();
void ModelViewTool();
void ArrowViewTool();
void SectionViewTool();
void DetailViewTool();
void RegenerateAuxViewsTool();

// Modes: 1 the active view at once; 2 model views only, 4 model or arrow views (the active one at once
// when it is one); 0 any view, always clicked. Null when the tool was left.
AuxViewEntity* PickAuxView(uint32_t prompt, int mode);
// False for an erased view, which then stops being the active one; true for a live view and for null.
bool IsLiveAuxView(AuxViewEntity* view);
// Makes the view (or none) the one being edited.
void ActivateAuxView(AuxViewEntity* view);
// The letter after the highest single-letter callout label, or after Z the next two-letter label.
void NextViewLabel();
// The label after `label`: the next letter, after "Z" "AA", after "AZ" "BA", after "ZZ" "AAA".
String LabelAfter(const String& label);

// Constraint codes: (1, 0, 0) keeps x (vertical movement), (0, 1, 0) keeps y (horizontal movement),
// (0, 0, 0) none, any other vector a screen direction (y up) the point is held to from the start point.
void ConstrainPlacement(const Vec3& constraint, int32_t startX, int32_t startY, int32_t lastX, int32_t lastY,
                        int32_t& x, int32_t& y);
// The constraint code for a screen direction: the codes for the axis directions, else the direction.
Vec3 PlacementCode(const Vec3& direction);
// Drags a new view's frame with the cursor until a press; false when the tool was left meanwhile.
bool PlaceNewAuxView(AuxViewEntity* view, const Vec3& constraint, int32_t helpId);

AuxViewEntity* CreateModelView(const Vec3 corners[2]);
AuxViewEntity* CreateArrowView(const Vec3 arrow[2]);
// The drag direction of an arrow view: a code for arrows along the parent's screen axes.
Vec3 ArrowViewDragDirection(AuxViewEntity* parent, const Vec3 arrow[2]);
// Kinds: 0 vertical cut through points[0], 1 horizontal, 2 through both points. Gives the parent's screen
// right and up directions in world coordinates.
AuxViewEntity* CreateSectionView(int kind, const Vec3 points[2], Vec3* right, Vec3* up);
// The perpendicular placement direction of a section view of a cut through two points.
Vec3 SectionDragDirection(AuxViewEntity* parent, const Vec3 points[2]);
// The detail circle as the tool takes it from its two points: the rim point brought into the plane across
// the current view through the centre. False when the rim then lies within 0.00001 of the centre, which
// makes no detail.
bool TakeDetailCircle(Vec3 circle[2]);
AuxViewEntity* CreateDetailView(const Vec3 circle[2]);
void CreateSectionLine(AuxViewEntity* parent, AuxViewEntity* view, int kind);
void CreateArrowLine(AuxViewEntity* parent, AuxViewEntity* view);
void CreateDetailCircle(const Vec3 circle[2], AuxViewEntity* parent, AuxViewEntity* view);

// The prompt-bar receivers of the label and of the detail label and scale.
void LabelFieldCallback(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);
void DetailFieldCallback(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);

// A view's screen right and up directions in world coordinates, not normalised.
void ViewScreenAxes(const class ViewRecord& view, Vec3& right, Vec3& up);
