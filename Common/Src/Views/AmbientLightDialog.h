// The Ambient Light Settings dialog: one colour (red, green and blue edits and sliders, or a named
// colour) with a swatch, and one intensity (edit and slider).
#pragma once

#include "Model/RgbColor.h"
#include "UserIo/DialogBase.h"

#include <cstdint>
#include <vector>

class AmbientLightDialog : public DialogBase {
public:
    // Edits the caller's colour and intensity, which change only when OK ends the dialog; either may be
    // null, which ends the dialog with 0 as soon as it opens. `owner` and `flags` as the dialog base.
    AmbientLightDialog(RgbColor* color, double* intensity, SysObject* owner, ControlFlags flags);
    void OnEvent(int32_t id, vekEvent& event) override;

    // The components the dialog holds now.
    const RgbColor& Components() const { return mComponents; }

private:
    void OnOpen(DialogEvent& event);
    void OnComponentEdit(int index);
    void OnComponentSlider(int index, int16_t reason, double value);
    void OnNamedColour();
    // The combo box selects the palette's name of the components, or nothing when none names them.
    void FollowColour();
    void PaintSwatch();
    void InvalidateSwatch();
    // Sets an edit's text from a slider; its own change event then does not move the slider back.
    void SetEditFromSlider(int index, uint16_t value);
    void ShowComponent(int index);

    RgbColor* mColor;
    double* mIntensity;
    RgbColor mComponents{255, 255, 255};
    std::vector<int32_t> mSortedNames; // palette indexes in the combo box's order
    bool mChangedBySlider[4] = {false, false, false, false};
};
