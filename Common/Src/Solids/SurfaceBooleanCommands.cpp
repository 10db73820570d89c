// The commands of the "Surface Utils2 Popup" and the work they hand their picks to.
#include "Solids/SurfaceBooleanCommands.h"

#include "AcisGEI/AcisEntityBooleans.h"
#include "AcisGEI/AcisImprint.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfaceUtilsCommands.h"
#include "Tools/StitchingOptions.h"
#include "UserIo/UndoList.h"

// Makes boolean, joined and split surfaces from the user's picks. The commands only pick and
// collect; BuildSurfaceBoolean, JoinSurfaces and SplitSurface do the work. Each of them builds its
// result first and hides the inputs and opens an undo list only once that has worked, so a failure
// leaves the inputs as they were. Links tie the inputs to what was made from them. gJoinOptions
// carries the settings from the dialog of JoinOptionsHook to JoinSurfaces.
JoinOptions gJoinOptions;

namespace {

// The strings file's numbers of the commands' texts.
constexpr uint32_t kUndoUnite = StringNo(4441);
constexpr uint32_t kTextPickFirstUnite = StringNo(1485);
constexpr uint32_t kTextPickSecondUnite = StringNo(1488);
constexpr uint32_t kTextPickJoin = StringNo(1496);
constexpr uint32_t kUndoJoin = StringNo(1454);
constexpr uint32_t kTextJoinFailed = StringNo(1532);
constexpr uint32_t kCaptionJoinFailed = StringNo(1533);
constexpr uint32_t kTextJoinClosed = StringNo(1534);
constexpr uint32_t kCaptionJoinClosed = StringNo(1535);
constexpr uint32_t kTextPickSplitSurface = StringNo(1475);
constexpr uint32_t kTextPickSplitTools = StringNo(1476);
constexpr uint32_t kUndoSplit = StringNo(1447);

// The operation, 0 to 2, is added to this subtype and likewise to the first cursor, undo text and
// prompts, so each of those runs must stay consecutive. Operation 2 gives subtype 35, cursor 266
// and prompts 1487 and 1490.
constexpr int kFirstBooleanSubtype = 33;
constexpr int kJoinSubtype = 66;
constexpr int kSplitOwnerSubtype = 55;
constexpr int kBooleanLink = 75;
constexpr int kJoinLink = 114;
constexpr int kSplitLink = 74;
constexpr uint16_t kFirstBooleanCursor = 264;
constexpr uint16_t kJoinCursor = 267;
constexpr uint16_t kSplitCursor = 268;
// The join form of "Stitching Options": its third option does not apply.
constexpr int16_t kStitchJoinForm = 2;
// A join result that still counts as success; it only adds a notice at the end.
constexpr int16_t kJoinClosed = 2;

// Keeps the hook from opening a second dialog while the first is still running.
bool gJoinDialogBusy = false;

String SbText(uint32_t number) {
    return StringRef(number).GetString();
}

void SbDeselectEverything() {
    if (gSelection)
        gSelection->DeselectAll(true);
}

// A new surface that did not build leaves nothing behind: its links first, then itself.
void SbDrop(SurfaceEntity* surface) {
    DetachAllLinks(surface, false, false);
    delete surface;
}

// An input the result takes over: off the screen and recorded as used up.
void SbUseUp(DrawingEntity* input) {
    input->Display(0);
    input->RecordUndo(6, 2);
}

} // namespace

// Returns null, with both inputs untouched, when an input is absent, both are the same entity, the
// operation is outside 0 to 2 or the build fails.
SurfaceEntity* BuildSurfaceBoolean(DrawingEntity* first, DrawingEntity* second, int16_t operation) {
    if (!first || !second || first == second || operation < 0 || operation > 2)
        return nullptr;
    SurfaceEntity* result = NewConstructionSurface(int16_t(kFirstBooleanSubtype + operation));
    if (!result)
        return nullptr;
    // The result learns of its inputs only through these links, so they must exist before
    // Regenerate.
    CreateLink(first, result, kBooleanLink, 0, 1);
    CreateLink(second, result, kBooleanLink, 0, 1);
    if (result->Regenerate() <= 0 || !result->body) {
        SbDrop(result);
        return nullptr;
    }
    // Opened only after a good build, so a failed boolean leaves no entry in the undo list.
    if (gUndoList)
        gUndoList->InitList(SbText(kUndoUnite + uint32_t(operation)).Text());
    if (gDrawing)
        gDrawing->AddEntity(result);
    CopyEntityProperties(first, result);
    SbUseUp(first);
    SbUseUp(second);
    result->RecordUndo(4, 0);
    result->Display(1);
    if (gUndoList)
        gUndoList->CloseList();
    return result;
}

