// On a drawing of two 2 x 2 x 1 blocks, the upper one 1 above the lower and 1 further along x (seen from the
// top), the Solid Utils flyout's loft cell, the lower block's top face and the upper block's bottom face
// (each taken from the Pick Object list of the faces under the click) loft the 1-high gap between them:
// saved, one loft whose every level is a 2 x 2 square, so of volume 2 x 2 x 1 = 4 (within 0.1: the loft
// leaves each face along its normal and swells a little). Edit > Undo takes it away, and with it every
// saved trace of its body.
#include "Acceptance/Driver/BooleanScenario.h"

#include <algorithm>
#include <cmath>

using namespace Acceptance;

TEST_F(BooleanScenario, LoftBetweenTwoBlocks) {
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileLoft.mvu", {}, &shown));
    QRect both;
    ASSERT_TRUE(WaitForScreen(
        "the blocks shaded",
        [&](const QImage& s) {
            both = FilledBox(s);
            return both.width() > 150 && both.height() > 80;
        },
        seconds(10), &shown));
    // The two seen from the top span x from 0 to 3: the lower block alone at x = 0.5, the upper at 2.5.
    const QPoint lower(both.left() + both.width() / 6, both.center().y());
    const QPoint upper(both.right() - both.width() / 6, both.center().y());
    // The loft cell follows the faces and thicken cells on the Solid Utils flyout.
    ASSERT_TRUE(PickUtilsTool(UtilsCell(Faces + 2), "two solids to loft"));

    // Clicks the point and takes the face entry of the Pick Object list that stands `n`-th from the top.
    auto pickFace = [&](const QPoint& at, size_t n) {
        desktop.Glide(at.x(), at.y());
        const std::set<unsigned long> before = WindowIds();
        desktop.Click(at.x(), at.y());
        TopWindow list;
        if (!WaitForNewWindow(before, &list)) {
            Note("no Pick Object list opened");
            return false;
        }
        std::vector<TextLine> faces;
        WaitUntil(
            [&] {
                faces.clear();
                for (const TextLine& line : ReadWindowText(list))
                    if (Reads(line.text, "Face"))
                        faces.push_back(line);
                return faces.size() >= 2;
            },
            seconds(10));
        if (faces.size() <= n) {
            Note("the Pick Object list shows " + std::to_string(faces.size()) + " faces");
            return false;
        }
        std::sort(faces.begin(), faces.end(),
                  [](const TextLine& a, const TextLine& b) { return a.box.top() < b.box.top(); });
        const QPoint entry = faces[n].box.center();
        desktop.MoveTo(entry.x(), entry.y());
        desktop.Click(entry.x(), entry.y());
        return WaitUntil([&] { return !desktop.FindWindow(list.title, &list); }, seconds(10));
    };
    // The nearer face is listed first: the lower block's top, then (second) the upper block's bottom.
    ASSERT_TRUE(pickFace(lower, 0));
    ASSERT_TRUE(pickFace(upper, 1));

    std::vector<SolidVolume> solids;
    auto lofts = [&] {
        solids = SaveAndRead("loft");
        std::vector<SolidVolume> found;
        for (const SolidVolume& s : solids)
            if (s.subtype == 226)
                found.push_back(s);
        return found;
    };
    std::vector<SolidVolume> made;
    ASSERT_TRUE(WaitUntil([&] { return (made = lofts()).size() == 1; }, seconds(20)))
        << made.size() << " lofts saved";
    EXPECT_NEAR(made[0].volume, 4, 0.1);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil([&] { return lofts().empty(); }, seconds(20))) << "Undo left the loft";
    // Nothing saved still holds the loft's body (its centre halfway up the gap): the lower block's history
    // ends in the block again.
    for (const SolidVolume& s : solids)
        EXPECT_GT(std::abs(s.centroid[2] - 1.5), 0.25)
            << "a solid of subtype " << s.subtype << " and volume " << s.volume << " is the undone loft";
}
