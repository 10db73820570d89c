// Questions about one face of an entity's kernel body, and the evaluation of the surface under it. None of
// these changes a body or reports through the error box: every failure is a 0 result.
#pragma once

#include <cstdint>

class DrawingEntity;
class FACE;
struct Vec3;
struct Vec3f;

// Face kind codes of AcisGetFaceGeometry.
enum FaceKindCode : int16_t {
    kFaceNoAnswer = 0,
    kFacePlane = 1,
    kFaceCone = 2, // cones and cylinders
    kFaceSphere = 3,
    kFaceTorus = 4,
    kFaceOther = 5,
};

// The kind of the face with the id (-1: the body's first face) and its defining point and direction: a
// plane's corner point and normal in the body's own coordinates; a cone's base centre and unit axis, a
// sphere's or torus's centre, moved by the body's transform. Both reserved values are required and set to
// 0; `faceCount`, when given, receives the body's face count.
int16_t AcisGetFaceGeometry(DrawingEntity* entity, int32_t faceId, Vec3* point, Vec3* direction,
                            double* reserved1, double* reserved2, int32_t* faceCount);
// The id of the face's first edge and of the other face at that edge; 0 (the edge id still set) when the
// edge has fewer than two faces.
int16_t AcisGetFaceNeighbour(DrawingEntity* entity, int32_t faceId, int32_t* edgeId, int32_t* neighbourId);
// The number of faces of the entity's body; 0 (count untouched) without one.
int16_t AcisCountFaces(DrawingEntity* entity, int32_t* count);
// 1 when the entity's face is not a plain patch bounded by the edges of its parameter rectangle: more
// than one loop, a plane, a spline of degree 1 in a direction, a cone cut by part circles, or a corner of
// the rectangle on no edge. `loopCount`, when given, receives the number of loops.
int16_t AcisIsFaceTrimmed(DrawingEntity* entity, int32_t* loopCount);
// 1 when the face's surface point at (u, v) lies within 0.005 of one of the face's edges.
int16_t AcisCornerOnFaceEdge(FACE* face, double u, double v);
// 1 when the face lies on a cone or cylinder and one of its circle edges is a part circle.
int16_t AcisConeHasOpenArc(FACE* face);

// AcisEvalFaceAtParam is declared with the surface operations (AcisSrf.h).
// The point of the faces (faceId above 0: that face alone) nearest to the point, and the surface's first
// derivatives there in the body's own coordinates; the first face wins a tie. All outputs (0, 0, 0) when
// no face could be measured.
void AcisClosestPointOnFace(DrawingEntity* entity, const double point[3], int32_t faceId, Vec3* closest,
                            Vec3* uDerivative, Vec3* vDerivative);
// The two principal curvatures at each point (doubles, or floats when the doubles are null) into
// 2 x count doubles, each point taken to the first face that has a surface; the product of the principal
// directions into `directions` when given. A pair no face could fill keeps the mark 0.1234.
void AcisFaceCurvatures(DrawingEntity* entity, int32_t count, double* pairs, const Vec3* points,
                        const Vec3f* floatPoints, Vec3* directions);
