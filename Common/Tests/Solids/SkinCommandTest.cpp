// The solid skin command without a window: profiles made sections (a chain of open lines a group of its
// own), the skin solid built through them with its links and settings in one undo group, and the
// refusals and kernel failures that leave nothing behind.
#include "Solids/SkinCommand.h"

#include "SolidFixture.h"

#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/FeatureSolids.h"
#include "UserIo/UndoList.h"

#include <string>
#include <vector>

namespace {

constexpr double kSkinPi = 3.14159265358979323846;

// The skin functions work through global pointers, so the fixture lends them its own undo list and
// selection for one test and takes both back before the base fixture tears down.
class SkinCommandTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
        // The settings are global and several tests change them; starting from the defaults keeps
        // one test's closed or angled skin out of the next.
        gSkinSettings = SkinSettings();
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        undo.ClearAll();
        gUndoList = nullptr;
        gSelection = nullptr;
        SolidTest::TearDown();
    }
    DrawingEntity* Add(DrawingEntity* entity) {
        drawing.AddEntity(entity);
        return entity;
    }
    DrawingEntity* Circle(const Vec3& centre, double radius = 1) {
        return Add(new CircleEntity(centre, Vec3{0, 0, 1}, Vec3{1, 0, 0}, radius, 0, 360));
    }
    // The four sides of the square of side 2 about the point, in the plane z = point.z.
    std::vector<DrawingEntity*> Square(const Vec3& c) {
        // The corners run round the square, so side i goes from corner i to corner i + 1 and the
        // remainder brings side 3 back to corner 0. The sides therefore meet end to end as one
        // closed chain.
        const Vec3 p[4] = {{c.x - 1, c.y - 1, c.z},
                           {c.x + 1, c.y - 1, c.z},
                           {c.x + 1, c.y + 1, c.z},
                           {c.x - 1, c.y + 1, c.z}};
        std::vector<DrawingEntity*> sides;
        for (int i = 0; i < 4; ++i)
            sides.push_back(Add(new LineEntity(p[i], p[(i + 1) % 4])));
        return sides;
    }
    static DynArray List(const std::vector<DrawingEntity*>& entities) {
        DynArray list;
        for (DrawingEntity* e : entities)
            list.Append(e);
        return list;
    }
    // The entity behind the n-th link of the kind, counted from 1. The result starts as null, so
    // asking for one link more than expected proves that there are no others.
    static DrawingEntity* Input(DrawingEntity* solid, int kind, int n) {
        DrawingEntity* input = nullptr;
        FindLinkedFrom(solid->links, kind, n, &input);
        return input;
    }
    // Erased entities can still stand in the drawing's list, so they are left out of the count;
    // otherwise a group that was made and then withdrawn could look as if it had stayed.
    int Present(int kind) const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            n += node->entity->Kind() == kind && !node->entity->IsErased() ? 1 : 0;
        return n;
    }

    // The text of the last box shown, a kernel's refusal.
    static std::string Said() {
        char said[300] = {};
        SYS_LastScriptedBox().text.ToUtf8(said, 300);
        return said;
    }

    UndoList undo;
    SelectionSet selection;
};

TEST_F(SkinCommandTest, TwoCirclesSkinIntoACylinderLinkedInPickOrder) {
    DrawingEntity* low = Circle(Vec3{0, 0, 0});
    DrawingEntity* high = Circle(Vec3{0, 0, 2});
    DynArray profiles = List({low, high});
    const int32_t groups = undo.CountGroups();
    SkinSolid* skin = BuildSkinSolid(&profiles, nullptr);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->attributes.subtype, 224);
    EXPECT_EQ(Input(skin, 64, 1), low);
    EXPECT_EQ(Input(skin, 64, 2), high);
    EXPECT_EQ(Input(skin, 64, 3), nullptr);
    EXPECT_EQ(skin->paramValues[1], 1.0);
    EXPECT_TRUE(SkinSolid::HasOptionBit(skin, kSkinNoTwist));
    EXPECT_FALSE(SkinSolid::HasOptionBit(skin, kSkinClosed));
    EXPECT_FALSE(SkinSolid::HasDraftAngles(skin));
    // Radius 1 and height 2 give pi * 1 * 1 * 2, about 6.283.
    EXPECT_NEAR(BodyVolume(skin), 2 * kSkinPi, 1e-3);
    EXPECT_NE(drawing.FindNode(skin), nullptr);
    // Measured as a difference: making the skin, its links and its place in the drawing must add
    // exactly one undo group.
    EXPECT_EQ(undo.CountGroups(), groups + 1);
}

