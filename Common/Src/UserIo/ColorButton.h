// The colour button: an owner-drawn button that shows its colour as a swatch and runs the colour
// chooser on it, asking its dialog first whether the colour may be chosen.
#pragma once

#include "Model/RgbColor.h"
#include "UserIo/Buttons.h"
#include "UserIo/ToolkitEvents.h"

#include <cstdint>

// Group 18: 4608 asks whether the colour may be chosen (a handler clears the answer to refuse), 4609
// reports a newly chosen colour.
class ColorEvent : public vekEvent {
public:
    ColorEvent(int16_t reason, DialogControl* control, const RgbColor& color);
    int16_t answer = 1;
    RgbColor color;
};

constexpr int16_t kEventColorQuery = 4608;
constexpr int16_t kEventColorChosen = 4609;

class ColorButton : public OwnerDrawButton {
public:
    // Black, or the colour given.
    ColorButton(SysObject* owner, int32_t id, ControlFlags flags, const IntRect& rect);
    ColorButton(SysObject* owner, int32_t id, const RgbColor& color, ControlFlags flags, const IntRect& rect);

    // Shows a new colour (redrawing only when it differs); answers the old one.
    RgbColor SetColor(const RgbColor& color);
    const RgbColor& GetColor() const { return mColor; }
    // Asks the dialog (event 4608) whether the colour may be chosen now.
    bool QueryEnabled();
    // Runs the system colour chooser on the shown colour with the dialog disabled; on OK shows the
    // chosen one and, when asked, sends the colour event (4609) to the dialog. True on OK.
    bool ChooseColor(bool notify);

    // Draws the swatch, shows the eyedropper cursor and chooses on a click while choosing is allowed,
    // and names the colour in the tooltip.
    void OnControlEvent(DialogBase* dialog, vekEvent& event) override;
    void TipOffset(int32_t* dx, int32_t* dy) override;

private:
    RgbColor mColor;
};
