// The settings dialogs of the shape-analysis displays: stripes, curvature colours and draft angles.
#pragma once

#include <cstdint>

class DynArray;
class String;
class ZebraSettings;

// Runs the stripe settings dialog with the title over the stripe settings and the target entities (the
// state bit is set on the targets while it runs); the picture is redrawn as the settings change.
void ZebraPlotSettingsDialog(const String& title, ZebraSettings& settings, DynArray& targets, int16_t flag,
                             uint32_t stateBit);
// The curvature and draft-angle colour dialogs over the targets; they colour the vertices and redraw.
void CurvaturePlotSettingsDialog(DynArray& targets, int16_t flag, uint32_t stateBit);
void DraftAngleDialog(DynArray& targets, int16_t flag, uint32_t stateBit);
