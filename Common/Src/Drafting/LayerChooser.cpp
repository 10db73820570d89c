// The "Change Layer" dialog: the layers the model explorer's layers pane shows, indented by level, and
// a button that makes a new one.
#include "Drafting/LayerChooser.h"

#include "Dialogs/LayersPane.h"
#include "Dialogs/ModelExplorer.h"
#include "Foundation/StringTable.h"
#include "Model/LayerTree.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"

namespace {

// Lets the user pick a layer from an indented list and hands its id back through a caller's
// pointer. The constructor takes the parent and filter from the layers pane, the opening event
// fills the list from them, and the OK and new-layer buttons lead to Accept and NewLayer. The
// result is written just before the dialog ends with 1, so any other ending leaves the caller's
// value alone.
constexpr int32_t kLayerList = 101;
constexpr int32_t kNewLayer = 102;
constexpr int kIndentBlanks = 3;

// Counts the layers strictly between id and parent: a direct child gives 0, a grandchild 1 and so
// three blanks. The limit of 1000 ends the walk should the parent links form a loop.
int LevelBelow(uint16_t id, uint16_t parent) {
    if (parent == kNoLayer)
        parent = kRootLayer;
    int level = 0;
    for (uint16_t up = gLayers->GetParentId(id); up != parent && up != kNoLayer && level < 1000;
         up = gLayers->GetParentId(up))
        ++level;
    return level;
}

} // namespace

std::vector<std::pair<String, uint16_t>> LayerChoices(uint16_t parent, int filter) {
    std::vector<std::pair<String, uint16_t>> out;
    if (!gLayers)
        return out;
    String name;
    // Both calls need the same filter and parent, or the walk would go on over a different set of
    // layers.
    for (uint16_t id = gLayers->FirstLayer(filter, true, parent); id != kNoLayer;
         id = gLayers->NextLayer(id, filter, true, parent)) {
        String shown;
        for (int i = 0; i < kIndentBlanks * LevelBelow(id, parent); ++i)
            shown.Append(u" ");
        shown.Append(gLayers->GetLayerName(id, name));
        out.emplace_back(shown, id);
    }
    return out;
}

ChangeLayerDialog::ChangeLayerDialog(const String& title, uint16_t* layer)
    : DialogBase(nullptr, title.Text(), IntRect{0, 0, 255, 76}, kModal | kDialogNoOwner, 0, u"Change Layer"),
      mLayer(layer) {
    // Without a pane the flag stays false and Fill leaves the list empty, so OK then ends like a
    // cancel unless a new layer was made.
    if (LayersPane* pane = GetLayersPane(0)) {
        mHasPane = true;
        mParent = pane->GetParentLayer();
        mFilter = int(pane->GetFilterMode());
    }
    AddControl(new ComboBox(this, kLayerList, kStyleItemData, IntRect{10, 10, 160, 195}));
    AddControl(new PushButton(this, kNewLayer, 0, NumberedText(2157).Text(), IntRect{10, 43, 97, 66}));
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{170, 10, 245, 33}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{170, 43, 245, 66}));
    FinishLayout(0, nullptr);
}

void ChangeLayerDialog::Fill() {
    auto* list = static_cast<ComboBox*>(FindControl(kLayerList));
    if (!list || !mHasPane)
        return;
    list->RemoveAll();
    for (const auto& [name, id] : LayerChoices(mParent, mFilter))
        list->AddItem(name.Text(), id);
    // The filter may hide the work layer; the first entry is then selected.
    if (!gLayers || !list->SelectByData(gLayers->GetWorkLayer()))
        list->NativeSelectIndex(0);
}

void ChangeLayerDialog::NewLayer() {
    if (!gLayers)
        return;
    // A sub-layer takes its parent's type; at the top level it is ordinary.
    const uint8_t type =
        mParent == kNoLayer || mParent == 0 ? kLayerTypeOrdinary : gLayers->GetLayerType(mParent);
    // The layer is made at once in its own undo group, before OK or Cancel is pressed.
    BeginUndo(NumberedText(5963).Text());
    const uint16_t made = gLayers->CreateLayerOfType(type, nullptr, mParent, true);
    EndUndo();
    RefreshLayerDisplays(1, 0);
    auto* list = static_cast<ComboBox*>(FindControl(kLayerList));
    if (made == kNoLayer || !list)
        return;
    String name;
    list->AddItem(gLayers->GetLayerName(made, name).Text(), made);
    list->SelectByData(made);
}

void ChangeLayerDialog::Accept() {
    // Stays negative unless an entry supplies its id; ids are unsigned 16-bit numbers, so a
    // negative value means no choice.
    int32_t chosen = -1;
    auto* list = static_cast<ComboBox*>(FindControl(kLayerList));
    // An empty list chooses nothing: that is no OK for the caller.
    if (!list || !list->GetSelectedData(&chosen) || chosen < 0) {
        EndModal(0);
        return;
    }
    *mLayer = uint16_t(chosen);
    EndModal(1);
}

void ChangeLayerDialog::OnEvent(int32_t id, vekEvent& event) {
    if (event.group == kGroupDialog && event.reason == kEventDialogOpening) {
        // Accept writes through this pointer, so without a target the dialog closes at once.
        if (!mLayer) {
            EndModal(0);
            return;
        }
        Fill();
        return;
    }
    if (event.group == kGroupButton && event.reason == kEventButtonClick &&
        (id == kNewLayer || id == kIdOk)) {
        if (id == kNewLayer)
            NewLayer();
        else
            Accept();
        event.handled = 1;
        return;
    }
    DialogBase::OnEvent(id, event);
}

bool ChooseLayer(const String& title, uint16_t& layer) {
    ChangeLayerDialog dialog(title.IsEmpty() ? String(u"<null>") : title, &layer);
    return dialog.RunModal() == 1;
}
