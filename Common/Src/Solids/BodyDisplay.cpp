// What solids and surfaces share in showing a kernel body: display curves and facet outlines, normals and
// in-place transforms.
#include "Solids/BodyDisplay.h"

#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisTransform.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Dialogs/EdgePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityDisplay.h"
#include "Model/Picking.h"
#include "Model/SelectionSet.h"
#include "Platform/SysGL.h"
#include "Solids/DisplayCaches.h"
#include "Solids/FaceList.h"
#include "Solids/SolidHistory.h"
#include "Views/FacetSettings.h"
#include "Views/RenderOptions.h"
#include "Views/ShadedDisplay.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>
#include <vector>

namespace {

// Draws, picks, highlights and moves the three display-curve lists of an entity, and outlines or
// moves its facets. DrawDisplayCurves stamps the owner's attributes on the curves while hashing
// them, then draws either from cached segments or curve by curve; the hash decides whether
// MakeEdgeLines must rebuild the cache. Face picking takes two steps: MarkHitDisplayCurves leaves
// its result in each curve's spareByte, and PickFacesOfHitEdges reads it, so they must run in that
// order. The entity's vertex marks then reach the drawing through HighlightMarkedDisplayCurves,
// which sets the curves' selected flags.
bool ShadedOnly(int render) {
    return render == 2 || render == 3 || render == 5;
}

// The three pointers must not be null, since the walks dereference them untested. The order
// matters too, because the signature depends on it.
std::array<DynArray*, 3> All(const DisplayCurveLists& lists) {
    return {lists.edges, lists.silhouettes, lists.isoLines};
}

// How many curves ahead of a redraw's walk are asked for.
constexpr int kCurvesAhead = 16;

// Asks for what the redraw's walk reads of a curve, from its start to its vertex marks: a body's curves lie
// spread over memory and are out of the caches again by the next frame, so a walk over thousands of them
// would otherwise wait for each in turn.
void AskForCurve(const DrawingEntity* curve) {
#if defined(__GNUC__)
    const char* start = reinterpret_cast<const char*>(curve);
    const char* end = reinterpret_cast<const char*>(&curve->vertexMarkCount + 1) - 1;
    for (const char* line = start; line < end; line += 64)
        __builtin_prefetch(line);
    // The object need not start on a 64-byte boundary, so the loop can miss the last cache line.
    // Starting at 60 and ending at 130, it asks at 60 and 124, and only this call reaches the line
    // at 128.
    __builtin_prefetch(end);
#else
    (void)curve;
#endif
}

// What the segments were made from: each list's count, each curve and the arrays and counts of its points.
struct CurvesHash {
    uint64_t value = 1469598103934665603ull;
    // Each value is XORed in and then multiplied, so the result depends on the order of the
    // values. Overflow simply wraps, as unsigned arithmetic does.
    void Mix(uint64_t v) { value = (value ^ v) * 1099511628211ull; }
    void Count(int count) { Mix(uint64_t(count)); }
    // Hashes addresses and counts, not coordinates. Points changed in place leave the hash as it
    // was, so code that does that must drop the cached segments itself, as TransformDisplayData
    // does.
    void Curve(const DrawingEntity* curve) {
        Mix(reinterpret_cast<uintptr_t>(curve));
        Mix(reinterpret_cast<uintptr_t>(curve->points));
        Mix(uint64_t(curve->pointCount));
        Mix(reinterpret_cast<uintptr_t>(curve->floatPoints));
        // The count sits above the low 16 bits and the mode in them: count 3 with mode 1 gives
        // 196609. The cast keeps a negative mode from spreading into the count.
        Mix(uint64_t(curve->floatPointCount) << 16 | uint16_t(curve->floatPointMode));
    }
};

// Must mix the same values in the same order as the loop in DrawDisplayCurves. If the two differ,
// the stored signature does not match and the segments are rebuilt on each draw.
uint64_t CurvesSignature(const DisplayCurveLists& lists) {
    CurvesHash hash;
    for (DynArray* curves : All(lists)) {
        hash.Count(curves->GetCount());
        for (int i = 0; i < curves->GetCount(); ++i)
            hash.Curve(DisplayCurveAt(*curves, i));
    }
    return hash.value;
}

void MakeEdgeLines(EdgeLineCache& lines, const DisplayCurveLists& lists) {
    lines = EdgeLineCache{};
    const auto append = [](std::vector<float>& to, const Vec3& p) {
        to.insert(to.end(), {float(p.x), float(p.y), float(p.z)});
    };
    for (DynArray* curves : All(lists))
        for (int i = 0; i < curves->GetCount(); ++i)
            ForEachDrawnPolyline(DisplayCurveAt(*curves, i), [&](int count, Vec3* points) {
                // A single point goes to its own list, and the loop below then does nothing. A
                // polyline of 4 points gives 3 segments, which is 6 points or 18 floats, with
                // inner points stored twice.
                if (count == 1)
                    append(lines.points, points[0]);
                for (int k = 0; k + 1 < count; ++k) {
                    append(lines.segments, points[k]);
                    append(lines.segments, points[k + 1]);
                }
            });
    // Taken after the walk: the walk makes the display points of curves that had none.
    lines.signature = CurvesSignature(lists);
    // Tells a cache that was built and came out empty from one that was not built yet.
    lines.made = true;
}

} // namespace

