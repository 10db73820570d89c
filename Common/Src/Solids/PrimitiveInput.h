// The input routines that the solid commands share: the placement box of the primitives (a first base
// corner, the opposite corner with a rubber-band box, then a height point that drags the box's top), with
// the geometry it is made of.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class String;

// The least size of a primitive that the commands take.
constexpr double kLeastSize = 1e-6;

// The prompt bar's fields: the labels are text numbers; the focus goes to field `focus`.
void DefineFields(int count, const uint32_t* labelNumbers, const double* values, const uint8_t* types,
                  int focus);

// The corners of the preview box drawn last (null while none) and whether it is off the screen; both are
// reset when AskPrimitiveBox starts and ends.
extern Vec3* gBoxPreview;
extern int16_t gBoxPreviewHidden;

// Asks a placement box. On entry *height is the command's default height. 1 on success with the points
// (first base corner, opposite base corner, height point), the base frame (X axis, Y axis, normal) and
// the signed height of the height point over the base; 0 when the input was interrupted (gCommandState).
int16_t AskPrimitiveBox(const String& promptBase, Vec3 points[3], double* height, Vec3 frame[3]);

// The box over the base rectangle of p0 and p1 in the frame, `height` along the normal: base corners 0-3
// (0 = p0, 2 = p1), top corner 4 + i over base corner i.
void ComputeBoxCorners(const Vec3& p0, const Vec3& p1, double height, const Vec3 frame[3], Vec3 box[8]);
// Makes the base rectangle square: its longer side is cut to the shorter one (the X side when they are
// equal), moving p1.
void MakeBaseSquare(const Vec3 frame[3], const Vec3& p0, Vec3& p1);
// A height point below the base plane turns the frame's X axis and normal round, so that the frame stays
// right-handed and the height becomes positive.
void OrientBoxFrame(const Vec3 points[3], Vec3 frame[3]);
// The box's top follows the cursor's view line: it rises along the normal to where the line passes
// nearest to one of the base corners' verticals; the cursor becomes that point.
void DragBoxHeightOnView(Vec3 box[8], Vec3& cursor, const Vec3& normal);
// The box's top passes through a snapped point.
void DragBoxHeightToPoint(Vec3 box[8], const Vec3& point, const Vec3& normal);
// The twelve edges of a box in the current view, with the current pen.
void DrawBoxEdges(const Vec3 corners[8]);
// Black and the inverting pen: a box drawn twice is gone again.
void SetRubberBandPen();
// The menu hook while a box is asked: before an immediate menu command the preview box is taken off the
// screen (1); the next tracking step draws it again.
int HideBoxPreview(int group, int item, int before);

class SolidEntity;
struct PickRecord;

// Asks for one face of the solid (prompt 1212 for mode 1, else 1213): its pick record, or null. A face of
// another solid is refused with a warning; when nothing was picked the command ends (gCommandState 1).
const PickRecord* PickFaceOfSolid(SolidEntity* solid, int mode);
// Asks for a point on a face of the solid and finds the face under it: along the view, or for kinds 1-3
// along the world X, Y or Z axis once the user confirms a snapped point that lies off the face found at
// it. *faceId (-1 any face) receives the face, `point` the point on it, u and v its face parameters. 1
// when a face was found.
int16_t PickPointOnSolidFace(SolidEntity* solid, int32_t* faceId, int kind, Vec3& point, double* u,
                             double* v);
