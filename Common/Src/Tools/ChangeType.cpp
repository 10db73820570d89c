// The Change Type conversions and their common rules for placing new entities and deleting sources.
#include "Tools/ChangeType.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisPolygonBodies.h"
#include "AcisGEI/AcisSolSplit.h"
#include "AcisGEI/AcisSplineSurface.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/HandleSplineFit.h"
#include "Curves/LineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/PolygonEntity.h"
#include "Drafting/SymbolInstanceEntity.h"
#include "Drafting/TextEntity.h"
#include "Drafting/TextGlyphs.h"
#include "Drafting/TextStyle.h"
#include "Files/MeshExportStep.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Shell/MessageBox.h"
#include "Solids/FaceList.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <vector>

// Converts the entities of a list into other kinds: lines, splines, curves, surfaces, meshes,
// solids, or the parts of a dimension or symbol. Most of the public functions go through
// ConvertEach, which opens one undo group, walks a copy of the list and hands each entity to a
// converter; a converter's true lets DeleteSource remove the source, its false leaves the source
// in place. The two spline conversions run their own loops, because there ReplaceSource moves the
// source's links to the result instead of detaching them. New entities take their layer from this
// flag in most conversions: nonzero means the work layer, zero the source's layer.
int16_t gChangeTypeOnWorkLayer = 1;
// While nonzero, BodyToMesh skips its dialog and reuses gMeshParameters. ConvertToMeshes clears it
// at the start of a run and sets it from the user's answer.
uint8_t gMeshSameSettings = 0;
// Handed to the mesh dialog and then to the faceting, so the values of one body remain in place
// for the next one and for the next run.
double gMeshParameters[5] = {0, 0, 15, 0, 0};

