// The spline palette's helix command: a helix about two picked axis points, a flat spiral about a centre
// and a helix wound along a picked curve, all kernel NURB curves of the helix subtype whose numbers come
// from the prompt-bar fields; typing new numbers edits the helix made last.
#pragma once

#include <cstdint>

class ACurveEntity;
class String;
struct Vec3;

// The shared numbers of the three sub-tools, in inches and degrees; handedness 1 right, 0 left.
extern double gHelixPitch;
extern double gHelixDiameter;
extern double gHelixHeight;
extern double gHelixTaperAngle;
extern int16_t gHelixHandedness;

// The start numbers of a millimetre or centimetre drawing: 2 mm pitch, 10 mm diameter, 20 mm height.
void SetMetricHelixDefaults();

// A new axis helix (not regenerated, not in the drawing) from the shared numbers: its axis from p0 to p1
// and its turns starting half a diameter out from p0; null when the points coincide.
ACurveEntity* MakeAxisHelix(const Vec3& p0, const Vec3& p1);
// A new flat spiral about the centre p0 in the plane across `normal`, its diameter twice |p1 - p0| (which
// also becomes the shared diameter); null when the points coincide.
ACurveEntity* MakeSpiral(const Vec3& p0, const Vec3& p1, const Vec3& normal);
// The axis helix, or the spiral across the current work plane, that the two picked points give; null
// after the warning box of coincident points when they give none.
ACurveEntity* HelixFromPicks(bool spiral, const Vec3& p0, const Vec3& p1);
// Regenerates the helix; when its edge is built it is drawn, added to the drawing in one undo group and
// attached to the prompt bar (1). Otherwise it is deleted (0).
int16_t AddHelixToDrawing(ACurveEntity* helix);

void ShowHelixFields();
void ShowSpiralFields();
void ShowPathHelixFields();
// Typed numbers: taken only when pitch and diameter are positive and the taper below 90 degrees; a change
// (mode 0) also edits the helix attached to the prompt bar in one undo group.
void HelixFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void SpiralFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void PathHelixFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
// Ctrl down makes the next helix left-handed, Ctrl up right-handed again.
int HelixCtrlHook(int arg);
int SpiralCtrlHook(int arg);
