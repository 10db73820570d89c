// The curves of a redraw through OpenGL drawn from vertex buffers kept between redraws.
#include "Views/LineBatches.h"

#include "Curves/CircleEntity.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/LineAttributes.h"
#include "Model/RgbColor.h"
#include "Platform/SysGL.h"
#include "Platform/SysGLLineBuffer.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

constexpr int kPassSlots = 3;

int ScratchCapacity() {
    return gAppState ? gAppState->scratchCapacity : kScratchCapacity;
}

// What an entity's Draw hands to the polyline drawing, as ForEachDrawnPolyline walks it: separate pairs,
// or one strip of `count` points.
struct DrawnPoints {
    const Vec3f* floats = nullptr;
    const Vec3* points = nullptr;
    int32_t count = 0;
    bool pairs = false;
};

DrawnPoints DrawnPointsOf(const DrawingEntity* entity) {
    DrawnPoints drawn;
    const int32_t floatCount = entity->floatPointCount;
    if (floatCount > 0 && entity->floatPoints) {
        drawn.floats = entity->floatPoints;
        drawn.count = floatCount;
        const int mode = entity->floatPointMode;
        // Mode 1 is one strip, or its segments when it is too long for the scratch buffer: the same
        // segments either way. Other modes draw nothing.
        if (mode == 2 || mode == 6)
            drawn.pairs = true;
        else if (mode != 1)
            drawn.count = 0;
    } else if (entity->pointCount > 0 && entity->points) {
        drawn.points = entity->points;
        drawn.pairs = entity->attributes.kind == kLineKind && entity->attributes.subtype == 2;
        drawn.count = drawn.pairs ? entity->pointCount : std::min(entity->pointCount, ScratchCapacity());
    }
    return drawn;
}

} // namespace

bool DrawsBatchableLines(DrawingEntity* entity) {
    if (!entity || !gAppState || !gAppState->directDraw || gAppState->printing || gAppState->epsOutput ||
        !gCurrentView)
        return false;
    const EntityAttributes& a = entity->attributes;
    if (a.selected || a.displayFlags != 0 || entity->vertexMarkCount > 0)
        return false;
    const LineAttributes& line = a.lineAttributes;
    if (line.GetLineType() != 0 || line.GetStartArrowFlag() || line.GetEndArrowFlag())
        return false;
    // Only these classes themselves: others draw more, or draw otherwise.
    const std::type_info& type = typeid(*entity);
    if (type == typeid(LineEntity)) {
        // Construction lines are stippled.
        if (a.subtype == kLineConstruction)
            return false;
    } else if (type == typeid(CircleEntity) || type == typeid(EllipseEntity)) {
        // Without display points they make them first, or draw nothing.
        if (!entity->floatPoints || entity->floatPointCount == 0)
            return false;
    } else {
        return false;
    }
    // A strip of one point is drawn as a point.
    const DrawnPoints drawn = DrawnPointsOf(entity);
    return drawn.pairs || drawn.count != 1;
}

struct LineBatchSlot {
    GLLineBuffer buffer;
    // What this frame has written so far, in points; the buffer's arrays hold the last frame's beyond.
    size_t written = 0;
    bool changed = false;
    bool busy = false;
    // The stretch of the buffer not drawn yet and its last entity (one at most: an entity drawing itself
    // draws the stretch before it first).
    struct Item {
        DrawingEntity* entity;
        int32_t first;
        int32_t count;
    };
    std::vector<Item> items;

