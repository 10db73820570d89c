// Points and vectors: Vec3, Vec3f and the operations over arrays of points.
#include "Foundation/Vec3.h"

#include "Foundation/Memory.h"
#include "Foundation/SafeMath.h"
#include "Platform/SysSound.h"

#include <cmath>
#include <utility>

Vec3& Vec3::Set(double ax, double ay, double az) {
    x = ax;
    y = ay;
    z = az;
    return *this;
}

Vec3& Vec3::Copy(const Vec3& source) {
    *this = source;
    return *this;
}

Vec3& Vec3::FromFloats(const Vec3f& source) {
    return Set(source.x, source.y, source.z);
}

double Vec3::Length() const {
    return SafeSqrt(x * x + y * y + z * z);
}

Vec3& Vec3::Normalize(Vec3& out) {
    const double s = x * x + y * y + z * z;
    const double len = SafeSqrt(s);
    if (s >= kGeomZero && len >= kGeomZero)
        Set(x / len, y / len, z / len);
    else
        Set(0.0, 0.0, 0.0);
    out = *this;
    return out;
}

Vec3& Vec3::Negate(Vec3& out) {
    Set(-x, -y, -z);
    out = *this;
    return out;
}

Vec3& Vec3::SetLength(Vec3& out, double length) {
    const double len = Length();
    if (len >= kGeomZero) {
        const double f = length / len;
        Set(x * f, y * f, z * f);
    } else {
        Set(0.0, 0.0, 1.0);
    }
    out = *this;
    return out;
}

Vec3f& Vec3f::Set(float ax, float ay, float az) {
    x = ax;
    y = ay;
    z = az;
    return *this;
}

Vec3f& Vec3f::Copy(const Vec3f& source) {
    *this = source;
    return *this;
}

Vec3f& Vec3f::FromVec3(const Vec3& source) {
    return Set(static_cast<float>(source.x), static_cast<float>(source.y), static_cast<float>(source.z));
}

float Vec3f::Length() const {
    return static_cast<float>(SafeSqrt(x * x + y * y + z * z));
}

Vec3f& Vec3f::Normalize(Vec3f& out) {
    const double s = static_cast<double>(x * x + y * y + z * z);
    if (s < kGeomZero) {
        Set(0.0f, 0.0f, 0.0f);
    } else {
        const double len = SafeSqrt(s);
        Set(static_cast<float>(x / len), static_cast<float>(y / len), static_cast<float>(z / len));
    }
    out = *this;
    return out;
}

Vec3f& Vec3f::Negate(Vec3f& out) {
    Set(-x, -y, -z);
    out = *this;
    return out;
}

Vec3& ScaleToLength(Vec3& out, const Vec3& v, double length) {
    const double len = v.Length();
    out = len >= kGeomZero ? (length / len) * v : v;
    return out;
}

Vec3& ScaleToLengthAlt(Vec3& out, double length, const Vec3& v) {
    return ScaleToLength(out, v, length);
}

double& SquaredLength(const Vec3& v, double& out) {
    out = Dot(v, v);
    return out;
}

Vec3& ScaleVector(double s, const Vec3& v, Vec3& out) {
    out = s * v;
    return out;
}

Vec3& CombineVectors(double a, const Vec3& v, double b, const Vec3& w, Vec3& out) {
    out = a * v + b * w;
    return out;
}

double& SquaredDistance(const Vec3& p, const Vec3& q, double& out) {
    const Vec3 d = p - q;
    out = Dot(d, d);
    return out;
}

double PointDistance(const Vec3& p, const Vec3& q) {
    double sq = 0.0;
    return SafeSqrt(SquaredDistance(p, q, sq));
}

double& PointDistanceOut(const Vec3& p, const Vec3& q, double& out) {
    out = PointDistance(p, q);
    return out;
}

Vec3& LerpPoint(double t, const Vec3& a, const Vec3& b, Vec3& out) {
    out = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
    return out;
}

Vec3& LerpPointOut(Vec3& out, double t, const Vec3& a, const Vec3& b) {
    return LerpPoint(t, a, b, out);
}

float& SquaredLengthFloat(const Vec3f& v, float& out) {
    out = v.x * v.x + v.y * v.y + v.z * v.z;
    return out;
}

bool PointMatchesFloatPoint(const Vec3& p, const Vec3f& q) {
    return std::fabs(p.x - q.x) < kFloatTolerance && std::fabs(p.y - q.y) < kFloatTolerance &&
           std::fabs(p.z - q.z) < kFloatTolerance;
}

int NearestPointIndex(const Vec3& p, const Vec3* points, int n, Vec3& out) {
    if (!points || n < 1)
        return -1;
    int best = 0;
    double bestDistance = kFarDistance;
    for (int i = 0; i < n; ++i) {
        const double d = PointDistance(p, points[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    out = points[best];
    return best;
}

void ReversePoints(Vec3* points, int n) {
    if (!points)
        return;
    for (int i = 0; i < n / 2; ++i)
        std::swap(points[i], points[n - 1 - i]);
}

int RemoveDuplicatePoints(Vec3* points, int n, int& count) {
    if (n <= 0 || !points)
        return 0;
    Vec3* kept = static_cast<Vec3*>(AllocBlock(sizeof(Vec3) * static_cast<size_t>(n)));
    if (!kept) {
        count = 0;
        return 0;
    }
    int nKept = 0;
    kept[nKept++] = points[0];
    for (int i = 1; i < n; ++i) {
        const Vec3& last = kept[nKept - 1];
        if (std::fabs(points[i].x - last.x) >= kDuplicatePointTolerance ||
            std::fabs(points[i].y - last.y) >= kDuplicatePointTolerance ||
            std::fabs(points[i].z - last.z) >= kDuplicatePointTolerance)
            kept[nKept++] = points[i];
    }
    for (int i = 0; i < nKept; ++i)
        points[i] = kept[i];
    count = nKept;
    FreeBlock(kept);
    // Tells the user that a great many points were merged away.
    if (n - nKept > 1000)
        SYS_Beep();
    return 1;
}

int DominantAxis(double a, double b, double c) {
    const double A = std::fabs(a), B = std::fabs(b), C = std::fabs(c);
    int axis = (B <= A && C <= A) ? 1 : 2;
    if (B >= A && B >= C)
        axis = 2;
    if (C >= A && B <= C)
        axis = 3;
    return axis;
}
