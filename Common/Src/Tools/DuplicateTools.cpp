// The linear and polar duplicates: the copies' placement, the tools and their dialogs.
#include "Tools/DuplicateTools.h"

#include "Drafting/BomDialog.h"
#include "Foundation/DynArray.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Model/TransformedCopy.h"
#include "Platform/SysDialogWindows.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/ToolTable.h"
#include "Solids/SolidHistory.h"
#include "Tools/TransformEngine.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogPickStep.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"

#include <cmath>

namespace {

// Section names in the settings file, shared by the code that reads on opening and the code that
// writes on OK. Changing either name leaves previously saved values unread, and the dialog falls
// back to its defaults.
const char16_t* const kLinearSection = u"Linear Duplicate";
const char16_t* const kPolarSection = u"Polar Duplicate";

// Control ids of the linear dialog. Its constructor also uses the bare numbers 101, 102, 104, 106,
// 108, 112, 113 and 115 for groups and labels, so a new id must avoid those as well.
enum : int32_t {
    kColumnCount = 103,
    kColumnX = 105,
    kColumnY = 107,
    kColumnZ = 109,
    kColumnTotal = 110,
    kColumnEach = 111,
    kRowCount = 114,
    kRowSpacing = 116,
    kRowX = 117,
    kRowY = 118,
    kRowZ = 119,
    kRowTotal = 120,
    kRowEach = 121,
    kInstanceBox = 122,
};

// Control ids of the polar dialog. They overlap the linear ones (110 is a radio button there and a
// check box here), so an id has meaning only together with its dialog. The constructor also takes
// 101, 102, 104, 106, 108, 117 and 118 directly.
enum : int32_t {
    kPolarCount = 103,
    kCentreX = 105,
    kCentreY = 107,
    kCentreZ = 109,
    kKeepOrientation = 110,
    kReferenceLabelX = 111,
    kReferenceX = 112,
    kReferenceLabelY = 113,
    kReferenceY = 114,
    kReferenceLabelZ = 115,
    kReferenceZ = 116,
    kRotateAngleField = 119,
    kAngleTotal = 120,
    kAngleEach = 121,
    kAssocBox = 122,
};

// Gives v's direction the signed length asked for; v's own length drops out. A negative length
// turns the vector round: (0, 3, 0) with -2 becomes (0, -2, 0), which the row step relies on.
Vec3 Scaled(const Vec3& v, double length) {
    const Vec3 u = UnitOrSame(v);
    return Vec3{u.x * length, u.y * length, u.z * length};
}

// The three axes of the current coordinate system, or the world axes when none is set. The
// defaults are written first, so the caller gets a full frame on either path.
void WorkFrame(Vec3& x, Vec3& y, Vec3& z) {
    x = Vec3{1, 0, 0};
    y = Vec3{0, 1, 0};
    z = Vec3{0, 0, 1};
    if (!gCurrentCoordSystem)
        return;
    gCurrentCoordSystem->GetXAxis(x);
    gCurrentCoordSystem->GetYAxis(y);
    gCurrentCoordSystem->GetZAxis(z);
}

// Looks at the first selected entity alone, so in a mixed selection the order decides. No first
// entity counts as not solid. Both dialogs use this to show or hide their associative copy box.
bool FirstSelectedIsSolid() {
    DynArray selected;
    CollectSelectedEntities(true, &selected);
    auto* first = static_cast<DrawingEntity*>(selected.At(0));
    return first && first->attributes.kind == kSolidKind;
}

// The cast is unchecked: the id must belong to a check box. Direct callers also use the result
// without a null test, so the control must already have been added.
CheckBox* Box(DialogBase& dialog, int32_t id) {
    return static_cast<CheckBox*>(dialog.FindControl(id));
}

RadioButton* Radio(DialogBase& dialog, int32_t id) {
    return static_cast<RadioButton*>(dialog.FindControl(id));
}

// Serves both button types. The dynamic cast picks out radio buttons, and whatever else is found
// is taken for a check box, so other control types must not be passed. An id with no control reads
// as unchecked.
bool Checked(DialogBase& dialog, int32_t id) {
    if (auto* radio = dynamic_cast<RadioButton*>(dialog.FindControl(id)))
        return radio->IsChecked();
    CheckBox* box = Box(dialog, id);
    return box && box->IsChecked();
}

// Accepts digits only, after trimming, so "-3", "2.5" and an empty field are refused. On failure
// *out is left untouched; callers preset it to 0, which lets an unreadable count act as zero, or
// keep their previous value.
bool ReadWhole(DialogBase& dialog, int32_t id, uint32_t* out) {
    String text;
    if (!dialog.GetControlText(id, text))
        return false;
    text.Trim();
    if (text.IsEmpty())
        return false;
    for (const char16_t* c = text.Text(); *c; ++c)
        if (*c < u'0' || *c > u'9')
            return false;
    *out = static_cast<uint32_t>(text.ToDouble());
    return true;
}

// The cast makes the argument match %lu, since uint32_t need not be unsigned long on a given
// platform.
String WholeText(uint32_t value) {
    String text;
    text.Format(u"%lu", static_cast<unsigned long>(value));
    return text;
}

bool ReadNumber(DialogBase& dialog, int32_t id, double* out) {
    return dialog.GetControlDouble(id, out);
}

// Lengths are held in inches and shown in the drawing's unit. The Accept methods convert the other
// way, so a length must pass through here exactly once on its way to a field.
void ShowLength(DialogBase& dialog, int32_t id, double inches) {
    dialog.SetControlDouble(id, InchesToUnit(inches, -1), kDefaultFormat, kDefaultFormat, kDefaultFormat);
}

// Shows the value as it is. The angle goes through here, because a length conversion would change
// it.
void ShowNumber(DialogBase& dialog, int32_t id, double value) {
    dialog.SetControlDouble(id, value, kDefaultFormat, kDefaultFormat, kDefaultFormat);
}

void AddLabel(DialogBase& dialog, int32_t id, uint32_t text, const IntRect& rect) {
    dialog.AddControl(new Label(&dialog, id, 0, rect, NumberedText(text).Text()));
}

// The system group box is created first, as a child of the dialog's window, and then wrapped as a
// control. The window must therefore exist already, which both constructors check before they add
// anything.
void AddGroup(DialogBase& dialog, int32_t id, uint32_t text, const IntRect& rect) {
    dialog.AddControl(
        new DialogControl(&dialog, kKindGroupBox, id, kStyleContainer,
                          SYS_CreateGroupBox(dialog.Window(), id, rect, NumberedText(text).Text(), 0)));
}

void AddNumber(DialogBase& dialog, int32_t id, const IntRect& rect) {
    dialog.AddControl(new NumberEdit(&dialog, id, 0, 0.0, rect, -1));
}

// OK is 75 wide and Cancel starts 99 to the right of it. With okLeft 55 they cover 55 to 130 and
// 154 to 228, which centres the pair in the 284 wide dialogs.
void AddButtons(DialogBase& dialog, int32_t okLeft, int32_t top) {
    dialog.AddControl(new PushButton(&dialog, kIdOk, kDefaultButton, NumberedText(StringNo(128)).Text(),
                                     IntRect{okLeft, top, okLeft + 75, top + 23}));
    dialog.AddControl(new PushButton(&dialog, kIdCancel, 0, NumberedText(StringNo(129)).Text(),
                                     IntRect{okLeft + 99, top, okLeft + 173, top + 23}));
}

// A selection to work on: the current one, else one made now; false when none was made.
bool SelectionFor(uint32_t prompt) {
    // Asks again until something is selected, so an empty pick does not end the command. A nonzero
    // gCommandState, or having no selection object, is what breaks the loop.
    while (CountSelectedEntities(0) < 1) {
        if (gCommandState || !gSelection)
            return false;
        ShowPrompt(1, 0, NumberedText(prompt));
        SelectRequest request = gSelection->defaultRequest;
        gSelection->SelectCandidates(request, 0);
    }
    return !gCommandState;
}

// Puts a finished copy into the drawing, carries over the source's solid properties and parts list
// records, and moves the selection from source to copy. The polar duplicate calls it for copies
// that keep their orientation; the other paths leave this work to the transform functions.
void AddCopy(DrawingEntity* source, DrawingEntity* copy) {
    copy->RecordUndo(4, 1);
    if (gDrawing)
        gDrawing->AddEntity(copy);
    const int32_t everything = 15;
    CopyResultSolidProperties(source, copy, &everything);
    CopyBomRecords(source, copy, nullptr);
    if (gSelection) {
        gSelection->DeselectEntity(source, 1, true, true);
        gSelection->SelectEntity(copy, false, 1, true);
    }
    // The flags are set directly as well, so they hold even without a selection object. This comes
    // before Display, so the copy is drawn in its selected state.
    source->attributes.selected = 0;
    copy->attributes.selected = 1;
    copy->Display(1);
}

// Lives as long as the program, so a second run starts from the values of the last one. The dialog
// edits it through a reference.
LinearDuplicateParams gLinearParams;
bool gLinearFirstUse = true;

} // namespace

