// The sweep along two rails: sections where the rails meet and round closed rails, the rebuild through
// five stations, the two-rail solid and the two-rail surface rebuilds.
#include "Solids/TwoRailSweep.h"
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisSkin.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/SafeMath.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "Platform/ScriptedAnswers.h"
#include "SolidFixture.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidRegeneration.h"
#include "Solids/SurfaceEntity.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The wire counts of the skins tried, one entry for each run of equal counts.
std::vector<int> gSkinRuns;

void RecordSkin(const AcisSkinCall& call) {
    if (gSkinRuns.empty() || gSkinRuns.back() != call.wires)
        gSkinRuns.push_back(call.wires);
}

class TwoRailSweepTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        gSkinRuns.clear();
        AcisSetSkinWatcher(RecordSkin);
    }
    void TearDown() override {
        DeleteTwoRailSections(&sections);
        AcisSetSkinWatcher(nullptr);
        SolidTest::TearDown();
    }

    template <class T>
    T* Add(T* entity) {
        drawing.AddEntity(entity);
        return entity;
    }
    LineEntity* Line(const Vec3& a, const Vec3& b) { return Add(new LineEntity(a, b)); }
    CircleEntity* Circle(const Vec3& centre, double radius, const Vec3& normal) {
        return Add(new CircleEntity(centre, radius, normal));
    }
    // A surface of subtype 23 with the option, linked to the rails and the profile.
    SurfaceEntity* TwoRailSurface(int16_t optionA, DrawingEntity* rail1, DrawingEntity* rail2,
                                  DrawingEntity* profile) {
        auto* surface = Add(new SurfaceEntity);
        surface->attributes.subtype = 23;
        surface->optionA = optionA;
        for (DrawingEntity* input : {rail1, rail2, profile})
            EXPECT_TRUE(CreateLink(input, surface, 45, 0, 0));
        return surface;
    }
    // The sweep's sections of the one profile between the rails, kept in `sections` (deleted after the
    // test), their parameters in `parameters`; their number.
    int Sections(DrawingEntity* rail1, DrawingEntity* rail2, DrawingEntity* profile, int16_t mode) {
        DeleteTwoRailSections(&sections);
        DynArray profiles;
        profiles.Append(profile);
        return BuildTwoRailSections(rail1, rail2, &profiles, mode, &sections, parameters, &closedRails);
    }
    DrawingEntity* Section(int i) { return static_cast<DrawingEntity*>(sections.At(i)); }
    SolidEntity* TwoRailSolid(DrawingEntity* rail1, DrawingEntity* rail2, DrawingEntity* profile) {
        auto* solid = Add(new SolidEntity);
        solid->attributes.subtype = 245;
        for (DrawingEntity* input : {rail1, rail2, profile})
            EXPECT_TRUE(CreateLink(input, solid, 116, 0, 0));
        return solid;
    }

    DynArray sections;
    double parameters[100] = {};
    bool closedRails = false;
};

TEST_F(TwoRailSweepTest, ACircleBetweenParallelRailsSweepsACylinder) {
    LineEntity* rail1 = Line({0, 0, 0}, {0, 0, 10});
    LineEntity* rail2 = Line({2, 0, 0}, {2, 0, 10});
    CircleEntity* profile = Circle({1, 0, 0}, 1, {0, 0, 1});
    SurfaceEntity* surface = TwoRailSurface(3, rail1, rail2, profile);

    ASSERT_EQ(surface->Regenerate(), 1);
    EXPECT_EQ(surface->bodyState, kSurfaceBodyNormal);
    EXPECT_NEAR(KernelArea(surface), 2 * kPi * 1 * 10, 0.002 * 2 * kPi * 10);
    // 0, 0.5 and 1 with the even spread between; the result follows rail 2, so it is built once.
    EXPECT_EQ(gSkinRuns, std::vector<int>{21});
}

