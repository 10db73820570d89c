// The commands of the "Surface Feature Popup" and their prompt-bar fields.
#include "Solids/SurfaceFeatureCommands.h"

#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePalettes.h"
#include "Solids/SurfacePopupCommands.h"
#include "UserIo/UndoList.h"

#include <initializer_list>
#include <vector>

// Runs the interactive tools that build offset, blend, draft, fillet and tangent cover surfaces. A
// command sets up its prompt field and picks in a loop until gCommandState turns nonzero, then
// passes the picks to a build function. That function makes a construction surface, stores the
// values, links the inputs and only then calls Regenerate, which works from those values and
// links. Typed values arrive through callbacks that keep them in the variables here or in
// gSurfaceDefaults, and with mode 0 also change a surface already built. gSelection is shared by
// all the tools, so picks are copied out before it is cleared or used again.
DynArray gOffsetSurfaces;
double gSurfaceDraftAngle = 0;
// Start value of the blend field, replaced by typed input and by the value a finished blend holds.
// BuildBlendSurface refuses to build while it is 0.
double gBlendValue = 1.0;
// 1 while the draft's Ctrl hook reports the key as held, otherwise 0. BuildDraftSurface copies it
// into paramValues[3], so the state at the moment of building counts.
int16_t gDraftOption = 0;
int16_t gFilletTrimOption = 0;
double gTangentValue = 0.65;

