// Section edges for lofts until nets of sections build them.
#include "AcisGEI/AcisSectionEdges.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisId.h"
#include "Foundation/DynArray.h"
#include "Model/DrawingEntity.h"

#include "Kernel/Api.h"

namespace {

EDGE* FirstEdge(ENTITY* entity) {
    ENTITY_LIST edges;
    if (!entity || !api_get_edges(entity, edges).ok() || edges.count() == 0)
        return nullptr;
    return static_cast<EDGE*>(edges[0]);
}

} // namespace

// Minimal until nets of sections are built: a solid's edge is its own (the face is not read) and a
// curve's edge is its wire's first.
EDGE* AcisSectionEdge(DynArray* items, int index, int32_t edgeId, int32_t) {
    auto* item = items ? static_cast<DrawingEntity*>(items->At(index)) : nullptr;
    if (!item)
        return nullptr;
    if (item->Kind() == 15 || item->Kind() == 4) {
        if (edgeId < 1)
            return nullptr;
        if (item->Kind() == 4)
            return static_cast<EDGE*>(AcisFindEdgeById(AcisGetEntity(item), edgeId, 0));
        BODY* copy = nullptr;
        if (!AcisCopyBody(item, &copy) || !copy)
            return nullptr;
        return static_cast<EDGE*>(AcisFindEdgeById(copy, edgeId, 0));
    }
    BODY* wire = nullptr;
    if (!AcisMakeWire(item, &wire) || !wire)
        return nullptr;
    return FirstEdge(wire);
}

// Minimal until nets of sections are built: no copied edge is found.
EDGE* AcisFindCopiedEdge(EDGE*, BODY*) {
    return nullptr;
}
