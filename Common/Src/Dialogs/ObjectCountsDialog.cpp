// The Object Counts dialog: entities by kind within a scope, and the memory of their display data.
#include "Dialogs/ObjectCountsDialog.h"

#include "Foundation/DynArray.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Platform/SysMemory.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"

#include <cstdio>

namespace {

// Counts the drawing's entities by kind within a chosen scope and estimates the memory of their
// curve points and facets. The constructor builds the rows and ends in ShowScope, which also runs
// on each change of the list. ShowScope counts a scope the first time it is chosen and later shows
// the stored record, so the figures stay as they were while the dialog lives. CountScope walks the
// drawing and hands the entities in scope to AddToCounts, which follows groups into their members;
// mCounted keeps an entity from being added twice in one count.
constexpr ControlFlags kEtchedFrame = 0x2;
constexpr int32_t kScopeList = 101;
// Row i has its caption at 103 + 2i and its value at 104 + 2i, so the nineteen rows end at 140,
// short of the group box at 142 and the memory rows at 143 to 148.
constexpr int32_t kFirstValue = 104;
constexpr int32_t kMemoryValue = 144;
constexpr int32_t kFacetValue = 146;
constexpr int32_t kCurvePointValue = 148;
constexpr uint32_t kFirstScopeText = 3000;
constexpr uint32_t kFirstRowText = 2782;
const char16_t* const kCountsSection = u"Object Counts";
const char16_t* const kScopeKey = u"CntMode";

// Fixed estimates of the display data: a curve point, a facet point and a facet.
constexpr int64_t kCurvePointBytes = 12;
constexpr int64_t kFacetPointBytes = 24;
constexpr int64_t kFacetBytes = 40;

// The values index mRecords and are added to kFirstScopeText for the list texts, so the order here
// must match the order of those strings.
enum Scope { kAll, kWorkLayer, kVisibleLayers, kSelected, kHidden };

// The counter of an entity kind, -1 for a kind without one.
int CounterOfKind(int kind) {
    // Kinds that share a row share a number: 12, 16 and 17 all add to counter 14. Results must
    // stay below kCounters, because AddToCounts indexes with them unchecked.
    switch (kind) {
    case 10:
        return 0;
    case 31:
        return 1;
    case 11:
        return 2;
    case 37:
        return 3;
    case 36:
        return 4;
    case 6:
    case 33:
        return 5;
    case 13:
        return 6;
    case 22:
        return 7;
    case 25:
        return 8;
    case 9:
        return 9;
    case 3:
        return 10;
    case 26:
        return 11;
    case 8:
        return 12;
    case 7:
        return 13;
    case 12:
    case 16:
    case 17:
        return 14;
    case 4:
        return 15;
    case 2:
    case 15:
        return 16;
    case 21:
        return 17;
    case 5:
        return 18;
    default:
        return -1;
    }
}

} // namespace

ObjectCountRecord::ObjectCountRecord() {
    for (int32_t& count : counts)
        count = -1;
}

void ObjectCountRecord::Clear() {
    // Zeroing counts[0] is also what makes IsCounted true, so even a scope without entities is not
    // counted again.
    for (int32_t& count : counts)
        count = 0;
    availableMemory = facetBytes = curvePointBytes = facets = curvePoints = 0;
}

