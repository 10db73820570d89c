// The "Change Layer" dialog, in which the user picks one layer of the drawing (and can make a new one).
#pragma once

#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>
#include <utility>
#include <vector>

// Shows the dialog with the title text (the work layer preselected); true with the chosen layer in
// `layer` when the user pressed OK on a layer, false when he cancelled.
bool ChooseLayer(const String& title, uint16_t& layer);

// The dialog's entries: every layer of the filter's types below `parent` in tree order, each followed by
// its own sub-layers, named with three blanks a level below the parent; with its id.
std::vector<std::pair<String, uint16_t>> LayerChoices(uint16_t parent, int filter);

class ChangeLayerDialog : public DialogBase {
public:
    ChangeLayerDialog(const String& title, uint16_t* layer);
    void OnEvent(int32_t id, vekEvent& event) override;

private:
    void Fill();
    void NewLayer();
    void Accept();

    uint16_t* mLayer;
    uint16_t mParent = 0xFFFF;
    int mFilter = 0;
    bool mHasPane = false;
};

class DrawingEntity;

// Asks for a layer (preset with the first selected entity's layer, else the work layer) and moves the
// entity to it in one undo group; false when the user cancels.
bool ChooseEntityLayer(DrawingEntity* entity);
