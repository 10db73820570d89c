// The infinite plane: its record, symbol, frame, picking, editing and the rebuilds of the older subtypes.
#include "Solids/InfinitePlaneEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisSrf.h"
#include "AcisGEI/AcisTransform.h"
#include "Curves/CurveEntity.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Drafting/PolylineDrawing.h"
#include "Files/FileValues.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Memory.h"
#include "Foundation/Transform.h"
#include "Foundation/Units.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/Picking.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Solids/SurfaceRegenerate.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The curve-body hits of subtype 53 kept at most.
constexpr int kMostPlaneHits = 75;

// WriteData puts this at the head of the record, and ReadData turns away a record with another
// number, so a change of layout needs both methods changed together.
constexpr int16_t kPlaneRecordVersion = 1;
constexpr int kTransposeLinkKind = 21;
constexpr int kPatchLinkKind = 43;
constexpr int kMaxTransposed = 49;
constexpr int kMaxPatchLinks = 100;
// The patch's sampled curves: five along u written into links 5-9, ten along v into links 10-19.
constexpr int kPatchLinksUsed = 19;

// The undo snapshot of the data record.
struct PlaneRecord {
    Vec3 normal;
    double parameter1, parameter2, tolerance;
    uint8_t flagByte;
};
// One buffer shared by all planes: each capture overwrites the last, so the pointer CapturePlane
// returns describes its plane only until the next call.
PlaneRecord gCaptured;

const void* CapturePlane(DrawingEntity* entity) {
    auto* plane = static_cast<InfinitePlaneEntity*>(entity);
    // The record is handed on as raw bytes of its full size, so the padding after flagByte is
    // cleared too and has a definite value.
    std::memset(&gCaptured, 0, sizeof gCaptured);
    gCaptured.normal = plane->normal;
    gCaptured.parameter1 = plane->parameter1, gCaptured.parameter2 = plane->parameter2;
    gCaptured.tolerance = plane->tolerance, gCaptured.flagByte = plane->flagByte;
    return &gCaptured;
}

void RestorePlane(DrawingEntity* entity, const void* data, int32_t length) {
    auto* plane = dynamic_cast<InfinitePlaneEntity*>(entity);
    // The bytes are used only when their length matches the struct exactly; a wrong entity type,
    // null data or another length leaves the plane untouched.
    if (!plane || !data || length != int32_t(sizeof(PlaneRecord)))
        return;
    PlaneRecord saved;
    std::memcpy(&saved, data, sizeof saved);
    plane->normal = saved.normal;
    plane->parameter1 = saved.parameter1, plane->parameter2 = saved.parameter2;
    plane->tolerance = saved.tolerance, plane->flagByte = saved.flagByte;
    // What was built for display came from the values just replaced, so it is dropped. The pointer
    // is cleared after the free because the destructor frees it again.
    plane->displayDataFlag = 0;
    FreeBlock(plane->displayBlock);
    plane->displayBlock = nullptr;
    MarkDependentsDirty(1, plane, 1);
}

// Grows the box in place to take in p. fmin and fmax pass over a NaN operand, so a NaN coordinate
// leaves its side of the box as it was.
void Widen(const Vec3& p, Vec3& minimum, Vec3& maximum) {
    minimum.x = std::fmin(minimum.x, p.x), maximum.x = std::fmax(maximum.x, p.x);
    minimum.y = std::fmin(minimum.y, p.y), maximum.y = std::fmax(maximum.y, p.y);
    minimum.z = std::fmin(minimum.z, p.z), maximum.z = std::fmax(maximum.z, p.z);
}

// The linked entities of a kind in ordinal order, at most limit of them.
std::vector<DrawingEntity*> LinkedInOrder(const DrawingEntity* entity, int kind, int limit) {
    std::vector<DrawingEntity*> found;
    DrawingEntity* linked = nullptr;
    // The next ordinal is the number found so far plus one, so the search ends at the first gap
    // and found[k] is always the entity at ordinal k + 1.
    while (int(found.size()) < limit && FindLinkedTo(entity->links, kind, int(found.size()) + 1, &linked) &&
           linked)
        found.push_back(linked);
    return found;
}

