// The slider: a native scroll bar or trackbar with a 16-bit integer range and, over it, a real range, so
// that dialogs set and read it in their own units while the native control works in integer steps.
#pragma once

#include "UserIo/SysObject.h"

#include <cstdint>

class SliderControl : public DialogControl {
public:
    // Flags 0x1 the scroll-bar form (else a trackbar), 0x2 vertical, 0x4 and 0x8 a trackbar's ticks.
    // The range starts as 0 to 10000 for the values 0.0 to 1.0, line step 100, page step 1000.
    SliderControl(SysObject* owner, int32_t id, ControlFlags flags, const IntRect& rect);

    // Refused (false) unless min < max and the native control takes the range.
    bool SetRange(uint16_t min, uint16_t max, uint16_t page);
    // Positions 0 to intMax stand for realMin to realMax; refused unless realMin < realMax.
    bool SetRealRange(double realMin, double realMax, uint16_t intMax, uint16_t page);
    // The thumb's size for the scroll-bar form, 0 for a trackbar.
    uint16_t GetPageSize() const;
    bool GetRange(uint16_t* min, uint16_t* max) const;
    bool GetPosition(uint16_t* position) const;
    // Clamped into the range (refused outside it when clamping is off).
    bool SetPosition(uint16_t position);
    bool SetValue(double value);
    bool GetValue(double* value) const;
    // Refused unless the step is smaller than the number of positions.
    bool SetLineStep(uint16_t step);
    bool SetPageStep(uint16_t step);
    // A step in the real range's units.
    bool SetLineStepReal(double step);
    bool SetPageStepReal(double step);

    int32_t ValueToPosition(double value) const;
    double PositionToValue(int32_t position) const;
    // True when the position is inside the range or clamping brought it there.
    bool ClampPosition(int32_t& position, int16_t* wasOutside = nullptr) const;
    bool ClampValue(double& value, int16_t* wasOutside = nullptr) const;
    void SetClampOutOfRange(bool on) { mClampOutOfRange = on ? 1 : 0; }

    // Slider events carry the value their position stands for.
    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;

private:
    uint16_t mMin = 0;
    uint16_t mMax = 10000;
    double mRealMin = 0.0;
    double mRealMax = 1.0;
    uint16_t mPageSize = 0;
    int16_t mClampOutOfRange = 1;
};
