// Flattening auxiliary views: what a view shows turned into plain entities lying on the sheet where and at
// the size the view displays them, for exploding and exporting a view.
#include "Views/AuxViewEntity.h"

#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Platform/SysDraw.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>

namespace {

// Kind 33 is handled like text in FlattenMember: moved whole, then its font height is multiplied
// by the view scale.
constexpr int kFlatDimensionKind = 33;
// The same size serves for measuring the name and for the text that is made, so the centring in
// MakeFlatLabel fits the result.
constexpr int32_t kFlatLabelFontSize = 10;

// The two transforms are kept apart because they must be applied in this order: view first, sheet
// second. One mapping is built for each flattening and shared by its members.
struct SheetMapping {
    ::Transform view;  // world to view coordinates
    ::Transform sheet; // view plane to sheet: scale by s, then move by S
    // The sheet point where view coordinates (0, 0) land.
    Vec3 origin;
    double scale = 1.0;
    Vec3 normal; // the own view's viewing direction
};

// Unit vector from the eye to the reference point. When the two coincide there is no direction to
// normalise, and -z is returned.
Vec3 LookOf(const ViewRecord& v) {
    Vec3 d = v.ref - v.eye;
    const double l = d.Length();
    return l > 1e-14 ? (1.0 / l) * d : Vec3{0, 0, -1};
}

// The caller must have checked that the view has its own view record and at least two points,
// since both are read here untested.
SheetMapping BuildMapping(AuxViewEntity& view) {
    SheetMapping m;
    m.view = view.settings.ownView->viewMatrix;
    m.scale = view.settings.scale;
    Vec3 a, b;
    view.GetModelWindow(a, b);
    const Vec3& p0 = view.points[0];
    const Vec3& p1 = view.points[1];
    const double fw = std::fabs(p1.x - p0.x), fh = std::fabs(p1.y - p0.y);
    const double dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y);
    // Corner a of the window goes to the left and upper edges of the frame. With a frame from x 10
    // to 110 and a window from x -20 to 30, the origin is 10 + (20 / 50) * 100 = 50. At scale 2
    // the window's left edge then lands on 50 - 40 = 10. A window of zero width or height adds no
    // offset.
    m.origin = Vec3{std::min(p0.x, p1.x) + (dx > 0 ? -a.x / dx : 0) * fw,
                    std::max(p0.y, p1.y) - (dy > 0 ? a.y / dy : 0) * fh, 0};
    m.sheet.SetIdentity();
    m.sheet.m[0][0] = m.sheet.m[1][1] = m.sheet.m[2][2] = m.scale;
    m.sheet.m[3][0] = m.origin.x, m.sheet.m[3][1] = m.origin.y, m.sheet.m[3][2] = m.origin.z;
    // Kind, scale and origin repeat what the matrix cells hold, so a change to one needs the same
    // change in the other.
    m.sheet.SetKind(kTransformScaling);
    m.sheet.SetScale(m.scale);
    m.sheet.SetOrigin(m.origin);
    m.normal = LookOf(*view.settings.ownView);
    return m;
}

// Swapping the two calls would send the sheet offset through the camera's rotation and put the
// entity in the wrong place.
void ApplyBoth(DrawingEntity* e, const SheetMapping& m) {
    e->Transform(2, m.view, nullptr);
    e->Transform(2, m.sheet, nullptr);
}

// Shifts the entity as a whole until its start lies on the plane through the world origin that
// faces the window. The shift is taken from one point, so the entity keeps its shape and any depth
// of its own. An entity that is no curve and has no points stays where it is.
void DropOntoSheetPlane(DrawingEntity* e) {
    Vec3 start{0, 0, 0};
    if (auto* curve = dynamic_cast<CurveEntity*>(e))
        curve->Evaluate(1, 0, &start, nullptr);
    else if (e->pointCount > 0)
        start = e->points[0];
    else
        return;
    // Without a window the sheet is taken as z = 0, so a start at (3, 4, 7) is moved by (0, 0,
    // -7).
    Vec3 n{0, 0, 1};
    if (gWindowView)
        n = LookOf(*gWindowView);
    Vec3 onPlane;
    ProjectPointToPlane(onPlane, start, n, Vec3{0, 0, 0});
    const Vec3 d = onPlane - start;
    if (d.Length() <= 0)
        return;
    ::Transform move;
    move.SetIdentity();
    move.m[3][0] = d.x, move.m[3][1] = d.y, move.m[3][2] = d.z;
    move.SetKind(kTransformTranslation);
    e->Transform(2, move, nullptr);
}

