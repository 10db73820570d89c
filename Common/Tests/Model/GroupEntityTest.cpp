// Groups: their record in every version and its damaged forms, membership, the transform of a plain
// group, drawing in shaded passes, the placed group's frame and handles, typed scale, dropped entities,
// and ungrouping with its questions.
#include "Model/GroupEntity.h"

#include "Curves/LineEntity.h"
#include "DrawingWindowFixture.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Model/LayerTree.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "RecordFiles.h"
#include "TestEntity.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRedraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Exercises groups from their stored record to what the user does with them: transforming,
// drawing, picking, dropping, freezing and ungrouping. GroupFixture keeps each line both in the
// drawing and in an array, which is what the group makers take as members; the tests then drive
// the group and check the members' own points and flags. Several functions under test work through
// globals such as the layer tree, the render options and the transparent pass, so tests that
// change these put them back. Questions to the user are answered by scripted replies queued before
// the call.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

// A drawing holding lines grouped by the Group command's maker.
class GroupFixture : public testing::Test {
protected:
    // The line goes into the array as well as the drawing, so the next group made from entities
    // takes it as a member. A test that builds several groups must empty the array between them.
    LineEntity* AddLine(const Vec3& a, const Vec3& b) {
        auto* line = new LineEntity(a, b);
        drawing.list.AddEntity(line);
        entities.Append(line);
        return line;
    }
    GroupEntity* MakeSpatial() {
        GroupEntity* group = CreateInstanceGroup(&entities, nullptr, false, false);
        // Not an ASSERT, since those return without a value and this function has to return one; a
        // null group therefore reaches the caller.
        EXPECT_NE(group, nullptr);
        return group;
    }
    // The cast is unchecked, so use it only where the members are known to be lines.
    LineEntity* Line(GroupEntity* group, int i) { return static_cast<LineEntity*>(GroupMemberAt(group, i)); }

    DrawingFixture drawing;
    DynArray entities;
};

Transform TranslationBy(const Vec3& d) {
    Transform t;
    t.Translate(t, d.x, d.y, d.z);
    t.SetKind(kTransformTranslation);
    return t;
}

} // namespace

TEST(Group, RecordVersionsFollowTheFileVersion) {
    DrawingFixture drawing;
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        // One file version for each record version: 2 gives record 1, 8 gives record 2 and 9 gives
        // record 3.
        for (int fileVersion : {2, 8, 9}) {
            SCOPED_TRACE(testing::Message() << "encoding " << encoding << ", file version " << fileVersion);
            SaveVersion save(static_cast<int16_t>(fileVersion));
            GroupEntity written;
            // Four characters and the terminator at two bytes each make 10 bytes.
            std::memcpy(written.block.groupTitle, u"Caf\u00e9", 10);
            // The code is two characters without a terminator, which is why it is read back below
            // with an explicit length of 2.
            std::memcpy(written.block.groupCode, "AB", 2);
            written.block.scale = {2, 3, 4};
            written.block.rotation = {10, 20, -90};
            written.block.memberLayerTest = 1;
            // Five letters and the terminator. The array is handed to the block and not freed
            // here.
            written.block.textA = new char[6];
            std::strcpy(written.block.textA, "alpha");
            written.block.groupNumber = 7;
            written.block.placement = TranslationBy({5, 6, 7});
            std::FILE* file = std::tmpfile();
            ASSERT_EQ(written.WriteData(file, int16_t(encoding), fileVersion), kRecordDone);
            std::rewind(file);
            // The record starts with its size, then its version, so the size has to be read past
            // first. The file is rewound afterwards because ReadData starts from the size again.
            ReadRecordSize(file, encoding);
            const int16_t version = ReadShortValue(file, encoding);
            EXPECT_EQ(version, fileVersion == 2 ? 1 : fileVersion == 8 ? 2 : 3);
            std::rewind(file);
            GroupEntity read;
            ASSERT_EQ(read.ReadData(file, int16_t(encoding)), kRecordDone);
            std::fclose(file);
            ExpectNear(read.block.scale, {2, 3, 4});
            ExpectNear(read.block.rotation, {10, 20, -90});
            EXPECT_EQ(std::string(read.block.groupCode, 2), "AB");
            // Before counted texts the title is kept as seven-bit characters.
            const char16_t* title = version == 3 ? u"Caf\u00e9" : u"Cafi";
            // Seven bits turn the last letter, 0xe9, into 0x69, which is the letter i; hence Cafi
            // in records 1 and 2.
            EXPECT_EQ(std::u16string(read.block.groupTitle), std::u16string(title));
            // Record 1 has no place for these values, so they come back as defaults although the
            // written group had them set.
            if (version == 1) {
                EXPECT_EQ(read.block.memberLayerTest, 0);
                EXPECT_EQ(read.block.textA, nullptr);
                EXPECT_EQ(read.block.groupNumber, 0);
                EXPECT_EQ(read.block.placement.m[3][0], 0);
            } else {
                EXPECT_EQ(read.block.memberLayerTest, 1);
                ASSERT_NE(read.block.textA, nullptr);
                EXPECT_STREQ(read.block.textA, "alpha");
                // This text was never set, and it must come back as null and not as an empty text.
                EXPECT_EQ(read.block.textB, nullptr);
                EXPECT_EQ(read.block.groupNumber, 7);
                EXPECT_EQ(read.block.placement.m[3][2], 7);
            }
        }
    }
}

