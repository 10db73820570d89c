// The number-entry preferences.
#include "Dialogs/NumberEntryPrefs.h"

#include "Dialogs/PreferencesDialog.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"

// Loads the decimal-comma setting on construction, lets a page with one check box edit it, and
// writes it back when the value differs from the one last read or written.
NumberEntryPrefs::NumberEntryPrefs() : PrefsGroup(1, 18, StringRef(3504).GetString(), kPrefsVendorName) {
    Load();
}

void NumberEntryPrefs::Load() {
    CommaAsDecimal = GetBool(u"CommaAsDecimal", 0, false);
    CommaAsDecimalWritten = CommaAsDecimal;
}

void NumberEntryPrefs::Save() {
    WriteVersion();
    // Only a changed value is written; noting it in CommaAsDecimalWritten lets a second Save
    // without a change skip the write.
    if (CommaAsDecimal != CommaAsDecimalWritten) {
        IniPutBool(mGroupName.Text(), u"CommaAsDecimal", CommaAsDecimal != 0, GetUserFilePath().Text());
        CommaAsDecimalWritten = CommaAsDecimal;
    }
}

namespace {

constexpr int32_t kCommaBox = 900;

// The number-entry page: one check box.
class NumberEntryPrefsPage : public PrefsPage {
public:
    NumberEntryPrefsPage(PreferencesDialog* dialog, NumberEntryPrefs* group)
        : PrefsPage(dialog, group, 0), mNumbers(group) {
        AddToList();
        AddCheckBox(kCommaBox, 2664, IntRect{10, 10, 210, 23});
        // The box has to exist before Revert can set it from the group's present value.
        Revert();
    }
    void Save() override {
        mNumbers->CommaAsDecimal = IsChecked(kCommaBox) ? 1 : 0;
        SaveGroup();
    }
    void Revert() override { SetChecked(kCommaBox, mNumbers->CommaAsDecimal != 0); }
    void LoadDefaults() override {
        // Only the box changes here; the group keeps its value until Save.
        SetChecked(kCommaBox, mNumbers->GetBool(u"CommaAsDecimal", 0, true) != 0);
    }

private:
    NumberEntryPrefs* mNumbers;
};

} // namespace

void NumberEntryPrefs::CreatePage(PreferencesDialog* dialog, PrefsPageList*) {
    new NumberEntryPrefsPage(dialog, this);
}
