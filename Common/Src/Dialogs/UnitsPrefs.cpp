// The units preferences.
#include "Dialogs/UnitsPrefs.h"

#include "Dialogs/PreferencesDialog.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"

// Loads four display settings from the user's preferences file and lets a dialog page edit them.
// Each setting has a twin holding the value last loaded or written, and Save writes a setting when
// it differs from its twin. The page edits working copies of its own: list selections reach them
// through OnEvent, check boxes are read when the page saves, and the group's fields change at that
// point. Revert and LoadDefaults refill the copies and then call Sync to bring the controls into
// line.
UnitsPrefs::UnitsPrefs() : PrefsGroup(1, 11, StringRef(3498).GetString(), kPrefsVendorName) {
    Load();
}

// The written twins are set from the masked values, so loading alone never makes Save write. A
// stored 0x0102 loads as 2 and stays 0x0102 in the file until the unit is changed.
void UnitsPrefs::Load() {
    // Only the low 8 bits of the unit and the precision are kept.
    precision = static_cast<int16_t>(GetShort(u"DisplayDecimalDigits", 3, false) & 0xff);
    unit = static_cast<int16_t>(GetShort(u"UnitType", 1, false) & 0xff);
    decimalAngles = GetBool(u"DisplayDecimalAngles", 1, false);
    valueUnits = GetBool(u"DisplayValueUnits", 0, false);
    unitWritten = unit;
    precisionWritten = precision;
    decimalAnglesWritten = decimalAngles;
    valueUnitsWritten = valueUnits;
}

// The version is written before the path is tested. With an empty path or group name the twins
// stay as they were, so changed values still count as changed at the next Save.
void UnitsPrefs::Save() {
    WriteVersion();
    const String path = GetUserFilePath();
    if (path.IsEmpty() || mGroupName.IsEmpty())
        return;
    const char16_t* section = mGroupName.Text();
    bool written = false;
    if (precision != precisionWritten) {
        IniPutShort(section, u"DisplayDecimalDigits", precision, path.Text());
        precisionWritten = precision;
        written = true;
    }
    if (unit != unitWritten) {
        IniPutShort(section, u"UnitType", unit, path.Text());
        unitWritten = unit;
        written = true;
    }
    if (decimalAngles != decimalAnglesWritten) {
        IniPutBool(section, u"DisplayDecimalAngles", decimalAngles != 0, path.Text());
        decimalAnglesWritten = decimalAngles;
        written = true;
    }
    if (valueUnits != valueUnitsWritten) {
        IniPutBool(section, u"DisplayValueUnits", valueUnits != 0, path.Text());
        valueUnitsWritten = valueUnits;
        written = true;
    }
    // One refresh serves all four settings and comes after the last write, so what it updates can
    // rely on every new value being stored.
    if (written)
        RefreshAfterUnitChange();
}

namespace {

constexpr int32_t kUnitList = 200;
constexpr int32_t kPrecisionLabel = 201;
constexpr int32_t kPrecisionList = 202;
constexpr int32_t kDecimalAngles = 203;
constexpr int32_t kValueUnits = 204;
// The one unit code whose precision is a power-of-two fraction rather than a number of decimals.
constexpr int16_t kFeetInches = 3;

// The units page: the unit, its precision and the two switches of numeric fields.
class UnitsPrefsPage : public PrefsPage {
public:
    UnitsPrefsPage(PreferencesDialog* dialog, UnitsPrefs* group)
        : PrefsPage(dialog, group, 0), mUnits(group) {
        AddToList();
        AddLabel(-1, StringRef(2407).GetString().Text(), IntRect{0, 3, 60, 16});
        mUnitList = static_cast<ComboBox*>(
            Add(new ComboBox(dialog, kUnitList, kStyleItemData, IntRect{64, 0, 220, 243})));
        AddLabel(kPrecisionLabel, u"", IntRect{0, 29, 130, 42});
        mPrecisionList = static_cast<ComboBox*>(
            Add(new ComboBox(dialog, kPrecisionList, kStyleItemData, IntRect{134, 26, 220, 269})));
        mAngles = static_cast<CheckBox*>(Add(new CheckBox(
            dialog, kDecimalAngles, 0, StringRef(3586).GetString().Text(), IntRect{10, 55, 210, 68})));
        mValueUnits = static_cast<CheckBox*>(Add(new CheckBox(
            dialog, kValueUnits, 0, StringRef(5911).GetString().Text(), IntRect{10, 81, 210, 94})));
        if (mUnitList) {
            // The unit code goes in as item data, so selections are made and read by code and not
            // by row.
            for (int16_t code = 1; code <= 6; ++code) {
                String name;
                GetUnitName(code, 1, name, true);
                mUnitList->AddItem(name.Text(), code);
            }
        }
        // This comes last because Revert fills the controls through Sync, which skips any control
        // that is still null.
        Revert();
    }

