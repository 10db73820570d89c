// The Preferences dialog, its page list and the page base.
#include "Dialogs/PreferencesDialog.h"

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/PrefsGroup.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Platform/SysControls.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ColorButton.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/ViewRecord.h"

namespace {

// Marks a dialog whose placement is saved when it is destroyed.
constexpr ControlFlags kSavePlacement = 0x20;
// Holds the title of the last selected page, not its position, so the stored value still finds its
// page when groups are added or reordered.
constexpr char16_t kLastGroupKey[] = u"LastPrefsGroup";

// Creates each group's page in the manager's order.
class PageMaker : public PrefsGroupVisitor {
public:
    PageMaker(PreferencesDialog* dialog, PrefsPageList* list) : mDialog(dialog), mList(list) {}
    void Begin(int, void*) override {}
    // Nothing is taken back from CreatePage: a page appears in the dialog only if it was put into
    // the list on the way, through AddToList or AddPage.
    bool Item(PrefsGroup* group, void*) override {
        group->CreatePage(mDialog, mList);
        return true;
    }
    int16_t End(void*) override { return 1; }

private:
    PreferencesDialog* mDialog;
    PrefsPageList* mList;
};

} // namespace

// --- PrefsPage ---

PrefsPage::PrefsPage(PreferencesDialog* dialog, PrefsGroup* group, int32_t flags)
    : DialogPane(dialog,
                 static_cast<int32_t>((group->GetVendorId() & 0xffff) << 16 | (group->GetGroupId() & 0xffff)),
                 group->GetGroupName().Text(), flags),
      mGroup(group), mPrefsDialog(dialog) {}

// Does nothing, so a page needs an override only when its controls must react before the next
// save.
void PrefsPage::OnEvent(int32_t, vekEvent&) {}

void PrefsPage::SaveGroup() {
    mGroup->Save();
}

// Must run before the first Add, which looks the pane up by this page's id. Without a page list it
// does nothing.
void PrefsPage::AddToList() {
    if (mPrefsDialog && mPrefsDialog->PageList())
        mPrefsDialog->PageList()->AddPage(this);
}

// The size and control helpers use the page list without a test. That holds for pages made while
// the dialog opens, because OnEvent ends the dialog first when there is no list.
int32_t PrefsPage::PaneWidth() const {
    IntRect rect;
    mPrefsDialog->PageList()->GetPaneRect(&rect, false);
    return rect.right - rect.left;
}

int32_t PrefsPage::PaneHeight() const {
    IntRect rect;
    mPrefsDialog->PageList()->GetPaneRect(&rect, false);
    return rect.bottom - rect.top;
}

// Takes over the control: it either ends up on the page or is deleted here. The makers below pass
// on the null of a failed add, so a page must test a pointer before using it.
DialogControl* PrefsPage::Add(DialogControl* control) {
    if (!control)
        return nullptr;
    // The page is the layout box's pane: the box moves the control into the page area.
    if (!mPrefsDialog->PageList()->Layout()->AddControlToPane(Id(), control)) {
        delete control;
        return nullptr;
    }
    return control;
}

DialogControl* PrefsPage::AddLabel(int32_t id, const char16_t* text, const IntRect& rect) {
    return Add(new Label(mPrefsDialog, id, 0, rect, text));
}

DialogControl* PrefsPage::AddGroupBox(const char16_t* text, const IntRect& rect) {
    return Add(new GroupBox(mPrefsDialog, -1, 0, rect, text));
}

ColorButton* PrefsPage::AddColorButton(int32_t id, const RgbColor& color, const IntRect& rect) {
    // The downcast is valid because Add answers either the very pointer it was given or null; the
    // other typed makers rely on the same rule.
    return static_cast<ColorButton*>(Add(new ColorButton(mPrefsDialog, id, color, 0, rect)));
}

CheckBox* PrefsPage::AddCheckBox(int32_t id, int stringNumber, const IntRect& rect) {
    return static_cast<CheckBox*>(
        Add(new CheckBox(mPrefsDialog, id, 0, NumberedText(stringNumber).Text(), rect)));
}

DialogControl* PrefsPage::AddButton(int32_t id, int stringNumber, const IntRect& rect) {
    return Add(new PushButton(mPrefsDialog, id, 0, NumberedText(stringNumber).Text(), rect));
}

EditBox* PrefsPage::AddEdit(int32_t id, const IntRect& rect) {
    return static_cast<EditBox*>(Add(new EditBox(mPrefsDialog, id, 0, u"", rect, 0)));
}

ComboBox* PrefsPage::AddComboBox(int32_t id, const IntRect& rect) {
    return static_cast<ComboBox*>(Add(new ComboBox(mPrefsDialog, id, kStyleItemData, rect)));
}

RadioButton* PrefsPage::AddRadio(int32_t id, int stringNumber, const IntRect& rect, bool first) {
    const ControlFlags flags = first ? kFlagGroup : 0;
    return static_cast<RadioButton*>(
        Add(new RadioButton(mPrefsDialog, id, flags, NumberedText(stringNumber).Text(), rect)));
}

