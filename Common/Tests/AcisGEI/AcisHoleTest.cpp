// Holes and bosses cut into and stood on a 10 block, a cylinder and a tube: volumes against their closed
// forms, the depth an extent hole writes back, the silent failures and the boss's blended base.
#include "AcisGEI/AcisHole.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "AcisTestSupport.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kMiddle = 1000.5; // (u, v) of a face's middle

double Degrees(double radians) {
    return radians * 180 / kPi;
}

// The volume a hole of radius r and depth h takes from a round face of radius R about an axis square to
// the hole, measured from the deepest point of the hole's bottom up to the face: sum over the hole's disk
// of the height of material above its bottom. `concave` is the bore of a tube (material outside R).
double RemovedFromRoundFace(double R, double r, double h, bool concave) {
    const int n = 4000;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double y = -r + (i + 0.5) * 2 * r / n;
        const double surface = std::sqrt(R * R - y * y);
        const double height = concave ? R + h - surface : surface - (R - h);
        sum += height * 2 * std::sqrt(r * r - y * y) * (2 * r / n);
    }
    return sum;
}

class AcisHoleTest : public AcisTest {
protected:
    void TearDown() override {
        SYS_EndScriptedAnswers();
        owned_.clear();
        AcisTest::TearDown();
    }
    SolidEntity* Solid(BODY* body) {
        owned_.emplace_back(new SolidEntity);
        SolidEntity* solid = owned_.back().get();
        if (body)
            AcisAttachBody(solid, body, 1);
        return solid;
    }
    // The 10 block from the origin.
    SolidEntity* Block() { return Solid(BoxAt(0, 0, 0, 10, 10, 10)); }
    // A hole feature on the face of the id at its middle, radius 1 and depth 3 unless changed.
    SolidEntity* Hole(int subtype, int32_t faceId, int16_t extent = 0) {
        SolidEntity* hole = Solid(nullptr);
        hole->attributes.subtype = static_cast<uint8_t>(subtype);
        hole->refId1 = faceId;
        hole->optionWords[3] = extent;
        hole->paramValues[0] = 1;
        hole->paramValues[1] = 3;
        hole->paramValues[5] = kMiddle;
        hole->paramValues[6] = kMiddle;
        return hole;
    }
    std::vector<std::unique_ptr<SolidEntity>> owned_;
};

TEST_F(AcisHoleTest, BlindHolesInTheTopOfABlock) {
    struct Case {
        const char* name;
        int subtype;
        double taper, recessRadius, fifth, removed;
    };
    const Case cases[] = {
        {"straight", 212, 0, 0, 0, 3 * kPi},
        // The radius narrows to 0.5 at the bottom: a frustum.
        {"tapered", 212, Degrees(std::atan(1.0 / 6)), 0, 0, 1.75 * kPi},
        // Narrowing below nothing before the bottom: cut straight instead.
        {"too steep", 212, 45, 0, 0, 3 * kPi},
        // A cylinder of radius 2 and depth 1 at the mouth.
        {"counterbore", 213, 0, 2, 1, 3 * kPi + 3 * kPi},
        // 45 degrees to the axis: a cone from radius 2 at the mouth to 1 at depth 1.
        {"countersink", 214, 0, 2, 45, 3 * kPi + 7 * kPi / 3 - kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity* block = Block();
        SolidEntity* hole = Hole(c.subtype, FaceIdAt(block->body, 10));
        hole->paramValues[2] = c.taper;
        hole->paramValues[3] = c.recessRadius;
        hole->paramValues[4] = c.fifth;
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisMakeHole(block, hole), 1);
        EXPECT_NEAR(Volume(hole->body), 1000 - c.removed, 1e-4);
        EXPECT_NEAR(Volume(block->body), 1000, 1e-6);
        EXPECT_EQ(hole->paramValues[1], 3);
        // The block's faces keep their ids on the hole.
        EXPECT_EQ(FaceIdAt(hole->body, 0), FaceIdAt(block->body, 0));
        SYS_EndScriptedAnswers();
    }
}

TEST_F(AcisHoleTest, ExtentHolesMeasureTheBlockAndWriteTheirDepth) {
    const double slope = 0.02; // radius 1 at the top, 0.8 at the bottom
    struct Case {
        const char* name;
        int16_t extent;
        double taper, removed, depth;
    };
    const Case cases[] = {
        // Through all without a taper is extruded three times the way through.
        {"through all", 1, 0, 10 * kPi, 30},
        {"through all tapered", 1, Degrees(std::atan(slope)), kPi * 10 / 3 * (1 + 0.8 + 0.64), 10},
        {"up to next", 2, 0, 10 * kPi, 10},
        {"up to the bottom face", 3, 0, 10 * kPi, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolidEntity* block = Block();
        SolidEntity* hole = Hole(212, FaceIdAt(block->body, 10), c.extent);
        hole->refId2 = FaceIdAt(block->body, 0);
        hole->paramValues[2] = c.taper;
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisMakeHole(block, hole), 1);
        EXPECT_NEAR(Volume(hole->body), 1000 - c.removed, 1e-3);
        EXPECT_NEAR(hole->paramValues[1], c.depth, 1e-6);
        SYS_EndScriptedAnswers();
    }
}

