// A hexagon drawn with the inscribed polygon tool (a centre and a corner clicked), selected with Edit >
// Select All, and Object Info opened from the Window menu: it shows the hexagon's diameter, twice the
// centre's distance from the corner on disk, and its 6 sides. A side count of 2 applied is refused with an
// "Invalid Input" box naming it, and the saved hexagon keeps its points; a diameter of 3 applied puts the
// corner 1.5 from the centre along the work plane's X axis.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

class PolygonSidesScenario : public ConeScenario {
protected:
    // The centre and corner of the drawing's one regular polygon, saved to the path.
    bool SavedHexagon(const std::string& path, std::vector<std::array<double, 3>>* points) {
        std::vector<EntityContents> read;
        if (!SaveAs(path) || !ReadDrawingContents(path, &read))
            return false;
        for (const EntityContents& entity : read)
            if (entity.kind == 7 && entity.subtype == 7 && entity.points.size() == 2) {
                *points = entity.points;
                return true;
            }
        Note(path + " holds no inscribed polygon");
        return false;
    }
    static double Radius(const std::vector<std::array<double, 3>>& p) {
        return std::hypot(p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]);
    }
};

TEST_F(PolygonSidesScenario, ObjectInfoPolygonSides) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");
    ASSERT_TRUE(PickFromFlyout({"POLYGON_DIAGONALS"}, "POLY_NSIDED_1"));
    ASSERT_TRUE(WaitForPrompt("Click the centre of the polygon"));
    const QPoint centre(area.left() + area.width() * 4 / 10, area.top() + area.height() * 45 / 100);
    const int radius = area.width() / 8;
    const QPoint corner(centre.x() + radius, centre.y());
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    desktop.Glide(corner.x(), corner.y());
    desktop.Click(corner.x(), corner.y());
    // The side from the corner at 0 degrees to the one at 60 degrees, at its middle.
    const QPoint side(centre.x() + radius * 3 / 4,
                      centre.y() - int(std::lround(radius * std::sqrt(3.0) / 4)));
    ASSERT_TRUE(WaitForScreen(
        "hexagon",
        [&](const QImage& s) { return CountChanged(before, s, QRect(side - QPoint(3, 3), QSize(7, 7))) > 0; },
        seconds(10)))
        << "no side of a hexagon where one should be";
    std::vector<std::array<double, 3>> made;
    ASSERT_TRUE(SavedHexagon(FilesFolder() + "/made.mvu", &made));

    TopWindow dialog;
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select entities"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(ChooseMenuItem("Window", "Object Info"));
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "no Object Info window from the Window menu";
    double diameter = 0, sides = 0;
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(dialog, "Diameter", &diameter); }, seconds(10)));
    EXPECT_NEAR(diameter, 2 * Radius(made), 2e-3);
    ASSERT_TRUE(ReadBesideLabel(dialog, "Sides", &sides));
    EXPECT_EQ(sides, 6);

    ASSERT_TRUE(TypeBesideLabel(dialog, "Sides", "2"));
    ClickObjectInfoApply(dialog);
    TopWindow box;
    ASSERT_TRUE(WaitForWindow("Invalid Input", &box)) << "a side count of 2 was not refused";
    const std::string told = JoinText(ReadWindowText(box));
    EXPECT_TRUE(Reads(told, "2 sides cannot")) << told;
    EXPECT_TRUE(DismissBox(box));
    std::vector<std::array<double, 3>> refused;
    ASSERT_TRUE(SavedHexagon(FilesFolder() + "/refused.mvu", &refused));
    for (size_t i = 0; i < 2; ++i)
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(refused[i][k], made[i][k], 1e-9) << "point " << i << " moved by a refused Apply";

    ASSERT_TRUE(TypeBesideLabel(dialog, "Sides", "6"));
    ASSERT_TRUE(TypeBesideLabel(dialog, "Diameter", "3"));
    ClickObjectInfoApply(dialog);
    EXPECT_TRUE(WaitUntil([&] { return ReadBesideLabel(dialog, "Diameter", &diameter) && diameter == 3; },
                          seconds(15)))
        << "the diameter reads " << diameter << " after Apply";
    std::vector<std::array<double, 3>> applied;
    ASSERT_TRUE(SavedHexagon(FilesFolder() + "/applied.mvu", &applied));
    EXPECT_NEAR(applied[1][0] - applied[0][0], 1.5, 1e-6) << "the corner lies along X, half the diameter out";
    EXPECT_NEAR(applied[1][1] - applied[0][1], 0, 1e-6);
    EXPECT_NEAR(applied[1][2] - applied[0][2], 0, 1e-6);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(applied[0][k], made[0][k], 1e-9) << "the centre stays";
}
