// The rebuilders of solids by subtype.
#include "Solids/SolidRegeneration.h"

#include "AcisGEI/AcisSol.h"
#include "Solids/SolidEntity.h"

namespace {

bool InRange(int subtype, int first, int last) {
    return subtype >= first && subtype <= last;
}

} // namespace

int16_t RegeneratePrimitive(SolidEntity* solid) {
    if (!solid || !solid->IsPrimitive())
        return -1;
    const int s = solid->attributes.subtype;
    NormalisePrimitiveValues(solid);
    if (InRange(s, 100, 102))
        return AcisMakeSphere(solid);
    if (InRange(s, 120, 122))
        return AcisMakeCuboid(solid);
    if (InRange(s, 130, 132))
        return AcisMakePyramid(solid);
    if (InRange(s, 135, 137))
        return AcisMakePrism(solid);
    if (InRange(s, 140, 142) || InRange(s, 160, 162))
        return AcisMakeCylinderCone(solid);
    if (InRange(s, 150, 152))
        return AcisMakeTorus(solid);
    if (InRange(s, 163, 165))
        return AcisLawSolid(solid);
    // Subtype 110: the closed outline swept along its normal with its draft.
    return AcisExtrudePolygonSolid(solid);
}

// Minimal until the profile operations are built: the solid keeps its body.
int16_t RegenerateSweptProfile(SolidEntity* solid) {
    const int s = solid ? solid->attributes.subtype : 0;
    return s == 1 || s == 3 || s == 4 || s == 241 || s == 245 ? 1 : -1;
}

// Minimal until the blend, boolean and local-feature operations are built: the solid keeps its body.
int16_t RegenerateBlendOrLocalFeature(SolidEntity*) {
    return -1;
}

// Minimal until the feature operations are built: every other subtype keeps its body.
int16_t RegenerateFeature(SolidEntity*) {
    return 1;
}
