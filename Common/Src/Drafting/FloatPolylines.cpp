// Polylines appended to an entity's float point array.
#include "Drafting/FloatPolylines.h"

#include "Foundation/Memory.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

// Walks from header to header to the end of the polylines already held, grows the array when the
// new header and points do not fit, then writes them and raises the count in element 0 last. A
// negative count, or one that would run past the array, answers null with nothing changed.
Vec3f* AppendPolylineToFloatPoints(DrawingEntity* entity, const Vec3* points, int32_t count) {
    if (!entity || !entity->floatPoints || entity->floatPointCount < 1 || count < 0 || (count > 0 && !points))
        return nullptr;
    const int32_t size = entity->floatPointCount;
    Vec3f* array = entity->floatPoints;
    // The end of what is held: walked by the headers, never past the array.
    const int32_t lines = static_cast<int32_t>(array[0].x);
    int32_t end = 1;
    for (int32_t line = 0; line < lines && end < size; ++line) {
        const int32_t held = static_cast<int32_t>(array[end].x);
        if (held < 0 || held > size - end - 1)
            return nullptr;
        end += 1 + held;
    }
    // With 10 elements in use and 5 points to add, need is 16; an array of 12 elements is regrown
    // to 516.
    const int64_t need = static_cast<int64_t>(end) + 1 + count;
    if (need > INT32_MAX - 500)
        return nullptr;
    if (need > size) {
        const int32_t grown = static_cast<int32_t>(need) + 500;
        auto* moved = static_cast<Vec3f*>(ReallocBlock(array, sizeof(Vec3f) * static_cast<size_t>(grown), 0));
        if (!moved)
            return nullptr;
        array = moved;
        entity->floatPoints = moved;
        entity->floatPointCount = grown;
    }
    array[end].Set(static_cast<float>(count), 0, 0);
    for (int32_t i = 0; i < count; ++i)
        array[end + 1 + i].FromVec3(points[i]);
    array[0].x = static_cast<float>(lines + 1);
    return array;
}
