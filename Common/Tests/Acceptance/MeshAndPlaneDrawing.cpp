// A drawing holding a mesh and two reference planes, opened with File > Open: the mesh shows as its grid
// of quads and each plane as its small square symbol with the normal's arrow, 20 pixels across and a
// 10-pixel arrow whatever the zoom. Opening the same drawing with a facet that names a missing point
// shows one message and leaves the open drawing as it was.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cstdlib>

using namespace Acceptance;

namespace {

const QRgb kFacing = qRgb(255, 128, 0); // the plane whose normal points at the viewer
const QRgb kAlongX = qRgb(255, 0, 255); // the plane whose normal points to the right

struct Sizes {
    QRect mesh, facing, alongX;
};

// The shaded mesh: its green lit by the view's lights, so judged by its hue, not one colour. The axis
// icon's green line lies inside it, at its corner on the origin.
QRect GreenBox(const QImage& screen, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = screen.pixel(x, y);
            if (qGreen(p) > qRed(p) + 80 && qGreen(p) > qBlue(p) + 80)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

Sizes Measure(const QImage& screen, const QRect& area) {
    return Sizes{GreenBox(screen, area), BoxOfColour(screen, area, kFacing),
                 BoxOfColour(screen, area, kAlongX)};
}

std::string Describe(const QRect& box) {
    return std::to_string(box.width()) + " x " + std::to_string(box.height()) + " pixels";
}

// Seen from the top: the facing plane is its whole square, 20 pixels each way (one more for the line's
// own width); the other shows its square edge-on, 20 pixels tall, and its arrow 10 pixels to the right.
bool SymbolsAtTheirSize(const Sizes& s) {
    auto near = [](int value, int wanted) { return std::abs(value - wanted) <= 3; };
    return near(s.facing.width(), 21) && near(s.facing.height(), 21) && near(s.alongX.height(), 21) &&
           near(s.alongX.width(), 11);
}

bool ZoomedTwice(const QRect& before, const QRect& after) {
    return std::abs(after.width() - 2 * before.width()) < 8 &&
           std::abs(after.height() - 2 * before.height()) < 8;
}

} // namespace

TEST_F(ConeScenario, MeshAndPlaneDrawing) {
    const std::string drawing = FilesFolder() + "/meshplane.mvu";
    const std::string damaged = FilesFolder() + "/badfacet.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/MeshPlane.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/MeshBadFacet.mvu", QString::fromStdString(damaged)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));

    Sizes first;
    QImage opened;
    EXPECT_TRUE(WaitForScreen(
        "the drawing opened",
        [&](const QImage& screen) {
            first = Measure(screen, Area());
            return first.mesh.width() > 100 && SymbolsAtTheirSize(first);
        },
        seconds(15), &opened))
        << "the mesh shows " << Describe(first.mesh) << ", the facing plane " << Describe(first.facing)
        << ", the plane along x " << Describe(first.alongX);

    // A click of the zoom tool on the mesh: the mesh doubles, the symbols keep their size.
    ASSERT_TRUE(PickFromFlyout({"VIEW_ZOOM_UP", "VIEW_ZOOM_DOWN"}, "VIEW_ZOOM_UP"));
    const QPoint middle = first.mesh.center();
    desktop.Click(middle.x(), middle.y());
    Sizes second;
    EXPECT_TRUE(WaitForScreen(
        "zoomed in",
        [&](const QImage& screen) {
            second = Measure(screen, Area());
            return ZoomedTwice(first.mesh, second.mesh) && SymbolsAtTheirSize(second);
        },
        seconds(10)))
        << "after zooming in the mesh shows " << Describe(second.mesh) << " (before " << Describe(first.mesh)
        << "), the facing plane " << Describe(second.facing) << ", the plane along x "
        << Describe(second.alongX);
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));

    // The damaged copy: one box, and the drawing stays as it is shown.
    const QImage before = Look("before the damaged drawing");
    const std::set<unsigned long> windows = WindowIds();
    ASSERT_TRUE(OpenFile(damaged));
    TopWindow box;
    const bool shown = WaitForOpenMessage(windows, &box);
    ASSERT_TRUE(shown) << "opening the drawing with a bad facet gave no message";
    const std::vector<TextLine> message = ReadWindowText(box);
    Note("the bad facet gave \"" + box.title + "\":\n" + JoinText(message));
    EXPECT_FALSE(message.empty()) << "the box says nothing";
    EXPECT_TRUE(DismissBox(box));
    TopWindow another;
    EXPECT_FALSE(WaitForNewWindow(windows, &another, seconds(1)))
        << "a second box \"" << another.title << "\"";
    EXPECT_TRUE(WaitForWindow("[meshplane.mvu", nullptr, seconds(2)))
        << "the frame no longer shows the drawing";
    Sizes after;
    EXPECT_TRUE(WaitForScreen(
        "after the damaged drawing",
        [&](const QImage& screen) {
            after = Measure(screen, Area());
            const Sizes was = Measure(before, Area());
            // The file's view is not taken either: the mesh keeps its size on the screen.
            return std::abs(after.mesh.width() - was.mesh.width()) * 20 < was.mesh.width() &&
                   std::abs(after.mesh.height() - was.mesh.height()) * 20 < was.mesh.height() &&
                   after.facing.size() == was.facing.size() && after.alongX.size() == was.alongX.size();
        },
        seconds(5)))
        << "the mesh now shows " << Describe(after.mesh) << ", the planes " << Describe(after.facing)
        << " and " << Describe(after.alongX);
    ASSERT_TRUE(Running(Program()));
}
