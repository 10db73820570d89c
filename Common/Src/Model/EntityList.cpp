// Node operations of the entity list and the Arrange command that changes drawing order.
#include "Model/EntityList.h"

#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/SelectionSet.h"
#include "Shell/Prompt.h"
#include "Views/ViewRecord.h"

#include <new>
#include <vector>

// Keeps a doubly linked list of entities whose nodes are carved from blocks owned by the list, and
// reorders it for the Arrange command. Insertions and moves end in one routine that unlinks a node
// and relinks it elsewhere, so head and tail are maintained in just two places. Unlinking and
// freeing are separate steps: a node has to be unlinked before it is freed, since freeing reuses
// its next pointer. When the last live node is freed all blocks are released, and node pointers
// held from before are then invalid.
EntityList* gDrawing = nullptr;

namespace {

// Blocks grow with the list, so that a small list holds little and a large one few blocks.
constexpr unsigned long kFirstBlockNodes = 16;
// Block sizes double from 16 through 32 and 64 up to 4096 and then stay there.
constexpr unsigned long kLargestBlockNodes = 4096;

} // namespace

struct EntityList::NodeBlock {
    NodeBlock* older;
    unsigned long count;
    EntityListNode* nodes;
};

// Takes a freed node first, then the next unused one of the newest block, and allocates only when
// both run out. The 17th live node, for example, brings in a block of 32.
EntityListNode* EntityList::NewNode(DrawingEntity* entity) {
    EntityListNode* node = spare_;
    if (node) {
        spare_ = node->next;
    } else {
        if (unused_ == unusedEnd_) {
            const unsigned long count =
                blocks_ ? (blocks_->count < kLargestBlockNodes ? 2 * blocks_->count : kLargestBlockNodes)
                        : kFirstBlockNodes;
            auto* block = new (std::nothrow) NodeBlock{blocks_, count, nullptr};
            if (block)
                block->nodes = new (std::nothrow) EntityListNode[count];
            // The members are still unchanged here, so a failed allocation leaves the list as it
            // was and the caller adds nothing.
            if (!block || !block->nodes) {
                delete block;
                return nullptr;
            }
            blocks_ = block;
            unused_ = block->nodes;
            unusedEnd_ = block->nodes + count;
        }
        node = unused_++;
    }
    *node = EntityListNode{entity, nullptr, nullptr};
    ++liveNodes_;
    return node;
}

// Expects a node that is already unlinked, as its neighbours are not updated here. The node may be
// gone on return, so callers must read its next pointer beforehand.
void EntityList::FreeNode(EntityListNode* node) {
    node->entity = nullptr;
    node->prev = nullptr;
    node->next = spare_;
    spare_ = node;
    // The last node gone, the blocks go too.
    if (--liveNodes_ == 0)
        ReleaseBlocks();
}

void EntityList::ReleaseBlocks() {
    while (NodeBlock* block = blocks_) {
        blocks_ = block->older;
        delete[] block->nodes;
        delete block;
    }
    // Unused nodes and spares lie inside the deleted blocks, so these pointers have to be cleared
    // with them.
    spare_ = unused_ = unusedEnd_ = nullptr;
    liveNodes_ = 0;
}

EntityList::~EntityList() {
    Clear(true);
    // A node unlinked and never freed is taken with its block.
    ReleaseBlocks();
}

// Does not look for an existing node, so adding an entity twice gives it two. If no node can be
// allocated, the entity is silently left out.
void EntityList::AddEntity(DrawingEntity* entity) {
    if (!entity || entity->attributes.kind == 0)
        return;
    if (EntityListNode* node = NewNode(entity))
        InsertNodeBefore(node, nullptr);
}

void EntityList::InsertEntityBefore(EntityListNode*& position, DrawingEntity* entity) {
    if (!entity)
        return;
    if (EntityListNode* node = NewNode(entity))
        InsertNodeBefore(node, position);
}

// Removes the first node found for the entity; a second one would stay.
void EntityList::RemoveEntity(DrawingEntity* entity) {
    EntityListNode* node = FindNode(entity);
    if (!node)
        return;
    Unlink(node);
    FreeNode(node);
}

// Does nothing to a node that is in no list, since its pointers are null and it is neither head
// nor tail. This lets insertion unlink new nodes too.
void EntityList::Unlink(EntityListNode* node) {
    if (!node)
        return;
    if (node->prev)
        node->prev->next = node->next;
    if (node->next)
        node->next->prev = node->prev;
    if (head == node)
        head = node->next;
    if (tail == node)
        tail = node->prev;
    node->next = nullptr;
    node->prev = nullptr;
}

