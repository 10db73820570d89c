// The cut-out, protrusion, thicken, loft and branch commands that the Solid Profiles and Solid Utils
// palettes start through ExtrudeProfiles.
#include "Solids/ProfileFeatureCommands.h"

#include "Curves/HelpContext.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/CommandState.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/PrimitiveInput.h"
#include "Solids/ProfileCommandTools.h"
#include "Solids/ProfileCommands.h"
#include "Solids/ProfilePick.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceSkinSections.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"

#include <new>

// Runs five interactive commands that turn picked entities into a feature solid. A command loops
// over its picks and hands them to a Make function, which creates a SolidEntity of the right
// subtype, links the inputs to it and calls Regenerate to build the body. Undo is recorded after a
// body exists, so a failed build leaves no undo group behind. Values from the prompt fields reach
// the next solid through gProfileValues and gLoftValue, and with flag 0 the field callbacks also
// rebuild the solid the prompt currently refers to. The inputs must be linked before Regenerate,
// and a failed solid must be unlinked again.
bool gCutoutKeepBase = false;
// A new loft gets this number in both paramValues[0] and paramValues[1]. The field callback reads
// it back from slot 0 after rebuilding.
double gLoftValue = 1.0;

namespace {

// Subtypes end up in attributes.subtype through a uint8_t cast, so a new one has to stay at 255 or
// below. They also tell the field code what the parameter slots of a solid mean.
constexpr int kCutoutSubtype = 218;
constexpr int kProtrusionSubtype = 219;
constexpr int kThickenSubtype = 242;
constexpr int kLoftSubtype = 226;
constexpr int kBranchSubtype = 55;
// The loft has two link kinds, which keeps its guide curves distinct from the two entities whose
// faces it joins.
constexpr int kCutoutLink = 59;
constexpr int kProtrusionLink = 60;
constexpr int kThickenLink = 89;
constexpr int kLoftLink = 101;
constexpr int kLoftGuideLink = 109;
constexpr int kBranchLink = 119;
constexpr int16_t kProfileFeatureSide = 4;
constexpr int16_t kKeptBaseMode = 10;
// Size of the list array in BranchCommand. A branch choice must stay below it, because choice + 1
// lists are used.
constexpr int kMostBranches = 6;

// The last Ctrl state that CutoutCtrlHook acted on, kept so that one press is not handled twice.
int32_t gCutoutPressSeen = 0;

DrawingEntity* FeatureInputAt(DynArray* list, int32_t i) {
    return static_cast<DrawingEntity*>(list->At(i));
}

// A pick of one solid.
SelectRequest SolidsOnlyRequest() {
    // Works on a copy, so the selection's default request keeps its own mask and counts.
    // gSelection must not be null here; the callers test it first.
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kSolidKind, 3);
    request.picksWanted = 1;
    return request;
}

// The profile of a cut-out, and the protrusion's base, may be fenced from up to 1000 entities.
constexpr int16_t kMostProfilePicks = 1000;

DrawingEntity* FirstSelected() {
    return gSelection && gSelection->recordCount > 0 ? gSelection->Record(0).entity : nullptr;
}

// A feature that got no body: unlinked and erased, kept for undo as a purge takes it.
void DropFeature(SolidEntity* solid) {
    // The links go first, so that no input stays tied to a solid without a body. The entity is
    // marked and not deleted because the drawing's list may already hold it.
    DetachAllLinks(solid, false, false);
    solid->attributes.erased = kErasedUndoable;
}

