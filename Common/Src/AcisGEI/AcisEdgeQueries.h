// Questions about one edge of an entity's kernel body, by its edge id: its geometry, its two faces, and
// the edge of the body that matches recorded geometry.
#pragma once

#include <cstdint>

class DrawingEntity;
struct Vec3;

// The edge's curve type, ends, end tangents and length, and the body's edge count; false when the edge
// is not found.
bool AcisGetEdgeInfo(DrawingEntity* entity, int32_t edgeId, int32_t* curveType, Vec3* start, Vec3* end,
                     Vec3* startTangent, Vec3* endTangent, double* length, int32_t* edgeCount);
// The ids of the edge's two faces; false when the edge is not found.
bool AcisFaceIdsOfEdge(DrawingEntity* entity, int32_t edgeId, int32_t* firstFaceId, int32_t* secondFaceId);
// The id of the body edge of that curve type whose ends and length agree within 0.005; 0 when none.
int32_t AcisFindMatchingEdge(DrawingEntity* entity, int32_t curveType, const Vec3& start, const Vec3& end,
                             const Vec3& startTangent, const Vec3& endTangent, double length);
