// The Standards Settings dialog.
#include "Drafting/StandardsSettingsDialog.h"

#include "Drafting/DimensionMenus.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogValues.h"
#include "UserIo/EditControls.h"
#include "UserIo/StaticControls.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolIcons.h"
#include "UserIo/ToolkitEvents.h"

#include <string>

namespace {

// The control numbers tie the constructor, the field tables and OnEvent together, so each must
// stay unique in the dialog. 107 and 108 are taken by two labels.
constexpr int32_t kStandardList = 101;
constexpr int32_t kTextOffset = 102;
constexpr int32_t kExtensionOver = 104;
constexpr int32_t kNextOffset = 105;
constexpr int32_t kFirstOffset = 106;
constexpr int32_t kArrowLeader = 109;
constexpr int32_t kExtensionGap = 110;
constexpr int32_t kAssociative = 111;
constexpr int32_t kDimLeading = 112;
constexpr int32_t kDimTrailing = 113;
constexpr int32_t kTolLeading = 114;
constexpr int32_t kTolTrailing = 115;
constexpr int32_t kTolTextSize = 116;
constexpr int32_t kDeleteButton = 117;
constexpr int32_t kSaveStandardButton = 118;
constexpr int32_t kSaveAsButton = 119;
constexpr int16_t kYesNo = 4;
constexpr int32_t kAnsweredYes = 93;
constexpr int16_t kOkOnly = 1;

// Where the pictures go.
constexpr IntRect kTemplateArea{102, 45, 380, 226};
// Both strips lie inside kTemplateArea. Paint must therefore draw them after the template, and
// invalidating the template area refreshes them too.
constexpr IntRect kDimensionStrip{145, 45, 255, 55};
constexpr IntRect kToleranceStrip{267, 45, 380, 55};

// The style's lengths shown in the edits, in the order of the edits.
struct LengthField {
    int32_t id;
    double DimensionStyle::*field;
};
// ShowSelected and ApplyControls both walk this table, so a further length needs a row here and an
// edit with the same number in the constructor.
const LengthField kLengths[] = {
    {kTextOffset, &DimensionStyle::textOffset},   {kExtensionOver, &DimensionStyle::extensionOver},
    {kNextOffset, &DimensionStyle::nextOffset},   {kFirstOffset, &DimensionStyle::firstOffset},
    {kArrowLeader, &DimensionStyle::arrowLeader}, {kExtensionGap, &DimensionStyle::extensionGap},
};

struct ZeroField {
    int32_t id;
    int16_t DimensionStyle::*field;
};
// The same scheme for the check boxes, whose fields hold 1 for checked and 0 for unchecked.
const ZeroField kZeros[] = {
    {kDimLeading, &DimensionStyle::dimLeadingZeros},
    {kDimTrailing, &DimensionStyle::dimTrailingZeros},
    {kTolLeading, &DimensionStyle::tolLeadingZeros},
    {kTolTrailing, &DimensionStyle::tolTrailingZeros},
};

// A name that cannot become a section of the standards file: "]" ends the header, "=" splits a key
// from its value and a line break ends the line.
bool IsUnsafeName(const String& name) {
    // An empty name passes here; SaveAs refuses it beforehand.
    for (int i = 0; i < name.Length(); ++i)
        if (name[i] == u']' || name[i] == u'=' || name[i] == u'\r' || name[i] == u'\n')
            return true;
    return false;
}

} // namespace

