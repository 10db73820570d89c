// The kernel translator frame: translation runs, drawing entities from the kernel entities a reader gives,
// and the drawing's kernel entities for a writer.
#include "Files/KernelTranslator.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisHeal.h"
#include "Curves/ACurveEntity.h"
#include "Curves/CurveServices.h"
#include "Curves/LineEntity.h"
#include "Dialogs/EdgePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/DimensionEntity.h"
#include "Drafting/HatchEntity.h"
#include "Drafting/PolygonEntity.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/DynArray.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/Utf8Text.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/RgbColor.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFiles.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"
#include "Kernel/FaceOps.h"
#include "Kernel/Separate.h"
#include "Kernel/Translators.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

ProgressDialog* gTranslatorProgress = nullptr;
TranslatorAbortFn gTranslatorAbort = nullptr;
uint16_t gImportLayer = 0;

namespace {

constexpr int32_t kEscapeKeyCode = 27;
constexpr int kKindKernelCurve = 16;
constexpr int kFamilyCurve = 1;
constexpr int kFamilySolid = 4;
constexpr int kFamilyPolygon = 7;
constexpr int kFamilyPoint = 8;
constexpr int kFamilySurface = 15;
constexpr int kFamilyGroup = 22;
constexpr int kFamilyDimension = 33;
constexpr int kFamilyHatch = 37;
constexpr size_t kNameBytes = 1024;

// Numbered texts.
constexpr uint32_t kTextWriting = 801;
constexpr uint32_t kTextConverting = 822;
constexpr uint32_t kTextFirstKindName = 823; // wires, lumps, shells, loops, coedges
constexpr uint32_t kTextLeftOut = 829;
constexpr uint32_t kTextImportCaption = 2694;
constexpr uint32_t kTextLayer = 2807;
constexpr uint32_t kTextReading = 3763;
constexpr uint32_t kTextNothingToConvert = 5251;

// The kinds the drawing cannot hold, in the order of their texts.
const int kUnheldKinds[5] = {WIRE_TYPE, LUMP_TYPE, SHELL_TYPE, LOOP_TYPE, COEDGE_TYPE};

String TranslatorText(uint32_t number) {
    return StringRef(number).GetString();
}

// What the current imported kernel entity says of itself.
struct ImportAttributes {
    String name;
    String layerName;
    bool coloured = false;
    RgbColor colour{0, 0, 0};
};

// The name attribute is UTF-8, as the writers put it; a foreign file's text that is not is taken byte by
// byte.
String TextOfName(const char* bytes) {
    String text;
    try {
        text.FromUtf8(bytes);
    } catch (const StrException&) {
        text.AssignNarrow(bytes);
    }
    return text;
}

ImportAttributes ReadImportAttributes(ENTITY* entity) {
    ImportAttributes read;
    rgb_color colour;
    logical found = 0;
    if (api_rh_get_entity_rgb(entity, colour, 1, found).ok() && found) {
        read.coloured = true;
        // Rounded, not cut: a file's colour numbers are seldom exact, and a colour cut would come back
        // one less from every round trip.
        auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        read.colour = RgbColor{byte(colour.red()), byte(colour.green()), byte(colour.blue())};
    }
    ATTRIB_GEN_NAME* name = nullptr;
    if (api_find_named_attribute(entity, kXacisNameAttrib, name).ok() && name && !name->is_integer())
        read.name = TextOfName(static_cast<ATTRIB_GEN_STRING*>(name)->value());
    ATTRIB_GEN_NAME* layer = nullptr;
    if (api_find_named_attribute(entity, kXacisLayerAttrib, layer).ok() && layer && layer->is_integer()) {
        const int number = std::max(0, static_cast<ATTRIB_GEN_INTEGER*>(layer)->value());
        read.layerName.Format(u"%s %d", TranslatorText(kTextLayer), number);
    }
    // Once read they are the drawing entity's: the body carries no exchange data of its own.
    api_remove_generic_named_attribute(entity, kXacisNameAttrib);
    api_remove_generic_named_attribute(entity, kXacisLayerAttrib);
    return read;
}

void ApplyImportAttributes(DrawingEntity* entity, const ImportAttributes& read, bool toTarget) {
    // Without a colour of its own in the file an entity keeps the drawing's current colour: black would
    // be lost on a dark background.
    if (read.coloured)
        entity->SetColor(read.colour);
    if (!read.name.IsEmpty())
        entity->SetName(read.name);
    if (toTarget || !gLayers)
        return;
    uint16_t layer = kNoLayer;
    if (!read.layerName.IsEmpty()) {
        layer = gLayers->FindLayerByNameAny(read.layerName, true, gImportLayer);
        if (layer == kNoLayer)
            layer = gLayers->CreateLayer(&read.layerName, gImportLayer, false);
    }
    if (layer == kNoLayer && gImportLayer != 0)
        layer = gImportLayer;
    if (layer != kNoLayer)
        entity->SetLayer(layer);
}

// Where the conversion puts what it makes.
struct ImportSink {
    DynArray* target = nullptr;
    int made = 0;

