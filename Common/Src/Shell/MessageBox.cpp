// Message boxes.
#include "Shell/MessageBox.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Platform/SysAlerts.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "Shell/CommandState.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogBase.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Shows messages in two ways: through the platform's alert, or in a small dialog that lays out its
// own label and buttons. ShowTextMessageBox passes its request to ShowTextMessageBoxFor, which
// runs the dialog modally with the command state set aside. The dialog gets its text when it
// opens, and a button click ends the loop with the result.
constexpr int32_t kTextLabel = 101;

// The box behind ShowTextMessageBox: a label over one or two buttons.
class TextMessageBox : public DialogBase {
public:
    // The low seven bits of kind choose the buttons and bit 0x80 makes the second one the default:
    // 0x84 gives two buttons with texts 2380 and 2379, the second as default.
    TextMessageBox(DialogBase* owner, const char16_t* caption, const char16_t* text, int16_t kind)
        : DialogBase(owner, StringRef(752).GetString().Text(), IntRect{0, 0, 257, 120},
                     kModal | (owner || SYS_FrameExists() ? 0 : kDialogNoOwner), 0, u"MessageBox"),
          mCaption(caption), mText(text) {
        const int16_t buttons = kind & 0x7F;
        const bool two = buttons == 2 || buttons == 4;
        const bool secondDefault = (kind & 0x80) != 0;
        AddControl(new Label(this, kTextLabel, 0, IntRect{10, 15, 247, 87}, u"Put your text here"));
        const String first = StringRef(buttons == 4 ? 2380 : 128).GetString();
        // With a single button the 0x80 bit has no effect, so there is still a default button.
        AddControl(new PushButton(this, kIdOk, secondDefault && two ? 0 : kDefaultButton, first.Text(),
                                  two ? IntRect{49, 92, 124, 115} : IntRect{91, 92, 166, 115}));
        if (two) {
            const String second = StringRef(buttons == 4 ? 2379 : 129).GetString();
            AddControl(new PushButton(this, kIdCancel, secondDefault ? kDefaultButton : 0, second.Text(),
                                      IntRect{133, 92, 208, 115}));
        }
    }

    void OnEvent(int32_t id, vekEvent& event) override {
        if (event.group == kGroupDialog && event.reason == kEventDialogOpening) {
            const String caption = mCaption ? String(mCaption) : StringRef(752).GetString();
            // Without a text the box closes at once with 0, the same answer as Cancel.
            if (!FindControl(kTextLabel) || !mText) {
                EndModal(0);
            } else {
                CenterOver(nullptr);
                SetText(caption.Text());
                SetControlText(kTextLabel, mText);
            }
            return;
        }
        if (event.group == kGroupButton && event.reason == kEventButtonClick &&
            (id == kIdOk || id == kIdCancel)) {
            EndModal(id == kIdOk ? 1 : 0);
            event.handled = 1;
        }
    }

private:
    // Both pointers are borrowed, not copied, and are read when the dialog opens, so the caller's
    // strings must live until RunModal returns.
    const char16_t* mCaption;
    const char16_t* mText;
};

} // namespace

int16_t ShowMessageBox(int kind, const String& text, const String& caption) {
    // The platform's alert picks icon and buttons by kind; only a Yes to a question answers 1.
    return SYS_Alert(kind, text.Text(), caption.Text()) && kind == 2 ? 1 : 0;
}

int16_t ShowTextMessageBoxFor(DialogBase* owner, const char16_t* text, const char16_t* caption,
                              int16_t kind) {
    if (!text)
        return 0;
    int16_t result = 0;
    {
        TextMessageBox box(owner, caption, text, kind);
        // The box's loop turns a click outside it into a command interruption, which must not end the
        // tool that asked.
        const uint8_t commandState = gCommandState;
        // Whatever the loop leaves in the state is overwritten by the saved value afterwards.
        gCommandState = 0;
        result = box.RunModal();
        gCommandState = commandState;
    }
    return result;
}

int16_t ShowTextMessageBox(const char16_t* text, const char16_t* caption, int16_t kind) {
    return ShowTextMessageBoxFor(nullptr, text, caption, kind);
}
