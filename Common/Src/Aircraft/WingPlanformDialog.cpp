// The wing planform dialog and the settings round trip around it.
#include "Aircraft/WingPlanformDialog.h"

#include "Aircraft/WingPlanform.h"
#include "Files/SystemFolders.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Each row takes one id from each of three runs of four: captions 102 to 105, boxes 106 to 109,
// units 110 to 113. A fifth row would collide with the next run, and the last run ends right
// before the check box.
enum : int32_t {
    kGroup = 115,
    kMethodCombo = 101,
    kFirstCaption = 102,
    kFirstField = 106,
    kFirstUnit = 110,
    kVertTailBox = 114,
};

constexpr int32_t kRowHeight = 21;
// The row tops come out at 55, 81, 107 and 133, so the last box ends at 154, above the check box
// at 162.
constexpr int32_t kRowPitch = kRowHeight + 5;
constexpr int32_t kFirstRowTop = 55;
constexpr const char16_t* kSettingsFile = u"Sailvane.ini";

enum class UnitKind { None, Length, Area, Degrees };

struct Row {
    uint32_t caption;
    double WingPlanform::*field;
    UnitKind unit;
};

// The given values of one creation method. A row's index is also its offset into the control ids,
// so the order here is the order on screen and each method must fill all four rows.
struct MethodRows {
    int32_t method;
    Row rows[4];
};

const MethodRows kMethodRows[] = {
    {kPlanformSpanChords,
     {{StringNo(117), &WingPlanform::Span, UnitKind::Length},
      {StringNo(118), &WingPlanform::TipChord, UnitKind::Length},
      {StringNo(119), &WingPlanform::RootChord, UnitKind::Length},
      {StringNo(120), &WingPlanform::SweepQC, UnitKind::Degrees}}},
    {kPlanformAreaRootChord,
     {{StringNo(121), &WingPlanform::AspectRatio, UnitKind::None},
      {StringNo(122), &WingPlanform::SurfaceArea, UnitKind::Area},
      {StringNo(119), &WingPlanform::RootChord, UnitKind::Length},
      {StringNo(120), &WingPlanform::SweepQC, UnitKind::Degrees}}},
    {kPlanformAreaTaper,
     {{StringNo(121), &WingPlanform::AspectRatio, UnitKind::None},
      {StringNo(122), &WingPlanform::SurfaceArea, UnitKind::Area},
      {StringNo(123), &WingPlanform::TaperRatio, UnitKind::None},
      {StringNo(120), &WingPlanform::SweepQC, UnitKind::Degrees}}},
    {kPlanformAreaTaperSweepLE,
     {{StringNo(121), &WingPlanform::AspectRatio, UnitKind::None},
      {StringNo(122), &WingPlanform::SurfaceArea, UnitKind::Area},
      {StringNo(123), &WingPlanform::TaperRatio, UnitKind::None},
      {StringNo(124), &WingPlanform::SweepLE, UnitKind::Degrees}}},
};

// The combo items in their order: text and method.
const struct {
    uint32_t text;
    int32_t method;
} kMethodItems[] = {
    {StringNo(130), kPlanformSpanChords},
    {StringNo(131), kPlanformAreaTaper},
    {StringNo(132), kPlanformAreaRootChord},
    {StringNo(133), kPlanformAreaTaperSweepLE},
};

// Null for a code without rows: ShowFields then falls back on method 120, while ReadFields leaves
// the record alone.
const MethodRows* RowsOf(int32_t method) {
    for (const MethodRows& m : kMethodRows)
        if (m.method == method)
            return &m;
    return nullptr;
}

// Metres in a metric drawing, feet in any other.
int16_t DisplayUnit() {
    return IsMetricUnit(GetDrawingUnit()) ? kUnitMetre : kUnitFoot;
}

String UnitText(UnitKind kind) {
    String text;
    switch (kind) {
    case UnitKind::Length:
        GetUnitName(DisplayUnit(), 2, text, true);
        break;
    case UnitKind::Area:
        // An area is labelled with the name of the length unit followed by a square mark, matching
        // the conversion by SquareInchesToUnit in ShowFields.
        GetUnitName(DisplayUnit(), 2, text, true);
        text.Append(u"^2");
        break;
    case UnitKind::Degrees:
        text = u"\u00B0";
        break;
    case UnitKind::None:
        break;
    }
    return text;
}

} // namespace

WingPlanformDialog::WingPlanformDialog(WingPlanform* record)
    : DialogBase(nullptr, NumberedText(StringNo(115)).Text(), IntRect{50, 50, 250, 275}, kModal, 0,
                 u"Wing Planform"),
      mRecord(record) {
    // Without a window no controls are built and mMethods stays null. OnEvent looks at that when
    // the dialog opens and ends it with 0.
    if (!Window())
        return;
    AddControl(new DialogControl(
        this, kKindGroupBox, -1, kStyleContainer,
        SYS_CreateGroupBox(Window(), -1, IntRect{5, 5, 195, 187}, NumberedText(StringNo(116)).Text(), 0)));
    mMethods = new ComboBox(this, kMethodCombo, kStyleItemData, IntRect{15, 27, 185, 177});
    AddControl(mMethods);
    for (const auto& item : kMethodItems)
        mMethods->AddItem(NumberedText(item.text).Text(), item.method);
    for (int32_t row = 0; row < 4; ++row) {
        const int32_t top = kFirstRowTop + row * kRowPitch;
        AddControl(new Label(this, kFirstCaption + row, 0, IntRect{15, top + 3, 85, top + 16}, u""));
        AddControl(new EditBox(this, kFirstField + row, 0, u"", IntRect{89, top, 149, top + kRowHeight}, -1));
        AddControl(new Label(this, kFirstUnit + row, 0, IntRect{153, top + 3, 185, top + 16}, u""));
    }
    // The box is given the address of the record's own mark, which is why neither ShowFields nor
    // ReadFields deals with it.
    AddControl(new CheckBox(this, kVertTailBox, 0, NumberedText(StringNo(125)).Text(),
                            IntRect{20, 162, 180, 177}, &mRecord->IsVertTail));
    AddControl(new PushButton(this, kIdOk, kDefaultButton, NumberedText(StringNo(128)).Text(),
                              IntRect{21, 197, 91, 220}));
    AddControl(
        new PushButton(this, kIdCancel, 0, NumberedText(StringNo(129)).Text(), IntRect{107, 197, 177, 220}));
    FinishLayout(0x10000000, nullptr);
}