void RedrawLinked(DrawingEntity* entity) {
    // The state is read once, before the rebuild, so that the two Display calls stay paired even
    // if Regenerate changes whether the entity can be picked.
    const bool pickable = entity->IsPickable(false);
    if (pickable)
        entity->Display(0);
    entity->Regenerate();
    if (pickable)
        entity->Display(1);
}

// A curve's point at t, a reversed curve at 1 - t.
bool CurvePoint(DrawingEntity* curve, bool reversed, double t, Vec3& out) {
    // A linked entity may be of any type; one that is not a curve gives false here instead of
    // being evaluated. For a reversed curve t = 0.25 is evaluated at 0.75.
    auto* c = dynamic_cast<CurveEntity*>(curve);
    return c && c->Evaluate(1, reversed ? 1.0 - t : t, &out, nullptr) != 0;
}

// The projection, slice, planar section or curve-body intersection of subtypes 50 to 53, run only on
// inputs that carry a parametric grid. Nothing keeps the results.
void RunDerivedOperation(InfinitePlaneEntity* plane) {
    // Gives null for a missing link, which HasParametricGrid accepts and answers with false, so
    // the cases below need no null test of their own for gridded inputs.
    auto input = [plane](int kind, int n) {
        DrawingEntity* entity = nullptr;
        FindLinkedFrom(plane->links, kind, n, &entity);
        return entity;
    };
    auto gridded = [&](int kind, int n) { return InfinitePlaneEntity::HasParametricGrid(input(kind, n)); };
    DynArray results;
    switch (plane->attributes.subtype) {
    case 50:
        if (gridded(40, 2)) {
            const double direction[3] = {plane->normal.x, plane->normal.y, plane->normal.z};
            ProjectLinkedCurve(plane, direction, &results);
        }
        break;
    case 51:
        if (gridded(36, 1) && gridded(36, 2))
            SliceLinkedBodies(plane, &results);
        break;
    case 52: {
        // The first input here is the cutting plane, which is tested by its subtype; only the
        // second input has to carry a grid.
        DrawingEntity* first = input(37, 1);
        if (first && first->Kind() == kInfinitePlaneKind &&
            first->attributes.subtype == kInfinitePlaneSymbol && gridded(37, 2))
            SectionLinkedBody(plane, &results);
        break;
    }
    case 53:
        if (gridded(38, 2))
            IntersectLinkedCurveAndBody(plane, kMostPlaneHits, &results);
        break;
    default:
        break;
    }
    // The entities made by the operation are in no other list here, so this function has to delete
    // them; empty slots are skipped.
    for (int i = 0; i < results.GetCount(); ++i)
        if (auto* made = static_cast<DrawingEntity*>(results.At(i)))
            made->DeleteThis(1);
}

} // namespace

// Held in the unit of the preferences, not in inches: the constructor converts it, so a change
// affects only planes made afterwards.
double gInfinitePlaneTolerance = 0.001;

InfinitePlaneEntity::InfinitePlaneEntity() {
    attributes.kind = kInfinitePlaneKind;
    attributes.subtype = 0;
    attributes.lineAttributes.SetStartArrowFlag(false);
    attributes.lineAttributes.SetEndArrowFlag(false);
    // Unit 1 stands in when the preferences or their units group do not exist yet.
    const int16_t unit = gPrefsManager && gPrefsManager->unitsGroup ? gPrefsManager->unitsGroup->unit : 1;
    tolerance = UnitToInches(gInfinitePlaneTolerance, unit);
}

InfinitePlaneEntity::~InfinitePlaneEntity() {
    FreeBlock(displayBlock);
    if (body)
        AcisDeleteBody(this);
    ownerWord = 0;
}

// --- The record ---

