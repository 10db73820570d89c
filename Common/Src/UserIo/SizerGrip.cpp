// The sizer grips.
#include "UserIo/SizerGrip.h"

#include "Platform/SysEvents.h"
#include "UserIo/ButtonFaces.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolIcons.h"

// Turns mouse input on a grip into a two-step exchange with the dialog. A press stores the pointer
// position and starts capturing; each later move sends a SizerDragEvent with the distance from the
// stored point, and only if the dialog sets accepted does the grip move itself and report a
// SizerMovedEvent through OnMoved. The capturing state also picks the look in both paint methods,
// so it is changed before the redraw is requested.
SizerDragEvent::SizerDragEvent(DialogControl* control_, int32_t dx_, int32_t dy_)
    : vekEvent(kEventSizerDrag, kGroupCommandBar, control_), dx(dx_), dy(dy_) {}

SizerMovedEvent::SizerMovedEvent(DialogControl* control_, int32_t dx_, int32_t dy_)
    : vekEvent(kEventSizerMoved, kGroupCommandBar, control_), dx(dx_), dy(dy_) {}

SizerGrip::SizerGrip(SysObject* parent, int32_t id, ControlFlags flags, const IntRect& rect)
    : OwnerDrawControl(parent, id, flags, nullptr, rect) {}

void SizerGrip::OnPaint(DialogBase*, vekEvent& event) {
    IntRect client;
    if (GetClientRect(&client))
        DrawControlFrame(client, mCapturing ? 10u : 20u, nullptr);
    event.handled = 1;
}

void SizerGrip::SetCursor() {
    const bool horizontal = HasFlag(kGripHorizontal);
    const bool vertical = HasFlag(kGripVertical);
    // Both directions give 115, vertical alone 118, and anything else, including a grip with
    // neither flag, 119.
    SYS_SetCursorById(horizontal && vertical ? 115 : vertical ? 118 : 119);
}

void SizerGrip::OnMouseButton(DialogBase*, vekEvent& event) {
    if (event.state & kStatePrimaryPress) {
        // The press itself holds the pointer for this window until the release.
        mLastX = event.x;
        mLastY = event.y;
        mCapturing = true;
    } else if (event.state & kStatePrimaryRelease) {
        mCapturing = false;
    } else {
        // Other button events stay unhandled and cause no redraw.
        return;
    }
    Redraw(true);
    event.handled = 1;
}

void SizerGrip::OnMouseMove(DialogBase* dialog, vekEvent& event) {
    // Non-client moves and cursor queries are answered before the capture test, so the grip shows
    // its cursor even when no drag is running.
    if (event.state & kStateNonClient) {
        event.handled = 1;
        return;
    }
    if (event.state & kStateCursorQuery) {
        SetCursor();
        event.handled = 1;
        return;
    }
    if (!mCapturing)
        return;
    // A direction the grip lacks counts as 0, so a purely vertical move of a horizontal grip ends
    // below without asking the dialog.
    const int32_t dx = HasFlag(kGripHorizontal) ? event.x - mLastX : 0;
    const int32_t dy = HasFlag(kGripVertical) ? event.y - mLastY : 0;
    if (dx == 0 && dy == 0) {
        event.handled = 1;
        return;
    }
    SizerDragEvent drag(this, dx, dy);
    drag.sender = mWindow;
    // The answer is read from drag right after the dispatch, so the dialog must set accepted while
    // it handles the event. With no dialog it stays 0 and the drag counts as refused.
    if (dialog)
        dialog->DispatchEvent(mId, drag);
    if (drag.accepted) {
        // A grip that stays put still reports the move, for dialogs that shift other things by the
        // same distance.
        if (!HasFlag(kGripStaysPut))
            MoveBy(dx, dy);
        OnMoved(dialog, dx, dy);
        mLastX = event.x;
        mLastY = event.y;
    }
    // A refused drag keeps the last point, so the next step reports the whole distance from it.
    SetCursor();
    event.handled = 1;
}

void SizerGrip::OnMoved(DialogBase* dialog, int32_t dx, int32_t dy) {
    SizerMovedEvent moved(this, dx, dy);
    moved.sender = mWindow;
    if (dialog)
        dialog->DispatchEvent(mId, moved);
}

namespace {

const char* DefaultBackground(ControlFlags flags) {
    const bool horizontal = flags & kGripHorizontal;
    const bool vertical = flags & kGripVertical;
    return horizontal && vertical ? "SIZER_BG_DXDY.bmp" : horizontal ? "SIZER_BG_DX.bmp" : "SIZER_BG_DY.bmp";
}

} // namespace

// The fallbacks rely on member order: the normal names are declared first, so they are already
// resolved when a null drag name copies them. Only the pointers are stored, so the strings passed
// in must outlive the grip.
BitmapSizerGrip::BitmapSizerGrip(SysObject* parent, int32_t id, ControlFlags flags, const IntRect& rect,
                                 const char* foreground, const char* background, const char* dragForeground,
                                 const char* dragBackground)
    : SizerGrip(parent, id, flags, rect), mForeground(foreground ? foreground : "SIZER_DOT.bmp"),
      mBackground(background ? background : DefaultBackground(flags)),
      mDragForeground(dragForeground ? dragForeground : mForeground),
      mDragBackground(dragBackground ? dragBackground : mBackground) {}

void BitmapSizerGrip::OnPaint(DialogBase*, vekEvent& event) {
    IntRect client;
    if (GetClientRect(&client)) {
        // The background is drawn first, fitted to the client area, and the foreground is then
        // blended over its centre.
        DrawBitmapInRect(gToolIcons.GetIcon(mCapturing ? mDragBackground : mBackground, 0), client,
                         kBitmapFit);
        DrawBitmapInRect(gToolIcons.GetIcon(mCapturing ? mDragForeground : mForeground, 0), client,
                         kBitmapAlpha | kBitmapCentre);
    }
    event.handled = 1;
}
