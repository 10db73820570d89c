// The spline entity: automatic slopes from circle tangents, cutting a segment by de Casteljau for the
// parts, breaks, trims and point edits, transforms, picking and drawing of the handles, the undo record
// of the slope records and the "Spline" record.
#include "Curves/SplineEntity.h"

#include "AcisGEI/AcisCrv.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveGeometry.h"
#include "Drafting/PolylineDrawing.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityList.h"
#include "Model/EntityRecord.h"
#include "Model/Regeneration.h"
#include "Model/SnapManager.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

Vec3 Lerp(const Vec3& a, const Vec3& b, double t) {
    return a + t * (b - a);
}

// The vector at the length; one shorter than 1e-14 unchanged.
Vec3 AtLength(const Vec3& v, double length) {
    Vec3 out;
    ScaleToLength(out, v, length);
    return out;
}

// The undo snapshot of the slope records: one byte and one double each, packed.
std::vector<uint8_t> gSplineSnapshot;

// The block lives in one shared buffer that the next capture overwrites, so the returned pointer
// is good only until then. Each record takes nine bytes, so three slopes give a 27-byte block; an
// entity that is not a spline gives length 0.
const void* CaptureSlopes(DrawingEntity* entity, int32_t* length) {
    auto* spline = dynamic_cast<SplineEntity*>(entity);
    gSplineSnapshot.clear();
    if (spline) {
        gSplineSnapshot.resize(spline->slopes.size() * (1 + sizeof(double)));
        uint8_t* at = gSplineSnapshot.data();
        for (const SlopeRecord& r : spline->slopes) {
            *at++ = r.status;
            // The double follows a single status byte and is therefore unaligned in the block,
            // which is why it is copied bytewise here and in RestoreSlopeRecords.
            std::memcpy(at, &r.length, sizeof(double));
            at += sizeof(double);
        }
    }
    *length = int32_t(gSplineSnapshot.size());
    return gSplineSnapshot.data();
}

int16_t SplineRecordVersion(int fileVersion) {
    return fileVersion > 8 ? 2 : 1;
}

} // namespace

// --- Free helpers ---

Vec3 SplineIncomingControlPoint(const Vec3& p, const Vec3& h, double length) {
    // Only the direction of the handle matters here, not its distance. With p = (10, 0), h = (12,
    // 0) and length 3 the result is (7, 0), so both sides of a through point share one tangent
    // line while their lengths stay independent.
    const Vec3 d = h - p;
    if (d.Length() < 1e-14)
        return p - d;
    return p - length * UnitVector(d);
}

// Crossing the plane normal with the radius to Q gives a tangent that runs in the order A, B, C.
// For A = (1, 0), B = (0, 1), C = (-1, 0) the cross product points along +Z, the centre is the
// origin and the tangent at B is (-1, 0).
Vec3 CircleTangentAtPoint(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& q) {
    const Vec3 cross = Cross(c - b, a - b);
    Vec3 centre;
    // The length test comes first because a nearly zero cross product has no usable unit vector;
    // the B - A answer then still gives straight runs of points a direction.
    if (cross.Length() < 1e-14 || ArePointsCollinear(a, b, c) ||
        !CircumcircleInPlane(UnitVector(cross), a, b, c, &centre, nullptr))
        return b - a;
    return Cross(UnitVector(cross), q - centre);
}

// The first half has the control points b0, l01, l012, point and the second half point, l123, l23,
// b3. For (0,0), (0,4), (4,4), (4,0) at t = 0.5 the cut gives l01 = (0,2), l012 = (1,3), point =
// (2,3), l123 = (3,3) and l23 = (4,2).
BezierCut SplitCubicBezier(const Vec3 b[4], double t) {
    BezierCut cut;
    cut.l01 = Lerp(b[0], b[1], t);
    const Vec3 l12 = Lerp(b[1], b[2], t);
    cut.l23 = Lerp(b[2], b[3], t);
    cut.l012 = Lerp(cut.l01, l12, t);
    cut.l123 = Lerp(l12, cut.l23, t);
    cut.point = Lerp(cut.l012, cut.l123, t);
    return cut;
}

