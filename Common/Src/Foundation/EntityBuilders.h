// Entry points through which importers and other outer code make entities and read or set their common
// properties without the entity classes. Each sets the status word to 0 on success or -1 on failure and
// answers its address. A made entity belongs to the caller: it is not added to the drawing.
#pragma once

#include <cstdint>

class DrawingEntity;
class String;
struct RgbColor;
struct Vec3;

int32_t* MakeLineEntity(int32_t* status, const Vec3& p0, const Vec3& p1, DrawingEntity** out);
// An empty line that then takes the n points; out is left as it was without points.
int32_t* MakePolylineEntity(int32_t* status, const Vec3* points, int32_t n, DrawingEntity** out);
// A line built from the vertex array at once.
int32_t* MakePolylineEntityFromArray(int32_t* status, const Vec3* points, int32_t n, DrawingEntity** out);
// A construction line through the two points, reaching twice the current view's width past each.
int32_t* MakeConstructionLineEntity(int32_t* status, const Vec3& p0, const Vec3& p1, DrawingEntity** out);
// A B-spline of the subtype through the points; deleted (out null) when it does not regenerate.
int32_t* MakeBSplineEntity(int32_t* status, int subtype, const Vec3* points, int32_t n, DrawingEntity** out);
// Nothing is made when |x| + |y| + |z| reaches 2147483647.
int32_t* MakePointEntity(int32_t* status, const Vec3& point, DrawingEntity** out);
int32_t* MakeTextEntity(int32_t* status, const Vec3& position, DrawingEntity** out);
// A filled area without border through the points; deleted (out null) when it does not regenerate.
int32_t* MakePolygonEntity(int32_t* status, const Vec3* points, int32_t n, DrawingEntity** out);
// A mesh of one face through the four points (three when the fourth closes on the first); nothing,
// and status -1, when the points span no plane. Callers pass out set to null.
int32_t* MakeFaceEntity(int32_t* status, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                        DrawingEntity** out);
// A plain group; the name is cut to 79 units and terminated.
int32_t* MakeGroupEntity(int32_t* status, const char16_t* name, DrawingEntity** out);
int32_t* AttachToOwnerEntity(int32_t* status, DrawingEntity* member, DrawingEntity* owner);

// Texts, circles, ellipses and dimensions (by their first text); -1 for other kinds.
int32_t* GetEntityPlaneNormal(int32_t* status, DrawingEntity* entity, Vec3* normal);
int32_t* GetLineEndPoints(int32_t* status, Vec3* first, Vec3* second, DrawingEntity* line);
int32_t* GetEntityFirstPoint(int32_t* status, Vec3* point, DrawingEntity* entity);
int32_t* GetCircleCentreRadius(int32_t* status, Vec3* centre, double* radius, DrawingEntity* circle);
// Angles in degrees.
int32_t* GetArcGeometry(int32_t* status, Vec3* centre, double* radius, double* start, double* end,
                        DrawingEntity* circle);
// The ellipse as centre, end of its major axis and axis ratio (at most 1), angles in degrees.
int32_t* GetEllipseGeometry(int32_t* status, Vec3* centre, Vec3* axisEnd, double* ratio, double* start,
                            double* end, DrawingEntity* ellipse);

int32_t* SetEntityColor(int32_t* status, DrawingEntity* entity, const RgbColor& color);
int32_t* GetEntityColor(int32_t* status, DrawingEntity* entity, RgbColor* color);
// An unknown name sets line type 0 and still reports -1.
int32_t* SetEntityLineTypeByName(int32_t* status, DrawingEntity* entity, const char16_t* name);
int32_t* GetEntityLineTypeName(int32_t* status, DrawingEntity* entity, String* name);
int32_t* GetEntityLineTypeScale(int32_t* status, DrawingEntity* entity, float* scale);
// The layer of that name anywhere in the tree, made at the top level (with undo) when missing; a
// symbol instance goes to the symbol-contents layer. Without a layer tree the layer stays.
int32_t* SetEntityLayerByName(int32_t* status, DrawingEntity* entity, const char16_t* name);
int32_t* SetEntityLayerByNarrowName(int32_t* status, DrawingEntity* entity, const char* name);

// 0xFFFF when there is no layer of that name (or no layer tree).
uint16_t FindLayerIdByName(const char16_t* name);
int32_t* SetLayerVisibleByName(int32_t* status, const char16_t* name, bool visible);
int32_t* SetLayerVisibleByNarrowName(int32_t* status, const char* name, bool visible);
// An existing layer is left exactly as it is.
int32_t* CreateLayerIfMissing(int32_t* status, const char16_t* name, bool visible, bool locked,
                              int colorIndex);

// Texts: the content is cut to the text's buffer and terminated; heights are raw (no drawing scale); an
// angle is stored as given and makes the text an in-plane one (subtype 2) from 3.6e-5 degrees on.
int32_t* SetTextContent(int32_t* status, const char16_t* text, DrawingEntity* entity);
int32_t* SetTextContentNarrow(int32_t* status, const char* text, DrawingEntity* entity);
// The text's string: at most kTextStringLimit characters of the text; the narrow one widened through the
// system code page first.
constexpr int kTextStringLimit = 254;
int32_t* SetTextString(int32_t* status, const char16_t* text, DrawingEntity* entity);
int32_t* SetTextStringNarrow(int32_t* status, const char* text, DrawingEntity* entity);
int32_t* SetTextFontStyle(int32_t* status, uint8_t style, DrawingEntity* entity);
int32_t* GetTextFontStyle(int32_t* status, uint8_t* style, DrawingEntity* entity);
int32_t* SetTextHeight(int32_t* status, float height, DrawingEntity* entity);
int32_t* SetTextHeightDouble(int32_t* status, double height, DrawingEntity* entity);
int32_t* GetTextHeight(int32_t* status, float* height, DrawingEntity* entity);
int32_t* SetTextAngle(int32_t* status, float angle, DrawingEntity* entity);
int32_t* SetTextAngleDouble(int32_t* status, double angle, DrawingEntity* entity);
int32_t* GetTextAngle(int32_t* status, float* angle, DrawingEntity* entity);
