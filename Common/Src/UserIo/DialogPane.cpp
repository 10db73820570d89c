// Panes, layout boxes and the adoption of controls by their containers.
#include "UserIo/DialogPane.h"

#include "UserIo/DialogBase.h"
#include "UserIo/DialogPickStep.h"
#include "UserIo/RectOps.h"

#include <algorithm>

// Keeps a dialog's controls in groups that are shown, moved and parented together. A LayoutBox
// owns a deck of panes and shows one at a time: SelectPane hides the current pane, shows the new
// one and switches the pick steps of both. Controls are shifted by the box's corner when they
// join, so from then on mRect and the control positions have to change together. AdoptControls
// works from rectangles alone, so the controls need their places before it runs.
DialogPane::DialogPane(DialogBase* dialog, int32_t id, const char16_t* title, int32_t value)
    : mId(id), mTitle(title ? title : u""), mValue(value), mDialog(dialog) {}

void DialogPane::Show(bool show, bool focus) {
    bool focused = false;
    for (DialogControl* control : mControls) {
        control->SetVisible(show);
        if (show && focus && !focused && control->Kind() == kKindEdit) {
            control->SetFocus();
            SYS_SetEditSelection(control->Window(), 0, -1);
            focused = true;
        }
    }
    mShown = show ? 1 : 0;
}

void DialogPane::RefreshAll() {
    for (DialogControl* control : mControls)
        control->Refresh();
}

void DialogPane::ResetAll() {
    for (DialogControl* control : mControls)
        control->Reset();
}

bool DialogPane::Adopt(SysObject* owner) {
    return AdoptControls(owner, mControls);
}

bool DialogPane::AddControl(DialogControl* control, bool show) {
    if (!control)
        return false;
    mControls.push_back(control);
    control->SetVisible(show);
    const bool shown = control->Window() != nullptr;
    // A control the dialog already holds is not entered again; a pane without a dialog keeps it in
    // its own list alone.
    if (mDialog && !mDialog->IndexOfControl(control))
        mDialog->AddControl(control);
    return shown;
}

DialogControl* DialogPane::FindControl(int32_t id) const {
    // Searched from the end, so of two controls with the same id the one added later is found.
    for (auto it = mControls.rbegin(); it != mControls.rend(); ++it) {
        if ((*it)->Id() == id)
            return *it;
    }
    return nullptr;
}

int32_t DialogPane::IndexOf(const DialogControl* control) const {
    auto it = std::find(mControls.begin(), mControls.end(), control);
    // Counting from one leaves 0 free for absent, so callers can test the result as a condition:
    // the third control gives 2 + 1 = 3.
    return it == mControls.end() ? 0 : static_cast<int32_t>(it - mControls.begin()) + 1;
}

int32_t DialogPane::SetValue(int32_t value) {
    const int32_t old = mValue;
    mValue = value;
    return old;
}

int32_t DialogPane::ForEachControl(ControlVisitor& visitor, void* argument) {
    return VisitControls(mControls, visitor, argument);
}

bool DialogPane::AdoptOnce(SysObject* owner) {
    if (!mAdopted) {
        mAdoptResult = Adopt(owner);
        mAdopted = 1;
    }
    return mAdoptResult;
}

void DialogPane::Commit() {
    CommitHook1();
    CommitHook2();
    CommitHook3();
}

LayoutBox::LayoutBox(DialogBase* dialog, const IntRect& rect, bool focus)
    : mDialog(dialog), mRect(rect), mFocus(focus ? 1 : 0) {}

LayoutBox::~LayoutBox() {
    for (DialogPane* pane : mPanes)
        delete pane;
}

void LayoutBox::Forward(int32_t a, int32_t b) {
    if (mCurrent)
        mCurrent->Hook5(a, b);
}

void LayoutBox::EnablePickSteps(const DialogPane* pane, bool enable) {
    if (!mDialog || !pane)
        return;
    for (DialogControl* control : pane->Controls())
        if (DialogPickStep* step = mDialog->FindPickStep(control))
            step->enabled = enable ? 1 : 0;
}

void LayoutBox::AddPane(DialogPane* pane) {
    if (!pane)
        return;
    // Only the shown pane's fields may be picked into.
    EnablePickSteps(pane, false);
    // Controls come in placed relative to the box: with the box at (100, 50), one at (10, 20)
    // moves to (110, 70).
    for (DialogControl* control : pane->Controls())
        control->MoveBy(mRect.left, mRect.top);
    pane->Hide();
    mPanes.push_back(pane);
}

bool LayoutBox::AddControlToPane(int32_t paneId, DialogControl* control) {
    DialogPane* pane = FindPane(paneId);
    if (!pane || !control)
        return false;
    control->MoveBy(mRect.left, mRect.top);
    return pane->AddControl(control, false);
}

bool LayoutBox::AddControlToPane(int32_t paneId, int32_t controlId) {
    return mDialog && AddControlToPane(paneId, mDialog->FindControl(controlId));
}

