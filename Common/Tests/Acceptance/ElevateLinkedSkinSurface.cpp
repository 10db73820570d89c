// A drawing holding two circles and the green open skin surface through them (a tube without ends, area
// 12 pi) is opened, seen from the top. The elevate cell of the Local Surface Edits flyout and a click on
// the tube ask first, since the skin is linked to its circles: No leaves the skin as it was (saved, still
// the one skin, subtype 13). A second click answered Yes replaces it by a plain surface (subtype 225) of
// the same area, the skin gone from the saved drawing; Edit > Undo gives the skin back.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <set>

using namespace Acceptance;

TEST_F(ConeScenario, ElevateLinkedSkinSurface) {
    constexpr double kTubeArea = 12 * 3.14159265358979323846;
    const std::string drawing = FilesFolder() + "/tube.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/SkinSurface.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect tube;
    ASSERT_TRUE(WaitForScreen(
        "the tube shown",
        [&](const QImage& screen) {
            tube = BoxOfGreens(screen, Area());
            return tube.width() > 40 && tube.height() > 40;
        },
        seconds(15)));

    std::vector<EntityContents> contents;
    int step = 0;
    const auto countOf = [&](int subtype) {
        return int(std::count_if(contents.begin(), contents.end(), [&](const EntityContents& e) {
            return e.kind == 15 && e.subtype == subtype;
        }));
    };
    // Saves until the drawing's only surface is one of the subtype with the tube's area (within 1e-4).
    const auto savedAs = [&](int subtype) {
        return WaitUntil(
            [&] {
                const std::string path = FilesFolder() + "/tube-" + std::to_string(++step) + ".mvu";
                if (!SaveAs(path) || !ReadDrawingContents(path, &contents))
                    return false;
                const auto surface = std::find_if(contents.begin(), contents.end(),
                                                  [](const EntityContents& e) { return e.kind == 15; });
                return countOf(13) + countOf(225) == 1 && countOf(subtype) == 1 &&
                       std::fabs(surface->area - kTubeArea) < 1e-4;
            },
            seconds(20));
    };
    // A click on the tube's middle with the elevate tool running, and the question it asks.
    const auto askedOnClick = [&](TopWindow* question) {
        const std::set<unsigned long> before = WindowIds();
        desktop.Glide(tube.center().x(), tube.center().y());
        desktop.Click(tube.center().x(), tube.center().y());
        if (!WaitForNewWindow(before, question, seconds(20)))
            return false;
        std::vector<TextLine> asked;
        const bool read = WaitUntil(
            [&] {
                asked = ReadWindowText(*question);
                return FindText(asked, "anyway");
            },
            seconds(10));
        if (!read)
            Note("the question reads: " + JoinText(asked));
        return read;
    };

    ASSERT_TRUE(PickFlyoutCell(
        {"SURFACE_MATCH", "SURFACE_REBUILD", "SURFACE_UNTRIM", "SURFACE_ELEVATE", "SURFACE_ADDKNOT"}, 3, 5));
    ASSERT_TRUE(WaitForPrompt("Raise the degree")) << "the elevate cell did not start";

    TopWindow question;
    ASSERT_TRUE(askedOnClick(&question)) << "the linked skin was not asked about";
    desktop.Key("Escape"); // No
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(question.id); }, seconds(10)));
    EXPECT_TRUE(savedAs(13)) << "No changed the skin: " << countOf(13) << " skins, " << countOf(225)
                             << " plain surfaces";

    ASSERT_TRUE(askedOnClick(&question)) << "the second click asked nothing";
    desktop.Key("Return"); // Yes, the default answer
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(question.id); }, seconds(10)));
    EXPECT_TRUE(savedAs(225)) << "Yes did not replace the skin: " << countOf(13) << " skins, " << countOf(225)
                              << " plain surfaces";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(savedAs(13)) << "Undo did not give the skin back: " << countOf(13) << " skins, "
                             << countOf(225) << " plain surfaces";
}
