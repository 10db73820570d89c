// Center marks made with the center-mark tool over an orange circle and a magenta half circle; the
// circle's mark picked at its centre, and Object Info from the Window menu, whose page shows the mark's
// extension as its size. -2 typed and applied gives the saved mark the extension 2 and the other mark
// keeps its own; Edit > Undo takes the extension back.
#include "Acceptance/Driver/DimensionToolScenario.h"

#include <QFile>

#include <algorithm>
#include <cmath>

using namespace Acceptance;

namespace {

constexpr int kCenterMarkSubtype = 82;
// Coordinates and lengths on disk are written with four decimals.
constexpr double kOnDisk = 1e-3;

} // namespace

class CenterMarkSizeScenario : public DimensionToolScenario {
protected:
    // The saved marks' extensions, the circle's mark (the one farther left) first.
    bool SavedExtensions(const std::string& name, std::vector<double>* extensions) {
        std::vector<Dimension> all;
        if (!SaveAndRead(FilesFolder() + "/" + name + ".mvu", &all))
            return false;
        std::vector<Dimension> marks;
        for (const Dimension& d : all)
            if (d.subtype == kCenterMarkSubtype && d.points.size() == 1)
                marks.push_back(d);
        if (marks.size() != 2) {
            Note(name + " holds " + std::to_string(marks.size()) + " center marks");
            return false;
        }
        std::sort(marks.begin(), marks.end(),
                  [](const Dimension& a, const Dimension& b) { return a.points[0].x() < b.points[0].x(); });
        *extensions = {marks[0].next, marks[1].next};
        return true;
    }
};

TEST_F(CenterMarkSizeScenario, ObjectInfoCenterMarkSize) {
    const std::string drawing = FilesFolder() + "/circles.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/CircleArc.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(ChooseMenuItem("View", "Zoom to Fit"));
    ASSERT_TRUE(WaitForScreen(
        "the curves shown",
        [&](const QImage& s) {
            return CountColour(s, Area(), kOrange) > 100 && CountColour(s, Area(), kMagenta) > 50;
        },
        seconds(15)));
    ASSERT_TRUE(PickDimensionTool("DIM_CENTER_MARK"));
    ASSERT_TRUE(WaitForPrompt("circles or arcs to mark"));
    desktop.Glide(Area().left() + 20, Area().top() + 20, 6);
    const QImage before = Look("before the marks");
    const QRect circle = BoxOfColour(before, Area(), kOrange);
    const QRect arc = BoxOfColour(before, Area(), kMagenta);
    ASSERT_TRUE(circle.isValid() && arc.isValid());
    // A crossing window (right to left) over both curves, as the circle touches the window's left side.
    const QRect both =
        circle.united(arc).adjusted(-15, -15, 15, 15).intersected(Area().adjusted(4, 4, -4, -4));
    Drag(both.bottomRight(), both.topLeft());
    std::vector<double> made;
    ASSERT_TRUE(WaitUntil([&] { return SavedExtensions("marked", &made); }, seconds(20)));
    ASSERT_GT(std::fabs(made[0] - 2), 0.1) << "the first extension must differ from the one typed";

    // The circle's mark is picked at its centre, the circle's, which nothing else comes near. The circle's
    // left side may lie under the tool bar: its middle is a radius in from its right.
    const QPoint centre(circle.right() - circle.height() / 2, circle.center().y());
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select entities"));
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    // Selected, its arm shows red where it reaches past the circle's top.
    const QRect armRows(centre.x() - 3, Area().top() + 4, 7, circle.top() - Area().top() - 8);
    ASSERT_TRUE(WaitForScreen(
        "the circle's mark selected", [&](const QImage& s) { return CountColour(s, armRows, kRed) > 20; },
        seconds(10)))
        << "a click on the mark's centre did not select it";
    ASSERT_TRUE(ChooseMenuItem("Window", "Object Info"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "no Object Info window from the Window menu";
    double size = -1;
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(dialog, "Size", &size); }, seconds(10)));
    EXPECT_NEAR(size, made[0], kOnDisk) << "the page shows the mark's extension";
    ASSERT_TRUE(TypeBesideLabel(dialog, "Size", "-2"));
    ClickObjectInfoApply(dialog);
    std::vector<double> applied;
    EXPECT_TRUE(
        WaitUntil([&] { return SavedExtensions("applied", &applied) && std::fabs(applied[0] - 2) < kOnDisk; },
                  seconds(20)))
        << "the saved mark's extension is " << (applied.empty() ? 0 : applied[0]) << ", -2 typed";
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_NEAR(applied[1], made[1], kOnDisk) << "the other mark's extension changed";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    std::vector<double> undone;
    EXPECT_TRUE(WaitUntil(
        [&] { return SavedExtensions("undone", &undone) && std::fabs(undone[0] - made[0]) < kOnDisk; },
        seconds(20)))
        << "after Undo the saved extension is " << (undone.empty() ? 0 : undone[0]);
}
