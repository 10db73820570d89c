// The show and hide commands of the "ShowHide Popup": each changes which entities are displayed, never
// which exist, and each change is one undo group.
#pragma once

#include <cstdint>

class DrawingEntity;
struct RgbColor;

// The palette number; its cells post commands of this group.
constexpr int16_t kShowHidePalette = 114;

// Picks among the faded hidden entities and shows the picked one; with Shift held, one a click. A
// warning and the end of the tool when nothing is hidden.
void ShowCommand();
// Shows every hidden entity on a visible layer that is neither erased nor a group's member.
void ShowAllCommand();
// Hides every other pickable entity of the current drawing context.
void ShowOnlyCommand();
// Hides the selection, or the picked entity; with Shift held, one a click.
void HideCommand();
// Swaps shown and hidden.
void InvertShownCommand();
// Shows (hides) the entities linked to the picked ones, followed recursively.
void ShowParentCommand();
void HideParentCommand();

// The entities that the show command would fade: on a visible layer, not erased, not owned, hidden.
int32_t CountHiddenEntities();
// The colour a hidden entity fades to: bg + 0.2 (c - bg) per component, truncated.
RgbColor GhostColorOf(const RgbColor& color, const RgbColor& background);
// begin 1: fades every hidden entity in for a pick (marked, displayed for the pick, its colour overridden
// for display only); the number faded. begin 0: takes the fading away; the faded entities that were not
// picked are hidden again.
int32_t GhostHiddenEntities(int begin);
