// With "ForceCreate" in the user's "msglog.ini", a picture file that cannot be read pops up the Message
// Log with the error line naming the module that reported it; Save writes the line, without its level, to
// the file the user names, and Print writes the log to the PDF under a header counting its pages.
#include "Acceptance/Driver/ConeScenario.h"
#include "Acceptance/Driver/Picture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fstream>

using namespace Acceptance;

TEST_F(ConeScenario, MessageLogWindow) {
    std::ofstream(UserSettingsFolder() + "/msglog.ini", std::ios::binary)
        << "[Message Log]\r\nForceCreate=1\r\n";
    const std::string broken = FilesFolder() + "/broken.bmp";
    std::ofstream(broken, std::ios::binary) << "BM this is no picture at all";
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());

    std::set<unsigned long> windows = WindowIds();
    ASSERT_TRUE(OpenFile(broken));
    ASSERT_TRUE(WaitForPrompt("corner"));
    desktop.Click(Area().center().x(), Area().center().y());
    TopWindow log;
    ASSERT_TRUE(WaitForWindow("Message Log", &log)) << "the error did not pop up the message log";
    // The program's own box explains too; its OK closes it (a key may reach it before it has the keyboard).
    windows.insert(log.id);
    TopWindow box;
    if (WaitForNewWindow(windows, &box, seconds(10))) {
        ASSERT_TRUE(DismissBox(box));
    }

    std::vector<TextLine> text;
    ASSERT_TRUE(WaitUntil(
        [&] {
            text = ReadWindowText(log);
            return FindText(text, "bitmap files", nullptr) && FindText(text, "Save", nullptr);
        },
        seconds(15)))
        << "the message log reads:\n"
        << JoinText(text);
    EXPECT_TRUE(Reads(JoinWords(text), "ERROR")) << JoinText(text);

    // The buttons share the band along the window's bottom in four equal parts: Print, Save, Clear,
    // Delete.
    const int part = (log.frame.width() - 50) / 4;
    const int band = log.frame.bottom() - 15;
    const QPoint print(log.frame.left() + 10 + part / 2, band);
    const QPoint save(log.frame.left() + 19 + part + part / 2, band);

    // Save: the file dialog takes a path; the file holds the line without its level.
    std::set<unsigned long> before = WindowIds();
    const QImage under = desktop.Grab();
    desktop.Click(save.x(), save.y());
    TopWindow dialog;
    ASSERT_TRUE(WaitForFileDialog(before, under, "Save in the message log", &dialog));
    const std::string saved = FilesFolder() + "/messages.log";
    EnterPathInFileDialog(saved);
    std::string content;
    ASSERT_TRUE(WaitUntil(
        [&] {
            content = ReadAll(saved);
            return content.find("\r\n") != std::string::npos;
        },
        seconds(15)))
        << "no log saved at " << saved;
    EXPECT_NE(content.find("bitmap files[0]  "), std::string::npos) << content;
    EXPECT_NE(content.find("broken.bmp"), std::string::npos) << content;
    EXPECT_EQ(content.find("ERROR"), std::string::npos) << content;

    // Print: without a printer the pages go to the documents folder's PDF.
    desktop.Click(print.x(), print.y());
    const QString pdf = QString::fromStdString(Folder() + "/home/Documents/Morvelta/print.pdf");
    std::string listed;
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (QFileInfo(pdf).size() < 300)
                return false;
            QProcess read;
            read.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
            if (!read.waitForFinished(30000) || read.exitCode() != 0)
                return false;
            listed = read.readAllStandardOutput().simplified().toStdString();
            return !listed.empty();
        },
        seconds(30)))
        << "no readable PDF at " << pdf.toStdString();
    EXPECT_NE(listed.find("Message Log - Page 1 of 1"), std::string::npos) << listed;
    EXPECT_NE(listed.find("0| [ERROR] bitmap files[0]"), std::string::npos) << listed;
}
