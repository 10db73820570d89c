// The label of the Object Info dialog and its pages: a static text that paints in a text and a
// background colour of its own, or in the platform's colours while they are cleared (as when made).
#pragma once

#include "Model/RgbColor.h"
#include "UserIo/StaticControls.h"

class ColorLabel : public Label {
public:
    ColorLabel(SysObject* owner, int32_t id, ControlFlags flags, const IntRect& rect, const char16_t* text)
        : Label(owner, id, flags, rect, text) {}

    // Paints the text, or the rectangle behind it, in the colour from now on.
    void SetTextColor(const RgbColor& color);
    void SetBackColor(const RgbColor& color);
    // Back to the platform's colours.
    void ClearColors();

    bool HasTextColor() const { return mHasText; }
    bool HasBackColor() const { return mHasBack; }
    const RgbColor& TextColor() const { return mText; }
    const RgbColor& BackColor() const { return mBack; }

private:
    RgbColor mText;
    RgbColor mBack;
    bool mHasText = false;
    bool mHasBack = false;
};
