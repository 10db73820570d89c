// The right-click menus on a drawing of an orange circle and a magenta half circle: a right click on
// the circle offers its diameter and circumference, on the half circle its radius, angles and length;
// a dismissed menu changes nothing; the circle's Colour sub-menu turns it sky blue, which Undo takes back
// and Redo brings again; a right click on empty space hides the curves from its Hide sub-menu, which
// Undo shows again; the sky-blue circle is still sky blue once the drawing is saved and opened again.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

constexpr QRgb kSkyBlue = qRgb(40, 140, 240);

} // namespace

class ContextMenuScenario : public ConeScenario {
protected:
    bool Shows(const std::vector<TextLine>& items, const std::vector<std::string>& words) {
        for (const std::string& w : words)
            if (!FindText(items, w)) {
                Note("the menu did not show \"" + w + "\"; it read:\n" + JoinText(items));
                return false;
            }
        return true;
    }
    bool WaitForColours(const std::string& label, const QRect& region, QRgb present, QRgb absent) {
        return WaitForScreen(
            label,
            [&](const QImage& s) {
                return CountColour(s, region, present) > 40 && CountColour(s, region, absent) < 5;
            },
            seconds(10));
    }
};

TEST_F(ContextMenuScenario, EntityContextMenu) {
    const std::string drawing = FilesFolder() + "/curves.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/CircleArc.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    // The drawing opens in the view it was saved with; Zoom to Fit brings both curves into the window.
    ASSERT_TRUE(ChooseMenuItem("View", "Zoom to Fit"));
    QImage screen;
    ASSERT_TRUE(WaitForScreen(
        "the curves shown",
        [&](const QImage& s) {
            return CountColour(s, Area(), kOrange) > 100 && CountColour(s, Area(), kMagenta) > 50;
        },
        seconds(15), &screen));
    const QRect circle = BoxOfColour(screen, Area(), kOrange).adjusted(-6, -6, 6, 6);
    const QRect arc = BoxOfColour(screen, Area(), kMagenta).adjusted(-6, -6, 6, 6);
    ASSERT_TRUE(circle.isValid() && arc.isValid());
    // The circle's right side: its left one may lie under the tool bar.
    const QPoint onCircle(circle.right() - 7, circle.center().y());
    const QPoint onArc(arc.center().x(), arc.top() + 8);

    // The circle's menu measures it; dismissed, it leaves the circle as it was.
    QRect menu;
    std::vector<TextLine> items = RightClickMenu(onCircle, &menu);
    EXPECT_TRUE(Shows(items, {"Diameter", "Circumference", "Colour", "Hide Others"}));
    EXPECT_FALSE(FindText(items, "Start Angle"));
    desktop.Key("Escape");
    EXPECT_TRUE(WaitForColours("the dismissed menu changed nothing", circle, kOrange, kSkyBlue));

    // The half circle's menu.
    items = RightClickMenu(onArc, &menu);
    EXPECT_TRUE(Shows(items, {"Radius", "Start Angle", "End Angle", "Length"}));
    EXPECT_FALSE(FindText(items, "Diameter"));
    desktop.Key("Escape");

    // Sky blue from the circle's Colour sub-menu; Undo and Redo.
    items = RightClickMenu(onCircle, &menu);
    ASSERT_TRUE(ChooseFromSubMenu(items, "Colour", "Sky Blue"));
    EXPECT_TRUE(WaitForColours("the circle sky blue", circle, kSkyBlue, kOrange));
    EXPECT_GT(CountColour(desktop.Grab(), arc, kMagenta), 40) << "the half circle kept its colour";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForColours("the colour undone", circle, kOrange, kSkyBlue));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForColours("the colour redone", circle, kSkyBlue, kOrange));

    // On empty space the drawing-area menu hides the curves; Undo shows them again.
    const QPoint empty(Area().left() + 40, Area().bottom() - 40);
    items = RightClickMenu(empty, &menu);
    EXPECT_FALSE(FindText(items, "Diameter"));
    ASSERT_TRUE(ChooseFromSubMenu(items, "Hide", "Curves"));
    EXPECT_TRUE(WaitForScreen(
        "the curves hidden",
        [&](const QImage& s) {
            return CountColour(s, circle, kSkyBlue) < 5 && CountColour(s, arc, kMagenta) < 5;
        },
        seconds(10)));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the curves shown again",
        [&](const QImage& s) {
            return CountColour(s, circle, kSkyBlue) > 40 && CountColour(s, arc, kMagenta) > 40;
        },
        seconds(10)));

    // Saved, closed and opened again, the circle is sky blue.
    const std::string saved = FilesFolder() + "/blue.mvu";
    ASSERT_TRUE(SaveAs(saved));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForScreen(
        "reopened",
        [&](const QImage& s) {
            return CountColour(s, Area(), kSkyBlue) > 40 && CountColour(s, Area(), kOrange) < 5 &&
                   CountColour(s, Area(), kMagenta) > 40;
        },
        seconds(15)));
}
