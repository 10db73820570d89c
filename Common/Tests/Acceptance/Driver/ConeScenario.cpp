// Picking the cone tool and making a cone by clicks, as a user does.
#include "Acceptance/Driver/ConeScenario.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Acceptance {

namespace {

// What the prompt bar names each mode by: its sub-tool's tip.
const char* const kModeNames[] = {"Cone by base centre", "Cone by base and top centres", "Cone in a box"};

} // namespace

bool ConeScenario::StartCone(ConeMode mode) {
    // A scenario whose program runs already (one that set a preference first) makes its cone there: a
    // second program started on the same screen would stand over the first and take the clicks.
    const bool running = Program() > 0 && Running(Program());
    if (!running && !StartAndWait())
        return false;
    if (!FindDrawingArea())
        return false;
    // The Solid Primitives cell shows the image of the flyout's current cell: the sphere at first.
    if (!PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT", "CONEUIO_2PT", "CONEUIO_1PT"}, "CONEUIO_3PT"))
        return false;
    std::string read;
    if (!WaitUntil(
            [&] {
                read = JoinWords(ReadPromptBar());
                return Reads(read, "Cone");
            },
            seconds(10))) {
        Note("the cone tool did not name itself on the prompt bar, which reads: " + read);
        return false;
    }
    return ChooseConeMode(mode);
}

bool ConeScenario::ChooseConeMode(ConeMode mode) {
    std::vector<QPoint> cells;
    // The sub-tool bar of a loaded program may be mapped a while before it is painted.
    WaitUntil(
        [&] {
            cells = SubToolCells();
            return cells.size() == 3;
        },
        seconds(10));
    if (cells.size() != 3) {
        Note("the sub-tool bar shows " + std::to_string(cells.size()) + " cells, not the cone's three");
        return false;
    }
    desktop.Click(cells[size_t(mode)].x(), cells[size_t(mode)].y());
    std::string read;
    if (!WaitUntil(
            [&] {
                read = JoinWords(ReadPromptBar());
                return Reads(read, kModeNames[int(mode)]);
            },
            seconds(10))) {
        Note(std::string("the prompt bar does not name the mode \"") + kModeNames[int(mode)] +
             "\"; it reads: " + read);
        return false;
    }
    return true;
}

bool ConeScenario::ClickCone(ConeMode mode) {
    const QPoint centre = area.center();
    std::vector<QPoint> clicks;
    switch (mode) {
    case ConeMode::OnePoint:
        clicks = {centre};
        break;
    case ConeMode::TwoPoints:
        clicks = {centre - QPoint(120, 0), centre + QPoint(120, 0)};
        break;
    case ConeMode::InABox:
        clicks = {centre - QPoint(120, 120), centre + QPoint(120, 120), centre + QPoint(120, 0)};
        break;
    }
    for (size_t i = 0; i < clicks.size(); ++i) {
        const QPoint& click = clicks[i];
        // In a box, the tool throws away the input it has not read as it moves on to the opposite corner
        // and to the height: each of those is clicked once the prompt asks for it, as a user waits for it.
        if (mode == ConeMode::InABox && i > 0) {
            if (!WaitForPrompt(i == 1 ? "opposite corner" : "pick the height"))
                return false;
        }
        desktop.Glide(click.x(), click.y());
        desktop.Click(click.x(), click.y());
    }
    // The frame's title marks the drawing changed once the cone is in it.
    if (!WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(10))) {
        Note("the drawing was not marked changed after the cone's clicks");
        return false;
    }
    return true;
}

int ConeScenario::MakeShadedCone() {
    int pixels = 0;
    // Making and shading the cone takes the program many seconds on a loaded two-core machine; a met wait
    // ends at once.
    if (!StartCone(ConeMode::InABox) || !ClickCone(ConeMode::InABox) ||
        !WaitForCone(
            "cone made", [](int n) { return n >= 3000; }, &pixels, seconds(30))) {
        Note("no shaded cone of thousands of pixels; it shows as " + std::to_string(pixels));
        return 0;
    }
    return pixels;
}

