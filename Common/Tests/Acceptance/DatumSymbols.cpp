// The datum symbols of the GD&T tool, reached by a key bound to it: a datum feature placed from a point
// on a line reads "A", is associative, has no leader length and the filled datum terminator, and is sized
// from its text; a datum target reads the diameter sign over "B" with the X terminator. Saved, ended and
// opened again, the drawing shows both where they were.
#include "Acceptance/Driver/DimensionToolScenario.h"

using namespace Acceptance;

namespace {

constexpr int kDatumReach = 60;
constexpr int kFilledDatum = 9;
constexpr int kCross = 11;

} // namespace

TEST_F(DimensionToolScenario, DatumSymbols) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage empty = Look("empty");
    ASSERT_TRUE(BindGdtKey("F7"));

    // A line along a row, for the datum feature to stand on.
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    const int row = area.top() + area.height() * 2 / 3;
    const int left = area.left() + area.width() / 8, right = area.left() + area.width() * 3 / 8;
    ClickPoints({QPoint(left, row), QPoint(right, row)});
    const QRect band(left + 10, row - 3, right - left - 20, 7);
    QImage withLine;
    ASSERT_TRUE(WaitForScreen(
        "the line drawn",
        [&](const QImage& s) { return CountChanged(empty, s, band) > band.width() * 3 / 4; }, seconds(10),
        &withLine))
        << "no line between the two clicks";

    desktop.MoveTo(area.center().x(), area.center().y());
    desktop.Key("F7");
    ASSERT_TRUE(WaitForPrompt("Datum feature: click the feature")) << "F7 did not start the GD&T tool";
    const QPoint onLine((left + right) / 2, row);
    const QPoint feature(onLine.x(), area.top() + area.height() * 3 / 8);
    ClickPoints({onLine, feature});
    EXPECT_TRUE(WaitForScreen(
        "the datum feature placed",
        [&](const QImage& s) { return InkNear(withLine, s, feature, kDatumReach) > 40; }, seconds(10)))
        << "no datum feature where it was placed";

    std::vector<QPoint> cells;
    ASSERT_TRUE(WaitForSubTools(3, &cells));
    desktop.Click(cells[1].x(), cells[1].y());
    ASSERT_TRUE(WaitForPrompt("Datum target: click the target"));
    const QPoint targetStart(area.left() + area.width() * 5 / 8, row);
    const QPoint target(area.left() + area.width() * 3 / 4, area.top() + area.height() * 3 / 8);
    ClickPoints({targetStart, target});
    desktop.Glide(area.left() + 20, area.bottom() - 20);
    QImage both;
    EXPECT_TRUE(WaitForScreen(
        "the datum target placed",
        [&](const QImage& s) { return InkNear(withLine, s, target, kDatumReach) > 40; }, seconds(10), &both))
        << "no datum target where it was placed";
    const int featureInk = InkNear(withLine, both, feature, kDatumReach);
    const int targetInk = InkNear(withLine, both, target, kDatumReach);

    const std::string saved = FilesFolder() + "/datums.mvu";
    std::vector<Dimension> dimensions;
    ASSERT_TRUE(SaveAndRead(saved, &dimensions));
    ASSERT_EQ(dimensions.size(), 2u);
    const Dimension& datum = dimensions[0];
    EXPECT_EQ(datum.subtype, 85);
    EXPECT_EQ(datum.associative, 1);
    EXPECT_EQ(datum.arrow, kFilledDatum);
    EXPECT_NEAR(datum.leader, 0, 1e-9);
    ASSERT_FALSE(datum.texts.empty());
    EXPECT_EQ(datum.texts[0], "A");
    // Sized from its text, not the balloons' default width.
    EXPECT_GT(datum.size, 0);
    EXPECT_GT(std::abs(datum.size - 0.5), 1e-6) << "the datum feature took the balloon width";
    const Dimension& targetSymbol = dimensions[1];
    EXPECT_EQ(targetSymbol.subtype, 90);
    EXPECT_EQ(targetSymbol.arrow, kCross);
    ASSERT_GE(targetSymbol.texts.size(), 2u);
    EXPECT_EQ(targetSymbol.texts[0], "\xC3\x98") << "the upper text is not the diameter sign alone";
    EXPECT_EQ(targetSymbol.texts[1], "B");

    ASSERT_TRUE(ReopenIn(saved));
    EXPECT_TRUE(WaitForScreen(
        "the symbols reopened",
        [&](const QImage& s) {
            return InkNear(empty, s, feature, kDatumReach) > featureInk / 2 &&
                   InkNear(empty, s, target, kDatumReach) > targetInk / 2;
        },
        seconds(15)))
        << "the reopened drawing does not show both symbols where they were";
}
