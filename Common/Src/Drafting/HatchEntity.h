// The hatch entity (kind 37): a copy of a hatch pattern whose lines fill the region of the entities
// linked to it as boundaries, regenerated whenever they change.
#pragma once

#include "Drafting/HatchPattern.h"
#include "Model/DrawingEntity.h"

#include <cstdint>

class DynArray;

constexpr int kHatchKind = 37;
constexpr int kLinkHatchBoundary = 100;

// Subtypes.
constexpr uint8_t kHatchBounded = 1; // follows the entities linked to it
constexpr uint8_t kHatchAuxView = 2; // follows the members of its auxiliary view (old drawings)
constexpr uint8_t kHatchFrozen = 3;  // its segments are fixed points
constexpr uint8_t kHatchSection = 4; // made by the section views; follows its boundaries

class HatchEntity : public DrawingEntity {
public:
    // The pattern defaults (none given) or a copy of the pattern; the current attributes.
    explicit HatchEntity(const HatchPattern* pattern = nullptr);
    explicit HatchEntity(const HatchPattern& pattern) : HatchEntity(&pattern) {}

    DrawingEntity* DeleteThis(int flags) override;
    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    // 101, 100 for the raw encoding or a record version other than 1 and 2, 102 for a damaged record.
    int16_t ReadData(FILE* file, int16_t encoding) override;
    void RecordUndo(int itemKind, intptr_t mode) override;
    // The segments from the boundaries; with none the previous segments stay.
    void RegenGeometry(int mode, int arg1, int arg2) override;
    int16_t Regenerate() override;
    // The segments drawn continuous, whatever the line type.
    void Draw(int mode) override;
    // Freezes the current segments (subtype 3).
    int16_t DetachLinks(bool withUndo, bool resetMade) override;
    int32_t ScaleLineAttributes(double, double) override { return 0; }

    void SetPattern(const HatchPattern& pattern) { hatchPattern = pattern; }
    const HatchPattern& Pattern() const { return hatchPattern; }
    // Copies the name into the buffer (length characters at most, terminator included) and answers the
    // buffer, or the hatch's own name without one.
    const char16_t* GetPatternName(char16_t* buffer, int length) const;
    // The stored scale (raw), or times the entity's view scale.
    double GetScale(bool raw) const;
    void SetScale(double value, bool raw);
    double GetRotation() const { return hatchPattern.rotation; }
    void SetRotation(double degrees) { hatchPattern.rotation = degrees; }

    // Links the entity as the next boundary (flags 1); 1 when one was given.
    int16_t AddBoundary(DrawingEntity* entity);
    // The boundaries of the subtype, in link order; 1 when there are any.
    int16_t CollectBoundaries(DynArray& list);
    // Replaces the boundaries: the old ones lose their links and go at the next purge.
    int16_t ReplaceBoundaries(DynArray& entities, int linkKind);
    // One new two-point line (not in the drawing) per segment, appended to out; 1.
    int16_t ExplodeToLines(DynArray& out);

    HatchPattern hatchPattern;
};

// Curves, polygons and groups holding one of them.
bool IsHatchable(DrawingEntity* entity);
// A new hatch of the default pattern in the drawing, bounded by the entities; no undo, nothing drawn.
// A scale of -1 keeps the pattern's. Null for an empty list.
HatchEntity* CreateDefaultHatch(DynArray& boundaries, int subtype, double scale);
// The attribute menu's hatch item: a hatch without pattern bounded by the selected entities.
void HatchSelectedShapes();
// The reader's creator: an empty hatch.
DrawingEntity* CreateHatchEntity();
