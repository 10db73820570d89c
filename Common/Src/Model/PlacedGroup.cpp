// Placed groups: the frame of handles, the handle drags, the typed scale and rotation, drawing files
// dropped in as placed groups, and the Group menu.
#include "AcisGEI/AcisEdgeQueries.h"
#include "Curves/ACurveEntity.h"
#include "Curves/NurbDataClass.h"
#include "Drafting/PolylineDrawing.h"
#include "Files/DrawingFileName.h"
#include "Files/InsertDrawing.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EditCommands.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "UserIo/DialogBase.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <cmath>

namespace {

// An arrow reaches 15 percent further than the box measured along its axis, so a measured distance
// of 10 gives an arrow of 11.5 and its handle stands outside the box.
constexpr double kArmFactor = 1.15;
// The least change in a handle's distance that counts as a drag, in drawing units.
// BuildSpatialFrame also uses it to recognise an axis along which the group is flat.
constexpr double kDragTolerance = 0.001;
constexpr double kAngleTolerance = 0.0001;

// The group whose values the prompt bar is showing, set by EditInstanceOnPromptBar. The pointer
// does not own the group, and while it is null PromptGroup falls back to the prompt's own entity.
GroupEntity* gPromptGroup = nullptr;

// The axes are not stored as vectors. They are read from the handles, from the origin at point 4
// to the arrow tips at 5 and 6, so turning those points is what turns the frame. Code that moves
// one of the three alone changes the directions in which scales are applied.
Vec3 FrameX(const GroupEntity* g) {
    return UnitVector(g->points[5] - g->points[4]);
}
Vec3 FrameY(const GroupEntity* g) {
    return UnitVector(g->points[6] - g->points[4]);
}
// The third axis is derived rather than read from point 7, because in a planar group point 7 is a
// stretch handle on the outline and not an arrow tip.
Vec3 FrameZ(const GroupEntity* g) {
    return UnitVector(Cross(FrameX(g), FrameY(g)));
}

// The last index of the origin and axis handles, which scaling and stretching leave where they are.
int LastFixedHandle(const GroupEntity* g) {
    return g->IsSpatial() ? 7 : 6;
}

// q moved along the view direction onto the plane; q itself without a view.
Vec3 ProjectAlongView(const Vec3& q, const Vec3& normal, const Vec3& planePoint) {
    if (!gCurrentView)
        return q;
    Vec3 out;
    return IntersectLinePlane(out, q, gCurrentView->viewNormal, normal, planePoint);
}

// The walk ends at the first index without a member. It goes through TransformInstanceMember so
// that erased members are passed over and curves that cannot take the transform are replaced
// first.
void TransformMembers(GroupEntity* g, const Transform& t) {
    for (int i = 0; DrawingEntity* member = GroupMemberAt(g, i); ++i)
        TransformInstanceMember(member, t);
}

// Points firstKept to lastKept stay where they are. A range whose end is below its start keeps
// nothing, which is how RotateFrameAbout asks for all the points to be moved.
void TransformFramePoints(GroupEntity* g, const Transform& t, int firstKept, int lastKept) {
    for (int32_t i = 0; i < g->pointCount; ++i)
        if (i < firstKept || i > lastKept)
            TransformPoint(g->points[i], g->points[i], t);
}

// Moves o to zero, scales, and moves back: with o.x = 10 and f = 2, a point at x = 13 goes to 3,
// then 6, then 16. Kind, scale and origin are set beside the matrix because code such as
// NeedsNurbForm decides by the kind.
Transform ScalingAbout(const Vec3& o, double f) {
    Transform t;
    t.Translate(t, -o.x, -o.y, -o.z);
    t.Scale(t, f, f, f);
    t.Translate(t, o.x, o.y, o.z);
    t.SetKind(kTransformScaling);
    t.SetScale(f);
    t.SetOrigin(o);
    return t;
}

// Scales the members and the outline by the factors along the frame's axes about its origin.
void FrameAlignedStep(GroupEntity* g, const Vec3& f) {
    const Vec3 o = g->points[4];
    const Vec3 frame[3] = {FrameX(g), FrameY(g), FrameZ(g)};
    const Vec3 world[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const Vec3 zero{0, 0, 0};
    // The scaling is split into three transforms instead of one product. The middle one is then a
    // plain diagonal matrix marked as a scaling, which is the form NeedsNurbForm tests, while the
    // two alignments around it do not cause a curve to be converted.
    Transform toWorld, scaling, back;
    MakeAlignTransform(o, frame, zero, world, toWorld);
    scaling.Scale(scaling, f.x, f.y, f.z);
    scaling.SetKind(kTransformScaling);
    scaling.SetOrigin(zero);
    MakeAlignTransform(zero, world, o, frame, back);
    // The origin and the arrow tips sit out all three steps, so the frame's directions and arrow
    // lengths are the same afterwards and the next scaling runs along the same axes.
    const int last = LastFixedHandle(g);
    for (const Transform* t : {&toWorld, &scaling, &back}) {
        TransformMembers(g, *t);
        TransformFramePoints(g, *t, 4, last);
    }
}

// With keepOrigin the kept range is 4 to 4, so the origin is left exactly as it was. Without it
// the range is 4 to 3, which is empty, and the origin is turned too; as it lies on the axis it
// stays in place up to rounding.
void RotateFrameAbout(GroupEntity* g, const Vec3& axis, double angle, bool keepOrigin) {
    Transform t;
    MakeRotationAboutLine(g->points[4], axis, angle, t);
    TransformMembers(g, t);
    TransformFramePoints(g, t, 4, keepOrigin ? 4 : 3);
}

// Turns an angle measured one way round into the shorter signed turn, so 350 becomes -10 and the
// stored rotation does not grow by nearly a full circle after a small backward drag.
double SignedAngle(double a) {
    return a > 180 ? a - 360 : a;
}

// Each arrow turns the frame about another axis: handle 5 about Z, handle 6 about X and handle 7
// about Y. In a planar group both arrows turn about Z. The frame points are turned here, while the
// members are left to the caller, which applies l to them.
void RotateInstanceByHandle(GroupEntity* g, const Vec3& q, int i, Transform& l) {
    const Vec3 o = g->points[4];
    Vec3 axis = FrameZ(g);
    if (i == 6 && g->pointCount > 11)
        axis = FrameX(g);
    else if (i == 7)
        axis = FrameY(g);
    // The angle is measured in the plane through the origin across the axis, so the pointer has to
    // be brought into that plane first.
    const Vec3 p = ProjectAlongView(q, axis, o);
    const double alpha = AngleAtVertex(g->points[i], o, p, axis);
    // On a turn too small to count, l stays as the caller passed it and the stored angles do not
    // change.
    if (std::fabs(alpha) <= kAngleTolerance)
        return;
    MakeRotationAboutLine(o, axis, alpha, l);
    TransformPoints(g->pointCount, g->points, l);
    const double signedAlpha = SignedAngle(alpha);
    // A planar group has a single angle and keeps it in rotation.x although it turns about Z.
    // SetPlanarRotation and the prompt bar read it from the same place.
    if (!g->IsSpatial())
        g->block.rotation.x += signedAlpha;
    else if (i == 5)
        g->block.rotation.z += signedAlpha;
    else if (i == 6)
        g->block.rotation.x += signedAlpha;
    else
        g->block.rotation.y += signedAlpha;
}

// A uniform scaling about the origin by the corner's new distance over its old one.
void ScaleByCorner(GroupEntity* g, int i, double s, Transform& l) {
    const Vec3 o = g->points[4];
    const double r0 = PointDistance(g->points[i], o);
    // Written as a negated condition so that a distance that is not a number is refused as well,
    // since each comparison with it is false. It also keeps r0 = 0 out of the division below.
    if (!(s > 0 && r0 > 0 && std::fabs(s - r0) > kDragTolerance))
        return;
    // A corner taken from 10 to 15 units from the origin gives 1.5, and a stored scale of 2
    // becomes 3. The outline is scaled here; the members follow when TransformInstance applies l.
    const double f = s / r0;
    l = ScalingAbout(o, f);
    TransformFramePoints(g, l, 4, LastFixedHandle(g));
    g->block.scale.x *= f;
    g->block.scale.y *= f;
    if (g->IsSpatial())
        g->block.scale.z *= f;
}

// Stretches along one frame axis by dragging a handle on the outline's edge. Unlike the corner and
// arrow drags it moves the members itself, through FrameAlignedStep, so the caller must not
// transform them again.
void StretchInstanceAlongAxis(GroupEntity* g, int i, const Vec3& n, const Vec3& d) {
    Vec3 mid, c, e;
    LerpPoint(0.5, g->points[0], g->points[2], mid);
    // The outline's middle is brought to the handle's level along n, so that the distances below
    // are measured within one plane.
    ProjectPointToPlane(c, mid, n, g->points[i]);
    const double dist = PointDistance(g->points[i], c);
    // Sideways movement is dropped by projecting the moved handle onto the line through the
    // middle. A handle 10 from the middle and dragged 5 outwards gives 15 / 10 = 1.5. The distance
    // has no sign, so a drag past the middle to 5 on the far side gives 0.5 and does not mirror
    // the group.
    ProjectPointToLine(g->points[i] + d, g->points[i], c, e);
    const double f = PointDistance(e, c);
    if (!(f > 0 && dist > 0 && std::fabs(f - dist) > kDragTolerance))
        return;
    const Vec3 u = UnitVector(e - c);
    // The factor goes to the axis that lies within about 0.8 degrees of the drag line, in either
    // direction. If none does, the factors stay at 1 and the group keeps its size.
    Vec3 factors{1, 1, 1};
    if (std::fabs(Dot(u, FrameX(g))) > 0.9999)
        factors = {f / dist, 1, 1};
    if (std::fabs(Dot(u, FrameY(g))) > 0.9999)
        factors = {1, f / dist, 1};
    if (std::fabs(Dot(u, FrameZ(g))) > 0.9999)
        factors = {1, 1, f / dist};
    FrameAlignedStep(g, factors);
    g->block.scale.x *= factors.x;
    g->block.scale.y *= factors.y;
}

// The handles of a planar frame are corners 0 to 3, origin 4, arrows 5 and 6, and stretch handles
// 7 to 10. Each branch moves the frame points itself and leaves in l what the members still need;
// apply is cleared when they have already been moved.
void DragPlanarHandle(GroupEntity* g, int i, Vec3 q, const Vec3& d, Transform& l, bool& apply) {
    const Vec3 o = g->points[4];
    const Vec3 n = Cross(g->points[1] - g->points[0], g->points[2] - g->points[1]);
    q = ProjectAlongView(q, n, o);
    if (i >= 0 && i <= 3) {
        // The pointer is dropped onto the line from the corner to the origin, so only movement
        // along that line changes the size.
        Vec3 e;
        ProjectPointToLine(q, g->points[i], o, e);
        ScaleByCorner(g, i, PointDistance(e, o), l);
    } else if (i == 4) {
        // Dragging the origin carries the arrows by the same offset, which keeps the axes. The
        // outline and the members stay, as l is untouched, so this moves the point about which
        // later turns and scalings work.
        for (int k = 4; k <= 6; ++k)
            g->points[k] = g->points[k] + d;
    } else if (i == 5 || i == 6) {
        RotateInstanceByHandle(g, q, i, l);
    } else if (i >= 7 && i <= 10) {
        StretchInstanceAlongAxis(g, i, n, d);
        apply = false;
    }
}

// Picks the plane in which a dragged handle is taken to move, since a pointer position on the
// screen fixes just a line in space. For a corner the plane also holds the origin, so the distance
// ScaleByCorner compares is measured in a plane common to both.
Vec3 SpatialProjectionNormal(const GroupEntity* g, int i) {
    const Vec3* p = g->points;
    const Vec3& o = p[4];
    Vec3 n;
    switch (i) {
    case 0:
    case 9:
        return UnitVector(PlaneNormalFrom3Points(n, p[0], o, p[9]));
    case 1:
    case 8:
        return UnitVector(PlaneNormalFrom3Points(n, p[1], o, p[8]));
    case 2:
    case 11:
        return UnitVector(PlaneNormalFrom3Points(n, p[2], o, p[11]));
    case 3:
    case 10:
        return UnitVector(PlaneNormalFrom3Points(n, p[10], o, p[3]));
    case 7:
        return UnitVector(p[6] - o);
    default:
        return UnitVector(p[7] - o);
    }
}

// Corners 0 to 3 and 8 to 11 scale uniformly, 4 moves the origin with its three arrows, and 5 to 7
// turn. There are no stretch handles here, so different factors per axis come from a typed scale.
void DragSpatialHandle(GroupEntity* g, int i, Vec3 q, const Vec3& d, Transform& l) {
    const Vec3 o = g->points[4];
    q = ProjectAlongView(q, SpatialProjectionNormal(g, i), g->points[i]);
    if ((i >= 0 && i <= 3) || (i >= 8 && i <= 11)) {
        ScaleByCorner(g, i, PointDistance(q, o), l);
    } else if (i == 4) {
        for (int k = 4; k <= 7; ++k)
            g->points[k] = g->points[k] + d;
    } else if (i >= 5 && i <= 7) {
        RotateInstanceByHandle(g, q, i, l);
    }
}

// A stored scale of 0 can only come from a file; it is taken as 1 so that a typed scale is applied once.
double ScaleRatio(double typed, double stored) {
    // Scales are stored as totals while the geometry is changed by steps, so typing 3 over a
    // stored 2 scales the members by 1.5.
    return typed / (stored == 0 ? 1.0 : stored);
}

void SetPlanarScale(GroupEntity* g, double sx, double sy) {
    // The stored scale is overwritten after the step, because the ratios are worked out from the
    // old values. In the other order each ratio would be 1 and nothing would change size.
    FrameAlignedStep(g, {ScaleRatio(sx, g->block.scale.x), ScaleRatio(sy, g->block.scale.y), 1});
    g->block.scale = {sx, sy, 1};
}

void SetSpatialScale(GroupEntity* g, double sx, double sy, double sz) {
    FrameAlignedStep(g, {ScaleRatio(sx, g->block.scale.x), ScaleRatio(sy, g->block.scale.y),
                         ScaleRatio(sz, g->block.scale.z)});
    g->block.scale = {sx, sy, sz};
}

void SetPlanarRotation(GroupEntity* g, double r) {
    // Just the difference is applied, as the members already carry the stored turn: typing 50 over
    // a stored 30 turns them by 20.
    RotateFrameAbout(g, FrameZ(g), r - g->block.rotation.x, true);
    g->block.rotation.x = r;
}

void SetSpatialRotation(GroupEntity* g, double rx, double ry, double rz) {
    // The axes are read once, before the first turn. All three turns therefore go about the
    // directions the frame had on entry, in the order X, Y, Z, and not about axes already moved by
    // the turn before. With 30, 0, 0 stored and 50, 0, 90 typed, the group turns 20 about X and
    // then 90 about the old Z.
    const Vec3 axes[3] = {FrameX(g), FrameY(g), FrameZ(g)};
    double* current[3] = {&g->block.rotation.x, &g->block.rotation.y, &g->block.rotation.z};
    const double wanted[3] = {rx, ry, rz};
    for (int k = 0; k < 3; ++k) {
        const double delta = wanted[k] - *current[k];
        if (delta == 0)
            continue;
        RotateFrameAbout(g, axes[k], delta, false);
        *current[k] = wanted[k];
    }
}

GroupEntity* PromptGroup() {
    if (gPromptGroup)
        return gPromptGroup;
    DrawingEntity* entity = GetPromptEntity(1);
    return IsGroupEntity(entity) ? static_cast<GroupEntity*>(entity) : nullptr;
}

// The undo step is opened and the group recorded before anything changes. Each call must be
// matched by EndPromptEdit, so the input handlers refuse bad values before they get here.
void BeginPromptEdit(GroupEntity* g) {
    BeginUndo(NumberedText(StringNo(5648)).Text());
    g->RecordUndo(7, 0);
    g->Display(5);
}

void EndPromptEdit(GroupEntity* g) {
    EndUndo();
    g->Regenerate();
    g->Display(5);
}

} // namespace

// Gives a group its twelve-point frame from its extents, with arrows along the given axes, and
// marks it as a spatial placed group. The members must already be linked to the group, since both
// the extents and the marking depend on them.
void BuildSpatialFrame(GroupEntity* group, const Vec3* axes) {
    group->Regenerate();
    group->UpdateExtents(17);
    Vec3 a, b;
    group->AccumulateExtents(2, a, b);
    if (a.x > b.x)
        return; // no extents: it stays a plain group
    group->attributes.subtype = 3;
    // Members carry their group's subtype, by which a dropped drawing's placed group is found again.
    for (int i = 0; DrawingEntity* member = GroupMemberAt(group, i); ++i)
        member->attributes.groupSubtype = 3;
    Vec3 corners[8], c;
    MakeBoxCorners(a, b, corners);
    LerpPoint(0.5, a, b, c);
    double arm[3] = {kArmFactor * std::fabs(SignedPlaneDistance(c, axes[0], corners[1])),
                     kArmFactor * std::fabs(SignedPlaneDistance(c, axes[1], corners[4])),
                     kArmFactor * std::fabs(SignedPlaneDistance(c, axes[2], corners[2]))};
    const double longest = std::max(0.0, std::max(arm[0], std::max(arm[1], arm[2])));
    // A flat group has no depth on one axis, and an arrow of no length would give no direction and
    // no handle to grab. It borrows the longest arm: measured distances of 10, 4 and 0 give arms
    // of 11.5, 4.6 and 11.5.
    for (double& length : arm)
        if (length < kDragTolerance)
            length = longest;
    // The box corners are split around the origin and arrows: 0 to 3 are one face, 4 the centre, 5
    // to 7 the arrow tips and 8 to 11 the other face. Corner k and corner 8 + k share an edge,
    // which DrawInstanceFrame relies on.
    Vec3 frame[12];
    for (int k = 0; k < 4; ++k) {
        frame[k] = corners[k];
        frame[8 + k] = corners[4 + k];
    }
    frame[4] = c;
    for (int k = 0; k < 3; ++k) {
        Vec3 arrow;
        ScaleToLength(arrow, axes[k], arm[k]);
        frame[5 + k] = c + arrow;
    }
    group->SetPoints(frame, 12);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(group);
    group->UpdateExtents(17);
}

// Looks for a placed group that already holds the whole set. The last placed group in the list is
// taken, and a single loose entity whose groupSubtype does not match it makes the answer null,
// since reusing the group would leave that entity behind.
GroupEntity* FindInstanceInSet(const DynArray* entities) {
    GroupEntity* candidate = nullptr;
    for (int i = 0; i < entities->GetCount(); ++i) {
        auto* e = static_cast<DrawingEntity*>(entities->At(i));
        if (IsGroupEntity(e) && static_cast<GroupEntity*>(e)->IsPlaced())
            candidate = static_cast<GroupEntity*>(e);
    }
    if (!candidate)
        return nullptr;
    for (int i = 0; i < entities->GetCount(); ++i) {
        auto* e = static_cast<DrawingEntity*>(entities->At(i));
        if (!IsGroupEntity(e) && e->attributes.groupSubtype != candidate->attributes.subtype)
            return nullptr;
    }
    return candidate;
}

void MoveEntitiesCentreTo(DynArray* entities, const Vec3& point) {
    // The extents start inside out so that the first entity sets both ends. If they are still
    // inside out after the loop, nothing had extents and there is no centre to move.
    Vec3 a{kUnsetExtent, kUnsetExtent, kUnsetExtent}, b{-kUnsetExtent, -kUnsetExtent, -kUnsetExtent};
    for (int i = 0; i < entities->GetCount(); ++i)
        static_cast<DrawingEntity*>(entities->At(i))->AccumulateExtents(2, a, b);
    if (a.x > b.x)
        return;
    Vec3 c;
    LerpPoint(0.5, a, b, c);
    Transform t;
    t.Translate(t, point.x - c.x, point.y - c.y, point.z - c.z);
    t.SetKind(kTransformTranslation);
    for (int i = 0; i < entities->GetCount(); ++i)
        static_cast<DrawingEntity*>(entities->At(i))->Transform(2, t, nullptr);
}

// With a point, the entities are laid into the work plane and centred on it. Without one they stay
// where they are and only the frame takes the work plane's axes. Null means that there was nothing
// to group or that the group could not be made.
GroupEntity* CreateInstanceGroup(DynArray* entities, const Vec3* point, bool recordUndo, bool reuse) {
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (!point && gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(axes[0]);
        gCurrentCoordSystem->GetYAxis(axes[1]);
        axes[2] = Cross(axes[0], axes[1]);
    }
    // A dropped drawing may already consist of one placed group. That group is moved to the point
    // as it is, which avoids wrapping it in a second one.
    if (reuse && point) {
        if (GroupEntity* found = FindInstanceInSet(entities)) {
            found->SetInstanceOrigin(*point);
            return found;
        }
    }
    if (!entities || entities->GetCount() == 0)
        return nullptr;
    if (point) {
        // Aligning comes before centring because the alignment turns about the world origin and
        // carries the entities away from wherever they were.
        AlignEntitiesToWorkPlane(entities, axes);
        MoveEntitiesCentreTo(entities, *point);
    }
    GroupEntity* group = CreateGroupFromEntities(entities, recordUndo);
    if (!group)
        return nullptr;
    // The members at their present size count as scale 1, the base from which ScaleRatio works out
    // later typed scales.
    group->block.scale = {1, 1, 1};
    if (gDrawing)
        gDrawing->AddEntity(group);
    BuildSpatialFrame(group, axes);
    return group;
}

// Turns the entities as one body so that their common plane faces like the work plane. On return
// axes holds the work plane's unit axes, whether or not a turn was needed.
void AlignEntitiesToWorkPlane(DynArray* entities, Vec3* axes) {
    Vec3 workX{1, 0, 0}, workY{0, 1, 0}, workZ{0, 0, 1};
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(workX);
        gCurrentCoordSystem->GetYAxis(workY);
        gCurrentCoordSystem->GetZAxis(workZ);
    }
    Vec3 n;
    // Without a common normal the entities are taken to lie parallel to the work plane already.
    if (!ComputeEntityListNormal(entities, n))
        n = workZ;
    // A plane seen from its back is turned to face the same way as one seen from the front.
    if (n.z == -1)
        n.z = 1;
    else if (n.x == -1)
        n.x = 1;
    else if (n.y == -1)
        n.y = 1;
    Vec3 ownX, ownY;
    MakePerpendicularAxes(n, ownX, ownY);
    const Vec3 own[3] = {UnitVector(ownX), UnitVector(ownY), UnitVector(n)};
    const Vec3 work[3] = {UnitVector(workX), UnitVector(workY), UnitVector(Cross(workX, workY))};
    // The turn is skipped when both axes are within about 2.5 degrees of the work plane's, which
    // leaves the coordinates of an already aligned drawing unchanged.
    if (Dot(own[0], work[0]) <= 0.999 || Dot(own[1], work[1]) <= 0.999) {
        const Vec3 zero{0, 0, 0};
        Transform t;
        MakeAlignTransform(zero, own, zero, work, t);
        for (int i = 0; i < entities->GetCount(); ++i)
            static_cast<DrawingEntity*>(entities->At(i))->Transform(2, t, nullptr);
    }
    for (int k = 0; k < 3; ++k)
        axes[k] = work[k];
}