TEST(Group, DamagedTextsLeaveTheGroupAtItsDefaults) {
    DrawingFixture drawing;
    // File version 8 keeps 8-bit characters one byte wide, so the text shows in the bytes as stored.
    SaveVersion save(8);
    GroupEntity written;
    written.block.textA = new char[6];
    std::strcpy(written.block.textA, "alpha");
    written.block.groupNumber = 7;
    std::FILE* file = std::tmpfile();
    written.WriteData(file, kFileBinaryDrawing, 8);
    const Bytes good = Contents(file);
    std::fclose(file);
    // The terminator is part of the pattern, so that the last case can overwrite it at a known
    // place.
    const uint8_t alpha[] = {'a', 'l', 'p', 'h', 'a', 0};
    const auto at = std::search(good.begin(), good.end(), std::begin(alpha), std::end(alpha)) - good.begin();
    // Four bytes of length must stand before the text. A search that finds nothing gives the size
    // of the buffer, which the next check catches.
    ASSERT_GT(at, 4);
    ASSERT_LT(size_t(at) + 6, good.size());

    // Encodes the length with the program's own writer, so the patched bytes have the order the
    // reader expects.
    auto lengthBytes = [](int32_t value) {
        std::FILE* f = std::tmpfile();
        WriteLongValue(f, kFileBinaryDrawing, value);
        Bytes b = Contents(f);
        std::fclose(f);
        return b;
    };
    struct Case {
        const char* what;
        int32_t length; // 0: keep the stored length
        bool unterminated;
    } cases[] = {{"negative length", -5, false},
                 {"length past the record", 0x7fffffff, false},
                 {"length past the record by one", 0x00010000, false},
                 {"no terminator", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy, so that it shows the effect of one fault alone.
        Bytes bytes = good;
        if (c.length) {
            const Bytes b = lengthBytes(c.length);
            std::copy(b.begin(), b.end(), bytes.begin() + at - 4);
        }
        // The text takes offsets 0 to 4 and its terminator offset 5; without it the stored length
        // is right but the text does not end.
        if (c.unterminated)
            bytes[size_t(at) + 5] = 'x';
        std::FILE* damaged = FileOf(bytes);
        GroupEntity read;
        EXPECT_EQ(read.ReadData(damaged, kFileBinaryDrawing), kRecordNotThis);
        std::fclose(damaged);
        EXPECT_EQ(read.block.textA, nullptr);
        // The file holds 7, so a 0 here shows that the values of a refused record are not kept.
        EXPECT_EQ(read.block.groupNumber, 0);
    }
}

TEST_F(GroupFixture, GroupOfTwoFlatLinesIsASpatialFrame) {
    AddLine({0, 0, 0}, {10, 0, 0});
    AddLine({0, 4, 0}, {6, 4, 0});
    GroupEntity* group = MakeSpatial();
    ASSERT_EQ(group->pointCount, 12);
    EXPECT_EQ(group->attributes.subtype, 3);
    // The first four points are the corners on the lower y side of the box.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(group->points[k].y, 0) << k;
    // The box runs from 0 to 10 in x and 0 to 4 in y, so its middle is {5, 2, 0}. Each arm reaches
    // 1.15 times the half extent: 5.75 along x, to 10.75, and 2.3 along y, to 4.3.
    ExpectNear(group->points[4], {5, 2, 0});
    ExpectNear(group->points[5], {5 + 1.15 * 5, 2, 0});
    ExpectNear(group->points[6], {5, 2 + 1.15 * 2, 0});
    // The flat box has no Z extent: its arm takes the longest other one.
    ExpectNear(group->points[7], {5, 2, 1.15 * 5});
    // Grouping also marks the members: each carries its owner state and the subtype of the group
    // that holds it.
    EXPECT_EQ(Line(group, 0)->attributes.ownerState, kOwnerGroupMember);
    EXPECT_EQ(Line(group, 1)->attributes.groupSubtype, 3);
}

TEST_F(GroupFixture, PlainStretchByAMarkedCornerMovesMembersAlongXOnly) {
    LineEntity* line = AddLine({0, 0, 0}, {10, 5, 2});
    GroupEntity* group = CreateGroupFromEntities(&entities, false);
    drawing.list.AddEntity(group);
    ASSERT_EQ(group->pointCount, 8);
    struct Case {
        int mark;
        Vec3 secondEnd;
    } cases[] = {{1, {20, 5, 2}}, {6, {20, 5, 2}}};
    // The cases build on each other. Dragging corner 1 by 10 doubles the x extent of 10, so the
    // line's end goes from 10 to 20, while the 7 in y and the 3 in z have no effect. The second
    // case starts from that result and must leave it as it is.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        // Clears the mark of the case before; otherwise corner 1 would still be marked when point
        // 6 is tried.
        group->SetVertexMarks(0, nullptr, 0);
        group->AddVertexMark(c.mark, 1);
        group->Transform(1, TranslationBy({10, 7, 3}), nullptr);
        ExpectNear(line->points[0], {0, 0, 0});
        // Point 6 is not on the x edge: the factors stay 1 and the members do not move.
        ExpectNear(line->points[1], c.secondEnd);
    }
}

