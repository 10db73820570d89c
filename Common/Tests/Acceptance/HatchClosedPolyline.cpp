// A closed blue polyline is selected and Attributes > Cross Hatch opens the palette titled for the
// selection; a pattern picked in its list and Apply fill the polyline with the pattern's lines (the new
// hatch selected, in red), taken away by one Undo named after the hatching. Dragging the polyline takes
// its lines along. With nothing selected the palette's button sets the default pattern, which the user's
// preferences file then holds and Attributes > Hatch Selection uses. The saved drawing opened again
// shows the hatch.
#include "Acceptance/Driver/HatchScenario.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace Acceptance;

namespace {

// A hatched inside holds at least this many line pixels; an empty one next to none.
constexpr int kHatchedPixels = 300;
constexpr int kEmptyPixels = 40;

} // namespace

class HatchScenario : public HatchedSquareScenario {
protected:
    // A point on the outline's top edge.
    static QPoint OnTopEdge(const QRect& outline) { return QPoint(outline.center().x(), outline.top() + 2); }
    // A point on the top edge as far as can be from the hatch lines (of the colour) that end on it, so
    // that a click there takes the outline and not its hatch.
    static QPoint ClearOfHatch(const QImage& screen, const QRect& outline, QRgb background) {
        std::vector<int> ends;
        for (int x = outline.left() + 8; x <= outline.right() - 8; ++x)
            if (CountOtherThan(screen, QRect(x, outline.top() + 8, 1, 10), background) > 0)
                ends.push_back(x);
        QPoint best = OnTopEdge(outline);
        int widest = -1;
        for (int x = outline.left() + 20; x <= outline.right() - 20; ++x) {
            int nearest = 1 << 20;
            for (int end : ends)
                nearest = std::min(nearest, std::abs(end - x));
            if (nearest > widest) {
                widest = nearest;
                best = QPoint(x, outline.top() + 2);
            }
        }
        return best;
    }
};

