// The section skin of the surface commands without a window: the sections of a selection (refused with
// their messages), the skinned surface built from them in one undo group with its links and options, and
// a picked surface edge that becomes a section curve of its own.
#include "Solids/SurfaceSkinSections.h"

#include "SolidFixture.h"

#include "AcisGEI/AcisId.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"

#include "Kernel/Api.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kSectionSkinPi = 3.14159265358979323846;

class SurfaceSkinSectionsTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gUndoList = &undo;
        gSelection = &selection;
        gSurfaceSkinOptions = SurfaceSkinOptions();
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        undo.ClearAll();
        gUndoList = nullptr;
        gSelection = nullptr;
        SolidTest::TearDown();
    }
    DrawingEntity* Circle(double z, double radius = 1) {
        auto* circle = new CircleEntity(Vec3{0, 0, z}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, radius, 0, 360);
        drawing.AddEntity(circle);
        return circle;
    }
    void Select(const std::vector<DrawingEntity*>& entities) {
        selection.records.assign(entities.size() + 1, PickRecord());
        for (size_t i = 0; i < entities.size(); ++i) {
            selection.records[i].entity = entities[i];
            selection.records[i].pickKind = kPickWhole;
        }
        selection.recordCount = static_cast<int32_t>(entities.size());
    }
    int Present(int kind) const {
        int n = 0;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            n += node->entity->Kind() == kind && !node->entity->IsErased() ? 1 : 0;
        return n;
    }
    static DrawingEntity* LinkedInput(DrawingEntity* surface, int kind, int n) {
        DrawingEntity* input = nullptr;
        FindLinkedFrom(surface->links, kind, n, &input);
        return input;
    }
    static std::vector<DrawingEntity*> Entries(DynArray& list) {
        std::vector<DrawingEntity*> out;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            out.push_back(static_cast<DrawingEntity*>(list.At(i)));
        return out;
    }

    UndoList undo;
    SelectionSet selection;
};

TEST_F(SurfaceSkinSectionsTest, TwoCoaxialCirclesSkinIntoACylinderWallInOneUndoGroup) {
    DrawingEntity* low = Circle(0);
    DrawingEntity* high = Circle(2);
    Select({low, high});
    DynArray sections, made;
    ASSERT_EQ(CollectPickedCurves(&sections, 0, &made), 1);
    EXPECT_EQ(Entries(sections), (std::vector<DrawingEntity*>{low, high}));
    const int32_t groups = undo.CountGroups();
    SurfaceEntity* skin = BuildSectionSkin(&sections, nullptr, &made, 0);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->attributes.subtype, 13);
    EXPECT_NEAR(KernelArea(skin), 4 * kSectionSkinPi, 1e-3);
    EXPECT_EQ(LinkedInput(skin, 61, 1), low);
    EXPECT_EQ(LinkedInput(skin, 61, 2), high);
    EXPECT_EQ(skin->paramValues[0], 1);
    EXPECT_EQ(skin->bodyIndex, 1);
    EXPECT_EQ(skin->optionB, 0);
    EXPECT_NE(drawing.FindNode(skin), nullptr);
    EXPECT_EQ(undo.CountGroups(), groups + 1);
}

// The closed option closes a skin only through three or more sections; the angles are stored plus 360.
TEST_F(SurfaceSkinSectionsTest, TheOptionsGoIntoTheSurface) {
    struct Case {
        int sections;
        int16_t closed;
        int16_t optionB;
    };
    for (const Case c : {Case{2, 1, 0}, Case{3, 1, 2}, Case{3, 0, 0}}) {
        gSurfaceSkinOptions = SurfaceSkinOptions();
        gSurfaceSkinOptions.closed = c.closed;
        gSurfaceSkinOptions.anglesOn = 1;
        gSurfaceSkinOptions.angle1 = 10;
        gSurfaceSkinOptions.angle2 = -20;
        DynArray sections;
        // A kernel refusal would show its box.
        SYS_ScriptBoxAnswer(SysButtonOk);
        for (int i = 0; i < c.sections; ++i)
            sections.Append(Circle(2.0 * i + 10 * c.sections + c.closed, i == 1 ? 1.5 : 1));
        SurfaceEntity* skin = BuildSectionSkin(&sections, nullptr, nullptr, 1);
        ASSERT_NE(skin, nullptr) << c.sections << " sections, closed " << c.closed;
        EXPECT_EQ(skin->optionB, c.optionB) << c.sections << " sections, closed " << c.closed;
        EXPECT_EQ(skin->paramValues[4], 370);
        EXPECT_EQ(skin->paramValues[5], 340);
        EXPECT_EQ(skin->paramValues[6], 10.0) << "the guided mode's tolerance";
    }
}

