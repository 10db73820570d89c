// The skeleton of the interactive solid commands.
#include "Solids/SolidCommand.h"

#include "Curves/HelpContext.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Shell/CommandState.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "Solids/ConeCommand.h"
#include "Solids/LinkedSolids.h"
#include "Solids/SlabCommand.h"
#include "Solids/SolidCommands.h"
#include "Solids/SolidEntity.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <new>

SolidEntity* gEditedSolid = nullptr;

namespace {

int16_t PreferredUnit() {
    return gPrefsManager && gPrefsManager->unitsGroup ? gPrefsManager->unitsGroup->unit : int16_t(kUnitInch);
}

// One undo group around one record of the solid.
void RecordInGroup(SolidEntity* solid, int16_t text, int itemKind) {
    if (!gUndoList)
        return;
    gUndoList->InitList(StringRef(text).GetString().Text());
    solid->RecordUndo(itemKind, 0);
    gUndoList->CloseList();
}

// The fields of a fillet, chamfer, hole or boss with its field callback and focused field; any other
// subtype is left alone.
void EditFeatureOnQuickBar(SolidEntity* solid) {
    struct FeatureFields {
        int subtype;
        void (*define)(SolidEntity*);
        PromptFieldCallback callback;
        int focus;
    };
    static const FeatureFields kFeatures[] = {
        {175, DefineChamferAngleFields, ChamferAngleFieldsChanged, 0},
        {211, DefineChamferSecondFields, ChamferSecondFieldsChanged, 0},
        {235, DefineRadiusPairFields, RadiusPairFieldsChanged, 0},
        {212, DefineSimpleHoleFields, SimpleHoleFieldCallback, 4},
        {213, DefineCounterboreFields, CounterboreFieldCallback, 1},
        {214, DefineCountersinkFields, CountersinkFieldCallback, 1},
        {215, DefineBossFields, BossFieldCallback, 0},
    };
    for (const FeatureFields& f : kFeatures) {
        if (f.subtype != solid->attributes.subtype)
            continue;
        gEditedSolid = solid;
        f.define(solid);
        SetPromptCallback(f.callback);
        SetActivePromptField(f.focus);
        return;
    }
}

} // namespace

void RunSolidCommand(const SolidCommandSpec& spec) {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(spec.name);
        for (int16_t mode = 0; mode < spec.modeCount; ++mode)
            bar->AddSubTool(spec.modes[mode].bitmap, StringRef(spec.modes[mode].tipText).GetString().Text(),
                            mode == spec.defaultMode ? 1 : 0);
        bar->ActivateSubTools(nullptr);
        bar->MirrorSubToolImage(spec.palette, spec.paletteCell, kToolBarGroup, spec.mainCell);
    }
    {
        HelpContextScope help(spec.helpId);
        for (;;) {
            // A sub-tool change (2) comes back as 0 and restarts the mode function in the new mode.
            const int16_t state = bar ? bar->CheckInterrupt() : gCommandState;
            if (state)
                break;
            const int16_t mode = bar ? bar->GetCurrentSubTool() : 0;
            if (mode < 0 || mode >= spec.modeCount) {
                // A mode the command does not have would return at once, again and again.
                WaitForCommand();
                continue;
            }
            spec.runMode(mode);
        }
    }
    if (bar)
        bar->EndCommand();
}

bool PreferredUnitIsMetric() {
    const int16_t unit = PreferredUnit();
    return unit == kUnitMillimetre || unit == kUnitCentimetre;
}

double PreferredUnitDefault(double factor, double inches) {
    switch (PreferredUnit()) {
    case kUnitMillimetre:
        return UnitToInches(factor, kUnitMillimetre);
    case kUnitCentimetre:
        return UnitToInches(0.1 * factor, kUnitCentimetre);
    default:
        return inches;
    }
}

void AddPickedSolid(SolidEntity* solid) {
    if (gDrawing)
        gDrawing->AddEntity(solid);
    solid->Display(1);
}

void RecordSolidCreation(SolidEntity* solid, int16_t undoText) {
    SetPromptEntity(solid);
    RecordInGroup(solid, undoText, 4);
}

