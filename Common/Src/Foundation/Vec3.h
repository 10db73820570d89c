// Points and vectors of three doubles (model inches) and of three floats (display lists, meshes, facets),
// with the operations over arrays of points.
#pragma once

#include <cmath>
#include <cstdio>

struct Vec3f;

// A point or vector; a default-constructed one is left unset. Plain data, copied by value.
// Operations that produce a vector fill a caller's output and return it, so that calls nest; the members
// that take an output change this vector first and then copy it there.
struct Vec3 {
    double x, y, z;

    Vec3& Set(double x, double y, double z);
    Vec3& Copy(const Vec3& source);
    Vec3& FromFloats(const Vec3f& source);
    // SafeSqrt of the squared length: a vector shorter than about 1e-7 has length 0.
    double Length() const;
    // Unit vector; a squared length below 1e-14 gives (0, 0, 0).
    Vec3& Normalize(Vec3& out);
    Vec3& Negate(Vec3& out);
    // Scales to the given length; a zero-length vector becomes (0, 0, 1), not scaled.
    Vec3& SetLength(Vec3& out, double length);

    // x, y and z as doubles in the file's encoding. 0 for a null file, else 1.
    int Write(std::FILE* file, int type) const;
    // The three values inside a value group labelled `label`. 0 for a null file, else 1.
    int WriteChunk(std::FILE* file, int type, const char16_t* label) const;
    // 0 for a null file or a damaged or short one (the vector is then left as it was), else 1.
    int Read(std::FILE* file, int type);
};

// A point or vector in single precision, laid out like Vec3.
struct Vec3f {
    float x, y, z;

    Vec3f& Set(float x, float y, float z);
    Vec3f& Copy(const Vec3f& source);
    Vec3f& FromVec3(const Vec3& source);
    float Length() const;
    Vec3f& Normalize(Vec3f& out);
    Vec3f& Negate(Vec3f& out);

    // x, y and z as floats in the file's encoding; 0 for a null file, else 1.
    int Write(std::FILE* file, int type) const;
    // 0 for a null file or a damaged or short one (the vector is then left as it was), else 1.
    int Read(std::FILE* file, int type);
};

static_assert(sizeof(Vec3) == 24, "Vec3 is three packed doubles");
static_assert(sizeof(Vec3f) == 12, "Vec3f is three packed floats");

// Vector arithmetic used throughout the geometry code.
inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(double s, const Vec3& v) {
    return {s * v.x, s * v.y, s * v.z};
}
inline double Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Whether the points differ by 1e-6 or more in some coordinate, or lie within 1e-6 in each.
inline bool PointsDiffer(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) >= 1e-6 || std::fabs(a.y - b.y) >= 1e-6 || std::fabs(a.z - b.z) >= 1e-6;
}
inline bool PointsCoincide(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6 && std::fabs(a.z - b.z) < 1e-6;
}

// Whether the points lie within the tolerance of each other in each coordinate.
inline bool PointsWithin(const Vec3& a, const Vec3& b, double tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

// The float point in double precision.
inline Vec3 Widened(const Vec3f& p) {
    return Vec3{p.x, p.y, p.z};
}

// The unit vector along v, as v.Normalize gives it: (0, 0, 0) for a squared length below 1e-14.
inline Vec3 UnitVector(const Vec3& v) {
    Vec3 copy = v, out;
    return copy.Normalize(out);
}

// out = v scaled to the length when |v| >= 1e-14, else v unchanged.
Vec3& ScaleToLength(Vec3& out, const Vec3& v, double length);
Vec3& ScaleToLengthAlt(Vec3& out, double length, const Vec3& v);
double& SquaredLength(const Vec3& v, double& out);
Vec3& ScaleVector(double s, const Vec3& v, Vec3& out);
// out = a * v + b * w.
Vec3& CombineVectors(double a, const Vec3& v, double b, const Vec3& w, Vec3& out);
double& SquaredDistance(const Vec3& p, const Vec3& q, double& out);
// SafeSqrt of the squared distance: points closer than about 1e-7 are at distance 0.
double PointDistance(const Vec3& p, const Vec3& q);
double& PointDistanceOut(const Vec3& p, const Vec3& q, double& out);
// out = a + t (b - a); t is not clamped.
Vec3& LerpPoint(double t, const Vec3& a, const Vec3& b, Vec3& out);
Vec3& LerpPointOut(Vec3& out, double t, const Vec3& a, const Vec3& b);

float& SquaredLengthFloat(const Vec3f& v, float& out);
// True when every coordinate of p - q is below 0.0001 in magnitude.
bool PointMatchesFloatPoint(const Vec3& p, const Vec3f& q);

// Reads what Vec3::WriteChunk wrote into v; 0 for a null file or a damaged or short one (v is then left as
// it was), else 1.
int ReadVectorGroup(std::FILE* file, int type, Vec3& v);

// Index of the point nearest to p (ties keep the earlier one), copied to out; -1 for an empty array.
int NearestPointIndex(const Vec3& p, const Vec3* points, int n, Vec3& out);
// Reverses the order of the points in place.
void ReversePoints(Vec3* points, int n);
// Drops every point whose coordinates all lie within 1e-6 of the last point kept, compacting the array
// and setting count to the number kept. 1, or 0 when n <= 0 (count untouched) or out of memory (count 0).
int RemoveDuplicatePoints(Vec3* points, int n, int& count);
// 1, 2 or 3: the position of the component of largest magnitude; ties go to the later position.
int DominantAxis(double a, double b, double c);
