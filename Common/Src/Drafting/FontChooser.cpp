// The font chooser: a modeless bar of a font list, a size list and the bold, italic and underline
// boxes. Every choice runs the matching text menu command; the menus keep the bar in step.
#include "Drafting/FontChooser.h"

#include "Drafting/Fonts.h"
#include "Drafting/TextMenus.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

#include <new>

// Builds the bar, turns the user's choices into OnTextMenu calls, and takes the menus' state back
// through FontChooserNotify. ShowFontChooser creates and deletes the one chooser held here, and
// the notifications that touch its controls test this pointer first. The stored font and size
// indices count from 1 like the menu items while the lists count from 0, so a choice adds 1 and a
// notified value has 1 subtracted. The stored indices also tell a new choice from a repeated one.
SelectFontDlg* gFontChooser = nullptr;

namespace {

constexpr int32_t kFontList = 102;
constexpr int32_t kSizeList = 104;
constexpr int32_t kBold = 105;
constexpr int32_t kItalic = 106;
constexpr int32_t kUnderline = 107;
constexpr ControlFlags kChooserFlags = 0x8000000;
// Follows from the order in which the constructor fills the size list: nine named sizes at 0 to 8,
// a separator at 9, five sizes at 10 to 14, a separator at 15, then this item. Adding or removing
// a size entry moves it.
constexpr int kOtherSizeIndex = 16;
constexpr const char16_t* kFontSection = u"SelectFontDlg";

} // namespace

SelectFontDlg::SelectFontDlg()
    : DialogBase(nullptr, NumberedText(3545).Text(), IntRect{0, 0, 459, 25}, kChooserFlags | kDialogNoOwner,
                 0, kFontSection) {
    AddControl(new Label(this, 101, 0, IntRect{3, 6, 31, 19}, NumberedText(3546).Text()));
    AddControl(new ComboBox(this, kFontList, 0x10000004, IntRect{34, 2, 158, 342}));
    AddControl(new Label(this, 103, 0, IntRect{161, 6, 196, 19}, NumberedText(3547).Text()));
    AddControl(new ComboBox(this, kSizeList, 0x10000004, IntRect{199, 2, 263, 342}));
    AddControl(new CheckBox(this, kBold, 0x10000000, NumberedText(1924).Text(), IntRect{266, 6, 324, 19}));
    AddControl(new CheckBox(this, kItalic, 0x10000000, NumberedText(1925).Text(), IntRect{327, 6, 385, 19}));
    AddControl(
        new CheckBox(this, kUnderline, 0x10000000, NumberedText(1926).Text(), IntRect{388, 6, 456, 19}));
    FinishLayout(0x10000000, nullptr);
    auto* fonts = static_cast<ComboBox*>(FindControl(kFontList));
    auto* sizes = static_cast<ComboBox*>(FindControl(kSizeList));
    if (!fonts || !sizes || !FindControl(kBold) || !FindControl(kItalic)) {
        EndModal(0);
        return;
    }
    // Entry 0 is left out, so list index + 1 is the font list entry, which is also the Fonts menu
    // item. A null font list leaves the combo box empty.
    for (int i = 1; gFontList && i < gFontList->Count(); ++i)
        fonts->AddItem(gFontList->At(i)->name, i);
    // List index + 1 is the Size menu's item.
    for (uint32_t n = 1929; n <= 1937; ++n)
        sizes->AddItem(NumberedText(n).Text(), 0);
    sizes->AddItem(u"---------", 0);
    static const char16_t* const kMetric[] = {u"3.5 mm", u"5.0", u"7.0", u"10.0", u"15.0"};
    const bool metric = IsMetricUnit(GetDrawingUnit());
    for (int i = 0; i < 5; ++i)
        sizes->AddItem(metric ? kMetric[i] : NumberedText(uint32_t(1938 + i)).Text(), 0);
    sizes->AddItem(u"---------", 0);
    sizes->AddItem(NumberedText(1943).Text(), 0);
}

void SelectFontDlg::Select(int32_t list, int32_t index) {
    if (auto* combo = static_cast<ComboBox*>(FindControl(list)))
        combo->NativeSelectIndex(index);
}

void SelectFontDlg::SetChecks(uint8_t style) {
    const int32_t boxes[3] = {kBold, kItalic, kUnderline};
    // Bit 0 is bold, bit 1 italic and bit 2 underline, in the order of the boxes array; style 5
    // checks bold and underline and clears italic.
    for (int i = 0; i < 3; ++i) {
        mChecks[i] = (style >> i) & 1;
        if (auto* box = static_cast<CheckBox*>(FindControl(boxes[i])))
            box->SetCheck(mChecks[i]);
    }
}

