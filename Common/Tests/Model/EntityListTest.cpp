// The entity list: drawing order, insertion, removal, moves, ranges and arranging the selection.
#include "Model/EntityList.h"

#include "TestEntity.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests address entities by letter: the index in the entities vector is the letter, so whatever
// enters the list must also be pushed to the vector, in order of creation. The vector holds plain
// pointers and frees nothing; Clear(true) or an explicit delete does that.
class EntityListTest : public ::testing::Test {
protected:
    // Entities named a, b, c ... by their place of creation.
    void Fill(int n) {
        for (int i = 0; i < n; ++i) {
            entities.push_back(new TestEntity);
            list.AddEntity(entities.back());
        }
    }
    // Spells the list as letters from head to tail, then again from tail to head. Since most
    // checks here go through it, a broken prev link or a stale tail shows up even where a test
    // looks only at the order.
    std::string Order() const {
        std::string order;
        for (EntityListNode* node = list.head; node; node = node->next)
            order += Name(node->entity);
        // The backward links must tell the same order.
        std::string backwards;
        for (EntityListNode* node = list.tail; node; node = node->prev)
            backwards.insert(backwards.begin(), Name(node->entity));
        // EXPECT rather than ASSERT: the fatal form returns without a value, which a function
        // returning a string cannot do.
        EXPECT_EQ(order, backwards);
        return order;
    }
    // Compares addresses without reading the entity. An entity missing from the vector comes out
    // as '?', which makes the order comparison fail visibly.
    char Name(const DrawingEntity* entity) const {
        for (size_t i = 0; i < entities.size(); ++i) {
            if (entities[i] == entity)
                return static_cast<char>('a' + i);
        }
        return '?';
    }
    // The letter must belong to an entry of the vector, as the index is not checked: 'c' gives
    // entry 2.
    EntityListNode* Node(char name) { return list.FindNode(entities[name - 'a']); }

    EntityList list;
    std::vector<TestEntity*> entities;
};

} // namespace

TEST_F(EntityListTest, AddAppendsInDrawingOrder) {
    Fill(3);
    EXPECT_EQ(Order(), "abc");
    EXPECT_EQ(list.head->entity, entities[0]);
    EXPECT_EQ(list.tail->entity, entities[2]);
}

TEST_F(EntityListTest, SingleNodeIsHeadAndTail) {
    Fill(1);
    EXPECT_EQ(list.head, list.tail);
    list.RemoveEntity(entities[0]);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    // The entity survives removal and can be added again.
    list.AddEntity(entities[0]);
    EXPECT_EQ(Order(), "a");
}

TEST_F(EntityListTest, AddRefusesNullAndKindZero) {
    list.AddEntity(nullptr);
    TestEntity noKind(0);
    list.AddEntity(&noKind);
    // One check covers both calls: had either the null or the entity of kind 0 been added, head
    // would be set.
    EXPECT_EQ(list.head, nullptr);
}

TEST_F(EntityListTest, InsertBeforePositionOrAtTail) {
    Fill(2);
    auto* c = new TestEntity(0); // no kind check on insertion
    entities.push_back(c);
    EntityListNode* position = Node('b');
    list.InsertEntityBefore(position, c);
    EXPECT_EQ(Order(), "acb");
    auto* d = new TestEntity;
    entities.push_back(d);
    // A null position means the tail, so "acb" becomes "acbd".
    EntityListNode* none = nullptr;
    list.InsertEntityBefore(none, d);
    EXPECT_EQ(Order(), "acbd");
    EntityListNode* head = list.head;
    auto* e = new TestEntity;
    entities.push_back(e);
    // Inserting before the first node must also move list.head; otherwise the forward walk would
    // start at a and miss e.
    list.InsertEntityBefore(head, e);
    EXPECT_EQ(Order(), "eacbd");
}

TEST_F(EntityListTest, Moves) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop run all four node moves. Each row names the node to
        // move and the order expected from a fresh "abcd".
        void (EntityList::*move)(EntityListNode*);
        char node;
        const char* expected;
    } cases[] = {
        {"down", &EntityList::MoveNodeDown, 'b', "acbd"},
        {"down from next-to-last", &EntityList::MoveNodeDown, 'c', "abdc"},
        {"down at tail", &EntityList::MoveNodeDown, 'd', "abcd"},
        {"to end", &EntityList::MoveNodeToEnd, 'a', "bcda"},
        {"to end at tail", &EntityList::MoveNodeToEnd, 'd', "abcd"},
        {"up", &EntityList::MoveNodeUp, 'c', "acbd"},
        {"up from second", &EntityList::MoveNodeUp, 'b', "bacd"},
        {"up at head", &EntityList::MoveNodeUp, 'a', "abcd"},
        {"to front", &EntityList::MoveNodeToFront, 'd', "dabc"},
        {"to front at head", &EntityList::MoveNodeToFront, 'a', "abcd"},
    };
    for (const Case& c : cases) {
        // Clear(true) deletes the entities, so the vector's pointers must go too, before Fill
        // starts again at 'a'. On the first pass both are already empty.
        list.Clear(true);
        entities.clear();
        Fill(4);
        (list.*c.move)(Node(c.node));
        EXPECT_EQ(Order(), c.expected) << c.name;
    }
    // The last row left "abcd". The null move must change nothing, then c goes to the front:
    // "cabd".
    list.MoveNodeDown(nullptr);
    list.MoveEntityToFront(entities[2]);
    EXPECT_EQ(Order(), "cabd");
}

