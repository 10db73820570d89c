// The commands of the "Surface Utils Popup" and the work they hand their picks to.
#include "Solids/SurfaceUtilsCommands.h"

#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisImprint.h"
#include "AcisGEI/AcisSections.h"
#include "Curves/ACurveEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveGeometry.h"
#include "Curves/CurveServices.h"
#include "Curves/HelpContext.h"
#include "Curves/PointEntity.h"
#include "Curves/ProjectedCurves.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/PrimitiveInput.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/InputContext.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <set>
#include <vector>

// Runs the surface utility commands: plane sections, body intersections, curve hits, projections,
// silhouettes and extracted curves. A command loops until it is ended: it builds a SelectRequest,
// lets the user pick, gathers the picks into lists and hands them to a work function that makes
// the geometry and groups it for undo. Results computed from two sources mostly hang under a
// hidden owner entity linked to both. The Ctrl hooks reach the commands only through the global
// flags defined here, so a command clears its flag before it installs its hook.
int16_t gPlaneLayerOption = 0;
// ProjectLinkedHook writes it, and CurveSurfProjectCommand reads it only after both direction
// points are taken, so the state at that moment decides between ProjectCurvesLinked and
// ProjectCurvesOntoBody.
int16_t gProjectLinkedMode = 0;
int16_t gProjectCopyMode = 0;