// Either pointer may be null, as after a failed AddRadio, and the other button is still set.
void PrefsPage::CheckRadio(RadioButton* on, RadioButton* off) {
    if (on)
        on->SetCheck(true);
    if (off)
        off->SetCheck(false);
}

// The dynamic cast makes an id that belongs to another kind of control count as unchecked, just
// like an id that is not found.
bool PrefsPage::IsChecked(int32_t id) const {
    auto* box = dynamic_cast<CheckBox*>(FindControl(id));
    return box && box->IsChecked();
}

void PrefsPage::SetChecked(int32_t id, bool on) {
    if (auto* box = dynamic_cast<CheckBox*>(FindControl(id)))
        box->SetCheck(on ? 1 : 0);
}

void PrefsPage::ShowColorName(int32_t labelId, int stringNumber, const RgbColor& color) {
    DialogControl* label = FindControl(labelId);
    if (!label)
        return;
    // The text is rebuilt from the numbered string each time, so repeated calls do not pile up
    // colour names. Without a colour table the components are appended instead, such as 255,128,0.
    String text = NumberedText(stringNumber);
    String name;
    if (gNamedColors)
        name = gNamedColors->NameOfRGB(color);
    else
        name.Format(u"%hd,%hd,%hd", color.red, color.green, color.blue);
    text.Append(name);
    label->SetText(text.Text());
}

// --- PrefsPageList ---

PrefsPageList::PrefsPageList(PreferencesDialog* dialog, int32_t id, const IntRect& listRect,
                             const IntRect& paneRect)
    : PaneListBox(dialog, id, 0, listRect, paneRect) {}

// The base class gets the page as a pane, while mPages keeps it in order of adding for the loops
// over typed pages. Duplicates are not filtered: a page added twice would also be saved twice.
void PrefsPageList::AddPage(PrefsPage* page) {
    if (!page)
        return;
    AddPane(page);
    mPages.push_back(page);
}

bool PrefsPageList::SelectPageAt(int32_t position) {
    // With five pages the positions 0 to 4 are accepted. An empty list refuses even 0, so callers
    // need not check the count first.
    if (position < 0 || position >= static_cast<int32_t>(mPages.size()))
        return false;
    return ShowPane(mPages[position]);
}

PrefsPage* PrefsPageList::ShownPage() const {
    // The cast relies on every pane in this list being a PrefsPage, so panes must come in through
    // AddPage. The result may be null, and the callers test it.
    return static_cast<PrefsPage*>(Panes().CurrentPane());
}

String PrefsPageList::SelectedTitle() {
    String title;
    int32_t index = -1;
    GetSelection(&index, &title);
    return title;
}

void PrefsPageList::NotifyAllPages() {
    // The walk calls Hook6 on the pages, which PrefsPage turns into OnDialogOpened.
    ForEachPaneHook6();
}

// Covers pages the user never turned to, so a page's Save must work with controls nobody has
// touched.
void PrefsPageList::SaveAllPages() {
    for (PrefsPage* page : mPages)
        page->Save();
}

void PrefsPageList::RevertPages(bool all) {
    // With all false only the shown page is reverted, and nothing happens when none is shown.
    if (!all) {
        if (PrefsPage* page = ShownPage())
            page->Revert();
        return;
    }
    for (PrefsPage* page : mPages)
        page->Revert();
}

void PrefsPageList::DefaultPages(bool all) {
    // The order matters to overrides: each page goes through begin, load and end before the next
    // one starts, so a page can prepare in ResetBegin and finish in ResetEnd.
    auto reset = [](PrefsPage* page) {
        page->ResetBegin();
        page->LoadDefaults();
        page->ResetEnd();
    };
    if (!all) {
        if (PrefsPage* page = ShownPage())
            reset(page);
        return;
    }
    for (PrefsPage* page : mPages)
        reset(page);
}

// --- PreferencesDialog ---

PreferencesDialog::PreferencesDialog(PreferencesManager* manager)
    : DialogBase(nullptr, NumberedText(2589).Text(), IntRect{50, 50, 580, 330}, kModal, 0, u"Preferences"),
      mManager(manager) {
    auto add = [this](DialogControl* control) { AddControl(control); };
    add(new Label(this, 101, 0, IntRect{10, 10, 170, 23}, NumberedText(2590).Text()));
    mPageList =
        new PrefsPageList(this, kPrefsPageListId, IntRect{10, 27, 170, 270}, IntRect{180, 27, 400, 270});
    // The list is kept only if its window exists and the dialog accepts it. Otherwise the pointer
    // is cleared, and that null is what OnEvent and ControlKey test later.
    if (!mPageList->Window() || !AddControl(mPageList)) {
        delete mPageList;
        mPageList = nullptr;
    }
    add(new Label(this, 103, 0, IntRect{180, 10, 400, 23}, NumberedText(2591).Text()));
    const struct {
        int32_t id;
        int text;
        IntRect rect;
    } buttons[] = {
        {kIdOk, 128, {420, 11, 520, 34}},
        {kIdCancel, 129, {420, 42, 520, 65}},
        {kIdApply, 2159, {420, 83, 520, 106}},
        {kPrefsRevertPage, 2592, {420, 113, 520, 136}},
        {kPrefsRevertAll, 2593, {420, 144, 520, 167}},
        {kPrefsDefaultsPage, 2595, {420, 185, 520, 208}},
        {kPrefsDefaultsAll, 2594, {420, 216, 520, 239}},
    };
    // OK alone gets the default-button flag.
    for (const auto& b : buttons)
        add(new PushButton(this, b.id, b.id == kIdOk ? kDefaultButton : 0, NumberedText(b.text).Text(),
                           b.rect));
    FinishLayout(0, nullptr);
}