TEST_F(TwoRailSweepTest, RailsThatMeetGiveAPointSectionThere) {
    LineEntity* rail1 = Line({0, 0, 0}, {0, 0, 10});
    LineEntity* rail2 = Line({2, 0, 0}, {0, 0, 10});
    CircleEntity* profile = Circle({1, 0, 0}, 1, {0, 0, 1});
    const int n = Sections(rail1, rail2, profile, 0);
    ASSERT_EQ(n, 21);
    EXPECT_FALSE(closedRails);
    EXPECT_DOUBLE_EQ(parameters[n - 1], 1.0);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(Section(i)->Kind(), i == n - 1 ? 8 : 22) << "section " << i;
    DrawingEntity* apex = Section(n - 1);
    ASSERT_EQ(apex->pointCount, 1);
    EXPECT_NEAR(PointDistance(apex->points[0], Vec3{0, 0, 10}), 0, 1e-9);
    DeleteTwoRailSections(&sections);
    EXPECT_EQ(sections.GetCount(), 0);
}

TEST_F(TwoRailSweepTest, TheScalingModeStretchesTheProfileAcrossTheRailsOnlyOrEveryWay) {
    // Rail 2 runs away from rail 1 to twice the distance: the last section spans 4 across the rails
    // either way, and 4 (uniform) or still 2 (stretched) along the profile's other axis.
    LineEntity* rail1 = Line({0, 0, 0}, {0, 0, 10});
    LineEntity* rail2 = Line({2, 0, 0}, {4, 0, 10});
    CircleEntity* profile = Circle({1, 0, 0}, 1, {0, 0, 1});
    struct Case {
        int16_t mode;
        double height;
    };
    for (Case c : {Case{0, 4.0}, Case{1, 2.0}}) {
        const int n = Sections(rail1, rail2, profile, c.mode);
        ASSERT_GT(n, 0);
        auto* last = static_cast<CurveEntity*>(GroupMemberAt(Section(n - 1), 0));
        ASSERT_NE(last, nullptr);
        double lowX = 1e9, highX = -1e9, lowY = 1e9, highY = -1e9, offPlane = 0;
        for (int i = 0; i <= 72; ++i) {
            Vec3 p{0, 0, 0};
            last->Evaluate(1, i / 72.0, &p, nullptr);
            lowX = std::min(lowX, p.x);
            highX = std::max(highX, p.x);
            lowY = std::min(lowY, p.y);
            highY = std::max(highY, p.y);
            offPlane = std::max(offPlane, std::fabs(p.z - 10));
        }
        EXPECT_NEAR(lowX, 0, 2e-3) << "mode " << c.mode;
        EXPECT_NEAR(highX, 4, 2e-3) << "mode " << c.mode;
        EXPECT_NEAR(highY - lowY, c.height, 2e-2) << "mode " << c.mode;
        EXPECT_LT(offPlane, 1e-6) << "mode " << c.mode;
    }
}

TEST_F(TwoRailSweepTest, TwoClosedRailsDropTheLastStationAndCloseTheSkin) {
    // A circle carried round between two concentric circles is a torus: R 6, r 1.
    CircleEntity* rail1 = Circle({0, 0, 0}, 5, {0, 0, 1});
    CircleEntity* rail2 = Circle({0, 0, 0}, 7, {0, 0, 1});
    CircleEntity* profile = Circle({6, 0, 0}, 1, {0, 1, 0});
    const int n = Sections(rail1, rail2, profile, 0);
    EXPECT_TRUE(closedRails);
    ASSERT_EQ(n, 20);
    EXPECT_NEAR(parameters[n - 1], 0.95, 1e-12) << "the station at 1 is the one at 0 again";

    SurfaceEntity* surface = TwoRailSurface(3, rail1, rail2, profile);
    surface->optionB = 0;
    ASSERT_TRUE(RegenerateTwoRails(surface));
    EXPECT_EQ(gSkinRuns, std::vector<int>{20});
    EXPECT_NEAR(KernelArea(surface), 4 * kPi * kPi * 6 * 1, 0.005 * 4 * kPi * kPi * 6);
    EXPECT_EQ(surface->optionB, 0) << "the closure is not stored in the scaling mode";
}

