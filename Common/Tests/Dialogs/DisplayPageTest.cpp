// The display page: which entities of a selection it takes (groups looked through), the values it shows,
// and what an Apply writes to each entity and group member.
#include "Dialogs/DisplayPage.h"
#include "Curves/LineEntity.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "PageTestSupport.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"

#include <algorithm>

namespace {

class DisplayPageTest : public PageTest {
protected:
    SolidEntity* Solid(int16_t isoU, int16_t isoV) {
        auto* solid = Add(new SolidEntity);
        solid->attributes.subtype = 25;
        solid->isoU = isoU, solid->isoV = isoV;
        return solid;
    }
    GroupEntity* Group(const std::vector<DrawingEntity*>& members) {
        auto* group = Add(new GroupEntity);
        for (DrawingEntity* member : members) {
            EXPECT_TRUE(CreateLink(member, group, kLinkGroupMember, 0, kLinkMembership));
            member->attributes.ownerState = kOwnerGroupMember;
        }
        return group;
    }
    DisplayEditPage* Page() { return PageOf<DisplayEditPage>(kDisplayPageCode); }
    // A click that checks the transparency box, as the box and then the page see it.
    void CheckTransparent() {
        auto* box = ControlOf<MultiValueCheckBox>(906);
        box->SetCheck(1);
        vekEvent click(kEventCheckClick, 0);
        box->OnControlEvent(dialog.get(), click);
        Page()->OnCommand(906, click);
    }
};

TEST_F(DisplayPageTest, ASolidAndALineGiveADisplayTabThatEditsTheSolidOnly) {
    SolidEntity* solid = Solid(2, 3);
    auto* line = Add(new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0}));
    const std::vector<int32_t> tabs = Fill({solid, line});
    EXPECT_NE(std::find(tabs.begin(), tabs.end(), kDisplayPageCode), tabs.end());
    EXPECT_EQ(Page()->Entities(), (std::vector<DrawingEntity*>{solid}));
    EXPECT_EQ(Narrow(TextOf(901)), "2");
    EXPECT_EQ(Narrow(TextOf(903)), "3");
    // A negative count is no count: nothing is written and nothing recorded.
    Type(901, u"-3");
    gUndoList->ClearAll();
    ApplyOnly(Page());
    EXPECT_EQ(solid->isoU, 2);
    EXPECT_EQ(UndoGroups(), 0);
    Type(901, u"7");
    ApplyOnly(Page());
    EXPECT_EQ(solid->isoU, 7);
    EXPECT_EQ(solid->isoV, 3);
    EXPECT_EQ(CountLastItems(kUndoData, solid), 1);
}

TEST_F(DisplayPageTest, AGroupOfASolidAndAMeshIsTakenAndTransparencyReachesBothAndTheGroup) {
    SolidEntity* solid = Solid(1, 1);
    auto* mesh = Add(new MeshEntity);
    GroupEntity* group = Group({solid, mesh});
    auto* page = Page();
    ASSERT_TRUE(Offer(page, {group}));
    EXPECT_TRUE(ControlOf<MultiValueCheckBox>(906)->IsUnchecked());
    EXPECT_EQ(Narrow(TextOf(901)), "1");
    CheckTransparent();
    ApplyOnly(page);
    EXPECT_EQ(solid->displayOption, 1);
    EXPECT_EQ(mesh->displayOption, 1);
    EXPECT_EQ(group->displayOption, 1);
    EXPECT_GT(CountLastItems(kUndoData, solid), 0);
    EXPECT_GT(CountLastItems(kUndoData, mesh), 0);
    // A group of lines only is not the page's.
    auto* line = Add(new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0}));
    GroupEntity* lines = Group({line});
    EXPECT_FALSE(Offer(page, {lines}));
}

TEST_F(DisplayPageTest, AMeshBeforeASolidLeavesTheSolidsCountsShownAndACycleOfGroupsEnds) {
    auto* mesh = Add(new MeshEntity);
    SolidEntity* solid = Solid(4, 5);
    auto* page = Page();
    ASSERT_TRUE(Offer(page, {mesh, solid}));
    EXPECT_EQ(Narrow(TextOf(901)), "4");
    EXPECT_EQ(Narrow(TextOf(903)), "5");
    // Two groups holding each other, as a damaged file can leave them.
    GroupEntity* outer = Group({Solid(4, 5)});
    GroupEntity* inner = Group({outer});
    ASSERT_TRUE(CreateLink(inner, outer, kLinkGroupMember, 0, kLinkMembership));
    DisplaySummary summary;
    summary.Collect(outer);
    EXPECT_EQ(summary.solids, 1);
    ASSERT_TRUE(Offer(page, {outer}));
    EXPECT_EQ(Narrow(TextOf(901)), "4");
}

TEST_F(DisplayPageTest, MeshesAloneShowOnlyTheTransparencyBox) {
    const std::vector<DrawingEntity*> meshes = {Add(new MeshEntity), Add(new MeshEntity)};
    static_cast<MeshEntity*>(meshes[1])->displayOption = 1;
    Fill(meshes);
    dialog->FindPage(kDisplayPageCode)->Show(true, false);
    EXPECT_TRUE(ControlOf<MultiValueCheckBox>(906)->IsVisible());
    EXPECT_TRUE(ControlOf<MultiValueCheckBox>(906)->IsIndeterminate());
    for (int32_t id = 900; id <= 905; ++id)
        EXPECT_FALSE(ControlOf<DialogControl>(id)->IsVisible()) << id;
}

// The shown tab is filled again after an Apply: the transparency box, hidden while the page had no values
// yet, shows again with them.
TEST_F(DisplayPageTest, TheTransparencyBoxStaysOnTheShownTabWhenItIsFilledAgain) {
    SolidEntity* solid = Solid(2, 3);
    Fill({solid});
    Page()->Show(true, false);
    ASSERT_TRUE(ControlOf<MultiValueCheckBox>(906)->IsVisible());
    Type(901, u"5");
    ApplyOnly(Page());
    ASSERT_EQ(solid->isoU, 5);
    Fill({solid});
    EXPECT_TRUE(ControlOf<MultiValueCheckBox>(906)->IsVisible());
    EXPECT_TRUE(ControlOf<DialogControl>(901)->IsVisible());
    EXPECT_EQ(Narrow(TextOf(901)), "5");
}

} // namespace
