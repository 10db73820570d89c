// The Draw View Properties dialog and the Cancel handler it shares with the Model To Sheet dialog.
#include "Dialogs/DrawViewPropertiesDialog.h"

#include "Drafting/LineStyleTable.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/SysSound.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Lets the user edit one draw view's settings in a modal dialog. The constructor builds the
// controls and fills the lists, Opened copies the public fields into the controls on the opening
// event, and Confirm copies them back on OK. List choices bypass Confirm: OnEvent writes method
// and edgeStyles as soon as a selection changes, so the fields can hold edits even after Cancel,
// and a result of 1 is what tells the creator to apply them. Lengths are inches in the fields and
// drawing units in the edits.
constexpr int32_t kNameEdit = 102;
constexpr int32_t kMethodList = 104;
constexpr int32_t kViewScaleEdit = 106;
// Follows the order of the frame arrays in Opened and Confirm: X1, X2, Y1, Y2. Each edit's caption
// takes the id just below it, so edit 109 goes with label 108.
constexpr int32_t kFrameEdits[4] = {109, 111, 113, 115};
// Switches 1 to 8 in order.
constexpr int32_t kSwitchBoxes[8] = {116, 117, 118, 121, 122, 123, 119, 120};
constexpr int32_t kFirstStyleList = 124;
// Runs parallel to kSwitchBoxes: index 3 pairs box 121 with text 3596. A change of order has to be
// made in both arrays.
const uint32_t kSwitchTexts[8] = {2140, 2141, 2142, 3596, 3597, 4778, 2143, 2144};
const uint32_t kFrameCaptions[4] = {2136, 2137, 2138, 2139};

} // namespace

bool EndDialogOnCancel(DialogBase* dialog, int32_t id, vekEvent& event) {
    if (id != kIdCancel || event.reason != kEventButtonClick)
        return false;
    dialog->EndModal(0);
    event.handled = 1;
    return true;
}

DrawViewPropertiesDialog::DrawViewPropertiesDialog()
    : DialogBase(nullptr, NumberedText(2127).Text(), IntRect{0, 0, 583, 184}, kModal, 0,
                 u"Draw View Properties") {
    AddControl(new Label(this, 101, kRightAligned, IntRect{5, 13, 60, 26}, NumberedText(2128).Text()));
    AddControl(new EditBox(this, kNameEdit, 0, u"", IntRect{65, 10, 245, 31}, 0));
    AddControl(new Label(this, 103, kRightAligned, IntRect{5, 38, 60, 51}, NumberedText(2129).Text()));
    mMethodList = new ComboBox(this, kMethodList, kStyleItemData, IntRect{65, 35, 245, 200});
    AddControl(mMethodList);
    AddControl(new Label(this, 105, kRightAligned, IntRect{5, 63, 60, 76}, NumberedText(873).Text()));
    AddControl(new EditBox(this, kViewScaleEdit, 0, u"", IntRect{65, 60, 145, 81}, 0));
    AddControl(new GroupBox(this, 107, 0, IntRect{250, 5, 330, 179}, NumberedText(2135).Text()));
    for (int i = 0; i < 4; ++i) {
        const int top = 22 + 38 * i;
        AddControl(new Label(this, kFrameEdits[i] - 1, 0, IntRect{255, top, 325, top + 13},
                             NumberedText(kFrameCaptions[i]).Text()));
        AddControl(new EditBox(this, kFrameEdits[i], 0, u"", IntRect{255, top + 14, 325, top + 35}, 0));
    }
    for (int i = 0; i < 8; ++i) {
        const int top = 88 + 11 * i;
        AddControl(new CheckBox(this, kSwitchBoxes[i], 0, NumberedText(kSwitchTexts[i]).Text(),
                                IntRect{10, top, 245, top + 11}));
    }
    AddControl(new GroupBox(this, -1, 0, IntRect{335, 5, 500, 179}, NumberedText(4772).Text()));
    // Without a line style table the count is 0 and the five style lists stay empty.
    const int styles = gLineStyleTable ? gLineStyleTable->Count() : 0;
    for (int i = 0; i < 5; ++i) {
        const int top = 22 + 30 * i;
        AddControl(new Label(this, -1, kRightAligned, IntRect{340, top + 3, 400, top + 16},
                             NumberedText(kViewStyleCaptions[i]).Text()));
        mStyleLists[i] =
            new ComboBox(this, kFirstStyleList + i, kStyleItemData, IntRect{405, top, 495, top + 200});
        AddControl(mStyleLists[i]);
        // The table is read from 1 and the item data is the table number itself, which leaves 0
        // free to mean no style.
        for (int n = 1; n <= styles; ++n)
            mStyleLists[i]->AddItem(gLineStyleTable->At(n)->name.Text(), n);
    }
    // The item data is the method's value, not its position: the first entry yields 7 and the
    // second 20.
    for (int i = 0; i < 5; ++i)
        mMethodList->AddItem(NumberedText(kViewMethodTexts[i]).Text(), kViewMethodValues[i]);
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{506, 11, 576, 34}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{506, 42, 576, 65}));
    FinishLayout(0x10000000, nullptr);
}

