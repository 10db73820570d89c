// The ellipse entity (kind 13): an ellipse or elliptical arc kept both as the construction points the
// command was given (their meaning told by the subtype) and as the geometry derived from them (centre,
// two unit axes, a radius along each, start and end parameter angles).
#pragma once

#include "Curves/CurveEntity.h"

#include <cmath>

// Construction subtypes.
constexpr uint8_t kEllipseCorners = 1;         // P0, P1 opposite corners of the bounding box
constexpr uint8_t kEllipseCentreConjugate = 2; // P0 centre, P1 diameter end, P2 parallelogram corner
constexpr uint8_t kEllipseThreeCorners = 4;    // three consecutive corners of the parallelogram
constexpr uint8_t kEllipseKernel = 5;          // P0 the centre; the fields are the definition
constexpr uint8_t kEllipseCentreCorner = 6;    // P0 centre, P1 a corner of the bounding box
constexpr uint8_t kEllipseAxisEnds = 7;        // P0, P1 the ends of the major axis; P2

class EllipseEntity : public CurveEntity {
public:
    // Kind 13, angles 0 and 360, the axes of the current coordinate system, no points.
    EllipseEntity();
    // Subtype 5 about the centre: the x-axis vector's length is the major radius, the minor radius is the
    // major times the ratio, the y-axis is normal x x-axis; angles in degrees; regenerated.
    EllipseEntity(const Vec3& center, const Vec3& xAxis, const Vec3& normal, double ratio, double startAngle,
                  double endAngle, int level);

    // The "Ellipse" record: 101 written; read 101, 100 (raw encoding, another version), 102 damaged.
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    // Kind 7 records the data block and then the points; 1-4 and 6 as every curve.
    void RecordUndo(int itemKind, intptr_t mode) override;
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    // A single hit on a construction point the user does not see is no pick.
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    // Derives the geometry from the construction points and builds the kernel edge; 0 when it cannot.
    int16_t Regenerate() override;
    void Draw(int mode) override;

    uint8_t ClosestPoint(int16_t extend, Vec3 point, Vec3* nearest, Vec3* tangent,
                         double* parameter) override;
    void BreakAtPoint(int16_t mode, double t, const Vec3* point) override;
    int16_t Reverse(int16_t mode) override;
    using DrawingEntity::Reverse;
    CurveEntity* ProjectOntoPlane(const Vec3* origin, const Vec3* normal, int16_t reportErrors) override;
    int16_t TangentPointsFrom(Vec3 point, Vec3* points, int16_t* count) override;
    void SplitAtPoints(const Vec3* points, int16_t count, DynArray* pieces) override;

    double GetMajorRadius() const { return majorRadius; }
    double GetMinorRadius() const { return minorRadius; }
    double GetStartAngle() const { return startAngle; }
    double GetEndAngle() const { return endAngle; }
    uint8_t GetReverseNormal() const { return reverseNormal; }
    // X x Y, not normalised.
    Vec3 GetNormal() const { return Cross(xAxis, yAxis); }
    Vec3 GetMajorAxisEnd() const;
    // The curve point at parameter 1.
    Vec3 GetEndPoint();
    void GetGeometry(Vec3* center, Vec3* unitNormal, Vec3* axis, double* major, double* minor) const;
    // +X, +Y, -X, -Y points moved onto the curve; 4.
    int16_t GetQuadrantPoints(Vec3 out[4]);

    // None of the setters regenerates. The radius and centre setters move the construction points so
    // that the next regeneration gives the new value; a radius that is not positive or unchanged, and a
    // centre within 1e-6, change nothing.
    void SetStartAngle(double angle) { startAngle = angle; }
    void SetEndAngle(double angle) { endAngle = angle; }
    void SetXAxis(const Vec3& axis) { xAxis = axis; }
    void SetYAxis(const Vec3& axis) { yAxis = axis; }
    void SetAxes(const Vec3& x, const Vec3& y) { xAxis = x, yAxis = y; }
    void SetMajorRadius(double radius);
    void SetMinorRadius(double radius);
    void SetCenter(const Vec3& center);
    void SetRadiiAndCenter(double major, double minor, const Vec3& center);

    // The parameter angle (degrees, 0 to 360) of a point on the curve.
    double PointAngle(const Vec3& point) const;
    // Whether the angles span the whole ellipse.
    bool IsFull() const { return std::fabs(endAngle - startAngle) > 359.9999; }

    // The ellipse data block, copied as one unit by undo and duplication.
    double majorRadius = 1; // along the X axis, not necessarily the larger one
    double minorRadius = 1;
    double startAngle = 0; // degrees
    double endAngle = 360;
    Vec3 center{0, 0, 0};
    Vec3 xAxis{1, 0, 0}; // unit directions of the two radii
    Vec3 yAxis{0, 1, 0};
    uint8_t reverseNormal = 0; // the plane normal reported to others is negated

private:
    bool HasPoints(int n) const { return points && pointCount >= n; }
    void DeriveGeometry();
    // Subtype 1: the second corner moved at right angles to the line through the first along `along`
    // until it lies at the distance from it (along `across` when it lies on the line).
    void MoveCornerFrom(const Vec3& along, const Vec3& across, double distance);
    // The piece of the ellipse between two parameter angles, as a subtype-5 copy; null when none.
    EllipseEntity* PieceBetween(double fromAngle, double toAngle);
};
