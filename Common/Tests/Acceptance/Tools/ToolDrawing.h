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