bool ConeScenario::DrawTypedLineAndCircle() {
    if (!PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND") ||
        !WaitForPrompt("start point") || !TypeIntoField("X:", "2", "Tab") || !TypeIntoField("Y:", "1"))
        return false;
    const int cx = area.left() + area.width() / 4, cy = area.top() + area.height() * 3 / 4;
    const int r = area.height() / 10;
    if (!PickFromFlyout({"CIRCLE_1", "CIRCLE_3"}, "CIRCLE_1") || !WaitForPrompt("centre"))
        return false;
    desktop.Glide(cx, cy);
    desktop.Click(cx, cy);
    if (!WaitForPrompt("point"))
        return false;
    desktop.Glide(cx + r, cy);
    desktop.Click(cx + r, cy);
    if (!ClickToolBarIcon("SELECT_TOOL") || !WaitForPrompt("Select"))
        return false;
    desktop.Glide(cx - r, cy);
    desktop.Click(cx - r, cy);
    if (!WaitForPrompt("Diameter")) {
        Note("the click did not pick the circle");
        return false;
    }
    return TypeIntoField("Diameter:", "3") && ClickToolBarIcon("SELECT_TOOL");
}

bool ConeScenario::CurvesBox(const std::vector<Curve>& curves, int kind, double low[3], double high[3]) {
    bool found = false;
    for (int k = 0; k < 3; ++k)
        low[k] = 1e30, high[k] = -1e30;
    for (const Curve& curve : curves)
        if (kind < 0 || curve.kind == kind)
            for (const auto& p : curve.points) {
                found = true;
                for (int k = 0; k < 3; ++k)
                    low[k] = std::min(low[k], p[k]), high[k] = std::max(high[k], p[k]);
            }
    return found;
}

bool ConeScenario::ClickSlab(const std::vector<QPoint>& corners) {
    if (!PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT"}, "SOLID_SLAB") ||
        !WaitForPrompt("Pick the corners of the slab's outline"))
        return false;
    for (const QPoint& p : corners) {
        desktop.Glide(p.x(), p.y());
        desktop.Click(p.x(), p.y());
    }
    desktop.Key("Return");
    return true;
}

bool ConeScenario::DoubleClickForObjectInfo(const QPoint& at, TopWindow* dialog) {
    if (!ClickToolBarIcon("SELECT_TOOL") || !WaitForPrompt("Select entities"))
        return false;
    // A selected entity shows red: the click on nothing has been taken once the red goes (within a
    // moment; an entity that was not selected changes nothing), and only then does the double click
    // start, so that the two cannot make one double click together.
    const int selectedRed = CountColour(desktop.Grab(), area, kRed);
    const QPoint empty(area.left() + area.width() * 8 / 10, area.top() + area.height() * 9 / 10);
    desktop.Glide(empty.x(), empty.y());
    desktop.Click(empty.x(), empty.y());
    // Nothing selected, the red stays: the wait is short, and a double click lost to a late selection
    // is given again below.
    WaitUntil([&] { return CountColour(desktop.Grab(), area, kRed) < selectedRed - 20; }, seconds(1));
    desktop.Glide(at.x(), at.y());
    // A double click whose first press went to selecting may be lost while the selection is shown: the
    // user clicks again, on the entity now selected.
    for (int attempt = 0; attempt < 2; ++attempt) {
        desktop.DoubleClick(at.x(), at.y());
        if (WaitForWindow("Object Info", dialog, seconds(10)))
            return true;
    }
    Note("a double click opened no Object Info");
    return false;
}

bool ConeScenario::FindDrawingArea() {
    TopWindow frame;
    if (!WaitForFrame(&frame))
        return false;
    area = DrawingArea(frame);
    return true;
}

int ConeScenario::ConePixels(const QImage& screen) const {
    // The drawing's background is what fills the window's corner, far from the cone in its middle.
    const QRgb background = CommonColour(screen, QRect(area.topLeft(), QSize(80, 80)));
    return CountOtherThan(screen, area, background, 8);
}

int ConeScenario::ExpectConeInBothDisplayModes() {
    int shaded = 0, wireframe = 0, again = 0;
    EXPECT_TRUE(WaitForCone(
        "shaded cone", [](int n) { return n >= 3000; }, &shaded))
        << "the shaded cone shows as " << shaded << " pixels in the drawing window";
    if (!ChooseDisplayMode("PROMPT_WIREFRAME")) {
        ADD_FAILURE() << "no wireframe display mode to choose";
        return shaded;
    }
    EXPECT_TRUE(WaitForCone(
        "wireframe cone", [&](int n) { return n >= 150 && n < shaded / 2; }, &wireframe))
        << "the wireframe cone's outline shows as " << wireframe << " pixels, the shaded cone as " << shaded;
    EXPECT_TRUE(ChooseDisplayMode("PROMPT_SHADED"));
    EXPECT_TRUE(WaitForCone(
        "shaded again", [](int n) { return n >= 3000; }, &again))
        << "back in the shaded display mode the cone shows as " << again << " pixels";
    return shaded;
}

