// The Planar Area Properties dialog and its report.
#include "Dialogs/PlanarAreaPropertiesDialog.h"

#include "AcisGEI/AcisChecks.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Dialogs/InquiryMarkers.h"
#include "Dialogs/MeasureDialogs.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/Utf8Text.h"
#include "Model/EntityList.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFileDialog.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"

namespace {

// Builds a fixed-layout modal form, fills it when the opening event arrives, and on OK turns the
// ticked boxes into marker entities and a text file. The property record and the unit name are
// held as pointers from construction onwards, so both must outlive the dialog. The edit boxes only
// display: the OK step takes its numbers from the record again, not from the controls. Lengths in
// the record stay in the drawing's unit for display and report, and only the marker geometry is
// converted to inches.
constexpr int32_t kPerimeterField = 102;
constexpr int32_t kLengthUnitLabel = 103;
constexpr int32_t kAreaField = 104;
constexpr int32_t kAreaUnitLabel = 105;
// Base of a run of three ids, 107 to 109, for x, y and z. The labels around it use 106 and 110, so
// the run cannot grow without renumbering; the axis fields are packed the same way.
constexpr int32_t kAreaCentroidFields = 107;
constexpr int32_t kMomentFields = 111;
constexpr int32_t kMomentUnitLabel = 113;
constexpr int32_t kFirstAxisFields = 115;
constexpr int32_t kSecondAxisFields = 119;
constexpr int32_t kAreaReportBox = 122;
constexpr int32_t kCentroidPointBox = 123;
constexpr int32_t kAreaPrincipalAxesBox = 124;

// Columns are 83 units apart and 80 wide, which leaves a gap of 3. Column 1 at top 68, for
// example, gives left 198, right 278 and bottom 89.
IntRect Field(int column, int top) {
    const int left = 115 + 83 * column;
    return IntRect{left, top, left + 80, top + 21};
}

} // namespace

PlanarAreaPropertiesDialog::PlanarAreaPropertiesDialog(DrawingEntity* entity,
                                                       const PlanarAreaProperties* properties,
                                                       const String* unitName, int32_t a, int32_t b)
    : DialogBase(nullptr, NumberedText(2755).Text(), IntRect{0, 0, 531, 186}, kModal | ControlFlags(a), b,
                 u"Planar Area Properties"),
      mProperties(properties), mUnitName(unitName), mEntity(entity) {
    AddControl(new Label(this, -1, kRightAligned, IntRect{10, 13, 110, 26}, NumberedText(4651).Text()));
    // The 99.9999 texts stand only until OnOpen writes the values. The last argument is -1 for the
    // perimeter and centroid, which are lengths, and 0 for the other fields, the area included.
    AddControl(new EditBox(this, kPerimeterField, kReadOnly, u"99.9999", Field(0, 10), -1));
    AddControl(new Label(this, kLengthUnitLabel, 0, IntRect{198, 13, 278, 26}, NumberedText(2765).Text()));
    AddControl(new Label(this, -1, kRightAligned, IntRect{10, 42, 110, 55}, NumberedText(2756).Text()));
    AddControl(new EditBox(this, kAreaField, kReadOnly, u"99.9999", Field(0, 39), 0));
    AddControl(new Label(this, kAreaUnitLabel, 0, IntRect{198, 42, 278, 55}, NumberedText(2765).Text()));
    AddControl(new Label(this, 106, kRightAligned, IntRect{10, 71, 110, 84}, NumberedText(2757).Text()));
    for (int i = 0; i < 3; ++i)
        AddControl(new EditBox(this, kAreaCentroidFields + i, kReadOnly, u"99.9999", Field(i, 68), -1));
    // Moments of area and the axes' directions are no lengths: bound to no unit.
    AddControl(new Label(this, 110, kRightAligned, IntRect{10, 100, 110, 113}, NumberedText(2758).Text()));
    for (int i = 0; i < 2; ++i)
        AddControl(new EditBox(this, kMomentFields + i, kReadOnly, u"99.9999", Field(i, 97), 0));
    // Starts empty because the text depends on the unit's name, which OnOpen puts in.
    AddControl(new Label(this, kMomentUnitLabel, 0, IntRect{281, 100, 361, 113}, u""));
    AddControl(new Label(this, 114, kRightAligned, IntRect{10, 129, 110, 142}, NumberedText(2770).Text()));
    for (int i = 0; i < 3; ++i)
        AddControl(new EditBox(this, kFirstAxisFields + i, kReadOnly, u"99.9999", Field(i, 126), 0));
    AddControl(new Label(this, 118, kRightAligned, IntRect{10, 158, 110, 171}, NumberedText(2771).Text()));
    for (int i = 0; i < 3; ++i)
        AddControl(new EditBox(this, kSecondAxisFields + i, kReadOnly, u"99.9999", Field(i, 155), 0));
    AddControl(new Label(this, -1, 0, IntRect{391, 84, 521, 97}, NumberedText(2773).Text()));
    // The three check boxes are kept as members because the OK step reads their state; the edit
    // boxes are reached by id alone.
    mCentroidPointBox =
        new CheckBox(this, kCentroidPointBox, 0, NumberedText(2774).Text(), IntRect{401, 107, 521, 122});
    AddControl(mCentroidPointBox);
    mReportBox =
        new CheckBox(this, kAreaReportBox, 0, NumberedText(2775).Text(), IntRect{401, 130, 521, 145});
    AddControl(mReportBox);
    mPrincipalAxesBox =
        new CheckBox(this, kAreaPrincipalAxesBox, 0, NumberedText(4134).Text(), IntRect{401, 153, 521, 168});
    AddControl(mPrincipalAxesBox);
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{446, 10, 521, 33}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{446, 41, 521, 64}));
    FinishLayout(0x10000000, nullptr);
}