// The row step supplies a length and a side, not a direction: rows are forced perpendicular to the
// columns. With columns along (1, 0, 0), normal (0, 0, 1) and row step (3, 4, 0), the rows advance
// by (0, 5, 0). A zero count of rows or columns gives an empty list.
std::vector<Vec3> LinearDuplicateOffsets(const LinearDuplicateParams& params, const Vec3& workZ) {
    std::vector<Vec3> offsets;
    const Vec3 e = UnitOrSame(params.columnStep);
    const Vec3 z = UnitOrSame(workZ);
    // The normal crossed with the column direction lies in the work plane at a right angle to the
    // columns. It vanishes when the column step is zero or runs along the normal; the row step's
    // own direction is then used.
    Vec3 q = Cross(z, e);
    if (q.Length() == 0)
        q = params.rowStep;
    q = UnitOrSame(q);
    const double columnLength = params.columnStep.Length();
    double rowLength = params.rowStep.Length();
    const Vec3 rowUnit = UnitOrSame(params.rowStep);
    // The cross product has a fixed side, so a row step pointing the other way is honoured by a
    // negative length. For q = (0, 1, 0) and row step (0, -2, 0) the dot product is -1 and the
    // length becomes -2.
    if (rowUnit.x * q.x + rowUnit.y * q.y + rowUnit.z * q.z < 0)
        rowLength = -rowLength;
    for (uint32_t r = 0; r < params.rows; ++r) {
        const Vec3 rowOffset{q.x * r * rowLength, q.y * r * rowLength, q.z * r * rowLength};
        for (uint32_t c = 0; c < params.columns; ++c) {
            // Row 0, column 0 is the source itself. Three columns by two rows therefore give 5
            // offsets: with steps of 2 these are (2, 0), (4, 0), (0, 2), (2, 2) and (4, 2) in the
            // plane.
            if (r == 0 && c == 0)
                continue;
            offsets.push_back(Vec3{e.x * c * columnLength + rowOffset.x, e.y * c * columnLength + rowOffset.y,
                                   e.z * c * columnLength + rowOffset.z});
        }
    }
    return offsets;
}

