// The corner palette's five tools (fillet of two curves, fillet of three curves, curve fill, chamfer and
// angled chamfer), the prompt-bar callbacks that rebuild the last corner with a typed value, and the Ctrl
// hooks that leave the curves untrimmed while Ctrl is held. The trim palette's trim to corner is
// TrimCorner (Curves/CurveMethods.h).
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class CurveEntity;
class PopupPalette;
class String;

// The corner palette and its cell on the main tool bar.
constexpr int16_t kCornerPalette = 9;
constexpr int16_t kCornerToolBarCell = 11;

// The corner mode of the next corner: 3 trim (each tool starts so), 1 no trimming while Ctrl is held.
extern uint8_t gCornerMode;
// The Ctrl press already handled.
extern int32_t gCornerCtrlStamp;
// The fillet radius and chamfer distance (inches) and the angled chamfer's angle (degrees).
extern double gCornerRadius;
extern double gChamferDistance;
extern double gChamferAngle;
// The last corner a tool loop made: its curves and hint; its pick points are gCornerStepPoint1 and 2.
extern CurveEntity* gLastCornerCurve1;
extern CurveEntity* gLastCornerCurve2;
extern Vec3 gLastCornerHint;
// The fillet of three curves leaves the curves whole while Ctrl is held.
extern uint8_t gFillet3NoTrim;
extern int32_t gFillet3CtrlStamp;
extern PopupPalette* gCornerPalette;

// The tool loops; each runs until a command is chosen.
void Fillet2Tool();
void ChamferTool();
void AngledChamferTool();
void Fillet3Tool();
void CurveFillTool();

// The prompt-bar callbacks: `leaving` is 1 when the focus leaves a field (the value is only kept), 0 when
// the values are applied (the last corner is then rebuilt with them).
void OnFilletRadiusTyped(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t leaving);
void OnChamferDistanceTyped(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t leaving);
void OnAngledChamferTyped(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t leaving);

// The Ctrl-key hooks of the tools.
int FilletCtrlHook(int arg);
int ChamferCtrlHook(int arg);
int AngledChamferCtrlHook(int arg);
int Fillet3CtrlHook(int arg);

// One corner of the fillet (0), chamfer (1) or angled chamfer (2) tool on two picked curves, as the tool's
// loop makes it: one undo group, the arc or line added, recorded, drawn and attached to the prompt bar,
// and remembered for a typed rebuild. The arc or line, or null (the empty group dropped).
CurveEntity* BuildToolCorner(int16_t tool, CurveEntity* curves[2], const Vec3& hint, const Vec3 picks[2]);
// The fill curve from the end of curve1 nearer pick1 to the end of curve2 nearer pick2, continuing both
// curves outwards: a new B-spline, not in the drawing; null when the kernel makes none.
CurveEntity* MakeFillCurve(CurveEntity* curve1, const Vec3& pick1, CurveEntity* curve2, const Vec3& pick2);

// The radius and distance a new run starts with: 0.5 and 0.25 inches, 10 mm in drawings in millimetres
// and 1 cm in drawings in centimetres.
void SetDefaultCornerValues();