void RestoreSlopeRecords(DrawingEntity* entity, const void* block, int32_t length) {
    auto* spline = dynamic_cast<SplineEntity*>(entity);
    const int32_t each = int32_t(1 + sizeof(double));
    // A block that is not a whole number of nine-byte records is ignored entirely, so the spline
    // never ends up with a partly read list.
    if (!spline || !block || length < 0 || length % each != 0)
        return;
    std::vector<SlopeRecord> records(size_t(length / each));
    const auto* at = static_cast<const uint8_t*>(block);
    for (SlopeRecord& r : records) {
        r.status = *at++;
        std::memcpy(&r.length, at, sizeof(double));
        at += sizeof(double);
    }
    spline->slopes.swap(records);
    // The edge still has the shape of the old slopes after the swap; the flag marks the entity as
    // changed, since nothing is regenerated here.
    spline->attributes.dirty = 1;
}

CurveEntity* SimplifyCurveEntity(CurveEntity* curve) {
    CurveEntity* out = nullptr;
    if (!curve || !SimplifyCurve(curve, &out, 0))
        return nullptr;
    return out;
}

void DrawDashedLine(const Vec3& a, const Vec3& b) {
    DrawDashedSegment(a, b);
}

// --- Construction and slopes ---

SplineEntity::SplineEntity() {
    // Subtype 3 is the one for which Regenerate recomputes automatic slopes, so a new spline
    // starts out with that behaviour.
    attributes.kind = 12;
    attributes.subtype = 3;
}

// Only the through half of the array is written. The handles must be filled in afterwards, by the
// caller as TakePart does, or for automatic slopes by the next regeneration of a subtype 3 spline.
// Without through points the array stays as it is and just the records are replaced.
void SplineEntity::SetThroughPoints(int32_t n, const Vec3* through, const SlopeRecord* records) {
    if (n < 0)
        n = 0;
    if (through) {
        SetPoints(nullptr, 2 * n);
        if (points && pointCount == 2 * n)
            std::copy(through, through + n, points);
    }
    slopes.assign(size_t(n), SlopeRecord{});
    if (records)
        std::copy(records, records + n, slopes.begin());
}

// Leaves bare directions, not positions, in the handle slots of the automatic points. UpdateSlopes
// must run straight after it to turn them into absolute handles; explicit handles are skipped by
// both and stay positions throughout.
void SplineEntity::ComputeSlopeDirections() {
    const int32_t n = ThroughCount();
    const Vec3* p = points;
    Vec3* h = points + n;
    for (int32_t i = 0; i < n; ++i) {
        if (slopes[size_t(i)].status != kSlopeAutomatic)
            continue;
        // Two points define no circle, so both ends take the chord direction.
        if (n == 2)
            h[i] = p[1] - p[0];
        else if (i == 0)
            h[i] = CircleTangentAtPoint(p[0], p[1], p[2], p[0]);
        else if (i == n - 1)
            h[i] = CircleTangentAtPoint(p[n - 3], p[n - 2], p[n - 1], p[n - 1]);
        else
            h[i] = CircleTangentAtPoint(p[i - 1], p[i], p[i + 1], p[i]);
    }
}