void EntityList::InsertNodeBefore(EntityListNode* node, EntityListNode* before) {
    // A node placed before itself would end up linked to itself, so that case stops here.
    if (!node || node == before)
        return;
    // Has to precede the reads of `before->prev` and `tail`, which may still refer to the node
    // being moved.
    Unlink(node);
    if (before) {
        node->prev = before->prev;
        if (before->prev)
            before->prev->next = node;
        node->next = before;
        before->prev = node;
        if (head == before)
            head = node;
    } else {
        node->prev = tail;
        if (tail)
            tail->next = node;
        tail = node;
        if (!head)
            head = node;
    }
}

void EntityList::MoveNodeDown(EntityListNode* node) {
    // In A, B, C, moving A down inserts it before C. When B is the last node, the position is null
    // and A is appended.
    if (node && node->next)
        InsertNodeBefore(node, node->next->next);
}

void EntityList::MoveNodeToEnd(EntityListNode* node) {
    if (node && node->next)
        InsertNodeBefore(node, nullptr);
}

void EntityList::MoveNodeUp(EntityListNode* node) {
    if (node && node->prev)
        InsertNodeBefore(node, node->prev);
}

void EntityList::MoveNodeToFront(EntityListNode* node) {
    // A null prev means the node is the head already or is in no list; neither is moved.
    if (node && node->prev)
        InsertNodeBefore(node, head);
}

void EntityList::MoveEntityToFront(DrawingEntity* entity) {
    MoveNodeToFront(FindNode(entity));
}

EntityListNode* EntityList::FindNode(const DrawingEntity* entity) const {
    if (!entity)
        return nullptr;
    for (EntityListNode* node = head; node; node = node->next) {
        if (node->entity == entity)
            return node;
    }
    return nullptr;
}

EntityListNode* EntityList::NextNodeAfter(const DrawingEntity* entity) const {
    if (!entity)
        return head;
    EntityListNode* node = FindNode(entity);
    return node ? node->next : nullptr;
}

EntityListNode* EntityList::NextNode(const EntityListNode* node) const {
    if (!node || !node->entity)
        return head;
    return node->next;
}

// If `end` does not follow `first`, the removal runs to the tail.
void EntityList::DeleteRange(EntityListNode* first, EntityListNode* end, bool deleteEntities) {
    EntityListNode* node = first;
    while (node && node != end) {
        // Read first because unlinking clears it and freeing overwrites it.
        EntityListNode* next = node->next;
        Unlink(node);
        if (deleteEntities && node->entity)
            node->entity->DeleteThis(1);
        FreeNode(node);
        node = next;
    }
}

void MoveEntityToFront(DrawingEntity* entity) {
    if (gDrawing)
        gDrawing->MoveEntityToFront(entity);
}

// Relies on every node having an entity, which both ways of adding one ensure. Modes outside 1 to
// 4 change nothing.
void ArrangeSelectedNodes(EntityList& list, int mode) {
    if (mode == 1) {
        // Against the direction of the move, so adjacent selected entities keep their order.
        for (EntityListNode* node = list.tail; node;) {
            // Saved before the move changes it. With A and B selected in A, B, C, the walk moves
            // B, then A, giving C, A, B; from the head, the two would merely swap back and forth.
            EntityListNode* prev = node->prev;
            if (node->entity->attributes.selected)
                list.MoveNodeDown(node);
            node = prev;
        }
    } else if (mode == 3) {
        for (EntityListNode* node = list.head; node;) {
            EntityListNode* next = node->next;
            if (node->entity->attributes.selected)
                list.MoveNodeUp(node);
            node = next;
        }
    } else if (mode == 2 || mode == 4) {
        // Moving each to an end one by one while walking would reverse the selected entities, so they
        // are gathered first: appended in list order, or put in front in reverse list order.
        std::vector<EntityListNode*> selected;
        for (EntityListNode* node = list.head; node; node = node->next) {
            if (node->entity->attributes.selected)
                selected.push_back(node);
        }
        if (mode == 2) {
            for (EntityListNode* node : selected)
                list.InsertNodeBefore(node, nullptr);
        } else {
            // With A and C selected in A, B, C, D, C goes to the front first and A before it,
            // giving A, C, B, D. The head is read afresh for each move.
            for (auto it = selected.rbegin(); it != selected.rend(); ++it)
                list.InsertNodeBefore(*it, list.head);
        }
    }
}

void ArrangeSelection(int mode) {
    if (!gDrawing)
        return;
    // With nothing selected the user gets a prompt, and neither the order nor the view is touched.
    if (CountSelectedEntities(1) == 0) {
        ShowPrompt(1, 0, StringRef(696).GetString());
        return;
    }
    ArrangeSelectedNodes(*gDrawing, mode);
    if (gWindowView)
        gWindowView->ViewCommand(1);
}
