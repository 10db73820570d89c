// The label and edit rows of the typed Object Info pages, and their lengths and angles.
#include "Dialogs/PageFields.h"

#include "Dialogs/ColorLabel.h"
#include "Dialogs/EditPage.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"

ColorLabel* AddPageLabel(EditPage& page, DialogBase* dialog, int32_t id, const IntRect& rect, uint32_t text,
                         ControlFlags style) {
    auto* label = new ColorLabel(dialog, id, style, rect, StringRef(text).GetText());
    page.AddControl(label, false);
    return label;
}

EditBox* AddPageEdit(EditPage& page, DialogBase* dialog, int32_t id, const IntRect& rect, int16_t unit) {
    auto* edit = new EditBox(dialog, id, 0, u"", rect, unit);
    page.AddControl(edit, false);
    return edit;
}

NumberEdit* AddPageNumber(EditPage& page, DialogBase* dialog, int32_t id, const IntRect& rect, int16_t unit,
                          bool angle) {
    auto* edit = new NumberEdit(dialog, id, 0, 0, rect, unit);
    edit->SetAngleField(angle);
    page.AddControl(edit, false);
    return edit;
}

void ShowPageLength(EditBox* edit, int16_t differs, double& value) {
    if (differs) {
        value = 0;
        edit->SetTextMarked(u"");
        return;
    }
    value = InchesToUnit(value, -1);
    edit->SetDouble(value, -99, -99, -99);
}

void ShowPageNumber(EditBox* edit, int16_t differs, double& value) {
    if (differs) {
        value = 0;
        edit->SetTextMarked(u"");
        return;
    }
    edit->SetDouble(value, -99, -99, -99);
}

void ShowPageAngle(EditBox* edit, int16_t differs, double& value) {
    if (differs) {
        value = kBlankAngle;
        edit->SetTextMarked(u"");
        return;
    }
    edit->SetAngle(value, 6);
}

bool ReadPageLength(EditBox* edit, double stored, double* inches) {
    double typed = 0;
    if (!ReadChangedNumber(edit, stored, &typed))
        return false;
    *inches = UnitToInches(typed, -1);
    return true;
}

void ChangedPoint::ReadFrom(PointFieldGroup& group) {
    any = group.Read(&point, &skipX, &skipY, &skipZ);
}

Vec3 ChangedPoint::Over(const Vec3& own) const {
    return Vec3{skipX ? own.x : point.x, skipY ? own.y : point.y, skipZ ? own.z : point.z};
}
