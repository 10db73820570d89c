// The B-spline entity: regeneration by subtype, slopes and handles, point edits, reversal, transforms,
// picking and drawing, the undo snapshot of its data block and its "BSpline" record.
#include "Curves/BSplineEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisCurveJoin.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisTransform.h"
#include "Curves/CurveFit.h"
#include "Drafting/PolylineDrawing.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/EntityRecord.h"
#include "Model/Picking.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysSound.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

// The link kind by which a subtype-6 curve finds the surface it lies on; LinkedSurface searches
// for it.
constexpr int kSurfaceLinkKind = 124;
// Takes the place of the seventh real when a record of version 1 or 2 is read.
constexpr double kDefaultFitTolerance = 0.0005;

// Picks the record layout an older file version can take: 0 and 1 get layout 3, which has no
// degree, knots or weights; 2 to 8 get layout 4, which adds them; 9 and up get layout 5, which
// also carries the display list. WriteData tests this number, not the file version, to decide
// which groups to write.
int16_t BSplineRecordVersion(int fileVersion) {
    if (fileVersion == 0 || fileVersion == 1)
        return 3;
    return fileVersion >= 9 ? 5 : 4;
}

// The fixed part of the undo snapshot; the knots and weights follow it.
struct SnapshotHead {
    // The head is copied byte for byte into the undo block and back, so SnapshotBSplineData and
    // RestoreBSplineData must change together with it. The curve's points are not part of it;
    // RecordUndo records them separately.
    int16_t slopeStart;
    uint8_t hasSlopeStatus;
    uint8_t slopeStatus[2];
    int16_t s[4];
    // Six values of the curve's r array, then r7 in the last slot, the same order the file record
    // uses.
    double r[7];
    uint8_t reverseNormals;
    uint8_t displayMethod;
    int16_t degree;
    // These two counts are the sole record of where the knots end and the weights begin, and the
    // restore checks the block length against them.
    int32_t knotCount;
    int32_t weightCount;
};

// The snapshot the undo list copies; it lives until the next one is taken.
std::vector<uint8_t> gBSplineSnapshot;

// Undo callback that takes the snapshot. The returned pointer leads into the shared buffer, so the
// next capture of any B-spline overwrites it and the block has to be used or copied before then.
// An entity that is not a B-spline gives null and length 0.
const void* CaptureSpline(DrawingEntity* entity, int32_t* length) {
    auto* spline = dynamic_cast<BSplineEntity*>(entity);
    *length = 0;
    if (!spline)
        return nullptr;
    gBSplineSnapshot = SnapshotBSplineData(*spline);
    *length = int32_t(gBSplineSnapshot.size());
    return gBSplineSnapshot.data();
}

// Undo callback that puts a snapshot back. Dependents are marked only when the block was accepted,
// since a refused block leaves the curve unchanged.
void RestoreSpline(DrawingEntity* entity, const void* block, int32_t length) {
    auto* spline = dynamic_cast<BSplineEntity*>(entity);
    if (!spline || !block || length <= 0)
        return;
    if (RestoreBSplineData(*spline, static_cast<const uint8_t*>(block), size_t(length)))
        MarkDependentsDirty(1, spline, 1);
}

// Values of the record read into a copy first, so that a damaged record leaves the curve as it was.
struct ReadBlock {
    // The initial values are what a record without the matching group yields: a layout below 4
    // leaves degree 3 and no knots or weights, and layout 1 leaves both slope status bytes at
    // zero.
    int16_t s[4] = {0, 0, 0, 0};
    int16_t slopeStart = 0;
    double r[7] = {0, 0, 0, 0, 0, 0, 0};
    uint8_t reverseNormals = 0, displayMethod = 0;
    uint8_t status[2] = {0, 0};
    int16_t degree = 3;
    std::vector<double> knots, weights;
};

// Reads a stored count of doubles; false when it is negative or more than the rest of the record can
// hold (each double takes at least eight bytes in either encoding).
bool ReadDoubleArray(FILE* file, int16_t encoding, long recordEnd, std::vector<double>& out) {
    // The count is checked against both the record and the file before the resize, so a damaged
    // count cannot ask for a huge allocation. A recordEnd of 0 means the record's size is unknown,
    // and then the file length alone limits it. Failures while reading the values themselves are
    // left to the caller's failure count.
    const int32_t count = ReadLongValue(file, encoding);
    if (count < 0)
        return false;
    const long here = std::ftell(file);
    // The product is formed in 64 bits because a large 32-bit count times eight would overflow.
    // With 80 bytes left, a count of 10 passes and 11 is refused.
    if (here < 0 || (recordEnd > 0 && int64_t(count) * 8 > int64_t(recordEnd - here)) ||
        int64_t(count) * 8 > int64_t(RemainingFileBytes(file)))
        return false;
    out.resize(size_t(count));
    for (double& v : out)
        v = ReadDoubleValue(file, encoding);
    return true;
}

// The index of the point among the first `count` whose curve parameter is the largest below `u`, or -1
// when none lies before it: a point inserted at `u` goes right after it.
int32_t LastPointBefore(BSplineEntity& curve, const Vec3* points, int32_t count, double u) {
    // Every point is projected on the curve as it stands, so this must run before the point list
    // is changed. With point parameters 0, 0.4 and 1 and u = 0.6 the result is 1, and the caller
    // inserts at index 2.
    int32_t after = -1;
    // Starts below zero so that a first point at parameter 0 still counts as lying before u.
    double best = -1;
    for (int32_t i = 0; i < count; ++i) {
        double ti = 0;
        curve.ClosestPoint(0, points[i], nullptr, nullptr, &ti);
        if (ti < u && ti > best) {
            best = ti;
            after = i;
        }
    }
    return after;
}

} // namespace

// --- Construction ---

BSplineEntity::BSplineEntity() {
    attributes.kind = 17;
    attributes.subtype = 1;
}