// Gathers what was added to the drawing behind the given entity. Members of groups are left out,
// since their group is in the list and carries them along. Kinds 4 and 15 are held to a stricter
// rule: they must be free of any owner, and their links are detached before they are taken.
void CollectEntitiesAfter(DrawingEntity* entity, DynArray* out) {
    if (!gDrawing || !out)
        return;
    for (EntityListNode* node = gDrawing->NextNodeAfter(entity); node; node = node->next) {
        DrawingEntity* e = node->entity;
        if (!e)
            continue;
        if (e->Kind() == 4 || e->Kind() == 15) {
            if (e->attributes.ownerState != kOwnerFree)
                continue;
            e->DetachLinks(false, true);
            out->Append(e);
        } else if (e->attributes.ownerState != kOwnerGroupMember) {
            out->Append(e);
        }
    }
}

namespace {

// Circles and ellipses keep their own form only under a uniform scaling.
bool NeedsNurbForm(const DrawingEntity* member, const Transform& l) {
    if (member->Kind() != 10 && member->Kind() != 13)
        return false;
    // Turns and moves keep the shape of a circle or ellipse, so a transform not marked as a
    // scaling needs no conversion. A scaling must therefore have its kind set, or the curve is not
    // replaced.
    if (l.GetKind() != kTransformScaling)
        return false;
    return !(l.m[0][0] == l.m[1][1] && l.m[1][1] == l.m[2][2]);
}

} // namespace