namespace {

// The strings file's numbers of the commands' texts.
constexpr uint32_t kTextPickPlanes = StringNo(1491);
constexpr uint32_t kTextPickSectionTargets = StringNo(1492);
constexpr uint32_t kUndoPlaneSection = StringNo(1452);
constexpr uint32_t kTextPlanesLayer = StringNo(4804);
constexpr uint32_t kTextLayerAtX = StringNo(1526);
constexpr uint32_t kTextLayerAtY = StringNo(1527);
constexpr uint32_t kTextLayerAtZ = StringNo(1528);
constexpr uint32_t kTextLayerOfPlane = StringNo(1529);
constexpr uint32_t kTextLayersWhilePlanes = StringNo(1530);
constexpr uint32_t kTextLayersWhileTargets = StringNo(1531);
constexpr uint32_t kTextPickTwoBodies = StringNo(1484);
constexpr uint32_t kUndoBodyIntersection = StringNo(1450);
constexpr uint32_t kTextPickIntersectCurves = StringNo(1493);
constexpr uint32_t kTextPickIntersectTargets = StringNo(1494);
constexpr uint32_t kUndoCurveIntersection = StringNo(1453);
constexpr uint32_t kTextPickProjectCurves = StringNo(1481);
constexpr uint32_t kTextPickProjectTarget = StringNo(1482);
constexpr uint32_t kTextProjectDirection = StringNo(1483);
constexpr uint32_t kUndoProjection = StringNo(1449);
constexpr uint32_t kTextLinkedProjection = StringNo(2105);
constexpr uint32_t kTextPickSilhouette = StringNo(4805);
constexpr uint32_t kTextSilhouetteDirection = StringNo(4806);
constexpr uint32_t kUndoSilhouette = StringNo(4807);
constexpr uint32_t kTipSilhouette = StringNo(4608);
constexpr uint32_t kTextProjectCopy = StringNo(229);
constexpr uint32_t kTextPickPlaneProjection = StringNo(230);
constexpr uint32_t kTextPlaneProjectionPoint = StringNo(231);
constexpr uint32_t kUndoPlaneProjection = StringNo(232);
constexpr uint32_t kTipPlaneProjection = StringNo(233);
constexpr uint32_t kTextPickProjectionPlane = StringNo(3246);
constexpr uint32_t kTextPickExtractEdges = StringNo(3244);
constexpr uint32_t kUndoExtractCurves = StringNo(3245);
constexpr uint32_t kTextExtractFacePoint = StringNo(5459);

// The four owner values 50 to 53 mark the hidden surfaces made by SuOwnerSurface. The linked
// projection has no such owner: its solid (46) or surface (60) is itself the visible result.
constexpr int kSectionPlaneSubtype = 10;
constexpr int kPlaneFrameSubtype = 73;
constexpr int kFrameSolidSubtype = 237;
constexpr int kProjectionOwner = 50;
constexpr int kSliceOwner = 51;
constexpr int kSectionOwner = 52;
constexpr int kCurveHitsOwner = 53;
constexpr int kLinkedProjectionSolid = 46;
constexpr int kLinkedProjectionSurface = 60;
constexpr int kPointOwnerSubtype = 20;
constexpr int kUnownedPolygonSubtype = 5;

// Apart from the linked projection and frame kinds, one link kind serves both steps of a chain.
// With 37, the plane and the target are linked to the section owner, and the owner in turn to each
// section curve.
constexpr int kProjectionLink = 40;
constexpr int kSliceLink = 36;
constexpr int kSectionLink = 37;
constexpr int kCurveHitsLink = 38;
constexpr int kPointSectionLink = 24;
constexpr int kLinkedProjectionLink = 106;
constexpr int kFrameLink = 115;

// Sizes of the hit buffers for one curve against one plane or body. The loops that make the points
// stop at these limits as well as at the reported count, so they stay inside the buffer.
constexpr int16_t kMostSectionPoints = 99;
constexpr int16_t kMostCurveHits = 100;
// Option A of a slice or section owner: a rebuild replaces its results by match.
constexpr int16_t kResultsByMatch = 2;

String SuText(uint32_t number) {
    return StringRef(number).GetString();
}

void SuPrompt(uint32_t number) {
    ShowPrompt(1, 0, SuText(number));
}

void SuDeselectEverything() {
    if (gSelection)
        gSelection->DeselectAll(true);
}

// Points belong to the curve family too, so the family test alone would let them through.
// ProjectOntoPlane tests only the family, because there points are projected as well.
bool SuIsCurve(DrawingEntity* entity) {
    return entity && entity->GetFamily() == kCurveFamily && entity->Kind() != kPointKind;
}

bool SuIsBody(DrawingEntity* entity) {
    return entity && (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind);
}

// A null list holds nothing.
bool SuListHolds(const DynArray* list, const DrawingEntity* entity) {
    for (int32_t i = 0; list && i < list->GetCount(); ++i)
        if (EntityAt(list, i) == entity)
            return true;
    return false;
}

// The entities of the list in the drawing's order.
std::vector<DrawingEntity*> SuInDrawingOrder(const DynArray* list) {
    std::vector<DrawingEntity*> out;
    if (!gDrawing || !list)
        return out;
    // The walk below goes over the drawing, not over the list, so an entity listed twice comes out
    // once and one that is not in the drawing is dropped. With a drawing of A, B, C and a list of
    // C, A, C the result is A, C.
    std::set<const DrawingEntity*> wanted;
    for (int32_t i = 0; i < list->GetCount(); ++i)
        wanted.insert(EntityAt(list, i));
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (wanted.count(node->entity))
            out.push_back(node->entity);
    return out;
}

// The selection's entities not in the first list: those of a second pick that kept the first.
void SuSecondPicks(const DynArray* first, DynArray* out) {
    // An entity picked in both rounds counts as a first pick only. The check against the output
    // keeps duplicates out, so a curve and a body are not intersected twice.
    DynArray all;
    CollectSelectedEntities(true, &all);
    for (int32_t i = 0; i < all.GetCount(); ++i)
        if (!SuListHolds(first, EntityAt(&all, i)) && !SuListHolds(out, EntityAt(&all, i)))
            out->Append(EntityAt(&all, i));
}

// Asks for exactly count points, as both bounds of the input are the same. False when the command
// was ended or fewer points arrived; out is left untouched then.
bool SuPoints(int16_t count, Vec3* out) {
    InputContext input(count, count);
    input.Run(1);
    if (gCommandState || input.count < count || !input.points)
        return false;
    for (int16_t i = 0; i < count; ++i)
        out[i] = input.points[i];
    return true;
}

void SuAdd(DrawingEntity* entity) {
    if (gDrawing)
        gDrawing->AddEntity(entity);
}

// Item 4 records the entity as newly made. To have it undone together with the rest of a command,
// call this while that command's undo group is open.
void SuRecordCreation(DrawingEntity* entity) {
    entity->RecordUndo(4, 0);
}

// A marker surface that keeps a command's results together: owned, so it is never shown or picked on
// its own, and in the drawing so that it is saved and rebuilt with them.
SurfaceEntity* SuOwnerSurface(int subtype) {
    // Null when no construction surface could be made; a caller that has already computed its
    // curves must then delete them. The creation is not recorded here, because IntersectBodies
    // opens its undo group only after the owner exists.
    SurfaceEntity* owner = NewConstructionSurface(int16_t(subtype));
    if (!owner)
        return nullptr;
    owner->attributes.ownerState = kOwnerConsumed;
    SuAdd(owner);
    return owner;
}

// The results go under the owner with the link kind: each added, linked, recorded and drawn.
void SuPlaceResults(DrawingEntity* owner, DynArray* results, int linkKind, bool draw) {
    // The list keeps its pointers, so callers can still return its count, but from here on the
    // drawing holds the entities and they must not go through SuDeleteAll any more.
    for (int32_t i = 0; i < results->GetCount(); ++i) {
        DrawingEntity* result = EntityAt(results, i);
        SuAdd(result);
        CreateLink(owner, result, linkKind, 0, 1);
        SuRecordCreation(result);
        if (draw)
            result->Display(1);
    }
}

// For results that have not been placed in the drawing. Null entries are skipped and the list ends
// up empty.
void SuDeleteAll(DynArray* list) {
    for (int32_t i = 0; i < list->GetCount(); ++i)
        if (DrawingEntity* entity = EntityAt(list, i))
            entity->DeleteThis(1);
    list->RemoveAll();
}

// ---- Plane sections ----

int32_t SuSectionCurve(InfinitePlaneEntity* plane, DrawingEntity* curve, const Vec3& origin) {
    // A curve meets a plane in points, so the results and their owner are point entities here, not
    // a marker surface with curves. Three hits add four points: the consumed owner at the first
    // hit and three displayed ones linked to it.
    Vec3 hits[kMostSectionPoints];
    // Goes in as minus the size of the buffer and comes back as the number of hits; zero or less
    // means that the plane missed the curve.
    int16_t count = -kMostSectionPoints;
    if (!SliceBodyWithPlane(curve, origin, plane->normal, hits, &count) || count <= 0)
        return 0;
    auto* owner = new PointEntity(&hits[0]);
    owner->attributes.subtype = kPointOwnerSubtype;
    owner->attributes.ownerState = kOwnerConsumed;
    SuAdd(owner);
    SuRecordCreation(owner);
    CreateLink(curve, owner, kPointSectionLink, 0, 1);
    CreateLink(plane, owner, kPointSectionLink, 0, 1);
    DynArray points;
    for (int16_t i = 0; i < count && i < kMostSectionPoints; ++i)
        points.Append(new PointEntity(&hits[i]));
    SuPlaceResults(owner, &points, kPointSectionLink, true);
    return points.GetCount();
}

// A mesh is cut through its facets, a solid or surface through ACIS. Both ways fill the same list,
// and an empty list returns before an owner is made, so a miss adds nothing to the drawing.
int32_t SuSectionBody(InfinitePlaneEntity* plane, DrawingEntity* target, const Vec3& origin) {
    DynArray curves;
    if (target->Kind() == kMeshKind) {
        SectionFacetsWithPlane(origin, plane->normal, target, &curves);
    } else {
        const double point[3] = {origin.x, origin.y, origin.z};
        const double normal[3] = {plane->normal.x, plane->normal.y, plane->normal.z};
        AcisPlanarSection(target, point, normal, &curves);
    }
    if (curves.GetCount() == 0)
        return 0;
    SurfaceEntity* owner = SuOwnerSurface(kSectionOwner);
    if (!owner) {
        // Without an owner nothing would hold the curves, and they are not in the drawing yet, so
        // they are deleted here.
        SuDeleteAll(&curves);
        return 0;
    }
    owner->optionA = kResultsByMatch;
    SuRecordCreation(owner);
    CreateLink(plane, owner, kSectionLink, 0, 1);
    CreateLink(target, owner, kSectionLink, 0, 1);
    // The mesh's polylines are drawn as they are made.
    SuPlaceResults(owner, &curves, kSectionLink, target->Kind() != kMeshKind);
    return curves.GetCount();
}

// Sends one pair of plane and target to the curve or the body path. A plane without a point has no
// origin to cut at, and a plane is not cut with itself; these cases and other kinds of target give
// 0.
int32_t SuSectionOne(InfinitePlaneEntity* plane, DrawingEntity* target) {
    if (!plane->points || plane->pointCount < 1 || !target || target == plane)
        return 0;
    const Vec3 origin = plane->points[0];
    if (SuIsCurve(target))
        return SuSectionCurve(plane, target, origin);
    if (SuIsBody(target) || target->Kind() == kMeshKind)
        return SuSectionBody(plane, target, origin);
    return 0;
}

// The pick in PlaneSurfIntersectCommand already asks for this subtype, but SectionWithPlanes
// accepts a list of mixed entities and filters it again with this test.
bool SuIsSectionPlane(DrawingEntity* entity) {
    return entity && entity->Kind() == kInfinitePlaneKind &&
           entity->attributes.subtype == kSectionPlaneSubtype;
}

// The position of the plane along its axis in the drawing's unit, its name for any other plane.
String SuPlaneLayerName(InfinitePlaneEntity* plane) {
    const Vec3& n = plane->normal;
    const Vec3 origin = plane->points && plane->pointCount > 0 ? plane->points[0] : Vec3{0, 0, 0};
    const double kAxis = 1e-9;
    // Only a normal along a positive axis is named by position. The normal (0, 0, 1) through z =
    // 250 gives the Z text followed by 250 as a length in the drawing's unit. With (0, 0, -1) the
    // z component is 2 away from 1, so the plane's own name is used.
    uint32_t text = kTextLayerOfPlane;
    double position = 0;
    if (std::fabs(n.x - 1) < kAxis && std::fabs(n.y) < kAxis && std::fabs(n.z) < kAxis) {
        text = kTextLayerAtX;
        position = origin.x;
    } else if (std::fabs(n.y - 1) < kAxis) {
        text = kTextLayerAtY;
        position = origin.y;
    } else if (std::fabs(n.z - 1) < kAxis) {
        text = kTextLayerAtZ;
        position = origin.z;
    }
    String name = SuText(text);
    if (text == kTextLayerOfPlane) {
        String own;
        name += plane->GetName(own);
        return name;
    }
    String number;
    FormatLength(position, kUnitDrawing, 3, 0, -1, number, true);
    name += number;
    return name;
}

// ---- Plane projection ----

// The owner-subtype byte and the free state of the source go to its replacement, and the links with it.
void SuReplaceSource(DrawingEntity* source, DrawingEntity* replacement) {
    // The pair is recorded while the links still lead to the source; ReplaceLinkTarget then moves
    // them, so dependents follow the projected curve. The source is not deleted but hidden and
    // given state 2, which SurfaceEntity::RecordUndo treats as owned by another entity.
    if (gUndoList)
        gUndoList->RecordPair(source, replacement);
    ReplaceLinkTarget(source, replacement);
    replacement->attributes.groupSubtype = source->attributes.groupSubtype;
    replacement->attributes.ownerState = kOwnerFree;
    source->Display(0);
    source->RecordUndo(6, 2);
}

// The solid a reference frame's plane drives, when the plane is one.
DrawingEntity* SuFrameSolid(InfinitePlaneEntity* plane) {
    if (!plane || plane->attributes.subtype != kPlaneFrameSubtype)
        return nullptr;
    // Tries the plane's frame links by number, starting at 1, until none is found. The pointer is
    // cleared between turns so that a solid from the previous link cannot be taken for the next
    // one.
    DrawingEntity* solid = nullptr;
    for (int n = 1; FindLinkedTo(plane->links, kFrameLink, n, &solid); ++n, solid = nullptr)
        if (solid && solid->Kind() == kSolidKind && solid->attributes.subtype == kFrameSolidSubtype)
            return solid;
    return nullptr;
}

int32_t SuProjectCurveOrPoint(DrawingEntity* source, const Vec3& normal, const Vec3& point, bool copy,
                              DrawingEntity* frameSolid) {
    // The projection works on lists, so the source goes into a list of one. If several curves come
    // back and copy is off, the first takes over the source's place and links and the others are
    // simply added. If none comes back, the source stays as it was.
    DynArray one, made;
    one.Append(source);
    ProjectCurvesOntoPlane(&one, &made, point, normal, 0);
    for (int32_t i = 0; i < made.GetCount(); ++i) {
        auto* entity = static_cast<CurveEntity*>(EntityAt(&made, i));
        SuAdd(entity);
        entity->Display(1);
        SuRecordCreation(entity);
        entity->edgeId = 0;
        if (i == 0 && !copy)
            SuReplaceSource(source, entity);
        if (frameSolid) {
            // The link makes the frame's solid depend on the new curve, so it has to exist before
            // the curve's dependents are marked, or the mark would not reach the solid.
            CreateLink(entity, frameSolid, kFrameLink, 0, 2);
            MarkDependentsDirty(1, entity, 0);
        }
    }
    return made.GetCount();
}

// Flattens the polygon itself or, with copy on, a duplicate. In place, the polygon is hidden and
// recorded before its points change, because undo needs the points as they were. The duplicate is
// flattened first and only then added and recorded as a creation. A polygon of the refused subtype
// beeps and counts as 0.
int32_t SuProjectPolygon(DrawingEntity* polygon, const Vec3& normal, const Vec3& point, bool copy) {
    if (polygon->attributes.subtype == kUnownedPolygonSubtype) {
        SYS_Beep();
        return 0;
    }
    if (!polygon->points || polygon->pointCount <= 0)
        return 0;
    DrawingEntity* target = polygon;
    if (copy) {
        target = polygon->Duplicate(nullptr);
        if (!target)
            return 0;
    } else {
        polygon->Display(0);
        polygon->RecordUndo(2, 0);
    }
    // The projected points are collected apart and handed back in one call. Their number does not
    // change: a polygon that stands at right angles to the plane collapses onto a line but keeps
    // all its points.
    std::vector<Vec3> flat(size_t(target->pointCount));
    for (int32_t i = 0; i < target->pointCount; ++i)
        ProjectPointToPlane(flat[size_t(i)], target->points[i], normal, point);
    target->SetPoints(flat.data(), target->pointCount);
    target->Regenerate();
    if (copy) {
        SuAdd(target);
        SuRecordCreation(target);
    }
    target->Display(1);
    return 1;
}

// The group's member curves, in link order.
void SuGroupMembers(DrawingEntity* group, DynArray* out) {
    ForEachLinkedFrom(
        group, kLinkGroupMember,
        [](DrawingEntity* member, void* data) {
            static_cast<DynArray*>(data)->Append(member);
            return 1;
        },
        out);
}

} // namespace