// Subtype 3 takes the points as its control points. For the other subtypes copies of the first and
// last point are appended as the two slope points: 5 points give 7 stored. They start with no
// length; for subtype 1, SetDefaultSlopes moves them out once there is a curve to evaluate.
BSplineEntity::BSplineEntity(const Vec3* source, int32_t count, uint8_t subtype) : BSplineEntity() {
    attributes.subtype = subtype;
    if (!source || count <= 0)
        return;
    if (subtype == 3) {
        SetPoints(source, count);
        return;
    }
    std::vector<Vec3> all(source, source + count);
    all.push_back(source[0]);
    all.push_back(source[count - 1]);
    SetPoints(all.data(), int32_t(all.size()));
}

// Makes a control-point curve that keeps its given knots and weights, with s4 telling the rebuild
// to use them. The weights are read one per control point, so w must hold count values. Null
// arrays are skipped, and no kernel edge is built here: the caller has to regenerate.
BSplineEntity::BSplineEntity(int16_t nurbDegree, const Vec3* controlPoints, int32_t count, const double* w,
                             const double* k, int32_t knotCount)
    : BSplineEntity() {
    attributes.subtype = 3;
    s4 = kBSplineUseStoredNurb;
    degree = nurbDegree;
    if (controlPoints && count > 0)
        SetPoints(controlPoints, count);
    if (k && knotCount > 0)
        knots.assign(k, k + knotCount);
    if (w && count > 0)
        weights.assign(w, w + count);
}

BSplineEntity::~BSplineEntity() {
    // The kernel body belongs to this entity and is released with it.
    AcisDeleteBody(this);
}

// Counts the points the curve is defined by, leaving out slope points and handles. Seven stored
// points are 5 for subtype 1, which ends with two slope points, and eight are 4 for subtype 4,
// which stores as many handles as anchors.
int32_t BSplineEntity::DefiningPointCount() const {
    const uint8_t subtype = attributes.subtype;
    if (subtype == 1)
        return std::max(0, pointCount - 2);
    if (subtype == 4)
        return pointCount / 2;
    return pointCount;
}

// --- Slopes and handles ---

void BSplineEntity::InitSlopeStatus() {
    // Finds where the extra points begin from the current point count, so it must run after the
    // points are set: 7 points of subtype 1 give 5, 8 points of subtype 4 give 4. Both statuses
    // return to 0, which lets SetDefaultSlopes place the slope points again.
    slopeStart = int16_t(attributes.subtype == 1 ? pointCount - 2 : pointCount / 2);
    hasSlopeStatus = true;
    slopeStatus[0] = slopeStatus[1] = 0;
}

// Moves each slope point whose status is 0 onto the curve's own end tangent, a third of the end
// leg away: a first leg of 9 puts the start slope point 3 from the first point. It evaluates the
// built curve, so Regenerate calls it after the edge is made. A status of 1 marks a slope set by
// hand and is left alone.
void BSplineEntity::SetDefaultSlopes() {
    if (attributes.subtype != 1 || slopeStart == 0 || !points || pointCount < 4 ||
        slopeStart + 1 >= pointCount)
        return;
    // The index of the first slope point is also the number of through points, so n - 1 is the
    // last through point and n + 1 the end slope point.
    const int32_t n = slopeStart;
    Vec3 p, t;
    if (!slopeStatus[0] && Evaluate(2, 0.0, &p, &t)) {
        Vec3 d;
        ScaleToLength(d, t, PointDistance(points[0], points[1]) / 3.0);
        points[n] = points[0] + d;
    }
    if (!slopeStatus[1] && Evaluate(2, 1.0, &p, &t)) {
        Vec3 d;
        ScaleToLength(d, t, PointDistance(points[n - 1], points[n - 2]) / 3.0);
        points[n + 1] = points[n - 1] + d;
    }
}

// Gives a slope back to automatic placement. The slope point itself does not move until a
// regeneration runs SetDefaultSlopes, so with regenerate false the old position stays for now. An
// index that is neither slope point changes no status.
void BSplineEntity::ClearSlope(int32_t index, bool regenerate) {
    if (!hasSlopeStatus)
        return;
    if (index == slopeStart)
        slopeStatus[0] = 0;
    else if (index == slopeStart + 1)
        slopeStatus[1] = 0;
    if (regenerate)
        Regenerate();
}

// Distance to the nearer neighbour in the stored order, or to the single neighbour at either end
// of the list. Returns 0 for a bad index or fewer than two points.
double BSplineEntity::NeighbourDistance(int32_t i) const {
    if (!points || pointCount < 2 || i < 0 || i >= pointCount)
        return 0;
    if (i == 0)
        return PointDistance(points[0], points[1]);
    if (i == pointCount - 1)
        return PointDistance(points[i], points[i - 1]);
    return std::min(PointDistance(points[i], points[i - 1]), PointDistance(points[i], points[i + 1]));
}

// Subtype 6 has no knots of its own and keeps a face parameter pair per point in that array
// instead. The index k counts from 1: point 3 uses entries 4 and 5. Values of k below 1 are
// ignored.
void BSplineEntity::SetSurfaceParam(int32_t k, double u, double v) {
    if (k < 1)
        return;
    // Pairs are added one point at a time; a pair further on than the next is still given room.
    if (knots.size() < size_t(2 * k))
        knots.resize(size_t(2 * k), 0.0);
    knots[size_t(2 * k - 2)] = u;
    knots[size_t(2 * k - 1)] = v;
}

// Measures the angle at the vertex from the current coordinate system's X axis to the slope point,
// about its Z axis. Without a current system the world axes serve. The result therefore changes
// with the active system even when the curve does not.
static double SlopeAngleAt(const Vec3& vertex, const Vec3& slopePoint) {
    Vec3 x{1, 0, 0}, z{0, 0, 1};
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(x);
        gCurrentCoordSystem->GetZAxis(z);
    }
    return AngleAtVertex(vertex + x, vertex, slopePoint, z);
}

double BSplineEntity::GetStartSlopeAngle() {
    if (slopeStart <= 0 || !points || slopeStart >= pointCount)
        return 0;
    return SlopeAngleAt(points[0], points[slopeStart]);
}

double BSplineEntity::GetEndSlopeAngle() {
    if (slopeStart <= 0 || !points || slopeStart + 1 >= pointCount)
        return 0;
    return SlopeAngleAt(points[slopeStart - 1], points[slopeStart + 1]);
}

