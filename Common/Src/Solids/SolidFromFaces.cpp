// The faces command: the stitched solid (subtype 223) of picked surfaces, solids, groups and meshes, whose
// regeneration sews their faces.
#include "Solids/SolidFromFaces.h"

#include "AcisGEI/AcisReports.h"
#include "AcisGEI/AcisSolStitch.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPalettes.h"
#include "Tools/StitchingOptions.h"
#include "UserIo/UndoList.h"

#include <algorithm>
#include <new>

// Each pass of the command loop turns one selection into a trial solid, links the picked entities
// to it, adds it to the drawing and regenerates it. The rebuild decides the outcome: failure or an
// open stitch drops the trial, and a closed one is recorded for undo together with its inputs. The
// selection is shared state, read again after the rebuild, so it must stay intact until the inputs
// are recorded and their resolution levels read. Settings reach the trial from gStitchOptions and
// gFeatureDefaults, which the Ctrl hook can change between picks.
StitchOptions gStitchOptions;

namespace {

constexpr int kStitchedSubtype = 223;
constexpr int kStitchInputLink = 63;
constexpr uint32_t kStitchCaption = 4953;
constexpr uint32_t kNoOpenShellBit = 0x8000000;
constexpr int16_t kClosedStitch = 1;

// Set while the options dialog is open, so that a Ctrl release during its modal loop does not open
// a second one.
bool gStitchDialogBusy = false;

// A null entity is given kind 0, so callers can pass a selection record's entity without testing
// it first.
bool IsStitchInput(const DrawingEntity* entity) {
    const int kind = entity ? entity->Kind() : 0;
    return kind == kMeshKind || kind == kSolidKind || kind == kSurfaceKind || kind == kGroupKind;
}

void FillStitchedSolid(SolidEntity* solid) {
    const StitchOptions& o = gStitchOptions;
    solid->attributes.subtype = kStitchedSubtype;
    solid->optionWords[0] = o.option;
    solid->optionWords[1] = 1;
    // Word 2 starts at 0 and is read back after Regenerate, where only kClosedStitch counts as a
    // closed solid.
    solid->optionWords[2] = 0;
    solid->optionWords[3] = o.secondOption;
    solid->paramValues[0] = gFeatureDefaults.facesLengths[0];
    solid->paramValues[1] = 1.0;
    solid->paramValues[2] = gFeatureDefaults.facesLengths[1];
    // The third option is stored inverted: 0 gives 1.0 here and also sets the state bit below,
    // while the default 1 gives 0.0 and leaves the bit alone.
    solid->paramValues[3] = o.thirdOption == 0 ? 1.0 : 0.0;
    if (o.thirdOption == 0)
        solid->attributes.SetStateBits(kNoOpenShellBit);
}

// An open or failed stitch leaves nothing behind.
void DropStitch(SolidEntity* solid) {
    DetachAllLinks(solid, false, false);
    solid->attributes.erased = kErasedUndoable;
}

} // namespace

void LinkStitchInputs(int16_t mode, SolidEntity* solid) {
    if (!gSelection)
        return;
    // Stays true until an input has qualified, not just until the first record is passed. If
    // record 0 is of another kind, the properties come from record 1.
    bool first = true;
    for (int32_t i = 0; i < gSelection->recordCount; ++i) {
        DrawingEntity* input = gSelection->Record(i).entity;
        if (!IsStitchInput(input))
            continue;
        if (mode == 1) {
            if (first)
                CopyEntityProperties(input, solid);
            CreateLink(input, solid, kStitchInputLink, 0, input->Kind() == kSolidKind ? 4 : 1);
        } else if (mode == 2) {
            input->RecordUndo(6, 2);
        }
        first = false;
    }
}

int16_t ShowStitchGaps(SolidEntity* solid) {
    if (ShowMessageBox(2, StringRef(4952).GetString(), StringRef(kStitchCaption).GetString()) != 1) {
        // The open stitch is of no use once the user declines its gaps: it goes as after Yes.
        DropStitch(solid);
        return 1;
    }
    ShowMessageBox(1, StringRef(4954).GetString(), StringRef(kStitchCaption).GetString());
    if (gSelection)
        gSelection->DeselectAll(true);
    DynArray curves;
    // The curves are gathered from the trial solid's body, so this has to happen before
    // DropStitch.
    AcisCollectOpenEdges(solid, &curves);
    AcisFaultyCoedgeCurves(solid, &curves);
    if (curves.GetCount() > 0) {
        // The undo group is opened only when there are curves, so a stitch that yields none adds
        // no empty group.
        BeginUndo(StringRef(3367).GetString().Text());
        for (int32_t i = 0; i < curves.GetCount(); ++i) {
            auto* curve = static_cast<DrawingEntity*>(curves.At(i));
            curve->RecordUndo(4, 0);
            if (gDrawing)
                gDrawing->AddEntity(curve);
            curve->SetColor(RgbColor{255, 0, 0});
            curve->attributes.selected = 1;
            curve->Display(1);
        }
        EndUndo();
    }
    DropStitch(solid);
    return 0;
}

