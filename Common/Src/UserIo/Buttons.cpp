// Push buttons, radio buttons and groups, and the thinned-out progress bar.
#include "UserIo/Buttons.h"

#include "UserIo/ButtonFaces.h"
#include "UserIo/RectOps.h"
#include "UserIo/ToolIcons.h"
#include "UserIo/ToolkitEvents.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

constexpr ControlFlags kFlagDefault = 0x1;
constexpr ControlFlags kFlagBitmap = 0x2;
constexpr ControlFlags kFlagOwnerDraw = 0x4;
constexpr int32_t kAnimatedIconSize = 24;

// Milliseconds of a monotonic clock; never 0, which marks "no update yet".
uint32_t ClockMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Keeping the low 32 bits makes the count wrap after about 49.7 days, so two of these times
    // may only be compared through their signed difference, as SetPosition does.
    const auto ms = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    return ms ? ms : 1;
}

} // namespace

// Both bits are cleared for the base class and for the native call alike, so the two agree on the
// kind of button: a style of 0x7 reaches each of them as 0x1.
PushButton::PushButton(SysObject* owner, int32_t id, ControlFlags style, const char16_t* text,
                       const IntRect& rect)
    : DialogControl(owner, kKindPushButton, id, style & ~(kFlagBitmap | kFlagOwnerDraw),
                    SYS_CreatePushButton(OwnerWindow(owner), id, rect, text,
                                         style & ~(kFlagBitmap | kFlagOwnerDraw), nullptr)) {}

// An owner-drawn button draws itself, so it never takes the dialog's default-button frame as well.
OwnerDrawButton::OwnerDrawButton(SysObject* owner, int32_t id, ControlFlags style, const IntRect& rect)
    : OwnerDrawButton(Native{}, owner, id, (style & ~kFlagBitmap) | kFlagOwnerDraw,
                      SYS_CreatePushButton(OwnerWindow(owner), id, rect, u"", kFlagOwnerDraw, nullptr)) {}

// The empty Native tag tells this overload from the public one. It takes a window that already
// exists and keeps the style as given, without masking.
OwnerDrawButton::OwnerDrawButton(Native, SysObject* owner, int32_t id, ControlFlags style, SysWindow* window)
    : DialogControl(owner, kKindPushButton, id, style, window) {}

// A bitmap button draws its own face, so it never takes the dialog's default-button frame as well.
IconButton::IconButton(SysObject* owner, int32_t id, const char* iconName, ControlFlags style,
                       const IntRect& rect, int32_t iconSize)
    : DialogControl(owner, kKindPushButton, id, (style & ~kFlagOwnerDraw) | kFlagBitmap,
                    SYS_CreatePushButton(OwnerWindow(owner), id, rect, u"", kFlagBitmap,
                                         gToolIcons.GetIcon(iconName, iconSize))),
      mIconName(iconName), mIconSize(iconSize) {}

void IconButton::OnControlEvent(DialogBase*, vekEvent& event) {
    // This test must come before the cast below: only a draw request of the button group is
    // treated as a ButtonEvent.
    if (event.group != kGroupButton || event.reason != kEventButtonDraw)
        return;
    auto& draw = static_cast<ButtonEvent&>(event);
    const bool pressed = draw.drawState & 2;
    IntRect frame = draw.itemRect;
    frame.right -= 1;
    frame.bottom -= 1;
    // Both styles go by the bits of DrawControlFrame: 140 is 0x8C and contains the sunken bit 0x8,
    // while 148 is 0x94 and does not.
    const uint32_t style = pressed ? 140 : 148;
    DrawControlFrame(frame, style, nullptr);
    // The icon is looked up again by name at each draw. The button holds only the pointer to the
    // name, so the caller's text must live as long as the button.
    if (const SysBitmap* bitmap = gToolIcons.GetIcon(mIconName, mIconSize)) {
        IntRect inner = draw.itemRect;
        RectInset(inner, 2, 2, false);
        if (pressed)
            RectOffset(inner, 1, 1);
        const uint32_t flags = kBitmapFit | kBitmapKeepProportions | kBitmapCentre;
        DrawBitmapInRect(bitmap, inner, flags);
    }
    // Set even when no icon was found, because the face has been drawn by then.
    event.handled = 1;
}