TEST_F(SkinCommandTest, FourOpenLinesAfterACircleBecomeOneGroupSection) {
    DrawingEntity* circle = Circle(Vec3{0, 0, 0});
    const std::vector<DrawingEntity*> sides = Square(Vec3{0, 0, 2});
    std::vector<DrawingEntity*> picked{circle};
    picked.insert(picked.end(), sides.begin(), sides.end());
    // Five picked entities but only two sections: the circle is link 1 and the four lines share
    // link 2 through their group, so link 3 must be missing.
    DynArray profiles = List(picked);
    SkinSolid* skin = BuildSkinSolid(&profiles, nullptr);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(Input(skin, 64, 1), circle);
    DrawingEntity* group = Input(skin, 64, 2);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Kind(), 22);
    EXPECT_EQ(group->attributes.ownerState, kOwnerConsumed);
    EXPECT_NE(drawing.FindNode(group), nullptr);
    EXPECT_EQ(Input(skin, 64, 3), nullptr);
    for (int n = 1; n <= 4; ++n)
        EXPECT_NE(Input(group, 34, n), nullptr) << "member " << n;
    EXPECT_EQ(Input(group, 34, 5), nullptr);
    // The circle of area pi fits inside the square of area 4, and they lie 2 apart. The body must
    // hold more than the cylinder over the circle (about 6.283) and less than the box under the
    // square (2 * 4 = 8).
    EXPECT_GT(BodyVolume(skin), 2 * kSkinPi);
    EXPECT_LT(BodyVolume(skin), 8);
}

TEST_F(SkinCommandTest, GuidesAreLinkedAndMarkTheSkinAsGuided) {
    DrawingEntity* low = Circle(Vec3{0, 0, 0});
    DrawingEntity* high = Circle(Vec3{0, 0, 2});
    // The guide runs up the side at x = 1 and so touches both circles of radius 1 at its ends.
    DrawingEntity* guide = Add(new LineEntity(Vec3{1, 0, 0}, Vec3{1, 0, 2}));
    DynArray profiles = List({low, high}), guides = List({guide});
    SkinSolid* skin = MakeSkinSolid(&profiles, &guides);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(Input(skin, 64, 2), high);
    EXPECT_EQ(Input(skin, 109, 1), guide);
    EXPECT_EQ(skin->optionWords[0], 1);
    EXPECT_EQ(skin->optionWords[1], 1);
    // This skin was never added to the drawing, so the test has to delete it. The links go first,
    // because the profiles and the guide stay in the drawing and must not keep links to a deleted
    // solid.
    DetachAllLinks(skin, false, false);
    delete skin;
}

TEST_F(SkinCommandTest, TheSettingsGoIntoTheSkin) {
    gSkinSettings.closed = 1;
    gSkinSettings.simplify = 1;
    gSkinSettings.arcLength = 0;
    gSkinSettings.anglesOn = 1;
    // One angle beyond the limit and one within it: 100 has to come back as 90, while -30 passes
    // unchanged.
    gSkinSettings.angle1 = 100;
    gSkinSettings.angle2 = -30;
    DynArray profiles = List({Circle(Vec3{0, 0, 0}), Circle(Vec3{0, 0, 2})});
    SkinSolid* skin = MakeSkinSolid(&profiles, nullptr);
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(SkinSolid::HasOptionBit(skin, kSkinClosed));
    EXPECT_TRUE(SkinSolid::HasOptionBit(skin, kSkinSimplify));
    EXPECT_FALSE(SkinSolid::HasOptionBit(skin, kSkinArcLength));
    EXPECT_TRUE(SkinSolid::HasDraftAngles(skin));
    EXPECT_EQ(SkinSolid::GetStartAngle(skin), 90) << "clamped";
    EXPECT_EQ(SkinSolid::GetEndAngle(skin), -30);
    EXPECT_EQ(skin->optionWords[1], 0) << "no guides";
    DetachAllLinks(skin, false, false);
    delete skin;
}