int16_t InfinitePlaneEntity::WriteData(FILE* file, int16_t encoding, int) {
    // The start position has to reach EndSizedRecord, which closes the record after the last
    // value. The values between must keep the order in which ReadData takes them.
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, kPlaneRecordVersion);
    normal.Write(file, encoding);
    // Four unused shorts hold their place in the layout; ReadData reads and discards the same
    // four.
    for (int i = 0; i < 4; ++i)
        WriteShortValue(file, encoding, 0);
    WriteDoubleValue(file, encoding, parameter1);
    WriteDoubleValue(file, encoding, parameter2);
    WriteDoubleValue(file, encoding, tolerance);
    WriteByteValue(file, encoding, flagByte);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t InfinitePlaneEntity::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The single reads are not checked one by one. The failure count is noted here and compared
    // after the last value, so one test covers the whole record.
    const uint32_t failures = ValueReadFailureCount();
    ReadRecordSize(file, encoding);
    if (ReadShortValue(file, encoding) != kPlaneRecordVersion)
        return kRecordNotThis;
    // Everything is read into a local record first, and the plane's own fields are assigned only
    // after the failure test, so a broken record leaves the plane as it was.
    PlaneRecord read{};
    read.normal = normal;
    read.normal.Read(file, encoding);
    for (int i = 0; i < 4; ++i)
        ReadShortValue(file, encoding);
    read.parameter1 = ReadDoubleValue(file, encoding);
    read.parameter2 = ReadDoubleValue(file, encoding);
    read.tolerance = ReadDoubleValue(file, encoding);
    read.flagByte = ReadByteValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    normal = read.normal;
    parameter1 = read.parameter1, parameter2 = read.parameter2, tolerance = read.tolerance;
    flagByte = read.flagByte;
    return kRecordDone;
}

void InfinitePlaneEntity::RecordUndo(int itemKind, intptr_t mode) {
    // The common items are handled first; of the remaining kinds only 7 is recorded here, and
    // without an undo list nothing is.
    if (RecordCommonUndoItem(this, itemKind, mode) || !gUndoList || itemKind != 7)
        return;
    gUndoList->RecordData(this, CapturePlane(this), int32_t(sizeof(PlaneRecord)), RestorePlane, CapturePlane);
    // PlaneRecord holds no points, so they are recorded beside it; without this an undo would
    // bring back the normal but not the position.
    gUndoList->RecordPoints(this);
}

// --- Symbol and extents ---

double InfinitePlaneEntity::SymbolSize() {
    // The size is the view-plane length of ten screen units, so symbols keep their size on the
    // screen at any zoom. Without a view it is 1.
    if (!gCurrentView)
        return 1.0;
    Vec3 a{0, 0, 0}, b{0, 0, 0};
    gCurrentView->ScreenToViewPlane(0, 0, &a.x, &a.y, &a.z);
    gCurrentView->ScreenToViewPlane(0, 10, &b.x, &b.y, &b.z);
    // Only the distance within the view plane counts, so any depth is removed from both points.
    a.z = b.z = 0;
    return PointDistance(a, b);
}

int16_t InfinitePlaneEntity::GetSymbol(const InfinitePlaneEntity* plane, Vec3* corners) {
    if (!plane || !corners || plane->pointCount < 1 || !plane->points)
        return 0;
    Vec3 a, b;
    // Two axes across the normal are scaled to s, which makes a square of side 2s around the first
    // point. With s = 2, the origin at zero and axes along x and y, the corners are (-2, 2), (2,
    // 2), (2, -2) and (-2, -2).
    MakePerpendicularAxes(plane->normal, a, b);
    const double s = SymbolSize();
    a = s * UnitVector(a), b = s * UnitVector(b);
    const Vec3& o = plane->points[0];
    corners[0] = o - a + b;
    corners[1] = o + a + b;
    corners[2] = o + a - b;
    corners[3] = o - a - b;
    // The first corner is repeated so that a five-point polyline closes the square; the caller's
    // array must therefore hold five points.
    corners[4] = corners[0];
    return 1;
}

