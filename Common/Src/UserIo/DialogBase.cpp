// The dialog base: its controls and the routing of every event of a dialog; and the dialog manager's
// state.
#include "UserIo/DialogBase.h"

#include "Dialogs/PreferencesManager.h"
#include "Model/AppState.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysEvents.h"
#include "Platform/SysWindows.h"
#include "Platform/WindowRecord.h"
#include "Shell/MenuBar.h"
#include "UserIo/DialogCollapseTimer.h"
#include "UserIo/DialogPane.h"
#include "UserIo/DialogPickStep.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/WindowTable.h"

#include <algorithm>

// Runs dialogs from opening to close and routes their events. RunModal opens a dialog, then either
// returns at once for a modeless one, pumps events until EndModal marks it ended, or hands over to
// RunPickSteps. Events enter through DispatchEvent, which finds the control, offers it the event
// first, and passes what is still unhandled to OnEvent. Two things are shared beyond a single
// dialog: gDialogs, the registry that the constructor fills and the destructor blanks, and
// gCommandState, which interrupts a running step or tool loop. Because several causes set
// gCommandState, mStepSetByDialog and mEnded tell RunPickSteps whether the interruption came from
// the dialog itself.
uint8_t gCommandState = 0;

namespace {

// The dialog's style as its window class expects it: an embedded dialog loses the frame bits, a
// modeless one gets the tool-window frame, a modal one the system menu.
ControlFlags AdjustStyle(ControlFlags flags) {
    // The embedded case is tested first because it also drops 0x1 and 0x20: an embedded dialog is
    // not modal whatever the caller passed, and its placement is not saved unless SetAutoPlace is
    // called afterwards.
    if (flags & kDialogChild)
        return (flags &
                ~(0x1u | kDialogNoOwner | kDialogSizable | 0x20u | kDialogToolWindow | kDialogSystemMenu)) |
               kDialogNoTitle;
    return flags | ((flags & 0x1) ? kDialogSystemMenu : kDialogToolWindow);
}

// Reuses the first empty entry before growing the list, so registered dialogs keep their index.
// Code that walks gDialogs must expect null entries.
void Register(DialogBase* dialog) {
    auto empty = std::find(gDialogs.begin(), gDialogs.end(), nullptr);
    if (empty != gDialogs.end())
        *empty = dialog;
    else
        gDialogs.push_back(dialog);
}

} // namespace

std::vector<DialogBase*> gDialogs;

// The window is created in the base initialiser, and AdjustStyle runs on the same flags for both
// the object and the window, so the two agree on the style. Members keep their in-class defaults
// until the body runs, so mEnded is 1 on each early return.
DialogBase::DialogBase(SysObject* owner, const char16_t* title, const IntRect& rect, ControlFlags flags,
                       int32_t userValue, const char16_t* name)
    : SysObject(owner, kKindDialog, kDialogId, AdjustStyle(flags),
                SYS_CreateDialogWindow(owner ? owner->Window() : nullptr, title, rect, AdjustStyle(flags))),
      mUserValue(userValue) {
    // A null or empty name leaves mName null, which is how the dialog shows that it has no name of
    // its own.
    if (name && name[0])
        mName = new String(name);
    // This reads the caller's flags, not the adjusted style. An embedded dialog passed with 0x1
    // therefore still gets no collapse timer, although AdjustStyle has cleared that bit.
    mCollapseAllowed = (flags & 0x1) ? 0 : 1;
    if (!mWindow)
        return;
    // The window has to lead back to this object before the dialog is registered; a dialog that
    // fails here never enters gDialogs.
    if (!SYS_SetDialogObject(mWindow, this)) {
        SYS_DestroyDialogWindow(mWindow);
        return;
    }
    Register(this);
    mEnded = 0;
    if (mCollapseAllowed)
        mCollapseTimer = new DialogCollapseTimer(this);
}

