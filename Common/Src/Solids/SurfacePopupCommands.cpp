// The commands of the "Surface Popup" and their prompt-bar fields.
#include "Solids/SurfacePopupCommands.h"

#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveGeometry.h"
#include "Curves/CurveServices.h"
#include "Curves/HelpContext.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectedEntities.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/ProfileChain.h"
#include "Solids/ProfileCommands.h"
#include "Solids/ProfilePick.h"
#include "Solids/SolidCommand.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePalettes.h"
#include "Solids/SurfaceSkinSections.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <initializer_list>
#include <new>
#include <vector>

// Runs the tools that make revolved, covered, net, ruled, swept and tube surfaces and infinite
// planes. The surface tools loop until gCommandState is set: they pick inputs, with a new curve
// standing for a picked surface edge, and link them to a new surface. CommitNewSurface then builds
// it and either adds the surface and its edge curves to the drawing with undo or deletes them.
// Values typed on the prompt bar reach callbacks, which rebuild the surfaces named by
// gEditedSurface, the prompt entity or gLastSurfaces once the value is committed. Planes have no
// links and are added and recorded directly.
double gRevolveAngle = 360.0;
// Outlives a run, so the count typed last is offered again; PlaneCountCallback keeps it between 1
// and 255.
int16_t gPlaneCount = 5;
// 1 while the Ctrl choice of the two-curve sweep is on, else 0. SweepRailsCtrlHook changes it
// during the picks and the new surface takes it as optionB, so the state at that moment counts.
int16_t gSweepRailsOption = 0;

