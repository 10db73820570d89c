// Planes, lines, intersections, angles, boxes, triangles and tangent points.
#include "Foundation/Geometry.h"

#include "Foundation/SafeMath.h"
#include "Foundation/Transform.h"
#include "Model/DrawingEntity.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <cmath>

namespace {

constexpr Vec3 kOrigin{0.0, 0.0, 0.0};

Vec3 Normalized(Vec3 v) {
    return v.Normalize(v);
}

Vec3 Widen(const Vec3f& v) {
    return {v.x, v.y, v.z};
}

const Vec3& Widen(const Vec3& v) {
    return v;
}

bool AllBelow(const Vec3& d, double tol) {
    return std::fabs(d.x) < tol && std::fabs(d.y) < tol && std::fabs(d.z) < tol;
}

void MakeEmptyBox(Vec3& min, Vec3& max) {
    min = {kFarDistance, kFarDistance, kFarDistance};
    max = {-kFarDistance, -kFarDistance, -kFarDistance};
}

void GrowBox(const Vec3& p, Vec3& min, Vec3& max) {
    if (p.x < min.x)
        min.x = p.x;
    if (p.y < min.y)
        min.y = p.y;
    if (p.z < min.z)
        min.z = p.z;
    if (p.x > max.x)
        max.x = p.x;
    if (p.y > max.y)
        max.y = p.y;
    if (p.z > max.z)
        max.z = p.z;
}

void ExtendBoxBy(Vec3 p, uint8_t options, Vec3& min, Vec3& max) {
    if ((options & kBoxInViewCoordinates) && gCurrentView)
        gCurrentView->ProjectPoints(1, &p);
    GrowBox(p, min, max);
}

template <typename Point>
void ExtendBox(const Point* points, int n, int reset, uint8_t options, Vec3& min, Vec3& max) {
    if (!points || n <= 0)
        return;
    if (reset)
        MakeEmptyBox(min, max);
    for (int i = 0; i < n; ++i)
        ExtendBoxBy(Widen(points[i]), options, min, max);
}

// The work plane's axes, or the world's when no coordinate system is current.
Vec3 WorkPlaneXAxis() {
    Vec3 x{1.0, 0.0, 0.0};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetXAxis(x);
    return x;
}

Vec3 WorkPlaneZAxis() {
    Vec3 z{0.0, 0.0, 1.0};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(z);
    return z;
}

// 2 when p projects strictly inside the edge's parameter window (lo, hi), else 0.
int OnEdge(const Vec3& p, const Vec3& start, const Vec3& end, double lo, double hi) {
    Vec3 foot;
    const double f = ProjectPointToLine(p, start, end, foot);
    return (f > lo && f < hi) ? 2 : 0;
}

Vec3 Flat(const Vec3& v) {
    return {v.x, v.y, 0.0};
}

// Maps the two local tangent points back through the inverse of the frame transform.
int MapBack(const Transform& toLocal, Vec3* out) {
    Transform toWorld;
    if (!InvertTransform(toLocal, toWorld))
        return 0;
    TransformPoint(out[0], out[0], toWorld);
    TransformPoint(out[1], out[1], toWorld);
    return 1;
}

} // namespace

Vec3& PlaneNormalFrom3Points(Vec3& out, const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    out = Cross(p1 - p0, p2 - p0);
    return out.Normalize(out);
}

