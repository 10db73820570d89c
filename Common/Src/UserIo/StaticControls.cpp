// Labels and group boxes.
#include "UserIo/StaticControls.h"

// Both constructors create the native control in the owner's window and pass it to the
// DialogControl base.
Label::Label(SysObject* owner, int32_t id, ControlFlags flags, const IntRect& rect, const char16_t* text)
    : DialogControl(owner, kKindLabel, id, flags,
                    SYS_CreateStatic(OwnerWindow(owner), id, rect, text, flags)) {}

// The container style is added for the base only; the native call gets the caller's flags.
GroupBox::GroupBox(SysObject* owner, int32_t id, ControlFlags flags, const IntRect& rect,
                   const char16_t* text)
    : DialogControl(owner, kKindGroupBox, id, flags | kStyleContainer,
                    SYS_CreateGroupBox(OwnerWindow(owner), id, rect, text, flags)) {}
