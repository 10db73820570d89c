// Unite, subtract and intersect: one pass per start that picks the body to keep and the others, and a
// result solid linked to them; and the split command, which cuts a solid by a plane, a sheet or a solid
// into piece solids under a split solid.
#include "Solids/BooleanCommands.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisSolCells.h"
#include "AcisGEI/AcisSolSplit.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Solids/BlendCommands.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"
#include "UserIo/UndoList.h"

#include "Kernel/Api.h"

#include <new>

namespace {

constexpr int kSplitLinkKind = 52;
constexpr uint8_t kSplitSubtype = 205;
constexpr uint8_t kSplitPieceSubtype = 204;

// Shared by the Ctrl hook, which sets it while a pick runs, and RecordSubtract, which reads it
// once the result is built. SubtractCommand clears it first, so a choice made in one subtract does
// not carry into the next.
bool gKeepTools = false;
// The last CtrlState value that switched keeping on. Comparing against it lets the hook act once
// per new value instead of on each call.
int32_t gSubtractPressSeen = 0;

// What one Boolean command picks and says.
struct BooleanStyle {
    int subtype;
    int linkKind;
    uint16_t cursor;
    uint32_t firstPrompt;
    uint32_t secondPrompt;
    uint32_t caption; // of the question when nothing was combined
    uint32_t undoText;
};

constexpr BooleanStyle kUnite{200, 49, 314, 1145, 3053, 1147, 1148};
constexpr BooleanStyle kSubtract{201, 50, 315, 1149, 3054, 1150, 1151};
// The second prompt is 0 because intersect takes both bodies in a single pick and never goes
// through PickBodyAndTools.
constexpr BooleanStyle kIntersect{202, 51, 316, 1152, 0, 1153, 1154};

// Any subtype other than 200 and 201 gets the intersect style, so callers must pass one of the
// three.
const BooleanStyle& BooleanStyleOf(int subtype) {
    return subtype == 200 ? kUnite : subtype == 201 ? kSubtract : kIntersect;
}

void OpenBooleanGroup(uint32_t text) {
    if (gUndoList)
        gUndoList->InitList(StringRef(text).GetString().Text());
}

void CloseBooleanGroup() {
    if (gUndoList)
        gUndoList->CloseList();
}

int32_t BooleanEntryCount() {
    return gSelection ? gSelection->recordCount : 0;
}

// An index past the selection gives null rather than a stale record, and callers test for it. The
// index must not be negative.
DrawingEntity* BooleanEntry(int32_t i) {
    return i < BooleanEntryCount() ? gSelection->Record(i).entity : nullptr;
}

SolidEntity* BooleanInputSolid(DrawingEntity* entity) {
    return entity && entity->Kind() == kSolidKind ? static_cast<SolidEntity*>(entity) : nullptr;
}

// The request every pick of these commands starts from: the selection's own, for the kinds.
SelectRequest BooleanRequest(bool surfaces, int16_t wanted, int16_t most, int mode, int multi,
                             uint16_t cursor) {
    // Works on a copy, so the selection's default request stays as it was. Zero for most or mode
    // leaves the default in place; multi needs a negative value for that, because 0 is a setting
    // of its own.
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kSolidKind, 3);
    if (surfaces)
        KindMask::Change(request.kindMask, kSurfaceKind, 1);
    request.picksWanted = wanted;
    if (most > 0)
        request.maxPicks = most;
    if (mode > 0)
        request.selectMode = uint8_t(mode);
    if (multi >= 0)
        request.multiPickKey = uint8_t(multi);
    request.cursorId = cursor;
    return request;
}

// Needs a selection; the commands test gSelection before they get here. A pick that succeeds but
// leaves no records counts as failed.
bool PickForBoolean(SelectRequest& request, uint32_t prompt, int flag) {
    ShowPrompt(1, 0, StringRef(prompt).GetString());
    return gSelection->SelectCandidates(request, flag) && gSelection->recordCount > 0;
}

// A result that is not kept: unlinked and erased, recoverable only as the drawing's erased entities are.
void DropBooleanResult(DrawingEntity* result) {
    DetachAllLinks(result, false, false);
    result->attributes.erased = kErasedUndoable;
}

