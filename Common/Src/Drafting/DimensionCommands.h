// The steps the dimension commands share: what a pick measures, the layer of a new dimension, making and
// linking linear dimensions, the prompt-bar fields of the texts, and grabbing the last dimension's text.
#pragma once

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"

#include <cstdint>

class DimensionEntity;
class DrawingEntity;

// What the first and second pick of a command snapped to, what it measures and where.
extern DrawingEntity* gPickedEntity1;
extern DrawingEntity* gPickedEntity2;
extern DrawingEntity* gMeasuredEntity1;
extern DrawingEntity* gMeasuredEntity2;
extern Vec3 gPickPoint1;
extern Vec3 gPickPoint2;

// Text kinds of the prompt-bar fields.
// The prompt-bar labels of a dimension's texts.
constexpr uint32_t kTextLabel = StringNo(439);
constexpr uint32_t kUpperLabel = StringNo(440);
constexpr uint32_t kLowerLabel = StringNo(441);
constexpr uint32_t kLeaderLabel = StringNo(2206);

constexpr int kLinearTextKind = 1;
constexpr int kRadiusTextKind = 2;
constexpr int kDiameterTextKind = 3;
constexpr int kAngularTextKind = 4;

// After a pick: the entity snapped to, the object it measures and the snap point. On a solid, a point
// entity at the snap point or the solid's edge curve through it is what is measured.
void ResolveDimensionPick(DrawingEntity** picked, DrawingEntity** measured, Vec3* point);
// The first edge curve of the solid that passes within 0.0001 of the point; null when none does.
DrawingEntity* FindEdgeCurveAt(DrawingEntity* solid, const Vec3& point);

// The layer new dimensions go on: the last visible layer named like text 507 while an auxiliary view is
// current, else the dimension layer, found again by name when it was deleted.
uint16_t ChooseDimensionLayer();
// The layer named by text 507, over all layers; kNoLayer when there is none.
uint16_t FindDimensionLayer();
// Puts the dimension on that layer, or on the work layer when that layer is hidden.
void AssignDimensionLayer(DimensionEntity* dimension);
// A new dimension regenerated and, when that works, added to the drawing with an undo group of that name
// (none for 0), shown and made the prompt bar's entity; otherwise freed with its links. The dimension, or
// null.
DimensionEntity* AddNewDimension(DimensionEntity* dimension, uint32_t undoName);
// The direction the current view looks along; down the Z axis without a view.
Vec3 DimensionViewDirection();
// Moves the dimension by the step as a drag does (Transform mode 1): the placement point, or the marked
// points.
void MoveDimensionBy(DimensionEntity* dimension, const Vec3& step, void* extra);
// The work plane's X and Y axes become the dimension's text plane, and it goes on the dimension layer.
void PlaceInWorkPlane(DimensionEntity* dimension);
// The prompt bar's entity when it is a dimension, else null.
DimensionEntity* GetPromptDimension();

// A linear dimension of the subtype through `count` points from the default style, with the default
// text, linked to the picked objects, regenerated, added to the drawing, shown and made the prompt bar's
// entity, with one undo group when asked. A non-zero first offset places the dimension line. Null, with
// nothing left behind, when it cannot be regenerated.
DimensionEntity* CreateLinearDimension(uint8_t subtype, bool recordUndo, const Vec3* points, int count,
                                       double firstOffset);
// A radial dimension of the subtype (92-95) of the curve at the point, linked to it, regenerated, added
// to the drawing, shown and made the prompt bar's entity, with one undo group when asked. Null, with
// nothing left behind, when the curve's circle cannot be found.
DimensionEntity* CreateRadialDimension(uint8_t subtype, DrawingEntity* curve, const Vec3& point,
                                       bool recordUndo);
// A radius (92) or diameter (94) dimension with the text outside.
DimensionEntity* CreateRadiusDimension(DrawingEntity* curve, const Vec3& point, bool recordUndo);
DimensionEntity* CreateDiameterDimension(DrawingEntity* curve, const Vec3& point, bool recordUndo);

// Links the measured objects of the picks to the dimension and clears them.
void LinkDimensionToPicks(DimensionEntity* dimension, int linkKind);
// Links the object of pick 1 or 2 (3: both ends of the first pick's object) to the dimension.
void LinkPickedObject(DimensionEntity* dimension, int which, int linkKind);
// A dimension of an edge curve that belongs to no solid any more loses its links again.
void DropLinksOfFreeEdge(DimensionEntity* dimension, DrawingEntity* curve);

// The text and the two tolerances of new dimensions of the kind on the prompt bar.
void DefineDimensionTextFields(int kind);
void OnDimensionTextFields(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
// The dimension's text (or a balloon's two texts and sizes) on the prompt bar; the dimension becomes the
// prompt bar's entity. Null shows an empty text field.
void EditDimensionOnPromptBar(DimensionEntity* dimension);
void DefineOneTextField(const String& text);
void DefineBalloonTextFields(DimensionEntity* balloon);
// A prompt-bar edit of the dimension's text (and its tolerances when given, upper then lower), as one
// undo step that is taken back at once when the dimension cannot be regenerated.
void EditDimensionText(DimensionEntity* dimension, const String& text, const double* tolerances);
void OnDimensionTextField(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
void OnBalloonTextFields(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);

// While the cursor rests on the dimension's text or its placement point, a press drags the dimension;
// true when it was dragged, so that the caller asks for its points again.
bool TryGrabDimensionText(DimensionEntity* dimension, const Vec3& cursor);
// Moves the dimension with the cursor while the button is held.
void DragDimensionText(DimensionEntity* dimension);
// Whether the two points lie within half the pick aperture of each other on the screen; when not and
// mark is set, both are marked.
bool IsNearOnScreen(const Vec3& a, const Vec3& b, bool mark);
