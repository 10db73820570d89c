// The fixture of the trim palette's scenarios: a shipped drawing of the curves' data folder opened in the
// program started afresh, its place on the screen worked out from a blue circle or line of known size, and
// the trim palette's tools picked from the Trim flyout. Header only.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>
#include <string>

namespace Acceptance {

class TrimScenario : public ConeScenario {
protected:
    // The fixtures are drawn about (10, 10) and stored shifted by this much in x and in y, clear of the
    // work plane's axes; the scenarios speak of the unshifted points.
    static constexpr double kShift = 90;
    // The main tool bar's right edge: left of it the drawing window lies under the tool bar.
    static constexpr int kToolBarRight = 80;
    // The prompt bar's bottom on the screen.
    static constexpr int kPromptBarBottom = 100;

    static constexpr QRgb kBlue = qRgb(0, 0, 255);
    static constexpr QRgb kGreen = qRgb(0, 160, 0);
    static constexpr QRgb kOrange = qRgb(255, 128, 0);
    static constexpr QRgb kMagenta = qRgb(255, 0, 255);
    static constexpr QRgb kRed = qRgb(255, 0, 0); // the selection colour

    // Every icon the tool bar's trim cell can show: the flyout's cells and the sub-tools mirrored on it.
    std::vector<std::string> TrimCellIcons() const {
        return {"TRIM_SIMPLE",  "TRIM_SEGMENT", "TRIM_DIVIDE",     "TRIM_TO_POINT", "TRIM_CORNER",
                "TRIM_CONNECT", "TRIM_JOIN",    "OFFSET_TO_POINT", "TRIM_REGION"};
    }

    // Copies the fixture, starts the program with it and waits until the blue ink shows; the screen then.
    bool OpenTrimDrawing(const std::string& fixture, QImage* shown) {
        drawing = FilesFolder() + "/" + fixture;
        QFile::remove(QString::fromStdString(drawing));
        if (!QFile::copy(QString::fromStdString(std::string(MORVELTA_TEST_DATA "/Curves/") + fixture),
                         QString::fromStdString(drawing)) ||
            !StartAndWait({drawing}) || !FindDrawingArea())
            return false;
        int blue = 0;
        const bool seen = WaitForScreen(
            "the drawing shown",
            [&](const QImage& s) {
                blue = CountColour(s, Window(), kBlue);
                return blue > 100;
            },
            seconds(15), shown);
        if (!seen)
            Note("the drawing shows " + std::to_string(blue) + " blue pixels");
        return seen;
    }

    // The drawing's scale from a blue shape whose box spans `width` drawing units across, with the drawing
    // point (left, bottom) at that box's left and bottom edges. The window is zoomed to the drawing's
    // extents, which may reach into the drawing area's margins: the shape is looked for in the whole window.
    void TakeScale(const QImage& screen, double width, double left, double bottom) {
        const QRect box = BoxOfColour(screen, Window(), kBlue);
        const double ink = 1;
        pixelsPerUnit = (box.width() - ink) / width;
        origin = QPointF(box.left() + ink / 2 - left * pixelsPerUnit,
                         box.bottom() - ink / 2 + bottom * pixelsPerUnit);
    }
    // The drawing window right of the tool bar, below the prompt bar (the frame fills the screen).
    QRect Window() const {
        return QRect(kToolBarRight, kPromptBarBottom, Area().right() - kToolBarRight,
                     Area().bottom() - kPromptBarBottom);
    }
    // The screen point of a drawing point (y up).
    QPoint At(double x, double y) const {
        return QPoint(int(std::lround(origin.x() + x * pixelsPerUnit)),
                      int(std::lround(origin.y() - y * pixelsPerUnit)));
    }
    // The screen box round the drawing points (x0, y0) and (x1, y1).
    QRect Box(double x0, double y0, double x1, double y1) const {
        return QRect(At(x0, y1), At(x1, y0)).normalized();
    }

    // A click at the drawing point, gliding there first.
    void ClickAt(double x, double y) {
        const QPoint p = At(x, y);
        desktop.Glide(p.x(), p.y());
        desktop.Click(p.x(), p.y());
    }

    // The box that showed up since `before` (not the frame), read once painted; false when none shows.
    bool WaitForBox(const std::set<unsigned long>& before, TopWindow* box, std::vector<TextLine>* text) {
        const bool shown = WaitUntil(
            [&] {
                for (const TopWindow& window : desktop.Windows())
                    if (!before.count(window.id) && window.title.rfind("Morvelta - [", 0) != 0 &&
                        window.frame.width() > 60 && window.frame.height() > 40) {
                        *box = window;
                        return true;
                    }
                return false;
            },
            seconds(10));
        if (!shown)
            return false;
        *text = ReadWindowText(*box);
        Note("box \"" + box->title + "\": " + JoinText(*text));
        return true;
    }

    // Saves as the name in the files folder, ends the program, starts it again with the file, waits until
    // its blue ink shows, saves it again under `again` and reads the curves of that second file.
    bool SaveRestartAndRead(const std::string& name, const std::string& again, std::vector<Curve>* curves) {
        const std::string saved = FilesFolder() + "/" + name;
        if (!SaveAs(saved) || !ChooseMenuItem("File", "Exit") ||
            !WaitForExit(Program(), seconds(15), nullptr))
            return false;
        if (!StartAndWait({saved}) || !FindDrawingArea())
            return false;
        // The drawing lies far from the origin: View > Zoom to Fit brings it into the window.
        if (!ChooseMenuItem("View", "Zoom to Fit"))
            return false;
        if (!WaitForScreen(
                "reopened", [&](const QImage& s) { return CountColour(s, Area(), kBlue) > 200; },
                seconds(15)))
            return false;
        const std::string second = FilesFolder() + "/" + again;
        return SaveAs(second) && ReadCurves(second, curves);
    }

    // The curves of one colour (the colour stored, whatever shows on the screen).
    // Their points are given back unshifted.
    static std::vector<Curve> OfColour(const std::vector<Curve>& curves, int r, int g, int b) {
        std::vector<Curve> out;
        for (const Curve& c : curves)
            if (c.colour[0] == r && c.colour[1] == g && c.colour[2] == b) {
                out.push_back(c);
                for (auto& p : out.back().points)
                    p[0] -= kShift, p[1] -= kShift;
            }
        return out;
    }

    std::string drawing;
    double pixelsPerUnit = 1;
    QPointF origin;
};

} // namespace Acceptance
