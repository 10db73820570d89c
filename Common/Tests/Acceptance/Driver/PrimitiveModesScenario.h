// The fixture of the scenarios that build a family of primitive solids in every mode of their tools: each
// tool picked from the Solid Primitives flyout, each of its sub-tools chosen on the sub-tool bar and used
// by clicks, every solid undone and redone, and the drawing saved, reopened and saved again, its solids'
// volumes judged on disk.
#pragma once

#include "Acceptance/Driver/ConeScenario.h"

#include <vector>

namespace Acceptance {

// One tool of the Solid Primitives flyout, as a user meets it in a fresh home.
struct PrimitiveTool {
    const char* flyoutIcon; // the flyout's cell for the tool shows its remembered sub-tool
    const char* startMode;  // the prompt bar's name of that sub-tool
    const char* modeIcons[3];
    const char* modes[3];  // what the prompt bar names each sub-tool
    int clicks[3];         // the points each sub-tool asks for
    int subtypes[3];       // of the solids each sub-tool makes
    double oneClickVolume; // of the solid of the first sub-tool's default sizes
};

extern const PrimitiveTool kBlock, kCylinder, kEllipsoid, kSphere, kTorus, kPrism, kPyramid;

class PrimitiveModesScenario : public ConeScenario {
protected:
    // Starts the program and builds, by clicks, one solid in each mode of each tool, in the table's
    // order; each one shows shaded, goes with Undo and comes back with Redo. The drawing is then saved,
    // its solids' volumes read from the file (the one-click solids of their default sizes), the program
    // ended and started again with the file, which shows the same and saves the same volumes again.
    void BuildInEveryMode(const std::vector<const PrimitiveTool*>& tools);

private:
    // The coordinate read-out right of the prompt bar.
    QRect ReadOut();
    // Waits until the prompt bar names the tool's mode and no other mode whose name holds it.
    bool WaitForMode(const PrimitiveTool& tool, int mode);
    // Builds one solid with the mode's clicks about the point; the shaded solid's pixel count, 0 on
    // failure. `before` is the count before it.
    int ClickSolid(const PrimitiveTool& tool, int mode, QPoint at, int before);
};

} // namespace Acceptance
