// On a sheet seen head-on (the drawing of a box with two views inside a grey sheet border), the model view
// tool of the views flyout takes two clicks as the corners of a new model view: saved, the drawing holds a
// third view, a model view named "Front" with the front camera, scale 1 and its corners at the clicked
// sheet points (within a pixel and a half). Edit > Undo takes it away, Edit > Redo brings it back at the
// same corners, and it stays after the drawing is closed and opened again.
#include "Acceptance/Driver/Processes.h"
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <cmath>
#include <sstream>

using namespace Acceptance;

namespace {

constexpr QRgb kDraggedSheetGrey = qRgb(128, 128, 128);
// The fixture's sheet border in inches.
constexpr double kDraggedSheetTop = 6, kDraggedSheetBottom = -6, kDraggedSheetRight = 22;
// The corners clicked, in sheet inches: clear of the border, the box (-1 to 1) and the other views.
constexpr double kCornerA[2] = {-3, 4.5}, kCornerB[2] = {-1, 1.5};

// Sheet inches to screen pixels: the scale and the heights from the grey border's top and bottom (its left
// side may lie under the tool bar), the x of the sheet from the left side of the red box (x from -1 to 1),
// which stands left of the views.
struct DraggedSheet {
    QRect border, box;
    double perInch() const { return border.height() / (kDraggedSheetTop - kDraggedSheetBottom); }
    QPoint At(const double p[2]) const {
        return QPoint(int(std::lround(box.left() + (p[0] + 1) * perInch())),
                      int(std::lround(border.top() + (kDraggedSheetTop - p[1]) * perInch())));
    }
};

// A model view as the contents reader gives it.
struct SavedModelView {
    double scale = 0;
    double eye[3] = {}, up[3] = {};
    std::vector<std::array<double, 3>> points;
    std::string name;
};

bool ReadModelViews(const std::string& path, std::vector<SavedModelView>* views) {
    views->clear();
    std::string output;
    if (!RunTool({MORVELTA_DRAWING_CONTENTS, path}, output))
        return false;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int kind = 0, subtype = 0, count = 0;
        double window[4], ref[3], frozen;
        SavedModelView v;
        if (!(fields >> kind >> subtype) || kind != 31 || subtype != 6)
            continue;
        if (!(fields >> v.scale >> window[0] >> window[1] >> window[2] >> window[3] >> v.eye[0] >> v.eye[1] >>
              v.eye[2] >> ref[0] >> ref[1] >> ref[2] >> v.up[0] >> v.up[1] >> v.up[2] >> frozen >> count))
            continue;
        for (int i = 0; i < count; ++i) {
            std::array<double, 3> p{};
            fields >> p[0] >> p[1] >> p[2];
            v.points.push_back(p);
        }
        const size_t bar = line.find(" |");
        v.name = bar == std::string::npos ? "" : line.substr(bar + 2);
        views->push_back(v);
    }
    return true;
}

} // namespace

