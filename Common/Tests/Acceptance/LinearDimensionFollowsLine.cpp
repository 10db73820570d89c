// A drawing of two blue lines with a magenta horizontal dimension between their upper ends opens with the
// dimension laid out and reading "GAP 3.00"; the right-hand line fenced and dragged further right with
// the select tool carries the dimension's right end along and its value grows in proportion; saved, and
// opened again after the program was ended, the dimension reads the same value.
#include "Acceptance/Driver/SelectLinesScenario.h"

#include <QFile>
#include <QRegularExpression>

using namespace Acceptance;

namespace {

// The value the dimension's text reads after "GAP"; -1 when no such text was read.
double GapValue(const std::vector<TextLine>& lines) {
    static const QRegularExpression number("([0-9]+[.,][0-9]+)");
    for (const TextLine& line : lines) {
        const QString text = QString::fromStdString(line.text);
        if (!text.contains("GAP", Qt::CaseInsensitive))
            continue;
        const QRegularExpressionMatch match =
            number.match(text.mid(text.indexOf("GAP", 0, Qt::CaseInsensitive)));
        if (match.hasMatch())
            return match.captured(1).replace(',', '.').toDouble();
    }
    return -1;
}

class MeasuredLinesScenario : public SelectLinesScenario {
protected:
    // Waits until the dimension shows and its value reads as the test wants; the screen and the value.
    template <typename Test>
    bool WaitForGap(const std::string& label, Test test, QImage* screen, double* value,
                    QRect region = QRect()) {
        if (!region.isValid())
            region = Area();
        std::vector<TextLine> lines;
        const bool seen = WaitForScreen(
            label,
            [&](const QImage& s) {
                if (CountColour(s, Area(), kMagenta) < 50)
                    return false;
                lines = ReadText(s, region);
                *value = GapValue(lines);
                return test(*value);
            },
            seconds(15), screen);
        if (!seen)
            ADD_FAILURE() << label << ": the drawing window reads\n" << JoinText(lines);
        return seen;
    }
};

} // namespace

TEST_F(MeasuredLinesScenario, LinearDimensionFollowsLine) {
    const std::string drawing = FilesFolder() + "/measured.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/Drafting/MeasuredLines.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait() && FindDrawingArea() && OpenFile(drawing));

    QImage screen;
    double value = 0;
    ASSERT_TRUE(WaitForGap(
        "the dimension laid out", [](double v) { return std::abs(v - 3.0) < 0.005; }, &screen, &value));
    const QRect lines = BoxOfColour(screen, Area(), kBlue);
    const QRect before = BoxOfColour(screen, Area(), kMagenta);
    ASSERT_TRUE(lines.isValid() && before.isValid());
    EXPECT_NEAR(before.right(), lines.right(), 8) << "the dimension ends at the right-hand line";
    EXPECT_NEAR(before.left(), lines.left(), 8) << "the dimension starts at the left-hand line";

    // A fence round the right-hand line alone (the dimension's extension line starts above it) selects
    // it; then it is dragged to the right.
    const QPoint grip(lines.right(), lines.center().y() + lines.height() / 4);
    desktop.MoveTo(grip.x() - 40, lines.top() - 4);
    desktop.Press();
    desktop.Glide(grip.x() + 40, lines.bottom() + 30, 12);
    desktop.Release();
    ASSERT_TRUE(Expect("the right-hand line selected", [&](const QImage& s) {
        return CountColour(s, QRect(grip.x() - 6, lines.top(), 13, lines.height()), kRed) > 20;
    }));
    const int shift = lines.width() / 3;
    desktop.MoveTo(grip.x(), grip.y());
    desktop.Press();
    desktop.Glide(grip.x() + shift, grip.y(), 12);
    desktop.Release();

    QRect after;
    double moved = 0;
    EXPECT_TRUE(WaitForScreen(
        "the dimension carried along",
        [&](const QImage& s) {
            after = BoxOfColour(s, Area(), kMagenta);
            return after.isValid() && std::abs(after.right() - (before.right() + shift)) <= 8;
        },
        seconds(15)))
        << "the dimension ends at x " << after.right() << ", the line was dragged to "
        << before.right() + shift;
    // The value grows as the distance between the lines on the screen does.
    // The text is read in the band above the dimension line, away from the selected line's marks.
    const double expected = 3.0 * (before.width() + shift) / before.width();
    const QRect band(Area().left(), before.top() - 20, Area().width(), before.height() / 2 + 20);
    ASSERT_TRUE(WaitForGap(
        "the value measured anew", [&](double v) { return std::abs(v - expected) < 0.1; }, &screen, &moved,
        band))
        << "expected about " << expected;

    const std::string saved = FilesFolder() + "/moved.mvu";
    ASSERT_TRUE(SaveAs(saved));
    ASSERT_TRUE(WaitForWindow("[moved.mvu", nullptr));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr));

    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(WaitForWindow("[moved.mvu", nullptr));
    ASSERT_TRUE(FindDrawingArea());
    double reopened = 0;
    EXPECT_TRUE(WaitForGap(
        "the reopened dimension", [&](double v) { return std::abs(v - moved) < 0.005; }, &screen, &reopened))
        << "it read " << moved << " before saving";
}
