// The dimension menus' commands and check marks.
#include "Drafting/DimensionMenus.h"

#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/DimensionStyleTable.h"
#include "Drafting/DimensionTools.h"
#include "Drafting/LayerChooser.h"
#include "Drafting/StandardsSettingsDialog.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysSound.h"
#include "Shell/MenuBar.h"
#include "Shell/MenuBuilders.h"
#include "Shell/MessageBox.h"
#include "UserIo/UndoList.h"
#include "Views/WindowTable.h"

#include <vector>

namespace {

// Turns dimension menu commands into style changes, and a style back into check marks.
// OnDimensionMenu sends a group and item either to the selected dimensions, as one undo step, or
// to the defaults, which are then saved to the user's file. RefreshDimensionMenus goes the other
// way: it takes a style from the selection or the defaults and marks the items that stand for its
// values. Both directions share the item numbering, a stored value plus a fixed offset, so an
// offset has to change in the setters and in the CheckRun calls together.
constexpr int kLayerGroup = 136;
constexpr int kLayerItem = 8;
constexpr int kDimensionTextGroup = 174;
constexpr int kDecimalsGroup = 176;
constexpr int kToleranceGroup = 177;
constexpr int kWitnessGroup = 181;
constexpr int kStandardGroup = 184;
constexpr int kAngularDecimalsGroup = 195;
constexpr int kAngularToleranceGroup = 196;
// Style items carry the table's style.index as their item number in the same group, so an index
// has to stay below this value to be taken as a style.
constexpr int kCustomItem = 9999;
constexpr int kSettingsItem = 10000;
// Added to the position in the style table: position 3 gets command 47108. Position 9998 would
// reach 57103, the Custom command.
constexpr int32_t kFirstStyleCommand = 47105;
constexpr int32_t kCustomCommand = 57103;
constexpr int32_t kSettingsCommand = 57104;
constexpr uint32_t kUndoChangeDimensions = StringNo(477);
constexpr uint32_t kUndoDimensionLayer = StringNo(481);
constexpr uint32_t kLayerPrompt = StringNo(482);
constexpr uint32_t kCustomText = StringNo(3736);
constexpr uint32_t kSettingsText = StringNo(1796);
// The defaults could not be written to the user's preferences: text and caption.
constexpr uint32_t kUnsavedText = StringNo(5921);
constexpr uint32_t kUnsavedCaption = StringNo(1794);

// A dimension keeps its decimals in linearNumDec and linearTol whether it is angular or not, so
// the subtype decides which menu groups apply to it.
bool IsAngular(const DimensionEntity* dimension) {
    return dimension->attributes.subtype == kDimAngular;
}

// Every pickable, selected dimension in list order.
std::vector<DimensionEntity*> SelectedDimensions() {
    // The pointers are gathered before anything changes, so callers can display and regenerate
    // without walking the list meanwhile. The vector does not own the entities.
    std::vector<DimensionEntity*> out;
    if (!gDrawing)
        return out;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (entity && entity->Kind() == kDimensionKind && entity->attributes.selected &&
            entity->IsPickable(false))
            out.push_back(static_cast<DimensionEntity*>(entity));
    }
    return out;
}

// Reports and goes on: the callers have already changed the defaults in memory, so the new setting
// holds for the session though it is not on disk.
void ReportUnsaved(const String& path) {
    String text = NumberedText(kUnsavedText);
    text.Append(u" ");
    text.Append(path);
    ShowMessageBox(1, text, NumberedText(kUnsavedCaption));
}

// The whole default style into section "DefaultDim" of the user's file.
void SaveDefaultStyle() {
    const String path = DimensionDefaultsPath(true);
    if (!gDefaultDimStyle.Save(u"DefaultDim", path.Text()))
        ReportUnsaved(path);
}

// Writes one key and leaves the rest of the section alone, for the two angular settings that are
// kept outside gDefaultDimStyle.
void PutDefaultNumber(const char16_t* key, int16_t value) {
    const String path = DimensionDefaultsPath(true);
    if (!IniPutUShort(u"DefaultDim", key, uint16_t(value), path.Text()))
        ReportUnsaved(path);
}

