// The label and edit rows of the typed Object Info pages, and their lengths and angles.
#include "Dialogs/PageFields.h"

#include "Dialogs/ColorLabel.h"
#include "Dialogs/EditPage.h"
#include "Dialogs/ObjectInfo.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/DrawingEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"

// Builds the label, edit and list controls of a page and carries values from entities into those
// controls and back. Showing a length overwrites the stored value with the shown one, and reading
// compares against that, so ReadPageLength needs the value ShowPageLength left behind. A
// PageFlagBox goes through Merge for each entity, then Show, then Click, and its flag changes
// meaning at Show. PageFaceMarks remembers which marks it put on one entity, so that it can take
// off just those.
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

bool RefuseScale(EditPage& page, double scale, bool negativeAllowed) {
    const bool zero = IsZeroReal(scale);
    // Zero is refused whatever `negativeAllowed` says; -2 passes only when it is true.
    if (!zero && (negativeAllowed || scale > 0))
        return false;
    // Without a dialog the scale is still refused, just with no message.
    if (ObjectInfoDialog* dialog = page.Dialog()) {
        String shown, text;
        shown.Format(u"%g", scale);
        text.Format(StringRef(zero ? kZeroScaleText : kNegativeScaleText).GetText(), shown.Text());
        dialog->MessageBox(1, text.Text(), StringRef(kPageRefusalCaption).GetText());
    }
    return true;
}

int16_t SettleThreeStateClick(CheckBox* box, bool& showsMixed) {
    // The control has already stepped when this runs. A box shown mixed is therefore forced to 0,
    // and the next click, which steps it from unchecked to mixed, is turned into 1.
    if (showsMixed)
        box->SetCheck(0);
    else if (box->IsIndeterminate())
        box->SetCheck(1);
    showsMixed = false;
    return box->IsChecked() ? 1 : 0;
}

// The first value stays even when later ones differ: merging 1, 1, 0 leaves value 1 and flag 1.
void PageFlagBox::Merge(int16_t v, bool first) {
    if (first)
        value = v;
    else if (!flag && v != value)
        flag = 1;
}

void PageFlagBox::Show() {
    showsMixed = flag != 0;
    // 99 equals neither 0 nor 1, so the first click on a mixed box counts as a change whichever
    // state it settles in.
    if (showsMixed)
        value = 99;
    box->SetCheck(showsMixed ? -1 : value);
    flag = 0;
}

// The flag is not taken back when the user returns to the start: from 1, two clicks give 0 and
// then 1 again, and the flag stays 1.
void PageFlagBox::Click() {
    const int16_t checked = SettleThreeStateClick(box, showsMixed);
    if (checked != value) {
        value = checked;
        flag = 1;
    }
}

ComboBox* AddPageUnitCombo(EditPage& page, DialogBase* dialog, int32_t id, const IntRect& rect) {
    constexpr uint32_t kDrawingUnitItem = 2408;
    auto* combo = new ComboBox(dialog, id, kStyleItemData, rect);
    page.AddControl(combo, false);
    combo->AddItem(StringRef(kDrawingUnitItem).GetText(), -1);
    for (int16_t unit = 1; unit <= 6; ++unit) {
        String name;
        GetUnitName(unit, 1, name, true);
        combo->AddItem(name.Text(), unit);
    }
    return combo;
}

void ShowPageLength(EditBox* edit, int16_t differs, double& value) {
    if (differs) {
        value = 0;
        edit->SetTextMarked(u"");
        return;
    }
    // Call this once per loaded value. In a millimetre drawing 2 inches become 50.8 here, and a
    // second call would convert 50.8 again.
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

// When nothing was changed, `inches` keeps what the caller had in it.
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

// With own point (1, 2, 3) and only x changed to 9, the result is (9, 2, 3). Before ReadFrom all
// three skips are 1, so the own point comes back as it was.
Vec3 ChangedPoint::Over(const Vec3& own) const {
    return Vec3{skipX ? own.x : point.x, skipY ? own.y : point.y, skipZ ? own.z : point.z};
}

void RedrawTopUnselected(DrawingEntity* top) {
    if (!top)
        return;
    const uint8_t selected = top->attributes.selected;
    top->attributes.selected = 0;
    top->Display(5);
    top->attributes.selected = selected;
}

namespace {

constexpr int16_t kPageFaceMark = 6;

bool HasFaceMark(const DrawingEntity* entity, int32_t faceId) {
    for (int32_t i = 0; i < entity->vertexMarkCount; ++i)
        if (entity->vertexMarks[i].vertex == faceId && entity->vertexMarks[i].kind == kPageFaceMark)
            return true;
    return false;
}

} // namespace

void PageFaceMarks::Add(DrawingEntity* entity, int32_t faceId) {
    if (!entity)
        return;
    // mEntity still names the former entity here, so RemoveAll sees a mismatch and only forgets
    // its marks, without touching an entity that may be gone.
    if (entity != mEntity)
        RemoveAll(entity);
    mEntity = entity;
    // A face that already had the mark is not put in mAdded unless this page added it, so Holds
    // says false for it and RemoveAll leaves it.
    if (HasFaceMark(entity, faceId))
        return;
    entity->AddVertexMark(faceId, kPageFaceMark);
    mAdded.push_back(faceId);
}

void PageFaceMarks::RemoveAll(DrawingEntity* current) {
    if (mEntity && mEntity == current)
        for (int32_t faceId : mAdded)
            mEntity->RemoveVertexMark(faceId, kPageFaceMark);
    mAdded.clear();
    mEntity = nullptr;
}

bool PageFaceMarks::Holds(int32_t faceId) const {
    for (int32_t id : mAdded)
        if (id == faceId)
            return true;
    return false;
}
