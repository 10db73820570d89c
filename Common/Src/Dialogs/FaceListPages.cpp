// The draft angle and shell pages: a feature's faces listed with their angle or thickness, the selected
// faces marked on the feature's top solid, and the changed values written into the face items.
#include "Dialogs/FaceListPages.h"

#include "Dialogs/ObjectInfo.h"
#include "Foundation/NumberText.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "UserIo/Buttons.h"
#include "UserIo/EditControls.h"
#include "UserIo/ListBox.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/WindowTable.h"

#include <algorithm>

namespace {

constexpr int kFaceListSolidKind = 4;
constexpr int kDraftSubtype = 231;
constexpr int kShellSubtype = 230;
constexpr int kShellSourceLink = 79;
constexpr int32_t kDraftGroup = 1600;
constexpr int32_t kDraftEdit = 1601;
constexpr int32_t kDraftList = 1602;
constexpr int32_t kShellGroup = 1350;
constexpr int32_t kShellLabel = 1351;
constexpr int32_t kShellEdit = 1352;
constexpr int32_t kShellButton = 1353;
constexpr int32_t kShellList = 1354;
constexpr ControlFlags kSeveralSelected = 0x1;

SolidEntity* OneSolid(const std::vector<DrawingEntity*>& entities) {
    return entities.size() == 1 ? static_cast<SolidEntity*>(entities.front()) : nullptr;
}

SolidEntity* TopOf(SolidEntity* solid) {
    return solid ? FindTopSolid(solid) : nullptr;
}

int32_t ListTop(ListBox* list) {
    int32_t top = 0;
    list->GetTopIndex(&top);
    return top;
}

uint32_t ButtonCaption(int32_t mode) {
    return mode == 1 ? 2496 : mode == 2 ? 2497 : 2495;
}

} // namespace

// --- Draft angles ---

SolidDraftEditPage::SolidDraftEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kDraftPageCode, title, flags) {
    mGroup = new GroupBox(dialog, kDraftGroup, 0, IntRect{0, 1, 194, 217}, StringRef(2464).GetText());
    AddControl(mGroup, false);
    AddPageLabel(*this, dialog, -1, IntRect{7, 21, 37, 34}, 1555);
    mAngleEdit = AddPageNumber(*this, dialog, kDraftEdit, IntRect{41, 17, 118, 40}, 0, true);
    mAngleEdit->SetHideWhenEmpty(0);
    mList = new ListBox(dialog, kDraftList, 0, IntRect{2, 45, 190, 213});
    AddControl(mList, false);
}

SolidEntity* SolidDraftEditPage::Solid() const {
    return OneSolid(mEntities);
}

bool SolidDraftEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity || !mActive)
        return mActive != 0;
    if (!dynamic_cast<SolidEntity*>(entity) || entity->Kind() != kFaceListSolidKind ||
        entity->attributes.subtype != kDraftSubtype || !mEntities.empty())
        return Refuse();
    mAngleEdit->SetValue(0);
    AppendEntity(entity);
    return mActive != 0;
}

bool SolidDraftEditPage::CollectRows() {
    mRows.clear();
    SolidEntity* solid = Solid();
    if (!solid || !solid->paramTables)
        return false;
    RedrawTopUnselected(TopOf(solid));
    for (int i = 0; i < solid->paramTables->GetCount(); ++i) {
        const int32_t id = static_cast<const SolidParamTable*>(solid->paramTables->At(i))->key;
        double param12 = 0, angle = 0;
        if (!GetFaceValues(solid, id, &param12, &angle))
            angle = 0;
        mRows.push_back(DraftFaceRow{id, angle, angle});
    }
    return true;
}