// The order matters: the layout is saved while the window and controls still exist, the dialog is
// then closed, and only after the window has let go of the object are the controls deleted.
DialogBase::~DialogBase() {
    // Saving is the default: with no preferences manager or no general group loaded the layout is
    // still written, and only an explicit SaveDlgPos of 0 prevents it.
    if (HasFlag(0x20) &&
        (!gPrefsManager || !gPrefsManager->generalGroup || gPrefsManager->generalGroup->SaveDlgPos))
        SaveLayout();
    // Virtual calls made from here reach DialogBase's own versions, since the derived part is
    // already gone. A derived OnEvent hears the closed event only if the dialog was closed before
    // its destruction began.
    Close();
    // The window first forgets this object, so that no event reaches a half-destroyed dialog.
    if (mWindow)
        SYS_SetDialogObject(mWindow, nullptr);
    // Each control leaves the list before it is deleted, so that a control deleted later (an owner-drawn
    // control whose editor went first) never finds a deleted one among the dialog's controls.
    while (!mControls.empty()) {
        DialogControl* last = mControls.back();
        mControls.pop_back();
        delete last;
    }
    // The entry is blanked, not erased, so the other dialogs keep their index. A dialog whose
    // constructor returned early has no entry, hence the test.
    auto entry = std::find(gDialogs.begin(), gDialogs.end(), this);
    if (entry != gDialogs.end())
        *entry = nullptr;
    delete mName;
    delete mSettingsFile;
    delete mCollapseTimer;
}

// The result has three sources: mResult when the dialog was ended during opening or by a loop, 1
// for a modeless dialog, and 0 when the run is refused. The mOpen test also stops a handler from
// starting the same dialog a second time.
int16_t DialogBase::RunModal() {
    if (!mWindow || mOpen)
        return 0;
    // Logical parents are set before the opening event, so handlers of that event already find the
    // controls in their containers.
    AdoptControls();
    DialogEvent opening(kEventDialogOpening);
    // Set before the opening event goes out, because Close and the wake-up in EndModal both do
    // nothing on a dialog that is not open.
    mOpen = 1;
    DispatchEvent(kDialogId, opening);
    // Read after the opening event, so that a description file that is switched on is applied over
    // what the handlers set up.
    ReadDescription();
    // A handler of the opening event that has placed the focus itself sets focusDone, which keeps
    // this default from moving it.
    if (!opening.focusDone)
        FocusFirstControl();
    // A handler may already have called EndModal during opening; the window is then not shown, and
    // the branch below returns the handler's result.
    if (!mEnded)
        SYS_ShowWindow(mWindow, true);
    int16_t result = 1;
    if (mEnded) {
        result = mResult;
    } else if (!IsModal()) {
        // A modeless dialog stays open; its events arrive through the program's own pump.
        CheckMenuCommand(true);
        return 1;
    } else if (GetCurrentPickStep()) {
        // GetCurrentPickStep has just made the first step current if none was, so the loop starts
        // with a step in place.
        RunPickSteps();
        result = mResult;
    } else {
        // Modifier hooks of the running tool must not fire while the dialog has the keyboard.
        ModifierHook ctrl = nullptr, shift = nullptr, ctrlShift = nullptr;
        // The hooks are kept in locals and put back after the loop, so a dialog opened from inside
        // this one saves and restores the nulls set here, and the outermost run restores the
        // tool's own hooks.
        if (gAppState) {
            ctrl = gAppState->GetCtrlHook();
            shift = gAppState->GetShiftHook();
            ctrlShift = gAppState->GetCtrlShiftHook();
            gAppState->SetCtrlHook(nullptr);
            gAppState->SetShiftHook(nullptr);
            gAppState->SetCtrlShiftHook(nullptr);
        }
        SYS_BeginModal(mWindow);
        while (!mEnded) {
            // -1 marks that no window was reported; the outside-click test runs only when the call
            // has replaced it. mEnded is tested again below because the event just read may have
            // ended the dialog.
            int16_t window = -1;
            SYS_GetEvent(nullptr, nullptr, nullptr, nullptr, &window, 1);
            if (window != -1 && gMouseButton && HasFlag(0x10) && !mEnded)
                CheckClickOutside();
        }
        SYS_EndModal(mWindow);
        if (gAppState) {
            gAppState->SetCtrlHook(ctrl);
            gAppState->SetShiftHook(shift);
            gAppState->SetCtrlShiftHook(ctrlShift);
        }
        result = mResult;
    }
    // The result is already in a local, so a handler of the closed event that calls EndModal
    // cannot change what this run returns.
    if (IsModal())
        Close();
    // Clears the mark left by EndModal. Without this a second RunModal on the same object would
    // take the ended branch and return the old result without showing the window.
    mEnded = 0;
    return result;
}

