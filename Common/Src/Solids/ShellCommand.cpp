// The shell command: picks the solid, then its faces to leave open, and builds a shell feature solid from
// them; the thickness field changes the shell made last.
#include "Solids/ShellCommand.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionEntries.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/BlendCommands.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPalettes.h"
#include "Solids/SolidServices.h"
#include "UserIo/UndoList.h"

#include <cmath>
#include <new>

namespace {

// Runs rounds of two picks, a solid and then its faces, and builds one hollowed solid per
// successful round until gCommandState is set. The face picks travel through gSelection:
// ShellCommand fills its records, and BuildShell expands them and turns them into parameter items
// of the new solid. The thickness lives in gFeatureDefaults, written by the prompt field and read
// by BuildShell, so a typed value also holds for later shells. The Ctrl hook leaves its mode in a
// file static, which ShellCommand hands to BuildShell.
constexpr int kShellLinkKind = 79;
constexpr int kCompanionLinkKind = 120;
constexpr uint16_t kShellCursor = 278;

bool gShellCtrlMode = false;
// 0 while the solid is picked, 1 while its faces are; the Ctrl hook reads it to choose the
// matching prompt.
int gShellPickStage = 0;
int32_t gShellPressSeen = 0;

void ShowShellPrompt(int kind, uint32_t text) {
    ShowPrompt(kind, 0, StringRef(text).GetString());
}

SelectRequest ShellRequest(int32_t part, int16_t wanted, int16_t most) {
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kSolidKind, 3);
    request.partFlags = part;
    request.picksWanted = wanted;
    request.maxPicks = most;
    request.cursorId = kShellCursor;
    return request;
}

void DefineThicknessField() {
    const String label = StringRef(222).GetString();
    const double value = gFeatureDefaults.shellThickness;
    const uint8_t type = 11;
    DefinePromptField(1, &label, &value, &type, -1);
}

} // namespace

bool ShellCompanionMode() {
    return gShellCtrlMode;
}

// The face id goes with all four items, which ties a, b and c to their face.
void AddFaceItem(SolidEntity* solid, int32_t faceId, double a, double b, int16_t c) {
    SetSolidParam(solid, 9, faceId, faceId);
    SetSolidParam(solid, 4, faceId, a);
    SetSolidParam(solid, 3, faceId, b);
    SetSolidParam(solid, 10, faceId, c);
}

SolidEntity* MakeShellCompanion(SolidEntity* source, SolidEntity* shell) {
    auto* companion = new (std::nothrow) SolidEntity;
    if (!companion)
        return nullptr;
    companion->attributes.subtype = 246;
    CreateLink(source, companion, kCompanionLinkKind, 0, 1);
    CreateLink(shell, companion, kCompanionLinkKind, 0, 1);
    if (gDrawing)
        gDrawing->AddEntity(companion);
    if (companion->Regenerate() <= 0) {
        // The companion may already be in the drawing, so it is unlinked and marked erased, not
        // deleted. BuildShell ignores the null and keeps its shell.
        DetachAllLinks(companion, false, false);
        companion->attributes.erased = kErasedUndoable;
        return nullptr;
    }
    CopyBaseAttributes(source, companion);
    companion->RecordUndo(4, 0);
    return companion;
}