void SolidDraftEditPage::FillList() {
    const int32_t top = ListTop(mList);
    mList->Clear();
    if (mEntities.size() == 1) {
        const String face = StringRef(2270).GetString();
        for (const DraftFaceRow& row : mRows) {
            String angle;
            if (!IsZeroReal(row.edited))
                FormatAngleDMS(row.edited, &angle, 6);
            String text;
            text.Format(u"%s_%04ld  %s", face.Text(), row.itemId, angle.Text());
            mList->AddItem(text.Text(), 0);
        }
    }
    mList->SetTopIndex(top);
}

bool SolidDraftEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    if (CollectRows()) {
        FillList();
        mList->SelectIndex(0);
        SelectRow();
    } else {
        mList->Clear();
    }
    return true;
}

bool SolidDraftEditPage::PullEdit() {
    if (mCurrentRow < 0 || mCurrentRow >= static_cast<int32_t>(mRows.size()))
        return false;
    double angle = 0;
    if (!mAngleEdit->GetValue(&angle))
        return false;
    mRows[static_cast<size_t>(mCurrentRow)].edited = angle;
    return true;
}

void SolidDraftEditPage::MarkRow(int32_t row, bool on) {
    if (row < 0 || row >= static_cast<int32_t>(mRows.size()) || mEntities.size() != 1)
        return;
    SolidEntity* top = TopOf(Solid());
    if (!top)
        return;
    RefreshWindow(CurrentWindow(), 0);
    if (on)
        mMarks.Add(top, mRows[static_cast<size_t>(row)].itemId);
    else
        mMarks.RemoveAll(top);
    top->Display(5);
}

void SolidDraftEditPage::SelectRow() {
    mList->SetRedraw(false);
    int32_t index = -1;
    String caption;
    if (mList->GetSelection(&index, nullptr) && index >= 0 && index < static_cast<int32_t>(mRows.size())) {
        caption.Format(u"%s %ld / %ld", StringRef(2270).GetText(), index + 1,
                       static_cast<int32_t>(mRows.size()));
        if (index != mCurrentRow) {
            MarkRow(mCurrentRow, false);
            if (PullEdit()) {
                FillList();
                mList->SelectIndex(index);
            }
            mAngleEdit->SetValue(mRows[static_cast<size_t>(index)].edited);
            mCurrentRow = index;
            MarkRow(index, true);
        }
    } else {
        mAngleEdit->SetShownText(u"");
        mCurrentRow = -1;
        caption = StringRef(2178).GetString();
    }
    mGroup->SetTextMarked(caption.Text());
    mList->SetRedraw(true);
}

void SolidDraftEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id != kDraftList)
        return;
    if (event.reason == kEventListDoubleClick) {
        mAngleEdit->SetFocus();
        mAngleEdit->SelectAll();
        event.handled = 1;
    } else if (event.reason == kEventListSelChange) {
        SelectRow();
        event.handled = 1;
    }
}

void SolidDraftEditPage::Apply() {
    SolidEntity* solid = Solid();
    PullEdit();
    if (!solid)
        return;
    solid->RecordUndo(7, 0);
    for (const DraftFaceRow& row : mRows)
        if (RealsDiffer(row.initial, row.edited))
            SetDraftItemAngle(solid, row.itemId, -1, row.edited);
    MarkDependentsDirty(1, solid, 1);
}

void SolidDraftEditPage::Reset() {
    // The mark goes while the page still knows its solid: after the base reset it would stay behind.
    MarkRow(mCurrentRow, false);
    EditPage::Reset();
    mCurrentRow = -1;
    mRows.clear();
}

// --- Shell thicknesses ---

SolidShellEditPage::SolidShellEditPage(ObjectInfoDialog* dialog, const char16_t* title, int32_t flags)
    : SolidEditPage(dialog, kShellPageCode, title, flags) {
    mGroup = new GroupBox(dialog, kShellGroup, 0, IntRect{0, 1, 194, 217}, StringRef(2452).GetText());
    AddControl(mGroup, false);
    AddPageLabel(*this, dialog, kShellLabel, IntRect{7, 21, 37, 34}, 2453);
    mThicknessEdit = AddPageNumber(*this, dialog, kShellEdit, IntRect{41, 17, 90, 40}, -1);
    mThicknessEdit->SetHideWhenEmpty(0);
    mButton = new PushButton(dialog, kShellButton, 0, StringRef(2454).GetText(), IntRect{94, 17, 185, 40});
    AddControl(mButton, false);
    mList = new ListBox(dialog, kShellList, kSeveralSelected, IntRect{2, 45, 190, 213});
    AddControl(mList, false);
}

