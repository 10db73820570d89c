/*
 * Measures the cross-section of the selected bodies at stations along x and draws two curves from
 * the results. A command loop picks bodies, asks for scale and station count, and opens one undo
 * step around each run. Inside it a new layer becomes the work layer, then every station's plane
 * is cut through the bodies' facets, the cut segments are chained into loops, and the loop areas
 * and centroids are summed. The selection is the shared input: bodies are found by their selected
 * flag while the drawing is walked, so it must last until measuring is done.
 */
#include "Aircraft/AreaCurve.h"

#include "Aircraft/AnalysisPick.h"
#include "Aircraft/AnalysisTexts.h"
#include "Aircraft/SailvaneTools.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/LineStyleTable.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/Memory.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/PolylineGeometry.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/DrawingPasses.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Shell/MessageBox.h"
#include "Shell/Prompt.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "Solids/FaceList.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogValues.h"
#include "UserIo/PointInput.h"
#include "UserIo/UndoList.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <limits>
#include <vector>

double gAreaCurveScale = 0.1;

namespace {

constexpr uint32_t kAreaLayerName = StringNo(75);
constexpr uint32_t kAreaMeasuring = StringNo(86);
constexpr uint32_t kAreaRetry = StringNo(87);
constexpr uint32_t kAreaStation = StringNo(88);
constexpr uint32_t kAreaStationsLabel = StringNo(89);
constexpr uint32_t kAreaScaleLabel = StringNo(90);
constexpr uint32_t kAreaPrompt = StringNo(91);
constexpr uint32_t kAreaUndo = StringNo(92);
constexpr uint32_t kAreaCurveName = StringNo(5863);
constexpr uint32_t kCgCurveName = StringNo(5864);
constexpr uint32_t kAreaCaption = kAreaLayerName;

constexpr int kAreaSolidKind = 4;
constexpr int kAreaSurfaceKind = 15;
constexpr int kAreaPlaneKind = 2;
constexpr int kAreaMeshKind = 3;
constexpr int kEndStationAttempts = 99;
// Chain points closer than this are one point (the joining distance of the segment chains).
constexpr double kLoopJoin = 0.005;

// The pick in AreaCurveCommand lists the same four kinds; a kind added only there could be picked
// but would be skipped when measuring.
bool IsSectionedKind(int kind) {
    return kind == kAreaSolidKind || kind == kAreaSurfaceKind || kind == kAreaPlaneKind ||
           kind == kAreaMeshKind;
}

// Being selected is not enough: an erased entity, or one whose ownerState is not 0, is left out of
// both the facet pass and the cuts.
bool IsSectionedEntity(const DrawingEntity* e) {
    return e && e->attributes.selected && !e->IsErased() && e->attributes.ownerState == 0 &&
           IsSectionedKind(e->Kind());
}

// Compares with the chain's points only, not with the edges between them, and a distance of
// exactly kLoopJoin does not count as near.
bool NearChain(const Vec3& p, const std::vector<Vec3>& chain) {
    for (const Vec3& q : chain)
        if (PointDistance(p, q) < kLoopJoin)
            return true;
    return false;
}

// The cut segments joined into their loops: each chain taken from what the ones before it left over.
std::vector<std::vector<Vec3>> SectionLoops(std::vector<Vec3> segments) {
    // Segments are stored as consecutive point pairs, so 8 points are 4 segments and fewer than 2
    // points hold none.
    std::vector<std::vector<Vec3>> loops;
    while (segments.size() >= 2) {
        Vec3* chain = nullptr;
        int count = 0;
        if (!ChainSegments(segments.data(), int(segments.size()), &chain, &count) || !chain)
            break;
        // The chain is copied into a vector so that the block ChainSegments handed over can be
        // freed at once.
        std::vector<Vec3> loop(chain, chain + count);
        FreeBlock(chain);
        std::vector<Vec3> left;
        // A segment counts as used when both its ends lie near the chain. With one end near it
        // stays for a later round.
        for (size_t i = 0; i + 1 < segments.size(); i += 2)
            if (!NearChain(segments[i], loop) || !NearChain(segments[i + 1], loop)) {
                left.push_back(segments[i]);
                left.push_back(segments[i + 1]);
            }
        loops.push_back(std::move(loop));
        // If the chain consumed no segment, the next round would get the same input and never end,
        // so the loop stops here, keeping the chain just found.
        if (left.size() == segments.size())
            break;
        segments = std::move(left);
    }
    return loops;
}

// The segments in which the plane cuts the entity's facets.
void SliceEntity(DrawingEntity* entity, const Vec3& point, const Vec3& normal, std::vector<Vec3>& out) {
    // Appends to `out` and never clears it; an entity without facets adds nothing.
    int32_t* facets = nullptr;
    int32_t pointCount = 0, facetCount = 0, normalCount = 0;
    Vec3f *points = nullptr, *normals = nullptr;
    GetEntityFacets(entity, &facets, &pointCount, &facetCount, &normalCount, &points, &normals, 2);
    if (!facets || !points || facetCount <= 0)
        return;
    Vec3* segments = nullptr;
    int count = 0;
    SliceFacesByPlane(reinterpret_cast<const GLFacet*>(facets), points, facetCount, point, normal, &segments,
                      &count);
    if (segments)
        out.insert(out.end(), segments, segments + count);
    FreeBlock(segments);
}

// The section's outline once in the highlight colour, as the station is measured; not kept.
void DrawSectionFeedback(const std::vector<Vec3>& loop) {
    if (!gCurrentView || loop.size() < 2)
        return;
    RgbColor highlight{255, 0, 0};
    if (gPrefsManager && gPrefsManager->selectionGroup)
        highlight = gPrefsManager->selectionGroup->selectColor;
    // DrawPolyline is given a writable pointer, so it works on a copy and the loop that is
    // measured stays untouched.
    std::vector<Vec3> work(loop);
    SYS_SetColorRGB(highlight);
    DrawPolyline(int(work.size()), work.data(), nullptr, 2);
    SYS_SetColorIndex(0);
}

// The curve through the points in the drawing, labelled and on the named pen; null when none can be made.
CurveEntity* AddDistributionCurve(const std::vector<Vec3>& points, uint32_t name, int pen) {
    // A failed fit may still leave a spline behind, which is deleted here. On success the spline
    // joins the drawing before it is labelled, given its pen and displayed; a pen of 0 skips the
    // pen step.
    if (points.empty() || !gDrawing)
        return nullptr;
    BSplineEntity* spline = nullptr;
    if (!MakeBSplineThroughPoints(points.data(), int32_t(points.size()), 1, &spline) || !spline) {
        if (spline)
            spline->DeleteThis(1);
        return nullptr;
    }
    gDrawing->AddEntity(spline);
    spline->SetLabel(StringRef(name).GetString());
    if (pen > 0)
        spline->attributes.lineAttributes.ApplyPen(spline, pen);
    spline->Display(1);
    return spline;
}

} // namespace