SolidEntity* BeginTypedSolidChange(SolidEntity* edited, int subtype, int16_t changeText, int16_t createText,
                                   SolidEntity* (*makeDefault)(), bool* created) {
    if (created)
        *created = false;
    SolidEntity* solid = edited;
    if (!solid) {
        // The attached entity may be anything the last command left there; only a solid of the mode's
        // own form can take the mode's values.
        DrawingEntity* attached = GetPromptEntity(1);
        if (attached && attached->Kind() == 4 && attached->attributes.subtype == subtype)
            solid = static_cast<SolidEntity*>(attached);
    }
    if (solid) {
        solid->Display(4);
        RecordInGroup(solid, changeText, 7);
        return solid;
    }
    solid = makeDefault();
    if (!solid)
        return nullptr;
    if (created)
        *created = true;
    if (gDrawing)
        gDrawing->AddEntity(solid);
    RecordInGroup(solid, createText, 4);
    if (gCurrentCoordSystem) {
        Vec3 x, y;
        gCurrentCoordSystem->GetXAxis(x);
        gCurrentCoordSystem->GetYAxis(y);
        solid->SetWorkPlaneAxes(&x, &y);
    }
    return solid;
}

bool FinishTypedSolidChange(SolidEntity* solid) {
    if (solid->Regenerate() > 0) {
        solid->Display(1);
        if (solid->attributes.ownerState)
            RegenerateDrawing(0);
        return true;
    }
    // The kernel has reported the failure; the values go back to what they were.
    if (gUndoList)
        gUndoList->Undo(1, 2);
    return false;
}

SolidEntity* LiveEditedSolid(SolidEntity*& edited, int firstSubtype, int lastSubtype) {
    // Only the pointer is compared until the drawing has been found to hold it: a purged solid is freed.
    if (edited && gDrawing && gDrawing->FindNode(edited) && !edited->IsErased() && edited->Kind() == 4) {
        const int subtype = edited->attributes.subtype;
        if (subtype >= firstSubtype && subtype <= lastSubtype)
            return edited;
    }
    edited = nullptr;
    return nullptr;
}

void EditSolidOnQuickBar(SolidEntity* solid) {
    if (!solid)
        return;
    if (gSelection && gSelection->recordCount > 0) {
        const PickRecord& first = gSelection->Record(0);
        const int32_t faceId = first.FirstItem();
        DrawingEntity* holder = nullptr;
        if (first.pickKind == kPickFace && faceId != -1 && HasLinkedSolid(solid, faceId, &holder, 1, 1) &&
            holder && holder->Kind() == 4)
            solid = static_cast<SolidEntity*>(holder);
    }
    const int subtype = solid->attributes.subtype;
    if (subtype == 1 || subtype == 4 || (subtype >= 217 && subtype <= 219))
        FillProfileSolidFields(solid);
    else if (subtype >= 57 && subtype <= 65) {
        PatternCommand_Edit(solid);
        SetActivePromptField(0);
    } else if (subtype >= 100 && subtype <= 102)
        SphereCommand_Edit(solid);
    else if (subtype == 110)
        SlabCommand_Edit(solid);
    else if (subtype >= 120 && subtype <= 122)
        BlockCommand_Edit(solid);
    else if (subtype >= 130 && subtype <= 132)
        PyramidCommand_Edit(solid);
    else if (subtype >= 135 && subtype <= 137)
        PrismCommand_Edit(solid);
    else if (subtype >= 140 && subtype <= 142)
        CylinderCommand_Edit(solid);
    else if (subtype >= 150 && subtype <= 152)
        TorusCommand_Edit(solid);
    else if (subtype >= 160 && subtype <= 162)
        ConeCommand_Edit(solid);
    else if (subtype >= 163 && subtype <= 165)
        EllipsoidCommand_Edit(solid);
    else
        EditFeatureOnQuickBar(solid);
}

SolidEntity* MakeRemoveFacesSolid(SolidEntity* source) {
    auto* solid = new (std::nothrow) SolidEntity;
    if (!solid)
        return nullptr;
    CreateLink(source, solid, 82, 0, 4);
    solid->attributes.subtype = 233;
    if (!gSelection || gSelection->recordCount < 1)
        return solid;
    const PickRecord& first = gSelection->Record(0);
    solid->refId1 = first.FirstItem();
    auto addFace = [solid](int32_t faceId) {
        if (faceId != -1)
            SetSolidParam(solid, 9, faceId, faceId);
    };
    if (gSelection->recordCount == 1) {
        for (int32_t i = 0; i < first.hitCount && i < first.HitCapacity(); ++i)
            addFace(first.hitItems[size_t(i)]);
    } else {
        for (int32_t i = 0; i < gSelection->recordCount; ++i)
            addFace(gSelection->Record(i).FirstItem());
    }
    return solid;
}
