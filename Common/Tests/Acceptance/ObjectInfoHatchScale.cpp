// A closed polyline hatched from the Cross Hatch palette, the new hatch selected, and Object Info opened
// from the Window menu: its page shows the hatch's pattern scale. A scale of 3 typed and applied is the
// saved hatch's scale, draws the pattern's lines three times as far apart (a third of the ink inside the
// outline) and shows in the palette, still open; Edit > Undo gives the hatch its first scale back.
#include "Acceptance/Driver/HatchScenario.h"

#include <QFile>

#include <cmath>
#include <fstream>

using namespace Acceptance;

class HatchScaleScenario : public HatchedSquareScenario {
protected:
    // The saved drawing's one hatch: its raw scale; false (with a note) when it holds not exactly one.
    bool SavedHatchScale(const std::string& name, double* scale) {
        const std::string path = FilesFolder() + "/" + name + ".mvu";
        std::vector<EntityContents> read;
        if (!SaveAs(path) || !ReadDrawingContents(path, &read))
            return false;
        int hatches = 0;
        for (const EntityContents& entity : read)
            if (entity.kind == 37 && entity.values.size() >= 2) {
                *scale = entity.values[0];
                ++hatches;
            }
        if (hatches != 1)
            Note(path + " holds " + std::to_string(hatches) + " hatches");
        return hatches == 1;
    }
};

TEST_F(HatchScaleScenario, ObjectInfoHatchScale) {
    const std::string drawing = FilesFolder() + "/square.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/HatchSquare.mvu", QString::fromStdString(drawing)));
    // The palette keeps to the lower right corner, clear of the drawing.
    std::ofstream(UserSettingsFolder() + "/MvDialogs.ini", std::ios::binary | std::ios::app)
        << "[Cross Hatch]\r\nUpperLeftPos=1100,900\r\n";
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QImage shown;
    ASSERT_TRUE(WaitForScreen(
        "the polyline shown",
        [&](const QImage& s) {
            const QRect box = OutlineBox(s);
            return box.width() > 60 && box.height() > 40;
        },
        seconds(15), &shown));
    const QRect outline = OutlineBox(shown);
    desktop.Click(outline.center().x(), outline.top() + 2);
    ASSERT_TRUE(WaitForScreen(
        "the polyline selected", [&](const QImage& s) { return CountColour(s, outline, kRed) > 200; },
        seconds(10)));
    ASSERT_TRUE(ChooseMenuItem("Attributes", "Cross Hatch"));
    TopWindow palette;
    ASSERT_TRUE(WaitForWindow("Cross Hatch", &palette)) << "no Cross Hatch palette from the Attributes menu";
    ASSERT_TRUE(ClickWord(palette, "Steel"));
    ASSERT_TRUE(ClickWord(palette, "Apply"));
    // The new hatch is selected alone: its lines show red inside the blue outline.
    int madeInk = 0;
    ASSERT_TRUE(WaitForScreen(
        "the new hatch, selected",
        [&](const QImage& s) {
            madeInk = CountColour(s, Inside(outline), kRed);
            return madeInk > 300 && CountColour(s, outline, kBlue) > 200;
        },
        seconds(10)))
        << "Apply drew no selected lines inside the polyline";
    double madeScale = 0;
    ASSERT_TRUE(SavedHatchScale("made", &madeScale));
    ASSERT_GT(std::fabs(madeScale - 3), 0.5) << "the first scale must differ from the one typed";

    ASSERT_TRUE(ChooseMenuItem("Window", "Object Info"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "no Object Info window from the Window menu";
    double scale = -1;
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(dialog, "Scale", &scale); }, seconds(10)));
    EXPECT_NEAR(scale, madeScale, 1e-3) << "the page shows the hatch's scale";
    ASSERT_TRUE(TypeBesideLabel(dialog, "Scale", "3"));
    ClickObjectInfoApply(dialog);

    // The scale multiplies every length of the pattern: its lines three times as far apart leave a third
    // of the ink, half at most with the lines cut at the outline's corners.
    int ink = 0;
    EXPECT_TRUE(WaitForScreen(
        "the pattern drawn wider apart",
        [&](const QImage& s) {
            ink = CountColour(s, Inside(outline), kRed);
            return ink > 0 && ink < madeInk / 2;
        },
        seconds(15)))
        << "the hatch's ink is " << ink << " pixels, " << madeInk << " at the first scale";
    double applied = 0;
    ASSERT_TRUE(SavedHatchScale("applied", &applied));
    EXPECT_NEAR(applied, 3, 1e-9) << "the saved hatch's scale";
    double inPalette = 0;
    EXPECT_TRUE(WaitUntil([&] { return ReadBesideLabel(palette, "Scale", &inPalette) && inPalette == 3; },
                          seconds(10)))
        << "the open palette shows the scale " << inPalette;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    double undone = 0;
    EXPECT_TRUE(
        WaitUntil([&] { return SavedHatchScale("undone", &undone) && std::fabs(undone - madeScale) < 1e-9; },
                  seconds(20)))
        << "after Undo the saved scale is " << undone;
}
