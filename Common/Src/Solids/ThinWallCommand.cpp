// The thin-wall extrusion: picked curves (or the surface they lie on) swept along a direction of two
// points into a wall of a thickness, its prompt-bar fields, and the Ctrl tap that flips the wall's side.
#include "Solids/ProfileCommands.h"

#include "Curves/HelpContext.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/ProfileCommandTools.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidEntity.h"
#include "UserIo/PointInput.h"

#include <new>

namespace {

constexpr int kThinWallSubtype = 241;
constexpr int kWallLink = 88;
constexpr int kCurveOnSurfaceLink = 115;
constexpr int16_t kNewWallSide = 2;

void SetWallVector(SolidEntity* solid, const Vec3& vector) {
    solid->paramValues[4] = vector.x;
    solid->paramValues[5] = vector.y;
    solid->paramValues[6] = vector.z;
}

// What a wall is made of: the surface the first picked curve lies on, else every selected entity.
void LinkWallInputs(SolidEntity* solid) {
    if (!gSelection)
        return;
    DrawingEntity* first = gSelection->recordCount > 0 ? gSelection->Record(0).entity : nullptr;
    DrawingEntity* surface = nullptr;
    if (first && FindLinkedTo(first->links, kCurveOnSurfaceLink, 1, &surface) && surface &&
        surface->Kind() == kSurfaceKind) {
        CreateLink(surface, solid, kWallLink, 0, 1);
        return;
    }
    for (int32_t i = 0; i < gSelection->recordCount; ++i)
        if (DrawingEntity* entity = gSelection->Record(i).entity)
            CreateLink(entity, solid, kWallLink, 0, 1);
}

// A new wall of the vector and the shared thickness, linked to the selection, in the drawing and built;
// its creation recorded. Null (the solid erased) when no body was made.
SolidEntity* BuildWall(const Vec3& vector, bool fromSelection) {
    SolidEntity* solid = MakeThinWallSolid(vector, gProfileValues.thinWallThickness, kNewWallSide);
    if (!solid)
        return nullptr;
    if (fromSelection) {
        for (int32_t i = 0; gSelection && i < gSelection->recordCount; ++i)
            if (DrawingEntity* entity = gSelection->Record(i).entity)
                CreateLink(entity, solid, kWallLink, 0, 1);
    } else {
        LinkWallInputs(solid);
    }
    if (gDrawing)
        gDrawing->AddEntity(solid);
    if (!BuildProfileSolid(solid)) {
        DropProfileSolid(solid);
        return nullptr;
    }
    OpenProfileUndo(StringNo(1060));
    solid->RecordUndo(4, 0);
    solid->Display(1);
    CloseProfileUndo();
    return solid;
}

} // namespace

SolidEntity* MakeThinWallSolid(const Vec3& vector, double thickness, int16_t sideMode) {
    auto* solid = new (std::nothrow) SolidEntity;
    if (!solid)
        return nullptr;
    solid->attributes.subtype = kThinWallSubtype;
    solid->paramValues[0] = vector.Length();
    solid->paramValues[1] = thickness;
    SetWallVector(solid, vector);
    solid->optionWords[0] = sideMode;
    return solid;
}

void DefineThinWallFields(const Vec3& vector, double thickness) {
    ProfileCommandValues& v = gProfileValues;
    v.extrusionVector = vector;
    v.extrusionDistance = vector.Length();
    v.thinWallThickness = thickness;
    static const uint32_t kLabels[5] = {StringNo(150), StringNo(151), StringNo(152), StringNo(236),
                                        StringNo(222)};
    static const uint8_t kTypes[5] = {8, 9, 10, kFieldLength, kFieldLength};
    const double values[5] = {vector.x, vector.y, vector.z, v.extrusionDistance, thickness};
    DefineProfileFields(5, kLabels, values, kTypes);
}

