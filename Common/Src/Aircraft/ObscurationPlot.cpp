#include "Aircraft/ObscurationPlot.h"

#include "Aircraft/PolylineFromPoints.h"
#include "Aircraft/SailvanePoints.h"
#include "Aircraft/SailvaneTools.h"
#include "Curves/PointEntity.h"
#include "Dialogs/ModelExplorer.h"
#include "Drafting/TextEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "Solids/FaceList.h"
#include "UserIo/NamedColorTable.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/NamedViews.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <new>

namespace {

constexpr uint32_t kPlotLayerText = 110;
constexpr uint32_t kPlotProgressText = 111;
constexpr uint32_t kPlotSelectPrompt = 112;
constexpr uint32_t kPlotViewpointPrompt = 113;
constexpr uint32_t kPlotUndoText = 114;
constexpr double kDegreesPerRadian = 180 / M_PI;
constexpr double kChartLabelHeight = 9;
constexpr uint16_t kChartLabelFont = 32000;
constexpr int kChartGridColorEntry = 6;
constexpr int kRefinedMeshRoom = 10;
constexpr double kThinTriangleRatio = 4;
// A vertex nearer the viewpoint's vertical than this has no azimuth of its own.
constexpr double kOnViewpointVertical = 1e-12;
constexpr int kViewExtentsCommand = 24;
constexpr int kPlotViewSubtype = 3;

struct ObscurationLabel {
    const char16_t* text;
    double x, y, angle;
};

const ObscurationLabel kObscurationLabels[] = {
    {u"Obscuration Plot", -30, 100, 0},
    {u"Azimuth", -20, -110, 0},
    {u"0", -5, -100, 0},
    {u"-180", -185, -100, 0},
    {u"180", 175, -100, 0},
    {u"Elevation", -200, -25, 90},
    {u"0", -195, 0, 0},
    {u"90", -195, 90, 0},
    {u"-90", -195, -90, 0},
};

void AddChartGridLine(const Vec3& a, const Vec3& b, bool grey, const RgbColor& colour) {
    const Vec3 ends[2] = {a, b};
    DrawingEntity* line = CreatePolylineFromPoints(ends, 2);
    if (!line)
        return;
    if (grey)
        line->attributes.lineAttributes.SetColor(colour);
    line->Display(1);
    line->RecordUndo(4, 0);
}

void AddChartLabel(const ObscurationLabel& label) {
    auto* text = new (std::nothrow) TextEntity;
    if (!text)
        return;
    text->SetText(label.text);
    text->SetFont(kChartLabelFont);
    text->data.normal = Vec3{0, 0, 1};
    text->data.xAxis = Vec3{1, 0, 0};
    text->data.yAxis = Vec3{0, 1, 0};
    text->SetHeight(kChartLabelHeight, true);
    if (label.angle != 0) {
        text->attributes.subtype = kTextInPlane;
        text->SetAngle(float(label.angle));
    }
    const Vec3 at{label.x, label.y, 0};
    text->SetPoints(&at, 1);
    text->Regenerate();
    if (gDrawing)
        gDrawing->AddEntity(text);
    text->Display(1);
    text->RecordUndo(4, 0);
}

void AddObscurationPoint(const Vec3& p, const Vec3& viewpoint) {
    double azimuth = 0, elevation = 0;
    ObscurationAngles(p, viewpoint, &azimuth, &elevation);
    const Vec3 at{azimuth, elevation, 0};
    auto* point = new (std::nothrow) PointEntity(&at);
    if (!point)
        return;
    if (gDrawing)
        gDrawing->AddEntity(point);
    point->Display(1);
    point->RecordUndo(4, 0);
}

bool IsObscuring(DrawingEntity* entity) {
    const int kind = entity->Kind();
    return (kind == kInfinitePlaneKind || kind == kMeshKind || kind == kSolidKind || kind == kSurfaceKind) &&
           entity->attributes.selected && entity->IsPickable(false);
}

uint16_t CreateObscurationLayer() {
    if (!gLayers)
        return kNoLayer;
    const String base = StringRef(kPlotLayerText).GetString();
    int32_t used = 0;
    const String name = gLayers->MakeUniqueLayerName(-1, &base, kAllLayerTypes, true, -1, &used);
    const uint16_t layer = gLayers->CreateLayer(&name, kRootLayer, true);
    if (layer != kNoLayer) {
        gLayers->SetWorkLayer(layer);
        gLayers->SetLayerVisible(layer, true);
    }
    return layer;
}

} // namespace

void ObscurationAngles(const Vec3& p, const Vec3& v, double* azimuth, double* elevation) {
    const Vec3 d = p - v;
    const double horizontal = std::hypot(d.x, d.y);
    double a = 0;
    if (horizontal > kOnViewpointVertical) {
        const Vec3 flatP{p.x, p.y, 0}, flatV{v.x, v.y, 0};
        a = AngleAtVertex(flatP, flatV, flatV + Vec3{-1, 0, 0}, Vec3{0, 0, 1});
        if (a > 180)
            a -= 360;
    }
    *azimuth = a;
    // Against the horizontal distance, so that a vertex off the x axis is not shown steeper than it is.
    *elevation =
        horizontal > kOnViewpointVertical || d.z != 0 ? std::atan2(d.z, horizontal) * kDegreesPerRadian : 0;
}