StandardsSettingsDialog::StandardsSettingsDialog(const DimensionStyle& style, int32_t placement1, int32_t)
    : DialogBase(nullptr, NumberedText(StringNo(2822)).Text(), IntRect{0, 0, 583, 358},
                 kModal | kDialogNoOwner, placement1, u"Standards Settings"),
      mStyle(style) {
    // Without a window there is nothing to put controls on.
    if (!Window())
        return;
    FinishLayout(0x10000000, nullptr);
    auto label = [&](int32_t id, const IntRect& rect, uint32_t text) {
        AddControl(new Label(this, id, 0, rect, NumberedText(text).Text()));
    };
    label(-1, IntRect{10, 12, 100, 28}, StringNo(2825));
    // Items carry the style's index as data, which FillList stores and ShowSelected reads back.
    AddControl(new ComboBox(this, kStandardList, kStyleItemData, IntRect{102, 8, 380, 200}));
    // The lengths, right of the pictures, one row each.
    const struct {
        int32_t label, edit;
        uint32_t text;
    } rows[] = {{-1, kExtensionOver, StringNo(2828)},
                {-1, kArrowLeader, StringNo(2829)},
                {-1, kExtensionGap, StringNo(2824)},
                {107, kTextOffset, StringNo(2826)},
                {108, kNextOffset, StringNo(2827)}};
    int32_t top = 45;
    for (const auto& row : rows) {
        label(row.label, IntRect{392, top + 3, 500, top + 19}, row.text);
        // The next offset has its edit below its label rather than beside it, leaving room for the
        // first offset on the same line.
        const IntRect edit = row.edit == kNextOffset ? IntRect{392, top + 21, 480, top + 42}
                                                     : IntRect{502, top, 575, top + 21};
        AddControl(new EditBox(this, row.edit, 0, u"", edit, -1));
        top += 24;
    }
    // After five rows top is 45 + 5 * 24 = 165, so this edit spans 162 to 183. The next offset's
    // edit, placed from row top 141, has the same span: the two stand side by side.
    AddControl(new EditBox(this, kFirstOffset, 0, u"", IntRect{487, top - 3, 575, top + 18}, -1));
    AddControl(new GroupBox(this, -1, 0, IntRect{8, 240, 575, 320}, u"Options"));
    label(-1, IntRect{18, 262, 110, 278}, StringNo(4481));
    AddControl(
        new CheckBox(this, kDimLeading, 0, NumberedText(StringNo(2830)).Text(), IntRect{112, 259, 230, 280}));
    AddControl(new CheckBox(this, kDimTrailing, 0, NumberedText(StringNo(2831)).Text(),
                            IntRect{232, 259, 350, 280}));
    AddControl(new CheckBox(this, kAssociative, 0, NumberedText(StringNo(4064)).Text(),
                            IntRect{392, 259, 570, 280}));
    label(-1, IntRect{18, 286, 110, 302}, StringNo(4482));
    AddControl(
        new CheckBox(this, kTolLeading, 0, NumberedText(StringNo(2830)).Text(), IntRect{112, 283, 230, 304}));
    AddControl(new CheckBox(this, kTolTrailing, 0, NumberedText(StringNo(2831)).Text(),
                            IntRect{232, 283, 350, 304}));
    label(-1, IntRect{352, 286, 490, 302}, StringNo(4483));
    // Shown in percent, while the style stores a fraction; ShowSelected and ApplyControls convert.
    AddControl(new EditBox(this, kTolTextSize, 0, u"", IntRect{492, 283, 550, 304}, 0));
    AddControl(new Label(this, -1, 0, IntRect{553, 286, 570, 302}, u"%"));
    AddControl(new PushButton(this, kSaveStandardButton, kDefaultButton, NumberedText(StringNo(2834)).Text(),
                              IntRect{8, 328, 98, 351}));
    AddControl(new PushButton(this, kSaveAsButton, 0, NumberedText(StringNo(2833)).Text(),
                              IntRect{106, 328, 196, 351}));
    AddControl(new PushButton(this, kDeleteButton, 0, NumberedText(StringNo(2832)).Text(),
                              IntRect{204, 328, 294, 351}));
    AddControl(
        new PushButton(this, kIdCancel, 0, NumberedText(StringNo(129)).Text(), IntRect{485, 328, 575, 351}));
}

StandardsSettingsDialog::~StandardsSettingsDialog() {
    SetAutoPlace();
}

// A control that is missing or is no check box reads as unchecked.
bool StandardsSettingsDialog::IsChecked(int32_t id) {
    auto* box = dynamic_cast<CheckBox*>(FindControl(id));
    return box && box->IsChecked();
}

String StandardsSettingsDialog::DimensionZeroPicture() {
    // The first mark stands for leading zeros and the second for trailing ones. Leading checked
    // and trailing unchecked gives DIMZERO_0X.bmp, so a picture must exist under each combination
    // to be drawn.
    String name(u"DIMZERO_");
    name.AppendChar(IsChecked(kDimLeading) ? u'0' : u'X');
    name.AppendChar(IsChecked(kDimTrailing) ? u'0' : u'X');
    name.Append(u".bmp");
    return name;
}

