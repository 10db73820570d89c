// Deformations of whole bodies and curves: twist, stretch, bulge, bend, and bend along a curve. The
// kernel's refusal is reported once naming the entity that receives the result; missing input gives 0
// without a report.
#pragma once

#include <cstdint>

class DrawingEntity;
struct Vec3;

// Twists the entity about the axis from axis[0] to axis[1], from angles[0] to angles[1] degrees along it.
// A solid or surface's warped copy is bound to *result; a curve gives a new curve entity in *result (left
// as it was when the warped wire cannot be made a curve, the result still 1).
int16_t AcisTwistEntity(DrawingEntity* entity, const Vec3 axis[2], const double angles[2],
                        DrawingEntity** result);
// Stretches the entity along the axis: its start plane moves back by distances[0], its end plane on by
// distances[1]; bodies are converted to splines first. *result as for the twist.
int16_t AcisStretchEntity(DrawingEntity* entity, const Vec3 axis[2], const double distances[2],
                          DrawingEntity** result);
// Pulls the entity round points[0] towards points[1]; bodies are converted to splines first. *result as for
// the twist.
int16_t AcisBulgeEntity(DrawingEntity* entity, const Vec3 points[2], DrawingEntity** result);
// Bends a copy of the source's body as the bend feature (a solid) says and binds it to the feature: root
// its first point, bend axis its x axis, bend direction its y axis, radius and angle (degrees) its first
// two values, mode its option word (1 centre bend, 0 one side with the body's point nearest the root
// choosing the side, else one side). A bend the kernel refuses with the region point is tried once more
// without it.
int16_t AcisBendEntity(DrawingEntity* source, DrawingEntity* feature);
// Bends the entity's body along the curve, the neutral line from the result's first point to its second,
// the part of the third-to-fourth point direction across it giving the bend direction; bound to the result.
int16_t AcisBendToCurve(DrawingEntity* entity, DrawingEntity* curve, DrawingEntity* result);
