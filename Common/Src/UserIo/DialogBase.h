// The dialog base and the dialog manager's state shared with every waiting loop.
#pragma once

#include "Platform/SysDialogWindows.h"
#include "UserIo/SysObject.h"

#include <cstdint>
#include <vector>

class vekEvent;
class DialogEvent;
class DialogCollapseTimer;
class DialogPickStep;

// 0 while nothing interrupts the running loop; set to 1 to make the running tool's loop and a pick
// step's loop return (a close request, a pending command).
extern uint8_t gCommandState;

// Style of a dialog: modal, with a system menu; without it the dialog is a tool window that may collapse.
constexpr ControlFlags kModal = 0x1;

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

// Walks a list of controls: Begin with the count (false skips the visits), Visit each in order until
// one answers false, then End, whose result is the walk's. By default every walk begins, and it ends
// with 1 unless a visit set the failure word.
class ControlVisitor {
public:
    virtual ~ControlVisitor() = default;
    virtual bool Begin(int32_t, void*) { return true; }
    virtual bool Visit(DialogControl* control, void* argument) = 0;
    virtual int32_t End(void*) { return failure == 0 ? 1 : 0; }

    int32_t failure = 0;
};

// Runs the visitor over the controls in list order.
int32_t VisitControls(const std::vector<DialogControl*>& controls, ControlVisitor& visitor, void* argument);

// The window of every dialog: it holds its controls and is the single entry of their events.
class DialogBase : public SysObject {
public:
    // Makes the dialog window over `owner` with the title and client rectangle, ties it to this object
    // and registers the dialog; without a window the dialog stays ended, so a run returns 0 at once.
    // `name` is the section of its saved placement.
    DialogBase(SysObject* owner, const char16_t* title, const IntRect& rect, ControlFlags flags,
               int32_t userValue = 0, const char16_t* name = nullptr);
    // Closes the dialog, deletes the controls last to first, frees the registration, then the window.
    ~DialogBase() override;

    // A modal dialog runs until it is ended and returns the code given to EndModal; a modeless one is
    // opened and answers 1 at once. 0 without a window or when already open.
    virtual int16_t RunModal();
    virtual void EndModal(int16_t result);
    // Hides an open dialog and tells it with a closed event; always true.
    virtual bool Close();
    // Gives every control its enclosing container as logical parent; runs when the dialog opens.
    virtual bool AdoptControls();
    bool IsOpen() const { return mOpen != 0; }
    bool IsEnded() const { return mEnded != 0; }
    bool IsModal() const { return HasFlag(0x1) != 0; }
    int32_t UserValue() const { return mUserValue; }
    const String* Name() const { return mName; }

    // Every event of the dialog and its controls: fills in the control from the id, keeps the held
    // button, lets the control take its share, then offers it to OnEvent while it is not handled.
    void DispatchEvent(int32_t id, vekEvent& event);
    // The dialog's own handling; the base handles nothing.
    virtual void OnEvent(int32_t id, vekEvent& event);

    // Refuses null, a control already held and a second control of an id other than -1; the dialog
    // then owns the control (a refused one stays the caller's).
    bool AddControl(DialogControl* control);
    // One-based position in the control list; 0 when absent.
    int32_t IndexOfControl(const DialogControl* control) const;
    // The control after `control` in list order, the first for null, null after the last.
    DialogControl* NextControl(const DialogControl* control) const;
    // The first control for 0, else the one after the first control with that id.
    DialogControl* NextControlAfterId(int32_t id) const;

