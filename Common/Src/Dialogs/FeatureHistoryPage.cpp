// The feature history page: the rows of a blend feature's items, edited in place and written back on
// Apply in one undo record.
#include "Dialogs/FeatureHistoryPage.h"

#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisPick.h"
#include "Dialogs/ObjectInfo.h"
#include "Dialogs/PageFields.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/SelectionPrefs.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/NumberText.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "Platform/SysDraw.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "UserIo/EditControls.h"
#include "UserIo/ListBox.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/WindowTable.h"

#include <cmath>

namespace {

constexpr int kHistorySolidKind = 4;
constexpr int32_t kHistoryRowsBit = 0x400000;
constexpr int32_t kHistoryBit21 = 0x200000;
constexpr int kBodyLinkKind = 53;
constexpr int32_t kGroupId = 1411;
constexpr int32_t kListId = 1410;
constexpr int32_t kOverallLabelId = 1408;
constexpr int32_t kOverallEditId = 1409;
constexpr int32_t kLabelIds[4] = {1400, 1402, 1404, 1406};
constexpr int32_t kEditIds[4] = {1401, 1403, 1405, 1407};
// The extra height the rows take where the feature has no overall value, and the second row of edits.
constexpr int32_t kHistoryRowStep = 25;
constexpr double kDiamondApart = 1e-6;

enum class HistoryReader { VarBlend, FourValue, Blend, EdgePoint };
enum class HistoryValue { None, Length, Angle, Number };

// What the page does for one feature code: how its items are read, what each value is, the labels and
// the row text.
struct HistoryForm {
    int32_t code;
    HistoryReader reader;
    HistoryValue kinds[4];
    uint32_t labels[4]; // 0: none
    bool edgeLetter;    // the row starts with "E" rather than the edge text
    uint32_t names[4];  // the value names of the row text; 1 stands for the literal "L"
};

constexpr HistoryValue L = HistoryValue::Length;
constexpr HistoryValue A = HistoryValue::Angle;
constexpr HistoryValue N = HistoryValue::Number;
constexpr HistoryValue O = HistoryValue::None;
constexpr uint32_t kLetterL = 1;

constexpr HistoryForm kHistoryForms[] = {
    {0xe00100, HistoryReader::VarBlend, {L, L, O, O}, {256, 257, 0, 0}, false, {256, 257, 0, 0}},
    {0xe00200, HistoryReader::FourValue, {L, L, L, L}, {256, 257, 3105, 3106}, true, {256, 257, 3105, 3106}},
    {0xe00400, HistoryReader::FourValue, {L, A, L, A}, {256, 5282, 257, 5283}, true, {256, 258, 257, 259}},
    {0xf00001, HistoryReader::Blend, {L, O, O, O}, {618, 0, 0, 0}, false, {kLetterL, 0, 0, 0}},
    {0xf00002, HistoryReader::VarBlend, {L, L, O, O}, {256, 257, 0, 0}, false, {256, 257, 0, 0}},
    {0xf00004, HistoryReader::VarBlend, {L, A, O, O}, {618, 623, 0, 0}, false, {256, 154, 0, 0}},
    {0x600800, HistoryReader::EdgePoint, {L, N, O, O}, {2203, 2458, 0, 0}, false, {647, 2493, 0, 0}},
    {0x601000, HistoryReader::Blend, {L, O, O, O}, {2203, 0, 0, 0}, false, {647, 0, 0, 0}},
    {0x400200, HistoryReader::EdgePoint, {L, N, O, O}, {67, 2458, 0, 0}, false, {153, 2493, 0, 0}},
    {0x400800, HistoryReader::Blend, {L, O, O, O}, {2203, 0, 0, 0}, false, {647, 0, 0, 0}},
    {0x500002, HistoryReader::VarBlend, {L, L, O, O}, {1160, 1161, 0, 0}, false, {1160, 1161, 0, 0}},
    {0xd00001, HistoryReader::Blend, {L, O, O, O}, {67, 0, 0, 0}, false, {153, 0, 0, 0}},
};

const HistoryForm* FormOf(int32_t code) {
    for (const HistoryForm& form : kHistoryForms)
        if (form.code == code)
            return &form;
    return nullptr;
}

int ValueCount(const HistoryForm& form) {
    int count = 0;
    while (count < 4 && form.kinds[count] != HistoryValue::None)
        ++count;
    return count;
}

// The raw parameters of one item, in the reader's order: values 1 to 4 and the integers it carries.
struct HistoryItem {
    double values[4] = {0, 0, 0, 0};
    int32_t option7 = 0;
    int32_t option8 = 0;
    int16_t kind = 0;
    int32_t edge = 0;
};

int32_t TableKey(SolidEntity* solid, int index) {
    if (!solid->paramTables || index < 0 || index >= solid->paramTables->GetCount())
        return 0;
    return static_cast<const SolidParamTable*>(solid->paramTables->At(index))->key;
}

// The item's id: its own key, or for edge-position items its place in the list counted from 1.
int32_t ItemId(SolidEntity* solid, const HistoryForm& form, int index) {
    return form.reader == HistoryReader::EdgePoint ? index + 1 : TableKey(solid, index);
}

bool ReadItem(SolidEntity* solid, const HistoryForm& form, int32_t id, HistoryItem* item) {
    switch (form.reader) {
    case HistoryReader::VarBlend:
        return GetVarBlendFeatureParams(solid, id, &item->option7, &item->option8, &item->values[0],
                                        &item->values[1], &item->kind) != 0;
    case HistoryReader::FourValue:
        return GetFourValueParams(solid, id, item->values) != 0;
    case HistoryReader::Blend:
        return GetBlendFeatureParams(solid, id, &item->option7, &item->option8, &item->values[0],
                                     &item->kind) != 0;
    case HistoryReader::EdgePoint:
        return GetTwoValueParams(solid, id, &item->edge, &item->values[0], &item->values[1]) != 0;
    }
    return false;
}

void WriteItem(SolidEntity* solid, const HistoryForm& form, int32_t id, const HistoryItem& item) {
    switch (form.reader) {
    case HistoryReader::VarBlend:
        SetVarBlendFeatureParams(solid, id, item.option7, item.option8, item.values[0], item.values[1],
                                 item.kind);
        break;
    case HistoryReader::FourValue:
        SetFourValueParams(solid, id, item.values);
        break;
    case HistoryReader::Blend:
        SetBlendFeatureParams(solid, id, item.option7, item.option8, item.values[0], item.kind);
        break;
    case HistoryReader::EdgePoint:
        SetTwoValueParams(solid, id, item.edge, item.values[0], item.values[1]);
        break;
    }
}

// A value at the drawing's precision without its trailing zeros.
String HistoryNumber(double value) {
    String text;
    FormatReal(value, &text, 0, 0);
    if (text.FindOneOf(u".,") >= 0) {
        int length = text.Length();
        while (length > 1 && text[length - 1] == u'0')
            --length;
        if (length > 1 && (text[length - 1] == u'.' || text[length - 1] == u','))
            --length;
        text.Truncate(length);
    }
    return text;
}

String HistoryValueText(HistoryValue kind, double value) {
    if (kind == HistoryValue::Angle) {
        String text;
        FormatAngleDMS(value, &text, 6);
        return text;
    }
    return HistoryNumber(value);
}

// Moves the control only when it stands elsewhere: a control the dialog's fitting has moved for its
// neighbours' texts keeps that place while the layout asks for none of its own.
void PlaceControl(DialogControl* control, const IntRect& rect) {
    IntRect now;
    if (control->GetRect(&now, 1) && now.left == rect.left && now.top == rect.top &&
        now.right == rect.right && now.bottom == rect.bottom)
        return;
    control->SetRect(rect, 1, 0);
}

String NameText(uint32_t name) {
    return name == kLetterL ? String(u"L") : StringRef(name).GetString();
}

} // namespace

