// The fixture of the fillet and chamfer scenarios: a red 2-inch cube opened in the program started
// afresh and seen isometrically (a hexagon whose upper rhombus is the top face), the tools of the Solid
// Features flyout, points on the top face's edges, and the solids the drawing saves. Header only.
#pragma once

#include "Acceptance/Driver/ProfileScenario.h"

#include <QFile>

#include <string>
#include <vector>

namespace Acceptance {

class BlendScenario : public ProfileScenario {
protected:
    // Starts the program with a copy of the cube drawing, turns the view isometric and waits until the
    // cube shows as a still hexagon; its box in `hexagon`.
    bool OpenIsometricCube(QRect* hexagon) {
        const std::string drawing = FilesFolder() + "/cube.mvu";
        QImage still;
        if (!QFile::copy(MORVELTA_TEST_DATA "/Solids/RedCube.mvu", QString::fromStdString(drawing)) ||
            !StartWithRedSolid(drawing, &still) || !ChooseMenuItem("View", "Isometric"))
            return false;
        // Seen isometrically the cube is a hexagon a little taller than wide.
        const bool turned = WaitForScreen(
            "the cube seen isometrically",
            [&](const QImage& screen) {
                const QRect box = BoxOfReds(screen, Area());
                return box.height() > box.width() * 1.05 && box.height() < box.width() * 1.3;
            },
            seconds(10));
        if (!turned || !WaitForStillCone("the isometric cube settled", &still))
            return false;
        *hexagon = BoxOfReds(still, Area());
        return true;
    }

    // The Solid Features flyout's cells, left to right.
    enum FeatureCell { Fillet = 0, Chamfer = 1 };
    // Picks the tool from the Solid Features flyout and waits for its prompt. The flyout's cell lies below
    // the Solid Profiles cell; the curve corner tool above shows a look-alike round.
    bool PickFeatureTool(FeatureCell cell, const std::string& prompt) {
        TopWindow bar;
        QPoint profiles;
        if (!FindToolBar(&bar))
            return false;
        const QImage screen = desktop.Grab();
        bool found = false;
        for (const char* icon :
             {"SOLID_EXTRUDE", "SOLID_LATHE", "SOLID_SWEEP", "SOLID_PIPE", "SOLID_2RAIL_SWEEP"})
            found = found || FindIcon(screen, bar.frame, icon, &profiles, false);
        if (!found) {
            Note("no Solid Profiles cell on the tool bar");
            return false;
        }
        const QRect below(bar.frame.left(), profiles.y() + 8, bar.frame.width(),
                          bar.frame.bottom() - profiles.y() - 8);
        return PickFlyoutCell({"BLEND_CONSTANT", "CHAMFER_CONSTANT"}, int(cell), 6, below) &&
               WaitForPrompt(prompt);
    }

    // The fillet tool and its second sub-tool, the variable one, waiting in its first option (Start and
    // End) for an edge; false, with a note, when either does not show.
    bool PickVariableFillet() {
        if (!PickFeatureTool(Fillet, "Pick the edges or faces to blend"))
            return false;
        std::vector<QPoint> cells;
        if (!WaitUntil(
                [&] {
                    cells = SubToolCells();
                    return cells.size() == 2;
                },
                seconds(10))) {
            Note(std::to_string(cells.size()) + " sub-tools of the fillet");
            return false;
        }
        ClickAt(cells[1]);
        return WaitForPrompt("start radius to its end radius");
    }

    // Points on two parallel edges of the top face that share no vertex: the middle of the edge from the
    // hexagon's top corner to its upper left corner, and of the edge from its centre to its upper right
    // corner.
    static QPoint BackLeftEdge(const QRect& hexagon) {
        return QPoint((hexagon.center().x() + hexagon.left()) / 2, hexagon.top() + hexagon.height() / 8);
    }
    static QPoint FrontRightEdge(const QRect& hexagon) {
        return QPoint((hexagon.center().x() + hexagon.right()) / 2, hexagon.top() + 3 * hexagon.height() / 8);
    }
    // A point inside the top face.
    static QPoint OnTopFace(const QRect& hexagon) {
        return QPoint(hexagon.center().x(), hexagon.top() + hexagon.height() / 4);
    }

    void ClickAt(const QPoint& at) {
        desktop.Glide(at.x(), at.y());
        desktop.Click(at.x(), at.y());
    }
    // Clicks at the points with Shift held throughout, as a user picks several things at once; the pick
    // ends as Shift comes up.
    void ShiftClicks(const std::vector<QPoint>& points) {
        desktop.KeyDown("Shift_L");
        for (const QPoint& at : points)
            ClickAt(at);
        desktop.KeyUp("Shift_L");
    }

    // A tap of Ctrl alone, as a user gives it while a tool waits for a pick.
    void TapCtrl() {
        desktop.KeyDown("Control_L");
        desktop.KeyUp("Control_L");
    }
    // Clicks the words where the window shows them (a check box's text toggles the box); false, with a
    // note, when the window never shows them.
    bool ClickWindowText(const TopWindow& window, const std::string& words) {
        std::vector<TextLine> read;
        QRect found;
        if (!WaitUntil(
                [&] {
                    read = ReadWindowText(window);
                    return FindText(read, words, &found);
                },
                seconds(10))) {
            Note("the window \"" + window.title + "\" reads: " + JoinText(read));
            return false;
        }
        ClickAt(found.center());
        return true;
    }
    // Waits until no window of the title is on the screen.
    bool WaitForWindowGone(const std::string& title) {
        TopWindow window;
        return WaitUntil([&] { return !desktop.FindWindow(title, &window); }, seconds(10));
    }
    // How many windows of the title are on the screen.
    int CountWindows(const std::string& title) {
        int n = 0;
        for (const TopWindow& window : desktop.Windows())
            n += window.title.find(title) != std::string::npos ? 1 : 0;
        return n;
    }

    // The drawing saved under a fresh name and read: its solids (empty when that failed).
    std::vector<SolidVolume> SaveAndRead(const std::string& stem) {
        std::vector<SolidVolume> solids;
        const std::string path = FilesFolder() + "/" + stem + "-" + std::to_string(++saves) + ".mvu";
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids))
            solids.clear();
        return solids;
    }
    // Saves until a solid of the subtype meets the test; that solid in `found`.
    template <typename Test>
    bool WaitForSavedSolid(const std::string& stem, int subtype, Test test, SolidVolume* found,
                           milliseconds timeout = seconds(20)) {
        return WaitUntil(
            [&] {
                for (const SolidVolume& s : SaveAndRead(stem))
                    if (s.subtype == subtype && test(s)) {
                        *found = s;
                        return true;
                    }
                return false;
            },
            timeout);
    }
    static int CountSubtype(const std::vector<SolidVolume>& solids, int subtype) {
        int n = 0;
        for (const SolidVolume& s : solids)
            n += s.subtype == subtype ? 1 : 0;
        return n;
    }

    int saves = 0;
};

} // namespace Acceptance
