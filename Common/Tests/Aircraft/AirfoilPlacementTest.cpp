// The airfoil tool's placement: the section turned onto the chord and into the chosen plane, the
// leading edge closed, and the wizard's choice placed in one undo group.
#include "Aircraft/AirfoilPlacement.h"

#include "Aircraft/AirfoilData.h"
#include "Aircraft/AirfoilWizard.h"
#include "Aircraft/NacaAirfoil.h"
#include "AircraftFixture.h"
#include "Curves/BSplineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/IniFile.h"
#include "Platform/ScriptedAnswers.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class AirfoilPlacementTest : public AircraftUndoFixture {
protected:
    void SetUp() override {
        AircraftUndoFixture::SetUp();
        OpenFrame();
        // A library file, so that the wizard does not warn of an empty library.
        WriteInstallFile("Airfoil/contour.dat", "C\r\n1 0\r\n0.9 0.01\r\n0.5 0.06\r\n0 0\r\n0.5 -0.05\r\n0.9 "
                                                "-0.01\r\n1 0\r\n");
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        AircraftUndoFixture::TearDown();
    }
    // The wizard's equation page as the user left it.
    void ChooseEquation(uint32_t seriesText, const char16_t* designation, int32_t count) {
        String file, section;
        {
            AirfoilWizardDialog probe;
            file = probe.GetSettingsFile();
            section = probe.GetSectionName();
        }
        IniDeleteSection(section.Text(), file.Text());
        IniPutString(section.Text(), u"InputType", StringRef(5383).GetText(), file.Text());
        IniPutString(section.Text(), u"EquType", StringRef(seriesText).GetText(), file.Text());
        IniPutString(section.Text(), u"EquDigits_1", designation, file.Text());
        IniPutLong(section.Text(), u"EquNumPts", count, file.Text());
    }
    std::vector<BSplineEntity*> Splines() const {
        std::vector<BSplineEntity*> out;
        for (EntityListNode* node = drawing.head; node; node = node->next)
            if (node->entity && node->entity->Kind() == 17 && !node->entity->IsErased())
                out.push_back(static_cast<BSplineEntity*>(node->entity));
        return out;
    }
};

struct Section {
    std::vector<Vec3> upper = std::vector<Vec3>(kAirfoilSidePoints);
    std::vector<Vec3> lower = std::vector<Vec3>(kAirfoilSidePoints);
    int16_t count = 0;
};

Section Naca2412(int16_t count) {
    Section s;
    EXPECT_TRUE(GenerateNacaAirfoil(1, 2, count, u"2412", s.upper.data(), s.lower.data()));
    s.count = count;
    return s;
}

double Along(const Vec3& v, const Vec3& axis) {
    return Dot(v, axis);
}

// On a chord of 10 from the origin each choice puts the section's thickness along its own axis and keeps
// the section in the plane through the chord across that axis.
struct PlaneCase {
    int16_t choice;
    Vec3 end;       // the trailing edge
    Vec3 thickness; // where the upper side bulges
    Vec3 flat;      // the axis every point keeps at 0
};

class AirfoilPlaneTest : public AirfoilPlacementTest, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(AirfoilPlaneTest, SectionLiesOnTheChordInTheChosenPlane) {
    const PlaneCase& c = GetParam();
    const Section s = Naca2412(30);
    const Vec3 chord[2] = {{0, 0, 0}, c.end};
    const Vec3 along = 0.1 * c.end;
    DynArray curves;
    ASSERT_TRUE(BuildAirfoilCurves(c.choice, chord, s.upper.data(), s.lower.data(), s.count, s.count, true,
                                   &curves, Vec3{0, 0, 0}));
    ASSERT_EQ(curves.GetCount(), 2);
    auto* top = static_cast<BSplineEntity*>(curves.At(0));
    auto* bottom = static_cast<BSplineEntity*>(curves.At(1));
    double topMost = 0, bottomMost = 0;
    for (int i = 0; i <= 20; ++i) {
        Vec3 p, t;
        ASSERT_TRUE(top->Evaluate(1, i / 20.0, &p, &t));
        EXPECT_NEAR(Along(p, c.flat), 0, 1e-9);
        EXPECT_GE(Dot(p, along), -0.02);
        EXPECT_LE(Dot(p, along), 10.02);
        topMost = std::max(topMost, Along(p, c.thickness));
        ASSERT_TRUE(bottom->Evaluate(1, i / 20.0, &p, &t));
        EXPECT_NEAR(Along(p, c.flat), 0, 1e-9);
        bottomMost = std::min(bottomMost, Along(p, c.thickness));
    }
    // NACA 2412: 12 % thick with 2 % camber, on a chord of 10.
    EXPECT_NEAR(topMost, 0.8, 0.1);
    EXPECT_NEAR(bottomMost, -0.5, 0.1);
    // Both sides run from the leading edge at pos1 to the trailing edge at pos2.
    for (int i = 0; i < 2; ++i) {
        const BSplineEntity* side = i ? bottom : top;
        EXPECT_LT(PointDistance(side->points[0], chord[0]), 1e-9);
        EXPECT_LT(PointDistance(side->points[s.count - 1], chord[1]), 0.02);
    }
    // Closed: both leave the leading edge along one line, in opposite directions.
    Vec3 su, tu, sl, tl;
    ASSERT_TRUE(top->Evaluate(2, 0, &su, &tu));
    ASSERT_TRUE(bottom->Evaluate(2, 0, &sl, &tl));
    EXPECT_LT(Cross(UnitVector(tu), UnitVector(tl)).Length(), 1e-6);
    EXPECT_LT(Dot(tu, tl), 0);
    top->DeleteThis(1);
    bottom->DeleteThis(1);
}