bool ReadFeatureHistoryRow(SolidEntity* solid, int32_t code, int index, FeatureHistoryRow* row) {
    const HistoryForm* form = FormOf(code);
    if (!solid || !form || !row)
        return false;
    const int32_t id = ItemId(solid, *form, index);
    HistoryItem item;
    if (!ReadItem(solid, *form, id, &item))
        return false;
    *row = FeatureHistoryRow{};
    for (int k = 0; k < ValueCount(*form); ++k) {
        const double value =
            form->kinds[k] == HistoryValue::Length ? InchesToUnit(item.values[k], -1) : item.values[k];
        row->initial[k] = row->edited[k] = value;
    }
    row->itemNumber = form->reader == HistoryReader::EdgePoint ? item.edge : id;
    return true;
}

String FormatFeatureHistoryRow(int32_t code, const FeatureHistoryRow& row) {
    String text;
    const HistoryForm* form = FormOf(code);
    const String edge = StringRef(2487).GetString();
    if (!form) {
        text.Format(u"%s_%ld  UNK(%lu)", edge.Text(), row.itemNumber, static_cast<uint32_t>(code));
        return text;
    }
    text.Format(u"%s_%ld ", form->edgeLetter ? u"E" : edge.Text(), row.itemNumber);
    for (int k = 0; k < ValueCount(*form); ++k) {
        const String name = NameText(form->names[k]);
        const String value = HistoryValueText(form->kinds[k], row.edited[k]);
        text.AppendFormat(u" %s=%s", name.Text(), value.Text());
    }
    return text;
}

