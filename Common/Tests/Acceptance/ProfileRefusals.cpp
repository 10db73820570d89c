// What the profile commands refuse, each with its box read off the screen: an extrusion along two points
// that give no direction out of the profile's plane ("no direction": two clicks of the top view lie in
// it; two clicks on one pixel would be a double click), an open profile ("not closed", its two free ends
// marked and the joined corner not), a full revolve with a second angle of 5, a pipe whose inner diameter is
// its diameter; and the values the extrusion's fields refuse with a beep (a draft of 90, a distance of 0, a
// vector of 0, 0, 0). None leaves a solid, a profile surface or an undo group: the saved file gains nothing
// by them, and only the values typed back are changes to undo.
#include "Acceptance/Driver/ProfileScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

constexpr QRgb kTeal = qRgb(0, 128, 128);

} // namespace

TEST_F(ProfileScenario, ProfileRefusals) {
    constexpr double kPi = 3.14159265358979323846;
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileRefusals.mvu", {kBlue, kGreen, kMagenta, kOrange, kTeal}, &shown));
    const QRect rectangle = BoxOfColour(shown, Area(), kBlue);
    auto nothingToUndo = [&] {
        const std::vector<TextLine> items = OpenMenu("Edit");
        desktop.Key("Escape");
        return !items.empty() && !FindText(items, "Undo Create") && !FindText(items, "Undo Change");
    };

    // An open profile: the corner of two lines, fenced.
    ASSERT_TRUE(PickProfileTool(Extrude, "profile to extrude along a direction"));
    const QRect corner = BoxOfColour(shown, Area(), kTeal);
    std::set<unsigned long> before = WindowIds();
    Fence(corner.adjusted(-25, -25, 25, 25));
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(before, &box)) << "no box for the open profile";
    const std::string read = JoinText(ReadWindowText(box));
    EXPECT_TRUE(Reads(read, "not closed")) << read;
    // The marks are what was drawn where the drawing showed its background before.
    const QImage marked = Look("the open ends marked");
    const QRgb background = CommonColour(shown, QRect(Area().topLeft(), QSize(80, 80)));
    auto markedAt = [&](int x, int y) {
        int n = 0;
        for (int j = y - 10; j <= y + 10; ++j)
            for (int i = x - 10; i <= x + 10; ++i) {
                const QRgb was = shown.pixel(i, j), now = marked.pixel(i, j);
                const bool wasBackground = std::abs(qRed(was) - qRed(background)) < 8 &&
                                           std::abs(qGreen(was) - qGreen(background)) < 8 &&
                                           std::abs(qBlue(was) - qBlue(background)) < 8;
                const bool differs = std::abs(qRed(now) - qRed(background)) +
                                         std::abs(qGreen(now) - qGreen(background)) +
                                         std::abs(qBlue(now) - qBlue(background)) >
                                     60;
                n += wasBackground && differs ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(markedAt(corner.left(), corner.top()), 10) << "the free end of the upright line";
    EXPECT_GT(markedAt(corner.right(), corner.bottom()), 10) << "the free end of the lying line";
    EXPECT_LT(markedAt(corner.left(), corner.bottom()), 4) << "the joined corner";
    ASSERT_TRUE(DismissBox(box));

    // Along two points in the profile's plane.
    ASSERT_TRUE(WaitForPrompt("profile to extrude along a direction"));
    Fence(rectangle.adjusted(-25, -25, 25, 25));
    ASSERT_TRUE(WaitForPrompt("two points for the direction"));
    const QPoint from(rectangle.right() + 60, rectangle.center().y());
    const QPoint to(rectangle.right() + 120, rectangle.center().y() + 40);
    desktop.Glide(from.x(), from.y());
    desktop.Click(from.x(), from.y());
    desktop.Glide(to.x(), to.y());
    before = WindowIds();
    desktop.Click(to.x(), to.y());
    EXPECT_TRUE(ExpectBox(before, "no direction"));

    std::vector<EntityContents> entities;
    std::vector<SolidVolume> solids = SavedSolids("refused.mvu", &entities);
    EXPECT_TRUE(solids.empty());
    EXPECT_EQ(CountKind(entities, 15, 36), 0) << "a refused profile left its surface";
    EXPECT_TRUE(nothingToUndo()) << "a refusal left an undo group";

    // An extrusion along the normal, then values its fields refuse.
    ASSERT_TRUE(ChooseOption("Direction", -1, "Pick the profile to extrude"));
    Fence(rectangle.adjusted(-25, -25, 25, 25));
    const QRect inside = rectangle.adjusted(10, 10, -10, -10);
    ASSERT_TRUE(WaitForSolid("the extrusion", inside, inside.width() * inside.height() / 2));
    // The draft's label "Draft angle:" runs over two lines; its second word is the extrusion's alone.
    ASSERT_TRUE(TypeIntoField("angle:", "90"));
    ASSERT_TRUE(TypeIntoField("angle:", "0", "Tab"));
    ASSERT_TRUE(TypeIntoField("Distance:", "0"));
    ASSERT_TRUE(TypeIntoField("Distance:", "1", "Tab"));
    ASSERT_TRUE(TypeIntoField("Z offset:", "0"));
    solids = SavedSolids("beeped.mvu", &entities);
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_NEAR(solids[0].volume, 12, 1e-6) << "a refused value changed the extrusion";
    EXPECT_EQ(CountKind(entities, 15, 36), 1);
    // The refused values make no change, nor do the values typed back as they were (the draft of 0, the
    // distance of 1): the last undo step is still the extrusion's creation.
    const std::vector<TextLine> items = OpenMenu("Edit");
    desktop.Key("Escape");
    EXPECT_TRUE(FindText(items, "Undo Create Extrusion"))
        << "a refused value left an undo group: " << JoinText(items);

    // A full revolve with a second angle.
    ASSERT_TRUE(PickProfileTool(Revolve, "Pick the profile to revolve"));
    // The second angle is the field after "Angle:".
    ASSERT_TRUE(TypeIntoField("Angle:", "360", "Tab"));
    desktop.Key("a", Control);
    desktop.Key("BackSpace");
    desktop.Type("5");
    desktop.Key("Tab");
    ASSERT_TRUE(ClickCurve(shown, kGreen, "circle"));
    ASSERT_TRUE(WaitForPrompt("polyline to revolve about"));
    before = WindowIds();
    ASSERT_TRUE(ClickCurve(shown, kMagenta, "axis"));
    EXPECT_TRUE(ExpectBox(before, "full revolve"));

    // A pipe, then an inner diameter as large as its diameter.
    ASSERT_TRUE(PickProfileTool(Pipe, "curve the pipe runs along"));
    ASSERT_TRUE(ClickCurve(shown, kOrange, "path"));
    const QRect path = BoxOfColour(shown, Area(), kOrange);
    ASSERT_TRUE(WaitForSolid("the pipe", path.adjusted(10, 0, -10, 0), path.width() / 2));
    before = WindowIds();
    ASSERT_TRUE(TypeIntoField("Inner:", "1"));
    EXPECT_TRUE(ExpectBox(before, "larger than the inner"));

    solids = SavedSolids("last.mvu", &entities);
    ASSERT_EQ(solids.size(), 2u) << "the refused revolve left a solid";
    for (const SolidVolume& s : solids) {
        if (s.subtype == 4)
            EXPECT_NEAR(s.volume, 12, 1e-6);
        else
            EXPECT_NEAR(s.volume, 10 * kPi * 0.25, 0.01) << "the refused diameters changed the pipe";
    }
    EXPECT_EQ(CountKind(entities, 15, 36), 1) << "the refused revolve left its profile surface";
}