TEST_F(GroupFixture, AMemberThatAnotherEntityDependsOnStaysPut) {
    LineEntity* free = AddLine({0, 0, 0}, {1, 0, 0});
    LineEntity* held = AddLine({0, 1, 0}, {1, 1, 0});
    TestEntity* holder = drawing.Add();
    // This link makes holder depend on held, and it is the only difference between the two lines.
    CreateLink(holder, held, 60, 0, kLinkDependent);
    GroupEntity* inner = CreateGroupFromEntities(&entities, false);
    drawing.list.AddEntity(inner);
    // The group is nested in a second one, so the move has to pass through the inner group to
    // reach the lines, and the dependency has to be respected there too.
    DynArray outer;
    outer.Append(inner);
    GroupEntity* group = CreateGroupFromEntities(&outer, false);
    drawing.list.AddEntity(group);
    group->Transform(2, TranslationBy({0, 0, 5}), nullptr);
    EXPECT_EQ(free->points[0].z, 5);
    EXPECT_EQ(held->points[0].z, 0);
    // The group records the whole move in its placement, even though one of its members stayed
    // behind.
    EXPECT_EQ(group->block.placement.m[3][2], 5);
}

TEST_F(GroupFixture, CornerDragScalesAboutTheOrigin) {
    AddLine({-6, -8, 0}, {6, 8, 0});
    GroupEntity* group = MakeSpatial();
    // Copied before the drag, since the transform works on the group's own points.
    const Vec3 origin = group->points[4];
    const Vec3 axes[3] = {group->points[5], group->points[6], group->points[7]};
    ASSERT_NEAR(PointDistance(group->points[0], origin), 10, 1e-9);
    group->AddVertexMark(0, 1);
    // The corner stands at {-6, -8, 0}, 10 from the origin, and the target is 20 from it in the
    // same direction, so the factor is 20 / 10 = 2. It applies to all three axes, z included,
    // although the group is flat.
    const Vec3 target{-12, -16, 0};
    group->Transform(1, TranslationBy(target - group->points[0]), const_cast<Vec3*>(&target));
    ExpectNear(group->block.scale, {2, 2, 2});
    ExpectNear(Line(group, 0)->points[1], {12, 16, 0});
    ExpectNear(group->points[4], origin);
    // Scaling changes the members and the stored scale, but the handles keep their places.
    for (int k = 0; k < 3; ++k)
        ExpectNear(group->points[5 + k], axes[k]);
}

