// The common attribute block of every entity, the global entity id counter, and the tables that depend
// only on kind and subtype (tessellation density and type names).
#pragma once

#include "Model/LineAttributes.h"

#include <cstdint>
#include <cstdio>

class String;

// State bits of EntityAttributes::stateBits.
constexpr uint32_t kStateUnscaled = 0x80000000u;   // not scaled by its aux view's scale
constexpr uint32_t kStateRegenVisit = 0x10000000u; // inputs being regenerated (breaks link cycles)
constexpr uint32_t kStateKindFlag = 0x08000000u;   // carried by CopyEntityProperties
constexpr uint32_t kStateTreeListed = 0x00010000u; // has a row in the object tree's last rebuild

// Values of EntityAttributes::ownerState.
constexpr uint8_t kOwnerFree = 0;
constexpr uint8_t kOwnerConsumed = 1;
constexpr uint8_t kOwnerGroupMember = 2;

// Values of EntityAttributes::erased.
constexpr uint8_t kErasedNone = 0;
constexpr uint8_t kErasedPurge = 1;
constexpr uint8_t kErasedUndoable = 2;

struct EntityAttributes {
    uint8_t kind = 0;
    uint8_t subtype = 0;
    uint8_t resolutionLevel = 2; // 1 coarse .. 5 very fine
    uint8_t groupSubtype = 0;
    int32_t auxViewId = 0; // entity id of the owning aux view, 0 for model space
    uint8_t dirty = 0;     // waits for regeneration
    uint8_t flagByte = 0;
    uint8_t ownerState = 0; // 0 free, 1 consumed by another entity, 2 group member
    int32_t entityId = 0;
    int16_t linkCount = 0; // stored link count at save; a mark between saves
    uint16_t layer = 0;
    uint8_t displayed = 1;
    uint8_t erased = kErasedNone;
    uint8_t selected = 0;
    uint8_t spareByte = 0;
    uint8_t auxState = 0; // keeps the entity out of ordinary picking
    LineAttributes lineAttributes;
    uint8_t displayFlags = 0; // bit 0 control points shown; bits 1, 2 whole view; bit 3 group snap rebuild
    uint32_t stateBits = 0;

    void Init() { lineAttributes.Init(); }
    void Destroy() {}
    // Defaults with a new id from the counter, the current layer, and the current line attributes and
    // display flags of the application state.
    void InitFromCurrent();
    // A copy of source with a new id and no selection; without a source, InitFromCurrent.
    void CopyWithNewId(const EntityAttributes* source);

    uint32_t SetStateBits(uint32_t bits) { return stateBits |= bits; }
    void ClearStateBits(uint32_t bits) { stateBits &= ~bits; }
    // Whether any of the bits is set, or with `all` whether every one is.
    bool TestStateBits(uint32_t bits, bool all) const {
        return all ? (stateBits & bits) == bits : (stateBits & bits) != 0;
    }

    // The "FlagData" value group; Read answers false on a group version it does not know or a group cut
    // short.
    void Write(FILE* file, int16_t encoding, int fileVersion) const;
    bool Read(FILE* file, int16_t encoding);
};

// The entity id counter: 1 at start-up, one more for each new attribute block.
int32_t TakeNewEntityId();
int32_t PeekNextEntityId();
void ResetEntityIdCounter();
// After a read: the counter becomes the largest id read (at least 1) plus 1.
void SetEntityIdCounterAfterRead(int32_t largestIdRead);

// Tessellation density of a kind at a resolution level (0 for kinds without one).
int16_t ResolutionValueOf(int kind, int level);

// The numbered text that names a kind and subtype.
uint32_t EntityTypeNameNumber(int kind, int subtype);
// The type name of a kind and subtype, with "_<id>" appended when id > 0.
void EntityTypeName(int kind, int subtype, String& out, int32_t id);
