// The line entity (kind 9): a polyline through an ordered vertex list, separate segment pairs, or a
// construction line drawn dotted between its two points. Answers the curve operations exactly, without
// the modelling kernel.
#pragma once

#include "Curves/CurveEntity.h"

#include <cstdint>

// Subtypes.
constexpr uint8_t kLinePolyline = 1;
constexpr uint8_t kLineSegmentPairs = 2;
constexpr uint8_t kLineConstruction = 3;

// State bit of a line whose length and angle edits keep the midpoint of its first two vertices.
constexpr uint32_t kStateCentreAnchored = 0x4000u;

class LineEntity : public CurveEntity {
public:
    // Kind 9, subtype 1, no vertices.
    LineEntity();
    // Two vertices, regenerated.
    LineEntity(const Vec3& first, const Vec3& second);
    // The vertices copied, regenerated.
    LineEntity(const Vec3* vertices, int32_t count);

    // Widens the box by the vertices only; a construction line by its first two.
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;
    // A transformed copy with a new id, not in the drawing.
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    // Keeps no kernel edge; extents, snap points and dependents follow the vertices. 0 when an input fails.
    int16_t Regenerate() override;
    void Draw(int mode) override;

    int16_t Evaluate(int16_t mode, double t, Vec3* point, Vec3* tangent) override;
    void BreakAtPoint(int16_t mode, double t, const Vec3* point) override;
    double GetLength(double t0, double t1) override;
    CurveEntity* Offset(int16_t mode, double tolerance, double distance, const Vec3* normal,
                        const Vec3* pickPoint) override;
    int16_t TrimToPoint(const Vec3* point, int16_t end) override;
    CurveEntity* ProjectOntoPlane(const Vec3* origin, const Vec3* normal, int16_t reportErrors) override;
    void SplitAtPoints(const Vec3* points, int16_t mode, DynArray* pieces) override;

    // Drops each vertex within 1e-6 in x, y and z of the one before it, then regenerates.
    void RemoveDuplicateVertices();
    // Removes the first vertex within 1e-6 in x, y and z of the point and regenerates; nothing below
    // three vertices, so that a polyline keeps at least one segment.
    void RemoveVertex(const Vec3& point);
    // By subtype: 1 all segments, 2 the pairs, else the first segment; 0 below two vertices.
    double GetTotalLength();
    // The angle of the first segment in the work plane, degrees 0 ... 360.
    double GetAngle();
    // Turn and stretch the first segment (about or along its midpoint for a centre-anchored line); the
    // caller regenerates.
    void SetAngle(double degrees);
    void SetLength(double length);
    // Subtype 3, magenta, the construction-line name, and its layer when that layer is shown.
    void MakeConstructionLine();
    bool IsCentreAnchored() const { return attributes.TestStateBits(kStateCentreAnchored, false); }
};

// A new line through the vertices appended to the drawing (no undo); null when it cannot be made.
LineEntity* MakeLineEntity(const Vec3* vertices, int32_t count);
// Erases and hides every pickable construction line of the drawing in one undo group.
void HideConstructionLines();
// The vertices of a polyline offset by the distance in the plane of the normal, corners mitred.
void OffsetPolylineVertices(const Vec3* vertices, int32_t n, double distance, const Vec3& normal, Vec3* out);