void RecordUnite(SolidEntity* result, SolidEntity* first, int32_t inputs) {
    for (int32_t i = 0; i < inputs; ++i)
        if (DrawingEntity* input = BooleanEntry(i))
            input->Display(0);
    OpenBooleanGroup(kUnite.undoText);
    // The result takes its attributes from the body kept, entry 0, and has them before it is
    // recorded and displayed.
    CopyEntityAttributes(first, result);
    result->RecordUndo(4, 0);
    for (int32_t i = 0; i < inputs; ++i)
        if (DrawingEntity* input = BooleanEntry(i))
            input->RecordUndo(6, 2);
    CloseBooleanGroup();
    result->Display(1);
    first->FreeFacets();
    if (SolidEntity* second = BooleanInputSolid(BooleanEntry(1)))
        second->FreeFacets();
}

void RecordSubtract(SolidEntity* result, SolidEntity* first, int32_t inputs) {
    OpenBooleanGroup(kSubtract.undoText);
    CopyEntityAttributes(first, result);
    // Tools kept by Ctrl stay in the drawing as they were.
    const int32_t owned = gKeepTools ? 1 : inputs;
    for (int32_t i = 0; i < owned; ++i) {
        DrawingEntity* input = BooleanEntry(i);
        if (!input)
            continue;
        input->Display(0);
        if (SolidEntity* solid = BooleanInputSolid(input))
            solid->FreeFacets();
        input->RecordUndo(6, 2);
    }
    result->RecordUndo(4, 0);
    CloseBooleanGroup();
    result->Display(1);
}

void RecordIntersect(SolidEntity* result, SolidEntity* first, DrawingEntity* second) {
    first->Display(0);
    second->Display(0);
    OpenBooleanGroup(kIntersect.undoText);
    CopyEntityAttributes(first, result);
    first->RecordUndo(6, 2);
    second->RecordUndo(6, 2);
    result->RecordUndo(4, 0);
    CloseBooleanGroup();
    result->Display(1);
    first->FreeFacets();
    // The second entry may not be a solid, in which case the cast helper gives null and there are
    // no solid facets to free.
    if (SolidEntity* solid = BooleanInputSolid(second))
        solid->FreeFacets();
}

void EndBooleanPass() {
    if (gSelection)
        gSelection->DeselectAll(true);
    SetSelectionMode(0);
}

// The Boolean commands' two picks: the body kept, then the others added to the selection.
bool PickBodyAndTools(const BooleanStyle& style) {
    // One pick, at most one body, so the body kept is sure to be entry 0. The second request uses
    // select mode 2, which adds to the selection and may bring up to 1000 tools, surfaces
    // included.
    SelectRequest first = BooleanRequest(false, 1, 1, 1, 0, style.cursor);
    if (!PickForBoolean(first, style.firstPrompt, 1))
        return false;
    SelectRequest others = BooleanRequest(true, 1, 1000, 2, 1, style.cursor);
    // The count must exceed 1 because the first pick's record is still in the selection: a count
    // of 1 means no tool was added.
    return PickForBoolean(others, style.secondPrompt, 2) && BooleanEntryCount() > 1;
}

// The bodies the cutter gives; false when the kernel step fails.
bool CutIntoBodies(SolidEntity* solid, DrawingEntity* surface, DrawingEntity* plane, DrawingEntity* tool,
                   DynArray* bodies) {
    if (plane) {
        auto* infinite = static_cast<InfinitePlaneEntity*>(plane);
        // A plane without points is taken to pass through the origin.
        const Vec3 origin =
            infinite->pointCount > 0 && infinite->points ? infinite->points[0] : Vec3{0, 0, 0};
        SplitPlaneRequest request{origin, infinite->normal, bodies, 0, 1};
        return AcisSplitBody(solid, request) != 0;
    }
    if (surface)
        return AcisSeparateBody(solid, surface, bodies) != 0;
    return tool && AcisSubtractOrIntersect(solid, tool, 1, bodies) != 0;
}

