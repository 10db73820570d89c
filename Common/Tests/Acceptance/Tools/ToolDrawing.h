// What the acceptance suite's own drawing readers share: the program's globals set up without a window,
// and a drawing file read into an entity list as the program reads it.
#pragma once

#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Views/ViewRecord.h"

class ToolDrawing {
public:
    // Nothing is shown: a box the reader raises is answered at once.
    ToolDrawing();
    ~ToolDrawing();
    ToolDrawing(const ToolDrawing&) = delete;
    ToolDrawing& operator=(const ToolDrawing&) = delete;

    // Reads the file, binary or text; false when it opens as neither.
    bool Read(const char* path);
    // Reads the one drawing file named on the command line; false, after saying why on stderr, when there
    // is not exactly one or it does not open.
    bool ReadArguments(int argc, char** argv);

    EntityList drawing;

private:
    ViewRecord view;
    AppState state;
    LayerTree layers{true};
};

// A reader's main: `read` run on the command line. Started with the one argument "--serve", as the driver
// starts a reader that a scenario runs many times, it waits instead for command lines on descriptor 3 and
// runs each in a copy of itself made with fork, as if started anew: what a start of the process costs (the
// loading of its libraries) is paid once a scenario. Each request carries its arguments, each ended by a
// NUL, and the descriptor the copy writes its output to; the answer is its exit code.
int ToolMain(int argc, char** argv, int (*read)(int argc, char** argv));
