// Splitting and separating bodies: into their lumps, by a plane, by a sheet. The operations never change
// the entity they read; they append new kernel bodies to the caller's list, which owns them.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class BODY;
class DrawingEntity;
class DynArray;
class FACE;

// The arguments of a plane split.
struct SplitPlaneRequest {
    Vec3 point;             // a point of the plane
    Vec3 normal;            // the plane's unit normal
    DynArray* pieces;       // receives the pieces (BODY pointers)
    int16_t keepBehindOnly; // keep only pieces whose centroid lies on or behind the plane
    int16_t requireCut;     // a plane that misses the body fails instead of giving the whole body
};

// Appends each lump of the entity's body that has a volume (nothing for a body of one lump): 1; 0 when
// there is no body or it cannot be separated.
int16_t AcisSeparateLumps(DrawingEntity* entity, DynArray* pieces);
// The pieces of the entity's body on either side of the plane, without face or edge ids: 1. 0 when a
// kernel step fails (reported), or silently when a cut is required and the plane misses. Without a cut
// and none required, the whole body is the one piece.
int16_t AcisSplitBody(DrawingEntity* entity, const SplitPlaneRequest& request);
// The pieces of the entity's body on either side of the sheet, keeping their ids: 1; 0 on failure.
int16_t AcisSeparateBody(DrawingEntity* entity, DrawingEntity* sheet, DynArray* pieces);
// Takes away the half-space in front of the plane (side 1, where the normal points) or behind it
// (side 2): 1 when the body changed and is not empty.
int16_t AcisCutBodyByPlane(BODY* body, const Vec3& point, const Vec3& normal, int side);
// Takes away what lies in front of the sheet (side 1) or behind it (side 2): 1; 0 on failure.
int16_t AcisCutBySheet(BODY* body, DrawingEntity* sheet, int side);
// 0 when the plane certainly misses the body, else 1.
int16_t AcisPlaneHitsBody(BODY* body, const Vec3& point, const Vec3& normal);
// 1 when the body's centroid lies on or behind the plane.
int16_t AcisPieceBehindPlane(BODY* body, const Vec3& point, const Vec3& normal);
// A number that changes when a cut changes the body: its edge lengths, centroid and area summed.
double AcisBodyFingerprint(BODY* body);
// The body's centroid; when the mass properties fail, the mean of its faces' middle points.
Vec3& AcisBodyMassByFaces(Vec3& out, BODY* body);
// The point of the face's surface at the middle of its parameter box, placed by the body's transform.
Vec3& AcisFaceMidPoint(Vec3& out, BODY* body, FACE* face);
