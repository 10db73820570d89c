// A drawing holding a red pipe surface of diameter 2 about a 3 inch line along -y (seen from the top, a
// band 2 wide) is opened; the pipe double-clicked with the Select tool shows 2 on its Parameters tab. 4
// typed and applied: the saved sheet passes within 0.01 of points at radius 2 about the line and its area
// doubles. Edit > Undo gives radius 1 back; after Edit > Redo the saved drawing, opened again, keeps
// radius 2.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>
#include <fstream>

using namespace Acceptance;

namespace {

// Points at the radius about the pipe's line (x = z = 0, y from 0 to -3).
std::string PipePoints(double r) {
    const double d = r / std::sqrt(2.0);
    return std::to_string(r) + " -0.5 0\n" + std::to_string(-r) + " -1.5 0\n0 -2.5 " + std::to_string(r) +
           "\n" + std::to_string(d) + " -1 " + std::to_string(-d) + "\n";
}

} // namespace

class PipeDiameterScenario : public ConeScenario {
protected:
    // The saved drawing's one surface: how far the points at the radius lie from it, and its area.
    bool SavedPipe(const std::string& name, double radius, double* farthest, double* area) {
        const std::string saved = FilesFolder() + "/" + name + ".mvu";
        const std::string points = FilesFolder() + "/" + name + ".txt";
        std::ofstream(points) << PipePoints(radius);
        std::vector<EntityContents> entities;
        if (!SaveAs(saved) ||
            !WaitUntil([&] { return ReadDrawingContents(saved, &entities, points) && !entities.empty(); },
                       seconds(20)))
            return false;
        for (const EntityContents& entity : entities)
            if (entity.kind == 15) {
                *farthest = entity.farthest;
                *area = entity.area;
                return true;
            }
        Note(saved + " holds no surface");
        return false;
    }
};

TEST_F(PipeDiameterScenario, ObjectInfoPipeDiameter) {
    const std::string drawing = FilesFolder() + "/pipe.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/PipeSurface.mvu", QString::fromStdString(drawing)));
    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));
    const QRect box = BoxOfReds(still, Area());
    ASSERT_GT(box.height(), 40);
    double farthest = -1, area = 0;
    ASSERT_TRUE(SavedPipe("made", 1, &farthest, &area));
    EXPECT_LT(farthest, 0.01);
    const double madeArea = area;
    EXPECT_NEAR(madeArea, 2 * kPi * 3, 0.05);

    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(box.center() + QPoint(box.width() / 4, 0), &dialog))
        << "a double click on the pipe opened no Object Info";
    // The page's one field stands under its tab, right of the label "Diameter"; it is found from the tab.
    QRect tab;
    std::vector<TextLine> lines;
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(dialog.frame), dialog.frame, true);
            return FindText(lines, "Parameters", &tab);
        },
        seconds(10)))
        << JoinWords(lines);
    const QRect field(tab.left() + 58, tab.bottom() + 14, 110, 14);
    double diameter = 0;
    ASSERT_TRUE(
        WaitUntil([&] { return ReadNumber(desktop.Grab(dialog.frame), field, &diameter); }, seconds(10)));
    EXPECT_NEAR(diameter, 2, 1e-3);
    desktop.Click(field.center().x(), field.center().y());
    desktop.Key("a", Control);
    desktop.Key("BackSpace");
    desktop.Type("4");
    double typed = 0;
    ASSERT_TRUE(WaitUntil([&] { return ReadNumber(desktop.Grab(dialog.frame), field, &typed) && typed == 4; },
                          seconds(5)))
        << "the field reads " << typed;
    ClickObjectInfoApply(dialog);
    // The band seen from the top grows to twice its width.
    int width = 0;
    EXPECT_TRUE(WaitForScreen(
        "the pipe rebuilt",
        [&](const QImage& s) {
            width = BoxOfReds(s, Area()).width();
            return width > box.width() * 3 / 2;
        },
        seconds(15)))
        << "the pipe shows " << width << " wide, " << box.width() << " before";
    ASSERT_TRUE(SavedPipe("applied", 2, &farthest, &area));
    EXPECT_GE(farthest, 0);
    EXPECT_LT(farthest, 0.01) << "the applied pipe is not at radius 2";
    EXPECT_NEAR(area, 2 * madeArea, 0.1);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the pipe undone",
        [&](const QImage& s) {
            width = BoxOfReds(s, Area()).width();
            return std::abs(width - box.width()) < 6;
        },
        seconds(15)))
        << "after Undo the pipe shows " << width << " wide, " << box.width() << " before";
    ASSERT_TRUE(SavedPipe("undone", 1, &farthest, &area));
    EXPECT_LT(farthest, 0.01) << "the undone pipe is not at radius 1";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the pipe redone",
        [&](const QImage& s) {
            width = BoxOfReds(s, Area()).width();
            return width > box.width() * 3 / 2;
        },
        seconds(15)))
        << "after Redo the pipe shows " << width << " wide";
    ASSERT_TRUE(SavedPipe("redone", 2, &farthest, &area));
    ASSERT_TRUE(ExitProgram());
    ASSERT_TRUE(StartAndWait({FilesFolder() + "/redone.mvu"}));
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(SavedPipe("reopened", 2, &farthest, &area));
    EXPECT_GE(farthest, 0);
    EXPECT_LT(farthest, 0.01) << "the reopened pipe is not at radius 2";
}