// Every offset is measured from the source's place, not from the previous copy. The batch calls
// and the undo calls are pairs around the loop, so an early return added between them would leave
// both open.
void ApplyLinearDuplicate(DynArray* targets, const LinearDuplicateParams& params, const Vec3& workZ) {
    const std::vector<Vec3> offsets = LinearDuplicateOffsets(params, workZ);
    BatchSelectionUpdate(1);
    BeginUndo(NumberedText(StringNo(966)).Text());
    if (gSelection)
        gSelection->DeselectAll(true);
    bool first = true;
    for (const Vec3& offset : offsets) {
        // The last argument is 1 for the first offset alone. Passing it again later would treat
        // each offset as the start of a new result.
        DuplicateTargets(targets, TranslationTransform(offset), params.instanceCopies, first ? 1 : 0);
        first = false;
    }
    EndUndo();
    BatchSelectionUpdate(2);
}

// count includes the source, so a total of 90 over 4 items has 3 gaps of 30. For 360 over 10 items
// the gaps number 10, giving 36. The count > 1 test also keeps count - 1 from being zero; a single
// item gets the angle unchanged.
double PolarStepAngle(uint32_t count, double angle, bool angleAsTotal) {
    if (angleAsTotal && count > 1) {
        // A full circle would put the last item back on the source.
        if (std::fabs(angle) == 360.0)
            return angle / count;
        return angle / (count - 1);
    }
    return angle;
}

// Values inside the range pass unchanged and the sign is kept, so -500 becomes -360 and the
// direction of the turn survives.
double LimitPolarAngle(double angle) {
    return angle > 360.0 ? 360.0 : angle < -360.0 ? -360.0 : angle;
}

// Rotating copies go through TransformTargets, which can fail and stop the loop. Copies that keep
// their orientation are made here one entity at a time, and an entity that yields no copy is
// passed over without counting as a failure.
bool ApplyPolarDuplicate(const PolarDuplicateParams& params, const Vec3& axis) {
    const double step = PolarStepAngle(params.count, params.angle, params.angleAsTotal != 0);
    BatchSelectionUpdate(1);
    CollectTransformTargets();
    DynArray targets(*gXformTargets);
    BeginUndo(NumberedText(StringNo(980)).Text());
    bool failed = false;
    // Starts at 1 because item 0 is the source: a count of 10 makes 9 sets of copies.
    for (uint32_t i = 1; i < params.count && !failed; ++i) {
        Transform rotation;
        // Each rotation is built from the whole angle i * step rather than by adding to the last
        // one, so rounding does not build up round the circle.
        MakeRotationAboutLine(params.centre, axis, i * step, rotation);
        if (params.rotateCopies) {
            failed = !TransformTargets(&targets, rotation, 1, nullptr, params.instanceCopies, nullptr);
            continue;
        }
        Vec3 moved;
        // Only the reference point is rotated; its displacement then moves the entities without
        // turning them. With centre (0, 0, 0), axis z, reference (1, 0, 0) and a half turn, the
        // point lands on (-1, 0, 0) and the shift is (-2, 0, 0). One shift serves all targets, so
        // their mutual arrangement is kept.
        TransformPoint(moved, params.reference, rotation);
        const Transform shift = TranslationTransform(moved - params.reference);
        for (int t = 0; t < targets.GetCount(); ++t) {
            auto* entity = static_cast<DrawingEntity*>(targets.At(t));
            if (!entity)
                continue;
            DrawingEntity* copy = nullptr;
            // Associative copies exist here for solids alone; other kinds in the same selection
            // get a plain duplicate even with the option on.
            if (params.instanceCopies && entity->attributes.kind == kSolidKind)
                MakeTransformedCopyOf(entity, copy, shift);
            else
                copy = entity->Duplicate(&shift);
            if (copy)
                AddCopy(entity, copy);
        }
    }
    EndUndo();
    BatchSelectionUpdate(2);
    // The group must be closed before it can be undone as a unit, so this follows EndUndo. It
    // takes back the copies made by the steps before the failing one.
    if (failed && gUndoList)
        gUndoList->Undo(1, 2);
    return !failed;
}

// --- Linear Duplicate dialog ---