// Marks the two events it acts on as handled; anything else, a click on Cancel included, leaves
// the event untouched here.
void PlanarAreaPropertiesDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        OnOpen();
        event.handled = 1;
    } else if (id == kIdOk && event.reason == kEventButtonClick) {
        FormatPlanarAreaReport();
        event.handled = 1;
    }
}

void PlanarAreaPropertiesDialog::OnOpen() {
    // All three pointers are required. If one is null the user gets a message and the dialog ends
    // with 0 before any field is filled.
    if (!mProperties || !mUnitName || !mEntity) {
        MessageBox(1, NumberedText(4652).Text(), nullptr);
        EndModal(0);
        return;
    }
    const PlanarAreaProperties& p = *mProperties;
    // An id without a control is skipped, so removing a field from the layout does not break the
    // filling of the others.
    auto set = [this](int32_t id, double value) {
        if (DialogControl* field = FindControl(id))
            field->SetDouble(value, kDefaultFormat, kDefaultFormat, kDefaultFormat);
    };
    set(kPerimeterField, p.perimeter);
    set(kAreaField, p.area);
    // One index serves three vectors: with i = 2 the z components go to ids 109, 117 and 121.
    for (int i = 0; i < 3; ++i) {
        set(kAreaCentroidFields + i, p.centroid[i]);
        set(kFirstAxisFields + i, p.firstAxis[i]);
        set(kSecondAxisFields + i, p.secondAxis[i]);
    }
    set(kMomentFields, p.firstMoment);
    set(kMomentFields + 1, p.secondMoment);
    SetControlText(kLengthUnitLabel, mUnitName->Text());
    String text;
    // A unit named mm gives mm^2 for the area here and mm^4 for the moments below.
    text.Format(u"%s^2", mUnitName->Text());
    SetControlText(kAreaUnitLabel, text.Text());
    text.Format(u"%s^4", mUnitName->Text());
    SetControlText(kMomentUnitLabel, text.Text());
}