RadioButton::RadioButton(SysObject* owner, int32_t id, ControlFlags style, const char16_t* text,
                         const IntRect& rect)
    : DialogControl(owner, kKindRadio, id, style,
                    SYS_CreateRadioButton(OwnerWindow(owner), id, rect, text, style & 0xFFFF)) {}

bool RadioButton::IsChecked() const {
    return SYS_GetRadioCheck(mWindow);
}

bool RadioButton::SetCheck(bool on) {
    return SYS_SetRadioCheck(mWindow, on ? 1 : 0);
}

// The click only changes the group's value here; the check marks follow when Refresh runs on the
// buttons. A button without a group leaves the click to the base handler.
void RadioButton::OnControlEvent(DialogBase* dialog, vekEvent& event) {
    DialogControl::OnControlEvent(dialog, event);
    if (event.reason == kEventRadioClick && mGroup) {
        mGroup->Select(this);
        event.handled = 1;
    }
}

void RadioButton::Refresh() {
    if (mGroup)
        mGroup->RefreshButton(this);
}

void RadioButton::SetVisible(bool show) {
    Show(show);
}

void RadioButton::Reset() {
    if (mGroup && !mGroup->Buttons().empty() && mGroup->Buttons().front() == this)
        mGroup->Reset();
}

bool RadioGroup::IsMember(const RadioButton* button) const {
    return button && std::find(mButtons.begin(), mButtons.end(), button) != mButtons.end();
}

// The order of adding matters: the first button added is the one whose Reset resets the whole
// group.
bool RadioGroup::AddButton(RadioButton* button) {
    if (!button || IsMember(button))
        return false;
    mButtons.push_back(button);
    button->mGroup = this;
    return true;
}

void RadioGroup::AddValue(int32_t id) {
    mValue.Add(id);
}

void RadioGroup::Select(RadioButton* button) {
    if (IsMember(button))
        mValue.Choose(button->Id());
}

void RadioGroup::RefreshButton(RadioButton* button) {
    if (!IsMember(button))
        return;
    // With current value 12, the member with id 12 is checked and the others are unchecked. While
    // the values are mixed the id is not compared at all.
    button->SetCheck(!mValue.mixed && button->Id() == mValue.current);
}

ProgressBar::ProgressBar(SysObject* owner, int32_t id, ControlFlags style, const IntRect& rect)
    : DialogControl(owner, kKindProgress, id, style,
                    SYS_CreateProgressBar(OwnerWindow(owner), id, rect, style & 0xFFFF)) {}

// True also means that a small move was skipped. With the bar at 40, a call with 45 inside the 250
// ms leaves it at 40, while 50 is a step of 10 and moves it at once.
bool ProgressBar::SetPosition(int32_t value) {
    int32_t position = 0;
    if (!SYS_GetProgressPos(mWindow, &position))
        return false;
    const int32_t d = std::abs(value - position);
    // The distance is measured from the native position, not from the last value asked for, so
    // skipped small moves add up until they reach the minimum step. A zero mNextUpdate lets the
    // first call through.
    if (d < mMinStep && mNextUpdate != 0) {
        // The signed difference stays right when the clock wraps between the two times; comparing
        // the unsigned values directly would not.
        if (d == 0 || static_cast<int32_t>(ClockMs() - mNextUpdate) < 0)
            return true;
    }
    const bool set = SYS_SetProgressPos(mWindow, value);
    mNextUpdate = ClockMs() + static_cast<uint32_t>(mMinInterval);
    // The sum can wrap to exactly 0, which would read as "no update yet", so 1 takes its place.
    if (!mNextUpdate)
        mNextUpdate = 1;
    return set;
}

bool ProgressBar::GetPosition(int32_t* value) {
    return value && SYS_GetProgressPos(mWindow, value);
}

AnimatedButtonEvent::AnimatedButtonEvent(int16_t reason, DialogControl* control, int32_t direction_)
    : vekEvent(reason, kGroupAnimated, control), direction(direction_) {}

AnimatedIconButton::AnimatedIconButton(SysObject* owner, int32_t id, ControlFlags style, const IntRect& rect)
    : OwnerDrawButton(owner, id, style, rect) {}

int32_t AnimatedIconButton::AnimationTimer::Notify(int32_t code) {
    if (code != kTimerFired)
        return Timer::Notify(code);
    // The timer works as a single shot: it is stopped first, and Step arms it again only while the
    // run has further to go.
    Stop();
    mButton->Step();
    return 0;
}