// The solid is built as a trial, and no undo is recorded until it has proved closed. Null
// therefore covers three cases: no selection or memory, a failed rebuild, and an open stitch.
SolidEntity* StitchSelection() {
    auto* solid = new (std::nothrow) SolidEntity;
    if (!solid || !gSelection) {
        delete solid;
        return nullptr;
    }
    FillStitchedSolid(solid);
    LinkStitchInputs(1, solid);
    if (gDrawing)
        gDrawing->AddEntity(solid);
    // Held as consumed during the trial; only the closed path below sets it free again.
    solid->attributes.ownerState = kOwnerConsumed;
    if (solid->Regenerate() <= 0 || !solid->body) {
        ShowMessageBox(1, StringRef(4955).GetString(), StringRef(kStitchCaption).GetString());
        DropStitch(solid);
        return nullptr;
    }
    if (solid->optionWords[2] != kClosedStitch) {
        // Only a declined question clears the selection here. After Yes, ShowStitchGaps has
        // already cleared it and marked the gap curves selected, and they should stay so.
        if (ShowStitchGaps(solid) == 1)
            gSelection->DeselectAll(true);
        return nullptr;
    }
    solid->attributes.ownerState = kOwnerFree;
    // The new solid and its consumed inputs share one group, so a single undo takes back the solid
    // and restores the inputs.
    BeginUndo(StringRef(1177).GetString().Text());
    solid->RecordUndo(4, 0);
    LinkStitchInputs(2, solid);
    EndUndo();
    // Starts at 1 and keeps the highest level found: inputs at levels 2, 4 and 3 give the solid
    // level 4.
    int level = 1;
    for (int32_t i = 0; i < gSelection->recordCount; ++i)
        if (DrawingEntity* input = gSelection->Record(i).entity) {
            input->Display(4);
            level = std::max(level, int(input->attributes.resolutionLevel));
        }
    solid->SetResolutionLevel(level);
    solid->Display(1);
    gSelection->DeselectAll(true);
    return solid;
}

int StitchCtrlHook(int flag) {
    if (gStitchDialogBusy || flag != 0 || CtrlState() != -1)
        return 1;
    gStitchDialogBusy = true;
    {
        // The inner block destroys the dialog before the busy flag is cleared.
        StitchingOptionsDialog dialog(nullptr, 1);
        dialog.SetFirstLength(gFeatureDefaults.facesLengths[0], 1);
        dialog.SetSecondLength(gFeatureDefaults.facesLengths[1], 1);
        dialog.SetFirstFlag(gStitchOptions.option);
        dialog.SetSecondFlag(gStitchOptions.secondOption);
        dialog.SetThirdFlag(1);
        if (dialog.RunModal()) {
            gFeatureDefaults.facesLengths[0] = dialog.GetFirstLength();
            gFeatureDefaults.facesLengths[1] = dialog.GetSecondLength();
            gStitchOptions.option = dialog.GetFirstFlag();
            gStitchOptions.secondOption = dialog.GetSecondFlag();
            gStitchOptions.thirdOption = dialog.GetThirdFlag();
        }
    }
    gStitchDialogBusy = false;
    return 1;
}

void SolidFromFacesCommand() {
    gStitchOptions = StitchOptions();
    CtrlHookScope hook(StitchCtrlHook);
    while (gCommandState == 0 && gSelection) {
        ShowPrompt(1, 0, StringRef(1263).GetString());
        SelectRequest request = gSelection->defaultRequest;
        KindMask::Change(request.kindMask, kSurfaceKind, 3);
        KindMask::Change(request.kindMask, kSolidKind, 1);
        KindMask::Change(request.kindMask, kGroupKind, 1);
        KindMask::Change(request.kindMask, kMeshKind, 1);
        request.picksWanted = 1;
        request.cursorId = 320;
        // A cancelled or empty pick does not end the command by itself: the loop tests
        // gCommandState again and prompts anew while it is still 0.
        if (!gSelection->SelectCandidates(request, 1) || gSelection->recordCount == 0) {
            gSelection->DeselectAll(true);
            continue;
        }
        StitchSelection();
    }
    hook.Restore();
    SetSelectionMode(0);
}
