// The measure and inquire commands.
#include "Foundation/MeasureCommands.h"

#include "Dialogs/CurvatureSettingsDialog.h"
#include "Shell/VerifyPartCommand.h"

// Minimal until the measure commands are built: it will set the measure menu's states from the selection.
void UpdateMeasureMenu() {}

// Minimal until the measure commands are built: it will measure or inquire by the item; here only the
// curvature settings (item 14) run.
void RunMeasureCommand(int item) {
    if (item == 14)
        CurvatureSettingsTool();
    if (item == 17)
        VerifyPartCommand();
}