bool InfinitePlaneEntity::HasParametricGrid(const DrawingEntity* plane) {
    if (!plane || plane->Kind() != kInfinitePlaneKind)
        return false;
    // The subtypes listed can be evaluated over u and v from 0 to 1. This test guards
    // EvaluateGrid, RegenGeometry and the derived operations, so a new gridded subtype has to be
    // added here.
    switch (plane->attributes.subtype) {
    case 11:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 20:
    case 21:
    case 24:
        return true;
    default:
        return false;
    }
}

int16_t InfinitePlaneEntity::EvaluateGrid(DrawingEntity* plane, double u, double v, Vec3* point) {
    if (!HasParametricGrid(plane) || !point)
        return 0;
    return AcisEvalFaceAtParam(plane, u, v, point, nullptr, 0);
}

void InfinitePlaneEntity::AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) {
    if (pointCount < 1 || !points)
        return;
    // Only the symbol and the frame add points; for any other subtype the list stays empty and the
    // box is left alone.
    std::vector<Vec3> reach;
    const double s = SymbolSize();
    if (attributes.subtype == kInfinitePlaneSymbol) {
        Vec3 corners[5];
        GetSymbol(this, corners);
        reach.assign(corners, corners + 5);
        // Reaches a tenth beyond the arrow that Draw makes with length s, to leave room around its
        // tip.
        reach.push_back(points[0] + 1.1 * s * UnitVector(normal));
    } else if (attributes.subtype == kInfinitePlaneFrame && pointCount >= 3) {
        reach.push_back(points[0]);
        // The three axes reach 6s from the origin whatever the distance of their points, matching
        // the arrows in Draw.
        reach.push_back(points[0] + 6 * s * UnitVector(points[1] - points[0]));
        reach.push_back(points[0] + 6 * s * UnitVector(points[2] - points[0]));
        reach.push_back(points[0] + 6 * s * UnitVector(normal));
    }
    // Mode 2 keeps the points in model coordinates; in other modes they are projected first, if
    // there is a view, so the box is then in view coordinates.
    if (mode != 2 && gCurrentView && !reach.empty())
        gCurrentView->ProjectPoints(int(reach.size()), reach.data());
    for (const Vec3& p : reach)
        Widen(p, minimum, maximum);
}

// --- Display ---

void InfinitePlaneEntity::RegenGeometry(int, int, int) {
    if (!HasParametricGrid(this))
        return;
    const int level = attributes.resolutionLevel;
    // Samples per side by resolution level: 20 for 2, 30 for 3 and 5, 40 for 4 and 10 for the
    // rest.
    const int n = level == 2 ? 20 : level == 3 || level == 5 ? 30 : level == 4 ? 40 : 10;
    std::vector<Vec3> set;
    set.reserve(size_t(4 * (n + 1) + 1));
    // The set is one flat list that Draw decodes: the number of polylines, then for each its point
    // count and points. For n = 10 that is 1 + 4 * 11 = 45 entries.
    set.push_back(Vec3{4.0, 0, 0});
    bool ok = true;
    for (int side = 0; side < 4 && ok; ++side) {
        set.push_back(Vec3{double(n), 0, 0});
        for (int i = 0; i < n && ok; ++i) {
            const double t = double(i) / n;
            // The sides are the edges of the unit square: v = 0, u = 1, v = 1 and u = 0, in that
            // order. The edge's free parameter takes t.
            const double u = side == 0 || side == 2 ? t : side == 1 ? 1.0 : 0.0;
            const double v = side == 1 || side == 3 ? t : side == 2 ? 1.0 : 0.0;
            Vec3 p;
            ok = EvaluateGrid(this, u, v, &p) != 0;
            set.push_back(p);
        }
    }
    // One failed evaluation discards the whole set, so no partial outline is stored. The mode 5
    // marks the layout for Draw, which decodes no other.
    if (ok)
        SetFloatPoints(set.data(), 5, int32_t(set.size()));
    else
        SetFloatPoints(nullptr, 5, 0);
}

