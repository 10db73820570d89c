// The fixture of the scenarios around one cone: the program started, the cone tool picked from the Solid
// Primitives flyout in one of its three input modes, and the cone judged by what it leaves on the screen.
#pragma once

#include "Acceptance/Driver/Scenario.h"

namespace Acceptance {

// The volume of the scenarios' pointed cone of base radius 2 at the height, the cone of height 3 and the
// hole of radius 0.5 and depth 1 that some drill into it.
inline double ConeVolume(double height) {
    return kPi * height * 4 / 3;
}
constexpr double kConeVolume = kPi * 3 * 4 / 3;
constexpr double kHoleVolume = kPi * 0.25;

// The icons the tool bar's Spline cell may show: the flyout's eleven cells in order, then the helix
// command's sub-tool images that it mirrors.
inline const std::vector<std::string>& SplineFlyoutCells() {
    static const std::vector<std::string> cells = {
        "SPLINE_THRU_POINTS",  "SPLINE_VECTOR_POINTS", "SPLINE_BEZIER",    "SPLINE_SKETCH",
        "SPLINE_SKETCH_SURF",  "SPLINE_HELIX",         "SPLINE_ADD_POINT", "SPLINE_REMOVE_POINT",
        "SPLINE_MODIFY_SLOPE", "ELEVATE_CURVE",        "SPLINE_FAIR",      "SPLINE_SPIRAL",
        "PATH_HELIX"};
    return cells;
}
constexpr int kSplineFlyoutCount = 11;

// The cone tool's input modes, in the order of its sub-tools.
enum class ConeMode { OnePoint = 0, TwoPoints = 1, InABox = 2 };

class ConeScenario : public Scenario {
protected:
    // Starts the program (unless the scenario's program runs already), picks the cone from the flyout by a
    // held press and chooses the mode's sub-tool; true once the prompt bar names the mode.
    bool StartCone(ConeMode mode);
    // Chooses the mode's sub-tool of the running cone tool.
    bool ChooseConeMode(ConeMode mode);
    // Makes a cone by clicks in the middle of the drawing window, as the mode asks for them, and waits
    // until the drawing is marked changed.
    bool ClickCone(ConeMode mode);

    // Starts the program and makes a cone in a box, shaded; the count of its pixels, 0 when it fails.
    int MakeShadedCone();
    // Waits for the frame and sets the drawing area from it, for a scenario that starts the program itself.
    bool FindDrawingArea();
    // Types a line as X 2, Y 1 (from (2, 1) to (3, 1)), clicks a circle about a point left of and below the
    // middle of the drawing area and gives it the typed diameter 3 once it is picked; the Select tool is
    // picked again at the end. False at the first step the program does not answer.
    bool DrawTypedLineAndCircle();
    // The box of the points of the curves of the kind (all kinds for -1); false when there are none.
    static bool CurvesBox(const std::vector<Curve>& curves, int kind, double low[3], double high[3]);
    // Picks the slab from the Solid Primitives flyout, clicks the outline's corners in the drawing window
    // and ends the outline with Enter; false when the tool does not ask for the corners.
    bool ClickSlab(const std::vector<QPoint>& corners);
    // With the Select tool, a click on nothing (a new entity is selected already) and a double click at
    // the point; the Object Info window it opens, or false (with a note) when none opens.
    bool DoubleClickForObjectInfo(const QPoint& at, TopWindow* dialog);

    // Moves the pointer to the pixel and reads the drawing position the prompt bar's cursor readout shows
    // for it (three decimals), twice alike so that the readout has caught up; false (with a note) when it
    // does not read.
    bool ReadCursorPosition(QPoint at, double* x, double* y);

    // The drawing window's part of the screen, and how many of its pixels differ from the drawing's
    // background: the cone's pixels, in any display mode.
    QRect Area() const { return area; }
    int ConePixels(const QImage& screen) const;
    // Pixels of the drawing window that belong to the cone in one grab and not in the other: a change of
    // the cone's place, size or shape, whatever its colours.
    int ConeShapeChanged(const QImage& before, const QImage& after) const;
    // Waits until the cone's pixels satisfy the test; the count seen last.
    template <typename Test>
    bool WaitForCone(const std::string& label, Test test, int* count, milliseconds timeout = seconds(10)) {
        return WaitForScreen(
            label,
            [&](const QImage& screen) {
                *count = ConePixels(screen);
                return test(*count);
            },
            timeout);
    }
    // Waits until two grabs in a row show the cone alike (it stopped turning); that picture in `still`.
    bool WaitForStillCone(const std::string& label, QImage* still, milliseconds timeout = seconds(10));
    // Expects the cone on the screen: thousands of pixels in the shaded display mode, fewer but some in
    // wireframe (its outline), and the shaded picture back after; the shaded count.
    int ExpectConeInBothDisplayModes();
    // Types the text into the prompt-bar field and expects the cone's picture to change and a cone to stay.
    void ExpectTypedValueChangesCone(const std::string& label, const std::string& text);

    // Starts the program with the drawing and waits until a red solid larger than `least` pixels each way
    // shows and stops changing; that picture in `still`.
    bool StartWithRedSolid(const std::string& drawing, QImage* still, int least = 40);
    // Whether the red solid of the picture shows shaded: its reds fill a sixth or more of the box round
    // them, where the thin lines of a wireframe would not.
    bool RedSolidShaded(const QImage& picture) const;
    // Clicks the solid at the point, types the text into the prompt-bar field the click offers and waits
    // until the picture differs from `still` in more than 2000 pixels.
    bool TypeOnSolid(const QPoint& at, const std::string& field, const std::string& text,
                     const QImage& still);
    // Clicks the middle of the red solid of the picture, waits for the prompt bar's "Height:" field of the
    // cone it was made from and types the height there.
    bool TypeConeHeightOnRedSolid(const QImage& still, const std::string& height);
    // Opens the Edit menu until it offers the undo item ("Undo Change Cone"): a change's undo group closes
    // a moment after the picture shows it. False (with a note of what the menu read) when it does not.
    bool WaitForUndoOffered(const std::string& item);
    // Undoes the last change of a cone by the Edit menu and waits until the picture is `still` again.
    bool UndoConeChange(const QImage& still);
    // Ends the program by File > Exit and expects it gone with exit code 0.
    bool ExitProgram();
    // Picks the centre-point circle from the Circle flyout, clicks the centre and a point 60 pixels right
    // of it, and types the diameter into the prompt bar's field; false (with a note) when a step fails.
    bool ClickCircleOfDiameter(const QPoint& centre, const std::string& diameter);

    // Right-clicks at the point and reads the context menu that opens; empty when none opens.
    std::vector<TextLine> RightClickMenu(const QPoint& at, QRect* frame);

    // Clicks the tool bar's display-mode cell ("PROMPT_WIREFRAME", "PROMPT_SHADED").
    bool ChooseDisplayMode(const std::string& icon);

private:
    QRect area;
};

} // namespace Acceptance
