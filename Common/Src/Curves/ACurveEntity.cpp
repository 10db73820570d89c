// The kernel-held NURB curve: regeneration by subtype, point edits of interpolated and NURB curves,
// transforms and copies with their kernel entity, the undo snapshot of the definition block and the
// "ACurve" record with its kernel body.
#include "Curves/ACurveEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyFile.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisReports.h"
#include "AcisGEI/AcisSections.h"
#include "AcisGEI/AcisTransform.h"
#include "Curves/BSplineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Drafting/PolylineDrawing.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Memory.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/EntityRecord.h"
#include "Model/Regeneration.h"
#include "Model/SnapManager.h"
#include "Solids/SolidServices.h"
#include "UserIo/UndoList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Kind 65 ties a body to the curve of one of its edges, 125 a path to the helix bent along it, and
// 98 two curves to their intersection. Kinds 65 and 98 also lead on from a defining curve to its
// result curve, so the direction of the search tells input from result.
constexpr int kBodyLinkKind = 65;
constexpr int kPathLinkKind = 125;
constexpr int kIntersectionLinkKind = 98;
constexpr uint32_t kSnapshotMagic = 0x41437276; // tells a definition snapshot from other undo data

// Stored and moved as plain bytes, so it must stay free of members with constructors or
// destructors. Its two pointers have one owner at a time: RestoreDefinition passes them to the
// curve, and RecordUndo with kind 8 deletes them when the block is dropped unused. The curve's
// point list is not in here and is recorded separately.
struct DefinitionSnapshot {
    uint32_t magic;
    ENTITY* kernelCopy; // owned by the snapshot until restored
    NurbDataClass* nurbClone;
    int32_t pid;
    int16_t s[4];
    double r[7];
    uint8_t reverseNormals, displayMethod, bodyState;
};

// One buffer shared by all captures. The next capture overwrites it without deleting the old
// pointers, as these belong by then to whoever took the block.
DefinitionSnapshot gSnapshot;

// A kernel copy of the curve's kernel entity, owned by the caller; null when it has none.
ENTITY* KernelCopyOf(ACurveEntity* curve) {
    if (!curve->kernelEntity)
        return nullptr;
    // The kernel call copies from entity to entity, so a temporary curve receives the copy.
    ACurveEntity holder;
    AcisCopyEntityTo(curve, &holder, 0);
    ENTITY* copy = holder.kernelEntity;
    // Without this the holder's destructor would delete the copy that is about to be returned.
    holder.kernelEntity = nullptr;
    return copy;
}

void DeleteKernelEntity(ENTITY* entity) {
    if (!entity)
        return;
    // The reverse of KernelCopyOf: the kernel's delete call works on an entity, so a temporary
    // curve carries the pointer to it. The pointer is cleared afterwards so that the destructor
    // does not meet it again.
    ACurveEntity holder;
    holder.kernelEntity = entity;
    AcisDeleteBody(&holder);
    holder.kernelEntity = nullptr;
}

// The returned address is that of the shared buffer, valid until the next capture. The block owns
// a fresh kernel copy and NURB clone, so the curve can be edited freely afterwards; whoever does
// not keep the block must delete both.
const void* CaptureDefinition(DrawingEntity* entity) {
    auto* curve = dynamic_cast<ACurveEntity*>(entity);
    if (!curve)
        return nullptr;
    gSnapshot = DefinitionSnapshot{};
    gSnapshot.magic = kSnapshotMagic;
    gSnapshot.kernelCopy = KernelCopyOf(curve);
    gSnapshot.nurbClone = curve->nurbData ? curve->nurbData->Clone() : nullptr;
    gSnapshot.pid = curve->pid;
    gSnapshot.s[0] = curve->s1, gSnapshot.s[1] = curve->s2, gSnapshot.s[2] = curve->s3;
    gSnapshot.s[3] = curve->s4;
    std::copy(curve->r, curve->r + 7, gSnapshot.r);
    gSnapshot.reverseNormals = curve->reverseNormals;
    gSnapshot.displayMethod = curve->displayMethod;
    gSnapshot.bodyState = curve->bodyState;
    return &gSnapshot;
}

bool IsSnapshot(const void* block) {
    uint32_t magic = 0;
    // Copies the mark out instead of casting, so the block needs no particular alignment. It must
    // be non-null and at least four bytes long.
    std::memcpy(&magic, block, sizeof magic);
    return magic == kSnapshotMagic;
}

void RestoreDefinition(DrawingEntity* entity, const void* block, int32_t length) {
    auto* curve = dynamic_cast<ACurveEntity*>(entity);
    // Nothing is touched unless entity, length and mark all fit, because the pointers inside the
    // block are about to be taken over.
    if (!curve || !block || length != int32_t(sizeof(DefinitionSnapshot)) || !IsSnapshot(block))
        return;
    DefinitionSnapshot s;
    std::memcpy(&s, block, sizeof s);
    // The curve takes over the snapshot's kernel copy and NURB clone; the block is freed without them.
    AcisDeleteBody(curve);
    curve->kernelEntity = s.kernelCopy;
    delete curve->nurbData;
    curve->nurbData = s.nurbClone;
    curve->pid = s.pid;
    curve->s1 = s.s[0], curve->s2 = s.s[1], curve->s3 = s.s[2], curve->s4 = s.s[3];
    std::copy(s.r, s.r + 7, curve->r);
    curve->reverseNormals = s.reverseNormals;
    curve->displayMethod = s.displayMethod;
    curve->bodyState = s.bodyState;
    // Nothing is rebuilt here: the curve and its dependents are only marked, and the display
    // follows with the next regeneration.
    curve->attributes.dirty = 1;
    MarkDependentsDirty(1, curve, 1);
}

