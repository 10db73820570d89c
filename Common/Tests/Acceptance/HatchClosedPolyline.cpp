// A closed blue polyline is selected and Attributes > Cross Hatch opens the palette titled for the
// selection; a pattern picked in its list and Apply fill the polyline with the pattern's lines (the new
// hatch selected, in red), taken away by one Undo named after the hatching. Dragging the polyline takes
// its lines along. With nothing selected the palette's button sets the default pattern, which the user's
// preferences file then holds and Attributes > Hatch Selection uses. The saved drawing opened again
// shows the hatch.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace Acceptance;

namespace {

const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kRed = qRgb(255, 0, 0); // the selection colour
const QRgb kBlack = qRgb(0, 0, 0); // hatch lines in the default pen
// A hatched inside holds at least this many line pixels; an empty one next to none.
constexpr int kHatchedPixels = 300;
constexpr int kEmptyPixels = 40;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

class HatchScenario : public ConeScenario {
protected:
    // The inside of the outline's box, clear of its 5-pixel edges.
    static QRect Inside(const QRect& outline) { return outline.adjusted(8, 8, -8, -8); }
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
    // Clicks the word in the window; false when it is not read there.
    bool ClickWord(const TopWindow& window, const std::string& word) {
        QRect box;
        std::vector<TextLine> words;
        const bool found = WaitUntil(
            [&] {
                words = ReadText(desktop.Grab(window.frame), window.frame, true);
                return FindText(words, word, &box);
            },
            seconds(10));
        if (!found) {
            Note("\"" + word + "\" is not in the window, which reads: " + JoinText(words));
            return false;
        }
        desktop.Click(box.center().x(), box.center().y());
        return true;
    }
};

TEST_F(HatchScenario, HatchClosedPolyline) {
    const std::string drawing = FilesFolder() + "/square.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/HatchSquare.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    QImage shown;
    ASSERT_TRUE(WaitForScreen(
        "the polyline shown", [&](const QImage& s) { return CountColour(s, Area(), kBlue) > 200; },
        seconds(10), &shown));
    const QRect outline = BoxOfColour(shown, Area(), kBlue);
    ASSERT_GT(outline.width(), 60);
    ASSERT_GT(outline.height(), 40);
    ASSERT_LT(CountColour(shown, Inside(outline), kBlack), kEmptyPixels);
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
    EXPECT_TRUE(FindText(edit, "Undo Hatch")) << "the Edit menu reads: " << JoinText(edit);
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the hatch undone",
        [&](const QImage& s) {
            return CountColour(s, Inside(outline), kRed) + CountColour(s, Inside(outline), kBlack) <
                   kEmptyPixels;
        },
        seconds(10)))
        << "one Undo left hatch lines";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    ASSERT_TRUE(WaitForScreen(
        "the hatch redone",
        [&](const QImage& s) {
            return CountColour(s, Inside(outline), kRed) + CountColour(s, Inside(outline), kBlack) >
                   kHatchedPixels;
        },
        seconds(10)));

    // Dragging the polyline by its edge moves it, and its hatch follows.
    const QPoint by(120, 90);
    const QPoint from = ClearOfHatch(Look("hatched again"), outline, background);
    desktop.Click(from.x(), from.y());
    ASSERT_TRUE(WaitForScreen(
        "the polyline selected again", [&](const QImage& s) { return CountColour(s, outline, kBlue) < 100; },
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
            return CountColour(s, Inside(moved), kBlack) > kHatchedPixels &&
                   CountColour(s, Inside(left), kBlack) < kEmptyPixels;
        },
        seconds(10)))
        << "the hatch lines did not follow the moved polyline";

    // Nothing selected: the palette sets the default pattern, and Hatch Selection uses it.
    desktop.Click(Area().left() + 20, Area().bottom() - 20);
    EXPECT_TRUE(WaitForWindow("Default Pattern", &palette))
        << "the palette's title did not follow the selection";
    ASSERT_TRUE(ClickWord(palette, "Set"));
    const std::string prefs = UserSettingsFolder() + "/MvPrefs.ini";
    EXPECT_TRUE(
        WaitUntil([&] { return ReadFile(prefs).find("[DefPenHatch]") != std::string::npos; }, seconds(10)))
        << "the default pattern was not written to " << prefs;
    EXPECT_NE(ReadFile(prefs).find("Name=ISOSteel"), std::string::npos) << ReadFile(prefs);

    const std::string saved = FilesFolder() + "/hatched.mvu";
    ASSERT_TRUE(SaveAs(saved));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    QImage reopened;
    ASSERT_TRUE(WaitForScreen(
        "the reopened hatch",
        [&](const QImage& s) { return CountColour(s, Area(), kBlack) > kHatchedPixels; }, seconds(15),
        &reopened))
        << "the reopened drawing shows no hatch";
    const int before = CountColour(reopened, Area(), kBlack);

    // The default pattern hatches the selected polyline a second time from the menu.
    const QRect again = BoxOfColour(reopened, Area(), kBlue);
    ASSERT_TRUE(again.isValid());
    const QPoint edge = ClearOfHatch(reopened, again, background);
    desktop.Click(edge.x(), edge.y());
    ASSERT_TRUE(WaitForScreen(
        "the reopened polyline selected", [&](const QImage& s) { return CountColour(s, again, kRed) > 200; },
        seconds(10)));
    ASSERT_TRUE(ChooseMenuItem("Attributes", "Hatch Selection"));
    EXPECT_TRUE(WaitForScreen(
        "a second hatch from the default pattern",
        [&](const QImage& s) { return CountColour(s, Inside(again), kRed) > kHatchedPixels; }, seconds(10)))
        << "Hatch Selection drew no new hatch; black pixels before: " << before;
}
