// Kernel joins of curve pairs into one NURB edge, and curves laid onto a face.
#pragma once

#include "Foundation/ModelRange.h"

#include <cstdint>

class CurveEntity;
class DrawingEntity;

// Joins the edges of curves a and b (both converted to splines) into one spline edge bound to the
// target; with check set the joined edge must also pass the kernel's check, else the target is left
// without it. 1 when joined.
int16_t AcisJoinCurvesToNurb(DrawingEntity* a, DrawingEntity* b, DrawingEntity* target, int16_t check);
// The curve projected onto the face with the id (-1: the first) of the entity's body, as a new curve not
// in the drawing; 0 when none was made. Nothing is reported.
int16_t AcisProjectCurveToFace(DrawingEntity* curve, DrawingEntity* body, int32_t faceId, CurveEntity** out);
