// The eye dropper's filter and its dialog.
#include "Drafting/EyeDropperFilter.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"

// Keeps four copy flags in a settings section and lets a dialog edit them in place. The
// constructor loads the record and takes a snapshot of it, opening shows the flags in the boxes,
// each click writes straight to the record, and Save stores the record and renews the snapshot. A
// change that was not saved stays in the record until the next Load replaces it.
EyeDropperFilter gEyeDropperFilter;

namespace {

// Serves both as the settings section and as the name given to DialogBase. Flags stored under
// another section name would not be found and would read as on.
constexpr const char16_t* kSection = u"Eye Dropper Filter";
constexpr int32_t kLineFontBox = 101;
constexpr int32_t kColorBox = 102;
constexpr int32_t kRenMatBox = 103;
constexpr int32_t kLayerBox = 104;
constexpr int32_t kSaveButton = 105;

} // namespace

void EyeDropperFilter::Load(const char16_t* section, const char16_t* file) {
    lineFont = IniGetBool(section, u"LineFont", 1, file);
    color = IniGetBool(section, u"Color", 1, file);
    renMat = IniGetBool(section, u"RenMat", 1, file);
    layer = IniGetBool(section, u"Layer", 1, file);
    if (!AnyOn())
        SetAll();
}

void EyeDropperFilter::Save(const char16_t* section, const char16_t* file) const {
    IniPutBool(section, u"LineFont", lineFont != 0, file);
    IniPutBool(section, u"Color", color != 0, file);
    IniPutBool(section, u"RenMat", renMat != 0, file);
    IniPutBool(section, u"Layer", layer != 0, file);
}

EyeDropperFilterDialog::EyeDropperFilterDialog(EyeDropperFilter* filter)
    : DialogBase(nullptr, NumberedText(3568).Text(), IntRect{0, 0, 132, 115}, kDialogNoOwner, 0, kSection),
      mFilter(filter) {
    AddControl(new CheckBox(this, kLineFontBox, 0, NumberedText(3569).Text(), IntRect{6, 6, 126, 25}));
    AddControl(new CheckBox(this, kColorBox, 0, NumberedText(3570).Text(), IntRect{6, 25, 126, 44}));
    AddControl(new CheckBox(this, kLayerBox, 0, NumberedText(3571).Text(), IntRect{6, 44, 126, 63}));
    AddControl(new CheckBox(this, kRenMatBox, 0, NumberedText(3572).Text(), IntRect{6, 63, 126, 82}));
    AddControl(new PushButton(this, kSaveButton, 0, NumberedText(2969).Text(), IntRect{12, 88, 120, 109}));
    FinishLayout(0, nullptr);
    if (mFilter)
        mFilter->Load(kSection, DialogsFile().Text());
    // Taken after the load, so record and snapshot start equal and Save starts disabled.
    mSaved = mFilter ? *mFilter : EyeDropperFilter();
}

// With all flags saved as 1, unticking colour enables Save, and ticking it again disables it,
// because the record equals the snapshot once more.
void EyeDropperFilterDialog::UpdateSaveButton() {
    // Only the offered boxes count: with all three unticked the user sees nothing to copy, whatever the
    // render-material flag kept underneath.
    const bool anyTicked = mFilter && (mFilter->lineFont || mFilter->color || mFilter->layer);
    if (DialogControl* save = FindControl(kSaveButton))
        save->Enable(anyTicked && !mFilter->Equals(mSaved));
}

// Without a record every test here fails and all events go to DialogBase.
void EyeDropperFilterDialog::OnEvent(int32_t id, vekEvent& event) {
    auto box = [this](int32_t boxId) { return static_cast<CheckBox*>(FindControl(boxId)); };
    if (event.group == kGroupDialog && event.reason == kEventDialogOpening && mFilter) {
        box(kLineFontBox)->SetCheck(mFilter->lineFont);
        box(kColorBox)->SetCheck(mFilter->color);
        box(kLayerBox)->SetCheck(mFilter->layer);
        // Render materials are not copied from here: the box shows unticked and keeps the flag.
        box(kRenMatBox)->SetCheck(0);
        box(kRenMatBox)->Enable(false);
        UpdateSaveButton();
        return;
    }
    // The render-material box is left out, so its flag is saved back as it was loaded.
    if (mFilter && event.reason == kEventCheckClick &&
        (id == kLineFontBox || id == kColorBox || id == kLayerBox)) {
        // Stored as exactly 1 or 0, since Equals compares the numbers and not just on or off.
        const int16_t on = box(id)->IsChecked() ? 1 : 0;
        (id == kLineFontBox ? mFilter->lineFont : id == kColorBox ? mFilter->color : mFilter->layer) = on;
        UpdateSaveButton();
        event.handled = 1;
        return;
    }
    if (mFilter && id == kSaveButton && event.group == kGroupButton && event.reason == kEventButtonClick) {
        mFilter->Save(kSection, DialogsFile().Text());
        mSaved = *mFilter;
        UpdateSaveButton();
        event.handled = 1;
        return;
    }
    DialogBase::OnEvent(id, event);
}
