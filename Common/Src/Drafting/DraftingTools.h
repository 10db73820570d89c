// The command loops of the drafting tool families: polygons and text.
#pragma once

// The polygon palette's current tool (PolygonShapeTools.cpp), until the command state is set.
void PolygonTool();
void TextTool();
