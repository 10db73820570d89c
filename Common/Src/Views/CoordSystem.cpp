// Coordinate systems: the frame, its conversions and projections, and its record in drawing files.
#include "Views/CoordSystem.h"

#include "Curves/CurveEntity.h"
#include "Dialogs/ColorPrefs.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/GridPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/PolylineDrawing.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/Geometry.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Shell/Prompt.h"
#include "Views/ViewRecord.h"
#include "Views/WorkPlanes.h"

#include <cmath>

// Holds a work plane as two frames: a local one set by its owner and a world one that conversions,
// snapping and drawing take their axes from. UpdateWorldAxes derives the second from the first and
// the current view, so it has to follow a change of either. ProjectAlongView brings points onto
// the plane, and SnapToGrid and through it DrawGrid build on that. A drawing's system is read in
// two steps: ReadCurrentCoordSystem fills gSavedCoordSystem, which it owns until
// ApplyReadCoordSystem makes it current and deletes the copy.
CoordSystem* gCurrentCoordSystem = nullptr;

// With a current system, a number other than 0 or 1 gives Z; without one, a number outside 0 to 2
// gives the zero vector.
Vec3 CurrentWorkPlaneAxis(int which) {
    Vec3 axis{which == 0 ? 1.0 : 0.0, which == 1 ? 1.0 : 0.0, which == 2 ? 1.0 : 0.0};
    if (gCurrentCoordSystem) {
        if (which == 0)
            gCurrentCoordSystem->GetXAxis(axis);
        else if (which == 1)
            gCurrentCoordSystem->GetYAxis(axis);
        else
            gCurrentCoordSystem->GetZAxis(axis);
    }
    return axis;
}

Vec3 CurrentWorkPlaneOrigin() {
    Vec3 origin{0, 0, 0};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetOrigin(origin);
    return origin;
}
uint8_t gWorkPlaneActiveDefault = 0;
CoordSystem* gSavedCoordSystem = nullptr;

namespace {

constexpr int16_t kCoordRecordVersion = 1;

// The axis icon in icon units: an arrow along X and one along Y sharing the corner (-1, -1).
const Vec3 kIconOutline[13] = {{-1, 1, 0},  {4, 1, 0},   {4, 1.5, 0}, {8, 0, 0},    {4, -1.5, 0},
                               {4, -1, 0},  {-1, -1, 0}, {-1, 4, 0},  {-1.5, 4, 0}, {0, 5, 0},
                               {1.5, 4, 0}, {1, 4, 0},   {1, -1, 0}};

// The current view's unit viewing direction; false without a view.
bool ViewDirection(Vec3& out) {
    if (!gCurrentView)
        return false;
    out = UnitVector(gCurrentView->ref - gCurrentView->eye);
    return out.Length() > 0.0;
}

// The world difference between two view-plane points.
Vec3 ViewPlaneDifference(const ViewRecord& view, double x, double y) {
    Vec3 a, b;
    view.ViewToWorld(x, y, 0.0, &a.x, &a.y, &a.z);
    view.ViewToWorld(0.0, 0.0, 0.0, &b.x, &b.y, &b.z);
    return a - b;
}

// The distance along the axis through the origin to the point's foot, negative behind the origin.
double SignedAxisDistance(const Vec3& point, const Vec3& origin, const Vec3& axis) {
    const double length = axis.Length();
    // Dividing by the length gives a true distance for an axis of any length: a point 6 above the
    // origin with axis (0, 0, 2) gives 12 / 2 = 6. A zero axis gives 0 instead of a division by
    // zero.
    return length > 0.0 ? Dot(point - origin, axis) / length : 0.0;
}

} // namespace

void WorkPlane(Vec3& x, Vec3& y, Vec3& z, Vec3& origin) {
    x.Set(1, 0, 0);
    y.Set(0, 1, 0);
    z.Set(0, 0, 1);
    origin.Set(0, 0, 0);
    if (!gCurrentCoordSystem)
        return;
    gCurrentCoordSystem->GetXAxis(x);
    gCurrentCoordSystem->GetYAxis(y);
    gCurrentCoordSystem->GetZAxis(z);
    gCurrentCoordSystem->GetOrigin(origin);
}

