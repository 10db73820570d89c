// The Curvature Settings dialog: the sample count and the scale of every curvature comb.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

class CurvatureSettingsDialog : public DialogBase {
public:
    CurvatureSettingsDialog(int32_t clientWord, ControlFlags style);
    void OnEvent(int32_t id, vekEvent& event) override;

    // The comb values accepted: a whole sample count of 10 to 4000 and a scale of 0.0001 to 1000000.
    static bool ValidSamples(uint32_t samples);
    static bool ValidScale(double scale);

private:
    // Enables OK and Apply together when both fields hold a valid value, else disables both.
    void Validate();
    // Reads both fields into the comb values of the program and redraws the drawing with them.
    void Apply();

    uint32_t mSamples;
    double mScale;
    DialogControl* mSamplesEdit = nullptr;
    DialogControl* mScaleEdit = nullptr;
};

// Runs the dialog modally over the program's comb values.
void CurvatureSettingsTool();