namespace {

// These numbers mark what a command made, and SpPromptSurface compares them again before a typed
// value is applied. Those of the revolve, tubes and vector sweep also stand as plain numbers in
// the prompt-bar editor table of the palettes, so a change has to be made in both places.
constexpr int kRevolveSubtype = 12;
constexpr int kRevolveCurveSubtype = 24;
constexpr int kRailRevolveSubtype = 68;
constexpr int kRuledSubtype = 11;
constexpr int kCoverSubtype = 14;
constexpr int kTubeSubtype = 20;
constexpr int kTubeSpaceSubtype = 32;
constexpr int kPathSweepSubtype = 21;
constexpr int kTwoCurveSweepSubtype = 23;
constexpr int kVectorSweepSubtype = 28;
constexpr int kNetSubtype = 251;
constexpr int kPlaneSubtype = 10;

// The guided cover uses two link kinds, 43 for the boundary and 108 for the guides. Elsewhere one
// kind serves all inputs of a surface, which leaves the order of linking to tell them apart.
constexpr int kRevolveLink = 20;
constexpr int kRuledLink = 17;
constexpr int kCoverLink = 43;
constexpr int kGuideLink = 108;
constexpr int kTubeLink = 44;
constexpr int kSweepLink = 45;
constexpr int kNetLink = 76;

constexpr double kChainTolerance = 0.0001;
constexpr double kOnPath = 0.001;
constexpr int16_t kMostPlanes = 255;
// The guided cover's prompt; its number in the strings file.
constexpr uint32_t kTextCoverGuidesPrompt = StringNo(5988);
// The open-boundary warning of the cover.
constexpr uint32_t kTextCoverOpen = StringNo(5989);

// The palette cell and main-palette cell that show a command's current sub-tool.
constexpr int16_t kMainCell = 17;

String SpText(uint32_t number) {
    return StringRef(number).GetString();
}

void SpPrompt(uint32_t number) {
    ShowPrompt(1, 0, SpText(number));
}

// Compares pointers, so two curves made from one surface edge count as different. A null list
// holds nothing.
bool SpListHolds(const DynArray* list, const DrawingEntity* entity) {
    for (int32_t i = 0; list && i < list->GetCount(); ++i)
        if (EntityAt(list, i) == entity)
            return true;
    return false;
}

void SpDeselectEverything() {
    if (gSelection)
        gSelection->DeselectAll(true);
}

// The selection set's default request with the kinds: curves (points left out), with the extra kinds.
SelectRequest SpCurveRequest(std::initializer_list<int> extraKinds, bool withPoints = false) {
    // Works on a copy, so the selection's own default request stays as it is. gSelection must
    // exist here; the tool loops test it before each pass.
    SelectRequest request = gSelection->defaultRequest;
    // In the last argument 1 adds a kind and 2 takes it out. The extra kinds are added after
    // points are removed, so a caller that names kPointKind among them still gets points.
    KindMask::Change(request.kindMask, 1, 3);
    if (!withPoints)
        KindMask::Change(request.kindMask, kPointKind, 2);
    for (int kind : extraKinds)
        KindMask::Change(request.kindMask, kind, 1);
    // A surface gives the edge under the cursor.
    request.partFlags = 2;
    return request;
}

// True only when something was picked; the picks stay in gSelection's records for the caller. The
// cursor and mode are written into the caller's request and remain there, which lets
// SpPickGuideCurves reuse the cursor of the boundary pick.
bool SpPick(SelectRequest& request, uint32_t prompt, uint16_t cursor, uint8_t start = 1) {
    SpPrompt(prompt);
    request.cursorId = cursor;
    request.selectMode = start;
    return gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0;
}

bool SpIsCurve(DrawingEntity* entity) {
    return entity && entity->GetFamily() == kCurveFamily;
}

// A kept entity still worth using: in the current drawing (a kept pointer may name one purged since, or
// one of another drawing), not erased.
bool SpLive(DrawingEntity* entity) {
    return IsLiveInDrawing(entity);
}

bool SpLiveSurface(DrawingEntity* entity) {
    return SpLive(entity) && entity->Kind() == kSurfaceKind;
}

// The revolve, vector sweep and tube surfaces the typed values change, each erased, recorded, rebuilt
// and drawn in one undo group; a rebuild that fails takes the whole group back.
template <class Change>
void SpChangeSurfaces(const std::vector<SurfaceEntity*>& surfaces, uint32_t undoText, Change change) {
    // An empty list opens no undo group, so a value typed with no target leaves the undo list
    // untouched.
    const int32_t count = int32_t(surfaces.size());
    if (count <= 0 || !gUndoList)
        return;
    gUndoList->InitList(SpText(undoText).Text());
    bool failed = false;
    for (int32_t i = 0; i < count; ++i) {
        SurfaceEntity* surface = surfaces[i];
        // The old shape is erased and recorded before the change; after it, both steps would work
        // on the new values.
        surface->Display(4);
        surface->RecordUndo(7, 0);
        change(surface);
        // A failure does not stop the loop, but it later takes back the whole group: of three
        // surfaces, two never end up with the new angle while the third keeps the old one.
        if (surface->Regenerate() <= 0)
            failed = true;
    }
    gUndoList->CloseList();
    if (failed) {
        gUndoList->Undo(1, 2);
        return;
    }
    // Drawn only once all have been rebuilt, so no surface appears that the undo would take back
    // at once.
    for (int32_t i = 0; i < count; ++i)
        surfaces[i]->Display(1);
}

// The entries of gLastSurfaces still in the drawing.
std::vector<SurfaceEntity*> SpLiveLastSurfaces() {
    // The list holds bare pointers, and a surface may have been undone or purged since it was
    // made. The test comes before the cast for that reason.
    std::vector<SurfaceEntity*> out;
    for (int32_t i = 0; i < gLastSurfaces.GetCount(); ++i)
        if (SpLiveSurface(EntityAt(&gLastSurfaces, i)))
            out.push_back(static_cast<SurfaceEntity*>(EntityAt(&gLastSurfaces, i)));
    return out;
}

// The surface the prompt bar edits: the one taken up for editing, else the attached one while it is a
// surface of the subtypes.
SurfaceEntity* SpPromptSurface(int firstSubtype, int secondSubtype) {
    // A live gEditedSurface wins even when its subtype does not fit: with a tube taken up for
    // editing, a request for a vector sweep gives null and the attached entity is not tried.
    // Callers with a single subtype pass it twice.
    DrawingEntity* entity = gEditedSurface;
    if (!SpLiveSurface(entity))
        entity = GetPromptEntity(1);
    if (!SpLiveSurface(entity))
        return nullptr;
    const int subtype = entity->attributes.subtype;
    return subtype == firstSubtype || subtype == secondSubtype ? static_cast<SurfaceEntity*>(entity)
                                                               : nullptr;
}

// Two points through the point input; false when the command was left.
bool SpTwoPoints(Vec3 out[2]) {
    // The output is written only on success; a command left midway or fewer than two points gives
    // false.
    InputContext input(2, 2);
    input.Run(1);
    if (gCommandState || input.count < 2 || !input.points)
        return false;
    out[0] = input.points[0];
    out[1] = input.points[1];
    return true;
}

bool SpOnePoint(Vec3* out) {
    InputContext input(1, 1);
    input.Run(1);
    if (gCommandState || input.count < 1 || !input.points)
        return false;
    *out = input.points[0];
    return true;
}

// ---- Revolve ----

void SpRevolveAboutPoints() {
    DefineSurfRevolveFields(nullptr);
    SetPromptCallback(RevolveAngleCallback);
    // Emptied at the start, so that an angle typed before the first revolve does not reach the
    // surfaces of an earlier run.
    gLastSurfaces.RemoveAll(1, 0);
    while (gSelection && gCommandState == 0) {
        SelectRequest request = SpCurveRequest({kSurfaceKind, kGroupKind});
        request.picksWanted = 1;
        if (SpPick(request, StringNo(1457), 239)) {
            SpPrompt(StringNo(1458));
            SetHelpContext(87);
            SetHelpContext(357);
            Vec3 axis[2];
            const bool got = SpTwoPoints(axis);
            SetHelpContext(1);
            if (got && gCommandState == 0) {
                // Emptied only once the axis is known: until then a typed angle still changes the
                // previous surfaces.
                gLastSurfaces.RemoveAll(1, 0);
                BuildRevolveSurfaces(axis);
            }
        }
        SpDeselectEverything();
        for (int32_t i = 0; i < gLastSurfaces.GetCount(); ++i)
            gSelection->SelectEntity(EntityAt(&gLastSurfaces, i), false, 1, true);
    }
    SetPromptCallback(nullptr);
}

// The first selected entity as an input (an edge curve for a surface); null when nothing is selected.
DrawingEntity* SpFirstPicked(DynArray* made) {
    // For a surface edge the new curve also goes into the made list, and the caller has to commit
    // or drop it.
    return gSelection->recordCount > 0 ? PickedInput(0, made) : nullptr;
}

void SpRevolveAboutCurve() {
    DefineSurfRevolveFields(nullptr);
    SetPromptCallback(RevolveAngleCallback);
    gLastSurfaces.RemoveAll(1, 0);
    SurfaceEntity* last = nullptr;
    while (gSelection && gCommandState == 0) {
        // The last surface is attached only while it is still in the drawing, since it may have
        // been undone between two picks.
        if (SpLiveSurface(last))
            SetPromptEntity(last);
        // One list serves both picks, so when the axis pick is abandoned the profile's edge curve
        // is dropped at the end of the pass as well.
        DynArray made;
        SelectRequest request = SpCurveRequest({kSurfaceKind});
        request.multiPickKey = 0;
        DrawingEntity* profile = SpPick(request, StringNo(1457), 240) ? SpFirstPicked(&made) : nullptr;
        DrawingEntity* axis =
            profile && SpPick(request, StringNo(1459), 240) ? SpFirstPicked(&made) : nullptr;
        if (profile && axis && gCommandState == 0) {
            if (SurfaceEntity* surface = NewConstructionSurface(kRevolveCurveSubtype)) {
                surface->paramValues[0] = gRevolveAngle;
                // The profile is linked before the axis. Both links have the same kind, so
                // swapping the two lines would swap the roles of the curves.
                CreateLink(profile, surface, kRevolveLink, 0, 1);
                CreateLink(axis, surface, kRevolveLink, 0, 1);
                if (SurfaceEntity* built = CommitNewSurface(surface, StringNo(1437), &made)) {
                    last = built;
                    gLastSurfaces.RemoveAll(1, 0);
                    gLastSurfaces.Append(built);
                }
            }
        }
        DropMadeEdgeCurves(&made);
        SpDeselectEverything();
    }
    SetPromptCallback(nullptr);
}

void SpRailRevolve() {
    static const uint32_t kPrompts[3] = {StringNo(5892), StringNo(5894), StringNo(5895)};
    while (gSelection && gCommandState == 0) {
        DrawingEntity* picks[3] = {};
        bool all = true;
        // A missed pick ends this loop, nothing is built, and the next pass starts again from the
        // first prompt.
        for (int i = 0; i < 3 && all; ++i) {
            SelectRequest request = SpCurveRequest({}, true);
            request.picksWanted = 1;
            all = SpPick(request, kPrompts[i], 239) && (picks[i] = gSelection->Record(0).entity) != nullptr;
        }
        // The three picks must be different entities; one curve picked twice builds nothing and
        // the prompts start over.
        if (all && gCommandState == 0 && picks[0] != picks[1] && picks[1] != picks[2] &&
            picks[0] != picks[2]) {
            if (SurfaceEntity* surface = NewConstructionSurface(kRailRevolveSubtype)) {
                // The linking order is first pick, third pick, second pick, which differs from the
                // order of the prompts. The three links share one kind, so another order would
                // change which input is which.
                for (int i : {0, 2, 1})
                    CreateLink(picks[i], surface, kRevolveLink, 0, 1);
                CommitNewSurface(surface, StringNo(1437), nullptr);
            }
        }
        SpDeselectEverything();
    }
}

void SpRunRevolveMode(int16_t mode) {
    if (mode == 1)
        SpRevolveAboutCurve();
    else if (mode == 2)
        SpRailRevolve();
    else
        SpRevolveAboutPoints();
}

// ---- Cover ----

void SpPickGuideCurves(SelectRequest request, DynArray* guides) {
    // The boundary already sits in the caller's chain, so its selection can go, and the records
    // then hold guides alone. The request arrives by value, so letting in points here does not
    // touch the caller's copy.
    SpDeselectEverything();
    KindMask::Change(request.kindMask, kPointKind, 1);
    request.picksWanted = 1;
    if (!SpPick(request, StringNo(1465), request.cursorId))
        return;
    for (int32_t i = 0; i < gSelection->recordCount; ++i)
        if (DrawingEntity* guide = gSelection->Record(i).entity)
            guides->Append(guide);
}

void SpCoverBoundary(int16_t mode) {
    const uint16_t cursor = mode == 0 ? 238 : 419;
    SurfaceEntity* last = nullptr;
    while (gSelection && gCommandState == 0) {
        SelectRequest request = SpCurveRequest({kPolygonKind, kGroupKind, kSurfaceKind});
        request.picksWanted = 1;
        DynArray chain, made, guides;
        if (SpPick(request, mode == 0 ? StringNo(1462) : kTextCoverGuidesPrompt, cursor) &&
            ChainCoverBoundary(&chain, &made)) {
            DynArray selected;
            CollectSelectedEntities(true, &selected);
            bool allCurves = true;
            for (int32_t i = 0; i < selected.GetCount(); ++i)
                allCurves = allCurves && SpIsCurve(EntityAt(&selected, i));
            // Chaining may return another number of curves than were selected. When every selected
            // entity is a curve, the selection itself then becomes the boundary: with 4 curves
            // selected and 3 in the chain, the 4 are linked. Any other entity among them keeps the
            // chain.
            if (chain.GetCount() != selected.GetCount() && allCurves) {
                chain.RemoveAll(1, 0);
                for (int32_t i = 0; i < selected.GetCount(); ++i)
                    chain.Append(EntityAt(&selected, i));
            }
            if (mode == 1)
                SpPickGuideCurves(request, &guides);
            // The guided mode builds nothing when no guide was picked; the plain mode does not ask
            // for guides.
            const bool guided = mode == 0 || guides.GetCount() > 0;
            if (guided && gCommandState == 0)
                if (SurfaceEntity* built = BuildCoverSurface(&chain, &guides, &made))
                    last = built;
        }
        // Does nothing after a build, because CommitNewSurface has emptied the list. It matters
        // when the pass stopped before one, for example at the guide pick.
        DropMadeEdgeCurves(&made);
        SpDeselectEverything();
        if (SpLiveSurface(last))
            SetPromptEntity(last);
    }
    HighlightPromptEntity(0);
}

// ---- Skin ----

void SpRuledSurface() {
    SetCtrlHook(nullptr);
    SurfaceEntity* last = nullptr;
    while (gSelection && gCommandState == 0) {
        SelectRequest request = SpCurveRequest({kPolygonKind, kSurfaceKind, kGroupKind}, true);
        request.picksWanted = 2;
        DynArray curves, made;
        if (SpPick(request, StringNo(4710), 235) && CollectPickedCurves(&curves, 0, &made)) {
            if (SurfaceEntity* surface = NewConstructionSurface(kRuledSubtype)) {
                for (int p = 0; p < 4; ++p)
                    surface->paramValues[p] = 1.0;
                surface->optionB = 0;
                surface->bodyIndex = 1;
                // The curves are linked in the order CollectPickedCurves gave them. Edge curves of
                // a failed collection are left to the drop below.
                for (int32_t i = 0; i < curves.GetCount(); ++i)
                    CreateLink(EntityAt(&curves, i), surface, kRuledLink, 0, 1);
                if (SurfaceEntity* built = CommitNewSurface(surface, StringNo(4709), &made))
                    last = built;
            }
        }
        DropMadeEdgeCurves(&made);
        SpDeselectEverything();
        if (SpLiveSurface(last))
            SetPromptEntity(last);
    }
    SetCtrlHook(nullptr);
}

void SpRunSkinMode(int16_t mode) {
    // The two section methods count from 0, so mode 1 runs method 0 and mode 2 runs method 1.
    if (mode == 0)
        SpRuledSurface();
    else
        SkinSectionsMethod(int16_t(mode - 1));
}

// ---- Vector sweep ----

bool SpIsClosedArcKind(DrawingEntity* entity) {
    // Accepts circle entities of subtypes 1, 2, 3 and 7 only. BuildVectorSweep sets the reversed
    // flag of the surface as soon as one input qualifies.
    if (entity->Kind() != kCircleKind)
        return false;
    const int subtype = entity->attributes.subtype;
    return subtype == 1 || subtype == 2 || subtype == 3 || subtype == 7;
}

// ---- Path sweep ----

void SpStorePathPointParameters(SurfaceEntity* surface) {
    // Needs the two points already stored in the surface and the path still selected. Each point
    // is tried against every selected curve, and within 0.001 the curve's parameter goes to
    // paramValues[4] or [5]. A point near no curve leaves its slot alone; where several curves
    // fit, the last one in the selection wins.
    if (!surface->points || surface->pointCount < 2)
        return;
    for (int k = 0; k < 2; ++k) {
        for (int32_t i = 0; i < gSelection->recordCount; ++i) {
            DrawingEntity* entity = gSelection->Record(i).entity;
            if (!SpIsCurve(entity))
                continue;
            Vec3 nearest;
            double parameter = 0;
            static_cast<CurveEntity*>(entity)->ClosestPoint(0, surface->points[k], &nearest, nullptr,
                                                            &parameter);
            if ((nearest - surface->points[k]).Length() < kOnPath)
                surface->paramValues[4 + k] = parameter;
        }
    }
}

// ---- Two-curve sweep ----

int16_t gSweepRailsStage = 0;
// The Ctrl stamp already answered, so that a held key does not show the prompt again on each call.
int32_t gSweepRailsCtrlSeen = 0;

uint32_t SpRailsPrompt() {
    // The stage, 0 for the profiles and 1 or 2 for the rails, is added to the first number of the
    // set, so each of the two sets needs three texts in a row.
    return gSweepRailsOption ? StringNo(4688) + gSweepRailsStage : StringNo(3382) + gSweepRailsStage;
}

int SweepRailsCtrlHook(int argument) {
    // A stamp of 0, or of -1 with a zero argument, counts as released and switches the option off.
    // Any other stamp switches it on once: the first call with stamp 500 shows the other prompt, a
    // second call with 500 changes nothing.
    const int32_t stamp = CtrlState();
    if ((argument != 0 || stamp != -1) && stamp != 0) {
        if (stamp != gSweepRailsCtrlSeen) {
            gSweepRailsCtrlSeen = stamp;
            gSweepRailsOption = 1;
            SpPrompt(SpRailsPrompt());
        }
    } else {
        gSweepRailsOption = 0;
        SpPrompt(SpRailsPrompt());
    }
    return 0;
}

bool SpPickProfilesAndRails(DynArray* profiles, DrawingEntity** rail1, DrawingEntity** rail2,
                            DynArray* made) {
    SelectRequest request = SpCurveRequest({kGroupKind, kSurfaceKind}, true);
    request.picksWanted = 1;
    request.multiPickKey = 1;
    gSweepRailsStage = 0;
    if (!SpPick(request, SpRailsPrompt(), 243))
        return false;
    // A surface in the first record gives one edge curve and nothing else is taken as a profile;
    // otherwise all picked entities are used as they are.
    if (gSelection->Record(0).entity && gSelection->Record(0).entity->Kind() == kSurfaceKind) {
        if (DrawingEntity* edge = PickedInput(0, made))
            profiles->Append(edge);
    } else {
        for (int32_t i = 0; i < gSelection->recordCount; ++i)
            if (DrawingEntity* entity = gSelection->Record(i).entity)
                profiles->Append(entity);
    }
    // Each rail is a single pick without groups or points, although the profiles may include both.
    request.multiPickKey = 0;
    KindMask::Change(request.kindMask, kGroupKind, 2);
    KindMask::Change(request.kindMask, kPointKind, 2);
    gSweepRailsStage = 1;
    *rail1 = SpPick(request, SpRailsPrompt(), 243) ? SpFirstPicked(made) : nullptr;
    // The second rail is asked for only when the first was found, so leaving the first rail pick
    // ends the whole step.
    gSweepRailsStage = 2;
    *rail2 = *rail1 && SpPick(request, SpRailsPrompt(), 243) ? SpFirstPicked(made) : nullptr;
    return *rail1 && *rail2 && profiles->GetCount() > 0;
}

// ---- Planes ----

// The planes the last run along a curve made, which a changed count replaces, and that curve.
DynArray gLastPlanes;
// A bare pointer kept between runs. It goes through SpLive before a typed count uses it, because
// the curve may be gone by then.
DrawingEntity* gLastPlanesCurve = nullptr;

InfinitePlaneEntity* SpAddPlane(const Vec3& normal, const Vec3& point) {
    // The plane returned is already in the drawing but neither drawn nor recorded for undo; the
    // caller does both. Null means that no memory was left and nothing was added.
    auto* plane = new (std::nothrow) InfinitePlaneEntity;
    if (!plane)
        return nullptr;
    if (gDrawing)
        gDrawing->AddEntity(plane);
    plane->attributes.subtype = kPlaneSubtype;
    plane->normal = normal;
    plane->SetPoints(&point, 1);
    return plane;
}

void SpRecordNewPlane(InfinitePlaneEntity* plane) {
    if (!gUndoList)
        return;
    // A group of one creation, so each plane placed by hand is undone by itself.
    gUndoList->InitList(SpText(StringNo(1448)).Text());
    plane->RecordUndo(4, 0);
    gUndoList->CloseList();
}

bool SpPlaneByNormalPoints(Vec3* normal, Vec3* point) {
    SpPrompt(StringNo(1479));
    Vec3 points[4];
    int32_t count = 3;
    int16_t button = 0;
    GetPointWithPreview(&count, points, 1, &button, 0, nullptr);
    if (gCommandState || count < 3)
        return false;
    // The normal runs from the second point to the first: (0, 0, 5) and (0, 0, 2) give (0, 0, 3),
    // scaled to (0, 0, 1). Two equal points give no direction, hence false. The third point only
    // places the plane.
    const Vec3 n = points[0] - points[1];
    if (n.Length() <= 0)
        return false;
    *normal = (1.0 / n.Length()) * n;
    *point = points[2];
    return true;
}

bool SpPlaneByThreePoints(Vec3* normal, Vec3* point) {
    SpPrompt(StringNo(1480));
    InputContext input(3, 3);
    input.Run(1);
    if (gCommandState || input.count < 3 || !input.points)
        return false;
    const Vec3* p = input.points;
    // The turn of the points decides the side: (1, 0, 0), (0, 0, 0) and (0, 1, 0) give (0, 1, 0) x
    // (1, 0, 0) = (0, 0, -1). A zero product, as from points on one line, gives false.
    const Vec3 n = Cross(p[2] - p[1], p[0] - p[1]);
    if (n.Length() <= 0)
        return false;
    *normal = (1.0 / n.Length()) * n;
    *point = p[0];
    return true;
}

// Kept outside the tool's loop because PlanePointCallback makes a plane with it when a point is
// typed while no plane is attached.
Vec3 gPlaneAxisNormal{0, 0, 0};

void SpDefinePlanePointFields(const Vec3& point) {
    const String labels[3] = {SpText(StringNo(134)), SpText(StringNo(135)), SpText(StringNo(136))};
    const uint8_t types[3] = {5, 6, 7};
    const double values[3] = {point.x, point.y, point.z};
    DefinePromptField(3, labels, values, types, -1);
}

void SpPlaneAtPointByAxis(int16_t choice) {
    SpDefinePlanePointFields(Vec3{0, 0, 0});
    SetPromptCallback(PlanePointCallback);
    gPlaneAxisNormal = choice == 1 ? Vec3{1, 0, 0} : choice == 2 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    while (gCommandState == 0) {
        SpPrompt(StringNo(1478));
        Vec3 point;
        // A failed input goes back to the loop condition, which ends the tool once gCommandState
        // is set.
        if (!SpOnePoint(&point))
            continue;
        InfinitePlaneEntity* plane = SpAddPlane(gPlaneAxisNormal, point);
        if (!plane)
            continue;
        plane->Regenerate();
        plane->Display(1);
        // The fields show the placed point and the plane becomes the prompt entity, so coordinates
        // typed next move this plane instead of making another.
        SpDefinePlanePointFields(point);
        SetPromptEntity(plane);
        SpRecordNewPlane(plane);
    }
    SetPromptCallback(nullptr);
}

void SpPlanesAlongCurve() {
    DefinePlaneCountField();
    SetPromptCallback(PlaneCountCallback);
    gLastPlanes.RemoveAll(1, 0);
    while (gSelection && gCommandState == 0) {
        SelectRequest request = SpCurveRequest({});
        if (!SpPick(request, StringNo(1477), 233))
            continue;
        DrawingEntity* curve = gSelection->Record(0).entity;
        if (!SpIsCurve(curve) || !gUndoList)
            continue;
        // Attached so that PlaneCountCallback finds the curve when the count is changed
        // afterwards.
        SetPromptEntity(curve);
        // MakePlanesAlongCurve records its planes without opening a group, so the group is opened
        // around the call and one undo removes the whole row.
        gUndoList->InitList(SpText(StringNo(1448)).Text());
        MakePlanesAlongCurve(curve);
        gUndoList->CloseList();
    }
    SpDeselectEverything();
    SetSelectionMode(0);
    SetPromptCallback(nullptr);
}

} // namespace

