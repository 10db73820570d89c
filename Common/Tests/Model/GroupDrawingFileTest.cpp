// A drawing of two lines in the x-y plane (blue and green), and the same drawing with the lines in a spatial
// group, saved as native drawing files and opened again: the group comes back as a group over the same two
// lines with its frame, scale and rotation. The acceptance suite opens the two-line drawing from
// Common/Tests/Data/Model; MORVELTA_UPDATE_FIXTURES=1 writes it anew.
#include "Model/GroupEntity.h"

#include "Curves/LineEntity.h"
#include "Files/FileValues.h"
#include "FixtureDrawing.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Model/UnknownKindEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(MORVELTA_TEST_DATA) / "Model" / "TwoLines.mvu";

// Answers their layer.
uint16_t AddTwoLines(FixtureDrawing& source) {
    String name(u"Lines");
    const uint16_t layer = source.layers.CreateLayer(&name, kRootLayer, false);
    source.layers.SetWorkLayer(layer);
    source.AddLine({{-4, 1, 0}, {4, 1, 0}}, RgbColor{0, 0, 255}, layer);
    source.AddLine({{-4, -3, 0}, {2, -1, 0}}, RgbColor{0, 160, 0}, layer);
    return layer;
}

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("groupfile-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};

} // namespace

TEST(GroupDrawingFile, GroupReopensWithItsMembersAndPlacement) {
    TempFolder folder;
    for (int16_t type : {int16_t(kFileTextDrawing), int16_t(kFileBinaryDrawing)}) {
        SCOPED_TRACE(type == kFileTextDrawing ? "text file" : "binary file");
        const fs::path file = folder.path / (type == kFileTextDrawing ? "group.mvt" : "group.mvu");
        Vec3 frame[12];
        {
            FixtureDrawing source;
            const uint16_t layer = AddTwoLines(source);
            DynArray lines;
            lines.Append(source.At(0));
            lines.Append(source.At(1));
            GroupEntity* group = CreateInstanceGroup(&lines, nullptr, false, false);
            ASSERT_NE(group, nullptr);
            group->SetLayer(layer);
            group->block.scale = {2, 2, 2};
            group->block.rotation = {0, 0, -90};
            group->block.placement.Translate(group->block.placement, 1, 2, 3);
            std::copy(group->points, group->points + 12, frame);
            ASSERT_TRUE(source.Write(file, type));
        }
        FixtureDrawing copy;
        ASSERT_TRUE(copy.Read(file, type));
        DrawingEntity* entity = copy.At(2);
        ASSERT_TRUE(IsGroupEntity(entity));
        auto* group = static_cast<GroupEntity*>(entity);
        EXPECT_EQ(group->attributes.subtype, 3);
        EXPECT_EQ(GroupMemberAt(group, 0), copy.At(0));
        EXPECT_EQ(GroupMemberAt(group, 1), copy.At(1));
        EXPECT_EQ(GroupMemberAt(group, 2), nullptr);
        EXPECT_EQ(copy.At(0)->attributes.ownerState, kOwnerGroupMember);
        EXPECT_EQ(group->block.scale.x, 2);
        EXPECT_EQ(group->block.rotation.z, -90);
        EXPECT_EQ(group->block.placement.m[3][1], 2);
        ASSERT_EQ(group->pointCount, 12);
        for (int k = 0; k < 12; ++k)
            EXPECT_NEAR(group->points[k].x, frame[k].x, 1e-9) << k;
    }
}

// A group whose text length is damaged in the file: the group is kept as a placeholder and the lines
// round it still open.
TEST(GroupDrawingFile, DamagedGroupTextLeavesAPlaceholderAndTheRest) {
    TempFolder folder;
    const fs::path file = folder.path / "damaged.mvu";
    {
        FixtureDrawing source;
        AddTwoLines(source);
        DynArray lines;
        lines.Append(source.At(0));
        lines.Append(source.At(1));
        GroupEntity* group = CreateInstanceGroup(&lines, nullptr, false, false);
        ASSERT_NE(group, nullptr);
        group->block.textA = new char[13];
        std::memcpy(group->block.textA, "damaged-text", 13);
        ASSERT_TRUE(source.Write(file));
    }
    std::vector<char> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // From file version 9 on, 8-bit characters are stored two bytes wide, most significant first.
    const std::string narrow = "damaged-text";
    std::vector<char> text;
    for (char c : narrow) {
        text.push_back(0);
        text.push_back(c);
    }
    const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) - bytes.begin();
    ASSERT_GT(at, 4);
    ASSERT_LT(size_t(at), bytes.size());
    // The long before the text holds its length: make it far past the end of the record.
    bytes[size_t(at) - 4] = 0x7f;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    FixtureDrawing copy;
    ASSERT_TRUE(copy.Read(file));
    EXPECT_EQ(copy.At(0)->Kind(), 9);
    EXPECT_EQ(copy.At(1)->Kind(), 9);
    ASSERT_NE(copy.At(2), nullptr);
    EXPECT_EQ(copy.At(2)->Kind(), kUnknownKind);
}

// A drawing file dropped into another drawing: its lines come in as one selected spatial group named
// after the file, centred where the file was dropped; a file that holds a placed group brings that group.
TEST(GroupDrawingFile, DroppedFileBecomesAPlacedGroup) {
    TempFolder folder;
    const fs::path lines = folder.path / "lines.mvu";
    const fs::path grouped = folder.path / "grouped.mvu";
    {
        FixtureDrawing source;
        AddTwoLines(source);
        ASSERT_TRUE(source.Write(lines));
        DynArray both;
        both.Append(source.At(0));
        both.Append(source.At(1));
        ASSERT_NE(CreateInstanceGroup(&both, nullptr, false, false), nullptr);
        ASSERT_TRUE(source.Write(grouped));
    }
    for (const fs::path& file : {lines, grouped}) {
        SCOPED_TRACE(file.filename().string());
        FixtureDrawing target;
        const std::string text = file.string();
        InsertFileAsInstance(0, 0, std::u16string(text.begin(), text.end()).c_str());
        DrawingEntity* entity = target.At(2);
        ASSERT_TRUE(IsGroupEntity(entity));
        auto* group = static_cast<GroupEntity*>(entity);
        EXPECT_EQ(group->attributes.subtype, 3);
        EXPECT_EQ(GroupMemberAt(group, 0), target.At(0));
        EXPECT_EQ(GroupMemberAt(group, 1), target.At(1));
        EXPECT_EQ(target.At(3), nullptr) << "one group, not a group round the group";
        EXPECT_NEAR(group->points[4].x, 0, 1e-9);
        EXPECT_NEAR(group->points[4].y, 0, 1e-9);
        if (file == lines) {
            EXPECT_TRUE(group->GetNameText().EqualsWide(u"lines.mvu"));
        }
    }
}

TEST(GroupDrawingFile, TwoLinesFixture) {
    TempFolder folder;
    const fs::path file = folder.path / "lines.mvu";
    {
        FixtureDrawing source;
        AddTwoLines(source);
        ASSERT_TRUE(source.Write(file));
    }
    FixtureDrawing copy;
    ASSERT_TRUE(copy.Read(file));
    EXPECT_EQ(copy.At(1)->Kind(), 9);
    UpdateShippedFixture(file, kFixture);
}