void InfinitePlaneEntity::Draw(int mode) {
    // An empty set is built on the first draw. RegenGeometry returns at once for subtypes without
    // a grid.
    if (floatPointCount == 0)
        RegenGeometry(2, 0, 0);
    if (attributes.selected && mode == kDrawNormal)
        mode = kDrawHighlight;
    SetEntityDrawPen(this, mode, nullptr);
    const double s = SymbolSize();
    if (attributes.subtype == kInfinitePlaneSymbol && pointCount >= 1) {
        Vec3 corners[5];
        GetSymbol(this, corners);
        const Vec3 centre = points[0];
        DrawPolyline(5, corners, nullptr, 2);
        DrawDirectionArrow(centre, UnitVector(normal), s);
    } else if (attributes.subtype == kInfinitePlaneFrame && pointCount >= 3) {
        const struct {
            Vec3 along;
            RgbColor colour;
        } axes[] = {{points[1] - points[0], RgbColor{255, 100, 100}},
                    {points[2] - points[0], RgbColor{100, 100, 255}},
                    {normal, RgbColor{100, 255, 100}}};
        for (const auto& axis : axes) {
            // A highlighted frame keeps the pen set above for all three axes; setting the axis
            // colours would hide the highlight.
            if (mode != kDrawHighlight)
                SetEntityDrawPen(this, mode, &axis.colour);
            DrawDirectionArrow(points[0], UnitVector(axis.along), 6 * s);
        }
    } else if (floatPointCount > 1 && floatPoints && floatPointMode == 5) {
        // The polyline set: a count, then each polyline's point count and its points (counts held in x).
        const int32_t lines = int32_t(floatPoints[0].x);
        int32_t at = 1;
        std::vector<Vec3> line;
        for (int32_t i = 0; i < lines && at < floatPointCount; ++i) {
            const int32_t count = int32_t(floatPoints[at++].x);
            // A count that is negative or larger than the entries left ends the drawing, so a bad
            // set cannot make the copy below read past its end.
            if (count < 0 || count > floatPointCount - at)
                break;
            line.resize(size_t(count));
            for (int32_t k = 0; k < count; ++k)
                line[size_t(k)] = Vec3{floatPoints[at + k].x, floatPoints[at + k].y, floatPoints[at + k].z};
            if (count > 1)
                DrawPolyline(count, line.data(), nullptr, 2);
            // The index moves on even when the line was too short to draw, since the next count
            // follows its points.
            at += count;
        }
    } else if (ownerWord != 0) {
        // A plane that belongs to a solid and has no grid of its own is drawn as the body it holds.
        AcisDrawEntity(AcisGetEntity(this), this);
    }
    if (!HighlightByColor() && (mode == 10 || mode == -10 || attributes.selected))
        DrawEntityGrips(this, mode);
    if (attributes.displayFlags & 0x1)
        DrawVertexHandles(2, mode);
    if (vertexMarkCount > 0)
        DrawVertexMarks(this, mode);
}

int16_t InfinitePlaneEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (attributes.subtype == kInfinitePlaneFrame)
        return PickSegments(this, request, box, record);
    if (attributes.subtype != kInfinitePlaneSymbol)
        return DrawingEntity::PickTest(request, box, record);
    if (!box || pointCount < 1 || !points)
        return 0;
    // A vertex pass tries the segments first; when they give no hit, the test of the whole symbol
    // below still runs.
    if (request && request->vertexPass && PickSegments(this, request, box, record))
        return 1;
    if (!gCurrentView)
        return 0;
    Vec3 corners[5];
    GetSymbol(this, corners);
    // Corners 0 and 2 are opposite, so h is half the projected diagonal. The pick area is an
    // upright square around the centre: for s = 1 seen face on at unit scale the diagonal is 2.83
    // and h is 1.41.
    Vec3 projected[3] = {points[0], corners[0], corners[2]};
    gCurrentView->ProjectPoints(3, projected);
    const double h = 0.5 * PointDistance(projected[1], projected[2]);
    const Vec3& c = projected[0];
    // The box may have been dragged in any direction, so its corners are put in order first.
    const double minX = std::fmin(box->x0, box->x1), maxX = std::fmax(box->x0, box->x1);
    const double minY = std::fmin(box->y0, box->y1), maxY = std::fmax(box->y0, box->y1);
    if (c.x - h > maxX || c.x + h < minX || c.y - h > maxY || c.y + h < minY)
        return 0;
    // Without a record the caller gets only the yes or no answer.
    if (record)
        AddPickCandidate(record, this, 0, points[0], nullptr, 2);
    return 1;
}

