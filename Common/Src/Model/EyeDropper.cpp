// The eye dropper: picks a source, then targets in batches, each batch one undo group.
#include "Model/EyeDropper.h"

#include "Drafting/BomDialog.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/EyeDropperFilter.h"
#include "Drafting/TextEntity.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EditCommands.h"
#include "Model/SelectionSet.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "UserIo/DialogBase.h"
#include "UserIo/UndoList.h"

// Runs a modal tool that picks one source entity and then copies its chosen properties to batch
// after batch of picked targets. RunEyeDropper drives it: PickInto fills gSelection, record 0
// becomes the source, and later picks go through MatchPickedTargets to MatchProperties.
// gEyeDropperFilter decides what is copied, and the palette kept here edits that same filter. Ctrl
// opens the palette in the middle of a pick, so the hooks are set at the start of each round and
// cleared on the way out.
EyeDropperFilterDialog* gEyeDropperPalette = nullptr;

namespace {

constexpr uint16_t kSourceCursor = 231;
constexpr uint16_t kTargetCursor = 232;

void ShowPalette() {
    EyeDropperTool(0);
    if (gEyeDropperPalette && !gEyeDropperPalette->IsOpen())
        gEyeDropperPalette->RunModal();
}

// The targets of one pick: every selection record's entity, each recorded for undo and matched, in one
// group.
void MatchPickedTargets(DrawingEntity* source) {
    // Read once so that InitList and CloseList act on the same list. Without an undo list the
    // targets are still matched.
    UndoList* undo = gUndoList;
    if (undo)
        undo->InitList(NumberedText(3102).Text());
    for (int32_t i = 0; i < gSelection->recordCount; ++i) {
        DrawingEntity* target = gSelection->Record(i).entity;
        if (!target || target == source)
            continue;
        // Must come before the match, so that the undo image holds the old attributes. Text and
        // dimension data get their own record, of kind 7, further down.
        target->RecordUndo(3, 0);
        MatchProperties(source, target);
    }
    if (undo)
        undo->CloseList();
}

bool PickInto(SelectRequest& request, uint32_t prompt) {
    // Emptied first, so that records left from the previous pick cannot be taken for targets of
    // this one.
    gSelection->DeselectAll(false);
    ShowPrompt(1, 0, NumberedText(prompt));
    return gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0;
}

void RunEyeDropper() {
    EyeDropperTool(0);
    if (gCommandState || !gSelection || !gAppState)
        return;
    while (!gCommandState) {
        gSelection->DeselectAll(false);
        gAppState->ctrlTime = 0;
        gAppState->shiftTime = 0;
        gAppState->SetCtrlHook(EyeDropperCtrlHook);
        gAppState->SetShiftHook(nullptr);
        // A local copy: the pick limits and cursor set below leave the selection's default request
        // as it was.
        SelectRequest request = gSelection->defaultRequest;
        request.picksWanted = 1;
        request.maxPicks = 1;
        request.multiPickKey = 0;
        request.cursorId = kSourceCursor;
        // A pick without a result starts the round again; the loop condition ends the tool once a
        // command is pending.
        if (!PickInto(request, 3099))
            continue;
        // Taken out now because the next PickInto empties the selection. The pointer then serves
        // all batches until the inner loop ends.
        DrawingEntity* source = gSelection->Record(0).entity;
        int16_t window = gAppState->currentWindow;
        request.multiPickKey = 1;
        if (!CheckEyeDropperOptions())
            break;
        request.picksWanted = 0;
        request.maxPicks = 1000;
        request.cursorId = kTargetCursor;
        for (;;) {
            // A finished batch is matched before the pending command is looked at, so a command
            // that ends the pick does not lose its targets.
            if (PickInto(request, 3098))
                MatchPickedTargets(source);
            if (!gCommandState)
                continue;
            // Another drawing window made current while the tool runs: it goes on there.
            if (gAppState->currentWindow != window && gAppState->pendingGroup == 100 &&
                gAppState->pendingItem == 1) {
                // Clearing the pending state keeps both the loop and the source alive, so targets
                // can be picked in the new window.
                gCommandState = 0;
                window = gAppState->currentWindow;
                continue;
            }
            break;
        }
    }
    gSelection->DeselectAll(false);
    gAppState->SetCtrlHook(nullptr);
    gAppState->SetShiftHook(nullptr);
    if (gEyeDropperPalette && gEyeDropperPalette->IsOpen())
        gEyeDropperPalette->Close();
}

} // namespace

