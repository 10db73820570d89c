// The Standards Settings dialog.
#include "Drafting/StandardsSettingsDialog.h"

#include "Drafting/DimensionStyle.h"

int16_t RunStandardsSettingsDialog(const DimensionStyle&) {
    return 0;
}
