// The snap preferences (group 12): the snap manager's settings, kept in the snap manager itself.
#pragma once

#include "Dialogs/PrefsGroup.h"

class SnapPrefs : public PrefsGroup {
public:
    SnapPrefs();
    void Load() override;
};
