// The drawing of a cone with a blind hole in its base is opened and the solid clicked: the model
// explorer's object tree shows the part, and under it the cone and the hole, each with its picture.
// Selecting the hole's row marks the hole's faces on the solid; Suppress from the row's menu rebuilds the
// solid without the hole in one undo step, saved with the cone's volume, and the row shows "S"; Edit >
// Undo brings the hole back; a double click on the hole's name opens Object Info on the hole.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

// The cone: base radius 2, pointed, 3 high; the hole: radius 0.5, 1 deep.
const QRgb kSelected = qRgb(255, 0, 0);
const QRgb kSuppressedMark = qRgb(0, 255, 255);

} // namespace

TEST_F(ConeScenario, ObjectTreeSuppressHole) {
    auto HoleVolume = [](const std::vector<SolidVolume>& solids) {
        for (const SolidVolume& solid : solids)
            if (solid.subtype == 212)
                return solid.volume;
        return -2.0;
    };
    const std::string drawing = FilesFolder() + "/hole.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/HoleInCone.mvu", QString::fromStdString(drawing)));
    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));
    // The cone lies tip down; its base, 4 wide, is the top edge, the hole in its middle.
    const QRect cone = BoxOfReds(still, Area());
    const double unit = cone.width() / 4.0;
    desktop.Glide(cone.center().x(), cone.center().y());
    desktop.Click(cone.center().x(), cone.center().y());

    ASSERT_TRUE(ChooseMenuItem("Window", "Model Explorer"));
    TopWindow explorer;
    ASSERT_TRUE(WaitForWindow("Model Explorer", &explorer)) << "no explorer from the Window menu";
    QPoint part;
    ASSERT_TRUE(WaitUntil([&] { return FindIcon(desktop.Grab(), explorer.frame, "DE_PART", &part, false); },
                          seconds(10)))
        << "no part row in the object tree";
    // The expander box lies one cell left of the row's picture.
    desktop.Click(part.x() - 24, part.y());
    QPoint coneIcon, holeIcon;
    std::vector<TextLine> words;
    QRect holeLabel;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage screen = desktop.Grab();
            if (!FindIcon(screen, explorer.frame, "CONEUIO_1PT", &coneIcon, false) ||
                !FindIcon(screen, explorer.frame, "HOLE_SIMPLE", &holeIcon, false))
                return false;
            words = ReadText(screen, explorer.frame, true);
            return FindText(words, "Hole", &holeLabel);
        },
        seconds(10)))
        << "the expanded part shows no cone and hole rows: " << JoinText(words);
    Note("tree read: " + JoinText(words));
    EXPECT_GT(coneIcon.y(), part.y()) << "the cone comes under the part";
    EXPECT_GT(holeIcon.y(), coneIcon.y()) << "the hole comes after the cone";
    EXPECT_GT(coneIcon.x(), part.x()) << "the cone is indented under the part";
    EXPECT_EQ(holeIcon.x(), coneIcon.x()) << "the cone and the hole are rows of the same part";
    EXPECT_LT(std::abs(holeLabel.center().y() - holeIcon.y()), 8) << "the hole's name stands by its picture";
    QRect coneLabel;
    EXPECT_TRUE(FindText(words, "Cone", &coneLabel)) << JoinText(words);

    // In wireframe every edge shows: the clicked solid shows all of them in the selection colour.
    ASSERT_TRUE(ChooseDisplayMode("PROMPT_WIREFRAME"));
    const int bandHalf = int(0.8 * unit);
    const QRect left(Area().left(), Area().top(), cone.center().x() - bandHalf - Area().left(),
                     Area().height());
    const QRect right(cone.center().x() + bandHalf, Area().top(),
                      Area().right() - cone.center().x() - bandHalf, Area().height());
    const QRect band(cone.center().x() - bandHalf, Area().top(), 2 * bandHalf,
                     explorer.frame.top() - Area().top());
    int outside = 0;
    ASSERT_TRUE(WaitForScreen(
        "the whole solid selected in wireframe",
        [&](const QImage& s) {
            outside = CountColour(s, left, kSelected) + CountColour(s, right, kSelected);
            return outside > 500;
        },
        seconds(10)))
        << "away from the hole " << outside << " pixels in the selection colour";

    // The hole's row: only the hole's own faces are marked, all of them within the hole's width.
    desktop.Glide(holeLabel.center().x(), holeLabel.center().y());
    desktop.Click(holeLabel.center().x(), holeLabel.center().y());
    int inBand = 0;
    EXPECT_TRUE(WaitForScreen(
        "the hole's faces marked",
        [&](const QImage& s) {
            outside = CountColour(s, left, kSelected) + CountColour(s, right, kSelected);
            inBand = CountColour(s, band, kSelected);
            return outside < 40 && inBand > unit;
        },
        seconds(10)))
        << outside << " marked pixels away from the hole, " << inBand << " over it";

    // Suppress from the hole row's menu.
    QRect menuFrame;
    const std::vector<TextLine> items = RightClickMenu(holeLabel.center(), &menuFrame);
    QRect suppress;
    ASSERT_TRUE(FindText(items, "Suppress", &suppress)) << JoinText(items);
    EXPECT_TRUE(FindText(items, "Move After") && FindText(items, "Delete Feature") &&
                FindText(items, "Relocate"))
        << JoinText(items);
    desktop.Click(suppress.center().x(), suppress.center().y());
    // The mark sits over the lower left of the row's picture.
    const QRect badge(holeIcon.x() - 12, holeIcon.y() - 2, 14, 14);
    int cyan = 0;
    EXPECT_TRUE(WaitForScreen(
        "the hole's row marked suppressed",
        [&](const QImage& s) {
            cyan = CountColour(s, badge, kSuppressedMark, 40);
            return cyan > 60;
        },
        seconds(10)))
        << cyan << " pixels of the suppressed mark by the hole's picture";
    std::vector<SolidVolume> solids;
    const std::string suppressedFile = FilesFolder() + "/hole-suppressed.mvu";
    ASSERT_TRUE(SaveAs(suppressedFile));
    ASSERT_TRUE(ReadSolidVolumes(suppressedFile, &solids));
    EXPECT_NEAR(HoleVolume(solids), kConeVolume, 1e-4) << "the suppressed hole passes the cone's body on";

    // One undo step named for the suppression takes it back.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Suppress"));
    const std::string undoneFile = FilesFolder() + "/hole-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    ASSERT_TRUE(ReadSolidVolumes(undoneFile, &solids));
    EXPECT_NEAR(HoleVolume(solids), kConeVolume - kHoleVolume, 1e-4) << "Edit > Undo brings the hole back";

    // A double click on the hole's name: Object Info on the hole.
    ASSERT_FALSE(desktop.FindWindow("Object Info"));
    desktop.Glide(holeLabel.center().x(), holeLabel.center().y());
    desktop.DoubleClick(holeLabel.center().x(), holeLabel.center().y());
    TopWindow info;
    ASSERT_TRUE(WaitForWindow("Object Info", &info))
        << "a double click on the hole's row opened no Object Info";
    std::vector<TextLine> lines;
    EXPECT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(), info.frame);
            return FindText(lines, "Hole");
        },
        seconds(10)))
        << JoinText(lines);
}
