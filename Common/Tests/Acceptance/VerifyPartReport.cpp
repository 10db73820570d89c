// A drawing holding a sound cone and a solid whose face crosses itself: Edit > Select All, then
// Measure > Part Verification Report opens the report titled with one failure, the failed solid's line
// selected and Repair offered; Next after that last section comes back to the first, the cone's, where
// Repair is not offered, and Next again goes on to the failed solid. Close ends the report.
#include "Acceptance/Driver/ConeScenario.h"
#include "Acceptance/Driver/Picture.h"

#include <QFile>

using namespace Acceptance;

TEST_F(ConeScenario, VerifyPartReport) {
    const std::string drawing = FilesFolder() + "/verify.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/Solids/VerifyDamagedSolid.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    int shown = 0;
    ASSERT_TRUE(WaitForCone(
        "cone shown", [](int n) { return n > 500; }, &shown))
        << shown;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("Measure", "Verification Report"));
    TopWindow report;
    ASSERT_TRUE(WaitForNewWindow(before, &report, seconds(30))) << "Measure showed no report";
    EXPECT_NE(report.title.find("Verification Report - 1 failed"), std::string::npos) << report.title;

    std::vector<TextLine> text;
    ASSERT_TRUE(WaitUntil(
        [&] {
            text = ReadWindowText(report);
            return FindText(text, "FAILED", nullptr) && FindText(text, "Repair", nullptr) &&
                   FindText(text, "Next", nullptr);
        },
        seconds(15)))
        << "the report reads:\n"
        << JoinText(text);
    // The sound cone lists its make-up, the failed solid the faults its check found.
    EXPECT_TRUE(FindText(text, "faces", nullptr)) << JoinText(text);
    EXPECT_TRUE(FindText(text, "not sound", nullptr)) << JoinText(text);

    // The buttons' words, each on its own.
    const std::vector<TextLine> words = ReadText(desktop.Grab(report.frame), report.frame, true);
    QRect repair, next, close;
    ASSERT_TRUE(FindText(words, "Repair", &repair)) << JoinText(words);
    ASSERT_TRUE(FindText(words, "Next", &next)) << JoinText(words);
    ASSERT_TRUE(FindText(words, "OK", &close)) << JoinText(words);
    // Whether the Repair button's word shows dark (offered) rather than grey.
    const auto repairOffered = [&](bool offered) {
        return WaitUntil(
            [&] { return (CountColour(desktop.Grab(repair), repair, qRgb(0, 0, 0), 70) > 8) == offered; },
            seconds(5));
    };
    EXPECT_TRUE(repairOffered(true)) << "Repair is not offered on the failed solid's line";
    desktop.Click(next.center().x(), next.center().y());
    Look("after the first Next");
    EXPECT_TRUE(repairOffered(false)) << "Next after the last section did not come back to the cone's";
    desktop.Click(next.center().x(), next.center().y());
    Look("after the second Next");
    EXPECT_TRUE(repairOffered(true)) << "Next did not go on to the failed solid";

    desktop.Click(close.center().x(), close.center().y());
    EXPECT_TRUE(WaitUntil([&] { return WindowIds().count(report.id) == 0; }, seconds(10)))
        << "the report stayed open";
}