// Deletes only from the given index on, so bodies already handed to pieces are spared. The list
// itself keeps its entries.
void DeleteCutBodies(DynArray& bodies, int from) {
    for (int i = from; i < bodies.GetCount(); ++i)
        api_del_entity(static_cast<ENTITY*>(bodies.At(i)));
}

} // namespace

bool SubtractKeepsTools() {
    return gKeepTools;
}

void SetSubtractKeepsTools(bool keep) {
    gKeepTools = keep;
}

int SubtractCtrlHook(int) {
    // A value of -1 turns keeping off, a new value turns it on and prompts, and a repeated value
    // changes nothing. The sequence -1, 7, 7, -1 gives off, on with a prompt, still on, off.
    const int32_t press = CtrlState();
    if (press == -1) {
        gKeepTools = false;
    } else if (press != gSubtractPressSeen) {
        gSubtractPressSeen = press;
        ShowPrompt(4, 0, StringRef(3054).GetString());
        gKeepTools = true;
    }
    return 1;
}

int16_t BuildBooleanResult(int subtype) {
    const BooleanStyle& style = BooleanStyleOf(subtype);
    SolidEntity* first = BooleanInputSolid(BooleanEntry(0));
    DrawingEntity* second = BooleanEntry(1);
    // The same body twice, or only one, combines nothing.
    if (!first || !second || second == first)
        return 0;
    auto* result = new (std::nothrow) SolidEntity;
    if (!result)
        return 0;
    result->attributes.subtype = uint8_t(style.subtype);
    // Intersect combines exactly the first two entries, even when more are selected; unite and
    // subtract take them all.
    const int32_t inputs = subtype == 202 ? 2 : BooleanEntryCount();
    for (int32_t i = 0; i < inputs; ++i)
        if (DrawingEntity* input = BooleanEntry(i))
            CreateLink(input, result, style.linkKind, 0, i == 0 ? 4 : 1);
    const int16_t built = result->Regenerate();
    // The result joins the drawing even when regeneration failed, which is why the failure paths
    // below mark it erased instead of deleting it.
    if (gDrawing)
        gDrawing->AddEntity(result);
    if (built <= 0) {
        DropBooleanResult(result);
        return 0;
    }
    // The question is asked only when option word 0 is zero, meaning nothing was combined. An
    // answer of 0 drops the result; any other keeps it.
    if (result->optionWords[0] == 0 &&
        ShowMessageBox(2, StringRef(1146).GetString(), StringRef(style.caption).GetString()) == 0) {
        DropBooleanResult(result);
        return 0;
    }
    if (subtype == 200)
        RecordUnite(result, first, inputs);
    else if (subtype == 201)
        RecordSubtract(result, first, inputs);
    else
        RecordIntersect(result, first, second);
    return 1;
}

void UniteCommand() {
    if (gSelection && PickBodyAndTools(kUnite))
        BuildBooleanResult(200);
    EndBooleanPass();
}

void SubtractCommand() {
    gKeepTools = false;
    // The hook stays in place through BuildBooleanResult, so the flag read there is the one the
    // picks left.
    CtrlHookScope hook(SubtractCtrlHook);
    if (gSelection && PickBodyAndTools(kSubtract))
        BuildBooleanResult(201);
    EndBooleanPass();
    hook.Restore();
}

void IntersectCommand() {
    if (gSelection) {
        // Asks for two picks at once; the zeros for most and mode keep the selection's defaults.
        // If only one body comes back, BuildBooleanResult finds no second entry and returns 0.
        SelectRequest request = BooleanRequest(false, 2, 0, 0, 0, kIntersect.cursor);
        if (PickForBoolean(request, kIntersect.firstPrompt, 1))
            BuildBooleanResult(202);
    }
    // Runs after a cancelled pick too, so the selection and its mode are always reset.
    EndBooleanPass();
}

SolidEntity* MakeSplitSolid() {
    auto* split = new (std::nothrow) SolidEntity;
    if (!split)
        return nullptr;
    split->attributes.subtype = kSplitSubtype;
    split->attributes.ownerState = kOwnerConsumed;
    if (gDrawing)
        gDrawing->AddEntity(split);
    split->RecordUndo(4, 0);
    return split;
}

