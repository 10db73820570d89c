// The lighting record (kind 14): an old entity that carries two colours, a level, three points, two flags,
// a name and a reference. Only the drawing reader makes one; it keeps its record, copies and undo.
#pragma once

#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/RgbColor.h"

#include <cstdint>

constexpr int kLightingRecordKind = 14;
constexpr int kLightingNameChars = 40;

class LightingRecord : public DrawingEntity {
public:
    LightingRecord();

    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    void RecordUndo(int itemKind, intptr_t mode) override;
    // Marks the entities that depend on it dirty and clears its own mark; 1.
    int16_t Regenerate() override;

    // The fields, kept as one block for undo.
    struct Fields {
        RgbColor firstColour;
        RgbColor secondColour;
        float level = 0.0f;
        Vec3 firstPoint;
        Vec3 secondPoint;
        Vec3 thirdPoint;
        uint8_t firstFlag = 1;
        uint8_t secondFlag = 1;
        char recordName[kLightingNameChars + 1] = {}; // 8-bit, terminated
        uint32_t reference = 0;
    };
    Fields fields;
};