namespace {

constexpr int kCurveKinds[] = {1, 7, 10, 11, 12, 13, 16, 17};

// ConvertEntityToLines and SplineOf cast or read an entity as a curve on the strength of this
// test, so a kind added to the list must be a CurveEntity with display points.
bool IsConvertibleCurveKind(int kind) {
    for (int k : kCurveKinds)
        if (k == kind)
            return true;
    return false;
}

// Without a layer tree the result is layer 0.
uint16_t ChangeWorkLayer() {
    return gLayers ? gLayers->GetWorkLayer() : 0;
}

// With the flag off and no source, the new entity keeps the layer it already has.
void ApplyLayerRule(DrawingEntity* made, DrawingEntity* source) {
    if (gChangeTypeOnWorkLayer)
        made->SetLayer(ChangeWorkLayer());
    else if (source)
        made->SetLayer(source->GetLayer());
}

// The attribute is also set directly, so the entity is flagged as selected even when there is no
// selection set.
void MarkConverted(DrawingEntity* entity) {
    if (gSelection)
        gSelection->SelectEntity(entity, false, 1, true);
    entity->attributes.selected = 1;
}

void AppendConverted(DrawingEntity* entity) {
    if (gDrawing)
        gDrawing->AddEntity(entity);
}

// A new entity in the place of the one it came from: its properties, the layer rule, selected,
// recorded, drawn and appended.
void PlaceConverted(DrawingEntity* made, DrawingEntity* source) {
    // The properties are copied before the layer rule runs, so the rule has the last word on the
    // layer whatever the copying set.
    CopyEntityProperties(source, made);
    ApplyLayerRule(made, source);
    MarkConverted(made);
    made->RecordUndo(4, 0);
    made->Draw(1);
    AppendConverted(made);
}

void PlaceSegment(const Vec3& a, const Vec3& b, DrawingEntity* source) {
    auto* line = new LineEntity(a, b);
    PlaceConverted(line, source);
}

// A conversion's undo group, opened unless the user declines to lose the sources' links.
class ConversionGroup {
public:
    // An empty or null list, or a declined question, leaves the group closed: no undo step is
    // begun and the destructor ends none. Callers must test IsOpen before changing anything.
    // `confirm` is false for the spline conversions, which keep the links by moving them to the
    // new entity.
    ConversionGroup(DynArray* list, bool deleteSources, uint32_t undoText, bool confirm) {
        if (!list || list->GetCount() == 0)
            return;
        if (confirm && !ConfirmDeleteLinked(list, deleteSources))
            return;
        BeginUndo(NumberedText(undoText).Text());
        open_ = true;
    }
    ~ConversionGroup() {
        if (open_)
            EndUndo();
    }
    // A copy would end the same undo group a second time.
    ConversionGroup(const ConversionGroup&) = delete;
    ConversionGroup& operator=(const ConversionGroup&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

// `convert` places its results itself and returns whether the source may go. On false the source
// is not touched here, so an entity of an unsuitable kind in a mixed list simply stays as it is.
template <typename Convert>
void ConvertEach(DynArray* list, bool deleteSources, uint32_t undoText, Convert convert) {
    ConversionGroup group(list, deleteSources, undoText, true);
    if (!group.IsOpen())
        return;
    // The loop walks a copy because converting selects new entities and deleting deselects
    // sources; a list that follows the selection would otherwise change under the index.
    DynArray entities(*list);
    for (int i = 0; i < entities.GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(&entities, i);
        if (entity && convert(entity))
            DeleteSource(entity, deleteSources);
    }
}

// --- Lines and polylines ---

bool ExplodePolyline(DrawingEntity* polyline) {
    // Points are either independent pairs or one connected run. With five points, pairs give the
    // segments 0-1 and 2-3, while a connected run gives 0-1, 1-2, 2-3 and 3-4.
    const int32_t n = polyline->pointCount;
    const Vec3* p = polyline->points;
    if (polyline->attributes.subtype == kLineSegmentPairs) {
        // An odd last point has no partner and is left out.
        for (int32_t i = 0; i + 1 < n; i += 2)
            PlaceSegment(p[i], p[i + 1], polyline);
        return true;
    }
    // A connected line of two points is already a single segment; false keeps it from being
    // replaced by its own copy.
    if (n < 3)
        return false;
    for (int32_t i = 0; i + 1 < n; ++i)
        PlaceSegment(p[i], p[i + 1], polyline);
    return true;
}

// The segments join the points the curve is displayed with, so their number and closeness to the
// curve follow the current display: 33 display points become 32 lines.
bool ExplodeCurveDisplay(DrawingEntity* entity) {
    for (int32_t i = 0; i + 1 < entity->floatPointCount; ++i)
        PlaceSegment(FloatPoint(entity, i), FloatPoint(entity, i + 1), entity);
    return true;
}

// Builds one polyline from the display points. These are single-precision, so for a curve each is
// replaced by a point computed on the curve itself. The caller receives the new entity and has to
// place it; null means there were no points to use.
LineEntity* MakePolylineFromDisplay(DrawingEntity* entity) {
    std::vector<Vec3> points;
    const int32_t m = entity->floatPointCount;
    // Polygons are excluded from the curve treatment even when they report family 1, and keep
    // their display points as they are.
    const bool curve = entity->GetFamily() == 1 && entity->attributes.kind != kPolygonKind;
    for (int32_t i = 0; i < m; ++i) {
        Vec3 p = FloatPoint(entity, i);
        if (curve) {
            auto* c = static_cast<CurveEntity*>(entity);
            // Starts as the display point, which gives the curve calls a defined value to write
            // over.
            Vec3 exact = p;
            // The ends are taken at parameters 0 and 1 rather than by closest point, which on a
            // closed curve, where both ends coincide, could not tell one end from the other.
            if (i == 0)
                c->Evaluate(1, 0.0, &exact, nullptr);
            else if (i == m - 1)
                c->Evaluate(1, 1.0, &exact, nullptr);
            else
                c->ClosestPoint(0, p, &exact, nullptr, nullptr);
            p = exact;
        }
        points.push_back(p);
    }
    // A line without display points falls back on its own defining points.
    if (points.empty() && entity->attributes.kind == kLineKind)
        points.assign(entity->points, entity->points + entity->pointCount);
    if (points.empty())
        return nullptr;
    return new LineEntity(points.data(), int32_t(points.size()));
}

bool TextToOutlines(TextEntity* text, bool polygons);

// Mode 2 makes a single polyline out of whatever has display points. The other modes break the
// entity up according to its kind, and a kind not handled here returns false, so its source stays.
bool ConvertEntityToLines(DrawingEntity* entity, int mode) {
    if (mode == 2) {
        LineEntity* polyline = MakePolylineFromDisplay(entity);
        if (!polyline)
            return false;
        CopyEntityProperties(entity, polyline);
        MarkConverted(polyline);
        polyline->Draw(1);
        polyline->Regenerate();
        AppendConverted(polyline);
        polyline->RecordUndo(4, 0);
        return true;
    }
    const int kind = entity->attributes.kind;
    if (kind == kLineKind)
        return ExplodePolyline(entity);
    if (kind == kTextKind)
        return TextToOutlines(static_cast<TextEntity*>(entity), false);
    if (IsConvertibleCurveKind(kind))
        return ExplodeCurveDisplay(entity);
    return false;
}

// --- Texts ---

// A subtype-1 text built in its plane for the time of a conversion.
class InPlaneText {
public:
    // Only a text of the platform subtype is switched and rebuilt; for other texts both
    // constructor and destructor do nothing. The text must outlive this object, since the
    // destructor restores the subtype and rebuilds the geometry once more.
    explicit InPlaneText(TextEntity* text) : text_(text), subtype_(text->attributes.subtype) {
        if (subtype_ == kTextPlatform) {
            text_->attributes.subtype = kTextInPlane;
            text_->RegenGeometry(0, 0, 0);
        }
    }
    ~InPlaneText() {
        if (subtype_ == kTextPlatform) {
            text_->attributes.subtype = subtype_;
            text_->RegenGeometry(0, 0, 0);
        }
    }
    InPlaneText(const InPlaneText&) = delete;
    InPlaneText& operator=(const InPlaneText&) = delete;

private:
    TextEntity* text_;
    uint8_t subtype_;
};

// Compares axis by axis, not by distance: points that differ by 1e-6 on all three axes still count
// as the same.
bool SameWithin(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 && std::fabs(a.z - b.z) <= 1e-6;
}

// Unlike PlaceConverted it copies no properties from the source, apart from the layer when the
// rule asks for it. `select` is false for polygons, which are therefore left out of the selection.
void PlaceOutlineEntity(DrawingEntity* made, DrawingEntity* source, bool select) {
    ApplyLayerRule(made, source);
    if (select)
        MarkConverted(made);
    made->Draw(1);
    made->RecordUndo(4, 0);
    AppendConverted(made);
}

// Walks the glyphs and turns each contour into a polygon, a polyline (TrueType) or separate lines
// (stroke font). The text itself is changed for the duration, in font and subtype, and both are
// put back before returning, so a new early return inside must not skip the restoring at the end.
bool TextToOutlines(TextEntity* text, bool polygons) {
    const bool trueType = text->IsTrueTypeFont() != 0;
    // A font without outlines is drawn in the stroke font for the conversion; the text keeps its own
    // font afterwards.
    const uint16_t font = text->GetFont();
    if (!trueType) {
        // A new font frees the glyphs: they are built again in the stroke font.
        text->SetFont(kStrokeFontId);
        text->RegenGeometry(0, 0, 0);
    }
    bool ok = true;
    {
        // This inner block ends before the font is set back, so the subtype is restored first and
        // the last rebuild is done with the text's own font and subtype together.
        InPlaneText inPlane(text);
        for (int i = 0; i < text->data.glyphCount && ok; ++i) {
            int contours = 0;
            int counts[12] = {};
            GetGlyphContourCounts(text, i, &contours, counts);
            // The contour points are read from the application's shared scratch buffer, one
            // contour after the other. They are copied into a vector before entities are built, so
            // later use of the buffer cannot alter them.
            const Vec3* buffer = gAppState ? gAppState->scratchPoints : nullptr;
            if (!buffer)
                break;
            int start = 0;
            // The limit of 12 matches the size of `counts`; without it a glyph reporting more
            // contours would read past the array.
            for (int k = 0; k < std::min(contours, 12); ++k) {
                const int n = counts[k];
                if (n > 2) {
                    std::vector<Vec3> points(buffer + start, buffer + start + n);
                    // Only neighbouring duplicates are dropped: A, A, B, C, A becomes A, B, C, A,
                    // so a closing point equal to the first one survives. Stroke points are left
                    // alone because they are read as pairs below, and removing one would shift all
                    // the pairs after it.
                    if (trueType) {
                        std::vector<Vec3> kept;
                        for (const Vec3& p : points)
                            if (kept.empty() || !SameWithin(kept.back(), p))
                                kept.push_back(p);
                        points.swap(kept);
                    }
                    if (polygons) {
                        auto* polygon = new PolygonEntity;
                        polygon->attributes.subtype = 5;
                        polygon->SetPoints(points.data(), int32_t(points.size()));
                        polygon->Regenerate();
                        PlaceOutlineEntity(polygon, text, false);
                    } else if (trueType) {
                        auto* line = new LineEntity(points.data(), int32_t(points.size()));
                        PlaceOutlineEntity(line, text, true);
                    } else {
                        // Stroke contours hold independent segments, two points each: six points
                        // make three lines, with no line between the second and third point.
                        for (size_t j = 0; j + 1 < points.size(); j += 2)
                            PlaceOutlineEntity(new LineEntity(points[j], points[j + 1]), text, true);
                    }
                }
                // Advances for skipped contours too. With counts 5, 2 and 4 the contours start at
                // 0, 5 and 7; the second is too short to be used, but the third is found only if
                // its points are counted.
                start += n;
            }
        }
    }
    if (!trueType) {
        text->SetFont(font);
        text->RegenGeometry(0, 0, 0);
    }
    return ok;
}

// Places the single curves first and then the groups, yet returns only the number of groups.
// EntityToCurves takes that as success, so a text that yields no group keeps its source.
int TextToCurves(TextEntity* text) {
    InPlaneText inPlane(text);
    DynArray curves, groups;
    text->ToCurves(&curves, &groups);
    for (DynArray* list : {&curves, &groups})
        for (int i = 0; i < list->GetCount(); ++i)
            if (DrawingEntity* made = EntityAt(list, i))
                PlaceConverted(made, text);
    return groups.GetCount();
}

// --- Bodies ---

bool BodyToCurves(DrawingEntity* entity) {
    int16_t isoU = 0, isoV = 0;
    uint8_t style = 0;
    if (entity->attributes.kind == kSolidKind) {
        auto* solid = static_cast<SolidEntity*>(entity);
        isoU = solid->isoU;
        isoV = solid->isoV;
        style = solid->displayStyle;
    } else {
        auto* surface = static_cast<SurfaceEntity*>(entity);
        isoU = surface->isoLinesU;
        isoV = surface->isoLinesV;
        style = surface->displayStyle;
    }
    // The kernel layer hands its curves over in arrays of entity pointers held by value.
    auto placeAll = [entity](const DynArray& curves) {
        for (int i = 0; i < curves.GetCount(); ++i)
            if (DrawingEntity* made = *static_cast<DrawingEntity**>(curves.At(i)))
                PlaceConverted(made, entity);
    };
    if (isoU || isoV) {
        DynArray iso{sizeof(DrawingEntity*), 10};
        AcisMakeIsoCurves(entity, isoU, isoV, &iso);
        placeAll(iso);
    }
    // The edges, and the silhouettes seen from the current view whatever the body's display shows.
    const ViewRecord* view = gCurrentView;
    // Silhouettes depend on the viewing direction; without a current view they are taken looking
    // from (0, 0, 1) to the origin.
    const Vec3 eye = view ? view->eye : Vec3{0, 0, 1};
    const Vec3 reference = view ? view->ref : Vec3{0, 0, 0};
    DynArray edges{sizeof(DrawingEntity*), 10}, silhouettes{sizeof(DrawingEntity*), 10};
    if (!BodyEdgesAndSilhouettes(entity, 1, style >= 100 ? 2 : 1, eye, reference, &edges, &silhouettes))
        return false;
    placeAll(edges);
    placeAll(silhouettes);
    return true;
}

bool EntityToCurves(DrawingEntity* entity) {
    const int kind = entity->attributes.kind;
    if (kind == kSolidKind || kind == kSurfaceKind)
        return BodyToCurves(entity);
    if (kind == kTextKind)
        return TextToCurves(static_cast<TextEntity*>(entity)) > 0;
    return false;
}

// Places one face and counts it. The surface is not selected, and `made` must be raised here
// because MeshToSurfaces reports success from it.
void PlaceFaceSurface(SurfaceEntity* surface, DrawingEntity* mesh, int& made) {
    CopyEntityProperties(mesh, surface);
    ApplyLayerRule(surface, mesh);
    surface->RecordUndo(4, 0);
    surface->Draw(1);
    AppendConverted(surface);
    ++made;
}

// Makes one surface for each triangle or flat quadrilateral and two for a quadrilateral that is
// not flat. Facets that cannot be built are left out; the mesh counts as converted once at least
// one surface was made.
bool MeshToSurfaces(DrawingEntity* mesh) {
    int32_t* facets = nullptr;
    int32_t pointCount = 0, facetCount = 0, normalCount = 0;
    Vec3f* points = nullptr;
    Vec3f* normals = nullptr;
    GetEntityFacets(mesh, &facets, &pointCount, &facetCount, &normalCount, &points, &normals, 0);
    int made = 0;
    for (int32_t f = 0; facets && points && f < facetCount; ++f) {
        // A facet record is ten integers long, the first four being point indices, with -1 in the
        // fourth for a triangle. Facet 2 thus starts at integer 20.
        const int32_t* record = facets + 10 * f;
        const int corners = record[3] == -1 ? 3 : 4;
        bool outOfRange = false;
        for (int c = 0; c < corners; ++c)
            outOfRange = outOfRange || record[c] < 0 || record[c] >= pointCount;
        // Checked before the points are referenced, so a facet with a bad index costs only that
        // facet.
        if (outOfRange)
            continue;
        const Vec3f& p0 = points[record[0]];
        const Vec3f& p1 = points[record[1]];
        const Vec3f& p2 = points[record[2]];
        auto* surface = new SurfaceEntity;
        surface->attributes.subtype = 225;
        int16_t done = 0;
        if (corners == 3) {
            done = AcisMakeTriangleSurface(surface, p0, p1, p2);
        } else {
            const Vec3f& p3 = points[record[3]];
            const auto d = [](const Vec3f& v) { return Vec3{v.x, v.y, v.z}; };
            // The orientation value of the four corners is close to zero when they lie in one
            // plane. Otherwise the face is cut along the diagonal p0-p2 into p0, p1, p2 and p2,
            // p3, p0, which keeps the same turning direction in both halves.
            if (std::fabs(OrientationSign(d(p3), d(p0), d(p1), d(p2))) > 1e-14) {
                // Off its plane: two triangles.
                if (AcisMakeTriangleSurface(surface, p0, p1, p2))
                    PlaceFaceSurface(surface, mesh, made);
                else
                    delete surface;
                // The first triangle has been placed or deleted by now, so the second needs an
                // entity of its own; it is then placed or deleted by the common code below.
                surface = new SurfaceEntity;
                surface->attributes.subtype = 225;
                done = AcisMakeTriangleSurface(surface, p2, p3, p0);
            } else {
                done = AcisMakeQuadSurface(surface, p0, p1, p2, p3);
            }
        }
        if (done)
            PlaceFaceSurface(surface, mesh, made);
        else
            delete surface;
    }
    return made > 0;
}

// A mesh is converted facet by facet. A solid or surface is first taken apart into sheet bodies,
// one step before surface entities are made from them; if that yields nothing the source stays.
bool EntityToSurfaces(DrawingEntity* entity) {
    const int kind = entity->attributes.kind;
    if (kind == kMeshKind)
        return MeshToSurfaces(entity);
    if (kind != kSolidKind && kind != kSurfaceKind)
        return false;
    DynArray bodies;
    if (!AcisFacesToSheet(entity, &bodies) || bodies.GetCount() == 0)
        return false;
    DynArray surfaces;
    MakeSurfacesFromBodies(nullptr, &bodies, &surfaces, true);
    for (int i = 0; i < surfaces.GetCount(); ++i) {
        auto* surface = static_cast<SurfaceEntity*>(EntityAt(&surfaces, i));
        if (!surface)
            continue;
        CopyEntityProperties(entity, surface);
        ApplyLayerRule(surface, entity);
        if (kind == kSolidKind && entity->attributes.subtype == 31) {
            surface->displayStyle = 1;
            surface->Regenerate();
        }
        surface->RecordUndo(4, 0);
        MarkConverted(surface);
        surface->Draw(1);
    }
    return surfaces.GetCount() > 0;
}

// --- Meshes ---

// The Mesh Parameters dialog for the entity, shown alone in the window with its facet edges drawn; false
// when cancelled.
bool AskMeshParameters(DrawingEntity* entity, double* parameters) {
    return AskMeshParametersShowing(
        entity, [entity](DrawingEntity* shown) { return shown == entity; }, false, 50, 50, parameters);
}

// A cancelled dialog returns false before anything is recorded or changed. The undo record of the
// source is taken ahead of the faceting, which works on the source entity itself.
bool BodyToMesh(DrawingEntity* entity, bool deleteSources) {
    if (!gMeshSameSettings && !AskMeshParameters(entity, gMeshParameters))
        return false;
    entity->RecordUndo(7, 0);
    MeshEntity* mesh = nullptr;
    if (!FacetEntityWithParameters(entity, gMeshParameters) || !MakeMeshFromFacets(entity, &mesh) || !mesh)
        return false;
    CopyEntityProperties(entity, mesh);
    ApplyLayerRule(mesh, entity);
    mesh->RecordUndo(4, 0);
    mesh->Draw(1);
    AppendConverted(mesh);
    if (!deleteSources && entity->attributes.kind == kSolidKind) {
        // The solid stays: it shows its own facets again.
        auto* solid = static_cast<SolidEntity*>(entity);
        solid->facetMode = 1;
        solid->Facet();
    }
    return true;
}

// A mesh is split into its faces, since it already is a mesh; solids and surfaces are faceted.
// `deleteSources` is passed on only so that BodyToMesh knows whether the solid will remain
// visible.
bool EntityToMesh(DrawingEntity* entity, bool deleteSources) {
    const int kind = entity->attributes.kind;
    if (kind == kMeshKind)
        return SplitMeshIntoFaces(entity) != 0;
    if (kind == kSolidKind || kind == kSurfaceKind)
        return BodyToMesh(entity, deleteSources);
    return false;
}

// --- Solids ---

bool EntityToSolids(DrawingEntity* entity) {
    const int kind = entity->attributes.kind;
    if (kind == kMeshKind) {
        auto* solid = new SolidEntity;
        solid->attributes.subtype = 16;
        // The new solid is not yet in the drawing or the undo list, so on failure it can simply be
        // deleted.
        if (!AcisMeshToBody(entity, solid, 0)) {
            delete solid;
            return false;
        }
        entity->Display(0);
        solid->RecordUndo(4, 0);
        ApplyLayerRule(solid, entity);
        solid->Draw(1);
        AppendConverted(solid);
        return true;
    }
    if (kind != kSolidKind)
        return false;
    DynArray lumps;
    if (!AcisSeparateLumps(entity, &lumps))
        return false;
    // One lump means there is nothing to separate: the user is told, and false keeps the solid.
    if (lumps.GetCount() <= 1) {
        ShowMessageBox(1, NumberedText(StringNo(2943)), NumberedText(StringNo(2938)));
        return false;
    }
    for (int i = 0; i < lumps.GetCount(); ++i) {
        // Here At yields the body pointer itself, unlike the pointer-sized arrays in BodyToCurves
        // whose slots must be dereferenced.
        auto* body = static_cast<ENTITY*>(lumps.At(i));
        auto* solid = new SolidEntity;
        solid->attributes.subtype = 16;
        AcisAttachBody(solid, body, 1);
        ApplyLayerRule(solid, entity);
        solid->Regenerate();
        solid->RecordUndo(4, 0);
        solid->Draw(1);
        AppendConverted(solid);
    }
    return true;
}

// --- Dimensions and symbols ---

bool ExplodeDimension(DrawingEntity* entity) {
    if (entity->attributes.kind != kDimensionKind)
        return false;
    DynArray parts;
    static_cast<DimensionEntity*>(entity)->Explode(parts);
    for (int i = 0; i < parts.GetCount(); ++i) {
        DrawingEntity* part = EntityAt(&parts, i);
        if (!part)
            continue;
        // The parts are released from their owner before they are selected and added, so that they
        // stand as entities of their own.
        part->attributes.ownerState = kOwnerFree;
        MarkConverted(part);
        part->Regenerate();
        part->Draw(1);
        AppendConverted(part);
        part->RecordUndo(4, 0);
    }
    return true;
}

// Places a transformed copy of each member of the symbol's definition. The definition and its
// members are only read, so other instances of the symbol are unaffected.
bool ExplodeSymbol(DrawingEntity* entity) {
    SymbolInstanceEntity* definition = GetSymbolDefinition(entity);
    if (!definition)
        return false;
    auto* instance = static_cast<SymbolInstanceEntity*>(entity);
    const double scale = instance->scale.x;
    DrawingEntity* member = nullptr;
    // `n` counts the links of type 23 from 1 until none is found. An erased member is skipped but
    // still counted, so the ones after it are reached.
    for (int n = 1; FindLinkedFrom(definition->links, 23, n, &member); ++n) {
        if (!member || member->IsErased())
            continue;
        DrawingEntity* copy = member->Duplicate(&instance->placement);
        if (!copy)
            continue;
        // Text heights and dimension sizes are scaled explicitly after the duplication, using the
        // x scale for both: a text 2.5 high in an instance of scale 2 becomes 5 high. Other kinds
        // take the placement alone.
        if (scale != 1.0 && copy->attributes.kind == kTextKind) {
            auto* text = static_cast<TextEntity*>(copy);
            text->SetHeight(text->GetHeight(nullptr, false) * scale, false);
            text->Regenerate();
        } else if (scale != 1.0 && copy->attributes.kind == kDimensionKind) {
            static_cast<DimensionEntity*>(copy)->ScaleSizes(scale, true, true);
            copy->Regenerate();
        }
        AppendConverted(copy);
        // Members go to the work layer regardless of gChangeTypeOnWorkLayer.
        copy->SetLayer(ChangeWorkLayer());
        copy->attributes.ownerState = kOwnerFree;
        copy->RecordUndo(4, 0);
    }
    return true;
}

// --- Splines ---

// The conversion's result replaces the source when sources are deleted: the links follow it.
void ReplaceSource(DrawingEntity* source, DrawingEntity* made, bool deleteSources, bool recordCreation) {
    if (deleteSources) {
        source->RecordUndo(6, 1);
        if (recordCreation)
            made->RecordUndo(4, 0);
        if (gUndoList)
            gUndoList->RecordPair(source, made);
        ReplaceLinkTarget(source, made);
        source->Display(0);
        if (gSelection)
            gSelection->DeselectEntity(source, 1, true, true);
    } else if (recordCreation) {
        made->RecordUndo(4, 0);
    }
}

// Returns a new spline that is not yet placed, or null when the entity cannot be converted, in
// which case the callers leave it untouched. `mode` matters only for curves: 1 simplifies the
// curve, other values convert it through its NURBS data. Lines get a spline through their points
// in either case.
DrawingEntity* SplineOf(DrawingEntity* entity, int mode) {
    const int kind = entity->attributes.kind;
    if (kind == kLineKind) {
        BSplineEntity* spline = nullptr;
        if (MakeBSplineThroughPoints(entity->points, entity->pointCount, 1, &spline))
            return spline;
        return nullptr;
    }
    if (!IsConvertibleCurveKind(kind))
        return nullptr;
    auto* curve = static_cast<CurveEntity*>(entity);
    if (mode == 1) {
        CurveEntity* simple = nullptr;
        return SimplifyCurve(curve, &simple, 1) ? simple : nullptr;
    }
    NurbDataClass data;
    if (!AcisEdgeToNurbData(entity, &data, 1))
        return nullptr;
    auto* nurb = new ACurveEntity(data);
    // A curve that produces no geometry is discarded rather than put in the drawing.
    if (nurb->Regenerate() <= 0) {
        delete nurb;
        return nullptr;
    }
    return nurb;
}

} // namespace

// Returns 1 without asking when nothing will be deleted or no entity has a link in either
// direction. The search stops at the first link found, so there is one question for the whole
// list, and 0 means the user declined.
int16_t ConfirmDeleteLinked(DynArray* list, bool deleteSources) {
    if (!deleteSources || !list)
        return 1;
    bool linked = false;
    for (int i = 0; i < list->GetCount() && !linked; ++i) {
        DrawingEntity* entity = EntityAt(list, i);
        DrawingEntity* other = nullptr;
        linked = entity && (FindLinkedFrom(entity->links, 255, 1, &other) ||
                            FindLinkedTo(entity->links, 255, 1, &other));
    }
    if (!linked)
        return 1;
    String text = NumberedText(StringNo(2940));
    text += u"\n";
    text += NumberedText(StringNo(2941));
    text += u"\n\n";
    text += NumberedText(StringNo(2942));
    return ShowMessageBox(2, text, NumberedText(StringNo(2938))) ? 1 : 0;
}

// The entity object is not freed: it is unlinked, hidden, deselected and its deletion recorded for
// undo. Does nothing when sources are kept, so converters need not test the option.
void DeleteSource(DrawingEntity* entity, bool deleteSources) {
    if (!deleteSources)
        return;
    if (entity->links)
        DetachAllLinks(entity, true, false);
    entity->Display(0);
    if (gSelection)
        gSelection->DeselectEntity(entity, 1, true, true);
    entity->RecordUndo(6, 1);
}

void ConvertToLines(DynArray* list, bool deleteSources, int mode) {
    ConvertEach(list, deleteSources, StringNo(2927),
                [mode](DrawingEntity* entity) { return ConvertEntityToLines(entity, mode); });
}

// No question about links is asked, since ReplaceSource carries them over to the spline.
void ConvertToSplines(DynArray* list, bool deleteSources, int mode) {
    ConversionGroup group(list, deleteSources, StringNo(2928), false);
    if (!group.IsOpen())
        return;
    DynArray entities(*list);
    for (int i = 0; i < entities.GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(&entities, i);
        DrawingEntity* made = entity ? SplineOf(entity, mode) : nullptr;
        if (!made)
            continue;
        ReplaceSource(entity, made, deleteSources, true);
        CopyEntityProperties(entity, made);
        ApplyLayerRule(made, entity);
        // The spline takes the source's place in the selection; when the source stays, the
        // selection is left as it was.
        if (deleteSources)
            MarkConverted(made);
        made->Draw(1);
        AppendConverted(made);
    }
}

void ConvertToFittedBSplines(DynArray* list, bool deleteSources) {
    ConversionGroup group(list, deleteSources, StringNo(2930), false);
    if (!group.IsOpen())
        return;
    DynArray entities(*list);
    for (int i = 0; i < entities.GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(&entities, i);
        // The family test guards the cast to CurveEntity below; entities of other families are
        // passed over.
        if (!entity || entity->GetFamily() != 1)
            continue;
        BSplineEntity* fitted = nullptr;
        if (!FitBSplineToCurve(static_cast<CurveEntity*>(entity), &fitted, 0.005) || !fitted)
            continue;
        PlaceConverted(fitted, entity);
        // Placing recorded the creation already: the replacement records only the deletion and the pair.
        ReplaceSource(entity, fitted, deleteSources, false);
    }
}

void ConvertToCurves(DynArray* list, bool deleteSources) {
    ConvertEach(list, deleteSources, StringNo(2929), EntityToCurves);
}

void ConvertToSurfaces(DynArray* list, bool deleteSources) {
    ConvertEach(list, deleteSources, StringNo(2931), EntityToSurfaces);
}

void ConvertToMeshes(DynArray* list, bool deleteSources) {
    gMeshSameSettings = 0;
    bool asked = false;
    const int count = list ? list->GetCount() : 0;
    // The question whether to reuse the settings comes once, after the first success, and only for
    // a list of several entities. With three solids the dialog opens for the first; on yes the
    // other two use the same parameters, on no each opens the dialog again.
    ConvertEach(list, deleteSources, StringNo(2932), [&](DrawingEntity* entity) {
        const bool done = EntityToMesh(entity, deleteSources);
        if (done && !asked && count > 1) {
            asked = true;
            gMeshSameSettings = ShowMessageBox(2, NumberedText(StringNo(2937)), NumberedText(StringNo(2938)));
        }
        return done;
    });
}

void ConvertToSolids(DynArray* list, bool deleteSources) {
    ConvertEach(list, deleteSources, StringNo(2933), EntityToSolids);
}

void ConvertTextToPolygons(DynArray* list, bool deleteSources) {
    // Entities that are not texts return false and so survive even when sources are to be deleted.
    ConvertEach(list, deleteSources, StringNo(2934), [](DrawingEntity* entity) {
        return entity->attributes.kind == kTextKind && TextToOutlines(static_cast<TextEntity*>(entity), true);
    });
}

void ExplodeDimensions(DynArray* list, bool deleteSources) {
    ConvertEach(list, deleteSources, StringNo(2927), ExplodeDimension);
}

void ExplodeSymbols(DynArray* list, bool deleteSources) {
    ConvertEach(list, deleteSources, StringNo(2935), ExplodeSymbol);
}

// Makes a separate mesh for each face, with its own copy of the corner points. Returns 0, leaving
// the mesh untouched, when there is only one face and so nothing to split. Deleting the source is
// left to the caller.
int16_t SplitMeshIntoFaces(DrawingEntity* entity) {
    if (!entity || entity->attributes.kind != kMeshKind)
        return 0;
    auto* mesh = static_cast<MeshEntity*>(entity);
    if (mesh->facetCount <= 1 && mesh->meshPointCount > 0)
        return 0;
    for (int32_t f = 0; f < mesh->facetCount; ++f) {
        const int32_t* record = mesh->facets + 10 * f;
        const int corners = record[3] == -1 ? 3 : 4;
        // Room for four corners of three coordinates; corner 2 occupies places 6 to 8.
        double xyz[12];
        bool inRange = true;
        for (int c = 0; c < corners; ++c) {
            const int32_t index = record[c];
            inRange = inRange && index >= 0 && index < mesh->meshPointCount;
            if (!inRange)
                break;
            xyz[3 * c] = mesh->meshPoints[index].x;
            xyz[3 * c + 1] = mesh->meshPoints[index].y;
            xyz[3 * c + 2] = mesh->meshPoints[index].z;
        }
        if (!inRange)
            continue;
        auto* piece = new MeshEntity(xyz, corners, Vec3{0, 0, 1});
        // Integers 4 to 7 of the record are the normal indices of the corners, -1 meaning none.
        // The loop stops at the first missing or out-of-range one, leaving `n` below `corners`.
        if (mesh->normals && record[4] != -1) {
            double normals[12];
            int n = 0;
            for (; n < corners && record[4 + n] != -1; ++n) {
                const int32_t index = record[4 + n];
                if (index < 0 || index >= mesh->normalCount)
                    break;
                normals[3 * n] = mesh->normals[index].x;
                normals[3 * n + 1] = mesh->normals[index].y;
                normals[3 * n + 2] = mesh->normals[index].z;
            }
            // The one-face mesh's normals are indexed by corner: a partial set would leave some unset.
            if (n == corners)
                piece->SetNormals(normals, n);
        }
        piece->reversed = mesh->reversed;
        CopyEntityProperties(mesh, piece);
        ApplyLayerRule(piece, mesh);
        piece->RecordUndo(4, 0);
        AppendConverted(piece);
    }
    mesh->Display(0);
    return 1;
}
