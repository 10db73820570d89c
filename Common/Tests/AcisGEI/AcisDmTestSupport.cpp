// Helpers of the deformable-modelling tests.
#include "AcisDmTestSupport.h"

#include "Kernel/Api.h"
#include "Kernel/FaceOps.h"

#include <cmath>

// Unpacks the surface's spline into plain arrays and keeps the degrees and the distinct inner
// knots.
Knots KnotsOf(ENTITY* face) {
    bs3_surface s = spline_sur(static_cast<FACE*>(face)->geometry()->equation());
    int dim, formU, formV, poleU, poleV, countU, countV, knotCountU, knotCountV;
    logical rationalU, rationalV;
    SPAposition* poles = nullptr;
    double *weights = nullptr, *knotsU = nullptr, *knotsV = nullptr;
    Knots k;
    bs3_surface_to_array(s, dim, rationalU, rationalV, formU, formV, poleU, poleV, countU, countV, poles,
                         weights, k.degreeU, knotCountU, knotsU, k.degreeV, knotCountV, knotsV);
    // Skips degree + 1 knots at each end and folds repeats into one: degree 2 with 0 0 0 0.5 0.5 1
    // 1 1 gives just 0.5. Rounding to nine decimals lets tests compare exactly.
    auto inner = [](const double* knots, int count, int degree) {
        std::vector<double> out;
        for (int i = degree + 1; i < count - degree - 1; ++i)
            if (out.empty() || std::fabs(out.back() - knots[i]) > 1e-12)
                out.push_back(std::round(knots[i] * 1e9) / 1e9);
        return out;
    };
    k.u = inner(knotsU, knotCountU, k.degreeU);
    k.v = inner(knotsV, knotCountV, k.degreeV);
    // The unpacking call allocated these arrays, and freeing them falls to its caller.
    acis_discard(poles, 12, 0);
    acis_discard(weights, 12, 0);
    acis_discard(knotsU, 12, 0);
    acis_discard(knotsV, 12, 0);
    bs3_surface_delete(s);
    return k;
}