    void Take(DrawingEntity* entity, const ImportAttributes& read) {
        ApplyImportAttributes(entity, read, target != nullptr);
        if (target)
            target->Append(entity);
        else if (gDrawing)
            gDrawing->AddEntity(entity);
        ++made;
    }
};

int CurveResolution() {
    return gPrefsManager && gPrefsManager->edgeGroup ? gPrefsManager->edgeGroup->GetResolution(kFamilyCurve)
                                                     : 2;
}

// A kernel NURB curve that is a line or an arc within 0.001 becomes that line or arc.
DrawingEntity* SimplifiedCurve(DrawingEntity* curve) {
    if (!curve || curve->Kind() != kKindKernelCurve)
        return curve;
    DrawingEntity* simple = SimplifyCurveToLineOrArc(static_cast<CurveEntity*>(curve), 0.001);
    if (!simple)
        return curve;
    curve->DeleteThis(1);
    return simple;
}

SPAtransf PlacementOfOwner(ENTITY* part) {
    ENTITY* owner = get_owner(part);
    if (is_BODY(owner))
        if (TRANSFORM* placement = static_cast<BODY*>(owner)->transform())
            return placement->transform();
    return SPAtransf();
}

// Each import answers whether a drawing entity took the kernel entity itself.
bool ImportKernelPoint(ENTITY* entity, const ImportAttributes& read, ImportSink& sink) {
    SPAposition at;
    if (entity->identity(1) == APOINT_TYPE) {
        at = static_cast<APOINT*>(entity)->coords();
    } else {
        APOINT* point = static_cast<VERTEX*>(entity)->geometry();
        if (!point)
            return false;
        at = point->coords() * PlacementOfOwner(entity);
    }
    Vec3 position;
    AcisPointFromPosition(position, at);
    DrawingEntity* made = nullptr;
    int32_t status = 0;
    MakePointEntity(&status, position, &made);
    if (status == 0 && made)
        sink.Take(made, read);
    return false;
}

bool ImportKernelEdge(EDGE* edge, const ImportAttributes& read, ImportSink& sink) {
    CurveEntity* curve = nullptr;
    if (AcisEdgeToCurveEntity(edge, PlacementOfOwner(edge), 6, CurveResolution(), &curve) && curve)
        sink.Take(SimplifiedCurve(curve), read);
    return false;
}

bool ImportKernelFace(FACE* face, const ImportAttributes& read, ImportSink& sink) {
    BODY* body = nullptr;
    if (!api_mk_by_faces(nullptr, 1, &face, body).ok() || !body)
        return false;
    api_body_to_2d(body);
    auto* surface = new SurfaceEntity;
    AcisAttachBody(surface, body, 0);
    surface->attributes.subtype = 225;
    surface->Regenerate();
    sink.Take(surface, read);
    // The face was used up by the sheet made of it.
    return true;
}

bool ImportKernelBody(BODY* body, const ImportAttributes& read, ImportSink& sink) {
    SolidEntity* solid = nullptr;
    SurfaceEntity* surface = nullptr;
    ACurveEntity* curve = nullptr;
    if (!AcisMakeEntitiesFromBodies(body, &solid, &surface, &curve))
        return false;
    // Made regenerated; the display they build at their first drawing follows the style set here.
    if (solid) {
        solid->SetDisplayStyle(0);
        sink.Take(solid, read);
    } else if (surface) {
        surface->displayStyle = 0;
        sink.Take(surface, read);
    } else if (curve) {
        DrawingEntity* simple = SimplifiedCurve(curve);
        sink.Take(simple, read);
        // A line or an arc in its place does not keep the body.
        return simple == curve;
    }
    return true;
}

// The text of the one message that names the kinds left out with their counts.
String LeftOutText(const int counts[5]) {
    String text = TranslatorText(kTextLeftOut);
    for (int k = 0; k < 5; ++k)
        if (counts[k] > 0)
            text.AppendFormat(u"\r\n%s: %d", TranslatorText(kTextFirstKindName + uint32_t(k)), counts[k]);
    return text;
}

void DeleteKernelLeftOver(ENTITY* entity) {
    ENTITY* owner = get_owner(entity);
    if (owner && !owner->is_dead())
        api_del_entity(owner);
}

bool HasFaces(ENTITY* entity) {
    ENTITY_LIST faces;
    return is_BODY(entity) && api_get_faces(entity, faces).ok() && faces.count() > 0;
}

// The body's name, layer and colour put on each of its faces that has none, so that they go wherever
// healing puts the faces.
void CarryToFaces(ENTITY* body) {
    ATTRIB_GEN_NAME* name = nullptr;
    ATTRIB_GEN_NAME* layer = nullptr;
    api_find_named_attribute(body, kXacisNameAttrib, name);
    api_find_named_attribute(body, kXacisLayerAttrib, layer);
    rgb_color colour;
    logical coloured = 0;
    api_rh_get_entity_rgb(body, colour, 0, coloured);
    ENTITY_LIST faces;
    api_get_faces(body, faces);
    for (int i = 0; i < faces.count(); ++i) {
        ATTRIB_GEN_NAME* own = nullptr;
        if (name && !name->is_integer() && api_find_named_attribute(faces[i], kXacisNameAttrib, own).ok() &&
            !own)
            api_add_generic_named_attribute(faces[i], kXacisNameAttrib,
                                            static_cast<ATTRIB_GEN_STRING*>(name)->value(), SplitKeep,
                                            MergeKeep, TransIgnore, CopyCopy);
        if (layer && layer->is_integer() && api_find_named_attribute(faces[i], kXacisLayerAttrib, own).ok() &&
            !own)
            api_add_generic_named_attribute(faces[i], kXacisLayerAttrib,
                                            static_cast<ATTRIB_GEN_INTEGER*>(layer)->value(), SplitKeep,
                                            MergeKeep, TransIgnore, CopyCopy);
        rgb_color faceColour;
        logical faceColoured = 0;
        if (coloured && api_rh_get_entity_rgb(faces[i], faceColour, 0, faceColoured).ok() && !faceColoured)
            api_rh_set_entity_rgb(faces[i], colour);
    }
}

// A healed piece takes the name, layer and colour its first face carries.
void TakeFromFaces(ENTITY* piece) {
    ENTITY_LIST faces;
    api_get_faces(piece, faces);
    if (faces.count() == 0)
        return;
    ENTITY* face = faces[0];
    ATTRIB_GEN_NAME* found = nullptr;
    if (api_find_named_attribute(face, kXacisNameAttrib, found).ok() && found && !found->is_integer())
        api_add_generic_named_attribute(piece, kXacisNameAttrib,
                                        static_cast<ATTRIB_GEN_STRING*>(found)->value(), SplitKeep, MergeKeep,
                                        TransIgnore, CopyCopy);
    if (api_find_named_attribute(face, kXacisLayerAttrib, found).ok() && found && found->is_integer())
        api_add_generic_named_attribute(piece, kXacisLayerAttrib,
                                        static_cast<ATTRIB_GEN_INTEGER*>(found)->value(), SplitKeep,
                                        MergeKeep, TransIgnore, CopyCopy);
    rgb_color colour;
    logical coloured = 0;
    if (api_rh_get_entity_rgb(face, colour, 0, coloured).ok() && coloured)
        api_rh_set_entity_rgb(piece, colour);
}

// ---- Export ----

// What one export changed that the write's end must take back.
struct ExportRun {
    std::vector<DrawingEntity*> helpers; // entities made only for the write, never in the drawing
    std::vector<ENTITY*> named;          // kernel entities given the name and layer attributes
};
ExportRun gExportRun;

bool IsExportCandidate(DrawingEntity* entity, int16_t scope) {
    return entity && entity->IsPickable(false) && (scope != 3 || entity->attributes.selected);
}

// The source entity's colour, layer and name on the kernel entity. The colour, the drawing entity's own,
// stays afterwards, as every write of kernel data leaves it.
void SetExportAttributes(ENTITY* kernelEntity, DrawingEntity* source) {
    RgbColor colour;
    source->GetColor(colour);
    api_rh_set_entity_rgb(kernelEntity,
                          rgb_color(colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0));
    api_add_generic_named_attribute(kernelEntity, kXacisLayerAttrib, int(source->GetLayer()), SplitKeep,
                                    MergeKeep, TransIgnore, CopyCopy);
    std::string name = Utf8OfText(source->GetLabelText(), kNameBytes);
    // A quote ends a text in the formats written: every one becomes a blank.
    std::replace(name.begin(), name.end(), '"', ' ');
    std::replace(name.begin(), name.end(), '\'', ' ');
    api_add_generic_named_attribute(kernelEntity, kXacisNameAttrib, name.c_str(), SplitKeep, MergeKeep,
                                    TransIgnore, CopyCopy);
}

// `drawings` is set for a kernel entity of the drawing's own, whose attributes the write's end takes off.
void AddKernelEntity(ENTITY* kernelEntity, DrawingEntity* source, ENTITY_LIST& list, bool drawings) {
    if (!kernelEntity || list.lookup(kernelEntity) >= 0)
        return;
    SetExportAttributes(kernelEntity, source);
    list.add(kernelEntity);
    if (drawings)
        gExportRun.named.push_back(kernelEntity);
}

// A curve made only for the write, carrying the source's attributes.
void AddHelperCurve(DrawingEntity* helper, DrawingEntity* source, ENTITY_LIST& list) {
    if (!helper)
        return;
    gExportRun.helpers.push_back(helper);
    if (helper->GetFamily() == kFamilyCurve)
        AddKernelEntity(AcisGetOrMakeEntity(helper), source, list, false);
}

void AddEntityForExport(DrawingEntity* entity, ENTITY_LIST& list, ENTITY_LIST& points);

int AddGroupMember(DrawingEntity* member, void* data) {
    auto* lists = static_cast<std::pair<ENTITY_LIST*, ENTITY_LIST*>*>(data);
    if (member && !member->IsErased())
        AddEntityForExport(member, *lists->first, *lists->second);
    return 1;
}

void AddPolygonLines(DrawingEntity* polygon, ENTITY_LIST& list) {
    std::vector<Vec3> vertices;
    if (polygon->attributes.subtype == kPolygonArbitrary)
        vertices.assign(polygon->points, polygon->points + std::max(0, polygon->pointCount));
    else
        // The other kinds keep construction points, not corners: their outline is what they show.
        vertices = static_cast<PolygonEntity*>(polygon)->BuildOutline();
    for (size_t i = 1; i < vertices.size(); ++i)
        AddHelperCurve(new LineEntity(vertices[i - 1], vertices[i]), polygon, list);
}

void AddEntityForExport(DrawingEntity* entity, ENTITY_LIST& list, ENTITY_LIST& points) {
    switch (entity->GetFamily()) {
    case kFamilyCurve:
        AddKernelEntity(AcisGetOrMakeEntity(entity), entity, list, true);
        break;
    case kFamilySolid:
    case kFamilySurface:
        AddKernelEntity(AcisGetEntity(entity), entity, list, true);
        break;
    case kFamilyPoint:
        if (entity->attributes.subtype == 0 && entity->pointCount > 0 && entity->points) {
            const Vec3& p = entity->points[0];
            auto* point = new APOINT(SPAposition(p.x, p.y, p.z));
            points.add(point);
            AddKernelEntity(point, entity, list, false);
        }
        break;
    case kFamilyPolygon:
        AddPolygonLines(entity, list);
        break;
    case kFamilyGroup: {
        std::pair<ENTITY_LIST*, ENTITY_LIST*> lists(&list, &points);
        ForEachLinkedFrom(entity, kLinkGroupMember, AddGroupMember, &lists);
        break;
    }
    case kFamilyDimension: {
        DynArray pieces;
        static_cast<DimensionEntity*>(entity)->Explode(pieces);
        for (int i = 0; i < pieces.GetCount(); ++i)
            AddHelperCurve(static_cast<DrawingEntity*>(pieces.At(i)), entity, list);
        break;
    }
    case kFamilyHatch: {
        DynArray lines;
        static_cast<HatchEntity*>(entity)->ExplodeToLines(lines);
        for (int i = 0; i < lines.GetCount(); ++i)
            AddHelperCurve(static_cast<DrawingEntity*>(lines.At(i)), entity, list);
        break;
    }
    default:
        break;
    }
}

} // namespace