int32_t SplineEntity::UpdateSlopes(int16_t mode, SlopeRecord* records) {
    const int32_t n = ThroughCount();
    // Records that do not match the through points one to one are left alone, because the loops
    // below index both lists together.
    if (slopes.empty() || int32_t(slopes.size()) != n || !points)
        return 0;
    if (mode == 2) {
        if (records)
            std::copy(slopes.begin(), slopes.end(), records);
        return n;
    }
    if (mode != 1)
        return n;
    // For automatic points at x = 0, 4 and 12 on a line the handles land at 1, 6 and 14 and the
    // incoming lengths become 0, 1 and 2: a quarter of the distance to the neighbour on each side.
    ComputeSlopeDirections();
    slopes[0].length = 0;
    const Vec3* p = points;
    Vec3* h = points + n;
    for (int32_t i = 0; i < n; ++i) {
        if (slopes[size_t(i)].status != kSlopeAutomatic)
            continue;
        if (i > 0)
            slopes[size_t(i)].length = 0.25 * PointDistance(p[i], p[i - 1]);
        // The last point has no following segment, so its handle, which no segment uses as a
        // control point, takes its reach from the segment before it.
        const double reach = i < n - 1 ? PointDistance(p[i + 1], p[i]) : PointDistance(p[i], p[i - 1]);
        h[i] = p[i] + AtLength(h[i], 0.25 * reach);
    }
    return n;
}

// Looks at the first segment's handle and chord alone, so a result of 1 does not say that the
// whole spline is planar. The output is filled in either case, and a null output just asks for the
// answer.
int16_t SplineEntity::GetPlaneNormal(Vec3* out) const {
    Vec3 z{0, 0, 1};
    if (gCurrentCoordSystem)
        gCurrentCoordSystem->GetZAxis(z);
    const int32_t n = ThroughCount();
    if (n >= 2) {
        const Vec3 c = Cross(points[n] - points[0], points[1] - points[0]);
        if (c.Length() >= 1e-14) {
            if (out)
                *out = UnitVector(c);
            return 1;
        }
    }
    if (out)
        *out = z;
    return 0;
}

// --- Segments and parts ---

void SplineEntity::SegmentControlPoints(int32_t k, Vec3 out[4]) const {
    const int32_t n = ThroughCount();
    const Vec3* p = points;
    const Vec3* h = points + n;
    out[0] = p[k];
    out[1] = h[k];
    // The incoming control point is not stored; it is derived from the next point's handle
    // direction and record length. Moving a handle therefore also turns the segment before its
    // point.
    out[2] = SplineIncomingControlPoint(p[k + 1], h[k + 1],
                                        slopes.size() > size_t(k + 1) ? slopes[size_t(k + 1)].length : 0);
    out[3] = p[k + 1];
}

// Each segment covers an equal share of the parameter range, whatever its length. With five
// through points and u = 0.6 the share is 0.25, the segment is 2 and the local parameter is (0.6 -
// 0.5) / 0.25 = 0.4.
void SplineEntity::ParamToSegment(double u, double* localT, int16_t* segment) {
    const int32_t n = ThroughCount();
    int32_t k = 0;
    double t = 0;
    if (n < 2) {
        k = 0, t = 0;
    } else if (u < 0.0001) {
        k = 0, t = 0;
    } else if (u > 0.999) {
        k = n - 2, t = 1.0;
    } else {
        const double span = 1.0 / (n - 1);
        // Limited to the last segment, so that rounding cannot give an index whose end point lies
        // past the through points.
        k = std::min<int32_t>(int32_t(u * (n - 1)), n - 2);
        t = (u - k * span) / ((k + 1) * span - k * span);
        // Local values within 0.001 of a segment end snap to it exactly, which lets InsertPoint
        // recognise an existing through point by comparing with 0 and 1.
        if (t > 0.999)
            t = 1.0;
        else if (t < 0.001)
            t = 0;
    }
    if (localT)
        *localT = t;
    if (segment)
        *segment = int16_t(k);
}

// The segment pointer must not be null, as the index is read back through it, and callers make
// sure beforehand that there are at least two through points.
BezierCut SplineEntity::CutAt(double u, int16_t* segment) {
    double t = 0;
    ParamToSegment(u, &t, segment);
    Vec3 control[4];
    SegmentControlPoints(*segment, control);
    // The parts meet at the cut point of the segment itself, so that they keep the curve exactly.
    return SplitCubicBezier(control, t);
}

