#include "Aircraft/PlotCurve.h"

#include "AcisGEI/AcisCrv.h"
#include "Aircraft/AnalysisPick.h"
#include "Aircraft/AreaCurve.h"
#include "Aircraft/PolylineFromPoints.h"
#include "Aircraft/SailvaneTools.h"
#include "Curves/CircleClip.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveServices.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Shell/MenuBar.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/CoordSystem.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>

double gPlotScale = 1.0;
bool gPlotShown = false;

namespace {

constexpr uint32_t kPlotScaleLabel = StringNo(971);
constexpr uint32_t kPlotLayerName = StringNo(4659);
constexpr uint32_t kPlotUndo = StringNo(5029);
constexpr uint32_t kLegendSlope = StringNo(5030);
constexpr uint32_t kLegendCurvature = StringNo(5031);
constexpr uint32_t kLegendInflection = StringNo(5032);
constexpr uint32_t kPlotPrompt = StringNo(5033);
constexpr uint32_t kSlopePlotName = StringNo(5866);
constexpr uint32_t kCurvaturePlotName = StringNo(5867);
constexpr uint32_t kLegendName = StringNo(5868);
constexpr uint32_t kGridName = StringNo(5869);
constexpr int kPlotCurveKinds = 1;
constexpr int kPlotCurveFamily = 1;
constexpr int kPlotSamples = 100;
constexpr double kSampleStep = 0.010101010101010102;
constexpr double kSteepSlope = 10.0;
constexpr double kVerticalTangent = 1e-6;
constexpr double kFlatCurvature = 1e-5;
constexpr double kPlotClamp = 3.0;
constexpr uint8_t kMarkerStyle = 13;
constexpr RgbColor kSlopeColor{192, 192, 0};
constexpr RgbColor kCurvatureColor{0, 192, 0};
constexpr RgbColor kMarkerColor{192, 0, 0};

// The curves of the last plot, which a scale change plots again, and the number of its undo group.
std::vector<DrawingEntity*> gPlotSources;
uint16_t gPlotGroupNumber = 0;

void RecordPlotCreation(DrawingEntity* e) {
    e->RecordUndo(4, 0);
}

void AttachToPlotGroup(DrawingEntity* member, DrawingEntity* owner) {
    int32_t status = 0;
    AttachToOwnerEntity(&status, member, owner);
}

DrawingEntity* AddMarker(const Vec3& at) {
    auto* point = new PointEntity(&at);
    point->attributes.lineAttributes.SetStartArrow(kMarkerStyle);
    point->SetColor(kMarkerColor);
    point->Regenerate();
    if (gDrawing)
        gDrawing->AddEntity(point);
    return point;
}

void ColourPair(RgbColor& first, RgbColor& second) {
    first = RgbColor{40, 140, 240};
    second = RgbColor{240, 240, 240};
    if (gPrefsManager && gPrefsManager->colorGroup) {
        first = gPrefsManager->colorGroup->foreground;
        second = gPrefsManager->colorGroup->background;
    }
}

// The y extent of one entity's box.
double PlotYExtent(DrawingEntity* e) {
    DynArray one;
    one.Append(e);
    Vec3 min, max;
    ComputeArrayExtents(one, 1, min, max);
    return max.y >= min.y ? max.y - min.y : 0;
}

// The plot line through the points, coloured, labelled and two pixels wide, with its creation recorded.
DrawingEntity* AddPlotLine(const std::vector<Vec3>& points, const RgbColor& color, uint32_t label) {
    DrawingEntity* line = CreatePolylineFromPoints(points.data(), int32_t(points.size()));
    if (!line)
        return nullptr;
    line->Display(1);
    line->SetColor(color);
    line->SetLabel(StringRef(label).GetString());
    line->attributes.lineAttributes.SetWidth(2.0);
    RecordPlotCreation(line);
    return line;
}

// A grid line in the grid's colour, in the group, with its creation recorded.
DrawingEntity* AddGridLine(const Vec3& a, const Vec3& b, const RgbColor& color, DrawingEntity* group) {
    const Vec3 ends[2] = {a, b};
    DrawingEntity* line = CreatePolylineFromPoints(ends, 2);
    if (!line)
        return nullptr;
    RecordPlotCreation(line);
    line->SetColor(color);
    AttachToPlotGroup(line, group);
    return line;
}

// The curve projected onto the plane of the coordinate system's X and Y axes and turned into the x-y
// plane with X along x.
DrawingEntity* LayFlat(DrawingEntity* e, const Vec3& n, const ::Transform& r1, const ::Transform& r2,
                       uint16_t layer) {
    if (!e || e->GetFamily() != kPlotCurveFamily)
        return nullptr;
    const Vec3 origin{0, 0, 0};
    CurveEntity* flat = static_cast<CurveEntity*>(e)->ProjectOntoPlane(&origin, &n, 0);
    if (!flat)
        return nullptr;
    flat->Transform(2, r1, nullptr);
    flat->Transform(2, r2, nullptr);
    if (layer != kNoLayer)
        flat->SetLayer(layer);
    flat->Regenerate();
    if (gDrawing)
        gDrawing->AddEntity(flat);
    RecordPlotCreation(flat);
    return flat;
}

void DrawLegend(DrawingEntity* grid, const Vec3& min, const Vec3& max, const RgbColor& gridColor) {
    RgbColor first, second;
    ColourPair(first, second);
    const double w = 0.3 * (max.x - min.x), h = 0.2 * (max.y - min.y);
    const double m = 0.01 * std::min(max.x - min.x, max.y - min.y);
    DynArray members;
    auto* box = new PolygonEntity;
    box->attributes.subtype = kPolygonArbitrary;
    const Vec3 corners[5] = {{max.x - m, max.y - m, 0},
                             {max.x - m, max.y - m - h, 0},
                             {max.x - m - w, max.y - m - h, 0},
                             {max.x - m - w, max.y - m, 0},
                             {max.x - m, max.y - m, 0}};
    box->SetPoints(corners, 5);
    box->fillPattern = 1;
    box->fillColor = second;
    box->SetColor(gridColor);
    box->attributes.lineAttributes.SetWidth(2.0);
    box->Regenerate();
    if (gDrawing)
        gDrawing->AddEntity(box);
    RecordPlotCreation(box);
    members.Append(box);

    const double left = max.x - m - w, bottom = max.y - m - h;
    const uint32_t texts[3] = {kLegendSlope, kLegendCurvature, kLegendInflection};
    const double rows[3] = {0.1, 0.4, 0.7};
    for (int k = 0; k < 3; ++k) {
        auto* text = new TextEntity;
        text->attributes.subtype = kTextPlatform;
        text->SetText(StringRef(texts[k]).GetText());
        text->SetHeight(0.25 * h, true);
        const Vec3 at{left + 0.3 * w, bottom + rows[k] * h, 0};
        text->SetPoints(&at, 1);
        text->SetColor(first);
        text->Regenerate();
        if (gDrawing)
            gDrawing->AddEntity(text);
        text->Display(1);
        RecordPlotCreation(text);
        members.Append(text);
    }
    const double samples[2] = {0.15, 0.45};
    const RgbColor colours[2] = {kSlopeColor, kCurvatureColor};
    for (int k = 0; k < 2; ++k) {
        const Vec3 ends[2] = {{left + 0.1 * w, bottom + samples[k] * h, 0},
                              {left + 0.25 * w, bottom + samples[k] * h, 0}};
        DrawingEntity* line = CreatePolylineFromPoints(ends, 2);
        if (!line)
            continue;
        line->SetColor(colours[k]);
        line->attributes.lineAttributes.SetWidth(2.0);
        RecordPlotCreation(line);
        members.Append(line);
    }
    DrawingEntity* marker = AddMarker(Vec3{left + 0.25 * w, bottom + 0.8 * h, 0});
    RecordPlotCreation(marker);
    members.Append(marker);

    int32_t status = 0;
    DrawingEntity* legend = nullptr;
    MakeGroupEntity(&status, StringRef(kLegendName).GetText(), &legend);
    if (!legend)
        return;
    legend->SetLabel(StringRef(kLegendName).GetString());
    for (int i = 0; i < members.GetCount(); ++i)
        AttachToPlotGroup(static_cast<DrawingEntity*>(members.At(i)), legend);
    RecordPlotCreation(legend);
    legend->Regenerate();
    if (gDrawing)
        gDrawing->AddEntity(legend);
    AttachToPlotGroup(legend, grid);
}

bool StillInDrawing(DrawingEntity* e) {
    if (!gDrawing || !e)
        return false;
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (node->entity == e)
            return !e->IsErased();
    return false;
}

void PlotScaleField(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    if (texts)
        PlotScaleChanged(texts[0], mode != 0);
}

} // namespace

