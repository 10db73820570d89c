// The path copy and the two warps of the transformed-copy palette.
#include "Tools/PathWarpTools.h"

#include "AcisGEI/AcisWarp.h"
#include "Curves/CurveEntity.h"
#include "Curves/HelpContext.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectTool.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"
#include "Tools/TransformEngine.h"
#include "Tools/XFormTools.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Runs three interactive tools on the selected entities: copies along a picked curve, a twist and
// a stretch. Each tool collects its targets, asks for points and applies the change in one undo
// group. The globals below carry the last input from the tool's loop to its prompt field callback,
// which applies a retyped value to the work already done. For that, path copies are undone and
// made again, a warped solid or surface regenerates in place, and a warped curve is replaced by a
// new one made from its source. A nonzero gCommandState ends the loops.
DrawingEntity* gPathCurve = nullptr;
int16_t gPathCopyCount = 3;
Vec3 gPathDirection{0, 0, 1};
// The number of undo groups right after the last path copy, or -1 when there is none to compare
// with. PathCountCallback undoes the copy only while the count is still the same.
int32_t gPathUndoCount = -1;
// A twist sets the first two points, its axis; a stretch sets all three. They are kept after the
// warp because RewarpCurve passes them to the kernel again.
Vec3 gWarpPoints[3];
double gTwistStartAngle = 0.0;
double gTwistEndAngle = 90.0;
double gStretchDistance = 0.0;

namespace {

constexpr int16_t kPathApplied = 3;
constexpr int kTwistLink = 103;
constexpr int kStretchLink = 104;

// A warped curve and the curve it was made from: a retyped value warps the source again and replaces
// the result, instead of warping the warped curve once more.
struct WarpedCurve {
    DrawingEntity* source;
    DrawingEntity* result;
};
std::vector<WarpedCurve> gWarpedCurves;

void WarpPrompt(uint32_t number) {
    ShowPrompt(1, 0, NumberedText(number));
}

void DefinePathField() {
    const String labels[1] = {NumberedText(StringNo(962))};
    const double value = gPathCopyCount;
    const uint8_t types[1] = {2};
    DefinePromptField(1, labels, &value, types, -1);
}

// The order of the fields is the order in which TwistFieldCallback reads the texts: start angle
// first, end angle second.
void DefineTwistFields() {
    const String labels[2] = {NumberedText(StringNo(3090)), NumberedText(StringNo(3091))};
    const double values[2] = {gTwistStartAngle, gTwistEndAngle};
    const uint8_t types[2] = {4, 4};
    DefinePromptField(2, labels, values, types, -1);
}

void DefineStretchField() {
    const String labels[1] = {NumberedText(StringNo(4037))};
    const uint8_t types[1] = {1};
    DefinePromptField(1, labels, &gStretchDistance, types, -1);
}

// The count goes in as the number of points wanted and is read back as the number taken. False
// means that a new command was chosen or that too few points came in, and the points must then not
// be used. The tools pass arrays with room for one point more than they ask for.
bool AskWarpPoints(int32_t wanted, Vec3* points, void (*callback)(int32_t)) {
    int32_t count = wanted;
    int16_t button = 0;
    GetPointWithPreview(&count, points, 1, &button, 0, callback);
    return !gCommandState && count >= wanted;
}

// The selected flag is also set directly, so SelectedNow finds the entity even when there is no
// gSelection.
void SelectOnly(DrawingEntity* entity) {
    if (gSelection)
        gSelection->SelectEntity(entity, false, 1, true);
    entity->attributes.selected = 1;
}

// The selection request of the warps: solids, surfaces and curves only.
SelectRequest WarpRequest() {
    SelectRequest request = gSelection ? gSelection->defaultRequest : SelectRequest();
    KindMask::Change(request.kindMask, kSolidKind, 3);
    KindMask::Change(request.kindMask, kSurfaceKind, 1);
    KindMask::Change(request.kindMask, 1, 1);
    return request;
}

// A missing target list counts as empty, so callers that stop at 0 may dereference gXformTargets
// afterwards.
int TargetCount() {
    return gXformTargets ? gXformTargets->GetCount() : 0;
}

// --- Path copy ---

std::vector<DrawingEntity*> SelectedNow() {
    std::vector<DrawingEntity*> selected;
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next)
        if (node->entity->attributes.selected)
            selected.push_back(node->entity);
    return selected;
}

