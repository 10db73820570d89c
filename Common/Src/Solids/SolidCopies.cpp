// Copies of a solid's body and of its construction chain, and the result at the top of the chain.
#include "Solids/SolidServices.h"

#include "Foundation/Transform.h"
#include "Model/DrawingEntity.h"
#include "Solids/SolidHistory.h"

namespace {

constexpr int kSolidKindCode = 4;
constexpr int kSurfaceKindCode = 15;
constexpr int kCombinedSubtype = 220;

} // namespace

DrawingEntity* SolidLinkedResult(DrawingEntity* solid, bool* combined) {
    if (combined)
        *combined = false;
    if (!solid || solid->Kind() != kSolidKindCode)
        return nullptr;
    DrawingEntity* top = FindTopSolid(solid, true);
    if (combined)
        *combined = top && top->attributes.subtype == kCombinedSubtype;
    return top ? GetResultSolid(top, false) : nullptr;
}

// Minimal until combined solids keep their construction chains: it will copy the chain's solids linked
// as their sources are; meanwhile no chain is copied.
bool SolidChainCopies(DrawingEntity*, DynArray*) {
    return false;
}

bool CopyEntityBody(DrawingEntity* entity, DrawingEntity** copy, const Transform* transform) {
    *copy = nullptr;
    if (!entity)
        return false;
    DrawingEntity* source = nullptr;
    if (entity->Kind() == kSolidKindCode)
        source = GetResultSolid(entity, true);
    else if (entity->Kind() == kSurfaceKindCode)
        source = entity;
    if (!source)
        return false;
    *copy = source->Duplicate(transform);
    if (*copy)
        (*copy)->attributes.ownerState = 0;
    return *copy != nullptr;
}