// Returns the entity to transform from now on, which may be a new curve standing in for the
// member. When a step fails the original comes back, with what was allocated released, so callers
// always have something to transform.
DrawingEntity* ConvertForNonUniformScale(DrawingEntity* member, const Transform& l) {
    if (!NeedsNurbForm(member, l))
        return member;
    auto* data = new (std::nothrow) NurbDataClass;
    if (!data)
        return member;
    if (!AcisEdgeToNurbData(member, data, 1)) {
        delete data;
        return member;
    }
    auto* curve = new (std::nothrow) ACurveEntity;
    if (!curve) {
        delete data;
        return member;
    }
    CopyEntityProperties(member, curve);
    curve->attributes.subtype = 20;
    // From here the curve holds the data, so the failure path below disposes of the curve and does
    // not delete the data separately.
    curve->nurbData = data;
    if (!curve->Regenerate()) {
        curve->DeleteThis(1);
        return member;
    }
    // Both halves of the swap are recorded and then paired, so that the old member and its
    // replacement are undone together. The links are redirected after that, which puts the curve
    // in the member's place in its group.
    member->RecordUndo(6, 1);
    curve->RecordUndo(4, 2);
    if (gUndoList)
        gUndoList->RecordPair(member, curve);
    ReplaceLinkTarget(member, curve);
    curve->attributes.ownerState = member->attributes.ownerState;
    curve->attributes.groupSubtype = member->attributes.groupSubtype;
    curve->attributes.selected = member->attributes.selected;
    member->attributes.selected = 0;
    if (gDrawing)
        gDrawing->AddEntity(curve);
    return curve;
}

