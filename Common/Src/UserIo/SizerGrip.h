// Small owner-drawn grips that the user drags to move or resize something in a dialog: the grip only
// measures the drag and asks the dialog, which decides what moves.
#pragma once

#include "UserIo/OwnerDrawCC.h"
#include "UserIo/ToolkitEvents.h"

#include <cstdint>

// Flags of a grip.
constexpr ControlFlags kGripHorizontal = 0x100;
constexpr ControlFlags kGripVertical = 0x200;
constexpr ControlFlags kGripStaysPut = 0x400;

constexpr int16_t kEventSizerDrag = 3840;
constexpr int16_t kEventSizerMoved = 3841;

// The dialog sets accepted to let the drag happen.
class SizerDragEvent : public vekEvent {
public:
    SizerDragEvent(DialogControl* control, int32_t dx, int32_t dy);
    int16_t accepted = 0;
    int32_t dx = 0;
    int32_t dy = 0;
};

// The grip moved (or the dialog moved things) by the drag.
class SizerMovedEvent : public vekEvent {
public:
    SizerMovedEvent(DialogControl* control, int32_t dx, int32_t dy);
    int32_t dx = 0;
    int32_t dy = 0;
};

class SizerGrip : public OwnerDrawControl {
public:
    SizerGrip(SysObject* parent, int32_t id, ControlFlags flags, const IntRect& rect);

    void OnPaint(DialogBase* dialog, vekEvent& event) override;
    // The paint covers the whole client area.
    void FillBackground(const IntRect&) override {}
    void OnMouseMove(DialogBase* dialog, vekEvent& event) override;
    void OnMouseButton(DialogBase* dialog, vekEvent& event) override;
    // Tells the dialog that the grip moved.
    virtual void OnMoved(DialogBase* dialog, int32_t dx, int32_t dy);

    void SetCursor();
    bool IsCapturing() const { return mCapturing; }

protected:
    int32_t mLastX = -1;
    int32_t mLastY = -1;
    bool mCapturing = false;
};

// A grip painted with bitmaps of the tool icon cache; null names take the defaults of the drag direction.
class BitmapSizerGrip : public SizerGrip {
public:
    BitmapSizerGrip(SysObject* parent, int32_t id, ControlFlags flags, const IntRect& rect,
                    const char* foreground, const char* background, const char* dragForeground,
                    const char* dragBackground);
    void OnPaint(DialogBase* dialog, vekEvent& event) override;

    const char* Foreground() const { return mForeground; }
    const char* Background() const { return mBackground; }

private:
    const char* mForeground;
    const char* mBackground;
    const char* mDragForeground;
    const char* mDragBackground;
};
