// The fixture of the scenarios that open a shipped drawing of curves and then a damaged copy of it: the
// curves are drawn spread over the window; the damaged copy gives one message and leaves the open drawing,
// blue, green and red curves as they were. Header only: the drawings' folder is the scenario's.
#pragma once

#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <cstdlib>
#include <string>

namespace Acceptance {

class OpenCurvesScenario : public Scenario {
protected:
    static bool Copy(const std::string& from, const std::string& to) {
        QFile::remove(QString::fromStdString(to));
        return QFile::copy(QString::fromStdString(from), QString::fromStdString(to));
    }

    // Opens the test drawing `fixture` of the curves' data folder, saved as `name`, then `damagedFixture`.
    void OpenDrawingThenDamagedCopy(const std::string& fixture, const std::string& damagedFixture,
                                    const std::string& name) {
        const std::string data = MORVELTA_TEST_DATA "/Curves/";
        const std::string drawing = FilesFolder() + "/" + name;
        const std::string damaged = FilesFolder() + "/damaged.mvu";
        ASSERT_TRUE(Copy(data + fixture, drawing));
        ASSERT_TRUE(Copy(data + damagedFixture, damaged));
        ASSERT_TRUE(StartAndWait());
        TopWindow frame;
        ASSERT_TRUE(WaitForFrame(&frame));
        const QRect emptyArea = DrawingArea(frame);
        const QImage empty = Look("the empty drawing");
        const QRgb paper = CommonColour(empty, emptyArea);
        const int emptyInk = CountOtherThan(empty, emptyArea, paper);

        ASSERT_TRUE(OpenFile(drawing));
        ASSERT_TRUE(WaitForWindow("[" + name, &frame, seconds(20)));
        const QRect area = DrawingArea(frame);
        int ink = 0;
        QImage drawn;
        const bool shown = WaitForScreen(
            "the curves",
            [&](const QImage& screen) {
                ink = CountOtherThan(screen, area, paper);
                return ink > emptyInk + 600;
            },
            seconds(15), &drawn);
        EXPECT_TRUE(shown) << "the drawing shows " << ink << " drawn pixels, an empty one " << emptyInk;
        // The curves spread over the window: each half of it holds some of them.
        const QRect left(area.left(), area.top(), area.width() / 2, area.height());
        const QRect right(area.left() + area.width() / 2, area.top(), area.width() / 2, area.height());
        const QRect top(area.left(), area.top(), area.width(), area.height() / 2);
        const QRect bottom(area.left(), area.top() + area.height() / 2, area.width(), area.height() / 2);
        for (const QRect& half : {left, right, top, bottom})
            EXPECT_GT(CountOtherThan(drawn, half, paper), 100) << "a half of the window shows no curve";

        const std::set<unsigned long> windows = WindowIds();
        ASSERT_TRUE(OpenFile(damaged));
        TopWindow box;
        const bool boxShown = WaitForOpenMessage(windows, &box);
        ASSERT_TRUE(boxShown) << "no message for the damaged drawing";
        const std::vector<TextLine> message = ReadWindowText(box);
        Keep("the message", desktop.Grab());
        Note("the damaged drawing gave \"" + box.title + "\":\n" + JoinText(message));
        EXPECT_FALSE(message.empty()) << "the box says nothing";
        EXPECT_TRUE(DismissBox(box));
        TopWindow second;
        EXPECT_FALSE(WaitForNewWindow(windows, &second, seconds(1)))
            << "a second box \"" << second.title << "\"";
        EXPECT_TRUE(WaitForWindow("[" + name, nullptr, seconds(2))) << "the open drawing is no longer shown";
        EXPECT_FALSE(desktop.FindWindow("damaged.mvu")) << "a window of the damaged drawing stayed";
        // The same curves stay on show: as much ink of each colour as before, give or take a refit.
        int before[3] = {0, 0, 0}, after[3] = {0, 0, 0};
        const QRgb colours[3] = {qRgb(0, 0, 255), qRgb(0, 150, 0), qRgb(220, 0, 0)};
        for (int i = 0; i < 3; ++i)
            before[i] = CountColour(drawn, area, colours[i], 60);
        const bool same = WaitForScreen(
            "after the damaged drawing",
            [&](const QImage& screen) {
                bool alike = true;
                for (int i = 0; i < 3; ++i) {
                    after[i] = CountColour(screen, area, colours[i], 60);
                    alike = alike && before[i] > 200 && std::abs(after[i] - before[i]) < before[i] / 6;
                }
                return alike;
            },
            seconds(5));
        EXPECT_TRUE(same) << "blue, green and red ink: " << before[0] << ", " << before[1] << ", "
                          << before[2] << " before, " << after[0] << ", " << after[1] << ", " << after[2]
                          << " after";
        ASSERT_TRUE(Running(Program()));
    }
};

} // namespace Acceptance
