// File > Properties on a new drawing: OK without typing stores eight hidden summary texts, all empty; a
// title typed there is in the saved file and shows again when the program opens the file once more;
// Cancel after typing leaves the saved texts as they were.
#include "Acceptance/Driver/Scenario.h"

using namespace Acceptance;

namespace {

class FileSummaryScenario : public Scenario {
protected:
    // File > Properties: the File Summary dialog, once it shows.
    bool OpenSummary(TopWindow* dialog) {
        if (!OpenWindowFromMenu("File", "Properties", "File Summary", dialog))
            return false;
        Look("summary dialog");
        return true;
    }
    // A point of the dialog's 465 by 343 layout on the screen.
    static QPoint At(const TopWindow& dialog, int x, int y) {
        return QPoint(dialog.frame.left() + dialog.frame.width() * x / 465,
                      dialog.frame.top() + dialog.frame.height() * y / 343);
    }
    void ClickAt(const TopWindow& dialog, int x, int y) {
        const QPoint p = At(dialog, x, y);
        desktop.Glide(p.x(), p.y());
        desktop.Click(p.x(), p.y());
    }
    // Presses OK (true) or Cancel and waits for the dialog to go.
    bool Close(const TopWindow& dialog, bool ok) {
        ClickAt(dialog, 417, ok ? 23 : 61);
        return WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(5));
    }
    // Replaces the title edit's text by typing.
    void TypeTitle(const TopWindow& dialog, const std::string& text) {
        ClickAt(dialog, 235, 21);
        desktop.Key("a", Control);
        desktop.Type(text);
    }
    std::vector<SummaryText> Saved(const std::string& name) {
        std::vector<SummaryText> texts;
        const std::string path = FilesFolder() + "/" + name;
        if (!SaveAs(path) || !ReadSummaryTexts(path, &texts))
            Note("the drawing could not be saved as " + name);
        return texts;
    }
    static std::string Field(const std::vector<SummaryText>& texts, int field) {
        std::string out = "(none)";
        for (const SummaryText& text : texts)
            if (text.field == field)
                out = text.text;
        return out;
    }
};

} // namespace

TEST_F(FileSummaryScenario, FileSummaryFields) {
    ASSERT_TRUE(StartAndWait());

    TopWindow dialog;
    ASSERT_TRUE(OpenSummary(&dialog));
    ASSERT_TRUE(Close(dialog, true)) << "OK did not close the File Summary dialog";
    std::vector<SummaryText> texts = Saved("fresh.mvu");
    ASSERT_EQ(texts.size(), 8u);
    const int fields[8] = {1, 2, 3, 4, 6, 7, 8, 9};
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].field, fields[i]);
        EXPECT_EQ(texts[i].text, "");
        EXPECT_EQ(texts[i].displayed, 0) << "a summary text is never drawn";
        EXPECT_NE(texts[i].owner, 0) << "a summary text is not a pickable entity";
    }

    ASSERT_TRUE(OpenSummary(&dialog));
    TypeTitle(dialog, "Bracket Housing");
    ASSERT_TRUE(Close(dialog, true));
    texts = Saved("titled.mvu");
    EXPECT_EQ(texts.size(), 8u) << "a second OK sets the texts the drawing has";
    EXPECT_EQ(Field(texts, 1), "Bracket Housing");

    // The program started again with the file shows the title in the dialog.
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({FilesFolder() + "/titled.mvu"}));
    ASSERT_TRUE(OpenSummary(&dialog));
    // The title opens selected (light on dark); Tab moves on, so that it reads as plain text.
    desktop.Key("Tab");
    std::vector<TextLine> shown;
    EXPECT_TRUE(WaitForScreen(
        "summary of the reopened drawing",
        [&](const QImage& screen) {
            shown = ReadText(screen, QRect(At(dialog, 105, 5), At(dialog, 365, 38)));
            return FindText(shown, "Bracket Housing");
        },
        seconds(10)))
        << "the title edit of the dialog at " << dialog.frame.x() << "," << dialog.frame.y() << " "
        << dialog.frame.width() << "x" << dialog.frame.height() << " reads:\n"
        << JoinText(shown);

    // Cancel after typing: the file keeps the title.
    TypeTitle(dialog, "Changed");
    ASSERT_TRUE(Close(dialog, false)) << "Cancel did not close the File Summary dialog";
    texts = Saved("cancelled.mvu");
    EXPECT_EQ(texts.size(), 8u);
    EXPECT_EQ(Field(texts, 1), "Bracket Housing");
}
