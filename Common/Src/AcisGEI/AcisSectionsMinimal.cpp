// Stand-in bodies of the section and swept-curve intersection operations.
#include "AcisGEI/AcisSections.h"

// Minimal until sections of bodies are built: it will append the curves of the plane's cut; meanwhile
// it cuts nothing and callers use the curves they already have.
int16_t AcisPlanarSection(DrawingEntity*, const double*, const double*, DynArray*) {
    return 0;
}

// Minimal until intersections of swept curves are built: it will make the curve where the two sweeps
// meet; meanwhile none is made and an intersection curve keeps its previous result.
int16_t AcisIntersectSweptCurves(DrawingEntity*, DrawingEntity*, const double*, const double*,
                                 CurveEntity** out) {
    if (out)
        *out = nullptr;
    return 0;
}
