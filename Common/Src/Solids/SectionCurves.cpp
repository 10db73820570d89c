// The cross-section curves of construction surfaces.
#include "Solids/SectionCurves.h"

#include "Model/DrawingEntity.h"

#include <initializer_list>

// Minimal until the section curves of construction surfaces are built: no sections, so the surfaces that
// are skinned through them are not rebuilt.
int16_t DecomposeEntityCurves(SurfaceEntity*, SectionSet* set) {
    return set ? 1 : 0;
}

void FreeSections(SectionSet* set) {
    if (!set)
        return;
    for (int i = 1; i <= set->count && i < 200; ++i) {
        if (set->sections[i])
            set->sections[i]->DeleteThis(1);
        set->sections[i] = nullptr;
    }
    for (DrawingEntity** rail : {&set->rail1, &set->rail2}) {
        if (*rail)
            (*rail)->DeleteThis(1);
        *rail = nullptr;
    }
    set->count = 0;
}
