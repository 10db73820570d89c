// Coordinate systems (entity kind 24): the drawing's own frame, named work planes and the plane of point
// input; the current coordinate system that every point entered is taken in, and its drawing-file section.
#pragma once

#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

#include <cstdint>
#include <cstdio>

constexpr uint8_t kCoordSystemKind = 24;
// Subtypes: the unnamed plane of point input (also a system read back from a file), the drawing's own
// coordinate system, a named work plane.
constexpr uint8_t kCoordSystemPlane = 0;
constexpr uint8_t kCoordSystemDrawing = 1;
constexpr uint8_t kCoordSystemNamed = 10;

// A right-handed frame. The local axes are what its owner set; the world axes are what point input uses:
// the same, except while the plane is seen edge-on, when a plane facing the viewer stands in.
class CoordSystem : public DrawingEntity {
public:
    explicit CoordSystem(uint8_t subtype = kCoordSystemPlane);

    int16_t Reserved1() override { return attributes.subtype == kCoordSystemNamed; }
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    // Moving, rotating or scaling a selection never moves a coordinate system.
    void Transform(int, const ::Transform&, void*) override {}
    // Draws the plane's axis icon (DrawIcon).
    void Draw(int mode) override;

    // Mode 1 draws the axis icon in the foreground colour while the plane is active; mode 0 erases it in
    // the background colour: the icon's outline along the world axes at the origin, scaled to 1/80 of the
    // view's width, and an arrow along the normal five times as long as that unit.
    void DrawIcon(int mode);
    // Draws (1) or erases (0) the drawing grid of the grid preferences in the visible part of the plane:
    // major lines of the grid colour where a cell spans 7 pixels, minor lines (or dots) where a snap step
    // spans 6; the grid's world corners go back into the preferences.
    void DrawGrid(int mode);

    // The world X, Y, Z (plane normal) axes and origin, copied out.
    Vec3& GetXAxis(Vec3& out) const { return out = worldX; }
    Vec3& GetYAxis(Vec3& out) const { return out = worldY; }
    Vec3& GetZAxis(Vec3& out) const { return out = worldZ; }
    Vec3& GetOrigin(Vec3& out) const { return out = worldOrigin; }

    // Whether the plane shows its icon and offers its origin as a snap point.
    bool IsWorkPlaneActive() const { return workPlaneActive != 0; }
    // Also becomes the flag of every coordinate system made later.
    void SetWorkPlaneActive(bool on);
    // Stores the local frame as given; the caller then calls UpdateWorldAxes.
    void SetAxes(const Vec3& x, const Vec3& y, const Vec3& z, const Vec3& origin);
    // The plane of a snap frame: its origin and three axes; switches the plane on.
    void SetFromFrame(const Vec3& origin, const Vec3 axes[3]);
    // Applies the plane again as the standard plane of the code (2 to 5) at its origin.
    void ApplyStandardPlane(int code);
    // Copies the axes, world axes, both transforms and the active flag.
    void CopyGeometry(const CoordSystem& other);

    // Local coordinates of a world point (signed distances along the world axes) and of a direction.
    Vec3& PointToLocal(const Vec3& point, Vec3& out) const;
    Vec3& VectorToLocal(const Vec3& vector, Vec3& out) const;
    Vec3& LocalToWorldPoint(const Vec3& local, Vec3& out) const;
    Vec3& LocalToWorldVector(const Vec3& local, Vec3& out) const;
    // The point of the plane reached from the point along the current view's viewing direction.
    Vec3& ProjectAlongView(const Vec3& point, Vec3& out) const;
    // The point snapped to the plane's grid of the given steps along world X and Y (halves round away
    // from the origin).
    Vec3& SnapToGrid(const Vec3& point, double stepX, double stepY, Vec3& out) const;
    // Moves the point onto the line through base along world X (mode 1), Y (2), the diagonal (X + Y) / 2
    // (3), Z (4), or with mode 0 along the nearest of X, Y and the two diagonals.
    Vec3& ConstrainToAxes(int mode, const Vec3& base, Vec3& point) const;
    // 1 when a plane, point or curve entity lies in the plane (within 0.0001).
    int ContainsEntity(DrawingEntity* entity) const;
    // The work-plane menu's code: 1 the drawing's own system, 12 a named plane or any other plane,
    // 2, 3, 4 the standard planes, 5 the view plane.
    int Classify() const;

    // Takes the local axes as world axes, or a plane facing the viewer when the view sees it edge-on.
    void UpdateWorldAxes();
    // World axes aligned with the current view's screen at the local origin.
    void AlignToView();
    // Adapts the work plane's display axes to the current view.
    void UpdateDisplayFrame();

    Vec3 localX{1, 0, 0}, localY{0, 1, 0}, localZ{0, 0, 1};
    Vec3 localOrigin{0, 0, 0};
    Vec3 worldX{1, 0, 0}, worldY{0, 1, 0}, worldZ{0, 0, 1};
    Vec3 worldOrigin{0, 0, 0};
    ::Transform transformA, transformB;
    uint8_t workPlaneActive = 0;
};

// While the fade-off-plane switch is on, the colour of a curve or point entity off the plane moves 80 %
// of the way towards the background colour.
void FadeColourOffPlane(const CoordSystem* coordSystem, int unused, DrawingEntity* entity, RgbColor& rgb);

// True when 1 - a.b is below the tolerance (|a.b| with eitherSense).
bool AreDirectionsParallel(const Vec3& a, const Vec3& b, double tolerance, bool eitherSense);

// The current drawing's coordinate system (a copy of one from its entity list, never in the list itself).
extern CoordSystem* gCurrentCoordSystem;
// The current coordinate system's axis (0 X, 1 Y, 2 Z) and origin; the world's without one.
Vec3 CurrentWorkPlaneAxis(int which);
Vec3 CurrentWorkPlaneOrigin();
// The current work plane's axes and origin; the world's without a coordinate system.
void WorkPlane(Vec3& x, Vec3& y, Vec3& z, Vec3& origin);
// The active flag new coordinate systems start with: the last one given to SetWorkPlaneActive.
extern uint8_t gWorkPlaneActiveDefault;
// The coordinate system a drawing read brought, until the read applies it.
extern CoordSystem* gSavedCoordSystem;

// The coordinate-system section of the drawing file: a short with the kind (24), then the current
// coordinate system's entity record.
void WriteCurrentCoordSystem(FILE* file, int16_t type);
// Reads the section into gSavedCoordSystem: 101 read, 100 for raw files, 102 when the section does not
// hold a coordinate system or its record is damaged.
int16_t ReadCurrentCoordSystem(FILE* file, int16_t type);
// Makes the coordinate system read last the current one, without a redraw, and drops the copy.
void ApplyReadCoordSystem();