// The curve picked in addition to the selection becomes the path and is deselected again; false when
// none was picked.
bool PickPathCurve() {
    if (!gSelection || !gDrawing)
        return false;
    WarpPrompt(StringNo(958));
    // The selection tool does not say which entity was picked, so the path is found by comparison:
    // it is the curve that is selected afterwards and was not in this list. A curve that was
    // selected beforehand can therefore not be picked as the path.
    const std::vector<DrawingEntity*> before = SelectedNow();
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, 1, 3);
    request.selectMode = 2;
    request.picksWanted = 1;
    if (!gSelection->SelectCandidates(request, 0) || gCommandState)
        return false;
    for (DrawingEntity* entity : SelectedNow()) {
        if (entity->IsErased() || !IsCurveLike(entity) ||
            std::find(before.begin(), before.end(), entity) != before.end())
            continue;
        gPathCurve = entity;
        // Taking the path out of the selection again leaves only the entities to copy selected.
        gSelection->DeselectEntity(entity, 1, true, true);
        entity->attributes.selected = 0;
        return true;
    }
    return false;
}

// Makes one set of copies from the globals, as one undo group. Both a new path pick and a retyped
// count come through here. A reference direction of almost no length, as from two equal points,
// copies nothing, because it gives no direction to turn from.
void PathCopyOnce() {
    if (!gPathCurve || gPathCopyCount <= 0 || gPathDirection.Length() <= 0.0001)
        return;
    BeginUndo(NumberedText(StringNo(963)).Text());
    CopyAlongPath(gXformTargets, gPathCopyCount, static_cast<CurveEntity*>(gPathCurve), gXformLastCentre,
                  gPathDirection);
    EndUndo();
    // Counted only after EndUndo, so that the group just made is included; counted earlier, the
    // number would not match in PathCountCallback and a retyped count would end the tool.
    gPathUndoCount = gUndoList ? gUndoList->CountGroups() : -1;
    gXformLastState = kPathApplied;
}

// --- Warps ---

// Puts a warp entity or warped curve in the source's place: the source hidden and owned by it.
void TakeSourcePlace(DrawingEntity* source, DrawingEntity* result) {
    source->Display(0);
    source->RecordUndo(6, 2);
    result->RecordUndo(4, 0);
    result->Display(1);
    SelectOnly(result);
    // RegenerateWarps does nothing without a prompt entity, so this call is what lets a retyped
    // value reach the result.
    SetPromptEntity(result);
}

// A twist (51, 74) or stretch (52, 75) entity over the solid or surface; false, with nothing added, when
// the kernel cannot build it.
bool WarpBody(DrawingEntity* source, bool twist, const double values[2]) {
    // The warp entity keeps a link to its source and regenerates from it, so a later change of the
    // values needs no new entity. For a twist the two values are the start and end angles, for a
    // stretch 0 and the distance.
    const bool solid = source->attributes.kind == kSolidKind;
    DrawingEntity* warp = nullptr;
    double* params = nullptr;
    if (solid) {
        auto* made = new SolidEntity;
        made->attributes.subtype = twist ? 51 : 52;
        params = made->paramValues;
        warp = made;
    } else {
        auto* made = new SurfaceEntity;
        made->attributes.subtype = twist ? 74 : 75;
        params = made->paramValues;
        warp = made;
    }
    warp->SetPoints(gWarpPoints, 2);
    params[0] = values[0];
    params[1] = values[1];
    // The link has to exist before Regenerate, since the warp entity reaches its source through
    // it.
    CreateLink(source, warp, twist ? kTwistLink : kStretchLink, 0, solid ? 4 : 1);
    // On failure the entity has not been added to the drawing and the source has not been hidden,
    // so undoing the link and deleting the entity leaves the source in place. The links come off
    // first, so that none leads to a deleted entity.
    if (warp->Regenerate() <= 0) {
        DetachAllLinks(warp, false, false);
        warp->attributes.erased = kErasedUndoable;
        delete warp;
        return false;
    }
    if (gDrawing)
        gDrawing->AddEntity(warp);
    if (solid)
        CopyEntityAttributes(source, warp);
    TakeSourcePlace(source, warp);
    return true;
}