// The list holds plain pointers, so it is emptied after the deletion to leave none of them
// dangling.
void DeleteAllFlat(DynArray& list) {
    for (int i = 0; i < list.GetCount(); ++i)
        EntityAt(&list, i)->DeleteThis(1);
    list.RemoveAll();
}

// Appends new entities made from the member and leaves out the kinds it has no case for. Groups
// are among those, so the caller has to break them up first.
void FlattenMember(AuxViewEntity& view, DrawingEntity* member, const SheetMapping& m, DynArray& out) {
    const int kind = member->Kind();
    ViewRecord* own = view.settings.ownView;
    // A perspective view divides by depth, which the matrices in the mapping cannot do. The points
    // are therefore projected one by one through the view record, taken to the sheet, and stripped
    // of their remaining depth.
    if (own->IsPerspective() && kind == 9 && member->pointCount > 0) {
        std::vector<Vec3> pts(member->points, member->points + member->pointCount);
        own->ProjectPoints(int(pts.size()), pts.data());
        for (Vec3& p : pts) {
            TransformPoint(p, p, m.sheet);
            p.z = 0;
        }
        if (DrawingEntity* copy = member->Duplicate(nullptr)) {
            copy->SetPoints(pts.data(), int32_t(pts.size()));
            copy->Regenerate();
            out.Append(copy);
        }
        return;
    }
    // The curve is flattened in model space along the viewing direction first. After the view
    // transform its points then share one depth, and a single shift can bring the whole curve onto
    // the sheet.
    if (FamilyOfKind(kind) == 1) {
        auto* curve = dynamic_cast<CurveEntity*>(member);
        const Vec3 origin{0, 0, 0};
        CurveEntity* flat = curve ? curve->ProjectOntoPlane(&origin, &m.normal, 0) : nullptr;
        if (!flat)
            return;
        // A curve seen end-on shrinks to a point, which has nothing to show on the sheet.
        if (FamilyOfKind(flat->Kind()) == 8) {
            flat->DeleteThis(1);
            return;
        }
        flat->attributes.lineAttributes = member->attributes.lineAttributes;
        ApplyBoth(flat, m);
        DropOntoSheetPlane(flat);
        out.Append(flat);
        return;
    }
    switch (kind) {
    case kMeshKind:
    case kSolidKind: {
        DrawingEntity* source = member;
        // A solid of subtype 53 stands for its result, so the topmost solid reached through the
        // result link is copied instead. Without such a link the member itself is copied.
        if (kind == kSolidKind && member->attributes.subtype == 53) {
            DrawingEntity* result = nullptr;
            if (FindLinkedTo(member->links, kLinkResultSolid, 1, &result) && result)
                source = FindTopSolid(result, false);
        }
        DrawingEntity* copy = source->Duplicate(nullptr);
        if (!copy)
            return;
        // Facets are released before the move so that the copy does not carry display data
        // computed at the old place and size.
        if (auto* solid = dynamic_cast<SolidEntity*>(copy))
            solid->FreeFacets();
        ApplyBoth(copy, m);
        if (kind == kSolidKind) {
            copy->SetResolutionLevel(copy->attributes.resolutionLevel);
            copy->attributes.ownerState = 0;
        }
        out.Append(copy);
        return;
    }
    case kTextKind:
    case kFlatDimensionKind: {
        DrawingEntity* copy = member->Duplicate(nullptr);
        if (!copy)
            return;
        ApplyBoth(copy, m);
        DropOntoSheetPlane(copy);
        // A dimension's texts keep the size they show at in the view.
        if (auto* dimension = dynamic_cast<DimensionEntity*>(copy))
            dimension->SetFontHeight(dimension->GetFontHeight(true) * m.scale, true);
        // Regeneration comes last because it has to work from the new position and font height.
        copy->Regenerate();
        out.Append(copy);
        return;
    }
    // What reaches the sheet is the outline of the hatch, drawn with the hatch's own line
    // attributes.
    case kHatchKind: {
        DynArray boundaries;
        static_cast<HatchEntity*>(member)->CollectBoundaries(boundaries);
        DynArray flat;
        for (int i = 0; i < boundaries.GetCount(); ++i)
            if (DrawingEntity* copy = EntityAt(&boundaries, i)->Duplicate(nullptr)) {
                copy->attributes.lineAttributes = member->attributes.lineAttributes;
                flat.Append(copy);
            }
        if (!flat.GetCount())
            return;
        // The boundary goes to the sheet as a group of its curves, moved as one.
        GroupEntity* group = CreateGroupFromEntities(&flat, false);
        // Without a group nothing would own the copied curves, so they are deleted here.
        if (!group) {
            DeleteAllFlat(flat);
            return;
        }
        group->attributes.lineAttributes = member->attributes.lineAttributes;
        // The curves are listed beside their group because the callers set layer and view id on
        // each listed entity and add each one to the drawing.
        for (int i = 0; i < flat.GetCount(); ++i)
            out.Append(EntityAt(&flat, i));
        out.Append(group);
        ApplyBoth(group, m);
        DropOntoSheetPlane(group);
        return;
    }
    default:
        return;
    }
}