void ConeScenario::ExpectTypedValueChangesCone(const std::string& label, const std::string& text) {
    const QImage before = Look("before typing " + text + " into " + label);
    ASSERT_TRUE(TypeIntoField(label, text));
    int changed = 0, cone = 0;
    const bool changes = WaitForScreen(
        "after typing " + text + " into " + label,
        [&](const QImage& screen) {
            changed = CountChanged(before, screen, area, 40);
            cone = ConePixels(screen);
            return changed >= 1000 && cone >= 3000;
        },
        seconds(10));
    EXPECT_TRUE(changes) << "typing " << text << " into " << label << " changed " << changed
                         << " pixels of the drawing window, which shows " << cone << " pixels of cone";
}

bool ConeScenario::StartWithRedSolid(const std::string& drawing, QImage* still, int least) {
    if (!StartAndWait({drawing}) || !FindDrawingArea())
        return false;
    const bool shown = WaitForScreen(
        "solid shown",
        [&](const QImage& screen) {
            const QRect box = BoxOfReds(screen, Area());
            return box.width() > least && box.height() > least;
        },
        seconds(10));
    return shown && WaitForStillCone("solid settled", still);
}

bool ConeScenario::RedSolidShaded(const QImage& picture) const {
    int count = 0;
    const QRect box = BoxOfReds(picture, area, 15, &count);
    return count > 0 && count >= box.width() * box.height() / 6;
}

bool ConeScenario::TypeOnSolid(const QPoint& at, const std::string& field, const std::string& text,
                               const QImage& still) {
    desktop.Glide(at.x(), at.y());
    desktop.Click(at.x(), at.y());
    if (!WaitForPrompt(field) || !TypeIntoField(field, text))
        return false;
    int changed = 0;
    const bool done = WaitForScreen(
        "typed " + text,
        [&](const QImage& screen) {
            changed = ConeShapeChanged(still, screen);
            return changed > 2000;
        },
        seconds(10));
    if (!done)
        Note(std::to_string(changed) + " pixels changed");
    return done;
}

bool ConeScenario::WaitForUndoOffered(const std::string& item) {
    std::vector<TextLine> items;
    const bool offered = WaitUntil(
        [&] {
            items = OpenMenu("Edit");
            desktop.Key("Escape");
            return FindText(items, item);
        },
        seconds(10), milliseconds(200));
    if (!offered)
        Note("the Edit menu does not offer \"" + item + "\"; it read:\n" + JoinText(items));
    return offered;
}

bool ConeScenario::UndoConeChange(const QImage& still) {
    if (!WaitForUndoOffered("Undo Change Cone") || !ChooseMenuItem("Edit", "Undo Change Cone"))
        return false;
    const bool undone = WaitForScreen(
        "the change undone", [&](const QImage& screen) { return ConeShapeChanged(still, screen) < 500; },
        seconds(10));
    if (!undone)
        Note("after Undo " + std::to_string(ConeShapeChanged(still, Look("undone"))) +
             " pixels differ from the first picture");
    return undone;
}

bool ConeScenario::WaitForStillCone(const std::string& label, QImage* still, milliseconds timeout) {
    QImage previous = desktop.Grab();
    return WaitForScreen(
        label,
        [&](const QImage& screen) {
            const bool same = ConeShapeChanged(previous, screen) == 0;
            previous = screen;
            return same;
        },
        timeout, still);
}

bool ConeScenario::TypeConeHeightOnRedSolid(const QImage& still, const std::string& height) {
    const QPoint middle = BoxOfReds(still, Area()).center();
    desktop.Glide(middle.x(), middle.y());
    desktop.Click(middle.x(), middle.y());
    return WaitForPrompt("Height:") && TypeIntoField("Height:", height);
}

bool ConeScenario::ExitProgram() {
    if (!ChooseMenuItem("File", "Exit"))
        return false;
    int exitCode = -1;
    if (!WaitForExit(Program(), seconds(15), &exitCode)) {
        ADD_FAILURE() << "the program still runs after File > Exit";
        return false;
    }
    EXPECT_EQ(exitCode, 0);
    return exitCode == 0;
}