bool SplineEntity::FirstPart(double u, std::vector<Vec3>& through, std::vector<Vec3>& handles,
                             std::vector<SlopeRecord>& records) {
    const int32_t n = ThroughCount();
    if (n < 2 || int32_t(slopes.size()) != n)
        return false;
    int16_t k = 0;
    const BezierCut cut = CutAt(u, &k);
    const Vec3 s = cut.point;
    through.assign(points, points + k + 1);
    handles.assign(points + n, points + n + k + 1);
    records.assign(slopes.begin(), slopes.begin() + k + 1);
    // The cut keeps the shape: pk leaves towards L01, and S comes in from L012.
    handles[size_t(k)] = cut.l01;
    through.push_back(s);
    // The handle is L012 mirrored through S. Together with the incoming length stored below,
    // SplineIncomingControlPoint then gives back L012 as the third control point of the last
    // segment.
    handles.push_back(s + (s - cut.l012));
    records.push_back(SlopeRecord{kSlopeExplicit, PointDistance(s, cut.l012)});
    // All slopes become explicit, otherwise the next regeneration would fit new circle tangents to
    // the shortened list of points and change the shape.
    for (SlopeRecord& r : records)
        r.status = kSlopeExplicit;
    return true;
}

bool SplineEntity::SecondPart(double u, std::vector<Vec3>& through, std::vector<Vec3>& handles,
                              std::vector<SlopeRecord>& records) {
    const int32_t n = ThroughCount();
    if (n < 2 || int32_t(slopes.size()) != n)
        return false;
    int16_t k = 0;
    const BezierCut cut = CutAt(u, &k);
    const Vec3 s = cut.point;
    through.assign(1, s);
    handles.assign(1, cut.l123);
    // S is now the first through point and has no incoming segment, so its length is 0.
    records.assign(1, SlopeRecord{kSlopeExplicit, 0});
    through.insert(through.end(), points + k + 1, points + n);
    handles.insert(handles.end(), points + n + k + 1, points + 2 * n);
    records.insert(records.end(), slopes.begin() + k + 1, slopes.end());
    // Only the incoming length of the next point shrinks to the cut segment's; its handle keeps
    // its place and so the direction of the tangent. Index 1 exists because at least the last
    // through point follows S.
    records[1].length = PointDistance(cut.l23, points[k + 1]);
    for (SlopeRecord& r : records)
        r.status = kSlopeExplicit;
    return true;
}

void SplineEntity::TakePart(const std::vector<Vec3>& through, const std::vector<Vec3>& handles,
                            const std::vector<SlopeRecord>& records) {
    const int32_t n = int32_t(through.size());
    // The handles are copied after this call because it gives the array its new size of twice the
    // through count.
    SetThroughPoints(n, through.data(), records.data());
    if (points && pointCount == 2 * n)
        std::copy(handles.begin(), handles.end(), points + n);
    attributes.subtype = 3;
}

int16_t SplineEntity::TrimToPoint(const Vec3* point, int16_t end) {
    if (!point)
        return 0;
    double u = 0;
    ClosestPoint(0, *point, nullptr, nullptr, &u);
    std::vector<Vec3> through, handles;
    std::vector<SlopeRecord> records;
    // The part is built in separate lists, so every refusal below leaves the spline's own points
    // and slopes untouched.
    const bool made =
        end == 2 ? FirstPart(u, through, handles, records) : SecondPart(u, through, handles, records);
    if (!made || through.size() < 2)
        return 0;
    // A trim at the kept end would leave a curve of no length: the spline stays as it was.
    bool apart = false;
    for (const Vec3& p : through)
        apart = apart || !PointsCoincide(p, through[0]);
    if (!apart)
        return 0;
    TakePart(through, handles, records);
    Regenerate();
    return 1;
}

