// Dimension styles.
#include "Drafting/DimensionStyle.h"

DimensionStyle gDefaultDimStyle;

// Minimal until dimension styles are built: it will write every setting of the style.
bool DimensionStyle::Save(const DimensionStyle&, const char16_t*, const char16_t*) {
    return true;
}