// The label is placed through the window's screen coordinates and needs no mapping. It is centred
// on the frame: screen edges 100 and 300 with a text 50 wide give a left end at 200 - 25 = 175.
void MakeFlatLabel(AuxViewEntity& view, DynArray& out) {
    if (!view.settings.showLabel || !gWindowView || !view.settings.ownView)
        return;
    String name;
    view.GetName(name);
    // The extent is measured in the selected font, so the selection has to come first.
    SYS_SelectFont(0, kFlatLabelFontSize, 0, 0);
    int32_t height = 0;
    const int32_t width = SYS_GetTextExtent(name, &height);
    const ViewRecord* own = view.settings.ownView;
    Vec3 at;
    gWindowView->ScreenToWorld((own->SMinX + own->SMaxX) / 2 - width / 2, own->SMaxY - 4, &at.x, &at.y,
                               &at.z);
    auto* text = new TextEntity(at);
    text->SetPointSize(kFlatLabelFontSize, false);
    text->SetText(name.Text());
    if (gAppState)
        text->attributes.lineAttributes.color = gAppState->lineAttributes.color;
    text->Regenerate();
    out.Append(text);
}

// Points 2 and 3 are the centre and a point on the rim, both in model coordinates, so the circle
// goes through the same two transforms as the members.
void MakeFlatDetailCircle(AuxViewEntity& view, const SheetMapping& m, DynArray& out) {
    if (view.attributes.subtype != kAuxDetailView || view.pointCount < 4)
        return;
    auto* circle = new CircleEntity(view.points[2], (view.points[3] - view.points[2]).Length(), m.normal);
    circle->attributes.lineAttributes = view.attributes.lineAttributes;
    circle->Regenerate();
    ApplyBoth(circle, m);
    out.Append(circle);
}

// Kind-126 curves that lie wholly inside the view window.
void CollectWindowMembers(AuxViewEntity& view, DynArray& out) {
    DynArray own, expanded;
    CollectLinkedFrom(&view, kLinkAuxOwnCurve, own);
    for (int i = 0; i < own.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&own, i);
        if (e->Kind() == kGroupKind)
            CollectGroupMembers(e, &expanded, true, nullptr);
        else
            expanded.Append(e);
    }
    ViewRecord* saved = gCurrentView;
    const AuxViewSettings& s = view.settings;
    // The window limits may still be stored in reverse here, because FlattenToSheet puts them in
    // order after this call.
    const double x0 = std::min(s.windowXMin, s.windowXMax), x1 = std::max(s.windowXMin, s.windowXMax);
    const double y0 = std::min(s.windowYMin, s.windowYMax), y1 = std::max(s.windowYMin, s.windowYMax);
    for (int i = 0; i < expanded.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&expanded, i);
        // The extents have to be measured in the view's own coordinates to be comparable with its
        // window, so that view is made current just for this call.
        gCurrentView = s.ownView;
        e->UpdateExtents(4);
        gCurrentView = saved;
        // A curve that crosses the border is left out: with a window from 0 to 10, one reaching
        // from 8 to 12 fails the upper test. A curve without extents is left out too.
        const bool inside = e->extents && e->extents->worldMin.x >= x0 && e->extents->worldMax.x <= x1 &&
                            e->extents->worldMin.y >= y0 && e->extents->worldMax.y <= y1;
        // Measured again under the restored view, so that the entity does not keep extents in the
        // auxiliary view's coordinates.
        e->UpdateExtents(4);
        if (inside)
            out.Append(e);
    }
}

