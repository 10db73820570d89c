// The edge display preferences (group 17): resolution, iso-lines, silhouettes and edge colours given to
// new curves, surfaces and solids.
#pragma once

#include "Dialogs/PrefsGroup.h"

class EdgePrefs : public PrefsGroup {
public:
    EdgePrefs();
    void Load() override;
};