    // Writes the point over what the last frame had there, noting whether it differs.
    void Put(float x, float y, float z, const uint8_t colour[4]) {
        const float point[3] = {x, y, z};
        if (written < buffer.points.size() / 3) {
            float* at = &buffer.points[3 * written];
            uint8_t* shade = &buffer.colours[4 * written];
            if (std::memcmp(at, point, sizeof point) != 0 || std::memcmp(shade, colour, 4) != 0) {
                std::memcpy(at, point, sizeof point);
                std::memcpy(shade, colour, 4);
                changed = true;
            }
        } else {
            buffer.points.insert(buffer.points.end(), point, point + 3);
            buffer.colours.insert(buffer.colours.end(), colour, colour + 4);
            changed = true;
        }
        ++written;
    }
    template <typename Point>
    void PutSegment(const Point& a, const Point& b, const uint8_t colour[4]) {
        Put(float(a.x), float(a.y), float(a.z), colour);
        Put(float(b.x), float(b.y), float(b.z), colour);
    }
    template <typename Point>
    void PutDrawn(const Point* p, int32_t count, bool pairs, const uint8_t colour[4]) {
        if (pairs) {
            for (int32_t i = 0; i + 1 < count; i += 2)
                PutSegment(p[i], p[i + 1], colour);
        } else {
            for (int32_t i = 0; i + 1 < count; ++i)
                PutSegment(p[i], p[i + 1], colour);
        }
    }
};

namespace {

// The slots of the frame's passes, made once and kept for the program's life: their buffers must not be
// given back after OpenGL has gone at exit.
LineBatchSlot& SharedSlot(int slot) {
    static LineBatchSlot* slots = new LineBatchSlot[kPassSlots];
    return slots[slot >= 0 && slot < kPassSlots ? slot : 0];
}

} // namespace

LineBatchPass::LineBatchPass(int slot, std::function<void(DrawingEntity*)> drawOwn)
    : slot_(&SharedSlot(slot)), drawOwn_(std::move(drawOwn)) {
    if (slot_->busy) {
        own_ = std::make_unique<LineBatchSlot>();
        slot_ = own_.get();
    }
    slot_->busy = true;
    slot_->written = 0;
    slot_->changed = false;
    slot_->items.clear();
}

LineBatchPass::~LineBatchPass() {
    slot_->items.clear();
    slot_->busy = false;
}

void LineBatchPass::Add(DrawingEntity* entity) {
    LineBatchSlot& s = *slot_;
    if (!DrawsBatchableLines(entity)) {
        // Drawn in its place in the walk, after the curves before it: its Draw may change what the
        // entities after it draw.
        Flush();
        drawOwn_(entity);
        return;
    }
    const RgbColor pen = EntityPenColor(entity, kDrawNormal, nullptr);
    const uint8_t colour[4] = {pen.red, pen.green, pen.blue, SYS_GLGetAlpha()};
    const size_t start = s.written;
    const DrawnPoints drawn = DrawnPointsOf(entity);
    if (drawn.floats)
        s.PutDrawn(drawn.floats, drawn.count, drawn.pairs, colour);
    else if (drawn.points)
        s.PutDrawn(drawn.points, drawn.count, drawn.pairs, colour);
    if (!s.items.empty()) {
        LineBatchSlot::Item& run = s.items.back();
        run.entity = entity;
        run.count += int32_t(s.written - start);
    } else {
        s.items.push_back({entity, int32_t(start), int32_t(s.written - start)});
    }
}

void LineBatchPass::Flush() {
    LineBatchSlot& s = *slot_;
    if (s.items.empty())
        return;
    // The buffer holds what the arrays hold once it is loaded again; what lies beyond this frame's points
    // is the last frame's and is not drawn.
    if (s.changed)
        ++s.buffer.version;
    s.changed = false;
    for (const LineBatchSlot::Item& item : s.items) {
        if (item.count > 0) {
            SYS_GLDrawLineBuffer(s.buffer, item.first, item.count);
            gAppState->somethingDrawn = 1;
        }
        // The pen the stretch's last entity leaves, as drawing them one by one would have left it.
        SetEntityDrawPen(item.entity, kDrawNormal, nullptr);
    }
    s.items.clear();
}

void LineBatchPass::Draw() {
    Flush();
    LineBatchSlot& s = *slot_;
    // The buffer still holds the arrays' points below this frame's count: the next frame compares with
    // them.
    if (s.written < s.buffer.points.size() / 3) {
        s.buffer.points.resize(3 * s.written);
        s.buffer.colours.resize(4 * s.written);
    }
}
