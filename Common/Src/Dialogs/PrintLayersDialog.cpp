// Print Layers: the range dialog and the command that prints each layer of the range on its own.
#include "Dialogs/PrintLayersDialog.h"

#include "Dialogs/LayersPane.h"
#include "Dialogs/ModelExplorer.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/LayerTree.h"
#include "Platform/PrintJob.h"
#include "Platform/SysPrint.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/StaticControls.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <vector>

namespace {

constexpr int32_t kFromList = 101;
constexpr int32_t kToList = 102;
// The layer flag that keeps each layer's own visibility while the range prints.
constexpr uint32_t kSavedVisible = 0x100;
constexpr int kIsolateQuietly = 20;
constexpr uint32_t kTitleText = 5436;

// Selects the item of the layer; without one, item 0, whose layer becomes the value.
void SelectLayer(ValueControl* list, uint16_t* layer) {
    if (!list)
        return;
    if (list->SelectByData(*layer))
        return;
    int32_t data = 0;
    if (list->NativeSelectIndex(0) && list->GetItemData(0, &data))
        *layer = static_cast<uint16_t>(data);
}

bool SelectedLayer(ValueControl* list, uint16_t* layer) {
    int32_t data = 0;
    if (!list || !list->GetSelectedData(&data))
        return false;
    *layer = static_cast<uint16_t>(data);
    return true;
}

} // namespace

PrintLayersDialog::PrintLayersDialog(uint16_t first)
    : DialogBase(nullptr, NumberedText(kTitleText).Text(), IntRect{0, 0, 405, 73}, kModal, 0,
                 u"Print Layers"),
      firstLayer(first) {
    if (LayersPane* pane = GetLayersPane(0)) {
        filterTypes = static_cast<int>(pane->GetFilterMode());
        parentLayer = pane->GetParentLayer();
    }
    AddControl(new BoxControl(this, -1, 0, IntRect{5, 5, 320, 68}));
    AddControl(new Label(this, -1, kRightAligned, IntRect{10, 13, 60, 26}, NumberedText(5439).Text()));
    mFromList = new ComboBox(this, kFromList, kStyleItemData, IntRect{65, 10, 315, 210});
    if (AddControl(mFromList))
        mFromList->SetTipText(NumberedText(5437).Text(), 0);
    else
        mFromList = nullptr;
    AddControl(new Label(this, -1, kRightAligned, IntRect{10, 43, 60, 56}, NumberedText(5440).Text()));
    mToList = new ComboBox(this, kToList, kStyleItemData, IntRect{65, 40, 315, 240});
    if (AddControl(mToList))
        mToList->SetTipText(NumberedText(5438).Text(), 0);
    else
        mToList = nullptr;
    AddControl(
        new PushButton(this, kIdOk, kDefaultButton, NumberedText(128).Text(), IntRect{325, 5, 400, 28}));
    AddControl(new PushButton(this, kIdCancel, 0, NumberedText(129).Text(), IntRect{325, 35, 400, 58}));
    FinishLayout(0x10000000, nullptr);
}

void PrintLayersDialog::FillFromList() {
    if (!mFromList)
        return;
    mFromList->SetRedraw(false);
    mFromList->RemoveAll();
    if (gLayers && filterTypes != 0) {
        String name;
        for (uint16_t id = gLayers->FirstLayer(filterTypes, false, parentLayer); id != kNoLayer;
             id = gLayers->NextLayer(id, filterTypes, false, parentLayer))
            mFromList->AddItem(gLayers->GetLayerName(id, name).Text(), id);
    }
    mFromList->SetRedraw(true);
}

void PrintLayersDialog::FillToList() {
    if (!mToList)
        return;
    mToList->SetRedraw(false);
    mToList->RemoveAll();
    if (gLayers && filterTypes != 0 && gLayers->FindLayer(firstLayer)) {
        int depth = 0;
        gLayers->IsDescendant(firstLayer, kRootLayer, 0, &depth);
        String indent;
        for (int level = 1; level < depth; ++level)
            indent += u"   ";
        const uint16_t parent = gLayers->GetParentId(firstLayer);
        String name;
        for (uint16_t id = firstLayer; id != kNoLayer;
             id = gLayers->NextLayer(id, filterTypes, false, parent))
            mToList->AddItem((indent + gLayers->GetLayerName(id, name)).Text(), id);
    }
    mToList->SetRedraw(true);
}

