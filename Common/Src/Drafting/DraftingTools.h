// The command loops of the drafting tool families: polygons and text.
#pragma once

void PolygonTool();
void TextTool();