// The spline itself is not changed; the two pieces are handed over through the globals. These are
// cleared first, so a caller finds null in both after a failed break.
void SplineEntity::BreakAtPoint(int16_t, double u, const Vec3*) {
    gBreakFirstCurve = nullptr;
    gBreakSecondCurve = nullptr;
    std::vector<Vec3> through[2], handles[2];
    std::vector<SlopeRecord> records[2];
    // Both parts are computed before either entity is made, so a failure never leaves a single
    // piece in the drawing.
    if (!FirstPart(u, through[0], handles[0], records[0]) ||
        !SecondPart(u, through[1], handles[1], records[1]))
        return;
    CurveEntity** results[2] = {&gBreakFirstCurve, &gBreakSecondCurve};
    for (int i = 0; i < 2; ++i) {
        auto* piece = new SplineEntity;
        if (gDrawing)
            gDrawing->AddEntity(piece);
        piece->TakePart(through[i], handles[i], records[i]);
        piece->Regenerate();
        piece->attributes.lineAttributes = attributes.lineAttributes;
        *results[i] = piece;
    }
}

void SplineEntity::InsertPoint(const Vec3& point) {
    const int32_t n = ThroughCount();
    if (n < 2 || int32_t(slopes.size()) != n)
        return;
    double u = 0, t = 0;
    int16_t k = 0;
    ClosestPoint(0, point, nullptr, nullptr, &u);
    ParamToSegment(u, &t, &k);
    // At a segment end the new point would coincide with an existing through point and make a
    // segment of no length.
    if (t <= 0 || t >= 1)
        return;
    Vec3 control[4];
    SegmentControlPoints(k, control);
    const BezierCut cut = SplitCubicBezier(control, t);
    // Storage sized to the spline, however long it is.
    std::vector<Vec3> through(points, points + n), handles(points + n, points + 2 * n);
    std::vector<SlopeRecord> records(slopes);
    // Both ends of the cut segment become explicit, so that regeneration keeps the shortened
    // handles instead of computing automatic ones over them.
    records[size_t(k)].status = kSlopeExplicit;
    handles[size_t(k)] = cut.l01;
    records[size_t(k + 1)] = SlopeRecord{kSlopeExplicit, PointDistance(points[k + 1], cut.l23)};
    through.insert(through.begin() + k + 1, cut.point);
    handles.insert(handles.begin() + k + 1, cut.l123);
    records.insert(records.begin() + k + 1, SlopeRecord{kSlopeExplicit, PointDistance(cut.point, cut.l012)});
    // TakePart sets subtype 3, so the spline's own subtype is saved and put back before
    // Regenerate, which depends on it.
    const uint8_t subtype = attributes.subtype;
    TakePart(through, handles, records);
    attributes.subtype = subtype;
    Regenerate();
}

void SplineEntity::RemovePoint(const Vec3& point) {
    const int32_t n = ThroughCount();
    // Two through points are the least that make a segment.
    if (n <= 2 || int32_t(slopes.size()) != n)
        return;
    for (int32_t i = 0; i < n; ++i) {
        if (!PointsCoincide(points[i], point))
            continue;
        std::vector<Vec3> through(points, points + n), handles(points + n, points + 2 * n);
        std::vector<SlopeRecord> records(slopes);
        through.erase(through.begin() + i);
        handles.erase(handles.begin() + i);
        records.erase(records.begin() + i);
        const uint8_t subtype = attributes.subtype;
        // The remaining records keep their status, so in a subtype 3 spline the automatic
        // neighbours get tangents fitted to the new sequence of points, while explicit ones keep
        // their handles.
        TakePart(through, handles, records);
        attributes.subtype = subtype;
        Regenerate();
        return;
    }
}

// --- Regeneration and display ---

int16_t SplineEntity::Regenerate() {
    if (!RegenerateInputs(this))
        return 0;
    // The slopes must be current before the edge is rebuilt, since the segments take their inner
    // control points from the handles and lengths.
    if (attributes.subtype == 3)
        UpdateSlopes(1, nullptr);
    if (!AcisRebuildCurveEdge(this))
        return 0;
    return FinishRegeneration();
}

