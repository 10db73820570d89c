// Copies of a solid's body and of its construction chain, and the result at the top of the chain.
#include "Solids/SolidServices.h"

#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/TransformedCopy.h"
#include "Platform/SysSound.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"

namespace {

constexpr int kSolidKindCode = 4;
constexpr int kSurfaceKindCode = 15;
constexpr int kCombinedSubtype = 220;
constexpr int kPlainSubtype = 16;
// The boolean operands: union (49), subtraction (50) and intersection (51).
bool IsBooleanLink(int kind) {
    return kind >= 49 && kind <= 51;
}

void AppendOnce(DynArray& list, DrawingEntity* entity) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.At(i) == entity)
            return;
    list.Append(entity);
}

// The members of the history in order: the base and its successors; a transformed copy at the base
// brings its source's history in front of its own.
bool CollectHistoryMembers(SolidEntity* base, DynArray& chain, DrawingEntity** copySource) {
    *copySource = nullptr;
    if (base->attributes.subtype == kCombinedSubtype) {
        DrawingEntity* source = nullptr;
        FindLinkedFrom(base->links, kLinkCopy, 1, &source);
        // A copy of a result solid stands for the history that result solid carries.
        DrawingEntity* maker = nullptr;
        DrawingEntity* start = source;
        if (source && FindLinkedFrom(source->links, kLinkResultSolid, 1, &maker) && maker)
            start = maker;
        if (SolidEntity* from = AsSolid(start)) {
            *copySource = source;
            chain.Append(from);
            DynArray successors;
            CollectSolidChain(from, &successors);
            for (int i = 0; i < successors.GetCount(); ++i)
                if (successors.At(i) != base)
                    AppendOnce(chain, static_cast<DrawingEntity*>(successors.At(i)));
        }
    }
    AppendOnce(chain, base);
    DynArray successors;
    CollectSolidChain(base, &successors);
    for (int i = 0; i < successors.GetCount(); ++i)
        AppendOnce(chain, static_cast<DrawingEntity*>(successors.At(i)));
    return chain.GetCount() > 0;
}

// The duplicate takes over what its class rebuilds from; a boolean's tools are duplicated with it.
void CompleteDuplicate(SolidEntity* member, SolidEntity* duplicate, DrawingEntity* previous, DynArray* out) {
    const int solidClass = member->GetSolidClass();
    duplicate->attributes.subtype = member->attributes.subtype;
    switch (solidClass) {
    case 1:
        delete duplicate->refGeometry;
        delete duplicate->paramTables;
        duplicate->refGeometry = member->refGeometry ? new DynArray(*member->refGeometry) : nullptr;
        duplicate->paramTables = member->paramTables ? new DynArray(*member->paramTables) : nullptr;
        break;
    case 3:
        // The first operand is the solid the boolean follows in the history; the tools come after it.
        for (const EntityLink *node = member->links, *first = nullptr; node; node = node->next) {
            if (node->end != 2 || !IsBooleanLink(node->kind))
                continue;
            if (!first) {
                first = node;
                continue;
            }
            SolidEntity* tool = AsSolid(node->other);
            DrawingEntity* toolCopy = tool ? tool->Duplicate(nullptr) : nullptr;
            if (!toolCopy)
                continue;
            toolCopy->attributes.subtype = kPlainSubtype;
            CreateLink(toolCopy, duplicate, node->kind, 0, kLinkDependent);
            out->Append(toolCopy);
        }
        break;
    case 4:
        break;
    case kCombinedSubtype:
        // The duplicate already holds the body: only the link with a copy of the transform is made. A copy
        // whose source is gone has nothing to follow and stays a plain body.
        if (previous && CreateLink(previous, duplicate, kLinkCopy, 0, kHistoryFlags)) {
            Transform transform;
            GetCopyTransform(transform, member);
            SetCopyTransform(duplicate, transform);
        } else {
            duplicate->attributes.subtype = kPlainSubtype;
        }
        break;
    default:
        duplicate->attributes.subtype = kPlainSubtype;
        break;
    }
}

// Links the two duplicates as the two members were linked, when they were.
void LinkAsMembers(DrawingEntity* fromMember, DrawingEntity* toMember, DrawingEntity* from,
                   DrawingEntity* to) {
    for (const EntityLink* node = fromMember->links; node; node = node->next)
        if (node->end == 1 && node->other == toMember) {
            CreateLink(from, to, node->kind, node->ordinal, node->flags);
            return;
        }
}

// Undoes a duplication that stopped half way: the duplicates are unlinked from one another and freed.
void DiscardDuplicates(DynArray& made) {
    for (int i = 0; i < made.GetCount(); ++i)
        for (int j = i + 1; j < made.GetCount(); ++j)
            UnlinkPair(static_cast<DrawingEntity*>(made.At(i)), static_cast<DrawingEntity*>(made.At(j)));
    for (int i = 0; i < made.GetCount(); ++i)
        delete static_cast<DrawingEntity*>(made.At(i));
    made.RemoveAll();
}

} // namespace

bool DuplicateHistory(DrawingEntity* entity, DynArray* list) {
    SolidEntity* base = AsSolid(FindBaseSolid(entity));
    if (!base || !list)
        return false;
    DynArray chain;
    DrawingEntity* copySource = nullptr;
    if (!CollectHistoryMembers(base, chain, &copySource))
        return false;
    DynArray made;
    DrawingEntity* previous = nullptr;
    const int count = chain.GetCount();
    for (int i = 0; i < count; ++i) {
        SolidEntity* member = AsSolid(static_cast<DrawingEntity*>(chain.At(i)));
        auto* duplicate = member ? static_cast<SolidEntity*>(member->Duplicate(nullptr)) : nullptr;
        if (!duplicate) {
            DiscardDuplicates(made);
            return false;
        }
        CompleteDuplicate(member, duplicate, previous, &made);
        if (previous && member->attributes.subtype != kCombinedSubtype)
            LinkAsMembers(static_cast<DrawingEntity*>(chain.At(i - 1)), member, previous, duplicate);
        duplicate->MatchReferenceGeometry();
        if (i + 1 < count)
            duplicate->attributes.ownerState = 1;
        made.Append(duplicate);
        if (duplicate->Regenerate() <= 0)
            SYS_Beep();
        previous = duplicate;
    }
    // A separated copy stays tied to the copy it was made from as that copy was tied to its source.
    if (copySource) {
        for (const EntityLink* node = copySource->links; node; node = node->next)
            if (node->end == 1 && node->other == base) {
                CreateLink(previous, base, node->kind, node->ordinal, kHistoryFlags);
                break;
            }
    }
    for (int i = 0; i < made.GetCount(); ++i)
        list->Append(made.At(i));
    return true;
}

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

bool SolidChainCopies(DrawingEntity* solid, DynArray* copies) {
    return DuplicateHistory(solid, copies);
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