// The record version rises with the content WriteData adds: file version 3 brings the NURB data
// (record 2), 6 the kernel body (record 3), 9 the display list (record 5). Version 4 is not
// written, but ReadData accepts it. These limits and the tests in WriteData must change together.
int16_t RecordVersionFor(int fileVersion) {
    if (fileVersion <= 2)
        return 1;
    if (fileVersion <= 5)
        return 2;
    return fileVersion <= 8 ? 3 : 5;
}

// Compares axis by axis, so the tolerance is half the side of a cube and not a radius. A
// difference equal to the tolerance does not match.
bool SamePointWithin(const Vec3& a, const Vec3& b, double tolerance) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance &&
           std::fabs(a.z - b.z) < tolerance;
}

} // namespace

ACurveEntity::ACurveEntity() {
    attributes.kind = 16;
    attributes.subtype = 0;
}

// Clones the data, so the caller keeps its own. The point list stays empty until EnsureNurbData
// copies the control points into it.
ACurveEntity::ACurveEntity(const NurbDataClass& data) : ACurveEntity() {
    attributes.subtype = 20;
    nurbData = data.Clone();
}

ACurveEntity::~ACurveEntity() {
    AcisDeleteBody(this);
    delete nurbData;
}

// Takes ownership of the data; null just drops the old block. The test for the same pointer keeps
// the curve from deleting the block it is meant to hold.
void ACurveEntity::SetNurbData(NurbDataClass* data) {
    if (data == nurbData)
        return;
    delete nurbData;
    nurbData = data;
}

// --- Regeneration ---

int16_t ACurveEntity::Regenerate() {
    // With regeneration switched off the call reports success and changes nothing, so a dirty mark
    // stays for later.
    if (gAppState && !gAppState->RegenerationSwitch())
        return 1;
    // The subtype decides what the curve is built from: 0 has just its kernel entity, 1 follows a
    // body edge, 2 passes through its points, 5 can stand for the intersection of two swept
    // curves, 10 is a helix and 20 a NURB curve. The local copy is kept in step because the steps
    // below can change the subtype.
    uint8_t subtype = attributes.subtype;
    // A helix with s2 = 2 is bent along a linked path and takes the path's length into r[3] each
    // time. When the path is gone it becomes a plain kernel curve, which keeps its last shape, and
    // the helix step below is then skipped.
    if (subtype == 10 && s2 == 2) {
        DrawingEntity* path = nullptr;
        if (FindLinkedFrom(links, kPathLinkKind, 1, &path) && path && path->GetFamily() == 1)
            r[3] = static_cast<CurveEntity*>(path)->GetLength(0, 1);
        else
            attributes.subtype = subtype = 0;
    }
    if (subtype == 10)
        PlaceHelixAxis();
    // An edge curve without links has no body to be built from, so DetachLinks turns its own
    // kernel copy into a NURB curve. DetachLinks leaves curves with s4 = 1 alone; if the last
    // build of such a curve failed, the conversion is tried here directly, and success clears the
    // failure bit.
    if (subtype == 1 && !links) {
        DetachLinks(false, false);
        if (attributes.subtype == 1 && (displayMethod & 1) && BecomeNurbCurve())
            displayMethod &= uint8_t(~1u);
        subtype = attributes.subtype;
    }
    // This curve is only the definition: the visible result is a separate curve linked behind it.
    // The result is replaced when both inputs, the former result and a new intersection are all
    // there; otherwise the former result stays as it is.
    if (subtype == 5 && s4 == 1) {
        DrawingEntity *first = nullptr, *second = nullptr, *previous = nullptr;
        CurveEntity* made = nullptr;
        if (FindLinkedFrom(links, kIntersectionLinkKind, 1, &first) &&
            FindLinkedFrom(links, kIntersectionLinkKind, 2, &second) &&
            FindLinkedTo(links, kIntersectionLinkKind, 1, &previous) && first->GetFamily() == 1 &&
            second->GetFamily() == 1 && AcisIntersectSweptCurves(first, second, r, r + 3, &made) && made)
            ReplaceResultCurve(made, kIntersectionLinkKind);
    }
    DrawingEntity* body = nullptr;
    if (subtype == 1 && FindLinkedFrom(links, kBodyLinkKind, 1, &body) && body) {
        DrawingEntity* previous = nullptr;
        CurveEntity* made = nullptr;
        // With s4 = 1 the edge is extracted anew and the linked result curve replaced. Otherwise
        // this curve is itself the edge curve, and pid is first brought up to date. That has to
        // happen before the kernel entity is set aside below, since RefindBodyEdge measures it.
        if (s4 != 1)
            RefindBodyEdge(body);
        else if (FindLinkedTo(links, kBodyLinkKind, 1, &previous) &&
                 AcisCurveFromBodyEdgeId(body, pid, &made) && made)
            ReplaceResultCurve(made, kBodyLinkKind);
    }
    // An edge curve is built again from its body's edge, not from its own copy of it; the copy stays
    // when the body no longer gives one.
    ENTITY* previousEdge = nullptr;
    if (body) {
        edgeId = pid;
        previousEdge = kernelEntity;
        kernelEntity = nullptr;
    }
    int16_t built = AcisRebuildCurveEdge(this);
    // A plain kernel curve has nothing to be rebuilt from, so without its entity a reported
    // success still counts as a failure.
    if (built && subtype == 0 && !kernelEntity)
        built = 0;
    if (previousEdge && built) {
        DeleteKernelEntity(previousEdge);
    } else if (previousEdge) {
        // Clears away whatever the failed build left before the former edge is put back, so the
        // curve keeps its last good shape.
        AcisDeleteBody(this);
        kernelEntity = previousEdge;
    }
    // Bit 0 of displayMethod remembers a failed build. The first failure sets it and answers 0;
    // while it stays set, further failures answer 1, so one curve reports its failure once. The
    // dirty mark, display and extents are not updated on this path.
    if (!built) {
        if (displayMethod & 1)
            return 1;
        displayMethod |= 1;
        return 0;
    }
    // The last two points of an interpolated curve are its tangent handles. With six points, 0 to
    // 3 lie on the curve, 4 is the start handle and 5 the end handle. While s1 or s2 is 0 that end
    // is free, and its handle is put on the tangent the built curve has there, r[0] away from the
    // end point.
    if (subtype == 2 && points && pointCount >= 4) {
        const int32_t n = pointCount;
        Vec3 p, t;
        if (!s1 && Evaluate(2, 0.0, &p, &t))
            points[n - 2] = points[0] + r[0] * UnitVector(t);
        if (!s2 && Evaluate(2, 1.0, &p, &t))
            points[n - 1] = points[n - 3] + r[0] * UnitVector(t);
    }
    displayMethod &= uint8_t(~1u);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    RegenGeometry(1, 0, 0);
    UpdateExtents(17);
    MarkDependentsDirty(0, this, 1);
    attributes.dirty = 0;
    return 1;
}

