// The snap filters dialog: twelve check boxes that mirror the snap manager's switch, nine of its modes
// and two of its options. It keeps no state of its own: every click goes to the snap manager, and the
// snap manager refreshes it after every change it shows.
#pragma once

#include "UserIo/DialogBase.h"

#include <cstdint>

class SnapFiltersDialog : public DialogBase {
public:
    SnapFiltersDialog();
    ~SnapFiltersDialog() override;
    void OnEvent(int32_t id, vekEvent& event) override;
    // Reads every box back from the snap manager: while snapping is off the eleven others show
    // unchecked and greyed. 0 without a snap manager.
    int16_t Refresh();
};

// 1 opens (creating the dialog first), -1 closes, -2 toggles (the Window menu), 0 destroys it at
// tear-down, 99 reopens it at start-up when it was open at the last save, 100 saves whether it is open.
void SnapFiltersCommand(int16_t code);
// Refreshes the dialog when it exists; 0 otherwise.
int16_t RefreshSnapFiltersDialog();
// The dialog, null until first opened and after tear-down.
SnapFiltersDialog* GetSnapFiltersDialog();
