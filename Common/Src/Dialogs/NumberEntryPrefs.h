// The number-entry preferences (group 18): whether numbers are shown with a decimal comma.
#pragma once

#include "Dialogs/PrefsGroup.h"

class NumberEntryPrefs : public PrefsGroup {
public:
    NumberEntryPrefs();
    void Load() override;
    void Save() override;
    void CreatePage(PreferencesDialog* dialog, PrefsPageList* pages) override;

    int16_t CommaAsDecimal = 0; // "CommaAsDecimal"
    int16_t CommaAsDecimalWritten = 0;
};