// ---- Picks ----

SelectRequest SurfaceCommandRequest(std::initializer_list<int> kinds, uint16_t cursor, uint8_t start) {
    // Needs gSelection; the commands test it before they call this. The defaults are copied, then
    // the kind mask is emptied and refilled with the given kinds. Start 2 keeps the earlier picks
    // selected, which SuSecondPicks relies on, while start 1 begins a new selection.
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, 0, 0);
    for (int kind : kinds)
        KindMask::Change(request.kindMask, kind, 1);
    request.cursorId = cursor;
    request.selectMode = start;
    return request;
}

// True only with at least one record and the command still running. A pick that returns entities
// while the command is being ended counts as failed, so no work starts on it.
bool SurfaceCommandPick(SelectRequest& request, uint32_t prompt) {
    SuPrompt(prompt);
    return gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0 && gCommandState == 0;
}

// With a quick bar its interrupt check decides, without one the bare command state. The commands
// that do not use the bar loop on gCommandState directly.
bool SurfaceCommandEnded() {
    return gQuickBar ? gQuickBar->CheckInterrupt() != 0 : gCommandState != 0;
}

// ---- Hooks ----

namespace {

// The Ctrl time each hook last acted on. Comparing with it lets a hook switch its mode and show
// its prompt once per press, however often it is called while the key is held.
int32_t gPlaneLayersPressTime = 0;
int32_t gProjectLinkedPressTime = 0;
int32_t gProjectCopyPressTime = 0;
// Which pick the section command is in: 1 the planes, 2 the targets.
int16_t gPlanePickStage = 1;

} // namespace