void WriteFeatureHistoryRow(SolidEntity* solid, int32_t code, int index, const FeatureHistoryRow& row,
                            bool* written) {
    const HistoryForm* form = FormOf(code);
    if (!solid || !form)
        return;
    const int count = ValueCount(*form);
    bool changed[4] = {false, false, false, false};
    bool any = false;
    for (int k = 0; k < count; ++k) {
        changed[k] = RealsDiffer(row.initial[k], row.edited[k]) != 0;
        any = any || changed[k];
    }
    if (!any)
        return;
    const int32_t id = ItemId(solid, *form, index);
    HistoryItem item;
    if (!ReadItem(solid, *form, id, &item))
        return;
    // An edge-position item that no longer sits on the row's edge is another item now.
    if (form->reader == HistoryReader::EdgePoint && item.edge != row.itemNumber)
        return;
    if (!*written)
        solid->RecordUndo(7, 0);
    for (int k = 0; k < count; ++k)
        if (changed[k])
            item.values[k] =
                form->kinds[k] == HistoryValue::Length ? UnitToInches(row.edited[k], -1) : row.edited[k];
    if (form->reader == HistoryReader::EdgePoint)
        item.edge = row.itemNumber;
    WriteItem(solid, *form, id, item);
    *written = true;
}

std::vector<Vec3> FeatureRowDiamonds(DrawingEntity* body, int32_t code, const FeatureHistoryRow& row) {
    std::vector<Vec3> points;
    const HistoryForm* form = FormOf(code);
    if (!body || !form || form->reader != HistoryReader::EdgePoint)
        return points;
    Vec3 first;
    if (!AcisBodyEdgePointAt(body, row.itemNumber, row.initial[1], &first))
        return points;
    points.push_back(first);
    Vec3 moved;
    if (AcisBodyEdgePointAt(body, row.itemNumber, row.edited[1], &moved) &&
        (std::fabs(moved.x - first.x) >= kDiamondApart || std::fabs(moved.y - first.y) >= kDiamondApart ||
         std::fabs(moved.z - first.z) >= kDiamondApart))
        points.push_back(moved);
    return points;
}

SolidFilletEditPage::SolidFilletEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kFilletPageCode, title, flags) {
    mGroup = new GroupBox(dialog, kGroupId, 0, IntRect{0, 1, 194, 191}, StringRef(2129).GetText());
    AddControl(mGroup, false);
    const IntRect labels[4] = {{4, 19, 46, 35}, {100, 19, 142, 35}, {4, 44, 46, 60}, {100, 44, 142, 60}};
    const IntRect edits[4] = {{49, 16, 94, 39}, {145, 16, 190, 39}, {49, 41, 94, 64}, {145, 41, 190, 64}};
    for (int k = 0; k < 4; ++k) {
        AddPageLabel(*this, dialog, kLabelIds[k], labels[k], 67);
        mValueEdits[k] = AddPageNumber(*this, dialog, kEditIds[k], edits[k], 0);
        mValueEdits[k]->SetHideWhenEmpty(0);
    }
    mList = new ListBox(dialog, kListId, 0, IntRect{4, 40, 190, 187});
    AddControl(mList, false);
    AddPageLabel(*this, dialog, kOverallLabelId, IntRect{4, 196, 66, 212}, 2455);
    mOverallEdit = AddPageNumber(*this, dialog, kOverallEditId, IntRect{69, 193, 114, 216}, -1);
}