void ThinWallExtrudeCommand() {
    ProfileCommandValues& v = gProfileValues;
    if (v.thinWallFirstUse) {
        v.thinWallFirstUse = false;
        if (PreferredUnitIsMetric())
            v.thinWallThickness = PreferredUnitDefault(10, v.thinWallThickness);
    }
    SetPromptEntityAutoRelease(0);
    // The side toggle is the thin wall's own: the hook it replaced comes back when the command ends, so
    // that a later Ctrl tap elsewhere does not flip whatever solid the prompt bar then holds.
    CtrlHookScope sideHook(ToggleExtrudeSide);
    DefineThinWallFields(v.extrusionVector, v.thinWallThickness);
    SetPromptCallback(ThinWallFieldCallback);
    v.commandActive = true;
    SolidEntity* last = nullptr;
    while (!gSelection && !gCommandState)
        WaitForCommand();
    while (gSelection) {
        ShowPrompt(1, 0, StringRef(StringNo(1058)).GetString());
        if (LiveProfileSolid(last, kThinWallSubtype))
            SetPromptEntity(last);
        SelectRequest request = gSelection->defaultRequest;
        KindMask::Change(request.kindMask, 1, 1);
        SetHelpContext(287);
        if (gSelection->SelectCandidates(request, 1)) {
            SetHelpContext(288);
            Vec3 points[2];
            const bool asked = AskProfileTwoPoints(StringNo(1059), points);
            SetHelpContext(1);
            if (asked) {
                const Vec3 vector = points[1] - points[0];
                if (vector.Length() > 0) {
                    last = BuildWall(vector, false);
                    if (last) {
                        SetPromptEntity(last);
                        DefineThinWallFields(vector, v.thinWallThickness);
                    }
                }
            }
        }
        if (!NextProfileTurn(last))
            break;
    }
    v.commandActive = false;
    SetPromptCallback(nullptr);
    SetPromptEntityAutoRelease(1);
    SetSelectionMode(0);
    sideHook.Restore();
}

void ThinWallFieldCallback(const String* texts, const uint8_t*, uint8_t lastFocused, int16_t flag) {
    ProfileCommandValues& v = gProfileValues;
    const Vec3 vector{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    const double distance = texts[3].ToDouble();
    v.extrusionVector = vector;
    v.extrusionDistance = distance;
    v.thinWallThickness = texts[4].ToDouble();
    if ((vector.x == 0 && vector.y == 0 && vector.z == 0) || (lastFocused == 3 && distance == 0)) {
        SYS_Beep();
        return;
    }
    if (flag != 0)
        return;
    SolidEntity* edited = PromptProfileSolid(kThinWallSubtype);
    Vec3 wall = vector;
    if (lastFocused == 3)
        ScaleToLength(wall, vector, distance);
    else
        v.extrusionDistance = vector.Length();
    if (!edited) {
        if (v.commandActive) {
            v.extrusionDistance = lastFocused == 3 || lastFocused == 4 ? distance : vector.Length();
            ThinWallFromSelection();
        }
        return;
    }
    RecordProfileChange(edited, StringNo(1057));
    edited->paramValues[0] = v.extrusionDistance;
    edited->paramValues[1] = v.thinWallThickness;
    SetWallVector(edited, wall);
    if (FinishProfileChange(edited, 1))
        DefineThinWallFields(wall, v.thinWallThickness);
}

void ThinWallFromSelection() {
    if (CountSelectedEntities(1) == 0)
        return;
    ProfileCommandValues& v = gProfileValues;
    Vec3 vector;
    ScaleToLength(vector, v.extrusionVector, v.extrusionDistance);
    SolidEntity* solid = BuildWall(vector, true);
    if (!solid)
        return;
    // The bar shows the wall as built: its vector at the typed distance, not the unit direction, which
    // would take the distance back to 1 with the next value typed.
    DefineThinWallFields(vector, v.thinWallThickness);
    SetPromptEntity(solid);
    gCommandState = kProfileSolidFromFields;
}

int ToggleExtrudeSide(int key) {
    if (key != 0 || !gAppState || gAppState->ctrlTime != -1)
        return 1;
    DrawingEntity* attached = GetPromptEntity(1);
    if (!attached || attached->GetFamily() != kSolidKind)
        return 1;
    auto* solid = static_cast<SolidEntity*>(attached);
    RecordProfileChange(solid, StringNo(4606));
    int16_t& side = solid->optionWords[0];
    side = side == 2 ? 3 : side == 3 ? 1 : 2;
    if (FinishProfileChange(solid, 1))
        SetPromptEntity(solid);
    return 1;
}
