// The one placement and transformation record: a 4 x 4 matrix with a description of what it does.
// Points are row vectors, p' = (x, y, z, 1) . M, so the translation is row 3 and a product a . b applies a
// first.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <cstdio>

// What a transform describes.
enum TransformKind : int16_t {
    kTransformGeneral = 0,
    kTransformTranslation = 1,
    kTransformRotation = 2,
    kTransformScaling = 4,
    kTransformMirror = 8, // X axis holds the mirror normal
    kTransformAlign = 16, // one frame onto another
    kTransformIdentity = 32,
    kTransformStoredInverse = 64 // given by the undo list to a stored inverse; not interpreted here
};

// Plain record, copied by value. Operations that take an output transform change this one first and
// then copy all of it to the output.
class Transform {
public:
    double m[4][4]; // row-major m[r][c]
    int16_t kind;
    double scale; // factor of a scaling; 1 otherwise
    double angle; // degrees, of a rotation about a line; 0 otherwise
    Vec3 xAxis;   // rotation axis or mirror normal; otherwise (0, 0, 0)
    Vec3 yAxis;
    Vec3 origin; // point on the rotation axis or placement origin; otherwise (0, 0, 0)

    // The identity, kind 32.
    Transform();

    Transform& SetIdentity();
    Transform& CopyFrom(const Transform& source);
    // Only the matrix becomes the identity; the description is kept.
    Transform& ResetInto(Transform& out);
    // Kind 0 with the given columns in the upper-left 3 x 3 block.
    Transform& SetFromColumns(const Vec3& c0, const Vec3& c1, const Vec3& c2);
    Transform& Transpose(Transform& out);
    // Adds to the translation row; the kind is left to the caller.
    Transform& Translate(Transform& out, double dx, double dy, double dz);
    // Scales the columns; the kind is left to the caller.
    Transform& Scale(Transform& out, double sx, double sy, double sz);
    Transform& ScaleUniform(Transform& out, double s);

    int16_t GetKind() const { return kind; }
    void SetKind(int16_t k) { kind = k; }
    double GetScale() const { return scale; }
    void SetScale(double s) { scale = s; }
    double GetAngle() const { return angle; }
    void SetAngle(double a) { angle = a; }
    Vec3& GetXAxis(Vec3& out) const { return out = xAxis; }
    void SetXAxis(const Vec3& v) { xAxis = v; }
    Vec3& GetYAxis(Vec3& out) const { return out = yAxis; }
    void SetYAxis(const Vec3& v) { yAxis = v; }
    Vec3& GetOrigin(Vec3& out) const { return out = origin; }
    void SetOrigin(const Vec3& v) { origin = v; }

    // Each writes exactly four matrix entries from a cosine and a sine.
    Transform& SetRotationEntriesX(Transform& out, double c, double s);
    Transform& SetRotationEntriesY(Transform& out, double c, double s);
    Transform& SetRotationEntriesZ(Transform& out, double c, double s);
    Transform& SetRotationEntriesXBack(Transform& out, double c, double s);
    Transform& SetRotationEntriesYBack(Transform& out, double c, double s);

    // Rotation about coordinate axis 1 (X), 2 (Y) or 3 (Z) by degrees; kind 2. Another axis code leaves
    // the identity.
    Transform& SetCoordinateRotation(int axis, double angle);
    // The rotation that turns direction u onto direction v (kind 2); opposite directions give a mirror
    // (kind 8) through a plane across u.
    Transform& SetRotationBetween(const Vec3& u, const Vec3& v);

    Vec3& ApplyToPoint(Vec3& out, const Vec3& p) const;
    Vec3f& ApplyToFloatPoint(Vec3f& out, const Vec3f& p) const;

    // The file form: four groups "row 1" to "row 4" of the matrix rows, a group "type, scalar, angle"
    // with the kind (bit 15 set: the vectors follow), scale and angle, then the groups "XAxis", "YAxis"
    // and "Origin". 218 bytes in binary files. 0 for a null file, else 1.
    int WriteChunks(std::FILE* file, int type) const;
    // Reads the file form; a record without bit 15 in its kind (written before the vectors existed)
    // keeps this transform's vectors. 0 for a null file or a damaged or short record, which leaves this
    // transform as it was; else 1.
    int ReadChunks(std::FILE* file, int type);
    // The file form inside one further value group.
    int WriteChunk(std::FILE* file, int type, const char16_t* label) const;
    int ReadChunk(std::FILE* file, int type);
};

// Rotation by angle degrees about the line through point along direction, right-handed about direction.
Transform& MakeRotationAboutLine(const Vec3& point, const Vec3& direction, double angle, Transform& out);
// Carries fromOrigin to toOrigin and fromFrame onto toFrame (Z axes first, then X axes); kind 16.
// A frame is three Vec3: X axis, Y axis, Z axis. Returns 1.
int MakeAlignTransform(const Vec3& fromOrigin, const Vec3* fromFrame, const Vec3& toOrigin,
                       const Vec3* toFrame, Transform& out);
// Fills two unit axes across direction, and when out is given the transform that carries that frame onto
// the world axes (its matrix transposed when transpose is set). Returns 0.
int MakeFrameToWorldTransform(const Vec3& direction, Vec3& axis1, Vec3& axis2, Transform* out, int transpose);
// Reflection through the plane through the origin with unit normal n. out must hold the identity.
Transform& MakeMirrorTransform(const Vec3& n, Transform& out);

// out = a . b (a acts first); out may be a or b.
Transform& MultiplyTransforms(Transform& out, const Transform& a, const Transform& b);
// Gauss-Jordan inverse; 1, or 0 when the matrix is singular (out then holds nothing useful).
int InvertTransform(const Transform& in, Transform& out);
// Adjugate over determinant into out's matrix only; 0 and out untouched when the determinant is 0.
int InvertMatrixByCofactors(const Transform& in, Transform& out);
double MatrixDeterminant(const Transform& in);

// p . M without the homogeneous divide.
Vec3& TransformPoint(Vec3& out, const Vec3& p, const Transform& m);
void TransformPoints(int n, Vec3* points, const Transform& m);
// p . M divided by w unless w is 1 or smaller than 1e-7 in magnitude.
Vec3& TransformPointProjective(Vec3& out, const Vec3& p, const Transform& m);
void TransformPointsProjective(int n, Vec3* points, const Transform& m);
// The upper-left 3 x 3 block applied to each vector, then normalised.
void RotateDirections(int n, Vec3* vectors, const Transform& m);
void RotateFloatDirections(int n, Vec3f* vectors, const Transform& m);
Vec3f& TransformFloatPoint(Vec3f& out, const Vec3f& p, const Transform& m);
void TransformFloatPoints(int n, Vec3f* points, const Transform& m);
