// Kernel operations behind single surface constructions.
#include "AcisGEI/AcisSrfConstruct.h"

#include "AcisGEI/AcisSkin.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Foundation/DynArray.h"
#include "Model/EntityKinds.h"
#include "Solids/SurfaceEntity.h"

#include <vector>

namespace {

// The most sections a two-curve skin passes through.
constexpr int kMostSkinSections = 100;

// A section between the two curves: at each parameter the point `share` of the way from the first curve's
// point to the second's.
struct BlendedSection {
    CurveEntity* first;
    CurveEntity* second;
    double share;
};

int16_t EvaluateBlendedSection(double t, void* data, Vec3* point, Vec3* tangent) {
    const auto* section = static_cast<const BlendedSection*>(data);
    Vec3 a, b, ta, tb;
    if (!section->first->Evaluate(1, t, &a, &ta) || !section->second->Evaluate(1, t, &b, &tb))
        return 0;
    const double s = section->share;
    *point = (1 - s) * a + s * b;
    if (tangent)
        *tangent = (1 - s) * ta + s * tb;
    return 1;
}

} // namespace

// The skin passes through the section count's sections: the two curves and, evenly between them, the
// curves that blend one into the other. Inputs that are not curves are skinned as they are.
int16_t AcisSkinTwoCurves(DrawingEntity* first, DrawingEntity* second, SurfaceEntity* surface) {
    if (!first || !second || !surface)
        return 0;
    const double stored = surface->paramValues[4];
    const int sections = stored > kMostSkinSections ? kMostSkinSections : stored < 2 ? 2 : int(stored);
    auto* a = first->GetFamily() == kCurveFamily ? static_cast<CurveEntity*>(first) : nullptr;
    auto* b = second->GetFamily() == kCurveFamily ? static_cast<CurveEntity*>(second) : nullptr;
    DynArray curves;
    curves.Append(first);
    std::vector<BSplineEntity*> between;
    for (int k = 1; a && b && k < sections - 1; ++k) {
        BlendedSection section{a, b, double(k) / (sections - 1)};
        BSplineEntity* made = nullptr;
        if (!FitBSplineToFunction(EvaluateBlendedSection, &section, &made) || !made)
            break;
        between.push_back(made);
        curves.Append(made);
    }
    curves.Append(second);
    const int16_t bound = AcisSkinWiresBasic(&curves, surface);
    for (BSplineEntity* made : between)
        delete made;
    return bound;
}

// The sections and their groups of further wires come, counted, from the target's option words and values,
// as for the branched skin of a solid.
int16_t AcisSkinWiresPerSection(DynArray* curves, SurfaceEntity* surface) {
    return AcisSkinBranches(curves, surface);
}