PreferencesDialog::~PreferencesDialog() {
    // The toolkit saves the placement on destruction when the general preferences ask for it.
    mStyle |= kSavePlacement;
}

// Needs a page list; OnEvent returns before reaching this when there is none.
void PreferencesDialog::SavePages() {
    mPageList->SaveAllPages();
    const String title = mPageList->SelectedTitle();
    // With nothing selected the title is empty and the previously stored one is kept.
    if (!title.IsEmpty())
        IniPutString(GetSectionName().Text(), kLastGroupKey, title.Text(), GetSettingsFile().Text());
    if (gWindowView)
        gWindowView->ViewCommand(kRedrawView);
}

// Controls outside the pages, such as the push buttons, are named through the counter. Controls on
// a page do not use it, so adding controls to a page does not shift the names of the fixed ones.
String PreferencesDialog::ControlKey(const DialogControl* control, int32_t& counter) {
    int32_t position = 0;
    const DialogPane* page = mPageList ? mPageList->Layout()->FindPaneOfControl(control, &position) : nullptr;
    if (!page)
        return NextControlKey(counter);
    return String().Format(u"%s c%lu", page->GetTitle(), static_cast<uint32_t>(position));
}

void PreferencesDialog::OnEvent(int32_t id, vekEvent& event) {
    if (event.group == kGroupDialog && event.reason == kEventDialogOpening) {
        // A missing list shows up only now, as the constructor cannot refuse; the dialog ends with
        // 0 before any page is made.
        if (!mPageList) {
            EndModal(0);
            return;
        }
        // Pages are made at opening, when the list is known to exist, and before the width pass
        // and the selection below, which both need them.
        PageMaker maker(this, mPageList);
        if (mManager)
            mManager->VisitGroups(maker, nullptr);
        // The dialog takes the width of its widest page before it shows, so that turning to a page whose
        // texts need more room does not widen it on screen.
        for (int32_t page = 0; page < static_cast<int32_t>(mPageList->Pages().size()); ++page)
            if (mPageList->SelectPageAt(page))
                SYS_KeepDialogWideEnough(Window());
        // Has to follow the width pass, which turns through the pages and would otherwise leave
        // the last one showing. A missing key gives an empty title and a vanished group a failed
        // lookup; both fall back to the first page.
        String last;
        IniGetString(GetSectionName().Text(), kLastGroupKey, u"", &last, GetSettingsFile().Text());
        if (last.IsEmpty() || !mPageList->SelectPageByName(last.Text()))
            mPageList->SelectPageAt(0);
        // Runs last, so that the pages are told only after the starting page has been chosen.
        mPageList->NotifyAllPages();
        return;
    }
    if (!mPageList)
        return;
    // The range test below depends on the four revert and defaults ids staying consecutive, 104 to
    // 107, with no other button's id between them.
    if (event.group == kGroupButton && event.reason == kEventButtonClick) {
        // Every page hears of a click on one of the dialog's push buttons before it acts.
        if (id == kIdOk || id == kIdCancel || id == kIdApply ||
            (id >= kPrefsRevertPage && id <= kPrefsDefaultsAll))
            mPageList->ForEachPaneHook7();
        switch (id) {
        case kIdOk:
        case kIdApply:
            // Apply takes the same path as OK but leaves the dialog open.
            SavePages();
            if (id == kIdOk)
                EndModal(1);
            event.handled = 1;
            return;
        // Saves nothing, but settings already written by an earlier Apply stay as they are.
        case kIdCancel:
            EndModal(0);
            event.handled = 1;
            return;
        case kPrefsRevertPage:
        case kPrefsRevertAll:
            // The id itself carries the scope: the comparison is true for the button that reverts
            // all pages and false for the one that reverts the shown page.
            mPageList->RevertPages(id == kPrefsRevertAll);
            event.handled = 1;
            return;
        case kPrefsDefaultsPage:
        case kPrefsDefaultsAll:
            mPageList->DefaultPages(id == kPrefsDefaultsAll);
            event.handled = 1;
            return;
        // A button that belongs to a page leaves the switch here and reaches that page through the
        // call at the end.
        default:
            break;
        }
    }
    // Of the dialog's own events only painting goes on to the page list; the rest stop here, while
    // events of the controls pass.
    if (event.group == kGroupDialog && event.reason != kEventPaint)
        return;
    mPageList->OnEvent(id, event);
}