void SplineEntity::Draw(int mode) {
    const int32_t n = ThroughCount();
    // Display bit 1 shows the handles, bit 2 the curvature comb and bit 4 the parameter marks;
    // they are independent of each other.
    if ((attributes.displayFlags & 1) && points && n > 0) {
        int penMode = mode == 4 ? 0 : mode;
        if (mode == 1 && attributes.selected)
            penMode = 10;
        SetEntityDrawPen(this, penMode, nullptr);
        for (int32_t i = 0; i < n; ++i) {
            DrawDashedLine(points[i], points[n + i]);
            DrawPointDiamond(points[n + i], 1);
        }
    }
    if (attributes.displayFlags & 2)
        DrawCurvatureComb(mode);
    if (attributes.displayFlags & 4)
        DrawParameterMarks(mode);
    DrawingEntity::Draw(mode);
}

int16_t SplineEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    const int32_t saved = pointCount;
    // Hides the handles by halving the count for the duration of the base test, as they occupy the
    // second half of the array. While it is halved ThroughCount is wrong too, so the saved count
    // must be put back before anything else uses the spline.
    if (!(attributes.displayFlags & 1))
        pointCount = ThroughCount();
    const int16_t hit = DrawingEntity::PickTest(request, box, record);
    pointCount = saved;
    return hit;
}

// --- Transformation and copies ---

void SplineEntity::Transform(int mode, const ::Transform& t, void*) {
    // With no vertices marked there is nothing for a vertex move to act on, so the transform
    // applies to the whole spline.
    if (vertexMarkCount == 0 || !points || pointCount == 0)
        mode = 2;
    const int32_t n = ThroughCount();
    if (mode == 1) {
        // A vertex move uses only the translation row of the matrix; rotation and scale in it are
        // ignored.
        const Vec3 d{t.m[3][0], t.m[3][1], t.m[3][2]};
        const uint8_t s = attributes.subtype;
        for (int32_t i = 0; i < vertexMarkCount; ++i) {
            const int32_t v = vertexMarks[i].vertex;
            if (v < 0 || v >= pointCount)
                continue;
            points[v] = points[v] + d;
            // An explicit slope keeps its offset from the point it belongs to.
            if (v < n && (s == 3 || s == 5) && size_t(v) < slopes.size() &&
                slopes[size_t(v)].status == kSlopeExplicit)
                points[n + v] = points[n + v] + d;
        }
    } else if ((mode == 2 || mode == 3) && points && pointCount > 0) {
        // Through points and handles are both positions in the one array, so they are transformed
        // together.
        TransformPoints(pointCount, points, t);
    }
    Regenerate();
    if (mode != 3)
        MarkDependentsDirty(0, this, 1);
}

DrawingEntity* SplineEntity::Duplicate(const ::Transform* transform) {
    auto* copy = new (std::nothrow) SplineEntity;
    if (!copy)
        return nullptr;
    copy->attributes.subtype = attributes.subtype;
    copy->SetPoints(points, pointCount);
    if (transform && copy->points)
        TransformPoints(copy->pointCount, copy->points, *transform);
    // The slopes must be in place before Regenerate, because UpdateSlopes does nothing when their
    // number differs from the through points.
    copy->slopes = slopes;
    copy->attributes.CopyWithNewId(&attributes);
    copy->Regenerate();
    return copy;
}

CurveEntity* SplineEntity::ProjectOntoPlane(const Vec3* origin, const Vec3* normal, int16_t reportErrors) {
    if (!origin || !normal)
        return nullptr;
    Vec3 own{0, 0, 1};
    GetEntityNormal(this, &own);
    // Between parallel planes the projection is a plain shift, so handles and incoming lengths
    // remain valid and the result can stay a spline. The limit allows about 0.08 degrees of tilt
    // and assumes unit normals; all other cases go to the general projection.
    if (IsCurvePlanar(this) && std::fabs(Dot(own, *normal)) > 0.999999 && points) {
        auto* copy = new SplineEntity;
        copy->SetPoints(points, pointCount);
        // The point is passed as a temporary copy because the same element also receives the
        // result.
        for (int32_t i = 0; i < copy->pointCount; ++i)
            ProjectPointToPlane(copy->points[i], Vec3(copy->points[i]), *normal, *origin);
        copy->slopes = slopes;
        copy->attributes.subtype = 3;
        copy->Regenerate();
        return copy;
    }
    return CurveEntity::ProjectOntoPlane(origin, normal, reportErrors);
}