// Opens no undo group itself. SplitByCutter wraps it in one, and any other caller wanting a single
// undo step must do the same.
bool SplitSolidBy(SolidEntity* solid, DrawingEntity* surface, DrawingEntity* plane, DrawingEntity* tool) {
    DrawingEntity* cutter = plane ? plane : surface ? surface : tool;
    if (!solid || !cutter)
        return false;
    DynArray bodies;
    // Fewer than two bodies means the cutter did not divide the solid. Whatever the kernel made is
    // deleted, and nothing has been recorded or linked yet.
    if (!CutIntoBodies(solid, surface, plane, tool, &bodies) || bodies.GetCount() < 2) {
        DeleteCutBodies(bodies, 0);
        return false;
    }
    solid->RecordUndo(6, 2);
    SolidEntity* split = MakeSplitSolid();
    if (!split) {
        DeleteCutBodies(bodies, 0);
        return false;
    }
    split->optionWords[0] = 1;
    CreateLink(solid, split, kSplitLinkKind, 0, 4);
    CreateLink(cutter, split, kSplitLinkKind, 0, 1);
    for (int i = 0; i < bodies.GetCount(); ++i) {
        auto* piece = new (std::nothrow) SolidEntity;
        if (!piece) {
            // Bodies before this index already belong to pieces. If the third of four fails,
            // indexes 2 and 3 are deleted.
            DeleteCutBodies(bodies, i);
            return false;
        }
        if (gDrawing)
            gDrawing->AddEntity(piece);
        piece->attributes.subtype = kSplitPieceSubtype;
        // The piece takes over the body here, before it is regenerated and displayed.
        AcisAttachBody(piece, static_cast<ENTITY*>(bodies.At(i)), 0);
        CreateLink(split, piece, kSplitLinkKind, 0, 1);
        CopyBaseAttributes(solid, piece);
        piece->RecordUndo(4, 0);
        piece->Regenerate();
        piece->Display(1);
    }
    return true;
}

bool SplitByCutter(SolidEntity* solid, DrawingEntity* cutter) {
    if (!solid || !cutter || cutter == solid)
        return false;
    // Opened only after the arguments pass, and every case below falls through to the matching
    // close.
    OpenBooleanGroup(1167);
    bool made = false;
    switch (cutter->Kind()) {
    case kInfinitePlaneKind:
        made = SplitSolidBy(solid, nullptr, cutter, nullptr);
        break;
    case kSurfaceKind:
        made = SplitSolidBy(solid, cutter, nullptr, nullptr);
        break;
    case kSolidKind: {
        // A result solid made only for this split goes again when the split fails.
        DrawingEntity* existing = GetResultSolid(cutter, false);
        DrawingEntity* tool = existing ? existing : GetResultSolid(cutter, true);
        made = tool && SplitSolidBy(solid, nullptr, nullptr, tool);
        if (!made && tool && !existing)
            DropBooleanResult(tool);
        break;
    }
    default:
        break;
    }
    CloseBooleanGroup();
    return made;
}

void SplitCommand() {
    // Repeats until the command state becomes nonzero. A failed first pick goes back to this test
    // instead of ending the command.
    while (!gCommandState && gSelection) {
        SelectRequest first = BooleanRequest(false, 1, 1, 1, -1, 319);
        if (!PickForBoolean(first, 1236, 1))
            continue;
        auto* solid = BooleanInputSolid(BooleanEntry(0));
        SelectRequest second = gSelection->defaultRequest;
        KindMask::Change(second.kindMask, kInfinitePlaneKind, 3);
        KindMask::Change(second.kindMask, kSurfaceKind, 1);
        KindMask::Change(second.kindMask, kSolidKind, 1);
        second.picksWanted = 1;
        second.maxPicks = 1;
        second.selectMode = 2;
        second.cursorId = 319;
        // The second pick adds to the selection, so the cutter is the last entry and the solid
        // remains entry 0.
        if (PickForBoolean(second, 1237, 2) && BooleanEntryCount() > 1)
            SplitByCutter(solid, BooleanEntry(BooleanEntryCount() - 1));
        // Clears the selection each round, so that the next solid picked becomes entry 0 again.
        gSelection->DeselectAll(true);
    }
    SetSelectionMode(0);
}
