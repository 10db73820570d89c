// The Object Info label's own colours, handed to the native static text that paints them.
#include "Dialogs/ColorLabel.h"

#include "Platform/SysControls.h"

void ColorLabel::SetTextColor(const RgbColor& color) {
    mText = color;
    mHasText = true;
    SYS_SetControlTextColor(Window(), color.red, color.green, color.blue);
}

void ColorLabel::SetBackColor(const RgbColor& color) {
    mBack = color;
    mHasBack = true;
    SYS_SetControlBackColor(Window(), color.red, color.green, color.blue);
}

void ColorLabel::ClearColors() {
    mText.Clear();
    mBack.Clear();
    mHasText = mHasBack = false;
    SYS_ClearControlColors(Window());
}
