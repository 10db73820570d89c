// Plane > Define Plane raises the work plane to a height of 5 and offers it in Plane > Activate Plane. Clicks
// in the top view then land on the raised plane: a block drawn there stands from 5 to 10, and the mirror
// tool's "Parallel to XY" mode, clicked anywhere, mirrors it through z = 5 down to 0 ... 5 (z became 10 - z).
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(ConeScenario, MirrorThroughRaisedPlane) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    // A new plane 5 up: its origin's Z typed into the dialog.
    std::set<unsigned long> windows = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("Plane", "Define Plane"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForNewWindow(windows, &dialog)) << "Plane > Define Plane opened no dialog";
    // The dialog's 334 by 128 layout, scaled to its window. A press in the origin row makes its pick step
    // current, which puts the caret into the row's X field; Tab goes on to Y and Z.
    auto at = [&](int x, int y) {
        return QPoint(dialog.frame.left() + dialog.frame.width() * x / 334,
                      dialog.frame.top() + dialog.frame.height() * y / 128);
    };
    const QPoint name = at(150, 13), originX = at(104, 40), ok = at(111, 114);
    desktop.Click(name.x(), name.y());
    desktop.Key("a", Control);
    desktop.Type("Deck");
    desktop.Click(originX.x(), originX.y());
    // The caret is in the X field once the field shows its focus frame.
    const QRect xField(at(66, 27), at(142, 55));
    EXPECT_TRUE(WaitUntil(
        [&] { return CountColour(desktop.Grab(xField), xField, qRgb(38, 112, 158), 30) >= 30; }, seconds(5)))
        << "the press in the origin row put no caret into its X field";
    desktop.Key("Tab");
    desktop.Key("Tab");
    desktop.Key("a", Control);
    desktop.Type("5");
    Look("origin 5 up");
    desktop.Click(ok.x(), ok.y());
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("Define Work Plane"); }, seconds(5)))
        << "OK did not close the dialog";
    // The new plane is offered by its name.
    QRect where, activate;
    const std::vector<TextLine> menu = OpenMenu("Plane", &where);
    ASSERT_TRUE(FindText(menu, "Activate Plane", &activate)) << JoinText(menu);
    desktop.MoveTo(activate.center().x(), activate.center().y());
    EXPECT_TRUE(WaitUntil(
        [&] {
            return FindText(ReadText(desktop.Grab(), QRect(activate.right(), activate.top() - 40, 400, 200)),
                            "Deck");
        },
        seconds(5)))
        << "the new plane is not offered in Plane > Activate Plane";
    desktop.Key("Escape");
    desktop.Key("Escape");

    ASSERT_TRUE(PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT"}, "BLOCKUIO_3PT"));
    ASSERT_TRUE(WaitForPrompt("Block in a box"));
    const std::vector<QPoint> cells = SubToolCells();
    ASSERT_EQ(cells.size(), 3u) << "the block's three sub-tools";
    desktop.Click(cells[0].x(), cells[0].y());
    ASSERT_TRUE(WaitForPrompt("Block by base centre"));
    const QPoint centre = Area().center() + QPoint(Area().width() / 8, Area().height() / 8);
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(10)))
        << "no block after the click";
    ASSERT_TRUE(TypeIntoField("Height:", "5"));
    desktop.Key("Escape");

    // The click landed on the raised plane: the block stands from 5 to 10.
    const std::string made = FilesFolder() + "/block.mvu";
    ASSERT_TRUE(SaveAs(made));
    std::vector<SolidVolume> before;
    ASSERT_TRUE(ReadSolidVolumes(made, &before));
    ASSERT_EQ(before.size(), 1u);
    ASSERT_NEAR(before[0].centroid[2], 7.5, 1e-6) << "the block does not stand on the raised plane";

    ASSERT_TRUE(PickFromFlyout({"XLATE_MOVE", "ROTATE_3PTS", "ROTATE_ANGLE", "XFORM_SCALE", "XFORM_MIRROR"},
                               "XFORM_MIRROR"));
    ASSERT_TRUE(WaitForPrompt("Select the entities to mirror"));
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    ASSERT_TRUE(WaitForPrompt("first point of the mirror line"));
    QRect shown;
    const std::vector<TextLine> bar = ReadPromptBar();
    ASSERT_TRUE(FindText(bar, "Through a Line", &shown)) << JoinText(bar);
    const std::set<unsigned long> beforeList = WindowIds();
    desktop.Glide(shown.center().x(), shown.center().y());
    desktop.Click(shown.center().x(), shown.center().y());
    TopWindow list;
    ASSERT_TRUE(WaitForNewWindow(beforeList, &list)) << "the drop-down did not open";
    const std::vector<TextLine> items = ReadWindowText(list);
    QRect item;
    ASSERT_TRUE(FindText(items, "Parallel to XY", &item)) << JoinText(items);
    desktop.Glide(item.center().x(), item.center().y());
    desktop.Click(item.center().x(), item.center().y());
    ASSERT_TRUE(WaitForPrompt("point of the mirror plane"));

    const QImage still = desktop.Grab();
    const QPoint aside = Area().center() - QPoint(Area().width() / 8, Area().height() / 8);
    desktop.Glide(aside.x(), aside.y());
    desktop.Click(aside.x(), aside.y());
    // Seen from above the mirrored block covers the same square: the Edit menu tells that the tool has
    // taken the click and mirrored it.
    QRect editMenu;
    std::vector<TextLine> edit = OpenMenu("Edit", &editMenu);
    EXPECT_TRUE(!editMenu.isEmpty() && WaitUntil(
                                           [&] {
                                               edit = ReadText(desktop.Grab(editMenu), editMenu);
                                               return FindText(edit, "Undo Mirror");
                                           },
                                           seconds(5)))
        << "the click did not mirror the block; Edit reads:\n"
        << JoinText(edit);
    desktop.Key("Escape");
    Look("mirrored");
    desktop.Key("Escape");

    const std::string mirrored = FilesFolder() + "/mirrored.mvu";
    ASSERT_TRUE(SaveAs(mirrored));
    std::vector<SolidVolume> after;
    ASSERT_TRUE(ReadSolidVolumes(mirrored, &after));
    ASSERT_EQ(after.size(), 1u) << "the mirror made no copy";
    EXPECT_NEAR(after[0].volume, before[0].volume, 1e-6);
    EXPECT_NEAR(after[0].centroid[2], 2.5, 1e-6) << "z did not become 10 - z";
}
