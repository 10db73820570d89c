// The choices of the text menus applied to one text or dimension: font, height and style by the menu's
// item numbers, and the items that a height stands for.
#include "Drafting/TextMenus.h"

#include "Drafting/DimensionEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/TextEntity.h"
#include "Foundation/Units.h"
#include "UserIo/UndoList.h"

#include <cmath>

namespace {

constexpr double kPointSizes[] = {6, 9, 10, 12, 14, 18, 24, 36, 48};
constexpr double kMetricPresetsMm[] = {3.5, 5.0, 7.0, 10.0, 15.0};
constexpr double kInchPresets[] = {0.125, 0.140, 0.156, 0.180, 0.250};
constexpr double kSizeTolerance = 0.001;

double PresetHeight(int index) {
    return IsMetricUnit(-1) ? kMetricPresetsMm[index] / 25.4 : kInchPresets[index];
}

bool IsTextOrDimension(const DrawingEntity* entity) {
    return entity && (entity->Kind() == kTextKind || entity->Kind() == kDimensionKind);
}

// Records the entity's text data or dimension style while an undo group is open.
void RecordTextUndo(DrawingEntity* entity) {
    if (IsUndoOpen())
        entity->RecordUndo(7, 0);
}

void Refresh(DrawingEntity* entity) {
    entity->Display(0);
    entity->Regenerate();
    entity->Display(1);
}

} // namespace

int TextSizeMenuItemsFor(double height, int* pointItem) {
    if (pointItem) {
        *pointItem = 0;
        for (int i = 0; i < 9; ++i)
            if (std::fabs(height * 72.0 - kPointSizes[i]) < kSizeTolerance)
                *pointItem = i + 1;
    }
    for (int i = 0; i < 5; ++i)
        if (std::fabs(height - PresetHeight(i)) < kSizeTolerance)
            return 11 + i;
    return 17;
}

double TextSizeMenuItemHeight(int item) {
    if (item >= 1 && item <= 9)
        return kPointSizes[item - 1] / 72.0;
    if (item >= 11 && item <= 15)
        return PresetHeight(item - 11);
    return 0.0;
}

void SetTextFontByMenuIndex(int item, DrawingEntity* entity) {
    if (!IsTextOrDimension(entity) || item < 1)
        return;
    const int16_t font = FontMenuIndexToId(item);
    RecordTextUndo(entity);
    if (entity->Kind() == kTextKind)
        static_cast<TextEntity*>(entity)->SetFont(uint16_t(font));
    else
        static_cast<DimensionEntity*>(entity)->SetFont(font);
    Refresh(entity);
}

void SetTextSizeByMenuIndex(int item, DrawingEntity* entity) {
    const double height = TextSizeMenuItemHeight(item);
    if (!IsTextOrDimension(entity) || height <= 0.0)
        return;
    RecordTextUndo(entity);
    if (entity->Kind() == kTextKind)
        static_cast<TextEntity*>(entity)->SetHeight(height, true);
    else
        static_cast<DimensionEntity*>(entity)->SetFontHeight(height, true);
    Refresh(entity);
}

void SetTextStyleByMenuIndex(int item, DrawingEntity* entity) {
    if (!IsTextOrDimension(entity) || item < 1 || item > 4)
        return;
    const bool text = entity->Kind() == kTextKind;
    const uint8_t style = text ? static_cast<TextEntity*>(entity)->GetFontStyle()
                               : static_cast<DimensionEntity*>(entity)->GetFontStyle();
    // Item 1 is plain; items 2 to 4 switch bits 0 to 2 (bold, italic, underline).
    const uint8_t changed = item == 1 ? 0 : uint8_t(style ^ (1 << (item - 2)));
    RecordTextUndo(entity);
    if (text)
        static_cast<TextEntity*>(entity)->SetFontStyle(changed);
    else
        static_cast<DimensionEntity*>(entity)->SetFontStyle(changed);
    Refresh(entity);
}