TEST_F(Scenario, ModelViewDraggedOnSheet) {
    const std::string drawing = FilesFolder() + "/sheet.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Views/BoxWithViews.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(OpenFile(drawing));
    TopWindow frame;
    ASSERT_TRUE(WaitForWindow("[sheet.mvu", &frame));
    const QRect area = DrawingArea(frame);
    DraggedSheet sheet;
    ASSERT_TRUE(WaitForScreen(
        "the sheet border",
        [&](const QImage& screen) {
            sheet.border = BoxOfColour(screen, area, kDraggedSheetGrey, 12);
            if (sheet.border.height() < 100)
                return false;
            const int viewsLeft = int(sheet.border.right() - (kDraggedSheetRight - 3.5) * sheet.perInch());
            sheet.box = BoxOfColour(screen,
                                    QRect(QPoint(area.left(), sheet.border.top() + 4),
                                          QPoint(viewsLeft, sheet.border.bottom() - 4)),
                                    kRed, 60);
            return sheet.box.width() > sheet.perInch();
        },
        seconds(20)));
    const double pixel = 1.0 / sheet.perInch();
    Note("the sheet shows " + std::to_string(sheet.perInch()) + " pixels an inch, the box's left side at x " +
         std::to_string(sheet.box.left()));

    // The views flyout's icons look alike: the model view is its second cell of six.
    ASSERT_TRUE(PickFlyoutCell({"AUXVIEW_SHEET"}, 1, 6));
    ASSERT_TRUE(WaitForPrompt("rectangle for the model view"));
    const QPoint a = sheet.At(kCornerA), b = sheet.At(kCornerB);
    desktop.Glide(a.x(), a.y());
    desktop.Click(a.x(), a.y());
    ASSERT_TRUE(WaitForPrompt("opposite corner"));
    desktop.Glide(b.x(), b.y());
    desktop.Click(b.x(), b.y());
    ASSERT_TRUE(WaitForPrompt("rectangle for the model view")) << "the tool did not ask for the next view";

    // The corners on disk: the clicked sheet points, the view framed between them.
    auto expectCorners = [&](const SavedModelView& v, const char* when) {
        ASSERT_EQ(v.points.size(), 2u) << when;
        for (int i = 0; i < 2; ++i) {
            const double* want = i == 0 ? kCornerA : kCornerB;
            EXPECT_NEAR(v.points[i][0], want[0], 1.5 * pixel) << when << ", corner " << i;
            EXPECT_NEAR(v.points[i][1], want[1], 1.5 * pixel) << when << ", corner " << i;
            EXPECT_NEAR(v.points[i][2], 0, 1e-6) << when << ", corner " << i;
        }
    };
    auto newView = [](const std::vector<SavedModelView>& views) {
        for (const SavedModelView& v : views)
            if (!v.points.empty() && v.points[0][0] < 0)
                return &v;
        return static_cast<const SavedModelView*>(nullptr);
    };

    const std::string made = FilesFolder() + "/made.mvu";
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    ASSERT_TRUE(SaveAs(made));
    std::vector<SavedModelView> views;
    ASSERT_TRUE(ReadModelViews(made, &views));
    ASSERT_EQ(views.size(), 2u) << "the fixture's model view and the new one";
    const SavedModelView* view = newView(views);
    ASSERT_NE(view, nullptr);
    expectCorners(*view, "made");
    EXPECT_EQ(view->scale, 1.0);
    EXPECT_EQ(view->name, "Front");
    EXPECT_NEAR(view->eye[0], 0, 1e-9);
    EXPECT_NEAR(view->eye[1], -500, 1e-9);
    EXPECT_NEAR(view->eye[2], 0, 1e-9);
    EXPECT_NEAR(view->up[2], 1, 1e-9);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    const std::string undone = FilesFolder() + "/undone.mvu";
    ASSERT_TRUE(SaveAs(undone));
    ASSERT_TRUE(ReadModelViews(undone, &views));
    EXPECT_EQ(views.size(), 1u) << "Undo left the new view";
    EXPECT_EQ(newView(views), nullptr);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    const std::string redone = FilesFolder() + "/redone.mvu";
    ASSERT_TRUE(SaveAs(redone));
    ASSERT_TRUE(ReadModelViews(redone, &views));
    ASSERT_EQ(views.size(), 2u) << "Redo did not bring the view back";
    ASSERT_NE(newView(views), nullptr);
    expectCorners(*newView(views), "redone");

    ASSERT_TRUE(ChooseMenuItem("File", "Close"));
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("[redone.mvu"); }, seconds(10)));
    ASSERT_TRUE(OpenFile(redone));
    ASSERT_TRUE(WaitForWindow("[redone.mvu", &frame));
    const std::string reopened = FilesFolder() + "/reopened.mvu";
    ASSERT_TRUE(SaveAs(reopened));
    ASSERT_TRUE(ReadModelViews(reopened, &views));
    ASSERT_EQ(views.size(), 2u);
    ASSERT_NE(newView(views), nullptr);
    expectCorners(*newView(views), "reopened");
    EXPECT_EQ(newView(views)->name, "Front");
}
