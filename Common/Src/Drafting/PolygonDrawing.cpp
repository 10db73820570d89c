// Drawing and picking a polygon: the fill (a pattern in the window, or the fill mesh's triangles in
// OpenGL), the edges segment by segment, the direction arrows, handles and grips.
#include "Drafting/PolygonEntity.h"

#include "Drafting/PolylineDrawing.h"
#include "Files/EpsOutput.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Views/ViewRecord.h"

#include <cstdlib>
#include <vector>

namespace {

// Draws a polygon in layers and tests it for picking. Draw settles the mode, takes the outline as
// double points, lays the fill down first and then puts the sides, arrows, handles and grips over
// it. With direct drawing on, the fill comes from the triangle mesh that BuildFillMesh caches on
// the polygon; otherwise, or when no mesh could be made, the outline goes through the current view
// into two shared coordinate buffers. A missing outline is rebuilt before drawing and before the
// segment test.
constexpr int kPolygonEraseFill = 21;
constexpr double kPolygonArrowShare = 0.06;

// The window points of the fill, reused from one drawing to the next.
std::vector<int32_t> gPolygonFillXs, gPolygonFillYs;

// The polyline the polygon draws: its outline, else its defining points.
std::vector<Vec3> PolygonDrawnPoints(const DrawingEntity& polygon) {
    std::vector<Vec3> out;
    if (polygon.floatPoints && polygon.floatPointCount > 0) {
        out.resize(size_t(polygon.floatPointCount));
        for (int32_t i = 0; i < polygon.floatPointCount; ++i)
            out[size_t(i)].FromFloats(polygon.floatPoints[i]);
    } else if (polygon.points && polygon.pointCount > 0) {
        out.assign(polygon.points, polygon.points + polygon.pointCount);
    }
    return out;
}

} // namespace

void PolygonEntity::Draw(int mode) {
    if (mode == 4)
        mode = kDrawErase;
    // Reading a record leaves no float points, so the outline may first be built here. If it still
    // comes out empty, PolygonDrawnPoints falls back on the defining points.
    if (floatPointCount == 0)
        RegenGeometry(0, 0, 0);
    if (attributes.selected && mode == kDrawNormal)
        mode = kDrawHighlight;
    const int magnitude = std::abs(mode);
    const std::vector<Vec3> outline = PolygonDrawnPoints(*this);
    // Inverting and mode 3 leave the fill out. The sign of the mode does not matter for inverting,
    // hence the magnitude.
    if (magnitude != kDrawInvert && mode != 3 && fillPattern != 0 && !outline.empty() && gCurrentView) {
        int16_t fillKind = 0;
        RgbColor colour = fillColor;
        if (mode == kDrawNormal || magnitude == kDrawHighlight) {
            SYS_SetColorRGB(fillColor);
            SYS_SetPen(1, 1, 1);
            fillKind = fillPattern;
        } else if (mode == kDrawErase) {
            colour = BackgroundColor();
            SYS_SetColorRGB(colour);
            SYS_SetPen(0, 1, 1);
            fillKind = kPolygonEraseFill;
        }
        const bool openGL = gAppState && gAppState->directDraw;
        // A failed cover sets fillMeshFailed, which keeps the costly attempt from being repeated
        // at each redraw; the window fill below then stands in for the mesh.
        if (openGL && !fillMesh && !fillMeshFailed)
            BuildFillMesh();
        if (openGL && fillMesh) {
            for (int32_t t = 0; t < fillMesh->triangleCount; ++t) {
                Vec3 corners[3];
                // Triangles are index triples in one flat array: triangle 2 takes entries 6, 7 and
                // 8.
                for (int k = 0; k < 3; ++k)
                    corners[k].FromFloats(fillMesh->vertices[fillMesh->triangles[3 * t + k]]);
                SYS_GLDrawPolygon(corners, 3);
            }
        } else {
            const size_t n = outline.size();
            gPolygonFillXs.resize(n);
            gPolygonFillYs.resize(n);
            for (size_t i = 0; i < n; ++i)
                gCurrentView->WorldToScreen(outline[i].x, outline[i].y, outline[i].z, &gPolygonFillXs[i],
                                            &gPolygonFillYs[i]);
            if (gAppState && gAppState->epsOutput)
                EpsFillPolygon(colour, fillKind, int(n), outline.data());
            SYS_FillPolygon(fillKind, int32_t(n), gPolygonFillXs.data(), gPolygonFillYs.data(),
                            int16_t(mode));
        }
    }
    if (showEdges || magnitude == kDrawHighlight) {
        SetEntityDrawPen(this, mode, nullptr);
        // Each side is its own polyline, so that a line pattern starts again at every vertex.
        for (size_t i = 0; i + 1 < outline.size(); ++i) {
            Vec3 side[2] = {outline[i], outline[i + 1]};
            DrawPolyline(2, side, &attributes.lineAttributes, 2);
        }
    }
    if (mode == 3 && gCurrentView && points) {
        // The arrows scale with the visible width and so look equally long at any zoom: a view 200
        // units wide gives 0.06 * 200 = 12 units.
        const double length = kPolygonArrowShare * (gCurrentView->viewMax.x - gCurrentView->viewMin.x);
        Vec3 normal, unit;
        GetNormal(normal).Normalize(unit);
        for (int32_t i = 0; i < pointCount; ++i)
            DrawDirectionArrow(points[i], unit, length);
    } else if (mode == kDrawNormal) {
        SYS_SetColorIndex(0);
    }
    if (attributes.displayFlags & 1)
        DrawVertexHandles(2, mode);
    if (!HighlightByColor() && (magnitude == kDrawHighlight || attributes.selected))
        DrawEntityGrips(this, mode);
}

int16_t PolygonEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (!request || !box || !record)
        return 0;
    int16_t hit = 0;
    if (request->vertexPass)
        hit = PickVertices(this, request, box, record);
    // Vertices take precedence: segments are tried only when the vertex pass was not asked for or
    // found nothing.
    if (!hit && request->segmentHits) {
        if (floatPointCount == 0)
            RegenGeometry(0, 0, 0);
        hit = PickSecondaryPoints(this, request, box, record);
    }
    return hit;
}
