// Point chains: segment pairs put into one sequence, and chains thinned of the points that add nothing.
#pragma once

struct Vec3;

// Reorders the point pairs of a segment-pair polyline (n points, pair k = points 2k and 2k + 1) into one
// connected sequence of n / 2 + 1 points in out, flipping pairs as needed (ends within 1e-6 join). 1, or 0
// when they do not make one sequence (an odd count, a pair that joins nothing, a branch).
int OrderSegmentPairs(const Vec3* points, int n, Vec3* out);
// Drops every inner point whose neighbours' midpoint lies on the chain within the tolerance (a point on
// the straight line between its neighbours, or on one of them), repeated until nothing changes; the ends
// stay. The new count.
int SimplifyPointChain(Vec3* points, int n, double tolerance);
