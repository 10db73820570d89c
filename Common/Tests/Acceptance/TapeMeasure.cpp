// The tape measure, picked from the select tools' flyout, in a drawing whose lines run from the origin of
// the standard work plane to (0, 1, 0) (blue) and to (-1, 0, 0) (magenta): pressed at the origin, it
// reads a distance of 1 and an angle of 90 at the blue line's end and an angle of 180 at the magenta
// line's end; the drawing stays as it was (its title shows no change and its picture comes back).
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>
#include <cstdlib>

using namespace Acceptance;

namespace {

// The number in the prompt-bar field under the label's word; NaN when none reads.
double FieldValue(const std::vector<TextLine>& words, const std::string& label) {
    for (const TextLine& word : words) {
        if (!Reads(word.text, label))
            continue;
        for (const TextLine& value : words) {
            if (value.box.top() > word.box.bottom() && std::abs(value.box.left() - word.box.left()) < 40) {
                const std::string text = value.text;
                const size_t digit = text.find_first_of("-0123456789");
                if (digit != std::string::npos)
                    return std::strtod(text.c_str() + digit, nullptr);
            }
        }
    }
    return std::nan("");
}

} // namespace

TEST_F(ConeScenario, TapeMeasure) {
    const std::string drawing = FilesFolder() + "/tape.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/TapeLines.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));

    QImage before;
    ASSERT_TRUE(WaitForScreen(
        "both lines shown",
        [&](const QImage& s) {
            return CountColour(s, Area(), kBlue) > 20 && CountColour(s, Area(), kMagenta) > 20;
        },
        seconds(10), &before));
    const QRect blue = BoxOfColour(before, Area(), kBlue, 30);
    const QRect magenta = BoxOfColour(before, Area(), kMagenta, 30);
    ASSERT_TRUE(blue.isValid() && magenta.isValid());
    const QPoint origin(blue.center().x(), magenta.center().y());
    const QPoint up(blue.center().x(), blue.top() + 2);
    const QPoint left(magenta.left() + 2, magenta.center().y());
    TopWindow frame;
    ASSERT_TRUE(desktop.FindWindow("Morvelta - [", &frame));
    const std::string title = frame.title;

    ASSERT_TRUE(
        PickFromFlyout({"SELECT_DEEP", "SELECT_EYEDROP", "SELECT_TAPE_MEASURE"}, "SELECT_TAPE_MEASURE"));
    ASSERT_TRUE(WaitForPrompt("measure from"));

    desktop.Click(origin.x(), origin.y());
    for (const auto& [end, angle] :
         {std::pair<QPoint, double>{up, 90}, std::pair<QPoint, double>{left, 180}}) {
        desktop.Glide(end.x(), end.y());
        double distance = 0, shownAngle = 0;
        std::string read;
        EXPECT_TRUE(WaitUntil(
            [&] {
                const std::vector<TextLine> words = ReadPromptBar();
                read = JoinWords(words);
                distance = FieldValue(words, "Distance");
                shownAngle = FieldValue(words, "Angle");
                return std::fabs(distance - 1) < 1e-6 && std::fabs(shownAngle - angle) < 1e-6;
            },
            seconds(10)))
            << "towards " << angle << " the prompt bar reads: " << read;
    }

    desktop.Key("Escape");
    desktop.MoveTo(Area().right() - 5, Area().bottom() - 5);
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the drawing as it was",
        [&](const QImage& s) {
            changed = CountChanged(before, s, Area());
            return changed < 50;
        },
        seconds(10)))
        << changed << " pixels of the drawing changed";
    ASSERT_TRUE(desktop.FindWindow("Morvelta - [", &frame));
    EXPECT_EQ(frame.title, title);
}