const char16_t* DrawViewPropertiesDialog::GetName(String* out) const {
    if (out)
        *out = name;
    return name.Text();
}

// Looks up every id used below before touching a control, because the later FindControl results
// are used without a test. When one is absent it returns false and OnEvent ends the dialog with 0,
// the same result as Cancel.
bool DrawViewPropertiesDialog::Opened() {
    const int32_t needed[] = {
        kNameEdit, kViewScaleEdit, 109, 111, 113, 115, 116, 117, 118, 119, 120, 121, 122, 123};
    for (int32_t id : needed) {
        if (!FindControl(id))
            return false;
    }
    FindControl(kViewScaleEdit)->SetDouble(scale, kDefaultFormat, kDefaultFormat, 0);
    FindControl(kNameEdit)->SetText(name.Text());
    EnableControl(kNameEdit, nameEditable != 0);
    const int16_t unit = GetDrawingUnit();
    const double frame[4] = {frameX1, frameX2, frameY1, frameY2};
    for (int i = 0; i < 4; ++i)
        FindControl(kFrameEdits[i])
            ->SetDouble(InchesToUnit(frame[i], unit), kDefaultFormat, kDefaultFormat, 0);
    for (int i = 0; i < 8; ++i)
        static_cast<CheckBox*>(FindControl(kSwitchBoxes[i]))->SetCheck(switches[i]);
    // 119 and 120 are the last two entries of kSwitchBoxes, the pair that Confirm does not read
    // back while they are hidden.
    FindControl(119)->Show(showSwitches7And8 != 0);
    FindControl(120)->Show(showSwitches7And8 != 0);
    mMethodList->SelectByData(method);
    for (int i = 0; i < 5; ++i) {
        // Item data starts at 1, so an edge style of 0 finds no item and takes this branch, as
        // does a number above the table's count.
        if (!mStyleLists[i]->SelectByData(edgeStyles[i]))
            mStyleLists[i]->NativeSelectText(nullptr);
    }
    FindControl(kViewScaleEdit)->SetFocus();
    static_cast<EditBox*>(FindControl(kViewScaleEdit))->SelectAll();
    return true;
}

void DrawViewPropertiesDialog::Confirm() {
    // With the last two boxes hidden, switches[6] and switches[7] keep the values the creator gave
    // them.
    const int switchCount = showSwitches7And8 ? 8 : 6;
    for (int i = 0; i < switchCount; ++i)
        switches[i] = static_cast<CheckBox*>(FindControl(kSwitchBoxes[i]))->IsChecked() ? 1 : 0;
    String text;
    FindControl(kNameEdit)->GetText(text);
    // An empty name keeps the dialog open with the focus back in the name edit; name, scale and
    // frame are still unchanged at this point.
    if (text.IsEmpty()) {
        FindControl(kNameEdit)->SetFocus();
        static_cast<EditBox*>(FindControl(kNameEdit))->SelectAll();
        SYS_Beep();
        return;
    }
    name = text;
    double value = 0;
    // An edit that gives no number does not stop OK: scale keeps its earlier value, and so does
    // each frame coordinate below.
    if (FindControl(kViewScaleEdit)->GetDouble(&value))
        scale = value;
    const int16_t unit = GetDrawingUnit();
    double* frame[4] = {&frameX1, &frameX2, &frameY1, &frameY2};
    for (int i = 0; i < 4; ++i) {
        if (FindControl(kFrameEdits[i])->GetDouble(&value))
            *frame[i] = UnitToInches(value, unit);
    }
    EndModal(1);
}

void DrawViewPropertiesDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        if (!Opened())
            EndModal(0);
    } else if (id == kMethodList && event.reason == kEventListSelChange) {
        mMethodList->GetSelectedData(&method);
        event.handled = 1;
    } else if (id >= kFirstStyleList && id < kFirstStyleList + 5 && event.reason == kEventListSelChange) {
        // List ids 124 to 128 map to indexes 0 to 4, so a new selection in list 126 updates
        // edgeStyles[2].
        mStyleLists[id - kFirstStyleList]->GetSelectedData(&edgeStyles[id - kFirstStyleList]);
        event.handled = 1;
    } else if (id == kIdOk && event.reason == kEventButtonClick) {
        Confirm();
        event.handled = 1;
    } else {
        EndDialogOnCancel(this, id, event);
    }
}