void ACurveEntity::PlaceHelixAxis() {
    if (!points || pointCount < 2 || s2 == 3)
        return;
    // With s2 = 1 the axis direction comes from r[4] to r[6], otherwise from the first two points.
    // An axis without length leaves the points as they are.
    Vec3 axis = s2 == 1 ? Vec3{r[4], r[5], r[6]} : points[1] - points[0];
    if (axis.Length() < 1e-12)
        return;
    axis = UnitVector(axis);
    const Vec3 start = points[0];
    const double half = r[1] / 2;
    if (pointCount == 2) {
        // The same side the kernel's helix takes when it is given no third point.
        Vec3 x{0, 0, 0}, y{0, 0, 0};
        MakePerpendicularAxes(points[0] - points[1], x, y);
        const Vec3 three[3] = {points[0], points[1], start + half * x};
        SetPoints(three, 3);
    }
    // The third point only gives the direction in which the turns start: it lies in the plane across
    // the axis at the start, half the diameter out.
    const Vec3 offset = points[2] - start;
    // Removes the part of the offset along the axis. With the start at zero, the axis along z,
    // r[1] = 10 and a third point (6, 8, 7), across is (6, 8, 0) and the point moves to (3, 4, 0).
    Vec3 across = offset - Dot(offset, axis) * axis;
    // A third point on the axis itself gives no direction, so a perpendicular one is chosen for
    // it.
    if (across.Length() < 1e-12) {
        Vec3 y{0, 0, 0};
        MakePerpendicularAxes(axis, across, y);
    }
    points[2] = start + half * UnitVector(across);
}

