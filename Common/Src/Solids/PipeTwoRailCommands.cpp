// The pipe command (a tube of two diameters along picked curves) and the two-rail sweep (a closed profile
// carried along two rails, scaled between them, along the rail-to-rail direction only while Ctrl is held).
#include "Solids/ProfileCommands.h"

#include "Curves/HelpContext.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/ProfileChain.h"
#include "Solids/ProfileCommandTools.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidEntity.h"
#include "UserIo/PointInput.h"

#include <cmath>
#include <new>
#include <vector>

namespace {

constexpr int kPipeSubtype = 217;
constexpr int kTwoRailSubtype = 245;
constexpr int kPipeLink = 58;
constexpr int kTwoRailInputLink = 116;

// Which pick of the two-rail sweep runs (0 the profile, 1 and 2 the rails), whether Ctrl is held, and the
// Ctrl press the hook saw last.
int16_t gTwoRailStage = 0;
int16_t gTwoRailCtrl = 0;
int32_t gTwoRailCtrlSeen = 0;

void ShowTwoRailPrompt(bool withCtrl) {
    static const uint32_t kPlain[3] = {StringNo(4683), StringNo(4684), StringNo(4685)};
    static const uint32_t kCtrl[3] = {StringNo(4691), StringNo(4692), StringNo(4693)};
    const int stage = gTwoRailStage >= 0 && gTwoRailStage <= 2 ? gTwoRailStage : 0;
    ShowPrompt(1, 0, StringRef(withCtrl ? kCtrl[stage] : kPlain[stage]).GetString());
}

// The first entity of a two-rail pick; a surface stands for the curve of its picked edge, made here and
// noted in `made` so that it reaches the drawing only with a sweep that uses it.
DrawingEntity* TwoRailPick(std::vector<DrawingEntity*>& made) {
    if (gSelection->recordCount < 1)
        return nullptr;
    const PickRecord& record = gSelection->Record(0);
    DrawingEntity* entity = record.entity;
    if (entity && entity->Kind() == kSurfaceKind && record.pickKind == kPickEdge &&
        record.FirstItem() != -1) {
        if (DrawingEntity* curve = MakeEdgeCurveEntity(entity, record.FirstItem())) {
            made.push_back(curve);
            return curve;
        }
    }
    return entity;
}

// Edge curves made for picks that built no sweep: they never reached the drawing.
void DeleteUnusedEdgeCurves(std::vector<DrawingEntity*>& made) {
    for (DrawingEntity* curve : made) {
        DetachAllLinks(curve, false, false);
        delete curve;
    }
    made.clear();
}

bool PickTwoRailInputs(SelectRequest& request, DynArray* profiles, DrawingEntity** rail1,
                       DrawingEntity** rail2, std::vector<DrawingEntity*>& made) {
    *rail1 = *rail2 = nullptr;
    request.picksWanted = 1;
    KindMask::Change(request.kindMask, 1, 3);
    KindMask::Change(request.kindMask, kGroupKind, 1);
    KindMask::Change(request.kindMask, kPointKind, 2);
    KindMask::Change(request.kindMask, kSurfaceKind, 1);
    // A surface gives the edge under the cursor.
    request.partFlags = 2;
    gTwoRailStage = 0;
    ShowTwoRailPrompt(false);
    if (!gSelection->SelectCandidates(request, 1) || gSelection->recordCount < 1)
        return false;
    DrawingEntity* first = TwoRailPick(made);
    profiles->Append(first);
    for (int32_t i = 1; i < gSelection->recordCount; ++i)
        if (DrawingEntity* entity = gSelection->Record(i).entity)
            profiles->Append(entity);
    if (!CheckTwoRailProfileClosed(profiles))
        return false;
    KindMask::Change(request.kindMask, kGroupKind, 2);
    gTwoRailStage = 1;
    ShowTwoRailPrompt(gTwoRailCtrl != 0);
    if (!gSelection->SelectCandidates(request, 1) || gSelection->recordCount < 1)
        return false;
    *rail1 = TwoRailPick(made);
    if (!*rail1)
        return false;
    gTwoRailStage = 2;
    ShowTwoRailPrompt(gTwoRailCtrl != 0);
    if (gSelection->SelectCandidates(request, 1))
        *rail2 = TwoRailPick(made);
    return first && *rail1 && *rail2;
}

} // namespace

void DefinePipeFields(SolidEntity* pipe) {
    ProfileCommandValues& v = gProfileValues;
    if (pipe) {
        v.pipeRadius = pipe->paramValues[0];
        v.pipeInnerRadius = pipe->paramValues[1];
    }
    static const uint32_t kLabels[2] = {StringNo(1014), StringNo(1015)};
    static const uint8_t kTypes[2] = {kFieldLength, kFieldLength};
    const double values[2] = {2 * v.pipeRadius, 2 * v.pipeInnerRadius};
    DefineProfileFields(2, kLabels, values, kTypes);
}

