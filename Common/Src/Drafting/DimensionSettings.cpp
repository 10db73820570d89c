// The drawing's dimensions and the drawing unit.
#include "Drafting/DimensionSettings.h"

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionMenus.h"
#include "Drafting/DimensionValueText.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"

namespace {

// A dimension whose number follows the drawing unit: a measured length, not a typed value.
DimensionEntity* UnitDimension(DrawingEntity* entity) {
    if (!entity || entity->Kind() != kDimensionKind || entity->IsErased())
        return nullptr;
    auto* dimension = static_cast<DimensionEntity*>(entity);
    if (dimension->attributes.subtype == kDimAngular || (dimension->style.dimFlags & kDimFlagTypedValue))
        return nullptr;
    return dimension;
}

// The drawing unit for the length of a call: the value texts read it.
class DrawingUnitOverride {
public:
    explicit DrawingUnitOverride(int16_t unit) {
        if (gPrefsManager && gPrefsManager->unitsGroup) {
            mSaved = gPrefsManager->unitsGroup->unit;
            gPrefsManager->unitsGroup->unit = unit;
        }
    }
    ~DrawingUnitOverride() {
        if (gPrefsManager && gPrefsManager->unitsGroup && mSaved >= 0)
            gPrefsManager->unitsGroup->unit = mSaved;
    }
    DrawingUnitOverride(const DrawingUnitOverride&) = delete;
    DrawingUnitOverride& operator=(const DrawingUnitOverride&) = delete;

private:
    int16_t mSaved = -1;
};

} // namespace

void OnDrawingUnitChanged() {
    RefreshDimensionMenus();
    AdoptDrawingUnit();
    ConvertDimensionTexts(nullptr);
    gDefaultDimStyle.units = GetDrawingUnit();
}

void AdoptDrawingUnit() {
    if (!gDrawing)
        return;
    const int16_t unit = GetDrawingUnit();
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DimensionEntity* dimension = UnitDimension(node->entity);
        if (!dimension)
            continue;
        const bool pickable = dimension->IsPickable(false);
        if (pickable)
            dimension->Display(0);
        if (dimension->GetUnits(false) != unit) {
            dimension->SetUnits(unit);
            // Regenerated from its own points: a linked object must not move them now. Length dimensions
            // measure their curve and keep the links.
            EntityLink* links = dimension->links;
            if (dimension->attributes.subtype != kDimLength)
                dimension->links = nullptr;
            dimension->Regenerate();
            dimension->links = links;
        }
        if (pickable)
            dimension->Display(1);
    }
}

void ConvertDimensionTexts(DrawingEntity* after) {
    if (!gDrawing)
        return;
    const int16_t unit = GetDrawingUnit();
    EntityListNode* node = after ? gDrawing->NextNodeAfter(after) : gDrawing->head;
    for (; node; node = node->next) {
        DimensionEntity* dimension = UnitDimension(node->entity);
        // A dimension that follows the drawing's unit shows its value in it already: pinning it to the
        // unit of the moment would change it on every reopening.
        if (!dimension || dimension->GetUnits(false) == unit || dimension->GetUnits(false) == kUnitDrawing)
            continue;
        const uint8_t redraw = gAppState ? gAppState->redrawEnabled : 0;
        if (gAppState)
            gAppState->redrawEnabled = 0;
        const bool shown = dimension->IsPickable(false);
        if (shown)
            dimension->Display(5);
        double value = 0;
        {
            DrawingUnitOverride inDimensionUnit(dimension->GetUnits(true));
            value = ParseDimensionValue(*dimension, nullptr, false);
        }
        dimension->SetUnits(unit);
        char16_t buffer[kValueTextChars];
        const DimensionStyle& s = dimension->style;
        FormatValue(unit, false, value, kValueLength, s.linearNumDec, buffer, s.dimLeadingZeros != 0,
                    s.dimTrailingZeros != 0);
        // A text that shows the measured value is rebuilt from it in the new unit by the regeneration;
        // writing the number over it would drop its prefix and suffix.
        if (!s.showMeasuredValue)
            dimension->SetText(buffer);
        dimension->Regenerate();
        if (shown)
            dimension->Display(5);
        if (gAppState)
            gAppState->redrawEnabled = redraw;
    }
}
