// The colour button.
#include "UserIo/ColorButton.h"

#include "Platform/SysColorChooser.h"
#include "Platform/SysControls.h"
#include "UserIo/ToolkitEvents.h"

// Minimal until the owner-drawn colour button is built: a plain push button that keeps its colour and
// runs the chooser; the drawn swatch and the button's own click handling will follow.
ColorButton::ColorButton(SysObject* owner, int32_t id, const RgbColor& color, ControlFlags flags,
                         const IntRect& rect)
    : DialogControl(owner, kKindPushButton, id, flags,
                    SYS_CreatePushButton(owner ? owner->Window() : nullptr, id, rect, u"", 0, nullptr)),
      mColor(color) {}

RgbColor ColorButton::SetColor(const RgbColor& color) {
    const RgbColor old = mColor;
    mColor = color;
    Redraw(false);
    return old;
}

bool ColorButton::ChooseColor(bool notify) {
    RgbColor chosen = mColor;
    const int16_t none = -1;
    if (!SYS_ChooseColor(&none, &chosen, 0))
        return false;
    SetColor(chosen);
    if (notify) {
        vekEvent event(4609, kGroupColorButton, this);
        SendControlEvent(this, event);
    }
    return true;
}
