// A drawing holding four circles one behind the other along -y (radii 2, 1.5, 2, 1.5) and the red skin of
// subtype 69 through them (two sections, then two groups of one wire) is opened: seen from the top the
// skin is a band 4 wide where its first section stands. A click on that section circle (chosen from the
// Pick Object list, the skin's edge lying there too) puts its radius on the prompt bar; typed 1, the skin
// rebuilds through the smaller circle: the band there is half as wide.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

TEST_F(ConeScenario, SkinBranchesFollowSection) {
    const std::string drawing = FilesFolder() + "/branches.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/SkinBranches.mvu", QString::fromStdString(drawing)));
    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));
    const QRect box = BoxOfReds(still, Area());
    ASSERT_GT(box.height(), 100);
    // The row a fortieth of the band's length in from its first section.
    const int row = box.top() + box.height() / 40;
    auto widthAt = [&](const QImage& screen) {
        return BoxOfReds(screen, QRect(Area().left(), row, Area().width(), 1), 0).width();
    };
    const int first = widthAt(still);
    ASSERT_GT(first, 50);

    // The first section seen edge on: the top edge of the band, at its right end.
    const QPoint onCircle(box.right() - 2, box.top());
    const std::set<unsigned long> before = WindowIds();
    desktop.Glide(onCircle.x(), onCircle.y());
    desktop.Click(onCircle.x(), onCircle.y());
    // The skin's edge lies there too: the Pick Object list offers both, and the circle is chosen.
    ASSERT_TRUE(ChooseFromPickList(before, "Arc")) << "no Arc on a Pick Object list for the circle and skin";
    ASSERT_TRUE(WaitForPrompt("Radius:") && TypeIntoField("Radius:", "1"));
    int now = 0;
    EXPECT_TRUE(WaitForScreen(
        "the skin through the smaller section",
        [&](const QImage& screen) {
            now = widthAt(screen);
            return now > 10 && std::abs(double(now) / first - 0.5) < 0.06;
        },
        seconds(10)))
        << "the band is " << now << " wide at its first section, first " << first;
}