// ---- Shared build steps ----

bool IsLiveInDrawing(DrawingEntity* entity) {
    // The lookup comes before IsErased, which reads the entity: a pointer to a purged entity is
    // not found in the drawing and is not followed here.
    return entity && gDrawing && gDrawing->FindNode(entity) && !entity->IsErased();
}

void DropMadeEdgeCurves(DynArray* madeCurves) {
    // For curves that no build has taken over. The links go before the entity, so that nothing
    // stays linked to a deleted curve. The emptied list makes a second call do nothing, which lets
    // the tools call this at the end of a pass whatever happened before.
    for (int32_t i = 0; madeCurves && i < madeCurves->GetCount(); ++i) {
        DrawingEntity* curve = EntityAt(madeCurves, i);
        DetachAllLinks(curve, false, false);
        delete curve;
    }
    if (madeCurves)
        madeCurves->RemoveAll(1, 0);
}

DrawingEntity* PickedInput(int32_t record, DynArray* madeCurves) {
    // An index out of range gives null. An entity other than a surface is returned as it is and
    // stays the drawing's own; a surface gives a new curve of its first picked item, which is in
    // no drawing yet and must be committed or dropped.
    if (!gSelection || record < 0 || record >= gSelection->recordCount)
        return nullptr;
    const PickRecord& pick = gSelection->Record(record);
    DrawingEntity* entity = pick.entity;
    if (!entity || entity->Kind() != kSurfaceKind)
        return entity;
    DrawingEntity* edge = MakeEdgeCurveEntity(entity, pick.FirstItem());
    if (edge && madeCurves)
        madeCurves->Append(edge);
    return edge;
}