SolidEntity* SolidShellEditPage::Shell() const {
    return OneSolid(mEntities);
}

bool SolidShellEditPage::AddEntity(DrawingEntity* entity) {
    if (!entity)
        return mActive != 0;
    if (!mActive)
        return false;
    if (!dynamic_cast<SolidEntity*>(entity) || entity->Kind() != kFaceListSolidKind ||
        entity->attributes.subtype != kShellSubtype || !mEntities.empty())
        return Refuse();
    AppendEntity(entity);
    return mActive != 0;
}

bool SolidShellEditPage::CollectRows() {
    mRows.clear();
    SolidEntity* shell = Shell();
    DrawingEntity* source = nullptr;
    if (!shell || !FindLinkedFrom(shell->links, kShellSourceLink, 1, &source) || !source)
        return false;
    RedrawTopUnselected(TopOf(shell));
    auto* hollowed = dynamic_cast<SolidEntity*>(source);
    const int count = hollowed ? hollowed->faceIds.GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        ShellFaceRow row;
        row.faceId = *static_cast<const int32_t*>(hollowed->faceIds.At(i));
        double thickness = 0;
        int16_t option = 0;
        if (GetShellFaceParams(shell, row.faceId, &thickness, &option)) {
            row.option = option;
        } else {
            row.usesDefault = 1;
            thickness = shell->paramValues[0];
        }
        row.shown = row.edited = InchesToUnit(thickness, -1);
        mRows.push_back(row);
    }
    std::stable_sort(mRows.begin(), mRows.end(), [](const ShellFaceRow& a, const ShellFaceRow& b) {
        return a.usesDefault != b.usesDefault ? a.usesDefault < b.usesDefault : a.faceId < b.faceId;
    });
    return true;
}

void SolidShellEditPage::FillList() {
    mList->SetRedraw(false);
    mList->Clear();
    if (mEntities.size() == 1) {
        const String face = StringRef(2270).GetString();
        for (size_t i = 0; i < mRows.size(); ++i) {
            const ShellFaceRow& row = mRows[i];
            String thickness;
            if (IsZeroReal(row.edited))
                thickness = StringRef(2486).GetString();
            else
                FormatReal(row.edited, &thickness, 0, 0);
            String text;
            text.Format(u"%s_%04ld  %s", face.Text(), row.faceId, thickness.Text());
            mList->AddItem(text.Text(), 0);
            mList->SetItemSelected(static_cast<int32_t>(i), row.selected != 0);
        }
    }
    mList->SetRedraw(true);
}

bool SolidShellEditPage::StoreEdit() {
    double thickness = 0;
    if (!mThicknessEdit->GetChangedValue(&thickness))
        return false;
    bool changed = false;
    for (size_t i = mRows.size(); i-- > 0;) {
        ShellFaceRow& row = mRows[i];
        if (row.selected && RealsDiffer(row.edited, thickness)) {
            row.edited = thickness;
            changed = true;
        }
    }
    return changed;
}

