// The extrude command "solidcrv_extrude": its four modes (along the profile by the typed vector, along a
// direction of two points, up to a body, to both sides), its prompt-bar fields, and the extrusion built
// from the selection when the fields are committed.
#include "Solids/ProfileCommands.h"

#include "Curves/HelpContext.h"
#include "Foundation/StringTable.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/ProfileCommandTools.h"
#include "Solids/ProfilePick.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "UserIo/PointInput.h"

#include <new>

namespace {

// Turns picked or selected profiles into extruded solids, and lets typed values change the last
// one. ExtrudeCommand dispatches on the option menu; ExtrudeMode picks a profile, settles the
// vector and hands a solid from MakeExtrusionSolid to FinishExtrusion. Typed values arrive through
// ExtrudeFieldCallback, which changes an existing solid or, while a mode is running, builds one
// with ExtrudeFromSelection. gProfileValues carries the vector, distance and draft angle between
// these paths. A profile that ends in no solid has to be given to DiscardProfile by whoever holds
// it.
constexpr int kExtrudedSolidSubtype = 4;
constexpr int kExtrusionLink = 31;
constexpr int16_t kFirstSideMode = 1;

uint32_t ExtrudePrompt(int16_t mode) {
    switch (mode) {
    case 2:
        return StringNo(1035);
    case 3:
        return StringNo(5218);
    case 4:
        return StringNo(5219);
    // Mode 1 lands here, as does an unexpected mode.
    default:
        return StringNo(5217);
    }
}

// The target body of mode 3: a solid or surface, or none when nothing was picked.
DrawingEntity* PickExtrusionTarget() {
    if (!gSelection)
        return nullptr;
    // The request is a copy, so widening its kinds for this pick leaves the selection's default
    // request alone.
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kSolidKind, 3);
    KindMask::Change(request.kindMask, 15, 1);
    ShowPrompt(1, 0, StringRef(StringNo(4747)).GetString());
    SetHelpContext(287);
    if (gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0)
        return gSelection->Record(0).entity;
    return nullptr;
}

// The profile's creation goes into the solid's undo group: undone, the extrusion takes its profile along.
void RecordProfileCreation(DrawingEntity* profile) {
    if (!profile)
        return;
    if (profile->Kind() == kSolidKind) {
        profile->Display(0);
        // A container solid is hidden like the others but gets no undo record of its own.
        if (profile->attributes.subtype != kContainerSubtype)
            profile->RecordUndo(6, 2);
    } else if (profile->Kind() != kTextKind) {
        profile->RecordUndo(4, 0);
    }
}

} // namespace

void SetExtrusionDirection(SolidEntity* solid, const Vec3& vector) {
    Vec3 unit;
    // A copy is normalized, so the caller's vector keeps its length, which is stored separately as
    // the distance.
    Vec3(vector).Normalize(unit);
    solid->paramValues[4] = unit.x;
    solid->paramValues[5] = unit.y;
    solid->paramValues[6] = unit.z;
}

SolidEntity* MakeExtrusionSolid(int32_t faceId, const Vec3& vector) {
    auto* solid = new (std::nothrow) SolidEntity;
    if (!solid)
        return nullptr;
    solid->attributes.subtype = kExtrudedSolidSubtype;
    // Parameter 0 is the distance, 1 the draft angle and 4 to 6 the unit direction. A vector of
    // (0, 3, 4) gives a distance of 5 and a direction of (0, 0.6, 0.8).
    solid->paramValues[0] = vector.Length();
    solid->paramValues[1] = gProfileValues.draftAngle;
    solid->refId1 = faceId;
    SetExtrusionDirection(solid, vector);
    return solid;
}

// Takes over both the solid and the profile. On false both have already been dropped, so the
// caller must neither use the solid again nor discard the profile a second time.
bool FinishExtrusion(SolidEntity* solid, DrawingEntity* profile, DrawingEntity* target, const Vec3& vector,
                     int16_t) {
    // BuildProfileSolid is given nothing but the solid, so the profile and the target have to be
    // linked to it beforehand.
    CreateLink(profile, solid, kExtrusionLink, 0, 1);
    if (target)
        CreateLink(target, solid, kExtrusionLink, 0, 1);
    if (gDrawing)
        gDrawing->AddEntity(solid);
    if (!BuildProfileSolid(solid)) {
        DropProfileSolid(solid);
        DiscardProfile(profile);
        return false;
    }
    // The undo group is opened after the build has succeeded, so a failed extrusion leaves no
    // empty step behind.
    OpenProfileUndo(StringNo(1031));
    solid->RecordUndo(4, 0);
    RecordProfileCreation(profile);
    solid->Display(1);
    CloseProfileUndo();
    DefineExtrudeFields(vector);
    return true;
}