void SelectFontDlg::SetEnabled(bool enabled) {
    for (int32_t id : {kFontList, kSizeList, kBold, kItalic, kUnderline}) {
        DialogControl* control = FindControl(id);
        if (!control)
            continue;
        control->Enable(enabled);
        if (!enabled && (id == kFontList || id == kSizeList))
            static_cast<ComboBox*>(control)->NativeSelectIndex(-1);
    }
    if (!enabled)
        SetChecks(0);
}

void SelectFontDlg::OnEvent(int32_t id, vekEvent& event) {
    if (event.reason == 2)
        return;
    // The stored indices are applied when the dialog opens, so both lists start on what was last
    // chosen or notified; index 1 selects list entry 0.
    if (id == kDialogId && event.group == kGroupDialog && event.reason == kEventDialogOpening) {
        Select(kFontList, mFontIndex - 1);
        Select(kSizeList, mSizeIndex - 1);
        event.handled = 1;
        return;
    }
    if ((id == kFontList || id == kSizeList) && event.reason == kEventListSelChange) {
        int32_t index = -1;
        static_cast<ComboBox*>(FindControl(id))->NativeGetSelection(&index, nullptr);
        if (index < 0)
            return;
        // The new index is stored before the command runs, so a notification arriving during the
        // command meets the new value. With mFontIndex at 5, choosing list entry 4 again runs
        // nothing.
        if (id == kFontList && index + 1 != mFontIndex) {
            mFontIndex = index + 1;
            OnTextMenu(144, index + 1);
        } else if (id == kSizeList && (index + 1 != mSizeIndex || index == kOtherSizeIndex)) {
            // The other-size item opens the dialog each time it is chosen.
            mSizeIndex = index + 1;
            OnTextMenu(156, index + 1);
        }
        return;
    }
    if ((id == kBold || id == kItalic || id == kUnderline) && event.reason == kEventCheckClick) {
        // This relies on the three box ids being consecutive: italic, 106, gives box 1 and menu
        // item 3.
        const int box = id - kBold;
        mChecks[box] = static_cast<CheckBox*>(FindControl(id))->IsChecked() ? 1 : 0;
        OnTextMenu(146, box + 2);
        event.handled = 1;
        return;
    }
    DialogBase::OnEvent(id, event);
}

void ShowFontChooser(int16_t show) {
    if (show) {
        if (!gFontChooser)
            gFontChooser = new (std::nothrow) SelectFontDlg;
        if (!gFontChooser)
            return;
        gFontChooser->RunModal();
        RefreshTextMenus(1);
        return;
    }
    delete gFontChooser;
    gFontChooser = nullptr;
}

void FontChooserNotify(int16_t code, int32_t value) {
    // Codes 4 and 5 come before the null test because they must work without a chooser: 4 may
    // create one, and 5 records its absence. Code 5 has to arrive before the chooser is deleted,
    // or it is remembered as closed.
    if (code == 4) {
        const String path = DialogsFile();
        if (!path.IsEmpty() && IniGetBool(kFontSection, u"DisplayAtStartup", 0, path.Text()))
            ShowFontChooser(1);
        return;
    }
    if (code == 5) {
        const String path = DialogsFile();
        if (!path.IsEmpty())
            IniPutBool(kFontSection, u"DisplayAtStartup", gFontChooser != nullptr, path.Text());
        return;
    }
    if (!gFontChooser)
        return;
    switch (code) {
    case 0:
        gFontChooser->SetEnabled(value != 0);
        break;
    case 1:
        gFontChooser->mFontIndex = value;
        // A value of 0 becomes list index -1, which clears the selection.
        gFontChooser->Select(kFontList, value - 1);
        break;
    case 2:
        gFontChooser->mSizeIndex = value;
        gFontChooser->Select(kSizeList, value - 1);
        break;
    case 3:
        gFontChooser->SetChecks(uint8_t(value));
        break;
    case 6: {
        const uint32_t title = value == 1 ? 3545 : value == 2 ? 3544 : value == 3 ? 5452 : 563;
        gFontChooser->SetText(NumberedText(title).Text());
        break;
    }
    default:
        break;
    }
}

void FontChooserCommand(int16_t code, int32_t argument) {
    FontChooserNotify(code, argument);
}