String StandardsSettingsDialog::ToleranceZeroPicture() {
    // Same pattern for the tolerance: trailing alone gives TOLZERO_X0.bmp.
    String name(u"TOLZERO_");
    name.AppendChar(IsChecked(kTolLeading) ? u'0' : u'X');
    name.AppendChar(IsChecked(kTolTrailing) ? u'0' : u'X');
    name.Append(u".bmp");
    return name;
}

void StandardsSettingsDialog::FillList(int16_t index) {
    auto* list = dynamic_cast<ComboBox*>(FindControl(kStandardList));
    if (!list)
        return;
    // Items are added in table order, which Delete relies on when it selects by position.
    list->RemoveAll();
    for (int i = 0; gDimensionStyleTable && i < gDimensionStyleTable->GetCount(); ++i) {
        const DimensionStyleEntry* entry = gDimensionStyleTable->At(i);
        list->AddItem(entry->style.name, entry->style.index);
    }
    // Index 0 means no style, and no item is selected. Callers follow with ShowSelected to bring
    // the controls into step.
    if (index)
        list->SelectByData(index);
}

void StandardsSettingsDialog::ShowSelected() {
    auto* list = dynamic_cast<ComboBox*>(FindControl(kStandardList));
    int32_t index = 0;
    const DimensionStyleEntry* entry = nullptr;
    // Position and index differ: the index identifies a style, the position is its current place
    // in the table. -1 keeps Save and Delete from acting.
    mCurrentPosition = -1;
    if (gDimensionStyleTable && list && list->GetSelectedData(&index))
        entry = gDimensionStyleTable->FindByIndex(int16_t(index), &mCurrentPosition);
    if (entry) {
        // A copy, so edits in the controls do not touch the table before a save.
        mCurrent = *entry;
    } else {
        // With no table style selected, the dialog shows the style it was opened with, stripped of
        // name and index so that it is not taken for a table entry.
        mCurrent = DimensionStyleEntry();
        mCurrent.style = mStyle;
        mCurrent.style.SetName(u"");
        mCurrent.style.index = 0;
        mCurrentPosition = -1;
    }
    const DimensionStyle& s = mCurrent.style;
    // The style holds inches and the edits show the user's unit; ApplyControls converts back.
    for (const LengthField& length : kLengths)
        SetControlDouble(length.id, InchesToUnit(s.*length.field, -1), kDefaultFormat, kDefaultFormat,
                         kDefaultFormat);
    if (auto* box = dynamic_cast<CheckBox*>(FindControl(kAssociative)))
        box->SetCheck((s.dimFlags & kDimFlagAssociative) ? 1 : 0);
    for (const ZeroField& zero : kZeros)
        if (auto* box = dynamic_cast<CheckBox*>(FindControl(zero.id)))
            box->SetCheck(s.*zero.field ? 1 : 0);
    // A stored 0 means full size: 0 is shown as 100 and 0.7 as 70.
    const double size = s.tolTextSizePct == 0 ? 1 : s.tolTextSizePct;
    SetControlDouble(kTolTextSize, size * 100, kDefaultFormat, kDefaultFormat, kDefaultFormat);
    // A standard that is not editable can still be the starting point for SaveAs, whose button
    // stays enabled.
    const bool editable = entry && mCurrent.editable;
    EnableControl(kDeleteButton, editable);
    EnableControl(kSaveStandardButton, editable);
    // The check boxes have changed, and with them the names of the strip pictures.
    InvalidateRect(kTemplateArea, false);
}

void StandardsSettingsDialog::ApplyControls(DimensionStyle& style) {
    for (const LengthField& length : kLengths) {
        double value = 0;
        // A field that cannot be read leaves the style's previous value in place.
        if (GetControlDouble(length.id, &value))
            style.*length.field = UnitToInches(value, -1);
    }
    double percent = 0;
    if (GetControlDouble(kTolTextSize, &percent)) {
        // 70 becomes 0.7. Zero or a negative entry becomes 1, so the tolerance text cannot vanish
        // or turn negative.
        style.tolTextSizePct = percent * 0.01;
        if (style.tolTextSizePct <= 0)
            style.tolTextSizePct = 1;
    }
    // The other bits of dimFlags are left as they were.
    if (IsChecked(kAssociative))
        style.dimFlags |= kDimFlagAssociative;
    else
        style.dimFlags &= uint16_t(~kDimFlagAssociative);
    for (const ZeroField& zero : kZeros)
        style.*zero.field = IsChecked(zero.id) ? 1 : 0;
}