CoordSystem::CoordSystem(uint8_t subtype) {
    attributes.kind = kCoordSystemKind;
    attributes.subtype = subtype;
    attributes.ownerState = 1;
    SetPoints(kIconOutline, 13);
    workPlaneActive = gWorkPlaneActiveDefault;
}

void CoordSystem::SetWorkPlaneActive(bool on) {
    workPlaneActive = on ? 1 : 0;
    // CopyGeometry writes the flag directly, so copying or reading a system does not change the
    // default for new ones.
    gWorkPlaneActiveDefault = workPlaneActive;
}

void CoordSystem::SetAxes(const Vec3& x, const Vec3& y, const Vec3& z, const Vec3& origin) {
    localX = x;
    localY = y;
    localZ = z;
    localOrigin = origin;
}

void CoordSystem::SetFromFrame(const Vec3& origin, const Vec3 axes[3]) {
    SetAxes(axes[0], axes[1], axes[2], origin);
    UpdateWorldAxes();
    SetWorkPlaneActive(true);
}

// The code is always the standard plane the plane lies in already (point input takes it from the plane's
// normal), so the axes stay as they are; only the origin, which the caller may have moved, is taken up.
void CoordSystem::ApplyStandardPlane(int) {
    // This has to come first: UpdateWorldAxes sets worldOrigin from localOrigin, so in the other
    // order a moved origin would be overwritten with the old one.
    localOrigin = worldOrigin;
    UpdateWorldAxes();
}

void CoordSystem::CopyGeometry(const CoordSystem& other) {
    localX = other.localX;
    localY = other.localY;
    localZ = other.localZ;
    localOrigin = other.localOrigin;
    worldX = other.worldX;
    worldY = other.worldY;
    worldZ = other.worldZ;
    worldOrigin = other.worldOrigin;
    transformA.CopyFrom(other.transformA);
    transformB.CopyFrom(other.transformB);
    workPlaneActive = other.workPlaneActive;
}

// All three distances are worked out before out is written, so point and out may be the same
// object. LocalToWorldPoint reverses this as long as the world axes are perpendicular unit
// vectors.
Vec3& CoordSystem::PointToLocal(const Vec3& point, Vec3& out) const {
    return out.Set(SignedAxisDistance(point, worldOrigin, worldX),
                   SignedAxisDistance(point, worldOrigin, worldY),
                   SignedAxisDistance(point, worldOrigin, worldZ));
}

Vec3& CoordSystem::VectorToLocal(const Vec3& vector, Vec3& out) const {
    return PointToLocal(worldOrigin + vector, out);
}

Vec3& CoordSystem::LocalToWorldPoint(const Vec3& local, Vec3& out) const {
    return out = worldOrigin + local.x * worldX + local.y * worldY + local.z * worldZ;
}

Vec3& CoordSystem::LocalToWorldVector(const Vec3& local, Vec3& out) const {
    return out = local.x * worldX + local.y * worldY + local.z * worldZ;
}

Vec3& CoordSystem::ProjectAlongView(const Vec3& point, Vec3& out) const {
    Vec3 d;
    if (!ViewDirection(d))
        d.Set(0, 0, -1);
    // Both projections reach the plane along the line of sight; in a perspective view the line through
    // the point along the view axis is what the cursor's ray is closest to at the plane.
    const double a = Dot(worldZ, d);
    // Solves worldZ . (point + t * d) = worldZ . worldOrigin for t. For the plane z = 0, point (3,
    // 4, 5) and d = (0, 0, -1), a is -1 and t is (0 - 5) / -1 = 5, which lands on (3, 4, 0). With
    // a line of sight almost parallel to the plane the quotient would run away, so t is 0 and the
    // point is not projected.
    const double t = std::fabs(a) > 1e-6 ? (Dot(worldZ, worldOrigin) - Dot(worldZ, point)) / a : 0.0;
    out = point + t * d;
    for (double* c : {&out.x, &out.y, &out.z}) {
        if (std::fabs(*c) <= 1e-6)
            *c = 0.0;
    }
    return out;
}

