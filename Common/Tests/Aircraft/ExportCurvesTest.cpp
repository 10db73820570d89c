// The curve export file: the point distributions, the blocks as written and the point-count field.
#include "Aircraft/ExportCurves.h"

#include "AircraftFixture.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysSound.h"
#include "Shell/QuickBar.h"
#include "UserIo/DialogBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives the export tests their curves and captures what is written for one of them. Curves are
// added to the drawing first, and the points or the text of a block are then compared directly,
// without a dialog.
class ExportCurvesTest : public AircraftKernelFixture {
protected:
    // The command state and the point count are globals that the field test changes. They go back
    // to 0 and 20 so that no later test depends on the order of running.
    void TearDown() override {
        gCommandState = 0;
        gExportPointCount = 20;
        AircraftKernelFixture::TearDown();
    }
    DrawingEntity* Add(DrawingEntity* e) {
        drawing.AddEntity(e);
        return e;
    }
    DrawingEntity* Spline(const std::vector<Vec3>& points) {
        BSplineEntity* spline = nullptr;
        EXPECT_TRUE(MakeBSplineThroughPoints(points.data(), int32_t(points.size()), 1, &spline));
        return Add(spline);
    }
    // What the block of one curve writes.
    static std::string Block(DrawingEntity* curve, int32_t count, int16_t distribution) {
        // The block goes to an unnamed temporary file, which vanishes when it is closed. Rewinding
        // is required between writing and reading the same stream.
        std::FILE* file = std::tmpfile();
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here and the function leaves by hand.
        EXPECT_NE(file, nullptr);
        if (!file)
            return {};
        WriteExportedCurve(file, curve, count, distribution, nullptr);
        std::rewind(file);
        std::string text;
        // The character is held as an int, so that the end-of-file value stays distinct from every
        // byte.
        for (int c; (c = std::fgetc(file)) != EOF;)
            text += char(c);
        std::fclose(file);
        return text;
    }
};

struct SpacingCase {
    int16_t distribution;
    int32_t n;
    std::vector<double> fractions; // of the length
};

TEST_F(ExportCurvesTest, DistributionsSpaceThePointsAlongACircle) {
    DrawingEntity* circle = Add(new CircleEntity(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1}));
    // This is the cosine and the sine of 45 degrees. With three points, distribution 2 puts the
    // middle one at 1 - 0.707 = 0.293 of the length, nearer the start, and distribution 3 at
    // 0.707, nearer the end. Distribution 4 is symmetric and gives 0.5.
    const double r2 = std::sqrt(0.5);
    const SpacingCase cases[] = {
        {1, 5, {0, 0.25, 0.5, 0.75, 1}},
        {0, 3, {0, 0.5, 1}},
        {2, 3, {0, 1 - r2, 1}},
        {3, 3, {0, r2, 1}},
        {4, 3, {0, 0.5, 1}},
    };
    for (const SpacingCase& c : cases) {
        std::vector<Vec3> points;
        ExportedCurvePoints(circle, c.n, c.distribution, points, nullptr);
        ASSERT_EQ(points.size(), c.fractions.size()) << c.distribution;
        // The circle is closed, so fractions 0 and 1 are the same place and the last point is
        // expected at distance 0 from the first.
        for (size_t i = 0; i < points.size(); ++i) {
            // On a unit circle a point a fraction f of the way round lies 2 sin(pi f) from the start.
            EXPECT_NEAR(PointDistance(points[i], points[0]), 2 * std::sin(kTestPi * c.fractions[i]), 1e-6)
                << "distribution " << c.distribution << " point " << i;
            EXPECT_NEAR(points[i].Length(), 1, 1e-6);
        }
    }
}

