// The Model To Sheet dialog and its remembered choices.
#include "Dialogs/ModelToSheetDialog.h"

#include "Dialogs/DrawViewPropertiesDialog.h"
#include "Dialogs/ScaleList.h"
#include "Drafting/LineStyleTable.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Shell/ModelToSheetSettings.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"

#include <cmath>

namespace {

// Lets the user choose the template, method, scale, line styles and three options for a sheet, and
// keeps the choices between runs. The constructor copies the caller's settings into members,
// builds and fills the controls, then lets ReadSettings replace the values from the settings file.
// The opening event shows them, and later events update the members, except for the check boxes,
// which are read on OK. OK copies everything into the caller's record and saves that record to the
// file.
constexpr int32_t kTemplateList = 201;
constexpr int32_t kSheetMethodList = 202;
constexpr int32_t kSheetScaleEdit = 203;
constexpr int32_t kSheetScaleList = 204;
constexpr int32_t kUseDrawViews = 205;
constexpr int32_t kOnePartPerSheet = 206;
constexpr int32_t kIgnoreCurves = 207;
// The first of five consecutive ids, 208 to 212, one for each style list; no other control may use
// that range.
constexpr int32_t kSheetFirstStyleList = 208;
const char16_t* const kSheetSection = u"Model To Sheet";
// "VisbileStyle" is the key users' files already hold: its spelling stays.
const char16_t* const kStyleKeys[5] = {u"VisbileStyle", u"HiddenStyle", u"HolesStyle", u"TangentStyle",
                                       u"OutlineStyle"};

// Answers 0 for a name the table does not hold. Style numbers start at 1, so 0 stands for no
// style.
int32_t StyleByName(const String& name) {
    uint8_t number = 0;
    return FindLineStyleByName(name.Text(), &number) ? number : 0;
}

// The order must match kStyleKeys, mStyles and mStyleLists, which are used with the same index.
// The index must be 0 to 4; it is not checked.
int32_t* StyleField(ModelToSheetSettings* settings, int i) {
    int32_t* fields[5] = {&settings->visibleStyle, &settings->hiddenStyle, &settings->holesStyle,
                          &settings->tangentStyle, &settings->outlineStyle};
    return fields[i];
}

} // namespace

ModelToSheetDialog::ModelToSheetDialog(ModelToSheetSettings* settings)
    : DialogBase(nullptr, NumberedText(2198).Text(), IntRect{0, 0, 535, 158}, kModal, 0, kSheetSection),
      mSettings(settings), mTemplates(int16_t(1), u"mvu|mv3|mv2", true) {
    // Sorted before a name is fetched, because mTemplateIndex and the template list's item data
    // are positions in this order.
    mTemplates.Sort();
    // Starting values from the caller. ReadSettings replaces the method and scale in all cases,
    // while the hidden, holes and outline styles survive when the file has no name for them.
    mScale = settings->scale;
    mMethod = settings->method;
    for (int i = 0; i < 5; ++i)
        mStyles[i] = *StyleField(settings, i);

    AddControl(new GroupBox(this, -1, 0, IntRect{5, 5, 245, 153}, NumberedText(2591).Text()));
    AddControl(new Label(this, -1, kRightAligned, IntRect{10, 25, 80, 38}, NumberedText(2199).Text()));
    mTemplateList = new ComboBox(this, kTemplateList, kStyleItemData, IntRect{85, 22, 240, 200});
    AddControl(mTemplateList);
    AddControl(new Label(this, -1, kRightAligned, IntRect{10, 50, 80, 63}, NumberedText(2200).Text()));
    mMethodList = new ComboBox(this, kSheetMethodList, kStyleItemData, IntRect{85, 47, 240, 200});
    AddControl(mMethodList);
    AddControl(new Label(this, -1, kRightAligned, IntRect{10, 75, 80, 88}, NumberedText(873).Text()));
    mScaleEdit = new EditBox(this, kSheetScaleEdit, 0, u"", IntRect{85, 72, 135, 93}, 0);
    AddControl(mScaleEdit);
    mScaleList = new ComboBox(this, kSheetScaleList, kStyleItemData, IntRect{140, 72, 240, 250});
    AddControl(mScaleList);
    AddControl(new CheckBox(this, kUseDrawViews, 0, NumberedText(5395).Text(), IntRect{15, 100, 240, 115}));
    AddControl(
        new CheckBox(this, kOnePartPerSheet, 0, NumberedText(5396).Text(), IntRect{15, 117, 240, 132}));
    AddControl(new CheckBox(this, kIgnoreCurves, 0, NumberedText(5432).Text(), IntRect{15, 134, 240, 149}));

    AddControl(new GroupBox(this, -1, 0, IntRect{250, 5, 450, 153}, NumberedText(4772).Text()));
    for (int i = 0; i < 5; ++i) {
        // Rows are 26 apart: row 2 has its list at 22 + 52 = 74 and its label 3 lower, at 77.
        const int top = 22 + 26 * i;
        AddControl(new Label(this, -1, kRightAligned, IntRect{255, top + 3, 330, top + 16},
                             NumberedText(kViewStyleCaptions[i]).Text()));
        mStyleLists[i] =
            new ComboBox(this, kSheetFirstStyleList + i, kStyleItemData, IntRect{335, top, 445, top + 200});
        AddControl(mStyleLists[i]);
    }
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{455, 5, 530, 28}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{455, 35, 530, 58}));

    String name;
    // GetName ends the loop by failing past the last template. The item data is the template's
    // index, which the selection event stores unchanged.
    for (int i = 0; mTemplates.GetName(i, name); ++i)
        mTemplateList->AddItem(name.Text(), i);
    // The item data is the method's value rather than its row, so mMethod can be selected and read
    // back directly.
    for (int i = 0; i < 5; ++i)
        mMethodList->AddItem(NumberedText(kViewMethodTexts[i]).Text(), kViewMethodValues[i]);
    LoadScaleList(mScaleList, &mScales);
    // Without a style table the count is 0 and the five lists stay empty.
    const int styles = gLineStyleTable ? gLineStyleTable->Count() : 0;
    for (int i = 0; i < 5; ++i) {
        // Table entries count from 1, and that number is the item data, so a stored style of 0
        // matches no row.
        for (int n = 1; n <= styles; ++n)
            mStyleLists[i]->AddItem(gLineStyleTable->At(n)->name.Text(), n);
    }
    FinishLayout(0x10000000, nullptr);
    ReadSettings();
}