TEST_F(HatchScenario, HatchClosedPolyline) {
    const std::string drawing = FilesFolder() + "/square.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/HatchSquare.mvu", QString::fromStdString(drawing)));
    // The palette keeps its place in the lower right corner, clear of the drawing.
    std::ofstream(UserSettingsFolder() + "/MvDialogs.ini", std::ios::binary | std::ios::app)
        << "[Cross Hatch]\r\nUpperLeftPos=1100,900\r\n";
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    // The outline shown with nothing inside it (the file dialog gone).
    QImage shown;
    ASSERT_TRUE(WaitForScreen(
        "the polyline shown",
        [&](const QImage& s) {
            const QRect box = OutlineBox(s);
            return box.width() > 60 && box.height() > 40 &&
                   CountOtherThan(s, Inside(box), CommonColour(s, Inside(box))) < kEmptyPixels;
        },
        seconds(10), &shown));
    const QRect outline = OutlineBox(shown);
    const QRgb background = CommonColour(shown, Inside(outline));

    desktop.Click(OnTopEdge(outline).x(), OnTopEdge(outline).y());
    ASSERT_TRUE(WaitForScreen(
        "the polyline selected", [&](const QImage& s) { return CountColour(s, outline, kRed) > 200; },
        seconds(10)));

    ASSERT_TRUE(ChooseMenuItem("Attributes", "Cross Hatch"));
    TopWindow palette;
    ASSERT_TRUE(WaitForWindow("Cross Hatch", &palette)) << "no Cross Hatch palette from the Attributes menu";
    EXPECT_EQ(palette.title, "Cross Hatch") << "the palette is not titled for a selection to hatch";
    ASSERT_TRUE(ClickWord(palette, "Steel"));
    ASSERT_TRUE(ClickWord(palette, "Apply"));
    QImage hatched;
    ASSERT_TRUE(WaitForScreen(
        "the new hatch, selected",
        [&](const QImage& s) {
            return CountColour(s, Inside(outline), kRed) > kHatchedPixels &&
                   CountColour(s, outline, kBlue) > 200;
        },
        seconds(10), &hatched))
        << "Apply drew no selected lines inside the polyline";

    const std::vector<TextLine> edit = OpenMenu("Edit");
    desktop.Key("Escape");
    EXPECT_TRUE(FindText(edit, "Hatch")) << "the Edit menu reads: " << JoinText(edit);
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the hatch undone",
        [&](const QImage& s) { return CountOtherThan(s, Inside(outline), background) < kEmptyPixels; },
        seconds(10)))
        << "one Undo left hatch lines";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    ASSERT_TRUE(WaitForScreen(
        "the hatch redone",
        [&](const QImage& s) { return CountOtherThan(s, Inside(outline), background) > kHatchedPixels; },
        seconds(10)));

    // Dragging the polyline by its edge moves it, and its hatch follows. Nothing is selected first, so
    // that the click takes the outline between the ends of the hatch lines.
    const QPoint empty(Area().left() + 20, Area().bottom() - 20);
    desktop.Click(empty.x(), empty.y());
    ASSERT_TRUE(WaitForScreen(
        "nothing selected", [&](const QImage& s) { return CountColour(s, outline, kRed) == 0; },
        seconds(10)));
    const QPoint by(120, 90);
    const QPoint from = ClearOfHatch(Look("hatched again"), outline, background);
    desktop.Click(from.x(), from.y());
    ASSERT_TRUE(WaitForScreen(
        "the polyline selected again",
        [&](const QImage& s) {
            return CountColour(s, outline, kBlue) < 100 && CountColour(s, outline, kRed) > 200;
        },
        seconds(10)));
    desktop.MoveTo(from.x(), from.y());
    desktop.Press();
    desktop.Glide(from.x() + by.x(), from.y() + by.y(), 12);
    desktop.Release();
    const QRect moved = outline.translated(by);
    const QRect left(outline.left(), outline.top(), by.x() - 10, outline.height());
    EXPECT_TRUE(WaitForScreen(
        "the hatch moved with its polyline",
        [&](const QImage& s) {
            return CountOtherThan(s, Inside(moved), background) > kHatchedPixels &&
                   CountOtherThan(s, Inside(left), background) < kEmptyPixels;
        },
        seconds(10)))
        << "the hatch lines did not follow the moved polyline";

    // Nothing selected: the palette sets the default pattern, and Hatch Selection uses it.
    desktop.Click(empty.x(), empty.y());
    EXPECT_TRUE(WaitForWindow("Default Pattern", &palette))
        << "the palette's title did not follow the selection";
    ASSERT_TRUE(ClickWord(palette, "Default"));
    const std::string prefs = UserSettingsFolder() + "/MvPrefs.ini";
    EXPECT_TRUE(
        WaitUntil([&] { return ReadAll(prefs).find("[DefPenHatch]") != std::string::npos; }, seconds(10)))
        << "the default pattern was not written to " << prefs;
    EXPECT_NE(ReadAll(prefs).find("Name=ISOSteel"), std::string::npos) << ReadAll(prefs);

    const std::string saved = FilesFolder() + "/hatched.mvu";
    ASSERT_TRUE(SaveAs(saved));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    QImage reopened;
    ASSERT_TRUE(WaitForScreen(
        "the reopened hatch",
        [&](const QImage& s) {
            const QRect box = OutlineBox(s);
            return box.width() > 60 && CountOtherThan(s, Inside(box), background) > kHatchedPixels;
        },
        seconds(15), &reopened))
        << "the reopened drawing shows no hatch";

    // The default pattern hatches the selected polyline a second time from the menu.
    const QRect again = OutlineBox(reopened);
    ASSERT_TRUE(again.isValid());
    // A fence round the outline takes it with its hatch; Hatch Selection leaves the hatch as it is and
    // hatches the outline anew.
    desktop.MoveTo(again.left() - 20, again.top() - 20);
    desktop.Press();
    desktop.Glide(again.right() + 20, again.bottom() + 20, 12);
    desktop.Release();
    ASSERT_TRUE(WaitForScreen(
        "the reopened polyline selected", [&](const QImage& s) { return CountColour(s, again, kRed) > 200; },
        seconds(10)));
    ASSERT_TRUE(ChooseMenuItem("Attributes", "Hatch Selection"));
    EXPECT_TRUE(WaitForScreen(
        "a second hatch from the default pattern",
        [&](const QImage& s) { return CountColour(s, Inside(again), kRed) > kHatchedPixels; }, seconds(10)))
        << "Hatch Selection drew no new hatch";
}
