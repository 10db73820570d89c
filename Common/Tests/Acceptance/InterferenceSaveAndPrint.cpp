// Measure > Interference on two overlapping boxes, then Save and Print in the results dialog: the saved log
// is UTF-8 with a byte-order mark and holds the title, a blank line, the headings, the rule and the row;
// the printed report (a PDF, as no printer is set up) is one page whose head says "1 / 1" above the row.
// The dialog stays open through both.
#include "Acceptance/Driver/InterferenceScenario.h"

#include <QFile>
#include <QString>
#include <QStringList>

using namespace Acceptance;

TEST_F(InterferenceScenario, InterferenceSaveAndPrint) {
    ASSERT_TRUE(StartWithSolids("TwoBoxesOverlap.mvu"));

    TopWindow report;
    std::vector<TextLine> text;
    ASSERT_TRUE(CheckInterference(&report, &text, "4.0000"));

    const std::string log = SaveList(report, FilesFolder() + "/pairs.log");
    ASSERT_FALSE(log.empty()) << "no log written";
    EXPECT_EQ(log.rfind("\xEF\xBB\xBF", 0), 0u) << "the log starts without a byte-order mark";
    const QStringList lines = QString::fromStdString(log).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6) << log;
    EXPECT_TRUE(lines[3].startsWith(QString(110, QLatin1Char('-')))) << log;
    EXPECT_TRUE(lines[4].contains(QStringLiteral("4.0000"))) << log;

    const std::string printed = PrintList(report);
    EXPECT_NE(printed.find("1 / 1"), std::string::npos) << "the printed report reads:\n" << printed;
    EXPECT_NE(printed.find("4.0000"), std::string::npos) << "the printed report reads:\n" << printed;

    ASSERT_TRUE(WindowIds().count(report.id)) << "saving or printing closed the results";
    ASSERT_TRUE(Press(report, false));
}
