// Attribute block set-up, the id counter, the "FlagData" value group and the kind tables.
#include "Model/EntityAttributes.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/LayerTree.h"

#include <cstdint>
#include <string>

namespace {

// Numbers entities from one running counter, fills the attribute blocks of new and copied
// entities, and answers table lookups by kind and subtype. Both ways of filling a block end up in
// TakeNewEntityId, so the counter is the shared state behind every new block. After a drawing is
// read the counter has to be set past the largest id read before further blocks are made, or new
// ids could repeat ones already in use. The density and type name lookups depend on their
// arguments alone and can be called in any order.
int32_t gEntityIdCounter = 1;

} // namespace

int32_t TakeNewEntityId() {
    // Only a counter a damaged file pushed to the top gets there; it stays rather than wrap to negatives.
    return gEntityIdCounter < INT32_MAX ? gEntityIdCounter++ : INT32_MAX;
}

// Shows the id that the next TakeNewEntityId will hand out, without using it up.
int32_t PeekNextEntityId() {
    return gEntityIdCounter;
}

// Ids given out earlier will be given out again, so this fits only when no entity that carries one
// of them stays in use.
void ResetEntityIdCounter() {
    gEntityIdCounter = 1;
}

// The counter is replaced, not raised: at 100 with a largest id of 41 it drops to 42. A largest id
// of 0 gives 2.
void SetEntityIdCounterAfterRead(int32_t largestIdRead) {
    // The counter never passes the largest 32-bit number.
    gEntityIdCounter = largestIdRead < 1 ? 2 : (largestIdRead == INT32_MAX ? INT32_MAX : largestIdRead + 1);
}

// The whole block goes back to its defaults first, so kind and subtype are 0 afterwards and the
// caller sets them after this call, not before.
void EntityAttributes::InitFromCurrent() {
    *this = EntityAttributes();
    entityId = TakeNewEntityId();
    layer = gLayers ? gLayers->GetWorkLayer() : 0;
    if (gAppState) {
        lineAttributes = gAppState->lineAttributes;
        displayFlags = gAppState->newDisplayFlags;
    }
}

// All other fields come across unchanged, including owner state, erased state and state bits; a
// caller that wants a free, live copy has to reset those itself.
void EntityAttributes::CopyWithNewId(const EntityAttributes* source) {
    if (!source) {
        InitFromCurrent();
        return;
    }
    *this = *source;
    entityId = TakeNewEntityId();
    selected = 0;
}

int16_t ResolutionValueOf(int kind, int level) {
    // Rows: 1 to 5 for each kind that has a tessellation density.
    struct Row {
        int kind;
        int16_t values[5];
    };
    static const Row kRows[] = {
        {2, {2, 20, 40, 75, 40}},   {3, {1, 20, 50, 70, 50}},     {4, {4, 30, 75, 125, 75}},
        {7, {15, 30, 55, 80, 55}},  {11, {15, 30, 55, 80, 55}},   {13, {15, 30, 55, 80, 55}},
        {10, {15, 20, 30, 90, 50}}, {12, {2, 50, 105, 300, 105}}, {15, {2, 30, 75, 125, 75}},
    };
    // Answered before the level check, so this kind gives 2 even for a level outside 1 to 5.
    if (kind == 9)
        return 2;
    if (level < 1 || level > 5)
        return 0;
    // The rows are not sorted by kind, hence the scan. Kind 4 at level 2 reads values[1], which is
    // 30.
    for (const Row& row : kRows) {
        if (row.kind == kind)
            return row.values[level - 1];
    }
    return 0;
}

namespace {

// The subtype matters only for kinds 2, 8, 10, 16, 17 and 41; the others ignore it.
uint32_t TypeNameNumber(int kind, int subtype) {
    switch (kind) {
    case 1:
        return StringNo(3616);
    case 2:
        return subtype == 73 ? StringNo(4962) : StringNo(3611);
    case 3:
        return StringNo(3622);
    case 4:
        return StringNo(3621);
    case 5:
        return StringNo(3624);
    case 6:
    case 33:
        return StringNo(3625);
    case 7:
        return StringNo(3623);
    case 8:
        switch (subtype) {
        case 0:
            return StringNo(3642);
        case 20:
            return StringNo(3641);
        case 21:
            return StringNo(3640);
        default:
            return StringNo(3643);
        }
    case 9:
        return StringNo(3617);
    case 10:
        switch (subtype) {
        case 4:
        case 5:
        case 6:
        case 8:
        case 9:
        case 10:
            return StringNo(3638);
        default:
            return StringNo(3639);
        }
    case 11:
        return StringNo(3618);
    case 12:
        return StringNo(3619);
    case 13:
        return StringNo(3620);
    case 15:
        return StringNo(3612);
    case 16:
        // Subtype 20 here and subtype 3 of kind 17 share one text, so a text number cannot be
        // turned back into a kind.
        return subtype == 10 ? StringNo(3637) : subtype == 20 ? StringNo(2171) : StringNo(3636);
    case 17:
        return (subtype == 2 || subtype == 4) ? StringNo(399)
               : subtype == 3                 ? StringNo(2171)
                                              : StringNo(3630);
    case 18:
        return StringNo(3631);
    case 21:
        return StringNo(3613);
    case 22:
        return StringNo(3626);
    case 23:
        return StringNo(3627);
    case 24:
        return StringNo(3628);
    case 25:
        return StringNo(3629);
    case 26:
        return StringNo(3615);
    case 29:
        return StringNo(3614);
    case 31:
        return StringNo(3610);
    case 34:
        return StringNo(3633);
    case 35:
        return StringNo(3634);
    case 36:
        return StringNo(3632);
    case 37:
        return StringNo(3635);
    case 40:
        return StringNo(4696);
    case 41:
        switch (subtype) {
        case 1:
            return StringNo(5601);
        case 2:
            return StringNo(5602);
        case 3:
            return StringNo(5603);
        case 5:
            return StringNo(5604);
        default:
            return StringNo(5144);
        }
    default:
        return StringNo(3609);
    }
}

} // namespace

uint32_t EntityTypeNameNumber(int kind, int subtype) {
    return TypeNameNumber(kind, subtype);
}

// Replaces what out held. An id of 12 adds "_12"; 0 or a negative id leaves the bare name.
void EntityTypeName(int kind, int subtype, String& out, int32_t id) {
    out = StringRef(TypeNameNumber(kind, subtype)).GetString();
    if (id > 0)
        out.AppendNarrow(("_" + std::to_string(id)).c_str());
}