// The option goes on with a Ctrl time not seen last, and off when the time is 0, or -1 with a zero
// flag. For the times 5000, 5000, 0 the first call sets the option and shows the prompt, the
// second changes nothing and the third clears both.
int PlaneLayersHook(int flag) {
    const int32_t time = CtrlState();
    if (time == 0 || (time == -1 && flag == 0)) {
        gPlaneLayerOption = 0;
        ShowPrompt(5, 0, String());
        return 0;
    }
    if (time != gPlaneLayersPressTime) {
        gPlaneLayersPressTime = time;
        gPlaneLayerOption = 1;
        // The stage picks the text that fits the running prompt, so PlaneSurfIntersectCommand must
        // set gPlanePickStage before it starts each pick.
        ShowPrompt(4, 0, SuText(gPlanePickStage == 2 ? kTextLayersWhileTargets : kTextLayersWhilePlanes));
    }
    return 0;
}

// Clears the mode only when the flag is 0, for both -1 and 0, whereas PlaneLayersHook clears on 0
// whatever the flag is.
int ProjectLinkedHook(int flag) {
    const int32_t time = CtrlState();
    if (flag == 0 && (time == -1 || time == 0)) {
        gProjectLinkedMode = 0;
        ShowPrompt(5, 0, String());
        return 0;
    }
    if (time != gProjectLinkedPressTime) {
        gProjectLinkedPressTime = time;
        gProjectLinkedMode = 1;
        ShowPrompt(4, 0, SuText(kTextLinkedProjection));
    }
    return 0;
}

// Goes by the time alone and ignores the flag. Clearing also resets the stored press time, and a
// new press returns 2, where the other two hooks return 0.
int ProjectCopyHook(int) {
    const int32_t time = CtrlState();
    if (time == -1) {
        gProjectCopyPressTime = 0;
        gProjectCopyMode = 0;
        ShowPrompt(5, 0, String());
        return 0;
    }
    if (time != gProjectCopyPressTime) {
        gProjectCopyPressTime = time;
        ShowPrompt(4, 0, SuText(kTextProjectCopy));
        gProjectCopyMode = 1;
        return 2;
    }
    return 0;
}

// ---- The work ----

int32_t MakePlaneLayer(InfinitePlaneEntity* plane, uint16_t parent, bool move) {
    // Gives the number of the new layer, or -1 when the plane, the layers or the parent is missing
    // or the layer cannot be created. The new layer lies under the parent and becomes the work
    // layer, so the caller has to put the former one back, as SectionWithPlanes does.
    if (!plane || !gLayers || !gLayers->FindLayer(parent))
        return -1;
    const String name = SuPlaneLayerName(plane);
    const uint16_t layer = gLayers->CreateLayer(&name, parent, true);
    if (layer == kNoLayer)
        return -1;
    if (move && plane->GetLayer() != parent) {
        // Recorded while the plane is still on its old layer. The plane goes to the parent layer,
        // not to the layer named after it, which is left as the work layer for its sections.
        plane->RecordUndo(6, 11);
        plane->SetLayer(parent);
    }
    gLayers->SetWorkLayer(layer);
    return layer;
}

