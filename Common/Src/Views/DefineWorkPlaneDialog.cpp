// The "Define Work Plane" dialog.
#include "Views/DefineWorkPlaneDialog.h"

#include "Foundation/StringTable.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogPickStep.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Axes whose unit vectors span less than this are taken as parallel, as the work-plane commands do.
constexpr double kParallel = 0.0001;

constexpr int32_t kNameLabel = 101;
constexpr int32_t kNameEdit = 102;
// The first control of each row: its label, then edit, label, edit, label, edit.
constexpr int32_t kRowFirst[3] = {103, 109, 115};
// String numbers for the row labels, in the order of kRowFirst: origin, first axis, second axis.
constexpr uint32_t kRowTexts[3] = {2518, 2519, 2520};
constexpr uint32_t kNoAxisText = 5918;
constexpr uint32_t kParallelText = 5919;
constexpr uint32_t kPlaneCaption = 860;

} // namespace

// The height follows from the rows: without a name the last row ends at 70, the buttons run from
// 76 to 98, and the rectangle is 101 high. A name row adds 27 to all of these.
DefineWorkPlaneDialog::DefineWorkPlaneDialog(int16_t flags)
    : DialogBase(nullptr, NumberedText((flags & kPlaneDialogEditCaption) ? 5220 : 2517).Text(),
                 IntRect{50, 50, 384, 151 + ((flags & kPlaneDialogNamed) ? 27 : 0)},
                 ControlFlags{0x1} | (SYS_FrameExists() ? 0 : kDialogNoOwner), 0, u"Define Work Plane"),
      mFlags(flags) {
    // This is the same 27 that RowTop and the dialog rectangle add for the name row; the three
    // have to change together.
    const int32_t k = (flags & kPlaneDialogNamed) ? 27 : 0;
    if (flags & kPlaneDialogNamed) {
        AddControl(new Label(this, kNameLabel, 0, IntRect{3, 6, 66, 19}, NumberedText(2128).Text()));
        AddControl(new EditBox(this, kNameEdit, 0, u"", IntRect{70, 3, 234, 24}, 0));
    }
    // The coordinate labels between the edits: the origin row names y and z, the axis rows likewise.
    const uint32_t between[3][2] = {{135, 136}, {151, 152}, {151, 152}};
    // Each row takes six consecutive ids, so the rows use 103 to 108, 109 to 114 and 115 to 120.
    // The edits sit at offsets 1, 3 and 5, which OnOpen and OnOk rely on to find them.
    for (int row = 0; row < 3; ++row) {
        const int32_t top = RowTop(row);
        const int32_t id = kRowFirst[row];
        AddControl(
            new Label(this, id, 0, IntRect{3, top + 3, 66, top + 16}, NumberedText(kRowTexts[row]).Text()));
        AddControl(new NumberEdit(this, id + 1, 0, 0.0, IntRect{70, top, 138, top + 21}, 0));
        AddControl(new Label(this, id + 2, 0, IntRect{142, top + 3, 163, top + 16},
                             NumberedText(between[row][0]).Text()));
        AddControl(new NumberEdit(this, id + 3, 0, 0.0, IntRect{167, top, 234, top + 21}, 0));
        AddControl(new Label(this, id + 4, 0, IntRect{238, top + 3, 259, top + 16},
                             NumberedText(between[row][1]).Text()));
        AddControl(new NumberEdit(this, id + 5, 0, 0.0, IntRect{263, top, 330, top + 21}, 0));
    }
    AddControl(new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(),
                              IntRect{74, 76 + k, 149, 98 + k}));
    AddControl(
        new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{186, 76 + k, 261, 98 + k}));
    FinishLayout(0, nullptr);
    if (flags & kPlaneDialogNameFixed)
        DisableControl(kNameEdit);
    // A step is given all six ids of its row, labels and edits alike. The origin row picks a
    // point, the axis rows a direction.
    auto rowStep = [this](int row, bool point) -> std::unique_ptr<DialogPickStep> {
        const int32_t f = kRowFirst[row];
        if (point)
            return std::make_unique<PointPickStep>(this, 1, 0, f, f + 1, f + 2, f + 3, f + 4, f + 5);
        return std::make_unique<DirectionPickStep>(this, 1, 0, f, f + 1, f + 2, f + 3, f + 4, f + 5);
    };
    // The members own the steps; AddPickStep is only handed plain pointers to them.
    mOriginStep = rowStep(0, true);
    mFirstStep = rowStep(1, false);
    mSecondStep = rowStep(2, false);
    AddPickStep(mOriginStep.get(), false);
    AddPickStep(mFirstStep.get(), false);
    AddPickStep(mSecondStep.get(), false);
}