// The warped copy of a curve through the kernel; false when the kernel made none (it has said why).
bool WarpCurve(DrawingEntity* source, bool twist, const double values[2]) {
    DrawingEntity* result = nullptr;
    const int16_t done = twist ? AcisTwistEntity(source, gWarpPoints, values, &result)
                               : AcisStretchEntity(source, gWarpPoints, values, &result);
    // A result that is the source itself counts as a failure: going on would add the curve a
    // second time and then hide and show the same entity.
    if (!done || !result || result == source)
        return false;
    if (gDrawing)
        gDrawing->AddEntity(result);
    TakeSourcePlace(source, result);
    gWarpedCurves.push_back(WarpedCurve{source, result});
    return true;
}

// The pointer leads into the vector and is valid only until the next push_back, so it must not be
// kept across a call of WarpCurve.
WarpedCurve* FindWarped(DrawingEntity* result) {
    for (WarpedCurve& pair : gWarpedCurves)
        if (pair.result == result)
            return &pair;
    return nullptr;
}

// A retyped value for a curve already warped: its source is warped again and the new curve replaces
// the earlier result.
void RewarpCurve(DrawingEntity* target, bool twist, const double values[2]) {
    WarpedCurve* pair = FindWarped(target);
    // A curve that is not the result of an earlier warp is warped for the first time here, which
    // also records the pair for the next retyped value.
    if (!pair) {
        WarpCurve(target, twist, values);
        return;
    }
    DrawingEntity* source = pair->source;
    DrawingEntity* result = nullptr;
    const int16_t done = twist ? AcisTwistEntity(source, gWarpPoints, values, &result)
                               : AcisStretchEntity(source, gWarpPoints, values, &result);
    // If the kernel makes no curve, the earlier result stays displayed and recorded, as nothing
    // has been changed yet.
    if (!done || !result || result == source)
        return;
    target->Display(0);
    target->RecordUndo(6, 1);
    if (gSelection)
        gSelection->DeselectEntity(target, 1, true, true);
    if (gDrawing)
        gDrawing->AddEntity(result);
    result->RecordUndo(4, 0);
    result->Display(1);
    SelectOnly(result);
    SetPromptEntity(result);
    // Only the result changes; the source stays the unwarped curve. After a twist to 90 degrees
    // and a retyped 45, the curve is twisted by 45 from its original shape and not by 135.
    pair->result = result;
}

void WarpTargets(bool twist, const double values[2], uint32_t undoText) {
    if (TargetCount() == 0)
        return;
    BeginUndo(NumberedText(undoText).Text());
    // The list changes as warp entities are selected: work on the targets as they were.
    DynArray targets(*gXformTargets);
    for (int i = 0; i < targets.GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(&targets, i);
        if (!entity)
            continue;
        switch (entity->GetFamily()) {
        // Curves have no warp entity with stored values: the kernel returns a finished curve, and
        // gWarpedCurves remembers where it came from.
        case 1:
            WarpCurve(entity, twist, values);
            break;
        case kSolidKind:
        case kSurfaceKind:
            WarpBody(entity, twist, values);
            break;
        default:
            break;
        }
    }
    // The selection has moved from the sources to the results, so the target list is collected
    // again for RegenerateWarps, which takes its entities from it.
    CollectTransformTargets();
    EndUndo();
}

