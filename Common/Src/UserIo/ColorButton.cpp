// The colour button.
#include "UserIo/ColorButton.h"

#include "Foundation/StringTable.h"
#include "Platform/SysColorChooser.h"
#include "Platform/SysCursors.h"
#include "Platform/SysEvents.h"
#include "UserIo/ButtonFaces.h"
#include "UserIo/DialogBase.h"
#include "UserIo/NamedColorTable.h"

namespace {

// A sunken frame filled with the given colour.
constexpr uint32_t kSwatchFrame = 769;
constexpr int32_t kEyedropperCursor = 232;

} // namespace

ColorEvent::ColorEvent(int16_t reason_, DialogControl* control_, const RgbColor& color_)
    : vekEvent(reason_, kGroupColorButton, control_), color(color_) {}

ColorButton::ColorButton(SysObject* owner, int32_t id, ControlFlags flags, const IntRect& rect)
    : ColorButton(owner, id, RgbColor{}, flags, rect) {}

ColorButton::ColorButton(SysObject* owner, int32_t id, const RgbColor& color, ControlFlags flags,
                         const IntRect& rect)
    : OwnerDrawButton(owner, id, flags, rect), mColor(color) {}

RgbColor ColorButton::SetColor(const RgbColor& color) {
    // The copy is needed both for the comparison and for the answer, since mColor is overwritten
    // before either.
    const RgbColor old = mColor;
    mColor = color;
    if (old.red != color.red || old.green != color.green || old.blue != color.blue)
        Redraw(false);
    return old;
}

// The answer starts at 1, so a dialog that does not react allows the choice. The event lives on
// the stack and is read right after sending.
bool ColorButton::QueryEnabled() {
    ColorEvent query(kEventColorQuery, this, mColor);
    SendControlEvent(this, query);
    return query.answer != 0;
}

bool ColorButton::ChooseColor(bool notify) {
    DialogBase* dialog = GetParentDlg();
    if (dialog)
        dialog->Disable();
    // The chooser works on a copy, so cancelling leaves the shown colour as it was.
    RgbColor chosen = mColor;
    const int16_t none = -1;
    const bool picked = SYS_ChooseColor(&none, &chosen, 0) != 0;
    if (picked) {
        // The button takes the colour before the event goes out, so a handler that calls GetColor
        // already sees the new one.
        SetColor(chosen);
        if (notify) {
            ColorEvent event(kEventColorChosen, this, chosen);
            SendControlEvent(this, event);
        }
    }
    // The dialog is enabled again on cancel as well as on OK, and only after the colour event has
    // been sent.
    if (dialog)
        dialog->Enable(true);
    return picked;
}

void ColorButton::OnControlEvent(DialogBase*, vekEvent& event) {
    if (event.group == kGroupButton && event.reason == kEventButtonDraw) {
        auto& draw = static_cast<ButtonEvent&>(event);
        IntRect swatch = draw.itemRect;
        swatch.right -= 1;
        swatch.bottom -= 1;
        // The frame style 769 is 0x200 + 0x100 + 0x1: an outline and a fill with the given colour,
        // without bevel rings.
        DrawControlFrame(swatch, kSwatchFrame, &mColor);
        event.handled = 1;
    } else if (event.reason == kEventMouseMove && (event.state & kStateCursorQuery)) {
        if (QueryEnabled()) {
            SYS_SetCursor(nullptr);
            SYS_SetCursorById(kEyedropperCursor);
        }
        // The cursor query counts as handled even when the dialog refuses and the cursor is left
        // unchanged.
        event.handled = 1;
    } else if (event.group == kGroupButton && event.reason == kEventButtonClick) {
        // A click that is refused or cancelled stays unhandled.
        if (QueryEnabled() && ChooseColor(true))
            event.handled = 1;
    } else if (event.group == kGroupTip && event.reason == kEventTipStored) {
        String tip;
        String name;
        if (gNamedColors)
            name = gNamedColors->NameOfRGB(mColor);
        else
            FormatRgbText(mColor.red, mColor.green, mColor.blue, name, nullptr, nullptr);
        tip.Format(u"%s: %s", StringRef(5769).GetString(), name);
        SetTipText(tip.Text(), mTipKey);
    }
}

// Each call asks the dialog again, so the offset follows its present answer: 16 down while
// choosing is allowed, otherwise 0.
void ColorButton::TipOffset(int32_t* dx, int32_t* dy) {
    const bool enabled = QueryEnabled();
    if (dx)
        *dx = 0;
    if (dy)
        *dy = enabled ? 16 : 0;
}
