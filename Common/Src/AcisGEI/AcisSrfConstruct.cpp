// Kernel operations behind single surface constructions.
#include "AcisGEI/AcisSrfConstruct.h"

#include "AcisGEI/AcisSkin.h"
#include "Foundation/DynArray.h"
#include "Solids/SurfaceEntity.h"

// Minimal until the two-curve skin takes its section count: the basic skin through the two curves.
int16_t AcisSkinTwoCurves(DrawingEntity* first, DrawingEntity* second, SurfaceEntity* surface) {
    if (!first || !second || !surface)
        return 0;
    DynArray curves;
    curves.Append(first);
    curves.Append(second);
    return AcisSkinWiresBasic(&curves, surface);
}

// The sections and their groups of further wires come, counted, from the target's option words and values,
// as for the branched skin of a solid.
int16_t AcisSkinWiresPerSection(DynArray* curves, SurfaceEntity* surface) {
    return AcisSkinBranches(curves, surface);
}