TEST_F(GroupFixture, TurningTheXHandleAddsItsSignedAngleToRotationZ) {
    struct Case {
        double degrees;
        // The angle is recorded with the shorter way round: a turn of 270 degrees is kept as -90.
        double recorded;
    } cases[] = {{90, 90}, {270, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // The lines of the case before stay in the drawing but must not become members of the new
        // group.
        entities.RemoveAll();
        AddLine({-5, -1, 0}, {5, 1, 0});
        GroupEntity* group = MakeSpatial();
        const Vec3 o = group->points[4];
        const double arm = PointDistance(group->points[5], o);
        const double a = c.degrees * M_PI / 180;
        // The target lies on the circle the handle already stands on, so the drag is a pure turn
        // without any change of length.
        const Vec3 target = o + Vec3{arm * std::cos(a), arm * std::sin(a), 0};
        group->AddVertexMark(5, 1);
        group->Transform(1, TranslationBy(target - group->points[5]), const_cast<Vec3*>(&target));
        EXPECT_NEAR(group->block.rotation.z, c.recorded, 1e-6);
        ExpectNear(group->points[5], target);
    }
}

TEST_F(GroupFixture, TypedScaleOfAPlanarGroupStretchesAlongItsX) {
    LineEntity* line = AddLine({0, 0, 0}, {4, 2, 0});
    GroupEntity* group = CreateGroupFromEntities(&entities, false);
    drawing.list.AddEntity(group);
    // A planar frame about the origin: rectangle, origin, X and Y handles, edge midpoints.
    const Vec3 frame[11] = {{-1, -1, 0}, {5, -1, 0}, {5, 3, 0}, {-1, 3, 0}, {0, 0, 0}, {3, 0, 0},
                            {0, 3, 0},   {2, -1, 0}, {5, 1, 0}, {2, 3, 0},  {-1, 1, 0}};
    group->attributes.subtype = 2;
    group->SetPoints(frame, 11);
    struct Case {
        double storedX;
    } cases[] = {{1}, {0}}; // a stored 0 (only from a file) counts as 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedX);
        // The case before stretched the line, so its end is put back before the next scale is
        // typed.
        line->points[1] = {4, 2, 0};
        group->block.scale = {c.storedX, 1, 1};
        // Has to come before the input, which names no group itself and acts on the one being
        // edited.
        EditInstanceOnPromptBar(group);
        const String texts[3] = {String(u"0"), String(u"2"), String(u"1")};
        OnPlanarPromptInput(texts, nullptr, 0, 0);
        // The typed 2 replaces the stored scale, so the members stretch by 2 / 1 and the line's
        // end goes from x 4 to 8 with y unchanged. A stored 0 must give the same result and not a
        // division by zero.
        ExpectNear(group->block.scale, {2, 1, 1});
        ExpectNear(line->points[1], {8, 2, 0});
        ExpectNear(group->points[4], {0, 0, 0});
        ExpectNear(group->points[5], {3, 0, 0});
    }
}

