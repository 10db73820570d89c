// The View Info dialog.
#include "Dialogs/ViewInfoDialog.h"

#include "Foundation/Geometry.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Foundation/Transform.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Shell/MenuBar.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogPickStep.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/NamedViews.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kInfoNameEdit = 101;
constexpr int32_t kMethodCombo = 102;
constexpr int32_t kFirstField = 103; // label 103 + 6 column + 2 row, its edit one more
constexpr int32_t kLastField = 120;
constexpr int32_t kAngleLabel = 121;
constexpr int32_t kInfoAngleEdit = 122;
constexpr int32_t kPerspectiveBox = 123;
constexpr int32_t kDistanceLabel = 124;
constexpr int32_t kInfoDistanceEdit = 125;
constexpr ControlFlags kModalWithPickSteps = 0x81;
constexpr double kDegrees = 180.0 / M_PI;
const char16_t* const kSettingKey = u"CreateBy";
const uint32_t kInfoMethodTexts[3] = {2559, 2560, 2561};

int32_t LabelId(int column, int row) {
    return kFirstField + 6 * column + 2 * row;
}

int32_t InfoEditId(int column, int row) {
    return LabelId(column, row) + 1;
}

int CurrentDisplayMode() {
    return gRenderOptions ? gRenderOptions->StaticMode : 1;
}