// The profile extruded into or out of the base: the solid of the subtype linked and built. Null, the base
// drawn again, when no body was made.
SolidEntity* BuildProfileFeature(int subtype, DrawingEntity* base, const Vec3& vector, DrawingEntity* profile,
                                 bool keep, int32_t faceId) {
    // Nothing has been touched yet when the allocation fails, so null can be returned without
    // cleaning up.
    auto* solid = new (std::nothrow) SolidEntity;
    if (!solid)
        return nullptr;
    solid->attributes.subtype = uint8_t(subtype);
    const int kind = subtype == kCutoutSubtype ? kCutoutLink : kProtrusionLink;
    // The last argument is 4 for a base that the feature consumes and 1 for one that stays. The
    // profile gets 1 in both cases.
    CreateLink(base, solid, kind, 0, keep ? 1 : 4);
    CreateLink(profile, solid, kind, 0, 1);
    // The base is taken off the screen before the build, which is why the failure path below has
    // to draw it again.
    base->Display(0);
    // Slot 0 holds the distance, slot 1 the draft angle, and slots 4 to 6 the direction that is
    // read back below. A vector of (0, 0, 5) stores a distance of 5.
    solid->paramValues[0] = vector.Length();
    solid->paramValues[1] = gProfileValues.draftAngle;
    SetExtrusionDirection(solid, vector);
    solid->optionWords[0] = kProfileFeatureSide;
    if (keep)
        solid->optionWords[1] = kKeptBaseMode;
    if (subtype == kProtrusionSubtype)
        solid->refId1 = faceId;
    if (gDrawing)
        gDrawing->AddEntity(solid);
    // A positive result alone is not enough: the body must exist too. The test comes before the
    // undo group is opened, so the failure path has no group to close.
    if (solid->Regenerate() <= 0 || !solid->body) {
        base->Display(1);
        DropFeature(solid);
        return nullptr;
    }
    OpenProfileUndo(subtype == kCutoutSubtype ? 1050 : 1049);
    // A kept base is left out of the undo group because it does not change. A consumed one is
    // recorded beside the new solid, so one undo step covers both.
    if (keep) {
        CopyEntityProperties(base, solid);
    } else {
        CopyEntityAttributes(base, solid);
        base->RecordUndo(6, 2);
    }
    solid->RecordUndo(4, 0);
    CloseProfileUndo();
    solid->ForEachLinkedItem();
    solid->Display(1);
    if (base->Kind() == kSolidKind)
        static_cast<SolidEntity*>(base)->FreeFacets();
    // The values are read back from the solid, not from the arguments, so the prompt fields show
    // what the regeneration left there. With a distance of 5 along Z the fields are defined with
    // (0, 0, 5).
    gProfileValues.extrusionDistance = solid->paramValues[0];
    gProfileValues.draftAngle = solid->paramValues[1];
    const Vec3 direction{solid->paramValues[4], solid->paramValues[5], solid->paramValues[6]};
    Vec3 along;
    DefineExtrudeFields(ScaleToLength(along, direction, solid->paramValues[0]));
    return solid;
}

// The vector runs from the first point to the second: (1, 0, 0) and (1, 0, 4) give (0, 0, 4). Two
// equal points give length 0 and therefore false, and so does a command state set while the points
// were asked.
bool AskDirection(uint32_t prompt, Vec3* vector) {
    Vec3 points[2];
    const bool asked = AskProfileTwoPoints(prompt, points);
    if (!asked || gCommandState)
        return false;
    *vector = points[1] - points[0];
    return vector->Length() > 0;
}

// Whether the record names every face of the solid.
bool PicksEveryFace(const PickRecord& record, SolidEntity* solid) {
    // Negative entries in hitItems are unused and not counted. With six faces, six valid items
    // give true and four give false. The picked > 0 test matters for a record without items on a
    // solid without faces, where 0 >= 0 would otherwise pass.
    int32_t picked = 0;
    for (int32_t item : record.hitItems)
        picked += item >= 0 ? 1 : 0;
    return picked > 0 && picked >= solid->faceIds.GetCount();
}

// A loft's field defined with the value.
void DefineLoftField() {
    const String label = StringRef(1503).GetString();
    const uint8_t type = 0;
    DefinePromptField(1, &label, &gLoftValue, &type, -1);
}

} // namespace

// --- Cut-out and protrusion ---

