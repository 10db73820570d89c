// The placeholder for records of kinds this program does not build, or whose own reader declined them:
// the common part is read as for every entity, the kind's data is kept raw and written back unchanged.
#pragma once

#include "Model/DrawingEntity.h"

#include <cstdint>

constexpr uint8_t kUnknownKind = 18;

class UnknownKindEntity : public DrawingEntity {
public:
    UnknownKindEntity();
    ~UnknownKindEntity() override;

    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    // 101, or 102 for a length the file cannot hold or a length of 1 to 3 (no room for itself).
    int16_t ReadData(FILE* file, int16_t encoding) override;
    int16_t PickTest(SelectRequest*, PickBox*, PickRecord*) override { return 0; }
    int16_t Regenerate() override { return 1; }
    void Draw(int) override {}

    // Bytes kept; negative for the extended-length form, the magnitude being the count.
    int32_t rawLength = 0;
    uint8_t* rawData = nullptr; // owned
    uint8_t storedKind = 0;     // the kind code the record was stored with
    uint8_t wasPlaceholder = 0; // the stored kind was already 18
    int32_t edgeId = 0;         // the edge id a record of a curve kind carries
};

// A placeholder for the drawing reader.
DrawingEntity* CreateUnknownKindEntity();