// Turns a slope point about its end point and keeps its distance from it, so the strength of the
// slope survives a change of direction. The angle is taken from the same X and Z axes that
// SlopeAngleAt measures with. The curve is not regenerated here.
void BSplineEntity::SetSlopeAngle(int32_t index, double angle) {
    if (slopeStart <= 0 || !points || (index != slopeStart && index != slopeStart + 1) || index >= pointCount)
        return;
    const Vec3 vertex = index == slopeStart ? points[0] : points[slopeStart - 1];
    Vec3 x{1, 0, 0}, z{0, 0, 1};
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(x);
        gCurrentCoordSystem->GetZAxis(z);
    }
    // The length is taken before the point is overwritten. A slope point lying on its end point
    // has length 0, which leaves no room for a direction.
    const double distance = PointDistance(points[index], vertex);
    ::Transform turn;
    MakeRotationAboutLine(Vec3{0, 0, 0}, z, angle, turn);
    Vec3 direction;
    turn.ApplyToPoint(direction, x);
    Vec3 along;
    ScaleToLength(along, direction, distance);
    points[index] = vertex + along;
    // InitSlopeStatus clears both statuses, so it must come before the one for this slope is set.
    // Status 1 then keeps SetDefaultSlopes from replacing the angle at the next regeneration.
    if (!hasSlopeStatus)
        InitSlopeStatus();
    slopeStatus[index - slopeStart] = 1;
}

// Derives a handle for each anchor from a temporary spline through the anchors: the handle follows
// that spline's tangent for half the distance to the nearer neighbour, so neighbours at 4 and 10
// give a handle of length 2. With apply false the curve is left untouched and the result just
// tells whether handles can be made.
int16_t BSplineEntity::BuildHandles(bool apply) {
    // A subtype-4 curve that already has handles passes on its anchors alone; otherwise the old
    // handles would be taken for points of the curve.
    const int32_t n = attributes.subtype == 4 && slopeStart > 0 ? slopeStart : pointCount;
    if (!points || n < 2)
        return 0;
    std::vector<Vec3> anchors(points, points + n);
    BSplineEntity* through = nullptr;
    if (!MakeBSplineThroughPoints(anchors.data(), n, 1, &through) || !through)
        return 0;
    std::vector<Vec3> handles(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        Vec3 nearest, tangent{1, 0, 0};
        double t = 0;
        through->ClosestPoint(0, anchors[size_t(i)], &nearest, &tangent, &t);
        double half = 0;
        if (n >= 2) {
            if (i == 0)
                half = PointDistance(anchors[0], anchors[1]);
            else if (i == n - 1)
                half = PointDistance(anchors[size_t(i)], anchors[size_t(i - 1)]);
            else
                half = std::min(PointDistance(anchors[size_t(i)], anchors[size_t(i - 1)]),
                                PointDistance(anchors[size_t(i)], anchors[size_t(i + 1)]));
        }
        Vec3 d;
        ScaleToLength(d, tangent, half / 2.0);
        handles[size_t(i)] = anchors[size_t(i)] + d;
    }
    through->DeleteThis(1);
    if (apply) {
        // Anchors come first and handles after them in the same order, so the handle of anchor i
        // is at i + n. slopeStart then records n.
        anchors.insert(anchors.end(), handles.begin(), handles.end());
        SetPoints(anchors.data(), int32_t(anchors.size()));
        slopeStart = int16_t(n);
    }
    return 1;
}

// --- Regeneration ---

DrawingEntity* BSplineEntity::LinkedSurface() {
    DrawingEntity* surface = nullptr;
    if (!FindLinkedFrom(links, kSurfaceLinkKind, 1, &surface))
        return nullptr;
    return surface;
}

// Removes the old body and joins new edges from the anchors and handles. With s1 equal to 1 the
// joined result is then replaced by a simplified single curve; when that cannot be made the joined
// one stays and the build still counts as done.
int16_t BSplineEntity::BuildHandleSpline() {
    AcisDeleteBody(this);
    if (!AcisJoinEdges(this))
        return 0;
    if (s1 != 1)
        return 1;
    CurveEntity* simple = nullptr;
    if (SimplifyCurve(this, &simple, 0) && simple) {
        AcisCopyEntityTo(simple, this, 0);
        simple->DeleteThis(1);
    }
    return 1;
}

// Rebuilds a curve sketched on a face. The stored parameter pairs are evaluated on the face as it
// is now, so the points follow a changed surface; then a spline is made through them and projected
// on the face. When the projection fails, the unprojected spline becomes the curve.
int16_t BSplineEntity::RegenerateOnSurface() {
    DrawingEntity* surface = LinkedSurface();
    if (!surface || !points)
        return 0;
    // The face id is held in the first real, so it passes through the record and the undo block
    // with the other reals.
    const int32_t faceId = int32_t(r[0]);
    const int32_t pairs = int32_t(knots.size() / 2);
    // Points without a parameter pair, and points whose pair cannot be evaluated, keep their
    // stored position.
    for (int32_t i = 0; i < pointCount && i < pairs; ++i) {
        Vec3 onFace, normal;
        if (AcisEvalEntityFace(surface, faceId, knots[size_t(2 * i)], knots[size_t(2 * i + 1)], onFace,
                               normal))
            points[i] = onFace;
    }
    if (pointCount < 2)
        return 0;
    // With s1 equal to 1 the curve is closed: the last point is forced onto the first, since
    // evaluating two separate pairs need not give exactly equal points.
    if (s1 == 1)
        points[pointCount - 1] = points[0];
    BSplineEntity* through = nullptr;
    if (!MakeBSplineThroughPoints(points, pointCount, 1, &through) || !through)
        return 0;
    // Makes the closed curve smooth where it meets itself by giving the end the same slope vector
    // as the start. With the first point at (0,0,0) and its slope point at (1,2,0), the end slope
    // point lands at the end point plus (1,2,0). Both statuses are set first, or the regeneration
    // would put the default slopes back.
    if (s1 == 1 && through->points && through->slopeStart > 0) {
        through->slopeStatus[0] = through->slopeStatus[1] = 1;
        const Vec3 start = through->points[through->slopeStart];
        const Vec3 first = through->points[0];
        through->points[through->slopeStart + 1] = through->points[through->slopeStart - 1] + (start - first);
        through->Regenerate();
    }
    CurveEntity* projected = nullptr;
    if (AcisProjectCurveToFace(through, surface, faceId, &projected) && projected) {
        AcisCopyEntityTo(projected, this, 0);
        projected->DeleteThis(1);
    } else {
        AcisCopyEntityTo(through, this, 0);
    }
    through->DeleteThis(1);
    return AcisGetEntity(this) ? 1 : 0;
}