LinearDuplicateDialog::LinearDuplicateDialog(LinearDuplicateParams& params)
    : DialogBase(nullptr, NumberedText(StringNo(2740)).Text(), IntRect{0, 0, 284, 265}, kModal, 0,
                 u"Linear Duplicate"),
      params_(params) {
    // Without a window there is nothing to put controls on. The pick steps then stay null, which
    // the destructor's deletes accept.
    if (!Window())
        return;
    AddGroup(*this, 101, StringNo(2741), IntRect{5, 1, 278, 131});
    AddLabel(*this, 102, StringNo(2742), IntRect{11, 29, 101, 42});
    AddControl(new EditBox(this, kColumnCount, 0, u"", IntRect{109, 24, 154, 46}, -1));
    AddLabel(*this, 104, StringNo(2743), IntRect{37, 56, 101, 69});
    AddNumber(*this, kColumnX, IntRect{109, 53, 173, 76});
    AddLabel(*this, 106, StringNo(2163), IntRect{37, 81, 101, 93});
    AddNumber(*this, kColumnY, IntRect{109, 77, 173, 100});
    AddLabel(*this, 108, StringNo(2547), IntRect{37, 105, 101, 118});
    AddNumber(*this, kColumnZ, IntRect{109, 102, 173, 124});
    AddControl(new RadioButton(this, kColumnTotal, 0, NumberedText(StringNo(2744)).Text(),
                               IntRect{181, 50, 269, 66}));
    AddControl(new RadioButton(this, kColumnEach, 0, NumberedText(StringNo(2745)).Text(),
                               IntRect{181, 66, 269, 82}));
    AddGroup(*this, 112, StringNo(2746), IntRect{5, 136, 278, 209});
    AddLabel(*this, 113, StringNo(2747), IntRect{11, 153, 101, 166});
    AddControl(new EditBox(this, kRowCount, 0, u"", IntRect{109, 149, 154, 171}, -1));
    AddLabel(*this, 115, StringNo(2748), IntRect{37, 181, 101, 194});
    AddNumber(*this, kRowSpacing, IntRect{109, 178, 173, 200});
    AddControl(new RadioButton(this, kRowTotal, 0, NumberedText(StringNo(2749)).Text(),
                               IntRect{181, 173, 269, 189}));
    AddControl(
        new RadioButton(this, kRowEach, 0, NumberedText(StringNo(2750)).Text(), IntRect{181, 189, 269, 205}));
    AddControl(
        new CheckBox(this, kInstanceBox, 0, NumberedText(StringNo(2751)).Text(), IntRect{80, 213, 213, 230}));
    // These three hold the row direction for the pick step and are not meant to be seen. Their
    // rectangles lie over the column count and offset fields, so the opening event has to hide
    // them.
    AddNumber(*this, kRowX, IntRect{109, 34, 154, 56});
    AddNumber(*this, kRowY, IntRect{109, 56, 154, 79});
    AddNumber(*this, kRowZ, IntRect{109, 81, 154, 103});
    AddButtons(*this, 55, 236);
    // A pick step is tied to its fields by id, each with its label. The row step uses the spacing
    // field with its label and passes 0 for the labels of the hidden direction fields.
    columnStep = new DistancePickStep(this, 1, 0, 0, 0, 104, kColumnX, 106, kColumnY, 108, kColumnZ);
    rowStep = new DistancePickStep(this, 1, 0, 115, kRowSpacing, 0, kRowX, 0, kRowY, 0, kRowZ);
    AddPickStep(columnStep, false);
    AddPickStep(rowStep, false);
    FinishLayout(0x10000000, nullptr);
}

LinearDuplicateDialog::~LinearDuplicateDialog() {
    // The steps belong to the dialog's life but not to its control list.
    mPickSteps.clear();
    // The base destructor runs after this body, so its list and current step must no longer refer
    // to the steps deleted below.
    mCurrentStep = nullptr;
    delete columnStep;
    delete rowStep;
}

// The array needs at least one copy: 1 by 3 is accepted, 1 by 1 is not. The offset and spacing
// fields must hold numbers even when a count of 1 has switched them off. The hidden row direction
// is not checked.
bool LinearDuplicateDialog::InputValid() {
    uint32_t columns = 0, rows = 0;
    double value = 0;
    if (!ReadWhole(*this, kColumnCount, &columns) || !ReadWhole(*this, kRowCount, &rows))
        return false;
    if (columns == 0 || rows == 0 || (columns < 2 && rows < 2))
        return false;
    for (int32_t id : {kColumnX, kColumnY, kColumnZ, kRowSpacing})
        if (!ReadNumber(*this, id, &value))
            return false;
    return true;
}

// Runs on opening and on each text change. A count that cannot be read stays 0 here, which
// switches off its fields, its pick step and, through InputValid, the OK button.
void LinearDuplicateDialog::UpdateEnabling() {
    uint32_t columns = 0, rows = 0;
    ReadWhole(*this, kColumnCount, &columns);
    ReadWhole(*this, kRowCount, &rows);
    const int32_t columnControls[] = {104, kColumnX, 106, kColumnY, 108, kColumnZ, kColumnTotal, kColumnEach};
    for (int32_t id : columnControls)
        EnableControl(id, columns > 1);
    const int32_t rowControls[] = {115, kRowSpacing, kRowTotal, kRowEach};
    for (int32_t id : rowControls)
        EnableControl(id, rows > 1);
    // The turn passes over the pick of fields that are off. The current step stays: taking it away
    // would move the focus out of the count field being typed into.
    if (columnStep && rowStep) {
        columnStep->enabled = columns > 1;
        rowStep->enabled = rows > 1;
    }
    EnableControl(kIdOk, InputValid());
}

