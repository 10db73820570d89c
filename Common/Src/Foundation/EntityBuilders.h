// Entry points through which importers and other outer code make entities and read or set their common
// properties without the entity classes. Each sets the status word to 0 on success or -1 on failure and
// answers its address. A made entity belongs to the caller: it is not added to the drawing.
#pragma once

#include <cstdint>

class DrawingEntity;
struct RgbColor;
struct Vec3;

int32_t* MakeLineEntity(int32_t* status, const Vec3& p0, const Vec3& p1, DrawingEntity** out);
int32_t* MakePolylineEntity(int32_t* status, const Vec3* points, int32_t n, DrawingEntity** out);
// Nothing is made when |x| + |y| + |z| reaches 2147483647.
int32_t* MakePointEntity(int32_t* status, const Vec3& point, DrawingEntity** out);
// A plain group; the name is cut to 79 units and terminated.
int32_t* MakeGroupEntity(int32_t* status, const char16_t* name, DrawingEntity** out);
int32_t* AttachToOwnerEntity(int32_t* status, DrawingEntity* member, DrawingEntity* owner);

int32_t* GetLineEndPoints(int32_t* status, Vec3* first, Vec3* second, DrawingEntity* line);
int32_t* GetEntityFirstPoint(int32_t* status, Vec3* point, DrawingEntity* entity);
// The ellipse as centre, end of its major axis and axis ratio (at most 1), angles in degrees.
int32_t* GetEllipseGeometry(int32_t* status, Vec3* centre, Vec3* axisEnd, double* ratio, double* start,
                            double* end, DrawingEntity* ellipse);

int32_t* SetEntityColor(int32_t* status, DrawingEntity* entity, const RgbColor& color);
int32_t* GetEntityColor(int32_t* status, DrawingEntity* entity, RgbColor* color);

// 0xFFFF when there is no layer of that name (or no layer tree).
uint16_t FindLayerIdByName(const char16_t* name);
int32_t* SetLayerVisibleByName(int32_t* status, const char16_t* name, bool visible);
// An existing layer is left exactly as it is.
int32_t* CreateLayerIfMissing(int32_t* status, const char16_t* name, bool visible, bool locked,
                              int colorIndex);