// Places the file's contents as one group at the drop position, names the group after the file and
// selects it. An empty path, or a file that adds nothing, leaves no group and no undo step from
// here.
void InsertFileAsInstance(int32_t x, int32_t y, const char16_t* path) {
    if (!gDrawing || !path || !*path)
        return;
    Vec3 drop{0, 0, 0};
    if (gCurrentView && gAppState) {
        int16_t wx = int16_t(x), wy = int16_t(y);
        SYS_ScreenToWindow(gAppState->currentWindow, &wx, &wy);
        gCurrentView->ScreenToWorld(wx, wy, &drop.x, &drop.y, &drop.z);
    }
    // The snap under the cursor places the drop, as it would a point typed or clicked.
    if (gSnapManager && gSnapManager->GetSnapKind() != SnapNone)
        drop = gSnapManager->GetSnapPoint();
    // The tail is noted before the insertion, because the new entities are recognised by coming
    // after it.
    DrawingEntity* last = gDrawing->tail ? gDrawing->tail->entity : nullptr;
    InsertFileByPath(path, 1, 1);
    DynArray list;
    CollectEntitiesAfter(last, &list);
    if (list.GetCount() == 0)
        return;
    GroupEntity* group = CreateInstanceGroup(&list, &drop, false, true);
    if (group) {
        group->SetName(String(DrawingFileName::FromPath(path).GetName()));
        if (gSelection)
            gSelection->SelectEntity(group, true, 1, false);
    }
    if (gAppState && gAppState->currentWindow >= 0)
        SYS_RefreshWindow(gAppState->currentWindow);
    if (gCurrentView && gRenderOptions)
        gCurrentView->Redraw(gRenderOptions->StaticMode, 1);
    // The group was made without undo recording, so that the group and its entities are recorded
    // here together as one step.
    BeginUndo(NumberedText(StringNo(694)).Text());
    if (group)
        group->RecordUndo(4, 0);
    for (int i = 0; i < list.GetCount(); ++i)
        static_cast<DrawingEntity*>(list.At(i))->RecordUndo(4, 0);
    EndUndo();
    if (group && gAppState && gAppState->pendingGroup == 100 && gAppState->pendingItem == 1) {
        gCommandState = 0;
        EditInstanceOnPromptBar(group);
    } else {
        EndToolCommand();
    }
}

