// The "Stitching Options" dialog of the commands that sew surfaces together: two lengths within a fixed
// range and three on/off options, handed in by the command and taken back after OK.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

class CheckBox;

class StitchingOptionsDialog : public DialogBase {
public:
    StitchingOptionsDialog(SysObject* owner, int32_t style);
    void OnEvent(int32_t id, vekEvent& event) override;

    // Lengths in inches. A value within the range is stored and answers 1; outside it, a non-zero clamp
    // stores the nearer limit, clamp 0 stores nothing, and the answer is the clamp.
    int16_t SetFirstLength(double inches, int16_t clamp);
    int16_t SetSecondLength(double inches, int16_t clamp);
    // Any non-zero value stores 1.
    void SetFirstFlag(int16_t on);
    void SetSecondFlag(int16_t on);
    // State 2: the third option does not apply; its flag becomes 0 and its box is hidden.
    void SetThirdFlag(int16_t state);
    double GetFirstLength() const { return mFirstLength; }
    double GetSecondLength() const { return mSecondLength; }
    int16_t GetFirstFlag() const { return mFirstFlag; }
    int16_t GetSecondFlag() const { return mSecondFlag; }
    int16_t GetThirdFlag() const { return mThirdFlag; }
    // Whether both length fields read as lengths within the range (OK is enabled exactly then).
    bool LengthsValid();

private:
    int16_t SetLength(double& length, double inches, int16_t clamp) const;
    bool ReadLength(int32_t id, double* inches);

    double mMinimum = 0.0;
    double mMaximum = 5.0;
    double mFirstLength = 0.0;
    double mSecondLength = 0.0;
    int16_t mFirstFlag = 0;
    int16_t mSecondFlag = 0;
    int16_t mThirdFlag = 1;
};