// Brings the inputs up to date, builds the edge by subtype, then refreshes what hangs on it. The
// order matters: slopes, snap points, display geometry and extents are all taken from the new
// edge. A failed input returns 0 at once, while a failed build also sets bit 0 of displayMethod,
// which keeps Draw from trying again at each redraw.
int16_t BSplineEntity::Regenerate() {
    if (!RegenerateInputs(this))
        return 0;
    int16_t built = 0;
    switch (attributes.subtype) {
    case 4:
        built = BuildHandleSpline();
        break;
    case 6:
        built = RegenerateOnSurface();
        break;
    default:
        // A curve with no slope data yet, or one whose slopeStart was reset to 0 as ReadData does
        // for the first layout, gets its slope indexes before the edge is built.
        if (attributes.subtype != 3 && (!hasSlopeStatus || slopeStart == 0))
            InitSlopeStatus();
        built = AcisRebuildCurveEdge(this);
        break;
    }
    if (!built) {
        displayMethod |= 1;
        return 0;
    }
    if (attributes.subtype != 3)
        SetDefaultSlopes();
    // A rebuild started by Draw just restores missing display data, so dependents are not made to
    // regenerate for it.
    if (s4 != kBSplineDrawRegen)
        MarkDependentsDirty(0, this, 1);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    RegenGeometry(1, 0, 0);
    UpdateExtents(17);
    attributes.dirty = 0;
    return 1;
}

void BSplineEntity::RegenGeometry(int mode, int arg1, int arg2) {
    // A handle spline that has points but no kernel body is joined here, before the base class
    // needs the edge. Four points are the least it can have: two anchors and their handles.
    if (attributes.subtype == 4 && !kernelEntity && points && pointCount >= 4)
        AcisJoinEdges(this);
    // A curve sketched on a face keeps no edge in the file: read back, it is laid on its face again.
    if (attributes.subtype == 6 && !kernelEntity && points && pointCount >= 2)
        RegenerateOnSurface();
    CurveEntity::RegenGeometry(mode, arg1, arg2);
}

// Display resolution grows with the point count once there are more than 100 points: level 2 gives
// 50 for a small curve and 1000 for 200 points. Level 4 multiplies from the start, so 39 points
// give 3900.
int16_t BSplineEntity::GetResolutionValue() {
    const int32_t n = pointCount;
    int32_t value = 10;
    switch (attributes.resolutionLevel) {
    case 1:
        value = n > 100 ? n : 25;
        break;
    case 2:
        value = n > 100 ? 5 * n : 50;
        break;
    case 3:
        value = n > 100 ? 10 * n : 75;
        break;
    case 4:
        value = 100 * n;
        break;
    case 5:
        value = n > 100 ? 20 * n : 100;
        break;
    default:
        break;
    }
    // Zero, negative and large products all become 3998, which also keeps the result within 16
    // bits. At level 4 this starts with 40 points, whose product is 4000.
    if (value <= 0 || value >= 4000)
        value = 3998;
    return int16_t(value);
}

// --- Drawing and picking ---

void BSplineEntity::Draw(int mode) {
    // Display points are made on demand. The cheap way is tried first, from the edge at hand; a
    // full regeneration follows when that gave nothing and the last build is not marked as failed.
    if (!floatPoints || floatPointCount == 0) {
        if (points && pointCount > 0) {
            RegenGeometry(1, 0, 0);
            UpdateExtents(17);
            if ((!floatPoints || floatPointCount == 0) && !(displayMethod & 1)) {
                // s4 is borrowed as a signal to Regenerate that the drawing asked for it, and it
                // must be put back because it is saved with the curve.
                const int16_t saved = s4;
                s4 = kBSplineDrawRegen;
                Regenerate();
                s4 = saved;
            }
        }
    }
    if (floatPoints && floatPointCount > 0)
        DrawingEntity::Draw(mode);
    // Shows the defining frame: slope lines at both ends for subtype 1, the control polygon for
    // subtype 3, and a line from each anchor to its handle for subtype 4.
    if ((attributes.displayFlags & 1) && points && pointCount > 0) {
        int penMode = mode == 4 ? 0 : mode;
        if (mode == 1 && attributes.selected)
            penMode = 10;
        SetEntityDrawPen(this, penMode, nullptr);
        auto line = [](Vec3 a, Vec3 b) {
            Vec3 pair[2] = {a, b};
            DrawPolyline(2, pair, nullptr, 2);
        };
        switch (attributes.subtype) {
        case 1:
            if (slopeStart > 0 && slopeStart + 1 < pointCount) {
                line(points[0], points[slopeStart]);
                line(points[slopeStart - 1], points[slopeStart + 1]);
            }
            break;
        case 3:
            if (pointCount > 1)
                DrawPolyline(pointCount, points, nullptr, 2);
            break;
        case 4:
            for (int32_t i = 0; i + pointCount / 2 < pointCount && i < pointCount / 2; ++i)
                line(points[i], points[i + pointCount / 2]);
            break;
        default:
            break;
        }
    }
    if (attributes.displayFlags & 2)
        DrawCurvatureComb(mode);
    if (attributes.displayFlags & 4)
        DrawParameterMarks(mode);
}