// Turns the fields into steps between neighbours, in inches. False means the columns leave the
// work plane; params_ and the settings file are written after that test, so a refused entry
// changes neither and the dialog stays open.
bool LinearDuplicateDialog::Accept() {
    uint32_t columns = 0, rows = 0;
    ReadWhole(*this, kColumnCount, &columns);
    ReadWhole(*this, kRowCount, &rows);
    Vec3 column;
    ReadNumber(*this, kColumnX, &column.x);
    ReadNumber(*this, kColumnY, &column.y);
    ReadNumber(*this, kColumnZ, &column.z);
    PointUnitToInches(column, column, -1);
    const bool columnTotal = Checked(*this, kColumnTotal);
    // A total covers the gaps, not the items: 8 over 5 columns is 2 per step. A single column has
    // no gap, and the test avoids dividing by zero.
    if (columnTotal && columns > 1)
        column = Scaled(column, column.Length() / (columns - 1));
    Vec3 rowVector;
    // The direction is left in drawing units, since Scaled below discards its length and takes the
    // size from the spacing.
    ReadNumber(*this, kRowX, &rowVector.x);
    ReadNumber(*this, kRowY, &rowVector.y);
    ReadNumber(*this, kRowZ, &rowVector.z);
    double spacing = 0;
    ReadNumber(*this, kRowSpacing, &spacing);
    // The sign of the spacing is kept through the conversion and the division. It turns the row
    // direction round in Scaled and is saved on its own further down.
    spacing = UnitToInches(spacing, -1);
    const bool rowTotal = Checked(*this, kRowTotal);
    if (rowTotal && rows > 1)
        spacing /= (rows - 1);
    const Vec3 rowStep = Scaled(rowVector, spacing);

    // The columns must run in the work plane.
    Vec3 x, y, z;
    WorkFrame(x, y, z);
    const Vec3 d = UnitOrSame(column);
    // A direction in the plane gives a cross product along the normal. For x = (1, 0, 0) and
    // normal (0, 0, 1), d = (0.6, 0.8, 0) gives (0, 0, 0.8) and passes, while d = (0.6, 0, 0.8)
    // gives (0, -0.8, 0) and is refused. Columns along x give no product, so y takes its place.
    Vec3 c = Cross(x, d);
    bool inPlane = true;
    if (c.Length() <= 1e-14)
        c = Cross(y, d);
    if (c.Length() > 1e-14) {
        c = UnitOrSame(c);
        // The absolute value accepts a normal on either side, as columns may run either way along
        // an axis.
        inPlane = 1 - std::fabs(c.x * z.x + c.y * z.y + c.z * z.z) <= 1e-14;
    }
    if (!inPlane) {
        ShowMessageBox(1, NumberedText(StringNo(2996)), NumberedText(StringNo(2388)));
        return false;
    }
    params_.columns = columns;
    params_.columnStep = column;
    params_.rows = rows;
    params_.rowStep = rowStep;
    params_.instanceCopies = Checked(*this, kInstanceBox) ? 1 : 0;
    const String& file = GetSettingsFile();
    IniPutULong(kLinearSection, u"NumCols", columns, file.Text());
    // The step is saved, not the total that may have been typed. The opening event multiplies it
    // up again according to the saved flag and count.
    IniPutPoint(kLinearSection, u"DeltaCol", column.x, column.y, column.z, file.Text());
    IniPutBool(kLinearSection, u"ColOffsetAsTotal", columnTotal, file.Text());
    IniPutULong(kLinearSection, u"NumRows", rows, file.Text());
    IniPutPoint(kLinearSection, u"DeltaRow", rowStep.x, rowStep.y, rowStep.z, file.Text());
    IniPutBool(kLinearSection, u"RowSpaceAsTotal", rowTotal, file.Text());
    // The sign needs its own entry because the opening event gets the spacing back as the length
    // of DeltaRow, which cannot be negative.
    IniPutBool(kLinearSection, u"RowSpaceIsNeg", spacing < 0, file.Text());
    return true;
}