namespace {

// What a curve's class says to the plain test: the same for every object of the class, and a solid's curves
// are mostly of one class, so the casts are made once for a run of curves of one class.
struct PlainClass {
    const std::type_info* type = nullptr;
    bool point = false, line = false, circle = false;
};

const PlainClass& PlainClassOf(DrawingEntity* curve) {
    // One memory per thread, so no lock is needed. The returned reference is overwritten by the
    // next call with a curve of another class, so use it at once.
    thread_local PlainClass last;
    const std::type_info& type = typeid(*curve);
    // Compares the type_info objects and not their addresses, since one type can have several such
    // objects across shared libraries.
    if (!last.type || *last.type != type)
        last = PlainClass{&type, dynamic_cast<PointEntity*>(curve) != nullptr,
                          dynamic_cast<LineEntity*>(curve) != nullptr,
                          dynamic_cast<CircleEntity*>(curve) != nullptr};
    return last;
}

} // namespace

// True when the cached segments would look the same as the curve's own drawing. One false answer
// sends the whole body down the curve-by-curve path.
bool DrawsPlainPolylines(DrawingEntity* curve) {
    if (curve->attributes.selected || curve->vertexMarkCount > 0 || curve->attributes.displayFlags != 0)
        return false;
    const PlainClass& kind = PlainClassOf(curve);
    if (kind.point)
        return false;
    if (kind.line)
        return curve->attributes.subtype != kLineConstruction;
    // A circle counts as plain only once it has float points to draw from.
    if (kind.circle)
        return curve->floatPoints && curve->floatPointCount > 0;
    return true;
}

// Starts from the owner's own colour. The edge preferences may then replace it, except in drawing
// mode 16 or when there are no preferences.
RgbColor DisplayCurveColour(DrawingEntity* owner) {
    RgbColor colour;
    owner->GetColor(colour);
    if (CurrentDrawingMode() != 16 && gPrefsManager && gPrefsManager->edgeGroup)
        gPrefsManager->edgeGroup->GetEdgeColor(owner, colour);
    return colour;
}

int CurrentDrawingMode() {
    return gRenderOptions ? gRenderOptions->DrawingMode : 1;
}

// The slots hold DrawingEntity pointers, so the value is read as that type first and then cast
// down. Neither the index nor the entry's class is checked: the list must hold curves.
CurveEntity* DisplayCurveAt(const DynArray& curves, int i) {
    return static_cast<CurveEntity*>(*static_cast<DrawingEntity**>(curves.At(i)));
}

void DeleteDisplayCurves(DynArray& curves) {
    for (int i = 0; i < curves.GetCount(); ++i)
        if (auto* curve = *static_cast<DrawingEntity**>(curves.At(i)))
            delete curve;
    // Empties the list as well, so no slot is left pointing at a deleted curve.
    curves.RemoveAll();
}

