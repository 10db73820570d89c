// The circle and arc entity (kind 10): explicit geometry (centre, radius, plane, start and sweep) kept
// together with the defining points it was built from and a construction subtype that re-derives it.
#pragma once

#include "Curves/CurveEntity.h"

#include <cstdint>

// Construction subtypes: how Regenerate derives the geometry from the defining points p0, p1, p2.
constexpr uint8_t kCircleFree = 0;
constexpr uint8_t kCircleCentreOnly = 1;
constexpr uint8_t kCircleCentrePoint = 2;    // p0 centre, p1 on the circle
constexpr uint8_t kCircleThreePoints = 3;    // p0, p1, p2 on the circle
constexpr uint8_t kArcThreePoints = 4;       // p0 start, p1 on the arc, p2 end
constexpr uint8_t kArcCentreStartSweep = 5;  // p0 centre, p1 start, sweep in Angle
constexpr uint8_t kArcCentreStartEnd = 6;    // p0 centre, p1 start, p2 end direction
constexpr uint8_t kCircleDiameter = 7;       // p0, p1 the ends of a diameter
constexpr uint8_t kArcThreePointsAlt = 8;    // as 4, made by other tools
constexpr uint8_t kArcCentreStartEndAlt = 9; // as 6, made by other tools
constexpr uint8_t kArcTangent = 10;          // p0 start, p1 tangent handle, p2 end

// The circle's own data; undo and duplication copy it as one block.
struct CircleData {
    double angle = 360;   // sweep in degrees, counter-clockwise about normal
    Vec3 xAxis{1, 0, 0};  // reference direction of the angles (raw centre-to-start vector in subtype 5)
    Vec3 normal{0, 0, 1}; // unit normal of the plane
    double radius = 1.0;
    Vec3 center{0, 0, 0};
    uint8_t reverseNormals = 0; // the plane normal reported to others is negated
    double startAngle = 0;
    double endAngle = 360;
};

class CircleEntity : public CurveEntity {
public:
    // Subtype 0 with the defaults of CircleData, no defining points.
    CircleEntity();
    // A full circle of subtype 2 about the centre, regenerated.
    CircleEntity(const Vec3& center, double radius, const Vec3& normal);
    // An arc of subtype 9 from startAngle to endAngle measured from xAxis, regenerated.
    CircleEntity(Vec3 center, Vec3 normal, Vec3 xAxis, double radius, double startAngle, double endAngle);
    // The given subtype: 4, 8 and 10 take [start, mid, end], 9 takes [center, start, end]; regenerated.
    CircleEntity(uint8_t subtype, const Vec3* mid, const Vec3* center, const Vec3* start, const Vec3* end,
                 const Vec3* normal);

    // The "Circle" record: 101 written; read 101, 100 (raw encoding, unknown version), 102 damaged.
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    // Kind 7 records the own-data block and the defining points; others as every curve.
    void RecordUndo(int itemKind, intptr_t mode) override;
    // Rebuilds the display polyline from the kernel edge only.
    void RegenGeometry(int mode, int arg1, int arg2) override;
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    // A transformed copy with a new id, not in the drawing; null for a circle without defining points.
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    // Also hits the centre of an arc.
    int16_t HitScreenBox(int16_t x, int16_t y, int16_t aperture) override;
    // Derives the geometry by subtype; 0 when the inputs fail or three points make no circle (Radius 0).
    int16_t Regenerate() override;
    void Draw(int mode) override;
    // While an EPS export draws: a full solid circle seen face on goes out as one true arc; false when
    // the circle is to be drawn as its polyline.
    bool DrawAsEpsArc(int mode);

    uint8_t ClosestPoint(int16_t extend, Vec3 point, Vec3* nearest, Vec3* tangent,
                         double* parameter) override;
    // Breaks at the parameter t (the point is not used) into two three-point arcs added to the drawing.
    void BreakAtPoint(int16_t mode, double t, const Vec3* point) override;
    CurveEntity* Offset(int16_t mode, double tolerance, double distance, const Vec3* normal,
                        const Vec3* pickPoint) override;
    int16_t TrimToPoint(const Vec3* point, int16_t end) override;
    int16_t Reverse(int16_t mode) override;
    CurveEntity* ProjectOntoPlane(const Vec3* origin, const Vec3* normal, int16_t reportErrors) override;
    int16_t TangentPointsFrom(Vec3 point, Vec3* points, int16_t* count) override;
    // Pieces of subtype 6 between the points in the order given (a full circle takes the first two).
    void SplitAtPoints(const Vec3* points, int16_t count, DynArray* pieces) override;
    using DrawingEntity::Reverse;

