// A cone's bill-of-materials record reported and ballooned from the Bill of Materials dialog: Report asks
// for a file with the save dialog and writes the heading and one item, every value followed by a tab;
// Balloons adds one balloon, which the saved drawing holds.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

constexpr int kBalloonSubtype = 84;
// The shipped "Standard" template's columns.
const char* const kStandardHeading = "Item\tPart\tMaterial\tQty\tWeight\tPrice\tTotal\t";
constexpr int kStandardColumns = 7;

} // namespace

class BomReportScenario : public ConeScenario {
protected:
    bool ClickBomButton(const TopWindow& dialog, const std::string& label) {
        QRect box;
        if (!WaitUntil([&] { return FindLabel(dialog, label, &box); }, seconds(10)))
            return false;
        desktop.Click(box.center().x(), box.center().y());
        return true;
    }
};

TEST_F(BomReportScenario, BomReportAndBalloons) {
    ASSERT_GT(MakeShadedCone(), 0);
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    TopWindow dialog;
    ASSERT_TRUE(OpenWindowFromMenu("Window", "Bill of Materials", "Bill of Materials", &dialog));
    ASSERT_TRUE(ClickBomButton(dialog, "Assign"));

    const std::string report = FilesFolder() + "/report.txt";
    std::set<unsigned long> before = WindowIds();
    const QImage under = desktop.Grab();
    ASSERT_TRUE(ClickBomButton(dialog, "Report"));
    TopWindow save;
    ASSERT_TRUE(WaitForFileDialog(before, under, "Report", &save));
    QRect field;
    ASSERT_TRUE(
        WaitUntil([&] { return FindLabel(save, "File name", &field) || FindLabel(save, "Name", &field); },
                  seconds(10)));
    EnterPathInFileDialog(report);
    QStringList lines;
    ASSERT_TRUE(WaitUntil(
        [&] {
            QFile file(QString::fromStdString(report));
            if (!file.open(QIODevice::ReadOnly))
                return false;
            lines = QString::fromUtf8(file.readAll()).split('\n');
            return lines.size() == 3 && lines[2].isEmpty();
        },
        seconds(20)))
        << "the report holds " << lines.size() << " line ends";
    EXPECT_EQ(lines[0].toStdString(), kStandardHeading);
    const QStringList item = lines[1].split('\t');
    ASSERT_EQ(item.size(), kStandardColumns + 1) << lines[1].toStdString();
    EXPECT_TRUE(item.last().isEmpty()) << "the last value is followed by a tab too";
    EXPECT_EQ(item[0].toStdString(), "1") << "the item's number";
    EXPECT_DOUBLE_EQ(item[3].toDouble(), 1.0) << "one cone";

    ASSERT_TRUE(ClickBomButton(dialog, "Balloons"));
    // The balloons are placed within the click, before the menu that saves is served.
    const std::string path = FilesFolder() + "/balloons.mvu";
    std::vector<Dimension> dimensions;
    ASSERT_TRUE(SaveAs(path) && ReadDimensions(path, &dimensions));
    std::vector<Dimension> balloons;
    for (const Dimension& d : dimensions)
        if (d.subtype == kBalloonSubtype)
            balloons.push_back(d);
    ASSERT_EQ(balloons.size(), 1u) << dimensions.size() << " dimensions";
    ASSERT_FALSE(balloons[0].texts.empty());
    EXPECT_EQ(balloons[0].texts[0], "1") << "the balloon shows the item's number";
}
