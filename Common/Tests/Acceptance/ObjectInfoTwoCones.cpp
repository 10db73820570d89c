// Two cones of one base and different heights, selected together, show Object Info's height field
// blank and their shared base diameter; a top diameter of 1 typed and applied gives both cones the top
// radius 0.5 on disk and keeps each one's own height.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

// pi h (R^2 + R r + r^2) / 3 over h: the volume of a frustum of height 1.
double UnitFrustum(double base, double top) {
    return kPi * (base * base + base * top + top * top) / 3;
}

} // namespace

class TwoConesScenario : public ConeScenario {
protected:
    // The volumes of the drawing's cones, in the drawing's order, saved to the path.
    bool SavedCones(const std::string& path, std::vector<double>* volumes) {
        std::vector<SolidVolume> solids;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            return false;
        volumes->clear();
        for (const SolidVolume& solid : solids)
            if (solid.subtype >= 160 && solid.subtype <= 162)
                volumes->push_back(solid.volume);
        return true;
    }
};

TEST_F(TwoConesScenario, ObjectInfoTwoCones) {
    ASSERT_TRUE(StartCone(ConeMode::InABox));
    // Two boxes of one size side by side; the first cone's height is typed into the prompt bar.
    const QPoint centre = Area().center();
    const QPoint clicks[] = {centre + QPoint(-300, -100), centre + QPoint(-100, 100),
                             centre + QPoint(-100, 0),    centre + QPoint(100, -100),
                             centre + QPoint(300, 100),   centre + QPoint(300, 0)};
    // Each click is answered by the tool's next prompt; a click it did not take is given again.
    const char* const prompts[] = {"opposite corner", "pick the height", "first corner"};
    int pixels = 0, previous = 0;
    for (int i = 0; i < 6; ++i) {
        bool taken = false;
        for (int attempt = 0; attempt < 2 && !taken; ++attempt) {
            desktop.Glide(clicks[i].x(), clicks[i].y());
            desktop.Click(clicks[i].x(), clicks[i].y());
            taken = WaitForPrompt(prompts[i % 3], seconds(3));
        }
        ASSERT_TRUE(taken) << "click " << i + 1 << " was not taken";
        if (i % 3 != 2)
            continue;
        ASSERT_TRUE(WaitForCone(
            "cone made", [&](int n) { return n > previous + 3000; }, &pixels))
            << "cone " << i / 3 + 1 << " did not show: " << pixels << " pixels";
        if (i == 2) {
            ExpectTypedValueChangesCone("Height:", "2.5");
            WaitForCone(
                "first cone", [](int) { return true; }, &pixels);
        }
        previous = pixels;
    }
    std::vector<double> before;
    ASSERT_TRUE(SavedCones(FilesFolder() + "/made.mvu", &before));
    ASSERT_EQ(before.size(), 2u);

    // A double click on the Select tool's cell selects everything: both cones.
    TopWindow bar;
    QPoint cell;
    ASSERT_TRUE(FindToolBar(&bar));
    ASSERT_TRUE(FindIcon(desktop.Grab(), bar.frame, "SELECT_TOOL", &cell)) << "no Select tool cell";
    desktop.DoubleClick(cell.x(), cell.y());
    ASSERT_TRUE(WaitForPrompt("Select entities"));
    ASSERT_TRUE(ChooseMenuItem("Window", "Object Info"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog));
    std::vector<TextLine> words;
    ASSERT_TRUE(WaitUntil(
        [&] {
            words = ReadText(desktop.Grab(), dialog.frame, true);
            return FindText(words, "Base");
        },
        seconds(10)))
        << JoinWords(words);
    const QImage shown = Look("two cones' parameters");

    double height = 0, top = 0, base = 0;
    EXPECT_FALSE(ReadBesideLabel(dialog, "Height", &height))
        << "the heights differ, yet " << height << " shows";
    ASSERT_TRUE(ReadBesideLabel(dialog, "Top diameter", &top));
    ASSERT_TRUE(ReadBesideLabel(dialog, "Base diameter", &base));
    // Each cone's own height, from its volume as made and the radii the dialog shows.
    double heights[2];
    for (int i = 0; i < 2; ++i)
        heights[i] = before[static_cast<size_t>(i)] / UnitFrustum(base / 2, top / 2);
    EXPECT_GT(std::abs(heights[0] - heights[1]), 0.05) << "the cones were made of one height";

    ASSERT_TRUE(TypeBesideLabel(dialog, "Top diameter", "1"));
    ClickObjectInfoApply(dialog);
    // From above, each cone shows its new top face.
    int changed = 0;
    ASSERT_TRUE(WaitForScreen(
        "applied",
        [&](const QImage& screen) { return (changed = CountChanged(shown, screen, Area(), 40)) > 1000; },
        seconds(10)))
        << "Apply changed " << changed << " pixels of the drawing window";
    std::vector<double> after;
    ASSERT_TRUE(SavedCones(FilesFolder() + "/applied.mvu", &after));
    ASSERT_EQ(after.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const double expected = heights[i] * UnitFrustum(base / 2, 0.5);
        EXPECT_NEAR(after[static_cast<size_t>(i)], expected, expected * 3e-3)
            << "cone " << i + 1 << " of height " << heights[i] << ", base diameter " << base;
    }
}