SurfaceEntity* CommitNewSurface(SurfaceEntity* surface, uint32_t undoText, DynArray* madeCurves) {
    if (!surface)
        return nullptr;
    // The build comes before AddEntity, so a surface that fails is unlinked and deleted without
    // having entered the drawing or the undo list. The caller's pointer is dead after that; only
    // the returned one may be used.
    if (surface->Regenerate() <= 0 || !surface->body) {
        surface->DetachLinks(false, false);
        delete surface;
        DropMadeEdgeCurves(madeCurves);
        return nullptr;
    }
    if (gDrawing)
        gDrawing->AddEntity(surface);
    surface->Display(1);
    // A command that makes several surfaces at once has its group open already.
    const bool ownGroup = !IsUndoOpen();
    if (ownGroup)
        BeginUndo(SpText(undoText).Text());
    surface->RecordUndo(4, 0);
    // The edge curves feed the surface through links, so they enter the drawing and the undo group
    // together with it and one undo takes the set away.
    for (int32_t i = 0; madeCurves && i < madeCurves->GetCount(); ++i) {
        DrawingEntity* curve = EntityAt(madeCurves, i);
        if (gDrawing)
            gDrawing->AddEntity(curve);
        curve->RecordUndo(4, 0);
    }
    if (ownGroup)
        EndUndo();
    // The drawing holds the curves now. Emptying the list keeps the caller's closing
    // DropMadeEdgeCurves from deleting them.
    if (madeCurves)
        madeCurves->RemoveAll(1, 0);
    return surface;
}

// ---- Revolve ----