double Coordinate(const Vec3& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

void SetCoordinate(Vec3& v, int i, double value) {
    (i == 0 ? v.x : i == 1 ? v.y : v.z) = value;
}

bool IsWholeNumber(const String& text) {
    if (text.IsEmpty())
        return false;
    for (int i = 0; i < text.Length(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

} // namespace

void ViewInfoDialog::AzimuthElevation(Vec3 p, double* azimuthOut, double* elevationOut) {
    p.Normalize(p);
    double az = 0.0, el = 0.0;
    if (std::fabs(p.z - 1.0) <= 1e-14) {
        el = 90.0;
    } else if (std::fabs(p.z + 1.0) <= 1e-14) {
        el = -90.0;
    } else {
        el = std::asin(p.z) * kDegrees;
        if (p.y == 0.0)
            az = p.x < 0.0 ? 180.0 : 0.0;
        else if (p.x == 0.0)
            az = p.y > 0.0 ? 90.0 : 270.0;
        else {
            az = std::atan(p.y / p.x) * kDegrees;
            if (p.x < 0.0)
                az += 180.0;
            else if (p.y < 0.0)
                az += 360.0;
        }
    }
    *azimuthOut = az;
    *elevationOut = el;
}

Vec3 ViewInfoDialog::DirectionOf(double az, double el) {
    const double a = az / kDegrees, e = el / kDegrees;
    return Vec3{std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
}

String ViewInfoDialog::UniqueViewName(const String& viewName) {
    String text = viewName;
    text.Trim();
    String base = text;
    long count = 0;
    const int dash = text.IsEmpty() ? -1 : text.ReverseFind(u'-');
    if (dash >= 0) {
        const String tail = text.MidFrom(dash + 1);
        // More digits than a long holds are no count.
        if (IsWholeNumber(tail) && tail.Length() <= 9) {
            base = text.Mid(0, dash);
            count = 0;
            for (int i = 0; i < tail.Length(); ++i)
                count = count * 10 + (tail[i] - u'0');
        }
    }
    String candidate;
    do {
        ++count;
        candidate.Format(u"%s-%ld", base.Text(), count);
    } while (FindNamedView(candidate));
    return candidate;
}

ViewInfoDialog::ViewInfoDialog(int16_t mode, ViewRecord* edited)
    : DialogBase(nullptr, NumberedText(edited ? 2539 : 2550).Text(), IntRect{50, 50, 513, 285},
                 kModalWithPickSteps, mode, u"View Info"),
      view(edited) {
    ViewRecord* source = view ? view : gWindowView;
    if (!source)
        return;
    eye = source->eye;
    target = source->ref;
    up = source->up;
    AzimuthElevation(source->eye, &azimuth, &elevation);
    perspective = source->IsPerspective() ? 1 : 0;
    distance = source->GetPerspectiveDistance();
    viewAngle = source->GetViewAngle(false) * kDegrees;
    name = IsNew() ? UniqueViewName(source->name) : source->name;

    AddControl(new GroupBox(this, -1, 0, IntRect{5, 5, 368, 48}, NumberedText(2551).Text()));
    AddControl(new EditBox(this, kInfoNameEdit, 0, name.Text(), IntRect{15, 21, 358, 42}, 0));
    AddControl(new GroupBox(this, -1, 0, IntRect{5, 53, 368, 170}, NumberedText(2552).Text()));
    mCombo = new ComboBox(this, kMethodCombo, 0, IntRect{15, 69, 358, 304});
    AddControl(mCombo);
    for (int column = 0; column < 3; ++column) {
        const int left = 15 + 116 * column;
        for (int row = 0; row < 3; ++row) {
            const int top = 95 + 24 * row;
            AddControl(new Label(this, LabelId(column, row), kRightAligned,
                                 IntRect{left, top + 3, left + 52, top + 16}, u""));
            AddControl(new NumberEdit(this, InfoEditId(column, row), 0, 0.0,
                                      IntRect{left + 57, top, left + 111, top + 21}, 0));
        }
    }
    mPerspectiveBox =
        new CheckBox(this, kPerspectiveBox, 0, NumberedText(5097).Text(), IntRect{25, 198, 115, 211});
    AddControl(mPerspectiveBox);
    AddControl(new Label(this, kDistanceLabel, kRightAligned, IntRect{130, 183, 230, 196},
                         NumberedText(5098).Text()));
    mDistanceEdit = new NumberEdit(this, kInfoDistanceEdit, 0, distance, IntRect{235, 180, 300, 201}, 0);
    AddControl(mDistanceEdit);
    AddControl(
        new Label(this, kAngleLabel, kRightAligned, IntRect{130, 209, 230, 222}, NumberedText(2677).Text()));
    mAngleEdit = new NumberEdit(this, kInfoAngleEdit, 0, viewAngle, IntRect{235, 206, 300, 227}, 0);
    AddControl(mAngleEdit);
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{388, 9, 458, 32}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{388, 40, 458, 63}));
    AddControl(new PushButton(this, kIdApply, 0, NumberedText(2159).Text(), IntRect{388, 86, 458, 109}));
    mPerspectiveBox->SetCheck(perspective);
    for (uint32_t text : kInfoMethodTexts)
        mCombo->AddItem(NumberedText(text).Text(), 0);

    mEyeStep = new PointPickStep(this, 1, 0, LabelId(0, 0), InfoEditId(0, 0), LabelId(0, 1), InfoEditId(0, 1),
                                 LabelId(0, 2), InfoEditId(0, 2));
    mTargetStep = new PointPickStep(this, 1, 0, LabelId(1, 0), InfoEditId(1, 0), LabelId(1, 1),
                                    InfoEditId(1, 1), LabelId(1, 2), InfoEditId(1, 2));
    mUpStep = new DirectionPickStep(this, 1, 0, LabelId(2, 0), InfoEditId(2, 0), LabelId(2, 1),
                                    InfoEditId(2, 1), LabelId(2, 2), InfoEditId(2, 2));
    mEmptyStep = new DialogPickStep(this, 1, 0, 0);
    for (DialogPickStep* step : {mEyeStep, mTargetStep, mUpStep, mEmptyStep})
        AddPickStep(step, false);

    // A view that this dialog did not make keeps its name and camera: only the perspective, the
    // distance and the angle are offered.
    if (!IsNew() && source->attributes.subtype != kViewSubtypeSaved) {
        mCombo->Enable(false);
        for (DialogPickStep* step : {mEyeStep, mTargetStep, mUpStep, mEmptyStep})
            step->enabled = 0;
        EnableControl(kInfoNameEdit, false);
        for (int32_t id = kFirstField; id <= kLastField; ++id)
            EnableControl(id, false);
    }
}

ViewInfoDialog::~ViewInfoDialog() {
    mPickSteps.clear();
    mCurrentStep = nullptr;
    delete mEyeStep;
    delete mTargetStep;
    delete mUpStep;
    delete mEmptyStep;
}

void ViewInfoDialog::SetEdit(int32_t id, double value) {
    auto* edit = static_cast<NumberEdit*>(FindControl(id));
    if (!edit)
        return;
    ++mProgramSets;
    edit->SetValue(value);
    --mProgramSets;
}

bool ViewInfoDialog::ReadEdit(int32_t id, double* value) {
    auto* edit = static_cast<NumberEdit*>(FindControl(id));
    // The value given stays unless a number was typed or picked over it, so that the rounding of the
    // shown text never moves the camera.
    return edit && edit->GetValue(value);
}

void ViewInfoDialog::StoreMethodValues() {
    const int16_t unit = GetDrawingUnit();
    double value = 0.0;
    if (method == kViewByPoints) {
        Vec3* points[3] = {&eye, &target, &up};
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                if (ReadEdit(InfoEditId(column, row), &value))
                    SetCoordinate(*points[column], row, column < 2 ? UnitToInches(value, unit) : value);
    } else if (method == kViewByDirection) {
        if (ReadEdit(InfoEditId(0, 0), &value))
            azimuth = value;
        if (ReadEdit(InfoEditId(1, 0), &value))
            elevation = value;
    } else if (method == kViewByRotation) {
        for (int row = 0; row < 3; ++row)
            if (ReadEdit(InfoEditId(0, row), &value))
                SetCoordinate(rotation, row, value);
    }
    if (ReadEdit(kInfoAngleEdit, &value))
        viewAngle = value;
}

void ViewInfoDialog::ShowMethodValues() {
    static const uint32_t kPointLabels[3][3] = {{2553, 2554, 2555}, {2556, 2557, 2558}, {3228, 3229, 3230}};
    static const uint32_t kRotationLabels[3] = {2564, 2565, 2566};
    const int16_t unit = GetDrawingUnit();
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            bool shown = false;
            uint32_t label = 0;
            double value = 0.0;
            if (method == kViewByPoints) {
                shown = true;
                label = kPointLabels[column][row];
                const Vec3& point = column == 0 ? eye : column == 1 ? target : up;
                value = column < 2 ? InchesToUnit(Coordinate(point, row), unit) : Coordinate(point, row);
            } else if (method == kViewByDirection) {
                shown = row == 0 && column < 2;
                label = column == 0 ? 2562 : 2563;
                value = column == 0 ? azimuth : elevation;
            } else {
                shown = column == 0;
                label = kRotationLabels[row];
                value = Coordinate(rotation, row);
            }
            // Showing and hiding leave a control's enabled state as it was.
            if (shown) {
                SetControlText(LabelId(column, row), NumberedText(label).Text());
                SetEdit(InfoEditId(column, row), value);
            }
            ShowControl(LabelId(column, row), shown);
            ShowControl(InfoEditId(column, row), shown);
        }
    }
}

