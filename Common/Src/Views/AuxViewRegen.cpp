// Regenerating auxiliary views: the camera from the entity that defines the view, the cut and projected
// source bodies through the kernel, the generated members replaced so that curves keep their identity by
// the model edge they came from, section hatches, the detail clip, and the frame fitted to the contents.
#include "Views/AuxViewEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEntityBooleans.h"
#include "AcisGEI/AcisPreciseHiddenLine.h"
#include "AcisGEI/AcisSections.h"
#include "AcisGEI/AcisSol.h"
#include "AcisGEI/AcisSolSplit.h"
#include "Curves/CircleClip.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveServices.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/SectionLineDimension.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/SnapManager.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SurfaceEntity.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Marks the temporary solids that carry the pieces of a split body.
constexpr uint8_t kSectionPieceSubtype = 204;
// A solid of this subtype stands for a result solid, which ResolveFeature looks up.
constexpr uint8_t kFeatureSolidSubtype = 53;
constexpr int kDimensionKindCode = 33;

// Makes a view current for the life of the object and restores the former one on each way out of
// the block, early returns included. A null view leaves the current one in place.
struct ViewScope {
    explicit ViewScope(ViewRecord* view) : saved(gCurrentView) {
        if (view)
            gCurrentView = view;
    }
    ~ViewScope() { gCurrentView = saved; }
    ViewRecord* saved;
};

// A vector too short to have a direction becomes the zero vector instead of being divided by
// almost nothing.
Vec3 Unit(const Vec3& v) {
    const double l = v.Length();
    return l > 1e-14 ? (1.0 / l) * v : Vec3{0, 0, 0};
}

Vec3 LookDirection(const ViewRecord& view) {
    return Unit(view.ref - view.eye);
}

// The up vector of a view along a line: the line's direction turned about the viewing direction by the
// angle (0 to 360 degrees about +z) from +y to the line as the parent view shows it.
Vec3 TurnedUp(const Vec3& direction, const Vec3& axis, const ViewRecord& parent, const Vec3& a,
              const Vec3& b) {
    Vec3 seen[2] = {a, b};
    parent.ProjectPoints(2, seen);
    // A line the parent shows pointing along +y gives 0. One pointing along +x gives atan2(-1, 0)
    // = -90, which becomes 270.
    double angle = std::atan2(-(seen[1].x - seen[0].x), seen[1].y - seen[0].y) * 180.0 / M_PI;
    if (angle < 0)
        angle += 360;
    ::Transform turn;
    // The axis passes through the origin because a direction is turned, not a point.
    MakeRotationAboutLine(Vec3{0, 0, 0}, axis, angle, turn);
    Vec3 up = direction;
    RotateDirections(1, &up, turn);
    return up;
}

// Callers test the result for null, as a view need not have such a link.
DrawingEntity* FirstLinkFrom(DrawingEntity* view, int kind) {
    DynArray found;
    CollectLinkedFrom(view, kind, found);
    return EntityAt(&found, 0);
}

// Walks the links directly because CollectLinkedFrom leaves auxiliary views out. The first
// unerased one found is the parent.
AuxViewEntity* ParentView(AuxViewEntity& view) {
    for (EntityLink* link = view.links; link; link = link->next)
        if (link->kind == kLinkAuxSource && link->end == 2 && link->other && !link->other->IsErased())
            if (AuxViewEntity* parent = AsAuxView(link->other))
                return parent;
    return nullptr;
}

// The sources of a view through kind 90 (aux views included: CollectLinkedFrom leaves them out).
void Sources(DrawingEntity* holder, DynArray& out) {
    CollectLinkedFrom(holder, kLinkAuxSource, out);
}

// Anything that is no feature solid, null included, comes back unchanged, so callers can pass each
// source through here.
DrawingEntity* ResolveFeature(DrawingEntity* e) {
    if (e && e->Kind() == kSolidKind && e->attributes.subtype == kFeatureSolidSubtype) {
        DrawingEntity* result = nullptr;
        if (FindLinkedTo(e->links, kLinkResultSolid, 1, &result) && result)
            return FindTopSolid(result, false);
    }
    return e;
}

// Deletes the entities as well as emptying the list, so it must not be used on lists that borrow
// their entities from the drawing.
void DeleteAll(DynArray& list) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (DrawingEntity* e = EntityAt(&list, i))
            e->DeleteThis(1);
    list.RemoveAll();
}

// Mode 20 has its own kernel call; the other modes share one. Callers take 0 as failure and 1 as
// success, and on failure they have to delete whatever has gathered in out.
int16_t RunHiddenLines(AuxViewEntity& view, ViewRecord* through, int mode, double width, int16_t perspective,
                       DynArray& entities, DynArray& out) {
    const int simplify = int(view.settings.simplify);
    if (mode == 20)
        return AcisInteractiveHiddenLine(through, 20, width, perspective, &entities, &out,
                                         &view.settings.styles, simplify);
    return AcisComputeHiddenLines(through, mode, width, perspective, &entities, &out, &view.settings.styles,
                                  simplify);
}

bool HiddenLineMode(int mode) {
    return mode == 7 || mode == 10 || mode == 11 || mode == 20;
}

// Modes 10 and 11 are calculated like mode 7; 7 and 20 pass through unchanged.
int HiddenLineModeOf(int mode) {
    return mode == 10 || mode == 11 ? 7 : mode;
}

