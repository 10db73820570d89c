// The results of a construction replaced by those of its next regeneration: the result that takes an
// earlier one's place keeps what the user and the drawing gave that one (its links to what follows it,
// its layer, its display state), in order and by matching edge.
#include "Model/ResultEntities.h"

#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Model/EntityLink.h"
#include "TestEntity.h"

#include <gtest/gtest.h>

namespace {

constexpr int kResultLink = 40;
constexpr int kFollowerLink = 66;

LineEntity* Result(int32_t edgeId) {
    auto* line = new LineEntity(Vec3{0, 0, 0}, Vec3{double(edgeId), 1, 0});
    line->edgeId = edgeId;
    return line;
}

} // namespace

TEST(ResultEntities, TheReplacingResultKeepsTheLinksLayerAndDisplayStateOfTheOneItReplaces) {
    for (bool byMatch : {false, true}) {
        SCOPED_TRACE(byMatch ? "by match" : "in order");
        DrawingFixture drawing;
        TestEntity* maker = drawing.Add();
        TestEntity* follower = drawing.Add();
        LineEntity* earlier = Result(7);
        drawing.list.AddEntity(earlier);
        CreateLink(maker, earlier, kResultLink, 0, kLinkDependent);
        CreateLink(earlier, follower, kFollowerLink, 0, kLinkDependent);
        earlier->attributes.layer = 5;
        earlier->attributes.displayed = 0;

        // By match the earlier result's edge comes second among the new ones.
        LineEntity* other = Result(8);
        LineEntity* replacing = Result(7);
        DynArray results;
        if (byMatch) {
            results.Append(other);
            results.Append(replacing);
            DynArray old;
            old.Append(earlier);
            ReplaceResultEntitiesByMatch(&old, &results, maker, 1, kResultLink);
        } else {
            results.Append(replacing);
            results.Append(other);
            ReplaceResultEntitiesInOrder(maker, &results, kResultLink);
        }

        EXPECT_NE(drawing.list.FindNode(replacing), nullptr);
        EXPECT_NE(drawing.list.FindNode(other), nullptr);
        DrawingEntity* linked = nullptr;
        EXPECT_TRUE(FindLinkedTo(replacing->links, kFollowerLink, 1, &linked));
        EXPECT_EQ(linked, follower);
        EXPECT_EQ(replacing->attributes.layer, 5);
        EXPECT_EQ(replacing->attributes.displayed, 0);
        EXPECT_NE(earlier->attributes.erased, kErasedNone);
        // Both new results are the maker's now, and the earlier one is not.
        int made = 0;
        for (int n = 1; FindLinkedTo(maker->links, kResultLink, n, &linked); ++n) {
            EXPECT_TRUE(linked == replacing || linked == other);
            ++made;
        }
        EXPECT_EQ(made, 2);
    }
}
