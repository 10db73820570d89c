// A red 2-inch cube is opened and selected (Edit > Select All); the views flyout's sheet cell opens the
// Model To Sheet dialog with the shipped landscape template chosen, and OK lays the cube out on a sheet:
// the template's black border shows, and the saved drawing holds its four views, front, top, right and
// isometric, each looking along its own direction at scale 1 and inside the sheet's border, with the
// title block's date filled in (no "<Date>" left) and its labels kept. One Undo takes the sheet away
// again: saved once more, the drawing holds no view.
#include "Acceptance/Driver/BlendScenario.h"
#include "Acceptance/Driver/Processes.h"
#include "Acceptance/SheetOfViews.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <sstream>

using namespace Acceptance;

namespace {

// The shipped template's views: their names and the directions they look from.
const std::map<std::string, std::array<double, 3>> kSheetViewDirections = {
    {"Front", {0, -1, 0}},
    {"Top", {0, 0, 1}},
    {"Right", {1, 0, 0}},
    {"Isometric", {0.57735027, -0.57735027, 0.57735027}},
};

// The texts of a saved drawing, as the contents reader prints them.
std::vector<std::string> SavedTexts(const std::string& path) {
    std::vector<std::string> texts;
    std::string output;
    if (!RunReader({MORVELTA_DRAWING_CONTENTS, path}, output))
        return texts;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        int kind = 0, subtype = 0;
        std::istringstream fields(line);
        const size_t bar = line.find('|');
        if (fields >> kind >> subtype && kind == 5 && bar != std::string::npos)
            texts.push_back(line.substr(bar + 1));
    }
    return texts;
}

