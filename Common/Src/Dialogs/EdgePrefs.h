// The edge display preferences (group 17): resolution, iso-lines, silhouettes and edge colours given to
// new curves, surfaces and solids.
#pragma once

#include "Dialogs/PrefsGroup.h"

class EdgePrefs : public PrefsGroup {
public:
    EdgePrefs();
    void Load() override;
    // The display resolution level (1 to 5) for new entities of a kind: the curve record for kind 1 and
    // the curve kinds, the surface record for kind 15, the solid record for kind 4, else 2.
    int GetResolution(int kind) const;
};
