// The curves of a redraw through OpenGL drawn from vertex buffers kept between redraws: plain lines,
// circles and ellipses of a pass go into one buffer, in the drawing's order, and each stretch of them
// between entities that draw themselves is drawn in one call. The buffer is loaded again only when what
// the curves would draw changed (their points, colours, layers, or which of them are drawn).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class DrawingEntity;
struct LineBatchSlot;

// One entity pass of a frame. Entities are given in drawing order; Draw then draws them in that order.
class LineBatchPass {
public:
    // Each pass of a frame (`slot` 0 to 3) keeps a buffer of its own.
    // Entities it cannot draw are given to `drawOwn` in their place.
    LineBatchPass(int slot, std::function<void(DrawingEntity*)> drawOwn);
    ~LineBatchPass();
    LineBatchPass(const LineBatchPass&) = delete;
    LineBatchPass& operator=(const LineBatchPass&) = delete;

    // Takes the entity's segments into the buffer when its own Draw(1) would draw nothing but plain
    // strips in one colour into the OpenGL frame; otherwise draws the curves taken before it, then has
    // `drawOwn` draw it.
    void Add(DrawingEntity* entity);
    // Draws the curves taken since the last entity that drew itself; the buffer is loaded when it changed.
    void Draw();

private:
    void Flush();

    LineBatchSlot* slot_;
    std::function<void(DrawingEntity*)> drawOwn_;
    std::unique_ptr<LineBatchSlot> own_; // while the slot's pass is drawing already (a pass within it)
};

// Whether the entity's Draw(1) inside an OpenGL frame draws only strips of its points in its pen colour,
// which LineBatchPass can draw for it: a plain line, polyline, segment pairs, circle or ellipse,
// unselected, without marks, handles, line type or terminators.
bool DrawsBatchableLines(DrawingEntity* entity);
