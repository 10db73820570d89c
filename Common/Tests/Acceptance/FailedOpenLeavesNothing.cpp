// A text file named like a drawing, given on the command line: one box says why, under the file's name;
// the empty drawing the program started with stays unchanged (its title carries no change mark, no other
// drawing window stays), and File > Exit ends the program without asking to save anything.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

using namespace Acceptance;

TEST_F(Scenario, FailedOpenLeavesNothing) {
    const std::string notes = FilesFolder() + "/notes.mvu";
    {
        QFile file(QString::fromStdString(notes));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("These are my notes for the meeting.\r\nNot a drawing at all.\r\n");
    }
    ASSERT_GT(StartProgram({notes}), 0);
    TopWindow box;
    ASSERT_TRUE(WaitForWindow("File Error", &box, seconds(40))) << "no box for a file that is no drawing";
    const std::vector<TextLine> message = ReadWindowText(box);
    Note("the box reads:\n" + JoinText(message));
    EXPECT_TRUE(FindText(message, "not a Morvelta drawing")) << "no reason in:\n" << JoinText(message);
    EXPECT_TRUE(FindText(message, "notes.mvu")) << "no file name in:\n" << JoinText(message);
    ASSERT_TRUE(DismissBox(box));

    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    EXPECT_TRUE(WaitForWindow("[Untitled 1--", nullptr, seconds(5)))
        << "the drawing's title is \"" << frame.title << "\"";
    EXPECT_FALSE(desktop.FindWindow("Untitled 2"));
    Look("after the refusal");

    const std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int code = -1;
    const bool ended = WaitForExit(Program(), seconds(15), &code);
    EXPECT_TRUE(ended) << "File > Exit did not end the program";
    if (!ended) {
        TopWindow asked;
        if (WaitForNewWindow(before, &asked, seconds(1)))
            ADD_FAILURE() << "on exit the program asked:\n" << JoinText(ReadWindowText(asked));
    }
}