Vec3& CoordSystem::SnapToGrid(const Vec3& point, double stepX, double stepY, Vec3& out) const {
    Vec3 onPlane;
    ProjectAlongView(point, onPlane);
    auto steps = [&](const Vec3& axis, double step) {
        const double u = SignedAxisDistance(onPlane, worldOrigin, axis);
        if (step <= 0.0)
            return u;
        // Rounds the magnitude and then restores the sign, so both sides of the origin behave
        // alike: with step 5, a distance of 7 gives trunc(1.9) = 1 and so 5, while 7.5 gives 10
        // and -7.5 gives -10. A step of zero or less has already returned the distance unsnapped.
        const double n = std::trunc(std::fabs(u) / step + 0.5);
        return (u < 0.0 ? -n : n) * step;
    };
    const double x = steps(worldX, stepX);
    const double y = steps(worldY, stepY);
    return out = worldOrigin + x * worldX + y * worldY;
}

Vec3& CoordSystem::ConstrainToAxes(int mode, const Vec3& base, Vec3& point) const {
    const Vec3 diagonal = 0.5 * (worldX + worldY);
    const Vec3 antiDiagonal = 0.5 * (worldY - worldX);
    Vec3 feet[4];
    const Vec3* directions[4] = {&worldX, &worldY, &diagonal, &antiDiagonal};
    for (int i = 0; i < 4; ++i)
        ProjectPointToLine(point, base, base + *directions[i], feet[i]);
    if (mode >= 1 && mode <= 3)
        return point = feet[mode - 1];
    if (mode == 4) {
        Vec3 foot;
        ProjectPointToLine(point, base, base + worldZ, foot);
        return point = foot;
    }
    const double dX = PointDistance(point, feet[0]), dY = PointDistance(point, feet[1]);
    const double d1 = PointDistance(point, feet[2]), d2 = PointDistance(point, feet[3]);
    // Applied in this order, a later match overrides an earlier one.
    Vec3 result = point;
    // With the default axes and base (0, 0, 0), the point (10, 4, 0) is 4 from X and about 4.24
    // from the diagonal, so it goes to (10, 0, 0); (10, 5, 0) is 5 from X but about 3.54 from the
    // diagonal and goes to (7.5, 7.5, 0). When all four distances are equal, as at base itself,
    // the strict comparisons fail and the point stays where it is.
    if (dX <= dY && dX <= d1 && dX < d2)
        result = feet[0];
    if (dY <= dX && dY <= d1 && dY < d2)
        result = feet[1];
    if (d1 <= dY && d1 <= dX && d1 < d2)
        result = feet[2];
    if (d2 <= dX && d2 <= dY && d2 < d1)
        result = feet[3];
    return point = result;
}

int CoordSystem::ContainsEntity(DrawingEntity* entity) const {
    if (!entity)
        return 0;
    auto inPlane = [&](const Vec3& p) { return std::fabs(Dot(p - worldOrigin, worldZ)) < 0.0001; };
    const int family = entity->GetFamily();
    if (family == 2 || family == 8)
        return entity->pointCount > 0 && inPlane(entity->points[0]) ? 1 : 0;
    if (family != 1)
        return 0;
    auto* curve = static_cast<CurveEntity*>(entity);
    // All three samples have to lie in the plane, so a curve that merely crosses it at one of them
    // is turned down, as is one that fails to evaluate.
    for (double t : {0.25, 0.5, 0.75}) {
        Vec3 p;
        if (!curve->Evaluate(1, t, &p, nullptr) || !inPlane(p))
            return 0;
    }
    return 1;
}

void FadeColourOffPlane(const CoordSystem* coordSystem, int, DrawingEntity* entity, RgbColor& rgb) {
    if (!coordSystem || !entity || !gAppState || !gAppState->fadeOffPlane)
        return;
    const int family = entity->GetFamily();
    if ((family != 1 && family != 8) || coordSystem->ContainsEntity(entity))
        return;
    RgbColor background{240, 240, 240};
    if (gPrefsManager && gPrefsManager->colorGroup)
        background = gPrefsManager->colorGroup->background;
    // Keeps a fifth of the difference: colour 0 on background 240 gives -48 + 240 = 192. The bytes
    // widen to int before the subtraction, so a colour darker than the background gives a negative
    // difference instead of wrapping round.
    auto fade = [](uint8_t colour, uint8_t back) {
        return static_cast<uint8_t>((colour - back) * 0.2 + back);
    };
    rgb.red = fade(rgb.red, background.red);
    rgb.green = fade(rgb.green, background.green);
    rgb.blue = fade(rgb.blue, background.blue);
}

