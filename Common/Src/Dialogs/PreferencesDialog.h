// The Preferences dialog: a list of pages, one per preference group, the shown page beside it and the
// buttons that save, revert and reset the pages. PrefsPage is the base of every group's page.
#pragma once

#include "UserIo/DialogBase.h"
#include "UserIo/DialogPane.h"
#include "UserIo/PaneListBox.h"

#include <cstdint>
#include <vector>

class PrefsGroup;
class PreferencesManager;
class PreferencesDialog;
class PrefsPageList;
class ColorButton;
class CheckBox;
class ComboBox;
class EditBox;
class RadioButton;
struct RgbColor;

// A page of the Preferences dialog: it moves values between its controls and its group. Its pane id
// is the group's vendor << 16 | group id, its title the group's name.
class PrefsPage : public DialogPane {
public:
    PrefsPage(PreferencesDialog* dialog, PrefsGroup* group, int32_t flags);

    // Every event of the page's controls while it is shown, and the dialog's redraw event.
    void OnEvent(int32_t id, vekEvent& event) override;
    // Once per page after the dialog opened.
    virtual void OnDialogOpened() {}
    // The page list's walk after the dialog opened and showed its last used page.
    void Hook6() override { OnDialogOpened(); }
    // Copies the controls into the group and saves it; the base saves the group only.
    virtual void Save() { SaveGroup(); }
    // Sets the controls from the group's current values.
    virtual void Revert() {}
    // The three steps of Defaults: the controls take the shipped (or built-in) settings; the group is
    // left alone until the next save.
    virtual void ResetBegin() {}
    virtual void LoadDefaults() {}
    virtual void ResetEnd() {}

    void SaveGroup();
    PrefsGroup* Group() const { return mGroup; }
    PreferencesDialog* Dialog() const { return mPrefsDialog; }

protected:
    // Adds the page to the dialog's page list; the controls made after it go onto the page.
    void AddToList();
    // The page area's size, for laying out controls relative to its corner.
    int32_t PaneWidth() const;
    int32_t PaneHeight() const;
    // Control makers: rectangles are relative to the page area's corner. Answer the control.
    DialogControl* AddLabel(int32_t id, const char16_t* text, const IntRect& rect);
    DialogControl* AddGroupBox(const char16_t* text, const IntRect& rect);
    DialogControl* Add(DialogControl* control);
    ColorButton* AddColorButton(int32_t id, const RgbColor& color, const IntRect& rect);
    CheckBox* AddCheckBox(int32_t id, int stringNumber, const IntRect& rect);
    DialogControl* AddButton(int32_t id, int stringNumber, const IntRect& rect);
    EditBox* AddEdit(int32_t id, const IntRect& rect);
    ComboBox* AddComboBox(int32_t id, const IntRect& rect);
    // The first radio button of a pair starts its group.
    RadioButton* AddRadio(int32_t id, int stringNumber, const IntRect& rect, bool first);
    // Checks one of a pair of radio buttons and clears the other.
    static void CheckRadio(RadioButton* on, RadioButton* off);
    // A check box's state by id; false when there is none.
    bool IsChecked(int32_t id) const;
    void SetChecked(int32_t id, bool on);
    // The label text of a numbered string followed by a colour's name.
    void ShowColorName(int32_t labelId, int stringNumber, const RgbColor& color);

    PrefsGroup* mGroup;
    PreferencesDialog* mPrefsDialog;
};

// The page list: a pane list box whose entries are the pages' titles, owning the pane area in which the
// page of the selected entry is the only one shown.
class PrefsPageList : public PaneListBox {
public:
    PrefsPageList(PreferencesDialog* dialog, int32_t id, const IntRect& listRect, const IntRect& paneRect);

    void AddPage(PrefsPage* page);
    bool SelectPageByName(const char16_t* title) { return SelectPaneByName(title); }
    bool SelectPageAt(int32_t position);
    // A selection change shows the selected entry's page; every other event goes to the shown page.
    void OnEvent(int32_t id, vekEvent& event) { OnPaneEvent(id, event); }
    void NotifyAllPages();
    void SaveAllPages();
    void RevertPages(bool all);
    void DefaultPages(bool all);

    PrefsPage* ShownPage() const;
    const std::vector<PrefsPage*>& Pages() const { return mPages; }
    LayoutBox* Layout() { return &Panes(); }
    // The title of the selected item; empty when none is selected.
    String SelectedTitle();

private:
    std::vector<PrefsPage*> mPages; // owned by the pane deck
};

class PreferencesDialog : public DialogBase {
public:
    explicit PreferencesDialog(PreferencesManager* manager);
    ~PreferencesDialog() override;

    void OnEvent(int32_t id, vekEvent& event) override;
    // A control on a page is named by the page's title and its position there ("Units c3"), so that
    // the pages' controls keep their sections whatever pages come before them.
    String ControlKey(const DialogControl* control, int32_t& counter) override;

    PreferencesManager* Manager() const { return mManager; }
    PrefsPageList* PageList() const { return mPageList; }

private:
    // The OK and Apply step: saves every page, remembers the selected page and redraws the view.
    void SavePages();

    PreferencesManager* mManager;
    PrefsPageList* mPageList = nullptr;
};

// Control ids of the dialog's fixed controls.
// The view command that redraws the view.
constexpr int kRedrawView = 1000;

constexpr int32_t kPrefsPageListId = 102;
constexpr int32_t kPrefsRevertPage = 104;
constexpr int32_t kPrefsRevertAll = 105;
constexpr int32_t kPrefsDefaultsPage = 106;
constexpr int32_t kPrefsDefaultsAll = 107;
