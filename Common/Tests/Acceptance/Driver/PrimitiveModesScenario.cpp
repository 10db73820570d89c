// Building primitive solids in every mode of their tools, as a user does, and judging them on the screen
// and on disk.
#include "Acceptance/Driver/PrimitiveModesScenario.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Acceptance {

// One-click sizes in a fresh home (inches): a block of 1, a cylinder of diameter 2 and height 1, an
// ellipsoid of diameters 1, 2 and 1, a sphere of diameter 1, a torus of radii 0.5 and 0.125, a prism and a
// pyramid on a six-sided base of diameter 2, of height 1.
const PrimitiveTool kBlock{"BLOCKUIO_3PT",
                           "Block in a box",
                           {"BLOCKUIO_1PT", "BLOCKUIO_2PT", "BLOCKUIO_3PT"},
                           {"Block by base centre", "Block by base and top centres", "Block in a box"},
                           {1, 2, 3},
                           {120, 121, 122},
                           1.0};
const PrimitiveTool kCylinder{
    "CYLINDERUIO_2PT",
    "Cylinder by base and top centres",
    {"CYLINDERUIO_1PT", "CYLINDERUIO_2PT", "CYLINDERUIO_3PT"},
    {"Cylinder by base centre", "Cylinder by base and top centres", "Cylinder in a box"},
    {1, 2, 3},
    {140, 141, 142},
    kPi};
const PrimitiveTool kEllipsoid{
    "ELLIPSOID_1PT",
    "Ellipsoid by centre",
    {"ELLIPSOID_1PT", "ELLIPSOID_2PT", "ELLIPSOID_3PT"},
    {"Ellipsoid by centre", "Ellipsoid by centre and first axis", "Ellipsoid in a box"},
    {1, 2, 3},
    {163, 164, 165},
    4.0 / 3.0 * kPi * 0.5 * 1.0 * 0.5};
const PrimitiveTool kSphere{"SPHERE_1PT",
                            "Sphere by centre",
                            {"SPHERE_1PT", "SPHERE_2PT", "SPHERE_3PT"},
                            {"Sphere by centre", "Sphere by centre and a point on it", "Sphere in a square"},
                            {1, 2, 2},
                            {100, 101, 102},
                            kPi / 6};
const PrimitiveTool kTorus{"TORUSUIO_2PT",
                           "Torus by centre and radius",
                           {"TORUSUIO_1PT", "TORUSUIO_2PT", "TORUSUIO_3PT"},
                           {"Torus by centre", "Torus by centre and radius", "Torus in a box"},
                           {1, 2, 3},
                           {150, 151, 152},
                           2 * kPi* kPi * 0.5 * 0.125 * 0.125};
const PrimitiveTool kPrism{"PRISM_3PT",
                           "Prism in a box",
                           {"PRISM_1PT", "PRISM_2PT", "PRISM_3PT"},
                           {"Prism by base centre", "Prism by base and top centres", "Prism in a box"},
                           {1, 2, 3},
                           {135, 136, 137},
                           1.5 * std::sqrt(3.0)};
const PrimitiveTool kPyramid{
    "PYRAMID_3PT",
    "Pyramid in a box",
    {"PYRAMID_1PT", "PYRAMID_2PT", "PYRAMID_3PT"},
    {"Pyramid by base centre", "Pyramid by base centre and apex", "Pyramid in a box"},
    {1, 2, 3},
    {130, 131, 132},
    0.5 * std::sqrt(3.0)};

bool PrimitiveModesScenario::WaitForMode(const PrimitiveTool& tool, int mode) {
    // A mode's name may lie inside another's ("Sphere by centre"): that one must not be read.
    std::vector<std::string> longer;
    for (const char* other : tool.modes)
        if (other != tool.modes[mode] && Reads(other, tool.modes[mode]))
            longer.push_back(other);
    std::string read;
    const bool shown = WaitUntil(
        [&] {
            read = JoinWords(ReadPromptBar());
            return Reads(read, tool.modes[mode]) &&
                   std::none_of(longer.begin(), longer.end(),
                                [&](const std::string& l) { return Reads(read, l); });
        },
        seconds(10));
    if (!shown)
        Note(std::string("the prompt bar never named the mode \"") + tool.modes[mode] +
             "\"; it reads: " + read);
    return shown;
}