int32_t SectionWithPlanes(DynArray* planes, DynArray* targets, bool planeLayers) {
    BeginUndo(SuText(kUndoPlaneSection).Text());
    // Without an open undo group nothing is made, since the sections could not be taken back as
    // one step.
    if (!IsUndoOpen())
        return 0;
    const bool layers = planeLayers && gLayers;
    // MakePlaneLayer changes the work layer with each plane, so the user's own is remembered here
    // and restored after the last section.
    const uint16_t work = layers ? gLayers->GetWorkLayer() : kNoLayer;
    uint16_t planesLayer = kNoLayer;
    // Planes and targets both go in drawing order, so the order of the picks does not affect the
    // results. Each section plane meets each target: two planes and three targets make six tries.
    const std::vector<DrawingEntity*> targetsInOrder = SuInDrawingOrder(targets);
    int32_t made = 0;
    for (DrawingEntity* entity : SuInDrawingOrder(planes)) {
        if (!SuIsSectionPlane(entity))
            continue;
        auto* plane = static_cast<InfinitePlaneEntity*>(entity);
        if (layers) {
            // The common layer is made with the first real section plane, so a list without one
            // leaves no empty layer behind. The later planes share it as their parent.
            if (planesLayer == kNoLayer) {
                const String name = SuText(kTextPlanesLayer);
                planesLayer = gLayers->CreateLayer(&name, work, true);
            }
            MakePlaneLayer(plane, planesLayer, true);
        }
        for (DrawingEntity* target : targetsInOrder)
            made += SuSectionOne(plane, target);
    }
    EndUndo();
    if (layers) {
        gLayers->SetWorkLayer(work);
        RefreshLayerDisplays(1, 1);
    }
    return made;
}

int32_t IntersectBodies(DrawingEntity* first, DrawingEntity* second) {
    DynArray curves;
    if (!first || !second || first == second || !AcisSliceWithBody(first, second, &curves) ||
        curves.GetCount() == 0) {
        // A failed slice may have left some curves in the list; they are not in the drawing, so
        // they are deleted here.
        SuDeleteAll(&curves);
        return 0;
    }
    SurfaceEntity* owner = SuOwnerSurface(kSliceOwner);
    if (!owner) {
        SuDeleteAll(&curves);
        return 0;
    }
    owner->optionA = kResultsByMatch;
    CreateLink(first, owner, kSliceLink, 0, 1);
    CreateLink(second, owner, kSliceLink, 0, 1);
    // The undo group opens only now, when nothing can fail any more, so a miss leaves no empty
    // entry in the undo list. The owner is recorded first, then its curves.
    if (gUndoList)
        gUndoList->InitList(SuText(kUndoBodyIntersection).Text());
    SuRecordCreation(owner);
    SuPlaceResults(owner, &curves, kSliceLink, true);
    if (gUndoList)
        gUndoList->CloseList();
    return curves.GetCount();
}

int32_t IntersectCurvesWithBodies(DynArray* curves, DynArray* targets) {
    BeginUndo(SuText(kUndoCurveIntersection).Text());
    int32_t made = 0;
    // One buffer serves all pairs, because the hits of a pair are turned into point entities
    // before the next call overwrites them.
    std::vector<Vec3> hits(static_cast<size_t>(kMostCurveHits));
    for (int32_t c = 0; curves && c < curves->GetCount(); ++c) {
        DrawingEntity* curve = EntityAt(curves, c);
        if (!SuIsCurve(curve))
            continue;
        for (int32_t t = 0; targets && t < targets->GetCount(); ++t) {
            DrawingEntity* target = EntityAt(targets, t);
            // Starts at 0 for each pair, so the count of an earlier pair cannot be taken for this
            // one. Each pair that meets gets an owner of its own: two curves through two bodies
            // can give four.
            int16_t count = 0;
            if (!SuIsBody(target) ||
                !AcisIntersectCurveBody(target, curve, kMostCurveHits, hits.data(), &count) || count <= 0)
                continue;
            SurfaceEntity* owner = SuOwnerSurface(kCurveHitsOwner);
            if (!owner)
                continue;
            SuRecordCreation(owner);
            CreateLink(curve, owner, kCurveHitsLink, 0, 1);
            CreateLink(target, owner, kCurveHitsLink, 0, 1);
            DynArray points;
            for (int16_t i = 0; i < count && i < kMostCurveHits; ++i)
                points.Append(new PointEntity(&hits[size_t(i)]));
            SuPlaceResults(owner, &points, kCurveHitsLink, true);
            made += points.GetCount();
        }
    }
    EndUndo();
    return made;
}

int32_t ProjectCurvesOntoBody(DynArray* curves, DrawingEntity* target, const Vec3& from, const Vec3& to) {
    if (!SuIsBody(target))
        return 0;
    // The direction is the difference of the two points and keeps its length: from (0, 0, 10) to
    // (0, 0, 0) it is (0, 0, -10). The source curves and the target stay as they are; only the new
    // curves are added.
    const double direction[3] = {to.x - from.x, to.y - from.y, to.z - from.z};
    if (gUndoList)
        gUndoList->InitList(SuText(kUndoProjection).Text());
    int32_t made = 0;
    for (int32_t c = 0; curves && c < curves->GetCount(); ++c) {
        DrawingEntity* curve = EntityAt(curves, c);
        DynArray projected;
        if (!SuIsCurve(curve) || !AcisProjectWire(curve, target, direction, 0, &projected) ||
            projected.GetCount() == 0) {
            // A curve that misses the target, or an entity that is no curve, is passed over
            // without ending the command for the others.
            SuDeleteAll(&projected);
            continue;
        }
        SurfaceEntity* owner = SuOwnerSurface(kProjectionOwner);
        if (!owner) {
            SuDeleteAll(&projected);
            continue;
        }
        // The owner is linked to the curve and the target only, so the two points are stored in it
        // to keep the direction of projection.
        const Vec3 points[2] = {from, to};
        owner->SetPoints(points, 2);
        SuRecordCreation(owner);
        CreateLink(curve, owner, kProjectionLink, 0, 1);
        CreateLink(target, owner, kProjectionLink, 0, 1);
        for (int32_t i = 0; i < projected.GetCount(); ++i)
            OrientProjectedCurve(curve, EntityAt(&projected, i), 0);
        SuPlaceResults(owner, &projected, kProjectionLink, true);
        made += projected.GetCount();
    }
    if (gUndoList)
        gUndoList->CloseList();
    return made;
}

