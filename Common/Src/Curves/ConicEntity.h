// The conic entity (kind 11): a planar conic span from its first point to its second, its end tangents
// meeting at the slope-control point (the apex), its fullness set by Rho.
#pragma once

#include "Curves/CurveEntity.h"

// Construction subtypes: what Regenerate derives from the defining points.
constexpr uint8_t kConicTwoPoints = 1;  // p0, p1; the apex from the X-Axis, the shoulder from Rho
constexpr uint8_t kConicApex = 2;       // p0, p1, p2 the apex; the shoulder from Rho
constexpr uint8_t kConicFourPoints = 3; // p0, p1, p2 the apex, p3 the shoulder; Rho from the shoulder

class ConicEntity : public CurveEntity {
public:
    // Rho 0, no points, the X-Axis of the current work plane.
    ConicEntity();

    // The "Conic" record: 101 written; read 101, 100 (raw encoding, another version), 102 damaged.
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    // Kind 7 records the own-data block and then the defining points.
    void RecordUndo(int itemKind, intptr_t mode) override;
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    // 0 when the end lies on the start tangent, the tangents do not meet or the kernel makes no edge.
    int16_t Regenerate() override;
    void Draw(int mode) override;
    // Two four-point conics in the drawing, from each end to the break point.
    void BreakAtPoint(int16_t mode, double t, const Vec3* point) override;
    // Breaks at the nearest point and erases itself and the piece on the trimmed side (end 1: the first);
    // 2 when replaced, 0 when the point lies at an end.
    int16_t TrimToPoint(const Vec3* point, int16_t end) override;
    CurveEntity* ProjectOntoPlane(const Vec3* origin, const Vec3* normal, int16_t reportErrors) override;

    void GetXAxis(Vec3* out) const {
        if (out)
            *out = xAxis;
    }
    // Stores Rho limited to [0.501, 0.999].
    void SetRhoValue(double value);
    // With clamp, at or below 0.5 becomes 0.501 and at or above 1 becomes 0.999; 1 when the value then
    // lies in [0.5, 1].
    static int16_t ValidateRho(double* value, int16_t clamp);
    // Subtypes 1 and 2 store it, subtype 3 moves its shoulder; the validation's answer. No regeneration.
    int16_t SetRho(double value);
    // The shoulder point of a Rho for the current ends and apex.
    void ShoulderFromRho(Vec3* out, double rho) const;
    // Rho of the shoulder point for the current ends and apex.
    double RhoFromShoulder() const;

    // The own-data block, copied as one unit by undo and duplication.
    double rho = 0;             // "Rho": 0.5 to 1; 0.75 a parabola, below an ellipse, above a hyperbola
    Vec3 slopeControl{0, 0, 0}; // "Slope Control": the apex, where the end tangents meet
    Vec3 shoulder{0, 0, 0};     // "Should": the conic's point on the line from the chord's middle to the apex
    Vec3 xAxis{1, 0, 0};        // "X-Axis": subtype 1's start tangent

private:
    bool HasPoints(int n) const { return points && pointCount >= n; }
    Vec3 Apex() const {
        return HasPoints(3) && attributes.subtype != kConicTwoPoints ? points[2] : slopeControl;
    }
};

// A subtype-2 conic of the start, end and apex with the Rho, regenerated; null when it does not regenerate.
// A `working` conic is a working curve (CurveEntity::working).
ConicEntity* MakeConicRho(const Vec3 points[3], double rho, bool working = false);
// A subtype-3 conic of start, end, apex and shoulder, regenerated; returned whatever the regeneration gave.
ConicEntity* MakeConicFromFourPoints(const Vec3 points[4], bool working = false);
// The shoulder of the conic from start to end whose tangents meet at the apex, for a shape value: the
// reflection of the apex through the chord's middle at 0, the chord's middle at 0.5, the apex at 1.
Vec3 ConicShoulderPoint(const Vec3& start, const Vec3& end, const Vec3& apex, double value);