namespace {

// Subtypes given to NewConstructionSurface. Regenerate picks the construction by them, and the
// value callbacks compare them before they change a surface, so a number typed for a blend can't
// land in a fillet.
constexpr int kOffsetSubtype = 223;
constexpr int kBlendSubtype = 25;
constexpr int kDraftSubtype = 27;
constexpr int kFilletSubtype = 30;
constexpr int kTangentCoverSubtype = 63;

constexpr int kOffsetLink = 62;
constexpr int kBlendLink = 67;
constexpr int kDraftLink = 68;
constexpr int kFilletLink = 69;
constexpr int kCoverLink = 43;
// Shared by the blend and the tangent cover. Guides have their own link kind, which keeps them
// apart from the edges or boundary linked to the same surface.
constexpr int kGuideLink = 108;

// Pick-request parts: edges, faces, both.
constexpr int32_t kEdges = 2;
constexpr int32_t kFaces = 4;
constexpr int32_t kEdgesOrFaces = 6;

// The blend and tangent-cover sub-tools' tips and the guided cover's prompt; their numbers in the strings
// file.
constexpr uint32_t kTextBlendTip = StringNo(6004);
constexpr uint32_t kTextBlendGuidesTip = StringNo(6005);

// The main-palette cell of the feature tools.
constexpr int16_t kFeatureMainCell = 19;

String SfText(uint32_t number) {
    return StringRef(number).GetString();
}

bool SfLive(DrawingEntity* entity) {
    return IsLiveInDrawing(entity);
}

bool SfLiveSurface(DrawingEntity* entity) {
    // The liveness test has to come first: Kind() is only called on an entity that passed it.
    return SfLive(entity) && entity->Kind() == kSurfaceKind;
}

void SfDeselectEverything() {
    if (gSelection)
        gSelection->DeselectAll(true);
}

// A surface that did not build: its links removed and, kept for undo and purge, marked erased.
void SfDropErased(SurfaceEntity* surface) {
    DetachAllLinks(surface, false, false);
    // For surfaces the caller has already put in the drawing. They are marked instead of deleted
    // because the drawing still holds them.
    surface->attributes.erased = kErasedUndoable;
}

// A surface that did not build and was never added: unlinked and deleted.
void SfDropDeleted(SurfaceEntity* surface) {
    // The links go first, so that no input stays linked to a surface that is about to be freed.
    DetachAllLinks(surface, false, false);
    delete surface;
}

bool SfIsSolidOrCurve(DrawingEntity* entity) {
    return entity && (entity->GetFamily() == kCurveFamily || entity->Kind() == kSolidKind);
}

// The plane's point moved along its normal by the distance.
Vec3 SfMovedPlanePoint(const InfinitePlaneEntity* plane, double distance) {
    // The normal's own length doesn't matter, as the step is scaled to the distance. With normal
    // (0,0,2), point (0,0,1) and distance 5 the step is (0,0,5) and the result (0,0,6).
    Vec3 step;
    ScaleToLength(step, plane->normal, distance);
    return plane->points[0] + step;
}

bool SfIsOffsetPlane(DrawingEntity* entity) {
    // The point count and array are tested too, because moving and measuring a plane both read
    // points[0].
    return entity && entity->Kind() == kInfinitePlaneKind &&
           entity->attributes.subtype == kInfinitePlaneSymbol && entity->pointCount > 0 && entity->points;
}

// ---- Offset ----

// Where each plane copy of the offsets came from: its distance from there is its offset, whatever undo did
// to it since.
struct SfPlaneSource {
    DrawingEntity* copy;
    // Values copied from the source when the offset was made, so later changes to the source don't
    // alter the measured offset. The normal is stored with length 1, which lets a dot product give
    // a distance.
    Vec3 point, normal;
};
// Entries are found by the copy's pointer. BuildOffsets clears the list together with
// gOffsetSurfaces, so it describes the planes of the latest build.
std::vector<SfPlaneSource> gPlaneSources;

double SfPlaneOffset(InfinitePlaneEntity* plane) {
    // The copy's displacement is projected on the source normal, so sideways movement doesn't
    // count. From (0,0,1) with normal (0,0,1), a copy now at (3,0,6) has offset 5.
    for (const SfPlaneSource& source : gPlaneSources)
        if (source.copy == plane)
            return Dot(plane->points[0] - source.point, source.normal);
    // A plane without an entry counts as not offset at all, so a typed distance then moves it by
    // its full length from where it is.
    return 0;
}

// A built offset added to the drawing, recorded in the offsets' group (opened when none is yet) and drawn.
void SfAddOffset(DrawingEntity* made, bool* groupOpen) {
    if (gDrawing)
        gDrawing->AddEntity(made);
    // Opened with the first offset that succeeds, so a run that builds nothing leaves no empty
    // undo group. The flag stays false without an undo list, which is why the caller can close the
    // group on the flag alone.
    if (!*groupOpen && gUndoList) {
        gUndoList->InitList(SfText(StringNo(1445)).Text());
        *groupOpen = true;
    }
    made->RecordUndo(4, 0);
    made->Display(1);
}

// An offset surface of the source (of the face for a solid) added to the drawing and recorded in the
// group, opened when none is yet; null when it did not build.
SurfaceEntity* SfOffsetOf(DrawingEntity* source, int32_t face, bool* groupOpen) {
    SurfaceEntity* surface = NewConstructionSurface(kOffsetSubtype);
    if (!surface)
        return nullptr;
    surface->paramValues[0] = gSurfaceDefaults.offsetValue;
    // Only a solid needs to be told which face to offset. For a surface the face number passed in
    // is ignored.
    if (source->Kind() == kSolidKind)
        surface->paramValues[1] = face;
    CreateLink(source, surface, kOffsetLink, 0, 2);
    // The body is tested as well as the result, because Regenerate also returns 1 when there was
    // nothing to rebuild. The surface isn't in the drawing yet, so a failed one can simply be
    // deleted.
    if (surface->Regenerate() <= 0 || !surface->body) {
        SfDropDeleted(surface);
        return nullptr;
    }
    SfAddOffset(surface, groupOpen);
    return surface;
}

InfinitePlaneEntity* SfOffsetPlane(InfinitePlaneEntity* source, bool* groupOpen) {
    // The plane is duplicated in place and then moved by setting its point, so the copy keeps the
    // source's orientation.
    const ::Transform identity;
    auto* copy = static_cast<InfinitePlaneEntity*>(source->Duplicate(&identity));
    if (!copy)
        return nullptr;
    const Vec3 point = SfMovedPlanePoint(source, gSurfaceDefaults.offsetValue);
    copy->SetPoints(&point, 1);
    if (copy->Regenerate() <= 0) {
        DetachAllLinks(copy, false, false);
        copy->DeleteThis(1);
        return nullptr;
    }
    SfAddOffset(copy, groupOpen);
    // Brought to unit length here because SfPlaneOffset uses it in a dot product; a normal of
    // length 2 would double every offset read back.
    Vec3 unit;
    ScaleToLength(unit, source->normal, 1.0);
    gPlaneSources.push_back({copy, source->points[0], unit});
    return copy;
}

// The entities of gOffsetSurfaces still in the drawing.
std::vector<DrawingEntity*> SfLiveOffsets() {
    // Undo or deletion may have taken entities out of the drawing since they were built, so
    // callers get a filtered copy and gOffsetSurfaces itself stays as it is.
    std::vector<DrawingEntity*> out;
    for (int32_t i = 0; i < gOffsetSurfaces.GetCount(); ++i)
        if (SfLive(EntityAt(&gOffsetSurfaces, i)))
            out.push_back(EntityAt(&gOffsetSurfaces, i));
    return out;
}

// One group (of the text) in which every offset surface and plane gets the offset `offsetOf` gives for
// its present one: a surface as its first value, a plane by moving it along its normal.
template <class NewOffset>
void SfChangeOffsets(const std::vector<DrawingEntity*>& entities, uint32_t undoText, NewOffset offsetOf) {
    // Without an undo list nothing is changed, so no offset can be altered without a record of it.
    if (entities.empty() || !gUndoList)
        return;
    gUndoList->InitList(SfText(undoText).Text());
    for (DrawingEntity* entity : entities) {
        if (entity->Kind() == kSurfaceKind) {
            auto* surface = static_cast<SurfaceEntity*>(entity);
            surface->Display(4);
            // The snapshot (7: data and points) has to be taken before the value is overwritten,
            // or undo would bring back the new offset.
            surface->RecordUndo(7, 0);
            surface->paramValues[0] = offsetOf(surface->paramValues[0]);
            surface->Regenerate();
            surface->Display(1);
        } else if (SfIsOffsetPlane(entity)) {
            auto* plane = static_cast<InfinitePlaneEntity*>(entity);
            plane->Display(4);
            // Recording the points (2) is enough for a plane, since its offset is changed by
            // moving its point.
            plane->RecordUndo(2, 0);
            const double now = SfPlaneOffset(plane);
            // The plane is moved by the difference, not by the new offset. A plane at 5 that gets
            // 8 typed moves by 3; flipped from 5 to -5 it moves by -10.
            const Vec3 point = SfMovedPlanePoint(plane, offsetOf(now) - now);
            plane->SetPoints(&point, 1);
            plane->Regenerate();
            plane->Display(1);
        }
    }
    gUndoList->CloseList();
}

// The typed change of the prompt bar's surface of the subtype (the one taken up for editing, else the
// attached one), recorded in a group of the text of its own; a rebuild that fails takes it back. Null when
// there is no such surface.
template <class Change>
SurfaceEntity* SfChangeEdited(int subtype, uint32_t undoText, Change change) {
    const auto ofSubtype = [subtype](DrawingEntity* e) {
        return SfLiveSurface(e) && e->attributes.subtype == subtype;
    };
    // The surface taken up for editing wins if it has the right subtype. Otherwise the attached
    // prompt entity is tried and put through the same test, so a surface of another tool is left
    // alone.
    DrawingEntity* entity = ofSubtype(gEditedSurface) ? gEditedSurface : GetPromptEntity(1);
    if (!ofSubtype(entity) || !gUndoList)
        return nullptr;
    auto* surface = static_cast<SurfaceEntity*>(entity);
    surface->Display(4);
    gUndoList->InitList(SfText(undoText).Text());
    // The group is closed with the old state in it before the change is made. That gives the
    // failure branch below a finished group to undo.
    surface->RecordUndo(7, 0);
    gUndoList->CloseList();
    change(surface);
    // On failure the undo puts the old values back, yet the surface is still returned. Callers may
    // therefore read its parameters again and show the value it really holds.
    if (surface->Regenerate() > 0)
        surface->Display(1);
    else
        gUndoList->Undo(1, 2);
    return surface;
}

// ---- Blend ----

SurfaceEntity* gLastBlend = nullptr;

void SfDefineBlendField() {
    const String labels[1] = {SfText(StringNo(1503))};
    const uint8_t types[1] = {kFieldReal};
    const double values[1] = {gBlendValue};
    DefinePromptField(1, labels, values, types, -1);
    SetPromptCallback(BlendValueCallback);
}

// The picked face of the entity when it is a solid: a further pick on it; 0 for anything else, -1 when the
// pick was left.
int32_t SfFaceOfSolid(DrawingEntity* entity) {
    if (!entity || entity->Kind() != kSolidKind)
        return 0;
    SelectRequest request = SurfacePickRequest({kSolidKind}, kFaces, 1);
    // Uses the request's own cursor. The pick works on gSelection and its result is read from
    // record 0, so a caller must take what it needs from the earlier picks before calling this.
    if (!SurfacePick(request, StringNo(2078), request.cursorId))
        return -1;
    return gSelection->Record(0).FirstItem();
}

// The two edges of the blend: the first and last picked entities' edges, and for a solid its face.
bool SfPickBlendEdges(int16_t mode, DynArray* picked, int32_t edges[2], int32_t faces[2]) {
    // Cleared first so that the arrays hold defined values on each early return. A face of 0 is
    // also what an input that isn't a solid ends up with.
    edges[0] = edges[1] = faces[0] = faces[1] = 0;
    SelectRequest request = SurfacePickRequest({kSurfaceKind, kSolidKind, 1}, kEdges, 2);
    if (!SurfacePick(request, StringNo(1460), mode == 1 ? 420 : 246))
        return false;
    CollectSelectedEntities(true, picked);
    const int32_t count = gSelection->recordCount;
    if (picked->GetCount() <= 1 || count < 1)
        return false;
    edges[0] = gSelection->Record(0).FirstItem();
    // The last record is used, not the second: with three picks the edges come from records 0 and
    // 2. Both ids are read before the face picks below, which use the selection again.
    edges[1] = gSelection->Record(count - 1).FirstItem();
    DrawingEntity* first = EntityAt(picked, 0);
    DrawingEntity* last = EntityAt(picked, picked->GetCount() - 1);
    faces[0] = SfFaceOfSolid(first);
    // -1 means the face pick was left, while 0 is valid for a surface or curve. A nonzero
    // gCommandState ends the whole pick, even if a face was found.
    if (faces[0] < 0 || gCommandState)
        return false;
    faces[1] = SfFaceOfSolid(last);
    return faces[1] >= 0 && gCommandState == 0;
}

// The guides: curves only; false when none was picked.
bool SfPickGuides(DynArray* guides) {
    // The selection is emptied first so that the records read below are guides and not the edges
    // or boundary picked before. Callers must have saved those already.
    SfDeselectEverything();
    SelectRequest request = SurfacePickRequest({1}, gSelection->defaultRequest.partFlags, 1);
    if (!SurfacePick(request, StringNo(1465), request.cursorId))
        return false;
    for (int32_t i = 0; i < gSelection->recordCount; ++i)
        if (DrawingEntity* guide = gSelection->Record(i).entity)
            guides->Append(guide);
    return guides->GetCount() > 0;
}

void SfBlendBetweenEdges(int16_t mode) {
    SfDefineBlendField();
    while (gSelection && gCommandState == 0) {
        if (SfLiveSurface(gLastBlend))
            SetPromptEntity(gLastBlend);
        ShowPrompt(1, 0, SfText(StringNo(1460)));
        DynArray picked, guides;
        int32_t edges[2], faces[2];
        // Edges are picked before guides, and guides only in mode 1. In mode 0 the guide list
        // stays empty and the builder links none. Leaving either pick builds nothing, and the loop
        // starts over.
        if (SfPickBlendEdges(mode, &picked, edges, faces) && (mode != 1 || SfPickGuides(&guides)) &&
            gCommandState == 0)
            if (SurfaceEntity* built = BuildBlendSurface(&picked, edges, faces, &guides))
                gLastBlend = built;
        SfDeselectEverything();
    }
    // Detached at the end so that text typed after the command no longer reaches the blend.
    SetPromptCallback(nullptr);
}

// ---- Draft ----

int32_t gDraftCtrlSeen = 0;
int32_t gFilletCtrlSeen = 0;

// The draft's and the fillet's hooks: the option is on while Ctrl is held, and the prompt says so.
int SfHoldOption(int argument, int32_t* seen, int16_t* option, uint32_t heldPrompt) {
    const int32_t stamp = CtrlState();
    // A stamp of 0 means released, and so does -1 when the argument is 0; both switch the option
    // off and blank the prompt. A new stamp switches it on. A repeated one does nothing, so for
    // stamps 7, 7, 0 the prompt is shown once and then cleared.
    if ((argument != 0 || stamp != -1) && stamp != 0) {
        if (stamp != *seen) {
            *seen = stamp;
            *option = 1;
            ShowPrompt(4, 0, SfText(heldPrompt));
        }
    } else {
        ShowPrompt(5, 0, String());
        *option = 0;
    }
    return 0;
}

// ---- Fillet ----

SurfaceEntity* gLastFillet = nullptr;

void SfDefineFilletField() {
    const String labels[1] = {SfText(StringNo(67))};
    const uint8_t types[1] = {kFieldLength};
    const double values[1] = {gSurfaceDefaults.filletValue};
    DefinePromptField(1, labels, values, types, -1);
    SetPromptCallback(FilletRadiusCallback);
}

// ---- Tangent cover ----

void SfTangentCover(int16_t mode) {
    DefineTangentField(nullptr);
    SurfaceEntity* made = nullptr;
    while (gSelection) {
        ShowPrompt(1, 0, SfText(mode == 1 ? StringNo(5861) : StringNo(4386)));
        SelectRequest request = SurfacePickRequest({kSurfaceKind}, kEdges, 1);
        if (SurfacePick(request, mode == 1 ? StringNo(5861) : StringNo(4386), 249) && gCommandState == 0) {
            DynArray guides;
            bool ready = true;
            // Mode 1 needs two sets of picks, but BuildTangentCover reads the boundary from
            // gSelection and SfPickGuides empties it. So the records are copied, the guides picked
            // into their own list, and the boundary selected again.
            if (mode == 1) {
                // The guides replace the boundary in the selection: the boundary's picks are kept aside.
                std::vector<PickRecord> boundary(gSelection->records.begin(),
                                                 gSelection->records.begin() + gSelection->recordCount);
                ready = SfPickGuides(&guides) && gCommandState == 0;
                SfDeselectEverything();
                // Put back in the original order, because BuildTangentCover numbers its parameter
                // records by position in the selection.
                for (const PickRecord& record : boundary)
                    gSelection->AddPick(record, 1, true);
            }
            if (ready)
                if (SurfaceEntity* built = BuildTangentCover(&guides))
                    made = built;
        }
        SfDeselectEverything();
        if (SfLiveSurface(made))
            SetPromptEntity(made);
        // The state is tested after the selection is cleared and the last cover attached, so this
        // is the exit that removes the highlight and the callback.
        if (gCommandState) {
            HighlightPromptEntity(0);
            SetPromptCallback(nullptr);
            return;
        }
    }
}

} // namespace