SolidEntity* MakeCutoutSolid(DrawingEntity* base, const Vec3& vector, DrawingEntity* profile, bool keep) {
    // The face id is 0 because BuildProfileFeature stores it for protrusions alone.
    return BuildProfileFeature(kCutoutSubtype, base, vector, profile, keep, 0);
}

SolidEntity* MakeProtrusionSolid(DrawingEntity* base, const Vec3& vector, DrawingEntity* profile,
                                 int32_t faceId) {
    // keep is false, so a protrusion consumes its base; there is no Ctrl variant as for the
    // cut-out.
    return BuildProfileFeature(kProtrusionSubtype, base, vector, profile, false, faceId);
}

// Turns the Ctrl state into the keep-base flag. If the last state seen was 7 and CtrlState now
// gives 8, the flag is set and 8 is remembered; another 8 changes nothing, and a 0 clears the
// flag. A state of -1 clears it only when the argument is 0.
int CutoutCtrlHook(int argument) {
    const int32_t press = CtrlState();
    if ((argument == 0 && press == -1) || press == 0) {
        gCutoutKeepBase = false;
    } else if (press != gCutoutPressSeen) {
        gCutoutPressSeen = press;
        gCutoutKeepBase = true;
    }
    return 0;
}

// Both extrusion callbacks accept cut-outs and protrusions, since the two share one parameter
// layout. They pass the same pair in opposite order, with the command's own subtype first.
void CutoutFieldCallback(const String* texts, const uint8_t*, uint8_t lastFocused, int16_t flag) {
    static const int kSubtypes[2] = {kCutoutSubtype, kProtrusionSubtype};
    ChangeExtrusionFromFields(texts, lastFocused, flag, kSubtypes, 2, 1032, false);
}

void ProtrusionFieldCallback(const String* texts, const uint8_t*, uint8_t lastFocused, int16_t flag) {
    static const int kSubtypes[2] = {kProtrusionSubtype, kCutoutSubtype};
    ChangeExtrusionFromFields(texts, lastFocused, flag, kSubtypes, 2, 1033, false);
}

void CutoutCommand() {
    DefineExtrudeFields(gProfileValues.extrusionVector);
    SetActivePromptField(3);
    SetPromptCallback(CutoutFieldCallback);
    // Cleared before the hook is installed, so a Ctrl press from an earlier cut-out does not carry
    // over.
    gCutoutKeepBase = false;
    // The previous hook comes back when the command ends.
    CtrlHookScope hook(CutoutCtrlHook);
    SolidEntity* last = nullptr;
    while (gSelection) {
        SelectRequest request = SolidsOnlyRequest();
        SetHelpContext(292);
        ShowPrompt(1, 0, StringRef(1051).GetString());
        // The solid of an earlier pass goes back to the prompt fields only while LiveProfileSolid
        // still accepts it as a cut-out. On the first pass last is null.
        if (LiveProfileSolid(last, kCutoutSubtype))
            SetPromptEntity(last);
        // The base pointer is taken out of the selection now, because the profile pick that
        // follows uses the same gSelection.
        DrawingEntity* base = gSelection->SelectCandidates(request, 1) ? FirstSelected() : nullptr;
        DrawingEntity* profile = nullptr;
        int32_t faceId = 0;
        if (base) {
            ShowPrompt(1, 0, StringRef(1052).GetString());
            SelectRequest profileRequest = gSelection->defaultRequest;
            profileRequest.maxPicks = kMostProfilePicks;
            if (PickProfile(profileRequest, &profile, &faceId, true)) {
                // Must run while the selection still holds the profile's picks, so it comes before
                // DeselectProfilePicks at the end of the pass.
                LinkProfileCurves(profile, nullptr);
                SetHelpContext(293);
                Vec3 vector;
                const bool asked = AskDirection(1053, &vector);
                SetHelpContext(1);
                // The keep flag is read after both direction points are in, so Ctrl can still
                // change the outcome while they are asked.
                SolidEntity* made = asked ? MakeCutoutSolid(base, vector, profile, gCutoutKeepBase) : nullptr;
                // A direction that was not given and a build that failed both end in
                // DiscardProfile, because the pick may have added a new profile entity to the
                // drawing. last is left alone then, so the previous cut-out stays the one to edit.
                if (made)
                    last = made;
                else
                    DiscardProfile(profile);
            }
        }
        DeselectProfilePicks();
        if (gCommandState)
            break;
    }
    SetPromptCallback(nullptr);
    hook.Restore();
    SetSelectionMode(0);
}