bool PrintLayersDialog::ReadSelections() {
    uint16_t first = firstLayer, last = lastLayer;
    if (!SelectedLayer(mFromList, &first) || !SelectedLayer(mToList, &last))
        return false;
    firstLayer = first;
    lastLayer = last;
    return true;
}

void PrintLayersDialog::OnEvent(int32_t id, vekEvent& event) {
    if (id == kDialogId && event.reason == kEventDialogOpening) {
        if (firstLayer == kNoLayer && gLayers)
            firstLayer = gLayers->GetWorkLayer();
        FillFromList();
        SelectLayer(mFromList, &firstLayer);
        if (lastLayer == kNoLayer)
            lastLayer = firstLayer;
        FillToList();
        SelectLayer(mToList, &lastLayer);
        return;
    }
    if (id == kFromList && event.reason == kEventListSelChange) {
        SelectedLayer(mFromList, &firstLayer);
        SelectedLayer(mToList, &lastLayer);
        FillToList();
        SelectLayer(mToList, &lastLayer);
        event.handled = 1;
        return;
    }
    if (id == kIdOk && event.reason == kEventButtonClick) {
        if (ReadSelections())
            EndModal(1);
        event.handled = 1;
    }
}

uint16_t PrintLayersDialog::NextLayerToPrint(uint16_t layer) const {
    // The walk takes the layers the lists showed: the first layer's siblings of the pane's filter.
    // Walking the top-level ordinary layers instead would print other layers for a range of
    // sub-layers.
    if (!gLayers || layer == lastLayer)
        return kNoLayer;
    return gLayers->NextLayer(layer, filterTypes, false, gLayers->GetParentId(firstLayer));
}

namespace {

// Prints the range into the started job; false when a printout failed.
bool PrintLayerRange(SysPrintJob* job, const PrintLayersDialog& dialog) {
    for (uint16_t layer = dialog.firstLayer; layer != kNoLayer; layer = dialog.NextLayerToPrint(layer)) {
        IsolateLayer(layer, kIsolateQuietly);
        gLayers->SetAllLayersVisible(true, kLayerTypeOrdinary, true, layer);
        String error;
        if (!PrintCurrentView(job, &error, -1))
            return false;
    }
    return true;
}

} // namespace

bool PrintLayersCommand(uint16_t layer) {
    PrintLayersDialog dialog(layer);
    if (dialog.RunModal() == 0 || !gLayers || !SYS_PrintDialog(-1))
        return false;

    const uint16_t workLayer = gLayers->GetWorkLayer();
    std::vector<uint16_t> layers;
    gLayers->CollectLayers(layers, kAllLayerTypes, true, kRootLayer);
    for (uint16_t id : layers) {
        bool own = false;
        gLayers->IsLayerVisible(id, &own);
        gLayers->SetLayerBit(id, own ? 1 : 0, kSavedVisible);
    }
    const bool wasModified = gAppState && gAppState->modified;

    const String title = NumberedText(kTitleText);
    SysPrintJob* job = SYS_StartPrintJob(&title);
    if (job) {
        const bool printed = PrintLayerRange(job, dialog);
        SYS_EndPrintJob(&job, printed);
    }

    gLayers->SetWorkLayer(workLayer);
    for (uint16_t id : layers)
        gLayers->SetLayerVisible(id, gLayers->TestLayerBit(id, kSavedVisible));
    if (!wasModified)
        SetDocumentModified(0);
    RefreshLayersPaneIfChanged(0);
    RefreshAfterLayerChange();
    // The printouts drew the isolated layers; the window shows the restored ones again.
    if (gWindowView)
        gWindowView->ViewCommand(1);
    return true;
}
