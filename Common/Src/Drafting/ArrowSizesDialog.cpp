// The Arrow Sizes dialog and the shared OK handler.
#include "Drafting/ArrowSizesDialog.h"

#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/Buttons.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolIcons.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// The ids must stay consecutive and in this order: OnEvent tests the range from kLengthAbove to
// kAngle, and ReadField treats kLengthAbove to kSide as lengths.
constexpr int32_t kLengthAbove = 101;
constexpr int32_t kLength = 102;
constexpr int32_t kWidth = 103;
constexpr int32_t kSide = 104;
constexpr int32_t kAngle = 105;
constexpr uint32_t kTitle = StringNo(2151);

} // namespace

// A null owner gives the bitmap a null parent window. The id of -1 marks a control that OnEvent
// never looks for.
BitmapControl::BitmapControl(SysObject* owner, const IntRect& rect, const char* bitmap)
    : DialogControl(owner, kKindBitmap, -1, 0,
                    SYS_CreateBitmapStatic(owner ? owner->Window() : nullptr, -1, rect, 0,
                                           gToolIcons.GetIcon(bitmap, 0))) {}

// The dialog keeps the target pointer and writes each accepted edit straight through it, so the
// attributes must outlive the dialog. A null target is allowed: the edits then do nothing.
ArrowSizesDialog::ArrowSizesDialog(LineAttributes* target, const char16_t* titlePrefix,
                                   int32_t toolkitArgument, ControlFlags style)
    : DialogBase(nullptr, NumberedText(kTitle).Text(), IntRect{50, 50, 228, 259}, style | kDialogNoOwner,
                 toolkitArgument, u"Arrow Sizes"),
      mTarget(target) {
    mSaved.Init();
    // Without a window no controls are added.
    if (!Window())
        return;
    if (titlePrefix) {
        String title;
        title.Format(u"%s %s", titlePrefix, NumberedText(kTitle));
        SetText(title.Text());
    }
    FinishLayout(0x10000000, nullptr);
    AddControl(
        new Label(this, -1, kRightAligned, IntRect{8, 12, 119, 25}, NumberedText(StringNo(2152)).Text()));
    // This box and the kLength one below edit the same arrow length; Update keeps them in step.
    AddControl(new EditBox(this, kLengthAbove, 0, u"", IntRect{121, 9, 167, 30}, -1));
    AddControl(new BitmapControl(this, IntRect{121, 32, 167, 57}, "ARROW_SIZE_SLASH.bmp"));
    AddControl(
        new Label(this, -1, kRightAligned, IntRect{8, 75, 57, 88}, NumberedText(StringNo(2153)).Text()));
    AddControl(new EditBox(this, kLength, 0, u"", IntRect{59, 72, 106, 93}, -1));
    AddControl(new BitmapControl(this, IntRect{69, 95, 115, 120}, "ARROW_SIZE_LENGTH.bmp"));
    AddControl(new Label(this, -1, 0, IntRect{116, 86, 170, 99}, NumberedText(StringNo(2154)).Text()));
    AddControl(new EditBox(this, kWidth, 0, u"", IntRect{116, 100, 163, 121}, -1));
    AddControl(
        new Label(this, -1, kRightAligned, IntRect{8, 129, 57, 142}, NumberedText(StringNo(2155)).Text()));
    AddControl(new EditBox(this, kSide, 0, u"", IntRect{59, 126, 106, 147}, -1));
    AddControl(new BitmapControl(this, IntRect{69, 149, 115, 174}, "ARROW_SIZE_ANGLE.bmp"));
    AddControl(new Label(this, -1, 0, IntRect{116, 137, 170, 150}, NumberedText(StringNo(2156)).Text()));
    AddControl(new EditBox(this, kAngle, 0, u"", IntRect{116, 151, 171, 172}, 0));
    AddControl(new GroupBox(this, -1, 0, IntRect{2, 2, 176, 62}, u""));
    AddControl(new GroupBox(this, -1, 0, IntRect{2, 66, 176, 178}, u""));
    AddControl(new PushButton(this, kIdOk, kDefaultButton, NumberedText(StringNo(128)).Text(),
                              IntRect{8, 184, 78, 206}));
    AddControl(
        new PushButton(this, kIdCancel, 0, NumberedText(StringNo(129)).Text(), IntRect{100, 184, 170, 206}));
}

void ArrowSizesDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kIdOk && event.reason == kEventButtonClick) {
        // The target already holds the typed values, so OK has only to close the dialog.
        OnOkButton(this, event);
    } else if (id == kIdCancel && event.reason == kEventButtonClick) {
        // Unhandled: the default handling ends the dialog with 0.
        if (mTarget)
            *mTarget = mSaved;
    } else if (id == kDialogId && event.reason == kEventDialogOpening) {
        // The copy must be taken before any edit is applied, since Cancel writes it back over the
        // target.
        if (mTarget)
            mSaved = *mTarget;
        Update(0);
    } else if (id >= kLengthAbove && id <= kAngle && event.reason == kEventTextChange) {
        Update(id);
    }
}

// Gives lengths in inches, whatever unit they are shown in. Id 0 stands for no field and succeeds
// without touching value. On false Update stops, so text that cannot be read, such as a half-typed
// number, leaves the target as it was.
bool ArrowSizesDialog::ReadField(int32_t id, double* value) {
    if (id == 0)
        return true;
    if (id >= kLengthAbove && id <= kSide) {
        float typed = 0;
        if (!GetControlFloat(id, &typed))
            return false;
        *value = UnitToInches(typed, -1);
        return true;
    }
    if (id == kAngle)
        return GetControlAngle(kAngle, value, 0, 0, 0);
    return false;
}

void ArrowSizesDialog::Update(int32_t id) {
    // Filling an edit can raise another text change event, which would lead back here. The flag
    // stops that, or the refreshed and rounded texts would be applied as if typed.
    if (mUpdating || !mTarget)
        return;
    double value = 0;
    if (!ReadField(id, &value))
        return;
    mUpdating = 1;
    // Id 0, passed when the dialog opens, changes nothing and goes on to fill the fields.
    switch (id) {
    case kLengthAbove:
    case kLength:
        mTarget->SetArrowLength(value);
        break;
    case kWidth:
        mTarget->SetArrowWidth(value);
        break;
    case kSide:
        mTarget->SetArrowSide(value);
        break;
    case kAngle:
        mTarget->SetArrowAngle(value);
        break;
    default:
        break;
    }
    // Reads the values back from the target after the change, so the other fields show what the
    // new value led to. The return for the angle leaves just this lambda, and the flag is still
    // cleared at the end of Update.
    auto show = [&](int32_t field) {
        if (field == kAngle) {
            SetControlAngleFloat(kAngle, float(mTarget->GetArrowAngle()), 5);
            return;
        }
        const double inches = field == kWidth  ? mTarget->GetArrowWidth()
                              : field == kSide ? mTarget->GetArrowSide()
                                               : mTarget->GetArrowLength();
        SetControlDouble(field, InchesToUnit(inches, -1), kDefaultFormat, kDefaultFormat, kDefaultFormat);
    };
    // Never the edit typed into: its text stays as the user left it.
    switch (id) {
    // Length and width form one pair, side and angle the other. Typing in one pair refreshes the
    // other, and the typed field's partner is left alone: a new side rewrites both length boxes
    // and the width but not the angle. The two length boxes mirror each other, so typing in one
    // also updates the other.
    case kLengthAbove:
        for (int32_t field : {kLength, kWidth, kSide, kAngle})
            show(field);
        break;
    case kLength:
    case kWidth:
        for (int32_t field : {kLengthAbove, kSide, kAngle})
            show(field);
        break;
    case kSide:
    case kAngle:
        for (int32_t field : {kLengthAbove, kLength, kWidth})
            show(field);
        break;
    default:
        // On opening every field is filled, and the first is selected so that typing replaces its
        // text.
        for (int32_t field : {kLengthAbove, kSide, kAngle, kLength, kWidth})
            show(field);
        if (auto* edit = static_cast<EditBox*>(FindControl(kLengthAbove))) {
            edit->SetFocus();
            edit->SelectAll();
        }
        break;
    }
    mUpdating = 0;
}

// Takes any dialog, so others can share it. The modal result is 1, against 0 for Cancel, and the
// event is marked handled so that the default handling does not follow.
void OnOkButton(DialogBase* dialog, vekEvent& event) {
    if (!dialog || event.reason != kEventButtonClick)
        return;
    dialog->EndModal(1);
    event.handled = 1;
}
