// Tapers, edge tapers and scaling of kernel bodies: the taper, edge-taper and scale features tilt or
// scale the faces of their source solid and bind the result to the feature solid.
#pragma once

#include "Kernel/Outcome.h"

#include <cstdint>
#include <string>

class BODY;
class DrawingEntity;
class DynArray;
class EDGE;
class ENTITY;
class FACE;
class SolidEntity;
struct Vec3;

// The taper feature: tilts the feature's faces (angle: the face values, degrees) about the neutral plane
// through the feature's first point normal to its x axis. A failure is shown and reported naming the
// feature: 1 / 0.
int16_t AcisRegenTaper(DrawingEntity* source, SolidEntity* feature);
// The taper itself, binding on success; the outcome for the caller to report (error 1 when nothing could
// be tapered). An angle below 1e-7 binds an unchanged copy with the source's ids.
outcome AcisTaperFaces(DrawingEntity* source, SolidEntity* feature);

// The edge taper feature: along a parting tool when there is one, else along the parting curves.
int16_t AcisRegenEdgeTaper(DrawingEntity* source, DynArray* curves, DrawingEntity* tool,
                           SolidEntity* feature);
// Splits the source where the tool cuts it and tilts the faces ahead of the parting line (along the x
// axis) by the first value and those behind by the second (degrees): 1 / 0, failures of the tapers not
// reported.
int16_t AcisEdgeTaperFaces(DrawingEntity* source, DrawingEntity* tool, SolidEntity* feature);
// Imprints the curves and tilts the faces ahead of the edges that they lie on (along the x axis) by minus
// the first value, those behind by the second; a side whose value is 0 is left as it is. Curves on no edge
// show a warning and change nothing: 1 / 0.
int16_t AcisEdgeTaperByCurves(DrawingEntity* source, DynArray* curves, SolidEntity* feature);

// 1 when the edge lies on the tool body all along and neither of its ends lies outside it.
int16_t AcisIsEdgeOnTool(EDGE* edge, BODY* tool);
// 1 when the two edges have the same parameter range, length and middle point.
int16_t AcisEdgesCoincide(EDGE* a, EDGE* b);
// 1 when the middle of face b lies further along the direction than the middle of face a.
int16_t AcisIsFaceAhead(FACE* a, FACE* b, const Vec3& direction);
// A point in the middle of the face (model space); the origin when none is found.
Vec3& AcisFaceIsoMidPoint(Vec3& out, FACE* face);

// The scale feature: the source scaled about the origin by the feature's first three values: 1 / 0.
int16_t AcisRegenScale(DrawingEntity* source, SolidEntity* feature);
// A new spline copy of the kernel entity scaled about the centre by a different factor along each axis;
// 1 with the new body in `body`, 0 (the entity untouched) otherwise.
int16_t AcisSpaceWarp(ENTITY* kernelEntity, BODY** body, Vec3 centre, double sx, double sy, double sz);
// The scale law's text for the three factors.
std::string AcisScaleLawText(double sx, double sy, double sz);
