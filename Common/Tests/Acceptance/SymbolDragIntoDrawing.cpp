// On the model explorer's Symbols tab the user picks a folder of the sample library, sees its drawings
// under the labels of the folder's cross-reference file, and drags one onto the empty drawing: it shows
// there, and Edit > Undo takes it away again.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

const TextLine* FindWord(const std::vector<TextLine>& words, const std::string& word) {
    for (const TextLine& line : words)
        if (Simplified(line.text) == Simplified(word))
            return &line;
    return nullptr;
}

} // namespace

TEST_F(ConeScenario, SymbolDragIntoDrawing) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(ChooseMenuItem("Window", "Model Explorer"));
    TopWindow explorer;
    ASSERT_TRUE(WaitForWindow("Model Explorer", &explorer)) << "no explorer from the Window menu";

    std::vector<TextLine> words;
    // The tree's lines beside the folder names confuse the reader: each part is read on its own.
    QRect region = explorer.frame;
    auto waitForWord = [&](const std::string& word, const TextLine** found) {
        return WaitUntil(
            [&] {
                words = ReadText(desktop.Grab(region), region, true);
                *found = FindWord(words, word);
                return *found != nullptr;
            },
            seconds(10));
    };
    const TextLine* tab = nullptr;
    ASSERT_TRUE(waitForWord("Symbols", &tab)) << Joined(words);
    desktop.Click(tab->box.center().x(), tab->box.center().y());
    region = QRect(explorer.frame.left() + 40, tab->box.bottom() + 4, explorer.frame.width() - 50, 60);
    const TextLine* folder = nullptr;
    ASSERT_TRUE(waitForWord("Basic", &folder)) << "the sample folder is not listed: " << Joined(words);
    desktop.Click(folder->box.center().x(), folder->box.center().y());
    region = QRect(explorer.frame.left(), folder->box.bottom() + 40, explorer.frame.width(),
                   explorer.frame.bottom() - folder->box.bottom() - 40);
    const TextLine* label = nullptr;
    ASSERT_TRUE(waitForWord("Lines", &label))
        << "no item labelled from the cross-reference file: " << Joined(words);
    Note("explorer read: " + Joined(words));
    EXPECT_FALSE(FindWord(words, "_XRef.ini")) << "the cross-reference file is listed as a symbol";

    const int before = ConePixels(desktop.Grab());
    // The picture lies above its label.
    const QPoint item(label->box.center().x(), label->box.top() - 30);
    const QPoint drop(Area().left() + Area().width() / 4, Area().top() + Area().height() / 2);
    desktop.MoveTo(item.x(), item.y());
    desktop.Press();
    desktop.Glide(drop.x(), drop.y(), 20);
    desktop.Release();
    int dropped = 0;
    EXPECT_TRUE(WaitForCone(
        "symbol dropped", [&](int n) { return n > before + 50; }, &dropped))
        << "after the drop " << dropped << " pixels differ from the background, before it " << before;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    int undone = 0;
    EXPECT_TRUE(WaitForCone(
        "undone", [&](int n) { return n < before + (dropped - before) / 4; }, &undone))
        << "after Edit > Undo " << undone << " pixels differ from the background, before the drop " << before;
}
