// The surface entity: construction, ownership, names, colour, orientation, extents and the parameter
// records; the record, the regeneration and the undo snapshot live in their own files.
#include "Solids/SurfaceEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyCurves.h"
#include "AcisGEI/AcisReports.h"
#include "Foundation/StringTable.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/TransformedCopy.h"
#include "Solids/BodyDisplay.h"
#include "Solids/FaceList.h"
#include "Solids/SurfacePointGrid.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <string>

namespace {

// The name text of a subtype; 0 for "???" and for subtypes without a name of their own.
uint32_t SurfaceTypeNameNumber(const SurfaceEntity& surface, bool& unknown) {
    unknown = false;
    DrawingEntity* guide = nullptr;
    // The guide is looked up for each subtype, but only 13 and 14 use the answer: 13 with a link
    // of kind 108 gets text 1517, without one 1516.
    const bool guided = FindLinkedFrom(surface.links, 108, 1, &guide) != 0;
    switch (surface.attributes.subtype) {
    case 10:
        return StringNo(3864);
    case 11:
        return StringNo(4707);
    case 12:
        return StringNo(3865);
    case 13:
        return guided ? StringNo(1517) : StringNo(1516);
    case 14:
        return guided ? StringNo(5654) : StringNo(3860);
    case 15:
        return StringNo(3892);
    case 16:
        return StringNo(3895);
    case 17:
        return StringNo(3893);
    case 20:
        return StringNo(3867);
    case 21:
        return StringNo(3869);
    case 23:
        return StringNo(3870);
    case 24:
        return StringNo(3873);
    case 25:
        return StringNo(3887);
    case 26:
        return StringNo(3894);
    case 27:
        return StringNo(3886);
    case 28:
        return StringNo(3871);
    case 29:
        return StringNo(3874);
    case 30:
        return StringNo(3888);
    case 31:
        return StringNo(3872);
    case 32:
        return StringNo(3868);
    case 33:
        return StringNo(3875);
    case 34:
        return StringNo(3876);
    case 35:
        return StringNo(3877);
    case 36:
        return StringNo(3878);
    case 50:
        return StringNo(3879);
    case 51:
        return StringNo(3880);
    case 52:
        return StringNo(3881);
    case 53:
        return StringNo(3882);
    case 55:
        return StringNo(3883);
    case 56:
        return StringNo(3891);
    case 57:
        return StringNo(3859);
    case 58:
        return StringNo(3863);
    case 59:
        return StringNo(3890);
    case 60:
        return StringNo(4380);
    case 62:
        return StringNo(3889);
    case 63:
    case 64:
        return StringNo(4384);
    case 65:
        return StringNo(4458);
    case 66:
        return StringNo(38);
    case 68:
        return StringNo(5893);
    case 70:
        return StringNo(3821);
    case 71:
        return StringNo(5215);
    case 74:
        return StringNo(3822);
    case 75:
        return StringNo(3823);
    case 223:
        return StringNo(3858);
    case 225:
        return StringNo(3884);
    case 227:
        return StringNo(3885);
    case 250:
        return StringNo(3862);
    case 251:
        return StringNo(3861);
    case 54:
    case 61:
    case 69:
    case 72:
    case 73:
    case 76:
    case 224:
    case 226:
        unknown = true;
        return 0;
    default:
        return 0;
    }
}

// The array slots hold entity pointers, so At gives the address of a pointer; a null slot is
// passed over.
void SetCurveColours(DynArray& curves, const RgbColor& color) {
    for (int i = 0; i < curves.GetCount(); ++i)
        if (auto* curve = *static_cast<DrawingEntity**>(curves.At(i)))
            curve->SetColor(color);
}

// Only ever grows the box, so the caller must have started it off. fmin and fmax return the other
// argument when one is NaN, so a NaN coordinate leaves that side as it was.
void WidenBox(Vec3& minimum, Vec3& maximum, double x, double y, double z) {
    minimum.Set(std::fmin(minimum.x, x), std::fmin(minimum.y, y), std::fmin(minimum.z, z));
    maximum.Set(std::fmax(maximum.x, x), std::fmax(maximum.y, y), std::fmax(maximum.z, z));
}

} // namespace