// The standard becomes the defaults; the user's section then names only the standard, so that the next
// start follows it. The angular settings are no part of a standard and stay.
void ChooseDefaultStandard(int item) {
    gDefaultDimStyle.CopyFromTable(int16_t(item));
    if (!gDimensionStyleTable)
        return;
    // The file stores the standard's name, not its index, so without a table entry there is
    // nothing to write and the section stays as it was.
    const DimensionStyleEntry* entry = gDimensionStyleTable->FindByIndex(int16_t(item), nullptr);
    if (!entry)
        return;
    const String path = DimensionDefaultsPath(true);
    int16_t valid = 0, missingDecimals = 1, missingTolerance = 1;
    // Both angular keys are read before the section is deleted, which would take them with it. The
    // missing flags tell an absent key from a stored 0: with DimAngularNumDec=2 and no
    // DimAngularTol, the new section holds DimStandard and DimAngularNumDec=2.
    const uint16_t decimals =
        IniGetUShort(u"DefaultDim", u"DimAngularNumDec", 0, &valid, path.Text(), &missingDecimals);
    const uint16_t tolerance =
        IniGetUShort(u"DefaultDim", u"DimAngularTol", 0, &valid, path.Text(), &missingTolerance);
    IniDeleteSection(u"DefaultDim", path.Text());
    bool ok = IniPutString(u"DefaultDim", u"DimStandard", entry->style.name, path.Text());
    // The write stands before "&& ok" so that it is tried even after an earlier failure; the other
    // way round the short circuit would skip it.
    if (!missingDecimals)
        ok = IniPutUShort(u"DefaultDim", u"DimAngularNumDec", decimals, path.Text()) && ok;
    if (!missingTolerance)
        ok = IniPutUShort(u"DefaultDim", u"DimAngularTol", tolerance, path.Text()) && ok;
    if (!ok)
        ReportUnsaved(path);
}

void ChangeDefaults(int group, int item) {
    switch (group) {
    case kDimensionTextGroup:
        // Items 1 to 4 are the placement itself and items 6 to 12 are tolerance types 1 to 7, so
        // item 8 stores 3. Item 5 is in neither run and returns without saving.
        if (item >= 1 && item <= 4)
            gDefaultDimStyle.textPlacement = uint8_t(item);
        else if (item >= 6 && item <= 12)
            gDefaultDimStyle.textToleranceType = int16_t(item - 5);
        else
            return;
        SaveDefaultStyle();
        break;
    case kDecimalsGroup:
        if (item < 1 || item > 7)
            return;
        gDefaultDimStyle.linearNumDec = uint16_t(item - 1);
        SaveDefaultStyle();
        break;
    case kToleranceGroup:
        gDefaultDimStyle.linearTol = uint16_t(item - 1);
        SaveDefaultStyle();
        break;
    case kWitnessGroup:
        if (item == 1)
            gDefaultDimStyle.witnessStart = gDefaultDimStyle.witnessStart ? 0 : 1;
        else
            gDefaultDimStyle.witnessEnd = gDefaultDimStyle.witnessEnd ? 0 : 1;
        SaveDefaultStyle();
        break;
    case kStandardGroup:
        // Does its own saving, because SaveDefaultStyle would write the whole style where the
        // section should name the standard.
        ChooseDefaultStandard(item);
        break;
    case kAngularDecimalsGroup:
        gAngularDecimals = int16_t(item - 1);
        PutDefaultNumber(u"DimAngularNumDec", gAngularDecimals);
        break;
    case kAngularToleranceGroup:
        gAngularTolDecimals = int16_t(item - 1);
        PutDefaultNumber(u"DimAngularTol", gAngularTolDecimals);
        break;
    default:
        break;
    }
}