// ---- Translation runs ----

void SetTranslatorAbort(TranslatorAbortFn abort) {
    gTranslatorAbort = abort;
}

void SetTranslatorReadUnit(const String& title, int16_t reading) {
    delete gTranslatorProgress;
    gTranslatorProgress = new ProgressDialog(2, 0, 0);
    gTranslatorProgress->SetText(title.Text());
    gTranslatorProgress->RunModal();
    gTranslatorProgress->SetLabel1(TranslatorText(reading ? kTextReading : kTextWriting).Text(), 1);
    gTranslatorProgress->SetFraction(0);
    SPAXProgressReport_fct = TranslatorProgressCallback;
    // Units are not questioned: the reader converts every file into the drawing's.
    api_set_read_unit_callback([](const char*) {});
}

void ClearTranslatorReadUnit() {
    if (gTranslatorProgress) {
        gTranslatorProgress->Close();
        delete gTranslatorProgress;
    }
    gTranslatorProgress = nullptr;
    gTranslatorAbort = nullptr;
    SPAXProgressReport_fct = nullptr;
    api_set_read_unit_callback(nullptr);
}

void TranslatorProgressCallback(double fraction, int& abort) {
    // The Cancel button's click among the waiting events.
    SYS_PumpMouseMessages();
    SpinWaitCursor();
    abort = 0;
    if (!gTranslatorProgress)
        return;
    gTranslatorProgress->SetFraction(fraction);
    if (SYS_PeekKey() == kEscapeKeyCode || gTranslatorProgress->IsCancelled()) {
        if (gTranslatorAbort)
            gTranslatorAbort();
        abort = 1;
    }
}

