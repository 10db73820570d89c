// The fixture of the scenarios around the profile commands: a drawing of coloured curves from the solids
// fixtures opened in the program started afresh, its curves found on the screen by their colours, the
// tools of the Solid Profiles flyout, their option menus on the prompt bar, and the drawing judged on
// disk. Header only: the drawings' folder is the scenario's.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Acceptance {

class ProfileScenario : public ConeScenario {
protected:
    static constexpr QRgb kBlue = qRgb(0, 0, 255);
    static constexpr QRgb kGreen = qRgb(0, 160, 0);
    static constexpr QRgb kMagenta = qRgb(255, 0, 255);
    static constexpr QRgb kOrange = qRgb(255, 128, 0);

    // Starts the program with a copy of the fixture drawing and waits until curves of every colour show;
    // the screen then.
    bool OpenProfileDrawing(const std::string& fixture, const std::vector<QRgb>& colours, QImage* shown) {
        drawingFile = FilesFolder() + "/" + fixture;
        if (!QFile::copy(QString::fromStdString(MORVELTA_TEST_DATA "/Solids/" + fixture),
                         QString::fromStdString(drawingFile)) ||
            !StartAndWait({drawingFile}) || !FindDrawingArea())
            return false;
        return WaitForScreen(
            "the curves shown",
            [&](const QImage& s) {
                for (QRgb colour : colours)
                    if (CountColour(s, Area(), colour) < 20)
                        return false;
                return true;
            },
            seconds(10), shown);
    }

    // Opens the 4 x 3 rectangle of lines, extrudes it along its normal by the tool's distance (the Normal
    // mode of the extrude tool, the rectangle fenced) and waits for the shaded solid; its inside on the
    // screen. False when a step fails.
    bool ExtrudeRectangleAlongNormal(QRect* inside) {
        QImage shown;
        if (!OpenProfileDrawing("ProfileRectangle.mvu", {kBlue}, &shown))
            return false;
        const QRect rectangle = BoxOfColour(shown, Area(), kBlue);
        if (rectangle.width() <= 60 || rectangle.height() <= 40) {
            Note("the rectangle is too small to judge");
            return false;
        }
        // Along its normal: the first entry of the modes, above the two-point direction the tool starts in.
        if (!PickProfileTool(Extrude, "profile to extrude along a direction") ||
            !ChooseOption("Direction", -1, "Pick the profile to extrude") || !WaitForPrompt("Normal"))
            return false;
        Fence(rectangle.adjusted(-25, -25, 25, 25));
        *inside = rectangle.adjusted(10, 10, -10, -10);
        return WaitForSolid("the shaded extrusion", *inside, inside->width() * inside->height() / 2);
    }

