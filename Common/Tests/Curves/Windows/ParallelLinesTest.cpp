// Parallels and double lines: a typed distance puts a parallel exactly that far from its source, a
// polygon edge too short to see is no source, and a double line becomes two-point lines in one undo step,
// meeting at a mitred corner where the path closes.
#include "Curves/ParallelLines.h"
#include "Curves/LineEntity.h"
#include "Drafting/PolygonEntity.h"
#include "Model/SnapManager.h"
#include "ToolFixture.h"
#include "Views/CoordSystem.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

class ParallelLinesTest : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        savedPlane = gCurrentCoordSystem;
        gCurrentCoordSystem = &plane;
        savedSnaps = gSnapManager;
        gSnapManager = &snaps;
        gParallelSource = nullptr;
        gDoubleLinePreview = nullptr;
    }
    void TearDown() override {
        gParallelSource = nullptr;
        gDoubleLinePreview = nullptr;
        snaps.hitEntity = snaps.secondHitEntity = nullptr;
        gSnapManager = savedSnaps;
        gCurrentCoordSystem = savedPlane;
        ToolFixture::TearDown();
    }
    static void Type(void (*callback)(const String*, const uint8_t*, uint8_t, int16_t), double value) {
        String texts[kPromptFields];
        texts[0].Format(u"%.12g", value);
        callback(texts, nullptr, 0, 0);
    }
    std::vector<LineEntity*> Lines() const {
        std::vector<LineEntity*> lines;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity->Kind() == 9 && node->entity->attributes.erased == kErasedNone)
                lines.push_back(static_cast<LineEntity*>(node->entity));
        return lines;
    }
    static Vec3 Float(const LineEntity* line, int i) {
        const Vec3f& p = line->floatPoints[i];
        return Vec3{p.x, p.y, p.z};
    }

    CoordSystem plane;
    CoordSystem* savedPlane = nullptr;
    SnapManager snaps;
    SnapManager* savedSnaps = nullptr;
};

} // namespace

TEST_F(ParallelLinesTest, ATypedDistanceMakesAConstructionParallelThenMovesItsEnds) {
    auto* source = new LineEntity(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    source->attributes.subtype = kLineConstruction;
    drawing.AddEntity(source);
    gParallelSource = source;
    gParallelPickPoint = Vec3{5, 3, 0};
    Type(ParallelDistanceTyped, 2);
    ASSERT_EQ(Lines().size(), 2u);
    LineEntity* made = Lines()[1];
    EXPECT_EQ(made->attributes.subtype, kLineConstruction);
    ExpectPoint(made->points[0], Vec3{0, 2, 0});
    ExpectPoint(made->points[1], Vec3{10, 2, 0});

    // Attached, the parallel moves to the new distance in one more undo step.
    SetPromptEntity(made);
    Type(ParallelDistanceTyped, 4);
    ExpectPoint(made->points[0], Vec3{0, 4, 0});
    ExpectPoint(made->points[1], Vec3{10, 4, 0});
    EXPECT_EQ(undo.CountGroups(), 2);
    EXPECT_DOUBLE_EQ(gParallelDistance, 4);
}

TEST_F(ParallelLinesTest, APolygonEdgeIsASourceOnlyWhenLongerThanAThousandth) {
    PolygonEntity polygon;
    for (double length : {5.0, 0.0005}) {
        const Vec3 outline[3] = {Vec3{0, 0, 0}, Vec3{length, 0, 0}, Vec3{length, 3, 0}};
        polygon.SetFloatPoints(outline, 0, 3);
        snaps.hitEntity = &polygon;
        snaps.current.point = Vec3{length / 2, 0, 0};
        LineEntity* source = PickParallelSource();
        if (length > 0.001) {
            ASSERT_NE(source, nullptr);
            ExpectPoint(source->points[1], Vec3{5, 0, 0});
        } else {
            EXPECT_EQ(source, nullptr);
        }
    }
}

TEST_F(ParallelLinesTest, ThreeClickedPointsGiveFourLinesInOneUndoStep) {
    const Vec3 path[3] = {Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{10, 10, 0}};
    auto* preview = new LineEntity(path, 3);
    drawing.AddEntity(preview);
    ComputeDoubleLines(preview, 1);
    ASSERT_EQ(preview->floatPointCount, 8);
    // The offset pairs meet at the mitred corner, one width from both segments.
    const Vec3 corner = Float(preview, 5);
    ExpectPoint(Float(preview, 6), corner);
    EXPECT_NEAR(std::fabs(corner.y), 1, 1e-5);
    EXPECT_NEAR(std::fabs(corner.x - 10), 1, 1e-5);
    gDoubleLinePreview = preview;
    CommitDoubleLine();
    EXPECT_EQ(gDoubleLinePreview, nullptr);
    const std::vector<LineEntity*> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    for (LineEntity* line : lines)
        EXPECT_EQ(line->pointCount, 2);
    EXPECT_EQ(undo.CountGroups(), 1);
}

TEST_F(ParallelLinesTest, AClosedPathMeetsAtTheMitredClosingCorner) {
    const Vec3 path[4] = {Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{10, 10, 0}, Vec3{0, 0, 0}};
    LineEntity preview(path, 4);
    ComputeDoubleLines(&preview, 1);
    ASSERT_EQ(preview.floatPointCount, 12);
    ExpectPoint(Float(&preview, 6), Float(&preview, 11));
    EXPECT_GT(PointDistance(Float(&preview, 6), Vec3{0, 0, 0}), 1.0) << "mitred, beyond the width";
}

TEST_F(ParallelLinesTest, ADraggedParallelKeepsTheSourcesKindAndATypedOneLiesExactlyThatFar) {
    // A slanted source, so that rounding in the offset would show.
    for (uint8_t kind : {kLineConstruction, kLinePolyline}) {
        auto* source = new LineEntity(Vec3{1, 1, 0}, Vec3{4, 5, 0});
        source->attributes.subtype = kind;
        drawing.AddEntity(source);
        const Vec3 through{0.3, 4.1, 0};
        std::unique_ptr<LineEntity> dragged(ParallelThroughPoint(source, through));
        ASSERT_NE(dragged, nullptr);
        EXPECT_EQ(dragged->attributes.subtype, kind);
        Vec3 foot;
        Vec3 tangent;
        dragged->ClosestPoint(1, through, &foot, &tangent, nullptr);
        EXPECT_NEAR(PointDistance(foot, through), 0, 1e-9) << "the drag's parallel runs through the cursor";

        gParallelSource = source;
        gParallelPickPoint = through;
        SetPromptEntity(nullptr);
        Type(ParallelDistanceTyped, 2.5);
        LineEntity* made = Lines().back();
        ASSERT_NE(made, source);
        EXPECT_EQ(made->attributes.subtype, kind == kLineConstruction ? kLineConstruction : kLinePolyline);
        for (double d : {2.5, 0.7}) {
            if (d != 2.5) {
                SetPromptEntity(made);
                Type(ParallelDistanceTyped, d);
            }
            for (int i = 0; i < 2; ++i)
                EXPECT_NEAR(PointDistance(made->points[i], source->points[i]), d, 1e-12) << d << " " << i;
        }
    }
}
