// The common part of every entity's file record, before the kind's own data, and the bounds that keep a
// damaged record from sizing anything beyond what its file can hold.
#pragma once

#include <cstdint>
#include <cstdio>

class DrawingEntity;

// The record version written for a file version: 0-1 -> 2, 2-5 -> 3, 6-8 -> 4, 9-10 -> 5, else 6.
int16_t EntityRecordVersion(int fileVersion);

void WriteEntityCommon(FILE* file, int16_t encoding, DrawingEntity* entity, int fileVersion);
// 1 read, 0 failed (unknown record version, a damaged or cut record, counts the file cannot hold),
// 100 nothing read (encoding 4).
int16_t ReadEntityCommon(FILE* file, int16_t encoding, DrawingEntity* entity);

// Bytes from the current position to the end of the file; 0 when it cannot be told.
long RemainingFileBytes(FILE* file);
// Whether `count` items of `binaryBytes` each (at least `textChars` characters each in a text file) can
// still be in the file: the check before sizing anything by a stored count.
bool FileCanHold(FILE* file, int16_t encoding, int64_t count, int binaryBytes, int textChars);
