// The colour button: a button that shows a colour and runs the colour chooser on it.
#pragma once

#include "Model/RgbColor.h"
#include "UserIo/SysObject.h"

#include <cstdint>

class ColorButton : public DialogControl {
public:
    ColorButton(SysObject* owner, int32_t id, const RgbColor& color, ControlFlags flags, const IntRect& rect);

    // Shows a new colour; answers the old one.
    RgbColor SetColor(const RgbColor& color);
    const RgbColor& GetColor() const { return mColor; }
    // Runs the system colour chooser on the shown colour; on OK shows the chosen one and, when asked,
    // sends the colour event (4609) to the dialog. True on OK.
    bool ChooseColor(bool notify);

private:
    RgbColor mColor;
};
