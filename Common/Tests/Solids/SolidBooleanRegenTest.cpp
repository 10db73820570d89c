// Boolean and split solids rebuilt from their inputs: a union follows a cone whose radius changes, a
// split solid hands the pieces of its source to the pieces it already has, also when a solid splits it,
// and a subtraction-or-intersection solid keeps what its first input has beyond the second.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "Foundation/SafeMath.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "SolidFixture.h"
#include "Solids/CellularSolids.h"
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

double ConeVolume(double r1, double r2, double h) {
    return kPi * h * (r1 * r1 + r1 * r2 + r2 * r2) / 3;
}

// The pieces the split links to, in link order.
std::vector<SolidEntity*> SplitPieces(SolidEntity* split) {
    std::vector<SolidEntity*> out;
    DrawingEntity* piece = nullptr;
    for (int n = 1; FindLinkedTo(split->links, 52, n, &piece) && piece; ++n, piece = nullptr)
        out.push_back(static_cast<SolidEntity*>(piece));
    return out;
}

// The volumes of the pieces that are shown, smallest first.
std::vector<double> ShownVolumes(SolidEntity* split) {
    std::vector<double> out;
    for (SolidEntity* p : SplitPieces(split))
        if (p->attributes.ownerState != 3)
            out.push_back(BodyVolume(p));
    std::sort(out.begin(), out.end());
    return out;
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

    auto pieces = [&] { return SplitPieces(split); };
    auto volumes = [&] { return ShownVolumes(split); };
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

// A block solid (a plain body) of the sizes centred on the point, added to the drawing.
SolidEntity* Block(EntityList& drawing, double w, double d, double h, const SPAvector& centre) {
    auto* block = new SolidEntity;
    block->attributes.subtype = 16;
    BODY* body = nullptr;
    EXPECT_TRUE(api_make_cuboid(w, d, h, body).ok());
    EXPECT_TRUE(api_apply_transf(body, translate_transf(centre)).ok());
    AcisAttachBody(block, body, 1);
    drawing.AddEntity(block);
    return block;
}

TEST_F(SolidBooleanRegenTest, ASolidSplitterSplitsIntoTheRegionsTheTwoBound) {
    // x 0..4, z 0..2 (16) split by x 3..6, z 0..3 (18): 12 of the block alone, 4 shared, 14 of the splitter.
    SolidEntity* block = Block(drawing, 4, 2, 2, SPAvector(2, 1, 1));
    SolidEntity* splitter = Block(drawing, 3, 2, 3, SPAvector(4.5, 1, 1.5));
    SolidEntity* split = Feature(drawing, 205, {block, splitter}, 52);
    auto pieces = [&] { return SplitPieces(split); };
    auto volumes = [&] { return ShownVolumes(split); };
    auto expectVolumes = [&](const std::vector<double>& want) {
        const std::vector<double> got = volumes();
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-6);
    };
    ASSERT_EQ(RegenerateFeature(split), 1);
    const std::vector<SolidEntity*> first = pieces();
    ASSERT_EQ(first.size(), 3u);
    expectVolumes({4, 12, 14});
    EXPECT_NEAR(BodyVolume(block), 16, 1e-6);

    // Split again, the same pieces take the regions; option word 0 keeps only the block's own.
    ASSERT_EQ(RegenerateFeature(split), 1);
    EXPECT_EQ(pieces(), first);
    split->optionWords[0] = 1;
    ASSERT_EQ(RegenerateFeature(split), 1);
    EXPECT_EQ(pieces(), first);
    expectVolumes({4, 12});
}

TEST_F(SolidBooleanRegenTest, ASubtractionOrIntersectionKeepsWhatTheFirstHasBeyondTheSecond) {
    struct Case {
        const char* name;
        double w, d, h;
        SPAvector centre;
        double volume;
    };
    // Of the block x 0..4, y 0..2, z 0..2 (16): less an overlapping block, or all of it when the second
    // holds it whole.
    const Case cases[] = {{"overlapping", 3, 2, 3, SPAvector(4.5, 1, 1.5), 12},
                          {"holding it", 10, 10, 10, SPAvector(2, 1, 1), 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity* a = Block(drawing, 4, 2, 2, SPAvector(2, 1, 1));
        SolidEntity* b = Block(drawing, c.w, c.d, c.h, c.centre);
        SolidEntity* solid = Feature(drawing, 246, {a, b}, 120);
        ASSERT_EQ(RegenerateFeature(solid), 1);
        EXPECT_NEAR(BodyVolume(solid), c.volume, 1e-6);
        EXPECT_NEAR(BodyVolume(a), 16, 1e-6);
    }
    // Without its second input the solid keeps the body it has.
    SolidEntity* a = Block(drawing, 4, 2, 2, SPAvector(2, 1, 1));
    SolidEntity* lone = Feature(drawing, 246, {a}, 120);
    BODY* kept = nullptr;
    ASSERT_TRUE(api_make_cuboid(1, 1, 1, kept).ok());
    AcisAttachBody(lone, kept, 1);
    EXPECT_EQ(RegenerateFeature(lone), 0);
    EXPECT_NEAR(BodyVolume(lone), 1, 1e-6);
}

} // namespace
