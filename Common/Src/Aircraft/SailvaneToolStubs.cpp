// Entries of the pack's tools that are still to come. The import returns at once; every other tool waits
// for the next command.
#include "Aircraft/SailvaneTools.h"

#include "UserIo/PointInput.h"

// Minimal until the obscuration plot is built: it will plot the model's obscuration; here it waits for
// another command.
void ObscurationPlotCommand() {
    WaitForCommand();
}

// Minimal until the airplane import is built: it will ask for an airplane configuration file and import
// it once; here it imports nothing and returns at once, as the import does after its one run.
void ImportAirplaneCommand() {}
