// The radial dimension tool on a drawing of an orange circle of radius 1 and a magenta half circle of
// radius 1, with a line drawn between them: the tool offers four sub-tools and asks for a circle; a pick
// on the line is ignored and the prompt stays; a pick on the top of the circle makes a radius dimension
// reading 1, and the fourth sub-tool on the half circle a diameter reading 2, drawn outside. The
// circle's diameter typed as 3 on the prompt bar takes its dimension along, which then reads 1.5; Undo
// and Redo take the change back and bring it again; saved and opened again after the program was ended, the
// drawing shows both dimensions as they were.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QRegularExpression>

using namespace Acceptance;

namespace {

// The numbers that the lines read; the default standard drops trailing zeros ("1." for one).
std::vector<double> Numbers(const std::vector<TextLine>& lines) {
    static const QRegularExpression number("([0-9]+[.,]?[0-9]*|[.,][0-9]+)");
    std::vector<double> out;
    for (const TextLine& line : lines) {
        // The reader takes a lone 1 for a letter now and then, and a 0 for an O.
        QString text = QString::fromStdString(line.text);
        for (const QChar one : {QChar('I'), QChar('l'), QChar('|')})
            text.replace(one, QChar('1'));
        text.replace(QChar('O'), QChar('0'));
        auto matches = number.globalMatch(text);
        while (matches.hasNext())
            out.push_back(matches.next().captured(1).replace(',', '.').toDouble());
    }
    return out;
}

bool ReadsValue(const std::vector<TextLine>& lines, double value) {
    for (const double v : Numbers(lines))
        if (std::abs(v - value) < 0.005)
            return true;
    return false;
}

// The box of the marks in the region: whatever differs from its background; invalid when nothing does.
QRect InkBox(const QImage& screen, const QRect& region) {
    const QRgb background = CommonColour(screen, region);
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = region.top(); y <= region.bottom(); ++y)
        if (CountOtherThan(screen, QRect(region.left(), y, region.width(), 1), background) > 0) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    for (int x = region.left(); x <= region.right(); ++x)
        if (CountOtherThan(screen, QRect(x, region.top(), 1, region.height()), background) > 0) {
            if (left < 0)
                left = x;
            right = x;
        }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

class RadialScenario : public ConeScenario {
protected:
    // Waits until the topmost marks in the region (the text of a dimension whose leader runs up to it)
    // read the value; on a time-out the failure says what they read.
    bool WaitForValue(const std::string& label, const QRect& region, double value,
                      milliseconds timeout = seconds(15)) {
        std::vector<TextLine> lines;
        const bool seen = WaitForScreen(
            label,
            [&](const QImage& s) {
                const QRect marks = InkBox(s, region);
                if (!marks.isValid())
                    return false;
                lines = ReadText(s, QRect(marks.left() - 8, marks.top() - 8, marks.width() + 16, 44));
                return ReadsValue(lines, value);
            },
            timeout);
        if (!seen)
            ADD_FAILURE() << label << ": expected " << value << ", the region reads\n" << JoinText(lines);
        return seen;
    }
};

} // namespace

