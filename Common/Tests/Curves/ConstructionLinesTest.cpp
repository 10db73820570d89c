// Construction lines through a point: their direction and reach, their place at the front of the drawing,
// and the one undo step that removes them again.
#include "Curves/ConstructionLines.h"
#include "CurveFixture.h"
#include "Curves/LineEntity.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A view 100 units wide around the origin, seen from above.
class ConstructionLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The view is 100 wide but 80 high, which lets the expected points show which of the two
        // sets a line's reach.
        view.viewMin = Vec3{-50, -40, -1000};
        view.viewMax = Vec3{50, 40, 1000};
        savedView = gCurrentView;
        gCurrentView = &view;
        savedUndo = gUndoList;
        gUndoList = &undo;
    }
    void TearDown() override {
        // The undo steps refer to entities in the fixture's list, so they are cleared while those
        // entities still exist.
        undo.ClearAll();
        gUndoList = savedUndo;
        gCurrentView = savedView;
    }
    static void ExpectPoint(const Vec3& p, const Vec3& q) {
        EXPECT_NEAR(p.x, q.x, 1e-9);
        EXPECT_NEAR(p.y, q.y, 1e-9);
        EXPECT_NEAR(p.z, q.z, 1e-9);
    }

    // Members are destroyed in reverse order, so the drawing declared here outlives the undo list
    // below it.
    CurveFixture fixture;
    ViewRecord view;
    UndoList undo;
    ViewRecord* savedView = nullptr;
    UndoList* savedUndo = nullptr;
};

} // namespace

TEST_F(ConstructionLinesTest, EachModeRunsItsWayThroughThePoint) {
    struct Case {
        int mode;
        Vec3 first, second;
    };
    const double h = std::sqrt(0.5);
    // Modes 1 and 2 reach 100, the view's width, to both sides of the point: 3 - 100 = -97 and 3 +
    // 100 = 103. The vertical line uses the width as well, from 4 - 100 = -96 to 104. Mode 10 runs
    // at 45 degrees, from 200 before the point to 201 after it.
    const Case cases[] = {
        {1, {-97, 4, 0}, {103, 4, 0}},
        {2, {3, -96, 0}, {3, 104, 0}},
        {10, {3 - 200 * h, 4 - 200 * h, 0}, {3 + 201 * h, 4 + 201 * h, 0}},
    };
    for (const Case& c : cases) {
        LineEntity* line = MakeConstructionLineThroughPoint(c.mode, Vec3{3, 4, 0});
        ASSERT_NE(line, nullptr) << c.mode;
        EXPECT_EQ(line->attributes.subtype, 3);
        ASSERT_GE(line->pointCount, 2);
        ExpectPoint(line->points[0], c.first);
        ExpectPoint(line->points[1], c.second);
        // The line was made without being put in the drawing, so the caller deletes it.
        delete line;
    }
    EXPECT_EQ(MakeConstructionLineThroughPoint(3, Vec3{3, 4, 0}), nullptr);
}

TEST_F(ConstructionLinesTest, ANewLineGoesFirstInTheDrawingAndUndoesInOneStep) {
    auto* existing = new LineEntity(Vec3{0, 0, 0}, Vec3{1, 1, 0});
    fixture.list.AddEntity(existing);
    ASSERT_EQ(ConstructionLineThroughPoint(1, Vec3{3, 4, 0}, Vec3{3, 4, 0}), 1);
    ASSERT_NE(fixture.list.head, nullptr);
    DrawingEntity* first = fixture.list.head->entity;
    ASSERT_NE(first, existing) << "later entities draw over the line";
    EXPECT_EQ(first->attributes.subtype, 3);
    // An unknown mode must answer 0 and leave no undo step behind, or the single undo below would
    // not reach the line.
    EXPECT_EQ(ConstructionLineThroughPoint(7, Vec3{3, 4, 0}, Vec3{3, 4, 0}), 0);

    undo.Undo(1, 0);
    EXPECT_NE(first->attributes.erased, kErasedNone) << "one undo step takes the line away";
    EXPECT_EQ(existing->attributes.erased, kErasedNone);
}
