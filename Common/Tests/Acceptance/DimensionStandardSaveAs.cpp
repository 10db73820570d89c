// Dimension > Dimension Style > Standards Settings opens the standards dialog; with an extension over of
// 0.3 and a leader length of 0.75 typed, Save As with a new name writes the user's standard with those
// numbers into "StdDim.ini", and the style menu lists it from then on; chosen there, it becomes the
// standard the defaults follow, kept in the user's preferences: the dialog opened again shows it with the
// typed numbers.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <cmath>
#include <cstdlib>

using namespace Acceptance;

namespace {

class DimensionStandardSaveAs : public Scenario {
protected:
    // The dialog's words once it shows the word.
    std::vector<TextLine> WordsOf(const TopWindow& dialog, const std::string& word) {
        std::vector<TextLine> words;
        WaitUntil(
            [&] {
                words = ReadText(desktop.Grab(dialog.frame), dialog.frame, true);
                return FindText(words, word);
            },
            seconds(10));
        return words;
    }

    bool ClickWord(const TopWindow& dialog, const std::string& word) {
        QRect box;
        const std::vector<TextLine> words = WordsOf(dialog, word);
        if (!FindText(words, word, &box)) {
            Note("the dialog shows no " + word + ": " + JoinWords(words));
            return false;
        }
        desktop.Click(box.center().x(), box.center().y());
        return true;
    }

    // The number of `key=` in the section `[name]` of an ini file's text; NaN when it has none.
    static double IniNumber(const std::string& text, const std::string& name, const std::string& key) {
        const size_t section = text.find("[" + name + "]");
        if (section == std::string::npos)
            return std::nan("");
        const size_t end = text.find("\n[", section + 1);
        const size_t at = text.find("\n" + key + "=", section);
        if (at == std::string::npos || at > end)
            return std::nan("");
        return std::strtod(text.c_str() + at + key.size() + 2, nullptr);
    }

    std::string FileText(const std::string& path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
};

} // namespace

TEST_F(DimensionStandardSaveAs, DimensionStandardSaveAs) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(ChooseSubMenuItem("Dimension", "Dimension Style", "Standards Settings"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Standards Settings", &dialog));

    // A click on the dialog's own ground first closes a list the opening click may have dropped down.
    desktop.Click(dialog.frame.left() + 20, dialog.frame.bottom() - 60);
    WordsOf(dialog, "As...");
    ASSERT_TRUE(TypeBesideLabel(dialog, "Extension over:", "0.3"));
    desktop.Key("Tab");
    ASSERT_TRUE(TypeBesideLabel(dialog, "Leader length:", "0.75"));
    desktop.Key("Tab");
    ASSERT_TRUE(ClickWord(dialog, "As..."));
    TopWindow name;
    ASSERT_TRUE(WaitForWindow("Input String", &name));
    ASSERT_TRUE(WaitUntil([&] { return !ReadText(desktop.Grab(name.frame), name.frame, true).empty(); },
                          seconds(10)));
    // Into the name field, which holds the standard's name.
    desktop.Click(name.frame.center().x(), name.frame.top() + name.frame.height() * 3 / 8);
    desktop.Key("a", Control);
    desktop.Type("Workshop");
    desktop.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(name.id); }, seconds(10)));

    // The standard is in the user's file at once; the close button now reads Close.
    const std::string standards = UserSettingsFolder() + "/StdDim.ini";
    EXPECT_TRUE(WaitUntil(
        [&] { return !std::isnan(IniNumber(FileText(standards), "Workshop", "ArrowLeader")); }, seconds(10)))
        << standards << " reads:\n"
        << FileText(standards);
    EXPECT_NEAR(IniNumber(FileText(standards), "Workshop", "ExtensionOver"), 0.3, 1e-9);
    EXPECT_NEAR(IniNumber(FileText(standards), "Workshop", "ArrowLeader"), 0.75, 1e-9);
    ASSERT_TRUE(ClickWord(dialog, "Close"));
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(10)));

    // The style menu lists it; chosen, the defaults follow it from the next start on.
    ASSERT_TRUE(ChooseSubMenuItem("Dimension", "Dimension Style", "Workshop"));
    const std::string preferences = UserSettingsFolder() + "/MvPrefs.ini";
    EXPECT_TRUE(WaitUntil(
        [&] { return FileText(preferences).find("DimStandard=Workshop") != std::string::npos; }, seconds(10)))
        << preferences << " does not name the standard";
    ASSERT_TRUE(ChooseSubMenuItem("Dimension", "Dimension Style", "Standards Settings"));
    ASSERT_TRUE(WaitForWindow("Standards Settings", &dialog));
    const std::vector<TextLine> words = WordsOf(dialog, "Workshop");
    EXPECT_TRUE(FindText(words, "Workshop")) << "the dialog shows " << JoinWords(words);
    double over = 0, leader = 0;
    EXPECT_TRUE(ReadBesideLabel(dialog, "Extension over:", &over));
    EXPECT_TRUE(ReadBesideLabel(dialog, "Leader length:", &leader));
    EXPECT_NEAR(over, 0.3, 0.0005) << "the chosen standard's extension over";
    EXPECT_NEAR(leader, 0.75, 0.0005) << "the chosen standard's leader length";
}
