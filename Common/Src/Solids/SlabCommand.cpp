// The slab command and its prompt-bar fields.
#include "Solids/SlabCommand.h"

#include "Curves/HelpContext.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Shell/CommandState.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Solids/SolidCommand.h"
#include "Solids/SolidPrimitives.h"
#include "Solids/SolidServices.h"
#include "UserIo/InputContext.h"

#include <new>

SolidEntity* gEditedSlab = nullptr;
SlabDefaults gSlabDefaults;

namespace {

constexpr int16_t kMaxOutlinePoints = 500;
constexpr int32_t kSlabHelp = 187;

// The slab the typed values change: the edited one, else the attached slab while it is valid.
SolidEntity* SlabOnTheBar() {
    if (gEditedSlab)
        return gEditedSlab;
    DrawingEntity* attached = GetPromptEntity(1);
    if (attached && attached->Kind() == 4 && attached->attributes.subtype == 110)
        return static_cast<SolidEntity*>(attached);
    return nullptr;
}

} // namespace

void SlabCommand() {
    gEditedSlab = nullptr;
    if (gSlabDefaults.firstUse) {
        gSlabDefaults.firstUse = false;
        gSlabDefaults.thickness = PreferredUnitDefault(10, gSlabDefaults.thickness);
    }
    SlabCommand_SetFields(nullptr);
    SetPromptCallback(SlabFieldsCallback);
    // An outline is open-ended: the point input itself ends it on Enter or a double click.
    SetHelpContext(kSlabHelp);
    while (!gCommandState) {
        ShowPrompt(1, 0, StringRef(1140).GetString());
        InputContext outline(3, kMaxOutlinePoints);
        outline.RunAndMeasure(2);
        if (outline.count <= 0 || gCommandState)
            continue;
        int count = 0;
        RemoveDuplicatePoints(outline.points, outline.count, count);
        // An outline without a normal (fewer than three distinct points, or all on a line) makes no body.
        auto* slab = new (std::nothrow)
            ExtrudedPolygonSolid(count, outline.points, gSlabDefaults.thickness, gSlabDefaults.secondValue);
        if (slab && SolidHasBody(slab)) {
            AddPickedSolid(slab);
            RecordSolidCreation(slab, 1138);
        } else {
            delete slab;
        }
    }
    SetPromptCallback(nullptr);
    SetHelpContext(1);
}

void SlabCommand_SetFields(SolidEntity* slab) {
    const double values[2] = {slab ? slab->paramValues[0] : gSlabDefaults.thickness,
                              slab ? slab->paramValues[1] : gSlabDefaults.secondValue};
    String labels[2 * kPromptFields];
    labels[0] = StringRef(1139).GetString();
    labels[1] = StringRef(1030).GetString();
    const uint8_t types[2] = {kFieldLength, kFieldAngle};
    DefinePromptField(2, labels, values, types, -1);
}

void SlabFieldsCallback(const String* texts, const uint8_t*, uint8_t, int16_t flag) {
    gSlabDefaults.thickness = texts[0].ToDouble();
    gSlabDefaults.secondValue = texts[1].ToDouble();
    if (flag != 0)
        return;
    SolidEntity* slab = SlabOnTheBar();
    if (!slab)
        return;
    slab = BeginTypedSolidChange(slab, 110, 1137, 1137, nullptr);
    slab->paramValues[0] = gSlabDefaults.thickness;
    slab->paramValues[1] = gSlabDefaults.secondValue;
    FinishTypedSolidChange(slab);
    SlabCommand_SetFields(slab);
}

void SlabCommand_Edit(SolidEntity* solid) {
    gEditedSlab = solid;
    if (!solid || solid->attributes.subtype != 110)
        return;
    AttachPromptEntity(solid);
    SlabCommand_SetFields(solid);
    SetPromptCallback(SlabFieldsCallback);
    SetActivePromptField(0);
}