// Starts at the given index, so curves appended to a list can be regenerated without redoing the
// earlier ones. Entries of Kind 9 and those with a kernelEdge are passed over. The size is asked
// for only when a curve needs it.
void RegenDisplayCurvePoints(DynArray& curves, int from, int mode, DisplayCurveSize& size) {
    for (int i = from; i < curves.GetCount(); ++i) {
        auto* curve = *static_cast<DrawingEntity**>(curves.At(i));
        if (curve && curve->Kind() != 9 && !static_cast<CurveEntity*>(curve)->kernelEdge)
            curve->RegenGeometry(mode, size.Get(), 0);
    }
}

namespace {

int ClampedDiagonal(const Vec3& low, const Vec3& high) {
    // The result runs from 0 to 1000: a diagonal of 12.7 gives 12, 2500 gives 1000, and 0.004 is
    // raised to 0.01 and then truncated to 0. It is not negative, which lets Get treat a negative
    // size as not yet known.
    return int(std::clamp((high - low).Length(), 0.01, 1000.0));
}

} // namespace

DisplayCurveSize::DisplayCurveSize(DrawingEntity* entity) : entity_(entity) {
    // Uses the extents the entity already has; otherwise the size stays unknown and the kernel is
    // asked only if Get is called.
    if (entity->extents && !entity->extents->IsWorldUnset())
        size_ = ClampedDiagonal(entity->extents->worldMin, entity->extents->worldMax);
}

int DisplayCurveSize::Get() {
    // The box is computed once and kept, so a later change of the entity's body is not seen by
    // this object.
    if (size_ < 0) {
        Vec3 low{0, 0, 0}, high{0, 0, 0};
        AcisGetEntityBox(entity_, 0, low, high);
        size_ = ClampedDiagonal(low, high);
    }
    return size_;
}

// Null entries and failed duplicates are skipped, so the target can end up shorter and an index
// need not mean the same curve in both lists. The copies are new objects that DeleteDisplayCurves
// can free.
void CopyDisplayCurves(const DynArray& from, DynArray& to, const Transform& transform) {
    for (int i = 0; i < from.GetCount(); ++i) {
        DrawingEntity* curve = *static_cast<DrawingEntity* const*>(from.At(i));
        if (DrawingEntity* copy = curve ? curve->Duplicate(&transform) : nullptr)
            to.Append(&copy);
    }
}

bool DisplayCurveHit(CurveEntity* curve, SelectRequest* request, PickBox* box, PickRecord* scratch) {
    // Cleared first so that a hit point left by the previous curve cannot be taken for this one's.
    ResetPickRecord(*scratch);
    return curve->Kind() == 9 ? PickSegments(curve, request, box, scratch) != 0
                              : PickSecondaryPoints(curve, request, box, scratch) != 0;
}

bool MarkHitDisplayCurves(DynArray& curves, SelectRequest* request, PickBox* box) {
    PickRecord scratch;
    bool any = false;
    for (int i = 0; i < curves.GetCount(); ++i) {
        CurveEntity* curve = DisplayCurveAt(curves, i);
        const bool hit = DisplayCurveHit(curve, request, box, &scratch);
        // Written for misses as well, and the loop does not stop at the first hit, because
        // PickFacesOfHitEdges would otherwise read old marks.
        curve->attributes.spareByte = hit ? 1 : 0;
        any = any || hit;
    }
    return any;
}

// A face is picked when each edge bounding it was marked as hit, so MarkHitDisplayCurves must have
// run on the same edges. Returns the number of faces picked, which does not exceed the limit
// given.
int PickFacesOfHitEdges(DrawingEntity* entity, const DynArray& edges, const int32_t* faceIds, int faceCount,
                        int most, bool unbounded, PickRecord* record) {
    int picked = 0;
    for (int f = 0; f < faceCount && picked < most; ++f) {
        const int32_t id = faceIds[f];
        // An edgeless face would leave "all" true without any test, so "bounded" records whether
        // an edge was found; such a face is taken only if the caller allows it. With three edges
        // marked 1, 1, 0 the face is refused.
        bool bounded = false, all = true;
        Vec3 at{0, 0, 0};
        for (int i = 0; i < edges.GetCount() && all; ++i) {
            CurveEntity* curve = DisplayCurveAt(edges, i);
            // An edge can bound two faces, so both ids are compared.
            if (curve->firstFaceId != id && curve->secondFaceId != id)
                continue;
            bounded = true;
            all = curve->attributes.spareByte != 0;
            // Ends as the first point of the last bounding edge that has points, or stays at the
            // origin for a face without edges.
            if (curve->points && curve->pointCount > 0)
                at = curve->points[0];
        }
        if (!all || (!bounded && !unbounded))
            continue;
        AddPickCandidate(record, entity, id, at, nullptr, kPickFace);
        // The candidate goes to the pick result, while this mark stays on the entity and is what
        // HighlightMarkedDisplayCurves later reads.
        entity->AddVertexMark(id, kMarkPickedFace);
        ++picked;
    }
    return picked;
}