void SurfRevolveCommand() {
    // The modes stand in the order SpRunRevolveMode tests: about two points 0, about a curve 1,
    // along a rail 2.
    static const SolidCommandMode kModes[] = {
        {u"SURFACE_REVOLVE_2PTS.bmp", StringNo(1501)},
        {u"SURFACE_REVOLVE_CURVE.bmp", StringNo(1502)},
        {u"SURFACE_RAIL_REVOLVE.bmp", StringNo(5893)},
    };
    static const SolidCommandSpec kSpec{u"surfuio_rev", kModes,          3, 0, 1, kSurfacePalette, 4,
                                        kMainCell,      SpRunRevolveMode};
    RunSolidCommand(kSpec);
}

void DefineSurfRevolveFields(SurfaceEntity* surface) {
    const String labels[1] = {SpText(StringNo(623))};
    const uint8_t types[1] = {kFieldAngle};
    const double values[1] = {surface ? surface->paramValues[0] : gRevolveAngle};
    DefinePromptField(1, labels, values, types, -1);
}

int32_t BuildRevolveSurfaces(const Vec3 axis[2]) {
    if (!gSelection)
        return 0;
    // Has to come before the loop, which treats every record as one profile.
    ExpandSubPicks(kGroupKind);
    BeginUndo(SpText(StringNo(1437)).Text());
    int32_t made = 0;
    for (int32_t i = 0; i < gSelection->recordCount; ++i) {
        // One list per profile: a profile that fails to build drops only its own edge curve and
        // the others go on.
        DynArray edge;
        DrawingEntity* profile = PickedInput(i, &edge);
        SurfaceEntity* surface = profile ? NewConstructionSurface(kRevolveSubtype) : nullptr;
        if (!surface) {
            DropMadeEdgeCurves(&edge);
            continue;
        }
        surface->SetPoints(axis, 2);
        surface->paramValues[0] = gRevolveAngle;
        CreateLink(profile, surface, kRevolveLink, 0, 1);
        // Inside the open group: the surface's and its edge curve's creation join it.
        if (SurfaceEntity* built = CommitNewSurface(surface, StringNo(1437), &edge)) {
            gLastSurfaces.Append(built);
            ++made;
        }
    }
    EndUndo();
    return made;
}

void RevolveAngleCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    // The angle is kept even while the edit is not committed, so the next revolve uses it. Only
    // mode 0 goes on to change surfaces.
    gRevolveAngle = texts[0].ToDouble();
    if (mode != 0)
        return;
    // A surface taken up for editing replaces the list, so the angle changes it alone and not the
    // surfaces of an earlier run.
    if (SpLiveSurface(gEditedSurface)) {
        gLastSurfaces.RemoveAll(1, 0);
        gLastSurfaces.Append(gEditedSurface);
    }
    SpChangeSurfaces(SpLiveLastSurfaces(), StringNo(1429),
                     [](SurfaceEntity* s) { s->paramValues[0] = gRevolveAngle; });
}

// ---- Cover ----

void SurfCoverCommand() {
    static const SolidCommandMode kModes[] = {
        {u"COONS.bmp", StringNo(1541)},
        {u"COONS_GUIDES.bmp", StringNo(5654)},
    };
    static const SolidCommandSpec kSpec{u"surfuio_cover", kModes,         2, 0, 1, kSurfacePalette, 3,
                                        kMainCell,        SpCoverBoundary};
    RunSolidCommand(kSpec);
}

bool ChainCoverBoundary(DynArray* chain, DynArray* madeCurves) {
    if (!gSelection)
        return false;
    ExpandSubPicks(kGroupKind);
    DynArray kept;
    for (int32_t i = 0; i < gSelection->recordCount; ++i) {
        DrawingEntity* entity = gSelection->Record(i).entity;
        if (!entity)
            continue;
        // A surface contributes the curve of its picked edge; entities of other kinds are passed
        // over.
        if (SpIsCurve(entity) || entity->Kind() == kPolygonKind)
            kept.Append(entity);
        else if (entity->Kind() == kSurfaceKind)
            if (DrawingEntity* edge = PickedInput(i, madeCurves))
                kept.Append(edge);
    }
    // Either refusal, for overlapping curves here or an open boundary below, empties madeCurves
    // before its message, so a false return leaves the caller nothing to free.
    if (FindOverlappingCurves(&kept, 1)) {
        DropMadeEdgeCurves(madeCurves);
        ShowMessageBox(1, SpText(StringNo(1504)), SpText(StringNo(1505)));
        return false;
    }
    if (kept.GetCount() > 0 && CheckProfileClosed(&kept, true)) {
        // On success madeCurves still owns the edge curves that went into the chain, so they must
        // last until the cover is committed.
        ChainCurves(&kept, chain, 0, kChainTolerance, 0);
        return true;
    }
    DropMadeEdgeCurves(madeCurves);
    ShowMessageBox(1, SpText(kTextCoverOpen), SpText(StringNo(1507)));
    return false;
}

SurfaceEntity* BuildCoverSurface(DynArray* boundary, DynArray* guides, DynArray* madeCurves) {
    SurfaceEntity* surface = NewConstructionSurface(kCoverSubtype);
    if (!surface) {
        DropMadeEdgeCurves(madeCurves);
        return nullptr;
    }
    // The boundary is linked in chain order, ahead of the guides. A null or empty guide list gives
    // the plain cover.
    for (int32_t i = 0; i < boundary->GetCount(); ++i)
        CreateLink(EntityAt(boundary, i), surface, kCoverLink, 0, 1);
    for (int32_t i = 0; guides && i < guides->GetCount(); ++i)
        CreateLink(EntityAt(guides, i), surface, kGuideLink, 0, 1);
    return CommitNewSurface(surface, StringNo(1440), madeCurves);
}

// ---- Net ----

namespace {

// One family of the net: the selection's entities, the curve of a picked surface edge for a surface; the
// picked entity and edge of each are kept beside it to tell whether both families hold one curve.
struct SpNetPick {
    DrawingEntity* entity;
    int32_t edge;
};

bool SpPickNetFamily(uint32_t prompt, DynArray* family, std::vector<SpNetPick>* picks, DynArray* made) {
    SelectRequest request = SpCurveRequest({kPointKind, kSurfaceKind}, true);
    request.picksWanted = 1;
    if (!SpPick(request, prompt, 234))
        return false;
    for (int32_t i = 0; i < gSelection->recordCount; ++i) {
        const PickRecord& record = gSelection->Record(i);
        if (!record.entity)
            continue;
        DrawingEntity* input = PickedInput(i, made);
        if (!input)
            continue;
        family->Append(input);
        // Edge 7 of a surface picked in both families is one curve, edges 7 and 9 are two. A
        // picked entity other than a surface carries -1, so the entity alone decides.
        picks->push_back({record.entity, record.entity->Kind() == kSurfaceKind ? record.FirstItem() : -1});
    }
    return family->GetCount() > 0;
}

} // namespace

SurfaceEntity* BuildNetSurface(DynArray* first, DynArray* second, DynArray* madeCurves) {
    for (int32_t i = 0; i < first->GetCount(); ++i) {
        if (SpListHolds(second, EntityAt(first, i))) {
            DropMadeEdgeCurves(madeCurves);
            ShowMessageBox(1, SpText(StringNo(1510)), SpText(StringNo(1511)));
            return nullptr;
        }
    }
    SurfaceEntity* surface = NewConstructionSurface(kNetSubtype);
    if (!surface) {
        DropMadeEdgeCurves(madeCurves);
        return nullptr;
    }
    // The links of both families have one kind and lie in one sequence, so the counts mark the
    // border: 3 and 4 curves give optionA 3, optionB 4 and seven links, the first three being the
    // first family. The linking below must keep that order.
    surface->optionA = int16_t(first->GetCount());
    surface->optionB = int16_t(second->GetCount());
    for (int p = 0; p < 4; ++p)
        surface->paramValues[p] = 0;
    for (const DynArray* family : {first, second})
        for (int32_t i = 0; i < family->GetCount(); ++i)
            CreateLink(EntityAt(family, i), surface, kNetLink, 0, 1);
    return CommitNewSurface(surface, StringNo(1441), madeCurves);
}