Vec3f& PlaneNormalFrom3FloatPoints(Vec3f& out, const Vec3f& p0, const Vec3f& p1, const Vec3f& p2) {
    const Vec3f u{p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
    const Vec3f v{p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
    out.Set(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
    return out.Normalize(out);
}

Vec3& PlaneNormalFrom4Points(Vec3& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    const bool abSame = PointDistance(a, b) == 0.0;
    const bool bcSame = PointDistance(b, c) == 0.0;
    const bool cdSame = PointDistance(c, d) == 0.0;
    if (!bcSame && !abSame)
        return PlaneNormalFrom3Points(out, a, b, c);
    if (!bcSame && abSame && !cdSame)
        return PlaneNormalFrom3Points(out, b, c, d);
    return PlaneNormalFrom3Points(out, c, d, a);
}

double SignedPlaneDistance(const Vec3& p, const Vec3& normal, const Vec3& planePoint) {
    return Dot(p - planePoint, normal);
}

Vec3& ProjectPointToPlane(Vec3& out, const Vec3& p, const Vec3& normal, const Vec3& planePoint) {
    const double d = SignedPlaneDistance(p, normal, planePoint);
    Vec3 along;
    ScaleToLength(along, normal, d);
    out = p - along;
    return out;
}

double OrientationSign(const Vec3& p, const Vec3& a, const Vec3& o, const Vec3& b) {
    return Dot(p - o, Normalized(Cross(a - o, b - o)));
}

int MakePlaneEquation(const Vec3& planePoint, const Vec3& normal, double out[4]) {
    out[0] = normal.x;
    out[1] = normal.y;
    out[2] = normal.z;
    out[3] = -Dot(planePoint, normal);
    return 1;
}

double ProjectPointToLine(const Vec3& p, const Vec3& a, const Vec3& b, Vec3& out) {
    if (AllBelow(p - a, 1e-6)) {
        out = a;
        return 0.0;
    }
    if (AllBelow(p - b, 1e-6)) {
        out = b;
        return 1.0;
    }
    const Vec3 d = b - a;
    const double q = Dot(d, d);
    const double t = q > 1e-9 ? Dot(p - a, d) / q : 0.0;
    out = a + t * d;
    return t;
}

double ProjectPointToLineFloat(const Vec3f& p, const Vec3f& a, const Vec3f& b, Vec3f& out) {
    const Vec3 pd = Widen(p), ad = Widen(a), bd = Widen(b);
    if (AllBelow(pd - ad, kFloatTolerance)) {
        out = a;
        return 0.0;
    }
    if (AllBelow(pd - bd, kFloatTolerance)) {
        out = b;
        return 1.0;
    }
    const Vec3 d = bd - ad;
    const double q = Dot(d, d);
    const double t = q > 1e-8 ? Dot(pd - ad, d) / q : 0.0;
    out.FromVec3(ad + t * d);
    return t;
}

double ProjectVectorOntoDirection(const Vec3& v, const Vec3& d, Vec3& out) {
    const double q = Dot(d, d);
    const double t = q > 1e-9 ? Dot(v, d) / q : 0.0;
    out = t * d;
    return t;
}

Vec3& IntersectLinePlane(Vec3& out, const Vec3& linePoint, const Vec3& lineDirection, const Vec3& planeNormal,
                         const Vec3& planePoint) {
    const double nd = Dot(planeNormal, lineDirection);
    const double t = std::fabs(nd) > 1e-6 ? Dot(planeNormal, planePoint - linePoint) / nd : 0.0;
    out = linePoint + t * lineDirection;
    return out;
}

int IntersectSegmentPlane(const Vec3& a, const Vec3& b, const Vec3& planePoint, const Vec3& normal,
                          Vec3& out) {
    const double da = Dot(a - planePoint, normal);
    const double db = Dot(b - planePoint, normal);
    const bool sameSide = (da > 0.0 && db > 0.0) || (da < 0.0 && db < 0.0) || (da == 0.0 && db == 0.0);
    if (sameSide)
        return 0;
    const double t = std::fabs(da) / (std::fabs(da) + std::fabs(db));
    LerpPoint(t, a, b, out);
    return 1;
}

int IntersectSegments(const Vec3* pair, Vec3& out, double* outParams, int planeMode, int unbounded) {
    const Vec3& a0 = pair[0];
    const Vec3& a1 = pair[1];
    const Vec3& b0 = pair[2];
    const Vec3& b1 = pair[3];
    out = a0;

    if (planeMode == 0) {
        const Vec3 na = Cross(b1 - b0, a1 - a0);
        const Vec3 nb = Cross(b0 - a1, a1 - a0);
        Vec3 n = nb.Length() > na.Length() ? nb : na;
        n.Normalize(n);
        if (n.Length() < 0.0001)
            return 0; // collinear or degenerate: no single crossing
        planeMode = DominantAxis(n.x, n.y, n.z);
    }

    Vec3 p[4] = {a0, a1, b0, b1};
    if (planeMode == 4) {
        if (!gCurrentView)
            return 0;
        gCurrentView->ProjectPoints(4, p);
    } else if (planeMode < 1 || planeMode > 4) {
        return 0;
    }
    // The two coordinates the problem is solved in.
    auto X = [planeMode](const Vec3& v) { return planeMode == 1 ? v.y : v.x; };
    auto Y = [planeMode](const Vec3& v) { return planeMode == 3 || planeMode == 4 ? v.y : v.z; };

    const double w = X(p[1]) - X(p[0]), h = Y(p[1]) - Y(p[0]);
    const double v = X(p[2]) - X(p[3]), u = Y(p[2]) - Y(p[3]);
    const double ex = X(p[0]) - X(p[2]), ey = Y(p[0]) - Y(p[2]);
    const double det = u * w - v * h;
    if (std::fabs(det) <= 0.00001)
        return 0; // parallel
    const double t = (v * ey - u * ex) / det;
    const double s = (h * ex - w * ey) / det;
    if (!unbounded) {
        if (t < -1e-6 || t > 1.000001 || s < -1e-6 || s > 1.000001)
            return 0;
    }
    out = a0 + t * (a1 - a0);
    if (outParams) {
        outParams[0] = t;
        outParams[1] = s;
    }
    return 1;
}

int ArePointsCollinear(const Vec3& a, const Vec3& m, const Vec3& b) {
    if (PointDistance(m, a) < 1e-6 || PointDistance(m, b) < 1e-6)
        return 1;
    Vec3 foot;
    ProjectPointToLine(m, a, b, foot);
    return PointDistance(m, foot) < 1e-6 ? 1 : 0;
}

int ArePointsCollinearFloat(const Vec3f& a, const Vec3f& m, const Vec3f& b) {
    if (PointDistance(Widen(m), Widen(a)) < 1e-6 || PointDistance(Widen(m), Widen(b)) < 1e-6)
        return 1;
    Vec3f foot;
    ProjectPointToLineFloat(m, a, b, foot);
    return PointDistance(Widen(m), Widen(foot)) < 1e-6 ? 1 : 0;
}

double AngleAtVertex(const Vec3& p1, const Vec3& vertex, const Vec3& p2, const Vec3& normal) {
    const Vec3 u = Normalized(p1 - vertex);
    const Vec3 w = Normalized(p2 - vertex);
    const double alpha = SafeAcos(Dot(u, w)) * kRadToDeg;
    // acos gives the unsigned angle; turning u by it shows whether w lies counter-clockwise.
    Transform turn;
    MakeRotationAboutLine(kOrigin, normal, alpha, turn);
    Vec3 turned;
    TransformPoint(turned, u, turn);
    return PointDistance(turned, w) >= 1e-6 ? 360.0 - alpha : alpha;
}

double WorkPlaneAngle(const Vec3& a, const Vec3& b) {
    const Vec3 v = Normalized(b - a);
    double angle = AngleAtVertex(v, kOrigin, WorkPlaneXAxis(), WorkPlaneZAxis());
    if (gCurrentView && gCurrentView->attributes.subtype >= 1 && gCurrentView->attributes.subtype <= 3 &&
        v.z < 0.0)
        angle = -angle;
    return angle;
}

void DirectionToAngles(const Vec3& v, double* azimuth, double* elevation) {
    if (!azimuth || !elevation)
        return;
    const Vec3 n = Normalized(v);
    auto equals = [](double a, double b) { return std::fabs(a - b) < kGeomZero; };
    if (equals(n.z, 1.0)) {
        *elevation = 90.0;
        *azimuth = 0.0;
        return;
    }
    if (equals(n.z, -1.0)) {
        *elevation = -90.0;
        *azimuth = 0.0;
        return;
    }
    *elevation = SafeAsin(n.z) * kRadToDeg;
    if (equals(n.x, 0.0)) {
        *azimuth = n.y > 0.0 ? 90.0 : 270.0;
    } else if (equals(n.y, 0.0)) {
        *azimuth = n.x > 0.0 ? 0.0 : 180.0;
    } else {
        const double f = ArcTan(n.y / n.x) * kRadToDeg;
        if (n.x >= 0.0)
            *azimuth = n.y >= 0.0 ? f : f + 360.0;
        else
            *azimuth = f + 180.0;
    }
}

Vec3& AnglesToDirection(Vec3& out, double azimuth, double elevation) {
    const double a = azimuth * kDegToRad, e = elevation * kDegToRad;
    out = {SafeCos(e) * SafeCos(a), SafeCos(e) * SafeSin(a), SafeSin(e)};
    return out;
}

double VectorPlaneAngle(const Vec3& v) {
    const Vec3 n = Normalized(v);
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    double radians;
    if (ax <= ay && ax <= az)
        radians = SafeAtan2(n.z, n.y);
    else if (ay <= ax && ay <= az)
        radians = SafeAtan2(n.z, n.x);
    else
        radians = SafeAtan2(n.y, n.x);
    return radians * kRadToDeg;
}

void PolarPointInWorkPlane(const Vec3& p, Vec3& inOut, double distance, double angle) {
    if (distance == 0.0)
        distance = PointDistance(p, inOut);
    Vec3 along;
    ScaleToLength(along, WorkPlaneXAxis(), distance);
    const Vec3 q = p + along;
    Transform turn;
    MakeRotationAboutLine(p, WorkPlaneZAxis(), angle, turn);
    TransformPoint(inOut, q, turn);
}

int MakePerpendicularAxes(const Vec3& direction, Vec3& x, Vec3& y) {
    const Vec3 d = Normalized(direction);
    if (std::fabs(d.z) > 0.999999 || d.y < -0.999999) {
        x = {1.0, 0.0, 0.0};
    } else if (d.y > 0.999999) {
        x = {-1.0, 0.0, 0.0};
    } else if (d.x < -0.999999) {
        x = {0.0, -1.0, 0.0};
    } else if (d.x > 0.999999) {
        x = {0.0, 1.0, 0.0};
    } else {
        const Vec3 h =
            (std::fabs(d.x) < 1e-6 && std::fabs(d.y) < 1e-6) ? Vec3{0.0, 1.0, 0.0} : Vec3{0.0, 0.0, 1.0};
        x = Cross(h, d);
    }
    x.Normalize(x);
    y = Normalized(Cross(d, x));
    return 1;
}

void ExtendBoundingBox(const Vec3* points, int n, int reset, uint8_t options, Vec3& min, Vec3& max) {
    ExtendBox(points, n, reset, options, min, max);
}

void ExtendBoundingBoxFloat(const Vec3f* points, int n, int reset, uint8_t options, Vec3& min, Vec3& max) {
    ExtendBox(points, n, reset, options, min, max);
}

int MakeBoxCorners(const Vec3& min, const Vec3& max, Vec3* out) {
    if (!out)
        return 0;
    const double x0 = min.x, y0 = min.y, z0 = min.z, x1 = max.x, y1 = max.y, z1 = max.z;
    out[0] = {x0, y0, z0};
    out[1] = {x1, y0, z0};
    out[2] = {x1, y0, z1};
    out[3] = {x0, y0, z1};
    out[4] = {x0, y1, z0};
    out[5] = {x1, y1, z0};
    out[6] = {x1, y1, z1};
    out[7] = {x0, y1, z1};
    return 1;
}

int BoxOfCorners(const Vec3* corners, Vec3* min, Vec3* max) {
    if (!corners || !min || !max)
        return 0;
    MakeEmptyBox(*min, *max);
    for (int i = 0; i < 8; ++i)
        GrowBox(corners[i], *min, *max);
    return 1;
}

int GetExtentsCentre(const DrawingEntity* entity, Vec3& out) {
    if (!entity || !entity->extents)
        return 0;
    LerpPoint(0.5, entity->extents->worldMin, entity->extents->worldMax, out);
    return 1;
}

double TriangleArea(const Vec3* t) {
    return Cross(t[2] - t[1], t[0] - t[1]).Length() / 2.0;
}

double SignedTriangleArea2D(const Vec3* t) {
    return ((t[2].y - t[1].y) * (t[0].x - t[1].x) - (t[0].y - t[1].y) * (t[2].x - t[1].x)) / 2.0;
}

int PointInTriangle(const Vec3& p, const Vec3* t) {
    const double area = TriangleArea(t);
    if (area < 0.0001)
        return 0;
    const Vec3 s1[3] = {t[0], t[1], p}, s2[3] = {t[1], t[2], p}, s3[3] = {t[2], t[0], p};
    const double a1 = TriangleArea(s1), a2 = TriangleArea(s2), a3 = TriangleArea(s3);
    if (a1 < 0.0001)
        return OnEdge(p, t[0], t[1], 0.0, 1.0);
    if (a2 < 0.0001)
        return OnEdge(p, t[1], t[2], 0.0, 1.0);
    if (a3 < 0.0001)
        return OnEdge(p, t[2], t[0], 0.0, 1.0);
    return a1 + a2 + a3 - area < 0.0001 ? 1 : 0;
}

int PointInTriangle2D(const Vec3& p, const Vec3* t) {
    auto outside = [](double v, double a, double b, double c) {
        return (v < a - 1e-6 && v < b - 1e-6 && v < c - 1e-6) ||
               (v > a + 1e-6 && v > b + 1e-6 && v > c + 1e-6);
    };
    if (outside(p.x, t[0].x, t[1].x, t[2].x) || outside(p.y, t[0].y, t[1].y, t[2].y))
        return 0;
    const double e = std::fabs(SignedTriangleArea2D(t));
    if (e < 1e-8)
        return 0;
    // The question is asked in the x-y plane, so heights are dropped throughout.
    const Vec3 q = Flat(p), f0 = Flat(t[0]), f1 = Flat(t[1]), f2 = Flat(t[2]);
    const Vec3 s1[3] = {f0, f1, q}, s2[3] = {f1, f2, q}, s3[3] = {f2, f0, q};
    const double l = std::fabs(SignedTriangleArea2D(s1));
    const double g = std::fabs(SignedTriangleArea2D(s2));
    const double h = std::fabs(SignedTriangleArea2D(s3));
    if (l < 1e-6)
        return OnEdge(q, f0, f1, -1e-6, 1.000001);
    if (g < 1e-6)
        return OnEdge(q, f1, f2, -1e-6, 1.000001);
    if (h < 1e-6)
        return OnEdge(q, f2, f0, -1e-6, 1.000001);
    return l + g + h - e < 1e-6 ? 1 : 0;
}

int TriangleWeights(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c, double& wa, double& wb,
                    double& wc) {
    wa = Cross(b - p, c - p).Length();
    wb = Cross(c - p, a - p).Length();
    wc = Cross(a - p, b - p).Length();
    const double s = wa + wb + wc;
    if (s >= 1e-6) {
        wa /= s;
        wb /= s;
        wc /= s;
        return 1;
    }
    wa = wb = wc = 0.3333333333333333;
    return 0;
}

int CircleTangentPoints(const Vec3& normal, const Vec3& centre, double radius, const Vec3& p, Vec3* out) {
    Transform toLocal, rotation;
    toLocal.Translate(toLocal, -centre.x, -centre.y, -centre.z);
    rotation.SetRotationBetween(normal, {0.0, 0.0, 1.0});
    MultiplyTransforms(toLocal, toLocal, rotation);
    Vec3 q;
    TransformPoint(q, p, toLocal);

    const double sq = q.x * q.x + q.y * q.y;
    if (sq < 0.0001 || SafeSqrt(sq) < radius)
        return 0; // at the centre or inside the circle
    const double k = radius * radius / sq;
    const double f = SafeSqrt(std::fabs(k - k * k));
    out[0] = {k * q.x - f * q.y, k * q.y + f * q.x, 0.0};
    out[1] = {k * q.x + f * q.y, k * q.y - f * q.x, 0.0};
    return MapBack(toLocal, out);
}

int EllipseTangentPoints(const Vec3& normal, const Vec3& centre, const Vec3& xAxis, double a, double b,
                         const Vec3& p, Vec3* out) {
    Transform toLocal, planeRotation, axisRotation;
    toLocal.Translate(toLocal, -centre.x, -centre.y, -centre.z);
    planeRotation.SetRotationBetween(normal, {0.0, 0.0, 1.0});
    MultiplyTransforms(toLocal, toLocal, planeRotation);
    // The X axis is turned together with the plane before it is brought onto x; turning the world
    // X axis instead would tip the ellipse out of the plane z = 0 whenever its normal is not z.
    Vec3 turnedAxis;
    TransformPoint(turnedAxis, xAxis, planeRotation);
    axisRotation.SetRotationBetween(turnedAxis, {1.0, 0.0, 0.0});
    MultiplyTransforms(toLocal, toLocal, axisRotation);
    Vec3 q;
    TransformPoint(q, p, toLocal);

    const double f = q.x * b, h = q.y * a;
    const double r = SafeSqrt(f * f + h * h);
    if (std::fabs(h) < 0.0001)
        return 0;
    const double theta0 = SafeAtan2(f, h);
    const double tau = SafeAsin(a * b / r); // a point inside clamps to a quarter turn
    const double phi1 = tau - theta0;
    const double phi2 = kPi - tau - theta0;
    out[0] = {a * SafeCos(phi1), b * SafeSin(phi1), 0.0};
    out[1] = {a * SafeCos(phi2), b * SafeSin(phi2), 0.0};
    return MapBack(toLocal, out);
}