SelectRequest SurfacePickRequest(std::initializer_list<int> kinds, int32_t parts, int16_t wanted) {
    // Starts from the selection's default request, so settings not touched here keep their usual
    // values. gSelection must not be null; the commands test it in their loop conditions. The kind
    // mask is reset before the wanted kinds are switched on.
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, 0, 0);
    for (int kind : kinds)
        KindMask::Change(request.kindMask, kind, 1);
    request.partFlags = parts;
    request.picksWanted = wanted;
    return request;
}

bool SurfacePick(SelectRequest& request, uint32_t prompt, uint16_t cursor, uint8_t start) {
    ShowPrompt(1, 0, StringRef(prompt).GetString());
    // Cursor and start mode are written into the caller's request. Success needs at least one
    // record as well as a positive answer, so callers may read record 0 without testing the count.
    request.cursorId = cursor;
    request.selectMode = start;
    return gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0;
}

// ---- Offset ----

void DefineOffsetField(SurfaceEntity* surface) {
    const String labels[1] = {SfText(StringNo(222))};
    const uint8_t types[1] = {kFieldLength};
    const double values[1] = {surface ? surface->paramValues[0] : gSurfaceDefaults.offsetValue};
    DefinePromptField(1, labels, values, types, -1);
    SetPromptCallback(OffsetValueCallback);
}

