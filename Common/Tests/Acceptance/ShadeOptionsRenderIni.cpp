// View > Shade Options: the display mode chosen in the dialog is kept in "Render.ini" when the program
// ends, and the dialog shows it again after the next start.
#include "Acceptance/Driver/Scenario.h"

#include <QDirIterator>
#include <QFile>

using namespace Acceptance;

namespace {

std::string FindRenderIni(const std::string& home) {
    QDirIterator files(QString::fromStdString(home), {"Render.ini"}, QDir::Files,
                       QDirIterator::Subdirectories);
    return files.hasNext() ? files.next().toStdString() : std::string();
}

} // namespace

TEST_F(Scenario, ShadeOptionsRenderIni) {
    auto openDialog = [&](TopWindow* dialog) {
        const std::set<unsigned long> before = WindowIds();
        return ChooseMenuItem("View", "Shade Options") && WaitForNewWindow(before, dialog) &&
               dialog->title.find("Shade Options") != std::string::npos;
    };
    ASSERT_TRUE(StartAndWait());
    TopWindow dialog;
    ASSERT_TRUE(openDialog(&dialog)) << "View > Shade Options opened no dialog";
    std::vector<TextLine> text = ReadWindowText(dialog);
    QRect label, ok;
    ASSERT_TRUE(FindText(text, "Display mode", &label)) << JoinText(text);
    ASSERT_TRUE(FindText(text, "OK", &ok)) << JoinText(text);

    // The static mode's list lies right of its label.
    const std::set<unsigned long> before = WindowIds();
    desktop.Click(label.right() + 90, label.center().y());
    TopWindow list;
    ASSERT_TRUE(WaitForNewWindow(before, &list)) << "the display-mode list did not open";
    const QImage shown = Look("display modes");
    const std::vector<TextLine> modes = ReadText(shown, list.frame);
    QRect flat;
    ASSERT_TRUE(FindText(modes, "Flat", &flat)) << JoinText(modes);
    desktop.Click(flat.left() + 6, flat.center().y());
    desktop.Click(ok.center().x(), ok.center().y());
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("Shade Options"); }, seconds(5)))
        << "OK did not close the dialog";

    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode));
    const std::string ini = FindRenderIni(Folder() + "/home");
    ASSERT_FALSE(ini.empty()) << "no Render.ini was written";
    QFile file(QString::fromStdString(ini));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string settings = file.readAll().toStdString();
    EXPECT_NE(settings.find("StaticMode=Flat\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("UserShadedStaticMode=Flat\r\n"), std::string::npos) << settings;

    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(openDialog(&dialog)) << "View > Shade Options opened no dialog after the new start";
    text = ReadWindowText(dialog);
    ASSERT_TRUE(FindText(text, "Display mode", &label)) << JoinText(text);
    bool flatShown = false;
    for (const TextLine& line : text)
        flatShown = flatShown ||
                    (Reads(line.text, "Flat") && std::abs(line.box.center().y() - label.center().y()) < 10);
    EXPECT_TRUE(flatShown) << "the dialog does not show Flat beside the display mode; it reads:\n"
                           << JoinText(text);
    desktop.Key("Escape");
}