// A closed skin the kernel cannot make: neither the skin nor the group made from the lines stays, and
// the lines are free again.
TEST_F(SkinCommandTest, AFailedSkinLeavesNoGroupLinkOrUndoGroup) {
    gSkinSettings.closed = 1;
    const std::vector<DrawingEntity*> sides = Square(Vec3{0, 0, 1});
    // Three sections at heights 0, 1 and 2, with the lines in the middle, so a group has already
    // been made from them by the time the kernel fails.
    std::vector<DrawingEntity*> picked{Circle(Vec3{0, 0, 0})};
    picked.insert(picked.end(), sides.begin(), sides.end());
    picked.push_back(Circle(Vec3{0, 0, 2}));
    DynArray profiles = List(picked);
    const int32_t groups = undo.CountGroups();
    const int solids = Present(4);
    // The failure is reported in a box, so its answer must be queued before the call.
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(BuildSkinSolid(&profiles, nullptr), nullptr);
    EXPECT_EQ(Present(22), 0);
    EXPECT_EQ(Present(4), solids);
    EXPECT_EQ(undo.CountGroups(), groups);
    // Each picked entity is checked, circles as well as lines: a link or a consumed state left on
    // one of them would outlast the skin that caused it.
    for (DrawingEntity* e : picked) {
        EXPECT_EQ(e->links, nullptr);
        EXPECT_EQ(e->attributes.ownerState, kOwnerFree);
    }
}

TEST_F(SkinCommandTest, MoreThanFiftyProfilesAreRefusedAndOneQuietly) {
    std::vector<DrawingEntity*> many;
    for (int i = 0; i < 51; ++i)
        many.push_back(Circle(Vec3{0, 0, double(i)}));
    selection.records.assign(52, PickRecord());
    for (int i = 0; i < 51; ++i)
        selection.records[size_t(i)].entity = many[size_t(i)];
    // The count, not the length of the vector, says how many records are in use. The same records
    // can thus serve for 51, 1 and 50 profiles by changing this number alone.
    selection.recordCount = 51;
    DynArray profiles;
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(CollectSkinProfiles(&profiles), 0);
    EXPECT_TRUE(SYS_LastScriptedBox().text.EqualsWide(StringRef(3366).GetString().Text()));
    EXPECT_TRUE(SYS_LastScriptedBox().caption.EqualsWide(StringRef(1260).GetString().Text()));
    EXPECT_EQ(profiles.GetCount(), 0);
    selection.recordCount = 1;
    EXPECT_EQ(CollectSkinProfiles(&profiles), 0);
    // Fifty is the largest number accepted. The list holding exactly 50 afterwards also shows that
    // the refused call with one record added nothing to it.
    selection.recordCount = 50;
    EXPECT_EQ(CollectSkinProfiles(&profiles), 1);
    EXPECT_EQ(profiles.GetCount(), 50);
}

// A Ctrl tap in the guided sub-tool shows the short form: OK there leaves closed and perpendicular alone.
TEST_F(SkinCommandTest, TheGuidesHookKeepsClosedAndPerpendicular) {
    // All three settings start at 1, so a short form that wrote 0 for the fields it does not show
    // would be noticed.
    gSkinSettings.closed = 1;
    gSkinSettings.perpendicular = 1;
    gSkinSettings.simplify = 1;
    state.ctrlTime = -1;
    SYS_ScriptDialogAnswer(98);
    EXPECT_EQ(SkinGuidesCtrlHook(0), 1);
    EXPECT_EQ(gSkinSettings.closed, 1);
    EXPECT_EQ(gSkinSettings.perpendicular, 1);
    EXPECT_EQ(gSkinSettings.simplify, 1);
    EXPECT_EQ(state.GetCtrlHook(), SkinGuidesCtrlHook) << "installed again";
}

} // namespace
