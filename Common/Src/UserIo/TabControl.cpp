// The tab control over its deck of panes.
#include "UserIo/TabControl.h"

#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"

TabControl::TabControl(DialogBase* dialog, int32_t id, ControlFlags flags, const IntRect& rect)
    : DialogControl(dialog, kKindTabSet, id, flags,
                    SYS_CreateTabControl(dialog ? dialog->Window() : nullptr, id, rect, flags)),
      mPanes(dialog, rect, false) {
    IntRect area;
    if (SYS_GetTabPageRect(mWindow, &area))
        mPanes.SetRect(area);
}

// The deck deletes the panes; their controls belong to the dialog, which may have deleted them already.
TabControl::~TabControl() = default;

bool TabControl::AddPage(DialogPane* pane) {
    if (!pane)
        return false;
    mPanes.AddPane(pane);
    bool done = SYS_InsertTab(mWindow, -1, pane->GetTitle().Text());
    // A new row of tabs shrinks the page area: every pane moves with it.
    IntRect area;
    done = SYS_GetTabPageRect(mWindow, &area) && mPanes.SetRect(area) && done;
    return pane->AdoptOnce(this) && done;
}

bool TabControl::ShowFound(DialogPane* pane) {
    // The pane switches only once its tab was found.
    if (!pane || !SYS_SelectTabByText(mWindow, pane->GetTitle().Text()))
        return false;
    return mPanes.SelectPane(pane->Id()) != nullptr;
}

bool TabControl::SelectPage(int32_t id) {
    return ShowFound(mPanes.FindPane(id));
}

bool TabControl::SelectPageByName(const char16_t* title) {
    return ShowFound(mPanes.FindPaneByTitle(title));
}

void TabControl::Clear() {
    mPanes.RemoveAllPanes();
    RemoveTabs();
}

void TabControl::RemoveTabs() {
    mPanes.ForgetAllPanes();
    int32_t count = 0;
    if (!SYS_GetTabCount(mWindow, &count))
        return;
    for (int32_t index = count - 1; index >= 0; --index)
        SYS_DeleteTab(mWindow, index);
}

void TabControl::OnControlEvent(DialogBase*, vekEvent& event) {
    if (event.group != kGroupTab || event.reason != kEventTabChanged)
        return;
    char16_t title[256] = {};
    int32_t index = -1;
    if (SYS_GetCurrentTab(mWindow, &index, title, 256))
        SelectPageByName(title);
}

void TabControl::ForwardToPane(DialogBase*, int32_t id, vekEvent& event) {
    if (DialogPane* pane = mPanes.CurrentPane())
        pane->OnEvent(id, event);
}

void TabControl::ForEachPaneHook6() {
    mPanes.ForEachPane([](DialogPane* pane) { pane->Hook6(); });
}

void TabControl::ForEachPaneHook7() {
    mPanes.ForEachPane([](DialogPane* pane) { pane->Hook7(); });
}

void TabControl::PaneHook8(bool all) {
    if (all)
        mPanes.ForEachPane([](DialogPane* pane) { pane->Hook8(); });
    else if (DialogPane* pane = mPanes.CurrentPane())
        pane->Hook8();
}