// Keeps an edge curve on its edge when a changed body no longer knows the stored id. The curve's
// own kernel copy supplies type, ends, tangents and length, and the body is searched for an edge
// that matches them. Without a match pid stays, and the build that follows decides what happens.
void ACurveEntity::RefindBodyEdge(DrawingEntity* body) {
    if (AcisGetEdgeInfo(body, pid, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
        return;
    int32_t type = 0, count = 0;
    Vec3 start, end, startTangent, endTangent;
    double length = 0;
    if (!kernelEntity ||
        !AcisGetEdgeInfo(this, -1, &type, &start, &end, &startTangent, &endTangent, &length, &count))
        return;
    if (const int32_t id = AcisFindMatchingEdge(body, type, start, end, startTangent, endTangent, length))
        pid = id;
}

void ACurveEntity::ReplaceResultCurve(CurveEntity* made, int linkKind) {
    // The new curve comes regenerated; regenerating it here would regenerate its inputs, this curve
    // among them, over again. It is left marked, and this curve counts as up to date from here on.
    attributes.dirty = 0;
    DynArray list;
    list.Append(made);
    ReplaceDerivedEntities(this, &list, linkKind);
    made->attributes.dirty = 1;
}

// The data is made completely before the curve is touched, so a failed conversion leaves it
// unchanged. On success the control points become the point list, and pid and s4 are cleared,
// since the curve no longer refers to a body edge.
bool ACurveEntity::BecomeNurbCurve() {
    auto* data = new NurbDataClass;
    if (!kernelEntity || !AcisEdgeToNurbData(this, data, 1)) {
        delete data;
        return false;
    }
    attributes.subtype = 20;
    SetNurbData(data);
    SetPoints(data->controlPoints, data->controlPointCount);
    pid = 0;
    s4 = 0;
    return true;
}

void ACurveEntity::RegenGeometry(int, int, int) {
    AcisRebuildCurveDisplay(this);
}

int16_t ACurveEntity::GetResolutionValue() {
    int32_t factor = 10;
    switch (attributes.resolutionLevel) {
    case 1:
        factor = 25;
        break;
    case 2:
        factor = 50;
        break;
    case 3:
        factor = 85;
        break;
    case 4:
        factor = 250;
        break;
    case 5:
        factor = 125;
        break;
    default:
        break;
    }
    // For a helix the point count says nothing about its length, so the factor grows with the
    // turns: a height of 60 at r[0] = 10 is 6 turns, factor 5. With three points at level 2 that
    // makes 3 * 50 * 5 = 750.
    if (attributes.subtype == 10 && points && pointCount >= 2 && r[0] > 0) {
        const double turns = std::floor(PointDistance(points[0], points[1]) / r[0]);
        const int32_t turnFactor = turns <= 4 ? 2 : turns <= 9 ? 5 : turns <= 14 ? 6 : turns <= 19 ? 7 : 8;
        factor *= turnFactor;
    }
    // Multiplied in 64 bits and limited before the cast, so a long point list cannot overflow the
    // 16-bit result. A curve without points gets 125.
    const int64_t value = int64_t(pointCount) * factor;
    if (value <= 0)
        return 125;
    return int16_t(value >= 4000 ? 3998 : value);
}

int16_t ACurveEntity::Evaluate(int16_t, double t, Vec3* point, Vec3* tangent) {
    return AcisEvalCurveEntityAt(this, t, point, tangent);
}

// --- NURB data and point edits ---

int16_t ACurveEntity::EnsureNurbData() {
    // The result tells whether something was filled in, not whether the data is there: a curve
    // that already has both its NURB data and its points also answers 0.
    if (attributes.subtype != 20)
        return 0;
    int16_t set = 0;
    if (!nurbData) {
        auto* data = new NurbDataClass;
        if (!AcisEdgeToNurbData(this, data, 1)) {
            delete data;
            return 0;
        }
        SetNurbData(data);
        SetPoints(data->controlPoints, data->controlPointCount);
        set = 1;
    } else if (!points || pointCount == 0) {
        SetPoints(nurbData->controlPoints, nurbData->controlPointCount);
        set = 1;
    }
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    UpdateExtents(17);
    return set;
}

int16_t ACurveEntity::RefitNurbData(const Vec3* controlPoints, int32_t count) {
    if (!controlPoints || count < 2)
        return 0;
    // A temporary spline over the points supplies a complete new data block, so earlier weights
    // and knots are not carried over. Until the conversion has succeeded the old block stays in
    // place.
    BSplineEntity temporary(controlPoints, count, 3);
    if (!temporary.Regenerate())
        return 0;
    auto* data = new NurbDataClass;
    if (!AcisEdgeToNurbData(&temporary, data, 0)) {
        delete data;
        return 0;
    }
    SetNurbData(data);
    return 1;
}

int16_t ACurveEntity::InsertPoint(const Vec3& point) {
    const uint8_t subtype = attributes.subtype;
    if ((subtype != 2 && subtype != 20) || !points || pointCount < 2)
        return 0;
    // A full list refuses: the curve keeps its points (and its NURB data) as they are.
    if (pointCount >= kMaxACurvePoints)
        return 0;
    Vec3 nearest = point, tangent{1, 0, 0};
    double t = 0;
    ClosestPoint(0, point, &nearest, &tangent, &t);
    // Works on a copy of the list, because SetPoints replaces the curve's own one.
    std::vector<Vec3> all(points, points + pointCount);
    // The two tangent handles at the end of an interpolated curve are not points on it, so the
    // search for the place leaves them out.
    const int32_t through = subtype == 2 ? pointCount - 2 : pointCount;
    // A point before the start is dropped onto the tangent line there, which lengthens the curve
    // straight on instead of bending it towards the picked point.
    if (t <= 0) {
        Vec3 foot;
        Vec3 start, d;
        Evaluate(2, 0, &start, &d);
        ProjectPointToLine(point, start, start + d, foot);
        all.insert(all.begin(), foot);
    } else if (t >= 1) {
        Vec3 foot, end, d;
        Evaluate(2, 1, &end, &d);
        ProjectPointToLine(point, end, end + d, foot);
        all.insert(all.begin() + std::max<int32_t>(0, pointCount - 2), foot);
    } else {
        int32_t at = through;
        for (int32_t i = 0; i < through; ++i) {
            double ti = 0;
            ClosestPoint(0, all[size_t(i)], nullptr, nullptr, &ti);
            // A point already sits at this parameter; a second one would coincide with it, so the
            // insertion is refused and the curve left as it was.
            if (std::fabs(ti - t) < 1e-7)
                return 0;
            // The new point goes in front of the first one that lies further along. With points at
            // 0, 0.3, 0.7 and 1, a pick at 0.5 is inserted at index 2.
            if (ti > t) {
                at = i;
                break;
            }
        }
        all.insert(all.begin() + at, nearest);
    }
    SetPoints(all.data(), int32_t(all.size()));
    if (subtype == 20)
        RefitNurbData(points, pointCount);
    Regenerate();
    return 1;
}

int16_t ACurveEntity::RemovePoint(double x, double y, double z) {
    const uint8_t subtype = attributes.subtype;
    const Vec3 target{x, y, z};
    if (!points)
        return 0;
    // Stays -1, so that the loop does not run, when the curve may not lose a point. An
    // interpolated curve needs five, so that two points and the two handles remain, and its
    // handles are not offered for removal. A NURB curve keeps at least four.
    int32_t last = -1;
    if (subtype == 2 && pointCount >= 5)
        last = pointCount - 2;
    else if (subtype == 20 && pointCount > 4)
        last = pointCount;
    for (int32_t i = 0; i < last; ++i) {
        if (!SamePointWithin(points[i], target, 1e-6))
            continue;
        std::vector<Vec3> kept(points, points + pointCount);
        kept.erase(kept.begin() + i);
        SetPoints(kept.data(), int32_t(kept.size()));
        if (subtype == 20)
            RefitNurbData(points, pointCount);
        Regenerate();
        return 1;
    }
    return 0;
}

// --- Edits, copies, drawing ---

int16_t ACurveEntity::Reverse(int16_t mode) {
    if (mode == 1)
        return CurveEntity::Reverse(1);
    if (mode != 0)
        return 0;
    // The point list and the control points are separate arrays, so both are turned round before
    // the curve is rebuilt from them.
    if (attributes.subtype == 20 && nurbData) {
        if (points && pointCount > 1)
            std::reverse(points, points + pointCount);
        const int32_t n = nurbData->controlPointCount;
        if (nurbData->controlPoints && n > 1)
            std::reverse(nurbData->controlPoints, nurbData->controlPoints + n);
        if (nurbData->weights && n > 1) {
            // Zero weights stay where they are; the others run backwards.
            std::vector<int32_t> live;
            for (int32_t i = 0; i < n; ++i)
                if (nurbData->weights[i] != 0)
                    live.push_back(i);
            for (size_t i = 0, j = live.size(); i + 1 < j; ++i, --j)
                std::swap(nurbData->weights[live[i]], nurbData->weights[live[j - 1]]);
        }
        if (nurbData->knots && nurbData->knotCount > 1) {
            // The knot vector of the reversed curve is the mirrored one over the same range.
            const double a = nurbData->knots[0], b = nurbData->knots[nurbData->knotCount - 1];
            // Both end knots were read before this. For example 0, 0, 0, 0.3, 1, 1, 1 becomes 1,
            // 1, 1, 0.3, 0, 0, 0 and, subtracted from 0 + 1, ends as 0, 0, 0, 0.7, 1, 1, 1, which
            // rises again.
            std::reverse(nurbData->knots, nurbData->knots + nurbData->knotCount);
            for (int32_t i = 0; i < nurbData->knotCount; ++i)
                nurbData->knots[i] = a + b - nurbData->knots[i];
        }
        return Regenerate();
    }
    AcisReverseCurve(this);
    RegenGeometry(1, 0, 0);
    return 1;
}

void ACurveEntity::Transform(int mode, const ::Transform& t, void*) {
    // Mode 1 with marked vertices is a point edit: only the marked points move, and only by the
    // translation row of the transform. Marks outside the point list are skipped.
    if (mode == 1 && vertexMarkCount > 0 && points && pointCount > 0) {
        const Vec3 d{t.m[3][0], t.m[3][1], t.m[3][2]};
        for (int32_t i = 0; i < vertexMarkCount; ++i) {
            const int32_t k = vertexMarks[i].vertex;
            if (k < 0 || k >= pointCount)
                continue;
            points[k] = points[k] + d;
            // A tangent handle moved by hand becomes fixed. Without the flag, Regenerate would put
            // it back on the curve's own tangent.
            if (attributes.subtype == 2 && k == pointCount - 2)
                s1 = 1;
            if (attributes.subtype == 2 && k == pointCount - 1)
                s2 = 1;
        }
    } else if (points && pointCount > 0) {
        TransformPoints(pointCount, points, t);
    }
    // The control points follow the point list, which is already transformed. They are transformed
    // on their own just when there is no list, so they never get the transform twice.
    if (nurbData && nurbData->controlPoints) {
        if (points && pointCount == nurbData->controlPointCount)
            std::copy(points, points + pointCount, nurbData->controlPoints);
        else if (!points || pointCount == 0)
            TransformPoints(nurbData->controlPointCount, nurbData->controlPoints, t);
    }
    // The helix is rebuilt from its numbers, so its lengths must scale with it: the rise per turn
    // r[0], the diameter r[1] and the path length r[3].
    if (attributes.subtype == 10 && t.kind == 4) {
        r[0] *= t.scale, r[1] *= t.scale, r[3] *= t.scale;
    }
    // The defining subtypes are built again from their points; a plain kernel curve moves its edge.
    const uint8_t subtype = attributes.subtype;
    // An edge curve without links is included because Regenerate turns it into a NURB curve from
    // this very entity, which therefore has to be in its new place first.
    if (kernelEntity && (subtype == 0 || subtype == 5 || (subtype == 1 && !links)))
        TransformKernelEntity(t);
    if (Regenerate() && mode != 3)
        MarkDependentsDirty(0, this, 1);
}

void ACurveEntity::TransformKernelEntity(const ::Transform& t) {
    double factors[3];
    // The length of each row of the matrix is the stretch along that axis: 1, 1, 1 for a pure turn
    // or mirror, 2, 2, 2 for an even scale, and 1, 1, 2 for an uneven one.
    for (int row = 0; row < 3; ++row)
        factors[row] =
            std::sqrt(t.m[row][0] * t.m[row][0] + t.m[row][1] * t.m[row][1] + t.m[row][2] * t.m[row][2]);
    const bool uniform =
        std::fabs(factors[0] - factors[1]) < 1e-9 && std::fabs(factors[1] - factors[2]) < 1e-9;
    if (!uniform) {
        // The kernel scales alike in every direction: an uneven scale moves the control points instead.
        AcisTransformCurveControlPoints(this, t);
        return;
    }
    if (t.kind == kTransformScaling) {
        AcisScaleEntity(this, t);
        return;
    }
    // A mirror also has factors of 1, so it has to be sorted out before the rigid case at the end.
    if (t.kind == kTransformMirror) {
        AcisMirrorEntity(this, t.origin, t.xAxis, t);
        return;
    }
    if (std::fabs(factors[0] - 1) > 1e-9) {
        // A general transform that also scales: the kernel's rigid transform would drop the scale.
        AcisTransformCurveControlPoints(this, t);
        return;
    }
    AcisTransformEntity(this, t);
}

// Another kind of entity is refused before anything changes. Links are not copied, so an edge
// curve copied into a curve without links is turned into a NURB curve by Regenerate, unless its s4
// is 1.
int16_t ACurveEntity::CopyFrom(DrawingEntity* source) {
    auto* other = dynamic_cast<ACurveEntity*>(source);
    if (!other)
        return 0;
    SetPoints(other->points, other->pointCount);
    pid = other->pid;
    s1 = other->s1, s2 = other->s2, s3 = other->s3, s4 = other->s4;
    std::copy(other->r, other->r + 7, r);
    reverseNormals = other->reverseNormals;
    displayMethod = other->displayMethod;
    bodyState = other->bodyState;
    SetNurbData(other->nurbData ? other->nurbData->Clone() : nullptr);
    AcisDeleteBody(this);
    kernelEntity = KernelCopyOf(other);
    attributes.subtype = other->attributes.subtype;
    Regenerate();
    return 1;
}

DrawingEntity* ACurveEntity::Duplicate(const ::Transform* transform) {
    auto* copy = new (std::nothrow) ACurveEntity;
    if (!copy)
        return nullptr;
    copy->SetPoints(points, pointCount);
    copy->pid = pid;
    copy->s1 = s1, copy->s2 = s2, copy->s3 = s3, copy->s4 = s4;
    std::copy(r, r + 7, copy->r);
    copy->reverseNormals = reverseNormals;
    copy->displayMethod = displayMethod;
    copy->bodyState = bodyState;
    copy->nurbData = nurbData ? nurbData->Clone() : nullptr;
    copy->kernelEntity = KernelCopyOf(this);
    // Has to come before the helix test, which overrides the subtype of the copy.
    copy->attributes.CopyWithNewId(&attributes);
    // A helix bent along its path keeps its shape as a plain kernel curve: the copy has no path.
    if (attributes.subtype == 10 && s2 == 2)
        copy->attributes.subtype = 0;
    ::Transform identity;
    // Called even without a transform, with a fresh default one, because Transform also
    // regenerates the copy. The copy is not added to a drawing here; that is up to the caller.
    copy->Transform(2, transform ? *transform : identity, nullptr);
    return copy;
}

String& ACurveEntity::GetDefaultName(String& out, bool withId) {
    switch (attributes.subtype) {
    case 0:
    case 2:
    case 20:
        out = StringRef(3636).GetString();
        break;
    case 1:
        out = StringRef(3637).GetString();
        break;
    case 10:
        out = StringRef(397).GetString();
        break;
    // Subtypes without a name of their own show their number: subtype 5 with id 12 gets the
    // general name followed by " 5_12".
    default:
        out = StringRef(3609).GetString();
        out.AppendNarrow((" " + std::to_string(int(attributes.subtype))).c_str());
        break;
    }
    if (withId)
        out.AppendNarrow(("_" + std::to_string(attributes.entityId)).c_str());
    return out;
}

int16_t ACurveEntity::DetachLinks(bool withUndo, bool resetMade) {
    const int16_t result = CurveEntity::DetachLinks(withUndo, resetMade);
    // An edge curve would lose its shape with its body, so it goes on as a NURB curve made from
    // its own kernel copy. A curve with s4 = 1 is left as it is.
    if (attributes.subtype != 1 || s4 == 1 || !kernelEntity)
        return result;
    // Recorded before the conversion: kind 2 takes the snapshot from which undo brings back the
    // subtype's data and the kernel edge.
    if (withUndo) {
        RecordUndo(3, 0);
        RecordUndo(2, 0);
    }
    BecomeNurbCurve();
    return result;
}

int16_t ACurveEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    const int32_t saved = pointCount;
    // Points that are not displayed must not be hit. The count is lowered for the duration of the
    // base test and then restored: a NURB curve hides all its control points, an interpolated
    // curve with six points just its two handles.
    if (!(attributes.displayFlags & 1)) {
        if (attributes.subtype == 20)
            pointCount = 0;
        else if (attributes.subtype == 2)
            pointCount = std::max(0, pointCount - 2);
    }
    const int16_t hit = DrawingEntity::PickTest(request, box, record);
    pointCount = saved;
    return hit;
}

void ACurveEntity::Draw(int mode) {
    // The display polyline can be missing, for instance after ReadData has dropped it, and is then
    // made on the first draw.
    if (!floatPoints || floatPointCount == 0)
        RegenGeometry(1, 0, 0);
    if (floatPoints && floatPointCount > 0)
        DrawingEntity::Draw(mode);
    if ((attributes.displayFlags & 1) && points && pointCount > 0) {
        SetEntityDrawPen(this, mode, nullptr);
        auto line = [](Vec3 a, Vec3 b) {
            Vec3 pair[2] = {a, b};
            DrawPolyline(2, pair, nullptr, 2);
        };
        // Joins the first point to the start handle and the last point on the curve to the end
        // handle. Four points are the least that make two ends and two handles.
        if (attributes.subtype == 2 && pointCount >= 4) {
            line(points[0], points[pointCount - 2]);
            line(points[pointCount - 3], points[pointCount - 1]);
        } else if (attributes.subtype == 20 && pointCount > 1) {
            DrawPolyline(pointCount, points, nullptr, 2);
        }
    }
    if (attributes.displayFlags & 2)
        DrawCurvatureComb(mode);
    if (attributes.displayFlags & 4)
        DrawParameterMarks(mode);
}

// --- Undo ---

void ACurveEntity::RecordUndo(int itemKind, intptr_t mode) {
    // Kind 8 drops a recorded block: mode carries its address, and the kernel copy and NURB clone
    // inside are deleted, but not the block itself. It must not be used on a block that has been
    // restored, since the curve owns those objects then.
    if (itemKind == 8) {
        const auto* block = reinterpret_cast<const void*>(mode);
        if (!block || !IsSnapshot(block))
            return;
        DefinitionSnapshot s;
        std::memcpy(&s, block, sizeof s);
        DeleteKernelEntity(s.kernelCopy);
        delete s.nurbClone;
        return;
    }
    if ((itemKind == 2 || itemKind == 7) && gUndoList) {
        const void* block = CaptureDefinition(this);
        // When the list does not take the block, nobody else owns the two copies, so they are
        // deleted here.
        if (!gUndoList->RecordData(this, block, int32_t(sizeof(DefinitionSnapshot)), RestoreDefinition,
                                   CaptureDefinition)) {
            DeleteKernelEntity(gSnapshot.kernelCopy);
            delete gSnapshot.nurbClone;
        }
        // The snapshot leaves out the point list, so undo needs this second item to bring the
        // curve back whole.
        gUndoList->RecordPoints(this);
        return;
    }
    CurveEntity::RecordUndo(itemKind, mode);
}

// --- Record ---

int16_t ACurveEntity::Write(FILE* file, int16_t encoding, int fileVersion) {
    const uint8_t subtype = attributes.subtype;
    // Files before version 3 have no place for NURB data, so such a curve is written as a plain
    // kernel curve. The member is changed just for the call and put back afterwards.
    if (fileVersion < 3 && subtype == 20)
        attributes.subtype = 0;
    const int16_t result = CurveEntity::Write(file, encoding, fileVersion);
    attributes.subtype = subtype;
    return result;
}

int16_t ACurveEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, RecordVersionFor(fileVersion));
    WriteValueGroupStart(file, encoding, u"ACurve");
    WriteValueGroupStart(file, encoding, u"PId, S1..S4");
    WriteLongValue(file, encoding, pid);
    for (int16_t v : {s1, s2, s3, s4})
        WriteShortValue(file, encoding, v);
    WriteValueGroupEnd(file, encoding);
    WriteValueGroupStart(file, encoding, u"R1..R7");
    for (double v : r)
        WriteDoubleValue(file, encoding, v);
    WriteValueGroupEnd(file, encoding);
    WriteValueGroupStart(file, encoding, u"ReverseNormals, DisplayMethod, Surfaces Ptr");
    WriteByteValue(file, encoding, reverseNormals);
    WriteByteValue(file, encoding, displayMethod);
    // Stands where a pointer would be: 1 or 0 tells whether there is a kernel entity, and ReadData
    // steps over it.
    WriteReferenceValue(file, encoding, kernelEntity ? 1 : 0);
    int16_t result = kRecordDone;
    if (fileVersion >= 3) {
        WriteReferenceValue(file, encoding, nurbData ? 1 : 0);
        // A failure is noted but writing goes on, so that the groups and the sized record are
        // still closed.
        if (nurbData && nurbData->Write(file, encoding) != kRecordDone)
            result = kRecordFailed;
    }
    WriteValueGroupEnd(file, encoding);
    WriteValueGroupEnd(file, encoding);
    if (fileVersion >= 6) {
        WriteByteValue(file, encoding, bodyState);
        // The flag is written as 1 in advance. If the body cannot be saved, the file is set back
        // to this place, the flag becomes 0, and what follows is written over the failed attempt.
        const long flagAt = std::ftell(file);
        WriteShortValue(file, encoding, 1);
        if (!AcisSaveBodyToFile(this, file, encoding, fileVersion)) {
            SeekDrawingFile(file, flagAt);
            WriteShortValue(file, encoding, 0);
        }
    }
    if (fileVersion >= 9)
        WriteDisplayList(file, encoding, fileVersion);
    EndSizedRecord(file, encoding, start);
    return result;
}