// AdoptViewDimensions recognises dimensions by this id, so it is set before the members are
// replaced.
void GiveViewId(DynArray& list, const AuxViewEntity& view) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (DrawingEntity* e = EntityAt(&list, i))
            e->attributes.auxViewId = view.attributes.entityId;
}

// Unerased dimensions drawn in the view that it does not know of yet become its annotation; they keep
// their own colour.
void AdoptViewDimensions(AuxViewEntity& view) {
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* e = node->entity;
        if (e->Kind() != kDimensionKindCode || e->IsErased() ||
            e->attributes.auxViewId != view.attributes.entityId)
            continue;
        // The check keeps repeated regeneration from piling up links to the same dimension.
        if (!FindLinkNodeTo(e, &view))
            CreateLink(&view, e, kLinkAuxMember, 0, kLinkDependent);
    }
}

// Just the members linked as generated are offered for replacement, so annotation linked under
// kLinkAuxMember is left alone.
void ReplaceGeneratedMembers(AuxViewEntity& view, DynArray& made) {
    DynArray old;
    CollectLinkedTo(&view, kLinkAuxView, old);
    ReplaceGeneratedSet(&old, &made, &view, 2, kLinkAuxView);
    AdoptViewDimensions(view);
}

// Shaded views show duplicates of their sources, drawn by the shaded renderer.
void CopySolidsForShading(AuxViewEntity& view, DynArray& sources) {
    DynArray copies;
    for (int i = 0; i < sources.GetCount(); ++i) {
        // A feature is replaced by its result solid before copying, so the view shows the finished
        // shape.
        DrawingEntity* source = ResolveFeature(EntityAt(&sources, i));
        DrawingEntity* copy = source ? source->Duplicate(nullptr) : nullptr;
        if (!copy)
            continue;
        // Properties are copied first so that the view's own layer and id, set below, win over
        // those of the source.
        CopyEntityProperties(source, copy);
        copy->attributes.layer = view.attributes.layer;
        copy->attributes.ownerState = 0;
        copy->attributes.auxViewId = view.attributes.entityId;
        copies.Append(copy);
    }
    DynArray old;
    CollectLinkedTo(&view, kLinkAuxView, old);
    ReplaceGeneratedSet(&old, &copies, &view, 2, kLinkAuxView);
}

// Needed for mode 20, where the callers run it after the polylines have been handed to the view.
void RegeneratePolylines(DynArray& list) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (DrawingEntity* e = EntityAt(&list, i); e && e->Kind() == 9 && e->attributes.subtype == 2)
            e->Regenerate();
}

// Curves projected onto the plane through the origin normal to the direction; points are dropped.
bool ProjectOntoPlane(DynArray& curves, const Vec3& normal, DynArray& out) {
    DynArray projected;
    // On false nothing has been added to out, so the caller can go on with the unprojected curves.
    if (!ProjectCurvesOntoPlane(&curves, &projected, Vec3{0, 0, 0}, normal, 0))
        return false;
    for (int i = 0; i < projected.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&projected, i);
        // The projection made these points and nothing else holds them, so they are deleted and
        // not just skipped.
        if (e && FamilyOfKind(e->Kind()) == 8)
            e->DeleteThis(1);
        else if (e)
            out.Append(e);
    }
    return true;
}

// New geometry is gathered completely before the old members are touched. The result is 0 when the
// hidden line calculation fails and 1 otherwise, also for a view that has nothing to show.
int16_t RegenerateModelView(AuxViewEntity& view) {
    AuxViewSettings& s = view.settings;
    ViewRecord* own = s.ownView;
    if (!own)
        return 1;
    DynArray sources, curves, rest;
    Sources(&view, sources);
    for (int i = 0; i < sources.GetCount(); ++i) {
        // Curves need no kernel work and are projected or copied directly; the other sources go to
        // the shaded or hidden line branch.
        DrawingEntity* e = EntityAt(&sources, i);
        (FamilyOfKind(e->Kind()) == 1 ? curves : rest).Append(e);
    }
    // Flattening projects along one direction, which does not match the converging rays of a
    // perspective view.
    const bool flat = s.flatten && !own->IsPerspective();
    const Vec3 direction = LookDirection(*own);
    DynArray made;
    // ProjectModelCurves
    if (curves.GetCount()) {
        // Plain copies stand in both when the view is not flattened and when the projection fails.
        if (!(flat && ProjectOntoPlane(curves, direction, made)))
            for (int i = 0; i < curves.GetCount(); ++i)
                if (DrawingEntity* copy = EntityAt(&curves, i)->Duplicate(nullptr))
                    made.Append(copy);
        for (int i = 0; i < made.GetCount(); ++i) {
            DrawingEntity* e = EntityAt(&made, i);
            e->attributes.layer = view.attributes.layer;
            e->attributes.lineAttributes.ApplyPen(e, s.styles.visible);
        }
    }
    DynArray lines;
    if (rest.GetCount()) {
        if (view.IsShaded()) {
            CopySolidsForShading(view, rest);
        } else if (HiddenLineMode(s.displayMode)) {
            ViewScope scope(own);
            const int16_t done = RunHiddenLines(view, own, HiddenLineModeOf(s.displayMode), s.hiddenWidth,
                                                own->IsPerspective() ? 1 : 0, rest, lines);
            // The old members have not been replaced yet, so deleting the new geometry leaves the
            // view as it was.
            if (done == 0) {
                DeleteAll(lines);
                DeleteAll(made);
                return 0;
            }
        }
    }
    // If the projection fails, the lines go on in their original form.
    if (flat && lines.GetCount()) {
        DynArray projected;
        if (ProjectOntoPlane(lines, direction, projected)) {
            DeleteAll(lines);
            for (int i = 0; i < projected.GetCount(); ++i)
                lines.Append(EntityAt(&projected, i));
        }
    }
    if (s.simplify != 0)
        for (int i = 0; i < lines.GetCount(); ++i) {
            auto* curve = dynamic_cast<CurveEntity*>(EntityAt(&lines, i));
            // The simpler curve takes the slot of the old one, so order and count stay the same. A
            // null result means the curve is kept.
            if (DrawingEntity* simpler = curve ? SimplifyCurveToLineOrArc(curve, 0.0001) : nullptr) {
                curve->DeleteThis(1);
                lines.SetAt(i, simpler);
            }
        }
    for (int i = 0; i < lines.GetCount(); ++i)
        made.Append(EntityAt(&lines, i));
    // A shaded view without source curves is finished by now, because CopySolidsForShading has
    // already replaced its members. A view without sources keeps the members it has.
    if (sources.GetCount() && !(view.IsShaded() && curves.GetCount() == 0)) {
        GiveViewId(made, view);
        ReplaceGeneratedMembers(view, made);
        if (s.displayMode == 20)
            RegeneratePolylines(made);
    }
    return 1;
}

