// The commit of a new blend or chamfer solid that both commands share, and the command loop they share.
#pragma once

#include <cstdint>

class DrawingEntity;
class InputContext;
class SolidEntity;

// When a failed commit clears the selection: not, before the base is drawn again, or after.
constexpr int kKeepSelection = 0;
constexpr int kDeselectFirst = 1;
constexpr int kDeselectAfter = 2;

// How a builder's commit differs from the common one.
struct CommitStyle {
    bool copyBase = true;
    bool ownerByte = true;
    int deselectOnFail = kKeepSelection;
    int16_t undoText = 1159;
    bool markBeforePrompt = false; // the chamfer's own order
};

// The new solid added, rebuilt and, on success, recorded with its base owned in one undo group; on failure
// it is kept only for undo, unlinked, and the base is drawn again. 1 built.
int16_t CommitBlendSolid(SolidEntity* base, SolidEntity* blend, const CommitStyle& style);

// The chamfer's command loop: the fillet's, with the chamfer's names, lists and option functions.
void RunChamferCommandLoop(void (*constant)(int16_t), void (*variable)(int16_t));

// The radius points of the picked chain: each accepted point takes the radius current then, a point off
// the chain is refused with a beep and the warning, a click past the table with a beep; a right click
// ends the input.
void RunRadiusPointInput(InputContext& input);

// The smooth chain of the selection's first pick's first edge drawn in the highlight colour.
void HighlightPickedChain(DrawingEntity* base);

// The solid the prompt bar holds while it is still in the drawing; null for none or another kind.
SolidEntity* AttachedSolid();