INSTANTIATE_TEST_SUITE_P(Choices, AirfoilPlaneTest,
                         ::testing::Values(PlaneCase{1, {10, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                           PlaneCase{2, {10, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                           PlaneCase{3, {0, 10, 0}, {0, 0, 1}, {1, 0, 0}},
                                           PlaneCase{9, {10, 0, 0}, {0, 1, 0}, {0, 0, 1}}));

TEST_F(AirfoilPlacementTest, OrientationPointGivesTheSectionPlane) {
    // The import's sections: a chord along +y at x = 5; the third point gives the section's normal, so
    // the section lies in the x-y plane with its thickness toward -x (normal x chord).
    const Section s = Naca2412(20);
    const Vec3 chord[3] = {{5, 0, 0}, {5, 4, 0}, {5, 0, 1}};
    DynArray curves;
    ASSERT_TRUE(BuildAirfoilCurves(-1, chord, s.upper.data(), s.lower.data(), s.count, s.count, true, &curves,
                                   chord[2]));
    auto* top = static_cast<BSplineEntity*>(curves.At(0));
    for (int i = 0; i < s.count; ++i) {
        EXPECT_NEAR(top->points[i].z, 0, 1e-9);
        EXPECT_LE(top->points[i].x, 5 + 1e-9) << "the upper side bulges toward -x";
    }
    // A cambered side ends a little off the chord's end.
    EXPECT_NEAR(top->points[s.count - 1].y, 4, 0.01);
    for (int i = 0; i < curves.GetCount(); ++i)
        static_cast<DrawingEntity*>(curves.At(i))->DeleteThis(1);
}

TEST_F(AirfoilPlacementTest, OneSidedSectionGivesOneCurveAndEmptyGivesNone) {
    const Section s = Naca2412(20);
    const Vec3 chord[2] = {{0, 0, 0}, {1, 0, 0}};
    DynArray curves;
    ASSERT_TRUE(BuildAirfoilCurves(1, chord, s.upper.data(), s.lower.data(), s.count, 0, true, &curves,
                                   Vec3{0, 0, 0}));
    ASSERT_EQ(curves.GetCount(), 1);
    EXPECT_EQ(static_cast<BSplineEntity*>(curves.At(0))->slopeStatus[0], 0) << "nothing to close against";
    static_cast<DrawingEntity*>(curves.At(0))->DeleteThis(1);
    DynArray none;
    EXPECT_FALSE(
        BuildAirfoilCurves(1, chord, s.upper.data(), s.lower.data(), 0, s.count, true, &none, Vec3{0, 0, 0}));
    EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(AirfoilPlacementTest, ContourFileFromTheWizardIsOneCurve) {
    // The file page with its one file chosen.
    SYS_ScriptDialogAnswer(kIdOk);
    const Vec3 chord[2] = {{0, 0, 0}, {4, 0, 0}};
    PlaceAirfoil(1, chord);
    const std::vector<BSplineEntity*> made = Splines();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(made[0]->points[0].x, 4, 1e-9) << "the contour starts at its trailing edge";
}

TEST_F(AirfoilPlacementTest, NacaChoiceIsClampedPlacedInOneUndoGroup) {
    ChooseEquation(100, u"2412", 150);
    gExportPointCount = 20;
    SYS_ScriptDialogAnswer(kIdOk);
    const Vec3 chord[2] = {{0, 0, 0}, {10, 0, 0}};
    PlaceAirfoil(2, chord);
    std::vector<BSplineEntity*> made = Splines();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(gExportPointCount, kNacaMaxPoints);
    EXPECT_EQ(made[0]->DefiningPointCount(), kNacaMaxPoints);
    EXPECT_EQ(made[0]->slopeStatus[0], 1) << "a four-digit section is closed";
    ASSERT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    EXPECT_TRUE(Splines().empty()) << "one undo removes both sides";
}

TEST_F(AirfoilPlacementTest, SixSeriesIsNotClosedAndCancelBuildsNothing) {
    ChooseEquation(109, u"0.10", 30);
    SYS_ScriptDialogAnswer(kIdOk);
    const Vec3 chord[2] = {{0, 0, 0}, {10, 0, 0}};
    PlaceAirfoil(1, chord);
    std::vector<BSplineEntity*> made = Splines();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->slopeStatus[0], 0);
    EXPECT_EQ(made[1]->slopeStatus[0], 0);
    SYS_ScriptDialogAnswer(kIdCancel);
    PlaceAirfoil(1, chord);
    EXPECT_EQ(Splines().size(), 2u);
}

} // namespace