int16_t PickDisplayCurves(DrawingEntity* entity, const DisplayCurveLists& lists, SelectRequest* request,
                          PickBox* box, PickRecord* record, bool others, bool firstEdge) {
    // Edges take precedence over isoparametric lines, and those over silhouettes; the last two are
    // tried only with "others" set and nothing hit before.
    PickRecord scratch;
    int16_t hit = 0;
    uint8_t code = 0;
    int32_t item = -1;
    Vec3 where{0, 0, 0};
    // Without firstEdge the walk goes on after a hit, so the last edge hit replaces the earlier
    // ones.
    for (int i = 0; i < lists.edges->GetCount() && !(hit && firstEdge); ++i) {
        CurveEntity* curve = DisplayCurveAt(*lists.edges, i);
        if (DisplayCurveHit(curve, request, box, &scratch))
            hit = 1, code = kPickEdge, item = curve->edgeId, where = scratch.hitPoints[0];
    }
    for (int i = 0; others && !hit && i < lists.isoLines->GetCount(); ++i) {
        CurveEntity* curve = DisplayCurveAt(*lists.isoLines, i);
        if (DisplayCurveHit(curve, request, box, &scratch)) {
            // The line's own entity id is copied to its edgeId, so the number reported in the pick
            // can be matched to the curve again.
            curve->edgeId = curve->attributes.entityId;
            hit = 1, code = 2, item = curve->edgeId, where = scratch.hitPoints[0];
        }
    }
    for (int i = 0; others && !hit && i < lists.silhouettes->GetCount(); ++i) {
        // A silhouette is reported by its index, which holds only as long as the list is not
        // rebuilt.
        if (DisplayCurveHit(DisplayCurveAt(*lists.silhouettes, i), request, box, &scratch))
            hit = 1, code = 7, item = i, where = scratch.hitPoints[0];
    }
    if (!hit)
        return 0;
    // The result's last item becomes this one.
    if (record->hitCount > 0)
        --record->hitCount;
    AddPickCandidate(record, entity, item, where, nullptr, code);
    return 1;
}

void HighlightMarkedDisplayCurves(DrawingEntity* entity, const DisplayCurveLists& lists) {
    // Cleared in all three lists first, so a curve whose mark has gone loses its highlight.
    for (DynArray* curves : All(lists))
        for (int i = 0; i < curves->GetCount(); ++i)
            DisplayCurveAt(*curves, i)->attributes.selected = 0;
    for (int32_t m = 0; m < entity->vertexMarkCount; ++m) {
        const VertexMark& mark = entity->vertexMarks[m];
        for (int i = 0; i < lists.edges->GetCount(); ++i) {
            CurveEntity* curve = DisplayCurveAt(*lists.edges, i);
            // An edge mark selects the edges with that id; a face mark selects those on either
            // side of the face. Silhouettes below are matched by their first face only, and
            // isoparametric lines are left unselected.
            if ((mark.kind == kMarkPickedEdge && curve->edgeId == mark.vertex) ||
                (mark.kind == kMarkPickedFace &&
                 (curve->firstFaceId == mark.vertex || curve->secondFaceId == mark.vertex)))
                curve->attributes.selected = 1;
        }
        for (int i = 0; mark.kind == kMarkPickedFace && i < lists.silhouettes->GetCount(); ++i) {
            CurveEntity* curve = DisplayCurveAt(*lists.silhouettes, i);
            if (curve->firstFaceId == mark.vertex)
                curve->attributes.selected = 1;
        }
    }
}