// The opening event fills the fields from the settings file, with the values in params_ as the
// starting steps. Later events keep the enabling current, close the dialog or choose the pick
// step.
void LinearDuplicateDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        const String& file = GetSettingsFile();
        const bool columnTotal = IniGetBool(kLinearSection, u"ColOffsetAsTotal", 1, file.Text());
        const uint32_t columns = IniGetULong(kLinearSection, u"NumCols", 5, nullptr, file.Text());
        Vec3 column = params_.columnStep;
        IniGetPoint(kLinearSection, u"DeltaCol", &column.x, &column.y, &column.z, file.Text());
        // Reverses the division in Accept: a saved step of 2 with 5 columns is shown as a total of
        // 8.
        if (columnTotal && columns > 1)
            column = Vec3{column.x * (columns - 1), column.y * (columns - 1), column.z * (columns - 1)};
        SetControlText(kColumnCount, WholeText(columns).Text());
        ShowLength(*this, kColumnX, column.x);
        ShowLength(*this, kColumnY, column.y);
        ShowLength(*this, kColumnZ, column.z);
        Radio(*this, kColumnTotal)->SetCheck(columnTotal);
        Radio(*this, kColumnEach)->SetCheck(!columnTotal);

        const bool rowTotal = IniGetBool(kLinearSection, u"RowSpaceAsTotal", 1, file.Text());
        const bool rowNegative = IniGetBool(kLinearSection, u"RowSpaceIsNeg", 0, file.Text());
        const uint32_t rows = IniGetULong(kLinearSection, u"NumRows", 3, nullptr, file.Text());
        Vec3 row = params_.rowStep;
        IniGetPoint(kLinearSection, u"DeltaRow", &row.x, &row.y, &row.z, file.Text());
        if (rowTotal && rows > 1)
            row = Vec3{row.x * (rows - 1), row.y * (rows - 1), row.z * (rows - 1)};
        SetControlText(kRowCount, WholeText(rows).Text());
        const double rowLength = row.Length();
        // Undoes the sign handling of Accept. A saved step of (0, -2, 0) with the negative flag
        // and 3 rows as a total shows -4 as spacing and (0, 4, 0) as direction; Accept turns that
        // back into -4 / 2 = -2 along +y, again (0, -2, 0).
        ShowLength(*this, kRowSpacing, rowNegative ? -rowLength : rowLength);
        if (rowNegative)
            row = Vec3{-row.x, -row.y, -row.z};
        ShowLength(*this, kRowX, row.x);
        ShowLength(*this, kRowY, row.y);
        ShowLength(*this, kRowZ, row.z);
        HideControl(kRowX);
        HideControl(kRowY);
        HideControl(kRowZ);
        Radio(*this, kRowTotal)->SetCheck(rowTotal);
        Radio(*this, kRowEach)->SetCheck(!rowTotal);
        const bool solid = FirstSelectedIsSolid();
        // This choice is kept in params_ and not in the settings file. For a selection that does
        // not start with a solid the box is cleared and hidden, so OK then stores 0.
        Box(*this, kInstanceBox)->SetCheck(solid && params_.instanceCopies);
        ShowControl(kInstanceBox, solid);
        UpdateEnabling();
        event.handled = 1;
        return;
    }
    if (event.reason == kEventTextChange) {
        UpdateEnabling();
        return;
    }
    if (event.reason != kEventButtonClick)
        return;
    if (id == kIdOk) {
        // EndModal is tied to success, so after the work plane message the user returns to the
        // open dialog with the entries intact.
        if (Accept())
            EndModal(1);
        event.handled = 1;
    } else if (id == kIdCancel) {
        EndModal(0);
        event.handled = 1;
    } else if (id == kInstanceBox) {
        params_.instanceCopies = Checked(*this, kInstanceBox) ? 1 : 0;
    } else if ((id == kColumnTotal || id == kColumnEach) && columnStep->enabled) {
        SetCurrentPickStep(columnStep);
    } else if ((id == kRowTotal || id == kRowEach) && rowStep->enabled) {
        SetCurrentPickStep(rowStep);
    }
}

// --- Polar Duplicate dialog ---

PolarDuplicateDialog::PolarDuplicateDialog()
    : DialogBase(nullptr, NumberedText(StringNo(2579)).Text(), IntRect{0, 0, 284, 236}, kModal, 0,
                 u"Polar Duplicate") {
    // As in the linear dialog, a missing window leaves the pick steps null.
    if (!Window())
        return;
    AddGroup(*this, 101, StringNo(2580), IntRect{5, 1, 278, 126});
    AddLabel(*this, 102, StringNo(2581), IntRect{8, 22, 68, 35});
    AddControl(new EditBox(this, kPolarCount, 0, u"", IntRect{76, 17, 121, 40}, -1));
    AddLabel(*this, 104, StringNo(2582), IntRect{8, 51, 68, 64});
    AddNumber(*this, kCentreX, IntRect{76, 48, 140, 71});
    AddLabel(*this, 106, StringNo(2163), IntRect{8, 76, 68, 89});
    AddNumber(*this, kCentreY, IntRect{76, 72, 140, 95});
    AddLabel(*this, 108, StringNo(2547), IntRect{8, 100, 68, 113});
    AddNumber(*this, kCentreZ, IntRect{76, 97, 140, 119});
    AddControl(new CheckBox(this, kKeepOrientation, 0, NumberedText(StringNo(2587)).Text(),
                            IntRect{152, 21, 275, 37}));
    AddLabel(*this, kReferenceLabelX, StringNo(2583), IntRect{152, 51, 198, 64});
    AddNumber(*this, kReferenceX, IntRect{206, 48, 270, 71});
    AddLabel(*this, kReferenceLabelY, StringNo(2163), IntRect{152, 76, 198, 89});
    AddNumber(*this, kReferenceY, IntRect{206, 72, 270, 95});
    AddLabel(*this, kReferenceLabelZ, StringNo(2547), IntRect{152, 100, 198, 113});
    AddNumber(*this, kReferenceZ, IntRect{206, 97, 270, 119});
    AddGroup(*this, 117, StringNo(2229), IntRect{5, 129, 278, 178});
    AddLabel(*this, 118, StringNo(2160), IntRect{8, 149, 68, 162});
    AddControl(new NumberEdit(this, kRotateAngleField, 0, 0.0, IntRect{76, 145, 158, 168}, 0));
    AddControl(new RadioButton(this, kAngleTotal, 0, NumberedText(StringNo(2584)).Text(),
                               IntRect{170, 140, 269, 157}));
    AddControl(new RadioButton(this, kAngleEach, 0, NumberedText(StringNo(2585)).Text(),
                               IntRect{170, 157, 269, 173}));
    AddControl(
        new CheckBox(this, kAssocBox, 0, NumberedText(StringNo(2586)).Text(), IntRect{80, 183, 213, 199}));
    AddButtons(*this, 55, 207);
    centreStep = new PointPickStep(this, 1, 0, 104, kCentreX, 106, kCentreY, 108, kCentreZ);
    // Uses the same label and field pairs as UpdateReferenceControls, which must switch the fields
    // and this step together.
    referenceStep = new PointPickStep(this, 1, 0, kReferenceLabelX, kReferenceX, kReferenceLabelY,
                                      kReferenceY, kReferenceLabelZ, kReferenceZ);
    angleStep = new AnglePickStep(this, 1, 0, 118, kRotateAngleField, 0, 0, String());
    AddPickStep(centreStep, false);
    AddPickStep(referenceStep, false);
    AddPickStep(angleStep, false);
    FinishLayout(0x10000000, nullptr);
}