    // Field accessors; none regenerates.
    double GetSweepAngle() const { return data.angle; }
    void SetSweepAngle(double angle); // ignored below 0.0001 in magnitude
    double GetRadius() const { return data.radius; }
    void SetRadiusValue(double radius) { data.radius = radius; }
    const Vec3& GetCenter() const { return data.center; }
    void SetCenterValue(const Vec3& center) { data.center = center; }
    // The centre and every defining point move by the same offset.
    void MoveCenter(const Vec3& center);
    double GetStartAngle() const { return data.startAngle; }
    double GetEndAngle() const { return data.endAngle; }
    void SetEndAngleValue(double angle) { data.endAngle = angle; }
    const Vec3& GetXAxis() const { return data.xAxis; }
    void SetXAxis(const Vec3& axis) { data.xAxis = axis; }
    const Vec3& GetNormal() const { return data.normal; }
    void SetNormal(const Vec3& normal) { data.normal = normal; }
    // Normal as given, XAxis the first perpendicular axis of it.
    void SetNormalAndXAxis(Vec3 normal);
    // XAxis from frame[0], Normal from frame[2]; a null frame changes nothing.
    void SetAxesFromFrame(const Vec3* frame);
    uint8_t GetReverseNormals() const { return data.reverseNormals; }
    void SetReverseNormals(uint8_t on) { data.reverseNormals = on; }
    void GetAngles(double* start, double* end) const;
    // What the kernel layer builds the edge from.
    void GetCircleData(Vec3* center, Vec3* normal, double* radius, double* start, double* end) const;

    // Ends by subtype (the zero vector for subtypes without ends).
    void GetStartPoint(Vec3* out);
    void GetEndPoint(Vec3* out);
    void GetEndPoints(Vec3* start, Vec3* end);
    // Move the defining points; the caller regenerates.
    void SetStartPoint(const Vec3& point);
    void SetEndPoint(const Vec3& point);
    void SetRadius(double radius);
    // The radius change of Offset; regenerates.
    void ChangeRadius(double radius);
    // The angle reduced to [0, 360) and the defining points moved to it.
    void SetStartAngle(double angle);
    void SetEndAngle(double angle);
    // Whether the point lies on the arc (and on the circle, with checkRadius); parameter along the arc.
    int16_t IsPointOnArc(const Vec3& point, double* parameter, int16_t checkRadius);
    // The 0, 90, 180 and 270 degree points that lie on the arc.
    void QuadrantPoints(Vec3 out[4], int16_t* count);

    CircleData data;

private:
    // A single vertex hit on the centre or tangent handle while the control points are hidden.
    bool IsHiddenConstructionPoint(const PickRecord* record) const;
    bool HasPoints(int n) const { return points && pointCount >= n; }
    Vec3 PointAtAngle(double degrees) const;
    void MakeFullCircle();
    // Geometry of subtypes 3, 4 and 8 from the three points; false when they make no circle.
    bool FromThreePoints(bool arc);
};

// The point at the distance from center on the ray through point (the centre for a point at the centre).
void PointAtRadius(const Vec3& center, Vec3 point, double radius, Vec3* out);
// n points round the circle (the last repeats the first), and n points along an arc from start.
void SampleCirclePoints(const Vec3& center, double radius, const Vec3* normal, int n, Vec3* out);
void SampleArcPoints(const Vec3* center, const Vec3& start, int n, double sweep, const Vec3& normal,
                     Vec3* out);
void CrossProduct3(Vec3* out, const Vec3& a, const Vec3& b);

// Centre and radius of the circle through three points in the plane of the normal; 0 when the points are
// collinear or the system is singular.
int16_t CircumcircleInPlane(const Vec3& normal, const Vec3& p0, const Vec3& p1, const Vec3& p2, Vec3* center,
                            double* radius);
// The circle through three points with the normal (p1 - p0) x (p2 - p1); 0 when there is none.
int16_t CircleThroughThreePoints(const Vec3& p0, const Vec3& p1, const Vec3& p2, Vec3* center, double* radius,
                                 Vec3* normal);
// Sweep in degrees of the arc from p0 through p1 to p2 about the centre.
double ThreePointSweep(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& center);
// Centre of the arc from start to end that leaves start along tangent; 0 when end lies on the tangent line.
int16_t TangentArcCentre(Vec3 start, Vec3 end, Vec3 tangent, Vec3* center);