int16_t ACurveEntity::ReadData(FILE* file, int16_t encoding) {
    if (!file)
        return kRecordFailed;
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The count of read failures runs on across calls, so errors in this record show as a
    // difference from the value taken here.
    const uint32_t failures = ValueReadFailureCount();
    const long start = std::ftell(file);
    const int32_t size = ReadRecordSize(file, encoding);
    const int16_t version = ReadShortValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    if (version < 1 || version > 5)
        return kRecordNotThis;
    // Values are read into locals and stored once the first part of the record is complete, so a
    // failure up to there leaves the curve as it was.
    int32_t readPid = 0;
    int16_t s[4] = {0, 0, 0, 0};
    double values[7] = {0, 0, 0, 0, 0, 0, 0};
    ReadValueGroupStart(file, encoding);
    ReadValueGroupStart(file, encoding);
    readPid = ReadLongValue(file, encoding);
    for (int16_t& v : s)
        v = ReadShortValue(file, encoding);
    ReadValueGroupEnd(file, encoding);
    ReadValueGroupStart(file, encoding);
    for (double& v : values)
        v = ReadDoubleValue(file, encoding);
    ReadValueGroupEnd(file, encoding);
    ReadValueGroupStart(file, encoding);
    const uint8_t readReverse = ReadByteValue(file, encoding);
    const uint8_t readDisplay = ReadByteValue(file, encoding);
    ReadReferenceValue(file, encoding);
    NurbDataClass* readNurb = nullptr;
    if (version >= 2) {
        const uint32_t reference = ReadReferenceValue(file, encoding);
        if (ValueReadFailureCount() != failures)
            return kRecordFailed;
        if (reference) {
            readNurb = new NurbDataClass;
            if (readNurb->Read(file, encoding) != kRecordDone) {
                delete readNurb;
                return kRecordFailed;
            }
        }
    }
    ReadValueGroupEnd(file, encoding);
    ReadValueGroupEnd(file, encoding);
    if (ValueReadFailureCount() != failures) {
        delete readNurb;
        return kRecordFailed;
    }
    // From here on the curve is changed. A failure in the body or display list below still answers
    // kRecordFailed, but the values stored here stay.
    pid = readPid;
    s1 = s[0], s2 = s[1], s3 = s[2], s4 = s[3];
    std::copy(values, values + 7, r);
    reverseNormals = readReverse;
    displayMethod = readDisplay;
    SetNurbData(readNurb);
    if (version >= 3) {
        bodyState = ReadByteValue(file, encoding);
        const int16_t flag = ReadShortValue(file, encoding);
        if (ValueReadFailureCount() != failures)
            return kRecordFailed;
        if (flag && !AcisLoadBodyFromFile(this, file, encoding, version >= 4 ? 1 : 0)) {
            // The rest of the record is stepped over: the curve stays, without a kernel entity.
            bodyState = 3;
            AcisDeleteBody(this);
            // The record's size is what allows the jump past an unreadable body to the next
            // record. Without a usable start or size the reading position is lost, and the read
            // fails.
            if (start < 0 || size <= 0 || SeekDrawingFile(file, start + size) != 0)
                return kRecordFailed;
            return kRecordDone;
        }
    }
    if (version >= 4) {
        const int16_t list = ReadDisplayList(file, encoding);
        if (list == kRecordFailed || list == kRecordNotThis)
            return kRecordFailed;
        // Drops the polyline just read for plain kernel curves of record version 4, so Draw makes
        // a new one from the kernel entity.
        if (version == 4 && attributes.subtype == 0) {
            FreeBlock(floatPoints);
            floatPoints = nullptr;
            floatPointCount = 0;
        }
    }
    return ValueReadFailureCount() == failures ? kRecordDone : kRecordFailed;
}

