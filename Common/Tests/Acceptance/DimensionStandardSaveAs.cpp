// Dimension > Dimension Style > Standards Settings opens the standards dialog; Save As with a new name
// writes the user's standard into "StdDim.ini", and the style menu lists it from then on; chosen there,
// it becomes the standard the defaults follow, kept in the user's preferences.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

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
    ASSERT_TRUE(ClickWord(dialog, "As..."));
    TopWindow name;
    ASSERT_TRUE(WaitForWindow("Input String", &name));
    std::this_thread::sleep_for(milliseconds(300));
    // Into the name field, which holds the standard's name.
    desktop.Click(name.frame.center().x(), name.frame.top() + name.frame.height() * 3 / 8);
    desktop.Key("a", Control);
    desktop.Type("Workshop");
    desktop.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(name.id); }, seconds(10)));

    // The standard is in the user's file at once; the close button now reads Close.
    const std::string standards = UserSettingsFolder() + "/StdDim.ini";
    EXPECT_TRUE(
        WaitUntil([&] { return FileText(standards).find("[Workshop]") != std::string::npos; }, seconds(10)))
        << standards << " reads:\n"
        << FileText(standards);
    ASSERT_TRUE(ClickWord(dialog, "Close"));
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(10)));

    // The style menu lists it; chosen, the defaults follow it from the next start on.
    ASSERT_TRUE(ChooseSubMenuItem("Dimension", "Dimension Style", "Workshop"));
    const std::string preferences = UserSettingsFolder() + "/MvPrefs.ini";
    EXPECT_TRUE(WaitUntil(
        [&] { return FileText(preferences).find("DimStandard=Workshop") != std::string::npos; }, seconds(10)))
        << preferences << " does not name the standard";
}