TEST_F(ExportCurvesTest, OwnPointsAndEvenX) {
    const std::vector<Vec3> through = {{0, 0, 0}, {3, 2, 0}, {6, 1, 0}, {10, 0, 0}};
    DrawingEntity* spline = Spline(through);
    std::vector<Vec3> points;
    // Distribution 5 ignores the 20 asked for and returns the four points the spline was made
    // through.
    ExportedCurvePoints(spline, 20, 5, points, nullptr);
    ASSERT_EQ(points.size(), through.size()) << "the count becomes the curve's own";
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_LT(PointDistance(points[i], through[i]), 1e-12) << i;

    // Distribution 6 spaces the points evenly in x and not along the curve: from 0 to 10 in five
    // points is a step of 10 / 4 = 2.5.
    ExportedCurvePoints(spline, 5, 6, points, nullptr);
    ASSERT_EQ(points.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(points[i].x, 2.5 * double(i), 1e-6) << i;
    EXPECT_LT(PointDistance(points[4], through[3]), 1e-9) << "the end point stays last";
}

TEST_F(ExportCurvesTest, StationsWithoutACrossingAreBlendedFromTheirNeighbours) {
    std::vector<Vec3> points = {{0, 0, 0}, {9, 9, 9}, {9, 9, 9}, {3, 6, 0}, {9, 9, 9}, {5, 2, 0}};
    // A true flag marks a station that has its point, and the nines stand where one is missing.
    // Stations 1 and 2 lie at one and two thirds of the way from station 0 to station 3, so the
    // first becomes 1, 2, 0. Station 4 is halfway between 3, 6, 0 and 5, 2, 0, which is 4, 4, 0.
    FillMissingStations(points, {true, false, false, true, false, true});
    const std::vector<Vec3> expected = {{0, 0, 0}, {1, 2, 0}, {2, 4, 0}, {3, 6, 0}, {4, 4, 0}, {5, 2, 0}};
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_LT(PointDistance(points[i], expected[i]), 1e-12) << i;
}

TEST_F(ExportCurvesTest, BlocksAsWritten) {
    std::FILE* header = std::tmpfile();
    ASSERT_NE(header, nullptr);
    WriteExportHeader(header);
    std::rewind(header);
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, header), nullptr);
    EXPECT_STREQ(line, "//## units=in\n");
    std::fclose(header);

    const Vec3 rib[3] = {{1, 0.5, 0}, {2, 0.25, 0}, {3, 0, 0}};
    DrawingEntity* polyline = Add(new LineEntity(rib, 3));
    polyline->SetLabel(W("rib"));
    ASSERT_EQ(Utf8(polyline->GetLabelText()), "rib");
    polyline->SetColorRgb(255, 0, 0);
    // A polyline is written with its own three corners although 20 points were asked for. The
    // label follows the count, and each point line starts with four blanks and ends with one.
    EXPECT_EQ(Block(polyline, 20, 1), "\nLINE 3 rib\n"
                                      "//## color=rgb(255,0,0)\n"
                                      "    1.000000 0.500000 0.000000 \n"
                                      "    2.000000 0.250000 0.000000 \n"
                                      "    3.000000 0.000000 0.000000 \n");

    std::vector<Vec3> seven;
    for (int k = 0; k < 7; ++k)
        seven.push_back(Vec3{double(k), double(k % 2), 0});
    const std::string sevenBlock = Block(Add(new LineEntity(seven.data(), 7)), 20, 1);
    EXPECT_EQ(sevenBlock.substr(0, 9), "\nLINE 7 \n") << "no label: the count line ends in a blank";
    EXPECT_EQ(std::count(sevenBlock.begin(), sevenBlock.end(), '\n'), 10)
        << "an empty line, the count and colour lines, seven points";

    const std::string curve = Block(Add(new CircleEntity(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1})), 4, 1);
    // Any other curve is sampled, so here the count asked for is the one written, under the word
    // CURVE instead of LINE.
    EXPECT_EQ(curve.substr(0, 10), "\nCURVE 4 \n");
}

TEST_F(ExportCurvesTest, PointCountFieldKeepsOnlyTwoToFourThousand) {
    gExportPointCount = 20;
    const String good = W("30");
    // A valid entry is stored at once and leaves the command state at 0, so the tool goes on.
    ExportPointCountChanged(&good, nullptr, 0, 0);
    EXPECT_EQ(gExportPointCount, 30);
    EXPECT_EQ(gCommandState, 0);
    // One value below the lower limit of 2 and one above the upper limit of 4000. Neither is
    // clamped: the last good count of 30 stays.
    for (const char* bad : {"1", "5000"}) {
        gCommandState = 0;
        // The beep counter runs on through the whole program, so only the difference is checked.
        const int beeps = SYS_BeepCount();
        const String text = W(bad);
        ExportPointCountChanged(&text, nullptr, 0, 0);
        EXPECT_EQ(gExportPointCount, 30) << bad;
        EXPECT_EQ(SYS_BeepCount(), beeps + 1) << bad;
        EXPECT_EQ(gCommandState, 1) << "the tool ends after " << bad;
    }
}