// Defined here because the header only forward-declares DialogPickStep, and unique_ptr needs the
// complete type to delete it.
DefineWorkPlaneDialog::~DefineWorkPlaneDialog() = default;

// The tops are 3, 26 and 49 without a name row, and 30, 53 and 76 with one.
int32_t DefineWorkPlaneDialog::RowTop(int row) const {
    return 3 + ((mFlags & kPlaneDialogNamed) ? 27 : 0) + 23 * row;
}

// A refused OK is marked handled as well, but only an accepted one ends the dialog, with result 1.
void DefineWorkPlaneDialog::OnEvent(int32_t id, vekEvent& event) {
    if (event.group == kGroupDialog) {
        if (event.reason == kEventDialogOpening)
            OnOpen();
        return;
    }
    if (id == kIdOk && event.group == kGroupButton && event.reason == kEventButtonClick) {
        if (OnOk())
            EndModal(1);
        event.handled = 1;
    }
}

// The constructor fills the edits with zeros and an empty name, so values the caller sets between
// construction and the run reach the fields here.
void DefineWorkPlaneDialog::OnOpen() {
    if (mFlags & kPlaneDialogNamed)
        SetControlText(kNameEdit, mName.Text());
    const Vec3* rows[3] = {&origin, &firstAxis, &secondAxis};
    for (int row = 0; row < 3; ++row) {
        const double values[3] = {rows[row]->x, rows[row]->y, rows[row]->z};
        // For row 1 and i = 2 the id is 109 + 1 + 4 = 114, the z edit of the first axis.
        for (int i = 0; i < 3; ++i)
            if (auto* field = static_cast<NumberEdit*>(FindControl(kRowFirst[row] + 1 + 2 * i)))
                field->SetValue(values[i]);
    }
}

// Works on copies and writes the members only after both checks pass, so a refused OK leaves
// origin, axes and name as they were.
bool DefineWorkPlaneDialog::OnOk() {
    // Starting from the current values means a field that yields no number keeps its earlier one.
    Vec3 read[3] = {origin, firstAxis, secondAxis};
    for (int row = 0; row < 3; ++row) {
        double* parts[3] = {&read[row].x, &read[row].y, &read[row].z};
        for (int i = 0; i < 3; ++i) {
            double value = 0;
            if (GetControlDouble(kRowFirst[row] + 1 + 2 * i, &value))
                *parts[i] = value;
        }
    }
    Vec3 first, second;
    read[1].Normalize(first);
    read[2].Normalize(second);
    // A zero or a parallel axis would hand the caller a plane without a normal: ask again instead.
    if (first.Length() == 0.0 || second.Length() == 0.0) {
        MessageBox(1, NumberedText(kNoAxisText).Text(), NumberedText(kPlaneCaption).Text());
        return false;
    }
    // For unit vectors this length is the sine of the angle between them, so opposite axes are
    // refused too: (1,0,0) and (-2,0,0) give 0. Axes need not be perpendicular: (1,0,0) and
    // (1,1,0) give about 0.707 and pass.
    if (Cross(first, second).Length() < kParallel) {
        MessageBox(1, NumberedText(kParallelText).Text(), NumberedText(kPlaneCaption).Text());
        return false;
    }
    if (mFlags & kPlaneDialogNamed)
        GetControlText(kNameEdit, mName);
    origin = read[0];
    // The unit vectors are stored, not the typed numbers: an axis entered as (0,0,5) comes back as
    // (0,0,1).
    firstAxis = first;
    secondAxis = second;
    return true;
}