ObjectCountsDialog::ObjectCountsDialog()
    : DialogBase(nullptr, NumberedText(2781).Text(), IntRect{0, 0, 228, 447}, kModal, 0, kCountsSection) {
    mScopeList = new ComboBox(this, kScopeList, 0, IntRect{4, 4, 224, 227});
    // Without the list the dialog still works, on scope 0, since the later uses test the pointer.
    if (!AddControl(mScopeList))
        mScopeList = nullptr;
    AddControl(new BoxControl(this, -1, kEtchedFrame, IntRect{4, 31, 224, 340}));
    for (int i = 0; i < ObjectCountRecord::kCounters; ++i) {
        const int32_t top = 35 + 16 * i;
        AddControl(new Label(this, kFirstValue - 1 + 2 * i, 0, IntRect{8, top, 173, top + 13},
                             NumberedText(kFirstRowText + uint32_t(i)).Text()));
        AddControl(new Label(this, kFirstValue + 2 * i, kRightAligned, IntRect{175, top, 220, top + 13},
                             i == 1 || i == 3 ? u"99,999" : u"0"));
    }
    AddControl(new GroupBox(this, 142, 0, IntRect{4, 344, 224, 412}, NumberedText(2801).Text()));
    for (int j = 0; j < 3; ++j) {
        const int32_t top = 360 + 16 * j;
        AddControl(new Label(this, kMemoryValue - 1 + 2 * j, 0, IntRect{8, top, 129, top + 13},
                             NumberedText(2802 + uint32_t(j)).Text()));
        AddControl(
            new Label(this, kMemoryValue + 2 * j, kRightAligned, IntRect{131, top, 220, top + 13}, u"0"));
    }
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{76, 420, 152, 443}));
    FinishLayout(0x10000000, nullptr);

    if (mScopeList) {
        for (int scope = 0; scope < kScopes; ++scope)
            mScopeList->AddItem(NumberedText(kFirstScopeText + uint32_t(scope)).Text(), scope);
        // The scope is remembered by its text; a text no scope has (another language) selects the first.
        String remembered;
        IniGetString(GetSectionName().Text(), kScopeKey, u"", &remembered, GetSettingsFile().Text());
        if (remembered.IsEmpty() || !mScopeList->NativeSelectText(remembered.Text()))
            mScopeList->NativeSelectIndex(0);
    }
    // mCurrentScope is still -1 here, so whichever scope is selected differs from it and is
    // counted and shown.
    ShowScope();
}

void ObjectCountsDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kIdOk && event.reason == kEventButtonClick) {
        String text;
        if (mScopeList && mScopeList->NativeGetSelectedText(text) && !text.IsEmpty())
            IniPutString(GetSectionName().Text(), kScopeKey, text.Text(), GetSettingsFile().Text());
        EndModal(1);
        event.handled = 1;
        return;
    }
    if (id == kScopeList && event.reason == kEventListSelChange)
        ShowScope();
}

void ObjectCountsDialog::ShowScope() {
    int32_t selected = 0;
    // A missing list, a failed query or an index outside 0 to 4 is taken as scope 0.
    if (!mScopeList || !mScopeList->NativeGetSelection(&selected, nullptr) || selected < 0 ||
        selected >= kScopes)
        selected = 0;
    if (selected == mCurrentScope)
        return;
    mCurrentScope = selected;
    if (!mRecords[mCurrentScope].IsCounted())
        CountScope();
    ShowObjectCounts();
}

bool ObjectCountsDialog::InScope(const DrawingEntity* entity) const {
    const EntityAttributes& a = entity->attributes;
    switch (mCurrentScope) {
    case kAll:
        return true;
    case kWorkLayer:
        return a.displayed && gLayers && a.layer == gLayers->GetWorkLayer();
    case kVisibleLayers:
        return a.displayed && gLayers && gLayers->IsLayerVisible(a.layer);
    case kSelected:
        return a.displayed && a.selected;
    case kHidden:
        // This looks at the entity's own flag alone, so a displayed entity on an invisible layer
        // is in neither kVisibleLayers nor kHidden. Without gLayers both layer scopes are empty.
        return !a.displayed;
    default:
        return false;
    }
}

void ObjectCountsDialog::CountScope() {
    if (mCurrentScope < 0 || mCurrentScope >= kScopes)
        return;
    ObjectCountRecord& record = mRecords[mCurrentScope];
    record.Clear();
    // The set spans one count only: entities left from another scope would be refused by
    // AddToCounts and be missing from this one.
    mCounted.clear();
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        // Owned entities (group members, hidden summary texts ...) are reached through their owners.
        if (!entity || entity->IsErased() || entity->attributes.ownerState != 0)
            continue;
        if (InScope(entity))
            AddToCounts(entity);
    }
    record.availableMemory = SYS_GetAvailableMemory();
}

void ObjectCountsDialog::AddCurvePoints(const DrawingEntity* curve) {
    ObjectCountRecord& record = mRecords[mCurrentScope];
    // A negative point count is taken as 0, so it cannot lower the totals.
    const int64_t n = curve->floatPointCount > 0 ? curve->floatPointCount : 0;
    record.curvePointBytes += kCurvePointBytes * n;
    record.curvePoints += n;
}

