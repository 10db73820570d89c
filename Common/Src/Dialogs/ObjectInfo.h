// The Object Info dialog, which shows and edits the values of the selected entities: one tab for each
// page that takes the whole selection, one undoable step for each Apply.
#pragma once

#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>
#include <vector>

class DrawingEntity;
class EditPage;
class SelectionSet;
class TabControl;
class ColorLabel;

// Control ids of the dialog.
constexpr int32_t kObjectInfoTabs = 102;
constexpr int32_t kObjectInfoStatus = 101;
constexpr int32_t kObjectInfoApply = 97;
// The dialog's own size; it widens when its tabs need more room.
constexpr int32_t kInfoWidth = 243;
constexpr int32_t kInfoHeight = 327;
// Type codes of the pages this dialog always has.
constexpr int32_t kBlankPageCode = 5;
constexpr int32_t kEntDataPageCode = 10;

class ObjectInfoDialog : public DialogBase {
public:
    // Makes the controls and registers the pages in their fixed order.
    ObjectInfoDialog();
    ~ObjectInfoDialog() override;

    // Offers every selected entity to every page and shows the pages that took the selection; null
    // refreshes only the values of the pages shown.
    void FillPages(SelectionSet* selection);
    // Registers a page; 0 (logged) for none, a page already there or a second page of its type code.
    int16_t AddEditPage(EditPage* page);
    // The entity a selection entry stands for: a picked face becomes the feature that made it, a view
    // projection its source; null for an entry out of range.
    static DrawingEntity* GetSelectedEntity(SelectionSet* selection, int32_t index);
    // The tab area, in the tab control's terms; false without the tab control.
    bool GetPageRect(IntRect& rect);
    // Writes every active page's changes in one undo group and regenerates; a failure rolls back.
    void ApplyChanges();
    // What the Apply button does: ApplyChanges inside one batched selection update, whose end refills
    // the pages, then the window redrawn.
    void ApplyAsButton();
    // Selects the remembered tab's page and enables Apply only when that page can apply.
    void SelectRememberedTab();
    // Empties the pages so that no page keeps an entity that may be freed, and disables Apply.
    void ForgetEntities();

    void OnEvent(int32_t id, vekEvent& event) override;
    String ControlKey(const DialogControl* control, int32_t& counter) override;
    void AdjustDescriptionRect(DialogControl* control, IntRect& rect, int16_t mode) override;

    const std::vector<EditPage*>& Pages() const { return mPages; }
    TabControl* Tabs() const { return mTabs; }
    const String& RememberedTab() const { return mRememberedTab; }
    EditPage* FindPage(int32_t typeCode) const;
    // The page whose tab is selected; null when none.
    EditPage* CurrentPage() const;
    bool IsClosing() const { return mClosing != 0; }

    // Removes the tabs and hides the dialog; it keeps its pages and its remembered tab.
    void HideDialog();

private:
    void RemoveTabs();
    // Widens the dialog until its row of tabs shows every tab, up to the screen's width; past the
    // screen the row scrolls.
    void FitTabRow();

    TabControl* mTabs = nullptr;
    std::vector<EditPage*> mPages;
    String mRememberedTab;
    EditPage* mBlankPage = nullptr;
    ColorLabel* mStatus = nullptr;
    int16_t mClosing = 0;
    int32_t mWiderBy = 0;
};

// The one dialog, null while there is none.
extern ObjectInfoDialog* gObjectInfoDialog;

// The name of a page's type code ("ENTDATA", "SolidCONE" ...), null for a code without one.
const char16_t* EditPageTypeName(int32_t typeCode);
// The first page of the list with that type code, or null.
EditPage* FindEditPage(int32_t typeCode, const std::vector<EditPage*>& pages);

// When the dialog is shown, refills its pages from the selection (0) or refreshes only the values
// shown (non-zero).
void RefreshObjectInfo(int valuesOnly);
// 1 opens, -2 toggles, -1 hides, 0 destroys, -5/-4 begin and end a level of disabling, 100 saves
// whether it is open and 99 reopens it at start-up when it was. 1 when the dialog is shown afterwards.
int16_t ObjectInfoCommand(int16_t code);
