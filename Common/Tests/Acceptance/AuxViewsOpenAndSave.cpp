// A drawing of a red 2-inch box at the sheet's origin, a model view of it from the front and a section view
// of that across its middle (with a blue hatch), all inside a grey sheet border, is opened through
// File > Open: each view's frame shows, the box's edges show inside the model view as a square as large as
// the box itself, and the section's hatch fills a square of the same size inside the section view, each at
// the middle of its frame. Saved under another name, closed and opened again, the views show the same, and
// the saved file holds both views and the hatch.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

namespace {

constexpr QRgb kAuxBorderGrey = qRgb(128, 128, 128);
// The sheet border of the fixture, in inches, and the frames within it (left, top, right, bottom).
constexpr double kSheetLeft = -4, kSheetRight = 22, kSheetTop = 6, kSheetBottom = -6;
constexpr double kModelFrame[4] = {4, 4, 10, -2};
constexpr double kSectionFrame[4] = {12, 4, 18, -2};
constexpr double kBoxSize = 2;
constexpr int kPixelTolerance = 4;

// Sheet inches to screen pixels, found from the grey border: its top, bottom and right sides (its left
// side may lie under the tool bar).
struct SheetOnScreen {
    QRect border;
    double perInch() const { return border.height() / (kSheetTop - kSheetBottom); }
    double x(double inches) const { return border.right() - (kSheetRight - inches) * perInch(); }
    double y(double inches) const { return border.top() + (kSheetTop - inches) * perInch(); }
    QRect Frame(const double f[4], int inset) const {
        return QRect(QPoint(int(x(f[0])) + inset, int(y(f[1])) + inset),
                     QPoint(int(x(f[2])) - inset, int(y(f[3])) - inset));
    }
};

// What the views show: the squares' sizes and centres in pixels, and the frames' drawn pixels.
struct ViewsShown {
    QRect modelSquare, sectionSquare;
    int frameInk = 0;
    std::string Describe() const {
        auto box = [](const QRect& r) {
            return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
                   std::to_string(r.center().x()) + "," + std::to_string(r.center().y());
        };
        return "model view square " + box(modelSquare) + ", section hatch " + box(sectionSquare) +
               ", frame ink " + std::to_string(frameInk);
    }
};

bool ShowsViews(const QImage& screen, const QRect& area, ViewsShown* shown, SheetOnScreen* sheet) {
    sheet->border = BoxOfColour(screen, area, kAuxBorderGrey, 12);
    if (sheet->border.height() < 100)
        return false;
    shown->modelSquare = BoxOfColour(screen, sheet->Frame(kModelFrame, 3), kRed, 60);
    shown->sectionSquare = BoxOfColour(screen, sheet->Frame(kSectionFrame, 3), kBlue, 60);
    // The frames' top sides, dotted: pixels other than the window's background along them.
    const QRgb background = CommonColour(screen, sheet->Frame(kModelFrame, 3));
    shown->frameInk = 0;
    for (const double* f : {kModelFrame, kSectionFrame}) {
        const int top = int(std::lround(sheet->y(f[1])));
        shown->frameInk += CountOtherThan(
            screen, QRect(QPoint(int(sheet->x(f[0])) + 6, top - 2), QPoint(int(sheet->x(f[2])) - 6, top + 2)),
            background, 24);
    }
    const double size = kBoxSize * sheet->perInch();
    auto square = [&](const QRect& r, const double f[4]) {
        const double cx = sheet->x((f[0] + f[2]) / 2), cy = sheet->y((f[1] + f[3]) / 2);
        return !r.isEmpty() && std::fabs(r.width() - size) <= kPixelTolerance &&
               std::fabs(r.height() - size) <= kPixelTolerance &&
               std::fabs(r.center().x() - cx) <= kPixelTolerance &&
               std::fabs(r.center().y() - cy) <= kPixelTolerance;
    };
    const double frameWidth = (sheet->x(kModelFrame[2]) - sheet->x(kModelFrame[0])) - 12;
    return square(shown->modelSquare, kModelFrame) && square(shown->sectionSquare, kSectionFrame) &&
           shown->frameInk >= int(0.3 * 2 * frameWidth);
}

} // namespace

TEST_F(Scenario, AuxViewsOpenAndSave) {
    const std::string drawing = FilesFolder() + "/views.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Views/BoxWithViews.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(OpenFile(drawing));
    TopWindow frame;
    ASSERT_TRUE(WaitForWindow("[views.mvu", &frame));
    const QRect area = DrawingArea(frame);
    ViewsShown shown;
    SheetOnScreen sheet;
    EXPECT_TRUE(WaitForScreen(
        "the views opened", [&](const QImage& screen) { return ShowsViews(screen, area, &shown, &sheet); },
        seconds(20)))
        << shown.Describe() << "; border " << sheet.border.height() << " pixels high, a box of "
        << kBoxSize * sheet.perInch() << " pixels expected";

    const std::string saved = FilesFolder() + "/views-saved.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(ReadDrawingContents(saved, &entities));
    int models = 0, sections = 0, hatches = 0;
    for (const EntityContents& e : entities) {
        models += e.kind == 31 && e.subtype == 6;
        sections += e.kind == 31 && e.subtype == 2;
        hatches += e.kind == 37;
    }
    EXPECT_EQ(models, 1);
    EXPECT_EQ(sections, 1);
    EXPECT_EQ(hatches, 1);

    ASSERT_TRUE(ChooseMenuItem("File", "Close"));
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("[views-saved.mvu"); }, seconds(10)))
        << "File > Close left the drawing open";
    ASSERT_TRUE(OpenFile(saved));
    ASSERT_TRUE(WaitForWindow("[views-saved.mvu", &frame));
    const QRect again = DrawingArea(frame);
    ViewsShown reopened;
    EXPECT_TRUE(WaitForScreen(
        "the views reopened",
        [&](const QImage& screen) { return ShowsViews(screen, again, &reopened, &sheet); }, seconds(20)))
        << reopened.Describe();
    EXPECT_LE(std::abs(reopened.modelSquare.width() - shown.modelSquare.width()), 1);
    EXPECT_LE(std::abs(reopened.sectionSquare.width() - shown.sectionSquare.width()), 1);
}