void ObjectCountsDialog::AddToCounts(DrawingEntity* entity) {
    // The insertion fails for an entity already counted, which also ends the recursion when groups
    // refer back to each other.
    if (!entity || mCurrentScope < 0 || !mCounted.insert(entity).second)
        return;
    ObjectCountRecord& record = mRecords[mCurrentScope];
    const int kind = entity->Kind();
    // A kind without a counter is still followed below for its display data or its members.
    if (const int counter = CounterOfKind(kind); counter >= 0)
        ++record.counts[counter];
    if (entity->GetFamily() == kCurveFamily) {
        AddCurvePoints(entity);
        return;
    }
    switch (kind) {
    case 3:
    case 4:
    case 15: {
        int32_t points = 0, facets = 0;
        GetEntityFacetsByFace(entity, &points, &facets);
        // With 100 points and 50 facets this adds 24 * 100 + 40 * 50 = 4,400 bytes. The constants
        // are 64-bit, so the products are too.
        record.facetBytes += kFacetPointBytes * points + kFacetBytes * facets;
        record.facets += facets;
        if (auto* solid = dynamic_cast<SolidEntity*>(entity)) {
            // This comes before the loop because the curve lists are read right after it; empty
            // slots in them are skipped.
            solid->MakeWaitingCurves();
            for (DynArray* list : {&solid->edgeCurves, &solid->silhouetteCurves, &solid->isoCurves})
                for (int i = 0; i < list->GetCount(); ++i)
                    if (auto* slot = static_cast<DrawingEntity**>(list->At(i)); slot && *slot)
                        AddCurvePoints(*slot);
        }
        break;
    }
    case kGroupKind:
        // Links of another kind or end are passed over, and so is a link that leads back to the
        // group itself.
        for (const EntityLink* link = entity->links; link; link = link->next)
            if (link->kind == kLinkGroupMember && link->end == 2 && link->other && link->other != entity)
                AddToCounts(link->other);
        break;
    default:
        break;
    }
}

void ObjectCountsDialog::ShowObjectCounts() {
    if (mCurrentScope < 0)
        return;
    const ObjectCountRecord& record = mRecords[mCurrentScope];
    for (int i = 0; i < ObjectCountRecord::kCounters; ++i) {
        SetControlULong(kFirstValue + 2 * i, uint32_t(record.counts[i]));
        // A zero is shown disabled, so that the kinds present stand out.
        EnableControl(kFirstValue + 2 * i, record.counts[i] != 0);
    }
    // A count of -1 leaves out the bracketed number, which the free memory has no use for.
    FormatMemorySize(kMemoryValue, record.availableMemory, -1);
    FormatMemorySize(kFacetValue, record.facetBytes, record.facets);
    FormatMemorySize(kCurvePointValue, record.curvePointBytes, record.curvePoints);
}

// K is kept up to 2 M: 1,536 bytes give 1.5 K, 2,097,151 still give 2048.0 K, and 2,097,152 give
// 2.0 M. The count follows the unit without a space, so 4,400 bytes with 50 facets read 4.3 K(50).
String ObjectCountsDialog::MemorySizeText(int64_t bytes, int64_t count) {
    char text[96];
    if (bytes < 1024)
        std::snprintf(text, sizeof text, "%5.1f %s", double(bytes), "Bytes");
    else if (bytes < 2 * 1048576LL)
        std::snprintf(text, sizeof text, "%5.1f %s", double(bytes) / 1024.0, "K");
    else
        std::snprintf(text, sizeof text, "%5.1f %s", double(bytes) / 1048576.0, "M");
    String out;
    out.AppendNarrow(text);
    if (count > 0) {
        std::snprintf(text, sizeof text, "(%lld)", static_cast<long long>(count));
        out.AppendNarrow(text);
    }
    return out;
}

void ObjectCountsDialog::FormatMemorySize(int32_t label, int64_t bytes, int64_t count) {
    SetControlText(label, MemorySizeText(bytes, count).Text());
}

void ObjectCountsCommand() {
    ObjectCountsDialog dialog;
    dialog.RunModal();
}
