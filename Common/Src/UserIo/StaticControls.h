// The toolkit's plain static controls: the text label and the group box that frames other controls.
#pragma once

#include "UserIo/SysObject.h"

#include <cstdint>

// Styles of a label (else left-aligned).
constexpr ControlFlags kCentred = 0x2;
constexpr ControlFlags kRightAligned = 0x4;

// Style of a group box that holds the controls after it: a tab group and a container.
constexpr ControlFlags kGroupFlags = 0x20800000;

class Label : public DialogControl {
public:
    // A native static text; flags 2 centred, 4 right-aligned, else left, and the colour bits of the
    // platform's static text.
    Label(SysObject* owner, int32_t id, ControlFlags flags, const IntRect& rect, const char16_t* text);
};

class GroupBox : public DialogControl {
public:
    // A native group box with its caption; always a container, so that the controls inside its
    // rectangle can be adopted as its children.
    GroupBox(SysObject* owner, int32_t id, ControlFlags flags, const IntRect& rect, const char16_t* text);
};