    // The two lists have already put their selections into mUnit and mPrecision through OnEvent,
    // so just the check boxes are read here. The group must hold the new values before SaveGroup
    // is called.
    void Save() override {
        if (mAngles)
            mDecimalAngles = mAngles->IsChecked() ? 1 : 0;
        if (mValueUnits)
            mShowUnits = mValueUnits->IsChecked() ? 1 : 0;
        mUnits->unit = mUnit;
        mUnits->precision = mPrecision;
        mUnits->decimalAngles = mDecimalAngles;
        mUnits->valueUnits = mShowUnits;
        SaveGroup();
    }

    void Revert() override {
        mUnit = mUnits->unit;
        mPrecision = mUnits->precision;
        mDecimalAngles = mUnits->decimalAngles;
        mShowUnits = mUnits->valueUnits;
        Sync();
    }

    // Changes the working copies and the controls but not the group, so a Revert after it brings
    // back the group's values.
    void LoadDefaults() override {
        mUnit = static_cast<int16_t>(mUnits->GetShort(u"UnitType", 1, true) & 0xff);
        mPrecision = static_cast<int16_t>(mUnits->GetShort(u"DisplayDecimalDigits", 3, true) & 0xff);
        mDecimalAngles = mUnits->GetBool(u"DisplayDecimalAngles", 1, true);
        mShowUnits = mUnits->GetBool(u"DisplayValueUnits", 0, true);
        Sync();
    }

    void OnEvent(int32_t id, vekEvent& event) override {
        // Selections made by FillPrecisions and Sync must not be taken for the user's, hence the
        // mSyncing test.
        if (event.reason != kEventListSelChange || mSyncing)
            return;
        int32_t value = 0;
        if (id == kUnitList && mUnitList && mUnitList->GetSelectedData(&value)) {
            mUnit = static_cast<int16_t>(value);
            FillPrecisions();
            event.handled = 1;
        } else if (id == kPrecisionList && mPrecisionList && mPrecisionList->GetSelectedData(&value)) {
            mPrecision = static_cast<int16_t>(value);
            event.handled = 1;
        }
    }

private:
    // Relabels 201 and refills 202 for the working unit, keeping the selected value when the new list
    // has it.
    void FillPrecisions() {
        // The earlier flag is restored at the end, not cleared: when Sync is the caller, its own
        // guard has to last until it has finished selecting.
        const bool syncing = mSyncing;
        mSyncing = true;
        if (DialogControl* label = FindControl(kPrecisionLabel))
            label->SetText(StringRef(mUnit == kFeetInches ? 5884 : 2603).GetString().Text());
        if (mPrecisionList) {
            int32_t selected = mPrecision;
            mPrecisionList->RemoveAll();
            if (mUnit == kFeetInches) {
                mPrecisionList->AddItem(StringRef(3270).GetString().Text(), 0);
                // The item data is the exponent: n = 3 shows "1/8" and n = 7 shows "1/128".
                for (uint32_t n = 1; n <= 7; ++n) {
                    String text;
                    text.Format(u"1/%lu", 1u << n);
                    mPrecisionList->AddItem(text.Text(), static_cast<int32_t>(n));
                }
            } else {
                mPrecisionList->AddItem(StringRef(3691).GetString().Text(), 0);
                for (uint32_t n = 1; n <= 8; ++n) {
                    String text;
                    text.Format(u"%lu", n);
                    mPrecisionList->AddItem(text.Text(), static_cast<int32_t>(n));
                }
            }
            // The code carries over between units when it exists in both lists, so 3 decimals
            // become 1/8. Going from 8 decimals to feet-inches finds no item 8 and falls back to
            // 0.
            if (!mPrecisionList->SelectByData(selected)) {
                mPrecisionList->SelectByData(0);
                mPrecision = 0;
            }
        }
        mSyncing = syncing;
    }

    void Sync() {
        mSyncing = true;
        // A unit code that is not in the list, such as 255, selects the first row, and mUnit takes
        // that row's code so that Save stores what is shown.
        if (mUnitList && !mUnitList->SelectByData(mUnit)) {
            mUnitList->NativeSelectIndex(0);
            int32_t first = 1;
            mUnitList->GetItemData(0, &first);
            mUnit = static_cast<int16_t>(first);
        }
        if (mAngles)
            mAngles->SetCheck(mDecimalAngles ? 1 : 0);
        if (mValueUnits)
            mValueUnits->SetCheck(mShowUnits ? 1 : 0);
        // The unit must be settled first, since it decides which precisions are listed.
        FillPrecisions();
        if (mPrecisionList)
            mPrecisionList->SelectByData(mPrecision);
        mSyncing = false;
    }

    UnitsPrefs* mUnits;
    ComboBox* mUnitList = nullptr;
    ComboBox* mPrecisionList = nullptr;
    CheckBox* mAngles = nullptr;
    CheckBox* mValueUnits = nullptr;
    // Working copies: they differ from the group's fields between an edit and the next Save or
    // Revert.
    int16_t mUnit = 1;
    int16_t mPrecision = 3;
    int16_t mDecimalAngles = 1;
    int16_t mShowUnits = 0;
    bool mSyncing = false;
};

} // namespace

// The pointer is not kept here; the page's constructor calls AddToList itself.
void UnitsPrefs::CreatePage(PreferencesDialog* dialog, PrefsPageList*) {
    new UnitsPrefsPage(dialog, this);
}