void SurfOffsetCommand() {
    CtrlHookScope hook(OffsetFlipCtrlHook);
    // Cleared so that a typed value or a Ctrl flip before the first pick can't reach offsets left
    // from an earlier run.
    gOffsetSurfaces.RemoveAll(1, 0);
    DefineOffsetField(nullptr);
    while (gSelection && gCommandState == 0) {
        SelectRequest request = SurfacePickRequest({kSurfaceKind, kInfinitePlaneKind, kSolidKind}, kFaces, 1);
        request.maxPicks = 2000;
        if (SurfacePick(request, StringNo(1473), 245) && gCommandState == 0) {
            gLastSurfaces.RemoveAll(1, 0);
            BuildOffsets();
        }
    }
    SfDeselectEverything();
    gOffsetSurfaces.RemoveAll(1, 0);
    SetPromptCallback(nullptr);
    hook.Restore();
    ClearCtrlHook();
}

int32_t BuildOffsets() {
    if (!gSelection)
        return 0;
    // Copied because the selection is cleared next, and because the new offsets are selected in it
    // at the end.
    std::vector<PickRecord> picks(gSelection->records.begin(),
                                  gSelection->records.begin() + gSelection->recordCount);
    SfDeselectEverything();
    gOffsetSurfaces.RemoveAll(1, 0);
    gPlaneSources.clear();
    bool groupOpen = false;
    for (const PickRecord& pick : picks) {
        DrawingEntity* entity = pick.entity;
        if (!entity)
            continue;
        if (SfIsOffsetPlane(entity)) {
            if (InfinitePlaneEntity* plane =
                    SfOffsetPlane(static_cast<InfinitePlaneEntity*>(entity), &groupOpen))
                gOffsetSurfaces.Append(plane);
            continue;
        }
        if (entity->Kind() != kSurfaceKind && entity->Kind() != kSolidKind)
            continue;
        // One offset per picked face; a surface picked whole is offset whole.
        int32_t faces = pick.hitCount < pick.HitCapacity() ? pick.hitCount : pick.HitCapacity();
        // The count is capped by the record's capacity: 5 hits with room for 3 give 3 offsets. A
        // surface with no face hit still gets one, while a solid with none gets nothing, as it
        // needs a face number.
        if (faces < 1 && entity->Kind() == kSurfaceKind)
            faces = 1;
        for (int32_t i = 0; i < faces; ++i) {
            const int32_t face = i < pick.HitCapacity() ? pick.hitItems[size_t(i)] : -1;
            if (SurfaceEntity* surface = SfOffsetOf(entity, face, &groupOpen))
                gOffsetSurfaces.Append(surface);
        }
    }
    const int32_t made = gOffsetSurfaces.GetCount();
    if (groupOpen)
        gUndoList->CloseList();
    if (made > 0) {
        // The first offset is attached to the prompt and the others are selected beside it.
        // OffsetValueCallback needs the attached entity before it applies a typed distance.
        SetPromptEntity(EntityAt(&gOffsetSurfaces, 0));
        // The attached one is selected already.
        for (int32_t i = 0; i < made; ++i)
            if (!EntityAt(&gOffsetSurfaces, i)->attributes.selected)
                gSelection->SelectEntity(EntityAt(&gOffsetSurfaces, i), false, 1, false);
    }
    return made;
}

void OffsetValueCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    gSurfaceDefaults.offsetValue = texts[0].ToDouble();
    if (mode != 0)
        return;
    // When a surface is taken up for editing it replaces the list, so the typed distance goes to
    // it and not to the last offsets built.
    if (SfLiveSurface(gEditedSurface)) {
        gOffsetSurfaces.RemoveAll(1, 0);
        gOffsetSurfaces.Append(gEditedSurface);
    }
    const double value = gSurfaceDefaults.offsetValue;
    // A plane's copy goes to the typed distance from its source, as the surfaces do.
    if (GetPromptEntity(1))
        SfChangeOffsets(SfLiveOffsets(), StringNo(1433), [&](double) { return value; });
    // The typed distance finishes this batch. A Ctrl flip after it finds no offsets to change and
    // only turns the sign of the default.
    gOffsetSurfaces.RemoveAll(1, 0);
    DefineOffsetField(nullptr);
}

int OffsetFlipCtrlHook(int argument) {
    if (argument != 0 || CtrlState() != -1)
        return 1;
    // The default changes sign too, so the next offset goes to the same side as the flipped ones.
    // With a default of 5 and offsets built at 5, all become -5; an offset with another value
    // flips its own.
    gSurfaceDefaults.offsetValue = -gSurfaceDefaults.offsetValue;
    // The flip is a change like a typed distance: one undo takes it back.
    SfChangeOffsets(SfLiveOffsets(), StringNo(1433), [](double now) { return -now; });
    DefineOffsetField(nullptr);
    return 1;
}

