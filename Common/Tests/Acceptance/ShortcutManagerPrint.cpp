// File > Shortcuts opens the Short Cut Manager: F3 typed into the key field and assigned goes to the first
// command, Print with "Keys only" writes a PDF of the commands that have a key under a header naming the
// key set and its pages, OK writes the key set to the user's shortcuts file, and the dialog opened again
// shows F3.
#include "Acceptance/Driver/Picture.h"
#include "Acceptance/Driver/Scenario.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace Acceptance;

namespace {

class ShortcutManagerScenario : public Scenario {
protected:
    bool OpenManager(TopWindow* dialog, std::vector<TextLine>* text) {
        const std::set<unsigned long> before = WindowIds();
        if (!ChooseMenuItem("File", "Shortcuts"))
            return false;
        if (!WaitForNewWindow(before, dialog) ||
            dialog->title.find("Short Cut Manager") == std::string::npos) {
            Note("File > Shortcuts opened no \"Short Cut Manager\"");
            return false;
        }
        const bool read = WaitUntil(
            [&] {
                *text = ReadWindowText(*dialog);
                return FindText(*text, "Categories", nullptr);
            },
            seconds(10));
        if (!read)
            Note("the Short Cut Manager never read \"Categories\"; it read:\n" + JoinText(*text));
        return read;
    }
    // Where the dialog's client area starts on the screen, found from the "Keys only" check box's words,
    // whose text starts right of its box at (432, 274) in the dialog's layout.
    bool FindOrigin(const std::vector<TextLine>& text) {
        QRect box;
        if (!FindText(text, "Keys only", &box)) {
            Note("no \"Keys only\" in the Short Cut Manager:\n" + JoinText(text));
            return false;
        }
        origin = QPoint(box.left() - 432, box.center().y() - 274);
        return true;
    }
    // A control's centre by the dialog's layout (client pixels).
    void ClickAt(int x, int y) { desktop.Click(origin.x() + x, origin.y() + y); }

    // Whether the Assign button's word shows dark (offered) rather than grey, within the time.
    bool AssignReadsDark(milliseconds timeout) {
        const QRect word = QRect(430, 92, 56, 15).translated(origin);
        return WaitUntil([&] { return CountColour(desktop.Grab(word), word, qRgb(0, 0, 0), 70) > 10; },
                         timeout);
    }

    QPoint origin;
    std::string ShortcutsFile() const {
        QDirIterator files(QString::fromStdString(Folder() + "/home"), {QStringLiteral("*Shortcuts.ini")},
                           QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        if (!files.hasNext())
            return std::string();
        QFile file(files.next());
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }
};

} // namespace

TEST_F(ShortcutManagerScenario, ShortcutManagerPrint) {
    ASSERT_TRUE(StartAndWait());
    TopWindow dialog;
    std::vector<TextLine> text;
    ASSERT_TRUE(OpenManager(&dialog, &text));
    ASSERT_TRUE(FindOrigin(text));

    // Typed into the key field under the command list, for the first command: F16 is no key and leaves
    // Assign (at the right) greyed; F3 makes its word dark.
    ClickAt(326, 208);
    desktop.Key("a", Control);
    desktop.Type("F16");
    EXPECT_FALSE(AssignReadsDark(seconds(2))) << "Assign is offered for F16";
    desktop.Key("a", Control);
    desktop.Type("F3");
    EXPECT_TRUE(AssignReadsDark(seconds(5))) << "Assign is not offered for F3";
    ClickAt(458, 99);

    // Keys only, then Print: the Print dialog's Return prints to the documents folder's PDF.
    ClickAt(420, 274);
    std::set<unsigned long> before = WindowIds();
    ClickAt(458, 249);
    TopWindow print;
    ASSERT_TRUE(WaitForNewWindow(before, &print)) << "Print showed no Print dialog";
    // The Print button stands left of Cancel in the dialog's bottom right corner (a key may not reach a
    // dialog that no window manager made active).
    desktop.Click(print.frame.right() - 138, print.frame.bottom() - 25);
    const QString pdf = QString::fromStdString(Folder() + "/home/Documents/Morvelta/print.pdf");
    std::string listed;
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (QFileInfo(pdf).size() < 500)
                return false;
            QProcess read;
            read.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
            if (!read.waitForFinished(30000) || read.exitCode() != 0)
                return false;
            // Runs of blanks read as one.
            listed = read.readAllStandardOutput().simplified().toStdString();
            return !listed.empty();
        },
        seconds(30)))
        << "no readable PDF at " << pdf.toStdString();
    EXPECT_NE(listed.find("Default"), std::string::npos) << listed;
    EXPECT_NE(listed.find("1 of 1"), std::string::npos) << listed;
    EXPECT_NE(listed.find("F3"), std::string::npos) << listed;
    EXPECT_NE(listed.find("Redraw"), std::string::npos) << "a command with a key is missing:\n" << listed;
    EXPECT_EQ(listed.find("Exit"), std::string::npos) << "a command without a key is listed:\n" << listed;

    // OK keeps the keys in the user's shortcuts file.
    ClickAt(458, 23);
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(5))) << "OK left the dialog";
    EXPECT_TRUE(WaitUntil([&] { return ShortcutsFile().find("F3") != std::string::npos; }, seconds(5)))
        << "the shortcuts file holds no F3:\n"
        << ShortcutsFile();

    TopWindow again;
    ASSERT_TRUE(OpenManager(&again, &text));
    ASSERT_TRUE(FindOrigin(text));
    EXPECT_TRUE(FindText(text, "F3", nullptr)) << "the dialog opened again does not show F3:\n"
                                               << JoinText(text);
    ClickAt(458, 52);
}