// The outputs are reset first and are meant for use only when the result is true. A profile picked
// without a direction to go with it is discarded here, so the caller has nothing to release in
// that case.
bool AskProtrusionInputs(int16_t item, DrawingEntity** base, DrawingEntity** profile, Vec3* vector,
                         int32_t* faceId) {
    *faceId = 0;
    *base = nullptr;
    *profile = nullptr;
    *vector = Vec3{0, 0, 1};
    bool done = false;
    if (gSelection) {
        SelectRequest request = SolidsOnlyRequest();
        request.maxPicks = kMostProfilePicks;
        SetHelpContext(294);
        ShowPrompt(1, 0, StringRef(1045).GetString());
        *base = gSelection->SelectCandidates(request, 1) ? FirstSelected() : nullptr;
        // PickProfile reports the face that the profile itself came from. It goes into a scratch
        // variable so that it is not mistaken for the face to go up to.
        int32_t scratch = 0;
        SelectRequest profileRequest = gSelection->defaultRequest;
        if (*base) {
            ShowPrompt(1, 0, StringRef(1046).GetString());
            if (PickProfile(profileRequest, profile, &scratch, true)) {
                LinkProfileCurves(*profile, nullptr);
                // A base that is not a solid, or a face pick that gives nothing, leaves the face
                // id at 0, and the command goes on as for item 1.
                if (item == 2 && (*base)->Kind() == kSolidKind) {
                    const PickRecord* face = PickFaceOfSolid(static_cast<SolidEntity*>(*base), 2);
                    *faceId = face ? face->FirstItem() : 0;
                } else if (item == 3) {
                    *faceId = -1;
                }
                SetHelpContext(295);
                // Only a picked face is one to go up to: item 3 (-1) asks as item 1 does.
                done = AskDirection(*faceId > 0 ? 1047 : 1048, vector);
                SetHelpContext(1);
                if (!done)
                    DiscardProfile(*profile);
            }
        }
    }
    DeselectProfilePicks();
    SetSelectionMode(0);
    return done && !gCommandState;
}

void ProtrudeCommand() {
    DefineExtrudeFields(gProfileValues.extrusionVector);
    SetActivePromptField(3);
    SetPromptCallback(ProtrusionFieldCallback);
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"solidcrv_protrude");
        bar->AddOptionMenu(1, 1, 21, StringRef(1044).GetString().Text());
        bar->ActivateSubTools(nullptr);
    }
    SolidEntity* last = nullptr;
    // With a quick bar, CheckInterrupt decides when to stop; without one, gCommandState does. A
    // failed round of questions comes back to this test, so a cancelled command ends here.
    while (!(bar ? bar->CheckInterrupt() : gCommandState) && gSelection) {
        if (LiveProfileSolid(last, kProtrusionSubtype))
            SetPromptEntity(last);
        DrawingEntity* base = nullptr;
        DrawingEntity* profile = nullptr;
        Vec3 vector;
        int32_t faceId = 0;
        const int16_t item = bar ? GetPromptFieldChoice(0) : 1;
        if (!AskProtrusionInputs(item, &base, &profile, &vector, &faceId))
            continue;
        // After a failed build last is null, where the cut-out loop would keep the earlier solid.
        last = MakeProtrusionSolid(base, vector, profile, faceId);
        if (!last)
            DiscardProfile(profile);
    }
    SetPromptCallback(nullptr);
    SetSelectionMode(0);
    if (bar)
        bar->EndCommand();
}

// --- Thicken ---

