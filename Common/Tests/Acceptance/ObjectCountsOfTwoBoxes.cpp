// Measure > Object Counts on a drawing of two boxes: all entities count two solids, the free memory shows
// as a positive figure in megabytes; the hidden entities hold no solid; the scope chosen last is the one
// the dialog opens on next time.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <algorithm>
#include <cctype>

using namespace Acceptance;

namespace {

class ObjectCountsScenario : public Scenario {
protected:
    // Measure > Object Counts: the dialog, once it shows.
    bool OpenCounts(TopWindow* dialog) {
        return OpenWindowFromMenu("Measure", "Object Counts", "Object Counts", dialog);
    }
    // A point of the dialog's 228 by 447 layout on the screen.
    static QPoint At(const TopWindow& dialog, int x, int y) {
        return QPoint(dialog.frame.left() + dialog.frame.width() * x / 228,
                      dialog.frame.top() + dialog.frame.height() * y / 447);
    }
    void ClickAt(const QPoint& p) {
        desktop.Glide(p.x(), p.y());
        desktop.Click(p.x(), p.y());
    }
    // Waits until the row of the layout between the two heights reads the words.
    bool WaitForRow(const TopWindow& dialog, int top, int bottom, const std::string& words,
                    std::string* read) {
        const QRect row(At(dialog, 6, top), At(dialog, 222, bottom));
        return WaitForScreen(
            "row " + words,
            [&](const QImage& screen) {
                *read = JoinText(ReadText(screen, row));
                return Reads(*read, words);
            },
            seconds(10));
    }
    bool WaitForSolids(const TopWindow& dialog, int count, std::string* read) {
        // The solids are row 15 of the counts; their count, right of the row and grey when it is 0, is read
        // as a number.
        const QRect row(At(dialog, 6, 33 + 16 * 15), At(dialog, 222, 50 + 16 * 15));
        const QRect figure(At(dialog, 170, 33 + 16 * 15), At(dialog, 222, 50 + 16 * 15));
        return WaitForScreen(
            "solids " + std::to_string(count),
            [&](const QImage& screen) {
                double shown = -1;
                *read = JoinText(ReadText(screen, row));
                return Reads(*read, "Solids:") && ReadNumber(screen, figure, &shown) && shown == count;
            },
            seconds(10));
    }
    bool Close(const TopWindow& dialog) {
        ClickAt(At(dialog, 114, 431));
        return WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(5));
    }
};

} // namespace

TEST_F(ObjectCountsScenario, ObjectCountsOfTwoBoxes) {
    const std::string boxes = FilesFolder() + "/boxes.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/TwoBoxesOverlap.mvu", QString::fromStdString(boxes)));
    ASSERT_TRUE(StartAndWait({boxes}));

    TopWindow dialog;
    ASSERT_TRUE(OpenCounts(&dialog));
    std::string read;
    EXPECT_TRUE(WaitForSolids(dialog, 2, &read)) << "the solids row reads: " << read;
    // The available memory: a whole figure in megabytes, never a negative one.
    const QRect memory(At(dialog, 6, 358), At(dialog, 222, 375));
    std::string memoryText;
    EXPECT_TRUE(WaitForScreen(
        "available memory",
        [&](const QImage& screen) {
            memoryText = JoinText(ReadText(screen, memory));
            return memoryText.find('M') != std::string::npos && memoryText.find('-') == std::string::npos &&
                   std::any_of(memoryText.begin(), memoryText.end(), [](char c) { return std::isdigit(c); });
        },
        seconds(10)))
        << "the memory row reads: " << memoryText;

    // The scope list: the hidden entities hold no solid.
    ClickAt(At(dialog, 114, 15));
    QRect item;
    ASSERT_TRUE(WaitForScreen(
        "scope list",
        [&](const QImage& screen) {
            const QRect below(At(dialog, 0, 20), At(dialog, 228, 200));
            return FindText(ReadText(screen, below), "Hidden Entities", &item);
        },
        seconds(10)))
        << "the scope list shows no \"Hidden Entities\"";
    ClickAt(item.center());
    EXPECT_TRUE(WaitForSolids(dialog, 0, &read)) << "the solids row reads: " << read;
    ASSERT_TRUE(Close(dialog)) << "OK did not close the dialog";

    // Opened again, the dialog shows the scope chosen last.
    ASSERT_TRUE(OpenCounts(&dialog));
    EXPECT_TRUE(WaitForRow(dialog, 2, 28, "Hidden Entities", &read)) << "the scope list reads: " << read;
    EXPECT_TRUE(WaitForSolids(dialog, 0, &read)) << "the solids row reads: " << read;
    ASSERT_TRUE(Close(dialog));
}
