// The "File Summary" dialog: the eight texts of the drawing's summary.
#include "Dialogs/FileSummaryDialog.h"

#include "Foundation/StringTable.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

namespace {

constexpr ControlFlags kMultiLine = 0x1;
constexpr int kFieldCount = 8;
// Label ids are 101, 103, ... 115; each field's edit is the id after its label.
constexpr int32_t kFirstLabel = 101;
// From one row's top to the next: row 0 starts at 10, row 7 at 10 + 33 * 7 = 241.
constexpr int32_t kRowStep = 33;

// Index i picks the label here, the edit through EditId and the text in `fields`, so the order
// must match in all three. The last entry has to stay the long text, because the constructor gives
// the last row the tall edit.
const char16_t* const kLabels[kFieldCount] = {u"Title",   u"Subject",  u"Author",   u"Manager",
                                              u"Company", u"Category", u"Keywords", u"Comments"};

// Field 0 gives 102 and field 7 gives 116; labels stay odd and edits even, so the ids can't
// collide.
int32_t EditId(int field) {
    return kFirstLabel + 2 * field + 1;
}

} // namespace

FileSummaryDialog::FileSummaryDialog()
    : DialogBase(nullptr, u"File Summary", IntRect{0, 0, 465, 343}, kModal, 0, u"FileSummary") {
    for (int i = 0; i < kFieldCount; ++i) {
        const int32_t top = 10 + kRowStep * i;
        AddControl(new Label(this, kFirstLabel + 2 * i, kRightAligned, IntRect{10, top + 3, 100, top + 18},
                             kLabels[i]));
        const bool comments = i == kFieldCount - 1;
        AddControl(new EditBox(this, EditId(i), comments ? kMultiLine : 0, u"",
                               IntRect{110, top, 360, comments ? 333 : top + 23}, 0));
    }
    AddControl(new PushButton(this, kIdOk, kDefaultButton, StringRef(128).GetString().Text(),
                              IntRect{380, 10, 455, 36}));
    AddControl(
        new PushButton(this, kIdCancel, 0, StringRef(129).GetString().Text(), IntRect{380, 48, 455, 74}));
    FinishLayout(0x10000000, nullptr);
}

void FileSummaryDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        // `fields` is still empty while the constructor runs, so the edits start blank and take
        // the caller's texts at opening.
        for (int i = 0; i < kFieldCount; ++i)
            SetControlText(EditId(i), fields[i].Text());
        return;
    }
    // Cancel is the toolkit's: it ends the dialog with 0 and the edits are never read.
    if (id == kIdOk && event.reason == kEventButtonClick) {
        for (int i = 0; i < kFieldCount; ++i) {
            String text;
            GetControlText(EditId(i), text);
            fields[i] = text;
        }
        // The texts are copied before the dialog ends with 1, so a caller that sees 1 finds
        // `fields` updated.
        EndModal(1);
        event.handled = 1;
    }
}