DialogPane* LayoutBox::SelectPane(int32_t id) {
    DialogPane* pane = FindPane(id);
    // Choosing the current pane again changes nothing, not even the focus; an unknown id returns
    // null and leaves the current pane up.
    if (!pane || pane == mCurrent)
        return pane;
    if (mCurrent) {
        // The old pane's steps go off before the new pane's go on, so a step with fields in both
        // ends up enabled.
        EnablePickSteps(mCurrent, false);
        mCurrent->Hide();
    }
    mCurrent = pane;
    pane->Show(true, mFocus != 0);
    EnablePickSteps(pane, true);
    return pane;
}

DialogPane* LayoutBox::FindPane(int32_t id) const {
    if (mPanes.empty())
        return nullptr;
    if (id == 0)
        return mPanes.front();
    for (DialogPane* pane : mPanes) {
        if (pane->Id() == id)
            return pane;
    }
    return nullptr;
}

DialogPane* LayoutBox::FindPaneByTitle(const char16_t* title) const {
    if (!title)
        return nullptr;
    const String wanted(title);
    for (DialogPane* pane : mPanes) {
        const String& have = pane->GetTitle();
        // Equal length plus a match at 0 means the whole title, whatever its case: "Gen" is found
        // at 0 in "General", but 3 is not 7.
        if (have.Length() == wanted.Length() && have.FindTextNoCase(title) == 0)
            return pane;
    }
    return nullptr;
}

DialogPane* LayoutBox::FindPaneOfControl(const DialogControl* control, int32_t* position) const {
    for (DialogPane* pane : mPanes) {
        if (const int32_t at = pane->IndexOf(control)) {
            if (position)
                *position = at;
            return pane;
        }
    }
    return nullptr;
}

void LayoutBox::MoveTo(const IntPoint& point) {
    const int32_t dx = point.x - mRect.left, dy = point.y - mRect.top;
    if (!dx && !dy)
        return;
    for (DialogPane* pane : mPanes) {
        for (DialogControl* control : pane->Controls())
            control->MoveBy(dx, dy);
    }
    RectMoveTo(mRect, point);
}

bool LayoutBox::SetRect(const IntRect& rect) {
    if (rect.IsEmpty())
        return false;
    // The controls move by the distance from the old corner, so mRect may be overwritten only
    // afterwards; assigning it first would make that distance zero. A new size leaves the
    // controls' sizes alone.
    MoveTo(IntPoint{rect.left, rect.top});
    mRect = rect;
    return true;
}

void LayoutBox::RemoveAllPanes() {
    // The list is copied because ForgetAllPanes empties it, and the panes must still exist while
    // it hides and moves them.
    std::vector<DialogPane*> panes = mPanes;
    ForgetAllPanes();
    for (DialogPane* pane : panes)
        delete pane;
}

void LayoutBox::ForgetAllPanes() {
    for (DialogPane* pane : mPanes)
        pane->Hide();
    // Takes the box's offset off the controls again, so that a later AddPane can add it anew. It
    // has to come before the clear, as MoveTo walks mPanes.
    MoveTo(IntPoint{0, 0});
    mPanes.clear();
    mCurrent = nullptr;
}

bool AdoptControls(SysObject* owner, const std::vector<DialogControl*>& controls) {
    struct Container {
        DialogControl* control;
        IntRect rect;
    };
    std::vector<Container> containers;
    for (DialogControl* control : controls) {
        IntRect rect;
        if (control->HasFlag(kStyleContainer) && control->GetRect(&rect, 1))
            containers.push_back({control, rect});
    }
    // Inner containers first, so that the first one enclosing a control is the innermost.
    // A container inside another has the smaller area, so ordering by area puts it first.
    std::stable_sort(containers.begin(), containers.end(), [](const Container& a, const Container& b) {
        // The areas are 64-bit, since a product such as 70000 x 70000 = 4,900,000,000 does not fit
        // 32 bits.
        const int64_t areaA = int64_t(a.rect.Width()) * a.rect.Height();
        const int64_t areaB = int64_t(b.rect.Width()) * b.rect.Height();
        if (areaA != areaB)
            return areaA < areaB;
        if (a.rect.left != b.rect.left)
            return a.rect.left < b.rect.left;
        return a.rect.top < b.rect.top;
    });
    const bool ownerIsDialog = dynamic_cast<DialogBase*>(owner) != nullptr;
    bool result = true;
    for (DialogControl* control : controls) {
        IntRect rect;
        bool parented = false;
        if (control->GetRect(&rect, 1)) {
            for (const Container& container : containers) {
                if (container.control == control || !RectContains(container.rect, rect))
                    continue;
                // A refused SetParent still counts as success when the container is the parent
                // already.
                if (control->SetParent(container.control) || control->Parent() == container.control)
                    parented = true;
                else
                    result = false;
                // The first hit is the innermost container; when it fails, no outer one is tried.
                break;
            }
        }
        if (!parented && !ownerIsDialog && owner)
            control->SetParent(owner);
    }
    return result;
}
