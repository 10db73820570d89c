// The drawing of the flat placed group scenario of the acceptance suite: two lines in the x-y plane (blue
// and green) held by a flat placed group whose frame lies round them, its origin at their middle, written
// as a native drawing file and read back with the group, its frame and its members as written. The origin
// stands off the drawing's own, so that what is scaled or turned about it tells the two apart.
// MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Model anew.
#include "Model/GroupEntity.h"

#include "Curves/LineEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/String.h"
#include "Model/EntityList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The frame of a flat group as the program keeps it: the four corners, the origin, the ends of the X and
// Y arms, then the middles of the bottom, right, top and left sides.
const Vec3 kFrame[11] = {{-1, -3, 0}, {7, -3, 0}, {7, 1, 0},  {-1, 1, 0}, {3, -1, 0}, {7.6, -1, 0},
                         {3, 1.3, 0}, {3, -3, 0}, {7, -1, 0}, {3, 1, 0},  {-1, -1, 0}};

void AddGroupedLines(FixtureDrawing& source) {
    String name(u"Lines");
    const uint16_t layer = source.layers.CreateLayer(&name, kRootLayer, false);
    source.layers.SetWorkLayer(layer);
    LineEntity* lines[2] = {source.AddLine({{-1, 1, 0}, {7, 1, 0}}, RgbColor{0, 0, 255}, layer),
                            source.AddLine({{-1, -3, 0}, {5, -1, 0}}, RgbColor{0, 160, 0}, layer)};
    auto* group = new GroupEntity;
    group->attributes.subtype = 2;
    group->SetLayer(layer);
    group->SetPoints(kFrame, 11);
    gDrawing->AddEntity(group);
    for (LineEntity* line : lines)
        AddGroupMember(group, line);
    group->Regenerate();
}

} // namespace

TEST(FlatGroupDrawingFile, TwoLinesInAFlatGroupReopenAsWritten) {
    const fs::path folder = fs::temp_directory_path() / ("flatgroup-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "FlatGroupLines.mvu";
    {
        FixtureDrawing source;
        AddGroupedLines(source);
        ASSERT_TRUE(source.Write(file));
    }
    {
        FixtureDrawing copy;
        ASSERT_TRUE(copy.Read(file));
        DrawingEntity* entity = copy.At(2);
        ASSERT_TRUE(IsGroupEntity(entity));
        auto* group = static_cast<GroupEntity*>(entity);
        EXPECT_EQ(group->attributes.subtype, 2);
        EXPECT_EQ(GroupMemberAt(group, 0), copy.At(0));
        EXPECT_EQ(GroupMemberAt(group, 1), copy.At(1));
        EXPECT_EQ(GroupMemberAt(group, 2), nullptr);
        EXPECT_EQ(copy.At(0)->attributes.groupSubtype, 2);
        EXPECT_EQ(group->block.scale.x, 1);
        EXPECT_EQ(group->block.scale.y, 1);
        EXPECT_EQ(group->block.rotation.x, 0);
        ASSERT_EQ(group->pointCount, 11);
        for (int k = 0; k < 11; ++k) {
            EXPECT_DOUBLE_EQ(group->points[k].x, kFrame[k].x) << k;
            EXPECT_DOUBLE_EQ(group->points[k].y, kFrame[k].y) << k;
        }
    }
    UpdateShippedFixture(file, fs::path(MORVELTA_TEST_DATA) / "Model" / "FlatGroupLines.mvu");
    fs::remove_all(folder);
}
