// Moving one entity to a layer the user chooses in the "Change Layer" dialog.
#include "Drafting/LayerChooser.h"

#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"
#include "Views/ViewRecord.h"

// Asks for a layer and moves the given entity to it as one undo step, then refreshes the displays
// that depend on layers. The selection only supplies the layer the dialog starts from; other
// selected entities are not moved.
bool ChooseEntityLayer(DrawingEntity* entity) {
    if (!entity || !gLayers)
        return false;
    uint16_t layer = gLayers->GetWorkLayer();
    DynArray selected;
    CollectSelectedEntities(true, &selected);
    if (selected.GetCount() > 0)
        layer = static_cast<DrawingEntity*>(selected.At(0))->GetLayer();
    StringRef title(3464);
    if (!ChooseLayer(title.GetString(), layer) || !gLayers->FindLayer(layer))
        return false;
    StringRef name(2121);
    BeginUndo(name.GetString().Text());
    // Must come before SetLayer, so that undo has the old layer to go back to.
    entity->RecordUndo(kUndoAttributes, 0);
    entity->SetLayer(layer);
    EndUndo();
    RefreshLayerDisplays(1024, 0);
    RefreshAuxViews();
    if (gWindowView)
        gWindowView->ViewCommand(1);
    RefreshAllExtents(1);
    return true;
}