// Limits the base class test to the points that may be picked now by lowering pointCount during
// the call. This works because the extra points are stored last: with controls hidden, subtype 1
// loses its two slope points and subtype 4 its handles.
int16_t BSplineEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    const bool controls = attributes.displayFlags & 1;
    const int32_t savedCount = pointCount;
    int32_t offered = pointCount;
    switch (attributes.subtype) {
    case 1:
        offered = controls ? pointCount : DefiningPointCount();
        break;
    case 3:
        offered = controls ? pointCount : std::min<int32_t>(pointCount, 1);
        break;
    case 4:
        offered = controls ? pointCount : pointCount / 2;
        break;
    case 6:
        break;
    default:
        offered = 0;
        break;
    }
    pointCount = offered;
    int16_t hit = DrawingEntity::PickTest(request, box, record);
    // The count must be restored before anything else uses the curve, whether or not there was a
    // hit.
    pointCount = savedCount;
    // A control-point spline with its points hidden still offers its last point, at its own index.
    if (!hit && attributes.subtype == 3 && !controls && points && savedCount > 1) {
        // The base test is given a list of one point that begins at the last control point. Its
        // hit index 0 is then turned into the real one, so for 6 points the record says 5.
        Vec3* savedPoints = points;
        points = savedPoints + savedCount - 1;
        pointCount = 1;
        hit = DrawingEntity::PickTest(request, box, record);
        points = savedPoints;
        pointCount = savedCount;
        if (hit && record && !record->hitItems.empty() && record->hitItems[0] == 0)
            record->hitItems[0] = savedCount - 1;
    }
    return hit;
}

// --- Edits ---

int16_t BSplineEntity::Reverse(int16_t mode) {
    // Mode 1 is handled by the base class; mode 0 reverses the defining points here and rebuilds
    // the curve from them.
    if (mode == 1)
        return CurveEntity::Reverse(1);
    if (mode != 0 || !points || pointCount < 2)
        return 0;
    switch (attributes.subtype) {
    case 3:
        std::reverse(points, points + pointCount);
        break;
    case 4: {
        const int32_t n = pointCount / 2;
        // A handle points in the direction of travel, so reversing mirrors it through its anchor:
        // anchor 5 with handle 7 gets handle 3. This has to happen while anchors and handles still
        // share the same order; both halves are reversed afterwards.
        for (int32_t i = 0; i < n; ++i)
            points[n + i] = 2.0 * points[i] - points[n + i];
        std::reverse(points, points + n);
        std::reverse(points + n, points + 2 * n);
        break;
    }
    default: {
        const int32_t n = pointCount - 2;
        if (n < 2)
            return 0;
        // The through points are turned round and the slope points change ends, then each is
        // mirrored through its new end. Along a line with points 0 and 10 and slope points 3 and
        // 12, the result is 10 and 0 with slope points 8 and -3. The statuses change ends too, so
        // a slope set by hand stays with its point.
        std::reverse(points, points + n);
        std::swap(points[n], points[n + 1]);
        points[n] = points[0] - (points[n] - points[0]);
        points[n + 1] = points[n - 1] - (points[n + 1] - points[n - 1]);
        std::swap(slopeStatus[0], slopeStatus[1]);
        break;
    }
    }
    return Regenerate();
}

// Adds a defining point where it fits in the order along the curve and regenerates. Subtypes 1 and
// 4 find the place by curve parameter and refuse a point that coincides with a defining one;
// subtype 3 finds it by the nearest leg of the control polygon. Returns 0 when nothing was added.
int16_t BSplineEntity::InsertPoint(const Vec3& p) {
    if (!points)
        return 0;
    const uint8_t subtype = attributes.subtype;
    std::vector<Vec3> all(points, points + pointCount);
    if (subtype == 1) {
        const int32_t n = pointCount - 2;
        if (n < 2)
            return 0;
        for (int32_t i = 0; i < n; ++i)
            if (PointsCoincide(all[size_t(i)], p))
                return 0;
        double u = 0;
        ClosestPoint(0, p, nullptr, nullptr, &u);
        // A point that projects at or beyond an end becomes the new end point; otherwise it goes
        // after the last through point that lies before it.
        u = std::clamp(u, 0.0, 1.0);
        int32_t at = 0;
        if (u <= 0)
            at = 0;
        else if (u >= 1)
            at = n;
        else {
            const int32_t after = LastPointBefore(*this, all.data(), n, u);
            at = after + 1;
        }
        all.insert(all.begin() + at, p);
        SetPoints(all.data(), int32_t(all.size()));
        // The slope points have moved up by one with the insertion, so slopeStart must follow
        // before the rebuild: 3 through points become 4 and the slopes sit at 4 and 5.
        slopeStart = int16_t(n + 1);
        if (!hasSlopeStatus)
            InitSlopeStatus();
        // A new end point makes the slope of the old end meaningless, so that end returns to
        // automatic placement.
        if (at == 0)
            slopeStatus[0] = 0;
        if (at == n)
            slopeStatus[1] = 0;
        Regenerate();
        return 1;
    }
    if (subtype == 3) {
        if (pointCount < 2)
            return 0;
        // Looks for the leg with the nearest foot of the perpendicular, skipping legs where the
        // foot falls outside. For control points (0,0), (10,0), (10,10) and p at (4,1), the first
        // leg matches at distance 1 and p goes in at index 1. When no leg matches, p extends the
        // nearer end.
        double best = 10000000.0;
        int32_t leg = -1;
        for (int32_t i = 0; i + 1 < pointCount; ++i) {
            Vec3 foot;
            const double t = ProjectPointToLine(p, all[size_t(i)], all[size_t(i + 1)], foot);
            if (t < 0 || t > 1)
                continue;
            const double d = PointDistance(p, foot);
            if (d < best) {
                best = d;
                leg = i;
            }
        }
        if (leg >= 0)
            all.insert(all.begin() + leg + 1, p);
        else if (PointDistance(p, all.front()) < PointDistance(p, all.back()))
            all.insert(all.begin(), p);
        else
            all.push_back(p);
        SetPoints(all.data(), int32_t(all.size()));
        // Stored knots and weights belong to the old number of control points, so the curve stops
        // asking for them.
        s4 = 0;
        Regenerate();
        return 1;
    }
    if (subtype == 4) {
        const int32_t n = pointCount / 2;
        if (n < 2)
            return 0;
        for (int32_t i = 0; i < n; ++i)
            if (PointsCoincide(all[size_t(i)], p))
                return 0;
        double u = 0;
        Vec3 tangent{1, 0, 0};
        ClosestPoint(0, p, nullptr, &tangent, &u);
        int32_t at = 0;
        double d = 0;
        if (u <= 0) {
            at = 0;
            d = PointDistance(p, all[0]);
        } else if (u >= 1) {
            at = n;
            d = PointDistance(p, all[size_t(n - 1)]);
        } else {
            const int32_t after = LastPointBefore(*this, all.data(), n, u);
            // An inner position with no anchor before it gives no place to insert, and the curve
            // is left as it was.
            if (after < 0)
                return 0;
            at = after + 1;
            d = std::min(PointDistance(p, all[size_t(after)]),
                         at < n ? PointDistance(p, all[size_t(at)]) : PointDistance(p, all[size_t(after)]));
        }
        Vec3 along;
        // The new handle follows the curve's tangent for a fifth of the distance to the nearer
        // neighbouring anchor, so 10 gives 2, which keeps the shape change local.
        ScaleToLength(along, tangent, 0.2 * d);
        std::vector<Vec3> anchors(all.begin(), all.begin() + n),
            handles(all.begin() + n, all.begin() + 2 * n);
        anchors.insert(anchors.begin() + at, p);
        // Anchor and handle go in at the same index of their own lists; joining the lists
        // afterwards keeps the handle of anchor i at i + n.
        handles.insert(handles.begin() + at, p + along);
        anchors.insert(anchors.end(), handles.begin(), handles.end());
        SetPoints(anchors.data(), int32_t(anchors.size()));
        slopeStart = int16_t(n + 1);
        Regenerate();
        return 1;
    }
    return 0;
}