// The change of one dimension; false when the menu does not apply to it.
bool AppliesTo(const DimensionEntity* dimension, int group, int item) {
    switch (group) {
    case kDimensionTextGroup:
        // Section lines keep their reversed flag where other dimensions keep the tolerance form.
        if (item >= 6 && item <= 12)
            return dimension->attributes.subtype < kDimSectionFirst ||
                   dimension->attributes.subtype > kDimSectionLast;
        // Item 5 fails here, which lets ChangeDimension treat whatever is above 4 as a tolerance
        // type.
        return item >= 1 && item <= 4;
    case kDecimalsGroup:
    case kToleranceGroup:
        // In a mixed selection this passes over the angular dimensions, and the two angular groups
        // below pass over the others.
        return !IsAngular(dimension);
    case kAngularDecimalsGroup:
    case kAngularToleranceGroup:
        return IsAngular(dimension);
    default:
        return true;
    }
}

// Expects a group and item that AppliesTo has accepted and checks no ranges itself. Undo and
// redrawing are left to ChangeSelected.
void ChangeDimension(DimensionEntity* dimension, int group, int item) {
    switch (group) {
    case kDimensionTextGroup:
        if (item <= 4)
            dimension->SetTextPlacement(uint8_t(item));
        else
            dimension->SetToleranceType(int16_t(item - 5));
        break;
    case kDecimalsGroup:
    case kAngularDecimalsGroup:
        dimension->SetLinearDecimals(int16_t(item - 1));
        break;
    case kToleranceGroup:
    case kAngularToleranceGroup:
        dimension->SetToleranceDecimals(int16_t(item - 1));
        break;
    case kWitnessGroup:
        // Flips the dimension's own state, so a selection with some witness lines on and some off
        // stays mixed.
        if (item == 1)
            dimension->SetWitnessStart(dimension->GetWitnessStart() ? 0 : 1);
        else
            dimension->SetWitnessEnd(dimension->GetWitnessEnd() ? 0 : 1);
        break;
    case kStandardGroup: {
        // Read before CopyFromTable replaces the style and put back last, so the dimension keeps
        // its own first offset under the new standard.
        const double firstOffset = dimension->GetFirstOffset(true);
        dimension->style.CopyFromTable(int16_t(item));
        dimension->SetAssociative((dimension->style.dimFlags & kDimFlagAssociative) != 0);
        dimension->SetFirstOffset(firstOffset, true);
        break;
    }
    default:
        break;
    }
}

void ChangeSelected(int group, int item) {
    BeginUndo(NumberedText(kUndoChangeDimensions).Text());
    for (DimensionEntity* dimension : SelectedDimensions()) {
        if (!AppliesTo(dimension, group, item))
            continue;
        // The undo state is taken before the change. Display(0) runs while the old geometry still
        // stands, and Display(1) after Regenerate has built the new one.
        dimension->RecordUndo(7, 0);
        dimension->Display(0);
        ChangeDimension(dimension, group, item);
        dimension->Regenerate();
        dimension->Display(1);
    }
    EndUndo();
}

void ChooseDimensionLayerFromMenu() {
    const std::vector<DimensionEntity*> selected = SelectedDimensions();
    uint16_t layer = selected.empty() ? ChooseDimensionLayer() : selected.front()->GetLayer();
    uint16_t savedWork = kNoLayer;
    // The starting layer is the work layer just while the chooser runs. The former one is put back
    // before the result is tested, so cancelling restores it too.
    if (gLayers)
        savedWork = gLayers->SetWorkLayer(layer);
    const bool chosen = ChooseLayer(NumberedText(kLayerPrompt), layer);
    if (gLayers && savedWork != kNoLayer)
        gLayers->SetWorkLayer(savedWork);
    if (!chosen)
        return;
    // With no dimension selected the choice goes to gDimensionLayer alone, without an undo step.
    if (selected.empty()) {
        gDimensionLayer = layer;
        return;
    }
    BeginUndo(NumberedText(kUndoDimensionLayer).Text());
    for (DimensionEntity* dimension : selected) {
        dimension->RecordUndo(7, 0);
        dimension->Display(0);
        dimension->SetLayer(layer);
        dimension->Display(1);
    }
    EndUndo();
}