TEST_F(RadialScenario, RadialDimensionTool) {
    const std::string drawing = FilesFolder() + "/circles.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/CircleArc.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    ASSERT_TRUE(ChooseMenuItem("View", "Zoom to Fit"));
    // Zoomed out, so that the texts above the curves and the grown circle stay in the window. Fitted, the
    // curves span most of the window's width; each turn of the wheel away shows them narrower.
    const auto curvesWidth = [&](const QImage& s) {
        return BoxOfColour(s, Area(), kOrange).united(BoxOfColour(s, Area(), kMagenta)).width();
    };
    int width = 0;
    ASSERT_TRUE(WaitForScreen(
        "the curves fitted",
        [&](const QImage& s) {
            width = curvesWidth(s);
            return width > Area().width() / 3;
        },
        seconds(15)))
        << "fitted, the curves span " << width << " pixels";
    for (int i = 0; i < 2; ++i) {
        const int fitted = width;
        desktop.Glide(Area().center().x(), Area().center().y());
        desktop.Click(Area().center().x(), Area().center().y(), WheelAway);
        ASSERT_TRUE(WaitForScreen(
            "zoomed out",
            [&](const QImage& s) {
                width = curvesWidth(s);
                return width > 0 && width < fitted * 9 / 10;
            },
            seconds(10)))
            << "the wheel left the curves " << width << " pixels wide, from " << fitted;
    }
    QImage screen;
    ASSERT_TRUE(WaitForScreen(
        "the curves shown",
        [&](const QImage& s) {
            return CountColour(s, Area(), kOrange) > 100 && CountColour(s, Area(), kMagenta) > 50;
        },
        seconds(15), &screen));
    QRect circle = BoxOfColour(screen, Area(), kOrange);
    QRect arc = BoxOfColour(screen, Area(), kMagenta);
    ASSERT_TRUE(circle.isValid() && arc.isValid());

    // A line in the gap between the two curves.
    const int gapX = (circle.right() + arc.left()) / 2;
    const QPoint lineTop(gapX, circle.top() + circle.height() / 4);
    const QPoint lineBottom(gapX, circle.bottom() - circle.height() / 4);
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    desktop.Glide(lineTop.x(), lineTop.y());
    desktop.Click(lineTop.x(), lineTop.y());
    desktop.Glide(lineBottom.x(), lineBottom.y());
    desktop.Click(lineBottom.x(), lineBottom.y());
    const QRect along(gapX - 3, lineTop.y() + 8, 7, lineBottom.y() - lineTop.y() - 16);
    ASSERT_TRUE(WaitForScreen(
        "the line drawn",
        [&](const QImage& s) { return CountChanged(screen, s, along) > along.height() / 2; }, seconds(10)));

    ASSERT_TRUE(PickFlyoutCell({"DIM_SMART", "DIM_HORIZONTAL"}, 5, 10));
    ASSERT_TRUE(WaitForPrompt("arc for a radius"));
    ASSERT_EQ(SubToolCells().size(), 4u) << "radius and diameter, each inside and outside";
    desktop.Glide(20 + Area().left(), 20 + Area().top(), 6);
    const QImage beforeDimensions = Look("before the dimensions");
    double cornerX = 0, cornerY = 0;
    ASSERT_TRUE(ReadCursorPosition(QPoint(20 + Area().left(), 20 + Area().top()), &cornerX, &cornerY));

    // A pick on the line makes nothing, and the tool asks again. The program has taken the pick once the
    // cursor readout follows the pointer on from it to another clear point.
    desktop.Glide(gapX, (lineTop.y() + lineBottom.y()) / 2);
    desktop.Click(gapX, (lineTop.y() + lineBottom.y()) / 2);
    double x = cornerX, y = cornerY;
    EXPECT_TRUE(WaitUntil(
        [&] {
            return ReadCursorPosition(QPoint(60 + Area().left(), 20 + Area().top()), &x, &y) &&
                   (x != cornerX || y != cornerY);
        },
        seconds(10)))
        << "the readout stays at " << x << ", " << y;
    EXPECT_TRUE(WaitForPrompt("arc for a radius"));
    EXPECT_LT(CountChanged(beforeDimensions, Look("after the pick on the line"), Area()), 10)
        << "the pick on the line made something";

    // The top of the circle: the leader goes up and the text stands above the circle.
    const QPoint circleTop(circle.center().x(), circle.top() + 2);
    desktop.Glide(circleTop.x(), circleTop.y());
    desktop.Click(circleTop.x(), circleTop.y());
    desktop.Glide(20 + Area().left(), 20 + Area().top(), 6);
    // The texts stand above the curves, the circle's left of the line and the half circle's right of it.
    const auto aboveAt = [&](int top, bool left, int gap) {
        return left ? QRect(Area().left(), Area().top(), gap - Area().left(), top - Area().top() - 3)
                    : QRect(gap, Area().top(), Area().right() - gap, top - Area().top() - 3);
    };
    const auto above = [&](int top, bool left) { return aboveAt(top, left, gapX); };
    ASSERT_TRUE(WaitForValue("the radius dimension", above(circle.top(), true), 1.0));

    // The fourth sub-tool on the top of the half circle: a diameter, though the arc is half a circle.
    const std::vector<QPoint> cells = SubToolCells();
    ASSERT_EQ(cells.size(), 4u);
    desktop.Glide(cells[3].x(), cells[3].y());
    desktop.Click(cells[3].x(), cells[3].y());
    ASSERT_TRUE(WaitForPrompt("arc for a diameter"));
    const QPoint arcTop(arc.center().x(), arc.top() + 2);
    desktop.Glide(arcTop.x(), arcTop.y());
    desktop.Click(arcTop.x(), arcTop.y());
    desktop.Glide(20 + Area().left(), 20 + Area().top(), 6);
    ASSERT_TRUE(WaitForValue("the diameter dimension", above(arc.top(), false), 2.0));
    // Drawn outside: nothing crosses the half circle's inside.
    const QRect inside(arc.left() + arc.width() / 4, arc.top() + arc.height() / 3, arc.width() / 2,
                       arc.height() / 3);
    EXPECT_LT(CountChanged(beforeDimensions, desktop.Grab(), inside), 10) << "a line crosses the half circle";

    // The circle alone, its diameter typed as 3: its dimension follows and reads 1.5.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    const QPoint onCircle(circle.left() + 1, circle.center().y());
    desktop.Glide(onCircle.x(), onCircle.y());
    desktop.Click(onCircle.x(), onCircle.y());
    ASSERT_TRUE(WaitForScreen(
        "the circle selected",
        [&](const QImage& s) { return CountColour(s, circle.adjusted(-4, -4, 4, 4), qRgb(255, 0, 0)) > 40; },
        seconds(10)));
    // The selected circle's diameter on the prompt bar, typed anew.
    ASSERT_TRUE(TypeIntoField("Diameter:", "3"));
    desktop.Glide(20 + Area().left(), 20 + Area().top(), 6);
    QRect grown;
    ASSERT_TRUE(WaitForScreen(
        "the circle grown",
        [&](const QImage& s) {
            // Orange, or red while it is still selected.
            const QRect orange = BoxOfColour(s, Area(), kOrange),
                        red = BoxOfColour(s, Area(), qRgb(255, 0, 0));
            grown = orange.isValid() && red.isValid() ? orange.united(red) : orange.isValid() ? orange : red;
            return grown.isValid() && grown.height() > circle.height() * 4 / 3;
        },
        seconds(15)));
    ASSERT_TRUE(WaitForValue("the radius dimension follows the circle", above(grown.top(), true), 1.5));

    // Undo takes the new diameter back, the dimension with it; Redo brings both again.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForValue("the diameter undone", above(circle.top(), true), 1.0));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForValue("the diameter redone", above(grown.top(), true), 1.5));

    // Saved, ended and opened again: both dimensions read what they read.
    const std::string saved = FilesFolder() + "/dimensioned.mvu";
    ASSERT_TRUE(SaveAs(saved));
    ASSERT_TRUE(WaitForWindow("[dimensioned.mvu", nullptr));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(WaitForWindow("[dimensioned.mvu", nullptr));
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(ChooseMenuItem("View", "Zoom to Fit"));
    ASSERT_TRUE(WaitForScreen(
        "the reopened curves",
        [&](const QImage& s) {
            circle = BoxOfColour(s, Area(), kOrange);
            arc = BoxOfColour(s, Area(), kMagenta);
            return circle.isValid() && arc.isValid() && circle.right() < arc.left();
        },
        seconds(15)));
    const int gap = (circle.right() + arc.left()) / 2;
    EXPECT_TRUE(WaitForValue("the reopened radius dimension", aboveAt(circle.top(), true, gap), 1.5));
    EXPECT_TRUE(WaitForValue("the reopened diameter dimension", aboveAt(arc.top(), false, gap), 2.0));
}
