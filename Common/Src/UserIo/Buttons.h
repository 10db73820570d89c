// The push-button family (text and owner-drawn buttons), radio buttons with the radio group that turns
// them into one value (also for several objects at once), and the progress bar whose updates are
// thinned out so that long operations do not spend their time repainting it.
#pragma once

#include "Foundation/Timer.h"
#include "UserIo/MultiValue.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"

#include <cstdint>
#include <string>
#include <vector>

class RadioGroup;

// Style of a push button: the default button, which Enter presses.
constexpr ControlFlags kDefaultButton = 0x1;

class PushButton : public DialogControl {
public:
    // A native push button with the text; the bitmap and owner-drawn bits are cleared.
    PushButton(SysObject* owner, int32_t id, ControlFlags style, const char16_t* text, const IntRect& rect);
};

class OwnerDrawButton : public DialogControl {
public:
    // An empty owner-drawn native button; it asks its dialog to draw it with button event 1282.
    OwnerDrawButton(SysObject* owner, int32_t id, ControlFlags style, const IntRect& rect);

protected:
    struct Native {};
    OwnerDrawButton(Native, SysObject* owner, int32_t id, ControlFlags style, SysWindow* window);
};

class IconButton : public DialogControl {
public:
    // A native button showing the named tool icon at the size; never the dialog's default button.
    IconButton(SysObject* owner, int32_t id, const char* iconName, ControlFlags style, const IntRect& rect,
               int32_t iconSize);
    // Draws its framed face and icon (pressed: sunken and moved by a pixel).
    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;

private:
    const char* mIconName;
    int32_t mIconSize;
};

class RadioButton : public DialogControl {
public:
    RadioButton(SysObject* owner, int32_t id, ControlFlags style, const char16_t* text, const IntRect& rect);

    bool IsChecked() const;
    bool SetCheck(bool on);
    bool Uncheck() { return SetCheck(false); }
    RadioGroup* Group() const { return mGroup; }

    // A click selects this button in its group.
    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;
    void Refresh() override;
    void SetVisible(bool show) override;
    // Resets the group when this button is its first member, so that resetting every button resets it once.
    void Reset() override;

private:
    friend class RadioGroup;
    RadioGroup* mGroup = nullptr;
};

// A set of radio buttons read as one value, the id of the checked button. Made by the dialog that owns
// the buttons; it outlives them and owns none of them.
class RadioGroup {
public:
    // Refuses null and a button already in the group; the button's group becomes this one.
    bool AddButton(RadioButton* button);
    // One more object's value: a value differing from the others makes the group mixed (-1).
    void AddValue(int32_t id);
    void Select(RadioButton* button);
    // Checks the member whose id is the current value; every member is unchecked while mixed.
    void RefreshButton(RadioButton* button);
    // The current value and true when it changed from the base (which then follows), else the base.
    bool GetChanged(int32_t* value) { return mValue.GetChanged(value); }
    bool IsMixed() const { return mValue.mixed != 0; }
    void Reset() { mValue.Reset(); }
    int32_t Value() const { return mValue.current; }
    int32_t ValueCount() const { return mValue.count; }
    const std::vector<RadioButton*>& Buttons() const { return mButtons; }

private:
    bool IsMember(const RadioButton* button) const;

    std::vector<RadioButton*> mButtons;
    MultiValue<int32_t> mValue;
};

class ProgressBar : public DialogControl {
public:
    // A native bar from 0 to 100.
    ProgressBar(SysObject* owner, int32_t id, ControlFlags style, const IntRect& rect);

    // Moves by at least the minimum step at once; smaller moves wait for the minimum interval after the
    // last update. False when the native position cannot be read or set.
    bool SetPosition(int32_t value);
    bool SetPosition(double value) { return SetPosition(static_cast<int32_t>(value)); }
    bool GetPosition(int32_t* value);

private:
    int32_t mMinStep = 10;
    int32_t mMinInterval = 250; // milliseconds
    uint32_t mNextUpdate = 0;
};

// Events of an animated icon button (group 17); the event's direction word carries the direction, or
// -1 once the end was reached.
constexpr int16_t kEventAnimationStarted = 4352;
constexpr int16_t kEventAnimationStepped = 4353;
constexpr int16_t kEventAnimationAtEnd = 4354;
constexpr int16_t kEventAnimationStopped = 4355;

class AnimatedButtonEvent : public vekEvent {
public:
    AnimatedButtonEvent(int16_t reason, DialogControl* control, int32_t direction_);
    int32_t direction = 0;
};

// An owner-drawn button that steps through a row of tool icons on its timer: direction 0 forward, 1
// backward. Each click starts a run in the other direction; the dialog hears of the start, every step,
// the end reached and the stop.
class AnimatedIconButton : public OwnerDrawButton {
public:
    AnimatedIconButton(SysObject* owner, int32_t id, ControlFlags style, const IntRect& rect);

    // Hooks of subclasses; the base allows everything.
    virtual bool MayRedraw() { return true; }
    virtual bool MayStart(int16_t) { return true; }
    // Whether a run stays at the end it reached (and reports the stop).
    virtual bool MayStopAtEnd() { return true; }
    // May refuse (false) or adjust the index about to be shown.
    virtual bool MayChangeIndex(int32_t&) { return true; }

    // The icon is loaded into the tool-icon cache at once.
    void AddIcon(const char* name);
    // Null without icons.
    const char* CurrentIconName() const;
    int32_t CurrentIndex() const { return mIndex; }
    int32_t Count() const { return static_cast<int32_t>(mIcons.size()); }
    int16_t Direction() const { return mDirection; }
    bool IsRunning() const { return mTimer.IsActive(); }
    // Clamped into the icons; the old index. A change redraws the button.
    int32_t SetIndex(int32_t index);
    // Mode 0 runs forward, 1 backward, anything else turns the direction round.
    void Start(int16_t mode);
    // The interval between steps is the user's to set.
    Timer& StepTimer() { return mTimer; }
    // The timer ran out: one step, and the end of the run when it reached the last icon.
    void Step();

    // A click starts a run; a draw request draws the current icon.
    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;

private:
    class AnimationTimer : public Timer {
    public:
        explicit AnimationTimer(AnimatedIconButton* button) : Timer(nullptr, 6), mButton(button) {}
        int32_t Notify(int32_t code) override;

    private:
        AnimatedIconButton* mButton;
    };

    void Report(int16_t reason, int32_t direction);

    std::vector<std::string> mIcons;
    int16_t mDirection = 1;
    int32_t mIndex = 0;
    AnimationTimer mTimer{this};
};
