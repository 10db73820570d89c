// A drawing saved in the isometric view opens in that view whether it is named on the command line or,
// once closed, chosen through File > Open: the window's title names the view each time, and the cubes
// show the same both ways.
#include "Acceptance/Driver/TwoDrawingsScenario.h"

using namespace Acceptance;

TEST_F(TwoDrawingsScenario, SameViewHoweverOpened) {
    const std::string cubes = FilesFolder() + "/cubes.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/ThreeCubes.mvu", QString::fromStdString(cubes)));
    ASSERT_TRUE(StartAndWait({cubes}));
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    ASSERT_TRUE(ChooseMenuItem("View", "Isometric"));
    ASSERT_TRUE(WaitForWindow("--Isometric", nullptr)) << "View > Isometric did not show the isometric view";
    const std::string saved = FilesFolder() + "/isometric.mvu";
    ASSERT_TRUE(SaveAs(saved));
    ASSERT_TRUE(ExitProgram());

    // From the command line.
    ASSERT_TRUE(StartAndWait({saved}));
    EXPECT_TRUE(WaitForWindow("[isometric.mvu--Isometric]", nullptr))
        << "opened from the command line the drawing is not in the view it was saved in";
    QImage fromCommandLine;
    ASSERT_TRUE(WaitForStillCone("from the command line", &fromCommandLine));
    ASSERT_GT(BluePixels(fromCommandLine, area), 1000);

    // Closed, and opened again through File > Open: the same picture, within a few pixels each way.
    ASSERT_TRUE(ChooseMenuItem("File", "Close"));
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("[isometric.mvu"); }, seconds(10)))
        << "File > Close left the drawing open";
    ASSERT_TRUE(OpenFile(saved));
    EXPECT_TRUE(WaitForWindow("[isometric.mvu--Isometric]", nullptr))
        << "opened through File > Open the drawing is not in the view it was saved in";
    std::string shown;
    EXPECT_TRUE(WaitForSameCubes("through File > Open", fromCommandLine, area, &shown))
        << "through File > Open the drawing shows " << shown << " from the command line";
}
