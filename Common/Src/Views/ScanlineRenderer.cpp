// The software scan-line renderer: one row of depth values, every pixel of a face lit or striped on its own.
#include "Views/ScanlineRenderer.h"

#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"
#include "Shell/Prompt.h"
#include "Solids/FaceList.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "Views/ActiveLights.h"
#include "Views/RenderOptions.h"
#include "Views/ShadedDisplay.h"
#include "Views/ViewRecord.h"
#include "Views/ZebraSettings.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

constexpr float kEmptyDepth = -10000000.0f;
// A pixel coordinate is kept within this many pixels of the window, so that a face many view widths
// long (an infinite plane at deep zoom) still converts to whole pixels without overflow.
constexpr double kPixelLimit = 1.0e9;

// One triangle of a face, projected once for the whole picture.
struct ScanTriangle {
    double px[3], py[3]; // pixel column and row of each corner (whole numbers)
    double depth[3];     // view-space z, larger nearer the eye
    Vec3 normal[3];
    Vec3 point[3];
    double colour[3];
    int32_t firstRow, lastRow;
};

// The values that go linearly along a row between the two crossings.
struct Crossing {
    double x, z;
    Vec3 normal, point;
};

double WholePixel(double value) {
    return std::trunc(std::clamp(value, -kPixelLimit, kPixelLimit));
}

// The pixel of a view-plane point as the view's own integer conversion gives it.
void ToPixel(const ViewRecord& view, const Vec3& p, double& px, double& py) {
    double fx = 0, fy = 0;
    view.ViewPlaneToScreenF(p.x, p.y, p.z, &fx, &fy);
    px = WholePixel(fx + 0.5);
    py = WholePixel(fy - 0.5);
}

// The row buffer sized to the view's columns. A size no window can have, or memory that cannot be had,
// leaves no picture.
bool PrepareRowDepth(int64_t columns) {
    constexpr int64_t kMostColumns = int64_t(1) << 24;
    if (columns <= 0 || columns > kMostColumns)
        return false;
    auto* row = new (std::nothrow) float[size_t(columns)];
    if (!row)
        return false;
    delete[] gRenderOptions->RowDepth;
    gRenderOptions->RowDepth = row;
    return true;
}

void AddFaceTriangles(const ViewRecord& view, const FaceListClass& faces, const double colour[3],
                      std::vector<ScanTriangle>& out) {
    static const int kCorners[2][3] = {{0, 1, 2}, {2, 3, 0}};
    for (int f = 0; f < faces.GetFaceCount(); ++f) {
        const int32_t* facets = faces.GetFaceIndices(f);
        const Vec3f* points = faces.GetFacePoints(f);
        const Vec3f* normals = faces.GetFaceNormals(f);
        const int facetCount = faces.GetFacetCount(f);
        const int pointCount = faces.GetPointCount(f), normalCount = faces.GetNormalCount(f);
        if (!facets || !points || !normals)
            continue;
        for (int k = 0; k < facetCount; ++k) {
            const int32_t* record = facets + k * kFacetWords;
            for (int half = 0; half < (record[3] < 0 ? 1 : 2); ++half) {
                ScanTriangle t;
                bool usable = true;
                Vec3 projected[3];
                for (int c = 0; c < 3 && usable; ++c) {
                    const int corner = kCorners[half][c];
                    const int32_t pi = record[corner], ni = record[4 + corner];
                    usable = pi >= 0 && pi < pointCount && ni >= 0 && ni < normalCount;
                    if (!usable)
                        break;
                    t.point[c].FromFloats(points[pi]);
                    t.normal[c].FromFloats(normals[ni]);
                    projected[c] = t.point[c];
                }
                // A record that points outside its face's arrays is damage, not a triangle.
                if (!usable)
                    continue;
                view.ProjectPoints(3, projected);
                for (int c = 0; c < 3; ++c) {
                    ToPixel(view, projected[c], t.px[c], t.py[c]);
                    t.depth[c] = projected[c].z;
                    // Nor is a corner that is not a number: it has no pixel to start a row at.
                    usable = usable && std::isfinite(t.px[c]) && std::isfinite(t.py[c]) &&
                             std::isfinite(t.depth[c]);
                }
                if (!usable)
                    continue;
                std::copy(colour, colour + 3, t.colour);
                const double top = std::min({t.py[0], t.py[1], t.py[2]});
                const double bottom = std::max({t.py[0], t.py[1], t.py[2]});
                const double left = std::min({t.px[0], t.px[1], t.px[2]});
                const double right = std::max({t.px[0], t.px[1], t.px[2]});
                if (bottom < view.SMinY || top > view.SMaxY || right < view.SMinX || left > view.SMaxX)
                    continue;
                t.firstRow = int32_t(std::max<double>(top, view.SMinY));
                t.lastRow = int32_t(std::min<double>(bottom, view.SMaxY));
                out.push_back(t);
            }
        }
    }
}

// The triangles of every pickable solid and surface, in list order, face by face.
const std::vector<ScanTriangle>& CollectTriangles(const ViewRecord& view) {
    // Kept between pictures, so that each picture does not fault in its memory again.
    static std::vector<ScanTriangle> triangles;
    triangles.clear();
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || !entity->IsPickable(false))
            continue;
        if (entity->Kind() != kSolidKind && entity->Kind() != kSurfaceKind)
            continue;
        // A solid not drawn before, an imported one say, is faceted on its first picture.
        const FaceListClass* faces = EnsureFacets(entity);
        if (!faces)
            continue;
        RgbColor rgb;
        entity->GetColor(rgb);
        const double colour[3] = {rgb.red / 255.0, rgb.green / 255.0, rgb.blue / 255.0};
        AddFaceTriangles(view, *faces, colour, triangles);
    }
    return triangles;
}

