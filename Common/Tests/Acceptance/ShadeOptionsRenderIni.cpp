// View > Shade Options: the display mode chosen in the dialog is kept in "Render.ini" when the program
// ends, and the dialog shows it again after the next start, the other two modes as they were.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <cctype>
#include <filesystem>

using namespace Acceptance;

namespace {

std::string FindRenderIni(const std::string& home) {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home, error))
        if (entry.path().filename() == "Render.ini")
            return entry.path().string();
    return std::string();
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
    QRect label;
    ASSERT_TRUE(FindText(text, "Display mode", &label)) << JoinText(text);

    // The buttons, word by word. The default button's frame hides its short word from the reader, so OK
    // is found as the button of Cancel's size just left of it.
    const std::vector<TextLine> words = ReadText(desktop.Grab(dialog.frame), dialog.frame, true);
    QRect cancel;
    ASSERT_TRUE(FindText(words, "Cancel", &cancel)) << JoinText(words);
    const QPoint ok(cancel.center().x() - 88, cancel.center().y());
    // The display mode's list lies on the label's line, right of the label: a click opens it, F goes to
    // Flat and Return takes it.
    desktop.Click(label.left() + 240, label.center().y());
    Look("display modes");
    desktop.Key("f");
    desktop.Key("Return");
    Look("flat chosen");
    desktop.Click(ok.x(), ok.y());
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
    // On the display mode's line, right of its label, the mode reads "Flat" letter for letter; the modes
    // while moving and for rendering keep their defaults.
    // The first word after the label's colon on its line, without the list box's edge the reader may
    // take for a quote or a bar.
    auto wordBeside = [&](const std::string& labelWords) {
        for (const TextLine& line : text) {
            if (line.text.rfind(labelWords + ":", 0) != 0)
                continue;
            std::string word;
            for (char c : line.text.substr(labelWords.size() + 1)) {
                if (std::isalnum(static_cast<unsigned char>(c)))
                    word += c;
                else if (!word.empty())
                    break;
            }
            return word;
        }
        return std::string();
    };
    EXPECT_EQ(wordBeside("Display mode"), "Flat") << JoinText(text);
    EXPECT_EQ(wordBeside("While moving"), "Phong") << JoinText(text);
    EXPECT_EQ(wordBeside("Render now"), "Gouraud") << JoinText(text);
    desktop.Key("Escape");
}