void DrawDisplayCurves(DrawingEntity* owner, VertexArrayCache* cache, const DisplayCurveLists& lists,
                       int mode, bool followSelection, bool silhouettesWhenShaded) {
    const int render = CurrentDrawingMode();
    const RgbColor colour = DisplayCurveColour(owner);
    bool plain = true;
    // The curves' signature is taken in the same pass: a large body's curves are spread over memory that a
    // second walk would fetch again.
    CurvesHash signature;
    for (DynArray* curves : All(lists)) {
        const int count = curves->GetCount();
        signature.Count(count);
        // The first 16 are asked for up front, and each step then asks for the one 16 ahead. With
        // 40 curves, step 0 asks for curve 16 and step 23 for curve 39, the last.
        for (int i = 0; i < std::min(count, kCurvesAhead); ++i)
            AskForCurve(DisplayCurveAt(*curves, i));
        for (int i = 0; i < count; ++i) {
            if (i + kCurvesAhead < count)
                AskForCurve(DisplayCurveAt(*curves, i + kCurvesAhead));
            CurveEntity* curve = DisplayCurveAt(*curves, i);
            // Otherwise the flags set by HighlightMarkedDisplayCurves stay and decide below which
            // curves are highlighted.
            if (followSelection)
                curve->attributes.selected = owner->attributes.selected;
            // Must come before DrawsPlainPolylines, which refuses a curve with display flags left
            // over from an earlier draw.
            curve->attributes.displayFlags = 0;
            curve->attributes.lineAttributes = owner->attributes.lineAttributes;
            curve->attributes.layer = owner->attributes.layer;
            // The qualified name calls the base version directly and bypasses any override in the
            // curve's class.
            curve->DrawingEntity::SetColor(colour);
            plain = plain && DrawsPlainPolylines(curve);
            signature.Curve(curve);
        }
    }
    // A shaded redraw draws the curves of a body in one call, when each would be drawn alike: one pen,
    // solid lines, nothing highlighted, straight into the OpenGL frame. A curve's segments cover the same
    // pixels as its strip.
    const LineAttributes& line = owner->attributes.lineAttributes;
    // Printing, EPS output and pen capture need each curve to go through its own Draw, as do a
    // line type other than 0 and arrow flags. Passing a null cache also forces that path.
    const bool atOnce = cache && plain && mode == kDrawNormal && gAppState && gAppState->directDraw &&
                        !gAppState->printing && !gAppState->epsOutput && !gAppState->penStreamCapture &&
                        gCurrentView && line.GetLineType() == 0 && !line.GetStartArrowFlag() &&
                        !line.GetEndArrowFlag();
    if (atOnce) {
        // Plain curves are by definition not selected, and these modes draw only selected curves,
        // so nothing is left to draw.
        if (ShadedOnly(render))
            return;
        EdgeLineCache& lines = cache->edges;
        if (!lines.made || lines.signature != signature.value)
            MakeEdgeLines(lines, lists);
        if (lines.segments.empty() && lines.points.empty())
            return;
        // The first curve of the first list that is not empty stands for the rest, as they all got
        // the same colour, layer and line attributes above. Some list has a curve, because the
        // cache is not empty here.
        SetEntityDrawPen(DisplayCurveAt(lists.edges->GetCount() > 0         ? *lists.edges
                                        : lists.silhouettes->GetCount() > 0 ? *lists.silhouettes
                                                                            : *lists.isoLines,
                                        0),
                         mode, nullptr);
        ApplyDepthOffset(4, render);
        // Vec3f must be three packed floats for this view of the array to hold. A segment takes 6
        // floats, so 12 floats are 2 segments.
        const auto* ends = reinterpret_cast<const Vec3f*>(lines.segments.data());
        SYS_GLDrawSegments(ends, int32_t(lines.segments.size() / 6));
        for (size_t p = 0; p < lines.points.size(); p += 3)
            SYS_GLDrawPolylineF(reinterpret_cast<const Vec3f*>(&lines.points[p]), 1);
        gAppState->somethingDrawn = 1;
        // Pairs with the call made with 4 before drawing; the early returns above come before that
        // call, so the pair is not broken.
        ApplyDepthOffset(5, render);
        return;
    }
    for (DynArray* curves : All(lists))
        for (int i = 0; i < curves->GetCount(); ++i) {
            CurveEntity* curve = DisplayCurveAt(*curves, i);
            // When only shading is shown, unselected curves are skipped, and even selected
            // silhouettes need the caller's permission.
            if (ShadedOnly(render) && !curve->attributes.selected)
                continue;
            if (ShadedOnly(render) && curves == lists.silhouettes && !silhouettesWhenShaded)
                continue;
            ApplyDepthOffset(4, render);
            curve->Draw(curve->attributes.selected ? kDrawHighlight : mode);
            ApplyDepthOffset(5, render);
        }
}