Crossing CornerCrossing(const ScanTriangle& t, int c) {
    return Crossing{t.px[c], t.depth[c], t.normal[c], t.point[c]};
}

// Where row y meets the triangle: the leftmost and rightmost crossing of its edges. False when the row
// misses it.
bool RowCrossings(const ScanTriangle& t, double y, Crossing& a, Crossing& b) {
    static const int kEdges[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    int found = 0;
    for (const auto& edge : kEdges) {
        const int i = edge[0], j = edge[1];
        if (y < std::min(t.py[i], t.py[j]) || y > std::max(t.py[i], t.py[j]))
            continue;
        const double rise = t.py[j] - t.py[i];
        // A level edge lies along the row: both its ends are crossings.
        const bool level = std::fabs(rise) < 0.0001;
        for (int end = 0; end < (level ? 2 : 1); ++end) {
            Crossing c;
            if (level) {
                c = CornerCrossing(t, end == 0 ? i : j);
            } else {
                const double g = (y - t.py[i]) / rise;
                c.x = t.px[i] + g * (t.px[j] - t.px[i]);
                c.z = t.depth[i] + g * (t.depth[j] - t.depth[i]);
                LerpPoint(g, t.normal[i], t.normal[j], c.normal);
                LerpPoint(g, t.point[i], t.point[j], c.point);
            }
            if (found == 0 || c.x < a.x)
                a = c;
            if (found == 0 || c.x > b.x)
                b = c;
            ++found;
        }
    }
    return found > 0;
}

void ScanRow(const ViewRecord& view, const ScanTriangle& t, int32_t y, int mode, const Vec3& toViewer) {
    Crossing a, b;
    if (!RowCrossings(t, y, a, b))
        return;
    const double xa = WholePixel(a.x), xb = WholePixel(b.x);
    const double first = std::max<double>(xa, view.SMinX), last = std::min<double>(xb, view.SMaxX);
    float* row = gRenderOptions->RowDepth;
    for (double x = first; x <= last && !gCommandState; ++x) {
        const double g = xb == xa ? 1.0 : (x - xa) / (xb - xa);
        const float z = float(a.z + g * (b.z - a.z));
        float& stored = row[int64_t(x) - view.SMinX];
        // Equal depth passes: the triangle scanned later wins.
        if (z < stored)
            continue;
        stored = z;
        const Vec3 normal{a.normal.x + g * (b.normal.x - a.normal.x),
                          a.normal.y + g * (b.normal.y - a.normal.y),
                          a.normal.z + g * (b.normal.z - a.normal.z)};
        const Vec3 point{a.point.x + g * (b.point.x - a.point.x), a.point.y + g * (b.point.y - a.point.y),
                         a.point.z + g * (b.point.z - a.point.z)};
        RgbColor pixel;
        if (mode == 5) {
            double lit[3];
            ComputeLitColour(point, normal, toViewer, t.colour, lit);
            pixel.SetFromUnit(lit[0], lit[1], lit[2]);
        } else {
            Vec3 unit = normal;
            unit.Normalize(unit);
            pixel = gZebraSettings.StripeColour(point, unit, nullptr, nullptr, mode == 33);
        }
        SYS_SetPixel(int32_t(x), y, pixel.red, pixel.green, pixel.blue);
    }
}

} // namespace

void RenderScanlines(int mode) {
    ViewRecord* view = gCurrentView;
    if (!view || !gRenderOptions || !gDrawing || !gDrawing->head)
        return;
    if (!PrepareRowDepth(int64_t(view->SMaxX) - view->SMinX + 1))
        return;
    BuildActiveLightList(0, 1.0, 1);

    ShowPrompt(4, 0, StringRef(3551).GetString());
    if (mode == 33 || mode == 34)
        gZebraSettings.PrepareView();

    const std::vector<ScanTriangle>& triangles = CollectTriangles(*view);
    // Triangles enter the row walk by their first row and stay in scanning order while they are met.
    std::vector<int32_t> byFirstRow(triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i)
        byFirstRow[i] = int32_t(i);
    std::stable_sort(byFirstRow.begin(), byFirstRow.end(),
                     [&](int32_t l, int32_t r) { return triangles[l].firstRow < triangles[r].firstRow; });
    std::vector<int32_t> active;
    size_t next = 0;
    // The rows the faces cover, within the window.
    int32_t firstRow = view->SMaxY + 1, endRow = view->SMinY;
    for (const ScanTriangle& t : triangles) {
        firstRow = std::min(firstRow, t.firstRow);
        endRow = std::max(endRow, t.lastRow + 1);
    }

    Vec3 toViewer = view->viewNormal;
    toViewer.Negate(toViewer);
    const int64_t columns = int64_t(view->SMaxX) - view->SMinX + 1;
    int handled = 0;
    for (int32_t y = firstRow; y < endRow && !gCommandState; ++y) {
        if (++handled % 4 == 0 && CheckUserBreak(10))
            break;
        std::fill(gRenderOptions->RowDepth, gRenderOptions->RowDepth + columns, kEmptyDepth);
        active.erase(
            std::remove_if(active.begin(), active.end(), [&](int32_t i) { return triangles[i].lastRow < y; }),
            active.end());
        const size_t before = active.size();
        for (; next < byFirstRow.size() && triangles[byFirstRow[next]].firstRow <= y; ++next)
            if (triangles[byFirstRow[next]].lastRow >= y)
                active.push_back(byFirstRow[next]);
        std::sort(active.begin() + long(before), active.end());
        std::inplace_merge(active.begin(), active.begin() + long(before), active.end());
        for (int32_t i : active) {
            ScanRow(*view, triangles[i], y, mode, toViewer);
            if (gCommandState)
                break;
        }
    }
}