int EnsureNamedPen(uint32_t text, const RgbColor& color, float width, uint8_t lineType, float lineTypeScale) {
    if (!gLineStyleTable)
        return 0;
    const String name = StringRef(text).GetString();
    // A style already carrying the name is used as it stands, and the colour, width and type
    // passed in are then ignored. A newly added style is the last in the table, so its number is
    // the table's count.
    int number = LineStyleNumberByName(name.Text());
    if (number == 0 && gLineStyleTable->Add(name, color, width, lineType, lineTypeScale))
        number = gLineStyleTable->Count();
    return number;
}

uint16_t CreateToolLayer(uint32_t text) {
    if (!gLayers)
        return kNoLayer;
    const String base = StringRef(text).GetString();
    const String name = gLayers->MakeUniqueLayerName(-1, &base, kAllLayerTypes, true, -1, nullptr);
    const uint16_t layer = gLayers->CreateLayer(&name, kRootLayer, true);
    if (layer == kNoLayer)
        return kNoLayer;
    // Making the layer current here is what puts the curves added afterwards on it.
    gLayers->SetWorkLayer(layer);
    gLayers->SetLayerVisible(layer, true);
    return layer;
}

bool SectionAreaAt(const Vec3& planePoint, const Vec3& planeNormal, double& area, Vec3& centroid) {
    area = 0;
    centroid = Vec3{0, 0, 0};
    if (!gDrawing)
        return false;
    // Separate bodies at one station (a fuselage and a nacelle) are separate loops: each is measured
    // on its own, so that joining them can never make one crossed outline of a wrong area.
    Vec3 weighted{0, 0, 0};
    // Each loop's centroid is weighted by its area and the sum divided by the total at the end.
    // Loops of area 3 at y = 0 and area 1 at y = 4 give (3 * 0 + 1 * 4) / 4, so y = 1.
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        if (!IsSectionedEntity(node->entity))
            continue;
        std::vector<Vec3> segments;
        SliceEntity(node->entity, planePoint, planeNormal, segments);
        for (const std::vector<Vec3>& loop : SectionLoops(std::move(segments))) {
            if (loop.size() < 3)
                continue;
            Vec3 c{0, 0, 0};
            // The absolute value makes the result independent of the direction in which the loop
            // was chained.
            const double a = std::fabs(PolygonAreaCentroid(loop.data(), &planeNormal, int(loop.size()), &c));
            DrawSectionFeedback(loop);
            if (!(a > 0))
                continue;
            area += a;
            weighted = weighted + a * c;
        }
    }
    // Written as a negated comparison so that a NaN total is refused too; it also keeps the
    // division below from dividing by zero.
    if (!(area > 0))
        return false;
    centroid = (1 / area) * weighted;
    return true;
}