SolidEntity* SolidFilletEditPage::Solid() const {
    return mEntities.size() == 1 ? static_cast<SolidEntity*>(mEntities.front()) : nullptr;
}

int32_t SolidFilletEditPage::Code() const {
    SolidEntity* solid = Solid();
    return solid ? GetBlendKindCode(solid, nullptr, nullptr) : 0;
}

bool SolidFilletEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    auto* solid = dynamic_cast<SolidEntity*>(entity);
    if (!solid || entity->Kind() != kHistorySolidKind || !mEntities.empty() ||
        !(GetBlendKindCode(solid, nullptr, nullptr) & kHistoryRowsBit))
        return Refuse();
    AppendEntity(entity);
    return mActive != 0;
}

void SolidFilletEditPage::Reset() {
    EditPage::Reset();
    mCurrentRow = -1;
}

void SolidFilletEditPage::CollectRows() {
    mRows.clear();
    SolidEntity* solid = Solid();
    if (!solid || !solid->paramTables)
        return;
    RedrawTopUnselected(FindTopSolid(solid));
    double overall = 0;
    if (BlendKindHasValueSlot(solid, -1) && GetBlendSlotValue(solid, &overall))
        mOverallEdit->SetValue(InchesToUnit(overall, -1));
    else
        mOverallEdit->SetValue(0);
    const int32_t code = Code();
    for (int i = 0; i < solid->paramTables->GetCount(); ++i) {
        FeatureHistoryRow row;
        if (ReadFeatureHistoryRow(solid, code, i, &row))
            mRows.push_back(row);
    }
}

void SolidFilletEditPage::FillList() {
    mList->Clear();
    if (mEntities.size() != 1)
        return;
    const int32_t code = Code();
    for (const FeatureHistoryRow& row : mRows)
        mList->AddItem(FormatFeatureHistoryRow(code, row).Text(), 0);
}

void SolidFilletEditPage::RefreshList() {
    int32_t selected = -1;
    if (!mList->GetSelection(&selected, nullptr) || selected < 0)
        return;
    int32_t top = 0;
    mList->GetTopIndex(&top);
    FillList();
    mList->SetTopIndex(top);
    mList->SelectIndex(selected);
}

bool SolidFilletEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    CollectRows();
    if (mRows.empty()) {
        mList->Clear();
        return true;
    }
    FillList();
    SelectRow();
    return true;
}

void SolidFilletEditPage::Show(bool show, bool focus) {
    EditPage::Show(show, focus);
    if (!show) {
        if (mCurrentRow >= 0)
            HighlightRow(mCurrentRow, false);
        return;
    }
    if (mListRect.right < 0) {
        mList->GetRect(&mListRect, 1);
        mGroup->GetRect(&mGroupRect, 1);
    }
    SolidEntity* solid = Solid();
    const bool overall = solid && BlendKindHasValueSlot(solid, -1);
    const int32_t extra = overall ? 0 : kHistoryRowStep;
    IntRect group = mGroupRect;
    group.bottom += extra;
    PlaceControl(mGroup, group);
    const HistoryForm* form = FormOf(Code());
    for (int k = 0; k < 4; ++k) {
        const uint32_t label = form ? form->labels[k] : 0;
        const String text = label ? StringRef(label).GetString() : String();
        mValueShown[k] = text.IsEmpty() ? 0 : 1;
        if (DialogControl* control = mDialog ? mDialog->FindControl(kLabelIds[k]) : nullptr) {
            control->SetTextMarked(text.Text());
            control->Show(mValueShown[k] != 0);
        }
        mValueEdits[k]->Show(mValueShown[k] != 0);
        mValueEdits[k]->SetAngleField(form && form->kinds[k] == HistoryValue::Angle);
    }
    IntRect list = mListRect;
    list.bottom += extra;
    if (mValueShown[2] || mValueShown[3])
        list.top += kHistoryRowStep;
    PlaceControl(mList, list);
    if (mDialog)
        if (DialogControl* label = mDialog->FindControl(kOverallLabelId))
            label->Show(overall);
    mOverallEdit->Show(overall);
}

