// The protrusion of the unit square from the block of 12 (the square standing half a unit in front of the
// block), with its direction then typed on the prompt bar as (0, 2, 0): the protrusion runs 2 straight
// back through the block, half a unit before it and half a unit past its back, so the saved protrusion
// holds 12 + 0.5 + 0.5 = 13, and the drawing's result of the block's history holds the same 13, not the
// volume of the clicked direction.
#include "Acceptance/Driver/ProfileScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(ProfileScenario, ProtrudeTypedDirection) {
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileCutout.mvu", {kBlue}, &shown));
    QRect block;
    ASSERT_TRUE(WaitForScreen(
        "the block shaded",
        [&](const QImage& s) {
            block = FilledBox(s);
            return block.width() > 100 && block.height() > 30;
        },
        seconds(10), &shown));
    const QRect square = BoxOfColour(shown, Area(), kBlue);
    ASSERT_TRUE(
        PickFlyoutCell({"SOLID_EXTRUDE", "SOLID_LATHE", "SOLID_SWEEP", "SOLID_PIPE", "SOLID_2RAIL_SWEEP"}, 5,
                       9) &&
        WaitForPrompt("solid to protrude from"));
    desktop.Glide(block.center().x(), block.center().y());
    desktop.Click(block.center().x(), block.center().y());
    ASSERT_TRUE(WaitForPrompt("profile to protrude"));
    Fence(square.adjusted(-15, -15, 15, 15));
    ASSERT_TRUE(WaitForPrompt("protrusion's direction"));
    // A short clicked direction, so that the typed one is told apart by its volume.
    const QPoint from(square.center().x(), square.bottom() + 40);
    const QPoint to(square.center().x(), square.bottom() + 10);
    desktop.Glide(from.x(), from.y());
    desktop.Click(from.x(), from.y());
    desktop.Glide(to.x(), to.y());
    desktop.Click(to.x(), to.y());
    int saves = 0;
    std::vector<SolidVolume> solids;
    auto volumeOf = [&](int subtype) {
        for (const SolidVolume& s : solids)
            if (s.subtype == subtype)
                return s.volume;
        return -1.0;
    };
    ASSERT_TRUE(WaitUntil(
        [&] {
            solids = SavedSolids("clicked" + std::to_string(++saves) + ".mvu");
            return volumeOf(219) > 0;
        },
        seconds(20)))
        << "no protrusion saved";
    const double clicked = volumeOf(219);
    // The Y and Z fields are reached from X by Tab, the order a user types them in.
    ASSERT_TRUE(TypeIntoField("X offset:", "0", "Tab"));
    desktop.Key("a", Control);
    desktop.Type("2");
    desktop.Key("Tab");
    desktop.Key("a", Control);
    desktop.Type("0");
    desktop.Key("Return");
    EXPECT_TRUE(WaitUntil(
        [&] {
            solids = SavedSolids("typed" + std::to_string(++saves) + ".mvu");
            return std::fabs(volumeOf(219) - 13) < 1e-6;
        },
        seconds(20)))
        << "the protrusion holds " << volumeOf(219) << " (clicked " << clicked << ")";
    std::string listed;
    int protrusions = 0;
    for (const SolidVolume& s : solids) {
        listed += " " + std::to_string(s.subtype) + ":" + std::to_string(s.volume);
        protrusions += s.subtype == 219 ? 1 : 0;
    }
    EXPECT_EQ(protrusions, 1) << "the typed direction changed the protrusion just made:" << listed;
    for (const SolidVolume& s : solids) {
        if (s.subtype == 53) {
            EXPECT_NEAR(s.volume, 13, 1e-6) << "the block's history result:" << listed;
        }
    }
}