// Looks at the parent's sources square to the arrow line and to the parent's viewing direction.
// The result is 1 even when nothing could be built; the existing members then stay.
int16_t RegenerateProjectedView(AuxViewEntity& view) {
    AuxViewSettings& s = view.settings;
    AuxViewEntity* parent = ParentView(view);
    if (!parent || !parent->settings.ownView || !s.ownView)
        return 1;
    Vec3 p2, p3;
    bool reversed = false;
    if (DrawingEntity* arrow = FirstLinkFrom(&view, kLinkAuxCallout); arrow && arrow->pointCount >= 2) {
        // The points of a dirty arrow may be out of date, and the camera is built from them.
        if (arrow->attributes.dirty)
            arrow->Regenerate();
        p2 = arrow->points[0], p3 = arrow->points[1];
        if (auto* d = dynamic_cast<DimensionEntity*>(arrow))
            reversed = SectionLineDimension::IsReversed(*d);
        // A view that so far has just its two frame corners also stores the arrow line, which
        // serves as the fallback below once the arrow is gone.
        if (view.pointCount == 2) {
            const Vec3 pts[4] = {view.points[0], view.points[1], p2, p3};
            view.SetPoints(pts, 4);
        }
    } else if (view.pointCount >= 4) {
        p2 = view.points[2], p3 = view.points[3];
    } else {
        return 1;
    }
    // With the parent looking along (0, 0, -1) and the line running along +x, the cross product is
    // (0, 1, 0). The eye then sits 300 units from p2 towards +y and looks along -y.
    Vec3 d = Unit(Cross(p3 - p2, LookDirection(*parent->settings.ownView)));
    if (s.reverse)
        d = -1.0 * d;
    Vec3 eye = p2 + 300.0 * d;
    const Vec3 up = TurnedUp(Unit(p3 - p2), -1.0 * d, *parent->settings.ownView, p2, p3);
    // Mirrors the eye through p2, from p2 + 300 d to p2 - 300 d. The up vector stays as computed
    // for the unmirrored side.
    if (reversed)
        eye = 2.0 * p2 - eye;
    s.ownView->SetCamera(eye, p2, up);
    DynArray sources;
    // The bodies are linked to the parent; this view's own source link leads to the parent itself.
    Sources(parent, sources);
    if (!sources.GetCount())
        return 1;
    // Kernel work and member replacement below run with this view current, up to whichever return
    // is taken.
    ViewScope scope(s.ownView);
    if (view.IsShaded()) {
        CopySolidsForShading(view, sources);
        return 1;
    }
    if (!HiddenLineMode(s.displayMode))
        return 1;
    DynArray lines;
    const int16_t done =
        RunHiddenLines(view, s.ownView, HiddenLineModeOf(s.displayMode), s.hiddenWidth, 0, sources, lines);
    // Whatever lines were produced are dropped, and the previous members remain in place.
    if (done != 1) {
        DeleteAll(lines);
        return 1;
    }
    GiveViewId(lines, view);
    ReplaceGeneratedMembers(view, lines);
    if (s.displayMode == 20)
        RegeneratePolylines(lines);
    return 1;
}