// ---- Blend ----

void SurfLoftCommand() {
    // The order matters: SfBlendBetweenEdges asks for guides in mode 1, which is the second entry.
    // Both tables are static because the spec keeps a pointer to the modes.
    static const SolidCommandMode kModes[] = {
        {u"BLENDSURF.bmp", int16_t(kTextBlendTip)},
        {u"BLENDSURF_GUIDE.bmp", int16_t(kTextBlendGuidesTip)},
    };
    static const SolidCommandSpec kSpec{
        u"surfuio_loft", kModes, 2, 0, 0, kSurfaceFeaturePalette, 1, kFeatureMainCell, SfBlendBetweenEdges};
    RunSolidCommand(kSpec);
}

SurfaceEntity* BuildBlendSurface(DynArray* picked, const int32_t edges[2], const int32_t faces[2],
                                 DynArray* guides) {
    if (gBlendValue == 0 || !picked || picked->GetCount() < 2)
        return nullptr;
    SurfaceEntity* surface = NewConstructionSurface(kBlendSubtype);
    if (!surface)
        return nullptr;
    // Slots 0 and 1 take the same value, one for each side. Slots 2 and 3 hold the edge ids and 4
    // and 5 the faces, in the order first pick, last pick; a face of 0 means that input is not a
    // solid.
    surface->paramValues[0] = surface->paramValues[1] = gBlendValue;
    surface->paramValues[2] = edges[0];
    surface->paramValues[3] = edges[1];
    surface->paramValues[4] = faces[0];
    surface->paramValues[5] = faces[1];
    surface->optionA = 1;
    surface->optionB = 0;
    surface->constructionValue = 1;
    surface->bodyIndex = 0;
    for (int32_t i = 0; i < picked->GetCount(); ++i)
        CreateLink(EntityAt(picked, i), surface, kBlendLink, 0, 1);
    for (int32_t i = 0; guides && i < guides->GetCount(); ++i)
        CreateLink(EntityAt(guides, i), surface, kGuideLink, 0, 1);
    if (gDrawing)
        gDrawing->AddEntity(surface);
    // The surface is already in the drawing here, so a failed one is marked erased and not
    // deleted. Its creation is recorded further down, after success, so a failure leaves no undo
    // step.
    if (surface->Regenerate() <= 0 || !surface->body) {
        SfDropErased(surface);
        return nullptr;
    }
    surface->Display(1);
    // Read back after the rebuild so that the field shows the value the surface holds.
    gBlendValue = surface->paramValues[0];
    SfDefineBlendField();
    if (gUndoList) {
        gUndoList->InitList(SfText(StringNo(1438)).Text());
        surface->RecordUndo(4, 0);
        gUndoList->CloseList();
    }
    return surface;
}

void BlendValueCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    gBlendValue = texts[0].ToDouble();
    if (mode != 0)
        return;
    SurfaceEntity* blend = SfChangeEdited(kBlendSubtype, StringNo(1430), [](SurfaceEntity* surface) {
        surface->paramValues[0] = surface->paramValues[1] = gBlendValue;
        surface->optionA = 1;
        surface->optionB = 0;
    });
    if (!blend)
        return;
    // If the rebuild failed, the surface has its old value again, and this puts that value back in
    // the field in place of the rejected one.
    gBlendValue = blend->paramValues[0];
    SfDefineBlendField();
}

// ---- Draft ----

void DefineDraftFields(SurfaceEntity* surface) {
    if (surface) {
        // Opening the fields on an existing draft also makes its length and angle the values for
        // the next one.
        gSurfaceDefaults.draftValue = surface->paramValues[0];
        gSurfaceDraftAngle = surface->paramValues[2];
    }
    // The field order differs from the slot order: the angle comes first but lives in
    // paramValues[2], the length second but in paramValues[0]. DraftFieldsCallback reads its texts
    // in this same field order.
    const String labels[2] = {SfText(StringNo(623)), SfText(StringNo(618))};
    const uint8_t types[2] = {kFieldAngle, kFieldLength};
    const double values[2] = {gSurfaceDraftAngle, gSurfaceDefaults.draftValue};
    DefinePromptField(2, labels, values, types, -1);
    SetPromptFieldType(0, kFieldAngle);
    SetPromptCallback(DraftFieldsCallback);
}

int DraftCtrlHook(int argument) {
    return SfHoldOption(argument, &gDraftCtrlSeen, &gDraftOption, StringNo(1497));
}

