// Interactive hidden lines: the drawing's solids and surfaces seen through a view, their visible and
// hidden edge pieces drawn at once in the view, with the render colours of their bodies.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class ENTITY;
class ENTITY_LIST;
class ViewRecord;
struct FacetSettings;
struct LineAttributes;
struct RgbColor;

// Pen bytes of the kinds of hidden-line curve (0 not produced, 255 the body's colour).
struct HiddenLineStyles {
    uint8_t visible = 255;
    uint8_t hidden = 0;
    uint8_t hiddenHole = 0;
    uint8_t tangent = 255;
    uint8_t outline = 0;
};

// Adds the body of every solid and surface of the array to the list (each once; solids made current
// first), with its entity's render colours and refinement.
void AcisPrepareBodiesForDisplay(DynArray* entities, ENTITY_LIST& bodies);
// The body and its edges take the entity's colour; the selection colour goes to the whole of a selected
// entity without vertex marks, else to the edges its marks of kind 5 (edge id) and 6 (silhouette curve of
// `silhouettes`) name.
void AcisSetBodyColours(DrawingEntity* entity, DynArray* silhouettes, ENTITY* body);
// The render facet settings (grid aspect 3, normal tolerance 20, the rest 0), or those of the top-level
// solid of the entity's solid links; the triangles flag goes to *triangles.
void GetRenderFacetSettings(DrawingEntity* entity, FacetSettings& settings, int16_t* triangles);
// Every displayed, not erased, unowned solid and surface on a visible layer, and the solid and surface
// members of such groups.
void CollectDisplayedModelEntities(DynArray* out);
// The line attributes of the program entity among `entities` whose body owns the kernel entity, or null.
LineAttributes* AcisFindOwnerEntity(ENTITY* kernelEntity, DynArray* entities);
// Initialises the kernel's interactive hidden-line component on the first call only.
void AcisInitHiddenLine();
// The render colour of a kernel entity (inherited from its owner), full or dimmed towards the background
// (each channel 20 % of the way from the background); also made the current drawing colour.
RgbColor& AcisGetFaceColour(RgbColor& colour, ENTITY* kernelEntity, int16_t full);
// The hidden-line picture of the entities (null: every displayed solid and surface) for the view, from
// its eye (in perspective when asked). Mode 8 takes hidden pieces dimmed; modes 7 and 20 leave them out
// unless the styles give a hidden pen (they then take style 2). Without an out list the pieces are drawn at
// once; with one (a pointer array) they become line entities appended to it, each with the id of its body
// edge as edge id and the styles' pen, the pieces of one edge gathered into one line of separate segments.
// `hiddenWidth` and `simplify` are not used. 1 when done, 0 on a kernel failure (reported once) or when
// there is nothing to do. The bodies keep their render colours.
int16_t AcisInteractiveHiddenLine(ViewRecord* view, int mode, double hiddenWidth, int16_t perspective,
                                  DynArray* entities, DynArray* outList, const HiddenLineStyles* styles,
                                  int simplify);
// The kernel's segments, walked from the last, drawn at once (no out list) or made into line entities.
void AcisIhlSegmentsToLines(const ENTITY_LIST& results, int mode, DynArray* outList, ViewRecord* view,
                            const HiddenLineStyles* styles, DynArray* entities);