// Sizes on the sheet grow with the view. A line type scale is multiplied when negative and kept
// otherwise: at scale 2, -0.5 becomes -1 while 0.5 stays. A scale of 0 is ignored, as it would
// wipe out the sizes.
void ScaleFlatLineAttributes(DynArray& made, double scale) {
    if (scale == 1 || scale == 0)
        return;
    for (int i = 0; i < made.GetCount(); ++i) {
        LineAttributes& line = EntityAt(&made, i)->attributes.lineAttributes;
        line.arrowLength = float(line.arrowLength * scale);
        line.arrowWidth = float(line.arrowWidth * scale);
        line.lineWidth = float(line.lineWidth * scale);
        if (line.lineTypeScale < 0)
            line.lineTypeScale = float(line.lineTypeScale * scale);
    }
}

} // namespace

// Fills the list with new entities that the caller must add to a drawing or delete. The members
// stay in the view, but the view's own window limits may be swapped into order. A view without a
// view record or with fewer than two points yields nothing.
void AuxViewEntity::FlattenToSheet(DynArray& out) {
    if (!settings.ownView || pointCount < 2)
        return;
    DynArray members;
    for (int kind : {kLinkAuxView, kLinkAuxMember, kLinkAuxPasted})
        CollectLinkedTo(this, kind, members);
    CollectWindowMembers(*this, members);
    if (settings.windowYMin > settings.windowYMax)
        std::swap(settings.windowYMin, settings.windowYMax);
    if (settings.windowXMin > settings.windowXMax)
        std::swap(settings.windowXMin, settings.windowXMax);
    // The label reads the screen rectangle of the view, so it is refreshed before anything is
    // placed.
    UpdateScreenFrame();
    const SheetMapping m = BuildMapping(*this);
    DynArray made;
    MakeFlatLabel(*this, made);
    MakeFlatDetailCircle(*this, m, made);
    for (int i = 0; i < members.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&members, i);
        if (e->Kind() == kGroupKind) {
            DynArray inner;
            CollectGroupMembers(e, &inner, true, nullptr);
            for (int k = 0; k < inner.GetCount(); ++k)
                FlattenMember(*this, EntityAt(&inner, k), m, made);
        } else {
            FlattenMember(*this, e, m, made);
        }
    }
    for (int i = 0; i < made.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&made, i);
        if (e->attributes.ownerState == 2)
            e->attributes.ownerState = 0;
        // The results take the view's layer and give up their membership, so they stand on the
        // sheet as ordinary entities.
        e->attributes.layer = attributes.layer;
        e->attributes.auxViewId = 0;
        e->UpdateExtents(17);
    }
    // The label and the detail circle are in the same list and are scaled along with the members.
    ScaleFlatLineAttributes(made, m.scale);
    for (int i = 0; i < made.GetCount(); ++i)
        out.AppendPointer(EntityAt(&made, i));
    RefreshAllExtents(1);
}

// Turns the view's picture into entities of the drawing. The view itself is neither changed into
// them nor deleted here.
void AddFlattenedAuxViewGeometry(AuxViewEntity* view) {
    if (!view)
        return;
    // With no active view AttachToActiveAuxView refuses its work, so the entities added below
    // cannot become members of the view again.
    if (gAppState)
        gAppState->activeAuxView = nullptr;
    DynArray made;
    view->FlattenToSheet(made);
    for (int i = 0; i < made.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&made, i);
        e->attributes.auxViewId = 0;
        // A dimension's texts are entities of their own, which would still count as the view's.
        if (auto* dimension = dynamic_cast<DimensionEntity*>(e))
            for (int slot = 0; slot < kDimensionTextSlots; ++slot)
                if (TextEntity* text = dimension->GetSubEntity(slot))
                    text->attributes.auxViewId = 0;
        // With no drawing to take the entity over, it is deleted rather than left without an
        // owner.
        if (gDrawing)
            gDrawing->AddEntity(e);
        else
            e->DeleteThis(1);
    }
}
