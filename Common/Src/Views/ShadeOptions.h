// The Shade Options dialog: the three display modes, the switches of the shaded display, the transparency
// intensity (previewed while its slider is dragged) and the back-face culling of solids.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

// The values the dialog edits, in the dialog's order.
struct ShadeOptionsRow {
    int16_t staticMode = 0;
    int16_t dynamicMode = 0;
    int16_t nowMode = 0;
    int16_t flipNormals = 0;
    int16_t antiAlias = 0;
    int16_t zBufCurves = 0;
    int16_t eyeClip = 0;
    int16_t facetEdges = 0;
    int16_t useTransparency = 0;
    int16_t useClipPlanes = 0;
    float intensity = 0;
    int16_t culling = 0;
};

// Control ids of the dialog.
constexpr int32_t kShadeStaticCombo = 101;
constexpr int32_t kShadeDynamicCombo = 102;
constexpr int32_t kShadeNowCombo = 103;
constexpr int32_t kShadeFlipNormals = 104;
constexpr int32_t kShadeTransparency = 109;
constexpr int32_t kShadeCulling = 111;
constexpr int32_t kShadeIntensityLabel = 112;
constexpr int32_t kShadeIntensitySlider = 113;

class ShadeOptionsDialog : public DialogBase {
public:
    explicit ShadeOptionsDialog(const ShadeOptionsRow& row);
    void OnEvent(int32_t id, vekEvent& event) override;
    // The values as OK left them: modes as list index + 1, switches 0 or 1.
    void CopyTo(ShadeOptionsRow& row) const;

private:
    void ShowIntensity(double value);
    void EnableIntensity();

    int16_t mModes[3] = {-1, -1, -1}; // list indices
    int16_t mSwitches[8] = {};        // rows 4 to 10, then the culling
    float mIntensity = 0;
};

// Runs the dialog over the row; non-zero for OK (the row then holds the new values), 0 for Cancel.
int16_t RunShadeOptionsDialog(ShadeOptionsRow& row);
// The View menu's Shade Options: edits the render options and applies what changed.
void ShadeOptionsCommand();
