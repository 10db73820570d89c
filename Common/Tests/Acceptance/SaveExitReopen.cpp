// File > Save As writes the drawing under the typed name, Ctrl+N typed as soon as the file dialog has
// gone opens a second drawing without a click first, File > Exit then ends the program without a
// question (while the cone tool still runs), and the program started again with the file shows the same
// cone.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFileInfo>

using namespace Acceptance;

TEST_F(ConeScenario, SaveExitReopen) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    const std::string path = FilesFolder() + "/cone.mvu";
    ASSERT_TRUE(SaveAs(path));
    EXPECT_GT(QFileInfo(QString::fromStdString(path)).size(), 100);
    EXPECT_TRUE(WaitForWindow("[cone.mvu", nullptr)) << "the frame's title does not name the saved drawing";
    // The keys go to the frame again once the dialog has gone, wherever the pointer rests.
    desktop.Key("n", Control);
    EXPECT_TRUE(WaitForWindow("[Untitled", nullptr)) << "Ctrl+N after Save As opened no second drawing";

    const std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    const bool ended = WaitForExit(Program(), seconds(15), &exitCode);
    if (!ended) {
        TopWindow box;
        if (WaitForNewWindow(before, &box, milliseconds(100)))
            ADD_FAILURE() << "File > Exit asked \"" << box.title << "\" instead of ending";
    }
    ASSERT_TRUE(ended) << "the program still runs 15 s after File > Exit";
    EXPECT_EQ(exitCode, 0);

    ASSERT_TRUE(StartAndWait({path}));
    EXPECT_TRUE(WaitForWindow("[cone.mvu", nullptr))
        << "the reopened drawing is not named in the frame's title";
    ASSERT_TRUE(FindDrawingArea());
    int reopened = 0;
    EXPECT_TRUE(WaitForCone(
        "reopened", [&](int n) { return n > cone * 8 / 10 && n < cone * 12 / 10; }, &reopened))
        << "the reopened drawing shows " << reopened << " pixels of cone, the saved one showed " << cone;
}