// A retyped value regenerates the warp entities in place and warps the curves' sources again. When a
// regeneration fails, the changes this value made so far are dropped, and no older group is touched.
void RegenerateWarps(bool twist, const double values[2], uint32_t undoText) {
    if (TargetCount() == 0 || !GetPromptEntity(1))
        return;
    BeginUndo(NumberedText(undoText).Text());
    DynArray targets(*gXformTargets);
    bool failed = false;
    // The loop stops at the first solid or surface that fails to regenerate. A curve that cannot
    // be warped again does not count as a failure and keeps its earlier shape.
    for (int i = 0; i < targets.GetCount() && !failed; ++i) {
        DrawingEntity* entity = EntityAt(&targets, i);
        if (!entity)
            continue;
        const int16_t family = entity->GetFamily();
        if (family == 1) {
            RewarpCurve(entity, twist, values);
            continue;
        }
        if (family != kSolidKind && family != kSurfaceKind)
            continue;
        double* params = family == kSolidKind ? static_cast<SolidEntity*>(entity)->paramValues
                                              : static_cast<SurfaceEntity*>(entity)->paramValues;
        // Recorded before the parameters change, so that an undo can bring back the old values.
        entity->RecordUndo(7, 0);
        // A stretch uses only the second value; the first stays as WarpBody set it, at 0.
        if (twist)
            params[0] = values[0];
        params[1] = values[1];
        entity->Display(4);
        if (entity->Regenerate() > 0)
            entity->Display(1);
        else
            failed = true;
    }
    const int16_t closed = EndUndo();
    if (failed && closed == 1 && gUndoList)
        gUndoList->Undo(1, 2);
    CollectTransformTargets();
}

void AfterStretchPoint(int32_t taken) {
    WarpPrompt(taken == 1 ? StringNo(5421) : StringNo(5422));
}

// Keeps the modifier hooks of the twist's run and puts the previous ones back.
class WarpShiftHook {
public:
    // Without an application state nothing is installed, and installed_ then keeps the destructor
    // from putting back a hook that was never saved.
    WarpShiftHook() {
        if (!gAppState)
            return;
        saved_ = gAppState->GetShiftHook();
        gAppState->SetShiftHook(ShiftHintHook);
        installed_ = true;
    }
    ~WarpShiftHook() {
        if (installed_ && gAppState)
            gAppState->SetShiftHook(saved_);
    }
    WarpShiftHook(const WarpShiftHook&) = delete;
    WarpShiftHook& operator=(const WarpShiftHook&) = delete;

private:
    ModifierHook saved_ = nullptr;
    bool installed_ = false;
};

// Runs the interactive selection with the warp request when nothing is selected; false when a new
// command was chosen.
bool WarpSelection(uint32_t prompt) {
    // An existing selection is taken as it is, without the request; WarpTargets skips whatever is
    // not a curve, solid or surface. The result can be true with no targets, so callers check
    // TargetCount as well.
    WarpPrompt(prompt);
    if (CountSelectedEntities(0) < 1 && gSelection) {
        SelectRequest request = WarpRequest();
        gSelection->SelectCandidates(request, 0);
    }
    CollectTransformTargets();
    return !gCommandState;
}

// Removing the callback matters most: otherwise a value typed after the tool has ended would still
// regenerate the warps.
void EndWarpTool() {
    if (gSelection)
        gSelection->DeselectAll(true);
    SetPromptCallback(nullptr);
    SetHelpContext(1);
    SetSelectionMode(0);
}

} // namespace

