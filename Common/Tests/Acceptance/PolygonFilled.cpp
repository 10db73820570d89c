// A filled polygon: with the user's fill set to a solid green, an arbitrary polygon clicked and closed on
// its first point shows filled in green inside its outline and nothing outside it; Edit > Undo takes the
// fill away with the polygon, Edit > Redo brings both back, and the drawing saved and opened again shows
// the polygon filled.
#include "Acceptance/Driver/ConeScenario.h"

#include <filesystem>
#include <fstream>

using namespace Acceptance;

namespace {

const QRgb kFill = qRgb(0, 160, 0);

} // namespace

TEST_F(ConeScenario, PolygonFilled) {
    std::filesystem::create_directories(UserSettingsFolder());
    std::ofstream(UserSettingsFolder() + "/MvPrefs.ini", std::ios::binary)
        << "[DefaultFill]\r\nFillColor=0,160,0\r\nFillPattern=1\r\n";
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");

    // A square by its corners, and a patch well inside it and one well outside.
    const int side = area.height() / 4;
    // Clear of the axes in the middle of the window, whose Y axis is green too.
    const QPoint corner{area.left() + area.width() / 8, area.top() + area.height() / 6};
    const std::vector<QPoint> corners = {corner, corner + QPoint(side, 0), corner + QPoint(side, side),
                                         corner + QPoint(0, side)};
    const QRect inside(corner.x() + side / 4, corner.y() + side / 4, side / 2, side / 2);
    const QRect outside(corner.x() + side + 20, corner.y(), side / 2, side / 2);
    const int most = inside.width() * inside.height();
    auto filled = [&](const QImage& s) {
        return CountColour(s, inside, kFill, 30) > most * 9 / 10 && CountColour(s, outside, kFill, 30) == 0;
    };

    ASSERT_TRUE(PickFromFlyout({"POLYGON_DIAGONALS"}, "POLY_ARB"));
    ASSERT_TRUE(ClickPolygonCorners(corners, before));
    EXPECT_EQ(CountColour(desktop.Grab(), inside, kFill, 30), 0) << "the polygon filled before it was closed";
    desktop.Glide(corners[0].x(), corners[0].y());
    desktop.Click(corners[0].x(), corners[0].y());
    ASSERT_TRUE(WaitForPrompt("first point of the polygon")) << "clicking the first point did not close it";
    ASSERT_TRUE(WaitForScreen("filled", filled, seconds(10))) << "the closed polygon does not show the fill";

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(WaitForScreen(
        "undone", [&](const QImage& s) { return CountColour(s, inside, kFill, 30) == 0; }, seconds(10)))
        << "Undo left the fill";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    ASSERT_TRUE(WaitForScreen("redone", filled, seconds(10))) << "Redo did not bring the filled polygon back";

    const std::string saved = FilesFolder() + "/filled.mvu";
    ASSERT_TRUE(SaveAs(saved));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForScreen("reopened", filled, seconds(15))) << "the reopened polygon is not filled";
    std::vector<EntityContents> read;
    ASSERT_TRUE(ReadDrawingContents(saved, &read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].kind, 7);
    EXPECT_EQ(read[0].subtype, 5);
    EXPECT_EQ(read[0].points.size(), 5u) << "four corners and the first again";
}