void SurfNetCommand() {
    SurfaceEntity* last = nullptr;
    while (gSelection && gCommandState == 0) {
        DynArray first, second, made;
        std::vector<SpNetPick> firstPicks, secondPicks;
        bool picked = SpPickNetFamily(StringNo(1463), &first, &firstPicks, &made);
        // The first family is deselected before the second pick, whose records are gathered from 0
        // on and would otherwise include it.
        SpDeselectEverything();
        picked = picked && SpPickNetFamily(StringNo(1464), &second, &secondPicks, &made);
        if (picked && gCommandState == 0) {
            // A surface edge picked in both families gives two curve entities of one edge.
            bool shared = false;
            for (const SpNetPick& a : firstPicks)
                for (const SpNetPick& b : secondPicks)
                    shared = shared || (a.entity == b.entity && a.edge == b.edge);
            if (shared) {
                DropMadeEdgeCurves(&made);
                ShowMessageBox(1, SpText(StringNo(1510)), SpText(StringNo(1511)));
            } else if (SurfaceEntity* built = BuildNetSurface(&first, &second, &made)) {
                last = built;
            }
        }
        DropMadeEdgeCurves(&made);
        SpDeselectEverything();
        if (SpLiveSurface(last))
            SetPromptEntity(last);
    }
}

// ---- Skin ----

void SurfSkinCommand() {
    static const SolidCommandMode kModes[] = {
        {u"RULED.bmp", StringNo(4708)},
        {u"SURFACE_SKIN.bmp", StringNo(1516)},
        {u"SURFACE_SKIN_CURVE.bmp", StringNo(1517)},
    };
    static const SolidCommandSpec kSpec{u"surfuio_skin", kModes,       3, 1, 1, kSurfacePalette, 2,
                                        kMainCell,       SpRunSkinMode};
    RunSolidCommand(kSpec);
}

// ---- Vector sweep ----

void DefineSweepVectorFields(SurfaceEntity* surface) {
    SurfaceCommandDefaults& d = gSurfaceDefaults;
    // Editing a surface also makes its vector and length the starting values of the next sweep.
    if (surface) {
        d.sweepX = surface->xAxis.x;
        d.sweepY = surface->xAxis.y;
        d.sweepZ = surface->xAxis.z;
        d.sweepLength = surface->paramValues[0];
    }
    const String labels[4] = {SpText(StringNo(150)), SpText(StringNo(151)), SpText(StringNo(152)),
                              SpText(StringNo(236))};
    const uint8_t types[4] = {8, 9, 10, 11};
    const double values[4] = {d.sweepX, d.sweepY, d.sweepZ, d.sweepLength};
    DefinePromptField(4, labels, values, types, -1);
    SetActivePromptField(3);
}

SurfaceEntity* BuildVectorSweep(const Vec3& p0, const Vec3& p1) {
    if (!gSelection)
        return nullptr;
    // CommitNewSurface finds this group open and joins it. Every return from here on has to close
    // it first.
    BeginUndo(SpText(StringNo(1443)).Text());
    SurfaceEntity* surface = NewConstructionSurface(kVectorSweepSubtype);
    if (!surface) {
        EndUndo();
        return nullptr;
    }
    DynArray selected, inputs, made;
    CollectSelectedEntities(true, &selected);
    // Two or more curves and nothing else are chained; a single curve, or a selection with another
    // entity in it, goes through PickedInput one record at a time.
    bool allCurves = selected.GetCount() >= 2;
    for (int32_t i = 0; i < selected.GetCount(); ++i)
        allCurves = allCurves && SpIsCurve(EntityAt(&selected, i));
    surface->optionA = 1;
    const Vec3 direction = p1 - p0;
    // From (0, 0, 0) to (3, 0, 4) the axis keeps the whole vector (3, 0, 4), and paramValues[0]
    // gets its length 5.
    surface->xAxis = direction;
    surface->paramValues[0] = direction.Length();
    if (allCurves) {
        ChainCurves(&selected, &inputs, 0, kChainTolerance, 0);
    } else {
        for (int32_t i = 0; i < gSelection->recordCount; ++i)
            if (DrawingEntity* input = PickedInput(i, &made))
                inputs.Append(input);
    }
    for (int32_t i = 0; i < inputs.GetCount(); ++i) {
        DrawingEntity* input = EntityAt(&inputs, i);
        CreateLink(input, surface, kSweepLink, 0, 1);
        if (SpIsClosedArcKind(input))
            surface->reversed = 1;
    }
    SurfaceEntity* built = CommitNewSurface(surface, StringNo(1443), &made);
    if (built) {
        gLastSurfaces.Append(built);
        DefineSweepVectorFields(built);
    }
    EndUndo();
    return built;
}

void SurfSweepPointsCommand() {
    gLastSurfaces.RemoveAll(1, 0);
    DefineSweepVectorFields(nullptr);
    SetPromptCallback(SweepVectorCallback);
    while (gSelection && gCommandState == 0) {
        SelectRequest request = SpCurveRequest({kGroupKind, kSurfaceKind});
        // Curves selected before the command are swept at once.
        request.takeCurrent = HasSelectedCurves(false, nullptr) ? 1 : 0;
        if (SpPick(request, StringNo(1467), 241)) {
            SetHelpContext(356);
            SpPrompt(StringNo(1468));
            Vec3 points[3];
            int32_t count = 2;
            int16_t button = 0;
            GetPointWithPreview(&count, points, 1, &button, 0, nullptr);
            SetHelpContext(1);
            if (gCommandState == 0 && count >= 2 && gSelection->recordCount > 0) {
                gLastSurfaces.RemoveAll(1, 0);
                ExpandSubPicks(kGroupKind);
                BuildVectorSweep(points[0], points[1]);
            }
        }
        SpDeselectEverything();
        for (int32_t i = 0; i < gLastSurfaces.GetCount(); ++i)
            gSelection->SelectEntity(EntityAt(&gLastSurfaces, i), false, 1, true);
    }
    SetPromptCallback(nullptr);
}

void SweepVectorCallback(const String* texts, const uint8_t*, uint8_t edited, int16_t mode) {
    SurfaceCommandDefaults& d = gSurfaceDefaults;
    d.sweepX = texts[0].ToDouble();
    d.sweepY = texts[1].ToDouble();
    d.sweepZ = texts[2].ToDouble();
    const Vec3 vector{d.sweepX, d.sweepY, d.sweepZ};
    // Editing one of the three components takes the length from the vector; editing the fourth
    // field takes the typed length and keeps the direction. The vector (3, 0, 4) gives length 5
    // and direction (0.6, 0, 0.8); typing 10 as the length leaves that direction alone.
    d.sweepLength = edited != 3 ? vector.Length() : texts[3].ToDouble();
    // A zero vector would mean a division by zero below, and a typed length of 0 is refused as
    // well; neither changes a surface.
    if (vector.Length() <= 0 || (edited == 3 && d.sweepLength == 0))
        return;
    if (mode != 0)
        return;
    const Vec3 unit = (1.0 / vector.Length()) * vector;
    const double length = d.sweepLength;
    std::vector<SurfaceEntity*> targets;
    // A sweep being edited, or attached to the prompt bar, is changed alone; the surfaces made
    // last are the targets only without one.
    if (SurfaceEntity* one = SpPromptSurface(kVectorSweepSubtype, kVectorSweepSubtype))
        targets.push_back(one);
    else
        targets = SpLiveLastSurfaces();
    SpChangeSurfaces(targets, StringNo(1432), [&](SurfaceEntity* s) {
        s->paramValues[0] = length;
        s->xAxis = unit;
    });
    // Defined again from the last target, so the fields show what that surface holds after the
    // rebuild. Without a target the typed values stay.
    DefineSweepVectorFields(targets.empty() ? nullptr : targets.back());
}