TEST_F(AcisHoleTest, AThroughHoleThatMeetsNothingBeyondItsFaceIsTenDeep) {
    SolidEntity* block = Block();
    BODY* sheet = nullptr;
    FACE* top[] = {static_cast<FACE*>(AcisFindFaceById(block->body, FaceIdAt(block->body, 10), 0))};
    ASSERT_TRUE(api_sheet_from_ff(1, top, sheet).ok());
    SolidEntity* plate = Solid(sheet);
    SolidEntity* hole = Hole(212, FaceIdAt(plate->body, 10), 1);
    NoBoxesFromHereOn();
    ASSERT_EQ(AcisMakeHole(plate, hole), 1);
    EXPECT_NEAR(hole->paramValues[1], 3 * 10.0, 1e-9);
    double area = 0, accuracy = 0;
    ASSERT_TRUE(api_ent_area(hole->body, 0.0001, area, accuracy).ok());
    EXPECT_NEAR(area, 100 - kPi, 1e-3);
}

TEST_F(AcisHoleTest, HolesInRoundFacesCutCleanly) {
    struct Case {
        const char* name;
        bool concave;
        double faceRadius;
    };
    // The outside of a cylinder of radius 5, and the bore of radius 3 of a tube round it: there the face
    // curves up over the hole's mouth and only a tool pushed out takes all of it.
    const Case cases[] = {{"cylinder", false, 5}, {"bore", true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BODY* body = nullptr;
        ASSERT_TRUE(
            api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 10), 5, 5, 5, nullptr, body)
                .ok());
        if (c.concave) {
            BODY* bore = nullptr;
            ASSERT_TRUE(
                api_solid_cylinder_cone(SPAposition(0, 0, -1), SPAposition(0, 0, 11), 3, 3, 3, nullptr, bore)
                    .ok());
            ASSERT_TRUE(api_subtract(bore, body).ok());
        }
        SolidEntity* round = Solid(body);
        const double before = Volume(round->body);
        Vec3 onFace;
        double u = 0, v = 0;
        int32_t faceId = -1;
        ASSERT_EQ(AcisPickFace(round->body, Vec3{c.faceRadius, 0, 5}, onFace, &u, &v, &faceId), 1);
        SolidEntity* hole = Hole(212, faceId);
        hole->paramValues[0] = 0.5;
        hole->paramValues[1] = 1;
        hole->paramValues[5] = u;
        hole->paramValues[6] = v;
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisMakeHole(round, hole), 1);
        EXPECT_NEAR(before - Volume(hole->body), RemovedFromRoundFace(c.faceRadius, 0.5, 1, c.concave), 1e-4);
        SYS_EndScriptedAnswers();
    }
}

TEST_F(AcisHoleTest, FailedHolesKeepTheFeatureAsItWasWithoutABox) {
    SolidEntity* block = Block();
    const int32_t top = FaceIdAt(block->body, 10);
    // The axis lies in the top face.
    SolidEntity* aside = Hole(212, top);
    aside->optionWords[0] = 1;
    aside->yAxis = Vec3{1, 0, 0};
    // Up to the next face so steeply tapered that it closes before it gets there, even three times as far.
    SolidEntity* closing = Hole(212, top, 2);
    closing->paramValues[2] = Degrees(std::atan(0.2));
    for (SolidEntity* hole : {aside, closing}) {
        AcisAttachBody(hole, BoxAt(20, 0, 0, 1, 1, 1), 1);
        NoBoxesFromHereOn();
        EXPECT_EQ(AcisMakeHole(block, hole), 0);
        EXPECT_NEAR(Volume(hole->body), 1, 1e-9);
        EXPECT_EQ(hole->paramValues[1], 3);
        SYS_EndScriptedAnswers();
    }
    Vec3 axis;
    EXPECT_EQ(AcisHoleDirection(aside, Vec3{0, 0, 1}, axis), 0);
    // A y axis leaning below the face is turned to the normal's side.
    aside->yAxis = Vec3{0, 0.6, -0.8};
    ASSERT_EQ(AcisHoleDirection(aside, Vec3{0, 0, 1}, axis), 1);
    EXPECT_NEAR(axis.y, -0.6, 1e-12);
    EXPECT_NEAR(axis.z, 0.8, 1e-12);
}

TEST_F(AcisHoleTest, BossesStandOnTheBlockWithOnlyTheirBaseBlended) {
    const double fillet = 0.5;
    // The round at the base of radius 1 turned about the boss's axis (Pappus): its section is the square of
    // the fillet less the quarter circle, its centroid that far out from the boss's side.
    const double section = fillet * fillet * (1 - kPi / 4);
    const double out = fillet * (10 - 3 * kPi) / (12 - 3 * kPi);
    struct Case {
        double fillet, added;
        size_t faces;
    };
    const Case cases[] = {{0, 2 * kPi, 8}, {fillet, 2 * kPi + 2 * kPi * (1 + out) * section, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fillet);
        SolidEntity* block = Block();
        SolidEntity* boss = Hole(215, FaceIdAt(block->body, 10));
        boss->paramValues[1] = 2;
        boss->paramValues[2] = c.fillet;
        NoBoxesFromHereOn();
        ASSERT_EQ(AcisMakeBoss(block, boss), 1);
        EXPECT_NEAR(Volume(boss->body), 1000 + c.added, 1e-3);
        EXPECT_EQ(Faces(boss->body).size(), c.faces);
        // The top stays a disk of radius 1 with its sharp edge.
        const int32_t topId = FaceIdAt(boss->body, 12);
        ASSERT_NE(topId, -1);
        double area = 0, accuracy = 0;
        ASSERT_TRUE(api_ent_area(AcisFindFaceById(boss->body, topId, 0), 0.0001, area, accuracy).ok());
        EXPECT_NEAR(area, kPi, 1e-4);
        SYS_EndScriptedAnswers();
    }
}

} // namespace