void DefineThickenFields(double thickness) {
    // Also makes the value current for the next thicken solid, since MakeThickenSolid reads it
    // from gProfileValues.
    gProfileValues.thickenThickness = thickness;
    const String label = StringRef(1054).GetString();
    const uint8_t type = kFieldLength;
    DefinePromptField(1, &label, &thickness, &type, -1);
}

// A zero thickness is refused with a beep and the stored value stays; a negative one is accepted.
// A nonzero flag only stores the number, while flag 0 also rebuilds the solid in the prompt.
void ThickenFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    const double thickness = texts[0].ToDouble();
    if (thickness == 0) {
        SYS_Beep();
        return;
    }
    gProfileValues.thickenThickness = thickness;
    if (flag != 0)
        return;
    // Slot 0 means thickness only for this subtype; in a cut-out it is the extrusion distance. The
    // kind test must also come before the cast to SolidEntity.
    DrawingEntity* entity = GetPromptEntity(1);
    if (!entity || entity->Kind() != kSolidKind || entity->attributes.subtype != kThickenSubtype)
        return;
    auto* solid = static_cast<SolidEntity*>(entity);
    solid->Display(0);
    OpenProfileUndo(1055);
    // Recorded before paramValues[0] changes, so the undo entry holds the old thickness. If the
    // new one cannot be built, the Undo call below takes the step back.
    solid->RecordUndo(7, 0);
    CloseProfileUndo();
    solid->paramValues[0] = thickness;
    if (solid->Regenerate() > 0)
        solid->Display(1);
    else if (gUndoList)
        gUndoList->Undo(1, 2);
}

SolidEntity* MakeThickenSolid(DrawingEntity* entity) {
    auto* solid = new (std::nothrow) SolidEntity;
    if (!solid)
        return nullptr;
    solid->attributes.subtype = kThickenSubtype;
    solid->paramValues[0] = gProfileValues.thickenThickness;
    const bool isSolid = entity->Kind() == kSolidKind;
    // Reads the face from the current selection, so the caller must not deselect before this call.
    // On a box with six faces, a record naming all six gives -1, while a record naming only face
    // 12 gives 12. Surfaces and texts leave refId1 as it was constructed.
    if (isSolid && gSelection && gSelection->recordCount > 0) {
        const PickRecord& record = gSelection->Record(0);
        solid->refId1 = PicksEveryFace(record, static_cast<SolidEntity*>(entity)) ? -1 : record.FirstItem();
    }
    if (gDrawing)
        gDrawing->AddEntity(solid);
    // A solid is consumed by the result and linked with 4. A surface or text stays in the drawing,
    // is linked with 1 and needs no undo record of its own below.
    CreateLink(entity, solid, kThickenLink, 0, isSolid ? 4 : 1);
    if (solid->Regenerate() <= 0 || !solid->body) {
        // Unlike the other Make functions, this one tells the user about the failure itself, so
        // ThickenCommand needs no branch for null.
        DropFeature(solid);
        ShowMessageBox(3, StringRef(5179).GetString(), StringRef(5180).GetString());
        return nullptr;
    }
    OpenProfileUndo(1055);
    if (isSolid) {
        CopyEntityAttributes(entity, solid);
        entity->RecordUndo(6, 2);
    }
    solid->RecordUndo(4, 0);
    CloseProfileUndo();
    solid->Display(1);
    return solid;
}