DrawingEntity* ProjectCurvesLinked(DynArray* curves, DrawingEntity* target, const Vec3& from,
                                   const Vec3& to) {
    // Makes a new entity of the target's own kind that takes the target's place. Regenerate builds
    // it from what is attached to it, so the link to the target, the links to the curves and the
    // two direction points must all be set before that call.
    if (!SuIsBody(target) || !curves || curves->GetCount() == 0)
        return nullptr;
    DrawingEntity* made = nullptr;
    if (target->Kind() == kSolidKind) {
        auto* solid = new SolidEntity;
        solid->attributes.subtype = kLinkedProjectionSolid;
        CreateLink(target, solid, kLinkedProjectionLink, 0, 4);
        CopyEntityAttributes(target, solid);
        made = solid;
    } else {
        SurfaceEntity* surface = NewConstructionSurface(kLinkedProjectionSurface);
        if (!surface)
            return nullptr;
        CreateLink(target, surface, kLinkedProjectionLink, 0, 1);
        CopyEntityProperties(target, surface);
        made = surface;
    }
    for (int32_t c = 0; c < curves->GetCount(); ++c)
        if (SuIsCurve(EntityAt(curves, c)))
            CreateLink(EntityAt(curves, c), made, kLinkedProjectionLink, 0, 1);
    const Vec3 points[2] = {from, to};
    made->SetPoints(points, 2);
    made->attributes.ownerState = kOwnerFree;
    SuAdd(made);
    if (made->Regenerate() <= 0) {
        // Nothing the user can see or take back was made: it stays only as an erased record.
        DetachAllLinks(made, false, false);
        // The entity is already in the drawing at this point, so it is marked as erased rather
        // than deleted. The target has not been touched yet and stays displayed.
        made->attributes.erased = kErasedUndoable;
        return nullptr;
    }
    if (gUndoList)
        gUndoList->InitList(SuText(kUndoProjection).Text());
    // The target is hidden and handed over only after the rebuild has succeeded. For a surface
    // this undo item also frees its facets and secondary points, as SurfaceEntity::RecordUndo does
    // for mode 2.
    target->Display(0);
    target->RecordUndo(6, 2);
    SuRecordCreation(made);
    if (gUndoList)
        gUndoList->CloseList();
    made->Display(1);
    return made;
}

// The curves are added without an owner, and no link to the source is made here. Each one is also
// selected, so the caller must clear the selection beforehand if only the new curves are to be
// selected at the end.
int32_t MakeSilhouettes(DynArray* entities, const Vec3& from, const Vec3& to) {
    if (gUndoList)
        gUndoList->InitList(SuText(kUndoSilhouette).Text());
    int32_t made = 0;
    for (int32_t i = 0; entities && i < entities->GetCount(); ++i) {
        DynArray curves;
        AcisSilhouetteCurves(EntityAt(entities, i), from, to, &curves);
        for (int32_t c = 0; c < curves.GetCount(); ++c) {
            DrawingEntity* curve = EntityAt(&curves, c);
            SuAdd(curve);
            if (gSelection)
                gSelection->SelectEntity(curve, false, 1, true);
            curve->Display(5);
            SuRecordCreation(curve);
            ++made;
        }
    }
    if (gUndoList)
        gUndoList->CloseList();
    return made;
}

int32_t ProjectOntoPlane(DynArray* entities, const Vec3& normal, const Vec3& point,
                         InfinitePlaneEntity* planeEntity, bool copy) {
    Vec3 unit = normal;
    // The helpers get a normal of length 1: (0, 0, 2) has length 2 and becomes (0, 0, 1). A zero
    // normal names no plane, so the function returns before it opens an undo group.
    const double length = std::sqrt(unit.x * unit.x + unit.y * unit.y + unit.z * unit.z);
    if (length <= 0)
        return 0;
    unit = (1.0 / length) * unit;
    // Null when no plane entity was picked or the plane is not part of a frame; the projected
    // curves then get no frame link.
    DrawingEntity* frameSolid = SuFrameSolid(planeEntity);
    if (gUndoList)
        gUndoList->InitList(SuText(kUndoPlaneProjection).Text());
    int32_t made = 0;
    for (int32_t i = 0; entities && i < entities->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(entities, i);
        if (!entity)
            continue;
        // Takes curves and points alike. An entity that fits none of the three branches is skipped
        // without a message.
        if (entity->GetFamily() == kCurveFamily) {
            made += SuProjectCurveOrPoint(entity, unit, point, copy, frameSolid);
        } else if (entity->Kind() == kGroupKind) {
            // The members are gathered into a list first, because projecting without copy moves
            // links from a member to its replacement, which must not happen while those links are
            // being walked.
            DynArray members;
            SuGroupMembers(entity, &members);
            for (int32_t m = 0; m < members.GetCount(); ++m)
                if (EntityAt(&members, m)->GetFamily() == kCurveFamily)
                    made += SuProjectCurveOrPoint(EntityAt(&members, m), unit, point, copy, frameSolid);
            // Rebuilt once, after the last member, so the group takes in the replaced curves
            // together.
            entity->Regenerate();
        } else if (entity->Kind() == kPolygonKind) {
            made += SuProjectPolygon(entity, unit, point, copy);
        }
    }
    if (gUndoList)
        gUndoList->CloseList();
    return made;
}

