// Picking entities under the cursor: the base hit tests of vertices and secondary points.
#pragma once

#include <cstdint>

class DrawingEntity;
struct PickRequest;
struct PickBox;
struct PickRecord;

int16_t PickVertices(DrawingEntity* entity, PickRequest* request, PickBox* box, PickRecord* record);
int16_t PickSecondaryPoints(DrawingEntity* entity, PickRequest* request, PickBox* box, PickRecord* record);
