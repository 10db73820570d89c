// The entry of the profile commands by tool number, the values they share, the fill of a profile solid's
// fields on the prompt bar, the metric defaults, and the steps the commands have in common.
#include "Solids/ProfileCommands.h"

#include "Curves/ACurveEntity.h"
#include "Foundation/StringTable.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/ProfileCommandTools.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidEntity.h"
#include "UserIo/InputContext.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

// Dispatches a tool number to its command and supplies the steps around it. A typed change of a
// solid goes through RecordProfileChange, then the caller's new values, then FinishProfileChange,
// which rebuilds the solid or undoes the recorded group, so that order must hold. The commands and
// the field callbacks meet in shared state: gProfileValues for the numbers, gEditedProfileSolid
// for the solid being edited, and gCommandState, through which a callback reports a solid it has
// built.
ProfileCommandValues gProfileValues;
SolidEntity* gEditedProfileSolid = nullptr;

namespace {

// The direction sits at indices 4 to 6 of the values; index 0 holds the distance and index 1 the
// draft angle.
Vec3 ProfileSweepDirection(const SolidEntity* solid) {
    return {solid->paramValues[4], solid->paramValues[5], solid->paramValues[6]};
}

} // namespace

void OpenProfileUndo(uint32_t text) {
    if (gUndoList)
        gUndoList->InitList(StringRef(text).GetString().Text());
}

void CloseProfileUndo() {
    if (gUndoList)
        gUndoList->CloseList();
}

// Call this before writing any new value: what is recorded here is what a failed
// FinishProfileChange goes back to.
void RecordProfileChange(SolidEntity* solid, uint32_t text) {
    solid->Display(4);
    OpenProfileUndo(text);
    solid->RecordUndo(7, 0);
    CloseProfileUndo();
}

bool AskProfileTwoPoints(uint32_t prompt, Vec3 points[2]) {
    ShowPrompt(1, 0, StringRef(prompt).GetString());
    InputContext input(2, 2);
    input.Run(1);
    if (gCommandState || input.count < 2 || !input.points)
        return false;
    // Copied only after the check, so a false return leaves the caller's points as they were.
    points[0] = input.points[0];
    points[1] = input.points[1];
    return true;
}

SolidEntity* LiveProfileSolid(SolidEntity*& solid, int subtype) {
    return LiveEditedSolid(solid, subtype, subtype);
}

SolidEntity* PromptProfileSolid(int subtype) {
    DrawingEntity* attached = GetPromptEntity(1);
    if (attached && attached->Kind() == kSolidKind && attached->attributes.subtype == subtype &&
        !attached->IsErased())
        return static_cast<SolidEntity*>(attached);
    return nullptr;
}

// A positive result alone is not enough here; the solid must also hold a body.
bool BuildProfileSolid(SolidEntity* solid) {
    return solid->Regenerate() > 0 && solid->body;
}

void DropProfileSolid(SolidEntity* solid) {
    // The solid is unlinked and flagged but not deleted, so the caller's pointer still refers to
    // an existing object.
    DetachAllLinks(solid, false, false);
    solid->attributes.erased = kErasedUndoable;
}

bool FinishProfileChange(SolidEntity* solid, int displayMode) {
    bool built = solid->Regenerate() > 0;
    // A solid owned by another (a cut-out's base, say) is rebuilt with everything made from it.
    if (built && solid->attributes.ownerState != kOwnerFree)
        built = RegenerateDrawing(0) != 0;
    if (built) {
        solid->Display(displayMode);
        return true;
    }
    // Relies on the group from RecordProfileChange being the latest one; an undo group opened in
    // between would be taken back in its place.
    if (gUndoList)
        gUndoList->Undo(1, 2);
    return false;
}

SolidEntity* AdoptSolidFromFields() {
    if (gCommandState != kProfileSolidFromFields || !gDrawing || !gDrawing->tail)
        return nullptr;
    // Cleared even when the last entity turns out not to be a solid; the caller then gets null
    // with the state already 0.
    gCommandState = 0;
    DrawingEntity* last = gDrawing->tail->entity;
    return last && last->Kind() == kSolidKind ? static_cast<SolidEntity*>(last) : nullptr;
}