void PlanarAreaPropertiesDialog::FormatPlanarAreaReport() {
    if (!mProperties || !mUnitName || !mEntity) {
        EndModal(0);
        return;
    }
    const PlanarAreaProperties& p = *mProperties;
    // The marker entities are built in inches, so the centroid is converted here. The record
    // itself is left alone, because the report prints it in the drawing's unit.
    const Vec3 centroid{UnitToInches(p.centroid[0], -1), UnitToInches(p.centroid[1], -1),
                        UnitToInches(p.centroid[2], -1)};
    // The same flag goes through every marker call and decides whether EndUndo runs, which keeps
    // the point and both lines in one undo group. With no marker box ticked it stays false and no
    // group is ended.
    bool opened = false;
    if (mCentroidPointBox->IsChecked())
        AddInquiryMarker(new PointEntity(&centroid), opened, NumberedText(4653).Text());
    if (mPrincipalAxesBox->IsChecked()) {
        const double* axes[2] = {p.firstAxis, p.secondAxis};
        static const int kColors[2][3] = {{255, 0, 0}, {0, 0, 255}};
        for (int axis = 0; axis < 2; ++axis) {
            // The axis is a direction and is added without unit conversion: a centroid at (2, 3,
            // 0) with the axis (0, 1, 0) gives a line ending at (2, 4, 0), one inch long whatever
            // the drawing's unit.
            const Vec3 end{centroid.x + axes[axis][0], centroid.y + axes[axis][1],
                           centroid.z + axes[axis][2]};
            auto* line = new LineEntity(centroid, end);
            // The first axis is drawn red and the second blue, which tells them apart in the
            // drawing.
            line->SetColorRgb(kColors[axis][0], kColors[axis][1], kColors[axis][2]);
            AddInquiryMarker(line, opened, NumberedText(4653).Text());
        }
    }
    if (opened)
        EndUndo();

    DrawingFileName name;
    // The file dialog appears only when the report box is ticked. If it answers false the report
    // is skipped, but the markers already added stay and the dialog still ends with 1.
    if (mReportBox->IsChecked() && SYS_SaveFileDialog(kLogFormat, name)) {
        String path;
        name.GetFullPath(path);
        if (std::FILE* file = OpenDrawingFile(kLogFileType, kFileModeWrite, path.Text(), nullptr)) {
            const String& unit = *mUnitName;
            String entityName;
            mEntity->GetName(entityName);
            String lines[8];
            lines[0].Format(u"Properties for '%s'", entityName.Text());
            lines[1] = u"--------------------------------------";
            // The stored values are printed unconverted, so they agree with the unit name beside
            // them and with the fields on screen.
            lines[2].Format(u"Perimeter    %lf  %s ", p.perimeter, unit.Text());
            lines[3].Format(u"Area         %lf  %s^2 ", p.area, unit.Text());
            lines[4].Format(u"Centroid     %lf  %lf  %lf ", p.centroid[0], p.centroid[1], p.centroid[2]);
            lines[5].Format(u"Pr. Moments  %lf  %lf %s^4", p.firstMoment, p.secondMoment, unit.Text());
            lines[6].Format(u"Pr. X Axis   %lf  %lf  %lf ", p.firstAxis[0], p.firstAxis[1], p.firstAxis[2]);
            lines[7].Format(u"Pr. Y Axis   %lf  %lf  %lf ", p.secondAxis[0], p.secondAxis[1],
                            p.secondAxis[2]);
            // UTF-8 like the file's mark says, so that a name beyond Latin-1 survives.
            for (const String& line : lines)
                WriteUtf8Line(file, line, false);
            CloseDrawingFile(file, kLogFileType);
        }
    }
    EndModal(1);
}

// The dialog borrows both references, which is sound because it is a local and RunModal ends
// before this function returns. The modal result is dropped, so the caller cannot tell OK from
// Cancel.
void RunPlanarAreaPropertiesDialog(DrawingEntity* entity, const PlanarAreaProperties& converted,
                                   const String& unitName) {
    PlanarAreaPropertiesDialog dialog(entity, &converted, &unitName, 0, 1);
    SYS_SetCursorById(0);
    dialog.RunModal();
}
