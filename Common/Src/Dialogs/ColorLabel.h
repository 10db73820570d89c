// The label of the Object Info dialog and its pages: a static text with its own text and background
// colours, both cleared (the platform's) when it is made.
#pragma once

#include "Model/RgbColor.h"
#include "UserIo/StaticControls.h"

class ColorLabel : public Label {
public:
    ColorLabel(SysObject* owner, int32_t id, ControlFlags flags, const IntRect& rect, const char16_t* text)
        : Label(owner, id, flags, rect, text) {}

    RgbColor textColor{0, 0, 0};
    RgbColor backColor{0, 0, 0};
};
