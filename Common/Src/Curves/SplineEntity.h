// The spline entity (kind 12): a chain of cubic Bezier segments through a list of through points, each
// point with an outgoing handle (an absolute position) and the length of its incoming handle.
#pragma once

#include "Curves/CurveEntity.h"

#include <vector>

// A through point's slope.
struct SlopeRecord {
    uint8_t status = 2;  // 1 explicit (kept as set), 2 automatic (recomputed at every regeneration)
    double length = 1.0; // length of the incoming handle; unused for the first point
};
constexpr uint8_t kSlopeExplicit = 1;
constexpr uint8_t kSlopeAutomatic = 2;

// The four control points of one segment, or of the two halves of a cut one.
struct BezierCut {
    Vec3 l01, l012, l123, l23; // the de Casteljau points of the cut
    Vec3 point;                // the curve point at the cut
};

// Of its 2N points the first N are the through points, the next N their handles.
class SplineEntity : public CurveEntity {
public:
    SplineEntity();

    // The "Spline" record: version 2 with the display list above file version 8, else 1. Read: 101,
    // 100 (raw encoding, another version), 102 damaged or a vertex count that is odd or below four.
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    // Kinds 2 and 7 record the slope records, then the points.
    void RecordUndo(int itemKind, intptr_t mode) override;
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    // The handles can be picked only while they are shown.
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    // Subtype 3 recomputes its automatic slopes; 0 when no edge could be made.
    int16_t Regenerate() override;
    void Draw(int mode) override;
    void BreakAtPoint(int16_t mode, double t, const Vec3* point) override;
    // End 2 keeps the part before the point, any other the part after it; 0 (unchanged) when the kept
    // part would have fewer than two through points.
    int16_t TrimToPoint(const Vec3* point, int16_t end) override;
    void ParamToSegment(double t, double* localT, int16_t* segment) override;
    CurveEntity* ProjectOntoPlane(const Vec3* origin, const Vec3* normal, int16_t reportErrors) override;

    // The number of through points.
    int32_t ThroughCount() const { return pointCount / 2; }
    // With points the vertex array becomes 2n long with them first; the slope records are always made
    // anew: copies of the records given, else automatic with incoming length 1.
    void SetThroughPoints(int32_t n, const Vec3* through, const SlopeRecord* records);
    // Mode 1 recomputes the automatic slopes, mode 2 copies the records out; N, or 0 without records.
    int32_t UpdateSlopes(int16_t mode, SlopeRecord* records);
    // A through point where the curve passes nearest; nothing at or past an existing through point.
    void InsertPoint(const Vec3& point);
    // Removes the first through point equal to the point (1e-6), not below two through points.
    void RemovePoint(const Vec3& point);
    // Unit (h0 - p0) x (p1 - p0); 0 with the work plane's Z axis when that is degenerate.
    int16_t GetPlaneNormal(Vec3* out) const;

    // The through points, slope records and handles of the part before (first) or after the curve
    // parameter; false without at least two through points.
    bool FirstPart(double u, std::vector<Vec3>& through, std::vector<Vec3>& handles,
                   std::vector<SlopeRecord>& records);
    bool SecondPart(double u, std::vector<Vec3>& through, std::vector<Vec3>& handles,
                    std::vector<SlopeRecord>& records);
    // Segment k's control points.
    void SegmentControlPoints(int32_t k, Vec3 out[4]) const;

    std::vector<SlopeRecord> slopes; // one per through point

private:
    // The cut of the segment that the curve parameter falls in; its index in *segment.
    BezierCut CutAt(double u, int16_t* segment);
    void ComputeSlopeDirections();
    // A spline of subtype 3 of the parts, its handles as given.
    void TakePart(const std::vector<Vec3>& through, const std::vector<Vec3>& handles,
                  const std::vector<SlopeRecord>& records);
};

// The incoming control point of a through point: p - length * unit(h - p); p when h - p is shorter than
// 1e-14.
Vec3 SplineIncomingControlPoint(const Vec3& p, const Vec3& h, double length);
// The tangent at Q (one of A, B, C) of the circle through the three, its length the radius; B - A when
// there is no circle.
Vec3 CircleTangentAtPoint(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& q);
// Cuts the control polygon at t by de Casteljau.
BezierCut SplitCubicBezier(const Vec3 control[4], double t);
// The undo list's restore of a spline's slope records.
void RestoreSlopeRecords(DrawingEntity* entity, const void* block, int32_t length);
// The simplified form of any curve (a polyline when straight, else its approximation), not in the
// drawing; null when none.
CurveEntity* SimplifyCurveEntity(CurveEntity* curve);
// The segment a-b dashed in the current view, the dash length from the view's pixel size.
void DrawDashedLine(const Vec3& a, const Vec3& b);
