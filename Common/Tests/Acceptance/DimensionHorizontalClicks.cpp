// A horizontal dimension by two clicks: the Dimension flyout of the tool bar shows its ten tools; the
// horizontal tool offers its single, baseline and chain methods on the sub-tool bar and asks for two
// points; the dimension it makes between them reads the distance (on the screen and on disk, where it is
// the distance of the two picked points, which lie as the clicks did), and a press on its text drags it while
// the tool waits for the next dimension. It is one undo step that Edit > Undo
// takes away and Edit > Redo brings back; saved and opened again after the program was ended, the
// drawing shows it as it was.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <set>

using namespace Acceptance;

namespace {

// How far the text is dragged, in pixels.
constexpr int kDrag = 50;

const char* const kDimensionIcons[] = {"DIM_SMART",    "DIM_HORIZONTAL", "DIM_VERTICAL", "DIM_PARALLEL",
                                       "DIM_ORDINATE", "DIM_RADIAL_IN",  "DIM_ANGULAR",  "DIM_CENTER_MARK",
                                       "DIM_BALLON_1", "DIM_LENGTH"};

// The first number with a decimal point that the lines read, -1 when none.
double FirstNumber(const std::vector<TextLine>& lines) {
    static const QRegularExpression number("([0-9]*[.,][0-9]+)");
    for (const TextLine& line : lines) {
        const QRegularExpressionMatch match = number.match(QString::fromStdString(line.text));
        if (match.hasMatch())
            return match.captured(1).replace(',', '.').toDouble();
    }
    return -1;
}

class DimensionScenario : public ConeScenario {
protected:
    // Opens the tool bar's dimension flyout by a held press, expects its ten tools and lets go on the
    // horizontal one.
    bool PickHorizontalTool() {
        TopWindow bar;
        QPoint cell;
        if (!FindToolBar(&bar) || !FindIcon(desktop.Grab(), bar.frame, "DIM_SMART", &cell))
            return false;
        std::set<unsigned long> before;
        for (const TopWindow& window : desktop.Windows())
            before.insert(window.id);
        desktop.MoveTo(cell.x(), cell.y());
        desktop.Press();
        TopWindow flyout;
        const bool opened = WaitUntil(
            [&] {
                for (const TopWindow& window : desktop.Windows())
                    if (!before.count(window.id) && window.frame.width() > window.frame.height()) {
                        flyout = window;
                        return true;
                    }
                return false;
            },
            seconds(5));
        std::vector<QPoint> found(std::size(kDimensionIcons));
        std::string missing;
        const bool shown =
            opened && WaitForScreen(
                          "dimension flyout",
                          [&](const QImage& screen) {
                              missing.clear();
                              for (size_t i = 0; i < found.size(); ++i)
                                  if (!FindIcon(screen, flyout.frame, kDimensionIcons[i], &found[i], false))
                                      missing += std::string(" ") + kDimensionIcons[i];
                              return missing.empty();
                          },
                          seconds(5));
        if (!shown) {
            desktop.Release();
            Note(opened ? "the flyout does not show:" + missing : "no flyout opened");
            return false;
        }
        // Ten cells in one row, each in a cell of its own, left to right.
        std::set<int> columns;
        for (const QPoint& p : found)
            columns.insert(p.x() / 8);
        EXPECT_EQ(columns.size(), found.size()) << "two tools share a cell";
        const double cells = double(flyout.frame.width()) / flyout.frame.height();
        EXPECT_GT(cells, 8.0) << "the flyout is " << flyout.frame.width() << "x" << flyout.frame.height();
        EXPECT_LT(cells, 12.5) << "the flyout is " << flyout.frame.width() << "x" << flyout.frame.height();
        desktop.Glide(found[1].x(), found[1].y());
        desktop.Release();
        return true;
    }

    // The top of the value's text: centred over the dimension line, the topmost of the dimension's marks
    // there; -1 when there is none.
    int TopOfText(const QImage& empty, const QImage& screen) const {
        const int cx = band.center().x();
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (CountChanged(empty, screen, QRect(cx - 30, y, 60, 1)) > 0)
                return y;
        return -1;
    }
    // The row of the dimension line: the first row of the band where a third of the span, left of the
    // middle (clear of the cursor's marks), differs from the empty drawing.
    int LineRow(const QImage& empty, const QImage& screen) const {
        const int third = band.width() / 3;
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (CountChanged(empty, screen, QRect(band.left() + 20, y, third, 1)) > third * 3 / 4)
                return y;
        return -1;
    }
    double ReadValue(const QImage& empty, const QImage& screen) const {
        const int y = TopOfText(empty, screen);
        return y < 0 ? -1 : FirstNumber(ReadText(screen, QRect(band.center().x() - 90, y - 6, 180, 30)));
    }

    // The dimension's pixels: what differs from the empty drawing in the band between the two clicks.
    int DimensionPixels(const QImage& empty, const QImage& screen) const {
        return CountChanged(empty, screen, band);
    }

    QRect band;
};

} // namespace

