// The deform-face command: one face of a solid or surface deformed freely by a pressure, towards a point
// the user then drags, or by curves.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <vector>

class DrawingEntity;
class InputContext;
class PointEntity;
class SolidEntity;
class String;
class SurfaceEntity;

// The deformation value every mode shows and new features take (not a length: never converted).
extern double gDeformValue;

void DeformFaceCommand();
void DeformPressureMode();
void DeformAtPointMode();
void DeformByCurvesMode();

// Builds, adds, links, regenerates and records one deform feature of the mode (0 pressure, 1 point, 2
// curves) on the source's face; in mode 1 `points` holds the point on the face and the handle's place, in
// mode 2 `curves` the curves. Null, the feature and handle unlinked and erased with nothing recorded, when
// it cannot be built.
DrawingEntity* MakeDeformFeature(int16_t mode, DrawingEntity* source,
                                 const std::vector<DrawingEntity*>& curves, int32_t faceId,
                                 const Vec3* points);
// A new feature of the mode on the face, linked from the source; neither added nor regenerated.
SolidEntity* MakeDeformSolid(DrawingEntity* source, int32_t faceId, double u, double v, double value,
                             int16_t mode);
SurfaceEntity* MakeDeformSurface(DrawingEntity* source, int32_t faceId, double u, double v, double value,
                                 int16_t mode);
// The deform feature's handle point (its second kind-94 input), or null.
PointEntity* DeformHandleOf(DrawingEntity* feature);

// Drags the feature's handle point with the mouse until a click away from it; one drag of it.
void AdjustDeformPoint(DrawingEntity* feature);
void DragDeformPoint(PointEntity* point);
// Moves the point by the distance from `previous` to `next` unless no coordinate moved more than 0.0001;
// whether it moved.
bool MoveDeformPoint(PointEntity* point, const Vec3& previous, const Vec3& next);

int16_t SnapDeformPointToFace(InputContext* request, Vec3 point, int16_t event);
void DeformValueFieldCallback(const String* texts, const uint8_t* types, uint8_t field, int16_t flag);