void SolidShellEditPage::ShowSelection() {
    const bool changed = StoreEdit();
    int32_t selected = 0, last = -1;
    for (size_t i = 0; i < mRows.size(); ++i) {
        bool on = false;
        if (!mList->IsItemSelected(static_cast<int32_t>(i), &on))
            break;
        ShellFaceRow& row = mRows[i];
        row.selected = on ? 1 : 0;
        if (!on)
            continue;
        if (selected++ == 0)
            mThicknessEdit->SetValue(row.edited);
        else
            mThicknessEdit->AddValue(row.edited);
        last = static_cast<int32_t>(i);
    }
    if (SolidEntity* top = TopOf(Shell())) {
        mMarks.RemoveAll(top);
        RefreshWindow(CurrentWindow(), 0);
        for (size_t i = mRows.size(); i-- > 0;)
            if (mRows[i].selected)
                mMarks.Add(top, mRows[i].faceId);
        top->Display(5);
    }
    if (changed) {
        const int32_t top = ListTop(mList);
        FillList();
        mList->SetTopIndex(top);
    }
    const int32_t count = static_cast<int32_t>(mRows.size());
    String caption;
    if (selected == 1) {
        caption.Format(u"%s %ld / %ld", StringRef(2270).GetText(), last + 1, count);
    } else if (selected == 0) {
        mThicknessEdit->Reset();
        mThicknessEdit->SetShownText(u"");
        caption = StringRef(2178).GetString();
    } else {
        caption.Format(u"%ld of %ld %s", selected, count, StringRef(5284).GetText());
    }
    mGroup->SetTextMarked(caption.Text());
    if (mDialog)
        mDialog->EnableControl(kShellLabel, selected > 0);
    mThicknessEdit->Enable(selected > 0);
}

void SolidShellEditPage::SetButtonMode(int32_t mode) {
    mButtonMode = mode;
    mButton->SetTextMarked(StringRef(ButtonCaption(mode)).GetText());
}

void SolidShellEditPage::PressSelectButton() {
    for (size_t i = mRows.size(); i-- > 0;) {
        ShellFaceRow& row = mRows[i];
        const bool thick = !IsZeroReal(row.edited);
        row.selected =
            (mButtonMode == 0 && thick) || mButtonMode == 1 || (mButtonMode == 2 && !thick) ? 1 : 0;
    }
    FillList();
    ShowSelection();
    mThicknessEdit->SetFocus();
    mThicknessEdit->SelectAll();
    SetButtonMode((mButtonMode + 1) % 3);
}

void SolidShellEditPage::OnCommand(int32_t id, vekEvent& event) {
    if (id == kShellButton) {
        if (event.reason == kEventButtonClick)
            PressSelectButton();
        return;
    }
    if (id != kShellList)
        return;
    if (event.reason == kEventListDoubleClick) {
        mThicknessEdit->SetFocus();
        mThicknessEdit->SelectAll();
    } else if (event.reason == kEventListSelChange) {
        ShowSelection();
    } else {
        return;
    }
    SetButtonMode(0);
    event.handled = 1;
}

bool SolidShellEditPage::ShowValues() {
    if (!EditPage::ShowValues())
        return false;
    if (CollectRows()) {
        FillList();
        ShowSelection();
    } else {
        mList->Clear();
    }
    return true;
}

void SolidShellEditPage::Apply() {
    SolidEntity* shell = Shell();
    if (!shell)
        return;
    StoreEdit();
    const bool any = std::any_of(mRows.begin(), mRows.end(),
                                 [](const ShellFaceRow& row) { return RealsDiffer(row.edited, row.shown); });
    if (!any)
        return;
    shell->RecordUndo(7, 0);
    for (const ShellFaceRow& row : mRows)
        if (RealsDiffer(row.edited, row.shown))
            SetShellFaceParams(shell, row.faceId, UnitToInches(row.edited, -1), row.option);
    double common = 0;
    bool first = true;
    for (const ShellFaceRow& row : mRows) {
        if (IsZeroReal(row.edited))
            continue;
        if (first) {
            common = row.edited;
            first = false;
        } else if (RealsDiffer(common, row.edited)) {
            common = -1.0;
        }
    }
    MarkDependentsDirty(1, shell, 1);
    if (common > 0)
        shell->paramValues[0] = UnitToInches(common, -1);
}

void SolidShellEditPage::Reset() {
    EditPage::Reset();
    mRows.clear();
}
