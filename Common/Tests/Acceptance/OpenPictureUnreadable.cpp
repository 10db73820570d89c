// File > Open of a file named as a BMP picture that holds none asks for the picture's corner as any
// picture does, then says that the file could not be read, and places nothing.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

TEST_F(ConeScenario, OpenPictureUnreadable) {
    const std::string broken = FilesFolder() + "/broken.bmp";
    {
        QFile file(QString::fromStdString(broken));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM this is no picture at all");
    }
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QImage before = desktop.Grab();
    const std::set<unsigned long> windows = WindowIds();
    ASSERT_TRUE(OpenFile(broken));
    ASSERT_TRUE(WaitForPrompt("corner")) << "File > Open of a picture asks for no point";
    const QPoint middle = Area().center();
    desktop.Click(middle.x(), middle.y());
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(windows, &box)) << "opening a file that holds no picture said nothing";
    const std::string text = JoinWords(ReadWindowText(box));
    EXPECT_TRUE(Reads(text, "could not be read")) << "the box reads: " << text;
    desktop.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return WindowIds().count(box.id) == 0; }, seconds(10)));
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "nothing placed", [&](const QImage& s) { return (changed = CountChanged(before, s, Area())) < 50; },
        seconds(10)))
        << changed << " pixels of the drawing window changed";
}
