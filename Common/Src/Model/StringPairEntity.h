// The string pair (kind 38): two 8-bit texts kept with the common entity data. It only comes from
// drawing files, is drawn as a point mark and is written back with its texts unchanged.
#pragma once

#include "Model/DrawingEntity.h"

#include <cstdint>

constexpr uint8_t kStringPairKind = 38;

// The undo image of the texts: private copies (null for an absent text), owned by whoever holds it.
struct StringPairImage {
    char* firstText;
    char* secondText;
};

class StringPairEntity : public DrawingEntity {
public:
    StringPairEntity();
    ~StringPairEntity() override;

    // Version 1: each text as a long length (its characters and terminator, 0 when absent) and the
    // characters.
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    // 101; 100 for encoding 4, a record version of 0 or less, or a damaged record (the texts stay as
    // they were, and the reader keeps the record as a placeholder).
    int16_t ReadData(FILE* file, int16_t encoding) override;
    // 7 records an image of the texts and the points; 8 frees an image's copies.
    void RecordUndo(int itemKind, intptr_t mode) override;
    // The inverted cross at point 0; nothing without points.
    void Draw(int mode) override;

    // Both texts are replaced by copies of these (null for absent).
    void SetTexts(const char* first, const char* second);

    char* firstText = nullptr;  // owned, zero-terminated; null when absent
    char* secondText = nullptr; // owned, zero-terminated; null when absent
};

// An empty string pair for the drawing reader.
DrawingEntity* CreateStringPairEntity();