// ---- Path sweep ----

void SurfSweepPathCommand() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"surfuio_sweeppath");
        bar->AddOptionMenu(1, 1, 60, SpText(StringNo(1044)).Text());
        bar->AddOptionMenu(1, 1, 63, SpText(StringNo(1044)).Text());
        bar->ActivateSubTools(nullptr);
    }
    // The menu choices are read when SweepAlongPath starts, which keeps them for its own loop.
    // Without a quick bar both choices are 1 and gCommandState alone ends the tool.
    while (!(bar ? bar->CheckInterrupt() : gCommandState)) {
        if (!SweepPathChoicesAllowed())
            continue;
        SweepAlongPath(bar ? GetPromptFieldChoice(0) : 1, bar ? GetPromptFieldChoice(1) : 1);
    }
    ClearCtrlHook();
    if (bar)
        bar->EndCommand();
}

bool SweepPathChoicesAllowed() {
    // Only the pair 3 and 3 is refused: the second menu is put back to 1 and the tool asks again.
    if (GetPromptFieldChoice(0) != 3 || GetPromptFieldChoice(1) != 3)
        return true;
    SetPromptFieldChoice(1, 1);
    // A bar that would not change the entry would ask again at once.
    if (GetPromptFieldChoice(1) == 3)
        WaitForCommand();
    return false;
}

void SweepAlongPath(int16_t c, int16_t k) {
    // Turns the menu choice into the stored option: 1 stays 1, 2 becomes 0 and 3 becomes 2. Option
    // 0 is the one that asks for a fixed point and gets a marker.
    const int16_t m = c == 1 ? 1 : c == 2 ? 0 : c == 3 ? 2 : c;
    while (gSelection && gCommandState == 0) {
        DynArray made;
        SelectRequest request = SpCurveRequest({kGroupKind, kSurfaceKind});
        request.multiPickKey = 0;
        DrawingEntity* profile =
            SpPick(request, m == 1 ? StringNo(5645) : StringNo(1469), 242) ? SpFirstPicked(&made) : nullptr;
        Vec3 fixed{0, 0, 0};
        bool ready = profile != nullptr;
        if (ready && m == 0) {
            SetHelpContext(358);
            SpPrompt(StringNo(1471));
            ready = SpOnePoint(&fixed);
            SetHelpContext(1);
        }
        DynArray path;
        if (ready && gCommandState == 0) {
            // The path may have several pieces. Records are read from 1 on, so record 0 does not
            // become a piece, and a selection of one record leaves the path empty and builds
            // nothing.
            request.multiPickKey = 1;
            if (SpPick(request, StringNo(1470), 242, 2))
                for (int32_t i = 1; i < gSelection->recordCount; ++i)
                    if (DrawingEntity* piece = PickedInput(i, &made))
                        path.Append(piece);
        }
        const int32_t pieces = path.GetCount();
        if (ready && gCommandState == 0 && pieces > 0 && EntityAt(&path, pieces - 1) != profile) {
            Vec3 ends[2];
            bool have = true;
            if (k == 3) {
                SpPrompt(StringNo(4814));
                SetHelpContext(358);
                have = SpTwoPoints(ends);
            }
            SurfaceEntity* surface = have ? NewConstructionSurface(kPathSweepSubtype) : nullptr;
            if (surface) {
                if (k == 3) {
                    // The points go in before their parameters are looked up, because
                    // SpStorePathPointParameters reads them back from the surface.
                    surface->SetPoints(ends, 2);
                    SpStorePathPointParameters(surface);
                }
                surface->optionA = m;
                surface->optionB = k;
                // All links share one kind and follow a fixed order: the profile, the path pieces
                // as picked, and for choice 2 the support last. Without a support the sweep is
                // still built.
                CreateLink(profile, surface, kSweepLink, 0, 1);
                for (int32_t i = 0; i < pieces; ++i)
                    CreateLink(EntityAt(&path, i), surface, kSweepLink, 0, 1);
                if (k == 2)
                    if (DrawingEntity* support = PickSweepTarget(StringNo(4813)))
                        CreateLink(support, surface, kSweepLink, 0, 1);
                DrawingEntity* marker = m == 0 ? MakeSweepStartMarker(surface, fixed) : nullptr;
                // Opened here so that the surface, its edge curves and the marker become one undo
                // step.
                BeginUndo(SpText(StringNo(1444)).Text());
                SurfaceEntity* built = CommitNewSurface(surface, StringNo(1444), &made);
                if (built && marker)
                    marker->RecordUndo(4, 0);
                EndUndo();
                // The fixed point's marker belongs to the sweep alone: it goes with it.
                if (!built && marker)
                    DiscardProfile(marker);
            }
        }
        DropMadeEdgeCurves(&made);
        SpDeselectEverything();
    }
}

// ---- Two-curve sweep ----

void SurfSweepCurvesCommand() {
    // The hook can switch gSweepRailsOption during the picks. The option starts at 0, so a Ctrl
    // choice of an earlier run does not carry over.
    CtrlHookScope hook(SweepRailsCtrlHook);
    gSweepRailsOption = 0;
    while (gSelection && gCommandState == 0) {
        DynArray profiles, made;
        DrawingEntity* rail1 = nullptr;
        DrawingEntity* rail2 = nullptr;
        if (SpPickProfilesAndRails(&profiles, &rail1, &rail2, &made) && gCommandState == 0) {
            SpDeselectEverything();
            if (SurfaceEntity* surface = NewConstructionSurface(kTwoCurveSweepSubtype)) {
                surface->optionB = gSweepRailsOption;
                surface->optionA = 3;
                // The rails are linked before the profiles, so the first two links are the rails
                // however many profiles follow.
                CreateLink(rail1, surface, kSweepLink, 0, 1);
                CreateLink(rail2, surface, kSweepLink, 0, 1);
                for (int32_t i = 0; i < profiles.GetCount(); ++i)
                    CreateLink(EntityAt(&profiles, i), surface, kSweepLink, 0, 1);
                if (SurfaceEntity* built = CommitNewSurface(surface, StringNo(1444), &made))
                    gSelection->SelectEntity(built, false, 1, true);
            }
        }
        DropMadeEdgeCurves(&made);
    }
    hook.Restore();
    ClearCtrlHook();
}

// ---- Tube ----

void DefineTubeField(SurfaceEntity* surface) {
    if (surface)
        gSurfaceDefaults.tubeRadius = surface->paramValues[0];
    const String labels[1] = {SpText(StringNo(378))};
    const uint8_t types[1] = {kFieldLength};
    // The field shows a diameter while a radius is stored, so a radius of 1.0 appears as 2.0.
    const double values[1] = {2 * gSurfaceDefaults.tubeRadius};
    DefinePromptField(1, labels, values, types, -1);
}

SurfaceEntity* BuildTube(DrawingEntity* path, DynArray* madeCurves) {
    SurfaceEntity* surface = path ? NewConstructionSurface(kTubeSubtype) : nullptr;
    if (!surface) {
        DropMadeEdgeCurves(madeCurves);
        return nullptr;
    }
    surface->paramValues[0] = gSurfaceDefaults.tubeRadius;
    // A curve that leaves its plane gets subtype 32; a planar one, or a path that is not a curve,
    // keeps 20. This has to be settled before CommitNewSurface builds the tube.
    if (SpIsCurve(path) && !IsCurvePlanar(path))
        surface->attributes.subtype = kTubeSpaceSubtype;
    CreateLink(path, surface, kTubeLink, 0, 1);
    return CommitNewSurface(surface, StringNo(1446), madeCurves);
}

