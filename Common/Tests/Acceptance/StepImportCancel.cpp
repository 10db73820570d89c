// File > Import of a STEP file of 400 green boxes, written by the engine's own exchange calls, stopped with
// Escape while its progress box shows: the import stops, no box
// shows in the drawing window, and the drawing saved afterwards holds no solid.
#include "Acceptance/Driver/Scenario.h"

#include <cstdlib>

using namespace Acceptance;

namespace {

// Pixels of the boxes' green in any shade their faces take.
int CancelGreenPixels(const QImage& screen, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = screen.pixel(x, y);
            n += qGreen(c) > 90 && qRed(c) < qGreen(c) / 3 && qBlue(c) < qGreen(c) / 3;
        }
    return n;
}

} // namespace

TEST_F(Scenario, StepImportCancel) {
    const std::string step = FilesFolder() + "/boxes.stp";
    ASSERT_EQ(std::system((MORVELTA_XDE_PARTS " --boxes 400 '" + step + "'").c_str()), 0);
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    // The view's axes show green too.
    const int axes = CancelGreenPixels(Look("the empty drawing"), area);

    ASSERT_TRUE(TransferThroughTable("Import", "STEP", step));
    TopWindow progress;
    ASSERT_TRUE(WaitForWindow("STEP Import", &progress, seconds(30))) << "no progress box showed";
    desktop.Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return WindowIds().count(progress.id) == 0; }, seconds(60)))
        << "the progress box stayed";
    int green = 0;
    EXPECT_TRUE(WaitForScreen(
        "the stopped import",
        [&](const QImage& s) { return (green = CancelGreenPixels(s, area)) < axes + 50; }, seconds(10)))
        << green << " green pixels show in the drawing window, " << axes << " before the import";

    const std::string saved = FilesFolder() + "/stopped.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(WaitUntil([&] { return ReadSolidVolumes(saved, &solids); }, seconds(20)));
    EXPECT_TRUE(solids.empty()) << "the stopped import left " << solids.size() << " solids";
    ASSERT_TRUE(Running(Program()));
}