    // Operations on a control by id; false when there is no such control.
    bool SetControlText(int32_t id, const char16_t* text);
    bool GetControlText(int32_t id, String& text);
    bool SetControlDouble(int32_t id, double value, int16_t precision, int16_t width, int16_t unit);
    bool GetControlDouble(int32_t id, double* value);
    bool SetControlLong(int32_t id, int32_t value);
    bool SetControlULong(int32_t id, uint32_t value);
    bool SetControlShort(int32_t id, int16_t value);
    bool SetControlAngle(int32_t id, double value, int16_t flags);
    bool SetControlAngleFloat(int32_t id, float value, int16_t flags);
    bool GetControlFloat(int32_t id, float* value);
    // A negative number is allowed; its magnitude is given.
    bool GetControlULong(int32_t id, uint32_t* value);
    bool GetControlByte(int32_t id, uint8_t* value);
    bool GetControlShort(int32_t id, int16_t* value);
    bool GetControlAngle(int32_t id, double* value, int16_t a, int16_t b, int16_t c);
    bool GetControlAngleFloat(int32_t id, float* value, int16_t a, int16_t b, int16_t c);
    bool ShowControl(int32_t id, bool show);
    bool HideControl(int32_t id) { return ShowControl(id, false); }
    bool EnableControl(int32_t id, bool enable);
    bool DisableControl(int32_t id) { return EnableControl(id, false); }
    bool SetControlRect(int32_t id, const IntRect& rect);
    bool GetControlRect(int32_t id, IntRect* rect);

    // A message box owned by the dialog: 98 OK, 99 Cancel, 93 Yes, 92 No (kinds as SYS_MessageBox).
    int32_t MessageBox(int16_t kind, const char16_t* text, const char16_t* caption);
    bool MoveTo(const IntPoint& point, int16_t mode) { return SysObject::MoveTo(point, mode); }
    // The dialog's placement is saved when it is destroyed (while the preference asks for it).
    void SetAutoPlace() { mStyle |= 0x20; }
    // The menu command whose check mark shows whether this modeless dialog is open; 0, 0 for none.
    void SetMenuCommand(int32_t group, int32_t item) {
        mMenuGroup = group;
        mMenuItem = item;
    }

    // Moves the dialog back onto the usable screen area, shrinking it when it is larger.
    void KeepOnScreen();
    // Centres the dialog over the window, or over the frame for none, kept on the screen.
    void CenterOver(SysWindow* window) { SYS_CenterWindow(window, mWindow); }

    // Placement settings: the section is the name, else the caption, else "Dlg" and the id; the file
    // is the dialog's own, else the user's dialogs settings file. Both are shared buffers.
    const String& GetSectionName() const;
    const String& GetSettingsFile() const;
    // A settings file of the dialog's own in place of the user's; null or empty for the default.
    void SetSettingsFile(const char16_t* path);
    // Restores the saved placement and docking (unless the code has 0x4), else places the dialog by
    // the code over the reference window; then keeps it on a single screen.
    void FinishLayout(int32_t code, SysWindow* reference);
    // Writes docking, position and (sizable dialogs) size; a collapsed dialog saves its expanded place.
    void SaveLayout();
    // Places the dialog against the reference window by the code's rules; false when a rectangle
    // cannot be read.
    bool PlaceDialog(int32_t code, SysWindow* reference);
    // Resizes a sizable dialog through the sizing events, so that the size limits apply.
    bool SetSizeWithEvents(int32_t width, int32_t height);
    bool SetSize(int32_t width, int32_t height) override;
    // Rolls a docked modeless dialog up into a 20-pixel strip along its edges, through the timer
    // unless it is due now.
    void Collapse();
    void Expand();
    bool IsCollapsed() const { return mCollapsed != 0; }
    // The collapse-allowed flag behind the "AllowCollapse" setting; an in-place edit holds it at 0.
    int16_t GetAllowCollapse() const { return mCollapseAllowed; }
    void SetAllowCollapse(int16_t allowed) { mCollapseAllowed = allowed; }
    char LeftRightEdge() const { return mEdgeLR; }
    char TopBottomEdge() const { return mEdgeTB; }
    const IntRect& ExpandedRect() const { return mExpandedRect; }
    DialogCollapseTimer* CollapseTimerOf() const { return mCollapseTimer; }

