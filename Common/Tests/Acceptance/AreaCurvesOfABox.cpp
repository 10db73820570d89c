// The pack's area-curve tool (its cell on the palette of Window > View Palette) on a block typed as base
// centre (5, 0, 0), length 10, width 2 and height 3 (inches, the unit of a new drawing): the block picked,
// scale 0.1 and 11 stations typed into the two number boxes. The shaded block goes from the screen (the
// curves' new layer alone is shown) and the saved drawing holds the block and two B-splines: the area
// curve through eleven points (0 ... 10, 0, 0.6) in the area pen's green and the centroid curve through
// (x, 0, 1.5) in the centroid pen's blue (1e-6; the end stations' centroids lie up to 1 % of a step
// inwards). Edit > Undo takes both curves away and shows the block again.
#include "SailvaneScenario.h"

#include <cmath>

using namespace Acceptance;

class AreaCurveScenario : public SailvaneScenario {
protected:
    // Types the value into the number box that asks with the words, in place of what it proposes.
    bool AnswerAreaNumberBox(const std::set<unsigned long>& before, const std::string& words,
                             const std::string& value) {
        TopWindow box;
        if (!WaitForNewWindow(before, &box)) {
            Note("no number box asking for " + words);
            return false;
        }
        std::vector<TextLine> lines;
        if (!WaitUntil(
                [&] {
                    lines = ReadWindowText(box);
                    return FindText(lines, words);
                },
                seconds(10))) {
            Note("the number box reads " + JoinText(lines) + ", not " + words);
            return false;
        }
        // The edit field, laid out at (8, 20) to (152, 41) in the box's 160 by 81: its text replaced.
        const QPoint field(box.frame.left() + box.frame.width() * 80 / 160,
                           box.frame.top() + box.frame.height() * 30 / 81);
        desktop.Glide(field.x(), field.y());
        desktop.Click(field.x(), field.y());
        desktop.Key("a", Control);
        desktop.Type(value);
        desktop.Key("Return");
        // Gone once no window of its id is left (the next box may open at once).
        const unsigned long id = box.id;
        if (!WaitUntil([&] { return WindowIds().count(id) == 0; }, seconds(10))) {
            Note("the number box asking for " + words + " stayed open");
            return false;
        }
        return true;
    }

    // The area cell clicked, the body picked at the point, scale 0.1 and 11 stations typed; true once the
    // tool asks for the next bodies.
    bool RunAreaCurves(const QPoint& at) {
        if (!ClickPackCell("SAIL_AREACGCURVE") || !WaitForPrompt("Pick the solids"))
            return false;
        const std::set<unsigned long> windows = WindowIds();
        desktop.Glide(at.x(), at.y());
        desktop.Click(at.x(), at.y());
        return AnswerAreaNumberBox(windows, "Scale of the plotted area", "0.1") &&
               AnswerAreaNumberBox(windows, "Number of stations", "11") && WaitForPrompt("Pick the solids");
    }

    // The block by its base centre and sizes, typed on the prompt bar.
    bool TypeAreaBlock() {
        if (!PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT"}, "BLOCKUIO_3PT") ||
            !WaitForPrompt("Block in a box"))
            return false;
        const std::vector<QPoint> cells = SubToolCells();
        if (cells.size() != 3u) {
            Note("the block has " + std::to_string(cells.size()) + " sub-tools");
            return false;
        }
        desktop.Click(cells[0].x(), cells[0].y());
        if (!WaitForPrompt("Block by base centre") || !TypeIntoField("X:", "5", "Tab"))
            return false;
        for (const char* value : {"0", "0", "10", "2"}) {
            desktop.Type(value);
            desktop.Key("Tab");
        }
        desktop.Type("3");
        desktop.Key("Return");
        return WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(10));
    }
};

TEST_F(AreaCurveScenario, AreaCurvesOfABox) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(TypeAreaBlock()) << "no block from the typed sizes";
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(ChooseMenuItem("View", "Zoom to Fit"));
    // The block is counted by its colourful pixels, not by those unlike the window's corner: a menu that
    // has just closed leaves its picture over that corner until the window is painted again, and the
    // whole grey drawing would then count as block. Fitted, the block reaches into the window's left
    // quarter; as drawn it lay right of the window's middle.
    const QRect leftQuarter(Area().topLeft(), QSize(Area().width() / 4, Area().height()));
    int block = 0;
    ASSERT_TRUE(WaitForScreen(
        "the block zoomed",
        [&](const QImage& screen) {
            block = CountColourful(screen, Area());
            return CountColourful(screen, leftQuarter) > 20000;
        },
        seconds(10)))
        << "the shaded block shows as " << block << " pixels";
    const std::string before = FilesFolder() + "/block.mvu";
    ASSERT_TRUE(SaveAs(before));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(before, &solids));
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_NEAR(solids[0].volume, 60, 1e-6);
    EXPECT_NEAR(solids[0].centroid[0], 5, 1e-6);
    EXPECT_NEAR(solids[0].centroid[2], 1.5, 1e-6);

    const QPoint centre = Area().center();
    ASSERT_TRUE(RunAreaCurves(centre));
    int curves = 0;
    EXPECT_TRUE(WaitForScreen(
        "the block's layer hidden",
        [&](const QImage& screen) {
            curves = CountColourful(screen, Area());
            return curves > 0 && curves < block / 10;
        },
        seconds(10)))
        << curves << " pixels show after the run, " << block << " with the block";
    EXPECT_GT(CountColour(desktop.Grab(), Area(), qRgb(0, 128, 0), 40), 100) << "no green area curve";
    Keep("the curves alone", desktop.Grab());

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string after = FilesFolder() + "/curves.mvu";
    ASSERT_TRUE(SaveAs(after));
    std::vector<Curve> saved;
    ASSERT_TRUE(ReadCurves(after, &saved));
    ASSERT_EQ(saved.size(), 2u);
    const Curve& area = saved[0];
    const Curve& centroid = saved[1];
    EXPECT_EQ(area.kind, 17);
    EXPECT_EQ(centroid.kind, 17);
    EXPECT_EQ(area.colour[1], 128) << "the area pen";
    EXPECT_EQ(centroid.colour[2], 128) << "the centroid pen";
    // The through points, then the two slope handles.
    ASSERT_EQ(area.vertices.size(), 13u);
    ASSERT_EQ(centroid.vertices.size(), 13u);
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_NEAR(area.vertices[i][0], double(i), 1e-6) << "station " << i;
        EXPECT_NEAR(area.vertices[i][1], 0, 1e-6) << "station " << i;
        EXPECT_NEAR(area.vertices[i][2], 0.6, 1e-6) << "station " << i;
        EXPECT_NEAR(centroid.vertices[i][0], double(i), 0.0101) << "station " << i;
        EXPECT_NEAR(centroid.vertices[i][1], 0, 1e-6) << "station " << i;
        EXPECT_NEAR(centroid.vertices[i][2], 1.5, 1e-6) << "station " << i;
    }

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    int undone = 0;
    EXPECT_TRUE(WaitForScreen(
        "the block shown again",
        [&](const QImage& screen) {
            undone = CountColourful(screen, Area());
            return undone > block / 2;
        },
        seconds(10)))
        << undone << " pixels show after Undo, " << block << " with the block";
    const std::string undoneFile = FilesFolder() + "/undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    std::vector<Curve> left;
    ASSERT_TRUE(ReadCurves(undoneFile, &left));
    EXPECT_TRUE(left.empty()) << left.size() << " curves after one Undo";
}