void DrawFacetEdges(const FaceListClass* faceList) {
    if (!faceList)
        return;
    for (int i = 0; i < faceList->GetFaceCount(); ++i) {
        const Vec3f* facetPoints = faceList->GetFacePoints(i);
        const int32_t* facets = faceList->GetFaceIndices(i);
        const int count = faceList->GetPointCount(i);
        for (int f = 0; facetPoints && facets && f < faceList->GetFacetCount(i); ++f) {
            const int32_t* record = facets + size_t(f) * kFacetWords;
            // The first four words of a facet record are its corner indices, and -1 in the fourth
            // means a triangle.
            const int corners = record[3] == -1 ? 3 : 4;
            Vec3 outline[5];
            bool valid = true;
            for (int k = 0; k < corners && valid; ++k) {
                // One index out of range drops the whole facet, since an outline with a missing
                // corner would be wrong.
                valid = record[k] >= 0 && record[k] < count;
                if (valid)
                    outline[k].FromFloats(facetPoints[record[k]]);
            }
            if (!valid)
                continue;
            // Repeats the first corner to close the outline: 4 points for a triangle, 5 for a
            // quadrilateral, the size of the array.
            outline[corners] = outline[0];
            DrawPolyline(corners + 1, outline, nullptr, 2);
        }
    }
}

void DrawFaceListNormals(const FaceListClass* faceList) {
    if (!faceList || !gCurrentView)
        return;
    // 6 percent of the view's width, so normals keep the same length on the screen at any zoom: a
    // view 200 wide gives 12.
    const double length = 0.06 * (gCurrentView->viewMax.x - gCurrentView->viewMin.x);
    ForEachFacetCorner(faceList, [length](const Vec3& from, const Vec3& along) {
        Vec3 line[2] = {from, from + length * along};
        DrawPolyline(2, line, nullptr, 2);
    });
}

int ForEachFacetCorner(const FaceListClass* faceList,
                       const std::function<void(const Vec3& point, const Vec3& normal)>& corner) {
    int visited = 0;
    for (int i = 0; faceList && i < faceList->GetFaceCount(); ++i) {
        const Vec3f* facetPoints = faceList->GetFacePoints(i);
        const Vec3f* normals = faceList->GetFaceNormals(i);
        const int32_t* facets = faceList->GetFaceIndices(i);
        const int points = faceList->GetPointCount(i), normalCount = faceList->GetNormalCount(i);
        for (int f = 0; facetPoints && normals && facets && f < faceList->GetFacetCount(i); ++f) {
            const int32_t* record = facets + size_t(f) * kFacetWords;
            for (int k = 0; k < 4; ++k) {
                // Words 4 to 7 are the normal indices that go with corners 0 to 3. A triangle's -1
                // is skipped here, and a bad index drops only its own corner, not the whole facet
                // as in DrawFacetEdges.
                if (record[k] < 0 || record[k] >= points || record[4 + k] < 0 || record[4 + k] >= normalCount)
                    continue;
                Vec3 from, along;
                from.FromFloats(facetPoints[record[k]]);
                along.FromFloats(normals[record[4 + k]]);
                corner(from, along);
                ++visited;
            }
        }
    }
    // Counts the corners handed to the callback; 0 for a null list or one without normals.
    return visited;
}