bool CurvePlotPoints(DrawingEntity* curve, double scale, std::vector<Vec3>& slope,
                     std::vector<Vec3>& curvature) {
    slope.clear();
    curvature.clear();
    double sign = 1;
    Vec3 reference{0, 0, 0};
    for (int i = 0; i < kPlotSamples; ++i) {
        const double t = std::min(1.0, i * kSampleStep);
        Vec3 p, d, pk, k;
        if (!AcisEvalCurveEntityAt(curve, t, &p, &d) || !AcisEvalCurveEntity(curve, t, &pk, &k))
            return false;
        const double length = d.Length();
        const Vec3 tangent = length > 0 ? (1 / length) * d : d;
        const double s = std::fabs(tangent.x) < kVerticalTangent ? kSteepSlope : tangent.y / tangent.x;
        slope.push_back(Vec3{p.x, s, 0});
        const double kappa = k.Length();
        const Vec3 direction = kappa > 0 ? (1 / kappa) * k : k;
        if (i == 0) {
            reference = direction;
        } else if (kappa > kFlatCurvature) {
            if (Dot(direction, reference) < 0)
                sign = -sign;
            reference = direction;
        }
        curvature.push_back(Vec3{p.x, sign * kappa, p.z});
    }
    const double clamp = kPlotClamp * scale * PlotYExtent(curve);
    for (std::vector<Vec3>* plot : {&slope, &curvature})
        for (Vec3& q : *plot)
            q.y = std::clamp(q.y * scale, -clamp, clamp);
    return true;
}

