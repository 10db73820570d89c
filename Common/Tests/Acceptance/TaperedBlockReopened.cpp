// A drawing holding a 10-inch block whose side is tapered 5 degrees (the taper feature keeps its face only
// as its drawing record does) is opened: the block shows narrowing from its untapered end to its tapered
// one, as the taper makes it (10 wide against 10 - 10 tan 5), and saved again the taper keeps the volume
// it was made with, 1000 - 500 tan 5 (956.26), not the untapered block's 1000.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

TEST_F(ConeScenario, TaperedBlockReopened) {
    const std::string drawing = FilesFolder() + "/taper.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/TaperedBlock.mvu", QString::fromStdString(drawing)));
    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));
    const QRect box = BoxOfReds(still, Area());
    ASSERT_GT(box.height(), 100);

    // Rows a tenth of the way in from either end of the block's picture: the model's y = 4 and y = -4,
    // where the block is 10 - 9 tan 5 and 10 - tan 5 wide.
    auto widthAt = [&](int y) {
        return BoxOfReds(still, QRect(Area().left(), y, Area().width(), 1), 0).width();
    };
    const int upper = widthAt(box.top() + box.height() / 10);
    const int lower = widthAt(box.bottom() - box.height() / 10);
    const double t = std::tan(5 * M_PI / 180);
    ASSERT_GT(lower, 50);
    EXPECT_NEAR(double(upper) / lower, (10 - 9 * t) / (10 - t), 0.015) << upper << " against " << lower;

    const std::string saved = FilesFolder() + "/taper-saved.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(saved, &solids));
    double taper = 0;
    for (const SolidVolume& s : solids)
        if (s.subtype == 231)
            taper = s.volume;
    EXPECT_NEAR(taper, 1000 - 500 * t, 0.01);
}