namespace {

// Gives the ungroup tests a layer tree of their own with one additional layer, since ungrouping
// compares the layers of group and members. The saved tree is put back in TearDown, while this one
// still exists.
class UngroupFixture : public GroupFixture {
protected:
    void SetUp() override {
        // An answer another test scripted and never used would answer the questions asked here.
        SYS_EndScriptedAnswers();
        savedLayers_ = gLayers;
        gLayers = &tree;
        String other(u"Other");
        otherLayer = tree.CreateLayer(&other, kRootLayer, false);
    }
    void TearDown() override {
        // Drops any answer this test did not use, so that it cannot answer a question in a later
        // one.
        SYS_EndScriptedAnswers();
        gLayers = savedLayers_;
    }
    LayerTree tree;
    uint16_t otherLayer = 0;

private:
    LayerTree* savedLayers_ = nullptr;
};

} // namespace

TEST_F(UngroupFixture, NoToTheSolidQuestionChangesNothing) {
    AddLine({0, 0, 0}, {1, 0, 0});
    GroupEntity* group = CreateGroupFromEntities(&entities, false);
    drawing.list.AddEntity(group);
    // On a layer of this drawing, whatever work layer an earlier test left behind.
    group->SetLayer(otherLayer);
    TestEntity* solid = drawing.Add(4);
    // The link to the solid is what makes ungrouping ask first.
    CreateLink(group, solid, 60, 0, kLinkDependent);
    SYS_ScriptBoxAnswer(SysButtonNo);
    UngroupEntity(group);
    // The text of the last box shows which question was asked, not merely that one was.
    EXPECT_TRUE(SYS_LastScriptedBox().text.Equals(StringRef(StringNo(3111)).GetString()));
    EXPECT_EQ(GroupMemberAt(group, 0), entities.At(0));
    EXPECT_FALSE(group->IsErased());
}

TEST_F(UngroupFixture, MembersOnOtherLayersAskOnceAndNoKeepsTheirLayers) {
    LineEntity* a = AddLine({0, 0, 0}, {1, 0, 0});
    LineEntity* b = AddLine({0, 1, 0}, {1, 1, 0});
    a->SetLayer(otherLayer);
    b->SetLayer(otherLayer);
    GroupEntity* group = CreateGroupFromEntities(&entities, false);
    drawing.list.AddEntity(group);
    group->SetLayer(0);
    // One answer is queued for two members on another layer, because the question is asked once
    // for all of them.
    SYS_ScriptBoxAnswer(SysButtonNo);
    UngroupEntity(group);
    EXPECT_TRUE(SYS_LastScriptedBox().text.Equals(StringRef(StringNo(3116)).GetString()));
    EXPECT_EQ(a->GetLayer(), otherLayer);
    EXPECT_EQ(b->GetLayer(), otherLayer);
    // No refuses only the change of layer. The ungrouping itself goes on: the members become free
    // and the group is left empty.
    EXPECT_EQ(a->attributes.ownerState, kOwnerFree);
    EXPECT_EQ(GroupMemberAt(group, 0), nullptr);
}

namespace {

// Counts how often it is drawn.
class DrawCounter : public TestEntity {
public:
    // Counts without calling the base class, so the numbers show just what the group asked of its
    // member.
    void Draw(int) override { ++draws; }
    int draws = 0;
};

} // namespace

