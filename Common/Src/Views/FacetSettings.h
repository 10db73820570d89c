// The tolerances that steer one faceting of a solid's or surface's body for display.
#pragma once

struct FacetSettings {
    double gridAspectRatio = 0;
    double surfaceTolerance = 0; // largest facet-to-surface distance; 0: not used
    double normalTolerance = 15; // degrees between a facet's corner normals
    double maxEdgeLength = 0;    // longest facet edge in model units; 0: not used
    double triangulate = 0;      // 1.0 asks for triangles
};
