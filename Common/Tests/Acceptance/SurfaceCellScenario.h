// The fixture of the surface utility and boolean scenarios: the Boolean scenarios' red drawings, and the
// cells of the Surface Utils and Surface Booleans flyouts picked from the tool bar, where the surface
// cells all show the same grid or a look-alike of a solid cell's icon. Header only.
#pragma once

#include "Acceptance/Driver/BooleanScenario.h"

#include <string>
#include <vector>

namespace Acceptance {

class SurfaceCellScenario : public BooleanScenario {
protected:
    // The flyouts by the solid cell that stands right of theirs in the tool bar's row.
    enum SurfaceFlyout { SurfaceUtils, SurfaceBooleans };

    // Lets go on the flyout's cell `index` and waits for the prompt's words; false (with a note) when the
    // row's solid cell, the flyout or the prompt does not show.
    bool PickSurfaceCell(SurfaceFlyout flyout, int index, const std::string& prompt) {
        TopWindow bar;
        QPoint solidCell;
        if (!FindToolBar(&bar))
            return false;
        const QRect right(bar.frame.center().x(), bar.frame.top(), bar.frame.width() / 2 + 1,
                          bar.frame.height());
        if (!FindIcon(desktop.Grab(), right, flyout == SurfaceUtils ? "BLEND_CONSTANT" : "BOOL_ADD_1PT",
                      &solidCell))
            return false;
        const QRect row(bar.frame.left(), solidCell.y() - 17, bar.frame.width() / 2 + 2, 34);
        const std::vector<std::string> icons =
            flyout == SurfaceUtils
                ? std::vector<std::string>{"PLNSURF",    "CRVSURFPROJ",   "SURFSURF",     "CRVSURF",
                                           "SILHOUETTE", "EXPLODE_CURVE", "PROJECT_CURVE"}
                : std::vector<std::string>{"SURFACE_BOOL_ADD", "SURFACE_BOOL_SUBTRACT",
                                           "SURFACE_BOOL_INTERSECT", "NURB", "TRIM_SURF"};
        return PickFlyoutCell(icons, index, int(icons.size()), row) && WaitForPrompt(prompt);
    }
};

} // namespace Acceptance
