// A drawing holding a block with a fillet of three of its edges, radius 0.25, is opened and the fillet
// double-clicked: Object Info lists one row per edge with both radii 0.25. Selecting the second row draws
// that edge in the selection colour (inverting the fillet's red outline); 0.5 typed for its first radius and
// applied rebuilds the fillet with that edge rounded wider (the saved volume drops by more than a 0.25 round
// of the edge and less than a 0.5 one) and the row reads 0.5. Edit > Undo gives the volume of three 0.25
// rounds back; after Edit > Redo the drawing saved, the program ended and started again with it, the fillet
// holds the new volume.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>

using namespace Acceptance;

namespace {

constexpr double kBlockVolume = 8;
constexpr double kEdgeLength = 2;

// The section a round of radius r takes off an edge between square faces, along the edge.
double EdgeRoundLoss(double r) {
    return (1 - kPi / 4) * r * r * kEdgeLength;
}

// The fillet's blue, lit or in shadow, which neither the grey background nor the selection red is.
int FilletBluePixels(const QImage& image, const QRect& region, QRect* box) {
    int count = 0;
    const QRect inside = region.intersected(QRect(image.offset(), image.size()));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(QPoint(x, y) - image.offset());
            if (qBlue(pixel) > qRed(pixel) + 40 && qBlue(pixel) > qGreen(pixel) + 20) {
                ++count;
                if (box)
                    *box |= QRect(x, y, 1, 1);
            }
        }
    return count;
}

// The pixels of the region that differ between the grabs, and the box round them.
int ChangedPixels(const QImage& before, const QImage& after, const QRect& region, QRect* box) {
    int count = 0;
    *box = QRect();
    const QRect inside = region.intersected(QRect(after.offset(), after.size()));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb a = before.pixel(QPoint(x, y) - before.offset());
            const QRgb b = after.pixel(QPoint(x, y) - after.offset());
            if (std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qGreen(a) - qGreen(b)) > 24 ||
                std::abs(qBlue(a) - qBlue(b)) > 24) {
                ++count;
                *box |= QRect(x, y, 1, 1);
            }
        }
    return count;
}

// The numbers of a row's text, in order.
std::vector<double> RowNumbers(const std::string& text) {
    std::vector<double> numbers;
    static const QRegularExpression number(R"((\d+\.\d+|\d+))");
    auto it = number.globalMatch(QString::fromStdString(text));
    while (it.hasNext())
        numbers.push_back(it.next().captured(1).toDouble());
    return numbers;
}

} // namespace

class FilletRowsScenario : public ConeScenario {
protected:
    // The rows of the Parameters tab: the lines that read "Edge" and "radius".
    std::vector<TextLine> Rows(const TopWindow& dialog) {
        std::vector<TextLine> rows;
        for (const TextLine& line : ReadText(desktop.Grab(), dialog.frame))
            if (Reads(line.text, "Edge") && Reads(line.text, "radius"))
                rows.push_back(line);
        return rows;
    }
    bool SavedFilletVolume(const std::string& path, double* volume) {
        std::vector<SolidVolume> solids;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            return false;
        for (const SolidVolume& solid : solids)
            if (solid.subtype == 211) {
                *volume = solid.volume;
                return true;
            }
        Note(path + " holds no fillet");
        return false;
    }
};

