// What a solid edge looked like when a dimension last measured it, so that the dimension can find the
// edge again after the solid changed, and its record in the native drawing file.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <cstdio>

struct EdgeRecord {
    Vec3 start{0, 0, 0};
    Vec3 end{0, 0, 0};
    Vec3 startTangent{0, 0, 0};
    Vec3 endTangent{0, 0, 0};
    int32_t firstFaceId = 0;
    int32_t secondFaceId = 0;
    double length = 0;
    int32_t curveType = 0; // 1 straight, 2 ellipse, 11 intcurve ... (the kernel layer's codes)
    int32_t edgeId = 0;
    int32_t edgeCount = 0; // edges of the body when recorded
};

// A leading 16-bit 1, then the fields in order.
void WriteEdgeRecord(std::FILE* file, int type, const EdgeRecord& record);
// A record whose leading short is not positive holds nothing more and leaves the record as it was.
// False when the record was cut short or damaged (the record is then left as it was).
bool ReadEdgeRecord(std::FILE* file, int type, EdgeRecord& record);