// --- Construction and ownership ---

SurfaceEntity::SurfaceEntity() {
    InitBodyEntityDefaults(*this, kSurfaceKind, xAxis, yAxis, displayStyle, isoLinesU, isoLinesV);
    faceList = new FaceListClass;
}

SurfaceEntity::~SurfaceEntity() {
    // The display curves and the body go while the face list, parameter records and control grid
    // still exist, because AcisDeleteBody is handed the whole entity and not just its body.
    ClearDisplayCurves();
    FreeFlatFacets();
    AcisDeleteBody(this);
    delete faceList;
    faceList = nullptr;
    delete paramTables;
    if (controlGrid) {
        controlGrid->Free();
        delete controlGrid;
    }
}

// Drops the caches made for drawing but leaves the face list alone. BeginFace calls this before
// each new face, so that no cache of the old facets stays beside the new ones.
void SurfaceEntity::FreeFlatFacets() {
    FreeDisplayCaches(vertexCache, analysisArrays);
    legacyFacetWord = 0;
}

// With the edge and silhouette lists both empty, the next EnsureCurveLists builds the curves
// again, unless a preview holds them.
void SurfaceEntity::ClearDisplayCurves() {
    DeleteDisplayCurves(edgeCurves);
    DeleteDisplayCurves(silhouetteCurves);
    DeleteDisplayCurves(isoCurves);
}

// --- Entity operations ---

void SurfaceEntity::SetResolutionLevel(int level) {
    // The base class takes the level first, so that the curves rebuilt below are made at the new
    // one. Mode 1 rebuilds all the lists; the silhouette refresh, mode 1000, would keep existing
    // edges. The facets are not remade here: facetMode 1 makes the next Facet do it.
    DrawingEntity::SetResolutionLevel(level);
    facetMode = 1;
    RegenGeometry(1, 0, 0);
    FreeFacets();
}

void SurfaceEntity::UpdateExtents(int flags) {
    // EnsureDisplayData calls UpdateExtents(17) itself. That inner call does not come back here,
    // because RegenGeometry has marked the display as built by then.
    if (displayState == kSurfaceDisplayNotBuilt && bodyState != kSurfaceBodyLost)
        EnsureDisplayData();
    for (DynArray* curves : {&edgeCurves, &silhouetteCurves, &isoCurves})
        for (int i = 0; i < curves->GetCount(); ++i)
            if (auto* curve = *static_cast<DrawingEntity**>(curves->At(i)))
                curve->UpdateExtents(flags);
    DrawingEntity::UpdateExtents(flags);
}

// Widens the caller's box by the entity's points, the facets and the display curves, without
// resetting it, so boxes of several entities can be gathered in one pass.
void SurfaceEntity::AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) {
    if (displayState == kSurfaceDisplayNotBuilt && bodyState != kSurfaceBodyLost)
        EnsureDisplayData();
    for (int32_t i = 0; points && i < pointCount; ++i)
        WidenBox(minimum, maximum, points[i].x, points[i].y, points[i].z);
    ExtendFaceListBox(faceList, minimum, maximum);
    bool any = false;
    for (DynArray* curves : {&edgeCurves, &silhouetteCurves, &isoCurves})
        for (int i = 0; i < curves->GetCount(); ++i)
            if (auto* curve = *static_cast<DrawingEntity**>(curves->At(i))) {
                curve->AccumulateExtents(mode, minimum, maximum);
                any = true;
            }
    // The body's own box is only asked for when no list held a curve, even if points or facets
    // have already widened the box.
    if (!any && body)
        AcisGetEntityBox(this, 1, minimum, maximum);
}

int16_t SurfaceEntity::CopyFrom(DrawingEntity* source) {
    AcisCopyEntityTo(source, this, 0);
    return 1;
}