TEST_F(GroupFixture, ShadedViewsDrawMembersInThePassThatSuitsThem) {
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    RenderOptions* savedOptions = gRenderOptions;
    // The global points at a local object from here on, so it must be restored before the test
    // returns. The checks below are EXPECTs, which do not leave the function early.
    gRenderOptions = &options;
    auto* plain = new DrawCounter;
    auto* transparent = new DrawCounter;
    // Sets this member apart as the transparent one.
    transparent->displayOption = 1;
    for (DrawCounter* member : {plain, transparent}) {
        drawing.list.AddEntity(member);
        entities.Append(member);
    }
    GroupEntity* group = CreateGroupFromEntities(&entities, false);
    drawing.list.AddEntity(group);
    struct Case {
        uint8_t displayMode;
        int16_t pass;
        // Wireframe draws both members in pass 0. Shaded drawing splits them: the plain one is
        // drawn in pass 0 and the transparent one in pass 1, so each appears once over the two
        // passes.
        int plainDraws, transparentDraws;
    } cases[] = {{kModeWireframe, 0, 1, 1}, {kModePhong, 0, 1, 0}, {kModePhong, 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.displayMode) << ", pass " << c.pass);
        plain->draws = transparent->draws = 0;
        options.DrawingMode = c.displayMode;
        gTransparentPass = c.pass;
        group->Draw(1);
        EXPECT_EQ(plain->draws, c.plainDraws);
        EXPECT_EQ(transparent->draws, c.transparentDraws);
    }
    gTransparentPass = 0;
    gRenderOptions = savedOptions;
}

TEST_F(GroupFixture, DroppedEntitiesAreCentredOnTheDropPointAndAPlacedGroupIsPlacedAgain) {
    AddLine({0, 0, 0}, {10, 0, 0});
    AddLine({0, 4, 0}, {6, 4, 0});
    const Vec3 drop{100, 50, 0};
    GroupEntity* group = CreateInstanceGroup(&entities, &drop, false, true);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->attributes.subtype, 3);
    // The middle of the box, {5, 2, 0}, lands on the drop point, not the corner or the first line.
    ExpectNear(group->points[4], drop);
    // The same entities dropped again, now with their group: the group moves, no new one is made.
    entities.Append(group);
    const Vec3 again{-20, 0, 0};
    // Getting the same pointer back shows that the existing group was reused and not wrapped in
    // another.
    EXPECT_EQ(CreateInstanceGroup(&entities, &again, false, true), group);
    ExpectNear(group->points[4], again);
    // The first line was 10 long and still is, so dropping moves the members without scaling them.
    EXPECT_NEAR(PointDistance(Line(group, 0)->points[0], Line(group, 0)->points[1]), 10, 1e-9);
}

TEST_F(GroupFixture, EntitiesStandingUpAreTurnedOntoTheWorkPlane) {
    // A closed outline in the x-z plane.
    AddLine({0, 0, 0}, {4, 0, 0});
    AddLine({4, 0, 0}, {4, 0, 3});
    AddLine({4, 0, 3}, {0, 0, 0});
    Vec3 axes[3];
    AlignEntitiesToWorkPlane(&entities, axes);
    // Both ends of each line must reach z = 0, including the end that stood at z = 3.
    for (int i = 0; i < entities.GetCount(); ++i)
        for (int k = 0; k < 2; ++k)
            EXPECT_NEAR(static_cast<LineEntity*>(entities.At(i))->points[k].z, 0, 1e-9) << i;
    // The third axis is the normal of the work plane.
    ExpectNear(axes[2], {0, 0, 1});
}