bool MeasureSection(int sideFlag, const Vec3& planePoint, const Vec3& planeNormal, double step, double& area,
                    Vec3& centroid) {
    ShowPrompt(1, 0, StringRef(kAreaMeasuring).GetString());
    Vec3 at = planePoint;
    // At the very end of a body the plane may only touch it and enclose no area, hence the moves
    // inwards. The first try is at the given plane, so with a step of 10 from x = 0 the tries run
    // 0, 0.1, 0.2 up to 9.8. The plane that finally succeeded is not reported to the caller.
    for (int attempt = 1; attempt <= kEndStationAttempts; ++attempt) {
        if (SectionAreaAt(at, planeNormal, area, centroid))
            return true;
        if (sideFlag == 0)
            at.x += 0.01 * step;
        else if (sideFlag == 1)
            at.x -= 0.01 * step;
        else
            return false;
        String text = StringRef(kAreaRetry).GetString();
        String number;
        number.Format(u"%d", attempt);
        text += number;
        ShowPrompt(1, 0, text);
    }
    return false;
}

void BuildAreaCurves(int32_t n, double scale, CurveEntity** areaCurve, CurveEntity** cgCurve) {
    *areaCurve = *cgCurve = nullptr;
    if (n < 2 || !gDrawing)
        return;
    // Runs over the pickable bodies before the extents are taken and the first plane is cut; all
    // outputs are null, so no facets are handed back here.
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (IsSectionedEntity(node->entity) && node->entity->IsPickable(false))
            GetEntityFacets(node->entity, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 2);
    double minX, minY, minZ, maxX, maxY, maxZ;
    ComputeDrawingExtents(3, minX, minY, minZ, maxX, maxY, maxZ, 0);
    // Extents that come back inverted mean there is nothing to measure.
    if (!(maxX >= minX))
        return;
    // The stations include both ends, so n of them have n - 1 gaps: 5 stations from 0 to 100 are
    // 25 apart. The check for n < 2 above keeps the divisor from being 0.
    const double step = (maxX - minX) / (n - 1);
    std::vector<Vec3> areas, centroids;
    areas.reserve(size_t(n));
    centroids.reserve(size_t(n));
    double x = minX;
    for (int32_t i = 0; i < n; ++i, x += step) {
        ShowPrompt(1, 0, StringRef(kAreaStation).GetString());
        // Only the two end stations may be moved; one in between that yields no area, such as in a
        // gap between bodies, is skipped and the curves run on to the next measured point.
        const int side = i == 0 ? 0 : i == n - 1 ? 1 : -1;
        double a = 0;
        Vec3 c;
        if (!MeasureSection(side, Vec3{x, 0, 0}, Vec3{1, 0, 0}, step, a, c))
            continue;
        // Plotted at the nominal station even if the plane was moved inwards, while the centroid
        // comes from the plane actually cut. The area becomes a height: 50 at a scale of 0.1 gives
        // z = 5.
        areas.push_back(Vec3{x, 0, a * scale});
        centroids.push_back(c);
    }
    const int areaPen = EnsureNamedPen(kAreaCurveName, RgbColor{0, 128, 0}, 2.0f, 2, 1.0f);
    const int cgPen = EnsureNamedPen(kCgCurveName, RgbColor{0, 0, 128}, 2.0f, 8, 1.0f);
    *areaCurve = AddDistributionCurve(areas, kAreaCurveName, areaPen);
    *cgCurve = AddDistributionCurve(centroids, kCgCurveName, cgPen);
    PurgeErasedEntities(nullptr);
}