// Each turn runs one step, then sorts out why it returned. A Run result of 1 moves on when the
// step has advance set, and otherwise activates the same step again; with any other result the
// loop looks at gCommandState and mEnded.
void DialogBase::RunPickSteps() {
    SYS_BeginModal(mWindow);
    // Choosing a step before the run, as AddPickStep does with makeCurrent, leaves gCommandState
    // at 1. It is dropped here, or the loop condition would fail before the first step ran.
    if (gCommandState && mStepSetByDialog)
        gCommandState = 0;
    DialogPickStep* step = mCurrentStep;
    while (step && !mEnded && !gCommandState) {
        // Cleared before each run, so that a nonzero value afterwards means SetCurrentPickStep was
        // called during this turn, by a click on a step's control or by AdvancePickStep below.
        mStepSetByDialog = 0;
        if (step->Run() == 1) {
            if (step->advance)
                AdvancePickStep();
            else
                step->Activate(1);
        }
        if (gCommandState) {
            // The dialog's own step change or end only interrupted the step; any other cause is a
            // command the user chose, which ends the dialog's loop as well.
            if (mStepSetByDialog || mEnded)
                gCommandState = 0;
            else
                break;
        }
        if (mEnded)
            break;
        // Fetched again because the current step may have been changed during the turn, either by
        // the user or by the advance above.
        step = GetCurrentPickStep();
    }
    SYS_EndModal(mWindow);
}

// Compares the cursor with the dialog's rectangle; the border coordinates count as inside. With no
// rectangle, an empty one or no cursor position, the click is ignored.
void DialogBase::CheckClickOutside() {
    IntRect rect;
    int16_t x = 0, y = 0, button = 0, number = 0;
    if (!GetRect(&rect, 0) || rect.IsEmpty() || !SYS_GetCursorPos(&x, &y, &button, &number))
        return;
    if (x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom)
        return;
    // Unless a handler takes this event, the base OnEvent treats it like a close request and ends
    // a modal dialog with 0.
    DialogEvent outside(kEventClickOutside);
    outside.sender = mWindow;
    DispatchEvent(kDialogId, outside);
    // Drains the mouse messages still waiting before the running tool is told to stop.
    while (SYS_PumpMouseMessages()) {
    }
    gCommandState = 1;
}

// Only marks the dialog as ended and stores the code; the window is hidden later by RunModal, once
// its loop has seen the mark.
void DialogBase::EndModal(int16_t result) {
    // A running pick step returns at once.
    if (!mPickSteps.empty())
        gCommandState = 1;
    mEnded = 1;
    mResult = result;
    // The running loop waits for the program's next message; the dialog's own messages never end
    // that wait.
    if (mOpen && IsModal())
        SYS_WakeEventPump();
}

bool DialogBase::Close() {
    if (mWindow && mOpen) {
        // Cleared before the closed event is sent, so a handler that calls Close again finds the
        // dialog closed and the event is not sent twice. The window is only hidden, and the dialog
        // can be run again.
        mOpen = 0;
        SYS_ShowWindow(mWindow, false);
        DialogEvent closed(kEventDialogClosed);
        DispatchEvent(kDialogId, closed);
        if (!IsModal())
            CheckMenuCommand(false);
    }
    return true;
}

bool DialogBase::AdoptControls() {
    // The :: is needed: without it the name would find this member, which does not take these
    // arguments.
    return ::AdoptControls(this, mControls);
}

void DialogBase::CheckMenuCommand(bool on) {
    if (gMainMenuBar && mMenuGroup && mMenuItem)
        gMainMenuBar->CheckItem(mMenuGroup, mMenuItem, on);
}

// Each axis holds one letter or 0, so opposite edges exclude each other while one edge of each
// axis can be set together. With mEdgeTB at 'T', choosing 6 makes it 'B', and choosing 6 again
// makes it 0.
void DialogBase::RunEdgeMenu(int32_t x, int32_t y) {
    RollUpMenuState state;
    state.dialog = this;
    state.rollTop = mEdgeTB == 'T';
    state.rollBottom = mEdgeTB == 'B';
    state.rollLeft = mEdgeLR == 'L';
    state.rollRight = mEdgeLR == 'R';
    switch (ShowRollUpMenu(state, x, y)) {
    case 4:
        mEdgeTB = mEdgeTB == 'T' ? 0 : 'T';
        break;
    case 5:
        mEdgeLR = mEdgeLR == 'R' ? 0 : 'R';
        break;
    case 6:
        mEdgeTB = mEdgeTB == 'B' ? 0 : 'B';
        break;
    case 7:
        mEdgeLR = mEdgeLR == 'L' ? 0 : 'L';
        break;
    default:
        return;
    }
    if (!mCollapseTimer)
        return;
    // Without an edge the dialog has nowhere to roll up to, so the timer gets state 1 whether or
    // not the dialog is open; state 4 is given only to an open modeless dialog.
    if (!mEdgeLR && !mEdgeTB)
        mCollapseTimer->SetState(1, true);
    else if (mOpen && !IsModal())
        mCollapseTimer->SetState(4, true);
}

