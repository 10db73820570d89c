// The fill-pattern popup, opened from Attributes > Fill Pattern > Other..., is a grid of 5 columns of 8
// cells numbered down each column. With nothing selected, the cell in column 3, row 3 makes pattern 27 the
// user's fill, kept in the preferences file; with a polygon selected, the cell in column 1, row 0 fills
// only that polygon with pattern 8, as one step that Undo takes back, and the user's fill stays 27.
#include "Acceptance/Driver/ConeScenario.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Acceptance;

namespace {

// The popup's client area and cells, in pixels: cells overlap their neighbours by their border.
constexpr int kPopupWidth = 96, kPopupHeight = 129;
constexpr int kCellWidth = 20, kCellHeight = 17;

// The number after "FillPattern=" in the preferences file; -1 when it holds none.
int StoredFillPattern(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("FillPattern=", 0) == 0)
            return std::atoi(line.c_str() + 12);
    return -1;
}

} // namespace

TEST_F(ConeScenario, FillPatternPopup) {
    const std::string preferences = UserSettingsFolder() + "/MvPrefs.ini";
    std::filesystem::create_directories(UserSettingsFolder());
    std::ofstream(preferences, std::ios::binary) << "[DefaultFill]\r\nFillColor=0,160,0\r\nFillPattern=0\r\n";
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");

    // An unfilled square, drawn by its corners and closed on the first.
    const int side = area.height() / 4;
    const QPoint corner{area.left() + area.width() / 8, area.top() + area.height() / 6};
    const std::vector<QPoint> corners = {corner, corner + QPoint(side, 0), corner + QPoint(side, side),
                                         corner + QPoint(0, side)};
    ASSERT_TRUE(PickFromFlyout({"POLYGON_DIAGONALS"}, "POLY_ARB"));
    ASSERT_TRUE(ClickPolygonCorners(corners, before));
    desktop.Glide(corner.x(), corner.y());
    desktop.Click(corner.x(), corner.y());
    ASSERT_TRUE(WaitForPrompt("first point of the polygon"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    // The new polygon is left selected: nothing is, once it is deselected.
    const QRect edge(corner.x() + side / 2 - 3, corner.y() - 3, 7, 7);
    ASSERT_TRUE(ChooseMenuItem("Edit", "Deselect All"));
    ASSERT_TRUE(WaitForScreen(
        "nothing selected", [&](const QImage& s) { return CountColour(s, edge, kRed) == 0; }, seconds(10)));

    // The popup opens from the menu; its client area is the window's lower right part.
    const std::set<unsigned long> windows = WindowIds();
    ASSERT_TRUE(ChooseSubMenuItem("Attributes", "Fill Pattern", "Other"));
    TopWindow popup;
    ASSERT_TRUE(WaitForNewWindow(windows, &popup)) << "no fill-pattern popup opened";
    Note("the popup's frame: " + std::to_string(popup.frame.left()) + "," +
         std::to_string(popup.frame.top()) + " " + std::to_string(popup.frame.width()) + "x" +
         std::to_string(popup.frame.height()));
    ASSERT_GE(popup.frame.width(), kPopupWidth);
    ASSERT_GE(popup.frame.height(), kPopupHeight);
    const QPoint client(popup.frame.right() + 1 - kPopupWidth, popup.frame.bottom() + 1 - kPopupHeight);
    auto clickCell = [&](int column, int row) {
        const QPoint at = client + QPoint(column * (kCellWidth - 1) + kCellWidth / 2,
                                          row * (kCellHeight - 1) + kCellHeight / 2);
        desktop.Glide(at.x(), at.y());
        desktop.Click(at.x(), at.y());
    };
    WaitUntilPainted(popup.frame, before);
    Keep("the popup", desktop.Grab());

    // Nothing selected: cell 27 (column 3, row 3) becomes the user's fill.
    clickCell(3, 3);
    ASSERT_TRUE(WaitUntil([&] { return StoredFillPattern(preferences) == 27; }, seconds(10)))
        << "the preferences hold fill pattern " << StoredFillPattern(preferences);

    // The polygon selected: cell 8 (column 1, row 0) fills it and leaves the user's fill.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(WaitForScreen(
        "the polygon selected", [&](const QImage& s) { return CountColour(s, edge, kRed) > 0; },
        seconds(10)));
    clickCell(1, 0);
    // The click is taken before the menu's Save As that follows it.
    std::vector<EntityLook> looks;
    ASSERT_TRUE(SaveAs(FilesFolder() + "/filled.mvu"));
    ASSERT_TRUE(ReadEntityLooks(FilesFolder() + "/filled.mvu", &looks));
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].kind, 7);
    EXPECT_EQ(looks[0].fillPattern, 8);
    EXPECT_EQ(StoredFillPattern(preferences), 27);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(SaveAs(FilesFolder() + "/undone.mvu"));
    ASSERT_TRUE(ReadEntityLooks(FilesFolder() + "/undone.mvu", &looks));
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].fillPattern, 0);
}