int16_t BSplineEntity::DeletePoint(const Vec3& p) {
    if (!points)
        return 0;
    std::vector<Vec3> all(points, points + pointCount);
    switch (attributes.subtype) {
    case 1: {
        const int32_t n = pointCount - 2;
        // Five stored points are three through points and two slope points, the least from which
        // one can go and still leave a curve between two points.
        if (pointCount < 5)
            return 0;
        for (int32_t i = 0; i < n; ++i) {
            if (!PointsCoincide(all[size_t(i)], p))
                continue;
            all.erase(all.begin() + i);
            if (!hasSlopeStatus)
                InitSlopeStatus();
            // Removing an end point makes its neighbour the new end, whose slope has to be found
            // afresh.
            if (i == 0)
                slopeStatus[0] = 0;
            if (i == n - 1)
                slopeStatus[1] = 0;
            SetPoints(all.data(), int32_t(all.size()));
            slopeStart = int16_t(n - 1);
            Regenerate();
            return 1;
        }
        return 0;
    }
    case 3: {
        // A control list of three distinct points is stored as four with the middle one doubled.
        // Such a curve has none to spare, so a doubled list needs five points before one may be
        // removed.
        const bool doubled = pointCount > 2 && PointsCoincide(all[1], all[2]);
        if (pointCount < (doubled ? 5 : 4))
            return 0;
        std::vector<Vec3> kept;
        for (const Vec3& q : all)
            if (!PointsCoincide(q, p))
                kept.push_back(q);
        if (kept.size() == all.size())
            return 0;
        // Three remaining points are brought back to four by doubling the middle one, since a
        // cubic needs at least four control points: a, b, c becomes a, b, b, c. Fewer than three
        // cancels the deletion.
        if (kept.size() <= 3) {
            if (kept.size() < 3)
                return 0;
            kept = {kept[0], kept[1], kept[1], kept[2]};
        }
        SetPoints(kept.data(), int32_t(kept.size()));
        s4 = 0;
        Regenerate();
        return 1;
    }
    case 4: {
        const int32_t n = pointCount / 2;
        if (pointCount < 6)
            return 0;
        std::vector<Vec3> anchors, handles;
        for (int32_t i = 0; i < n; ++i) {
            // Picking either the anchor or its handle removes the pair, so both halves stay
            // equally long.
            if (PointsCoincide(all[size_t(i)], p) || PointsCoincide(all[size_t(n + i)], p))
                continue;
            anchors.push_back(all[size_t(i)]);
            handles.push_back(all[size_t(n + i)]);
        }
        // Fewer than two anchors left would make no curve: nothing is removed.
        if (int32_t(anchors.size()) == n || anchors.size() < 2)
            return 0;
        const int32_t left = int32_t(anchors.size());
        anchors.insert(anchors.end(), handles.begin(), handles.end());
        SetPoints(anchors.data(), int32_t(anchors.size()));
        slopeStart = int16_t(left);
        Regenerate();
        return 1;
    }
    default:
        return 0;
    }
}

// --- Transforms and copies ---

void BSplineEntity::PlaceOnSurface(int32_t index, const Vec3& offset) {
    DrawingEntity* surface = LinkedSurface();
    Vec3 on;
    double u = 0, v = 0;
    int32_t faceId = int32_t(r[0]);
    if (surface && AcisPickEntity(surface, points[index], on, &u, &v, &faceId)) {
        points[index] = on;
        if (size_t(2 * index + 1) < knots.size()) {
            knots[size_t(2 * index)] = u;
            knots[size_t(2 * index + 1)] = v;
        }
        return;
    }
    points[index] = points[index] - offset;
}

// Mode 1 with marked vertices moves just those points by the translation part of the matrix. In
// all other cases the whole curve is transformed. Both ways end in a regeneration.
void BSplineEntity::Transform(int mode, const ::Transform& t, void*) {
    if (mode == 1 && vertexMarkCount > 0 && points && pointCount > 0) {
        const Vec3 d{t.m[3][0], t.m[3][1], t.m[3][2]};
        // A slope point or handle that is itself marked is moved on its own turn, so its anchor
        // must not carry it along as well, or a move of 2 would become 4.
        auto marked = [&](int32_t k) {
            for (int32_t i = 0; i < vertexMarkCount; ++i)
                if (vertexMarks[i].vertex == k)
                    return true;
            return false;
        };
        const uint8_t subtype = attributes.subtype;
        for (int32_t i = 0; i < vertexMarkCount; ++i) {
            const int32_t k = vertexMarks[i].vertex;
            if (k < 0 || k >= pointCount)
                continue;
            points[k] = points[k] + d;
            if (subtype == 6) {
                PlaceOnSurface(k, d);
                continue;
            }
            if (subtype == 1 && slopeStart > 0 && slopeStart + 1 < pointCount) {
                // Dragging a slope point makes it a slope set by hand. Dragging an end point takes
                // its slope point with it, which keeps the direction and length of the slope.
                if (k >= slopeStart) {
                    if (!hasSlopeStatus)
                        InitSlopeStatus();
                    slopeStatus[std::min(k - slopeStart, 1)] = 1;
                } else if (k == 0 && !marked(slopeStart)) {
                    points[slopeStart] = points[slopeStart] + d;
                } else if (k == slopeStart - 1 && !marked(slopeStart + 1)) {
                    points[slopeStart + 1] = points[slopeStart + 1] + d;
                }
            }
            if (subtype == 4) {
                const int32_t n = pointCount / 2;
                if (k < n && !marked(k + n))
                    points[k + n] = points[k + n] + d;
            }
        }
        Regenerate();
        MarkDependentsDirty(0, this, 1);
        return;
    }
    if (points && pointCount > 0) {
        TransformPoints(pointCount, points, t);
        if (attributes.subtype == 6) {
            // After the transform the points may be off the face, and their stored parameters are
            // out of date until each is placed again.
            for (int32_t i = 0; i < pointCount; ++i)
                PlaceOnSurface(i, Vec3{0, 0, 0});
        }
    }
    if (AcisGetEntity(this))
        AcisTransformEntity(this, t);
    Regenerate();
    // Regenerate marks dependents when it succeeds; here they are marked even after a failed
    // rebuild, except in mode 3.
    if (mode != 3)
        MarkDependentsDirty(0, this, 1);
}

