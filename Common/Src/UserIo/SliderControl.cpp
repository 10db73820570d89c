// The slider control.
#include "UserIo/SliderControl.h"

#include "UserIo/ToolkitEvents.h"

namespace {

// Keeps an integer range and a real range side by side and converts between them, with the native
// control holding the actual position. Setting a value runs through ClampValue, ValueToPosition
// and SetPosition, which clamps once more before the native call; reading goes the other way
// through PositionToValue. The stored range must match the native one, because clamping, step
// limits and conversions all use the stored copy.
constexpr ControlFlags kScrollBarForm = 0x1;

} // namespace

SliderControl::SliderControl(SysObject* owner, int32_t id, ControlFlags flags, const IntRect& rect)
    : DialogControl(owner, kKindSlider, id, flags,
                    SYS_CreateSlider(owner ? owner->Window() : nullptr, id, rect, flags & 0xFFFF)) {
    if (!mWindow)
        return;
    // The member defaults are already in place, so the steps come out as 10000 / 100 = 100 and
    // 10000 / 10 = 1000.
    SYS_SetSliderRange(mWindow, 0, static_cast<int16_t>(mMax), 0);
    SYS_SetSliderSteps(mWindow, static_cast<int16_t>(mMax / 100), static_cast<uint16_t>(mMax / 10));
    SYS_BringToTop(mWindow);
}

bool SliderControl::SetRange(uint16_t min, uint16_t max, uint16_t page) {
    // The members change only after the native control has accepted the range, so a refusal leaves
    // both as they were. Numbers above 32767 travel as negative 16-bit values, 40000 as -25536,
    // and the getters cast them back.
    if (!(min < max) || !SYS_SetSliderRange(mWindow, static_cast<int16_t>(min), static_cast<int16_t>(max),
                                            static_cast<int16_t>(page)))
        return false;
    mMin = min;
    mMax = max;
    mPageSize = page;
    return true;
}

bool SliderControl::SetRealRange(double realMin, double realMax, uint16_t intMax, uint16_t page) {
    // The real limits are checked first and stored last, so a failure at either test leaves the
    // old real range in force.
    if (!(realMin < realMax) || !SetRange(0, intMax, page))
        return false;
    mRealMin = realMin;
    mRealMax = realMax;
    return true;
}

uint16_t SliderControl::GetPageSize() const {
    return HasFlag(kScrollBarForm) ? mPageSize : 0;
}

// Asks the native control instead of the stored copy; either pointer may be null.
bool SliderControl::GetRange(uint16_t* min, uint16_t* max) const {
    int16_t low = 0, high = 0;
    if (!SYS_GetSliderRange(mWindow, &low, &high))
        return false;
    if (min)
        *min = static_cast<uint16_t>(low);
    if (max)
        *max = static_cast<uint16_t>(high);
    return true;
}

bool SliderControl::GetPosition(uint16_t* position) const {
    int16_t at = 0;
    if (!position || !SYS_GetSliderPos(mWindow, &at))
        return false;
    *position = static_cast<uint16_t>(at);
    return true;
}

bool SliderControl::SetPosition(uint16_t position) {
    // A wider copy, because ClampPosition works on an int32_t reference and may change it.
    int32_t at = position;
    if (!ClampPosition(at))
        return false;
    return SYS_SetSliderPos(mWindow, static_cast<int16_t>(at));
}

bool SliderControl::SetValue(double value) {
    // The second test keeps ValueToPosition from dividing by a zero span.
    if (!ClampValue(value) || !(mRealMax > mRealMin))
        return false;
    return SetPosition(static_cast<uint16_t>(ValueToPosition(value)));
}

bool SliderControl::GetValue(double* value) const {
    uint16_t position = 0;
    if (!value || !GetPosition(&position))
        return false;
    *value = PositionToValue(position);
    return true;
}

bool SliderControl::SetLineStep(uint16_t step) {
    // The default range has 10001 positions, so a step of 10000 is accepted and 10001 refused.
    if (!(step < mMax - mMin + 1))
        return false;
    return SYS_SetSliderSteps(mWindow, static_cast<int16_t>(step), 0xffff);
}

bool SliderControl::SetPageStep(uint16_t step) {
    if (!(step < mMax - mMin + 1))
        return false;
    return SYS_SetSliderSteps(mWindow, -1, step);
}

bool SliderControl::SetLineStepReal(double step) {
    // With the defaults a step of 0.05 gives 0.05 * 10001 = 500.05, cut to 500. The bounds are
    // tested before the cast, since converting an out-of-range double to uint16_t is undefined.
    const double n = step / (mRealMax - mRealMin) * (mMax - mMin + 1);
    return n >= 0 && n < 65536 && SetLineStep(static_cast<uint16_t>(n));
}

bool SliderControl::SetPageStepReal(double step) {
    const double n = step / (mRealMax - mRealMin) * (mMax - mMin + 1);
    return n >= 0 && n < 65536 && SetPageStep(static_cast<uint16_t>(n));
}

int32_t SliderControl::ValueToPosition(double value) const {
    // The fraction is cut, not rounded: with the defaults 0.33339 gives 3333. The value isn't
    // clamped here.
    return mMin + static_cast<int32_t>((mMax - mMin) * (value - mRealMin) / (mRealMax - mRealMin));
}

double SliderControl::PositionToValue(int32_t position) const {
    // The ends give the range's ends exactly, with no rounding on the way.
    if (position == mMin)
        return mRealMin;
    if (position == mMax)
        return mRealMax;
    return mRealMin + (position - mMin) * (mRealMax - mRealMin) / (mMax - mMin);
}

bool SliderControl::ClampPosition(int32_t& position, int16_t* wasOutside) const {
    const bool inside = position >= mMin && position <= mMax;
    // Reports the position as it came in, even if it is then clamped. With clamping off an outside
    // position is left unchanged and refused.
    if (wasOutside)
        *wasOutside = inside ? 0 : 1;
    if (!inside && mClampOutOfRange)
        position = position < mMin ? mMin : mMax;
    return inside || mClampOutOfRange;
}

bool SliderControl::ClampValue(double& value, int16_t* wasOutside) const {
    const bool inside = value >= mRealMin && value <= mRealMax;
    if (wasOutside)
        *wasOutside = inside ? 0 : 1;
    if (!inside && mClampOutOfRange)
        value = value < mRealMin ? mRealMin : mRealMax;
    return inside || mClampOutOfRange;
}

void SliderControl::OnControlEvent(DialogBase*, vekEvent& event) {
    if (event.group != kGroupSlider)
        return;
    auto& slider = static_cast<vekEventSlider&>(event);
    // The unsigned cast keeps a position above 32767 from being converted as a negative one.
    slider.value = PositionToValue(static_cast<uint16_t>(slider.position));
}