// --- Curves of body edges ---

ACurveEntity* MakeBodyEdgeCurve(DrawingEntity* body, int32_t edgeId) {
    if (!body)
        return nullptr;
    DrawingEntity* source = body;
    // A body of kind 4 is represented by its result solid when it has one, and kind 15 is taken as
    // it is. Other kinds have no edges to offer here and give null.
    if (body->Kind() == 4) {
        if (DrawingEntity* result = GetResultSolid(body, false))
            source = result;
    } else if (body->Kind() != 15) {
        return nullptr;
    }
    auto* curve = new ACurveEntity;
    curve->attributes.subtype = 1;
    curve->pid = edgeId;
    // The link must exist before Regenerate runs: a curve of subtype 1 without links is treated
    // there as detached from its body.
    CreateLink(source, curve, kBodyLinkKind, 1, 0);
    curve->Regenerate();
    return curve;
}

int16_t AcisCurveFromBodyEdgeId(DrawingEntity* body, int32_t edgeId, CurveEntity** out) {
    // Once out is given it is cleared first, so after an answer of 0 for a wrong body kind the
    // caller finds null there.
    if (!out)
        return 0;
    *out = nullptr;
    if (!body || (body->Kind() != 4 && body->Kind() != 15))
        return 0;
    DrawingEntity* source = body;
    if (body->Kind() == 4) {
        if (DrawingEntity* result = GetResultSolid(body, false))
            source = result;
    }
    if (!AcisCurveFromBodyEdge(source, edgeId, out) || !*out)
        return 0;
    (*out)->edgeId = edgeId;
    return 1;
}