WingPlanformDialog::~WingPlanformDialog() = default;

void WingPlanformDialog::ShowFields(bool select) {
    // Selection is needed just at opening. ChangeMethod passes false, since there the combo
    // already shows the user's choice.
    if (select && mMethods && !mMethods->SelectByData(mRecord->CreateMethod))
        mMethods->SelectByData(kPlanformAreaTaper);
    const MethodRows* rows = RowsOf(mRecord->CreateMethod);
    if (!rows)
        rows = RowsOf(kPlanformAreaTaper);
    const int16_t unit = DisplayUnit();
    for (int32_t i = 0; i < 4; ++i) {
        const Row& row = rows->rows[i];
        SetControlText(kFirstCaption + i, NumberedText(row.caption).Text());
        // The record stays in inches and only the shown number is converted: in a drawing in feet
        // a span of 480 shows as 40 and an area of 34560 as 240. Angles and ratios are shown as
        // stored.
        double value = mRecord->*row.field;
        if (row.unit == UnitKind::Length)
            value = InchesToUnit(value, unit);
        else if (row.unit == UnitKind::Area)
            value = SquareInchesToUnit(value, unit);
        SetControlDouble(kFirstField + i, value, kDefaultFormat, kDefaultFormat, kDefaultFormat);
        SetControlText(kFirstUnit + i, UnitText(row.unit).Text());
    }
}

void WingPlanformDialog::ReadFields() {
    const MethodRows* rows = RowsOf(mRecord->CreateMethod);
    if (!rows)
        return;
    const int16_t unit = DisplayUnit();
    for (int32_t i = 0; i < 4; ++i) {
        const Row& row = rows->rows[i];
        double value = 0;
        // A box that yields no number leaves its field at the value the record already had, and
        // the other boxes are still read.
        if (!GetControlDouble(kFirstField + i, &value))
            continue;
        if (row.unit == UnitKind::Length)
            value = UnitToInches(value, unit);
        else if (row.unit == UnitKind::Area)
            value = SquareUnitToInches(value, unit);
        mRecord->*row.field = value;
    }
}

void WingPlanformDialog::ChangeMethod() {
    int32_t method = 0;
    if (!mMethods || !mMethods->GetSelectedData(&method))
        return;
    // Must run before CreateMethod changes, because ReadFields uses that code to decide which
    // field each box belongs to. Swapped, a typed span would land in the aspect ratio when going
    // from method 15 to 120.
    ReadFields();
    mRecord->CreateMethod = method;
    // Nothing is calculated on a change of method, so derived values among the new rows are those
    // of the last calculation or of the settings file.
    ShowFields(false);
}

void WingPlanformDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        // Taken when the constructor could not build its controls. The result 0 reads as a
        // cancelled dialog, so LoadOrSave writes nothing.
        if (!mMethods) {
            EndModal(0);
            return;
        }
        ShowFields(true);
        return;
    }
    if (id == kMethodCombo && event.reason == kEventListSelChange) {
        ChangeMethod();
        return;
    }
    if (event.reason != kEventButtonClick)
        return;
    if (id == kIdOk) {
        // The boxes are only brought into the record here and on a change of method, so Calculate
        // has to wait for this call.
        ReadFields();
        // A value that is not positive leaves nothing to compute: the user corrects it here rather than
        // having the old planform saved under the new inputs.
        if (!mRecord->Calculate()) {
            MessageBox(1, NumberedText(StringNo(5392)).Text(), NumberedText(StringNo(115)).Text());
            // Returning without EndModal keeps the dialog open with the typed values still in the
            // boxes.
            event.handled = 1;
            return;
        }
        EndModal(1);
        event.handled = 1;
    } else if (id == kIdCancel) {
        EndModal(0);
        event.handled = 1;
    }
}

int16_t WingPlanform::LoadOrSave(WingPlanform& record, int16_t persist) {
    String path;
    // When no path can be had the dialog still runs, on the record as the caller passed it, and
    // the settings are neither read nor written.
    if (persist && !GetFolderFilePath(3, kSettingsFile, &path))
        persist = 0;
    // The answer can be ignored: if the file names no method, the record keeps the caller's values
    // and the dialog starts from those.
    if (persist)
        record.ReadSettings(path.Text());
    int16_t result = 0;
    {
        // The dialog edits the caller's record directly. After Cancel the record can already hold
        // values taken over by a change of method, so callers have to go by the result, not by the
        // record.
        WingPlanformDialog dialog(&record);
        result = dialog.RunModal();
    }
    if (result == 1 && persist)
        record.WriteSettings(path.Text());
    return result;
}