void OpenStandardsSettings() {
    DimensionStyle copy = gDefaultDimStyle;
    DimensionEntity* dimension = FindSelectedDimension(nullptr);
    if (dimension) {
        copy = dimension->style;
        // The struct copy also copied the pointers to the dimension's texts and frame. They are
        // cleared so that the dialog's copy has no hold on objects the dimension still owns.
        for (DrawingEntity*& slot : copy.textSlots)
            slot = nullptr;
        copy.gdtFrameSlot = nullptr;
    }
    if (RunStandardsSettingsDialog(copy) == 1 && dimension)
        dimension->SetAssociative((dimension->style.dimFlags & kDimFlagAssociative) != 0);
}

// The decimal or the fraction form of the decimals menu, rebuilt only when the form changes.
void ShowDecimalsForm(MenuBar* bar, bool fractional) {
    static int shownForm = 0; // 0 as built, 1 decimal, 2 fraction
    const int form = fractional ? 2 : 1;
    Menu* menu = bar->FindSubMenu(kDecimalsGroup);
    // The menu as built counts as the decimal form. From state 0 a decimal request returns at
    // once, a fraction request refills the menu and sets 2, and a later decimal request refills it
    // and sets 1.
    if (!menu || form == shownForm || (shownForm == 0 && !fractional))
        return;
    bar->TruncateMenu(kDecimalsGroup, 1);
    FillFractionMenu(menu, fractional);
    shownForm = form;
}

void RebuildStyleMenu(MenuBar* bar) {
    Menu* menu = bar->FindSubMenu(kStandardGroup);
    if (!menu || !gDimensionStyleTable)
        return;
    bar->TruncateMenu(kStandardGroup, 1);
    for (int position = 0; position < gDimensionStyleTable->GetCount(); ++position) {
        // The command number comes from the position but the item number from style.index, since
        // choosing a standard looks it up by index.
        const DimensionStyleEntry* entry = gDimensionStyleTable->At(position);
        menu->AppendItem(new MenuItem(String(entry->style.name), kFirstStyleCommand + position, 0, 0,
                                      MenuCommandCallback, kStandardGroup, entry->style.index));
    }
    menu->AppendSeparator();
    auto* custom = new MenuItem(NumberedText(kCustomText), kCustomCommand, 0, 0, MenuCommandCallback,
                                kStandardGroup, kCustomItem);
    menu->AppendItem(custom);
    // Custom cannot be chosen; it carries the check mark when no standard equals the style shown.
    custom->SetEnabled(false);
    menu->AppendSeparator();
    menu->AppendItem(new MenuItem(NumberedText(kSettingsText), kSettingsCommand, 0, 0, MenuCommandCallback,
                                  kStandardGroup, kSettingsItem));
}

// Marks the item whose number less the offset equals the value and clears the rest of the run.
// With offset 5, tolerance type 3 marks item 8; type 8 would need item 13, past the last one, so
// the run ends up with no mark.
void CheckRun(MenuBar* bar, int group, int first, int last, int offset, int value) {
    for (int item = first; item <= last; ++item)
        bar->CheckItem(group, item, value == item - offset);
}

} // namespace

DimensionEntity* FindSelectedDimension(DimensionEntity** angular) {
    DimensionEntity* firstAngular = nullptr;
    DimensionEntity* firstOther = nullptr;
    for (DimensionEntity* dimension : SelectedDimensions()) {
        if (IsAngular(dimension)) {
            if (!firstAngular)
                firstAngular = dimension;
        } else if (!firstOther) {
            firstOther = dimension;
        }
    }
    if (angular)
        *angular = firstAngular;
    // The result can be angular, so a caller that needs a linear dimension has to test it, as
    // RefreshDimensionMenus does.
    return firstOther ? firstOther : firstAngular;
}