// Makes a pair of curves: a follower holding the edge id, and the extracted curve that is
// returned. The links run from body to follower to extracted curve, so when the body changes, the
// follower's Regenerate takes the edge again and replaces the extracted curve.
CurveEntity* MakeFollowingBodyEdgeCurve(DrawingEntity* body, ACurveEntity** definition, int32_t edgeId) {
    if (definition)
        *definition = nullptr;
    CurveEntity* extracted = nullptr;
    // The edge is extracted before anything else is made, so a failure leaves neither a follower
    // nor links behind.
    if (!AcisCurveFromBodyEdgeId(body, edgeId, &extracted) || !extracted)
        return nullptr;
    auto* follower = new ACurveEntity;
    follower->attributes.subtype = 1;
    follower->pid = edgeId;
    follower->edgeId = edgeId;
    // Marks the follower as a definition, which makes Regenerate replace the linked result and
    // keeps DetachLinks from turning it into a NURB curve.
    follower->s4 = 1;
    if (gDrawing) {
        gDrawing->AddEntity(follower);
        gDrawing->AddEntity(extracted);
    }
    CreateLink(body, follower, kBodyLinkKind, 0, kLinkDependent);
    CreateLink(follower, extracted, kBodyLinkKind, 0, kLinkDependent);
    if (definition)
        *definition = follower;
    return extracted;
}