bool ConeScenario::ClickCircleOfDiameter(const QPoint& centre, const std::string& diameter) {
    if (!PickFromFlyout({"CIRCLE_1"}, "CIRCLE_1") || !WaitForPrompt("centre"))
        return false;
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    if (!WaitForPrompt("point on the circle"))
        return false;
    desktop.Glide(centre.x() + 60, centre.y());
    desktop.Click(centre.x() + 60, centre.y());
    return WaitForPrompt("Diameter") && TypeIntoField("Diameter:", diameter);
}

int ConeScenario::ConeShapeChanged(const QImage& before, const QImage& after) const {
    const QRgb backgroundBefore = CommonColour(before, QRect(area.topLeft(), QSize(80, 80)));
    const QRgb backgroundAfter = CommonColour(after, QRect(area.topLeft(), QSize(80, 80)));
    auto isCone = [](const QImage& image, QPoint at, QRgb background) {
        const QRgb pixel = image.pixel(at - image.offset());
        return std::abs(qRed(pixel) - qRed(background)) > 8 ||
               std::abs(qGreen(pixel) - qGreen(background)) > 8 ||
               std::abs(qBlue(pixel) - qBlue(background)) > 8;
    };
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            changed += isCone(before, QPoint(x, y), backgroundBefore) !=
                       isCone(after, QPoint(x, y), backgroundAfter);
    return changed;
}

bool ConeScenario::ChooseDisplayMode(const std::string& icon) {
    if (!ClickToolBarIcon(icon)) {
        Note("no display-mode cell " + icon + " on the tool bar");
        return false;
    }
    return true;
}

std::vector<TextLine> ConeScenario::RightClickMenu(const QPoint& at, QRect* frame) {
    const std::set<unsigned long> before = WindowIds();
    const QImage under = desktop.Grab();
    desktop.MoveTo(at.x(), at.y());
    desktop.Click(at.x(), at.y(), RightButton);
    TopWindow menu;
    if (!WaitForNewWindow(before, &menu, seconds(10))) {
        Note("no menu opened at the right click");
        return {};
    }
    QImage shown;
    WaitUntilPainted(menu.frame, under, &shown);
    Keep("menu at the right click", desktop.Grab());
    *frame = menu.frame;
    // A small box that opens mostly over the same grey may never count as covering what lay under it:
    // then its words tell that it is painted.
    std::vector<TextLine> lines = ReadText(shown, menu.frame);
    if (lines.empty())
        lines = ReadWindowText(menu);
    return lines;
}

namespace {

// The number right of the readout's axis letter, NaN when none reads.
double ReadoutNumberRightOf(const QImage& screen, const QRect& letter) {
    double value = std::nan("");
    if (!letter.isValid() || letter.width() > 20 ||
        !ReadNumber(screen, QRect(letter.right() + 6, letter.top() - 4, 80, letter.height() + 8), &value))
        return std::nan("");
    return value;
}

} // namespace

bool ConeScenario::ReadCursorPosition(QPoint at, double* x, double* y) {
    desktop.Glide(at.x(), at.y());
    const QRect band(Area().left() + 500, 15, 800, 80);
    double lastX = std::nan(""), lastY = std::nan("");
    const bool steady = WaitUntil(
        [&] {
            const QImage screen = desktop.Grab();
            // The readout's axis letters are drawn in the axes' colours, X red above Y green.
            const QRect xBox = BoxOfColour(screen, band, kRed, 80);
            const QRect yBox = BoxOfColour(
                screen, QRect(xBox.left() - 3, xBox.bottom() + 2, xBox.width() + 6, 30), qRgb(0, 160, 0), 80);
            const double nowX = ReadoutNumberRightOf(screen, xBox), nowY = ReadoutNumberRightOf(screen, yBox);
            const bool same = nowX == lastX && nowY == lastY;
            lastX = nowX, lastY = nowY;
            return same && !std::isnan(nowX) && !std::isnan(nowY);
        },
        seconds(10));
    if (!steady)
        Note("the cursor readout reads X " + std::to_string(lastX) + ", Y " + std::to_string(lastY));
    *x = lastX;
    *y = lastY;
    return steady;
}

} // namespace Acceptance