// The subtype is asked before the geometry, so a named plane lying in XY gives 12, not 4. The
// standard planes come before the view plane, so an unnamed horizontal plane seen from straight
// above gives 4, not 5. The aircraft setting swaps codes 2 and 3 between the X and Y normals.
int CoordSystem::Classify() const {
    if (attributes.subtype == kCoordSystemNamed)
        return 12;
    if (attributes.subtype == kCoordSystemDrawing)
        return 1;
    const bool aircraft = AircraftViews();
    if (AreDirectionsParallel(worldZ, Vec3{0, 0, 1}, 0.0001, true))
        return 4;
    if (AreDirectionsParallel(worldZ, Vec3{1, 0, 0}, 0.0001, true))
        return aircraft ? 2 : 3;
    if (AreDirectionsParallel(worldZ, Vec3{0, 1, 0}, 0.0001, true))
        return aircraft ? 3 : 2;
    Vec3 d;
    if (ViewDirection(d) && AreDirectionsParallel(worldZ, d, 0.0001, true))
        return 5;
    return 12;
}

void CoordSystem::UpdateWorldAxes() {
    Vec3 d;
    // For a unit localZ the limit means a line of sight within about 0.006 degrees of the plane.
    // Without a view the test is false and the local axes are taken over unchanged.
    const bool edgeOn = ViewDirection(d) && std::fabs(Dot(d, localZ)) < 0.0001;
    if (!edgeOn) {
        worldX = localX;
        worldY = localY;
        worldZ = localZ;
    } else {
        // Seen edge-on, the plane would take every cursor position to one line: a plane facing the
        // viewer stands in for it, with its Y kept upwards where it can be.
        worldZ = d;
        worldX = UnitVector(ViewPlaneDifference(*gCurrentView, 1.0, 0.0));
        if (1.0 - std::fabs(Dot(worldX, worldZ)) < 0.0001)
            worldX.Set(0, 1, 0);
        worldY = Cross(worldZ, worldX);
        // Looking along (0, 1, 0) with screen right at (1, 0, 0), the first Y is (0, 0, -1),
        // pointing down. The second product gives (0, 0, 1), and worldZ then becomes (0, -1, 0),
        // towards the viewer. Y must be formed while worldZ still holds the viewing direction;
        // either way the frame ends up right-handed.
        if (Dot(worldY, Vec3{0, 0, 1}) < 0.9999) {
            worldY = Cross(worldX, worldZ);
            worldZ = Cross(worldX, worldY);
        }
    }
    worldOrigin = localOrigin;
}

void CoordSystem::AlignToView() {
    if (gCurrentView) {
        Vec3 origin, right, down;
        gCurrentView->ScreenToWorld(0, 0, &origin.x, &origin.y, &origin.z);
        gCurrentView->ScreenToWorld(100, 0, &right.x, &right.y, &right.z);
        gCurrentView->ScreenToWorld(0, 100, &down.x, &down.y, &down.z);
        worldX = UnitVector(right - origin);
        Vec3 y = UnitVector(down - origin), negated;
        // The sampled direction runs down the screen, so it is negated to make worldY point up and
        // worldZ face the viewer. The local axes are not touched, so the next UpdateWorldAxes
        // replaces this alignment.
        worldY = y.Negate(negated);
        worldZ = Cross(worldX, worldY);
    }
    worldOrigin = localOrigin;
}

// The plane's display axes are its world axes: its own while it faces the view, else a frame in the
// view plane.
void CoordSystem::UpdateDisplayFrame() {
    UpdateWorldAxes();
}

