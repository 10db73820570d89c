// A skin surface of subtype 69 (sections with groups of further wires) through four circles along -y,
// saved as a native drawing file and read back: it rebuilds from its circles, and follows a section circle
// that is made smaller. It is the drawing of the acceptance suite's branched-skin scenario;
// MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "ConeDrawingFile.h"
#include "Curves/CircleEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"
#include "Platform/ScriptedAnswers.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

double SheetArea(DrawingEntity* entity) {
    double area = 0, accuracy = 0;
    ENTITY* body = AcisGetEntity(entity);
    if (!body || !api_ent_area(body, 0.001, area, accuracy).ok())
        return 0;
    return area;
}

class SkinBranchesDrawingFile : public ConeDrawingFileTest {
protected:
    SkinBranchesDrawingFile() : ConeDrawingFileTest("skinbranchesfile") {}
};

TEST_F(SkinBranchesDrawingFile, ABranchedSkinReadsBackAndFollowsItsSectionCircle) {
    const fs::path path = folder / "SkinBranches.mvu";
    double made = 0;
    {
        FixtureDrawing source;
        String layerName(u"Surfaces");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        auto* skin = new SurfaceEntity;
        skin->attributes.subtype = 69;
        // Two sections, then two groups of one wire each.
        skin->optionA = 2;
        skin->optionB = 2;
        skin->paramValues[0] = 1;
        skin->paramValues[1] = 1;
        skin->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        skin->SetLayer(layer);
        for (int i = 0; i < 4; ++i) {
            auto* circle =
                new CircleEntity(Vec3{0, -3.0 * i, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0}, i % 2 ? 1.5 : 2, 0, 360);
            circle->SetLayer(layer);
            source.drawing.list.AddEntity(circle);
            ASSERT_TRUE(CreateLink(circle, skin, 119, 0, 0));
        }
        source.drawing.list.AddEntity(skin);
        SYS_ScriptBoxAnswer(SysButtonOk);
        ASSERT_EQ(skin->Regenerate(), 1);
        SYS_EndScriptedAnswers();
        made = SheetArea(skin);
        ASSERT_GT(made, 1);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    FixtureDrawing copy;
    ASSERT_EQ(AcisStartModeller(), 1);
    ASSERT_TRUE(copy.Read(path));
    auto* skin = dynamic_cast<SurfaceEntity*>(copy.At(4));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->attributes.subtype, 69);
    EXPECT_NEAR(SheetArea(skin), made, 1e-6);
    SYS_ScriptBoxAnswer(SysButtonOk);
    ASSERT_EQ(skin->Regenerate(), 1);
    EXPECT_NEAR(SheetArea(skin), made, 1e-6);
    DrawingEntity* circle = nullptr;
    ASSERT_TRUE(FindLinkedFrom(skin->links, 119, 1, &circle));
    static_cast<CircleEntity*>(circle)->data.radius = 1;
    ASSERT_EQ(skin->Regenerate(), 1);
    SYS_EndScriptedAnswers();
    EXPECT_LT(SheetArea(skin), made - 0.5) << "the rebuild follows the smaller section";
    AcisStopModeller();
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "SkinBranches.mvu");
}

} // namespace
