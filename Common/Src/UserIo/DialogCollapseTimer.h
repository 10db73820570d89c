// The timer that rolls a docked modeless dialog up into a strip when the mouse leaves it and out
// again when the mouse comes back, with a short delay each way.
#pragma once

#include "Foundation/Timer.h"

#include <cstdint>

class DialogBase;

// States: 1 collapsing off (expanded), 2 collapsed, 3 expand pending, 4 expanded and watched,
// 5 collapse pending.
class CollapseTimer : public Timer {
public:
    CollapseTimer();
    int32_t Notify(int32_t code) override;

    int32_t State() const { return mState; }
    // Enters the state (again when forced) and does what it asks of the dialog.
    void SetState(int32_t state, bool force);
    // The mouse is over the dialog.
    void MouseOver();
    // Someone asks the dialog to collapse.
    void RequestCollapse();

    virtual void CollapseDialog() = 0;
    virtual void ExpandDialog() = 0;
    virtual bool ReadDialogRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) = 0;

protected:
    int32_t mState = 1;
};

class DialogCollapseTimer : public CollapseTimer {
public:
    explicit DialogCollapseTimer(DialogBase* dialog) : mDialog(dialog) {}
    void CollapseDialog() override;
    void ExpandDialog() override;
    bool ReadDialogRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) override;

private:
    DialogBase* mDialog;
};

// The edge letter of the key: 0 unless the upper-cased value holds one of `allowed`; then its first
// letter, when it is B, L, R or T.
char ReadCollapseEdge(const char* allowed, const char16_t* section, const char16_t* key,
                      const char16_t* file);
void WriteCollapseEdge(char edge, const char16_t* section, const char16_t* key, const char16_t* file);
// Asks every dialog but `except` to collapse.
void CollapseOtherDialogs(DialogBase* except);