void EyeDropperTool(int mode) {
    if (mode == 0) {
        if (!gEyeDropperPalette)
            gEyeDropperPalette = new EyeDropperFilterDialog(&gEyeDropperFilter);
    } else if (mode == 2) {
        if (gEyeDropperPalette && gEyeDropperPalette->IsOpen())
            gEyeDropperPalette->Close();
        // The pointer is nulled after the delete, so that a later mode 0 creates a new palette.
        delete gEyeDropperPalette;
        gEyeDropperPalette = nullptr;
    } else if (mode == 1) {
        RunEyeDropper();
    }
}

void EyeDropperCommand(int code) {
    EyeDropperTool(code);
}

int EyeDropperCtrlHook(int flag) {
    if (flag == 0 && gAppState && gAppState->ctrlTime == -1)
        ShowPalette();
    return 1;
}

int16_t CheckEyeDropperOptions() {
    if (!gEyeDropperPalette || gEyeDropperFilter.AnyOn())
        return 1;
    ShowPalette();
    ShowMessageBox(4, NumberedText(3100), NumberedText(3101));
    return 0;
}

int16_t MatchDimensionSettings(DrawingEntity* source, DrawingEntity* target) {
    if (!source || !target || source->Kind() != kDimensionKind || target->Kind() != kDimensionKind)
        return 0;
    auto* from = static_cast<DimensionEntity*>(source);
    auto* to = static_cast<DimensionEntity*>(target);
    to->RecordUndo(7, 0);
    // The settings only: the texts, the frame and the plane of the lettering stay the target's own.
    DimensionStyle style = from->style;
    // The style was copied whole, so the target's own parts are put back into the local copy. This
    // has to happen before the assignment to the target, which overwrites them.
    for (int i = 0; i < kDimensionTextSlots; ++i)
        style.textSlots[i] = to->style.textSlots[i];
    style.gdtFrameSlot = to->style.gdtFrameSlot;
    style.textXAxis = to->style.textXAxis;
    style.textYAxis = to->style.textYAxis;
    style.textNormal = to->style.textNormal;
    to->style = style;
    return 1;
}

void MatchProperties(DrawingEntity* source, DrawingEntity* target) {
    if (!source || !target || source == target)
        return;
    target->Display(0);
    bool regenerate = false;
    if (gEyeDropperFilter.lineFont) {
        // Line attributes include the colour. It is saved and put back so that the line font
        // option alone never changes it.
        const RgbColor color = target->attributes.lineAttributes.color;
        target->attributes.lineAttributes = source->attributes.lineAttributes;
        target->attributes.lineAttributes.SetColor(color);
        regenerate = MatchDimensionSettings(source, target) != 0;
    }
    if (gEyeDropperFilter.color)
        target->SetColor(source->attributes.lineAttributes.color);
    if (gEyeDropperFilter.layer)
        target->SetLayer(source->GetLayer());
    // Between two texts, the font, style, height and pixel size are copied whatever the filter
    // says.
    if (source->Kind() == kTextKind && target->Kind() == kTextKind) {
        target->RecordUndo(7, 0);
        const TextStyle& from = static_cast<TextEntity*>(source)->data.style;
        TextStyle& to = static_cast<TextEntity*>(target)->data.style;
        to.fontId = from.fontId;
        to.style = from.style;
        to.height = from.height;
        to.pixelSize = from.pixelSize;
        regenerate = true;
    }
    CopyBomRecords(source, target, nullptr);
    if (regenerate)
        target->Regenerate();
    target->Display(1);
}