TEST_F(GroupFixture, WhatAFileAddedIsCollectedWithoutGroupMembers) {
    LineEntity* before = AddLine({0, 0, 0}, {1, 0, 0});
    // Only the array is emptied; the line stays in the drawing and marks the place after which
    // entities count as added.
    entities.RemoveAll();
    LineEntity* free = AddLine({0, 1, 0}, {1, 1, 0});
    LineEntity* member = AddLine({0, 2, 0}, {1, 2, 0});
    DynArray grouped;
    grouped.Append(member);
    GroupEntity* group = CreateGroupFromEntities(&grouped, false);
    drawing.list.AddEntity(group);
    DynArray out;
    CollectEntitiesAfter(before, &out);
    // Three entities follow the mark, but the grouped line is left out because its group stands
    // for it. The rest keep the order of the drawing's list.
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_EQ(out.At(0), free);
    EXPECT_EQ(out.At(1), group);
}

namespace {

class GroupInWindowTest : public DrawingWindowFixture {};

} // namespace

TEST_F(GroupInWindowTest, FrozenEntitiesAreDeselectedAndLeftOutOfSelectAll) {
    LineStandIn* a = AddLine(Vec3{10, 10, 0}, Vec3{20, 20, 0});
    LineStandIn* b = AddLine(Vec3{30, 10, 0}, Vec3{40, 20, 0});
    LineStandIn* other = AddLine(Vec3{50, 10, 0}, Vec3{60, 20, 0});
    selection.SelectEntity(a, false, 1, true);
    selection.SelectEntity(b, false, 1, true);
    // Command 3 freezes what is selected: the two lines get their state set and lose their
    // selection, while the third line is not touched.
    GroupMenuCommand(3);
    EXPECT_EQ(a->attributes.auxState, 1);
    EXPECT_EQ(b->attributes.auxState, 1);
    EXPECT_EQ(a->attributes.selected, 0);
    EXPECT_EQ(other->attributes.auxState, 0);
    selection.SelectAll(0, 0);
    // Selecting everything now finds a single entity, since the frozen ones are passed over.
    EXPECT_EQ(selection.recordCount, 1);
    EXPECT_EQ(other->attributes.selected, 1);
    // Ungroup with no group selected changes nothing.
    GroupMenuCommand(2);
    EXPECT_EQ(other->attributes.selected, 1);
    EXPECT_FALSE(other->IsErased());
}

TEST_F(GroupInWindowTest, PickingAMemberNamesTheGroupOrTheMemberAsAsked) {
    LineStandIn* a = AddLine(Vec3{10, 10, 0}, Vec3{40, 40, 0});
    LineStandIn* b = AddLine(Vec3{50, 10, 0}, Vec3{80, 20, 0});
    DynArray members;
    members.Append(a);
    members.Append(b);
    GroupEntity* group = CreateInstanceGroup(&members, nullptr, false, false);
    ASSERT_NE(group, nullptr);
    // Turns a point of the drawing into a pick box reaching 3 pixels to each side of it, so the
    // test does not depend on the view's scale.
    auto boxAt = [&](double x, double y) {
        int32_t px = 0, py = 0;
        view.WorldToScreen(x, y, 0, &px, &py);
        return PickBoxFromScreenRect(px - 3, py - 3, px + 3, py + 3);
    };
    struct Case {
        uint8_t groupMembers;
        Vec3 at;
        int16_t hit;
        // {25, 25, 0} lies on the first line, which runs from {10, 10, 0} to {40, 40, 0}; {150,
        // 150, 0} is off both lines. The same hit names the group when groupMembers is 0 and the
        // line itself when it is 1.
        DrawingEntity* named;
    } cases[] = {{0, {25, 25, 0}, 1, group}, {1, {25, 25, 0}, 1, a}, {0, {150, 150, 0}, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "members " << int(c.groupMembers) << " at " << c.at.x);
        SelectRequest request;
        request.groupMembers = c.groupMembers;
        PickBox box = boxAt(c.at.x, c.at.y);
        PickRecord record;
        EXPECT_EQ(group->PickTest(&request, &box, &record), c.hit);
        if (c.hit) {
            EXPECT_EQ(record.entity, c.named);
            // The member that was really hit is reported here in both modes, so a caller that gets
            // the group can still tell which line was picked.
            EXPECT_EQ(record.substitute, a);
        }
    }
}
