// The polygon tools of the "Polygon Popup" palette: the rectangle tool ("polyuio") in four ways, regular
// polygons ("polyuio_nsided"), arbitrary polygons ("polyuio_arb") and polygons bounded by picked curves,
// with the state and prompt-bar field sets they share, the lines option, typed edits and Ctrl stamping.
#pragma once

#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"

#include <cstdint>

class InputContext;
class PolygonEntity;
class PopupPalette;
class String;

// The shared tool state.
extern PopupPalette* gPolygonPopup;
// 0-3 the rectangle sub-tools, 4 inscribed and 5 circumscribed regular polygon, 6 arbitrary, 7 from curves;
// -1 before any tool ran.
extern int32_t gPolygonToolMode;
// The polygon made last: the target of typed edits and stamping.
extern PolygonEntity* gLastPolygon;
// The polygon opened by EditPolygonInPlace; cleared when the polygon tool starts.
extern PolygonEntity* gInPlacePolygon;
// The arbitrary tool's running point input.
extern InputContext* gPolygonInput;
// The lines made by the last creation in lines mode.
extern DynArray gPolygonLineBatch;
extern uint8_t gPolygonNSidedSubtype;
extern int32_t gPolygonSides; // a typed count may exceed 16 bits
extern double gPolygonRadius; // inches
extern double gPolygonWidth;  // inches
extern double gPolygonHeight; // inches
extern int32_t gPolygonCtrlStamp;
extern int32_t gPolygonStampCtrl;
extern uint8_t gPolygonStampDone;

// The palette is built by BuildPolygonPopup (DraftingPalettes.h) and runs as tool 9 of the tool table
// through PolygonTool (DraftingTools.h).
void PolygonRectTool();
void PolygonNSidedTool(uint8_t subtype);
void PolygonArbitraryTool();
void PolygonFromCurvesTool();
// Opens a polygon of subtypes 7 to 12 for typed editing on the prompt bar; others are left alone.
void EditPolygonInPlace(PolygonEntity* polygon);

// Whether the creation option asks for lines instead of a polygon.
bool PolygonLinesChosen();
// Adds a finished polygon to the drawing in one undo group (or, with the lines option, its sides as
// selected lines and the polygon erased); it becomes the last polygon. 0 for none or one without points.
int16_t FinishPolygon(PolygonEntity* polygon);
// The sides of the polygon as new selected lines in the drawing, which become the line batch.
void MakeOutlineLines(PolygonEntity* polygon);
// With the lines option: the batch's lines deselected and the batch emptied.
void ClearLineBatch();
// With the lines option, after a typed edit: the batch's lines erased (undoably) and new ones made for the
// polygon's outline, which become the batch.
void RebuildOutlineLines(PolygonEntity* polygon);

// The field sets: defined anew (refresh 0) or their values refreshed in place; from the polygon, else the
// defaults.
void DefinePolygonPointFields(const Vec3* point, int16_t refresh);
void DefineRectangleFields(const PolygonEntity* polygon, int16_t refresh);
void DefineRegularPolygonFields(const PolygonEntity* polygon, int16_t refresh);

// The value callbacks.
void OnRectValuesTyped(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void OnNSidedValuesTyped(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void OnArbitraryPointTyped(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
// A new two-corner rectangle from typed values, finished.
PolygonEntity* MakeRectFromValues(double x, double y, double z, double width, double height);

// The preview callbacks of the point input.
int16_t PreviewRectTwoPoints(InputContext* input, Vec3 cursor, int16_t event);
int16_t PreviewRectThreePoints(InputContext* input, Vec3 cursor, int16_t event);
int16_t PreviewNSided(InputContext* input, Vec3 cursor, int16_t event);
int16_t PreviewArbitraryPolygon(InputContext* input, Vec3 cursor, int16_t event);
// The preview polygon of an input, made on first use: black, of the subtype, in the plane of the last
// snap's frame or the work plane; unfilled unless `keepFill` or the lines option.
PolygonEntity* PreviewPolygon(InputContext* input, uint8_t subtype, bool keepFill);
// Gives the preview its new points: the old rubber band erased (unless a redraw of the window took it away,
// event kPreviewRedraw) and the new one drawn.
void MovePreviewPolygon(PolygonEntity* preview, const Vec3* points, int32_t count, int16_t event);
// After an input: the preview erased from the window and deleted, and no longer the last polygon.
void DiscardPreviewPolygon(InputContext* input);
// After an accepted input: the rubber band erased, the current line colour given, the polygon finished
// and drawn; a failure shows the message and deletes it.
void AcceptPreviewPolygon(InputContext* input);

// Stamping: Ctrl down during a polygon tool places copies of the last polygon at picked points.
int PolygonCtrlPressHook(int arg);
void StampLastPolygon();
int StampCtrlHook(int arg);

// The polygon when it is still a live polygon of the drawing (erased only by the lines option); else null.
PolygonEntity* LivePolygon(PolygonEntity* polygon);
// The target of a typed edit: the in-place polygon, else the prompt bar's polygon, else the last polygon,
// each only when live (and, for `regular`, of subtype 7 or 8).
PolygonEntity* PolygonEditTarget(bool regular);
void ShowPolygonUnlessErased(PolygonEntity* polygon, int mode);
// Whether two points differ by 1e-6 or more in some coordinate.
bool PolygonPointsDiffer(const Vec3& a, const Vec3& b);
void SetPolygonCtrlHook(int (*hook)(int));