void SurfDraftCommand() {
    DefineDraftFields(nullptr);
    CtrlHookScope hook(DraftCtrlHook);
    while (gSelection && gCommandState == 0) {
        SelectRequest request = SurfacePickRequest({kSurfaceKind, 1}, kEdges, 1);
        request.multiPickKey = 0;
        if (!SurfacePick(request, StringNo(1498), 247) || gCommandState)
            continue;
        const PickRecord& pick = gSelection->Record(0);
        DrawingEntity* first = nullptr;
        DrawingEntity* owner = nullptr;
        int32_t edgeId = 0, secondId = 0;
        // There are two ways in. A solid or curve becomes the first input and needs a second pick
        // for its owner, whose edge or face goes into secondId. A surface edge is enough alone:
        // the surface is the owner and its edge goes into edgeId. The id not used stays 0.
        if (SfIsSolidOrCurve(pick.entity)) {
            // Taken before the next pick, since `pick` refers to a record of the selection that
            // the second pick works on.
            first = pick.entity;
            SelectRequest ownerRequest = SurfacePickRequest({kSurfaceKind, kSolidKind}, kEdgesOrFaces, 1);
            ownerRequest.multiPickKey = 0;
            if (SurfacePick(ownerRequest, StringNo(2076), 247) && gCommandState == 0) {
                owner = gSelection->Record(0).entity;
                secondId = gSelection->Record(0).FirstItem();
            }
        } else {
            owner = pick.entity;
            edgeId = pick.FirstItem();
        }
        if (gCommandState)
            break;
        // Still null when the second pick was left, so nothing is built and the loop asks again.
        if (owner)
            BuildDraftSurface(owner, first, edgeId, secondId);
        SfDeselectEverything();
    }
    hook.Restore();
    ClearCtrlHook();
    SfDeselectEverything();
    SetPromptCallback(nullptr);
}

SurfaceEntity* BuildDraftSurface(DrawingEntity* owner, DrawingEntity* first, int32_t edgeId,
                                 int32_t secondId) {
    SurfaceEntity* surface = owner ? NewConstructionSurface(kDraftSubtype) : nullptr;
    if (!surface)
        return nullptr;
    double* p = surface->paramValues;
    p[0] = gSurfaceDefaults.draftValue;
    p[1] = 0.005;
    p[2] = gSurfaceDraftAngle;
    p[3] = gDraftOption;
    p[4] = edgeId;
    p[5] = secondId;
    CreateLink(owner, surface, kDraftLink, 0, 1);
    if (first)
        CreateLink(first, surface, kDraftLink, 0, 1);
    if (gDrawing)
        gDrawing->AddEntity(surface);
    if (surface->Regenerate() <= 0 || !surface->body) {
        surface->attributes.erased = kErasedUndoable;
        return nullptr;
    }
    surface->Display(1);
    if (gUndoList) {
        gUndoList->InitList(SfText(StringNo(1456)).Text());
        surface->RecordUndo(4, 0);
        gUndoList->CloseList();
    }
    SetPromptEntity(surface);
    return surface;
}

void DraftFieldsCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    gSurfaceDraftAngle = texts[0].ToDouble();
    gSurfaceDefaults.draftValue = texts[1].ToDouble();
    if (mode != 0)
        return;
    SfChangeEdited(kDraftSubtype, StringNo(1455), [](SurfaceEntity* surface) {
        surface->paramValues[0] = gSurfaceDefaults.draftValue;
        surface->paramValues[2] = gSurfaceDraftAngle;
    });
}

// ---- Fillet ----

int FilletTrimCtrlHook(int argument) {
    return SfHoldOption(argument, &gFilletCtrlSeen, &gFilletTrimOption, StringNo(1461));
}

void SurfFilletCommand() {
    SfDefineFilletField();
    CtrlHookScope hook(FilletTrimCtrlHook);
    // Cleared at the start so that a trim option left on by an earlier run doesn't apply to the
    // first fillet.
    gFilletTrimOption = 0;
    while (gSelection && gCommandState == 0) {
        if (SfLiveSurface(gLastFillet))
            SetPromptEntity(gLastFillet);
        SelectRequest request = SurfacePickRequest({kSurfaceKind, kSolidKind}, kFaces, 2);
        request.multiPickKey = 0;
        // Two picks are asked for, but the user may stop after one, so the count is tested again
        // before building.
        if (SurfacePick(request, StringNo(4008), 248) && gCommandState == 0 && gSelection->recordCount > 1)
            if (SurfaceEntity* built = BuildFilletSurface())
                gLastFillet = built;
        SfDeselectEverything();
    }
    SetPromptCallback(nullptr);
    hook.Restore();
    ClearCtrlHook();
}

SurfaceEntity* BuildFilletSurface() {
    if (!gSelection || gSelection->recordCount < 2)
        return nullptr;
    const PickRecord& a = gSelection->Record(0);
    const PickRecord& b = gSelection->Record(1);
    if (!a.entity || !b.entity)
        return nullptr;
    SurfaceEntity* surface = NewConstructionSurface(kFilletSubtype);
    if (!surface)
        return nullptr;
    // The picked positions are stored as the surface's own points, so they stay available to later
    // rebuilds when the selection is gone.
    const Vec3 points[2] = {a.hitPoints[0], b.hitPoints[0]};
    surface->SetPoints(points, 2);
    surface->paramValues[0] = gSurfaceDefaults.filletValue;
    // Slots 2 and 3 hold the picked items in the same order as the links made below, so each
    // number belongs to the input linked in that position.
    surface->paramValues[2] = a.FirstItem();
    surface->paramValues[3] = b.FirstItem();
    surface->optionA = gFilletTrimOption;
    DrawingEntity* inputs[2] = {a.entity, b.entity};
    for (DrawingEntity* input : inputs)
        CreateLink(input, surface, kFilletLink, 0, 1);
    if (gDrawing)
        gDrawing->AddEntity(surface);
    if (surface->Regenerate() <= 0 || !surface->body) {
        SfDropErased(surface);
        return nullptr;
    }
    surface->Display(1);
    if (gUndoList) {
        gUndoList->InitList(SfText(StringNo(1439)).Text());
        surface->RecordUndo(4, 0);
        // With the trim option on, the inputs are recorded as a state change (6) in the same group
        // as the new fillet. One undo then takes back the fillet and the change to both inputs.
        if (gFilletTrimOption)
            for (DrawingEntity* input : inputs) {
                input->Display(4);
                input->RecordUndo(6, 2);
            }
        gUndoList->CloseList();
    }
    return surface;
}

void FilletRadiusCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    gSurfaceDefaults.filletValue = texts[0].ToDouble();
    if (mode != 0)
        return;
    SfChangeEdited(kFilletSubtype, StringNo(1431), [](SurfaceEntity* surface) {
        surface->paramValues[0] = surface->paramValues[1] = gSurfaceDefaults.filletValue;
    });
}

// ---- Tangent cover ----

void SurfTangentCoverCommand() {
    static const SolidCommandMode kModes[] = {
        {u"TANGENT_COVER.bmp", StringNo(4594)},
        {u"TANGENT_COVER_GUIDES.bmp", StringNo(5860)},
    };
    static const SolidCommandSpec kSpec{
        u"surfuio_tangentcover", kModes,        2, 0, 0, kSurfaceFeaturePalette, 4,
        kFeatureMainCell,        SfTangentCover};
    RunSolidCommand(kSpec);
}

void DefineTangentField(SurfaceEntity* surface) {
    if (surface)
        gTangentValue = surface->paramValues[0];
    SetActivePromptField(0);
    const String labels[1] = {SfText(StringNo(1503))};
    const uint8_t types[1] = {kFieldReal};
    const double values[1] = {gTangentValue};
    DefinePromptField(1, labels, values, types, -1);
    SetPromptCallback(TangentValueCallback);
}

SurfaceEntity* BuildTangentCover(DynArray* guides) {
    if (!gSelection)
        return nullptr;
    bool usable = false;
    // One surface or curve among the picks is enough to go on. With none, no surface is made and
    // there is nothing to clean up.
    for (int32_t i = 0; i < gSelection->recordCount; ++i) {
        DrawingEntity* entity = gSelection->Record(i).entity;
        usable =
            usable || (entity && (entity->Kind() == kSurfaceKind || entity->GetFamily() == kCurveFamily));
    }
    SurfaceEntity* surface = usable ? NewConstructionSurface(kTangentCoverSubtype) : nullptr;
    if (!surface)
        return nullptr;
    for (int32_t k = 0; k < gSelection->recordCount; ++k) {
        const PickRecord& pick = gSelection->Record(k);
        CreateLink(pick.entity, surface, kCoverLink, 0, 1);
        // Record k holds the picked edge of boundary item k, so the records and boundary links run
        // in step. For picks with edges 4 and 9, record 0 gets 4 and record 1 gets 9.
        surface->SetParameter(5, k, pick.FirstItem(), nullptr, nullptr);
    }
    surface->paramValues[6] = 0.2;
    surface->paramValues[0] = gTangentValue;
    surface->paramValues[5] = 10.0;
    for (int32_t i = 0; guides && i < guides->GetCount(); ++i)
        CreateLink(EntityAt(guides, i), surface, kGuideLink, 0, 1);
    // Unlike the blend and the fillet, the cover is rebuilt before it joins the drawing, so a
    // failed one can be deleted outright.
    if (surface->Regenerate() <= 0 || !surface->body) {
        SfDropDeleted(surface);
        return nullptr;
    }
    if (gDrawing)
        gDrawing->AddEntity(surface);
    if (gUndoList) {
        gUndoList->InitList(SfText(StringNo(1440)).Text());
        surface->Display(1);
        surface->RecordUndo(4, 0);
        gUndoList->CloseList();
    }
    return surface;
}

void TangentValueCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    gTangentValue = texts[0].ToDouble();
    // 0 and 1 are themselves accepted. For a number outside that range, such as 1.2, or for
    // another mode, the existing cover is left as it is.
    if (gTangentValue < 0 || gTangentValue > 1 || mode != 0)
        return;
    DrawingEntity* entity = SfLiveSurface(gEditedSurface) ? gEditedSurface : GetPromptEntity(1);
    if (!SfLiveSurface(entity) || entity->attributes.subtype != kTangentCoverSubtype)
        return;
    auto* surface = static_cast<SurfaceEntity*>(entity);
    // The change is recorded like every other typed value, so that Undo takes it back.
    if (gUndoList) {
        gUndoList->InitList(SfText(StringNo(1440)).Text());
        // Taken while paramValues[0] still holds the old value; after the assignment below, undo
        // would have nothing to go back to.
        surface->RecordUndo(7, 0);
        gUndoList->CloseList();
    }
    surface->Display(4);
    surface->paramValues[0] = gTangentValue;
    surface->Regenerate();
    surface->Display(1);
    DefineTangentField(nullptr);
}
