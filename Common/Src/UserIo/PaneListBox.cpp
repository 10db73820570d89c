// The pane list box over its deck of panes.
#include "UserIo/PaneListBox.h"

#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"

// Keeps a list of titles and a deck of panes in step, with the pane title as the link between
// them. A selection change looks up the title in the deck, and ShowPane selects the entry before
// it changes the shown pane. Events of other controls go on to the current pane.
PaneListBox::PaneListBox(DialogBase* dialog, int32_t id, ControlFlags flags, const IntRect& listRect,
                         const IntRect& paneRect)
    : ListBox(dialog, id, flags, listRect), mPanes(dialog, paneRect, false) {}

// The deck deletes the panes; their controls belong to the dialog, which may have deleted them already.
PaneListBox::~PaneListBox() = default;

// The pane enters the deck before its title enters the list, so the result reports only whether
// the list took the entry. A null pane changes nothing.
bool PaneListBox::AddPane(DialogPane* pane) {
    if (!pane)
        return false;
    mPanes.AddPane(pane);
    return AddItem(pane->GetTitle().Text());
}

void PaneListBox::GetPaneRect(IntRect* rect, bool absolute) const {
    *rect = mPanes.Rect();
    // The size is worked out before the origin is zeroed: (100, 20, 400, 320) becomes (0, 0, 300,
    // 300).
    if (!absolute) {
        rect->right -= rect->left;
        rect->bottom -= rect->top;
        rect->left = rect->top = 0;
    }
}

bool PaneListBox::ShowPane(DialogPane* pane) {
    // A lookup that found no pane arrives here as null and answers false.
    if (!pane || !SelectText(pane->GetTitle().Text()))
        return false;
    if (DialogBase* dialog = GetParentDlg()) {
        // The dialog adopts the pane before the deck selects it; without a parent dialog only the
        // list entry changes.
        pane->AdoptOnce(dialog);
        return mPanes.SelectPane(pane->Id()) != nullptr;
    }
    return true;
}

bool PaneListBox::SelectPaneById(int32_t id) {
    return ShowPane(mPanes.FindPane(id));
}

bool PaneListBox::SelectPaneByName(const char16_t* title) {
    return ShowPane(mPanes.FindPaneByTitle(title));
}

void PaneListBox::OnPaneEvent(int32_t id, vekEvent& event) {
    if (id == Id()) {
        if (event.reason == kEventListSelChange) {
            String title;
            int32_t index = -1;
            if (GetSelection(&index, &title))
                SelectPaneByName(title.Text());
            event.handled = 1;
        }
        // The list's own events stop here, whatever their reason, and do not reach a pane.
        return;
    }
    if (DialogPane* pane = mPanes.CurrentPane())
        pane->OnEvent(id, event);
}

void PaneListBox::ForEachPaneHook6() {
    mPanes.ForEachPane([](DialogPane* pane) { pane->Hook6(); });
}

void PaneListBox::ForEachPaneHook7() {
    mPanes.ForEachPane([](DialogPane* pane) { pane->Hook7(); });
}

void PaneListBox::PaneHook8(bool all) {
    if (all)
        mPanes.ForEachPane([](DialogPane* pane) { pane->Hook8(); });
    else if (DialogPane* pane = mPanes.CurrentPane())
        pane->Hook8();
}

void PaneListBox::PaneCommit(bool all) {
    if (all)
        mPanes.ForEachPane([](DialogPane* pane) { pane->Commit(); });
    else if (DialogPane* pane = mPanes.CurrentPane())
        pane->Commit();
}
