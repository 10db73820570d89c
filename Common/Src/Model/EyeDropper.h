// The eye dropper: the match-properties tool of the "Select Popup". It copies the properties that the
// "Eye Dropper Filter" chooses from one picked entity (the source) to every entity picked after it.
#pragma once

#include <cstdint>

class DrawingEntity;
class EyeDropperFilterDialog;

// The filter palette while it exists; null otherwise.
extern EyeDropperFilterDialog* gEyeDropperPalette;

// Mode 0 creates the filter palette when it does not exist, 2 hides and destroys it, 1 runs the tool
// until a command is pending.
void EyeDropperTool(int mode = 1);
// The Ctrl hook while the tool runs: a Ctrl press (0 while the Ctrl time is -1) shows the palette.
int EyeDropperCtrlHook(int flag);
// 0 when the palette exists with no option on (it is then shown with a message saying so); else 1.
int16_t CheckEyeDropperOptions();
// Copies the chosen properties of the source to the target; nothing when they are the same entity.
void MatchProperties(DrawingEntity* source, DrawingEntity* target);
// For two dimensions: records the target's data for undo and gives it every dimension setting of the
// source; 1. 0 for any other pair.
int16_t MatchDimensionSettings(DrawingEntity* source, DrawingEntity* target);