// ---- Import ----

void CreateImportLayer(const String& formatName, const DrawingFileName& file) {
    gImportLayer = 0;
    if (!gLayers)
        return;
    String stem = file.name;
    const int dot = stem.ReverseFind(u'.');
    if (dot >= 0)
        stem.Truncate(dot);
    String base;
    base.Format(u"%s_%s", formatName, stem);
    const String name = gLayers->MakeUniqueLayerName(-1, &base, kAllLayerTypes, true, -1, nullptr);
    const uint16_t layer = gLayers->CreateLayer(&name, kRootLayer, false);
    if (layer != kNoLayer)
        gImportLayer = layer;
}

void HealImportedBodies(ENTITY_LIST& list) {
    ENTITY_LIST withFaces;
    for (int i = 0; i < list.count(); ++i)
        if (HasFaces(list[i])) {
            CarryToFaces(list[i]);
            withFaces.add(list[i]);
        }
    if (withFaces.count() == 0)
        return;
    const ENTITY_LIST healedFrom = withFaces;
    HealOptions options;
    options.simplify = 0;
    options.unused = 1;
    options.stitchTolerance = 0.01;
    options.geometryTolerance = 0.01;
    options.makeTolerant = 1;
    options.splitFailedBodies = 0;
    options.checkResult = 1;
    ENTITY_LIST healed;
    AcisHealToSingleBody(withFaces, healed, &options);
    if (healed.count() == 0)
        return;
    ENTITY_LIST rebuilt;
    for (int i = 0; i < healed.count(); ++i) {
        int count = 0;
        BODY** pieces = nullptr;
        if (!is_BODY(healed[i]) || !api_separate_body(static_cast<BODY*>(healed[i]), count, pieces).ok() ||
            !pieces) {
            rebuilt.add(healed[i]);
            continue;
        }
        for (int k = 0; k < count; ++k) {
            TakeFromFaces(pieces[k]);
            rebuilt.add(pieces[k]);
        }
        delete[] pieces;
    }
    // Everything without faces keeps its place after them: curves and points are not lost to healing.
    for (int i = 0; i < list.count(); ++i) {
        if (healedFrom.lookup(list[i]) >= 0)
            api_del_entity(list[i]);
        else
            rebuilt.add(list[i]);
    }
    list = rebuilt;
}