int16_t CoordSystem::WriteData(FILE* file, int16_t encoding, int) {
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, kCoordRecordVersion);
    // This order, followed by the transforms and the flag, is the record's layout; ReadData has to
    // take the values in the same order.
    for (const Vec3* v : {&localX, &localY, &localZ, &localOrigin, &worldX, &worldY, &worldZ, &worldOrigin})
        v->Write(file, encoding);
    transformA.WriteChunks(file, encoding);
    transformB.WriteChunks(file, encoding);
    WriteByteValue(file, encoding, workPlaneActive);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t CoordSystem::ReadData(FILE* file, int16_t encoding) {
    if (encoding == kFileRawBytes)
        return kRecordNotThis;
    // Single value reads return just the value, so failures among them are found by comparing this
    // count again at the end.
    const uint32_t failuresBefore = ValueReadFailureCount();
    ReadRecordSize(file, encoding);
    if (ReadShortValue(file, encoding) != kCoordRecordVersion)
        return kRecordNotThis;
    // Read into a copy, so that a damaged record leaves this frame as it was.
    CoordSystem read(attributes.subtype);
    // Below, each read stands in front of "&& ok", so it runs even after a failure and the later
    // fields are still taken in their order.
    bool ok = true;
    for (Vec3* v : {&read.localX, &read.localY, &read.localZ, &read.localOrigin, &read.worldX, &read.worldY,
                    &read.worldZ, &read.worldOrigin})
        ok = v->Read(file, encoding) && ok;
    ok = read.transformA.ReadChunks(file, encoding) && ok;
    ok = read.transformB.ReadChunks(file, encoding) && ok;
    read.workPlaneActive = ReadByteValue(file, encoding);
    if (!ok || ValueReadFailureCount() != failuresBefore)
        return kRecordFailed;
    CopyGeometry(read);
    // The stored world axes suited the view at the time of writing, so they are derived again for
    // the current one.
    UpdateWorldAxes();
    return kRecordDone;
}

// Expects unit vectors, since the dot product is not divided by their lengths. A tolerance of
// 0.0001 accepts angles up to about 0.81 degrees, whose cosine is 0.9999. Without eitherSense,
// perpendicular and opposite vectors fail at once.
bool AreDirectionsParallel(const Vec3& a, const Vec3& b, double tolerance, bool eitherSense) {
    const double dot = Dot(a, b);
    if (!eitherSense && dot <= 0.0)
        return false;
    return 1.0 - std::fabs(dot) < tolerance;
}

void WriteCurrentCoordSystem(FILE* file, int16_t type) {
    WriteShortValue(file, type, kCoordSystemKind);
    // A drawing without a current system still gets a readable section: the default frame.
    CoordSystem fallback(kCoordSystemPlane);
    fallback.attributes.entityId = 0; // the same bytes every time the drawing is written
    CoordSystem* system = gCurrentCoordSystem ? gCurrentCoordSystem : &fallback;
    system->Write(file, type, GetSaveFileVersion());
}

int16_t ReadCurrentCoordSystem(FILE* file, int16_t type) {
    if (type == kFileRawBytes)
        return kRecordNotThis;
    const uint32_t failuresBefore = ValueReadFailureCount();
    if (ReadShortValue(file, type) != kCoordSystemKind || ValueReadFailureCount() != failuresBefore) {
        ShowPrompt(4, 0, StringRef(853).GetString());
        return kRecordFailed;
    }
    // Reached once the kind has been accepted, so a section that starts wrongly leaves an earlier
    // unapplied copy in place.
    delete gSavedCoordSystem;
    gSavedCoordSystem = new CoordSystem(kCoordSystemPlane);
    const int16_t result = gSavedCoordSystem->Read(file, type);
    // Any other result, kRecordNotThis included, is reported as a failure. Clearing the pointer
    // makes a later ApplyReadCoordSystem do nothing.
    if (result != kRecordDone) {
        delete gSavedCoordSystem;
        gSavedCoordSystem = nullptr;
        return kRecordFailed;
    }
    return kRecordDone;
}

void ApplyReadCoordSystem() {
    if (!gSavedCoordSystem)
        return;
    // The copy is deleted straight afterwards, so SetCurrentCoordSystem must not keep this
    // pointer.
    SetCurrentCoordSystem(gSavedCoordSystem, false);
    delete gSavedCoordSystem;
    gSavedCoordSystem = nullptr;
}

void CoordSystem::Draw(int mode) {
    DrawIcon(mode);
}

