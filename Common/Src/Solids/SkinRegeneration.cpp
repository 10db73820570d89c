// The rebuilders of skin and loft solids: their linked profiles, guides and faces handed to the kernel
// wrappers.
#include "Solids/SkinRegeneration.h"

#include "AcisGEI/AcisSkin.h"
#include "Foundation/DynArray.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"

namespace {

// The entities linked to the solid by the kind, in link order.
void Linked(SolidEntity* solid, int kind, DynArray* out) {
    DrawingEntity* input = nullptr;
    for (int n = 1; FindLinkedFrom(solid->links, kind, n, &input) && input; ++n, input = nullptr)
        out->Append(input);
}

} // namespace

int16_t RegenerateSkinOrLoft(SolidEntity* solid) {
    const int s = solid ? solid->attributes.subtype : 0;
    if (s == 55) {
        DynArray curves;
        Linked(solid, 119, &curves);
        return curves.GetCount() >= 3 ? AcisSkinBranches(&curves, solid) : 0;
    }
    if (s == 224) {
        DynArray profiles, guides;
        Linked(solid, 64, &profiles);
        Linked(solid, 109, &guides);
        if (profiles.GetCount() < 2)
            return 0;
        DrawingEntity* first = EntityAt(&profiles, 0);
        if (first->Kind() == 4 && first->attributes.subtype != kContainerSubtype)
            return AcisLoftFaces(first, EntityAt(&profiles, 1), &guides, solid);
        const int16_t made = AcisSkinToSolid(&profiles, &guides, solid);
        if (made || solid->paramValues[1] != 0)
            return made;
        // A sheet skin that failed is tried once more as a solid skin.
        solid->paramValues[1] = 1.0;
        return AcisSkinToSolid(&profiles, &guides, solid);
    }
    if (s == 226) {
        DynArray faces, guides;
        Linked(solid, 101, &faces);
        Linked(solid, 109, &guides);
        return faces.GetCount() >= 2 ? AcisLoftFaces(EntityAt(&faces, 0), EntityAt(&faces, 1), &guides, solid)
                                     : 0;
    }
    return -1;
}