void PipeCommand() {
    ProfileCommandValues& v = gProfileValues;
    if (v.pipeFirstUse) {
        v.pipeFirstUse = false;
        if (PreferredUnitIsMetric())
            v.pipeRadius = PreferredUnitDefault(5, v.pipeRadius);
    }
    DefinePipeFields(nullptr);
    SetPromptCallback(PipeFieldCallback);
    SetHelpContext(299);
    SolidEntity* last = nullptr;
    while (!gSelection && !gCommandState)
        WaitForCommand();
    while (gSelection && !gCommandState) {
        ShowPrompt(1, 0, StringRef(StringNo(1016)).GetString());
        if (LiveProfileSolid(last, kPipeSubtype))
            SetPromptEntity(last);
        SelectRequest request = gSelection->defaultRequest;
        KindMask::Change(request.kindMask, 1, 3);
        KindMask::Change(request.kindMask, kGroupKind, 1);
        if (!gSelection->SelectCandidates(request, 1))
            continue;
        auto* solid = new (std::nothrow) SolidEntity;
        if (!solid)
            continue;
        solid->attributes.subtype = kPipeSubtype;
        solid->paramValues[0] = v.pipeRadius;
        solid->paramValues[1] = v.pipeInnerRadius;
        for (int32_t i = 0; i < gSelection->recordCount; ++i)
            if (DrawingEntity* path = gSelection->Record(i).entity)
                CreateLink(path, solid, kPipeLink, 0, 1);
        DeselectProfilePicks();
        if (gDrawing)
            gDrawing->AddEntity(solid);
        if (!BuildProfileSolid(solid)) {
            DropProfileSolid(solid);
            last = nullptr;
            continue;
        }
        OpenProfileUndo(StringNo(1017));
        solid->RecordUndo(4, 0);
        solid->Display(1);
        CloseProfileUndo();
        last = solid;
    }
    DeselectProfilePicks();
    SetPromptCallback(nullptr);
    SetSelectionMode(0);
}

void PipeFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    ProfileCommandValues& v = gProfileValues;
    v.pipeRadius = std::fabs(texts[0].ToDouble()) / 2;
    v.pipeInnerRadius = std::fabs(texts[1].ToDouble()) / 2;
    if (flag != 0)
        return;
    SolidEntity* pipe = LiveProfileSolid(gEditedProfileSolid, kPipeSubtype);
    if (!pipe)
        pipe = PromptProfileSolid(kPipeSubtype);
    if (!pipe)
        return;
    if (!(v.pipeRadius > v.pipeInnerRadius)) {
        ShowMessageBox(3, StringRef(StringNo(5019)).GetString(), StringRef(StringNo(5020)).GetString());
        return;
    }
    RecordProfileChange(pipe, StringNo(1013));
    pipe->paramValues[0] = v.pipeRadius;
    pipe->paramValues[1] = v.pipeInnerRadius;
    FinishProfileChange(pipe, 1);
}

void TwoRailSweepCommand() {
    SetHelpContext(291);
    CtrlHookScope ctrlHook(TwoRailCtrlHook);
    gTwoRailCtrl = 0;
    while (!gSelection && !gCommandState)
        WaitForCommand();
    while (gSelection && !gCommandState) {
        DynArray profiles;
        DrawingEntity* rail1 = nullptr;
        DrawingEntity* rail2 = nullptr;
        std::vector<DrawingEntity*> made;
        SelectRequest request = gSelection->defaultRequest;
        if (!PickTwoRailInputs(request, &profiles, &rail1, &rail2, made)) {
            DeleteUnusedEdgeCurves(made);
            continue;
        }
        DeselectProfilePicks();
        auto* solid = new (std::nothrow) SolidEntity;
        if (!solid) {
            DeleteUnusedEdgeCurves(made);
            continue;
        }
        solid->attributes.subtype = kTwoRailSubtype;
        solid->optionWords[1] = gTwoRailCtrl;
        CreateLink(rail1, solid, kTwoRailInputLink, 0, 1);
        CreateLink(rail2, solid, kTwoRailInputLink, 0, 1);
        for (int i = 0; i < profiles.GetCount(); ++i)
            CreateLink(static_cast<DrawingEntity*>(profiles.At(i)), solid, kTwoRailInputLink, 0, 1);
        if (!BuildProfileSolid(solid)) {
            DetachAllLinks(solid, false, false);
            delete solid;
            DeleteUnusedEdgeCurves(made);
            continue;
        }
        if (gDrawing)
            gDrawing->AddEntity(solid);
        gSelection->SelectEntity(solid, false, 1, true);
        OpenProfileUndo(StringNo(1444));
        solid->RecordUndo(4, 0);
        // Every edge curve the sweep is made of joins the drawing with it, so that the saved sweep finds
        // its inputs again.
        for (DrawingEntity* curve : made) {
            if (gDrawing)
                gDrawing->AddEntity(curve);
            curve->RecordUndo(4, 0);
        }
        CloseProfileUndo();
    }
    ctrlHook.Restore();
    SetSelectionMode(0);
}

bool CheckTwoRailProfileClosed(const DynArray* profiles) {
    if (CheckProfileClosed(profiles, true))
        return true;
    ShowMessageBox(1, StringRef(StringNo(4694)).GetString(), StringRef(StringNo(4695)).GetString());
    return false;
}

int TwoRailCtrlHook(int key) {
    const int32_t stamp = gAppState ? gAppState->ctrlTime : 0;
    if ((key != 0 || stamp != -1) && stamp != 0) {
        if (stamp != gTwoRailCtrlSeen) {
            ShowTwoRailPrompt(true);
            gTwoRailCtrlSeen = stamp;
            gTwoRailCtrl = 1;
        }
    } else {
        ShowTwoRailPrompt(false);
        gTwoRailCtrl = 0;
    }
    return 0;
}