int32_t VisitControls(const std::vector<DialogControl*>& controls, ControlVisitor& visitor, void* argument) {
    if (visitor.Begin(static_cast<int32_t>(controls.size()), argument)) {
        for (DialogControl* control : controls) {
            if (!visitor.Visit(control, argument))
                break;
        }
    }
    // End also runs when Begin refused the walk or a visit stopped it early, so a visitor can
    // finish its work there.
    return visitor.End(argument);
}

void DialogBase::FocusFirstControl() {
    for (DialogControl* control : mControls) {
        switch (control->Kind()) {
        case kKindLabel:
        case kKindGroupBox:
        case kKindBox:
        case kKindBitmap:
        case kKindAnimate:
        case kKindProgress:
            // This continues the for loop, not the switch: kinds that only display something are
            // passed over.
            continue;
        default:
            break;
        }
        control->SetFocus();
        if (control->Kind() == kKindEdit)
            SYS_SetEditSelection(control->Window(), 0, -1);
        return;
    }
}

// The id is tested with FindControl, so ids stay unique within the dialog, apart from -1, which
// any number of controls may share.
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

// Handles an event in a fixed order: find the control, update the held button and hover state, let
// the control act, show or hide the tip, then offer the event to the dialog. It is re-entered by
// the tip events that it sends itself.
void DialogBase::DispatchEvent(int32_t id, vekEvent& event) {
    DialogControl* control = nullptr;
    if (id != kDialogId) {
        // A control already named in the event wins over the id. OnControlAttached is called only
        // when the control was looked up here.
        control = event.control;
        if (!control) {
            control = FindControl(id);
            event.control = control;
            if (control)
                event.OnControlAttached();
        }
    }
    // Only the dialog's mouse input tells which button is held. Other events (an owner-drawn row
    // painted, a tree row selected) carry a state word read when they were made, which may still show
    // a button whose release has not been read: taking it from them left a button "held" after its
    // release, and the next key read by a tool counted as a click.
    if (event.group == kGroupInput && (event.reason == kEventMouseMove || event.reason == kEventMouseButton))
        gMouseButton = (event.state & (kInputPrimaryDown | kInputSecondaryDown | kInputMiddleDown)) ? 1 : 0;
    // The hover state is changed before the control sees the event. Only the first move over the
    // control sets it, since later moves find it at 1.
    if (control && control->HasFlag(kStyleHoverTracking) && event.group == kGroupInput) {
        if (event.reason == kEventMouseMove && control->GetHoverState() == 0)
            control->SetHoverState(1);
        else if (event.reason == kEventMouseLeave)
            control->SetHoverState(0);
    }
    const bool pressOrKey =
        event.group == kGroupInput && (event.reason == kEventMouseButton || event.reason == kEventKeyDown);
    if (control) {
        control->OnControlEvent(this, event);
        if (event.group == kGroupInput && event.reason == kEventMouseMove)
            ShowControlTip(control, event);
        else if (pressOrKey)
            HideHoverTip(true);
    } else if (event.group == kGroupInput) {
        // Moves that carry kStateCursorQuery ask only about the cursor and bring up no tip.
        if (event.reason == kEventMouseMove && !(event.state & kStateCursorQuery))
            ShowDialogTip(event);
        else if (pressOrKey)
            HideHoverTip(true);
    } else if (event.group == kGroupDialog &&
               (event.reason == kEventDialogOpening || event.reason == kEventInitialise)) {
        HideHoverTip(true);
        // Every control takes its share of the opening; the dialog's own handling still sees it.
        for (DialogControl* each : mControls)
            each->OnControlEvent(this, event);
        event.handled = 0;
    } else if (event.group == kGroupDialog && event.reason != kEventPaint) {
        HideHoverTip(true);
    }
    // The virtual OnEvent has the first word and the base version follows if the event is still
    // unhandled, so a derived dialog gets the default handling without calling the base itself.
    // Setting handled is the way to suppress it.
    if (!event.handled)
        OnEvent(id, event);
    if (!event.handled)
        DialogBase::OnEvent(id, event);
}