void ThickenCommand() {
    DefineThickenFields(gProfileValues.thickenThickness);
    SetPromptCallback(ThickenFieldCallback);
    // The previous hook comes back when the command ends.
    CtrlHookScope hook(ToggleExtrudeSide);
    QuickBar* bar = gQuickBar;
    if (bar)
        bar->SetCommandName(u"SolThicken");
    while (gCommandState == 0 && gSelection) {
        ShowPrompt(1, 0, StringRef(1056).GetString());
        SelectRequest request = gSelection->defaultRequest;
        // Lets a pick on a solid name the face under the cursor, which MakeThickenSolid then reads
        // from the record.
        request.partFlags = 4;
        SetHelpContext(321);
        // Mode 3 narrows the mask to one kind and mode 1 adds a kind to it. The call with 3 must
        // come first, or it would drop the kinds added before it.
        KindMask::Change(request.kindMask, kSurfaceKind, 3);
        KindMask::Change(request.kindMask, kSolidKind, 1);
        KindMask::Change(request.kindMask, kTextKind, 1);
        DrawingEntity* entity = gSelection->SelectCandidates(request, 1) ? FirstSelected() : nullptr;
        if (!entity)
            continue;
        if (SolidEntity* solid = MakeThickenSolid(entity))
            SetPromptEntity(solid);
        DeselectProfilePicks();
    }
    SetPromptCallback(nullptr);
    hook.Restore();
    SetSelectionMode(0);
    if (bar)
        bar->EndCommand();
}

// --- Loft ---

SolidEntity* MakeLoftSolid(DrawingEntity* a, int32_t faceA, DrawingEntity* b, int32_t faceB,
                           DynArray* guides) {
    auto* solid = new (std::nothrow) SolidEntity;
    if (!solid)
        return nullptr;
    solid->attributes.subtype = kLoftSubtype;
    solid->paramValues[0] = gLoftValue;
    solid->paramValues[1] = gLoftValue;
    // Links and faces keep the same order: a is linked first and its face goes to refId1, b second
    // with its face in refId2. Swapping one pair without the other would match a face id with the
    // wrong entity.
    CreateLink(a, solid, kLoftLink, 0, 4);
    CreateLink(b, solid, kLoftLink, 0, 1);
    // guides may be null for a loft without guides; the loop then does not run.
    for (int32_t i = 0; guides && i < guides->GetCount(); ++i)
        CreateLink(FeatureInputAt(guides, i), solid, kLoftGuideLink, 0, 1);
    solid->refId1 = faceA;
    solid->refId2 = faceB;
    if (gDrawing)
        gDrawing->AddEntity(solid);
    if (solid->Regenerate() <= 0 || !solid->body) {
        DropFeature(solid);
        return nullptr;
    }
    OpenProfileUndo(2062);
    // The new solid and both inputs share one undo group, so undoing the loft covers all three.
    solid->RecordUndo(4, 0);
    a->RecordUndo(6, 2);
    b->RecordUndo(6, 2);
    CloseProfileUndo();
    solid->Display(1);
    return solid;
}

// Clears the current selection before asking, so the caller must have copied what it needs from
// the face records. The request is changed in place: the face pick wanted two picks, a guide pick
// wants one. The list gets borrowed entity pointers, and records without an entity are skipped.
bool PickLoftGuides(SelectRequest& request, DynArray* guides) {
    DeselectProfilePicks();
    ShowPrompt(1, 0, StringRef(1465).GetString());
    request.picksWanted = 1;
    if (!gSelection->SelectCandidates(request, 1) || gSelection->recordCount == 0)
        return false;
    for (int32_t i = 0; i < gSelection->recordCount; ++i)
        if (DrawingEntity* guide = gSelection->Record(i).entity)
            guides->Append(guide);
    return true;
}

void LoftFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    // The number is stored for later lofts even when the flag is nonzero; only flag 0 goes on to
    // change an existing solid.
    gLoftValue = texts[0].ToDouble();
    DrawingEntity* entity = flag == 0 ? GetPromptEntity(1) : nullptr;
    if (!entity || entity->Kind() != kSolidKind)
        return;
    auto* solid = static_cast<SolidEntity*>(entity);
    solid->Display(0);
    OpenProfileUndo(1430);
    // As with the thickness, the old state is recorded before the parameters are overwritten, so
    // that a failed rebuild can be undone.
    solid->RecordUndo(7, 0);
    CloseProfileUndo();
    solid->paramValues[0] = gLoftValue;
    solid->paramValues[1] = gLoftValue;
    if (solid->Regenerate() > 0)
        solid->Display(1);
    else if (gUndoList)
        gUndoList->Undo(1, 2);
    // The field is defined again from the solid's own parameter, so it agrees with the solid and
    // not merely with the typed text.
    gLoftValue = solid->paramValues[0];
    DefineLoftField();
}