// Copies the points and the data block, not the kernel body. The Transform call at the end runs
// even without a given transform, because its regeneration is what builds the copy's own edge.
// Attributes are copied before it, since it chooses its steps by subtype. Null when memory runs
// out.
DrawingEntity* BSplineEntity::Duplicate(const ::Transform* transform) {
    auto* copy = new (std::nothrow) BSplineEntity;
    if (!copy)
        return nullptr;
    copy->SetPoints(points, pointCount);
    const std::vector<uint8_t> block = SnapshotBSplineData(*this);
    RestoreBSplineData(*copy, block.data(), block.size());
    copy->regenerationFlag = regenerationFlag;
    copy->attributes.CopyWithNewId(&attributes);
    ::Transform identity;
    copy->Transform(2, transform ? *transform : identity, nullptr);
    return copy;
}

// --- Undo ---

std::vector<uint8_t> SnapshotBSplineData(const BSplineEntity& spline) {
    SnapshotHead head{};
    head.slopeStart = spline.slopeStart;
    head.hasSlopeStatus = spline.hasSlopeStatus ? 1 : 0;
    head.slopeStatus[0] = spline.slopeStatus[0];
    head.slopeStatus[1] = spline.slopeStatus[1];
    head.s[0] = spline.s1, head.s[1] = spline.s2, head.s[2] = spline.s3, head.s[3] = spline.s4;
    std::copy(spline.r, spline.r + 6, head.r);
    head.r[6] = spline.r7;
    head.reverseNormals = spline.reverseNormals;
    head.displayMethod = spline.displayMethod;
    head.degree = spline.degree;
    head.knotCount = int32_t(spline.knots.size());
    head.weightCount = int32_t(spline.weights.size());
    // The block is the head, then all knots, then all weights with nothing between them. Empty
    // arrays add no bytes.
    std::vector<uint8_t> block(sizeof head + (spline.knots.size() + spline.weights.size()) * sizeof(double));
    std::memcpy(block.data(), &head, sizeof head);
    uint8_t* at = block.data() + sizeof head;
    if (!spline.knots.empty())
        std::memcpy(at, spline.knots.data(), spline.knots.size() * sizeof(double));
    at += spline.knots.size() * sizeof(double);
    if (!spline.weights.empty())
        std::memcpy(at, spline.weights.data(), spline.weights.size() * sizeof(double));
    return block;
}

// Accepts a block when its length agrees exactly with the counts in its head, and checks this
// before changing any field, so a refused block leaves the curve as it was. The curve is marked
// dirty but not rebuilt here. The points are not touched.
bool RestoreBSplineData(BSplineEntity& spline, const uint8_t* block, size_t length) {
    SnapshotHead head;
    if (!block || length < sizeof head)
        return false;
    std::memcpy(&head, block, sizeof head);
    if (head.knotCount < 0 || head.weightCount < 0 ||
        length != sizeof head + (size_t(head.knotCount) + size_t(head.weightCount)) * sizeof(double))
        return false;
    spline.slopeStart = head.slopeStart;
    spline.hasSlopeStatus = head.hasSlopeStatus != 0;
    spline.slopeStatus[0] = head.slopeStatus[0];
    spline.slopeStatus[1] = head.slopeStatus[1];
    spline.s1 = head.s[0], spline.s2 = head.s[1], spline.s3 = head.s[2], spline.s4 = head.s[3];
    std::copy(head.r, head.r + 6, spline.r);
    spline.r7 = head.r[6];
    spline.reverseNormals = head.reverseNormals;
    spline.displayMethod = head.displayMethod;
    spline.degree = head.degree;
    const auto* values = reinterpret_cast<const double*>(block + sizeof head);
    // Values are copied bytewise because the block comes as plain bytes and need not be aligned
    // for doubles.
    std::vector<double> k(size_t(head.knotCount)), w(size_t(head.weightCount));
    if (!k.empty())
        std::memcpy(k.data(), values, k.size() * sizeof(double));
    if (!w.empty())
        std::memcpy(w.data(), block + sizeof head + k.size() * sizeof(double), w.size() * sizeof(double));
    spline.knots.swap(k);
    spline.weights.swap(w);
    spline.attributes.dirty = 1;
    return true;
}

// Kinds 2 and 7 record the data block and the points as two items, since the block holds no
// points. Kind 5 and those from 8 up record nothing; the rest go to the base class.
void BSplineEntity::RecordUndo(int itemKind, intptr_t mode) {
    if (itemKind == 2 || itemKind == 7) {
        if (!gUndoList)
            return;
        int32_t length = 0;
        const void* block = CaptureSpline(this, &length);
        gUndoList->RecordData(this, block, length, RestoreSpline, CaptureSpline);
        gUndoList->RecordPoints(this);
        return;
    }
    if (itemKind == 5 || itemKind >= 8)
        return;
    CurveEntity::RecordUndo(itemKind, mode);
}

// --- Record ---