// Each copy is turned so that the reference direction follows the path's tangent, then moved so
// that the start point lies on the path. The caller owns the undo group; this function opens none.
void CopyAlongPath(DynArray* list, int count, CurveEntity* path, const Vec3& start, const Vec3& direction) {
    if (!list || !path || count <= 0)
        return;
    const double length = path->GetLength(0.0, 1.0);
    // The copies are spread from one end of the path to the other: 3 copies on a path of length 10
    // stand at 0, 5 and 10. Dividing by count - 1 is only possible for more than one copy.
    const double step = count > 1 ? length / (count - 1) : length / 2;
    const Vec3 d = UnitOrSame(direction);
    DynArray sources;
    for (int i = 0; i < list->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(list, i);
        // The path itself is left out, even if it is among the entities to copy.
        if (entity && entity != path)
            sources.Append(entity);
    }
    BatchSelectionUpdate(1);
    // The flag and the batch update must both be ended below, so the loop may skip a copy with
    // continue but must not return.
    if (gAppState)
        gAppState->pathCopying = 1;
    for (int k = 0; k < count; ++k) {
        Vec3 point, tangent;
        double parameter = 0;
        if (!path->PointAtLength(k * step, &point, &tangent, &parameter))
            continue;
        const Vec3 t = UnitOrSame(tangent);
        Transform placement;
        const double cosine = Dot(d, t);
        // For directions within about 0.8 degrees of parallel or opposite, the cross product is
        // too short to give a reliable axis, so the copy is only moved. From (0,0,1) to a tangent
        // of (1,0,0) the cosine is 0, which gives a turn of 90 degrees about (0,1,0).
        if (std::fabs(cosine) < 0.9999) {
            // The turn about the start point that brings the reference direction onto the tangent.
            const double angle = std::acos(cosine) * 180.0 / M_PI;
            MakeRotationAboutLine(start, Cross(d, t), angle, placement);
            // The turn goes first because it leaves the start point where it is; the move by point
            // - start then puts that point exactly on the path.
            MultiplyTransforms(placement, placement, TranslationTransform(point - start));
        } else {
            placement = TranslationTransform(point - start);
        }
        DuplicateTargets(&sources, placement, 0, k == 0 ? 1 : 0);
    }
    if (gAppState)
        gAppState->pathCopying = 0;
    BatchSelectionUpdate(2);
}

// Projects the third point onto the line through the first two and measures how far it lies beyond
// the second. With (0,0,0), (10,0,0) and (15,3,0), along is 150 / 100 = 1.5, the projection is
// (15,0,0) and the distance 5. A point that does not project beyond the second gives a beep and 0,
// and so do two equal axis points. The result is also stored in gStretchDistance for the prompt
// field.
double StretchDistance(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    const Vec3 axis = p1 - p0;
    const double squared = Dot(axis, axis);
    const double along = squared > 0 ? Dot(p2 - p0, axis) / squared : 0;
    if (along > 1) {
        const Vec3 projection{p0.x + along * axis.x, p0.y + along * axis.y, p0.z + along * axis.z};
        gStretchDistance = (projection - p1).Length();
    } else {
        SYS_Beep();
        gStretchDistance = 0;
    }
    return gStretchDistance;
}

void TwistTargets() {
    const double values[2] = {gTwistStartAngle, gTwistEndAngle};
    WarpTargets(true, values, StringNo(3094));
}

void StretchTargets() {
    const double values[2] = {0.0, StretchDistance(gWarpPoints[0], gWarpPoints[1], gWarpPoints[2])};
    WarpTargets(false, values, StringNo(5423));
}

// The entities to copy are fixed once, before the loop; each pass then picks a path, a start point
// and two points for the reference direction. A missing point abandons the pass without copying,
// and the next pass asks for a path again.
void PathMoveTool() {
    gPathCurve = nullptr;
    DefinePathField();
    SetPromptCallback(PathCountCallback);
    gXformLastState = 0;
    SetHelpContext(366);
    bool selected = CountSelectedEntities(0) > 0;
    if (!selected && gSelection) {
        WarpPrompt(StringNo(959));
        SelectRequest request = gSelection->defaultRequest;
        selected = gSelection->SelectCandidates(request, 0) && !gCommandState && CountSelectedEntities(0) > 0;
    }
    if (!selected) {
        SetPromptCallback(nullptr);
        SetSelectionMode(0);
        SetHelpContext(1);
        return;
    }
    CollectTransformTargets();
    gPathUndoCount = -1;
    while (!gCommandState) {
        const bool picked = PickPathCurve();
        // Done before the test for a new command, so that leaving the loop here also resets the
        // selection mode.
        SetSelectionMode(0);
        if (gCommandState)
            break;
        if (picked) {
            WarpPrompt(StringNo(960));
            Vec3 start[2];
            if (!AskWarpPoints(1, start, nullptr))
                continue;
            WarpPrompt(StringNo(961));
            Vec3 reference[3];
            if (!AskWarpPoints(2, reference, nullptr))
                continue;
            gPathDirection = UnitOrSame(reference[1] - reference[0]);
            gXformLastCentre = start[0];
            // Only a new pick copies: a click that picks nothing must not copy along the old path again.
            PathCopyOnce();
        }
    }
    SetPromptCallback(nullptr);
    SetHelpContext(1);
}