// --- Editing ---

void InfinitePlaneEntity::Reverse() {
    // The points stay where they are. A frame's second axis turns over at the next Regenerate,
    // which derives it from the normal.
    normal = -1.0 * normal;
}

void InfinitePlaneEntity::Transform(int mode, const ::Transform& transform, void*) {
    if (attributes.subtype != kInfinitePlaneSymbol && attributes.subtype != kInfinitePlaneFrame)
        return;
    const int32_t marked = vertexMarks && vertexMarkCount == 1 ? vertexMarks[0].vertex : -1;
    // With just one marked vertex, 1 or 2, mode 1 drags that axis end alone, using only the
    // translation of the transform; the origin and the normal stay.
    if (mode == 1 && (marked == 1 || marked == 2) && marked < pointCount) {
        const Vec3 offset{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
        const double first = PointDistance(points[1], points[0]);
        points[marked] = points[marked] + offset;
        if (marked == 2) {
            // The frame stays square: the first axis turns to stay across the second, its length kept.
            const Vec3 y = UnitVector(points[2] - points[0]);
            // With the normal along z and the second axis along y, the cross product is x, the
            // same handedness that Regenerate uses for the second axis.
            points[1] = points[0] + first * UnitVector(Cross(y, normal));
        }
    } else {
        TransformPoints(pointCount, points, transform);
        // The normal is a direction, so it is only rotated; moving it like a point would spoil it.
        RotateDirections(1, &normal, transform);
    }
    Regenerate();
    if (mode != 3)
        MarkDependentsDirty(0, this, 1);
}

DrawingEntity* InfinitePlaneEntity::Duplicate(const ::Transform* transform) {
    if (attributes.subtype != kInfinitePlaneSymbol && attributes.subtype != kInfinitePlaneFrame)
        return nullptr;
    auto* copy = new InfinitePlaneEntity;
    copy->SetPoints(points, pointCount);
    // A count that differs means the points could not be set, and the unfinished copy is deleted.
    if (copy->pointCount != pointCount) {
        copy->DeleteThis(1);
        return nullptr;
    }
    copy->normal = normal;
    copy->parameter1 = parameter1, copy->parameter2 = parameter2;
    copy->tolerance = tolerance, copy->flagByte = flagByte;
    // The attributes must be in place before the rebuild below, which chooses its work by subtype;
    // the constructor leaves subtype 0.
    copy->attributes.CopyWithNewId(&attributes);
    if (transform) {
        TransformPoints(copy->pointCount, copy->points, *transform);
        RotateDirections(1, &copy->normal, *transform);
    }
    copy->Regenerate();
    return copy;
}

void InfinitePlaneEntity::TransposeLinkedEntities() {
    const std::vector<DrawingEntity*> linked = LinkedInOrder(this, kTransposeLinkKind, kMaxTransposed);
    if (linked.empty())
        return;
    // The first row's point count m is also the number of columns, and the links left over are the
    // n rows. Seven links whose first has 4 points give 3 rows, links 1 to 3, and 4 columns, links
    // 4 to 7.
    const int m = linked[0]->pointCount;
    const int n = int(linked.size()) - m;
    if (m <= 0 || n <= 0)
        return;
    // Every row must hold m points and every column n vertices; a short one leaves them all as they are.
    for (int r = 0; r < n; ++r)
        if (linked[size_t(r)]->pointCount < m || !linked[size_t(r)]->points)
            return;
    for (int t = 0; t < m; ++t)
        if (linked[size_t(n + t)]->pointCount < n || !linked[size_t(n + t)]->points)
            return;
    for (int t = 0; t < m; ++t) {
        DrawingEntity* column = linked[size_t(n + t)];
        // Column t takes point t of each row, so its vertex r comes from row r. The points are
        // overwritten in place and the count is not changed.
        for (int r = 0; r < n; ++r)
            column->points[r] = linked[size_t(r)]->points[t];
        RedrawLinked(column);
    }
}

void InfinitePlaneEntity::SampleBoundaryPatch() {
    const std::vector<DrawingEntity*> linked = LinkedInOrder(this, kPatchLinkKind, kMaxPatchLinks);
    // The samples go into links 5 to 19: unless all of them exist, none is touched.
    if (int(linked.size()) < kPatchLinksUsed)
        return;
    // grid[i][j] is the patch at u = i / 4 and v = j / 9. The whole grid is computed before any
    // curve is written, so a failed evaluation leaves the linked curves unchanged.
    Vec3 grid[5][10];
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 10; ++j)
            if (!EvaluateCoonsPatch(linked.data(), i / 4.0, j / 9.0, &grid[i][j]))
                return;
    // Link 5 + i gets ten points at the fixed u = i / 4, with v running from 0 to 1.
    for (int i = 0; i < 5; ++i) {
        linked[size_t(4 + i)]->SetPoints(grid[i], 10);
        linked[size_t(4 + i)]->Regenerate();
        linked[size_t(4 + i)]->Display(1);
    }
    // Link 10 + j gets five points at the fixed v = j / 9, gathered from the grid because they do
    // not lie side by side in it.
    for (int j = 0; j < 10; ++j) {
        Vec3 column[5];
        for (int i = 0; i < 5; ++i)
            column[i] = grid[i][j];
        linked[size_t(9 + j)]->SetPoints(column, 5);
        linked[size_t(9 + j)]->Regenerate();
        linked[size_t(9 + j)]->Display(1);
    }
}