void SurfTubeCommand() {
    DefineTubeField(nullptr);
    SetPromptCallback(TubeDiameterCallback);
    SurfaceEntity* last = nullptr;
    while (gSelection && gCommandState == 0) {
        if (SpLiveSurface(last))
            SetPromptEntity(last);
        SelectRequest request = SpCurveRequest({kSurfaceKind, kGroupKind});
        request.multiPickKey = 0;
        DynArray made;
        if (SpPick(request, StringNo(1474), 244) && gCommandState == 0)
            if (SurfaceEntity* built = BuildTube(SpFirstPicked(&made), &made))
                last = built;
        DropMadeEdgeCurves(&made);
        SpDeselectEverything();
    }
    SetPromptCallback(nullptr);
}

void TubeDiameterCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    // A typed 3 gives a radius of 1.5, which the next tube uses even if the edit is not committed.
    gSurfaceDefaults.tubeRadius = 0.5 * texts[0].ToDouble();
    if (mode != 0)
        return;
    SurfaceEntity* tube = SpPromptSurface(kTubeSubtype, kTubeSpaceSubtype);
    if (!tube || !gUndoList)
        return;
    tube->Display(4);
    gUndoList->InitList(SpText(StringNo(1434)).Text());
    // The old state is recorded before the radius changes, so a failed rebuild can be taken back
    // by undoing this one group.
    tube->RecordUndo(7, 0);
    gUndoList->CloseList();
    tube->paramValues[0] = gSurfaceDefaults.tubeRadius;
    if (tube->Regenerate() > 0)
        tube->Display(1);
    else
        gUndoList->Undo(1, 2);
}

// ---- Infinite planes ----

void InfinitePlaneCommand() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"surfuio_infplane");
        bar->AddOptionMenu(1, 1, 14, SpText(StringNo(1522)).Text());
        bar->ActivateSubTools(nullptr);
    }
    while (!(bar ? bar->CheckInterrupt() : gCommandState)) {
        SetHelpContext(396);
        const int16_t choice = bar ? GetPromptFieldChoice(0) : 5;
        Vec3 normal, point;
        bool made = false;
        // Choices 1 to 3 and 6 run their own loops and record their planes themselves, so made
        // stays false and nothing is added again below. Choice 5, which also stands in for a
        // lacking quick bar, asks for three points.
        if (choice >= 1 && choice <= 3)
            SpPlaneAtPointByAxis(choice);
        else if (choice == 4)
            made = SpPlaneByNormalPoints(&normal, &point);
        else if (choice == 6)
            SpPlanesAlongCurve();
        else
            made = SpPlaneByThreePoints(&normal, &point);
        if (made && gCommandState == 0)
            if (InfinitePlaneEntity* plane = SpAddPlane(normal, point)) {
                plane->Display(1);
                SpRecordNewPlane(plane);
            }
        SetHelpContext(1);
    }
    if (bar)
        bar->EndCommand();
}

void DefinePlaneCountField() {
    const String labels[1] = {SpText(StringNo(1521))};
    const uint8_t types[1] = {kFieldWhole};
    const double values[1] = {double(gPlaneCount)};
    DefinePromptField(1, labels, values, types, -1);
}

int32_t MakePlanesAlongCurve(DrawingEntity* entity) {
    // The list is emptied even when the entity is no curve. ReplaceLastPlanes therefore erases the
    // old planes before it calls this.
    gLastPlanes.RemoveAll(1, 0);
    gLastPlanesCurve = nullptr;
    if (!SpIsCurve(entity))
        return 0;
    gLastPlanesCurve = entity;
    auto* curve = static_cast<CurveEntity*>(entity);
    const int32_t n = gPlaneCount;
    const double length = curve->GetLength(0, 1);
    // The end of a closed curve is its start, so the length is divided by n; an open curve gets a
    // plane at both ends and is divided by n - 1. For length 10 and 5 planes the step is 2 (planes
    // at 0 to 8) or 2.5 (0 to 10). A single plane stands at the start.
    const double step = n < 2 ? 0 : curve->IsClosed() ? length / n : length / (n - 1);
    int32_t made = 0;
    for (int32_t i = 0; i < n; ++i) {
        Vec3 point, tangent{0, 0, 1};
        double parameter = 0;
        curve->PointAtLength(i * step, &point, &tangent, &parameter);
        InfinitePlaneEntity* plane = SpAddPlane(tangent, point);
        // Lack of memory ends the row; the planes made so far stay and are counted.
        if (!plane)
            break;
        plane->Display(1);
        plane->Regenerate();
        plane->RecordUndo(4, 0);
        gLastPlanes.Append(plane);
        ++made;
    }
    return made;
}

void PlaneCountCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    const int32_t count = int32_t(texts[0].ToDouble());
    const bool outside = count > kMostPlanes || count < 1;
    // The fraction is already cut off, so 2.9 counts as 2. The limits then turn 300 into 255 and 0
    // into 1, and the result is kept for the next run even before it is committed.
    gPlaneCount = int16_t(count > kMostPlanes ? kMostPlanes : count < 1 ? 1 : count);
    if (mode != 0)
        return;
    // The curve stays attached to the prompt bar only until the tool asks for the next pick, so a second
    // typed count falls back on the curve the last planes were made along, while it is still there.
    DrawingEntity* curve = GetPromptEntity(1);
    if (!curve && SpLive(gLastPlanesCurve))
        curve = gLastPlanesCurve;
    ReplaceLastPlanes(curve);
    // Only a committed count is answered: the field defined again loses its focus, and answering that
    // too would define it again.
    if (outside) {
        SYS_Beep();
        DefinePlaneCountField();
    }
}

int32_t ReplaceLastPlanes(DrawingEntity* curve) {
    if (!SpIsCurve(curve) || !gUndoList)
        return 0;
    // The planes the last run made are erased in the new group, so that one undo brings them back and
    // nothing else the user did is taken back.
    gUndoList->InitList(SpText(StringNo(1448)).Text());
    for (int32_t i = 0; i < gLastPlanes.GetCount(); ++i) {
        DrawingEntity* plane = EntityAt(&gLastPlanes, i);
        // Planes purged since, or of another drawing, are no longer this run's to replace.
        if (!SpLive(plane))
            continue;
        plane->Display(4);
        plane->RecordUndo(6, 1);
    }
    const int32_t made = MakePlanesAlongCurve(curve);
    gUndoList->CloseList();
    return made;
}

void PlanePointCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    if (mode != 0 || !gUndoList)
        return;
    const Vec3 point{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    DrawingEntity* attached = GetPromptEntity(1);
    InfinitePlaneEntity* plane = nullptr;
    // An attached plane is moved to the typed point; otherwise a new plane is made there with the
    // axis chosen in the tool.
    if (attached && attached->Kind() == 2 && !attached->IsErased()) {
        plane = static_cast<InfinitePlaneEntity*>(attached);
        plane->Display(4);
        gUndoList->InitList(SpText(StringNo(1435)).Text());
        plane->RecordUndo(7, 0);
    } else {
        plane = SpAddPlane(gPlaneAxisNormal, point);
        if (!plane)
            return;
        gUndoList->InitList(SpText(StringNo(1436)).Text());
        plane->RecordUndo(4, 0);
        SetPromptEntity(plane);
    }
    // The group is closed before the build, so the undo below can take back the move or the new
    // plane as one step.
    gUndoList->CloseList();
    plane->SetPoints(&point, 1);
    if (plane->Regenerate() > 0)
        plane->Display(1);
    else
        gUndoList->Undo(1, 2);
    SpDefinePlanePointFields(point);
}
