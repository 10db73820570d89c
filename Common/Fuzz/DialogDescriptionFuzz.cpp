// Dialog description files: any file is applied to a dialog without undefined arithmetic, and leaves the
// dialog and its controls with rectangles that are not inverted.
#include "FuzzSupport.h"

#include "Foundation/IniStore.h"
#include "Foundation/String.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogDescription.h"

namespace {

constexpr int32_t kEditId = 101;
const char kFile[] = "install/Dialogs/FuzzDlg_Dump.ini";

// A label, an edit box and OK and Cancel, in a modeless dialog whose section is "FuzzDlg".
class SampleDialog : public DialogBase {
public:
    SampleDialog()
        : DialogBase(nullptr, u"Sample", IntRect{100, 100, 420, 260}, kDialogNoOwner, 0, u"FuzzDlg") {
        Add(kKindLabel, -1, SYS_CreateStatic(mWindow, -1, IntRect{10, 10, 80, 30}, u"Width", 0));
        Add(kKindEdit, kEditId, SYS_CreateEdit(mWindow, kEditId, IntRect{90, 10, 200, 34}, u"12.5", 0));
        Add(kKindPushButton, kIdOk,
            SYS_CreatePushButton(mWindow, kIdOk, IntRect{10, 100, 100, 130}, u"OK", 0, nullptr));
        Add(kKindPushButton, kIdCancel,
            SYS_CreatePushButton(mWindow, kIdCancel, IntRect{110, 100, 200, 130}, u"Cancel", 0, nullptr));
    }
    void CheckRects() {
        IntRect rect;
        if (GetRect(&rect, 0))
            FUZZ_CHECK(rect.right >= rect.left && rect.bottom >= rect.top, "an inverted dialog rectangle");
        for (int32_t id : {int32_t(kEditId), int32_t(kIdOk), int32_t(kIdCancel)}) {
            if (DialogControl* control = FindControl(id); control && control->GetRect(&rect, 1))
                FUZZ_CHECK(rect.right >= rect.left && rect.bottom >= rect.top,
                           "an inverted control rectangle");
        }
    }

private:
    void Add(int16_t kind, int32_t id, SysWindow* window) {
        if (window)
            AddControl(new DialogControl(this, kind, id, 0, window));
    }
};

SampleDialog& Dialog() {
    static SampleDialog* dialog = [] {
        SYS_InitDialogClasses();
        return new SampleDialog;
    }();
    return *dialog;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SampleDialog& dialog = Dialog();
    fuzz::WriteScratch(kFile, data, size);
    fuzz::AnsweredBoxes boxes;
    dialog.ReadDescription();
    dialog.CheckRects();
    // The next input starts from the same layout.
    dialog.SetRect(IntRect{100, 100, 420, 260}, 0, 0);
    return 0;
}

// The description the dialog writes of itself, once as written (switched off) and once switched on
// with its texts applied.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    SampleDialog& dialog = Dialog();
    fuzz::ScratchPath(kFile); // the dialogs folder
    fuzz::AnsweredBoxes boxes;
    if (dialog.WriteDescription() != 1)
        return;
    seeds.Add("written.ini", fuzz::ReadScratch(kFile));
    {
        IniStore store(fuzz::ScratchString(kFile).Text(), 0);
        store.PutString(u"Dialog", u"IgnoreThisDlg", u"FALSE");
        store.PutString(u"Dialog", u"ApplyText", u"TRUE");
        store.PutString(u"c2", u"Rect", u"90,10,$cliWd-10,34");
    }
    seeds.Add("applied.ini", fuzz::ReadScratch(kFile));
}
