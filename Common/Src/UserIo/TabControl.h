// The tab control: one tab per pane of a deck that shares one area of a dialog, the tab kept in step
// with the shown pane.
#pragma once

#include "UserIo/DialogPane.h"
#include "UserIo/SysObject.h"

#include <cstdint>

class TabControl : public DialogControl {
public:
    // The pages' area is read from the native control and given to the deck.
    TabControl(DialogBase* dialog, int32_t id, ControlFlags flags, const IntRect& rect);
    ~TabControl() override;

    // The deck owns the pane; a tab with its title is appended and every pane moves to the new page area.
    bool AddPage(DialogPane* pane);
    // 0 selects the first pane. The pane is shown only when a tab carries its title.
    bool SelectPage(int32_t id);
    bool SelectPageByName(const char16_t* title);
    // Deletes every pane and every tab.
    void Clear();
    // Removes every tab; the panes are forgotten, not deleted (their owner shows them again later).
    void RemoveTabs();
    // A change of tab shows the pane of the selected tab's title.
    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;
    // Hands a dialog event to the shown pane.
    virtual void ForwardToPane(DialogBase* dialog, int32_t id, vekEvent& event);
    virtual void ForEachPaneHook6();
    virtual void ForEachPaneHook7();
    // Every pane's Hook8 when `all`, else the shown pane's.
    virtual void PaneHook8(bool all);

    LayoutBox& Panes() { return mPanes; }

private:
    bool ShowFound(DialogPane* pane);

    LayoutBox mPanes;
};