PolarDuplicateDialog::~PolarDuplicateDialog() {
    // The steps belong to the dialog's life but not to its control list.
    mPickSteps.clear();
    // Cleared before the deletes for the sake of the base destructor, which still runs after this
    // body.
    mCurrentStep = nullptr;
    delete centreStep;
    delete referenceStep;
    delete angleStep;
}

// Works from params, not from the fields, so it is as current as the event handlers have made
// params.
double PolarDuplicateDialog::GetStepAngle() const {
    return PolarStepAngle(params.count, params.angle, params.angleAsTotal != 0);
}

// A count of 1 would add nothing to the source, so 2 is the least. The reference point is required
// only while copies keep their orientation; that is read from params.rotateCopies, which must be
// brought up to date before this is called.
bool PolarDuplicateDialog::InputValid() {
    uint32_t count = 0;
    double value = 0;
    if (!ReadWhole(*this, kPolarCount, &count) || count <= 1)
        return false;
    for (int32_t id : {kCentreX, kCentreY, kCentreZ, kRotateAngleField})
        if (!ReadNumber(*this, id, &value))
            return false;
    if (params.rotateCopies)
        return true;
    for (int32_t id : {kReferenceX, kReferenceY, kReferenceZ})
        if (!ReadNumber(*this, id, &value))
            return false;
    return true;
}

// The reference point matters only without rotation, so its fields, labels and pick step follow
// that flag. OK is judged again at the end, because the same flag decides which fields InputValid
// demands.
void PolarDuplicateDialog::UpdateReferenceControls() {
    for (int32_t id :
         {kReferenceLabelX, kReferenceX, kReferenceLabelY, kReferenceY, kReferenceLabelZ, kReferenceZ})
        EnableControl(id, params.rotateCopies == 0);
    if (referenceStep)
        referenceStep->enabled = params.rotateCopies == 0;
    EnableControl(kIdOk, InputValid());
}

// Has no way to refuse; it relies on OK being enabled only while InputValid holds. It fills params
// for the tool to use after the dialog closes and saves the same values.
void PolarDuplicateDialog::Accept() {
    ReadWhole(*this, kPolarCount, &params.count);
    Vec3 centre;
    ReadNumber(*this, kCentreX, &centre.x);
    ReadNumber(*this, kCentreY, &centre.y);
    ReadNumber(*this, kCentreZ, &centre.z);
    PointUnitToInches(params.centre, centre, -1);
    // The box asks to keep the orientation while the parameter says to rotate, so the value is
    // inverted here, on opening and in the click handler.
    params.rotateCopies = Checked(*this, kKeepOrientation) ? 0 : 1;
    // With rotation on, the reference fields are off and the earlier reference stays in params; it
    // is still saved below and so is there when the option changes.
    if (!params.rotateCopies) {
        Vec3 reference;
        ReadNumber(*this, kReferenceX, &reference.x);
        ReadNumber(*this, kReferenceY, &reference.y);
        ReadNumber(*this, kReferenceZ, &reference.z);
        PointUnitToInches(params.reference, reference, -1);
    }
    double angle = 0;
    ReadNumber(*this, kRotateAngleField, &angle);
    // Limited before it is saved and used, so a typed 400 is stored as 360.
    params.angle = LimitPolarAngle(angle);
    params.angleAsTotal = Checked(*this, kAngleTotal) ? 1 : 0;
    params.instanceCopies = Checked(*this, kAssocBox) ? 1 : 0;
    const String& file = GetSettingsFile();
    IniPutULong(kPolarSection, u"NumCopies", params.count, file.Text());
    IniPutPoint(kPolarSection, u"RotCenter", params.centre.x, params.centre.y, params.centre.z, file.Text());
    IniPutBool(kPolarSection, u"RotateDups", params.rotateCopies != 0, file.Text());
    IniPutPoint(kPolarSection, u"RotRef", params.reference.x, params.reference.y, params.reference.z,
                file.Text());
    IniPutReal(kPolarSection, u"Angle", params.angle, file.Text());
    IniPutBool(kPolarSection, u"AngleAsTotal", params.angleAsTotal != 0, file.Text());
    IniPutBool(kPolarSection, u"AssocDups", params.instanceCopies != 0, file.Text());
}