// Returns 0 on failure and otherwise the positive result of the join. The output is cleared first,
// so a caller finds null there after each failure.
int16_t JoinSurfaces(DynArray* surfaces, SurfaceEntity** out) {
    if (out)
        *out = nullptr;
    if (!surfaces || surfaces->GetCount() < 2)
        return 0;
    SurfaceEntity* joined = NewConstructionSurface(kJoinSubtype);
    if (!joined)
        return 0;
    joined->paramValues[0] = gJoinOptions.gapTolerance;
    joined->paramValues[1] = 1.0;
    joined->paramValues[2] = gJoinOptions.secondTolerance;
    joined->paramValues[3] = gJoinOptions.optionFlag;
    joined->optionA = gJoinOptions.optionWord;
    // The join gets the inputs directly, so their links can wait until it has succeeded.
    const int16_t result = AcisJoinSurfaces(surfaces, joined);
    if (result <= 0) {
        SbDrop(joined);
        ShowMessageBox(1, SbText(kTextJoinFailed), SbText(kCaptionJoinFailed));
        return 0;
    }
    auto* first = dynamic_cast<SurfaceEntity*>(EntityAt(surfaces, 0));
    CopySurfaceDisplaySettings(first, joined);
    joined->reversed = 0;
    joined->attributes.subtype = kJoinSubtype;
    if (gDrawing)
        gDrawing->AddEntity(joined);
    joined->RegenGeometry(0, 0, 0);
    joined->UpdateExtents(0);
    if (gUndoList)
        gUndoList->InitList(SbText(kUndoJoin).Text());
    for (int32_t i = 0; i < surfaces->GetCount(); ++i) {
        DrawingEntity* input = EntityAt(surfaces, i);
        CreateLink(input, joined, kJoinLink, 0, 1);
        SbUseUp(input);
    }
    joined->RecordUndo(4, 0);
    if (gUndoList)
        gUndoList->CloseList();
    joined->Display(1);
    if (result == kJoinClosed)
        ShowMessageBox(1, SbText(kTextJoinClosed), SbText(kCaptionJoinClosed));
    if (out)
        *out = joined;
    return result;
}

// Returns the number of pieces, or 0 when nothing was split. The pieces do not hang on the surface
// itself but on an owner: surface and tools link to the owner, and the owner links to each piece.
int32_t SplitSurface(SurfaceEntity* surface, DynArray* tools) {
    if (!surface || !tools || tools->GetCount() == 0)
        return 0;
    DynArray bodies, pieces;
    if (!AcisExtractFaces(surface, tools, &bodies, 0))
        return 0;
    MakeSurfacesFromBodies(surface, &bodies, &pieces, true);
    if (pieces.GetCount() == 0)
        return 0;
    SurfaceEntity* owner = NewConstructionSurface(kSplitOwnerSubtype);
    // The pieces have already been made by now, so without an owner they are taken out of the
    // drawing and deleted one by one.
    if (!owner) {
        for (int32_t i = 0; i < pieces.GetCount(); ++i) {
            if (gDrawing)
                gDrawing->RemoveEntity(EntityAt(&pieces, i));
            EntityAt(&pieces, i)->DeleteThis(1);
        }
        return 0;
    }
    owner->attributes.ownerState = kOwnerConsumed;
    if (gDrawing)
        gDrawing->AddEntity(owner);
    CreateLink(surface, owner, kSplitLink, 0, 1);
    for (int32_t i = 0; i < tools->GetCount(); ++i)
        CreateLink(EntityAt(tools, i), owner, kSplitLink, 0, 1);
    if (gUndoList)
        gUndoList->InitList(SbText(kUndoSplit).Text());
    // Only the split surface is used up; the tools stay displayed and can split again.
    SbUseUp(surface);
    owner->RecordUndo(4, 0);
    for (int32_t i = 0; i < pieces.GetCount(); ++i) {
        DrawingEntity* piece = EntityAt(&pieces, i);
        CreateLink(owner, piece, kSplitLink, 0, 1);
        piece->Display(1);
        piece->RecordUndo(4, 0);
    }
    if (gUndoList)
        gUndoList->CloseList();
    return pieces.GetCount();
}