TEST_F(TwoRailSweepTest, AResultThatMissesRailTwoIsRebuiltOnceThroughFiveStations) {
    // Rail 2 waves about x = 2 with a period of two stations: every station finds it at x = 2, so the
    // skin is a plain tube that the wave leaves between the stations.
    std::vector<Vec3> wave;
    for (int i = 0; i <= 80; ++i) {
        const double z = i * 0.125;
        wave.push_back(Vec3{2 + 0.05 * std::sin(2 * kPi * z), 0, z});
    }
    auto* rail2 = Add(new BSplineEntity(wave.data(), int32_t(wave.size()), 4));
    ASSERT_GT(rail2->Regenerate(), 0);
    LineEntity* rail1 = Line({0, 0, 0}, {0, 0, 10});
    CircleEntity* profile = Circle({1, 0, 0}, 1, {0, 0, 1});
    SurfaceEntity* surface = TwoRailSurface(3, rail1, rail2, profile);

    ASSERT_TRUE(RegenerateTwoRails(surface));
    EXPECT_EQ(gSkinRuns, (std::vector<int>{21, 5}));
    EXPECT_NE(AcisGetEntity(surface), nullptr);
}

TEST_F(TwoRailSweepTest, ATwoRailSolidIsTheSweptSheetClosedByItsEndCovers) {
    LineEntity* rail1 = Line({0, 0, 0}, {0, 0, 10});
    LineEntity* rail2 = Line({2, 0, 0}, {2, 0, 10});
    CircleEntity* profile = Circle({1, 0, 0}, 1, {0, 0, 1});
    SolidEntity* solid = TwoRailSolid(rail1, rail2, profile);
    ASSERT_EQ(RegenerateSweptProfile(solid), 1);
    EXPECT_NEAR(BodyVolume(solid), kPi * 10, 0.01 * kPi * 10);
}

TEST_F(TwoRailSweepTest, ATwoRailSolidRoundClosedRailsIsTheHealedClosedSheet) {
    CircleEntity* rail1 = Circle({0, 0, 0}, 5, {0, 0, 1});
    CircleEntity* rail2 = Circle({0, 0, 0}, 7, {0, 0, 1});
    CircleEntity* profile = Circle({6, 0, 0}, 1, {0, 1, 0});
    SolidEntity* solid = TwoRailSolid(rail1, rail2, profile);
    ASSERT_EQ(RegenerateSweptProfile(solid), 1);
    EXPECT_NEAR(BodyVolume(solid), 2 * kPi * kPi * 6, 0.005 * 2 * kPi * kPi * 6);
}

TEST_F(TwoRailSweepTest, ATwoRailSolidWhoseSheetsCannotCloseSaysSoOnceAndKeepsNoBody) {
    LineEntity* rail1 = Line({0, 0, 0}, {0, 0, 10});
    LineEntity* rail2 = Line({2, 0, 0}, {2, 0, 10});
    // Half a circle from rail 2 to rail 1: the swept half tube stays open along its flat side.
    auto* profile = Add(new CircleEntity({1, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1, 0, 180));
    SolidEntity* solid = TwoRailSolid(rail1, rail2, profile);
    SYS_ScriptBoxAnswer(SysButtonOk);
    EXPECT_EQ(RegenerateSweptProfile(solid), 0);
    EXPECT_EQ(SYS_LastScriptedBox().text, StringRef(4694).GetString());
    EXPECT_EQ(SYS_LastScriptedBox().caption, StringRef(4695).GetString());
    EXPECT_EQ(AcisGetEntity(solid), nullptr);
}

TEST_F(TwoRailSweepTest, APolylineProfileSkinsTheRailsThemselves) {
    LineEntity* rail1 = Line({0, 0, 0}, {0, 0, 10});
    LineEntity* rail2 = Line({2, 0, 0}, {2, 0, 10});
    const Vec3 corners[3] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    auto* profile = Add(new LineEntity(corners, 3));
    SurfaceEntity* surface = TwoRailSurface(1, rail1, rail2, profile);
    ASSERT_TRUE(RegenerateTwoRails(surface));
    EXPECT_NEAR(KernelArea(surface), 2 * 10, 1e-3);
    EXPECT_EQ(gSkinRuns, std::vector<int>{2});
}

} // namespace