TEST_F(EntityListTest, LookupsAndIteration) {
    Fill(3);
    TestEntity stranger;
    // Null stands for the place before the head, so a walk can start from it. A null result means
    // either the tail was passed or the entity is not in the list.
    EXPECT_EQ(list.NextNodeAfter(nullptr), list.head);
    EXPECT_EQ(list.NextNodeAfter(entities[0])->entity, entities[1]);
    EXPECT_EQ(list.NextNodeAfter(entities[2]), nullptr);
    EXPECT_EQ(list.NextNodeAfter(&stranger), nullptr);
    EXPECT_EQ(list.NextNode(nullptr), list.head);
    EXPECT_EQ(list.NextNode(list.head)->entity, entities[1]);
    EXPECT_EQ(list.FindNode(nullptr), nullptr);
    EXPECT_EQ(list.FindNode(&stranger), nullptr);
}

TEST_F(EntityListTest, DeleteRange) {
    Fill(5);
    // The end of the range is exclusive, so b to b is empty and nothing is deleted despite the
    // true.
    list.DeleteRange(Node('b'), Node('b'), true);
    EXPECT_EQ(Order(), "abcde");
    // Removed without deletion, the entities stay valid.
    TestEntity* b = entities[1];
    TestEntity* c = entities[2];
    // Takes b and c but leaves d, the end node.
    list.DeleteRange(Node('b'), Node('d'), false);
    EXPECT_EQ(Order(), "ade");
    delete b;
    delete c;
    // Here the named node goes as well: d and everything after it are removed and deleted, leaving
    // a as both head and tail.
    list.RemoveFrom(Node('d'), true);
    EXPECT_EQ(Order(), "a");
    EXPECT_EQ(list.tail, list.head);
}

TEST_F(EntityListTest, ArrangeKeepsSelectedInOrder) {
    // Modes 1 and 2 shift the selection towards the tail, by one place or all the way; 3 and 4 do
    // the same towards the head; 9 changes nothing. With a and b selected, mode 1 lets c pass
    // both: "cabd".
    struct Case {
        int count, mode;
        const char* selected;
        const char* expected;
    } cases[] = {
        {3, 2, "ab", "cab"},  {4, 2, "ab", "cdab"}, {4, 1, "ab", "cabd"},
        {4, 4, "cd", "cdab"}, {4, 3, "cd", "acdb"}, {4, 1, "d", "abcd"},
        {4, 3, "a", "abcd"},  {4, 2, "bd", "acbd"}, {4, 9, "ab", "abcd"},
    };
    for (const Case& c : cases) {
        list.Clear(true);
        entities.clear();
        Fill(c.count);
        for (const char* s = c.selected; *s; ++s)
            entities[*s - 'a']->attributes.selected = 1;
        ArrangeSelectedNodes(list, c.mode);
        EXPECT_EQ(Order(), c.expected) << "mode " << c.mode << " selected " << c.selected;
    }
}

// A drawing of thousands of entities, thinned out, grown again, emptied and filled anew: the list keeps
// every entity once, in order, whatever nodes it reuses.
TEST_F(EntityListTest, ManyEntitiesRemovedAndAddedKeepTheirOrder) {
    std::vector<TestEntity*> kept;
    for (int i = 0; i < 5000; ++i)
        kept.push_back(new TestEntity);
    for (TestEntity* e : kept)
        list.AddEntity(e);
    std::vector<TestEntity*> removed;
    std::vector<TestEntity*> order;
    for (size_t i = 0; i < kept.size(); ++i) {
        // Takes out entities 1, 4, 7 and so on, 1667 of the 5000, so the gaps are spread over the
        // whole list.
        if (i % 3 == 1) {
            list.RemoveEntity(kept[i]);
            removed.push_back(kept[i]);
        } else {
            order.push_back(kept[i]);
        }
    }
    // The removed ones come back at the tail, in the nodes they left.
    for (TestEntity* e : removed) {
        list.AddEntity(e);
        order.push_back(e);
    }
    const auto listed = [this] {
        std::vector<TestEntity*> out;
        for (EntityListNode* node = list.head; node; node = node->next) {
            // Each node must be the prev of its successor, and the last one must be the tail.
            EXPECT_EQ(node->next ? node->next->prev : list.tail, node);
            out.push_back(static_cast<TestEntity*>(node->entity));
        }
        return out;
    };
    EXPECT_EQ(listed(), order);
    // Emptied without deleting the entities, then filled again.
    list.Clear(false);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    // Refilled in reverse, so a leftover of the earlier order could not pass for the new one.
    for (auto e = kept.rbegin(); e != kept.rend(); ++e)
        list.AddEntity(*e);
    EXPECT_EQ(listed(), std::vector<TestEntity*>(kept.rbegin(), kept.rend()));
    list.Clear(true);
}