String& SurfaceEntity::GetDefaultName(String& out, bool withId) {
    bool unknown = false;
    if (attributes.subtype == kSurfaceCopySubtype) {
        out = String();
        DescribeCopyTransform(this, out);
    } else if (const uint32_t number = SurfaceTypeNameNumber(*this, unknown)) {
        out = StringRef(number).GetString();
    } else if (unknown) {
        out = String();
        out.AppendNarrow("???");
    } else {
        out = StringRef(3609).GetString();
        out.AppendNarrow((" " + std::to_string(int(attributes.subtype))).c_str());
    }
    if (withId)
        out.AppendNarrow(("_" + std::to_string(attributes.entityId)).c_str());
    return out;
}

int16_t SurfaceEntity::DetachLinks(bool withUndo, bool resetMade) {
    const int16_t result = DrawingEntity::DetachLinks(withUndo, resetMade);
    // Recorded before the subtype is overwritten, so that the undo record is taken while the
    // surface still has its old one.
    if (withUndo)
        RecordUndo(6, 10);
    // The body stays: only the construction behind it is gone.
    attributes.subtype = kSurfacePlain;
    return result;
}

int16_t SurfaceEntity::SetColor(const RgbColor& color) {
    const int16_t result = DrawingEntity::SetColor(color);
    // The display curves are entities with colours of their own, so changing the surface alone
    // would leave them drawn in the old colour.
    for (DynArray* curves : {&edgeCurves, &silhouetteCurves, &isoCurves})
        SetCurveColours(*curves, color);
    return result;
}

// Flag, body and facets are turned together so that they agree on the side the surface faces; a
// second call turns them back. The face list is reversed in place and facetMode stays as it is, so
// no new faceting is asked for, but the drawing caches made from the old facets must go.
void SurfaceEntity::Reverse() {
    reversed = reversed ? 0 : 1;
    if (body)
        AcisReverseCurve(this);
    ReverseEntityFacets(this);
    FreeFlatFacets();
}

// --- Parameters ---

SolidParamTable* SurfaceEntity::FindParameterRecord(int32_t index) {
    // The array is only made by the first SetParameter, so null means that no parameter was ever
    // set. The search is linear and returns the record in place: writing through the pointer
    // changes the stored one.
    if (!paramTables)
        return nullptr;
    for (int i = 0; i < paramTables->GetCount(); ++i) {
        auto* record = static_cast<SolidParamTable*>(paramTables->At(i));
        if (record->key == index)
            return record;
    }
    return nullptr;
}

void SurfaceEntity::SetParameter(int type, int32_t index, double value, const int32_t* bodyWord,
                                 const int32_t* idWord) {
    // One record gathers all the values of an index: a second call with the same index and another
    // type adds to the record the first call made.
    SolidParamTable* record = FindParameterRecord(index);
    if (!record) {
        SolidParamTable made;
        made.Init();
        made.Set(9, index);
        if (!paramTables)
            paramTables = new DynArray(sizeof(SolidParamTable), 10);
        paramTables->Append(&made);
        // Append stored a copy of the local record, so the stored one is fetched again; setting
        // the value on the local would lose it.
        record = static_cast<SolidParamTable*>(paramTables->At(paramTables->GetCount() - 1));
    }
    record->Set(type, value);
    // The (body, id) pair of a face or edge of another body: integers 5 and 6.
    if (bodyWord)
        record->integers[0] = *bodyWord;
    // Each word is taken by itself, and a null pointer leaves the integer the record already has.
    if (idWord)
        record->integers[1] = *idWord;
}

// --- Display style of solids and surfaces ---

namespace {

// The display style byte of a solid or surface; null for other kinds.
const uint8_t* DisplayStyleByte(const DrawingEntity* entity) {
    // A null entity fails both casts and so ends as null, like an entity of another kind.
    if (const auto* solid = dynamic_cast<const SolidEntity*>(entity))
        return &solid->displayStyle;
    if (const auto* surface = dynamic_cast<const SurfaceEntity*>(entity))
        return &surface->displayStyle;
    return nullptr;
}

} // namespace

