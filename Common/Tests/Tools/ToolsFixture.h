// A drawing in a drawing window (the model tests' fixture) with the frame that dialogs belong to, the
// shipped texts, an undo list and a layer tree with a work layer, for the tool tests.
#pragma once

#include "Model/DrawingWindowFixture.h"
#include "Model/LayerTree.h"
#include "UserIo/UndoList.h"

class StringTable;

class ToolsFixture : public DrawingWindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // A line of the stand-in kind on the work layer, across the window at the height.
    LineStandIn* Line(double y, bool shown = true);

    UndoList undo;
    LayerTree layers;

private:
    StringTable* savedTable_ = nullptr;
    UndoList* savedUndo_ = nullptr;
    LayerTree* savedLayers_ = nullptr;
};