void PlotOneCurve(DrawingEntity* curve, double scale, DynArray& plots) {
    std::vector<Vec3> slope, curvature;
    if (!CurvePlotPoints(curve, scale, slope, curvature))
        return;
    if (DrawingEntity* line = AddPlotLine(slope, kSlopeColor, kSlopePlotName))
        plots.Append(line);
    DrawingEntity* curvaturePlot = AddPlotLine(curvature, kCurvatureColor, kCurvaturePlotName);
    if (!curvaturePlot)
        return;
    plots.Append(curvaturePlot);
    double low = 0, high = 0;
    for (const Vec3& q : curvature) {
        low = std::min(low, q.y);
        high = std::max(high, q.y);
    }
    if (!(low < 0 && high > 0))
        return;
    LineEntity axis(Vec3{-1000, -0.00001, 0}, Vec3{1000, -0.00001, 0});
    axis.Regenerate();
    Vec3 crossings[kMaxCurveCrossings];
    int count = 0;
    IntersectCurves(curvaturePlot, &axis, crossings, &count);
    for (int c = 0; c < count; ++c) {
        LineEntity across(Vec3{crossings[c].x, -1000, 0}, Vec3{crossings[c].x, 1000, 0});
        across.Regenerate();
        Vec3 found[kMaxCurveCrossings];
        int hits = 0;
        IntersectCurves(&across, curve, found, &hits);
        for (int h = 0; h < hits; ++h)
            RecordPlotCreation(AddMarker(found[h]));
    }
}

void DrawPlotGrid(const DynArray& curves, const DynArray& plots, int divisions) {
    int32_t status = 0;
    DrawingEntity* grid = nullptr;
    MakeGroupEntity(&status, StringRef(kGridName).GetText(), &grid);
    if (!grid)
        return;
    DynArray all;
    for (const DynArray* list : {&curves, &plots})
        for (int i = 0; i < list->GetCount(); ++i)
            all.Append(list->At(i));
    Vec3 min, max;
    ComputeArrayExtents(all, 1, min, max);
    if (!(max.x >= min.x && max.y >= min.y)) {
        grid->DeleteThis(1);
        return;
    }
    RgbColor first, second;
    ColourPair(first, second);
    const RgbColor color{uint8_t((first.red + second.red) / 2), uint8_t((first.green + second.green) / 2),
                         uint8_t((first.blue + second.blue) / 2)};
    if (DrawingEntity* axis = AddGridLine(Vec3{min.x, 0, 0}, Vec3{max.x, 0, 0}, color, grid))
        axis->attributes.lineAttributes.SetWidth(2.0);
    double top = 0, bottom = 0;
    const double dy = (max.y - min.y) / divisions;
    // Curves and plots that lie along the axis give no rows but the axis.
    if (dy > 0) {
        for (int k = 1;; ++k) {
            top = k * dy;
            AddGridLine(Vec3{min.x, top, 0}, Vec3{max.x, top, 0}, color, grid);
            if (top >= max.y)
                break;
        }
        if (min.y < 0)
            for (int k = 1;; ++k) {
                bottom = -k * dy;
                AddGridLine(Vec3{min.x, bottom, 0}, Vec3{max.x, bottom, 0}, color, grid);
                if (bottom <= min.y)
                    break;
            }
    }
    for (int j = 0; j <= divisions; ++j) {
        const double x = min.x + j * (max.x - min.x) / divisions;
        AddGridLine(Vec3{x, bottom, 0}, Vec3{x, top, 0}, color, grid);
    }
    DrawLegend(grid, min, max, color);
    grid->SetLabel(StringRef(kGridName).GetString());
    RecordPlotCreation(grid);
    grid->Regenerate();
    if (gDrawing)
        gDrawing->AddEntity(grid);
    grid->Display(1);
}