void TransformInstanceMember(DrawingEntity* entity, const Transform& transform) {
    if (entity->IsErased())
        return;
    DrawingEntity* member = ConvertForNonUniformScale(entity, transform);
    // Subtype 220 is presented as 16 for the length of the call and put back afterwards, so the
    // entity's Transform works on it as a 16. The test is made on the converted member, as that is
    // the entity being transformed.
    const bool swapped = member->attributes.subtype == 220;
    if (swapped)
        member->attributes.subtype = 16;
    member->Transform(2, transform, nullptr);
    if (swapped)
        member->attributes.subtype = 220;
}

// Applies a transform to the whole group or, when a handle is marked, treats it as a drag of that
// handle. In a drag the transform supplies just its translation, and the handle decides whether
// that becomes a scaling, a turn, a stretch or a move of the origin.
void TransformInstance(GroupEntity* group, int, const Transform& transform, const Vec3* target) {
    Transform l;
    const Vec3 d{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
    bool apply = true;
    if ((group->vertexMarkCount == 0 && target) || !group->vertexMarks ||
        group->vertexMarks[0].vertex == -1) {
        l = transform;
        TransformPoints(group->pointCount, group->points, transform);
    } else {
        // The first mark alone decides. An index outside the frame, or a group without a full
        // frame, leaves l unchanged from its initial state.
        const int i = group->vertexMarks[0].vertex;
        if (i >= 0 && i < group->pointCount && group->pointCount > 6) {
            // Without a target the pointer is taken to be the handle moved by the drag's offset.
            const Vec3 q = target ? *target : group->points[i] + d;
            if (group->IsSpatial())
                DragSpatialHandle(group, i, q, d, l);
            else
                DragPlanarHandle(group, i, q, d, l, apply);
        }
    }
    if (apply)
        TransformMembers(group, l);
}

// Marks the handle nearest to p, which TransformInstance then reads as the one being dragged. Old
// marks are dropped even when nothing is near enough, so a miss does not leave an earlier handle
// active.
void PickNearestFramePoint(DrawingEntity* entity, const Vec3& p) {
    if (!IsGroupEntity(entity) || !entity->points)
        return;
    double radius = 0;
    if (gCurrentView) {
        const int32_t hit = gSnapManager ? gSnapManager->hitRadius : 12;
        double x0, y0, z0, x1, y1, z1;
        // The hit radius is in screen units, so it is measured as the distance between two screen
        // points in the view plane. The catch area thus looks the same at any zoom. Without a view
        // it stays 0 and no handle can be chosen.
        gCurrentView->ScreenToViewPlane(0, 0, &x0, &y0, &z0);
        gCurrentView->ScreenToViewPlane(hit, 0, &x1, &y1, &z1);
        radius = PointDistance({x0, y0, z0}, {x1, y1, z1});
    }
    int chosen = -1;
    double best = radius;
    for (int32_t i = 0; i < entity->pointCount; ++i) {
        const double distance = PointDistance(entity->points[i], p);
        // Starting from the radius and requiring a strictly smaller distance means that a point
        // exactly on the limit is missed, and of two equally near handles the lower index wins.
        if (distance < best) {
            best = distance;
            chosen = i;
        }
    }
    entity->SetVertexMarks(0, nullptr, 0);
    if (chosen >= 0)
        entity->AddVertexMark(chosen, 1);
}

// Draws the frame from the handle points alone. Eleven points are enough for a planar frame; a
// spatial one needs twelve and otherwise shows just its first face and, where enabled, the handles
// drawn up to there.
void DrawInstanceFrame(GroupEntity* g, int mode) {
    if (!g->points || g->pointCount < 11)
        return;
    Vec3* p = g->points;
    const bool handles = (g->attributes.displayFlags & 0x09) != 0;
    auto arm = [&](int16_t colour, int k) {
        SYS_SetColorIndex(colour);
        DrawPointSquare(p[k], mode);
        Vec3 segment[2] = {p[4], p[k]};
        DrawPolyline(2, segment, nullptr, 0);
    };
    if (handles) {
        arm(2, 5);
        arm(4, 6);
        if (g->IsSpatial())
            arm(3, 7);
        SYS_SetColorIndex(0);
        DrawPointSquare(p[4], mode);
    }
    // Set after the arrows so that they keep their own colours while the outline and its handles
    // are highlighted.
    if (g->attributes.selected || g->vertexMarkCount)
        SYS_SetColorRGB(HighlightColor());
    for (int k = 0; k < 4; ++k)
        DrawDashedSegment(p[k], p[(k + 1) % 4]);
    if (handles)
        for (int k = 0; k < 4; ++k)
            DrawPointSquare(p[k], mode);
    if (!g->IsSpatial()) {
        if (handles)
            for (int k = 7; k <= 10; ++k)
                DrawPointDiamond(p[k], mode);
        return;
    }
    if (g->pointCount < 12)
        return;
    if (handles)
        for (int k = 8; k <= 11; ++k)
            DrawPointSquare(p[k], mode);
    Vec3 top[5] = {p[8], p[9], p[10], p[11], p[8]};
    DrawPolyline(5, top, nullptr, 0);
    for (int k = 0; k < 4; ++k) {
        Vec3 edge[2] = {p[k], p[8 + k]};
        DrawPolyline(2, edge, nullptr, 0);
    }
}

// Sets the total scale and not a further factor, so calling it twice with the same values changes
// the size once. A planar group ignores sz, and a group that is not placed answers 0 and is left
// alone.
int16_t GroupEntity::SetInstanceScale(double sx, double sy, double sz) {
    if (attributes.subtype == 2)
        SetPlanarScale(this, sx, sy);
    else if (attributes.subtype == 3)
        SetSpatialScale(this, sx, sy, sz);
    else
        return 0;
    return Regenerate();
}

// Takes total angles in the same way. A planar group uses rx alone, as its turn about the frame's
// Z axis.
int16_t GroupEntity::SetInstanceRotation(double rx, double ry, double rz) {
    if (attributes.subtype == 2)
        SetPlanarRotation(this, rx);
    else if (attributes.subtype == 3)
        SetSpatialRotation(this, rx, ry, rz);
    else
        return 0;
    return Regenerate();
}

int16_t GroupEntity::SetInstanceOrigin(const Vec3& point) {
    if (pointCount < 6)
        return 0;
    ::Transform t;
    t.Translate(t, point.x - points[4].x, point.y - points[4].y, point.z - points[4].z);
    t.SetKind(kTransformTranslation);
    // A marked handle would make TransformInstance read the move as a drag of that handle, so the
    // marks are cleared to move the group as a whole.
    SetVertexMarks(0, nullptr, 0);
    Transform(2, t, nullptr);
    return 1;
}

int16_t GroupEntity::GetInstanceScale(double* x, double* y, double* z) const {
    *x = block.scale.x, *y = block.scale.y, *z = block.scale.z;
    return 1;
}

int16_t GroupEntity::GetInstanceRotation(double* x, double* y, double* z) const {
    *x = block.rotation.x, *y = block.rotation.y, *z = block.rotation.z;
    return 1;
}

int16_t GroupEntity::GetInstanceOrigin(Vec3* point) const {
    if (pointCount > 3)
        *point = points[4];
    return 1;
}

// The order of the values is a contract with the input handlers, which read the texts by position:
// rotation, then the two scales for a planar group, and three rotations, then three scales for a
// spatial one.
void EditInstanceOnPromptBar(DrawingEntity* entity) {
    if (!IsGroupEntity(entity) || entity->IsErased())
        return;
    auto* g = static_cast<GroupEntity*>(entity);
    gPromptGroup = g;
    const Vec3& r = g->block.rotation;
    const Vec3& s = g->block.scale;
    if (g->attributes.subtype == 2) {
        const String labels[3] = {NumberedText(StringNo(154)), NumberedText(StringNo(972)),
                                  NumberedText(StringNo(973))};
        const double values[3] = {r.x, s.x, s.y};
        DefinePromptField(3, labels, values, nullptr, -1);
        SetPromptCallback(OnPlanarPromptInput);
    } else if (g->attributes.subtype == 3) {
        const String labels[6] = {NumberedText(StringNo(5523)), NumberedText(StringNo(5524)),
                                  NumberedText(StringNo(5525)), NumberedText(StringNo(1243)),
                                  NumberedText(StringNo(1244)), NumberedText(StringNo(1245))};
        const double values[6] = {r.x, r.y, r.z, s.x, s.y, s.z};
        DefinePromptField(6, labels, values, nullptr, -1);
        SetPromptCallback(OnSpatialPromptInput);
    }
    SetActivePromptField(0);
    SetPromptEntity(g);
    MarkMembersSelected(g, 1);
}

void OnPlanarPromptInput(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    const double r = texts[0].ToDouble(), sx = texts[1].ToDouble(), sy = texts[2].ToDouble();
    GroupEntity* g = PromptGroup();
    // A scale of 0 would flatten the members, and no later ratio could bring their size back, so
    // the whole entry is dropped, rotation included.
    if (mode != 0 || sx == 0 || sy == 0 || !g)
        return;
    BeginPromptEdit(g);
    // Unchanged scales skip the step, which spares the members three needless transforms and their
    // rounding.
    if (ScaleRatio(sx, g->block.scale.x) != 1 || ScaleRatio(sy, g->block.scale.y) != 1)
        SetPlanarScale(g, sx, sy);
    if (r - g->block.rotation.x != 0)
        SetPlanarRotation(g, r);
    EndPromptEdit(g);
}

void OnSpatialPromptInput(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    double v[6];
    for (int k = 0; k < 6; ++k)
        v[k] = texts[k].ToDouble();
    GroupEntity* g = PromptGroup();
    if (mode != 0 || v[3] == 0 || v[4] == 0 || v[5] == 0 || !g)
        return;
    BeginPromptEdit(g);
    if (ScaleRatio(v[3], g->block.scale.x) != 1 || ScaleRatio(v[4], g->block.scale.y) != 1 ||
        ScaleRatio(v[5], g->block.scale.z) != 1)
        SetSpatialScale(g, v[3], v[4], v[5]);
    // This needs no test of its own, since SetSpatialRotation passes over each angle that has not
    // changed.
    SetSpatialRotation(g, v[0], v[1], v[2]);
    EndPromptEdit(g);
}

// Asks once, at the first live linked entity of kind 4 or 15, and lets that answer stand for the
// rest. A group without such links is confirmed silently.
bool ConfirmUngroupWithSolids(DrawingEntity* group) {
    for (const EntityLink* node = group->links; node; node = node->next) {
        DrawingEntity* other = node->other;
        if (node->end != 1 || !other || other->IsErased())
            continue;
        if (other->Kind() == 4 || other->Kind() == 15)
            return ShowMessageBox(2, NumberedText(StringNo(3111)), NumberedText(StringNo(3112))) == 1;
    }
    return true;
}

namespace {

// 0 when every member is on the group's layer, else the user's answer: 1 yes, 2 no.
int AskMembersToGroupLayer(DrawingEntity* group) {
    for (int i = 0; DrawingEntity* member = GroupMemberAt(group, i); ++i)
        if (member->GetLayer() != group->GetLayer())
            return ShowMessageBox(2, NumberedText(StringNo(3116)), NumberedText(StringNo(3112))) == 1 ? 1 : 2;
    return 0;
}

void MoveMembersToGroupLayer(DrawingEntity* group) {
    for (int i = 0; DrawingEntity* member = GroupMemberAt(group, i); ++i) {
        member->RecordUndo(6, 11);
        member->SetLayer(group->GetLayer());
    }
}

// Ungroups after the questions: `moveLayers` 1 asks, 2 moves without asking. Answers whether the
// members were moved to the group's layer.
bool UngroupSteps(DrawingEntity* group, int moveLayers) {
    bool moved = false;
    if (moveLayers == 2 || AskMembersToGroupLayer(group) == 1) {
        MoveMembersToGroupLayer(group);
        moved = true;
    }
    // Read before the group is deselected, because the members take over the selection only if the
    // group had it.
    const bool wasSelected = group->attributes.selected != 0;
    group->RecordUndo(6, 1);
    if (wasSelected && gSelection) {
        gSelection->DeselectEntity(group, 1, false, true);
        // The members are selected while they are still linked; after the loop below GroupMemberAt
        // would find none.
        for (int i = 0; DrawingEntity* member = GroupMemberAt(group, i); ++i)
            if (!member->IsErased())
                gSelection->SelectEntity(member, false, 1, false);
    }
    // Members are taken from the front: unlinking removes each from the group's chain.
    while (DrawingEntity* member = GroupMemberAt(group, 0)) {
        // An erased member is unlinked like the others, but its state and display are left alone.
        if (!member->IsErased()) {
            member->attributes.ownerState = kOwnerFree;
            member->attributes.groupSubtype = 0;
            member->Display(1);
            member->UpdateExtents(17);
        }
        UnlinkPair(member, group);
        if (gUndoList)
            gUndoList->RecordGroupMember(group, member);
    }
    DeleteDependents(group, false, false);
    DetachAllLinks(group, false, false);
    return moved;
}

void SetAuxFlagOfSelection(uint8_t value, uint32_t undoText) {
    BeginUndo(StringRef(undoText).GetString().Text());
    // Works through the selected entities that can be picked. Those being flagged are also
    // deselected, while those being cleared stay selected. The drawing must exist, which
    // GroupMenuCommand checks beforehand.
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* e = node->entity;
        if (!e || !e->IsPickable(false) || !e->attributes.selected)
            continue;
        e->RecordUndo(3, 0);
        e->attributes.auxState = value;
        if (value && gSelection)
            gSelection->DeselectEntity(e, 1, false, true);
    }
    EndUndo();
}

} // namespace