void DefineExtrudeFields(const Vec3& vector) {
    ProfileCommandValues& v = gProfileValues;
    // Besides showing the values, this stores the vector and its length, so the next extrusion
    // starts from them.
    v.extrusionVector = vector;
    v.extrusionDistance = vector.Length();
    static const uint32_t kLabels[5] = {StringNo(150), StringNo(151), StringNo(152), StringNo(236),
                                        StringNo(1030)};
    static const uint8_t kTypes[5] = {8, 9, 10, kFieldLength, kFieldAngle};
    const double values[5] = {vector.x, vector.y, vector.z, v.extrusionDistance, v.draftAngle};
    DefineProfileFields(5, kLabels, values, kTypes);
}

void ExtrudeCommand() {
    ProfileCommandValues& v = gProfileValues;
    DefineExtrudeFields(v.extrusionVector);
    SetActivePromptField(3);
    SetPromptCallback(ExtrudeFieldCallback);
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"solidcrv_extrude");
        bar->AddOptionMenu(1, 2, 56, StringRef(StringNo(1044)).GetString().Text());
        bar->ActivateSubTools(nullptr);
    }
    // Without a quick bar the loop watches gCommandState itself and runs mode 1, since there is no
    // menu to read a choice from.
    while (!(bar ? bar->CheckInterrupt() : gCommandState)) {
        const int16_t choice = bar ? GetPromptFieldChoice(0) : 1;
        if (choice >= 1 && choice <= 4)
            ExtrudeMode(choice);
        else if (choice == 5)
            ThinWallExtrudeCommand();
        else
            WaitForCommand();
    }
    if (bar)
        bar->EndCommand();
}

void ExtrudeMode(int16_t mode) {
    ProfileCommandValues& v = gProfileValues;
    DefineExtrudeFields(v.extrusionVector);
    SetActivePromptField(3);
    SetPromptCallback(ExtrudeFieldCallback);
    v.commandActive = true;
    SolidEntity* last = nullptr;
    // The loop below needs a selection, so this waits until there is one or until a command state
    // ends the wait.
    while (!gSelection && !gCommandState)
        WaitForCommand();
    for (; gSelection;) {
        ShowPrompt(1, 0, StringRef(ExtrudePrompt(mode)).GetString());
        // last is null on the first turn and after a failed build, and it is checked again each
        // turn before its values are put into the fields.
        if (LiveProfileSolid(last, kExtrudedSolidSubtype)) {
            FillProfileSolidFields(last);
            SetPromptEntity(last);
        }
        DrawingEntity* profile = nullptr;
        int32_t faceId = 0;
        SelectRequest request = gSelection->defaultRequest;
        SetHelpContext(287);
        if (PickProfile(request, &profile, &faceId, true)) {
            DrawingEntity* first = gSelection->recordCount > 0 ? gSelection->Record(0).entity : nullptr;
            if (!CheckDraftFace(first, faceId)) {
                // The face sheet of a refused face is no one's profile.
                DiscardProfile(profile);
            } else {
                LinkProfileCurves(profile, nullptr);
                // Typed values no longer change the last solid once the next profile is picked.
                AttachPromptEntity(nullptr);
                Vec3 vector = v.extrusionVector;
                bool asked = true;
                // Modes 2 and 3 take the vector from two points: (1, 1, 0) and (1, 1, 5) give (0,
                // 0, 5), a distance of 5. Modes 1 and 4 keep the typed vector.
                if (mode == 2 || mode == 3) {
                    SetHelpContext(288);
                    Vec3 points[2];
                    asked = AskProfileTwoPoints(StringNo(1036), points);
                    SetHelpContext(1);
                    vector = points[1] - points[0];
                }
                DrawingEntity* target = nullptr;
                // The target is asked for after the points, and not at all once the user has
                // broken off.
                if (asked && mode == 3 && !gCommandState)
                    target = PickExtrusionTarget();
                if (!asked || gCommandState) {
                    DiscardProfile(profile);
                } else if (CheckExtrudeDirection(profile, vector, mode)) {
                    SolidEntity* solid = MakeExtrusionSolid(faceId, vector);
                    v.extrusionDistance = vector.Length();
                    if (solid) {
                        // These option words are set before FinishExtrusion, because the solid is
                        // built inside that call.
                        solid->optionWords[1] = mode;
                        solid->paramValues[0] = vector.Length();
                        solid->optionWords[0] = kFirstSideMode;
                        // No discard is needed on failure here, as FinishExtrusion has already
                        // done it.
                        last = FinishExtrusion(solid, profile, target, vector, mode) ? solid : nullptr;
                    } else {
                        DiscardProfile(profile);
                    }
                } else {
                    DiscardProfile(profile);
                }
            }
        }
        if (!NextProfileTurn(last))
            break;
    }
    // Once this is cleared, values typed later can still change a solid but no longer build one
    // from the selection.
    v.commandActive = false;
    SetPromptCallback(nullptr);
    SetSelectionMode(0);
}

