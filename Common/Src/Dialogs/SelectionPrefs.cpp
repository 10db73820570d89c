// The selection preferences.
#include "Dialogs/SelectionPrefs.h"

#include "Dialogs/PreferencesDialog.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Platform/SysControls.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ColorButton.h"
#include "UserIo/SliderControl.h"
#include "UserIo/ToolkitEvents.h"

SelectionPrefs::SelectionPrefs() : PrefsGroup(1, 16, StringRef(3505).GetString(), kPrefsVendorName) {
    Load();
}

void SelectionPrefs::Load() {
    pickBoxSize = GetShort(u"PickBoxSize", 8, false);
    GetColor(u"SelectColor", RgbColor{255, 0, 0}, selectColor, false);
    ambiguityPopup = GetBool(u"AmbPopup", 1, false);
    entireExtents = GetBool(u"EntireExtents", 1, false);
    GetColor(u"FenceColor", RgbColor{102, 128, 255}, fenceColor, false);
    fenceTransparency = GetUShort(u"FenceTransPct", 80, false);
    if (fenceTransparency < 10)
        fenceTransparency = 10;
    if (fenceTransparency > 90)
        fenceTransparency = 90;
}

void SelectionPrefs::Save() {
    WriteVersion();
    const String path = GetUserFilePath();
    const char16_t* section = mGroupName.Text();
    IniPutColor(section, u"SelectColor", selectColor.red, selectColor.green, selectColor.blue, path.Text());
    IniPutBool(section, u"AmbPopup", ambiguityPopup != 0, path.Text());
    IniPutBool(section, u"EntireExtents", entireExtents != 0, path.Text());
    IniPutShort(section, u"PickBoxSize", pickBoxSize, path.Text());
    IniPutColor(section, u"FenceColor", fenceColor.red, fenceColor.green, fenceColor.blue, path.Text());
    IniPutUShort(section, u"FenceTransPct", fenceTransparency, path.Text());
}

namespace {

constexpr int32_t kPickSizes = 700;
constexpr int32_t kAmbiguity = 701;
constexpr int32_t kSelectColor = 702;
constexpr int32_t kSelectColorName = 703;
constexpr int32_t kEntireExtents = 704;
constexpr int32_t kPartlyInside = 705;
constexpr int32_t kFenceColor = 706;
constexpr int32_t kFenceSlider = 707;
constexpr int32_t kFenceLabel = 708;
constexpr int16_t kSliderDrop = 2310;

// The selection page: pick box size, ambiguity popup, the select colour and the window selection's
// rule and fence.
class SelectionPrefsPage : public PrefsPage {
public:
    SelectionPrefsPage(PreferencesDialog* dialog, SelectionPrefs* group)
        : PrefsPage(dialog, group, 0), mSel(group) {
        AddToList();
        AddLabel(-1, StringRef(2666).GetString().Text(), IntRect{0, 4, 140, 17});
        mPickSizes = AddComboBox(kPickSizes, IntRect{144, 0, 220, 200});
        AddCheckBox(kAmbiguity, 2667, IntRect{0, 28, 220, 41});
        AddGroupBox(StringRef(2668).GetString().Text(), IntRect{0, 48, 220, 90});
        mSelectColor = AddColorButton(kSelectColor, group->selectColor, IntRect{8, 63, 30, 85});
        AddLabel(kSelectColorName, u"", IntRect{36, 68, 214, 81});
        AddGroupBox(StringRef(2670).GetString().Text(), IntRect{0, 96, 220, 190});
        mEntire = AddRadio(kEntireExtents, 2671, IntRect{8, 114, 214, 129}, true);
        mPartly = AddRadio(kPartlyInside, 2672, IntRect{8, 134, 214, 149}, false);
        mFenceColor = AddColorButton(kFenceColor, group->fenceColor, IntRect{8, 158, 30, 180});
        if (DialogControl* label = AddLabel(kFenceLabel, u"", IntRect{36, 162, 76, 175}))
            label->SetTipText(StringRef(5777).GetString().Text(), 0);
        mSlider = static_cast<SliderControl*>(
            Add(new SliderControl(dialog, kFenceSlider, 0, IntRect{80, 158, 214, 180})));
        if (mSlider) {
            mSlider->SetTipText(StringRef(5778).GetString().Text(), 0);
            // Positions 10 to 90 are the percentages themselves, and so are the values they stand for.
            mSlider->SetRealRange(10.0, 90.0, 90, 0);
            mSlider->SetRange(10, 90, 0);
            mSlider->SetLineStep(1);
            mSlider->SetPageStep(5);
        }
        FillPickSizes();
        Revert();
    }