// The section curves of each source, one profile a source.
void CutSectionProfiles(AuxViewEntity& view, AuxViewEntity& parent, const Vec3& point, const Vec3& normal,
                        DynArray& made, std::vector<DynArray*>& profiles) {
    // Each source that yields curves adds one list to profiles. The lists are allocated here and
    // must be deleted by the caller; the curves in them are the same objects as in made.
    DynArray sources;
    Sources(&parent, sources);
    const double p[3] = {point.x, point.y, point.z}, n[3] = {normal.x, normal.y, normal.z};
    for (int i = 0; i < sources.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&sources, i);
        const int family = FamilyOfKind(e->Kind());
        DynArray curves;
        // Meshes have a section routine of their own, while solids and surfaces go through the
        // kernel. Sources of other kinds are passed over.
        if (e->Kind() == kMeshKind) {
            MeshEntity::SectionByPlane(e, point, normal, &curves);
        } else if (family == kSolidKind || family == kSurfaceKind) {
            if (!AcisPlanarSection(e, p, n, &curves))
                continue;
            DynArray projected;
            // The kernel's curves are projected onto the cutting plane so that they lie in it.
            // They are kept as they came if the projection fails or gives nothing.
            if (curves.GetCount() && ProjectCurvesOntoPlane(&curves, &projected, point, normal, 0) &&
                projected.GetCount()) {
                DeleteAll(curves);
                curves = projected;
            }
        } else {
            continue;
        }
        if (!curves.GetCount())
            continue;
        auto* profile = new DynArray;
        for (int k = 0; k < curves.GetCount(); ++k) {
            DrawingEntity* c = EntityAt(&curves, k);
            c->attributes.auxViewId = view.attributes.entityId;
            c->attributes.lineAttributes.ApplyPen(c, view.settings.styles.visible);
            made.Append(c);
            profile->Append(c);
        }
        profiles.push_back(profile);
    }
}

// For a feature the colour is that of its result solid, since that is what the drawing shows.
RgbColor SourceColour(DrawingEntity* source) {
    RgbColor colour;
    DrawingEntity* from = source;
    if (source->attributes.subtype == kFeatureSolidSubtype)
        from = ResolveFeature(source);
    from->GetColor(colour);
    return colour;
}

// Splits each solid at the cutting plane and draws the pieces through the view's camera. Sources
// of other kinds take no part.
void ProjectBodiesBehindCut(AuxViewEntity& view, AuxViewEntity& parent, const Vec3& point, const Vec3& normal,
                            DynArray& made) {
    AuxViewSettings& s = view.settings;
    DynArray sources, pieces;
    Sources(&parent, sources);
    for (int i = 0; i < sources.GetCount(); ++i) {
        DrawingEntity* source = EntityAt(&sources, i);
        if (source->Kind() != kSolidKind)
            continue;
        const RgbColor colour = SourceColour(source);
        DynArray bodies;
        // The pieces arrive as bare kernel bodies without entity or colour, so each is wrapped in
        // a new solid and given the colour of its source.
        SplitPlaneRequest request{point, normal, &bodies, 1, 0};
        if (AcisSplitBody(source, request) && bodies.GetCount()) {
            for (int k = 0; k < bodies.GetCount(); ++k) {
                auto* piece = new SolidEntity;
                piece->attributes.subtype = kSectionPieceSubtype;
                AcisAttachBody(piece, static_cast<ENTITY*>(bodies.At(k)), 0);
                piece->SetColor(colour);
                pieces.Append(piece);
            }
        } else if (DrawingEntity* copy = source->Duplicate(nullptr)) {
            copy->SetColor(colour);
            pieces.Append(copy);
        }
    }
    if (!pieces.GetCount())
        return;
    if (view.IsShaded()) {
        // In a shaded view the pieces are the picture. The view's display list takes them over
        // after the former pieces are deleted, and detail views later read them from there.
        for (int i = 0; i < view.displayList.GetCount(); ++i)
            EntityAt(&view.displayList, i)->DeleteThis(1);
        view.displayList = pieces;
        return;
    }
    DynArray lines;
    int16_t done = 0;
    if (s.displayMode == 7 || s.displayMode == 10 || s.displayMode == 11)
        done = AcisComputeHiddenLines(s.ownView, 1, 0, 0, &pieces, &lines, &s.styles, int(s.simplify));
    else if (s.displayMode == 20)
        done = AcisInteractiveHiddenLine(s.ownView, 20, 0, 0, &pieces, &lines, &s.styles, int(s.simplify));
    if (done == 1)
        for (int i = 0; i < lines.GetCount(); ++i) {
            DrawingEntity* c = EntityAt(&lines, i);
            c->attributes.lineAttributes.ApplyPen(c, s.styles.visible);
            made.Append(c);
        }
    else
        DeleteAll(lines);
    // The pieces served just to calculate the lines; those lines are entities of their own and
    // stay.
    DeleteAll(pieces);
}

// Takes out the old generated curves and points but keeps members of other families. Unlike
// ReplaceGeneratedMembers it does not match new curves to old ones.
void ReplaceGeneratedCurves(AuxViewEntity& view, DynArray& made) {
    DynArray old;
    CollectLinkedTo(&view, kLinkAuxView, old);
    int replaced = 0;
    for (int i = 0; i < old.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&old, i);
        const int family = FamilyOfKind(e->Kind());
        if (family != 1 && family != 8)
            continue;
        // Links are cut before the entity is marked for purging, so the view does not go on
        // referring to it.
        DetachAllLinks(e, false, false);
        e->attributes.erased = kErasedPurge;
        ++replaced;
    }
    for (int i = 0; i < made.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&made, i);
        if (gDrawing)
            gDrawing->AddEntity(e);
        // The curve is placed in the drawing before the view is linked to it.
        CreateLink(&view, e, kLinkAuxView, 0, kLinkDependent);
        if (i > replaced)
            e->attributes.layer = view.attributes.layer;
    }
    AdoptViewDimensions(view);
}