namespace {

// Whether the vector spans at least the given number of pixels on the screen.
bool SpansPixels(const Vec3& vector, double pixels) {
    double x0, y0, x1, y1;
    // The vector is measured from the world origin, wherever the grid lies. The caller must have
    // made sure that there is a current view.
    gCurrentView->WorldToScreenF(0, 0, 0, &x0, &y0);
    gCurrentView->WorldToScreenF(vector.x, vector.y, vector.z, &x1, &y1);
    return std::hypot(x1 - x0, y1 - y0) >= pixels;
}

void GridLine(const Vec3& a, const Vec3& b) {
    Vec3 points[2] = {a, b};
    DrawPolyline(2, points, nullptr, 2);
}

// A dot of the grid, only where the view shows it.
void GridDot(const Vec3& point) {
    int32_t x = 0, y = 0;
    gCurrentView->PointToScreen(point, &x, &y);
    if (x < gCurrentView->SMinX || x > gCurrentView->SMaxX || y < gCurrentView->SMinY ||
        y > gCurrentView->SMaxY)
        return;
    if (gAppState && gAppState->directDraw)
        SYS_GLDrawPoint(2, point);
    else
        SYS_FillRect(2, x - 1, y - 1, x + 1, y + 1, 0);
}

// The step direction along an axis: from the nearest to the farthest of the corners' feet on the axis
// line through the origin; the axis itself when the corners do not spread along it.
Vec3 GridDirection(const Vec3 corners[4], const Vec3& origin, const Vec3& axis) {
    double nearest = 0.0, farthest = 0.0;
    double nearestDistance = 1e300, farthestDistance = -1.0;
    for (int i = 0; i < 4; ++i) {
        // Feet at -10 and 30 give nearest -10 and farthest 30, so the axis is kept; feet at 10 and
        // -30 reverse it. Of equal magnitudes the first one counts, so feet at -20 and 20 keep the
        // axis.
        const double along = Dot(corners[i] - origin, axis);
        if (std::fabs(along) < nearestDistance) {
            nearestDistance = std::fabs(along);
            nearest = along;
        }
        if (std::fabs(along) > farthestDistance) {
            farthestDistance = std::fabs(along);
            farthest = along;
        }
    }
    return farthest < nearest ? -1.0 * axis : axis;
}

} // namespace