    // Size limits applied while the user sizes the dialog; 0 = none.
    void SetSizeLimits(uint16_t minWidth, uint16_t minHeight, uint16_t maxWidth, uint16_t maxHeight);
    int32_t ForEachControl(ControlVisitor& visitor, void* argument) {
        return VisitControls(mControls, visitor, argument);
    }
    // The control with that id, searching from the last added; null for none.
    DialogControl* FindControl(int32_t id) const;
    // The control that wraps the native window.
    DialogControl* FindControlByWindow(SysWindow* window) const;
    // The dialog's description file (DialogDescription.cpp): Write dumps caption, client size and
    // every control; Read applies a file that is switched on. Each answers 1 when it wrote or applied.
    int16_t WriteDescription();
    int16_t ReadDescription();
    // Lets a dialog adjust a control's rectangle: mode 1 after reading it for writing, 0 before
    // applying one read from the file. The base changes nothing.
    virtual void AdjustDescriptionRect(DialogControl* control, IntRect& rect, int16_t mode);
    // "c1", "c2" ...: the section of the next control, counting from the counter's 0.
    static String NextControlKey(int32_t& counter);
    // The description file's section of a control; the default is NextControlKey. Dialogs whose
    // controls lie on pages may name those by their page instead.
    virtual String ControlKey(const DialogControl* control, int32_t& counter);
    // The secondary-button menu of the client area that writes or applies the description, offered
    // when "DialogDumpIsOn" of section "Localization" is set; true when it was offered.
    bool RunDescriptionMenu(const vekEvent& event);

    // Pick steps: the dialog's number fields filled by picking in the drawing. The dialog does not own
    // its steps. Refuses null; with `makeCurrent` the step becomes current first.
    bool AddPickStep(DialogPickStep* step, bool makeCurrent);
    // The current step; with none and steps present, the first one becomes current and is activated.
    DialogPickStep* GetCurrentPickStep();
    // Deactivates the old step, activates the new one (or none) and makes the running step return.
    void SetCurrentPickStep(DialogPickStep* step);
    // Moves on to the next enabled step after the current one, circularly; the dialog may refuse the
    // change (267 handled) and hears of it (268).
    void AdvancePickStep();
    // The last-added step that owns the control.
    DialogPickStep* FindPickStep(const DialogControl* control) const;
    DialogPickStep* FindPickStepById(int32_t id) const { return FindPickStep(FindControl(id)); }
    const std::vector<DialogPickStep*>& PickSteps() const { return mPickSteps; }
    const std::vector<DialogControl*>& Controls() const { return mControls; }

protected:
    // The hover tip of a control under a moving pointer: the dialog may take the control's stored text
    // (3328) or give its own (3329); otherwise the control's text at the point.
    void ShowControlTip(DialogControl* control, const vekEvent& move);
    // The dialog's own hover tip, when its handler gives one (3329); otherwise the tip is hidden.
    void ShowDialogTip(const vekEvent& move);
    // A button press outside the dialog (flag 0x10): the dialog hears of it and a running tool stops.
    void CheckClickOutside();
    // Gives the focus to the first control that takes one; an edit box gets its text selected.
    void FocusFirstControl();
    // The menu of the edges a modeless dialog rolls up to, at the screen point; the choice toggles its
    // edge and restarts the collapse timer.
    void RunEdgeMenu(int32_t x, int32_t y);
    // Checks or unchecks the dialog's menu command in the main menu bar.
    void CheckMenuCommand(bool on);
    // Keeps the edges of a sizing rectangle within the size limits.
    void ApplySizeLimits(DialogEvent& event) const;
    // Snaps a moving rectangle to the edges of the usable screen area; true when it moved.
    static bool SnapToScreen(IntRect& rect);

    // Runs the current pick step until the dialog ends, another command is chosen or no step is left.
    void RunPickSteps();

    std::vector<DialogControl*> mControls;
    std::vector<DialogPickStep*> mPickSteps;
    DialogPickStep* mCurrentStep = nullptr;
    int16_t mStepSetByDialog = 0;
    int32_t mUserValue = 0;
    int32_t mMenuGroup = 0;
    int32_t mMenuItem = 0;
    int16_t mEnded = 1;
    int16_t mResult = 0;
    int16_t mOpen = 0;
    uint16_t mMinWidth = 0;
    uint16_t mMinHeight = 0;
    uint16_t mMaxWidth = 0;
    uint16_t mMaxHeight = 0;
    String* mName = nullptr;
    String* mSettingsFile = nullptr;
    int16_t mCollapseAllowed = 0;
    int16_t mCollapsed = 0;
    char mEdgeLR = 0;
    char mEdgeTB = 0;
    IntRect mExpandedRect;
    DialogCollapseTimer* mCollapseTimer = nullptr;
};

// Every dialog whose window exists; a destroyed dialog leaves an empty entry that the next one takes.
extern std::vector<DialogBase*> gDialogs;
