// The point entity (kind 8): a single point drawn as a screen-sized marker, the masters of associative
// point sets (plane crossings, curve divisions, face grids, frame-carried points) and the layer buttons.
#pragma once

#include "Curves/CurveEntity.h"

#include <cstdint>

// The link kind from a master to the points of its point set.
constexpr int kLinkPointSet = 42;

// Subtypes.
constexpr uint8_t kPointPlain = 0;
constexpr uint8_t kPointPlaneCrossings = 20;
constexpr uint8_t kPointCurveDivision = 21;
constexpr uint8_t kPointNextLayer = 50;
constexpr uint8_t kPointPreviousLayer = 51;
constexpr uint8_t kPointFaceGrid = 52;
constexpr uint8_t kPointOnFrame = 53;

// The marker style of new points (the start-arrow value of their line attributes); 10 at start-up.
extern int gCurrentPointStyle;

class PointEntity : public CurveEntity {
public:
    // No vertex.
    PointEntity();
    // One vertex when a point is given, then regenerated.
    explicit PointEntity(const Vec3* point);
    PointEntity(double x, double y, double z);

    DrawingEntity* Duplicate(const ::Transform* transform) override;
    // Brings the point set of a master up to date by subtype; 0 when an input is missing or fails.
    int16_t Regenerate() override;
    void Draw(int mode) override;

    // The count byte of a set master (points along a curve, or u of a face grid).
    uint8_t GetSetCount() const { return attributes.flagByte; }
    void SetSetCount(uint8_t count) { attributes.flagByte = count; }

private:
    void Init();
    int16_t RegenerateCurveDivision();
    int16_t RegeneratePlaneCrossings();
    int16_t RegenerateFaceGrid();
    int16_t RegenerateOnFrame();
    void DrawMarker(int mode);
    void DrawLayerButton(int mode, int32_t x, int32_t y);
};

// Brings the master's dependents linked with the kind to n points at the positions: existing ones move,
// missing ones are made (drawn when `draw` is set) and linked, surplus ones are erased but kept for undo.
void SyncDependentPoints(DrawingEntity* master, const Vec3* positions, int n, int linkKind, bool draw);
