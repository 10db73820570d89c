// Snapping to an ellipse: with the line tool, the cursor brought a few pixels beside the top of an ellipse
// drawn from the Ellipse flyout snaps to the end of its short axis, and near the end of its long axis to
// that end: the coordinate read-out then shows the centre's X, or the centre's Y, exactly.
#include "Acceptance/Driver/ConeScenario.h"

#include <regex>

using namespace Acceptance;

namespace {

// The coordinate read-out at the right of the prompt bar: the text after its "X" and its "Y".
struct Readout {
    std::string x, y;
};

Readout ReadReadout(Desktop& desktop) {
    Readout out;
    TopWindow frame;
    if (!desktop.FindWindow("Morvelta - [", &frame))
        return out;
    const QRect box(frame.frame.left() + frame.frame.width() * 57 / 100, frame.frame.top() + 25,
                    frame.frame.width() * 15 / 100, 62);
    for (const TextLine& line : ReadText(desktop.Grab(box), box)) {
        const std::string text = Simplified(line.text);
        // The number alone: the reader may take the label's letter or the inch mark along.
        std::smatch number;
        if (text.size() > 1 && (text[0] == 'x' || text[0] == 'y') &&
            std::regex_search(text, number, std::regex("-?[0-9]+\\.[0-9]+")))
            (text[0] == 'x' ? out.x : out.y) = number.str();
    }
    return out;
}

bool operator==(const Readout& a, const Readout& b) {
    return a.x == b.x && a.y == b.y;
}

// The read-out once it has followed the pointer: both numbers read, alike twice in a row, and no longer
// what it read before the pointer moved (`left`); what it read last when the time is up.
Readout SettledReadout(Desktop& desktop, const Readout& left) {
    Readout last;
    WaitUntil(
        [&] {
            const Readout now = ReadReadout(desktop);
            const bool settled = !now.x.empty() && !now.y.empty() && now == last && !(now == left);
            last = now;
            return settled;
        },
        seconds(10));
    return last;
}

} // namespace

TEST_F(ConeScenario, EllipseQuadrantSnap) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();

    const int cx = area.left() + area.width() / 2, cy = area.top() + area.height() / 2;
    const int a = area.height() / 4, b = area.height() / 8;
    ASSERT_TRUE(PickFromFlyout({"ELLIPSE_CENTER"}, "ELLIPSE_CENTER"));
    ASSERT_TRUE(WaitForPrompt("centre of the ellipse"));
    desktop.Glide(cx, cy);
    desktop.Click(cx, cy);
    desktop.WaitOutDoubleClick();
    ASSERT_TRUE(WaitForPrompt("corner"));
    desktop.Glide(cx + a, cy - b);
    desktop.Click(cx + a, cy - b);
    desktop.WaitOutDoubleClick();

    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    ASSERT_TRUE(WaitForPrompt("start point"));
    // Each point approached from a little away, so that the snap follows a real move; the read-out is read
    // once it shows the approach, and again once it has moved on from there to the point.
    Readout shown;
    auto readoutAt = [&](QPoint p) {
        desktop.Glide(p.x() + 25, p.y() - 25);
        const Readout away = SettledReadout(desktop, shown);
        desktop.Glide(p.x(), p.y());
        shown = SettledReadout(desktop, away);
        Look("at " + std::to_string(p.x()) + "," + std::to_string(p.y()));
        return shown;
    };
    const Readout centre = readoutAt({cx, cy});
    ASSERT_FALSE(centre.x.empty() || centre.y.empty()) << "no coordinates read at the centre";
    const Readout top = readoutAt({cx + 4, cy - b - 3});
    EXPECT_EQ(top.x, centre.x) << "no quadrant snap at the top of the ellipse";
    EXPECT_NE(top.y, centre.y);
    const Readout side = readoutAt({cx + a + 3, cy + 4});
    EXPECT_EQ(side.y, centre.y) << "no quadrant snap at the end of the long axis";
    EXPECT_NE(side.x, centre.x);
}