// A count that is zero, negative or not a number is ignored, and redefining the field at the end
// shows the count in use again. Only mode 0 redoes the copy; other modes just store the count.
void PathCountCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    const double typed = texts[0].ToDouble();
    if (typed > 0)
        gPathCopyCount = static_cast<int16_t>(typed);
    if (mode == 0 && gXformLastState == kPathApplied) {
        if (!gUndoList || gUndoList->CountGroups() != gPathUndoCount) {
            // Something else was done since the copy: leave it alone and end the tool.
            if (gSelection)
                gSelection->DeselectAll(true);
            // Ends the loop in PathMoveTool at its next test.
            gCommandState = 1;
        } else if (gPathCurve && TargetCount() > 0) {
            // The last group is known to be the copy itself, so it is removed and made again with
            // the new count; PathCopyOnce then records the new group count.
            gUndoList->Undo(1, 2);
            PathCopyOnce();
        }
    }
    DefinePathField();
}

void WarpTwistTool() {
    SetHelpContext(370);
    DefineTwistFields();
    SetPromptCallback(TwistFieldCallback);
    SetPromptEntityAutoRelease(0);
    CollectTransformTargets();
    {
        // The block ends the hook's life before EndWarpTool runs, however the loop is left.
        WarpShiftHook hooks;
        while (!gCommandState) {
            if (!WarpSelection(StringNo(3092)))
                break;
            if (TargetCount() == 0)
                continue;
            WarpPrompt(StringNo(3093));
            Vec3 axis[3];
            if (!AskWarpPoints(2, axis, nullptr))
                continue;
            gWarpPoints[0] = axis[0];
            gWarpPoints[1] = axis[1];
            TwistTargets();
        }
    }
    EndWarpTool();
    SetPromptEntityAutoRelease(1);
}

void TwistFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    gTwistStartAngle = texts[0].ToDouble();
    gTwistEndAngle = texts[1].ToDouble();
    // The angles are stored in every mode, so the next twist uses them, but only mode 0 changes
    // warps already made.
    if (mode != 0)
        return;
    const double values[2] = {gTwistStartAngle, gTwistEndAngle};
    RegenerateWarps(true, values, StringNo(3094));
}

void WarpStretchTool() {
    SetHelpContext(369);
    DefineStretchField();
    SetPromptCallback(StretchFieldCallback);
    CollectTransformTargets();
    while (!gCommandState) {
        if (!WarpSelection(StringNo(4035)))
            break;
        if (TargetCount() == 0)
            continue;
        WarpPrompt(StringNo(4036));
        Vec3 p[4];
        // The selection is checked again after the points, as it may have become empty while they
        // were being picked.
        if (!AskWarpPoints(3, p, AfterStretchPoint) || CountSelectedEntities(0) < 1)
            continue;
        for (int i = 0; i < 3; ++i)
            gWarpPoints[i] = p[i];
        StretchTargets();
        // StretchTargets has just computed a new distance from the points, so the field is defined
        // again to show it.
        DefineStretchField();
    }
    EndWarpTool();
}

void StretchFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    // A typed distance replaces the one measured from the points; StretchDistance is not called,
    // so it is not checked against the third point.
    gStretchDistance = texts[0].ToDouble();
    if (mode != 0)
        return;
    const double values[2] = {0.0, gStretchDistance};
    RegenerateWarps(false, values, StringNo(5423));
}
