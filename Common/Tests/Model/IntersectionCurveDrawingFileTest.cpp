// The drawing of the two-view intersection scenario of the acceptance suite: half a circle drawn in the top
// view, a slanted line drawn in the front view, and the kernel curve that joins them into their common
// space curve (shown in red), saved as a native drawing file; read back, a smaller circle gives the space
// curve on the smaller cylinder. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in
// Common/Tests/Data/Curves anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisSections.h"
#include "Curves/ACurveEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kIntersectionLink = 98;
const RgbColor kCurveRed{200, 40, 30};

// Every point of the curve lies on the cylinder of the radius about z and on the plane z = x / 2.
void ExpectOnCylinderAndPlane(CurveEntity* curve, double radius) {
    for (int i = 0; i <= 10; ++i) {
        Vec3 p, t;
        ASSERT_TRUE(curve->Evaluate(1, i / 10.0, &p, &t));
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), radius, 1e-4);
        EXPECT_NEAR(p.z, p.x / 2, 1e-4);
    }
}

CurveEntity* Result(ACurveEntity* owner) {
    DrawingEntity* result = nullptr;
    if (!FindLinkedTo(owner->links, kIntersectionLink, 1, &result) || !result || result->GetFamily() != 1)
        return nullptr;
    return static_cast<CurveEntity*>(result);
}

using IntersectionCurveDrawingFile = DrawingFileTest;

TEST_F(IntersectionCurveDrawingFile, TheCommonCurveOfTwoViewsReadsBackAndFollowsTheCircle) {
    const fs::path path = folder / "IntersectionOfTwoViews.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Curves");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        auto* top = new CircleEntity(Vec3{0, 0, -10}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2, 0, 180);
        auto* front = new LineEntity(Vec3{-5, -10, -2.5}, Vec3{5, -10, 2.5});
        auto* owner = new ACurveEntity;
        owner->attributes.subtype = 5;
        owner->s4 = 1;
        const double down[3] = {0, 0, 20}, across[3] = {0, 20, 0};
        std::copy(down, down + 3, owner->r);
        std::copy(across, across + 3, owner->r + 3);
        CurveEntity* made = nullptr;
        ASSERT_EQ(AcisIntersectSweptCurves(top, front, down, across, &made), 1);
        // The owner keeps a copy of the first result's edge as its own; the result is what shows.
        EDGE* copy = nullptr;
        ASSERT_EQ(AcisMakeEdge(made, &copy), 1);
        AcisAttachBody(owner, copy, 0);
        owner->attributes.lineAttributes.SetColor(RgbColor{40, 40, 200});
        made->attributes.lineAttributes.SetColor(kCurveRed);
        made->attributes.lineAttributes.lineWidth = 5;
        for (DrawingEntity* e : {static_cast<DrawingEntity*>(top), static_cast<DrawingEntity*>(front),
                                 static_cast<DrawingEntity*>(owner), static_cast<DrawingEntity*>(made)}) {
            e->SetLayer(layer);
            source.drawing.list.AddEntity(e);
        }
        ASSERT_TRUE(CreateLink(top, owner, kIntersectionLink, 0, 0));
        ASSERT_TRUE(CreateLink(front, owner, kIntersectionLink, 0, 0));
        ASSERT_TRUE(CreateLink(owner, made, kIntersectionLink, 0, 0));
        ExpectOnCylinderAndPlane(made, 2);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* top = dynamic_cast<CircleEntity*>(copy.At(0));
        auto* owner = dynamic_cast<ACurveEntity*>(copy.At(2));
        ASSERT_NE(top, nullptr);
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(owner->attributes.subtype, 5);
        CurveEntity* before = Result(owner);
        ASSERT_NE(before, nullptr);
        ExpectOnCylinderAndPlane(before, 2);

        top->SetRadius(1.5);
        ASSERT_GT(top->Regenerate(), 0);
        owner->Regenerate();
        CurveEntity* after = Result(owner);
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before);
        ExpectOnCylinderAndPlane(after, 1.5);
        // The new result takes the old one's place and looks: red, and the old one is erased.
        RgbColor colour;
        after->attributes.lineAttributes.GetColor(&colour);
        EXPECT_EQ(colour.red, kCurveRed.red);
        EXPECT_TRUE(before->IsErased());
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Curves" / "IntersectionOfTwoViews.mvu");
}

} // namespace