void ViewInfoDialog::SwitchMethod() {
    StoreMethodValues();
    int32_t index = 0;
    if (mCombo && (!mCombo->NativeGetSelection(&index, nullptr) || index < 0 || index > 2))
        index = 0;
    method = static_cast<int16_t>(index + kViewByPoints);
    const bool points = method == kViewByPoints;
    mEyeStep->enabled = mTargetStep->enabled = mUpStep->enabled = points ? 1 : 0;
    mEmptyStep->enabled = points ? 0 : 1;
    SetCurrentPickStep(points ? mEyeStep : mEmptyStep);
    ShowMethodValues();
}

bool ViewInfoDialog::Opened() {
    if (!mCombo || !mPerspectiveBox || !mDistanceEdit)
        return false;
    SetControlText(kInfoNameEdit, name.Text());
    String remembered;
    IniGetString(GetSectionName().Text(), kSettingKey, u"", &remembered, GetSettingsFile().Text());
    ++mProgramSets;
    if (remembered.IsEmpty() || !mCombo->NativeSelectText(remembered.Text()))
        mCombo->NativeSelectIndex(0);
    --mProgramSets;
    SwitchMethod();
    return true;
}

void ViewInfoDialog::CoupleAngleAndDistance(int32_t id) {
    if (mProgramSets || !gCurrentView)
        return;
    const double h = std::min(gCurrentView->viewMax.x - gCurrentView->viewMin.x,
                              gCurrentView->viewMax.y - gCurrentView->viewMin.y);
    double value = 0.0;
    if (!FindControl(id) || !FindControl(id)->GetDouble(&value) || !(h > 0.0))
        return;
    if (id == kInfoAngleEdit) {
        if (value <= 0.0 || value >= 180.0)
            return;
        const double d = h / (2.0 * std::tan(value * M_PI / 360.0));
        if (d > 0.0)
            SetEdit(kInfoDistanceEdit, d);
    } else if (value > 0.0) {
        SetEdit(kInfoAngleEdit, 2.0 * std::atan(h / (2.0 * value)) * kDegrees);
    }
}

