// A distance typed after an offset replaces the last copies by copies at the new distance in one new undo
// group, but only while the offset's group is still the newest; curves deleted since are no sources.
#include "Curves/OffsetCurves.h"

#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Model/SelectionSet.h"
#include "ToolFixture.h"

#include <cmath>
#include <vector>

namespace {

class OffsetTypedDistance : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        savedSelection = gSelection;
        gSelection = &selection;
        savedDistance = gOffsetDistance;
        gOffsetDistance = 1;
        gOffsetGapMode = 2;
    }
    void TearDown() override {
        gOffsetCurves.RemoveAll();
        gOffsetDistance = savedDistance;
        gSelection = savedSelection;
        ToolFixture::TearDown();
    }
    LineEntity* Source(const Vec3& a, const Vec3& b) {
        auto* line = new LineEntity(a, b);
        drawing.AddEntity(line);
        gOffsetCurves.Append(line);
        return line;
    }
    // The live lines other than the sources, by their y.
    std::vector<double> CopyHeights(size_t sources) const {
        std::vector<double> ys;
        size_t index = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next, ++index)
            if (index >= sources && !node->entity->IsErased() && node->entity->Kind() == 9)
                ys.push_back(node->entity->points[0].y);
        return ys;
    }
    static void Type(double value) {
        String texts[kPromptFields];
        texts[0].Format(u"%.12g", value);
        OffsetDistanceTyped(texts, nullptr, 0, 0);
    }
    SelectionSet selection;
    SelectionSet* savedSelection = nullptr;
    double savedDistance = 1;
};

TEST_F(OffsetTypedDistance, ANewDistanceReplacesTheLastCopiesInOneNewGroup) {
    Source(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    gOffsetSidePoint = Vec3{5, 4, 0};
    OffsetInOneGroup(&gOffsetCurves, gOffsetSidePoint, true);
    ASSERT_EQ(CopyHeights(1), std::vector<double>{1});
    ASSERT_EQ(undo.CountGroups(), 1);
    Type(2.5);
    const auto heights = CopyHeights(1);
    ASSERT_EQ(heights.size(), 1u);
    EXPECT_NEAR(heights[0], 2.5, 1e-9);
    EXPECT_EQ(undo.CountGroups(), 1) << "the old group is replaced, not kept beside the new one";
    EXPECT_DOUBLE_EQ(gOffsetDistance, 2.5);
}

TEST_F(OffsetTypedDistance, AGroupRecordedSinceIsNotTakenBack) {
    Source(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    gOffsetSidePoint = Vec3{5, 4, 0};
    OffsetInOneGroup(&gOffsetCurves, gOffsetSidePoint, true);
    // Something else is done afterwards: a new line in a group of its own.
    auto* other = new LineEntity(Vec3{0, -5, 0}, Vec3{3, -5, 0});
    drawing.AddEntity(other);
    BeginUndo(u"other");
    other->RecordUndo(4, 0);
    EndUndo();
    Type(3);
    EXPECT_FALSE(other->IsErased());
    EXPECT_EQ(undo.CountGroups(), 2);
    EXPECT_EQ(CopyHeights(1).size(), 2u) << "the copy at 1 and the other line stay, nothing new";
    EXPECT_DOUBLE_EQ(gOffsetDistance, 3);
}

TEST_F(OffsetTypedDistance, ZeroBeepsAndDeletedSourcesAreDropped) {
    LineEntity* source = Source(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    gOffsetSidePoint = Vec3{5, 4, 0};
    OffsetInOneGroup(&gOffsetCurves, gOffsetSidePoint, true);
    Type(0);
    EXPECT_DOUBLE_EQ(gOffsetDistance, 1);
    source->attributes.erased = kErasedUndoable;
    Type(2);
    EXPECT_EQ(gOffsetCurves.GetCount(), 0);
    EXPECT_EQ(undo.CountGroups(), 1);
}

} // namespace
