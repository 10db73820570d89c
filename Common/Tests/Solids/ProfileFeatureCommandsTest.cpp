// The cut-out, protrusion, thicken and branch steps that need no window: a square cut out of a block with
// the block consumed or kept, the protrusion's stored face, the thickened solid's face id, the typed
// thickness that beeps, and the branch counts.
#include "Solids/ProfileFeatureCommands.h"

#include "SolidFixture.h"

#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysSound.h"
#include "Shell/QuickBar.h"
#include "Solids/ProfileCommands.h"
#include "Solids/ProfilePick.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"
#include "UserIo/UndoList.h"

#include <vector>

namespace {

class ProfileFeatureCommandsTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
        gProfileValues = ProfileCommandValues();
        block = new BlockSolid(Vec3{2, 1.5, 0}, 4, 3, 1);
        drawing.AddEntity(block);
        block->Regenerate();
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        undo.ClearAll();
        gUndoList = nullptr;
        gSelection = nullptr;
        SolidTest::TearDown();
    }
    void Select(const std::vector<DrawingEntity*>& entities) {
        selection.records.assign(entities.size() + 1, PickRecord());
        for (size_t i = 0; i < entities.size(); ++i) {
            selection.records[i].entity = entities[i];
            selection.records[i].pickKind = kPickWhole;
        }
        selection.recordCount = static_cast<int32_t>(entities.size());
    }
    // The unit square of lines on the block's top, 1.5 to 2.5 by 1 to 2, as a profile.
    DrawingEntity* SquareProfile() {
        const Vec3 c[4] = {{1.5, 1, 1}, {2.5, 1, 1}, {2.5, 2, 1}, {1.5, 2, 1}};
        std::vector<DrawingEntity*> sides;
        for (int i = 0; i < 4; ++i) {
            sides.push_back(new LineEntity(c[i], c[(i + 1) % 4]));
            drawing.AddEntity(sides.back());
        }
        Select(sides);
        DrawingEntity* profile = nullptr;
        int32_t faceId = 0;
        EXPECT_TRUE(BuildProfileFromSelection(&profile, &faceId, false));
        LinkProfileCurves(profile, nullptr);
        selection.recordCount = 0;
        return profile;
    }
    static int LinkFlags(DrawingEntity* from, DrawingEntity* to, int kind) {
        const EntityLink* node = FindLinkNode(to, from, kind);
        return node ? node->flags : -1;
    }

    UndoList undo;
    SelectionSet selection;
    SolidEntity* block = nullptr;
};

TEST_F(ProfileFeatureCommandsTest, ASquareCutThroughTheBlockConsumesOrKeepsIt) {
    struct Case {
        bool keep;
        int16_t constructionMode;
        int baseFlags;
        uint8_t baseOwner;
        double volume; // the block less the square, or with the block kept the square's piece
    };
    for (const Case c : {Case{false, 0, 4, kOwnerConsumed, 11}, Case{true, 10, 1, kOwnerFree, 1}}) {
        DrawingEntity* profile = SquareProfile();
        const int32_t groups = undo.CountGroups();
        SolidEntity* cut = MakeCutoutSolid(block, Vec3{0, 0, -1}, profile, c.keep);
        ASSERT_NE(cut, nullptr) << "keep " << c.keep;
        EXPECT_EQ(cut->attributes.subtype, 218);
        EXPECT_NEAR(BodyVolume(cut), c.volume, 1e-6) << "keep " << c.keep;
        EXPECT_EQ(cut->optionWords[0], 4);
        EXPECT_EQ(cut->optionWords[1], c.constructionMode);
        EXPECT_EQ(cut->paramValues[0], 1);
        EXPECT_EQ(cut->paramValues[6], -1) << "the unit direction";
        EXPECT_EQ(LinkFlags(block, cut, 59), c.baseFlags);
        EXPECT_EQ(LinkFlags(profile, cut, 59), 1);
        EXPECT_EQ(block->attributes.ownerState, c.baseOwner);
        EXPECT_EQ(undo.CountGroups(), groups + 1);
        EXPECT_NEAR(gProfileValues.extrusionDistance, 1, 1e-12);
        if (!c.keep) {
            // The block back for the next case.
            undo.Undo(1, 2);
            EXPECT_EQ(block->attributes.ownerState, kOwnerFree);
        }
    }
}

TEST_F(ProfileFeatureCommandsTest, AProtrusionStandsOnTheBlockAndConsumesIt) {
    DrawingEntity* profile = SquareProfile();
    SYS_ScriptBoxAnswer(SysButtonOk);
    SolidEntity* boss = MakeProtrusionSolid(block, Vec3{0, 0, 2}, profile, 0);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->attributes.subtype, 219);
    EXPECT_EQ(boss->refId1, 0);
    EXPECT_EQ(LinkFlags(block, boss, 60), 4);
    EXPECT_EQ(block->attributes.ownerState, kOwnerConsumed);
    EXPECT_NEAR(BodyVolume(boss), 14, 1e-6);
}

TEST_F(ProfileFeatureCommandsTest, ThickeningEveryFaceStoresMinusOne) {
    gProfileValues.thickenThickness = 0.1;
    std::vector<int32_t> faces;
    for (int32_t i = 0; i < block->faceIds.GetCount(); ++i)
        faces.push_back(*static_cast<const int32_t*>(block->faceIds.At(i)));
    ASSERT_EQ(faces.size(), 6u);
    struct Case {
        size_t picked;
        bool all;
    };
    for (const Case c : {Case{6, true}, Case{1, false}}) {
        Select({block});
        selection.records[0].pickKind = kPickFace;
        selection.records[0].hitItems.assign(faces.begin(), faces.begin() + long(c.picked));
        selection.records[0].hitItems.resize(10, -1);
        SYS_ScriptBoxAnswer(SysButtonOk);
        SYS_ScriptBoxAnswer(SysButtonOk);
        SolidEntity* thick = MakeThickenSolid(block);
        ASSERT_NE(thick, nullptr) << c.picked << " faces picked";
        EXPECT_EQ(thick->attributes.subtype, 242);
        EXPECT_EQ(thick->refId1, c.all ? -1 : faces[0]) << c.picked << " faces picked";
        EXPECT_EQ(thick->paramValues[0], 0.1);
        undo.Undo(1, 2);
    }
}

TEST_F(ProfileFeatureCommandsTest, AZeroThicknessBeepsAndChangesNothing) {
    gProfileValues.thickenThickness = 0.1;
    std::vector<String> texts(6);
    texts[0] = String(u"0");
    const int beeps = SYS_BeepCount();
    ThickenFieldCallback(texts.data(), nullptr, 0, 0);
    EXPECT_EQ(SYS_BeepCount(), beeps + 1);
    EXPECT_EQ(gProfileValues.thickenThickness, 0.1);
    texts[0] = String(u"0.25");
    ThickenFieldCallback(texts.data(), nullptr, 0, 1);
    EXPECT_EQ(gProfileValues.thickenThickness, 0.25);
}

} // namespace
