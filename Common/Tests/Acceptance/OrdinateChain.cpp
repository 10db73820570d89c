// A chain of horizontal ordinates by clicks: the ordinate tool, picked from the Dimension flyout, makes
// its first click the chain's origin, which reads 0, and every later click an ordinate linked to it that
// reads its distance from the origin. The origin selected by a fence and nudged a quarter unit right (the
// NudgeDistance preference) changes what the chain reads: on the screen and in the saved drawing, each
// distance is a quarter unit less.
#include "Acceptance/Driver/DimensionToolScenario.h"

#include <fstream>

using namespace Acceptance;

namespace {

constexpr double kNudge = 0.25;
constexpr unsigned kChainOrigin = 0x10;

} // namespace

class OrdinateScenario : public DimensionToolScenario {
protected:
    // The chain as saved: the origin first, reading 0, and the two ordinates linked to it.
    bool ReadChain(const std::string& path, std::vector<Dimension>* chain) {
        if (!SaveAndRead(path, chain))
            return false;
        EXPECT_EQ(chain->size(), 3u);
        if (chain->size() != 3)
            return false;
        const Dimension& origin = (*chain)[0];
        EXPECT_EQ(origin.subtype, 96);
        EXPECT_EQ(origin.flags & kChainOrigin, kChainOrigin)
            << "the first ordinate is not the chain's origin";
        EXPECT_NEAR(origin.value, 0, 1e-9);
        for (size_t i = 1; i < 3; ++i) {
            EXPECT_EQ((*chain)[i].subtype, 96);
            EXPECT_EQ((*chain)[i].flags & kChainOrigin, 0u);
            EXPECT_EQ((*chain)[i].origin, 0) << "ordinate " << i << " is not linked to the origin";
        }
        return true;
    }
};

TEST_F(OrdinateScenario, OrdinateChain) {
    std::ofstream(UserSettingsFolder() + "/MvPrefs.ini", std::ios::binary)
        << "[General]\r\nNudgeDistance=" << kNudge << "\r\n";
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage empty = Look("empty");

    ASSERT_TRUE(PickDimensionTool("DIM_ORDINATE"));
    ASSERT_TRUE(WaitForPrompt("Horizontal ordinate: click the origin"));
    const int row = area.top() + area.height() * 2 / 3;
    const QPoint origin(area.left() + area.width() / 4, row);
    const QPoint first(area.left() + area.width() * 5 / 12, row);
    const QPoint second(area.left() + area.width() * 7 / 12, row);
    ClickPoints({origin});
    ASSERT_TRUE(WaitForPrompt("click the point to dimension"));
    ClickPoints({first});
    ASSERT_TRUE(WaitForPrompt("click the next point"));
    ClickPoints({second});
    desktop.Glide(area.right() - 20, area.top() + 20);
    // Each ordinate stands above its point: its leader and value.
    auto above = [](const QPoint& p) { return QRect(p.x() - 50, p.y() - 160, 100, 156); };
    QImage chainShown;
    ASSERT_TRUE(WaitForScreen(
        "the chain made",
        [&](const QImage& s) {
            return CountChanged(empty, s, above(origin)) > 30 && CountChanged(empty, s, above(first)) > 30 &&
                   CountChanged(empty, s, above(second)) > 30;
        },
        seconds(10), &chainShown))
        << "the origin and the two ordinates do not all show";

    std::vector<Dimension> chain;
    ASSERT_TRUE(ReadChain(FilesFolder() + "/chain.mvu", &chain));
    const double near = chain[1].value, far = chain[2].value;
    ASSERT_GT(near, 2 * kNudge) << "the first ordinate reads too little a distance to nudge";
    EXPECT_NEAR(far, 2 * near, near * 0.1) << "the second point is twice as far from the origin";

    // The origin selected by a fence round it (its leader and value, clear of the other ordinates) and
    // nudged right.
    ASSERT_TRUE(ChooseSelectTool());
    const QImage beforeSelect = Look("before the origin is selected");
    const QRect fence(origin.x() - 40, origin.y() - 120, 80, 135);
    desktop.Glide(fence.left(), fence.bottom());
    desktop.Press();
    desktop.Glide(fence.right(), fence.top(), 12);
    desktop.Release();
    const QImage selected = Look("the origin selected");
    desktop.Key("Right");
    EXPECT_TRUE(WaitForScreen(
        "the chain's values changed",
        [&](const QImage& s) {
            return CountChanged(selected, s, above(first)) > 10 &&
                   CountChanged(selected, s, above(second)) > 10;
        },
        seconds(10)))
        << "nudging the origin changed nothing the chain shows";

    std::vector<Dimension> moved;
    ASSERT_TRUE(ReadChain(FilesFolder() + "/moved.mvu", &moved));
    EXPECT_NEAR(moved[1].value, near - kNudge, 1e-6);
    EXPECT_NEAR(moved[2].value, far - kNudge, 1e-6);
    ASSERT_FALSE(moved[0].points.empty());
    ASSERT_FALSE(chain[0].points.empty());
    EXPECT_NEAR(moved[0].points[0].x() - chain[0].points[0].x(), kNudge, 1e-6) << "the origin did not move";
}
