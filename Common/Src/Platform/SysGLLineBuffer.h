// Lines kept in an OpenGL vertex buffer between frames, so that a redraw of many lines draws them in one
// call instead of one call a line.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Separate segments, two points each (three floats a point), and a colour of four bytes (red, green,
// blue, alpha) a point. The owner fills the arrays and raises `version` whenever it changes them; the next
// draw loads them into the buffer again. The buffer serves every drawing window (their contexts share
// it).
struct GLLineBuffer {
    GLLineBuffer();
    ~GLLineBuffer();
    GLLineBuffer(const GLLineBuffer&) = delete;
    GLLineBuffer& operator=(const GLLineBuffer&) = delete;

    std::vector<float> points;
    std::vector<uint8_t> colours;
    uint64_t version = 0;

    struct Loaded;
    std::unique_ptr<Loaded> loaded; // the vertex buffer and the version it holds
};

// Draws the segments of the points [first, first + count) each in its colour, in the state
// SYS_GLDrawPolyline draws a strip in (smoothed, depth test less-or-equal, lighting off): a segment covers
// the pixels of a two-point strip. The current colour afterwards is the last point's, as if the segments
// had been drawn one after another. 0 while OpenGL is not usable; nothing for a range outside the arrays.
int16_t SYS_GLDrawLineBuffer(GLLineBuffer& lines, int32_t first, int32_t count);