bool TransformDisplayData(FaceListClass* faceList, VertexArrayCache* cache, AnalysisArrays* analysis,
                          const DisplayCurveLists& lists, const Transform& transform, bool withCurves,
                          bool stopOnInterrupt) {
    // Returns before anything is changed, so on false the display data still shows the old shape
    // and the caller has to rebuild it.
    if (transform.GetKind() == kTransformScaling && !IsUniformScale(transform))
        return false;
    if (faceList)
        for (int i = 0; i < faceList->GetFaceCount(); ++i) {
            TransformFloatPoints(faceList->GetPointCount(i), faceList->GetFacePoints(i), transform);
            // Normals are directions, so they are only turned; moving them as points would add the
            // translation.
            RotateFloatDirections(faceList->GetNormalCount(i), faceList->GetFaceNormals(i), transform);
        }
    // The display's flat copies no longer match the moved facets and curves: the analysis arrays go, and
    // the vertex arrays and edge segments are rebuilt when next drawn.
    if (analysis) {
        // The struct is reset right after, so a second call deletes null pointers, which does
        // nothing.
        delete[] analysis->colours;
        delete[] analysis->curvatures;
        *analysis = AnalysisArrays{};
    }
    if (cache) {
        cache->count = 0;
        // Dropping the segments here is essential: the signature hashes addresses and counts,
        // which can stay the same when points move in place.
        cache->edges = EdgeLineCache{};
    }
    // The break leaves only the inner loop, but the next list makes the same test at its first
    // curve and stops there too. Curves already moved stay moved.
    if (withCurves)
        for (DynArray* curves : All(lists))
            for (int i = 0; i < curves->GetCount(); ++i) {
                // A stopped command stops here: the rest of its curves are rebuilt with the body.
                if (stopOnInterrupt && gAppState && gAppState->interruptCode == 333)
                    break;
                (*static_cast<DrawingEntity**>(curves->At(i)))->Transform(3, transform, nullptr);
            }
    return true;
}

void FacetSettingsFor(DrawingEntity* entity, uint8_t facetMode, FacetSettings& settings, int16_t& grid) {
    // Filled first, because modes 2 and 3 then override single values; other modes keep the
    // settings as fetched.
    GetFacetSettings(entity, settings, nullptr);
    if (facetMode == 2)
        settings.surfaceTolerance = -1;
    grid = 0;
    if (facetMode == 3) {
        settings.triangulate = 1.0;
        grid = 1;
    }
}

bool IsUniformScale(const Transform& transform) {
    // Looks only at the diagonal, with an absolute tolerance: 2, 2, 2 is uniform and 2, 2, 2.001
    // is not. Terms off the diagonal are not read.
    const double a = transform.m[0][0], b = transform.m[1][1], c = transform.m[2][2];
    return std::fabs(a - b) < 1e-12 && std::fabs(b - c) < 1e-12;
}

void TransformEntityBody(DrawingEntity* entity, const Transform& transform) {
    // The translation is in the fourth row of the matrix, not the fourth column.
    const Vec3 translation{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
    // The kind selects a kernel call that takes the motion's own description, such as an axis and
    // angle or a mirror plane. Kinds without a case are applied by their matrix.
    switch (transform.GetKind()) {
    case kTransformTranslation:
        AcisMoveEntity(entity, translation);
        break;
    case kTransformRotation:
        // A rotation that does not describe its axis is applied by its matrix.
        if (transform.xAxis.Length() > 0)
            AcisRotateEntity(entity, transform.origin, transform.xAxis, transform.angle);
        else
            AcisTransformEntity(entity, transform);
        break;
    case kTransformScaling:
        // Uneven scaling is passed on too, unlike in TransformDisplayData, so after one the
        // display data has to be made again from the body.
        AcisScaleEntity(entity, transform);
        break;
    case kTransformMirror:
        AcisMirrorEntity(entity, transform.origin, transform.xAxis, transform);
        break;
    case kTransformCoordinateSystem:
        AcisAlignEntity(entity, transform.origin, transform.xAxis, transform.yAxis);
        break;
    default:
        AcisTransformEntity(entity, transform);
        break;
    }
}
