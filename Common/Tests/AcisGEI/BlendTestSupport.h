// Helpers of the blend tests: a base block with a blend feature linked to it as the fillet command links
// them, its edge items, and edges found by where their middles lie.
#pragma once

#include "AcisTestSupport.h"
#include "Solids/SolidEntity.h"

#include <cstdint>

// The area a round of radius r takes from the section of a right-angled edge, times the length.
double RoundLoss(double r, double l);
// The edge of the body whose middle lies at the point; null when none does.
EDGE* EdgeAt(ENTITY* body, double x, double y, double z);
int32_t EdgeIdAt(DrawingEntity* solid, double x, double y, double z);

// A base block from the origin to (w, d, h) and a blend feature of the subtype and method linked to it.
struct Blend {
    SolidEntity base;
    SolidEntity feature;
    Blend(int subtype, int method, double w = 10, double d = 10, double h = 10);
    // An edge item: the edge's id, the ids of its two faces, its first value, its chain flag.
    void AddEdge(int32_t id, double value, int16_t chain = 0, int32_t forceId = 0);
    void AddEdgeAt(double x, double y, double z, double value) { AddEdge(EdgeIdAt(&base, x, y, z), value); }
    // An edge item with a first and a second radius.
    void AddVarEdgeAt(double x, double y, double z, double radius1, double radius2);
    // Radius point k (from 1) on the edge with the id.
    void AddPoint(int k, int32_t edgeId, double radius, double fraction);
};
