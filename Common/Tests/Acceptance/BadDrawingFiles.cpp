// Opening a damaged drawing file (text under the drawing extension, an empty file, a drawing cut in half)
// shows one clear message each and leaves the open drawing and its window as they were; the program goes
// on running.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

// ASSERT_TRUE leaves by a bare return, so this helper has to return void, and a failed open ends
// only the helper, not the test that called it. The QFile destructor closes the file on return, so
// the bytes are written out before the program is asked to open it.
void Write(const std::string& path, const QByteArray& content) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST_F(ConeScenario, BadDrawingFiles) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    const std::string whole = FilesFolder() + "/whole.mvu";
    ASSERT_TRUE(SaveAs(whole));
    QFile saved(QString::fromStdString(whole));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray drawing = saved.readAll();
    // More than 100 bytes also means the half file below is never empty: 101 bytes would still
    // leave 50, a different case from empty.mvu.
    ASSERT_GT(drawing.size(), 100);
    Write(FilesFolder() + "/notes.mvu", "These are my notes for the meeting.\r\nNot a drawing at all.\r\n");
    Write(FilesFolder() + "/empty.mvu", QByteArray());
    Write(FilesFolder() + "/half.mvu", drawing.left(drawing.size() / 2));

    TopWindow frame;
    ASSERT_TRUE(WaitForWindow("[whole.mvu", &frame));
    // Taken once and compared with after every file, so small changes that add up over the three
    // rounds count too.
    const QImage before = Look("the saved drawing");
    for (const char* name : {"notes.mvu", "empty.mvu", "half.mvu"}) {
        // Listed before the file is opened, so that a window missing from this set can be told as
        // new, both for the message and for a second box after it.
        const std::set<unsigned long> windows = WindowIds();
        ASSERT_TRUE(OpenFile(FilesFolder() + "/" + name));
        // The file dialog closes, and one box explains.
        TopWindow box;
        const bool shown = WaitForOpenMessage(windows, &box);
        EXPECT_TRUE(shown) << "no message for " << name;
        if (shown) {
            const std::vector<TextLine> message = ReadWindowText(box);
            Keep(std::string("message for ") + name, desktop.Grab());
            Note(std::string(name) + " gave \"" + box.title + "\":\n" + JoinText(message));
            EXPECT_FALSE(message.empty()) << "the box for " << name << " says nothing";
            EXPECT_TRUE(DismissBox(box)) << "the box for " << name << " does not close";
            TopWindow second;
            // A good round waits out the whole second here.
            EXPECT_FALSE(WaitForNewWindow(windows, &second, seconds(1)))
                << "a second box \"" << second.title << "\" followed for " << name;
        }
        EXPECT_TRUE(WaitForWindow("[whole.mvu", nullptr, seconds(2)))
            << "after " << name << " the frame no longer shows the open drawing";
        int changed = 0, now = 0;
        const bool same = WaitForScreen(
            std::string("after ") + name,
            [&](const QImage& screen) {
                changed = ConeShapeChanged(before, screen);
                now = ConePixels(screen);
                // With a cone of 5000 pixels, up to 499 may differ. The counts are captured by
                // reference, so the failure text below reports the last screen looked at.
                return changed < cone / 10;
            },
            seconds(5));
        EXPECT_TRUE(same) << "opening " << name << " changed " << changed
                          << " pixels of the cone's outline; the cone shows as " << now
                          << " pixels, before as " << cone;
        ASSERT_TRUE(Running(Program())) << "the program ended opening " << name;
    }
}
