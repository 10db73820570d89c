// Groups of controls: the pane (a set shown and hidden together, the page of a tabbed or multi-page
// dialog), the layout box that holds a deck of panes with one visible at a time, and the adoption that
// gives every control its enclosing container as parent.
#pragma once

#include "Foundation/String.h"
#include "UserIo/SysObject.h"

#include <cstdint>
#include <vector>

class ControlVisitor;
class vekEvent;

class DialogPane {
public:
    DialogPane(DialogBase* dialog, int32_t id, const char16_t* title, int32_t value);
    virtual ~DialogPane() = default;

    // Shows or hides every control; showing with focus puts the focus into the first edit box, its text
    // selected.
    virtual void Show(bool show, bool focus);
    virtual void Hide() { Show(false, true); }
    virtual void RefreshAll();
    virtual void ResetAll();
    virtual void Hook5(int32_t, int32_t) {}
    virtual void Hook6() {}
    virtual void Hook7() {}
    virtual void Hook8() {}
    virtual bool Adopt(SysObject* owner);
    virtual bool AdoptIntoDialog() { return mDialog == nullptr; }
    virtual void CommitHook1() {}
    virtual void CommitHook2() {}
    virtual void CommitHook3() {}
    // An event of one of the pane's controls while it is shown, handed on by its switcher; the base
    // pane takes none.
    virtual void OnEvent(int32_t, vekEvent&) {}

    // Appends, shows or hides, and hands the control to the dialog when it does not hold it yet. False for
    // none or when it cannot be shown.
    bool AddControl(DialogControl* control, bool show);
    DialogControl* FindControl(int32_t id) const;
    // One-based position, 0 when absent.
    int32_t IndexOf(const DialogControl* control) const;
    const String& GetTitle() const { return mTitle; }
    int32_t Id() const { return mId; }
    // Replaces the value; the old one.
    int32_t SetValue(int32_t value);
    int32_t Value() const { return mValue; }
    bool IsShown() const { return mShown != 0; }
    int32_t ForEachControl(ControlVisitor& visitor, void* argument);
    // Adopts on the first call and remembers the result for later ones.
    bool AdoptOnce(SysObject* owner);
    void Commit();
    const std::vector<DialogControl*>& Controls() const { return mControls; }

protected:
    int32_t mId = 0;
    String mTitle;
    std::vector<DialogControl*> mControls;
    int32_t mValue = 0;
    int32_t mShown = 0;
    DialogBase* mDialog = nullptr;
    int16_t mAdopted = 0;
    bool mAdoptResult = false;
};

class LayoutBox {
public:
    // `focus` is passed on when a pane is shown.
    LayoutBox(DialogBase* dialog, const IntRect& rect, bool focus);
    // Deletes the panes (their controls belong to the dialog).
    virtual ~LayoutBox();
    LayoutBox(const LayoutBox&) = delete;
    LayoutBox& operator=(const LayoutBox&) = delete;
    virtual void Forward(int32_t a, int32_t b);

    // The box owns the pane; its controls move by the box's corner and it starts hidden.
    void AddPane(DialogPane* pane);
    bool AddControlToPane(int32_t paneId, DialogControl* control);
    bool AddControlToPane(int32_t paneId, int32_t controlId);
    // Hides the current pane and shows the one found; the pane, or null.
    DialogPane* SelectPane(int32_t id);
    // 0 finds the first pane.
    DialogPane* FindPane(int32_t id) const;
    DialogPane* FindPaneByTitle(const char16_t* title) const;
    DialogPane* FindPaneOfControl(const DialogControl* control, int32_t* position) const;
    void MoveTo(const IntPoint& point);
    bool SetRect(const IntRect& rect);
    void RemoveAllPanes();
    // As RemoveAllPanes, but the panes stay their owner's: for a dialog that shows its own panes again.
    void ForgetAllPanes();
    template <typename F>
    void ForEachPane(F visit) {
        for (DialogPane* pane : mPanes)
            visit(pane);
    }
    DialogPane* CurrentPane() const { return mCurrent; }
    const IntRect& Rect() const { return mRect; }

private:
    // The pick steps tied to the pane's controls.
    void EnablePickSteps(const DialogPane* pane, bool enable);

    DialogBase* mDialog = nullptr;
    IntRect mRect;
    std::vector<DialogPane*> mPanes;
    DialogPane* mCurrent = nullptr;
    int16_t mFocus = 0;
};

// Makes the innermost enclosing container (style 0x00800000) each control's parent; with none, and the
// owner not a dialog, the owner. False when setting a parent failed (the others are still set).
bool AdoptControls(SysObject* owner, const std::vector<DialogControl*>& controls);