int32_t ExtractPickedCurves() {
    if (!gSelection)
        return 0;
    DynArray made;
    if (gUndoList)
        gUndoList->InitList(SuText(kUndoExtractCurves).Text());
    const int32_t records = gSelection->recordCount;
    // Works on a copy of the records, because asking for a point on a face is a pick of its own
    // that runs inside the loop and may change the selection.
    std::vector<PickRecord> picks(gSelection->records.begin(), gSelection->records.begin() + records);
    for (const PickRecord& pick : picks) {
        DrawingEntity* body = pick.entity;
        if (!SuIsBody(body))
            continue;
        CurveEntity* curve = nullptr;
        if (pick.pickKind == kPickFace && body->Kind() == kSolidKind) {
            SuPrompt(kTextExtractFacePoint);
            int32_t faceId = pick.FirstItem();
            Vec3 at;
            double u = 0, v = 0, uFraction = 0, vFraction = 0;
            DynArray iso;
            // Each call feeds the next: the picked point gives u and v, these become fractions of
            // the face's parameter range, and the v fraction selects the iso curve. If one step
            // fails, the rest is not run, the curve stays null and the pick is passed over.
            if (PickPointOnSolidFace(static_cast<SolidEntity*>(body), &faceId, 0, at, &u, &v) &&
                AcisFaceParameterFractions(body, faceId, u, v, &uFraction, &vFraction) &&
                AcisFaceIsoCurves(body, faceId, 1, vFraction, &iso) && iso.GetCount() > 0) {
                curve = static_cast<CurveEntity*>(EntityAt(&iso, 0));
                // More than one curve can come back for a single fraction. The first is kept and
                // the others are deleted, since nothing else would hold them.
                for (int32_t i = 1; i < iso.GetCount(); ++i)
                    EntityAt(&iso, i)->DeleteThis(1);
                SuAdd(curve);
            }
        } else if (pick.FirstItem() > 0) {
            ACurveEntity* definition = nullptr;
            curve = MakeFollowingBodyEdgeCurve(body, &definition, pick.FirstItem());
            // The definition behind the edge curve is a separate entity, so it is recorded too;
            // otherwise undo would take back the curve alone.
            if (definition)
                SuRecordCreation(definition);
        }
        if (!curve)
            continue;
        curve->attributes.ownerState = kOwnerFree;
        SuRecordCreation(curve);
        curve->Display(1);
        made.Append(curve);
    }
    if (gUndoList)
        gUndoList->CloseList();
    BatchSelectionUpdate(1);
    gSelection->DeselectAll(true);
    BatchSelectionUpdate(2);
    // The new curves take the place of the picks in the selection, and ExtractSurfaceCurvesCommand
    // leaves them selected when its next turn starts.
    for (int32_t i = 0; i < made.GetCount(); ++i)
        gSelection->SelectEntity(EntityAt(&made, i), false, 1, true);
    return made.GetCount();
}

// ---- The commands ----

void PlaneSurfIntersectCommand() {
    if (!gSelection)
        return;
    gPlaneLayerOption = 0;
    CtrlHookScope hook(PlaneLayersHook);
    if (gQuickBar)
        gQuickBar->SetCommandName(u"PlaneSurfIntersect");
    while (!SurfaceCommandEnded()) {
        // Set back on each turn, because the previous one may have ended in stage 2 and the hook
        // chooses its text by this value.
        gPlanePickStage = 1;
        SelectRequest planes = SurfaceCommandRequest({kInfinitePlaneKind}, 250, 1);
        planes.subtypeOnly = kSectionPlaneSubtype;
        DynArray cutting, targets;
        if (SurfaceCommandPick(planes, kTextPickPlanes)) {
            CollectSelectedEntities(true, &cutting);
            gPlanePickStage = 2;
            SelectRequest request = SurfaceCommandRequest({kSolidKind, 1, kSurfaceKind, kMeshKind}, 250, 2);
            if (SurfaceCommandPick(request, kTextPickSectionTargets)) {
                SuSecondPicks(&cutting, &targets);
                // The option is read after both picks, so pressing or releasing Ctrl counts until
                // the last target is taken.
                SectionWithPlanes(&cutting, &targets, gPlaneLayerOption != 0);
            }
        }
        SuDeselectEverything();
    }
    hook.Restore();
    if (gQuickBar)
        gQuickBar->EndCommand();
}

void SurfSurfIntersectCommand() {
    while (gSelection && gCommandState == 0) {
        SelectRequest request = SurfaceCommandRequest({kSolidKind, kSurfaceKind, kInfinitePlaneKind}, 252, 1);
        request.picksWanted = 2;
        request.multiPickKey = 0;
        // With fewer than two records the turn starts over without a message. IntersectBodies
        // itself turns down the same entity given twice.
        if (SurfaceCommandPick(request, kTextPickTwoBodies) && gSelection->recordCount >= 2)
            IntersectBodies(gSelection->Record(0).entity, gSelection->Record(1).entity);
        SuDeselectEverything();
    }
}

void CurveSurfIntersectCommand() {
    while (gSelection && gCommandState == 0) {
        SelectRequest first = SurfaceCommandRequest({1}, 253, 1);
        KindMask::Change(first.kindMask, kPointKind, 2);
        DynArray curves, targets;
        if (SurfaceCommandPick(first, kTextPickIntersectCurves)) {
            CollectSelectedEntities(true, &curves);
            SelectRequest second = SurfaceCommandRequest({kSolidKind, kSurfaceKind}, 253, 2);
            if (SurfaceCommandPick(second, kTextPickIntersectTargets)) {
                // The second pick was started with 2, so the selection still holds the curves and
                // they have to be taken out to leave the targets.
                SuSecondPicks(&curves, &targets);
                IntersectCurvesWithBodies(&curves, &targets);
            }
        }
        SuDeselectEverything();
    }
}