void CoordSystem::DrawGrid(int mode) {
    GridPrefs* grid = gPrefsManager ? gPrefsManager->gridGroup : nullptr;
    if (!grid || !gCurrentView || grid->gridDX <= 0.0 || grid->gridDY <= 0.0)
        return;
    // The window's corners on the plane, snapped to the major spacing.
    const int32_t px[4] = {gCurrentView->SMinX, gCurrentView->SMaxX, gCurrentView->SMaxX,
                           gCurrentView->SMinX};
    const int32_t py[4] = {gCurrentView->SMaxY, gCurrentView->SMaxY, gCurrentView->SMinY,
                           gCurrentView->SMinY};
    Vec3 corners[4];
    // SnapToGrid also projects each corner onto the plane. The corners decide just the step
    // directions; the grid's extent comes from the preferences.
    for (int i = 0; i < 4; ++i) {
        Vec3 world;
        gCurrentView->ScreenToWorld(px[i], py[i], &world.x, &world.y, &world.z);
        SnapToGrid(world, grid->gridDX, grid->gridDY, corners[i]);
    }
    const Vec3 xDir = GridDirection(corners, localOrigin, worldX);
    const Vec3 yDir = GridDirection(corners, localOrigin, worldY);

    RgbColor background{255, 255, 255};
    if (gPrefsManager->colorGroup)
        background = gPrefsManager->colorGroup->background;
    const RgbColor major = mode == 1 ? grid->gridColor : background;
    RgbColor minor = background;
    if (mode == 1) {
        // A quarter of the way from the background to the grid colour: background 240 and grid 100
        // give (720 + 100) / 4 = 205. When erasing, both line colours stay the background.
        minor.red = uint8_t((3 * background.red + grid->gridColor.red) / 4);
        minor.green = uint8_t((3 * background.green + grid->gridColor.green) / 4);
        minor.blue = uint8_t((3 * background.blue + grid->gridColor.blue) / 4);
    }
    SYS_SetPen(1, 1, 1);

    const int sizeX = grid->sizeX, sizeY = grid->sizeY;
    const bool majorShown = SpansPixels(grid->gridDX * xDir, 7) && SpansPixels(grid->gridDY * yDir, 7);
    const bool minorShown = grid->snapDX > 0.0 && grid->snapDY > 0.0 && SpansPixels(grid->snapDX * xDir, 6) &&
                            SpansPixels(grid->snapDY * yDir, 6);
    // One less than the steps in a cell, because the last step would fall on the next major line:
    // spacing 10 and snap 2.5 give 3 lines, at 2.5, 5 and 7.5. Zero makes the loops over minor
    // lines and dots run empty.
    const int minorX = minorShown ? int(grid->gridDX / grid->snapDX - 1) : 0;
    const int minorY = minorShown ? int(grid->gridDY / grid->snapDY - 1) : 0;
    const double halfX = sizeX * grid->gridDX, halfY = sizeY * grid->gridDY;
    auto at = [&](double x, double y) { return localOrigin + x * xDir + y * yDir; };

    // Lines along Y, with the minor lines or the columns of dots inside each cell.
    for (int i = -sizeX; i <= sizeX; ++i) {
        const double x = i * grid->gridDX;
        if (majorShown) {
            SYS_SetColorRGB(major);
            GridLine(at(x, -halfY), at(x, halfY));
        }
        // There is one more major line than there are cells, so no minor lines follow the last
        // one.
        if (i == sizeX)
            break;
        for (int k = 1; k <= minorX; ++k) {
            const double mx = x + k * grid->snapDX;
            if (grid->displayAsDots) {
                SYS_SetColorRGB(major);
                // With sizeY 5, spacing 10 and snap 2.5, minorY is 3 and this makes 40 dots, from
                // -50 to 47.5.
                for (int d = 0; d < 2 * sizeY * (minorY + 1); ++d)
                    GridDot(at(mx, -halfY + d * grid->snapDY));
            } else {
                SYS_SetColorRGB(minor);
                GridLine(at(mx, -halfY), at(mx, halfY));
            }
        }
    }
    // Lines along X, with the minor lines inside each cell.
    for (int j = -sizeY; j <= sizeY; ++j) {
        const double y = j * grid->gridDY;
        if (majorShown) {
            SYS_SetColorRGB(major);
            GridLine(at(-halfX, y), at(halfX, y));
        }
        // In dot mode the columns drawn above already fill the cells, so the minor lines along X
        // are left out.
        if (j == sizeY || grid->displayAsDots)
            continue;
        SYS_SetColorRGB(minor);
        for (int k = 1; k <= minorY; ++k)
            GridLine(at(-halfX, y + k * grid->snapDY), at(halfX, y + k * grid->snapDY));
    }
    // The corners follow the step directions, so where an axis was reversed a coordinate of
    // gridBoxMin can be larger than that of gridBoxMax.
    grid->gridBoxMin = at(-halfX, -halfY);
    grid->gridBoxMax = at(halfX, halfY);
}

void CoordSystem::DrawIcon(int mode) {
    if (!gCurrentView)
        return;
    // The grid comes before the test of the active flag, so it is drawn for a switched-off plane
    // too.
    if (gPrefsManager && gPrefsManager->gridGroup && gPrefsManager->gridGroup->gridShown)
        DrawGrid(mode);
    // Erasing carries on with the flag off, so that an icon drawn before the plane was switched
    // off can still be removed.
    if (mode != 0 && !workPlaneActive)
        return;
    RgbColor colour{0, 0, 0};
    if (gPrefsManager && gPrefsManager->colorGroup)
        colour = mode == 1 ? gPrefsManager->colorGroup->foreground : gPrefsManager->colorGroup->background;
    SYS_SetColorRGB(colour);
    SYS_SetPen(mode == 1 ? 1 : 0, 1, 1);
    // A view 800 wide gives a unit of 10, which puts the tip of the X arrow 80 from the origin.
    // Tying the unit to the view's width keeps the icon's share of the window the same at
    // different zooms.
    const double unit = (gCurrentView->viewMax.x - gCurrentView->viewMin.x) * 0.0125;
    Vec3 outline[13];
    for (int i = 0; i < 13; ++i) {
        const Vec3& p = kIconOutline[i];
        outline[i] = localOrigin + (p.x * unit) * worldX + (p.y * unit) * worldY + (p.z * unit) * worldZ;
    }
    DrawPolyline(13, outline, nullptr, 2);
    DrawDirectionArrow(localOrigin, worldZ, 5.0 * unit);
}
