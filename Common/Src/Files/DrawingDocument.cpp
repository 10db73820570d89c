// Releasing the current drawing: the save question and the drawing's objects.
#include "Files/DrawingDocument.h"

#include "Dialogs/ModelExplorer.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/OpenSave.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/SysAlerts.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

bool CloseDrawing() {
    if (gAppState && gAppState->modified) {
        uint8_t answer = 4;
        const char16_t* name = gPrefsManager ? gPrefsManager->currentDrawing.name.Text() : u"";
        SYS_AskSaveChanges(&answer, name);
        if (answer == 4)
            return false;
        // A drawing whose save failed stays open, so that its changes are not lost with the window.
        if (answer == 1 && !SaveDrawingCommand(1, 1))
            return false;
    }
    // The object tree's rows go before the entities they show.
    UpdateObjectTree(2);
    // The undo list goes first: freeing its items asks their entities to release what they hold.
    delete gUndoList;
    gUndoList = nullptr;
    delete gDrawing;
    gDrawing = nullptr;
    delete gLayers;
    gLayers = nullptr;
    gWindowView = nullptr;
    gCurrentView = nullptr;
    delete gNamedViews;
    gNamedViews = nullptr;
    delete gCurrentCoordSystem;
    gCurrentCoordSystem = nullptr;
    if (gAppState)
        gAppState->modified = 0;
    return true;
}
