// What solids, surfaces and meshes keep beside their facets for the shaded display: the vertex-array cache
// (nine floats a triangle, vertices and normals; for solids the segments of their display curves too) and,
// for solids and surfaces, the analysis arrays (a colour and a pair of principal curvatures a vertex). The
// entity frees them with its facets.
#pragma once

#include <cstdint>
#include <vector>

class DrawingEntity;
struct RgbColor;

// The display curves of a solid as separate segments in one array, so that a redraw draws them in one
// call; a curve of a single point stays a point. Made when first drawn; the signature (the curves and
// their point arrays) tells when they changed.
struct EdgeLineCache {
    std::vector<float> segments; // two points a segment, three floats a point
    std::vector<float> points;   // three floats a point
    uint64_t signature = 0;
    bool made = false;
};

struct VertexArrayCache {
    float* vertices = nullptr; // new[]
    float* normals = nullptr;  // new[], as long as vertices
    int32_t count = 0;         // floats in each array
    EdgeLineCache edges;
};

struct CurvatureRecord {
    double first;
    double second;
};

struct AnalysisArrays {
    RgbColor* colours = nullptr;           // new[], one a vertex
    CurvatureRecord* curvatures = nullptr; // new[], one a vertex
};

// Frees both and clears their pointers and count.
void FreeDisplayCaches(VertexArrayCache& cache, AnalysisArrays& arrays);

// The entity's vertex-array cache; null for kinds without one.
VertexArrayCache* VertexArrayCacheOf(DrawingEntity* entity);
// The analysis arrays of a solid or surface; null for other kinds.
AnalysisArrays* AnalysisArraysOf(DrawingEntity* entity);