// Most values go into the members, but the three options go straight into the caller's record,
// from which the opening event sets the check boxes.
void ModelToSheetDialog::ReadSettings() {
    const String file = DialogsFile();
    const char16_t* path = file.Text();
    String text;
    IniGetString(kSheetSection, u"Layout", u"", &text, path);
    String name;
    // The file holds the template's name, which is turned back into an index here, ignoring case.
    // A name that matches no template leaves mTemplateIndex as it was.
    for (int i = 0; !text.IsEmpty() && mTemplates.GetName(i, name); ++i) {
        if (EqualsNoCase(name.Text(), text.Text(), 0)) {
            mTemplateIndex = i;
            break;
        }
    }
    mMethod = int32_t(IniGetULong(kSheetSection, u"Method", 7, nullptr, path));
    mScale = IniGetReal(kSheetSection, u"Scale", 1.0, path);
    const String standard = NumberedText(4782);
    for (int i = 0; i < 5; ++i) {
        // The visible and tangent styles (0 and 3) fall back to the style named by text 4782. The
        // other three have no default, so an absent name keeps the caller's style.
        const bool hasDefault = i == 0 || i == 3;
        // Cleared on each pass so that the name read for the previous key cannot be taken for this
        // one.
        text.Clear();
        IniGetString(kSheetSection, kStyleKeys[i], hasDefault ? standard.Text() : u"", &text, path);
        if (hasDefault || !text.IsEmpty())
            mStyles[i] = StyleByName(text);
    }
    mSettings->ignoreCurves = IniGetBool(kSheetSection, u"IgnoreCurves", 1, path);
    mSettings->onePartPerSheet = IniGetBool(kSheetSection, u"OnePartPerSheet", 1, path);
    mSettings->useDrawViews = IniGetBool(kSheetSection, u"UseDrawViews", 1, path);
}

// Saves the caller's record, not the members, so StoreRecord has to run first.
void ModelToSheetDialog::WriteSettings() const {
    const String file = DialogsFile();
    const char16_t* path = file.Text();
    IniPutString(kSheetSection, u"Layout", mSettings->templateName.Text(), path);
    IniPutULong(kSheetSection, u"Method", uint32_t(mSettings->method), path);
    IniPutReal(kSheetSection, u"Scale", mSettings->scale, path);
    for (int i = 0; i < 5; ++i) {
        const int32_t style = *StyleField(mSettings, i);
        // Styles are saved by name and looked up again on reading, so the file does not depend on
        // their numbers. The table is asked just for numbers above 0, where its entries begin.
        const LineStyle* named = gLineStyleTable && style > 0 ? gLineStyleTable->At(style) : nullptr;
        IniPutString(kSheetSection, kStyleKeys[i], named ? named->name.Text() : nullptr, path);
    }
    IniPutBool(kSheetSection, u"IgnoreCurves", mSettings->ignoreCurves != 0, path);
    IniPutBool(kSheetSection, u"OnePartPerSheet", mSettings->onePartPerSheet != 0, path);
    IniPutBool(kSheetSection, u"UseDrawViews", mSettings->useDrawViews != 0, path);
}

bool ModelToSheetDialog::ListHasScale(double scale) const {
    for (int i = 0; i < mScales.GetCount(); ++i) {
        // Compared within a tolerance, since scales are floating-point values and a typed one may
        // differ slightly from the listed one.
        if (std::fabs(mScales.EntryAt(i)->value - scale) < kSameScale)
            return true;
    }
    return false;
}