void ViewInfoDialog::ComputeCamera(const ViewRecord& from, Vec3& newEye, Vec3& newTarget, Vec3& newUp) const {
    newEye = eye;
    newTarget = target;
    newUp = up;
    if (method == kViewByDirection) {
        newEye = PointDistance(from.eye, from.ref) * DirectionOf(azimuth, elevation);
        newTarget = Vec3{0, 0, 0};
        Vec3 first;
        Vec3 direction = DirectionOf(azimuth, elevation);
        MakePerpendicularAxes(direction, first, newUp);
    } else if (method == kViewByRotation) {
        // The turns about X, then Y, then Z through the target compose into one rotation; the eye
        // turns as a point, the up direction by the rotation alone.
        newTarget = from.ref;
        newUp = from.up;
        ::Transform turn;
        turn.SetIdentity();
        const Vec3 axes[3] = {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
        for (int i = 0; i < 3; ++i) {
            const double angle = Coordinate(rotation, i);
            if (angle == 0.0)
                continue;
            ::Transform step;
            MakeRotationAboutLine(from.ref, axes[i], -angle, step);
            MultiplyTransforms(turn, turn, step);
        }
        TransformPoint(newEye, from.eye, turn);
        RotateDirections(1, &newUp, turn);
    }
}

void ViewInfoDialog::WriteCreateBy() {
    String chosen;
    if (mCombo && mCombo->NativeGetSelectedText(chosen))
        IniPutString(GetSectionName().Text(), kSettingKey, chosen.Text(), GetSettingsFile().Text());
}

bool ViewInfoDialog::ApplyViewInfo() {
    String typed;
    GetControlText(kInfoNameEdit, typed);
    if (typed.IsEmpty()) {
        MessageBox(1, NumberedText(3018).Text(), NumberedText(809).Text());
        return false;
    }
    const bool ownName = !IsNew() && view && EqualsNoCase(typed.Text(), view->name.Text(), -1);
    if (!ownName && FindNamedView(typed)) {
        MessageBox(1, NumberedText(3019).Text(), NumberedText(809).Text());
        return false;
    }
    name = typed;
    perspective = mPerspectiveBox->IsChecked() ? 1 : 0;
    double value = 0.0;
    if (ReadEdit(kInfoDistanceEdit, &value))
        distance = value;
    StoreMethodValues();

    ViewRecord* from = view ? view : gWindowView;
    if (!from)
        return false;
    Vec3 newEye, newTarget, newUp;
    ComputeCamera(*from, newEye, newTarget, newUp);
    eye = newEye;
    target = newTarget;
    up = newUp;

    if (view) {
        view->name = name;
        view->SetCamera(newEye, newTarget, newUp);
        RebuildSavedViewMenus();
        view->SetPerspectiveDistance(distance);
        view->SetPerspective(perspective != 0);
        if (view != gWindowView) {
            WriteCreateBy();
            return true;
        }
        if (RestoreNamedView(2, 0, &name) != 0) {
            RefreshWindow(static_cast<int16_t>(CurrentWindow()), 0);
            if (gCurrentView)
                gCurrentView->Redraw(CurrentDisplayMode(), 1);
        }
    } else {
        const Vec3 min = gWindowView->viewMin;
        const Vec3 max = gWindowView->viewMax;
        CreateView(newEye, newTarget, newUp, kViewSubtypeSaved, name);
        if (gWindowView) {
            gWindowView->SetViewWindow(min, max);
            gWindowView->SetPerspectiveDistance(distance);
            gWindowView->SetPerspective(perspective != 0);
            gWindowView->Redraw(CurrentDisplayMode(), 1);
        }
        UpdateDisplayModeButtons();
        // From now on the dialog edits the view it made.
        view = gWindowView;
        mUserValue = 0;
        SetText(NumberedText(2539).Text());
    }
    SaveCurrentWindowState();
    RefreshAllExtents(1);
    WriteCreateBy();
    return true;
}

void ViewInfoDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        if (!Opened())
            EndModal(0);
    } else if (id == kMethodCombo && event.reason == kEventListSelChange) {
        if (!mProgramSets)
            SwitchMethod();
        event.handled = 1;
    } else if ((id == kInfoAngleEdit || id == kInfoDistanceEdit) && event.reason == kEventTextChange) {
        CoupleAngleAndDistance(id);
    } else if (id == kIdApply && event.reason == kEventButtonClick) {
        ApplyViewInfo();
        event.handled = 1;
    } else if (id == kIdOk && event.reason == kEventButtonClick) {
        if (ApplyViewInfo())
            EndModal(1);
        event.handled = 1;
    } else if (id == kIdCancel && (event.reason == kEventButtonClick || event.reason == kEventMouseButton)) {
        EndModal(0);
        event.handled = 1;
    }
}

int16_t ShowViewInfo(int16_t mode, ViewRecord* view) {
    int16_t result = 0;
    {
        ViewInfoDialog dialog(mode, view);
        result = dialog.RunModal();
    }
    if (result && gCurrentView) {
        gCurrentView->HomeView(1);
        RefreshWindow(static_cast<int16_t>(CurrentWindow()), 0);
        gCurrentView->Redraw(CurrentDisplayMode(), 1);
    }
    return result;
}