void ExtrudeFieldCallback(const String* texts, const uint8_t*, uint8_t lastFocused, int16_t flag) {
    static const int kSubtypes[1] = {kExtrudedSolidSubtype};
    ChangeExtrusionFromFields(texts, lastFocused, flag, kSubtypes, 1, StringNo(1034), true);
}

void ChangeExtrusionFromFields(const String* texts, uint8_t lastFocused, int16_t flag, const int* subtypes,
                               int subtypeCount, uint32_t changeText, bool buildFromSelection) {
    ProfileCommandValues& v = gProfileValues;
    const Vec3 vector{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    const double distance = texts[3].ToDouble();
    v.extrusionVector = vector;
    v.draftAngle = texts[4].ToDouble();
    // A zero vector has no direction to extrude along. A zero distance is refused when its own
    // field was the last one focused; after a change to a vector field the length of the vector is
    // used instead.
    if ((vector.x == 0 && vector.y == 0 && vector.z == 0) || (lastFocused == 3 && distance == 0) ||
        v.draftAngle == 90) {
        SYS_Beep();
        return;
    }
    if (flag != 0)
        return;
    // Only a solid of the command's subtypes takes these values: the bar may still hold a solid another
    // command left there.
    SolidEntity* edited = nullptr;
    for (int i = 0; i < subtypeCount && !edited; ++i) {
        // A local copy is passed, so gEditedProfileSolid stays as it is while the remaining
        // subtypes are tried.
        SolidEntity* kept = gEditedProfileSolid;
        edited = LiveProfileSolid(kept, subtypes[i]);
    }
    // The remembered solid matched none of the subtypes, so it is forgotten before the solid
    // attached to the prompt is tried.
    if (!edited)
        gEditedProfileSolid = nullptr;
    for (int i = 0; i < subtypeCount && !edited; ++i)
        edited = PromptProfileSolid(subtypes[i]);
    // Fields 3 and 4 are the distance and the draft angle. With a vector of (0, 0, 10) and a
    // distance of 25, leaving either of them gives 25, while leaving a vector field gives 10.
    const double d = lastFocused == 3 || lastFocused == 4 ? distance : vector.Length();
    if (!edited) {
        if (buildFromSelection && v.commandActive) {
            v.extrusionDistance = d;
            ExtrudeFromSelection();
        }
        return;
    }
    // The change is recorded before the parameters are overwritten, so that the old values are the
    // ones recorded.
    RecordProfileChange(edited, changeText);
    v.extrusionDistance = d;
    edited->paramValues[0] = d;
    edited->paramValues[1] = v.draftAngle;
    SetExtrusionDirection(edited, vector);
    if (FinishProfileChange(edited, 5)) {
        Vec3 unit, along;
        Vec3(vector).Normalize(unit);
        // The vector is stretched to the distance used, so the fields agree: (0, 0, 10) with 25 is
        // shown as (0, 0, 25).
        DefineExtrudeFields(ScaleToLength(along, unit, d));
    }
}

// The path for typed values without a solid to change. It follows the same order as
// FinishExtrusion, but takes its profile from entities already selected.
void ExtrudeFromSelection() {
    if (CountSelectedEntities(1) == 0)
        return;
    DrawingEntity* profile = nullptr;
    int32_t faceId = 0;
    if (!BuildProfileFromSelection(&profile, &faceId, false))
        return;
    ProfileCommandValues& v = gProfileValues;
    Vec3 vector;
    // The typed vector gives the direction and the stored distance the length, so the two need not
    // match on entry.
    ScaleToLength(vector, v.extrusionVector, v.extrusionDistance);
    SolidEntity* solid = MakeExtrusionSolid(0, vector);
    if (!solid) {
        DiscardProfile(profile);
        return;
    }
    solid->optionWords[0] = kFirstSideMode;
    CreateLink(profile, solid, kExtrusionLink, 0, 1);
    if (gDrawing)
        gDrawing->AddEntity(solid);
    if (!BuildProfileSolid(solid)) {
        DropProfileSolid(solid);
        DiscardProfile(profile);
        return;
    }
    LinkProfileCurves(profile, nullptr);
    OpenProfileUndo(StringNo(1031));
    solid->RecordUndo(4, 0);
    if (profile->Kind() != kTextKind)
        profile->RecordUndo(4, 0);
    solid->Display(1);
    CloseProfileUndo();
    DefineExtrudeFields(vector);
    SetPromptEntity(solid);
    // This state tells the picking code, which was waiting while the fields were committed, that a
    // solid has been built without it.
    gCommandState = kProfileSolidFromFields;
}
