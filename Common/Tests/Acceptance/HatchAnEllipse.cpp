// An ellipse hatches as a circle does: an ellipse clicked with the centre method and chosen with Edit >
// Select All gets hatch lines inside it from Attributes > Hatch Selection, and the saved drawing holds the
// ellipse and one hatch. A second ellipse hatched from the Cross Hatch palette (Iron, Apply) shows hatch
// lines inside it too (the palette is modeless and stays); saved, the drawing holds two hatches.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <algorithm>
#include <fstream>

using namespace Acceptance;

namespace {

constexpr int kHatchKindOnDisk = 37;
// A hatched inside holds at least this many line pixels; an empty one next to none.
constexpr int kHatchedInside = 150;

} // namespace

class HatchAnEllipseScenario : public ConeScenario {
protected:
    // Clicks an ellipse of half-axes a and b (pixels) about the point with the ellipse tool's centre method.
    bool ClickEllipse(QPoint centre, int a, int b) {
        if (!PickFromFlyout({"ELLIPSE_CENTER"}, "ELLIPSE_CENTER") || !WaitForPrompt("centre of the ellipse"))
            return false;
        desktop.Glide(centre.x(), centre.y());
        desktop.Click(centre.x(), centre.y());
        if (!WaitForPrompt("corner"))
            return false;
        desktop.Glide(centre.x() + a, centre.y() - b);
        desktop.Click(centre.x() + a, centre.y() - b);
        return ClickToolBarIcon("SELECT_TOOL") && WaitForPrompt("Select");
    }
    // The inside of the ellipse, well clear of its outline.
    static QRect Inside(QPoint centre, int a, int b) {
        return QRect(centre.x() - a / 2, centre.y() - b / 2, a, b);
    }
    int Entities(const std::string& name, int kind) {
        const std::string saved = FilesFolder() + "/" + name;
        std::vector<EntityContents> entities;
        if (!SaveAs(saved) || !ReadDrawingContents(saved, &entities))
            return -1;
        return int(std::count_if(entities.begin(), entities.end(),
                                 [&](const EntityContents& e) { return e.kind == kind; }));
    }
};

TEST_F(HatchAnEllipseScenario, HatchAnEllipse) {
    // The palette keeps its place in the lower right corner, clear of the drawing.
    std::ofstream(UserSettingsFolder() + "/MvDialogs.ini", std::ios::binary | std::ios::app)
        << "[Cross Hatch]\r\nUpperLeftPos=1100,900\r\n";
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const int a = area.width() / 8, b = area.height() / 8;
    const QPoint first(area.left() + area.width() / 3, area.top() + area.height() / 3);
    const QPoint second(area.left() + area.width() * 2 / 3, area.top() + area.height() / 3);

    ASSERT_TRUE(ClickEllipse(first, a, b));
    const QImage before = Look("the first ellipse");
    const QRgb background = CommonColour(before, Inside(first, a, b));
    ASSERT_LT(CountOtherThan(before, Inside(first, a, b), background), 20);
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(ChooseMenuItem("Attributes", "Hatch Selection"));
    EXPECT_TRUE(WaitForScreen(
        "the ellipse hatched",
        [&](const QImage& s) { return CountOtherThan(s, Inside(first, a, b), background) > kHatchedInside; },
        seconds(10)))
        << "Hatch Selection drew no lines inside the ellipse";
    EXPECT_EQ(Entities("one.mvu", kHatchKindOnDisk), 1) << "not one hatch on disk";

    // Nothing selected; the second ellipse alone, hatched from the palette.
    desktop.Click(area.left() + 20, area.bottom() - 20);
    ASSERT_TRUE(ClickEllipse(second, a, b));
    desktop.Glide(second.x() + a, second.y());
    desktop.Click(second.x() + a, second.y());
    ASSERT_TRUE(WaitForScreen(
        "the second ellipse selected",
        [&](const QImage& s) {
            return CountColour(s, QRect(second.x() - a - 5, second.y() - b - 5, 2 * a + 10, 2 * b + 10),
                               kRed) > 100;
        },
        seconds(10)));
    ASSERT_TRUE(ChooseMenuItem("Attributes", "Cross Hatch"));
    TopWindow palette;
    ASSERT_TRUE(WaitForWindow("Cross Hatch", &palette)) << "no Cross Hatch palette from the Attributes menu";
    for (const char* word : {"Iron", "Apply"}) {
        QRect box;
        std::vector<TextLine> words;
        ASSERT_TRUE(WaitUntil(
            [&] {
                words = ReadText(desktop.Grab(palette.frame), palette.frame, true);
                return FindText(words, word, &box);
            },
            seconds(10)))
            << word << " is not in the palette, which reads: " << JoinText(words);
        desktop.Glide(box.center().x(), box.center().y());
        desktop.Click(box.center().x(), box.center().y());
    }
    EXPECT_TRUE(WaitForScreen(
        "the second ellipse hatched",
        [&](const QImage& s) { return CountOtherThan(s, Inside(second, a, b), background) > kHatchedInside; },
        seconds(10)))
        << "Apply drew no lines inside the ellipse";
    EXPECT_EQ(Entities("two.mvu", kHatchKindOnDisk), 2) << "Apply did not add one hatch";
}