void StandardsSettingsDialog::TableChanged() {
    // The table has already been changed by now and closing the dialog does not take that back, so
    // the button gets another caption. The menus list the styles and must be rebuilt.
    SetControlText(kIdCancel, NumberedText(StringNo(2221)).Text());
    RefreshDimensionMenus();
}

void StandardsSettingsDialog::Save() {
    // Position -1 means that no table style is shown, so there is nothing to overwrite.
    if (!gDimensionStyleTable || mCurrentPosition < 0)
        return;
    if (MessageBox(kYesNo, NumberedText(StringNo(2959)).Text(), NumberedText(StringNo(2969)).Text()) !=
        kAnsweredYes)
        return;
    // Starting from the full entry keeps the name, the index and the fields this dialog does not
    // show.
    DimensionStyleEntry entry = mCurrent;
    ApplyControls(entry.style);
    // A failed write is reported, and the dialog then carries on with what the table holds.
    if (!gDimensionStyleTable->UpdateStyle(mCurrentPosition, entry))
        ReportUnwritten();
    ShowSelected();
    TableChanged();
}

void StandardsSettingsDialog::ReportUnwritten() {
    // The message is followed by the path of the user's file, or by nothing when there is no
    // table.
    String text = NumberedText(StringNo(5923));
    text.Append(u" ");
    text.Append(gDimensionStyleTable ? gDimensionStyleTable->UserPath() : String());
    MessageBox(kOkOnly, text.Text(), NumberedText(StringNo(2822)).Text());
}

void StandardsSettingsDialog::SaveAs() {
    DimensionStyleEntry entry;
    // The base is the selected standard or, failing that, the style the dialog was opened with.
    if (mCurrentPosition >= 0)
        entry = mCurrent;
    else
        entry.style = mStyle;
    DimensionStyle& s = entry.style;
    // Font, linear tolerance, text placement and arrow settings are taken from the current
    // defaults, not from the base style. The controls are applied later and do not cover these
    // fields.
    s.fontId = gDefaultDimStyle.fontId;
    s.fontStyle = gDefaultDimStyle.fontStyle;
    s.fontHeight = gDefaultDimStyle.fontHeight;
    s.linearTol = gDefaultDimStyle.linearTol;
    s.textPlacement = gDefaultDimStyle.textPlacement;
    s.arrowType = gDefaultDimStyle.arrowType;
    s.arrowHeight = gDefaultDimStyle.arrowHeight;
    s.arrowLength = gDefaultDimStyle.arrowLength;

    // The current name is offered as the starting text.
    String name(s.name);
    if (RunInputStringDialog(NumberedText(StringNo(2962)), &name) != 1)
        return;
    // The name is checked before the table is searched or changed, so each return up to the table
    // update leaves everything as it was.
    if (name.IsEmpty()) {
        MessageBox(kOkOnly, NumberedText(StringNo(2963)).Text(), NumberedText(StringNo(2964)).Text());
        return;
    }
    if (IsUnsafeName(name)) {
        MessageBox(kOkOnly, NumberedText(StringNo(5922)).Text(), NumberedText(StringNo(2964)).Text());
        return;
    }
    if (!gDimensionStyleTable)
        return;
    // The table finds names ignoring case: so does the check for a name in use.
    int position = -1;
    DimensionStyleEntry* existing = gDimensionStyleTable->FindByName(name.Text(), &position);
    // A standard that is not editable cannot be overwritten under its own name, even if typed in
    // different case.
    if (existing && !existing->editable) {
        MessageBox(kOkOnly, NumberedText(StringNo(2965)).Text(), NumberedText(StringNo(2966)).Text());
        return;
    }
    if (existing) {
        if (MessageBox(kYesNo, NumberedText(StringNo(2967)).Text(), NumberedText(StringNo(2968)).Text()) !=
            kAnsweredYes)
            return;
        ApplyControls(s);
        // The stored spelling and index are kept: typing "shop" over "SHOP" updates "SHOP", and
        // whatever refers to its index still finds it.
        s.SetName(existing->style.name);
        s.index = existing->style.index;
        // The base may have been copied from an entry that is not editable, but the saved one
        // belongs to the user.
        entry.editable = 1;
        if (!gDimensionStyleTable->UpdateStyle(position, entry))
            ReportUnwritten();
        FillList(s.index);
    } else {
        ApplyControls(s);
        s.SetName(name.Text());
        entry.editable = 1;
        // Asked for before the entry is added, because afterwards the next free index would be a
        // different one. The lookup below uses it to find the added entry.
        const int16_t index = gDimensionStyleTable->NextFreeIndex();
        gDimensionStyleTable->AddUnique(entry);
        const DimensionStyleEntry* added = gDimensionStyleTable->FindByIndex(index, nullptr);
        // Adding changes the table in memory; SaveStyle then writes the entry, and a missing entry
        // counts as unwritten.
        if (!added || !gDimensionStyleTable->SaveStyle(*added))
            ReportUnwritten();
        FillList(index);
    }
    ShowSelected();
    TableChanged();
}

