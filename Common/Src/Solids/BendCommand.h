// The bend command: a solid or surface bent about an axis of two points (at one side or about its
// centre) or along a guide curve, as a feature linked to the body and to its axis line or curve.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class DrawingEntity;
class String;

// The remembered bend angle in degrees (the length is gFeatureDefaults.bendLength).
extern double gBendAngle;

// The line of the drawing that passes within 0.0001 of both points (the last such pickable one), else a
// new line between them added to the drawing; *made tells which.
DrawingEntity* FindOrMakeAxisLine(const Vec3& first, const Vec3& second, bool* made);
// A bend (mode 0) or centre bend (1) of the body about the axis, on the face under the axis start (or
// under the pick point): built, linked, regenerated and recorded into the open undo group. The feature,
// or null when no face or normal was found or it did not regenerate (then erased with a new axis line).
DrawingEntity* MakeBendFeature(DrawingEntity* body, const Vec3 axis[2], const Vec3& pickPoint, int16_t mode);
// The bend along the curve between the two pairs of points; null when it was not built.
DrawingEntity* MakeCurveBendFeature(DrawingEntity* body, DrawingEntity* curve, const Vec3 first[2],
                                    const Vec3 second[2]);
// Reverses the bend's axis line (and negates a centre bend's angle) in one undo group that also holds the
// line's points, so that Undo gives both back; the group is undone when the bend does not regenerate.
void ReverseBend(DrawingEntity* bend);
void BendFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t flag);
int BendCtrlHook(int flag);
