// The revolve command (a profile turned about a polyline axis) and the sweep along a path
// "solidcrv_extrudepath" with its path types and options, their prompt-bar fields and field callbacks.
#include "Solids/ProfileCommands.h"

#include "Curves/CurveEntity.h"
#include "Curves/HelpContext.h"
#include "Curves/PointEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/ProfileCommandTools.h"
#include "Solids/ProfilePick.h"
#include "Solids/SolidEntity.h"
#include "UserIo/PointInput.h"

#include <cmath>
#include <new>

namespace {

constexpr int kRevolveSubtype = 1;
constexpr int kSweepSubtype = 3;
constexpr int kRevolveLink = 32;
constexpr int kSweepLink = 30;
constexpr int kStartMarkerLink = 72;
constexpr double kLeastRevolve = 0.0001;
constexpr double kOnPath = 0.001;
constexpr uint8_t kStartArrow = 12;

void RecordProfileMade(DrawingEntity* profile) {
    if (profile && profile->Kind() != kTextKind)
        profile->RecordUndo(4, 0);
}

void DefineSweepFields() {
    static const uint32_t kLabels[2] = {StringNo(1023), StringNo(1030)};
    static const uint8_t kTypes[2] = {kFieldAngle, kFieldAngle};
    const double values[2] = {gProfileValues.sweepTwist, gProfileValues.sweepDraft};
    DefineProfileFields(2, kLabels, values, kTypes);
}

// The revolve's axis: a polyline, or none when the pick ended otherwise.
DrawingEntity* PickRevolveAxis() {
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kLineKind, 3);
    ShowPrompt(1, 0, StringRef(StringNo(1042)).GetString());
    if (gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0)
        return gSelection->Record(0).entity;
    return nullptr;
}

// The sweep's path: curves and groups, the profile's own curves kept out of the pick.
bool PickSweepPath(const DynArray* profileCurves) {
    ShowPrompt(1, 0, StringRef(StringNo(1026)).GetString());
    SelectRequest request = gSelection->defaultRequest;
    SetHelpContext(289);
    KindMask::Change(request.kindMask, 1, 3);
    KindMask::Change(request.kindMask, kGroupKind, 1);
    SetCurvesPickState(profileCurves, 1);
    const bool picked = gSelection->SelectCandidates(request, 1);
    SetCurvesPickState(profileCurves, 0);
    return picked;
}

} // namespace

bool CheckRevolveAngles() {
    if (gProfileValues.revolveAngle == 360.0 && gProfileValues.draftAngle != 0) {
        ShowMessageBox(1, StringRef(StringNo(1037)).GetString(), StringRef(StringNo(1038)).GetString());
        return false;
    }
    return true;
}

void DefineRevolveFields(SolidEntity* revolve) {
    ProfileCommandValues& v = gProfileValues;
    if (revolve) {
        v.revolveAngle = revolve->paramValues[0];
        v.draftAngle = revolve->paramValues[1];
    }
    static const uint32_t kLabels[2] = {StringNo(1040), StringNo(1030)};
    static const uint8_t kTypes[2] = {kFieldAngle, kFieldAngle};
    const double values[2] = {v.revolveAngle, v.draftAngle};
    DefineProfileFields(2, kLabels, values, kTypes);
}

void RevolveCommand() {
    ProfileCommandValues& v = gProfileValues;
    v.draftAngle = 0;
    DefineRevolveFields(nullptr);
    SetPromptCallback(RevolveFieldCallback);
    SolidEntity* last = nullptr;
    while (!gSelection && !gCommandState)
        WaitForCommand();
    while (gSelection && !gCommandState) {
        if (LiveProfileSolid(last, kRevolveSubtype))
            SetPromptEntity(last);
        SelectRequest request = gSelection->defaultRequest;
        KindMask::Change(request.kindMask, 7, 3);
        KindMask::Change(request.kindMask, 1, 1);
        SetHelpContext(285);
        ShowPrompt(1, 0, StringRef(StringNo(1041)).GetString());
        DrawingEntity* profile = nullptr;
        int32_t faceId = 0;
        if (!PickProfile(request, &profile, &faceId, true)) {
            DiscardProfile(profile);
            DeselectProfilePicks();
            continue;
        }
        LinkProfileCurves(profile, nullptr);
        DrawingEntity* axis = PickRevolveAxis();
        SolidEntity* solid = nullptr;
        if (axis && !gCommandState && CheckRevolveAngles()) {
            if (std::fabs(v.revolveAngle) < kLeastRevolve)
                v.revolveAngle = 1.0;
            solid = new (std::nothrow) SolidEntity;
        }
        if (!solid) {
            // No axis, a refused angle or the command left: the pick's profile is no one's.
            DiscardProfile(profile);
            DeselectProfilePicks();
            continue;
        }
        solid->attributes.subtype = kRevolveSubtype;
        solid->paramValues[0] = v.revolveAngle;
        solid->paramValues[1] = v.draftAngle;
        solid->refId1 = faceId;
        CreateLink(profile, solid, kRevolveLink, 0, 1);
        CreateLink(axis, solid, kRevolveLink, 0, 1);
        if (gDrawing)
            gDrawing->AddEntity(solid);
        if (BuildProfileSolid(solid)) {
            OpenProfileUndo(StringNo(1043));
            RecordProfileMade(profile);
            solid->RecordUndo(4, 0);
            solid->Display(1);
            CloseProfileUndo();
            last = solid;
        } else {
            DiscardProfile(profile);
            DropProfileSolid(solid);
            last = nullptr;
        }
        DeselectProfilePicks();
    }
    SetPromptCallback(nullptr);
    SetSelectionMode(0);
}

void RevolveFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    ProfileCommandValues& v = gProfileValues;
    v.revolveAngle = texts[0].ToDouble();
    v.draftAngle = texts[1].ToDouble();
    if (flag != 0)
        return;
    SolidEntity* solid = PromptProfileSolid(kRevolveSubtype);
    if (!solid || !CheckRevolveAngles())
        return;
    RecordProfileChange(solid, StringNo(1039));
    solid->paramValues[0] = v.revolveAngle;
    solid->paramValues[1] = v.draftAngle;
    if (FinishProfileChange(solid, 1))
        DefineRevolveFields(solid);
}

void ExtrudePathCommand() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"solidcrv_extrudepath");
        bar->AddOptionMenu(1, 1, 60, StringRef(StringNo(1044)).GetString().Text());
        bar->AddOptionMenu(1, 1, 63, StringRef(StringNo(1044)).GetString().Text());
        bar->ActivateSubTools(nullptr);
    }
    while (!(bar ? bar->CheckInterrupt() : gCommandState)) {
        int16_t pathChoice = bar ? GetPromptFieldChoice(0) : 1;
        const int16_t optionChoice = bar ? GetPromptFieldChoice(1) : 1;
        // A sweep between two points of the path keeps the profile where the path starts.
        if (pathChoice == 3 && optionChoice == 3) {
            SetPromptFieldChoice(1, 1);
            if (GetPromptFieldChoice(1) == 1)
                continue;
        }
        if (pathChoice < 1 || pathChoice > 3)
            pathChoice = 1;
        SweepMode(pathChoice, optionChoice >= 1 && optionChoice <= 3 ? optionChoice : 1);
    }
    if (bar)
        bar->EndCommand();
}

