// The pane list box: one list entry per pane of a deck that shares one area of a dialog (the
// Preferences dialog's page list), the selected entry kept in step with the shown pane.
#pragma once

#include "UserIo/DialogPane.h"
#include "UserIo/ListBox.h"

#include <cstdint>

class PaneListBox : public ListBox {
public:
    PaneListBox(DialogBase* dialog, int32_t id, ControlFlags flags, const IntRect& listRect,
                const IntRect& paneRect);
    ~PaneListBox() override;

    // The deck owns the pane; its title is appended to the list.
    bool AddPane(DialogPane* pane);
    // The pane area, moved to (0, 0) unless `absolute` (pages build their controls in pane coordinates).
    void GetPaneRect(IntRect* rect, bool absolute) const;
    // Selects the pane's entry and, when that worked, shows the pane.
    bool ShowPane(DialogPane* pane);
    // 0 is the first pane.
    bool SelectPaneById(int32_t id);
    bool SelectPaneByName(const char16_t* title);
    // The list's own selection change shows the selected pane; events of other controls go to the
    // shown pane.
    virtual void OnPaneEvent(int32_t id, vekEvent& event);
    virtual void ForEachPaneHook6();
    virtual void ForEachPaneHook7();
    virtual void PaneHook8(bool all);
    // Commits every pane when `all`, else the shown pane.
    virtual void PaneCommit(bool all);

    LayoutBox& Panes() { return mPanes; }
    const LayoutBox& Panes() const { return mPanes; }

private:
    LayoutBox mPanes;
};