// Existing hatches are matched to profiles by position, so the hatch entities survive
// regeneration. With three profiles and two hatches, the first two are refilled and the third
// profile gets a new hatch; with fewer profiles the surplus hatches are erased.
void HatchSectionProfiles(AuxViewEntity& view, std::vector<DynArray*>& profiles) {
    DynArray existing;
    CollectLinkedTo(&view, kLinkAuxMember, existing);
    std::vector<HatchEntity*> hatches;
    // Hatches of other subtypes among the members do not belong to the section and are not
    // touched.
    for (int i = 0; i < existing.GetCount(); ++i)
        if (DrawingEntity* e = EntityAt(&existing, i); e->Kind() == kHatchKind && e->attributes.subtype == 4)
            hatches.push_back(static_cast<HatchEntity*>(e));
    size_t used = 0;
    HatchEntity* previousNew = nullptr;
    for (DynArray* profile : profiles) {
        if (used < hatches.size()) {
            HatchEntity* h = hatches[used++];
            h->attributes.erased = kErasedNone;
            h->ReplaceBoundaries(*profile, 100);
            for (int k = 0; k < profile->GetCount(); ++k)
                EntityAt(profile, k)->attributes.erased = kErasedNone;
            h->Regenerate();
            continue;
        }
        HatchEntity* h = CreateDefaultHatch(*profile, 4, -1.0);
        if (!h)
            continue;
        // Each new hatch is turned 90 degrees from the new one before it, so that neighbouring
        // bodies can be told apart. Starting at 45, the next ones are at 135 and 225. Reused
        // hatches do not count in this sequence.
        if (previousNew) {
            h->SetRotation(previousNew->GetRotation() + 90.0);
            h->Regenerate();
        }
        previousNew = h;
        h->attributes.auxViewId = view.attributes.entityId;
        CreateLink(&view, h, kLinkAuxMember, 0, kLinkDependent);
    }
    for (size_t i = used; i < hatches.size(); ++i) {
        // These can come back through undo, unlike the replaced curves, which are marked for
        // purging.
        hatches[i]->attributes.erased = kErasedUndoable;
        DetachAllLinks(hatches[i], false, false);
    }
}

// Order matters here: the callout fixes the cutting line, the line gives the plane, and the plane
// and camera must both be final before anything is cut or projected. The function returns 1 on
// each path, also when the parent or its view record is missing.
int16_t RegenerateSectionView(AuxViewEntity& view) {
    AuxViewSettings& s = view.settings;
    view.sectionStale = 0;
    AuxViewEntity* parent = ParentView(view);
    if (!parent || !parent->settings.ownView || !s.ownView)
        return 1;
    ViewRecord& pv = *parent->settings.ownView;
    DrawingEntity* line = FirstLinkFrom(&view, kLinkAuxCallout);
    // The cut passes through the callout's first point, else through the view's stored point 2,
    // else through the world origin.
    Vec3 P = view.pointCount >= 3 ? view.points[2] : Vec3{0, 0, 0};
    bool r = false;
    if (line && line->pointCount >= 1) {
        P = line->points[0];
        if (auto* d = dynamic_cast<DimensionEntity*>(line))
            r = SectionLineDimension::IsReversed(*d);
    }
    // The parent's screen axes in world space, found by mapping the view points (0,0,0), (1,0,0)
    // and (0,1,0) and subtracting the first. Z completes a right-handed set.
    Vec3 O, X, Y;
    pv.ViewToWorld(0, 0, 0, &O.x, &O.y, &O.z);
    pv.ViewToWorld(1, 0, 0, &X.x, &X.y, &X.z);
    pv.ViewToWorld(0, 1, 0, &Y.x, &Y.y, &Y.z);
    X = Unit(X - O), Y = Unit(Y - O);
    const Vec3 Z = Unit(Cross(X, Y));
    // A view with just its frame corners gets a cutting line one unit long, along the parent's X
    // in direction mode 1 and along its Y otherwise.
    if (view.pointCount == 2) {
        const Vec3 pts[4] = {view.points[0], view.points[1], P, P + (s.directionMode == 1 ? X : Y)};
        view.SetPoints(pts, 4);
    }
    if (view.pointCount < 4)
        return 1;
    // A callout with both points overrides the stored line, so moving the callout moves the cut.
    if (line && line->pointCount >= 2)
        view.points[2] = line->points[0], view.points[3] = line->points[1];
    const Vec3 D = Unit(view.points[3] - view.points[2]);
    Vec3 N = Unit(Cross(D, LookDirection(pv)));
    Vec3 eye, up;
    if (s.directionMode == 1) {
        // With the parent looking along (0, 0, -1) and the line along its X, N starts as (0, 1,
        // 0). It becomes (0, -1, 0) while the eye stands at 500 Y, so N points the way the view
        // looks.
        N = -1.0 * N, eye = 500.0 * Y, up = -1.0 * Z;
        // Reversal turns normal, eye and up together, which keeps N pointing along the viewing
        // direction.
        if (r)
            N = -1.0 * N, eye = -1.0 * eye, up = -1.0 * up;
    } else if (s.directionMode == 2) {
        if (r)
            N = -1.0 * N;
        eye = 300.0 * N;
        // A freely placed line has no parent axis to borrow as up vector, so up is derived from
        // the line as the parent shows it.
        up = TurnedUp(D, -1.0 * N, pv, view.points[2], view.points[3]);
    } else {
        eye = 500.0 * X, up = Y;
        if (r)
            N = -1.0 * N, eye = -1.0 * eye;
    }
    // The camera aims at the world origin and not at the cut, so the eye's distance and side set
    // the direction of view while the cut position comes from P alone.
    s.ownView->SetCamera(eye, Vec3{0, 0, 0}, up);
    DynArray made;
    std::vector<DynArray*> profiles;
    // The profiles and the bodies below use the same P and N, so the section outline and the cut
    // bodies meet in one plane.
    CutSectionProfiles(view, *parent, P, N, made, profiles);
    // Bodies behind the cut only where they are drawn: section only, or modes 1 and 8 that show none.
    if (!s.sectionOnly && s.displayMode != 1 && s.displayMode != 8)
        ProjectBodiesBehindCut(view, *parent, P, N, made);
    {
        ViewScope scope(s.ownView);
        ReplaceGeneratedCurves(view, made);
        for (int i = 0; i < made.GetCount(); ++i)
            EntityAt(&made, i)->attributes.erased = kErasedNone;
    }
    if (s.hatch) {
        view.attributes.dirty = 0;
        HatchSectionProfiles(view, profiles);
    }
    // Frees the lists alone; the curves in them are held by the drawing and the view.
    for (DynArray* profile : profiles)
        delete profile;
    for (int i = 0; i < made.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&made, i);
        // ReplaceGeneratedCurves has linked these curves already. The test adds a link where one
        // is gone by now and avoids doubling the rest.
        if (!FindLinkNode(&view, e, kLinkAuxView))
            CreateLink(&view, e, kLinkAuxView, 0, kLinkDependent);
        e->attributes.auxViewId = view.attributes.entityId;
    }
    return 1;
}

