// The circle and arc tools: five ways to make a full circle and four to make an arc from picked points,
// picked curves or typed values, with a preview that follows the cursor and prompt-bar fields that show
// the circle being built and edit the attached one when typed over.
#pragma once

#include "Foundation/String.h"
#include "Foundation/Vec3.h"

#include <cstdint>

class CircleEntity;
class CurveEntity;
class DrawingEntity;
class InputContext;

// The radius of typed diameters, of the radius-tangent method and of the fields without a circle; every
// typed diameter or radius replaces it. 0 until first set.
extern double gDefaultCircleRadius;
// The curves a three-point circle must touch (filled while Ctrl is held), and the first two for the
// curves of the last radius-tangent circle.
extern CurveEntity* gTangentCurves[3];
// 1 while Ctrl is held in a three-point method.
extern int16_t gTangentMode;
// 1 in the circle method, 0 in the arc methods that share the three-point preview.
extern int16_t gCirclePrompts;
// The number of points the three-point preview has accepted so far.
extern int16_t gThreePointStep;
// The point input of the centre-and-point method while it waits, else null.
extern InputContext* gActiveCircleInput;
// 1 in the diameter method, 2 in the centre-and-point method: the copies then show in the fields.
extern int16_t gCopyRefreshMode;

// Sets the default radius once: 1 inch, or 10 mm or 1 cm in drawings measured in those units.
void InitDefaultCircleRadius();

void ShowCircleFields(CircleEntity* circle);
void ShowArcFields(CircleEntity* arc, const Vec3* centre);
void ShowRadiusField(CircleEntity* circle);

void CircleFieldsTyped(const String* texts, const uint8_t* types, uint8_t active, int16_t flag);
void ArcFieldsTyped(const String* texts, const uint8_t* types, uint8_t active, int16_t flag);
void RadiusFieldTyped(const String* texts, const uint8_t* types, uint8_t active, int16_t flag);

// A circle of the subtype (1, 2, 3 or 7) about the centre in the work plane; null for other subtypes.
CircleEntity* MakeCircleFromFields(uint8_t subtype, const Vec3& centre, double diameter);
// An arc of the subtype (4, 8, 9 or 10) about the centre in the work plane from start through sweep
// degrees; null for other subtypes or without a work plane.
CircleEntity* MakeArcFromFields(uint8_t subtype, const Vec3& centre, double radius, double start,
                                double sweep);

int16_t TwoPointCirclePreview(InputContext* context, Vec3 cursor, int16_t code);
int16_t ThreePointCirclePreview(InputContext* context, Vec3 cursor, int16_t code);
int16_t CentreArcPreview(InputContext* context, Vec3 cursor, int16_t code);

// Asks for a click on a curve with only the on-curve snap active; 1 with the curve and the pick point.
int16_t PickTangentCurve(CurveEntity** curve, Vec3* point);
// Whether the tangent-curve method's three picks are three different curves; a curve picked twice shows
// its box and refuses the circle.
bool TangentCurvesDiffer(CurveEntity* const curves[3]);

int CopyCtrlHook(int);
int CopyReleaseHook(int);
int TangentCtrlHook(int);

// A selected circle on the prompt bar: its circle or arc fields, with typing editing it.
void AttachCircleToPromptBar(CircleEntity* circle);