// The box round the pixels of the region (of a whole-screen grab) that differ from the background by more
// than 40 in some channel.
QRect SheetInkBox(const QImage& screen, const QRect& region, QRgb background) {
    QRect box;
    const QRect inside = region.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (!ColourNear(screen.pixel(x, y), background, 40))
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

class ModelToSheetScenario : public BlendScenario {};

TEST_F(ModelToSheetScenario, ModelToSheetFromViewsFlyout) {
    const std::string drawing = FilesFolder() + "/cube.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/RedCube.mvu", QString::fromStdString(drawing)));
    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));

    const std::set<unsigned long> before = WindowIds();
    const std::vector<std::string> viewsCell{"AUXVIEW_SHEET",   "AUXVIEW_PRINCIPLE", "AUXVIEW_AUXVIEW",
                                             "AUXVIEW_SECTION", "AUXVIEW_DETAIL",    "AUXVIEW_REGEN"};
    ASSERT_TRUE(PickFlyoutCell(viewsCell, 0, 6));
    TopWindow dialog;
    ASSERT_TRUE(WaitForNewWindow(before, &dialog, seconds(15)));
    ASSERT_NE(dialog.title.find("Model To Sheet"), std::string::npos) << dialog.title;
    std::string read;
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = Joined(ReadWindowText(dialog));
            return Reads(read, "A Landscape");
        },
        seconds(10)))
        << "the shipped template is chosen; the dialog reads " << read;
    Keep("the dialog", desktop.Grab());
    // No fixed scale: the last entry of the scale list, which fits the views to their frames.
    ClickAt(dialog.frame.topLeft() + QPoint(190, 82));
    QRect noFixedScale;
    const QRect listArea(dialog.frame.left() + 120, dialog.frame.top(), 200, 600);
    std::vector<TextLine> entries;
    ASSERT_TRUE(WaitUntil(
        [&] {
            entries = ReadText(desktop.Grab(listArea), listArea, true);
            return FindText(entries, "Custom", &noFixedScale);
        },
        seconds(10)))
        << "the scale list reads " << JoinText(entries);
    ClickAt(noFixedScale.center());
    ASSERT_TRUE(WaitUntil([&] { return Reads(Joined(ReadWindowText(dialog)), "Custom"); }, seconds(10)));
    // OK, whose two letters read poorly, stands right above Cancel, 30 pixels higher.
    QRect cancel;
    const std::vector<TextLine> words = ReadText(desktop.Grab(dialog.frame), dialog.frame, true);
    ASSERT_TRUE(FindText(words, "Cancel", &cancel)) << JoinText(words);
    ClickAt(cancel.center() - QPoint(0, 30));
    ASSERT_TRUE(WaitForWindowGone("Model To Sheet"));

    // The sheet shows: the template's black border around the cube's views, the red cube hidden.
    // The whole sheet, left of the drawing area too, right of the main tool bar.
    const QRect area = Area().adjusted(-160, 0, 0, 0);
    ASSERT_TRUE(WaitForScreen(
        "the sheet's border",
        [&](const QImage& screen) {
            const QRect border = BoxOfColour(screen, area, qRgb(0, 0, 0), 12);
            return border.width() > area.width() / 3 &&
                   std::fabs(double(border.width()) / border.height() - 11 / 8.5) < 0.05;
        },
        seconds(30)));

    QRect border;
    double scale = 1;
    // Every view has the same scale, a round one (the largest step at which every view fits its frame).
    const std::string sheet = FilesFolder() + "/sheet.mvu";
    ASSERT_TRUE(SaveAs(sheet));
    std::vector<SavedView> views;
    ASSERT_TRUE(ReadSavedViews(sheet, &views));
    ASSERT_EQ(views.size(), kSheetViewDirections.size());
    scale = views[0].scale;
    for (const SavedView& v : views)
        EXPECT_NEAR(v.scale, scale, 1e-12) << v.name;
    EXPECT_TRUE(scale >= 0.5 && scale <= 1.25) << "the cube fits at " << scale;
    EXPECT_NEAR(scale * 20, std::round(scale * 20), 1e-9) << "a round scale, " << scale;
    // Each view shows the cube: in the front, top and right views a square 2 inches across at that scale
    // in the middle of the view's frame.
    const auto viewShowsCube = [&](const QImage& screen, double x0, double y0, double x1, double y1,
                                   QRect* drawn) {
        const double perInch = border.width() / 11.0;
        const QRect frame(
            QPoint(int(border.left() + x0 * perInch) + 4, int(border.bottom() - y1 * perInch) + 4),
            QPoint(int(border.left() + x1 * perInch) - 4, int(border.bottom() - y0 * perInch) - 4));
        const QRgb background = CommonColour(screen, frame);
        *drawn = SheetInkBox(screen, frame, background);
        const double size = 2 * scale * perInch;
        return std::fabs(drawn->width() - size) <= 6 && std::fabs(drawn->height() - size) <= 6 &&
               std::fabs(drawn->center().x() - frame.center().x()) <= 6 &&
               std::fabs(drawn->center().y() - frame.center().y()) <= 6;
    };
    QRect front, top, right;
    EXPECT_TRUE(WaitForScreen(
        "the cube in the front, top and right views",
        [&](const QImage& screen) {
            border = BoxOfColour(screen, area, qRgb(0, 0, 0), 12);
            return viewShowsCube(screen, 0.9, 2.4, 4.9, 4.9, &front) &&
                   viewShowsCube(screen, 0.9, 5.3, 4.9, 7.8, &top) &&
                   viewShowsCube(screen, 5.3, 2.4, 9.3, 4.9, &right);
        },
        seconds(20)))
        << "drawn in the views: front " << front.width() << "x" << front.height() << ", top " << top.width()
        << "x" << top.height() << ", right " << right.width() << "x" << right.height() << ", the cube "
        << 2 * scale * border.width() / 11.0 << " pixels across at scale " << scale;

    for (const SavedView& v : views) {
        const auto expected = kSheetViewDirections.find(v.name);
        ASSERT_NE(expected, kSheetViewDirections.end()) << v.name;
        EXPECT_EQ(v.subtype, 6) << v.name << " is a model view";
        const double d[3] = {v.eye[0] - v.ref[0], v.eye[1] - v.ref[1], v.eye[2] - v.ref[2]};
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(d[k] / length, expected->second[k], 1e-6) << v.name << " looks along its direction";
        for (const auto& p : v.points)
            EXPECT_TRUE(p[0] > 0.5 && p[0] < 10.5 && p[1] > 0.5 && p[1] < 8)
                << v.name << " inside the border";
    }
    const std::vector<std::string> texts = SavedTexts(sheet);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "<Date>"), 0) << "the date is filled in";
    char today[64] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(today, sizeof(today), "%d %b %Y", &local);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(today)), 1) << "today's date, " << today;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "DATE"), 1) << "the labels stay";

    // One Undo takes the whole sheet back.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    const std::string undone = FilesFolder() + "/undone.mvu";
    ASSERT_TRUE(SaveAs(undone));
    ASSERT_TRUE(ReadSavedViews(undone, &views));
    EXPECT_TRUE(views.empty()) << views.size() << " views left after Undo";
    EXPECT_EQ(SavedTexts(undone).size(), 0u) << "the title block went with the sheet";
}

} // namespace