bool SolidFilletEditPage::PullEdits() {
    if (mCurrentRow < 0 || mCurrentRow >= static_cast<int32_t>(mRows.size()))
        return false;
    bool changed = false;
    FeatureHistoryRow& row = mRows[static_cast<size_t>(mCurrentRow)];
    for (int k = 0; k < 4; ++k) {
        double value = 0;
        if (mValueShown[k] && mValueEdits[k]->GetValue(&value)) {
            row.edited[k] = value;
            changed = true;
        }
    }
    return changed;
}

void SolidFilletEditPage::SelectRow() {
    int32_t index = -1;
    String caption;
    if (mList->GetSelection(&index, nullptr) && index >= 0 && index < static_cast<int32_t>(mRows.size())) {
        if (index != mCurrentRow) {
            HighlightRow(mCurrentRow, false);
            if (PullEdits())
                RefreshList();
            for (int k = 0; k < 4; ++k)
                if (mValueShown[k])
                    mValueEdits[k]->SetValue(mRows[static_cast<size_t>(index)].edited[k]);
            mCurrentRow = index;
            HighlightRow(index, true);
        }
        const String name =
            (Code() & kHistoryBit21) ? StringRef(3108).GetString() : StringRef(2488).GetString();
        caption.Format(u"%s %ld / %ld", name.Text(), index + 1, static_cast<int32_t>(mRows.size()));
    } else {
        for (NumberEdit* edit : mValueEdits)
            edit->SetShownText(u"");
        mCurrentRow = -1;
        caption = StringRef(2489).GetString();
    }
    mGroup->SetTextMarked(caption.Text());
}

void SolidFilletEditPage::HighlightRow(int32_t index, bool on) {
    SolidEntity* solid = Solid();
    if (index < 0 || index >= static_cast<int32_t>(mRows.size()) || !solid)
        return;
    DrawingEntity* body = nullptr;
    if (!FindLinkedFrom(solid->links, kBodyLinkKind, 1, &body) || !body)
        return;
    // The refresh takes away any earlier highlight.
    RefreshWindow(CurrentWindow(), 0);
    if (!on)
        return;
    RgbColor colour{255, 0, 0};
    if (gPrefsManager && gPrefsManager->selectionGroup)
        colour = gPrefsManager->selectionGroup->selectColor;
    SYS_SetColorRGB(colour);
    SYS_SetPen(2, 1, 1);
    const FeatureHistoryRow& row = mRows[static_cast<size_t>(index)];
    AcisHighlightSubEntity(row.itemNumber, body, 0);
    for (const Vec3& point : FeatureRowDiamonds(body, Code(), row))
        DrawPointDiamond(point, 2);
    SYS_SetPen(1, 1, 1);
}

void SolidFilletEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id != kListId)
        return;
    if (event.reason == kEventListDoubleClick) {
        mValueEdits[0]->SetFocus();
        mValueEdits[0]->SelectAll();
    } else if (event.reason == kEventListSelChange) {
        SelectRow();
        event.handled = 1;
    }
}

void SolidFilletEditPage::Apply() {
    HighlightRow(mCurrentRow, false);
    if (PullEdits())
        RefreshList();
    SolidEntity* solid = Solid();
    if (!solid)
        return;
    bool written = false;
    double overall = 0;
    if (BlendKindHasValueSlot(solid, -1) && mOverallEdit->GetValue(&overall)) {
        solid->RecordUndo(7, 0);
        SetBlendSlotValue(solid, UnitToInches(overall, -1));
        written = true;
    }
    const int32_t code = Code();
    // Rows are collected in list order, skipping items their reader does not find: each row keeps the
    // index of the item it came from.
    int row = 0;
    for (int i = 0;
         solid->paramTables && i < solid->paramTables->GetCount() && row < static_cast<int>(mRows.size());
         ++i) {
        FeatureHistoryRow read;
        if (!ReadFeatureHistoryRow(solid, code, i, &read))
            continue;
        WriteFeatureHistoryRow(solid, code, i, mRows[static_cast<size_t>(row++)], &written);
    }
    if (written)
        MarkDependentsDirty(1, solid, 1);
}