void StandardsSettingsDialog::Delete() {
    if (!gDimensionStyleTable || mCurrentPosition < 0)
        return;
    if (MessageBox(kYesNo, NumberedText(StringNo(2959)).Text(), NumberedText(StringNo(2958)).Text()) !=
        kAnsweredYes)
        return;
    // Kept in a local, since the deletion and refilling below work with the old position.
    const int position = mCurrentPosition;
    gDimensionStyleTable->DeleteStyle(position);
    FillList(0);
    auto* list = dynamic_cast<ComboBox*>(FindControl(kStandardList));
    // The style that moved into the gap is selected. If the last of five, position 4, was deleted,
    // selecting 4 fails and 3 is taken; the first item is the final resort.
    if (list && !list->NativeSelectIndex(position) && !list->NativeSelectIndex(position - 1))
        list->NativeSelectIndex(0);
    ShowSelected();
    TableChanged();
}

void StandardsSettingsDialog::Paint() {
    // Drawn first, as the background of the two strips. A picture that is not found is skipped.
    if (const SysBitmap* picture = gToolIcons.GetIcon("DIM_TEMPLATE.bmp", 0))
        DrawBitmapInRect(picture, kTemplateArea, kBitmapLeft | kBitmapTop);
    const String dimension = DimensionZeroPicture(), tolerance = ToleranceZeroPicture();
    std::string narrow;
    for (const String* name : {&dimension, &tolerance}) {
        narrow.clear();
        // The names consist of plain ASCII characters, so narrowing each one loses nothing.
        for (int i = 0; i < name->Length(); ++i)
            narrow += char((*name)[i]);
        // The address tells which of the two names this is, and so which strip and alignment
        // apply.
        const bool isDimension = name == &dimension;
        if (const SysBitmap* picture = gToolIcons.GetIcon(narrow.c_str(), 0))
            DrawBitmapInRect(picture, isDimension ? kDimensionStrip : kToleranceStrip,
                             (isDimension ? kBitmapRight : kBitmapLeft) | kBitmapFit |
                                 kBitmapKeepProportions | 256);
    }
}

void StandardsSettingsDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        // The list opens on the table style that matches the one passed in; without a table
        // nothing is selected and ShowSelected falls back to mStyle.
        FillList(gDimensionStyleTable ? gDimensionStyleTable->IndexOfMatchingStyle(mStyle) : 0);
        ShowSelected();
        return;
    }
    if (id == kDialogId && event.reason == kEventPaint) {
        Paint();
        return;
    }
    // A click repaints the affected strip alone. The style takes over the boxes when ApplyControls
    // runs on a save.
    if (event.reason == kEventCheckClick) {
        if (id == kDimLeading || id == kDimTrailing)
            InvalidateRect(kDimensionStrip, false);
        else if (id == kTolLeading || id == kTolTrailing)
            InvalidateRect(kToleranceStrip, false);
        return;
    }
    if (id == kStandardList && event.reason == kEventListSelChange) {
        // Reloads all controls from the newly selected style, so unsaved entries are dropped.
        ShowSelected();
        return;
    }
    if (event.reason != kEventButtonClick)
        return;
    switch (id) {
    case kSaveStandardButton:
        Save();
        break;
    case kSaveAsButton:
        SaveAs();
        break;
    case kDeleteButton:
        Delete();
        break;
    case kIdCancel:
        EndModal(0);
        break;
    default:
        // Other buttons leave the event unhandled.
        return;
    }
    event.handled = 1;
}

int16_t RunStandardsSettingsDialog(const DimensionStyle& style) {
    // The style is copied into the dialog, so the caller's one stays unchanged; results go to the
    // style table.
    StandardsSettingsDialog dialog(style, 0, 1);
    return dialog.RunModal();
}
