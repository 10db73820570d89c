// The plane that the trim-curve file's tests and fuzz seeds trim: 10 x 10 in z = 0 over the parameters 0
// to 1, of degree 1 both ways.
#pragma once

#include "Foundation/Memory.h"
#include "Foundation/Vec3.h"
#include "Solids/SurfacePointGrid.h"

// Fills the cleared grid; the caller frees it (SurfacePointGrid::Free).
inline void FillTrimLogPlane(SurfacePointGrid& grid) {
    grid.Clear();
    grid.dimension = 3;
    grid.countU = grid.countV = 2;
    grid.degreeU = grid.degreeV = 1;
    grid.knotCountU = grid.knotCountV = 4;
    grid.weights = static_cast<double*>(AllocBlock(4 * sizeof(double)));
    grid.knotsU = static_cast<double*>(AllocBlock(4 * sizeof(double)));
    grid.knotsV = static_cast<double*>(AllocBlock(4 * sizeof(double)));
    grid.controlPoints = static_cast<Vec3*>(AllocBlock(4 * sizeof(Vec3)));
    const double knots[4] = {0, 0, 1, 1};
    // u-major: (i, j) at i * 2 + j, the point (10 i, 10 j, 0).
    for (int k = 0; k < 4; ++k) {
        grid.weights[k] = 1;
        grid.knotsU[k] = grid.knotsV[k] = knots[k];
        grid.controlPoints[k] = {10.0 * (k / 2), 10.0 * (k % 2), 0};
    }
}
