// The command loops of the drafting tool families: polygons, text and dimensions.
#pragma once

void PolygonTool();
void TextTool();
// The tools of the "Dimension Popup".
void DimensionTool();
