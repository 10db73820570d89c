// Save As with a name that ends in another format's extension ("part.stl" for a drawing) asks first;
// answering No saves the drawing as part.mvu and writes no part.stl.
#include "Acceptance/Driver/Scenario.h"

#include <QFileInfo>

using namespace Acceptance;

// Window ids taken before each step tell the window it brings up from those already there, and the
// result is then read from disk.
TEST_F(Scenario, SaveAsOtherExtension) {
    ASSERT_TRUE(StartAndWait());
    const std::set<unsigned long> before = WindowIds();
    const QImage under = desktop.Grab();
    ASSERT_TRUE(ChooseMenuItem("File", "Save As"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForFileDialog(before, under, "File > Save As", &dialog));
    const std::set<unsigned long> withDialog = WindowIds();
    EnterPathInFileDialog(FilesFolder() + "/part.stl");

    TopWindow question;
    const bool asked = WaitForNewWindow(withDialog, &question, seconds(10));
    EXPECT_TRUE(asked) << "no question about the extension";
    // A missing question fails the test without stopping it, so the checks on disk still run.
    if (asked) {
        const std::vector<TextLine> text = ReadWindowText(question);
        Note("the question reads:\n" + JoinText(text));
        EXPECT_TRUE(FindText(text, "part.stl")) << JoinText(text);
        EXPECT_TRUE(FindText(text, "another kind of file")) << JoinText(text);
        desktop.Key("n", Alt);
    }
    const QString saved = QString::fromStdString(FilesFolder() + "/part.mvu");
    qint64 size = -1;
    EXPECT_TRUE(WaitUntil(
        [&] {
            // A file not there yet has size 0 and one still growing differs between looks: sizes
            // 0, 4096, 9000, 9000 end the wait at the fourth.
            const qint64 now = QFileInfo(saved).size();
            const bool done = now > 0 && now == size;
            size = now;
            return done;
        },
        seconds(20)))
        << "no part.mvu written";
    // Checked after the wait, since earlier an absent file could just mean that nothing had been
    // written yet.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(FilesFolder() + "/part.stl")))
        << "the drawing was written under the other format's extension";
    Look("after the save");
}