QRect PrimitiveModesScenario::ReadOut() {
    TopWindow frame;
    if (!desktop.FindWindow("Morvelta - [", &frame))
        return QRect();
    // Right of the prompt bar's fields.
    return QRect(frame.frame.left() + frame.frame.width() * 57 / 100, frame.frame.top() + 20, 250, 80);
}

int PrimitiveModesScenario::ClickSolid(const PrimitiveTool& tool, int mode, QPoint at, int before) {
    std::vector<QPoint> clicks;
    switch (tool.clicks[mode]) {
    case 1:
        clicks = {at};
        break;
    case 2:
        clicks = {at - QPoint(50, 50), at + QPoint(50, 50)};
        break;
    default: // two corners of the base, then the height above the second
        clicks = {at - QPoint(60, 60), at + QPoint(60, 60), at + QPoint(60, 0)};
        break;
    }
    // The program takes input in order: once the coordinate read-out shows the pointer back on a spot
    // far from every solid, the clicks before that move are dealt with and the solid is made (a preview
    // that a slow program still shows is not taken for it).
    const QPoint rest = Area().topLeft() + QPoint(30, 30);
    const QRect readOut = ReadOut();
    desktop.Glide(rest.x(), rest.y());
    // Settled: alike in several grabs in a row, so that a read-out the program has not yet brought up to
    // date is not taken for the one at rest.
    QImage atRest = desktop.Grab();
    int alike = 0;
    WaitUntil(
        [&] {
            const QImage now = desktop.Grab();
            alike = CountChanged(atRest, now, readOut, 8) == 0 ? alike + 1 : 0;
            atRest = now;
            return alike >= 5;
        },
        seconds(5));
    for (size_t i = 0; i < clicks.size(); ++i) {
        const QPoint& click = clicks[i];
        // In a box, the tool throws away the input it has not read as it moves on to the opposite corner
        // and to the height: each of those is clicked once the prompt asks for it, as a user waits for it.
        if (clicks.size() == 3 && i > 0) {
            if (!WaitForPrompt(i == 1 ? "opposite corner" : "pick the height"))
                return 0;
        }
        desktop.Glide(click.x(), click.y());
        desktop.Click(click.x(), click.y());
    }
    // The read-out leaves the resting spot's coordinates once the program has come to the clicks; then
    // it comes back to them after the move back.
    WaitUntil([&] { return CountChanged(atRest, desktop.Grab(), readOut, 8) > 0; }, seconds(3));
    desktop.Glide(rest.x(), rest.y());
    if (!WaitUntil([&] { return CountChanged(atRest, desktop.Grab(), readOut, 8) == 0; }, seconds(20))) {
        Note("the coordinate read-out did not come back to the resting spot after the clicks");
        return 0;
    }
    int made = 0;
    if (!WaitForCone(
            "solid made", [&](int n) { return n >= before + 500; }, &made)) {
        Note("the shaded solid adds " + std::to_string(made - before) + " pixels");
        return 0;
    }
    // Let the last of the shading land before the count that Redo must match.
    QImage still;
    if (!WaitForStillCone("solid still", &still))
        return 0;
    return ConePixels(still);
}