void CurveSurfProjectCommand() {
    gProjectLinkedMode = 0;
    CtrlHookScope hook(ProjectLinkedHook);
    while (gSelection && gCommandState == 0) {
        SelectRequest first = SurfaceCommandRequest({1, kGroupKind}, 251, 1);
        KindMask::Change(first.kindMask, kPointKind, 2);
        if (!SurfaceCommandPick(first, kTextPickProjectCurves)) {
            SuDeselectEverything();
            continue;
        }
        // Picked groups are resolved before the list is collected; a group left whole would fail
        // the curve test in the work functions and be dropped.
        ExpandSubPicks(kGroupKind);
        DynArray curves;
        CollectSelectedEntities(true, &curves);
        // Starts anew with 1, so that record 0 is the target. The curves are not lost, as they are
        // already held in their own list.
        SelectRequest second = SurfaceCommandRequest({kSolidKind, kSurfaceKind}, 251, 1);
        if (!SurfaceCommandPick(second, kTextPickProjectTarget)) {
            SuDeselectEverything();
            continue;
        }
        DrawingEntity* target = gSelection->Record(0).entity;
        SetHelpContext(397);
        SuPrompt(kTextProjectDirection);
        Vec3 direction[2];
        const bool got = SuPoints(2, direction);
        ShowPrompt(1, 0, String());
        SetHelpContext(1);
        if (got) {
            if (gProjectLinkedMode)
                ProjectCurvesLinked(&curves, target, direction[0], direction[1]);
            else
                ProjectCurvesOntoBody(&curves, target, direction[0], direction[1]);
        }
        SuDeselectEverything();
    }
    hook.Restore();
}

void SilhouetteCommand() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"Silhouette");
        bar->AddOptionMenu(0, 1, 29, SuText(kTipSilhouette).Text());
        bar->ActivateSubTools(nullptr);
    }
    while (gSelection && !SurfaceCommandEnded()) {
        SelectRequest request = SurfaceCommandRequest({kInfinitePlaneKind, kSurfaceKind, kSolidKind}, 254, 1);
        if (SurfaceCommandPick(request, kTextPickSilhouette)) {
            // The line of sight runs from the first point to the second. This downward default,
            // from (0, 0, 1) to the origin, holds only when no direction is asked for and there is
            // no current view to take the eye and reference point from.
            Vec3 sight[2] = {Vec3{0, 0, 1}, Vec3{0, 0, 0}};
            bool got = true;
            if (bar && GetPromptFieldChoice(0) == 2) {
                SuPrompt(kTextSilhouetteDirection);
                SetHelpContext(398);
                got = SuPoints(2, sight);
                SetHelpContext(1);
            } else if (gCurrentView) {
                sight[0] = gCurrentView->eye;
                sight[1] = gCurrentView->ref;
            }
            if (got && gCommandState == 0) {
                DynArray entities;
                CollectSelectedEntities(true, &entities);
                // The picks are dropped before the work because MakeSilhouettes selects the curves
                // it makes. The continue below then skips the deselection at the end of the loop,
                // which would drop them again.
                SuDeselectEverything();
                MakeSilhouettes(&entities, sight[0], sight[1]);
                continue;
            }
        }
        SuDeselectEverything();
    }
    if (bar)
        bar->EndCommand();
}

void SurfProjectCommand() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"surfuio_projectuio");
        bar->AddOptionMenu(0, 4, 26, SuText(kTipPlaneProjection).Text());
        bar->ActivateSubTools(nullptr);
    }
    gProjectCopyMode = 0;
    CtrlHookScope hook(ProjectCopyHook);
    while (gSelection && !SurfaceCommandEnded()) {
        SelectRequest request =
            SurfaceCommandRequest({1, kSolidKind, kPolygonKind, kGroupKind, kPointKind}, 256, 1);
        request.partFlags = 2;
        DynArray entities;
        if (!SurfaceCommandPick(request, kTextPickPlaneProjection)) {
            SuDeselectEverything();
            continue;
        }
        SetSelectionMode(0);
        ExpandSubPicks(kSolidKind);
        CollectSelectedEntities(true, &entities);
        // Choices 1, 2 and 3 give the normals Z, Y and X, and 5 takes a picked plane. Choice 4,
        // which also applies without a quick bar, keeps the work plane's axis set on the next
        // line.
        const int16_t choice = bar ? GetPromptFieldChoice(0) : 4;
        Vec3 normal = CurrentWorkPlaneAxis(2), point{0, 0, 0};
        InfinitePlaneEntity* plane = nullptr;
        bool got = true;
        if (choice == 5) {
            // The entities are already collected, so this pick may replace the selection, and
            // record 0 is then the plane.
            SelectRequest planes = SurfaceCommandRequest({kInfinitePlaneKind}, 256, 1);
            got = SurfaceCommandPick(planes, kTextPickProjectionPlane);
            plane = got ? dynamic_cast<InfinitePlaneEntity*>(gSelection->Record(0).entity) : nullptr;
            // A plane without points has no position to project to, so the turn ends without
            // projecting, as it does when the pick fails.
            got = plane && plane->points && plane->pointCount > 0;
            if (got) {
                normal = plane->normal;
                point = plane->points[0];
            }
        } else {
            if (choice == 1)
                normal = Vec3{0, 0, 1};
            else if (choice == 2)
                normal = Vec3{0, 1, 0};
            else if (choice == 3)
                normal = Vec3{1, 0, 0};
            SuPrompt(kTextPlaneProjectionPoint);
            SetHelpContext(256);
            // No point taken: the plane passes through the origin.
            Vec3 taken;
            if (SuPoints(1, &taken))
                point = taken;
            SetHelpContext(1);
        }
        // The command state is tested again because SuPoints also fails when the command is being
        // ended; without the test, the entities would then be projected onto the plane through the
        // origin.
        if (got && gCommandState == 0)
            ProjectOntoPlane(&entities, normal, point, plane, gProjectCopyMode != 0);
        SuDeselectEverything();
    }
    hook.Restore();
    if (bar)
        bar->EndCommand();
}

void ExtractSurfaceCurvesCommand() {
    while (gSelection && gCommandState == 0) {
        SelectRequest request = SurfaceCommandRequest({kSolidKind, kSurfaceKind}, 255, 1);
        request.partFlags = 2;
        // Only a failed pick clears the selection here; after a successful one it holds the curves
        // just extracted.
        if (SurfaceCommandPick(request, kTextPickExtractEdges))
            ExtractPickedCurves();
        else
            SuDeselectEverything();
    }
    SetPromptCallback(nullptr);
    SetSelectionMode(0);
}