TEST_F(FilletRowsScenario, ObjectInfoFilletRows) {
    const std::string drawing = FilesFolder() + "/fillet.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/BlockFillet.mvu", QString::fromStdString(drawing)));
    const double made = kBlockVolume - 3 * EdgeRoundLoss(0.25);
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect box;
    ASSERT_TRUE(WaitForScreen(
        "fillet shown",
        [&](const QImage& screen) {
            box = QRect();
            return FilletBluePixels(screen, Area(), &box) > 500;
        },
        seconds(10)));

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select entities"));
    // On the round along the left edge: the flat middle is the block's own top face, which stands for the
    // block.
    const QPoint onFillet(box.left() + box.width() / 16, box.center().y());
    desktop.Glide(onFillet.x(), onFillet.y());
    desktop.DoubleClick(onFillet.x(), onFillet.y());
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog))
        << "a double click on the fillet opened no Object Info";
    std::vector<TextLine> rows;
    ASSERT_TRUE(WaitUntil(
        [&] {
            rows = Rows(dialog);
            return rows.size() == 3;
        },
        seconds(10)))
        << rows.size() << " rows read";
    // Each row: the edge's id, then its first radius (the second lies beyond the list's width).
    for (const TextLine& row : rows) {
        const std::vector<double> numbers = RowNumbers(row.text);
        ASSERT_GE(numbers.size(), 2u) << row.text;
        EXPECT_NEAR(numbers[1], 0.25, 1e-9) << row.text;
    }
    double overall = 0;
    ASSERT_TRUE(ReadBesideLabel(dialog, "Second value", &overall));
    EXPECT_NEAR(overall, 0.25, 1e-9);
    double before = 0;
    ASSERT_TRUE(SavedFilletVolume(FilesFolder() + "/made.mvu", &before));
    EXPECT_NEAR(before, made, 1e-4);

    // The second row: its edge drawn in the selection colour with the inverting pen. The pixels of the
    // fillet's picture that change form one line down a side of the block, as long as the block stands on the
    // screen (the edge runs along its whole height in this view).
    const QImage unmarked = Look("no row");
    const QPoint second = rows[1].box.center();
    desktop.Glide(second.x(), second.y());
    desktop.Click(second.x(), second.y());
    QRect line;
    int drawn = 0;
    // Only the drawing is compared: the dialog's own row highlight is no part of the picture.
    QRect compared = box.adjusted(-4, -4, 4, 4);
    if (compared.intersects(dialog.frame) && dialog.frame.left() > compared.left())
        compared.setRight(dialog.frame.left() - 1);
    EXPECT_TRUE(WaitForScreen(
        "edge highlighted",
        [&](const QImage& screen) {
            drawn = ChangedPixels(unmarked, screen, compared, &line);
            return std::abs(drawn - box.height()) < box.height() / 5 && line.width() <= 4 &&
                   (std::abs(line.center().x() - box.left()) <= 4 ||
                    std::abs(line.center().x() - box.right()) <= 4);
        },
        seconds(10)))
        << drawn << " pixels changed within " << line.x() << "," << line.y() << " " << line.width() << "x"
        << line.height() << "; the block stands " << box.height() << " pixels tall from x " << box.left()
        << " to " << box.right();
    double first = 0;
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(dialog, "Major radius", &first) && first == 0.25; },
                          seconds(10)))
        << "the first radius edit shows " << first;

    ASSERT_TRUE(TypeBesideLabel(dialog, "Major radius", "0.5"));
    ClickObjectInfoApply(dialog);
    std::vector<double> secondRow;
    ASSERT_TRUE(WaitUntil(
        [&] {
            rows = Rows(dialog);
            secondRow = rows.size() == 3 ? RowNumbers(rows[1].text) : std::vector<double>{};
            return secondRow.size() >= 2 && secondRow[1] == 0.5;
        },
        seconds(15)))
        << (rows.size() > 1 ? rows[1].text : std::to_string(rows.size()) + " rows read");
    EXPECT_EQ(RowNumbers(rows[0].text).at(1), 0.25);
    EXPECT_EQ(RowNumbers(rows[2].text).at(1), 0.25);
    double applied = 0;
    ASSERT_TRUE(SavedFilletVolume(FilesFolder() + "/applied.mvu", &applied));
    // The changed edge takes more than its round of 0.25 did and less than a round of 0.5 would.
    const double wider = kBlockVolume - 2 * EdgeRoundLoss(0.25) - applied;
    EXPECT_GT(wider, EdgeRoundLoss(0.25) + 1e-3) << "the saved fillet holds " << applied;
    EXPECT_LT(wider, EdgeRoundLoss(0.5) - 1e-3) << "the saved fillet holds " << applied;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    double undone = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            rows = Rows(dialog);
            return rows.size() == 3 && RowNumbers(rows[1].text).size() >= 2 &&
                   RowNumbers(rows[1].text)[1] == 0.25;
        },
        seconds(15)))
        << "after Edit > Undo the second row reads " << (rows.size() > 1 ? rows[1].text : "nothing");
    ASSERT_TRUE(SavedFilletVolume(FilesFolder() + "/undone.mvu", &undone));
    EXPECT_NEAR(undone, made, 1e-4);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    const std::string redonePath = FilesFolder() + "/redone.mvu";
    double redone = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            rows = Rows(dialog);
            return rows.size() == 3 && RowNumbers(rows[1].text).size() >= 2 &&
                   RowNumbers(rows[1].text)[1] == 0.5;
        },
        seconds(15)))
        << "after Edit > Redo the second row reads " << (rows.size() > 1 ? rows[1].text : "nothing");
    ASSERT_TRUE(SavedFilletVolume(redonePath, &redone));
    EXPECT_NEAR(redone, applied, 1e-6);

    ASSERT_TRUE(ExitProgram());
    ASSERT_TRUE(StartAndWait({redonePath}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForScreen(
        "reopened", [&](const QImage& screen) { return FilletBluePixels(screen, Area(), nullptr) > 500; },
        seconds(10)));
    double reopened = 0;
    ASSERT_TRUE(SavedFilletVolume(FilesFolder() + "/reopened.mvu", &reopened));
    EXPECT_NEAR(reopened, applied, 1e-6) << "the wider round did not stay";
}
