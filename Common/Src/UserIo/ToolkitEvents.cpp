// The toolkit's events and their one-line descriptions.
#include "UserIo/ToolkitEvents.h"

#include "UserIo/SysObject.h"

namespace {

// The native window of a control as a number for descriptions.
uint32_t WindowWord(const void* window) {
    // Keeps the low 32 bits of the pointer, which fill exactly the eight hex digits that the
    // descriptions print.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
}

// Indexed by the reason itself, so the order must follow reasons 0 to 3, and Dump's upper bound
// must stay the last entry.
const char16_t* const kInputNames[] = {u"NIL", u"MOUSEMOVE", u"MOUSEBTN", u"KEYDOWN"};
// Indexed by reason - kEventSliderValChange: nine names for reasons 2304 to 2312, in that order.
const char16_t* const kSliderNames[] = {u"VALCHANGE",    u"VALDRAG",     u"STEP_LEFTUP",
                                        u"STEP_RIGHTDN", u"PAGE_LEFTUP", u"PAGE_RIGHTDN",
                                        u"PAGE_VALDROP", u"VAL_MAX",     u"VAL_MIN"};

} // namespace

vekEvent::vekEvent(int16_t reason_, int16_t group_, DialogControl* control_, const int32_t* position)
    : group(group_), reason(reason_), state(SYS_GetInputState()), control(control_) {
    // A given position is two numbers, x then y. Without one, x and y stay -1 when the cursor
    // cannot be read or the reason is an owner-draw request.
    if (position) {
        x = position[0];
        y = position[1];
    } else if (reason_ != kEventOwnerDraw) {
        int16_t cx = 0;
        int16_t cy = 0;
        if (SYS_GetCursorPos(&cx, &cy, nullptr, nullptr)) {
            x = cx;
            y = cy;
        }
    }
}

void vekEvent::Dump(String& out) const {
    const uint32_t from = WindowWord(sender);
    const uint32_t ctrl = control ? WindowWord(control->Window()) : 0;
    if (group == kGroupInput) {
        // Input reasons above 3, such as kEventCaptureLost (4), have no name here; `out` then
        // keeps what it held.
        if (reason < 0 || reason > kEventKeyDown)
            return;
        const char16_t* name = kInputNames[reason];
        if (reason == kEventMouseMove && (state & kStateCursorQuery))
            name = u"MOUSEMOVE(SETCURSOR)";
        out.Format(u"vekEvent:%s FromSysObj=0x%08lX CtrlSysObj=0x%08lX", name, from, ctrl);
        return;
    }
    // The step through uint16_t stops sign extension: a reason of -1 prints as 0xFFFF, and 1280
    // prints as 0x0500.
    out.Format(u"Group=0x%04lX Reason=0x%04lX  FromSysObj=0x%08lX CtrlSysObj=0x%08lX",
               static_cast<uint32_t>(static_cast<uint16_t>(group)),
               static_cast<uint32_t>(static_cast<uint16_t>(reason)), from, ctrl);
}

DialogEvent::DialogEvent(int16_t reason_, const int32_t* position)
    : vekEvent(reason_, kGroupDialog, nullptr, position) {}

TabEvent::TabEvent(int16_t reason_, DialogControl* control_) : vekEvent(reason_, kGroupTab, control_) {}

ButtonEvent::ButtonEvent(int16_t reason_, DialogControl* control_)
    : vekEvent(reason_, kGroupButton, control_) {}

vekEventEdit::vekEventEdit(int16_t reason_, DialogControl* control_)
    : vekEvent(reason_, kGroupEdit, control_) {}

void vekEventEdit::Dump(String& out) const {
    const char16_t* name = reason == kEventTextChange      ? u"TEXTCHANGE"
                           : reason == kEventEditSetFocus  ? u"SETFOCUS"
                           : reason == kEventEditKillFocus ? u"KILLFOCUS"
                                                           : nullptr;
    // Another reason leaves `out` as the caller passed it; the base description does not step in.
    if (name)
        out.Format(u"vekEventEdit:%s", name);
}

vekEventSlider::vekEventSlider(int16_t reason_, DialogControl* control_, SysWindow* window_,
                               int16_t position_, double value_)
    : vekEvent(reason_, kGroupSlider, control_), window(window_), position(position_), value(value_) {}

void vekEventSlider::Dump(String& out) const {
    // For kEventSliderValDrop this gives 2310 - 2304 = 6, the entry PAGE_VALDROP.
    const int index = reason - kEventSliderValChange;
    if (index >= 0 && index < 9)
        out.Format(u"vekEventSlider:%s", kSliderNames[index]);
}

OwnerDrawEvent::OwnerDrawEvent(DialogControl* control_, int16_t erase_, const IntRect& paintRect_)
    : vekEvent(kEventOwnerDraw, kGroupOwnerDraw, control_), erase(erase_), paintRect(paintRect_) {}

TipEvent::TipEvent(int16_t reason_, DialogControl* control_, const int32_t* position)
    : vekEvent(reason_, kGroupTip, control_, position) {}

// Inside a constructor the virtual call reaches ListEvent's own version. The base has stored the
// control by then, so an event built with a control carries its selection at once.
ListEvent::ListEvent(int16_t reason_, DialogControl* control_) : vekEvent(reason_, kGroupList, control_) {
    OnControlAttached();
}

// A null control, or one that is not a ValueControl, fails the cast and leaves the selection
// fields as they were.
void ListEvent::OnControlAttached() {
    auto* list = dynamic_cast<ValueControl*>(control);
    if (!list)
        return;
    int32_t selected = -1;
    if (list->NativeGetSelection(&selected, nullptr)) {
        hasIndex = 1;
        index = selected;
        int32_t value = 0;
        // An index can come without data, so a reader must test hasData before using data; 0 may
        // be a real value.
        if (list->GetItemData(selected, &value)) {
            hasData = 1;
            data = value;
        }
    }
}
