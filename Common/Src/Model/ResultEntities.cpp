// The result entities of a construction.
#include "Model/ResultEntities.h"

#include "Foundation/DynArray.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"

namespace {

// The earlier results are taken off the drawing's links and marked erased; the new ones join it.
void ReplaceAll(DrawingEntity* maker, DynArray* results, int linkKind) {
    DynArray old;
    DrawingEntity* result = nullptr;
    for (int n = 1; FindLinkedTo(maker->links, linkKind, n, &result); ++n)
        old.Append(result);
    for (int i = 0; i < old.GetCount(); ++i) {
        auto* previous = static_cast<DrawingEntity*>(old.At(i));
        UnlinkPair(maker, previous);
        previous->attributes.erased = kErasedUndoable;
    }
    for (int i = 0; results && i < results->GetCount(); ++i) {
        auto* made = static_cast<DrawingEntity*>(results->At(i));
        if (!made)
            continue;
        if (gDrawing)
            gDrawing->AddEntity(made);
        CreateLink(maker, made, linkKind, 0, kLinkDependent);
    }
}

} // namespace

// Minimal until the results carry the links, attributes and display state of the ones they replace: the
// earlier results are erased and the new ones added and linked.
void ReplaceResultEntitiesInOrder(DrawingEntity* maker, DynArray* results, int linkKind) {
    if (maker)
        ReplaceAll(maker, results, linkKind);
}

// Minimal until results are matched to the earlier ones: replaced as in order.
void ReplaceResultEntitiesByMatch(DynArray*, DynArray* newResults, DrawingEntity* maker, int, int linkKind) {
    if (maker)
        ReplaceAll(maker, newResults, linkKind);
}