TEST_F(DimensionScenario, DimensionHorizontalClicks) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage empty = Look("empty");

    ASSERT_TRUE(PickHorizontalTool());
    ASSERT_TRUE(WaitForPrompt("first point of the horizontal"));
    EXPECT_EQ(SubToolCells().size(), 3u) << "single, baseline and chain";

    const int y = area.top() + area.height() * 2 / 3;
    const int x0 = area.left() + area.width() / 4, x1 = area.left() + area.width() * 3 / 4;
    // The dimension line lies near the clicks, its text just above it.
    band = QRect(x0 - 10, y - area.height() / 6, x1 - x0 + 20, area.height() / 3);
    desktop.Glide(x0, y);
    desktop.Click(x0, y);
    ASSERT_TRUE(WaitForPrompt("second point of the horizontal"));
    desktop.Glide(x1, y + 15);
    desktop.Click(x1, y + 15);

    QImage made;
    ASSERT_TRUE(WaitForScreen(
        "the dimension made", [&](const QImage& s) { return DimensionPixels(empty, s) > (x1 - x0) / 2; },
        seconds(10), &made))
        << "no dimension line between the two clicks";
    const double value = ReadValue(empty, made);
    EXPECT_GT(value, 0) << "the dimension reads no distance";

    // While the tool waits for the next dimension, a press on the text drags the dimension line along;
    // the tool then asks for a first point again.
    const int textTop = TopOfText(empty, made);
    const int lineRow = LineRow(empty, made);
    ASSERT_GE(textTop, 0);
    ASSERT_GE(lineRow, 0);
    const int cx = band.center().x();
    // The press grabs the text once the tool has followed the pointer onto it: its cursor marks have come
    // to the text and stand still there.
    const QRect atText(cx - 60, textTop - 30, 120, 80);
    const QImage away = desktop.Grab();
    desktop.Glide(cx, textTop + 6, 6);
    QImage last;
    WaitForScreen(
        "the pointer on the text",
        [&](const QImage& s) {
            const bool still = CountChanged(away, s, atText, 0) > 0 && !last.isNull() &&
                               CountChanged(last, s, atText, 0) == 0;
            last = s;
            return still;
        },
        seconds(5));
    desktop.Press();
    desktop.Glide(cx, textTop + 6 + kDrag, 12);
    desktop.Release();
    // Away from the dimension, so that the cursor's marks leave it.
    desktop.Glide(area.left() + 20, area.top() + 20, 6);
    int moved = -1;
    EXPECT_TRUE(WaitForScreen(
        "the text dragged",
        [&](const QImage& s) {
            moved = LineRow(empty, s);
            return std::abs(moved - (lineRow + kDrag)) <= 8;
        },
        seconds(10)))
        << "the dimension line lies at row " << moved << ", it was at " << lineRow << " and was dragged by "
        << kDrag;
    EXPECT_TRUE(WaitForPrompt("first point of the horizontal"));
    QImage dragged;
    ASSERT_TRUE(WaitForScreen(
        "the dragged dimension", [&](const QImage& s) { return DimensionPixels(empty, s) > (x1 - x0) / 2; },
        seconds(5), &dragged));
    const int draggedPixels = DimensionPixels(empty, dragged);

    // One undo step: Undo takes the dimension away and Redo brings it back.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the dimension undone",
        [&](const QImage& s) { return DimensionPixels(empty, s) < draggedPixels / 10; }, seconds(10)))
        << "Undo did not take the dimension away";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the dimension redone",
        [&](const QImage& s) { return DimensionPixels(empty, s) > draggedPixels / 2; }, seconds(10)))
        << "Redo did not bring the dimension back";

    // Saved, ended and opened again: the dimension reads the same distance.
    const std::string saved = FilesFolder() + "/dimension.mvu";
    ASSERT_TRUE(SaveAs(saved));
    EXPECT_GT(QFileInfo(QString::fromStdString(saved)).size(), 0);
    // On disk: the dimension's value is the level distance of its two picked points, which lie as the
    // clicks did: 670 pixels apart along the row and 15 down, so their distances keep that ratio (the 15
    // to a pixel); and it is the value the screen read. Both to the dimension's three decimals.
    std::vector<Dimension> dimensions;
    ASSERT_TRUE(ReadDimensions(saved, &dimensions));
    ASSERT_EQ(dimensions.size(), 1u);
    const Dimension& dimension = dimensions[0];
    ASSERT_GE(dimension.points.size(), 2u);
    const double across = dimension.points[1].x() - dimension.points[0].x();
    const double down = dimension.points[0].y() - dimension.points[1].y();
    EXPECT_NEAR(dimension.value, std::abs(across), 5e-4) << "the value is not the clicked points' distance";
    EXPECT_NEAR(value, dimension.value, 5e-4) << "the screen read another value than the file holds";
    ASSERT_GT(down, 0) << "the second point does not lie below the first";
    EXPECT_GE(across / down, double(x1 - x0) / 16)
        << "the points lie " << across << " across, " << down << " down";
    EXPECT_LE(across / down, double(x1 - x0) / 14)
        << "the points lie " << across << " across, " << down << " down";
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    double reopened = -1;
    EXPECT_TRUE(WaitForScreen(
        "the dimension reopened",
        [&](const QImage& s) {
            if (DimensionPixels(empty, s) < draggedPixels / 2)
                return false;
            reopened = ReadValue(empty, s);
            return value <= 0 || std::abs(reopened - value) < 1e-6;
        },
        seconds(15)))
        << "the reopened drawing reads " << reopened << ", it read " << value << " before";
}