void LoftMode(int16_t guided) {
    DefineLoftField();
    SetPromptCallback(LoftFieldCallback);
    SolidEntity* last = nullptr;
    while (gSelection) {
        if (LiveProfileSolid(last, kLoftSubtype))
            SetPromptEntity(last);
        ShowPrompt(1, 0, StringRef(2061).GetString());
        SelectRequest request = SolidsOnlyRequest();
        request.picksWanted = 2;
        request.partFlags = 4;
        SetHelpContext(322);
        // Fewer than two picks build nothing, and the loop asks again unless gCommandState is set.
        if (gSelection->SelectCandidates(request, 1) && gSelection->recordCount >= 2) {
            const PickRecord& first = gSelection->Record(0);
            const PickRecord& second = gSelection->Record(1);
            DrawingEntity* a = first.entity;
            DrawingEntity* b = second.entity;
            // Entities and face ids are copied out of the records here because PickLoftGuides
            // empties and refills the selection, after which first and second no longer describe
            // the two faces.
            const int32_t faceA = first.FirstItem(), faceB = second.FirstItem();
            DynArray guides;
            if (guided) {
                KindMask::Change(request.kindMask, 1, 3);
                if (!PickLoftGuides(request, &guides))
                    return;
            }
            last = MakeLoftSolid(a, faceA, b, faceB, guided ? &guides : nullptr);
            if (last)
                SetPromptEntity(last);
        }
        if (gCommandState) {
            DeselectProfilePicks();
            SetPromptCallback(nullptr);
            break;
        }
    }
}

void LoftCommand() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"soliduio_loft");
        bar->AddSubTool(u"SOLID_LOFT.bmp", StringRef(5679).GetString().Text(), 1);
        bar->AddSubTool(u"SOLID_LOFT_GUIDE.bmp", StringRef(5680).GetString().Text(), 0);
        bar->ActivateSubTools(nullptr);
        bar->MirrorSubToolImage(28, 7, 100, 26);
    }
    while (!(bar ? bar->CheckInterrupt() : gCommandState) && gSelection) {
        // The sub-tool number doubles as the guided argument: 0 is a plain loft, 1 one with
        // guides. Without a quick bar the plain loft runs.
        const int16_t subTool = bar ? bar->GetCurrentSubTool() : 0;
        if (subTool == 0 || subTool == 1)
            LoftMode(subTool);
        else
            WaitForCommand();
    }
    if (bar)
        bar->EndCommand();
}

// --- Branch ---

bool PickBranch(uint32_t prompt, SelectRequest& request, DynArray* list) {
    // Needs a non-null gSelection, which BranchCommand tests at the top of its loop.
    ShowPrompt(1, 0, StringRef(prompt).GetString());
    return gSelection->SelectCandidates(request, 1) && CollectPickedCurves(list, 10);
}

bool PickExtraBranches(int16_t count, SelectRequest& request, DynArray* const* lists) {
    static const uint32_t kPrompts[3] = {5429, 5430, 5431};
    // The argument is the choice, one less than the number of branches. Choice 2 asks for nothing
    // more and returns true, choice 3 fills lists[3], and choice 5 fills lists[3] to lists[5].
    for (int16_t i = 0; i < 3 && count >= 3 + i; ++i)
        if (!PickBranch(kPrompts[i], request, lists[3 + i]))
            return false;
    return true;
}

void LinkBranchCurves(SolidEntity* solid, DynArray* list) {
    for (int32_t i = 0; i < list->GetCount(); ++i)
        CreateLink(FeatureInputAt(list, i), solid, kBranchLink, 0, 1);
}

