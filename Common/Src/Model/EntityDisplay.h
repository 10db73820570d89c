// Putting entities on the screen: the pen of an entity by drawing mode, invalidating the window area an
// entity covers, and the marks of picked vertices.
#pragma once

#include <cstdint>
#include <functional>

class DrawingEntity;
struct RgbColor;
struct SysDC;
struct Vec3;

// Drawing modes of Display, Draw and SetEntityDrawPen.
constexpr int kDrawErase = 0;
constexpr int kDrawNormal = 1;
constexpr int kDrawInvert = 2; // and -2: drawing twice removes it
constexpr int kDrawInvalidate = 5;
constexpr int kDrawHighlight = 10;
constexpr int kDrawFrameAxes = 15;
constexpr int kDrawAlways = 20; // normal, even in a shaded display mode

// Selects colour, width and pen style for drawing the entity in a mode; the colour given, else the
// entity's own.
void SetEntityDrawPen(DrawingEntity* entity, int mode, const RgbColor* color);
// The colour SetEntityDrawPen draws the entity in (the colour given, else the entity's own, as the mode,
// its layer and a ghost colour make it), and the pen style (0 background, 1 solid, 2 inverting) when asked.
RgbColor EntityPenColor(DrawingEntity* entity, int mode, const RgbColor* color, int* style = nullptr);
// Invalidates the window area that the entity covers; 0 when it has no extents.
int16_t InvalidateEntityArea(DrawingEntity* entity);
// Computes missing extents (and grows the drawing box by them); whether the entity has extents.
int16_t EnsureEntityExtents(DrawingEntity* entity);
// Modes 1, 2, -2 draw a diamond at every marked vertex in the highlight colour; 0 invalidates them.
void DrawVertexMarks(DrawingEntity* entity, int mode);
// Hands each polyline that the entity's own Draw draws to `draw`, in world points, in the order drawn:
// its display points (made first when it has none), else its points. The points are the callee's to
// overwrite.
void ForEachDrawnPolyline(DrawingEntity* entity, const std::function<void(int count, Vec3* points)>& draw);

// The current window's drawing context, unless printing or a print job draws; null when none.
SysDC* CurrentWindowContext();
// Whether the current display mode is a shaded one (entities are repainted, not drawn at once).
bool IsShadedDisplayMode();
// The display colour settings: the window background, the highlight colour, and whether selected
// entities show by colour (else by grips).
RgbColor BackgroundColor();
RgbColor HighlightColor();
bool HighlightByColor();

// A colour the entity is drawn in for a while (a ghost of a hidden entity) without touching its own
// colour, so that nothing saved or undone meanwhile sees it; null takes the override away.
void SetEntityGhostColor(const DrawingEntity* entity, const RgbColor* color);
// The override colour, null when the entity has none.
const RgbColor* EntityGhostColor(const DrawingEntity* entity);
// Takes every override away.
void ClearEntityGhostColors();