void DialogBase::ShowControlTip(DialogControl* control, const vekEvent& move) {
    const int32_t position[2] = {move.x, move.y};
    // One tip event serves both questions: its reason is changed for the second, which is asked
    // only if nobody handled the first. The offsets are relative to the pointer and are added to
    // its position at the end.
    TipEvent tip(kEventTipStored, control, position);
    tip.sender = move.sender;
    DispatchEvent(control->Id(), tip);
    String text;
    int32_t dx = 0, dy = 0;
    if (tip.handled) {
        text = control->StoredTipText();
        control->GetTipOffset(&dx, &dy);
    } else {
        tip.reason = kEventTipWanted;
        DispatchEvent(control->Id(), tip);
        if (tip.handled) {
            text = tip.text;
            dx = tip.offsetX;
            dy = tip.offsetY;
        } else {
            if (const char16_t* at = control->GetTipText(move.x, move.y, nullptr, 0))
                text = String(at);
            control->GetTipOffset(&dx, &dy);
        }
    }
    ShowHoverTip(move.sender, static_cast<int16_t>(control->TipKey()), dx + move.x, dy + move.y, text);
}

void DialogBase::ShowDialogTip(const vekEvent& move) {
    const int32_t position[2] = {move.x, move.y};
    TipEvent tip(kEventTipWanted, nullptr, position);
    tip.sender = move.sender;
    DispatchEvent(kDialogId, tip);
    if (tip.handled)
        ShowHoverTip(move.sender, static_cast<int16_t>(kDialogId), tip.offsetX + move.x, tip.offsetY + move.y,
                     tip.text);
    else
        HideHoverTip(true);
}

void DialogBase::OnEvent(int32_t id, vekEvent& event) {
    if (event.group == kGroupDialog) {
        // The cast is unchecked: whatever is sent with kGroupDialog has to be a DialogEvent.
        auto& dialogEvent = static_cast<DialogEvent&>(event);
        switch (event.reason) {
        case kEventCloseRequest:
        case kEventClickOutside:
            if (IsModal())
                EndModal(0);
            else
                Close();
            event.handled = 1;
            return;
        case kEventSizing:
            ApplySizeLimits(dialogEvent);
            event.handled = 1;
            return;
        // Left unhandled when nothing snapped, so that handled tells the sender whether the
        // rectangle was changed.
        case kEventMoving:
            if (SnapToScreen(dialogEvent.movingRect))
                event.handled = 1;
            return;
        case kEventMoved:
            event.handled = 1;
            return;
        default:
            return;
        }
    }
    if (event.group == kGroupInput && event.reason == kEventMouseMove) {
        // The timer hears of the pointer only for an open modeless dialog that has an edge to roll
        // up to, may collapse and has an expanded rectangle stored.
        if ((mEdgeLR || mEdgeTB) && mCollapseAllowed && mOpen && !IsModal() && !mExpandedRect.IsEmpty() &&
            mCollapseTimer)
            mCollapseTimer->MouseOver();
        // The pointer is over a dialog, so no docked tool window is under it.
        for (WindowRecord* record : gWindows)
            if (record)
                record->RollUp();
        if (event.state & kStateNonClient)
            HideHoverTip(true);
        return;
    }
    if (event.group == kGroupInput && event.reason == kEventMouseButton &&
        (event.state & kStatePrimaryPress) && id != kDialogId && event.control) {
        // A press on a control owned by an enabled pick step makes that step current, which
        // interrupts the one running. With a disabled step the press falls through to the label
        // rule below.
        DialogPickStep* step = FindPickStepById(id);
        if (step && step->enabled) {
            SetCurrentPickStep(step);
            step->TakeControlId(id);
            return;
        }
        if (event.control->Kind() != kKindLabel)
            return;
        // A click on a label activates the edit box it names.
        DialogControl* next = NextControl(event.control);
        if (next) {
            next->SetFocus();
            if (next->Kind() == kKindEdit)
                SYS_SetEditSelection(next->Window(), 0, -1);
        }
        return;
    }
    if (event.group == kGroupInput && event.reason == kEventMouseButton && id == kDialogId &&
        (event.state & kStateSecondaryPress) && (event.state & kStateNonClient)) {
        // The edges a palette rolls up to are chosen on its frame.
        if (!IsModal() && mCollapseAllowed) {
            RunEdgeMenu(event.x, event.y);
            event.handled = 1;
        }
        return;
    }
    // RunDescriptionMenu comes last in the condition so that it runs only for a secondary press in
    // the client area; when it offers no menu, the event stays unhandled.
    if (event.group == kGroupInput && event.reason == kEventMouseButton && id == kDialogId &&
        (event.state & kStateSecondaryPress) && !(event.state & kStateNonClient) &&
        RunDescriptionMenu(event)) {
        event.handled = 1;
        return;
    }
    if (event.group == kGroupButton && event.reason == kEventButtonClick && id == kIdCancel) {
        EndModal(0);
        event.handled = 1;
    }
}