    // A point of the curve drawn in the colour: of its pixels, the middle one in reading order; (-1, -1)
    // when there is none.
    QPoint PointOn(const QImage& screen, QRgb colour) const {
        std::vector<QPoint> on;
        const QRect area = Area();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = screen.pixel(x, y);
                if (std::abs(qRed(c) - qRed(colour)) < 24 && std::abs(qGreen(c) - qGreen(colour)) < 24 &&
                    std::abs(qBlue(c) - qBlue(colour)) < 24)
                    on.push_back(QPoint(x, y));
            }
        return on.empty() ? QPoint(-1, -1) : on[on.size() / 2];
    }

    // Clicks the curve of the colour, as seen on the screen.
    bool ClickCurve(const QImage& screen, QRgb colour, const std::string& what) {
        const QPoint at = PointOn(screen, colour);
        if (at.x() < 0) {
            Note("no " + what + " on the screen to click");
            return false;
        }
        // Two picks of one curve from one picture land on one point: the second waits out the double-click
        // interval, or a program quick to ask for the next pick would take the two for a double click.
        if (at == lastCurveClick)
            desktop.WaitOutDoubleClick();
        desktop.Glide(at.x(), at.y());
        desktop.Click(at.x(), at.y());
        lastCurveClick = at;
        return true;
    }

    // The Solid Profiles flyout's cells, left to right.
    enum ProfileCell { Revolve = 0, Extrude = 1, Sweep = 2, TwoRailSweep = 3, Pipe = 7 };
    // Picks the tool's cell from the Solid Profiles flyout (by its place: some of the cells look much
    // alike) and waits for its prompt.
    bool PickProfileTool(ProfileCell cell, const std::string& prompt) {
        return PickFlyoutCell(
                   {"SOLID_EXTRUDE", "SOLID_LATHE", "SOLID_SWEEP", "SOLID_PIPE", "SOLID_2RAIL_SWEEP"},
                   int(cell), 9) &&
               WaitForPrompt(prompt);
    }

    // In the prompt bar's option menu that shows `current`, chooses the entry `steps` below it (above for
    // a negative number) by the keyboard of the opened list; true once the bar shows `wanted`.
    bool ChooseOption(const std::string& current, int steps, const std::string& wanted) {
        // The prompt may hold the option's word too ("... along a direction"), and it is drawn before the
        // option menu: the menu's word is the one written as the menu shows it, from its capital on (the
        // menu's frame may read as a bar before it).
        QRect box;
        auto menuShown = [&] {
            for (const TextLine& word : ReadPromptBar()) {
                const auto letter = std::find_if(word.text.begin(), word.text.end(), [](char c) {
                    return std::isalpha(static_cast<unsigned char>(c));
                });
                if (letter != word.text.end() && *letter == current[0] && Reads(word.text, current)) {
                    box = word.box;
                    return true;
                }
            }
            return false;
        };
        if (!WaitUntil(menuShown, seconds(10))) {
            Note("no option menu on the prompt bar shows \"" + current + "\"");
            return false;
        }
        const std::set<unsigned long> before = WindowIds();
        desktop.Click(box.center().x(), box.center().y());
        TopWindow list;
        if (!WaitForNewWindow(before, &list, seconds(5))) {
            Note("the option menu showing \"" + current + "\" opened no list");
            return false;
        }
        for (int i = 0; i < std::abs(steps); ++i)
            desktop.Key(steps > 0 ? "Down" : "Up");
        desktop.Key("Return");
        return WaitForPrompt(wanted);
    }

    // After an action that must show a message box: waits for the new window, reads it and expects its
    // text to hold the words, then closes it with OK. `before` holds the windows from before the action.
    bool ExpectBox(const std::set<unsigned long>& before, const std::string& words) {
        TopWindow box;
        if (!WaitForNewWindow(before, &box)) {
            Note("no box showed \"" + words + "\"");
            return false;
        }
        const std::string read = JoinText(ReadWindowText(box));
        const bool says = Reads(read, words);
        if (!says)
            Note("the box reads \"" + read + "\", not \"" + words + "\"");
        return DismissBox(box) && says;
    }

    // Drags round the rectangle of the screen a fence that takes what lies inside it.
    void Fence(const QRect& around) {
        // Glided there, so that the drawing window has the pointer before the press.
        desktop.Glide(around.left(), around.top());
        desktop.Press();
        desktop.Glide(around.right(), around.bottom(), 12);
        desktop.Release();
    }

    // The drawing saved now under the name: its solids, and all its entities.
    std::vector<SolidVolume> SavedSolids(const std::string& name,
                                         std::vector<EntityContents>* entities = nullptr) {
        std::vector<SolidVolume> solids;
        const std::string path = FilesFolder() + "/" + name;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids) ||
            (entities && !ReadDrawingContents(path, entities)))
            Note("the drawing could not be saved and read as " + name);
        return solids;
    }
    static int CountKind(const std::vector<EntityContents>& entities, int kind, int subtype) {
        int n = 0;
        for (const EntityContents& e : entities)
            n += e.kind == kind && e.subtype == subtype ? 1 : 0;
        return n;
    }

    // Pixels of the region that are neither the drawing's background nor a curve's colour: a shaded solid
    // over it.
    int SolidPixels(const QImage& screen, const QRect& region) const {
        const QRgb background = CommonColour(screen, QRect(Area().topLeft(), QSize(80, 80)));
        int n = 0;
        for (int y = region.top(); y <= region.bottom(); ++y)
            for (int x = region.left(); x <= region.right(); ++x) {
                const QRgb c = screen.pixel(x, y);
                bool plain = false;
                for (QRgb other : {background, kBlue, kGreen, kMagenta, kOrange})
                    plain = plain || (std::abs(qRed(c) - qRed(other)) < 12 &&
                                      std::abs(qGreen(c) - qGreen(other)) < 12 &&
                                      std::abs(qBlue(c) - qBlue(other)) < 12);
                n += plain ? 0 : 1;
            }
        return n;
    }
    // The box round the drawing window's filled coloured region (a shaded solid, seen from any side in any
    // shade): the rows holding at least half as many saturated pixels as the fullest row, which leaves out
    // thin lines such as the work plane's axes; empty when no row holds more than 40.
    QRect FilledBox(const QImage& screen) const {
        struct Row {
            int y, count, left, right;
        };
        std::vector<Row> rows;
        int most = 0;
        const QRect area = Area();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            Row row{y, 0, area.right(), area.left()};
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = screen.pixel(x, y);
                if (std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) >
                    40) {
                    ++row.count;
                    row.left = std::min(row.left, x);
                    row.right = std::max(row.right, x);
                }
            }
            rows.push_back(row);
            most = std::max(most, row.count);
        }
        QRect box;
        for (const Row& row : rows)
            if (most > 40 && row.count * 2 >= most)
                box |= QRect(QPoint(row.left, row.y), QPoint(row.right, row.y));
        return box;
    }

    // Waits until a solid covers more than `least` pixels of the region; the screen then.
    bool WaitForSolid(const std::string& label, const QRect& region, int least, QImage* shown = nullptr) {
        int count = 0;
        const bool seen = WaitForScreen(
            label,
            [&](const QImage& s) {
                count = SolidPixels(s, region);
                return count > least;
            },
            seconds(15), shown);
        if (!seen)
            Note(label + ": a solid over " + std::to_string(count) + " pixels only");
        return seen;
    }

    std::string drawingFile;

private:
    QPoint lastCurveClick{-1, -1}; // where ClickCurve clicked last
};

} // namespace Acceptance
