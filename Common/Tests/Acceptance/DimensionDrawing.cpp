// A drawing holding dimensions, opened from the command line, shows their texts in its window; saved
// under another name, the drawing holds the same dimension records, byte for byte.
#include "Acceptance/Driver/Scenario.h"

#include <QByteArray>
#include <QFile>

using namespace Acceptance;

namespace {

QByteArray Contents(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parts of the fixture's dimension records that a save writes unchanged, each stored after its 4-byte
// big-endian length.
std::vector<QByteArray> Records(const QByteArray& all) {
    std::vector<QByteArray> out;
    for (int at = 0; at + 4 <= all.size();) {
        const int length = (uchar(all[at]) << 24) | (uchar(all[at + 1]) << 16) | (uchar(all[at + 2]) << 8) |
                           uchar(all[at + 3]);
        if (length <= 0 || at + 4 + length > all.size())
            break;
        out.push_back(all.mid(at + 4, length));
        at += 4 + length;
    }
    return out;
}

} // namespace

TEST_F(Scenario, DimensionDrawing) {
    const std::string data = MORVELTA_TEST_DATA "/Drafting/";
    const QByteArray fixture = Contents(data + "Dimensions.mvu");
    ASSERT_GT(fixture.size(), 100);
    const std::string path = FilesFolder() + "/dimensions.mvu";
    {
        QFile copy(QString::fromStdString(path));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(fixture);
    }
    ASSERT_TRUE(StartAndWait({path}));
    TopWindow frame;
    ASSERT_TRUE(WaitForWindow("[dimensions.mvu", &frame));
    const QRect area = DrawingArea(frame);
    // Each dimension's text: its word, and its number read as a number.
    std::string read;
    const bool shown = WaitForScreen(
        "the dimensions' texts",
        [&](const QImage& screen) {
            double width = 0, bore = 0, item = 0;
            return ReadNumberAfter(screen, area, "WIDTH", &width, &read) && width == 12.5 &&
                   ReadNumberAfter(screen, area, "BORE", &bore, &read) && bore == 7.25 &&
                   ReadNumberAfter(screen, area, "ITEM", &item, &read) && item == 42;
        },
        seconds(15));
    EXPECT_TRUE(shown) << "the drawing window reads:\n" << read;

    const std::string back = FilesFolder() + "/back.mvu";
    ASSERT_TRUE(SaveAs(back));
    ASSERT_TRUE(WaitForWindow("[back.mvu", nullptr));
    const QByteArray saved = Contents(back);
    const std::vector<QByteArray> records = Records(Contents(data + "Dimensions.records"));
    ASSERT_EQ(records.size(), 6u);
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_TRUE(saved.contains(records[i]))
            << "dimension " << i / 2 << " was not saved back unchanged ("
            << (i % 2 ? "the fields after its texts" : "the fields before its texts") << ")";
}