void DialogBase::SetSizeLimits(uint16_t minWidth, uint16_t minHeight, uint16_t maxWidth, uint16_t maxHeight) {
    mMinWidth = minWidth;
    mMinHeight = minHeight;
    mMaxWidth = maxWidth;
    mMaxHeight = maxHeight;
}

// Coordinates are inclusive, hence the +1 and -1. Only the dragged edge moves: with left 100,
// right 149 and a minimum of 80, the width of 50 becomes 80 by moving right to 179 (bit 2) or left
// to 70 (bit 1). Bits 4 and 8 do the same for top and bottom.
void DialogBase::ApplySizeLimits(DialogEvent& event) const {
    IntRect& rect = event.sizingRect;
    auto limit = [&](int32_t size, uint16_t minimum, uint16_t maximum) -> int32_t {
        if (minimum && size < minimum)
            return minimum;
        if (maximum && size > maximum)
            return maximum;
        // 0 means the size is within its limits, so the rectangle is left alone.
        return 0;
    };
    const int32_t width = static_cast<uint16_t>(rect.right - rect.left + 1);
    if (int32_t w = limit(width, mMinWidth, mMaxWidth)) {
        if (event.edges & 2)
            rect.right = rect.left + w - 1;
        else if (event.edges & 1)
            rect.left = rect.right - w + 1;
    }
    const int32_t height = static_cast<uint16_t>(rect.bottom - rect.top + 1);
    if (int32_t h = limit(height, mMinHeight, mMaxHeight)) {
        if (event.edges & 4)
            rect.top = rect.bottom - h + 1;
        else if (event.edges & 8)
            rect.bottom = rect.top + h - 1;
    }
}

bool DialogBase::SnapToScreen(IntRect& rect) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int16_t flag = 0;
    SYS_GetScreenArea(&left, &top, &right, &bottom, &flag, 2);
    int32_t dx = 0, dy = 0;
    if (rect.left >= -9 && rect.left <= 9)
        dx = -rect.left;
    else if (rect.right - right >= -9 && rect.right - right <= 9)
        dx = right - rect.right;
    if (rect.top >= -9 && rect.top <= 9)
        dy = -rect.top;
    else if (rect.bottom - bottom >= -9 && rect.bottom - bottom <= 9)
        dy = bottom - rect.bottom;
    if (!dx && !dy)
        return false;
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
    return true;
}

void DialogBase::KeepOnScreen() {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int16_t flag = 0;
    SYS_GetScreenArea(&left, &top, &right, &bottom, &flag, 2);
    IntRect rect;
    if (!GetRect(&rect, 0) || rect.IsEmpty())
        return;
    int32_t dx = 0, dy = 0;
    // Each axis is corrected once. On an area from 0 to 1000, a dialog from 950 to 1050 gets dx =
    // -51 and ends at 999. One wider than the area is aligned with its left edge and cut to its
    // width.
    int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
    bool shrink = false;
    if (width > right - left) {
        dx = left - rect.left;
        width = right - left;
        shrink = true;
    } else if (rect.right > right) {
        dx = -(rect.right - right + 1);
    } else if (rect.left < left) {
        dx = left - rect.left + 1;
    }
    if (height > bottom - top) {
        dy = top - rect.top;
        height = bottom - top;
        shrink = true;
    } else if (rect.bottom > bottom) {
        dy = -(rect.bottom - bottom + 1);
    } else if (rect.top < top) {
        dy = top - rect.top + 1;
    }
    if (dx || dy)
        MoveBy(dx, dy);
    if (shrink)
        SetSize(width, height);
}