bool NextProfileTurn(SolidEntity*& last) {
    DeselectProfilePicks();
    // Adoption has to come before the test of the command state, because kProfileSolidFromFields
    // is itself nonzero. With state 66 and a solid last in the drawing, the state becomes 0 and
    // the mode goes on; any other nonzero state is left alone and ends it.
    if (SolidEntity* built = AdoptSolidFromFields()) {
        last = built;
        return true;
    }
    return !gCommandState;
}

void DeselectProfilePicks() {
    if (gSelection)
        gSelection->DeselectAll(true);
}

void DefineProfileFields(int count, const uint32_t* labels, const double* values, const uint8_t* types) {
    String texts[2 * kPromptFields];
    for (int i = 0; i < count && i < kPromptFields; ++i)
        texts[i] = StringRef(labels[i]).GetString();
    DefinePromptField(count, texts, values, types, -1);
}

void ExtrudeProfiles(int16_t tool) {
    // Cleared for every tool number, so that a new command does not start with the solid edited
    // before it.
    gEditedProfileSolid = nullptr;
    switch (tool) {
    case 8:
        RevolveCommand();
        break;
    case 9:
        ExtrudeCommand();
        break;
    case 10:
        ExtrudePathCommand();
        break;
    case 11:
        PipeCommand();
        break;
    case 12:
        LoftCommand();
        break;
    case 15:
        TwoRailSweepCommand();
        break;
    case 21:
        CutoutCommand();
        break;
    case 22:
        ProtrudeCommand();
        break;
    case 31:
        BranchCommand();
        break;
    case 40:
        ThinWallExtrudeCommand();
        break;
    case 41:
        ThickenCommand();
        break;
    default:
        WaitForCommand();
        break;
    }
}

void InitProfileCommandDefaults() {
    if (!PreferredUnitIsMetric())
        return;
    ProfileCommandValues& v = gProfileValues;
    v.pipeRadius = PreferredUnitDefault(10, v.pipeRadius);
    // Changed together with the distance below: both start at 1.0, and with x and y at 0 the
    // vector's length has to agree with the distance.
    v.extrusionVector.z = PreferredUnitDefault(10, v.extrusionVector.z);
    v.extrusionDistance = PreferredUnitDefault(10, v.extrusionDistance);
    v.thickenThickness = PreferredUnitDefault(10, v.thickenThickness);
    v.thinWallThickness = PreferredUnitDefault(10, v.thinWallThickness);
}

void FillProfileSolidFields(SolidEntity* solid) {
    if (!solid)
        return;
    PromptFieldCallback callback = nullptr;
    int focus = 0;
    switch (solid->attributes.subtype) {
    case 1:
        DefineRevolveFields(solid);
        callback = RevolveFieldCallback;
        break;
    // These three subtypes share the same fields and stored values; only the callback differs,
    // subtype 4 having its own.
    case 4:
    case 218:
    case 219: {
        // The vector passed below carries no draft angle, so the solid's own angle is put into the
        // shared values first.
        gProfileValues.draftAngle = solid->paramValues[1];
        gProfileValues.extrusionDistance = solid->paramValues[0];
        Vec3 along;
        // Direction and distance are stored apart but shown as one vector: direction (0, 0, 1)
        // with distance 2.5 gives (0, 0, 2.5).
        DefineExtrudeFields(ScaleToLength(along, ProfileSweepDirection(solid), solid->paramValues[0]));
        callback = solid->attributes.subtype == 4 ? ExtrudeFieldCallback : ProtrusionFieldCallback;
        focus = 3;
        break;
    }
    case 217:
        DefinePipeFields(solid);
        callback = PipeFieldCallback;
        break;
    default:
        // Other subtypes leave before anything is attached, so the prompt bar and
        // gEditedProfileSolid stay as they were.
        return;
    }
    // The fields' callbacks change the solid on the bar.
    AttachPromptEntity(solid);
    SetPromptCallback(callback);
    SetActivePromptField(focus);
    gEditedProfileSolid = solid;
}

DrawingEntity* MakeEdgeCurveEntity(DrawingEntity* owner, int32_t edgeId) {
    ACurveEntity* curve = MakeBodyEdgeCurve(owner, edgeId);
    // A null curve is passed on to the caller, who has to test for it.
    if (curve)
        curve->attributes.ownerState = kOwnerConsumed;
    return curve;
}