TEST_F(SurfaceSkinSectionsTest, RefusedSelectionsShowTheirMessageAndBuildNothing) {
    // Two concentric circles in one plane.
    Select({Circle(0), Circle(0, 2)});
    SYS_ScriptBoxAnswer(SysButtonOk);
    DynArray sections;
    EXPECT_EQ(CollectPickedCurves(&sections, 0), 0);
    EXPECT_TRUE(SYS_LastScriptedBox().text.EqualsWide(StringRef(1513).GetString().Text()));
    EXPECT_TRUE(SYS_LastScriptedBox().caption.EqualsWide(StringRef(1515).GetString().Text()));
    // 51 sections.
    std::vector<DrawingEntity*> many;
    for (int i = 0; i < 51; ++i)
        many.push_back(Circle(3 + i));
    Select(many);
    SYS_ScriptBoxAnswer(SysButtonOk);
    sections.RemoveAll(1, 0);
    EXPECT_EQ(CollectPickedCurves(&sections, 0), 0);
    EXPECT_TRUE(SYS_LastScriptedBox().text.EqualsWide(StringRef(1512).GetString().Text()));
    EXPECT_EQ(Present(15), 0);
}

TEST_F(SurfaceSkinSectionsTest, OneEntityIsRefusedQuietlyExceptByTheBranchCollector) {
    DrawingEntity* circle = Circle(0);
    Select({circle});
    DynArray sections;
    EXPECT_EQ(CollectPickedCurves(&sections, 0), 0);
    EXPECT_EQ(sections.GetCount(), 0);
    EXPECT_EQ(CollectPickedCurves(&sections, 10), 1);
    EXPECT_EQ(Entries(sections), std::vector<DrawingEntity*>{circle});
    // Two open lines in one plane are sections.
    auto* a = new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    auto* b = new LineEntity(Vec3{0, 1, 0}, Vec3{1, 1, 0});
    drawing.AddEntity(a);
    drawing.AddEntity(b);
    Select({a, b});
    sections.RemoveAll(1, 0);
    EXPECT_EQ(CollectPickedCurves(&sections, 0), 1);
}

TEST_F(SurfaceSkinSectionsTest, TheAnglesAreRefusedBetweenPolylineEnds) {
    auto* a = new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    auto* b = new LineEntity(Vec3{0, 0, 1}, Vec3{1, 0, 1});
    drawing.AddEntity(a);
    drawing.AddEntity(b);
    Select({a, b});
    EXPECT_EQ(CheckSkinAngleEnds(), 1);
    gSurfaceSkinOptions.anglesOn = 1;
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(CheckSkinAngleEnds(), 0);
    EXPECT_TRUE(SYS_LastScriptedBox().text.EqualsWide(StringRef(4031).GetString().Text()));
    Select({a, Circle(3)});
    EXPECT_EQ(CheckSkinAngleEnds(), 1);
}

// A surface's picked edge is a new curve; it joins the drawing with the skin, and goes with a failed one.
TEST_F(SurfaceSkinSectionsTest, APickedSurfaceEdgeBecomesASectionCurve) {
    DynArray wall;
    wall.Append(Circle(0));
    wall.Append(Circle(1));
    SurfaceEntity* cylinder = BuildSectionSkin(&wall, nullptr, nullptr, 0);
    ASSERT_NE(cylinder, nullptr);
    ENTITY_LIST edges;
    api_get_edges(cylinder->body, edges);
    ASSERT_GT(edges.count(), 0);
    const int32_t edge = AcisGetId(edges[0]);
    DrawingEntity* top = Circle(5);
    Select({cylinder, top});
    selection.records[0].pickKind = kPickEdge;
    selection.records[0].hitItems = {edge};
    selection.records[0].hitCount = 1;
    DynArray sections, made;
    ASSERT_EQ(CollectPickedCurves(&sections, 0, &made), 1);
    ASSERT_EQ(made.GetCount(), 1);
    DrawingEntity* curve = static_cast<DrawingEntity*>(sections.At(0));
    EXPECT_EQ(curve->Kind(), 16);
    EXPECT_EQ(drawing.FindNode(curve), nullptr);
    const int curves = Present(16);
    ASSERT_NE(BuildSectionSkin(&sections, nullptr, &made, 0), nullptr);
    EXPECT_NE(drawing.FindNode(curve), nullptr);
    EXPECT_EQ(Present(16), curves + 1);
}

} // namespace
