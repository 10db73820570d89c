// Picking: turning a click or a dragged rectangle into pick records. The hit-test helpers that the
// entity kinds' pick tests combine, the point pick with up to ten candidates, window and crossing
// selection, and adding a pick to the selection with toggling.
#pragma once

#include <cstdint>

class DrawingEntity;
struct PickRecord;
struct SelectRequest;
struct Vec3;

// The pick box in view-plane coordinates, x0 < x1 and y0 < y1.
struct PickBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The pick box of a window pixel rectangle (left, top, right, bottom) through the current view.
PickBox PickBoxFromScreenRect(int32_t left, int32_t top, int32_t right, int32_t bottom);

// --- Hit-test helpers: each answers whether it recorded a hit. ---

// Records a hit: the point as hit number hitCount (below 10), the two parameters (zero for null), the
// pick kind and the item. False, with nothing stored, when the item array cannot grow.
bool AddPickCandidate(PickRecord* record, DrawingEntity* entity, int32_t item, const Vec3& point,
                      const double* params, uint8_t pickKind);
// Points of the point array strictly inside the box (pick kind 1, the point's index).
int16_t PickVertices(DrawingEntity* entity, SelectRequest* request, PickBox* box, PickRecord* record);
// The same over the secondary float points (pick kind 1 for meshes, else 2).
int16_t PickFloatPoints(DrawingEntity* entity, SelectRequest* request, PickBox* box, PickRecord* record);
// Segments of the point array that cross the box (pick kind 2, item -1, the point on the segment).
int16_t PickSegments(DrawingEntity* entity, SelectRequest* request, PickBox* box, PickRecord* record);
// Whether the world segment crosses the box; *parameter is where along the segment (0 to 1) the middle
// of the part inside lies.
bool SegmentHitsPickBox(const Vec3& start, const Vec3& end, const PickBox& box, double* parameter);
// The secondary float points read as polylines by their mode, tested segment by segment.
int16_t PickSecondaryPoints(DrawingEntity* entity, SelectRequest* request, PickBox* box, PickRecord* record);
// The world point under the box centre projected onto a plane.
void PickBoxCentreToPlane(const PickBox& box, const Vec3& planePoint, const Vec3& planeNormal, Vec3& out);
// The faces of a solid's or surface's face list whose facets the view ray through the box centre meets
// (pick kind 6, the face id, the point on the facet nearest the eye), nearest the eye first; at most ten.
int16_t PickSolidFacets(DrawingEntity* entity, SelectRequest* request, PickBox* box, PickRecord* record);
// Widens the box by every facet point of a solid's or surface's faces; any mode but 2 measures them in the
// current view.
void AccumulateFacetExtents(DrawingEntity* entity, int mode, Vec3& minimum, Vec3& maximum);

// --- Selection operations ---

// Whether the whole entity lies in the box (resets the record to a whole-entity pick first).
bool EntityInsideBox(SelectRequest* request, DrawingEntity* entity, PickBox* box, PickRecord* record);
// The candidates of a point pick at the aperture's corner (left, top): up to ten entities from the
// topmost down whose hit test hits; the number found.
int16_t CollectPickCandidates(int32_t left, int32_t top, PickBox* box, SelectRequest* request, int mode);
// Point pick: up to ten candidates from the topmost entity down, reduced to one, then added (mode 4
// only marks them as a preview).
void PickEntitiesAtCursor(int32_t left, int32_t top, int32_t right, int32_t bottom, PickBox* box,
                          SelectRequest* request, int mode);
// Window selection: entities wholly inside (with the EntireExtents preference), else those crossing.
void BoxSelect(PickBox* box, SelectRequest* request);
// Settles several candidates through the Pick Object popup; answers true.
bool ResolvePickCandidates(SelectRequest* request);
// Keeps the candidate that the popup flagged, in slot 0.
void KeepChosenCandidate(SelectRequest* request);
// Adds the pick to the selection; a selected entity picked again toggles.
void AddPickToSelection(SelectRequest* request, DrawingEntity* entity, PickRecord* record, int markState);
// Removes the entity's pick (item -1) or one face or edge item; whether a pick was removed.
bool DeselectPick(DrawingEntity* entity, int32_t item);
bool IsLayerShownForPick(uint16_t layerId);
// Whether the entity may be picked at all under the request (before its own hit test).
bool PassesPickPreTest(DrawingEntity* entity, const SelectRequest& request, bool admitMembers);