void SplineEntity::RecordUndo(int itemKind, intptr_t mode) {
    if (itemKind == 2 || itemKind == 7) {
        if (!gUndoList)
            return;
        int32_t length = 0;
        const void* block = CaptureSlopes(this, &length);
        gUndoList->RecordData(this, block, length, RestoreSlopeRecords, CaptureSlopes);
        gUndoList->RecordPoints(this);
        return;
    }
    // Kind 5 and those above 7 record nothing for a spline; the remaining kinds are left to the
    // base class.
    if (itemKind == 5 || itemKind > 7)
        return;
    CurveEntity::RecordUndo(itemKind, mode);
}

// --- Record ---

int16_t SplineEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    const int16_t version = SplineRecordVersion(fileVersion);
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, version);
    WriteValueGroupStart(file, encoding, u"Spline");
    WriteValueGroupStart(file, encoding, u"Slopes");
    for (int32_t i = 0; i < ThroughCount(); ++i) {
        // A through point without a record is written with the default slope. The group holds no
        // count, and ReadData expects exactly one record per through point.
        const SlopeRecord r = size_t(i) < slopes.size() ? slopes[size_t(i)] : SlopeRecord{};
        WriteByteValue(file, encoding, r.status);
        WriteDoubleValue(file, encoding, r.length);
    }
    WriteValueGroupEnd(file, encoding);
    if (version >= 2)
        WriteDisplayList(file, encoding, fileVersion);
    WriteValueGroupEnd(file, encoding);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t SplineEntity::ReadData(FILE* file, int16_t encoding) {
    int16_t version = 0;
    long recordEnd = 0;
    const int16_t head = ReadCurveRecordHead(file, encoding, &version, &recordEnd);
    if (head != kRecordDone)
        return head;
    if (version != 1 && version != 2)
        return kRecordNotThis;
    // The failure count is compared with this starting value after each group of reads, so the
    // single reads need no checks of their own.
    const uint32_t failures = ValueReadFailureCount();
    // The slope records are sized from the through points the vertex array holds: a count that cannot
    // be through points and handles is a damaged record.
    if (pointCount < 4 || pointCount % 2 != 0)
        return kRecordFailed;
    const int32_t n = pointCount / 2;
    const long here = std::ftell(file);
    // Checked before the list is allocated, at nine bytes a slope: 1000 through points need 9000
    // bytes left in both the record and the file. A damaged count thus cannot cause a huge
    // allocation.
    if (here < 0 || (recordEnd > 0 && int64_t(n) * 9 > int64_t(recordEnd - here)) ||
        int64_t(n) * 9 > int64_t(RemainingFileBytes(file)))
        return kRecordFailed;
    std::vector<SlopeRecord> read(static_cast<size_t>(n));
    ReadValueGroupStart(file, encoding);
    ReadValueGroupStart(file, encoding);
    for (SlopeRecord& r : read) {
        r.status = ReadByteValue(file, encoding);
        r.length = ReadDoubleValue(file, encoding);
    }
    ReadValueGroupEnd(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    if (version >= 2) {
        const int16_t list = ReadDisplayList(file, encoding);
        if (list == kRecordFailed || list == kRecordNotThis)
            return kRecordFailed;
    }
    ReadValueGroupEnd(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    // The entity's slopes are replaced only once every read has succeeded; a failed record leaves
    // them as they were.
    slopes.swap(read);
    // A longer record from a newer writer is passed over to its end.
    if (recordEnd > 0 && std::ftell(file) < recordEnd &&
        recordEnd - std::ftell(file) <= long(RemainingFileBytes(file)))
        std::fseek(file, recordEnd, SEEK_SET);
    return kRecordDone;
}
