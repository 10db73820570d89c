// The cylinder, torus, prism, pyramid and ellipsoid from the Solid Primitives flyout: each starts in its own
// remembered mode, its first sub-tool makes a shaded solid of the default size by one click in the drawing
// window, Undo takes just that solid away and Redo brings it back. The five saved, closed and opened again
// show alike.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

using namespace Acceptance;

namespace {

struct Primitive {
    const char* flyoutIcon;
    const char* startMode;    // the sub-tool the command starts in
    const char* oneClickMode; // its first sub-tool
    const char* oneClickIcon; // which the main palette's cell shows once it is used
    double x, y;              // where in the drawing window, as fractions of its size
};

const Primitive kPrimitives[] = {
    {"CYLINDERUIO_2PT", "Cylinder by base and top centres", "Cylinder by base centre", "CYLINDERUIO_1PT", 0.2,
     0.3},
    {"TORUSUIO_2PT", "Torus by centre and radius", "Torus by centre", "TORUSUIO_1PT", 0.5, 0.3},
    {"PRISM_3PT", "Prism in a box", "Prism by base centre", "PRISM_1PT", 0.8, 0.3},
    {"PYRAMID_3PT", "Pyramid in a box", "Pyramid by base centre", "PYRAMID_1PT", 0.3, 0.75},
    {"ELLIPSOID_1PT", "Ellipsoid by centre", "Ellipsoid by centre", "ELLIPSOID_1PT", 0.7, 0.75},
};

} // namespace

TEST_F(ConeScenario, PrimitivesOneClick) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());

    // The work plane's axes are on the screen before any solid.
    int before = 0;
    ASSERT_TRUE(WaitForCone(
        "empty drawing", [](int) { return true; }, &before));
    // The main palette's cell shows the primitive sub-tool used last; looking for that one alone keeps
    // a like icon elsewhere on the tool bar from being taken for it.
    std::vector<std::string> cellIcons = {"SPHERE_1PT", "CONEUIO_3PT"};
    int smallest = 0; // the fewest pixels any one solid added

    for (const Primitive& p : kPrimitives) {
        SCOPED_TRACE(p.oneClickMode);
        ASSERT_TRUE(PickFromFlyout(cellIcons, p.flyoutIcon));
        cellIcons = {p.oneClickIcon};
        ASSERT_TRUE(WaitForPrompt(p.startMode)) << "the tool did not start in its remembered mode";
        std::vector<QPoint> cells;
        WaitUntil(
            [&] {
                cells = SubToolCells();
                return cells.size() == 3;
            },
            seconds(5));
        ASSERT_EQ(cells.size(), 3u) << "the tool's three sub-tools";
        desktop.Click(cells[0].x(), cells[0].y());
        ASSERT_TRUE(WaitForPrompt(p.oneClickMode));

        // Apart from the earlier clicks, and not so soon that two would make a double click.
        desktop.WaitOutDoubleClick();
        const QPoint at(Area().left() + int(Area().width() * p.x), Area().top() + int(Area().height() * p.y));
        desktop.Glide(at.x(), at.y());
        desktop.Click(at.x(), at.y());
        int made = 0;
        ASSERT_TRUE(WaitForCone(
            "solid made", [&](int n) { return n >= before + 500; }, &made))
            << "the shaded solid adds " << made - before << " pixels";
        // Let the last of the shading land before the count that Redo must match.
        QImage still;
        ASSERT_TRUE(WaitForStillCone("solid still", &still));
        made = ConePixels(still);

        int now = 0;
        ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
        EXPECT_TRUE(WaitForCone(
            "solid undone", [&](int n) { return n <= before + 20 && n >= before - 20; }, &now))
            << "after Undo " << now << " pixels show, before the solid " << before;
        ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
        EXPECT_TRUE(WaitForCone(
            "solid redone",
            [&](int n) { return n > made - (made - before) / 5 && n < made + (made - before) / 5; }, &now))
            << "after Redo " << now << " pixels show, made " << made << ", before it " << before;
        smallest = smallest == 0 ? made - before : std::min(smallest, made - before);
        before = made;
    }
    ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(10)))
        << "the drawing is not marked changed";

    const std::string path = FilesFolder() + "/primitives.mvu";
    ASSERT_TRUE(SaveAs(path));
    EXPECT_GT(QFileInfo(QString::fromStdString(path)).size(), 100);
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";

    ASSERT_TRUE(StartAndWait({path}));
    ASSERT_TRUE(FindDrawingArea());
    int now = 0;
    EXPECT_TRUE(WaitForCone(
        "reopened", [&](int n) { return std::abs(n - before) < smallest / 2; }, &now))
        << "the reopened drawing shows " << now << " pixels, the saved one showed " << before
        << "; the smallest solid showed as " << smallest;
}
