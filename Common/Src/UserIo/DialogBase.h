// The dialog base and the dialog manager's state shared with every waiting loop.
#pragma once

#include "UserIo/SysObject.h"

#include <cstdint>
#include <vector>

class vekEvent;

// 0 while nothing interrupts the running loop; set to 1 to make the running tool's loop and a pick
// step's loop return (a close request, a pending command).
extern uint8_t gCommandState;

// A dialog's own id; events of the dialog itself carry it.
constexpr int32_t kDialogId = 100;

// Standard button ids.
constexpr int32_t kIdOk = 98;
constexpr int32_t kIdCancel = 99;
constexpr int32_t kIdApply = 97;
constexpr int32_t kIdAbort = 96;
constexpr int32_t kIdRetry = 95;
constexpr int32_t kIdIgnore = 94;
constexpr int32_t kIdYes = 93;
constexpr int32_t kIdNo = 92;
constexpr int32_t kIdClose = 91;
constexpr int32_t kIdHelp = 90;

// The window of every dialog: it holds its controls and is the single entry of their events.
class DialogBase : public SysObject {
public:
    // Minimal until the dialog base proper (placement, modal runs, closing): makes the dialog window
    // over `owner` with the title and client rectangle and ties it to this object.
    DialogBase(SysObject* owner, const char16_t* title, const IntRect& rect, ControlFlags flags);
    // Deletes the controls, then the window.
    ~DialogBase() override;

    // Every event of the dialog and its controls: fills in the control from the id, keeps the held
    // button, lets the control take its share, then offers it to OnEvent while it is not handled.
    void DispatchEvent(int32_t id, vekEvent& event);
    // The dialog's own handling; the base handles nothing.
    virtual void OnEvent(int32_t id, vekEvent& event);

    // Minimal until the dialog base proper: refuses null, a control already held and a second
    // control of an id other than -1; the dialog then owns the control.
    bool AddControl(DialogControl* control);
    // The control with that id, searching from the last added; null for none.
    DialogControl* FindControl(int32_t id) const;
    // The control that wraps the native window.
    DialogControl* FindControlByWindow(SysWindow* window) const;
    // Minimal until pick steps: a dialog has no current pick step yet.
    void* GetCurrentPickStep() const { return nullptr; }
    const std::vector<DialogControl*>& Controls() const { return mControls; }

protected:
    std::vector<DialogControl*> mControls;
};