namespace {

// One measured run: the scale and the stations asked, then the curves on a layer of their own.
void RunAreaCurves() {
    double scale = gAreaCurveScale;
    if (!ConfirmDialogValue(kAreaScaleLabel, scale))
        return;
    // Stored before the stations are asked, so the new scale is kept even if the next question is
    // cancelled.
    gAreaCurveScale = scale;
    double stations = 10;
    if (!ConfirmDialogValue(kAreaStationsLabel, stations))
        return;
    // One station has no step between stations to place or nudge it by.
    if (!(stations >= 2) || stations > std::numeric_limits<int32_t>::max()) {
        ShowMessageBox(1, StringRef(kAreaTooFewStationsText).GetString(),
                       StringRef(kAreaCaption).GetString());
        return;
    }
    // The fraction is dropped, so 10.7 gives 10 stations. The check above has already refused NaN
    // and values too large for the conversion.
    const int32_t n = int32_t(stations);
    BeginUndo(StringRef(kAreaUndo).GetText());
    if (IsUndoOpen()) {
        if (gUndoList)
            gUndoList->RecordViewKind();
        // The layer has to exist before the curves are built, and is isolated only afterwards, so
        // the other layers are not hidden while their bodies are being measured.
        const uint16_t layer = CreateToolLayer(kAreaLayerName);
        CurveEntity *areaCurve = nullptr, *cgCurve = nullptr;
        BuildAreaCurves(n, gAreaCurveScale, &areaCurve, &cgCurve);
        if (layer != kNoLayer)
            IsolateLayer(layer, 1);
        // Either curve may be null, and BuildAreaCurves leaves this undo record to its caller.
        for (CurveEntity* curve : {areaCurve, cgCurve})
            if (curve)
                curve->RecordUndo(4, 0);
    }
    // Deselecting must wait until here, because the measuring finds its bodies by their selected
    // flag.
    if (gSelection)
        gSelection->DeselectAll(true);
    SYS_RefreshWindow(CurrentWindow());
    if (gCurrentView && gRenderOptions)
        gCurrentView->Redraw(gRenderOptions->StaticMode, 1);
    // Reached whether or not the undo step opened, so it pairs with BeginUndo on both paths.
    EndUndo();
}

} // namespace

void AreaCurveCommand() {
    QuickBar* bar = gQuickBar;
    if (bar)
        bar->SetCommandName(u"SailvaneAreaCurve");
    // Repeats until interrupted, so several sets of bodies can be measured in one command; a pick
    // that found nothing just starts another turn.
    while (!(bar ? bar->CheckInterrupt() : gCommandState)) {
        const bool picked = PickForAnalysis(
            kAreaPrompt, {kAreaSolidKind, kAreaSurfaceKind, kAreaPlaneKind, kAreaMeshKind}, 0, 0);
        // The state may have changed during the pick, so it is checked again before any dialog
        // opens.
        if (gCommandState)
            break;
        if (picked)
            RunAreaCurves();
    }
    EndQuickBarCommand();
}
