// A second start with a drawing file hands the file to the program already running, which shows it, and
// the second start ends.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, SecondStart) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    const std::string path = FilesFolder() + "/handed.mvu";
    ASSERT_TRUE(SaveAs(path));
    // The saved drawing's window closes: the first program shows no drawing now.
    ASSERT_TRUE(ChooseMenuItem("File", "Close"));
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("[handed.mvu", nullptr); }, seconds(10)));
    const int second = StartProgram({path});
    ASSERT_GT(second, 0);
    int exitCode = -1;
    EXPECT_TRUE(WaitForExit(second, seconds(15), &exitCode)) << "the second start does not end";
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(WaitForWindow("[handed.mvu", nullptr)) << "the first program does not show the handed file";
    EXPECT_TRUE(Running(Program()));
    int shown = 0;
    EXPECT_TRUE(WaitForCone(
        "handed drawing", [&](int n) { return n > cone * 8 / 10; }, &shown))
        << "the handed drawing shows " << shown << " pixels of cone, the saved one showed " << cone;
}
