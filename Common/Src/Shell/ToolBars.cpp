// The tool bars built at start-up.
#include "Shell/ToolBars.h"

#include "AcisGEI/AcisGei.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/PenTable.h"
#include "Model/AppState.h"
#include "Shell/ToolTable.h"
#include "UserIo/PopupPalette.h"
#include "Views/CoordSystem.h"
#include "Views/WorkPlanes.h"

void BuildToolBars() {
    if (gAppState)
        gAppState->PostCommand(kToolBarGroup, kSelectToolItem);
    const bool small =
        gPrefsManager && gPrefsManager->interfaceGroup && gPrefsManager->interfaceGroup->UseSmallIcons;
    gToolBarCellWidth = gToolBarCellHeight = small ? 26 : 34;
    LoadDefaultPen();
    RefreshWorkPlaneMenus(gCurrentCoordSystem);
    AcisStartModeller();
}