void SweepMode(int16_t pathChoice, int16_t optionChoice) {
    ProfileCommandValues& v = gProfileValues;
    DefineSweepFields();
    SetPromptCallback(SweepFieldCallback);
    const int16_t pathType = pathChoice == 1 ? 1 : pathChoice == 2 ? 0 : 2;
    const int16_t pathOption = optionChoice;
    SolidEntity* last = nullptr;
    while (!gSelection && !gCommandState)
        WaitForCommand();
    while (gSelection && !gCommandState) {
        if (LiveProfileSolid(last, kSweepSubtype))
            SetPromptEntity(last);
        SelectRequest request = gSelection->defaultRequest;
        SetHelpContext(289);
        ShowPrompt(1, 0, StringRef(StringNo(1024)).GetString());
        DrawingEntity* profile = nullptr;
        int32_t faceId = 0;
        if (!PickProfile(request, &profile, &faceId, true)) {
            DeselectProfilePicks();
            continue;
        }
        DynArray profileCurves;
        LinkProfileCurves(profile, &profileCurves);
        Vec3 start{0, 0, 0};
        if (pathType == 0) {
            ShowPrompt(1, 0, StringRef(StringNo(1025)).GetString());
            SetHelpContext(290);
            Vec3 slots[2];
            int32_t count = 1;
            int16_t button = 0;
            GetPointWithPreview(&count, slots, 1, &button, 0, nullptr);
            start = slots[0];
        }
        bool picked = !gCommandState && PickSweepPath(&profileCurves);
        SetSelectionMode(0);
        Vec3 ends[2];
        if (picked && pathOption == 3) {
            SetHelpContext(290);
            picked = AskProfileTwoPoints(StringNo(4917), ends);
        }
        auto* solid = picked && !gCommandState && gSelection->recordCount > 0 ? new (std::nothrow) SolidEntity
                                                                              : nullptr;
        if (!solid) {
            // Interrupted, or no path: the pick's profile is no one's.
            DiscardProfile(profile);
            DeselectProfilePicks();
            continue;
        }
        solid->attributes.subtype = kSweepSubtype;
        solid->refId1 = faceId;
        if (pathOption == 3) {
            solid->SetPoints(ends, 2);
            SetSweepPathParameters(solid);
        }
        CreateLink(profile, solid, kSweepLink, 0, 1);
        for (int32_t i = 0; i < gSelection->recordCount; ++i)
            if (DrawingEntity* path = gSelection->Record(i).entity)
                CreateLink(path, solid, kSweepLink, 0, 1);
        if (pathOption == 2)
            if (DrawingEntity* target = PickSweepTarget())
                CreateLink(target, solid, kSweepLink, 0, 1);
        DrawingEntity* marker =
            pathType == 0 && !gCommandState ? MakeSweepStartMarker(solid, start) : nullptr;
        solid->paramValues[0] = v.sweepTwist;
        solid->paramValues[1] = v.sweepDraft;
        solid->optionWords[0] = pathType;
        solid->optionWords[1] = pathOption;
        if (gDrawing)
            gDrawing->AddEntity(solid);
        if (!gCommandState && BuildProfileSolid(solid)) {
            OpenProfileUndo(StringNo(1029));
            if (marker)
                marker->RecordUndo(4, 0);
            RecordProfileMade(profile);
            solid->RecordUndo(4, 0);
            CloseProfileUndo();
            solid->Display(1);
            v.sweepTwist = solid->paramValues[0];
            v.draftAngle = solid->paramValues[1];
            DefineSweepFields();
            last = solid;
        } else {
            DiscardProfile(profile);
            // The start marker belongs to the sweep alone: it goes with it.
            if (marker)
                DiscardProfile(marker);
            DropProfileSolid(solid);
            last = nullptr;
        }
        DeselectProfilePicks();
    }
    SetPromptCallback(nullptr);
    SetSelectionMode(0);
    SetHelpContext(87);
}

void SetSweepPathParameters(SolidEntity* sweep) {
    if (!sweep || !gSelection || !sweep->points || sweep->pointCount < 2)
        return;
    for (int k = 0; k < 2; ++k) {
        for (int32_t i = 0; i < gSelection->recordCount; ++i) {
            DrawingEntity* path = gSelection->Record(i).entity;
            if (!path || path->GetFamily() != kCurveFamily)
                continue;
            Vec3 nearest;
            double parameter = 0;
            if (!static_cast<CurveEntity*>(path)->ClosestPoint(0, sweep->points[k], &nearest, nullptr,
                                                               &parameter))
                continue;
            if ((nearest - sweep->points[k]).Length() < kOnPath)
                sweep->paramValues[5 + k] = parameter;
        }
    }
}

DrawingEntity* MakeSweepStartMarker(DrawingEntity* sweep, const Vec3& point) {
    auto* marker = new (std::nothrow) PointEntity;
    if (!marker)
        return nullptr;
    if (gDrawing)
        gDrawing->AddEntity(marker);
    marker->SetPoints(&point, 1);
    marker->Regenerate();
    marker->attributes.ownerState = kOwnerConsumed;
    marker->attributes.lineAttributes.SetStartArrow(kStartArrow);
    CreateLink(marker, sweep, kStartMarkerLink, 0, 1);
    return marker;
}

void SetCurvesPickState(const DynArray* list, uint8_t value) {
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (auto* entity = static_cast<DrawingEntity*>(list->At(i)))
            entity->attributes.auxState = value;
}

DrawingEntity* PickSweepTarget(uint32_t prompt) {
    if (!gSelection)
        return nullptr;
    SelectRequest request = gSelection->defaultRequest;
    ShowPrompt(1, 0, StringRef(prompt).GetString());
    KindMask::Change(request.kindMask, 4, 3);
    KindMask::Change(request.kindMask, 15, 1);
    if (gSelection->SelectCandidates(request, 1) && gSelection->recordCount > 0)
        return gSelection->Record(0).entity;
    return nullptr;
}

void SweepFieldCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    ProfileCommandValues& v = gProfileValues;
    v.sweepTwist = std::fabs(texts[0].ToDouble());
    v.sweepDraft = texts[1].ToDouble();
    if (flag != 0)
        return;
    SolidEntity* solid = PromptProfileSolid(kSweepSubtype);
    if (!solid)
        return;
    RecordProfileChange(solid, StringNo(1022));
    solid->paramValues[0] = v.sweepTwist;
    solid->paramValues[1] = v.sweepDraft;
    if (FinishProfileChange(solid, 1))
        DefineSweepFields();
}
