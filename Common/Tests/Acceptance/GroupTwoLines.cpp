// Two lines in the x-y plane are selected and Edit > Group > Group puts them in a placed group, whose
// frame then shows round them; Undo takes the group away; grouped again and saved, the drawing opened
// again shows the same framed group.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Acceptance;

namespace {

const QRgb kGreen = qRgb(0, 160, 0);
// The frame's outline and box edges add at least this many pixels round the lines.
constexpr int kFramePixels = 150;

} // namespace

TEST_F(ConeScenario, GroupTwoLines) {
    const std::string drawing = FilesFolder() + "/lines.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/TwoLines.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    QImage plain;
    ASSERT_TRUE(WaitForScreen(
        "both lines shown",
        [&](const QImage& s) {
            return CountColour(s, Area(), kBlue) > 20 && CountColour(s, Area(), kGreen) > 20;
        },
        seconds(10), &plain));

    // The axis icon's z stays blue: the blue line counts as selected once its colour has all but gone.
    const int plainBlue = CountColour(plain, Area(), kBlue);
    auto groupLines = [&](QImage* selected, QImage* grouped) {
        if (!ChooseMenuItem("Edit", "Select All"))
            return false;
        if (!WaitForScreen(
                "the lines selected",
                [&](const QImage& s) {
                    return CountColour(s, Area(), kRed) > 40 &&
                           CountColour(s, Area(), kBlue) < plainBlue / 10;
                },
                seconds(10), selected))
            return false;
        if (!ChooseSubMenuItem("Edit", "Group", "Group"))
            return false;
        // The frame's lower edges, judged below where the menus open, so that a menu still shown does
        // not count as a frame.
        const QRect lower(Area().left(), Area().center().y(), Area().width(), Area().height() / 2);
        return WaitForScreen(
            "the group's frame",
            [&](const QImage& s) { return CountChanged(*selected, s, lower) > kFramePixels; }, seconds(10),
            grouped);
    };
    QImage selected, grouped;
    ASSERT_TRUE(groupLines(&selected, &grouped)) << "Edit > Group > Group drew no frame round the lines";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the group undone",
        [&](const QImage& s) {
            return CountChanged(grouped, s, Area()) > kFramePixels / 2 &&
                   std::min(CountChanged(plain, s, Area()), CountChanged(selected, s, Area())) <
                       kFramePixels / 3;
        },
        seconds(10)))
        << "Undo left the frame";

    ASSERT_TRUE(groupLines(&selected, &grouped)) << "grouping again drew no frame";
    const std::string saved = FilesFolder() + "/grouped.mvu";
    ASSERT_TRUE(SaveAs(saved));
    EXPECT_GT(QFileInfo(QString::fromStdString(saved)).size(),
              QFileInfo(QString::fromStdString(drawing)).size())
        << "the saved drawing holds no more than the two lines";

    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForScreen(
        "the reopened group",
        [&](const QImage& s) {
            return CountColour(s, Area(), kBlue) > 20 && CountChanged(plain, s, Area()) > kFramePixels;
        },
        seconds(15)))
        << "the reopened drawing shows no framed group";
}