void AddTemporaryEdgeCurves(DynArray* list) {
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        DrawingEntity* curve = FeatureInputAt(list, i);
        // Picks other than NURBS curves of subtype 1 are passed over. The FindNode test keeps a
        // curve that is already in the drawing from being added a second time. Call this inside an
        // open undo group, as it records the curves it handles.
        if (curve->Kind() != kNurbCurveKind || curve->attributes.subtype != 1)
            continue;
        if (gDrawing && !gDrawing->FindNode(curve))
            gDrawing->AddEntity(curve);
        curve->RecordUndo(4, 0);
    }
}

SolidEntity* MakeBranchSolid(DynArray* const* branches, int16_t choice) {
    auto* solid = new (std::nothrow) SolidEntity;
    if (!solid)
        return nullptr;
    solid->attributes.subtype = kBranchSubtype;
    const int count = choice + 1;
    // The curve counts of the branches are stored because all curves are linked with one kind, in
    // branch order, and the counts are what divides that run. With choice 3 and lists of 2, 4, 1
    // and 3 curves, optionWords become 2 and 3 and paramValues become 4, 1, 3, 0, 0.
    auto curvesOf = [&](int i) { return i < count ? double(branches[i]->GetCount()) : 0.0; };
    solid->optionWords[0] = int16_t(branches[0]->GetCount());
    solid->optionWords[1] = choice;
    solid->paramValues[0] = curvesOf(1);
    solid->paramValues[1] = curvesOf(2);
    solid->paramValues[2] = curvesOf(3);
    solid->paramValues[3] = curvesOf(4);
    solid->paramValues[4] = curvesOf(5);
    for (int i = 0; i < count; ++i)
        LinkBranchCurves(solid, branches[i]);
    if (solid->Regenerate() <= 0 || !solid->body) {
        // This solid joins the drawing only after a successful build, so it can be deleted
        // outright here. Its links must go first, or the curves would stay linked to a freed
        // object.
        solid->DetachLinks(false, false);
        delete solid;
        return nullptr;
    }
    if (gDrawing)
        gDrawing->AddEntity(solid);
    BeginUndo(StringRef(4812).GetString().Text());
    solid->Display(1);
    solid->RecordUndo(4, 0);
    for (int i = 0; i < count; ++i)
        AddTemporaryEdgeCurves(branches[i]);
    EndUndo();
    return solid;
}

void BranchCommand() {
    SetCtrlHook(nullptr);
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"solidcrv_branch");
        bar->AddOptionMenu(1, 1, 70, StringRef(5428).GetString().Text());
        bar->ActivateSubTools(nullptr);
    }
    while (!(bar ? bar->CheckInterrupt() : gCommandState) && gSelection) {
        // The lists are created anew in each pass, so curves from an abandoned round never reach
        // the next one. The pointer array exists because the helpers take the lists as DynArray
        // pointers.
        DynArray lists[kMostBranches];
        DynArray* branches[kMostBranches];
        for (int i = 0; i < kMostBranches; ++i)
            branches[i] = &lists[i];
        SelectRequest request = gSelection->defaultRequest;
        request.picksWanted = 1;
        KindMask::Change(request.kindMask, 1, 3);
        KindMask::Change(request.kindMask, kPolygonKind, 1);
        KindMask::Change(request.kindMask, kGroupKind, 1);
        SetHelpContext(300);
        // The picks stop at the first one that fails, and the pass then ends without a solid.
        if (PickBranch(4809, request, branches[0]) && PickBranch(4810, request, branches[1]) &&
            PickBranch(4811, request, branches[2])) {
            // Read after the first three picks, so a menu change made during them still counts.
            // Menu item 1 gives choice 2 and item 4 gives choice 5. The range test below keeps a
            // choice of 6 from reaching past the six lists.
            const int16_t choice = int16_t((bar ? GetPromptFieldChoice(0) : 1) + 1);
            if (choice >= 2 && choice < kMostBranches && PickExtraBranches(choice, request, branches))
                MakeBranchSolid(branches, choice);
        }
        DeselectProfilePicks();
        SetSelectionMode(0);
    }
    SetCtrlHook(nullptr);
    if (bar)
        bar->EndCommand();
}
