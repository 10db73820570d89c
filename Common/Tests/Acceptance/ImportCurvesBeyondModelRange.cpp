// File > Open of a curve text file whose curves no drawing can hold (a through spline with a coordinate of
// 2e154, one reaching 7e13): a box names the file and the first curve block left out and says one more
// was, at once rather than after minutes of faceting; the drawing stays empty on the screen, takes the
// polyline of the next import, and saves with that polyline alone.
#include "Acceptance/Driver/Scenario.h"

#include <fstream>

using namespace Acceptance;

namespace {

constexpr QRgb kBeyondRangeOrange = qRgb(255, 128, 0);

} // namespace

TEST_F(Scenario, ImportCurvesBeyondModelRange) {
    const std::string good = FilesFolder() + "/frame.spl";
    const std::string far = FilesFolder() + "/far.spl";
    const std::string saved = FilesFolder() + "/kept.mvu";
    std::ofstream(good, std::ios::binary) << "//## color #FF8000\r\nPOLYLINE\r\n0 0 0\r\n200 0 0\r\n"
                                             "200 100 0\r\n0 100 0\r\n0 0 0\r\n";
    std::ofstream(far, std::ios::binary) << "//## color #FF8000\r\n0 0\r\n1 2e154\r\n2 0\r\n3 1\r\n"
                                            "CURVE\r\n0 0\r\n1 7e13\r\n2 0\r\n3 1\r\n";
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    const QImage empty = Look("the empty drawing");

    std::set<unsigned long> windows = WindowIds();
    ASSERT_TRUE(OpenFile(far));
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(windows, &box, seconds(20))) << "the import of far curves said nothing";
    const std::string text = JoinWords(ReadWindowText(box));
    EXPECT_TRUE(Reads(text, "Curve block 1")) << "the box reads: " << text;
    EXPECT_TRUE(Reads(text, "far.spl")) << "the box reads: " << text;
    EXPECT_TRUE(Reads(text, "left out")) << "the box reads: " << text;
    EXPECT_TRUE(Reads(text, "1 more curve block")) << "the box reads: " << text;
    desktop.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return WindowIds().count(box.id) == 0; }, seconds(10)));

    // The drawing is as it was: nothing was added.
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the drawing as it was",
        [&](const QImage& screen) { return (changed = CountChanged(empty, screen, area)) < 50; },
        seconds(10)))
        << changed << " pixels of the drawing window changed";

    // It goes on working: the next import draws into it, and it saves with that curve alone.
    ASSERT_TRUE(OpenFile(good));
    int orange = 0;
    ASSERT_TRUE(WaitForScreen(
        "the imported polyline",
        [&](const QImage& screen) {
            return (orange = CountColour(screen, area, kBeyondRangeOrange, 40)) > 300;
        },
        seconds(20)))
        << orange << " orange pixels";

    ASSERT_TRUE(SaveAs(saved));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(
        WaitUntil([&] { return ReadDrawingContents(saved, &entities) && !entities.empty(); }, seconds(20)))
        << "the drawing was not saved";
    ASSERT_EQ(entities.size(), 1u) << "the saved drawing holds other than the polyline";
    EXPECT_EQ(entities[0].kind, 9);
    ASSERT_TRUE(Running(Program()));
}