bool TransferNameLayerAttribs(ENTITY_LIST& list, const String& formatName, const DrawingFileName& file,
                              int16_t heal, DynArray* target) {
    if (list.count() == 0) {
        ShowMessageBox(1, TranslatorText(kTextNothingToConvert), formatName);
        return false;
    }
    if (target)
        gImportLayer = 0;
    else
        CreateImportLayer(formatName, file);
    if (gTranslatorProgress) {
        gTranslatorProgress->SetLabel1(TranslatorText(kTextConverting).Text(), 1);
        gTranslatorProgress->SetFraction(0);
    }
    if (heal)
        HealImportedBodies(list);
    ImportSink sink;
    sink.target = target;
    int leftOut[5] = {0, 0, 0, 0, 0};
    const int count = list.count();
    for (int i = 0; i < count; ++i) {
        ENTITY* entity = list[i];
        if (!entity || entity->is_dead())
            continue;
        const ImportAttributes read = ReadImportAttributes(entity);
        bool kept = false;
        switch (entity->identity(1)) {
        case BODY_TYPE:
            kept = ImportKernelBody(static_cast<BODY*>(entity), read, sink);
            break;
        case FACE_TYPE:
            kept = ImportKernelFace(static_cast<FACE*>(entity), read, sink);
            break;
        case EDGE_TYPE:
            kept = ImportKernelEdge(static_cast<EDGE*>(entity), read, sink);
            break;
        case VERTEX_TYPE:
        case APOINT_TYPE:
            kept = ImportKernelPoint(entity, read, sink);
            break;
        default:
            for (int k = 0; k < 5; ++k)
                leftOut[k] += entity->identity(1) == kUnheldKinds[k] ? 1 : 0;
            break;
        }
        if (!kept)
            DeleteKernelLeftOver(entity);
        if (gTranslatorProgress)
            gTranslatorProgress->SetFraction(double(i) / count);
    }
    list.clear();
    if (std::any_of(leftOut, leftOut + 5, [](int n) { return n > 0; }))
        ShowMessageBox(3, LeftOutText(leftOut), TranslatorText(kTextImportCaption));
    return true;
}