// Subtype and marker word together identify the clipped body of a shaded detail view, so that a
// later regeneration can find it.
constexpr uint8_t kDetailBodySubtype = 225;
constexpr int16_t kDetailBodyMarker = 555;
constexpr uint8_t kDetailCylinderSubtype = 141;

bool IsDetailBody(DrawingEntity* e) {
    auto* surface = dynamic_cast<SurfaceEntity*>(e);
    return surface && surface->attributes.subtype == kDetailBodySubtype &&
           surface->markerWord == kDetailBodyMarker;
}

// A shaded detail view shows its parent's bodies cut to the cylinder through its circle.
void DetailSolidClip(AuxViewEntity& view, AuxViewEntity& parent, DynArray& members,
                     const CircleEntity& circle, DynArray& kept) {
    // Views drawn with lines get their clipping from ClipCurvesToCircle and need no body.
    if (!view.IsShaded())
        return;
    DynArray bodies;
    for (int i = 0; i < members.GetCount(); ++i)
        if (DrawingEntity* e = EntityAt(&members, i); e->Kind() == kSolidKind || e->Kind() == kSurfaceKind)
            bodies.Append(e);
    // A parent drawn with lines has no bodies among its members, so the bodies are taken from its
    // sources.
    if (!bodies.GetCount() && !parent.IsShaded()) {
        DynArray sources;
        Sources(&parent, sources);
        for (int i = 0; i < sources.GetCount(); ++i)
            if (DrawingEntity* e = EntityAt(&sources, i);
                e->Kind() == kSolidKind || e->Kind() == kSurfaceKind)
                bodies.Append(e);
    }
    // A shaded section view keeps its cut pieces in the display list, not among its links.
    for (int i = 0; i < parent.displayList.GetCount(); ++i)
        bodies.Append(EntityAt(&parent.displayList, i));
    if (!bodies.GetCount())
        return;
    auto* clipped = new SurfaceEntity;
    clipped->attributes.subtype = kDetailBodySubtype;
    clipped->markerWord = kDetailBodyMarker;
    DrawingEntity* first = EntityAt(&bodies, 0);
    // The first body is copied into a new entity and the others are combined into that copy, so
    // one cut with the cylinder serves them all.
    AcisCopyEntityTo(first, clipped, 0);
    for (int i = 1; i < bodies.GetCount(); ++i)
        AcisBooleanEntities(clipped, EntityAt(&bodies, i), 0, clipped);
    const Vec3 n = Unit(circle.data.normal);
    const Vec3 centre = circle.data.center;
    auto* cylinder = new SolidEntity;
    cylinder->attributes.subtype = kDetailCylinderSubtype;
    // The cylinder reaches 100 units to each side of the circle's plane. The length of 200 given
    // in paramValues[3] has to match the distance between these ends.
    const Vec3 ends[2] = {centre - 100.0 * n, centre + 100.0 * n};
    cylinder->SetPoints(ends, 2);
    const double r = circle.data.radius;
    // Equal first and third values with a ratio of 1 describe a straight round cylinder rather
    // than a cone.
    cylinder->paramValues[0] = r, cylinder->paramValues[1] = 1.0, cylinder->paramValues[2] = r;
    cylinder->paramValues[3] = 200.0;
    MakePerpendicularAxes(n, cylinder->xAxis, cylinder->yAxis);
    // Exchanging the two axes reverses their cross product, which makes the set right-handed about
    // n.
    if (Dot(Cross(cylinder->xAxis, cylinder->yAxis), n) < 0)
        std::swap(cylinder->xAxis, cylinder->yAxis);
    if (AcisMakeCylinderCone(cylinder) && AcisBooleanEntities(clipped, cylinder, 2, clipped)) {
        // Copying properties may overwrite the subtype by which IsDetailBody knows this body, so
        // it is set again afterwards.
        CopyEntityProperties(first, clipped);
        clipped->attributes.subtype = kDetailBodySubtype;
        kept.Append(clipped);
    } else {
        clipped->DeleteThis(1);
    }
    // The cylinder is a mere tool and is deleted whether or not the cut succeeded.
    cylinder->DeleteThis(1);
}