void OnDimensionMenu(int group, int item) {
    if (gAppState)
        RefreshWindow(gAppState->currentWindow, 0);
    switch (group) {
    case kLayerGroup:
        if (item == kLayerItem)
            ChooseDimensionLayerFromMenu();
        return;
    case kDimensionTextGroup:
    case kDecimalsGroup:
    case kToleranceGroup:
    case kWitnessGroup:
    case kStandardGroup:
    case kAngularDecimalsGroup:
    case kAngularToleranceGroup:
        break;
    default:
        for (int i = 0; i < 4; ++i)
            SYS_Beep();
        return;
    }
    // Tested ahead of the range check below, which would swallow it, 10000 being above 9999.
    if (group == kStandardGroup && item == kSettingsItem) {
        OpenStandardsSettings();
        return;
    }
    if (group == kStandardGroup && item >= kCustomItem)
        return;
    // Paired with the call with 2 at the end, so no return may come between them.
    BatchSelectionUpdate(1);
    if (CountSelectedEntities(1) >= 1)
        ChangeSelected(group, item);
    else
        ChangeDefaults(group, item);
    BatchSelectionUpdate(2);
}

void RefreshDimensionMenus() {
    MenuBar* bar = gMainMenuBar;
    if (!bar)
        return;
    // Comes first because the standard's check marks below are set on the items it creates.
    RebuildStyleMenu(bar);

    DimensionEntity* angular = nullptr;
    DimensionEntity* linear = FindSelectedDimension(&angular);
    if (linear && IsAngular(linear))
        linear = nullptr;
    // Stands in when no angular dimension is selected: it puts the angular defaults into the
    // fields where an angular dimension keeps its own, so the two angular runs read one kind of
    // source.
    DimensionStyle scratch;
    scratch.Init(int16_t(0xFFFF));
    scratch.linearNumDec = uint16_t(gAngularDecimals);
    scratch.textToleranceType = gDefaultTolType;
    scratch.linearTol = uint16_t(gAngularTolDecimals);
    const DimensionStyle& angularStyle = angular ? angular->style : scratch;
    // With only an angular dimension selected the linear marks stay as they are.
    const bool linearMarks = linear || !angular;
    // With both kinds selected, the linear dimension feeds the shared menus and the angular one
    // its own two groups.
    const DimensionStyle& source = linear ? linear->style : angular ? angular->style : gDefaultDimStyle;

    CheckRun(bar, kDimensionTextGroup, 1, 4, 0, source.textPlacement);
    CheckRun(bar, kDimensionTextGroup, 6, 12, 5, source.textToleranceType);
    CheckRun(bar, kAngularDecimalsGroup, 1, 6, 1, angularStyle.linearNumDec);
    CheckRun(bar, kAngularToleranceGroup, 1, 6, 1, angularStyle.linearTol);
    if (linearMarks) {
        // Has to precede the decimals run, since a refill replaces the items that carry the marks.
        ShowDecimalsForm(bar, source.textToleranceType == 8 || source.textToleranceType == 9 ||
                                  source.IsStackedFraction());
        CheckRun(bar, kDecimalsGroup, 1, 7, 1, source.linearNumDec);
        CheckRun(bar, kToleranceGroup, 1, 6, 1, source.linearTol);
    }
    bar->UncheckAll(kStandardGroup);
    bool matched = false;
    // Stops at the first equal entry, so two standards with equal values do not both get a mark.
    // Without a match, Custom is marked instead.
    for (int position = 0; gDimensionStyleTable && position < gDimensionStyleTable->GetCount(); ++position) {
        const DimensionStyleEntry* entry = gDimensionStyleTable->At(position);
        if (entry->style.Equals(source)) {
            bar->CheckItem(kStandardGroup, entry->style.index, true);
            matched = true;
            break;
        }
    }
    bar->CheckItem(kStandardGroup, kCustomItem, !matched);
    bar->CheckItem(kWitnessGroup, 1, source.witnessStart != 0);
    bar->CheckItem(kWitnessGroup, 2, source.witnessEnd != 0);
}