// The opening event loads params from the settings file and shows them. Afterwards the count, the
// check boxes and the radio buttons write to params as they change, while the typed centre,
// reference and angle wait for Accept.
void PolarDuplicateDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        const String& file = GetSettingsFile();
        const int16_t unit = GetDrawingUnit();
        // One inch up, or a round metric length close to it.
        const double referenceHeight = unit == kUnitMillimetre   ? 10 / 25.4
                                       : unit == kUnitCentimetre ? 1 / 2.54
                                                                 : 1;
        params.count = IniGetULong(kPolarSection, u"NumCopies", 10, nullptr, file.Text());
        params.centre = Vec3{0, 0, 0};
        IniGetPoint(kPolarSection, u"RotCenter", &params.centre.x, &params.centre.y, &params.centre.z,
                    file.Text());
        params.rotateCopies = IniGetBool(kPolarSection, u"RotateDups", 1, file.Text()) ? 1 : 0;
        params.reference = Vec3{0, 0, referenceHeight};
        IniGetPoint(kPolarSection, u"RotRef", &params.reference.x, &params.reference.y, &params.reference.z,
                    file.Text());
        // Limited on reading too, so a larger value in the settings file cannot reach the field or
        // the step calculation.
        params.angle = LimitPolarAngle(IniGetReal(kPolarSection, u"Angle", 360.0, file.Text()));
        params.angleAsTotal = IniGetBool(kPolarSection, u"AngleAsTotal", 1, file.Text()) ? 1 : 0;
        params.instanceCopies = IniGetBool(kPolarSection, u"AssocDups", 0, file.Text()) ? 1 : 0;
        SetControlText(kPolarCount, WholeText(params.count).Text());
        ShowLength(*this, kCentreX, params.centre.x);
        ShowLength(*this, kCentreY, params.centre.y);
        ShowLength(*this, kCentreZ, params.centre.z);
        Box(*this, kKeepOrientation)->SetCheck(params.rotateCopies == 0);
        ShowLength(*this, kReferenceX, params.reference.x);
        ShowLength(*this, kReferenceY, params.reference.y);
        ShowLength(*this, kReferenceZ, params.reference.z);
        ShowNumber(*this, kRotateAngleField, params.angle);
        Radio(*this, kAngleTotal)->SetCheck(params.angleAsTotal != 0);
        Radio(*this, kAngleEach)->SetCheck(params.angleAsTotal == 0);
        const bool solid = FirstSelectedIsSolid();
        // Set from the saved flag even when the box is about to be hidden. Accept reads the box
        // regardless, so the saved choice survives a run on a selection without a leading solid.
        Box(*this, kAssocBox)->SetCheck(params.instanceCopies != 0);
        ShowControl(kAssocBox, solid);
        UpdateReferenceControls();
        event.handled = 1;
        return;
    }
    if (event.reason == kEventTextChange) {
        // An unreadable entry leaves params.count at its last good value, while InputValid below
        // reads the field itself and switches OK off.
        if (id == kPolarCount)
            ReadWhole(*this, kPolarCount, &params.count);
        EnableControl(kIdOk, InputValid());
        return;
    }
    if (event.reason != kEventButtonClick)
        return;
    switch (id) {
    case kIdOk:
        Accept();
        EndModal(1);
        event.handled = 1;
        break;
    case kIdCancel:
        EndModal(0);
        event.handled = 1;
        break;
    case kKeepOrientation:
        // The flag is changed first because UpdateReferenceControls reads it. Then a step that is
        // still on is made current: the centre when copies rotate, the reference point when they
        // do not.
        params.rotateCopies = Checked(*this, kKeepOrientation) ? 0 : 1;
        UpdateReferenceControls();
        SetCurrentPickStep(params.rotateCopies ? centreStep : referenceStep);
        break;
    case kAngleTotal:
        // Choosing how the angle is meant also makes the angle pick current, so the next pick in
        // the drawing fills that field.
        params.angleAsTotal = 1;
        SetCurrentPickStep(angleStep);
        break;
    case kAngleEach:
        params.angleAsTotal = 0;
        SetCurrentPickStep(angleStep);
        break;
    case kAssocBox:
        params.instanceCopies = Checked(*this, kAssocBox) ? 1 : 0;
        break;
    default:
        break;
    }
}

// --- The tools ---

void LinearDuplicateTool() {
    // EndToolCommand below lies outside this block, so the command is closed after a failed
    // selection, a cancel and a finished run alike.
    if (SelectionFor(StringNo(964))) {
        ShowPrompt(1, 0, NumberedText(StringNo(965)));
        CollectTransformTargets();
        Vec3 x, y, z;
        WorkFrame(x, y, z);
        // The first run lays 2 inch steps along the work axes; later runs keep the last accepted
        // ones. Steps saved in the settings file take precedence, as the dialog reads them over
        // these when it opens.
        if (gLinearFirstUse) {
            gLinearParams.columnStep = Scaled(x, 2.0);
            gLinearParams.rowStep = Scaled(y, 2.0);
            gLinearFirstUse = false;
        }
        // The dialog holds a reference to the global, so the accepted values are already in it
        // when RunModal returns.
        LinearDuplicateDialog dialog(gLinearParams);
        if (dialog.RunModal()) {
            DynArray targets(*gXformTargets);
            ApplyLinearDuplicate(&targets, gLinearParams, z);
        }
    }
    EndToolCommand();
}

void PolarDuplicateTool() {
    if (SelectionFor(StringNo(3118))) {
        ShowPrompt(1, 0, NumberedText(StringNo(2052)));
        // A new dialog, with new parameters, is made on each run; what carries over between runs
        // comes from the settings file.
        PolarDuplicateDialog dialog;
        if (dialog.RunModal()) {
            Vec3 x, y, z;
            WorkFrame(x, y, z);
            // The z axis of the work frame is the axis of rotation, so the copies turn within the
            // work plane. The targets are collected inside this call, unlike in the linear tool,
            // which collects them before its dialog.
            ApplyPolarDuplicate(dialog.params, z);
        }
    }
    EndToolCommand();
}
