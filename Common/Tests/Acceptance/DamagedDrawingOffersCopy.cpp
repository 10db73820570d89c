// A drawing cut in half, with the copy of its previous version that a save moved aside (its name and "A")
// beside it: File > Open says the drawing is damaged, then names the copy and offers it. Yes opens the
// copy under the drawing's name, marked changed, showing its polyline; File > Save (replacing the older
// copy when asked) puts the whole drawing back under its name, with no copy left beside it.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <fstream>

using namespace Acceptance;

namespace {

constexpr QRgb kOfferedCopyOrange = qRgb(255, 128, 0);

} // namespace

TEST_F(Scenario, DamagedDrawingOffersCopy) {
    const std::string curves = FilesFolder() + "/frame.spl";
    const std::string drawing = FilesFolder() + "/hurt.mvu";
    const std::string copy = drawing + "A";
    std::ofstream(curves, std::ios::binary) << "//## color #FF8000\r\nPOLYLINE\r\n0 0 0\r\n200 0 0\r\n"
                                               "200 100 0\r\n0 100 0\r\n0 0 0\r\n";
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    ASSERT_TRUE(OpenFile(curves));
    int orange = 0;
    ASSERT_TRUE(WaitForScreen(
        "the imported polyline",
        [&](const QImage& s) { return (orange = CountColour(s, area, kOfferedCopyOrange, 40)) > 300; },
        seconds(20)))
        << orange << " orange pixels";
    ASSERT_TRUE(SaveAs(drawing));
    ASSERT_TRUE(ChooseMenuItem("File", "New"));
    ASSERT_TRUE(WaitForScreen(
        "a new empty drawing",
        [&](const QImage& s) { return (orange = CountColour(s, area, kOfferedCopyOrange, 40)) < 20; },
        seconds(20)))
        << "File > New showed no empty drawing";

    // The previous version beside the drawing, and the drawing cut in half.
    const std::string whole = ReadAll(drawing);
    ASSERT_GT(whole.size(), 100u);
    std::ofstream(copy, std::ios::binary) << whole;
    std::ofstream(drawing, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);

    std::set<unsigned long> windows = WindowIds();
    ASSERT_TRUE(OpenFile(drawing));
    TopWindow damaged;
    ASSERT_TRUE(WaitForNewWindow(windows, &damaged, seconds(20)))
        << "opening the damaged drawing said nothing";
    const std::string why = JoinWords(ReadWindowText(damaged));
    Note("the first box reads: " + why);
    EXPECT_TRUE(Reads(why, "damaged")) << why;
    // The offer follows at once: it is new beside the windows the first box stood among.
    windows = WindowIds();
    ASSERT_TRUE(DismissBox(damaged));
    TopWindow offer;
    ASSERT_TRUE(WaitForNewWindow(windows, &offer, seconds(20)))
        << "the copy beside the drawing was not offered";
    const std::string text = JoinWords(ReadWindowText(offer));
    Note("the offer reads: " + text);
    EXPECT_TRUE(Reads(text, "hurt.mvuA")) << text;
    EXPECT_TRUE(Reads(text, "Open that copy")) << text;
    desktop.Key("Return"); // Yes
    ASSERT_TRUE(WaitUntil([&] { return WindowIds().count(offer.id) == 0; }, seconds(10)));
    EXPECT_TRUE(WaitForWindow("[hurt.mvu*--", nullptr, seconds(20)))
        << "the copy did not open under the drawing's name, marked changed";
    EXPECT_TRUE(WaitForScreen(
        "the copy's polyline",
        [&](const QImage& s) { return (orange = CountColour(s, area, kOfferedCopyOrange, 40)) > 300; },
        seconds(20)))
        << orange << " orange pixels";

    // Saved, the drawing is whole again: the older copy is replaced (Yes), then removed.
    windows = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("File", "Save"));
    TopWindow replace;
    if (WaitForNewWindow(windows, &replace, seconds(10))) {
        Note("the save asked: " + JoinWords(ReadWindowText(replace)));
        desktop.Key("Return"); // Yes
    }
    ASSERT_TRUE(WaitForWindow("[hurt.mvu--", nullptr, seconds(20))) << "the drawing was not saved";
    std::vector<EntityContents> entities;
    ASSERT_TRUE(ReadDrawingContents(drawing, &entities)) << "the saved drawing does not open";
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].kind, 9);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(copy))) << "a copy was left beside the drawing";
}