// Returns 1 in all cases. The dialog runs only for flag 0, with CtrlState at -1 and no dialog
// already open.
int JoinOptionsHook(int flag) {
    if (flag != 0 || CtrlState() != -1 || gJoinDialogBusy)
        return 1;
    gJoinDialogBusy = true;
    {
        StitchingOptionsDialog dialog(nullptr, 1);
        dialog.SetFirstLength(gJoinOptions.gapTolerance, 1);
        dialog.SetSecondLength(gJoinOptions.secondTolerance, 1);
        dialog.SetFirstFlag(gJoinOptions.optionWord);
        dialog.SetSecondFlag(gJoinOptions.optionFlag);
        dialog.SetThirdFlag(kStitchJoinForm);
        // The options are written back only when the dialog is accepted, each from the position it
        // was loaded into: the first flag is optionWord, the second optionFlag.
        if (dialog.RunModal()) {
            gJoinOptions.gapTolerance = dialog.GetFirstLength();
            gJoinOptions.secondTolerance = dialog.GetSecondLength();
            gJoinOptions.optionWord = dialog.GetFirstFlag();
            gJoinOptions.optionFlag = dialog.GetSecondFlag();
        }
    }
    gJoinDialogBusy = false;
    return 1;
}

// ---- The commands ----

void SurfBooleanCommand(int16_t operation) {
    if (!gSelection || operation < 0 || operation > 2)
        return;
    const uint16_t cursor = uint16_t(kFirstBooleanCursor + operation);
    SelectRequest request = SurfaceCommandRequest({kSurfaceKind, kSolidKind, kPolygonKind}, cursor, 1);
    DrawingEntity* first = nullptr;
    DrawingEntity* second = nullptr;
    if (SurfaceCommandPick(request, kTextPickFirstUnite + uint32_t(operation))) {
        // Taken out before the second pick, which puts its own entity into record 0. If either
        // pick fails, nothing is built.
        first = gSelection->Record(0).entity;
        if (SurfaceCommandPick(request, kTextPickSecondUnite + uint32_t(operation)))
            second = gSelection->Record(0).entity;
    }
    if (first && second)
        BuildSurfaceBoolean(first, second, operation);
    SbDeselectEverything();
}

void SurfUniteCommand() {
    SurfBooleanCommand(0);
}

void SurfSubtractCommand() {
    SurfBooleanCommand(1);
}

void SurfIntersectCommand() {
    SurfBooleanCommand(2);
}

void SurfJoinCommand() {
    if (!gSelection)
        return;
    CtrlHookScope hook(JoinOptionsHook);
    // Each start of the command goes back to the default options; changes made in the dialog last
    // for the joins of this run.
    gJoinOptions = JoinOptions();
    SelectRequest request = SurfaceCommandRequest({kSurfaceKind}, kJoinCursor, 1);
    request.picksWanted = 2;
    if (gQuickBar)
        gQuickBar->SetCommandName(u"SurfJoin");
    while (!SurfaceCommandEnded()) {
        if (SurfaceCommandPick(request, kTextPickJoin)) {
            DynArray surfaces;
            CollectSelectedEntities(true, &surfaces);
            // At least two surfaces are needed, and the same one picked twice in a row at the
            // start is not joined to itself.
            if (surfaces.GetCount() >= 2 && EntityAt(&surfaces, 0) != EntityAt(&surfaces, 1))
                JoinSurfaces(&surfaces, nullptr);
        }
        SbDeselectEverything();
    }
    hook.Restore();
    if (gQuickBar)
        gQuickBar->EndCommand();
}

void SurfSplitCommand() {
    if (!gSelection)
        return;
    if (gQuickBar)
        gQuickBar->SetCommandName(u"SurfSplit");
    while (!SurfaceCommandEnded()) {
        // The request is made anew on each pass, for one surface; the tools get their own request
        // with more kinds allowed.
        SelectRequest first = SurfaceCommandRequest({kSurfaceKind}, kSplitCursor, 1);
        first.multiPickKey = 0;
        if (SurfaceCommandPick(first, kTextPickSplitSurface)) {
            auto* surface = dynamic_cast<SurfaceEntity*>(gSelection->Record(0).entity);
            SelectRequest second =
                SurfaceCommandRequest({kSolidKind, kSurfaceKind, kInfinitePlaneKind, 1}, kSplitCursor, 2);
            // A failed pick of the tools leaves the surface as it was.
            if (surface && SurfaceCommandPick(second, kTextPickSplitTools)) {
                DynArray picked, tools;
                CollectSelectedEntities(true, &picked);
                // The surface cannot be its own tool, so it is left out of the list. If it was the
                // only pick, the list is empty and SplitSurface returns 0 without a change.
                for (int32_t i = 0; i < picked.GetCount(); ++i)
                    if (EntityAt(&picked, i) != surface)
                        tools.Append(EntityAt(&picked, i));
                SplitSurface(surface, &tools);
            }
        }
        SbDeselectEverything();
    }
    if (gQuickBar)
        gQuickBar->EndCommand();
}
