// The dialog base: its controls and the routing of every event of a dialog; and the dialog manager's
// state.
#include "UserIo/DialogBase.h"

#include "Platform/SysDialogWindows.h"
#include "Platform/SysEvents.h"
#include "UserIo/ToolkitEvents.h"

#include <algorithm>

uint8_t gCommandState = 0;

DialogBase::DialogBase(SysObject* owner, const char16_t* title, const IntRect& rect, ControlFlags flags)
    : SysObject(owner, kKindDialog, kDialogId, flags,
                SYS_CreateDialogWindow(owner ? owner->Window() : nullptr, title, rect, flags)) {
    SYS_SetDialogObject(mWindow, this);
}

DialogBase::~DialogBase() {
    // The window first forgets this object, so that no event reaches a half-destroyed dialog.
    SYS_SetDialogObject(mWindow, nullptr);
    for (auto it = mControls.rbegin(); it != mControls.rend(); ++it)
        delete *it;
    mControls.clear();
}

bool DialogBase::AddControl(DialogControl* control) {
    if (!control || std::find(mControls.begin(), mControls.end(), control) != mControls.end())
        return false;
    if (control->Id() != -1 && FindControl(control->Id()))
        return false;
    mControls.push_back(control);
    return true;
}

DialogControl* DialogBase::FindControl(int32_t id) const {
    for (auto it = mControls.rbegin(); it != mControls.rend(); ++it)
        if ((*it)->Id() == id)
            return *it;
    return nullptr;
}

DialogControl* DialogBase::FindControlByWindow(SysWindow* window) const {
    if (!window)
        return nullptr;
    for (DialogControl* control : mControls)
        if (control->Window() == window)
            return control;
    return nullptr;
}

void DialogBase::DispatchEvent(int32_t id, vekEvent& event) {
    DialogControl* control = nullptr;
    if (id != kDialogId) {
        control = event.control;
        if (!control) {
            control = FindControl(id);
            event.control = control;
            if (control)
                event.OnControlAttached();
        }
    }
    gMouseButton = (event.state & (kInputPrimaryDown | kInputSecondaryDown | kInputMiddleDown)) ? 1 : 0;
    if (control && control->HasFlag(kStyleHoverTracking) && event.group == kGroupInput) {
        if (event.reason == kEventMouseMove && control->GetHoverState() == 0)
            control->SetHoverState(1);
        else if (event.reason == kEventMouseLeave)
            control->SetHoverState(0);
    }
    if (control) {
        control->OnControlEvent(this, event);
    } else if (event.group == kGroupDialog &&
               (event.reason == kEventDialogOpening || event.reason == kEventInitialise)) {
        // Every control takes its share of the opening; the dialog's own handling still sees it.
        for (DialogControl* each : mControls)
            each->OnControlEvent(this, event);
        event.handled = 0;
    }
    if (!event.handled)
        OnEvent(id, event);
}

void DialogBase::OnEvent(int32_t, vekEvent&) {}