void PrimitiveModesScenario::BuildInEveryMode(const std::vector<const PrimitiveTool*>& tools) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());

    // The work plane's axes are on the screen before any solid.
    int before = 0;
    ASSERT_TRUE(WaitForCone(
        "empty drawing", [](int) { return true; }, &before));
    // The main palette's cell shows the primitive sub-tool used last.
    std::vector<std::string> cellIcons = {"SPHERE_1PT", "CONEUIO_3PT"};
    const int count = int(tools.size()) * 3, rows = (count + 2) / 3;
    int smallest = 0; // the fewest pixels any one solid added
    int index = 0;

    for (const PrimitiveTool* tool : tools) {
        SCOPED_TRACE(tool->startMode);
        ASSERT_TRUE(PickFromFlyout(cellIcons, tool->flyoutIcon));
        ASSERT_TRUE(WaitForPrompt(tool->startMode)) << "the tool did not start in its remembered mode";
        for (int mode = 0; mode < 3; ++mode, ++index) {
            SCOPED_TRACE(tool->modes[mode]);
            std::vector<QPoint> cells;
            WaitUntil(
                [&] {
                    cells = SubToolCells();
                    return cells.size() == 3;
                },
                seconds(5));
            ASSERT_EQ(cells.size(), 3u) << "the tool's three sub-tools";
            desktop.Click(cells[mode].x(), cells[mode].y());
            ASSERT_TRUE(WaitForMode(*tool, mode));
            cellIcons = {tool->modeIcons[mode]};

            // Apart from the earlier clicks, and not so soon that two would make a double click.
            desktop.WaitOutDoubleClick();
            const QPoint at(Area().left() + Area().width() * (2 * (index % 3) + 1) / 6,
                            Area().top() + Area().height() * (2 * (index / 3) + 1) / (2 * rows) + 20);
            const int made = ClickSolid(*tool, mode, at, before);
            ASSERT_GT(made, 0);

            int now = 0;
            ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
            EXPECT_TRUE(WaitForCone(
                "solid undone", [&](int n) { return n <= before + 20 && n >= before - 20; }, &now))
                << "after Undo " << now << " pixels show, before the solid " << before;
            ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
            EXPECT_TRUE(WaitForCone(
                "solid redone",
                [&](int n) { return n > made - (made - before) / 5 && n < made + (made - before) / 5; },
                &now))
                << "after Redo " << now << " pixels show, made " << made << ", before it " << before;
            smallest = smallest == 0 ? made - before : std::min(smallest, made - before);
            before = made;
        }
    }
    ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(10)))
        << "the drawing is not marked changed";

    const std::string saved = FilesFolder() + "/modes.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(saved, &solids));
    ASSERT_EQ(solids.size(), size_t(count)) << "one solid for each mode of each tool";
    for (size_t t = 0; t < tools.size(); ++t) {
        for (int mode = 0; mode < 3; ++mode) {
            const SolidVolume& solid = solids[t * 3 + size_t(mode)];
            SCOPED_TRACE(tools[t]->modes[mode]);
            EXPECT_EQ(solid.subtype, tools[t]->subtypes[mode]);
            EXPECT_GT(solid.volume, 1e-6) << "the saved solid has no volume";
            if (mode == 0) {
                EXPECT_NEAR(solid.volume, tools[t]->oneClickVolume, 1e-3 * tools[t]->oneClickVolume)
                    << "the one-click solid of the default sizes";
            }
        }
    }

    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";

    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    int now = 0;
    EXPECT_TRUE(WaitForCone(
        "reopened", [&](int n) { return std::abs(n - before) < smallest / 2; }, &now))
        << "the reopened drawing shows " << now << " pixels, the saved one showed " << before
        << "; the smallest solid showed as " << smallest;
    const std::string again = FilesFolder() + "/modes-again.mvu";
    ASSERT_TRUE(SaveAs(again));
    std::vector<SolidVolume> reopened;
    ASSERT_TRUE(ReadSolidVolumes(again, &reopened));
    ASSERT_EQ(reopened.size(), solids.size());
    for (size_t i = 0; i < solids.size(); ++i) {
        EXPECT_EQ(reopened[i].subtype, solids[i].subtype);
        EXPECT_NEAR(reopened[i].volume, solids[i].volume, 1e-6 * solids[i].volume)
            << "solid " << i << " reopened and saved again";
    }

    // Each tool starts again in the sub-tool used last, which the flyout's cell shows; the main palette's
    // cell shows the sphere again in a new session.
    cellIcons = {"SPHERE_1PT", "CONEUIO_3PT"};
    for (const PrimitiveTool* tool : tools) {
        SCOPED_TRACE(tool->startMode);
        ASSERT_TRUE(PickFromFlyout(cellIcons, tool->modeIcons[2]));
        EXPECT_TRUE(WaitForMode(*tool, 2)) << "the tool did not start in the sub-tool used last";
        cellIcons = {tool->modeIcons[2]};
    }
}

} // namespace Acceptance