void UngroupEntity(DrawingEntity* entity) {
    if (!IsGroupEntity(entity) || !entity->IsPickable(false))
        return;
    // Asked before the undo step and the batch update are opened, so a refusal can simply return.
    if (!ConfirmUngroupWithSolids(entity))
        return;
    const bool batch = entity->attributes.selected != 0;
    if (batch)
        BatchSelectionUpdate(1);
    BeginUndo(NumberedText(StringNo(915)).Text());
    UngroupSteps(entity, 1);
    EndUndo();
    if (batch)
        BatchSelectionUpdate(2);
}

void GroupMenuCommand(int item) {
    if (item == 1) {
        DynArray selected;
        CollectSelectedEntities(true, &selected);
        if (selected.GetCount() == 0)
            return;
        BeginUndo(NumberedText(StringNo(914)).Text());
        if (GroupEntity* group = CreateInstanceGroup(&selected, nullptr, true, false)) {
            group->RecordUndo(4, 0);
            if (gSelection)
                gSelection->SelectEntity(group, true, 1, true);
        }
        EndUndo();
        return;
    }
    if (!gDrawing || item < 2 || item > 4)
        return;
    // Item 4 is let through without a selection, because item 3 deselected the entities it flagged
    // and they have yet to be picked.
    if (item != 4 && CountSelectedEntities(1) == 0) {
        ShowPrompt(1, 0, NumberedText(StringNo(696)));
        return;
    }
    if (item == 2) {
        bool begun = false;
        int moveLayers = 1;
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            DrawingEntity* e = node->entity;
            if (!IsGroupEntity(e) || !e->IsPickable(false) || !e->attributes.selected ||
                !ConfirmUngroupWithSolids(e))
                continue;
            // The batch and the undo step are opened at the first group that is really ungrouped,
            // so refusing all of them leaves no empty step behind.
            if (!begun) {
                BatchSelectionUpdate(1);
                BeginUndo(NumberedText(StringNo(915)).Text());
                begun = true;
            }
            // Once the members of one group have been moved to its layer, the later groups follow
            // without a question. After a no, the next group with members on other layers asks
            // again.
            if (UngroupSteps(e, moveLayers))
                moveLayers = 2;
        }
        if (begun) {
            EndUndo();
            BatchSelectionUpdate(2);
        }
        return;
    }
    BatchSelectionUpdate(1);
    if (item == 3) {
        SetAuxFlagOfSelection(1, StringNo(916));
    } else if (gSelection) {
        // The frozen entities are picked with a request that lets them through, then thawed.
        ShowPrompt(4, 0, NumberedText(StringNo(918)));
        SelectRequest request = gSelection->defaultRequest;
        request.includeAuxFlagged = 1;
        request.carried1 = 0;
        gSelection->SelectCandidates(request, 0);
        // Nothing picked means nothing to clear, so no undo step is opened, but the closing prompt
        // and the end of the batch still run.
        if (CountSelectedEntities(1) > 0)
            SetAuxFlagOfSelection(0, StringNo(917));
        ShowPrompt(5, 0, String());
    }
    BatchSelectionUpdate(2);
}