SolidEntity* BuildShell(SolidEntity* source, bool companion) {
    if (!source || !gSelection)
        return nullptr;
    auto* shell = new (std::nothrow) ShellSolid;
    if (!shell)
        return nullptr;
    // Link and subtype must be set before Regenerate: the rebuilder chooses its case by subtype
    // 230 and finds the source through this link kind.
    CreateLink(source, shell, kShellLinkKind, 0, 4);
    shell->attributes.subtype = 230;
    shell->paramValues[0] = gFeatureDefaults.shellThickness;
    ExpandSelectionEntries();
    for (int32_t i = 0; i < gSelection->recordCount; ++i) {
        const int32_t face = gSelection->Record(i).FirstItem();
        // A record with a negative first item adds no face; the shell is built even when no face
        // is added.
        if (face >= 0)
            AddFaceItem(shell, face, 0, 0, 0);
    }
    source->Display(0);
    if (gDrawing)
        gDrawing->AddEntity(shell);
    CopyBaseAttributes(source, shell);
    shell->attributes.ownerState = kOwnerConsumed;
    if (shell->Regenerate() <= 0 || !shell->body) {
        DetachAllLinks(shell, false, false);
        shell->attributes.erased = kErasedUndoable;
        source->Display(1);
        return nullptr;
    }
    shell->attributes.ownerState = kOwnerFree;
    // The group is opened only after a successful rebuild, so the failure return above leaves none
    // open.
    if (gUndoList)
        gUndoList->InitList(StringRef(1168).GetString().Text());
    CopyEntityAttributes(source, shell);
    shell->RecordUndo(4, 0);
    source->RecordUndo(6, 2);
    if (companion)
        MakeShellCompanion(source, shell);
    if (gUndoList)
        gUndoList->CloseList();
    shell->Display(1);
    return shell;
}

void ShellFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    // The sign is dropped, so -2.5 gives 2.5; a zero entry changes nothing and the remembered
    // thickness stays.
    const double thickness = std::fabs(texts[0].ToDouble());
    if (thickness <= 1e-6)
        return;
    gFeatureDefaults.shellThickness = thickness;
    // A nonzero flag stops here: the value is remembered, but the existing shell is not rebuilt.
    if (flag)
        return;
    DrawingEntity* entity = GetPromptEntity(1);
    if (!entity || entity->Kind() != kSolidKind)
        return;
    auto* shell = static_cast<SolidEntity*>(entity);
    shell->Display(4);
    if (gUndoList)
        gUndoList->InitList(StringRef(1183).GetString().Text());
    // Recorded before the parameter changes, so that the Undo after a failed rebuild has the old
    // thickness to return to.
    shell->RecordUndo(7, 0);
    if (gUndoList)
        gUndoList->CloseList();
    shell->paramValues[0] = thickness;
    if (shell->Regenerate() > 0)
        shell->Display(1);
    else if (gUndoList)
        gUndoList->Undo(1, 2);
}

int ShellCtrlHook(int flag) {
    const int32_t press = CtrlState();
    if (flag == 0 && (press == -1 || press == 0)) {
        gShellCtrlMode = false;
        ShowShellPrompt(4, gShellPickStage == 0 ? 4740 : 4741);
    } else if (press != gShellPressSeen) {
        // Remembering the value keeps further calls with the same press from showing the prompt
        // again.
        gShellPressSeen = press;
        gShellCtrlMode = true;
        ShowShellPrompt(4, gShellPickStage == 0 ? 1238 : 1239);
    }
    return 1;
}

void ShellCommand() {
    DefineThicknessField();
    SetPromptCallback(ShellFieldCallback);
    CtrlHookScope hook(ShellCtrlHook);
    gShellCtrlMode = false;
    SolidEntity* last = nullptr;
    while (gSelection) {
        gShellPickStage = 0;
        // Binds the field to the shell made last, so a typed thickness rebuilds it; an erased
        // shell is passed over.
        if (last && !last->IsErased())
            SetPromptEntity(last);
        SelectRequest solidPick = ShellRequest(32, 1, 1);
        ShowShellPrompt(1, 4740);
        if (gSelection->SelectCandidates(solidPick, 1) && gSelection->recordCount > 0) {
            // Read before the face pick, which reuses the selection's records.
            DrawingEntity* picked = gSelection->Record(0).entity;
            auto* source =
                picked && picked->Kind() == kSolidKind ? static_cast<SolidEntity*>(picked) : nullptr;
            SelectRequest facePick = ShellRequest(4, 0, 1000);
            gShellPickStage = 1;
            ShowShellPrompt(1, 4741);
            // Drops the solid's record, so that it is not taken for a picked face.
            gSelection->recordCount = 0;
            if (source && gSelection->SelectCandidates(facePick, 1) && gSelection->recordCount > 0)
                if (SolidEntity* shell = BuildShell(source, gShellCtrlMode))
                    last = shell;
        }
        if (gCommandState)
            break;
    }
    SetPromptCallback(nullptr);
    hook.Restore();
    SetSelectionMode(0);
}
