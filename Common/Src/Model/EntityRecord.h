// The common part of every entity's file record, before the kind's own data.
#pragma once

#include <cstdint>
#include <cstdio>

class DrawingEntity;

void WriteEntityCommon(FILE* file, int16_t encoding, DrawingEntity* entity, int fileVersion);
// 1 read, 0 failed, 100 nothing read (encoding 4).
int16_t ReadEntityCommon(FILE* file, int16_t encoding, DrawingEntity* entity);