bool PlotCurves(const DynArray& curves) {
    if (curves.GetCount() == 0)
        return false;
    gPlotSources.clear();
    for (int i = 0; i < curves.GetCount(); ++i)
        gPlotSources.push_back(static_cast<DrawingEntity*>(curves.At(i)));
    BeginUndo(StringRef(kPlotUndo).GetText());
    if (IsUndoOpen()) {
        Vec3 x{1, 0, 0}, y{0, 1, 0};
        if (gCurrentCoordSystem) {
            gCurrentCoordSystem->GetXAxis(x);
            gCurrentCoordSystem->GetYAxis(y);
        }
        const uint16_t layer = CreateToolLayer(kPlotLayerName);
        const Vec3 n = Cross(x, y);
        ::Transform r1, r2;
        r1.SetRotationBetween(n, Vec3{0, 0, 1});
        Vec3 turned;
        r1.ApplyToPoint(turned, x);
        r2.SetRotationBetween(turned, Vec3{1, 0, 0});
        DynArray flat;
        for (DrawingEntity* e : gPlotSources)
            if (DrawingEntity* f = LayFlat(e, n, r1, r2, layer))
                flat.Append(f);
        Vec3 min, max;
        ComputeArrayExtents(flat, 1, min, max);
        if (max.x >= min.x) {
            ::Transform shift;
            shift.Translate(shift, -min.x, -min.y, -min.z);
            for (int i = 0; i < flat.GetCount(); ++i) {
                auto* f = static_cast<DrawingEntity*>(flat.At(i));
                f->Transform(2, shift, nullptr);
                f->Regenerate();
            }
        }
        DynArray plots;
        for (int i = 0; i < flat.GetCount(); ++i) {
            auto* f = static_cast<DrawingEntity*>(flat.At(i));
            if (f->GetFamily() == kPlotCurveFamily)
                PlotOneCurve(f, gPlotScale, plots);
        }
        DrawPlotGrid(flat, plots, 10);
        if (layer != kNoLayer)
            IsolateLayer(layer, 1);
    }
    EndUndo();
    gPlotGroupNumber = 0;
    if (gUndoList)
        if (UndoGroup* group = gUndoList->GroupFromEnd(1))
            gPlotGroupNumber = group->number;
    if (gRenderOptions) {
        gRenderOptions->StaticMode = kModeWireframe;
        gRenderOptions->DrawingMode = kModeWireframe;
    }
    UpdateDisplayModeButtons();
    SYS_RefreshWindow(CurrentWindow());
    if (gCurrentView)
        gCurrentView->Redraw(kModeWireframe, 1);
    return true;
}

void PlotScaleChanged(const String& text, bool initial) {
    int failed = 0;
    const double x = text.ToDouble(&failed);
    if (failed || !(x > 0))
        return;
    gPlotScale = x;
    if (initial || !gPlotShown || !gUndoList)
        return;
    // Only the plot's own group is taken back: after any other change the plot stays as it is.
    UndoGroup* newest = gUndoList->GroupFromEnd(1);
    if (!newest || gPlotGroupNumber == 0 || newest->number != gPlotGroupNumber)
        return;
    gUndoList->Undo(1, 0);
    DynArray again;
    for (DrawingEntity* e : gPlotSources)
        if (StillInDrawing(e))
            again.Append(e);
    PlotCurves(again);
}

void PlotCurveCommand() {
    gPlotShown = false;
    const String label = StringRef(kPlotScaleLabel).GetString();
    const double value = gPlotScale;
    DefinePromptField(1, &label, &value, nullptr, 0);
    SetPromptCallback(PlotScaleField);
    while (!gCommandState) {
        const bool picked = PickForAnalysis(kPlotPrompt, {kPlotCurveKinds}, 0, 0);
        if (gCommandState)
            break;
        if (!picked)
            continue;
        DynArray curves;
        CollectSelectedEntities(true, &curves);
        if (PlotCurves(curves))
            gPlotShown = true;
    }
    SetPromptCallback(nullptr);
}