int16_t BSplineEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    const int16_t version = BSplineRecordVersion(fileVersion);
    // The start position is kept so that EndSizedRecord can complete the record's size once its
    // length is known.
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, version);
    WriteValueGroupStart(file, encoding, u"BSpline");
    WriteValueGroupStart(file, encoding, u"S1..S4,SlopeStart");
    for (int16_t v : {s1, s2, s3, s4, slopeStart})
        WriteShortValue(file, encoding, v);
    WriteValueGroupEnd(file, encoding);
    WriteValueGroupStart(file, encoding, u"R1..R7");
    for (double v : r)
        WriteDoubleValue(file, encoding, v);
    WriteDoubleValue(file, encoding, r7);
    WriteValueGroupEnd(file, encoding);
    WriteValueGroupStart(file, encoding, u"ReverseNormals, DisplayMethod, Surfaces Ptr");
    WriteByteValue(file, encoding, reverseNormals);
    WriteByteValue(file, encoding, displayMethod);
    WriteValueGroupEnd(file, encoding);
    WriteValueGroupStart(file, encoding, u"Slope Status");
    // Two status bytes are written even for a curve without slopes, as zeros, so the layout does
    // not depend on the subtype.
    const bool status = hasSlopeStatus && attributes.subtype != 3;
    WriteByteValue(file, encoding, status ? slopeStatus[0] : 0);
    WriteByteValue(file, encoding, status ? slopeStatus[1] : 0);
    WriteValueGroupEnd(file, encoding);
    if (version >= 4) {
        WriteValueGroupStart(file, encoding, u"More nurb data...");
        WriteShortValue(file, encoding, degree);
        WriteLongValue(file, encoding, int32_t(knots.size()));
        for (double v : knots)
            WriteDoubleValue(file, encoding, v);
        WriteLongValue(file, encoding, int32_t(weights.size()));
        for (double v : weights)
            WriteDoubleValue(file, encoding, v);
        WriteValueGroupEnd(file, encoding);
    }
    if (version >= 5)
        WriteDisplayList(file, encoding, fileVersion);
    WriteValueGroupEnd(file, encoding);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

// Reads the block into a local copy and checks for failures before assigning the fields. The
// curve's subtype and points must already be in place, because the first layout sizes its status
// list by the point count and the slope status depends on the subtype.
int16_t BSplineEntity::ReadData(FILE* file, int16_t encoding) {
    if (!file)
        return kRecordFailed;
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // Read failures are counted globally, so the count at the start is the reference; any
    // difference later means this record could not be read in full.
    const uint32_t failures = ValueReadFailureCount();
    const long start = std::ftell(file);
    const int32_t size = ReadRecordSize(file, encoding);
    const int16_t version = ReadShortValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    if (version < 1 || version > 5)
        return kRecordNotThis;
    const long recordEnd = size > 0 && start >= 0 ? start + long(size) : 0;
    ReadBlock read;
    ReadValueGroupStart(file, encoding);
    ReadValueGroupStart(file, encoding);
    for (int16_t& v : read.s)
        v = ReadShortValue(file, encoding);
    read.slopeStart = ReadShortValue(file, encoding);
    ReadValueGroupEnd(file, encoding);
    ReadValueGroupStart(file, encoding);
    for (double& v : read.r)
        v = ReadDoubleValue(file, encoding);
    ReadValueGroupEnd(file, encoding);
    // The seventh real is still read, to keep the file position right, and then replaced by the
    // default.
    if (version <= 2)
        read.r[6] = kDefaultFitTolerance;
    ReadValueGroupStart(file, encoding);
    read.reverseNormals = ReadByteValue(file, encoding);
    read.displayMethod = ReadByteValue(file, encoding);
    ReadValueGroupEnd(file, encoding);
    ReadValueGroupStart(file, encoding);
    if (version >= 2) {
        read.status[0] = ReadByteValue(file, encoding);
        read.status[1] = ReadByteValue(file, encoding);
    } else {
        // The first layout has one byte for each pair of points. They are read past without being
        // kept, so that the next group starts in the right place.
        for (int32_t i = 0; i < pointCount / 2; ++i)
            ReadByteValue(file, encoding);
    }
    ReadValueGroupEnd(file, encoding);
    if (version >= 4) {
        ReadValueGroupStart(file, encoding);
        read.degree = ReadShortValue(file, encoding);
        // Failures are tested before each array as well, because a count read from a damaged
        // record must not be used.
        if (ValueReadFailureCount() != failures || !ReadDoubleArray(file, encoding, recordEnd, read.knots) ||
            ValueReadFailureCount() != failures || !ReadDoubleArray(file, encoding, recordEnd, read.weights))
            return kRecordFailed;
        ReadValueGroupEnd(file, encoding);
    }
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    if (version >= 5) {
        const int16_t list = ReadDisplayList(file, encoding);
        if (list == kRecordFailed || list == kRecordNotThis)
            return kRecordFailed;
    }
    ReadValueGroupEnd(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;

    s1 = read.s[0], s2 = read.s[1], s3 = read.s[2], s4 = read.s[3];
    slopeStart = read.slopeStart;
    std::copy(read.r, read.r + 6, r);
    r7 = read.r[6];
    reverseNormals = read.reverseNormals;
    displayMethod = read.displayMethod;
    // Control-point curves have no slopes. For the others the status is taken as present, which
    // keeps Regenerate from clearing it unless slopeStart is 0.
    hasSlopeStatus = attributes.subtype != 3;
    slopeStatus[0] = hasSlopeStatus && version >= 2 ? read.status[0] : 0;
    slopeStatus[1] = hasSlopeStatus && version >= 2 ? read.status[1] : 0;
    degree = read.degree;
    knots.swap(read.knots);
    weights.swap(read.weights);
    if (version == 1) {
        // The first layout kept one status byte per handle: the curve keeps its through points and gets
        // two fresh slope points.
        const int32_t count = pointCount / 2 + 2;
        // With 10 stored points there are 5 through points, so 7 are kept and the last two become
        // slope points. Setting slopeStart to 0 makes the regeneration work out the indexes again.
        if (points && count <= pointCount)
            pointCount = count;
        slopeStart = 0;
        Regenerate();
    }
    return kRecordDone;
}
