// The hidden-line display modes told apart: a cone made in a box, 5 inches tall as typed, seen isometrically
// (View > Isometric), hides the far part of its base circle behind its side. Wireframe draws that part as
// the near part is drawn; with hidden lines removed it is gone; with them dimmed it is drawn at a fifth of
// the near part's colour over the background. Back in wireframe it shows again as the near part.
#include "Acceptance/Driver/ClaimChecks.h"

using namespace Acceptance;

namespace {

// The runs of drawn rows in a strip of columns: each run's first and last row.
std::vector<std::pair<int, int>> InkRuns(const QImage& screen, int x, const QRect& within, QRgb background) {
    std::vector<std::pair<int, int>> runs;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        bool ink = false;
        for (int dx = -2; dx <= 2 && !ink; ++dx)
            ink = !ColourNear(screen.pixel(QPoint(x + dx, y) - screen.offset()), background, 24);
        if (!ink)
            continue;
        if (!runs.empty() && runs.back().second >= y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

// The colour drawn farthest from the background near `at` (5 pixels about it), or the background.
QRgb InkNear(const QImage& screen, QPoint at, QRgb background) {
    QRgb ink = background;
    int farthest = 24;
    for (int y = at.y() - 5; y <= at.y() + 5; ++y)
        for (int x = at.x() - 5; x <= at.x() + 5; ++x) {
            const QRgb pixel = screen.pixel(QPoint(x, y) - screen.offset());
            const int away = std::abs(qRed(pixel) - qRed(background)) +
                             std::abs(qGreen(pixel) - qGreen(background)) +
                             std::abs(qBlue(pixel) - qBlue(background));
            if (away > farthest) {
                farthest = away;
                ink = pixel;
            }
        }
    return ink;
}

std::string Hex(QRgb colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%06x", unsigned(colour & 0xffffff));
    return text;
}

} // namespace

class HiddenLineScenario : public ConeClaimScenario {
protected:
    // The near and the far point of the base circle on the screen, where the circle crosses the upright
    // line through the cone's middle.
    QPoint nearPoint, farPoint;
    QRgb background = 0;

    // The display-mode cells of the tool bar: wireframe, hidden lines removed, hidden lines dimmed in a row,
    // the shaded cell under the wireframe one. The three line cubes look much alike, so the row is found by
    // the wireframe cell and the shaded one under it, and the others are taken one and two cells along.
    bool ModeCell(int along, QPoint* cell) {
        TopWindow bar;
        QPoint wireframe, shaded;
        const QImage screen = desktop.Grab();
        if (!FindToolBar(&bar) || !FindIcon(screen, bar.frame, "PROMPT_WIREFRAME", &wireframe) ||
            !FindIcon(screen, bar.frame, "PROMPT_SHADED", &shaded))
            return false;
        const int pitch = shaded.y() - wireframe.y();
        *cell = wireframe + QPoint(along * pitch, 0);
        return pitch > 10;
    }

    // Chooses the display mode of the cell `along` the row, waits until the picture changed from `before`
    // and holds still, and gives the colours drawn at the near and the far point.
    bool ShowMode(int along, const std::string& label, QImage* picture, QRgb* nearInk, QRgb* farInk) {
        QPoint cell;
        if (!ModeCell(along, &cell))
            return false;
        const QImage before = *picture;
        desktop.Click(cell.x(), cell.y());
        WaitForScreen(
            label + " chosen",
            [&](const QImage& screen) { return CountChanged(before, screen, Area()) > 30; }, seconds(10));
        if (!WaitForStillCone(label + " shown", picture))
            return false;
        *nearInk = InkNear(*picture, nearPoint, background);
        *farInk = InkNear(*picture, farPoint, background);
        Note(label + ": near " + Hex(*nearInk) + ", far " + Hex(*farInk));
        return true;
    }
};

TEST_F(HiddenLineScenario, HiddenLineCone) {
    ASSERT_GT(MakeShadedCone(), 0);
    ASSERT_TRUE(TypeIntoField("Height:", "5"));
    ASSERT_TRUE(ChooseMenuItem("View", "Isometric"));
    ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("--Isometric]", nullptr); }, seconds(10)));
    // The cone as saved: 5 inches tall, its centroid a quarter of the way up, its base's radius from its
    // volume.
    std::vector<SolidVolume> cones;
    ASSERT_TRUE(SavedCones("tall", &cones));
    ASSERT_EQ(cones.size(), 1u);
    EXPECT_NEAR(cones[0].centroid[2], 5.0 / 4, 0.005) << "the cone is not 5 inches tall as typed";
    const double radius = std::sqrt(3 * cones[0].volume / (kPi * 5));

    QImage picture;
    WaitForStillCone("isometric", &picture);
    background = CommonColour(picture, QRect(Area().topLeft(), QSize(80, 80)));
    // The tip: the highest drawn point of the drawing window (the axis icon stays below it).
    QPoint tip(-1, -1);
    for (int y = Area().top() + 4; y <= Area().bottom() && tip.y() < 0; ++y) {
        int sum = 0, count = 0;
        for (int x = Area().left() + 4; x <= Area().right() - 4; ++x)
            if (!ColourNear(picture.pixel(QPoint(x, y) - picture.offset()), background, 24)) {
                sum += x;
                ++count;
            }
        if (count > 0)
            tip = QPoint(sum / count, y);
    }
    ASSERT_GE(tip.y(), 0) << "no cone in the drawing window";
    QRgb nearInk = 0, farInk = 0;
    ASSERT_TRUE(ShowMode(0, "wireframe", &picture, &nearInk, &farInk));
    // Down from the tip of the wireframe cone: the tip, then the far and the near point of the base.
    const int middle = tip.x();
    const auto runs =
        InkRuns(picture, middle, QRect(QPoint(middle, tip.y() - 2), Area().bottomRight()), background);
    ASSERT_GE(runs.size(), 3u) << "the middle of the wireframe cone crosses " << runs.size() << " lines";
    nearPoint = QPoint(middle, (runs.back().first + runs.back().second) / 2);
    farPoint = QPoint(middle, (runs[runs.size() - 2].first + runs[runs.size() - 2].second) / 2);
    // Seen isometrically a circle shows as wide as it is, and sin 35.26 degrees as high; an upright
    // length cos 35.26 degrees as long: the tip's height over the base's shown height is h / d times
    // cos / sin (the square root of 2), within 3 percent.
    const double shownHeight = nearPoint.y() - farPoint.y();
    ASSERT_GT(shownHeight, 20) << "the base circle shows too flat";
    const double rise = (nearPoint.y() + farPoint.y()) / 2.0 - tip.y();
    EXPECT_NEAR(rise / shownHeight, 5 / (2 * radius) * std::sqrt(2.0),
                0.03 * 5 / (2 * radius) * std::sqrt(2.0))
        << "the tip rises " << rise << " pixels over a base " << shownHeight << " pixels high";
    Note("tip " + std::to_string(tip.y()) + ", far point " + std::to_string(farPoint.y()) + ", near point " +
         std::to_string(nearPoint.y()));
    nearInk = InkNear(picture, nearPoint, background);
    farInk = InkNear(picture, farPoint, background);
    const QRgb full = nearInk;
    ASSERT_FALSE(ColourNear(full, background, 60)) << "the near point is drawn in " << Hex(full);
    EXPECT_TRUE(ColourNear(farInk, full, 24))
        << "the wireframe draws the far part in " << Hex(farInk) << ", the near part in " << Hex(full);

    ASSERT_TRUE(ShowMode(1, "hidden lines removed", &picture, &nearInk, &farInk));
    EXPECT_TRUE(ColourNear(nearInk, full, 24))
        << "with hidden lines removed the near part is " << Hex(nearInk);
    EXPECT_TRUE(ColourNear(farInk, background, 24))
        << "with hidden lines removed the far part behind the side is drawn in " << Hex(farInk);

    ASSERT_TRUE(ShowMode(2, "hidden lines dimmed", &picture, &nearInk, &farInk));
    EXPECT_TRUE(ColourNear(nearInk, full, 24))
        << "with hidden lines dimmed the near part is " << Hex(nearInk);
    // A fifth of the way from the background to the full colour, each channel within 12.
    auto dim = [&](int b, int c) { return b + (c - b) / 5; };
    const QRgb dimmed = qRgb(dim(qRed(background), qRed(full)), dim(qGreen(background), qGreen(full)),
                             dim(qBlue(background), qBlue(full)));
    EXPECT_TRUE(ColourNear(farInk, dimmed, 12)) << "with hidden lines dimmed the far part is drawn in "
                                                << Hex(farInk) << ", not the dimmed " << Hex(dimmed);

    ASSERT_TRUE(ShowMode(0, "wireframe again", &picture, &nearInk, &farInk));
    EXPECT_TRUE(ColourNear(farInk, full, 24)) << "back in wireframe the far part is drawn in " << Hex(farInk);
}