std::vector<Vec3> RefineMeshVertices(const Vec3f* points, int32_t pointCount, const int32_t* facets,
                                     int32_t facetCount) {
    std::vector<Vec3> list;
    if (!points || pointCount <= 0)
        return list;
    const size_t room = size_t(pointCount) * kRefinedMeshRoom;
    list.reserve(room);
    for (int32_t i = 0; i < pointCount; ++i)
        list.push_back(Vec3{points[i].x, points[i].y, points[i].z});
    for (int32_t f = 0; facets && f < facetCount && list.size() + 3 <= room; ++f) {
        const int32_t* record = facets + size_t(f) * kFacetWords;
        Vec3 c[3];
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            inside = inside && record[k] >= 0 && record[k] < pointCount;
            if (inside)
                c[k] = list[size_t(record[k])];
        }
        if (!inside)
            continue;
        const double a = PointDistance(c[0], c[1]), b = PointDistance(c[1], c[2]),
                     e = PointDistance(c[2], c[0]);
        if (!(a > 0 && b > 0 && e > 0))
            continue;
        const bool thin = a / b > kThinTriangleRatio || b / a > kThinTriangleRatio ||
                          b / e > kThinTriangleRatio || e / b > kThinTriangleRatio ||
                          e / a > kThinTriangleRatio || a / e > kThinTriangleRatio;
        if (!thin)
            continue;
        list.push_back(0.5 * (c[0] + c[1]));
        list.push_back(0.5 * (c[1] + c[2]));
        list.push_back(0.5 * (c[2] + c[0]));
    }
    return list;
}

void DrawObscurationChart() {
    RgbColor grey{128, 128, 128};
    if (gNamedColors) {
        int16_t found = 0;
        RgbColor entry;
        gNamedColors->GetRGB(entry, kChartGridColorEntry, &found);
        if (found)
            grey = entry;
    }
    for (int x = -180; x <= 180; x += 10)
        AddChartGridLine(Vec3{double(x), 90, 0}, Vec3{double(x), -90, 0}, x != 0 && x != -180 && x != 180,
                         grey);
    for (int y = -90; y <= 90; y += 10)
        AddChartGridLine(Vec3{-180, double(y), 0}, Vec3{180, double(y), 0}, y != 0 && y != -90 && y != 90,
                         grey);
    for (const ObscurationLabel& label : kObscurationLabels)
        AddChartLabel(label);
}

int32_t PlotObscurationOf(DrawingEntity* entity, const Vec3& viewpoint) {
    if (!entity || entity->Kind() == kInfinitePlaneKind)
        return 0;
    int32_t* facets = nullptr;
    int32_t pointCount = 0, facetCount = 0, normalCount = 0;
    Vec3f *points = nullptr, *normals = nullptr;
    GetEntityFacets(entity, &facets, &pointCount, &facetCount, &normalCount, &points, &normals, 2);
    if (!points || pointCount <= 0)
        return 0;
    std::vector<Vec3> vertices;
    if (entity->Kind() == kMeshKind) {
        vertices = RefineMeshVertices(points, pointCount, facets, facetCount);
    } else {
        vertices.reserve(size_t(pointCount));
        for (int32_t i = 0; i < pointCount; ++i)
            vertices.push_back(Vec3{points[i].x, points[i].y, points[i].z});
    }
    const String progress = StringRef(kPlotProgressText).GetString();
    const auto total = int32_t(vertices.size());
    for (int32_t i = 0; i < total; ++i) {
        AddObscurationPoint(vertices[size_t(i)], viewpoint);
        ShowProgress(progress, total, i + 1);
    }
    return total;
}

int32_t MakeObscurationPlot(const Vec3& viewpoint) {
    if (!gDrawing || !gUndoList || !gUndoList->InitList(StringRef(kPlotUndoText).GetText()))
        return -1;
    gUndoList->RecordViewKind();
    // The objects are taken before the plot adds its own entities to the list.
    std::vector<DrawingEntity*> objects;
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (node->entity && IsObscuring(node->entity))
            objects.push_back(node->entity);
    const uint16_t layer = CreateObscurationLayer();
    DrawObscurationChart();
    int32_t plotted = 0;
    for (DrawingEntity* object : objects)
        plotted += PlotObscurationOf(object, viewpoint);
    if (layer != kNoLayer)
        IsolateLayer(layer, 2);
    gUndoList->CloseList();
    return plotted;
}

void ObscurationPlotCommand() {
    QuickBar* bar = gQuickBar;
    if (bar) {
        bar->SetCommandName(u"SailvaneObscuration");
        bar->ActivateSubTools(nullptr);
    }
    if (!gSelection) {
        WaitForCommand();
        EndQuickBarCommand();
        return;
    }
    SelectRequest request = gSelection->defaultRequest;
    KindMask::Change(request.kindMask, kInfinitePlaneKind, 3);
    for (int kind : {kMeshKind, kSolidKind, kSurfaceKind})
        KindMask::Change(request.kindMask, kind, 1);
    ShowPrompt(1, 0, StringRef(kPlotSelectPrompt).GetString());
    const bool picked = gSelection->SelectCandidates(request, 0) && gSelection->recordCount > 0;
    if (picked && !gCommandState) {
        ShowPrompt(1, 0, StringRef(kPlotViewpointPrompt).GetString());
        Vec3 viewpoint{0, 0, 0};
        const int32_t taken = GetSailvanePoints(1, &viewpoint);
        if (!gCommandState) {
            if (taken < 1)
                viewpoint = Vec3{0, 0, 0};
            MakeObscurationPlot(viewpoint);
            EndProgress(1);
            RestoreNamedView(1, kPlotViewSubtype, nullptr);
            RefreshLayersPaneIfChanged(0);
            if (gCurrentView)
                gCurrentView->ViewCommand(kViewExtentsCommand);
        }
    }
    gSelection->DeselectAll(true);
    ShowPrompt(1, 0, String());
    EndQuickBarCommand();
}