// The position is one-based so that 0 can stand for an absent control.
int32_t DialogBase::IndexOfControl(const DialogControl* control) const {
    auto it = std::find(mControls.begin(), mControls.end(), control);
    return it == mControls.end() ? 0 : static_cast<int32_t>(it - mControls.begin()) + 1;
}

DialogControl* DialogBase::NextControl(const DialogControl* control) const {
    if (!control)
        return mControls.empty() ? nullptr : mControls.front();
    const int32_t index = IndexOfControl(control);
    // The one-based position of a control is also the zero-based index of the one after it: the
    // second control gives 2, and mControls[2] is the third. The last control gives the list's
    // size and an absent one 0; both answer null.
    return index > 0 && index < static_cast<int32_t>(mControls.size()) ? mControls[index] : nullptr;
}

// Searches from the front, while FindControl searches from the back.
DialogControl* DialogBase::NextControlAfterId(int32_t id) const {
    if (id == 0)
        return NextControl(nullptr);
    for (size_t i = 0; i < mControls.size(); ++i)
        if (mControls[i]->Id() == id)
            return i + 1 < mControls.size() ? mControls[i + 1] : nullptr;
    return nullptr;
}

bool DialogBase::SetControlText(int32_t id, const char16_t* text) {
    DialogControl* control = FindControl(id);
    return control && control->SetText(text);
}

bool DialogBase::GetControlText(int32_t id, String& text) {
    DialogControl* control = FindControl(id);
    // Only a negative answer from GetText is a failure; 0 counts as success.
    return control && control->GetText(text) >= 0;
}

bool DialogBase::SetControlDouble(int32_t id, double value, int16_t precision, int16_t width, int16_t unit) {
    DialogControl* control = FindControl(id);
    return control && control->SetDouble(value, precision, width, unit);
}

bool DialogBase::GetControlDouble(int32_t id, double* value) {
    DialogControl* control = FindControl(id);
    return control && control->GetDouble(value);
}

bool DialogBase::SetControlLong(int32_t id, int32_t value) {
    DialogControl* control = FindControl(id);
    return control && control->SetTextLong(value);
}

bool DialogBase::GetControlULong(int32_t id, uint32_t* value) {
    DialogControl* control = FindControl(id);
    return control && control->GetULong(value, true);
}

bool DialogBase::ShowControl(int32_t id, bool show) {
    DialogControl* control = FindControl(id);
    if (!control)
        return false;
    // The answer says only that the control exists, not that its visibility changed; EnableControl
    // answers in the same way.
    control->Show(show);
    return true;
}

bool DialogBase::EnableControl(int32_t id, bool enable) {
    DialogControl* control = FindControl(id);
    if (!control)
        return false;
    control->Enable(enable);
    return true;
}

bool DialogBase::SetControlRect(int32_t id, const IntRect& rect) {
    DialogControl* control = FindControl(id);
    return control && control->SetRect(rect, 1, 0);
}

bool DialogBase::GetControlRect(int32_t id, IntRect* rect) {
    DialogControl* control = FindControl(id);
    return control && control->GetRect(rect, 1);
}

bool DialogBase::SetControlULong(int32_t id, uint32_t value) {
    DialogControl* control = FindControl(id);
    return control && control->SetTextULong(value);
}

bool DialogBase::SetControlShort(int32_t id, int16_t value) {
    DialogControl* control = FindControl(id);
    return control && control->SetTextShort(value);
}

bool DialogBase::SetControlAngle(int32_t id, double value, int16_t flags) {
    DialogControl* control = FindControl(id);
    return control && control->SetAngle(value, flags);
}

bool DialogBase::SetControlAngleFloat(int32_t id, float value, int16_t flags) {
    DialogControl* control = FindControl(id);
    return control && control->SetAngleFloat(value, flags);
}

bool DialogBase::GetControlFloat(int32_t id, float* value) {
    DialogControl* control = FindControl(id);
    return control && control->GetFloat(value);
}

bool DialogBase::GetControlByte(int32_t id, uint8_t* value) {
    DialogControl* control = FindControl(id);
    return control && control->GetByte(value);
}

bool DialogBase::GetControlShort(int32_t id, int16_t* value) {
    DialogControl* control = FindControl(id);
    return control && control->GetShort(value);
}