    void Revert() override {
        if (mSelectColor)
            mSelectColor->SetColor(mSel->selectColor);
        if (mFenceColor)
            mFenceColor->SetColor(mSel->fenceColor);
        mAmbiguity = mSel->ambiguityPopup;
        mEntireExtents = mSel->entireExtents;
        mPickSize = mSel->pickBoxSize;
        mTransparency = mSel->fenceTransparency;
        Sync();
    }

    void LoadDefaults() override {
        RgbColor color;
        mSel->GetColor(u"SelectColor", RgbColor{255, 0, 0}, color, true);
        if (mSelectColor)
            mSelectColor->SetColor(color);
        mSel->GetColor(u"FenceColor", RgbColor{102, 128, 255}, color, true);
        if (mFenceColor)
            mFenceColor->SetColor(color);
        mAmbiguity = mSel->GetBool(u"AmbPopup", 1, true);
        mEntireExtents = mSel->GetBool(u"EntireExtents", 1, true);
        mPickSize = mSel->GetShort(u"PickBoxSize", 8, true);
        mTransparency = mSel->GetUShort(u"FenceTransPct", 80, true);
        Sync();
    }

    void Save() override {
        if (mSelectColor)
            mSel->selectColor = mSelectColor->GetColor();
        mSel->ambiguityPopup = IsChecked(kAmbiguity) ? 1 : 0;
        mSel->entireExtents = mEntire && mEntire->IsChecked() ? 1 : 0;
        String size = u"16";
        if (mPickSizes && mPickSizes->NativeGetSelectedText(size) && size.IsEmpty())
            size = u"16";
        mSel->pickBoxSize = static_cast<int16_t>(WideStrToLong(size.Text(), nullptr, 10));
        if (mFenceColor)
            mSel->fenceColor = mFenceColor->GetColor();
        mSel->fenceTransparency = mTransparency;
        SaveGroup();
    }

    void OnEvent(int32_t id, vekEvent& event) override {
        if (id == kSelectColor && event.reason == kEventColorChosen) {
            ShowSelectColorName();
            event.handled = 1;
        } else if (id == kFenceSlider && event.reason >= kEventSliderValChange &&
                   event.reason <= kEventSliderValMin && event.reason != kSliderDrop) {
            mTransparency = static_cast<uint16_t>(static_cast<vekEventSlider&>(event).value + 0.5);
            ShowTransparency();
            event.handled = 1;
        }
    }

    // The pick sizes 2, 4, 6 ... up to "MaxPickSize" of the user's file (16 by default, at most 100).
    void FillPickSizes() {
        String path;
        mSel->GetUserFile(path);
        if (!mPickSizes || path.IsEmpty() || mSel->GetGroupName().IsEmpty())
            return;
        uint16_t most = IniGetUShort(mSel->GetGroupName().Text(), u"MaxPickSize", 16, nullptr, path.Text());
        if (most < 2)
            most = 16;
        if (most > 100)
            most = 100;
        for (int32_t size = 2; size <= most; size += 2) {
            String text;
            text.Format(u"%ld", size);
            mPickSizes->AddItem(text.Text(), size);
        }
    }

private:
    void Sync() {
        if (mPickSizes) {
            String text;
            text.Format(u"%ld", static_cast<int32_t>(mPickSize));
            if (!mPickSizes->NativeSelectText(text.Text()))
                mPickSizes->NativeSelectIndex(0);
        }
        SetChecked(kAmbiguity, mAmbiguity != 0);
        if (mEntire && mPartly)
            mEntireExtents ? CheckRadio(mEntire, mPartly) : CheckRadio(mPartly, mEntire);
        if (mSlider)
            mSlider->SetPosition(mTransparency);
        ShowTransparency();
        ShowSelectColorName();
    }

    void ShowTransparency() {
        if (DialogControl* label = FindControl(kFenceLabel)) {
            String text;
            text.Format(u"%d%%", static_cast<int32_t>(mTransparency));
            label->SetText(text.Text());
        }
    }

    void ShowSelectColorName() {
        if (mSelectColor)
            ShowColorName(kSelectColorName, 2669, mSelectColor->GetColor());
    }

    SelectionPrefs* mSel;
    ComboBox* mPickSizes = nullptr;
    ColorButton* mSelectColor = nullptr;
    ColorButton* mFenceColor = nullptr;
    RadioButton* mEntire = nullptr;
    RadioButton* mPartly = nullptr;
    SliderControl* mSlider = nullptr;
    int16_t mAmbiguity = 1;
    int16_t mEntireExtents = 1;
    int16_t mPickSize = 8;
    uint16_t mTransparency = 80;
};

} // namespace

void SelectionPrefs::CreatePage(PreferencesDialog* dialog, PrefsPageList*) {
    new SelectionPrefsPage(dialog, this);
}