void ModelToSheetDialog::SelectListScale() {
    // Row i of the list is taken to be entry i of mScales, so both must keep the same order. The
    // first match wins.
    for (int i = 0; i < mScales.GetCount(); ++i) {
        if (std::fabs(mScales.EntryAt(i)->value - mScale) < kSameScale) {
            mScaleList->NativeSelectIndex(i);
            return;
        }
    }
    mScaleList->NativeSelectText(nullptr);
}

void ModelToSheetDialog::ShowEditScale() {
    if (mScale > 0 && std::fabs(mScale) >= kSameScale && ListHasScale(mScale))
        mScaleEdit->SetDouble(mScale, kDefaultFormat, kDefaultFormat, kDefaultFormat);
    else
        mScaleEdit->SetText(u"");
}

void ModelToSheetDialog::StoreRecord() {
    String name;
    // An index without a template stores an empty name instead of keeping the old one.
    mSettings->templateName = mTemplates.GetName(mTemplateIndex, name) ? name : String();
    mSettings->method = mMethod;
    mSettings->scale = mScale;
    auto checked = [this](int32_t id) {
        auto* box = dynamic_cast<CheckBox*>(FindControl(id));
        // A control that is not found counts as unticked.
        return int16_t(box && box->IsChecked() ? 1 : 0);
    };
    mSettings->useDrawViews = checked(kUseDrawViews);
    mSettings->onePartPerSheet = checked(kOnePartPerSheet);
    mSettings->ignoreCurves = checked(kIgnoreCurves);
    for (int i = 0; i < 5; ++i)
        *StyleField(mSettings, i) = mStyles[i];
}

void ModelToSheetDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        dynamic_cast<CheckBox*>(FindControl(kUseDrawViews))->SetCheck(mSettings->useDrawViews);
        dynamic_cast<CheckBox*>(FindControl(kOnePartPerSheet))->SetCheck(mSettings->onePartPerSheet);
        dynamic_cast<CheckBox*>(FindControl(kIgnoreCurves))->SetCheck(mSettings->ignoreCurves);
        mTemplateList->NativeSelectIndex(mTemplateIndex);
        mMethodList->SelectByData(mMethod);
        for (int i = 0; i < 5; ++i) {
            // Style 0, or a number no longer in the table, has no row, so nothing is selected.
            if (!mStyleLists[i]->SelectByData(mStyles[i]))
                mStyleLists[i]->NativeSelectText(nullptr);
        }
        // Both scale controls are set from mScale, as neither updates the other by itself.
        SelectListScale();
        ShowEditScale();
        mScaleEdit->SetFocus();
        static_cast<EditBox*>(mScaleEdit)->SelectAll();
    } else if (id == kSheetScaleEdit && event.reason == kEventTextChange) {
        // Without this test the text set by ShowEditScale would be read back as typing, and an
        // emptied field would turn mScale into 0.
        if (mScaleEdit->GetTextChangedFlag()) {
            // The program's own SetText, not the user's typing.
            mScaleEdit->ClearTextChangedFlag();
        } else {
            double typed = 0;
            // Text that is not a number makes the scale 0, which the last line of this method uses
            // to disable OK unless the list holds such a scale. The field itself is not rewritten,
            // so typing is not disturbed.
            mScale = mScaleEdit->GetDouble(&typed) ? typed : 0.0;
            SelectListScale();
        }
        event.handled = 1;
    } else if (id == kSheetScaleList && event.reason == kEventListSelChange) {
        int32_t position = 0;
        // The item data of the scale list counts from 1: data 3 means EntryAt(2). A missing entry
        // leaves mScale unchanged.
        if (mScaleList->GetSelectedData(&position) && mScales.EntryAt(position - 1))
            mScale = mScales.EntryAt(position - 1)->value;
        ShowEditScale();
        event.handled = 1;
    } else if (id == kTemplateList && event.reason == kEventListSelChange) {
        int32_t index = 0;
        if (mTemplateList->GetSelectedData(&index))
            mTemplateIndex = index;
        event.handled = 1;
    } else if (id == kSheetMethodList && event.reason == kEventListSelChange) {
        mMethodList->GetSelectedData(&mMethod);
        event.handled = 1;
    } else if (id >= kSheetFirstStyleList && id < kSheetFirstStyleList + 5 &&
               event.reason == kEventListSelChange) {
        // The id gives the index: 210 - 208 = 2 is the holes style.
        mStyleLists[id - kSheetFirstStyleList]->GetSelectedData(&mStyles[id - kSheetFirstStyleList]);
        event.handled = 1;
    } else if (id == kIdOk && event.reason == kEventButtonClick) {
        // The record is filled while the check boxes can still be read, and before WriteSettings,
        // which saves from it.
        StoreRecord();
        EndModal(1);
        WriteSettings();
        event.handled = 1;
    } else {
        // Events not matched above all arrive here, not just the Cancel button's.
        EndDialogOnCancel(this, id, event);
    }
    // Runs after each event, whichever branch took it, so the OK button follows mScale as soon as
    // it changes.
    EnableControl(kIdOk, mScale > 0 || ListHasScale(mScale));
}