int16_t InfinitePlaneEntity::Regenerate() {
    switch (attributes.subtype) {
    case kInfinitePlaneFrame:
        if (pointCount >= 3 && points) {
            // The frame is squared up in its plane: the first axis keeps its projected length and
            // the second becomes a unit vector across it. With the origin at zero and the normal
            // along z, a first point (3, 0, 2) becomes (3, 0, 0) and the second becomes (0, 1, 0).
            Vec3 p;
            points[1] = ProjectPointToPlane(p, points[1], normal, points[0]);
            points[2] = ProjectPointToPlane(p, points[2], normal, points[0]);
            points[2] = points[0] + UnitVector(Cross(normal, UnitVector(points[1] - points[0])));
        }
        break;
    case 13:
        TransposeLinkedEntities();
        break;
    case 14:
        SampleBoundaryPatch();
        break;
    case 16:
        // A plane has no option word for the net's form: the second direction's curves start at the sixth.
        NetOfLinkedDirections(this, 0);
        break;
    case 50:
    case 51:
    case 52:
    case 53:
        RunDerivedOperation(this);
        break;
    default:
        break;
    }
    // This comes after the switch so that the outline is sampled from what the subtype's own
    // rebuild left. The symbol, the frame and subtypes 50 to 53 have no outline to sample.
    const int subtype = attributes.subtype;
    if (subtype != kInfinitePlaneSymbol && subtype != kInfinitePlaneFrame && (subtype < 50 || subtype > 53))
        RegenGeometry(0, 0, 0);
    // Extents and snap points follow the geometry, so they are renewed after it. The result is 1
    // even when the subtype's step had nothing to do.
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    MarkDependentsDirty(0, this, 1);
    attributes.dirty = 0;
    return 1;
}

// --- The boundary patch ---