// Takes what the parent shows, projects it onto the plane of the callout circle, clips it to the
// circle and replaces the old members with the result. Without a parent or a callout of two points
// nothing changes.
int16_t RegenerateDetailView(AuxViewEntity& view) {
    AuxViewSettings& s = view.settings;
    AuxViewEntity* parent = ParentView(view);
    if (!parent || !s.ownView)
        return 1;
    DrawingEntity* callout = FirstLinkFrom(&view, kLinkAuxCallout);
    if (!callout || callout->pointCount < 2)
        return 1;
    {
        // The callout's centre and rim point become points 2 and 3, from which
        // MakeFlatDetailCircle later draws the circle.
        Vec3 pts[4] = {view.points[0], view.points[1], callout->points[0], callout->points[1]};
        view.SetPoints(pts, 4);
        LineAttributes& mine = view.attributes.lineAttributes;
        const LineAttributes& theirs = callout->attributes.lineAttributes;
        mine.lineType = theirs.lineType;
        // The border follows the callout's line enlarged by the view scale: a width of 0.5 at
        // scale 2 becomes 1. The line type scale follows when it is negative.
        mine.SetWidth(theirs.GetWidth() * s.scale);
        if (theirs.GetLineTypeScale() < 0)
            mine.SetLineTypeScale(theirs.GetLineTypeScale() * s.scale);
    }
    DynArray members;
    for (int kind : {kLinkAuxView, kLinkAuxPasted, kLinkAuxMember})
        CollectLinkedTo(parent, kind, members);
    DynArray own;
    CollectLinkedFrom(parent, kLinkAuxOwnCurve, own);
    DynArray copies;
    for (int i = 0; i < own.GetCount(); ++i)
        if (DrawingEntity* copy = EntityAt(&own, i)->Duplicate(nullptr)) {
            // The duplicates are listed twice, once as input for the clipping and once so that
            // they can be deleted afterwards.
            members.Append(copy);
            copies.Append(copy);
        }
    const Vec3 normal = LookDirection(*s.ownView);
    const Vec3 centre = callout->points[0];
    // A local circle that serves as the clipping boundary and never enters the drawing.
    CircleEntity circle(centre, (callout->points[1] - centre).Length(), normal);
    circle.Regenerate();
    DynArray lines;
    // A shaded parent has bodies but no edge curves to clip, so its lines are calculated here
    // through the parent's own view.
    if (HiddenLineMode(s.displayMode) && parent->IsShaded() && parent->settings.ownView) {
        AcisComputeHiddenLines(parent->settings.ownView, 7, 0, 0, &members, &lines, &s.styles, 0);
        for (int i = 0; i < lines.GetCount(); ++i)
            members.Append(EntityAt(&lines, i));
    }
    DynArray curves, projected, kept;
    for (int i = 0; i < members.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&members, i);
        const int family = FamilyOfKind(e->Kind());
        // Bodies stay in members and are left to DetailSolidClip.
        if (family == 1 || family == 8)
            curves.Append(e);
    }
    ProjectCurvesOntoPlane(&curves, &projected, centre, normal, 0);
    DynArray planar;
    for (int i = 0; i < projected.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&projected, i);
        if (FamilyOfKind(e->Kind()) == 8)
            e->DeleteThis(1);
        else
            planar.Append(e);
    }
    {
        // The clipping runs with this view current; the braces end the scope before the bodies are
        // cut.
        ViewScope scope(s.ownView);
        ClipCurvesToCircle(&planar, &kept, &circle);
    }
    DetailSolidClip(view, *parent, members, circle, kept);
    // These entities are also in members, so they are deleted after the last use of that list,
    // which must not be read from here on.
    DeleteAll(lines);
    DeleteAll(copies);
    for (int i = 0; i < planar.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&planar, i);
        int index = -1;
        // A projected curve that came through the clipping unchanged is itself in kept and must
        // live; the others have been replaced by pieces or lie outside.
        if (kept.Find(e, &index) == 0)
            e->DeleteThis(1);
    }
    DynArray old;
    CollectLinkedTo(&view, kLinkAuxView, old);
    ReplaceGeneratedSet(&old, &kept, &view, 2, kLinkAuxView);
    // An earlier clipped body is erased explicitly, so that it does not remain beside the new one.
    for (int i = 0; i < old.GetCount(); ++i)
        if (DrawingEntity* e = EntityAt(&old, i); IsDetailBody(e))
            e->attributes.erased = kErasedUndoable;
    // With the parent at scale 1 and the detail at 2 the ratio is 0.5, and a line type scale of -1
    // becomes -0.5. A scale near zero would blow up the division, so 1 is used instead.
    const double ratio = s.scale > 1e-6 ? parent->settings.scale / s.scale : 1.0;
    for (int i = 0; i < kept.GetCount(); ++i) {
        DrawingEntity* e = EntityAt(&kept, i);
        e->attributes.auxViewId = view.attributes.entityId;
        LineAttributes& line = e->attributes.lineAttributes;
        if (e->Kind() != kSolidKind && e->Kind() != kSurfaceKind && line.GetLineTypeScale() < 0)
            line.SetLineTypeScale(line.GetLineTypeScale() * ratio);
    }
    return 1;
}