// ---- Export ----

void CollectExportEntities(ENTITY_LIST& list, ENTITY_LIST& points, int16_t scope) {
    FileInfo info;
    info.set_units(kMillimetresPerInch);
    info.set_product_id("Morvelta");
    api_set_file_info(FileId | FileUnits, info);
    gExportRun = ExportRun();
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (IsExportCandidate(node->entity, scope))
            AddEntityForExport(node->entity, list, points);
}

void ReleaseExportEntities(ENTITY_LIST& points) {
    for (ENTITY* entity : gExportRun.named) {
        api_remove_generic_named_attribute(entity, kXacisNameAttrib);
        api_remove_generic_named_attribute(entity, kXacisLayerAttrib);
    }
    // Each helper's own kernel edge goes with it.
    for (DrawingEntity* helper : gExportRun.helpers)
        helper->DeleteThis(1);
    for (int i = 0; i < points.count(); ++i)
        api_del_entity(points[i]);
    points.clear();
    gExportRun = ExportRun();
}

// ---- Export files ----

namespace {

// A file of its own beside the export's target, deleted unless it takes the target's name.
class ExportPartFile {
public:
    ExportPartFile(const String& path, int type) : type_(type), path_(path) {
        // A name that no file beside the target has yet.
        for (int n = 0; n < 100; ++n) {
            part_ = path;
            part_.AppendFormat(n == 0 ? u".part" : u".part%d", n);
            if (!SYS_FileExists(part_.Text()))
                break;
        }
        stream_ = OpenDrawingFile(type_, kFileModeWrite, part_.Text(), nullptr);
    }
    ~ExportPartFile() {
        if (!stream_)
            return;
        CloseDrawingFile(stream_, type_);
        SYS_DeleteFile(part_.Text());
    }
    ExportPartFile(const ExportPartFile&) = delete;
    ExportPartFile& operator=(const ExportPartFile&) = delete;
    std::FILE* Stream() const { return stream_; }
    bool Commit() {
        CloseDrawingFile(stream_, type_);
        stream_ = nullptr;
        if (SYS_RenameFile(part_.Text(), path_.Text()))
            return true;
        SYS_DeleteFile(part_.Text());
        return false;
    }

private:
    int type_;
    std::FILE* stream_ = nullptr;
    String path_;
    String part_;
};

} // namespace

int16_t WriteExportFile(const DrawingFileName& file, int type, const String& title, TranslatorAbortFn abort,
                        TranslatorWriteFn write, const ENTITY_LIST& list, ENTITY_LIST& points) {
    SetTranslatorAbort(abort);
    SetTranslatorReadUnit(title, 0);
    outcome result(KERN_XLATE_NO_FILE);
    {
        ExportPartFile written(file.GetFullPathText(), type);
        if (written.Stream()) {
            result = write(list, written.Stream(), nullptr);
            if (result.ok() && !written.Commit())
                result = outcome(KERN_XLATE_NOT_WRITTEN);
        }
    }
    ClearTranslatorReadUnit();
    if (!result.ok())
        AcisReportError(result, nullptr);
    ReleaseExportEntities(points);
    return result.ok() ? 1 : 0;
}
