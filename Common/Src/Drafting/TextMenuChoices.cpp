// The choices of the text menus applied to one text or dimension: font, height and style by the menu's
// item numbers, and the items that a height stands for.
#include "Drafting/TextMenus.h"

int TextSizeMenuItemsFor(double height, int* pointItem) {
    return HeightToSizeItems(height, pointItem);
}

double TextSizeMenuItemHeight(int item) {
    double height = 0.0;
    if ((item >= 1 && item <= 9) || (item >= 11 && item <= 15))
        TextSizeItemToHeight(item, nullptr, &height);
    return height;
}

void SetTextFontByMenuIndex(int item, DrawingEntity* entity) {
    if (item >= 1)
        ApplyFontToEntity(item, entity);
}

void SetTextSizeByMenuIndex(int item, DrawingEntity* entity) {
    const double height = TextSizeMenuItemHeight(item);
    if (height > 0.0)
        ApplyHeightToEntity(height, entity);
}

void SetTextStyleByMenuIndex(int item, DrawingEntity* entity) {
    if (item >= 1 && item <= 4)
        ApplyFontStyleToEntity(item, entity);
}