// Passes the change on to whatever depends on the view's members. The regeneration state is 1
// during the walk and goes back to 0 at the end.
void MarkMembersDirty(AuxViewEntity& view) {
    if (!gAppState)
        return;
    gAppState->regenerationState = 1;
    for (EntityLink* link = view.links; link; link = link->next) {
        if (link->end != 1 || !link->other)
            continue;
        if (link->kind == kLinkAuxView) {
            // Generated members have just been rebuilt and are up to date, so the marking is meant
            // for what depends on them.
            link->other->attributes.dirty = 0;
            MarkDependentsDirty(0, link->other, 1);
        } else {
            // The first newly dirty member enables the regenerate command (state 1 -> 2).
            MarkDependentsDirty(1, link->other, 0);
        }
    }
    gAppState->regenerationState = 0;
}

} // namespace

void AuxViewEntity::RefreshViewCopies() {
    // Placed copies follow their sources.
    DynArray copies;
    // Copies of kind 9 are updated in place and keep their identity. Other kinds are replaced by a
    // fresh duplicate that takes over the links.
    CollectLinkedTo(this, kLinkAuxPasted, copies);
    for (int i = 0; i < copies.GetCount(); ++i) {
        DrawingEntity* copy = EntityAt(&copies, i);
        DrawingEntity* source = nullptr;
        // A copy whose source is gone or has become another kind stays as it is.
        if (!FindLinkedTo(copy->links, kLinkAuxPasted, 1, &source) || !source ||
            source->Kind() != copy->Kind())
            continue;
        if (copy->Kind() == 9) {
            // The smaller count keeps the read within the source's points: a copy with 5 points
            // and a source with 3 ends up with 3.
            copy->SetPoints(source->points, std::min(copy->pointCount, source->pointCount));
            copy->Regenerate();
        } else if (DrawingEntity* fresh = source->Duplicate(nullptr)) {
            fresh->attributes.layer = copy->attributes.layer;
            fresh->attributes.auxViewId = attributes.entityId;
            if (gDrawing)
                gDrawing->AddEntity(fresh);
            // The links move to the new copy before the old one is marked for purging, so that
            // what was attached to it follows.
            ReplaceLinkTarget(copy, fresh);
            copy->attributes.erased = kErasedPurge;
        }
    }
}

// Inputs come first, then bodies, placed copies, the rebuild for the subtype, and last the frame,
// snap points and dependents. A result of 0 means that the inputs or a model view's hidden lines
// failed.
int16_t AuxViewEntity::Regenerate() {
    if (!RegenerateInputs(this)) {
        if (gAppState)
            gAppState->regenerationState = 0;
        return 0;
    }
    // A frozen view keeps its picture. The value 2 records that a regeneration was asked for while
    // it was frozen.
    if (settings.frozen > 0) {
        settings.frozen = 2;
        attributes.dirty = 0;
        return 1;
    }
    {
        // A section view cuts the bodies of its parent, so it is the parent's sources that need
        // their kernel bodies ready.
        AuxViewEntity* parent = attributes.subtype == kAuxSectionView ? ParentView(*this) : nullptr;
        DynArray sources;
        Sources(parent ? static_cast<DrawingEntity*>(parent) : this, sources);
        for (int i = 0; i < sources.GetCount(); ++i)
            if (auto* solid = dynamic_cast<SolidEntity*>(EntityAt(&sources, i)))
                solid->EnsureBody();
    }
    RefreshViewCopies();
    int16_t result = 1;
    // Saved and put back, so that a regeneration nested in another one leaves the outer view
    // registered.
    DrawingEntity* savedGenerating = gAppState ? gAppState->generatingAuxView : nullptr;
    if (gAppState)
        gAppState->generatingAuxView = this;
    attributes.dirty = 0;
    switch (attributes.subtype) {
    case kAuxDetailView:
        RegenerateDetailView(*this);
        CentreOnContents();
        break;
    case kAuxSectionView:
        RegenerateSectionView(*this);
        break;
    case kAuxArrowView:
        RegenerateProjectedView(*this);
        break;
    case kAuxModelView:
        // Only the model view reports failure; the other three leave the result at 1.
        result = RegenerateModelView(*this);
        break;
    default:
        break;
    }
    if (gAppState)
        gAppState->generatingAuxView = savedGenerating;
    // The old members are still in place, so frame, snap points and dependents need no update.
    if (result == 0)
        return 0;
    // A section view keeps its frame even when fitting is switched on.
    if (attributes.subtype != kAuxSectionView && settings.fitFrame)
        FitFrameToContents();
    RebuildSnapPoints();
    MarkMembersDirty(*this);
    // Cleared a second time because fitting the frame or marking dependents can set the flag on
    // this view again.
    attributes.dirty = 0;
    return result;
}
