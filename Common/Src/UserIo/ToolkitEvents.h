// The toolkit's event: a group and a reason, the cursor, the key and button state, the sender window
// and the control concerned, and the handled word that whoever consumes it sets to 1.
#pragma once

#include "Foundation/String.h"
#include "Platform/SysControls.h"

#include <cstdint>

class DialogControl;

// Event groups.
enum EventGroup : int16_t {
    kGroupInput = 0,
    kGroupDialog = 1,
    kGroupTab = 3,
    kGroupButton = 5,
    kGroupCheckBox = 6,
    kGroupRadio = 7,
    kGroupEdit = 8,
    kGroupSlider = 9,
    kGroupTree = 11,
    kGroupOwnerDraw = 12,
    kGroupTip = 13,
    kGroupList = 14,
    kGroupCommandBar = 15,
    kGroupAnimated = 17,
    kGroupColorButton = 18,
};

// Reasons; group 0 and the list codes are system-wide, the rest group * 256 + n.
enum EventReason : int16_t {
    kEventNil = 0,
    kEventMouseMove = 1,
    kEventMouseButton = 2,
    kEventKeyDown = 3,
    kEventCaptureLost = 4,
    kEventMouseLeave = 5,
    kEventNonClientLeave = 6,
    kEventMouseHover = 7,
    kEventNonClientHover = 8,
    kEventDialogOpening = 257,
    kEventDialogClosed = 258,
    kEventCloseRequest = 259,
    kEventPaint = 260,
    kEventSizing = 261,
    kEventSizeChanged = 262,
    kEventMoving = 263,
    kEventMoved = 264,
    kEventClickOutside = 265,
    kEventInitialise = 266,
    kEventTabChanging = 768,
    kEventTabChanged = 769,
    kEventButtonClick = 1280,
    kEventButtonMeasure = 1281,
    kEventButtonDraw = 1282,
    kEventCheckClick = 1536,
    kEventRadioClick = 1792,
    kEventTextChange = 2048,
    kEventEditSetFocus = 2049,
    kEventEditKillFocus = 2050,
    kEventSliderValChange = 2304,
    kEventSliderValDrag = 2305,
    kEventSliderStepLeftUp = 2306,
    kEventSliderStepRightDown = 2307,
    kEventSliderPageLeftUp = 2308,
    kEventSliderPageRightDown = 2309,
    kEventSliderValDrop = 2310,
    kEventSliderValMax = 2311,
    kEventSliderValMin = 2312,
    kEventOwnerDraw = 3072,
    kEventTipStored = 3328,
    kEventTipWanted = 3329,
    kEventListSelChange = 3584,
    kEventListDoubleClick = 513,
    kEventListMeasure = 514,
    kEventListDraw = 515,
    kEventListDelete = 516,
    kEventListKey = 517,
};

// Bits that the source of a mouse event adds to the state word.
constexpr uint32_t kStatePrimaryDouble = 0x400;
constexpr uint32_t kStateSecondaryDouble = 0x800;
constexpr uint32_t kStateMiddleDouble = 0x1000;
constexpr uint32_t kStateNonClient = 0x2000;
constexpr uint32_t kStatePrimaryPress = 0x4000;
constexpr uint32_t kStateSecondaryPress = 0x8000;
constexpr uint32_t kStateMiddlePress = 0x10000;
constexpr uint32_t kStatePrimaryRelease = 0x20000;
constexpr uint32_t kStateSecondaryRelease = 0x40000;
constexpr uint32_t kStateMiddleRelease = 0x80000;
constexpr uint32_t kStateCursorQuery = 0x80000000;

class vekEvent {
public:
    // Without a position the cursor's is read, except for owner-drawn control events (3072).
    vekEvent(int16_t reason, int16_t group, DialogControl* control = nullptr,
             const int32_t* position = nullptr);
    virtual ~vekEvent() = default;
    // A one-line description for traces.
    virtual void Dump(String& out) const;
    // Called when the dispatcher fills in the control.
    virtual void OnControlAttached() {}

    int16_t group = 0;
    int16_t reason = 0;
    int32_t x = -1;
    int32_t y = -1;
    int16_t detail = 0;
    uint32_t state = 0;
    int16_t handled = 0;
    SysWindow* sender = nullptr;
    DialogControl* control = nullptr;
};

// Group 1: the dialog's own events.
class DialogEvent : public vekEvent {
public:
    explicit DialogEvent(int16_t reason, const int32_t* position = nullptr);
    int16_t focusDone = 0;
    int32_t edges = 0; // sizing: 1 left, 2 right, 4 top, 8 bottom
    IntRect sizingRect;
    IntRect movingRect;
    int16_t newHeight = 0;
    int16_t newWidth = 0;
    void* steps[3] = {nullptr, nullptr, nullptr};
};

// Group 3: tab controls; a non-zero answer to "changing" keeps the old page.
class TabEvent : public vekEvent {
public:
    TabEvent(int16_t reason, DialogControl* control);
    int16_t answer = 0;
};

// Group 5: measure and draw requests of owner-drawn push buttons.
class ButtonEvent : public vekEvent {
public:
    ButtonEvent(int16_t reason, DialogControl* control);
    IntRect itemRect;
    uint32_t drawState = 0; // 2 selected, 4 greyed, 8 enabled, 0x10 focused
};

// Group 8: edit boxes.
class vekEventEdit : public vekEvent {
public:
    vekEventEdit(int16_t reason, DialogControl* control);
    void Dump(String& out) const override;
};

// Group 9: sliders and scroll bars, with the position and the value it stands for.
class vekEventSlider : public vekEvent {
public:
    vekEventSlider(int16_t reason, DialogControl* control, SysWindow* window, int16_t position, double value);
    void Dump(String& out) const override;
    SysWindow* window = nullptr;
    int16_t position = 0;
    double value = 0;
};

// Group 12: the paint request of an owner-drawn control.
class OwnerDrawEvent : public vekEvent {
public:
    OwnerDrawEvent(DialogControl* control, int16_t erase, const IntRect& paintRect);
    int16_t erase = 0;
    IntRect paintRect;
};

// Group 13: a tooltip text wanted for a control.
class TipEvent : public vekEvent {
public:
    TipEvent(int16_t reason, DialogControl* control, const int32_t* position);
    String text;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};

// Group 14: lists and drop-down lists, with the current selection.
class ListEvent : public vekEvent {
public:
    ListEvent(int16_t reason, DialogControl* control);
    // Reads the selection from the control when it is a value control.
    void OnControlAttached() override;
    int16_t hasIndex = 0;
    int32_t index = -1;
    int16_t hasData = 0;
    int32_t data = 0;
    IntRect itemRect;
    uint32_t drawState = 0;
    int32_t heightAnswer = 0;
};