bool DialogBase::GetControlAngle(int32_t id, double* value, int16_t a, int16_t b, int16_t c) {
    DialogControl* control = FindControl(id);
    return control && control->GetAngle(value, a, b, c);
}

bool DialogBase::GetControlAngleFloat(int32_t id, float* value, int16_t a, int16_t b, int16_t c) {
    DialogControl* control = FindControl(id);
    return control && control->GetAngleFloat(value, a, b, c);
}

int32_t DialogBase::MessageBox(int16_t kind, const char16_t* text, const char16_t* caption) {
    return SYS_MessageBox(mWindow, kind, text, caption);
}

// The list keeps only the pointer, so the caller must keep the step alive as long as the dialog
// may use it.
bool DialogBase::AddPickStep(DialogPickStep* step, bool makeCurrent) {
    if (!step)
        return false;
    if (makeCurrent)
        SetCurrentPickStep(step);
    mPickSteps.push_back(step);
    return true;
}

// Sets the first step directly instead of through SetCurrentPickStep, so that merely asking for
// the current step does not raise gCommandState and interrupt a running loop. The first step is
// taken whether or not it is enabled.
DialogPickStep* DialogBase::GetCurrentPickStep() {
    if (!mCurrentStep && !mPickSteps.empty()) {
        mCurrentStep = mPickSteps.front();
        mCurrentStep->Activate(1);
    }
    return mCurrentStep;
}

// Setting the step that is already current also deactivates and reactivates it. The mark in
// mStepSetByDialog has to go with gCommandState, or RunPickSteps would take the change for a
// command and leave its loop.
void DialogBase::SetCurrentPickStep(DialogPickStep* step) {
    if (mCurrentStep)
        mCurrentStep->Activate(0);
    mCurrentStep = step;
    mStepSetByDialog = 1;
    // The running step's loop returns, and the dialog's loop picks up the new step.
    gCommandState = 1;
    if (mOpen && IsModal())
        SYS_WakeEventPump();
    if (step)
        step->Activate(1);
}

void DialogBase::AdvancePickStep() {
    GetCurrentPickStep();
    const size_t n = mPickSteps.size();
    if (n == 0) {
        SetCurrentPickStep(nullptr);
        return;
    }
    // A single step has no successor: while enabled it stays current, and no change events are
    // sent.
    if (n == 1) {
        if (!mCurrentStep || !mCurrentStep->enabled)
            SetCurrentPickStep(nullptr);
        return;
    }
    if (mCurrentStep && !mCurrentStep->enabled)
        SetCurrentPickStep(nullptr);
    auto at = std::find(mPickSteps.begin(), mPickSteps.end(), mCurrentStep);
    // With no current step the index is n - 1, so the search below starts at the first step.
    const size_t index = at == mPickSteps.end() ? n - 1 : static_cast<size_t>(at - mPickSteps.begin());
    DialogPickStep* candidate = nullptr;
    // Tries every step once and the current one last. With three steps and index 1 the order is 2,
    // 0, 1, so the current step is chosen again only if no other is enabled; the candidate stays
    // null if none is.
    for (size_t k = 1; k <= n && !candidate; ++k) {
        DialogPickStep* step = mPickSteps[(index + k) % n];
        if (step && step->enabled)
            candidate = step;
    }
    DialogEvent changing(kEventPickStepChanging);
    changing.steps[0] = mCurrentStep;
    changing.steps[1] = candidate;
    // Sent straight to OnEvent, without the tip and control handling of DispatchEvent. A handler
    // that sets handled keeps the current step in place.
    OnEvent(kDialogId, changing);
    if (changing.handled)
        return;
    DialogPickStep* previous = mCurrentStep;
    SetCurrentPickStep(candidate);
    DialogEvent changed(kEventPickStepChanged);
    // The order is reversed from the changing event: there steps[0] is the step being left, here
    // it is the new one.
    changed.steps[0] = candidate;
    changed.steps[1] = previous;
    OnEvent(kDialogId, changed);
}

DialogPickStep* DialogBase::FindPickStep(const DialogControl* control) const {
    if (!control)
        return nullptr;
    // Searched from the back, so when two steps claim the same control the one added later wins.
    for (auto it = mPickSteps.rbegin(); it != mPickSteps.rend(); ++it)
        if ((*it)->OwnsControl(control))
            return *it;
    return nullptr;
}