int16_t EvaluateCoonsPatch(DrawingEntity* const* curves, double u, double v, Vec3* point) {
    if (!curves || !point)
        return 0;
    DrawingEntity* c[4] = {curves[0], curves[1], curves[2], curves[3]};
    bool reversed[4] = {false, false, false, false};
    // The same entity as first and third curve means that the side at v = 1 shrinks to the single
    // corner C.
    const bool collapsed = c[0] == c[2];
    Vec3 s0, e0, s1, e1, s2, e2, s3, e3;
    if (!CurvePoint(c[0], false, 0, s0) || !CurvePoint(c[0], false, 1, e0) ||
        !CurvePoint(c[1], false, 0, s1) || !CurvePoint(c[1], false, 1, e1) ||
        !CurvePoint(c[2], false, 0, s2) || !CurvePoint(c[2], false, 1, e2) ||
        !CurvePoint(c[3], false, 0, s3) || !CurvePoint(c[3], false, 1, e3))
        return 0;
    // Distances from each end of C0 to each end of C1, in the order start-start, start-end,
    // end-start, end-end.
    const double d[4] = {PointDistance(s0, s1), PointDistance(s0, e1), PointDistance(e0, s1),
                         PointDistance(e0, e1)};
    auto smallest = [&](int k) {
        for (int i = 0; i < 4; ++i)
            if (i != k && !(d[k] < d[i]))
                return false;
        return true;
    };
    // C0 is turned when its start is the end nearest to C1. For C0 from (0, 0) to (1, 0) and C1
    // from (0, 0) to (0, 1) the distances are 0, 1, 1 and 1.41, so C0 is reversed. The comparison
    // is strict, so a closed C0 ties and keeps its direction.
    reversed[0] = smallest(0) || smallest(1);
    const Vec3 end0 = reversed[0] ? s0 : e0, start0 = reversed[0] ? e0 : s0;
    // The other curves follow in turn: C1 starts where C0 ends, C2 ends where C1 ends, and C3
    // starts where C0 starts.
    reversed[1] = PointDistance(end0, s1) > PointDistance(end0, e1);
    const Vec3 end1 = reversed[1] ? s1 : e1;
    if (!collapsed)
        reversed[2] = PointDistance(end1, e2) > PointDistance(end1, s2);
    reversed[3] = PointDistance(start0, s3) > PointDistance(start0, e3);
    // Corners: C0 runs A to B, C1 B to C, C2 D to C, C3 A to D.
    Vec3 A, B, C, D, P0, P2, L, R;
    // These calls ask only for the curve ends, which were all evaluated with success above, so
    // their results are not tested.
    CurvePoint(c[0], reversed[0], 0, A);
    CurvePoint(c[0], reversed[0], 1, B);
    CurvePoint(c[1], reversed[1], 1, C);
    CurvePoint(c[3], reversed[3], 1, D);
    if (!CurvePoint(c[0], reversed[0], u, P0) || !CurvePoint(c[3], reversed[3], v, L) ||
        !CurvePoint(c[1], reversed[1], v, R))
        return 0;
    if (collapsed)
        P2 = C;
    else if (!CurvePoint(c[2], reversed[2], u, P2))
        return 0;
    // On the border the point comes straight from the boundary curve, free of blending error. v is
    // tested first, so the corners come from P0 and P2.
    if (v < 0.0001) {
        *point = P0;
    } else if (v > 0.9999) {
        *point = P2;
    } else if (u < 0.0001) {
        *point = L;
    } else if (u > 0.9999) {
        *point = R;
    } else {
        Vec3 FL, FR;
        // FL and FR are the feet of the side points on the chords AD and BC; L - FL and R - FR are
        // how far the sides bulge from them.
        ProjectPointToLine(L, A, D, FL);
        ProjectPointToLine(R, B, C, FR);
        const double ad = PointDistance(A, D), bc = PointDistance(B, C);
        const bool left = ad >= 0.0001, right = bc >= 0.0001;
        // s is the way from P0 to P2, the chord fractions of both sides weighted by u. For A (0,
        // 0), D (0, 2), L (-0.2, 1), B (1, 0), C (1, 2), R (1, 1) and u = 0.5, s is 0.25 + 0.25 =
        // 0.5. With P0 (0.5, 0) and P2 (0.5, 2) the point is (0.5, 1) plus half the left bulge,
        // (0.4, 1).
        double s = 0;
        if (left)
            s += (1 - u) * PointDistance(A, FL) / ad;
        if (right)
            s += u * PointDistance(B, FR) / bc;
        *point = P0 + s * (P2 - P0) + (1 - u) * (L - FL) + u * (R - FR);
    }
    return 1;
}