// A turn's file as the user names it in the dialog.
class ExportFileTest : public ExportCurvesTest {
protected:
    // Tests that made no quick bar pass a null pointer here, which delete accepts. The global is
    // then cleared so that later code does not find the deleted bar.
    void TearDown() override {
        SYS_EndScriptedAnswers();
        delete gQuickBar;
        gQuickBar = nullptr;
        ExportCurvesTest::TearDown();
    }
    // The export of the curves to the path the dialog answers, its one box closed with OK.
    static void ExportTo(const std::string& path, std::initializer_list<DrawingEntity*> curves) {
        DynArray list;
        for (DrawingEntity* curve : curves)
            list.Append(curve);
        // The answers are queued before the export, which asks for the path and shows its box in
        // the one call.
        SYS_ScriptFileDialogAnswer(W(path).Text(), 1);
        SYS_ScriptBoxAnswer(SysButtonOk);
        ExportPickedCurves(list);
        // Ends the script so that no answer is left over for a second export. The last box must
        // stay readable after this, since the tests look at its text once this function has
        // returned.
        SYS_EndScriptedAnswers();
    }
};

TEST_F(ExportFileTest, AFileThatCannotBeOpenedWritesNothingAndSaysSo) {
    DrawingEntity* circle = Add(new CircleEntity(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1}));
    // Named with the spline files' own extension, which the dialog keeps without asking. Neither can be
    // opened for writing, whoever runs the tests.
    fs::create_directories(root + "/taken.spl");
    const std::string paths[] = {root + "/missing/curves.spl", root + "/taken.spl"};
    for (const std::string& path : paths) {
        ExportTo(path, {circle});
        // The expected message is built from the program's own text with the path put in for %s,
        // so the test does not repeat the wording.
        std::string said = TextOf(5993);
        said.replace(said.find("%s"), 2, path);
        EXPECT_EQ(Utf8(SYS_LastScriptedBox().text), said) << path;
        EXPECT_EQ(Utf8(SYS_LastScriptedBox().caption), TextOf(5995)) << path;
    }
    // The failed export must not create the missing folder, nor put anything into the one that
    // stands in the file's place.
    EXPECT_FALSE(fs::exists(root + "/missing"));
    EXPECT_TRUE(fs::is_empty(root + "/taken.spl"));
}

TEST_F(ExportFileTest, OwnPointsBeyondTheCapAreCutAtFourThousandWithAMessage) {
    // The dialog classes must be registered before the quick bar is created, as the bar is itself
    // a dialog window.
    ASSERT_TRUE(SYS_InitDialogClasses());
    gQuickBar = new QuickBar();
    // Only its choice is wanted: closed, it never paints, which the recording backend cannot do.
    gQuickBar->Close();
    // Choice 5 is the same number as the distribution that returns a curve's own points, so the
    // count comes from the spline and can pass the limit.
    SetPromptFieldChoice(0, 5);
    ASSERT_EQ(GetPromptFieldChoice(0), 5) << "the curves' own points";
    // An interpolating spline's through points, then its two slope handles, which are not written.
    std::vector<Vec3> points;
    // x equals the index of the point, so the written file shows directly which points were kept.
    for (int k = 0; k < 4100; ++k)
        points.push_back(Vec3{double(k), std::sin(k / 100.0), 0});
    points.push_back(Vec3{-1, 0, 0});
    points.push_back(Vec3{4101, 0, 0});
    auto* spline = new BSplineEntity();
    spline->SetPoints(points.data(), int32_t(points.size()));
    Add(spline);
    const std::string path = root + "/curves.spl";

    ExportTo(path, {spline});

    std::string said = TextOf(5994);
    // The text names the limit twice. Each pass replaces the first %d still left, so the second
    // pass reaches the second one.
    for (int k = 0; k < 2; ++k)
        said.replace(said.find("%d"), 2, "4000");
    EXPECT_EQ(Utf8(SYS_LastScriptedBox().text), said);
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string written = text.str();
    const std::string head = "//## units=in\n\nCURVE 4000 \n";
    EXPECT_EQ(written.substr(0, head.size()), head);
    // The four lines besides the points are the units line, the empty line, the count line and the
    // colour line.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 4 + 4000);
    // The point with index 3999 is the 4000th and must be there, and the one with index 4000 must
    // not. The four leading blanks tie the search to the x column.
    EXPECT_NE(written.find("    3999.000000 "), std::string::npos) << "the first 4000 points";
    EXPECT_EQ(written.find("    4000.000000 "), std::string::npos);
}

} // namespace