// A stored value of 100 or more is a style with an override mark: 102 and 2 both give 2, and only
// 102 counts as an override. An entity without a style byte gives 0, the same as a stored 0 or
// 100.
uint8_t SolidEntity::GetDisplayStyle(const DrawingEntity* entity) {
    const uint8_t* style = DisplayStyleByte(entity);
    if (!style)
        return 0;
    return *style >= 100 ? uint8_t(*style - 100) : *style;
}

bool SolidEntity::HasDisplayStyleOverride(const DrawingEntity* entity) {
    const uint8_t* style = DisplayStyleByte(entity);
    return style && *style >= 100;
}

// --- Services ---

SurfaceEntity* NewConstructionSurface(int16_t subtype) {
    // The new surface is not added to the drawing here, so it belongs to the caller; null means
    // there was no memory.
    auto* surface = new (std::nothrow) SurfaceEntity;
    if (!surface)
        return nullptr;
    // The subtype is kept in one byte, so it must lie between 0 and 255; 256 would become 0.
    surface->attributes.subtype = uint8_t(subtype);
    switch (subtype) {
    case 15:
    case 16:
    case 17:
    case 26:
    case 65:
        surface->paramValues[6] = 0.001;
        break;
    default:
        break;
    }
    return surface;
}

// Copies the raw style byte, override mark included. The reversed flag is copied as a plain value:
// unlike Reverse, this does not turn the body or facets, and nothing is regenerated, so the caller
// must do that for the settings to show.
void CopySurfaceDisplaySettings(const SurfaceEntity* from, SurfaceEntity* to) {
    if (!from || !to)
        return;
    to->displayStyle = from->displayStyle;
    to->attributes.resolutionLevel = from->attributes.resolutionLevel;
    to->attributes.lineAttributes = from->attributes.lineAttributes;
    to->attributes.displayed = from->attributes.displayed;
    to->reversed = from->reversed;
    to->isoLinesU = from->isoLinesU;
    to->isoLinesV = from->isoLinesV;
}

// A null list counts as success with nothing to do. When memory runs out the result is 0, but the
// surfaces already made stay in the drawing and in out. With add false, out is the caller's only
// way to reach them.
int16_t MakeSurfacesFromBodies(SurfaceEntity* templateSurface, DynArray* bodies, DynArray* out, bool add) {
    if (!bodies)
        return 1;
    for (int i = 0; i < bodies->GetCount(); ++i) {
        auto* surface = new (std::nothrow) SurfaceEntity;
        if (!surface)
            return 0;
        surface->attributes.subtype = kSurfacePlain;
        surface->bodyIndex = i;
        AcisSetEntity(surface, static_cast<ENTITY*>(bodies->At(i)));
        // Copied before Regenerate, so that the surface is built with the template's settings;
        // without a template it keeps its constructor's defaults.
        CopySurfaceDisplaySettings(templateSurface, surface);
        if (add && gDrawing)
            gDrawing->AddEntity(surface);
        surface->Regenerate();
        if (out)
            out->Append(surface);
    }
    return 1;
}

// A missing list, or a face without points, leaves the box unchanged.
void ExtendFaceListBox(const FaceListClass* faceList, Vec3& minimum, Vec3& maximum) {
    if (!faceList)
        return;
    for (int f = 0; f < faceList->GetFaceCount(); ++f) {
        const Vec3f* facePoints = faceList->GetFacePoints(f);
        for (int i = 0; facePoints && i < faceList->GetPointCount(f); ++i)
            WidenBox(minimum, maximum, facePoints[i].x, facePoints[i].y, facePoints[i].z);
    }
}

// The steps are uneven: file versions up to 2 give 1, 3 to 5 give 2, 6 and 7 give 3, 8 alone gives
// 4, and 9 or later gives 5. Each test relies on the ones before it having failed, so their order
// matters.
int16_t SurfaceRecordVersionForFile(int fileVersion) {
    if (fileVersion <= 2)
        return 1;
    if (fileVersion <= 5)
        return 2;
    if (fileVersion <= 7)
        return 3;
    if (fileVersion == 8)
        return 4;
    return 5;
}
