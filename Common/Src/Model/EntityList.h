// The drawing's ordered entity list: list order is drawing order (the head is drawn first, beneath).
#pragma once

#include <cstdint>

class DrawingEntity;

struct EntityListNode {
    DrawingEntity* entity = nullptr;
    EntityListNode* next = nullptr; // towards the tail, drawn later
    EntityListNode* prev = nullptr;
};

// Owns its nodes; the drawing's list also owns its entities (deleted on Clear or destruction).
// Operations given a null node or entity do nothing. Lookups are linear.
// The nodes come from blocks of the list's own, in the order they are made: a walk over a large drawing
// then reads its nodes one after another in memory instead of chasing each through the heap, which is
// what every pass over the whole drawing costs most.
class EntityList {
public:
    EntityList() = default;
    ~EntityList();
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;

    // Appends at the tail; refuses a null entity or one of kind 0.
    void AddEntity(DrawingEntity* entity);
    // Inserts before the node at `position` (at the tail when it is null); no kind check.
    void InsertEntityBefore(EntityListNode*& position, DrawingEntity* entity);
    // Frees the entity's node, keeping the entity.
    void RemoveEntity(DrawingEntity* entity);
    void Unlink(EntityListNode* node);
    // Moves the node in front of `before` (appends when it is null).
    void InsertNodeBefore(EntityListNode* node, EntityListNode* before);
    void MoveNodeDown(EntityListNode* node);
    void MoveNodeToEnd(EntityListNode* node);
    void MoveNodeUp(EntityListNode* node);
    void MoveNodeToFront(EntityListNode* node);
    void MoveEntityToFront(DrawingEntity* entity);
    EntityListNode* FindNode(const DrawingEntity* entity) const;
    // With an entity, the node after its node (null when last or absent); with null, the head.
    EntityListNode* NextNodeAfter(const DrawingEntity* entity) const;
    // The node's next; the head for a null node or one without an entity.
    EntityListNode* NextNode(const EntityListNode* node) const;
    // Removes [first, end) (end null: to the tail), deleting the entities when asked.
    void DeleteRange(EntityListNode* first, EntityListNode* end, bool deleteEntities);
    void RemoveFrom(EntityListNode* node, bool deleteEntities) { DeleteRange(node, nullptr, deleteEntities); }
    void Clear(bool deleteEntities) { DeleteRange(head, nullptr, deleteEntities); }

    EntityListNode* head = nullptr;
    EntityListNode* tail = nullptr;
    // Whether the drawing is zoomed to its extents when its file is opened: what the file it was read
    // from said, written back when it is saved.
    uint8_t zoomExtents = 0;

private:
    // A node for the entity; null when no memory is left.
    EntityListNode* NewNode(DrawingEntity* entity);
    void FreeNode(EntityListNode* node);
    void ReleaseBlocks();

    struct NodeBlock;
    NodeBlock* blocks_ = nullptr;      // the newest first
    EntityListNode* spare_ = nullptr;  // freed nodes, chained through next
    EntityListNode* unused_ = nullptr; // the newest block's nodes not handed out yet
    EntityListNode* unusedEnd_ = nullptr;
    unsigned long liveNodes_ = 0;
};

// Asks for the entities of a walk some nodes ahead of where it stands: a walk over a large drawing finds
// them out of the caches, and would otherwise wait for each in turn. Only each entity's start, where its
// kind and attributes lie, is asked for; most walks read little else of most entities. A walk may remove
// nodes ahead of it: a removed node stays in the list's blocks, so the asking is at worst in vain.
class EntitiesAhead {
public:
    explicit EntitiesAhead(const EntityListNode* from) : ahead_(from) {
        for (int i = 0; i < kAhead && ahead_; ++i)
            Ask();
    }
    // Once the walk has moved on by a node.
    void Step() {
        if (ahead_)
            Ask();
    }

private:
    static constexpr int kAhead = 24;
    void Ask() {
#if defined(__GNUC__)
        __builtin_prefetch(ahead_->entity);
#endif
        ahead_ = ahead_->next;
    }
    const EntityListNode* ahead_;
};

// The list of the active drawing; null while no drawing is open.
extern EntityList* gDrawing;

// MoveEntityToFront on gDrawing when it exists.
void MoveEntityToFront(DrawingEntity* entity);

// Moves the nodes of the selected entities: 1 one place later, 2 to the end (on top), 3 one place
// earlier, 4 to the front; the selected entities keep their relative order.
void ArrangeSelectedNodes(EntityList& list, int mode);

// The Arrange command on gDrawing's selection: 1 one place later, 2 to the end (on top), 3 one place earlier,
// 4 to the front.
void ArrangeSelection(int mode);
