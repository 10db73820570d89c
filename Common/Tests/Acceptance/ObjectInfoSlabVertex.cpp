// A slab made with the slab command on a rectangle of four clicked corners is double-clicked with the
// Select tool: Object Info's Parameters tab lists its vertices with the caption "Vertex 1 / 4" and a
// diamond stands at the first corner in the drawing window, at no other corner. The third row, chosen
// with the arrow keys, shows the opposite corner (caption "Vertex 3 / 4"). The first corner's X moved
// 1 outward and applied moves the profile's first and closing point: the saved slab holds the volume of
// the trapezoid, V (1 + 1 / 2w) for a rectangle w wide (with the closing point left behind, the volume
// would stay V). Edit > Undo gives the rectangle and V back, Edit > Redo the trapezoid, which a saved
// and reopened drawing keeps.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

class SlabVertexScenario : public ConeScenario {
protected:
    // The volume of the drawing's one slab, saved to the path.
    bool SavedSlabVolume(const std::string& path, double* volume) {
        std::vector<SolidVolume> solids;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            return false;
        for (const SolidVolume& solid : solids)
            if (solid.subtype == 110) {
                *volume = solid.volume;
                return true;
            }
        Note(path + " holds no slab");
        return false;
    }
    // The field beside the label read until it reads (a one-letter label may take a second look).
    bool ReadField(const TopWindow& dialog, const std::string& label, double* value) {
        return WaitUntil([&] { return ReadBesideLabel(dialog, label, value); }, seconds(5));
    }
    // Pixels near the point that the diamond's inverting fill gave the background's opposite colour.
    int DiamondPixels(const QImage& screen, const QPoint& at, QRgb background) const {
        const QRgb inverse = qRgb(255 - qRed(background), 255 - qGreen(background), 255 - qBlue(background));
        return CountColour(screen, QRect(at.x() - 5, at.y() - 5, 11, 11), inverse, 40);
    }
};

TEST_F(SlabVertexScenario, ObjectInfoSlabVertex) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    int before = 0;
    ASSERT_TRUE(WaitForCone(
        "empty drawing", [](int) { return true; }, &before));
    const QRgb background = CommonColour(Look("empty"), Area());
    const QRect area = Area();
    const std::vector<QPoint> corners = {
        {area.left() + area.width() * 3 / 10, area.top() + area.height() * 3 / 10},
        {area.left() + area.width() * 6 / 10, area.top() + area.height() * 3 / 10},
        {area.left() + area.width() * 6 / 10, area.top() + area.height() * 6 / 10},
        {area.left() + area.width() * 3 / 10, area.top() + area.height() * 6 / 10},
    };
    ASSERT_TRUE(ClickSlab(corners));
    int shown = 0;
    ASSERT_TRUE(WaitForCone(
        "slab shown", [&](int n) { return n > before + 5000; }, &shown))
        << shown << " pixels, " << before << " before";
    double made = 0;
    ASSERT_TRUE(SavedSlabVolume(FilesFolder() + "/made.mvu", &made));

    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo((corners[0] + corners[2]) / 2, &dialog));
    ASSERT_TRUE(WaitForRowCounter(dialog, "Vertex", 1, 4));
    QImage marked;
    EXPECT_TRUE(WaitForScreen(
        "diamond at the first corner",
        [&](const QImage& screen) { return DiamondPixels(screen, corners[0], background) >= 8; }, seconds(10),
        &marked))
        << DiamondPixels(marked, corners[0], background) << " inverted pixels at the first corner";
    for (int i = 1; i < 4; ++i)
        EXPECT_LT(DiamondPixels(marked, corners[i], background), 3) << "a diamond at corner " << i + 1;

    double x0 = 0;
    ASSERT_TRUE(ReadField(dialog, "X", &x0));
    // From the Z field the Tab key goes on to the list, whose arrow keys choose the rows.
    ASSERT_TRUE(ClickBesideLabel(dialog, "Z"));
    desktop.Key("Tab");
    desktop.Key("Down");
    desktop.Key("Down");
    ASSERT_TRUE(WaitForRowCounter(dialog, "Vertex", 3, 4));
    double x2 = 0;
    ASSERT_TRUE(ReadField(dialog, "X", &x2));
    const double width = std::fabs(x2 - x0);
    ASSERT_GT(width, 0.1) << "corners at x " << x0 << " and " << x2;
    desktop.Key("Up");
    desktop.Key("Up");
    ASSERT_TRUE(WaitForRowCounter(dialog, "Vertex", 1, 4));

    // The first corner is the left one: 1 to the left widens the top edge by 1.
    const double moved = std::min(x0, x2) == x0 ? x0 - 1 : x0 + 1;
    ASSERT_TRUE(TypeBesideLabel(dialog, "X", std::to_string(moved)));
    ClickObjectInfoApply(dialog);
    double shownX = 0;
    EXPECT_TRUE(
        WaitUntil([&] { return ReadBesideLabel(dialog, "X", &shownX) && std::fabs(shownX - moved) < 2e-3; },
                  seconds(15)))
        << "X of the first vertex reads " << shownX << " after Apply, not " << moved;
    const double expected = made * (1 + 1 / (2 * width));
    double applied = 0;
    ASSERT_TRUE(SavedSlabVolume(FilesFolder() + "/applied.mvu", &applied));
    EXPECT_NEAR(applied, expected, expected * 2e-3) << "made " << made << ", " << width << " wide";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil(
        [&] { return ReadBesideLabel(dialog, "X", &shownX) && std::fabs(shownX - x0) < 2e-3; }, seconds(15)))
        << "X of the first vertex reads " << shownX << " after Undo, not " << x0;
    double undone = 0;
    ASSERT_TRUE(SavedSlabVolume(FilesFolder() + "/undone.mvu", &undone));
    EXPECT_NEAR(undone, made, made * 1e-6);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(
        WaitUntil([&] { return ReadBesideLabel(dialog, "X", &shownX) && std::fabs(shownX - moved) < 2e-3; },
                  seconds(15)))
        << "X of the first vertex reads " << shownX << " after Redo, not " << moved;
    const std::string redonePath = FilesFolder() + "/redone.mvu";
    double redone = 0;
    ASSERT_TRUE(SavedSlabVolume(redonePath, &redone));
    EXPECT_NEAR(redone, applied, applied * 1e-6);

    ASSERT_TRUE(ExitProgram());
    ASSERT_TRUE(StartAndWait({redonePath}));
    ASSERT_TRUE(FindDrawingArea());
    int pixels = 0;
    EXPECT_TRUE(WaitForCone(
        "reopened", [](int n) { return n > 1000; }, &pixels))
        << "the reopened drawing shows " << pixels << " pixels of the slab";
    double reopened = 0;
    ASSERT_TRUE(SavedSlabVolume(FilesFolder() + "/reopened.mvu", &reopened));
    EXPECT_NEAR(reopened, applied, applied * 1e-6) << "the moved corner did not stay";
}
