// What solids, surfaces and meshes keep beside their facets for the shaded display: the vertex-array cache
// (nine floats a triangle, vertices and normals) and, for solids and surfaces, the analysis arrays (a
// colour and a pair of principal curvatures a vertex). The entity frees them with its facets.
#pragma once

#include <cstdint>

class DrawingEntity;
struct RgbColor;

struct VertexArrayCache {
    float* vertices = nullptr; // new[]
    float* normals = nullptr;  // new[], as long as vertices
    int32_t count = 0;         // floats in each array
};

struct CurvatureRecord {
    double first;
    double second;
};

struct AnalysisArrays {
    RgbColor* colours = nullptr;           // new[], one a vertex
    CurvatureRecord* curvatures = nullptr; // new[], one a vertex
};

// The entity's vertex-array cache; null for kinds without one.
VertexArrayCache* VertexArrayCacheOf(DrawingEntity* entity);
// The analysis arrays of a solid or surface; null for other kinds.
AnalysisArrays* AnalysisArraysOf(DrawingEntity* entity);
