// Entries of the pack's tools that are still to come. The import returns at once; every other tool waits
// for the next command.
#include "Aircraft/SailvaneTools.h"

#include "UserIo/PointInput.h"

// Minimal until the area and centre-of-gravity curves are built: it will plot them; here it waits for
// another command.
void AreaCurveCommand() {
    WaitForCommand();
}

// Minimal until the sum of curves is built: it will add two distribution curves; here it waits for
// another command.
void SumCurvesCommand() {
    WaitForCommand();
}

// Minimal until the perimeter curve is built: it will plot the perimeter distribution; here it waits for
// another command.
void PerimeterCommand() {
    WaitForCommand();
}

// Minimal until the curve integral is built: it will report the area under a picked curve; here it
// waits for another command.
void CurveIntegralCommand() {
    WaitForCommand();
}

// Minimal until the curve export is built: it will write curves as point lists; here it waits for
// another command.
void ExportCurvesCommand() {
    WaitForCommand();
}

// Minimal until the plot curve tool is built: it will plot slope and curvature; here it waits for
// another command.
void PlotCurveCommand() {
    WaitForCommand();
}
