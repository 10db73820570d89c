// Boolean and split solids rebuilt from their inputs: a union follows a cone whose radius changes, and a
// split solid hands the pieces of its source to the pieces it already has.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "SolidFixture.h"
#include "Solids/InfinitePlaneEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using SolidBooleanRegenTest = SolidTest;

constexpr double kPi = 3.14159265358979323846;

double ConeVolume(double r1, double r2, double h) {
    return kPi * h * (r1 * r1 + r1 * r2 + r2 * r2) / 3;
}

SolidEntity* Feature(EntityList& drawing, uint8_t subtype, const std::vector<DrawingEntity*>& inputs,
                     int kind) {
    auto* solid = new SolidEntity;
    solid->attributes.subtype = subtype;
    drawing.AddEntity(solid);
    for (size_t i = 0; i < inputs.size(); ++i)
        EXPECT_TRUE(CreateLink(inputs[i], solid, kind, 0, 0));
    return solid;
}

TEST_F(SolidBooleanRegenTest, AUnionFollowsItsConesAndDegeneratesWithoutTools) {
    SolidEntity* left = MakeCone(drawing, Vec3{0, 0, 0});
    SolidEntity* right = MakeCone(drawing, Vec3{10, 0, 0});
    SolidEntity* both = Feature(drawing, 200, {left, right}, 49);
    ASSERT_EQ(RegenerateBlendOrLocalFeature(both), 1);
    // Two cones apart: the union is the sum.
    EXPECT_NEAR(BodyVolume(both), 2 * ConeVolume(2, 0.5, 3), 1e-3);

    right->paramValues[0] = 3;
    ASSERT_GT(right->Regenerate(), 0);
    ASSERT_EQ(RegenerateBlendOrLocalFeature(both), 1);
    EXPECT_NEAR(BodyVolume(both), ConeVolume(2, 0.5, 3) + ConeVolume(3, 0.5, 3), 1e-3);

    SolidEntity* subtraction = Feature(drawing, 201, {left}, 50);
    EXPECT_EQ(RegenerateBlendOrLocalFeature(subtraction), 0);
    SolidEntity* lone = Feature(drawing, 200, {left}, 49);
    EXPECT_EQ(RegenerateBlendOrLocalFeature(lone), 1);
    EXPECT_EQ(lone->attributes.subtype, 16);
}

TEST_F(SolidBooleanRegenTest, ASplitHandsItsPiecesToThePiecesItHas) {
    auto* block = new SolidEntity;
    BODY* body = nullptr;
    ASSERT_TRUE(api_make_cuboid(2, 2, 2, body).ok());
    AcisAttachBody(block, body, 1);
    drawing.AddEntity(block);
    auto* plane = new InfinitePlaneEntity;
    plane->attributes.subtype = 10;
    const Vec3 origin{0.5, 0, 0};
    plane->SetPoints(&origin, 1);
    plane->normal = Vec3{1, 0, 0};
    drawing.AddEntity(plane);
    SolidEntity* split = Feature(drawing, 205, {block, plane}, 52);

    auto pieces = [&] {
        std::vector<SolidEntity*> out;
        DrawingEntity* piece = nullptr;
        for (int n = 1; FindLinkedTo(split->links, 52, n, &piece) && piece; ++n, piece = nullptr)
            out.push_back(static_cast<SolidEntity*>(piece));
        return out;
    };
    auto volumes = [&] {
        std::vector<double> out;
        for (SolidEntity* p : pieces())
            if (p->attributes.ownerState != 3)
                out.push_back(BodyVolume(p));
        std::sort(out.begin(), out.end());
        return out;
    };
    ASSERT_EQ(RegenerateFeature(split), 1);
    const std::vector<SolidEntity*> first = pieces();
    ASSERT_EQ(first.size(), 2u);
    for (SolidEntity* p : first)
        EXPECT_EQ(p->attributes.subtype, 204);
    std::vector<double> v = volumes();
    EXPECT_NEAR(v[0], 2, 1e-6);
    EXPECT_NEAR(v[1], 6, 1e-6);

    // The plane moves: the same two pieces take the new bodies.
    plane->points[0].x = -0.5;
    ASSERT_EQ(RegenerateFeature(split), 1);
    EXPECT_EQ(pieces(), first);
    v = volumes();
    EXPECT_NEAR(v[0], 2, 1e-6);
    EXPECT_NEAR(v[1], 6, 1e-6);

    // The plane leaves the block: one piece holds it whole, the other is hidden.
    plane->points[0].x = 5;
    ASSERT_EQ(RegenerateFeature(split), 1);
    EXPECT_EQ(pieces(), first);
    v = volumes();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NEAR(v[0], 8, 1e-6);

    SolidEntity* lost = Feature(drawing, 205, {block}, 52);
    EXPECT_EQ(RegenerateFeature(lost), 0);
}

} // namespace