void AnimatedIconButton::AddIcon(const char* name) {
    if (!name)
        return;
    // The name is copied, so the caller's text may go away afterwards.
    mIcons.emplace_back(name);
    gToolIcons.GetIcon(name, kAnimatedIconSize);
}

// The pointer belongs to the stored string, so it must not be kept across AddIcon, which can move
// the strings.
const char* AnimatedIconButton::CurrentIconName() const {
    return mIndex >= 0 && mIndex < Count() ? mIcons[mIndex].c_str() : nullptr;
}

int32_t AnimatedIconButton::SetIndex(int32_t index) {
    const int32_t old = mIndex;
    // The hook runs before the clamping, so an index it adjusts is still brought into range.
    if (!MayChangeIndex(index))
        return old;
    // The upper limit must be applied first. With three icons, 5 becomes 2; with none, 0 becomes
    // -1 here and the next test brings it back to 0.
    if (index >= Count())
        index = Count() - 1;
    if (index < 0)
        index = 0;
    if (index != mIndex) {
        mIndex = index;
        if (MayRedraw())
            Redraw(false);
    }
    return old;
}

void AnimatedIconButton::Report(int16_t reason, int32_t direction) {
    AnimatedButtonEvent event(reason, this, direction);
    SendControlEvent(this, event);
}

void AnimatedIconButton::Start(int16_t mode) {
    // A click passes -1 and so turns the direction round. As mDirection starts at 1, the first
    // click runs forward.
    if (mode == 0 || mode == 1)
        mDirection = mode;
    else
        mDirection = mDirection ? 0 : 1;
    // The direction is already set at this point, so an override can read the new one through
    // Direction().
    if (!MayStart(mode))
        return;
    const int32_t count = Count();
    // Two icons or fewer need no timed run: a pair switches straight to its other end, and only
    // the stop is reported, without a start.
    if (count <= 2) {
        mTimer.Stop();
        if (count == 2)
            SetIndex(mDirection == 1 ? 0 : 1);
        Report(kEventAnimationStopped, mDirection);
        return;
    }
    // A run in progress goes on from the icon it shows. With five icons, a click at index 3 of a
    // forward run goes back from 3, while a fresh backward run begins at 4.
    if (mTimer.IsActive())
        mTimer.Stop();
    else
        SetIndex(mDirection == 1 ? count - 1 : 0);
    mTimer.SetActive(true);
    Report(kEventAnimationStarted, mDirection);
}

void AnimatedIconButton::Step() {
    mTimer.Stop();
    // If MayChangeIndex refuses, the index stays put; short of the end, the timer is then armed
    // again and the same step is retried.
    SetIndex(mIndex + (mDirection == 1 ? -1 : 1));
    Report(kEventAnimationStepped, mDirection);
    // With four icons a forward run goes 0, 1, 2, 3 and ends at 3; a backward run ends at 0.
    const int32_t end = mDirection == 1 ? 0 : Count() - 1;
    if (mIndex != end) {
        mTimer.SetActive(true);
        return;
    }
    Report(kEventAnimationAtEnd, -1);
    // A refusal only leaves out the stop report and the final SetIndex. The timer stays off either
    // way, unless a handler or the hook starts it again.
    if (MayStopAtEnd()) {
        Report(kEventAnimationStopped, -1);
        SetIndex(end);
    }
}

void AnimatedIconButton::OnControlEvent(DialogBase* dialog, vekEvent& event) {
    DialogControl::OnControlEvent(dialog, event);
    if (event.group != kGroupButton)
        return;
    if (event.reason == kEventButtonClick) {
        Start(-1);
    } else if (event.reason == kEventButtonDraw) {
        auto& draw = static_cast<ButtonEvent&>(event);
        IntRect inner = draw.itemRect;
        inner.right -= 1;
        inner.bottom -= 1;
        // Without icons nothing is drawn, yet the request still counts as handled.
        if (const char* name = CurrentIconName())
            DrawBitmapInRect(gToolIcons.GetIcon(name, kAnimatedIconSize), inner,
                             kBitmapFit | kBitmapKeepProportions | kBitmapCentre);
        event.handled = 1;
    }
}
