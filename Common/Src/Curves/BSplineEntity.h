// The B-spline entity (kind 17): the drawing's free-form curve, defined by its points in one of five ways
// (subtype 1 through points with end slopes, 2 Bezier chain, 3 control points, 4 anchors with handles,
// 6 on a surface) and rebuilt as a kernel edge whenever they change.
#pragma once

#include "Curves/CurveEntity.h"

#include <vector>

// Build states of "S4".
constexpr int16_t kBSplineUseStoredNurb = 10; // the stored degree, knots and weights apply
constexpr int16_t kBSplineDrawRegen = 12;     // a regeneration started by drawing: dependents stay

class BSplineEntity : public CurveEntity {
public:
    // Subtype 1, no points, the data block at its construction values.
    BSplineEntity();
    // Subtype 3 takes the points as they are; any other subtype gets the points followed by two slope
    // points, which the first regeneration lays out.
    BSplineEntity(const Vec3* points, int32_t count, uint8_t subtype);
    // Subtype 3 from NURB data: the stored degree, knots and weights apply (no weights: none stored).
    BSplineEntity(int16_t degree, const Vec3* controlPoints, int32_t count, const double* weights,
                  const double* knots, int32_t knotCount);
    // Frees its kernel entity through the kernel layer.
    ~BSplineEntity() override;

    // The "BSpline" record: version 3 at file versions 0-1, 4 at 2-8, 5 (with the display list) from 9.
    // Read: 101, 100 (raw encoding or a version outside 1-5), 102 damaged (the curve left as it was).
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    // Kinds 2 and 7 record a snapshot of the data block, then the points; 8 is a no-op (the snapshot
    // is one byte block the undo list owns).
    void RecordUndo(int itemKind, intptr_t mode) override;
    int16_t GetResolutionValue() override;
    // A handle spline without a kernel entity joins its segments first, so that the display is made
    // from the edge it keeps.
    void RegenGeometry(int mode, int arg1, int arg2) override;
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    // Builds the kernel edge by subtype and the display points; 0 (and the failed bit of DisplayMethod
    // set) when the kernel cannot.
    int16_t Regenerate() override;
    void Draw(int mode) override;
    int16_t Reverse(int16_t mode) override;
    using DrawingEntity::Reverse;

    // Point edits of subtypes 1, 3 and 4; other subtypes, too few points or a coinciding point change
    // nothing. Both regenerate after a change; 1 when something changed.
    int16_t InsertPoint(const Vec3& point);
    int16_t DeletePoint(const Vec3& point);
    // Index SlopeStart clears the start slope status, SlopeStart + 1 the end one.
    void ClearSlope(int32_t index, bool regenerate);
    double GetStartSlopeAngle();
    double GetEndSlopeAngle();
    void SetStartSlopeAngle(double angle) { SetSlopeAngle(slopeStart, angle); }
    void SetEndSlopeAngle(double angle) { SetSlopeAngle(slopeStart + 1, angle); }
    // Puts the slope point at the angle (degrees about the coordinate system's Z from its X) and sets
    // its status; the caller regenerates.
    void SetSlopeAngle(int32_t index, double angle);
    // Subtype 1: lays each free slope point along the curve's own end tangent.
    void SetDefaultSlopes();
    void InitSlopeStatus();
    // Makes a handle for each of the points (as anchors) along a through-point spline; with apply the
    // point array becomes anchors then handles. 1, 0 when no spline could be made.
    int16_t BuildHandles(bool apply);
    double NeighbourDistance(int32_t index) const;
    // Subtype 6: the (u, v) of point k (counted from 1) on the linked face, kept in the knot array.
    void SetSurfaceParam(int32_t k, double u, double v);
    // The number of through points (subtype 1) or anchors (subtype 4); the point count otherwise.
    int32_t DefiningPointCount() const;

    // The B-spline data block.
    ENTITY* kernelEntity = nullptr;  // owned; takes the place of the kernel edge for this kind
    int16_t slopeStart = 0;          // "SlopeStart": index of the first slope point; 0 not laid out
    bool hasSlopeStatus = false;     // whether slopeStatus below applies
    uint8_t slopeStatus[2] = {0, 0}; // start and end slope: 1 set by the user, 0 following the curve
    int16_t s1 = 0, s2 = 0, s3 = 0;
    int16_t s4 = 0;                   // "S4": build state
    double r[6] = {0, 0, 0, 0, 0, 0}; // "R1".."R6"; R1 the face id of a surface spline
    double r7 = 0.0005;               // "R7": fit tolerance of the through-point cubic
    uint8_t reverseNormals = 0;
    uint8_t displayMethod = 0; // bit 0: the last regeneration failed
    int16_t degree = 3;        // "More nurb data...": degree, knots, weights
    std::vector<double> knots; // subtype 6: one (u, v) pair per point
    std::vector<double> weights;
    int16_t regenerationFlag = 1; // 0 while a drag moves it: it is regenerated once the drag ends

private:
    int16_t RegenerateOnSurface();
    int16_t BuildHandleSpline();
    // Subtype 6: the point back on the surface, or moved back by the offset when it cannot be.
    void PlaceOnSurface(int32_t index, const Vec3& offset);
    DrawingEntity* LinkedSurface();
};

// The data block as one byte block (the undo snapshot), and back; false for a block of another length.
std::vector<uint8_t> SnapshotBSplineData(const BSplineEntity& spline);
bool RestoreBSplineData(BSplineEntity& spline, const uint8_t* block, size_t length);
