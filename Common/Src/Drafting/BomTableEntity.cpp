// Bill-of-materials records and templates: the record, the template files, the computed fields and the
// quantities, sums and item numbers of a list of records.
#include "Drafting/BomTableEntity.h"

#include "AcisGEI/AcisChecks.h"
#include "Curves/CurveEntity.h"
#include "Dialogs/MassPropItem.h"
#include "Drafting/BomTable.h"
#include "Drafting/PolygonEntity.h"
#include "Files/FileValues.h"
#include "Files/FolderFileList.h"
#include "Files/SystemFolders.h"
#include "Foundation/DynArray.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Foundation/TextLines.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/LayerTree.h"
#include "Model/Regeneration.h"
#include "Solids/ProfileChain.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"

#include <cstdio>
#include <vector>

namespace {

// Written first inside each record and compared exactly on reading, so a change to the order or
// type of the values in WriteData needs a new number here and a branch for the old one in
// ReadData.
constexpr int16_t kBomRecordVersion = 1;
constexpr int16_t kBomFolderKind = 30;
constexpr uint8_t kProfileSurfaceSubtype = 36;

// Pairs a word a template file may use after the comma with the field type code it stands for.
struct BomKeyword {
    const char16_t* keyword;
    int16_t type;
};

// The order in which keywords are tried; the first match wins.
const BomKeyword kBomKeywords[] = {
    {u"density", kBomDensity},   {u"volume", kBomVolume},     {u"perimeter", kBomPerimeter},
    {u"weight", kBomWeight},     {u"layer", kBomLayer},       {u"string", kBomString},
    {u"area", kBomArea},         {u"float", kBomFloat},       {u"integer", kBomInteger},
    {u"sum", kBomSum},           {u"qty", kBomQty},           {u"index", kBomIndex},
    {u"cgx", kBomCgX},           {u"cgy", kBomCgY},           {u"cgz", kBomCgZ},
    {u"name", kBomName},         {u"material", kBomMaterial}, {u"price", kBomPrice},
    {u"pricesum", kBomPriceSum},
};

// Text equality as used for titles, keys, cell texts and keywords. Empty strings are settled
// before the compare: two empty ones are equal, and an empty one never equals a filled one.
bool SameTextNoCase(const String& a, const String& b) {
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() && b.IsEmpty();
    return EqualsNoCase(a.Text(), b.Text(), kBomTextLength) != 0;
}

// Brings a text down to the 255 characters a record holds. Keys and texts pass through here when
// they are stored, and WriteBomText cuts again because titles and entries are public members that
// can be set directly.
String CutText(const String& text) {
    return text.Length() > kBomTextLength ? text.Mid(0, kBomTextLength) : text;
}

// A counted wide text of the record: the length with its terminator, then the characters.
void WriteBomText(FILE* file, int16_t encoding, const String& text) {
    // The cut has to come before the length is taken: ReadBomText refuses a count above 256. For
    // "abc" the count written is 4, followed by the three characters and the terminator.
    const String cut = CutText(text);
    WriteShortValue(file, encoding, int16_t(cut.Length() + 1));
    WriteWideCharArray(file, encoding, cut.Text(), cut.Length() + 1);
}

// False for a length the record cannot hold (a damaged or foreign record).
bool ReadBomText(FILE* file, int16_t encoding, String& out) {
    const int16_t n = ReadShortValue(file, encoding);
    // The count includes the terminator, so 1 is an empty text and 256 the longest one. Checking
    // it before the read also keeps the characters inside the buffer.
    if (n < 1 || n > kBomTextLength + 1)
        return false;
    char16_t buffer[kBomTextLength + 2] = {};
    if (ReadWideCharArray(file, encoding, buffer, n) < 0)
        return false;
    // Ends the text even if the file's last character was not a terminator. The largest n is 256,
    // which is the last index of the 257 element buffer.
    buffer[n] = 0;
    out = String(buffer);
    return true;
}

bool IsSolid(const DrawingEntity* entity) {
    return entity && entity->Kind() == kSolidKind;
}

bool IsCurve(DrawingEntity* entity) {
    return entity && FamilyOfKind(entity->Kind()) == kCurveFamily;
}

// The curves a perimeter sums: the entity itself, a group's members, or the curves tracing a polygon
// (made here; the caller deletes `made`).
void PerimeterCurves(DrawingEntity* entity, DynArray& curves, DynArray& made) {
    // Just a polygon is exploded, because it has no curve objects of its own to measure. Group
    // members and single entities are appended as borrowed pointers and must not be deleted by the
    // caller.
    if (entity->Kind() == kGroupKind) {
        CollectGroupMembers(entity, &curves, true, nullptr);
    } else if (entity->Kind() == kPolygonEntityKind) {
        static_cast<PolygonEntity*>(entity)->ExplodeToCurves(made);
        for (int i = 0; i < made.GetCount(); ++i)
            curves.Append(made.At(i));
    } else {
        curves.Append(entity);
    }
}

// Deletes the curves that PerimeterCurves made for a polygon. The list of curves to sum holds the
// same pointers, so this may run only after the lengths have been added up.
void DeleteMade(DynArray& made) {
    for (int i = 0; i < made.GetCount(); ++i)
        if (auto* entity = static_cast<DrawingEntity*>(made.At(i)))
            entity->DeleteThis(1);
    made.RemoveAll();
}

// A planar face chained from the entity's curves on a temporary surface; null when no profile forms.
SurfaceEntity* ProfileOf(DrawingEntity* entity, bool closedCurveOnly) {
    DynArray curves;
    // With closedCurveOnly set, a single open curve is left out of the list and the result is
    // null. The flag does not affect groups or polygons, whose curves go to the chaining step
    // either way.
    if (entity->Kind() == kGroupKind)
        CollectGroupMembers(entity, &curves, true, nullptr);
    else if (entity->Kind() == kPolygonEntityKind)
        curves.Append(entity);
    else if (IsCurve(entity) && (!closedCurveOnly || static_cast<CurveEntity*>(entity)->IsClosed()))
        curves.Append(entity);
    // A group may hold no curve or polygon at all. Checking first avoids creating a surface that
    // could not get a boundary.
    bool any = false;
    for (int i = 0; i < curves.GetCount(); ++i) {
        auto* member = static_cast<DrawingEntity*>(curves.At(i));
        any = any || IsCurve(member) || member->Kind() == kPolygonEntityKind;
    }
    if (!any)
        return nullptr;
    // The surface is never added to the drawing. It belongs to this function until chaining
    // succeeds, and then to the caller, who must delete it.
    auto* surface = new SurfaceEntity;
    surface->attributes.subtype = kProfileSurfaceSubtype;
    if (!ChainProfileCurves(&curves, surface, nullptr, 0)) {
        delete surface;
        return nullptr;
    }
    return surface;
}

// Solids and surfaces are measured directly; anything else is measured through a temporary face
// chained from its curves. When no face can be formed the area is 0.
double MeasuredArea(DrawingEntity* entity) {
    double area = 0;
    if (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind) {
        AcisGetEntityArea(entity, &area);
        return area;
    }
    if (SurfaceEntity* profile = ProfileOf(entity, false)) {
        AcisGetEntityArea(profile, &area);
        delete profile;
    }
    return area;
}

// A solid gives the centroid of its mass properties, other entities that of a planar face formed
// from closed curves. If the measurement fails or there is no such face, the default point is
// returned.
Vec3 MeasuredCentre(DrawingEntity* entity) {
    if (IsSolid(entity)) {
        MassProperties properties{};
        if (!AcisGetMassProperties(entity, &properties))
            return Vec3{};
        return Vec3{properties.centroid[0], properties.centroid[1], properties.centroid[2]};
    }
    Vec3 centre;
    if (SurfaceEntity* profile = ProfileOf(entity, true)) {
        PlanarAreaProperties properties{};
        if (AcisGetPlanarFaceProperties(profile, nullptr, &properties))
            centre = Vec3{properties.centroid[0], properties.centroid[1], properties.centroid[2]};
        delete profile;
    }
    return centre;
}

// Density and material are read from the solid that carries the result body. When there is none
// the solid itself answers, so a caller that passes a solid does not get null back.
DrawingEntity* ResultOrSelf(DrawingEntity* solid) {
    DrawingEntity* result = GetResultSolid(solid, false);
    return result ? result : solid;
}

// The argument must be a solid, since the result is cast without a check; UpdateRecord tests the
// kind before it calls this.
double DensityOf(DrawingEntity* solid) {
    return static_cast<SolidEntity*>(ResultOrSelf(solid))->GetDensity();
}

// The measurements of one entity, each taken once however many records and fields ask for it.
class BomMeasures {
public:
    // The entity is borrowed and nothing is measured yet. An object serves a single
    // UpdateBomAttributes call, so its cached values do not outlive a later change of the entity.
    explicit BomMeasures(DrawingEntity* entity) : entity_(entity) {}

    double Perimeter() {
        // A separate flag marks the work as done because 0 is a valid result: an entity without
        // curves would otherwise be measured again for every field.
        if (!perimeterDone_) {
            DynArray curves, made;
            PerimeterCurves(entity_, curves, made);
            for (int i = 0; i < curves.GetCount(); ++i) {
                auto* curve = static_cast<DrawingEntity*>(curves.At(i));
                // Group members can be of other kinds, and the cast to CurveEntity below holds for
                // the curve family alone.
                if (IsCurve(curve))
                    perimeter_ += static_cast<CurveEntity*>(curve)->GetLength(0, 1);
            }
            DeleteMade(made);
            perimeterDone_ = true;
        }
        return perimeter_;
    }
    double Area() {
        if (!areaDone_) {
            area_ = MeasuredArea(entity_);
            areaDone_ = true;
        }
        return area_;
    }
    const Vec3& Centre() {
        if (!centreDone_) {
            centre_ = MeasuredCentre(entity_);
            centreDone_ = true;
        }
        return centre_;
    }
    // Meant for solids, as is Material(): UpdateRecord asks for either one after testing the kind.
    // The volume stays 0 unless the body check stores one.
    double Volume() {
        if (!volumeDone_) {
            AcisCheckClosedBody(entity_, &volume_);
            volumeDone_ = true;
        }
        return volume_;
    }
    // The material of the solid carrying the result body: its name, or empty.
    const String& Material() {
        if (!materialDone_) {
            // Set before the lookup, so a solid whose material id is not in the table keeps an
            // empty name and the table is not loaded again.
            materialDone_ = true;
            MaterialTable table;
            const int16_t id = static_cast<SolidEntity*>(ResultOrSelf(entity_))->GetMassCategory();
            if (MaterialEntry* entry = table.FindById(id))
                material_ = entry->GetName();
        }
        return material_;
    }

private:
    DrawingEntity* entity_;
    bool perimeterDone_ = false, areaDone_ = false, centreDone_ = false, volumeDone_ = false;
    bool materialDone_ = false;
    double perimeter_ = 0, area_ = 0, volume_ = 0;
    Vec3 centre_;
    String material_;
};

// Overwrites the fields that can be derived from the entity and leaves the rest alone. String,
// float, integer and price entries keep what was entered, while quantities, sums and item numbers
// depend on the whole list and are filled by CountBomQuantities, ComputeBomSums and
// NumberBomRecords.
void UpdateRecord(BomTableEntity& record, DrawingEntity* measured, BomMeasures& measures) {
    const bool solid = IsSolid(measured);
    for (int i = 0; i < record.EntryCount(); ++i) {
        switch (record.types[i]) {
        case kBomPerimeter:
            record.values[i] = measures.Perimeter();
            break;
        case kBomArea:
            record.values[i] = measures.Area();
            break;
        case kBomCgX:
            record.values[i] = measures.Centre().x;
            break;
        case kBomCgY:
            record.values[i] = measures.Centre().y;
            break;
        case kBomCgZ:
            record.values[i] = measures.Centre().z;
            break;
        // Volume, weight and density exist for solids alone. On any other entity the stored value
        // is kept, not reset to 0.
        case kBomVolume:
            if (solid)
                record.values[i] = measures.Volume();
            break;
        case kBomWeight:
            // Stored in the internal units, volume times density: 10 cubic inches at a density of
            // 0.25 give 2.5. GetBomCellValue converts both factors for display.
            if (solid)
                record.values[i] = measures.Volume() * DensityOf(measured);
            break;
        case kBomDensity:
            if (solid)
                record.values[i] = DensityOf(measured);
            break;
        case kBomLayer:
            if (gLayers) {
                String name;
                record.texts[i] = CutText(gLayers->GetLayerName(measured->GetLayer(), name));
            }
            break;
        case kBomName:
            record.texts[i] = CutText(measured->GetNameText());
            break;
        case kBomMaterial:
            // A solid without a known material keeps the text already in the record.
            if (solid && !measures.Material().IsEmpty())
                record.texts[i] = CutText(measures.Material());
            break;
        default:
            break;
        }
    }
}

// The cast is unchecked, so the lists handed to the functions below must hold BomTableEntity
// objects and no null entries. GetBomRecords and CollectBomRecords build such lists.
BomTableEntity* ListRecordAt(const DynArray* records, int i) {
    return static_cast<BomTableEntity*>(records->At(i));
}

void AppendBomOnce(DynArray* list, DrawingEntity* entity) {
    int index = 0;
    if (!list->Find(entity, &index))
        list->Append(entity);
}

} // namespace

// --- The entity ---

BomTableEntity::BomTableEntity() {
    attributes.kind = kBomKind;
    attributes.subtype = kBomRecordSubtype;
    attributes.ownerState = 1;
    for (int i = 0; i < kBomEntries; ++i) {
        types[i] = kBomString;
        values[i] = 0;
    }
}

DrawingEntity* CreateBomTableEntity() {
    return new BomTableEntity;
}

// All slots are copied, used or not, and the count is clamped on the way. The grand total switch
// and the duplicate mark are not among the copied members: they live in the attributes.
void BomTableEntity::CopyEntries(const BomTableEntity& source) {
    title = source.title;
    capacity = source.capacity;
    count = source.EntryCount();
    for (int i = 0; i < kBomEntries; ++i) {
        keys[i] = source.keys[i];
        types[i] = source.types[i];
        values[i] = source.values[i];
        texts[i] = source.texts[i];
    }
}

int16_t BomTableEntity::CopyFrom(DrawingEntity* source) {
    if (!source || source->Kind() != kBomKind)
        return 0;
    CopyEntries(*static_cast<BomTableEntity*>(source));
    return 1;
}

// With the template capacity of 10 a field is accepted while the count is 0 to 8, which gives at
// most 9 fields. The second test protects the arrays when the capacity is larger. An unknown
// keyword still adds a field, of type kBomNone, so later columns keep their places.
bool BomTableEntity::AddBomField(const String& key, const String& keyword) {
    if (count + 1 >= capacity || count >= kBomEntries)
        return false;
    const int i = EntryCount();
    keys[i] = CutText(key);
    types[i] = ParseBomColumns(keyword);
    count = i + 1;
    return true;
}

// Ignores the capacity on purpose of its use: placement values go behind the columns, and 9
// columns with 8 placement values make 17 entries, more than the capacity of 10 but within the 20
// slots.
bool BomTableEntity::AppendEntry(const String& key, int16_t type, double value, const String& text) {
    if (EntryCount() >= kBomEntries)
        return false;
    const int i = EntryCount();
    keys[i] = CutText(key);
    types[i] = type;
    values[i] = value;
    texts[i] = CutText(text);
    count = i + 1;
    return true;
}

bool BomTableEntity::TitleIs(const String& name) const {
    return SameTextNoCase(title, name);
}

// The start position returned by BeginSizedRecord is handed to EndSizedRecord once the content is
// written, so no write may be added outside that pair. The order here must match ReadData value
// for value.
int16_t BomTableEntity::WriteData(FILE* file, int16_t encoding, int) {
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, kBomRecordVersion);
    WriteBomText(file, encoding, title);
    WriteLongValue(file, encoding, capacity);
    // The clamped count is written and also drives the loop, so the number in the file agrees with
    // the entries that follow it.
    const int n = EntryCount();
    WriteLongValue(file, encoding, n);
    for (int i = 0; i < n; ++i) {
        WriteBomText(file, encoding, keys[i]);
        WriteShortValue(file, encoding, types[i]);
        WriteDoubleValue(file, encoding, values[i]);
        WriteBomText(file, encoding, texts[i]);
    }
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

// A record with more entries than a record can hold, or a key, text or title longer than 255
// characters, is not one this program wrote: it is refused whole, and the drawing keeps it as it was.
int16_t BomTableEntity::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The value readers return a value and not a status. Failures show up as a change of this
    // global count, so it is taken before the first read and compared again after each group of
    // reads.
    const uint32_t failures = ValueReadFailureCount();
    ReadRecordSize(file, encoding);
    const int16_t version = ReadShortValue(file, encoding);
    if (ValueReadFailureCount() != failures || version != kBomRecordVersion)
        return kRecordNotThis;
    String readTitle;
    if (!ReadBomText(file, encoding, readTitle))
        return kRecordNotThis;
    const int32_t readCapacity = ReadLongValue(file, encoding);
    const int32_t n = ReadLongValue(file, encoding);
    // Must come before the loop, which fills arrays of kBomEntries slots. The capacity does not
    // limit n, because a table's placement entries go beyond it. A negative count is read as an
    // empty record.
    if (n > kBomEntries || ValueReadFailureCount() != failures)
        return kRecordNotThis;
    const int entries = n < 0 ? 0 : n;
    // Everything is read into locals first, so a refusal halfway leaves the entity's own members
    // untouched.
    String readKeys[kBomEntries], readTexts[kBomEntries];
    int16_t readTypes[kBomEntries] = {};
    double readValues[kBomEntries] = {};
    for (int i = 0; i < entries; ++i) {
        if (!ReadBomText(file, encoding, readKeys[i]))
            return kRecordNotThis;
        readTypes[i] = ReadShortValue(file, encoding);
        readValues[i] = ReadDoubleValue(file, encoding);
        if (!ReadBomText(file, encoding, readTexts[i]) || ValueReadFailureCount() != failures)
            return kRecordNotThis;
    }
    // From here nothing can fail. Slots beyond the new count keep their old content, which
    // EntryCount() hides from the loops over entries.
    title = readTitle;
    capacity = readCapacity;
    count = entries;
    for (int i = 0; i < entries; ++i) {
        keys[i] = readKeys[i];
        types[i] = readTypes[i];
        values[i] = readValues[i];
        texts[i] = readTexts[i];
    }
    return kRecordDone;
}

void BomTableEntity::RecordUndo(int itemKind, intptr_t mode) {
    if (gUndoList)
        gUndoList->RecordCommonItem(this, itemKind, mode);
}

// The transform is ignored: the record has no geometry of its own, and the copy takes the entries
// under a new entity id. The caller owns the result.
DrawingEntity* BomTableEntity::Duplicate(const ::Transform*) {
    auto* copy = new BomTableEntity;
    copy->attributes.CopyWithNewId(&attributes);
    copy->CopyEntries(*this);
    return copy;
}

// Never hit by picking. What the user sees of a table are its generated lines and texts, which are
// entities in their own right.
int16_t BomTableEntity::PickTest(SelectRequest*, PickBox*, PickRecord*) {
    return 0;
}

int16_t BomTableEntity::Regenerate() {
    // A table is rebuilt before its dependents are marked, so they follow the new content. The
    // dirty flag is cleared last, which also removes a mark set on this entity during the rebuild.
    if (attributes.subtype == kBomTableSubtype)
        RebuildBomTable(this);
    MarkDependentsDirty(0, this, 0);
    attributes.dirty = 0;
    return 1;
}

// Nothing to draw: the lines and texts of a table are separate entities.
void BomTableEntity::Draw(int) {}

String& BomTableEntity::GetDefaultName(String& out, bool withId) {
    if (title.IsEmpty()) {
        out.Format(u"%s %hd", NumberedText(3609), int16_t(attributes.subtype));
    } else {
        // A record and a table of the same template share one title, so a word from the string
        // table is added to tell them apart. With the id wanted, a table titled Parts with id 12
        // becomes "Parts", a space, that word and "_12".
        out = title;
        if (attributes.subtype == kBomRecordSubtype || attributes.subtype == kBomTableSubtype) {
            out.AppendChar(u' ');
            out.Append(NumberedText(attributes.subtype == kBomRecordSubtype ? 4696 : 5222));
        }
    }
    if (withId) {
        String id;
        id.Format(u"_%ld", int32_t(attributes.entityId));
        out.Append(id);
    }
    return out;
}

// --- Field types ---

int16_t ParseBomColumns(const String& keyword) {
    for (const BomKeyword& entry : kBomKeywords)
        if (SameTextNoCase(keyword, String(entry.keyword)))
            return entry.type;
    return kBomNone;
}

const char16_t* BomTypeLabel(int16_t type) {
    switch (type) {
    case kBomPerimeter:
        return u"Perimeter";
    case kBomArea:
        return u"Area";
    case kBomCgX:
        return u"CG-X";
    case kBomVolume:
        return u"Volume";
    case kBomFloat:
        return u"Float";
    case kBomString:
        return u"String";
    case kBomWeight:
        return u"Weight";
    case kBomSum:
        return u"Sum";
    case kBomQty:
        return u"Qty";
    case kBomIndex:
        return u"Index";
    case kBomCgY:
        return u"CG-Y";
    case kBomCgZ:
        return u"CG-Z";
    case kBomName:
        return u"Name";
    case kBomMaterial:
        return u"Material";
    case kBomPrice:
        return u"Price";
    case kBomPriceSum:
        return u"Price Sum";
    default:
        return u"Integer";
    }
}

// --- Templates ---

BomTableEntity* ReadBomTemplate(const char16_t* path) {
    // A null path is treated like a file that cannot be opened. Both, and a file without a first
    // line, return a template with no title and no fields that the caller must delete.
    std::FILE* file = path ? std::fopen(NativePath(path).c_str(), "rb") : nullptr;
    auto* result = new BomTableEntity;
    String line;
    if (!file || !ReadWideLine(file, &line)) {
        if (file)
            std::fclose(file);
        return result;
    }
    // The first line is the title, and it is what links records to their template. Each later line
    // is either "key,keyword", such as "Mass,weight", or the single word grandtotal; lines with
    // another number of parts are skipped.
    result->title = CutText(line);
    bool added = false;
    while (ReadWideLine(file, &line)) {
        String parts[20];
        int n = 0;
        SplitText(line, parts, &n, u",");
        // The call stands to the left of || so that it runs for every line. The other way round,
        // the first field added would stop the later ones from being read.
        if (n == 2)
            added = result->AddBomField(parts[0], parts[1]) || added;
        else if (n == 1 && SameTextNoCase(parts[0], String(u"grandtotal")))
            result->SetGrandTotal(true);
    }
    std::fclose(file);
    if (!added) {
        result->DeleteThis(1);
        return nullptr;
    }
    return result;
}

// The list owns its templates, so pointers taken from it are invalid after this call. Null entries
// are passed over and a null list is accepted.
void FreeBomTemplates(DynArray* templates) {
    if (!templates)
        return;
    for (int i = 0; i < templates->GetCount(); ++i)
        if (auto* entity = static_cast<DrawingEntity*>(templates->At(i)))
            entity->DeleteThis(1);
    templates->RemoveAll();
}

void LoadBomTemplates(DynArray* templates) {
    // Runs before the folder is looked up, so the list ends up empty, not stale, when the folder
    // cannot be found.
    FreeBomTemplates(templates);
    String folder;
    if (!templates || !GetInstallFolder(kBomFolderKind, folder))
        return;
    FolderFileList files(folder.Text(), u"", true);
    files.Sort();
    for (int i = 0; i < files.GetCount(); ++i) {
        String path;
        if (!files.GetFullPath(i, path))
            continue;
        if (BomTableEntity* found = ReadBomTemplate(path.Text()))
            templates->Append(found);
    }
}

// --- Cells ---

double GetBomCellValue(const BomTableEntity& record, int i, bool convert) {
    if (i < 0 || i >= record.EntryCount())
        return 0;
    const double value = record.values[i];
    if (!convert)
        return value;
    const int16_t unit = GetDrawingUnit();
    switch (record.types[i]) {
    case kBomPerimeter:
    case kBomCgX:
    case kBomCgY:
    case kBomCgZ:
        return InchesToUnit(value, unit);
    case kBomArea:
        return SquareInchesToUnit(value, unit);
    case kBomVolume:
        return CubicInchesToUnit(value, unit);
    case kBomDensity:
        return VolumeWeightToUnit(value, unit);
    case kBomWeight:
        // Weight is volume times density, so its factor is the product of the two unit factors.
        // This keeps a displayed weight equal to the displayed volume times the displayed density.
        return value * CubicInchesToUnit(1, unit) * VolumeWeightToUnit(1, unit);
    case kBomFloat:
    case kBomInteger:
    case kBomSum:
    case kBomQty:
    case kBomPrice:
    case kBomPriceSum:
        return value;
    default:
        return 0;
    }
}

bool FormatBomCell(const BomTableEntity& record, int32_t row, int i, String& out) {
    out.Clear();
    if (i < 0 || i >= record.EntryCount())
        return false;
    const int16_t type = record.types[i];
    switch (type) {
    // Shown as whole numbers; the cast drops a fraction, so 2.7 appears as 2.
    case kBomInteger:
    case kBomQty:
        out.Format(u"%hd", int16_t(record.values[i]));
        return true;
    case kBomString:
    case kBomLayer:
    case kBomName:
    case kBomMaterial:
        out = record.texts[i];
        return true;
    // The number comes from the row passed in and not from the value NumberBomRecords stored, so
    // the caller decides what an index cell shows.
    case kBomIndex:
        out.Format(u"%ld", row);
        return true;
    case kBomPrice:
    case kBomPriceSum:
        out.Format(u"%*.*lf", 5, 2, GetBomCellValue(record, i, true));
        return true;
    default:
        // Takes the remaining numeric types, from perimeter to sum. kBomPriceSum is the highest
        // code, so a type added after it is refused here until the bound is moved.
        if (type <= kBomNone || type > kBomPriceSum)
            return false;
        out.Format(u"%lf", GetBomCellValue(record, i, true));
        return true;
    }
}

// --- Records of entities ---

void GetBomRecords(DrawingEntity* entity, DynArray* out) {
    for (EntityLink* node = entity ? entity->links : nullptr; node; node = node->next)
        if (node->end == 1 && node->kind == kLinkBomRecord && node->other && node->other->Kind() == kBomKind)
            out->Append(node->other);
}

// Returns the first match in link order and passes over erased records. The title is compared
// without regard to case.
BomTableEntity* FindBomRecord(DrawingEntity* entity, const String& name) {
    DynArray records;
    GetBomRecords(entity, &records);
    for (int i = 0; i < records.GetCount(); ++i) {
        BomTableEntity* record = ListRecordAt(&records, i);
        if (!record->IsErased() && record->TitleIs(name))
            return record;
    }
    return nullptr;
}

DrawingEntity* BomOwnerOf(DrawingEntity* entity) {
    if (IsSolid(entity))
        return GetResultSolid(entity, false);
    return entity;
}

void UpdateBomAttributes(DrawingEntity* entity) {
    if (!entity)
        return;
    DynArray records;
    GetBomRecords(entity, &records);
    // Most entities carry no records; leaving here spares them the search for a view source.
    if (records.GetCount() == 0)
        return;
    // A curve of an auxiliary view is measured on the model entity it was drawn from; the records stay
    // those of the curve.
    DrawingEntity* measured = entity->attributes.auxViewId != 0 ? AuxViewSourceEntity(entity) : entity;
    // If the source can no longer be found, the curve itself is measured, so the fields are still
    // refreshed.
    if (!measured)
        measured = entity;
    // Shared by all records of the entity, so two templates that both ask for the area cause one
    // measurement.
    BomMeasures measures(measured);
    for (int i = 0; i < records.GetCount(); ++i)
        UpdateRecord(*ListRecordAt(&records, i), measured, measures);
}

void GatherBomEntities(const String& name, DynArray* list, bool skipAuxViews) {
    if (!gDrawing || !list)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || entity->IsErased() || !entity->IsPickable(false))
            continue;
        // The view entity itself is not counted; its members are handled by the next test.
        if (entity->Kind() == kAuxViewKind)
            continue;
        // The members of an auxiliary view are entities of the list themselves: they count while their
        // view is the active one, and with no view active unless asked to skip them.
        if (entity->attributes.auxViewId != 0) {
            const DrawingEntity* active = gAppState ? gAppState->activeAuxView : nullptr;
            // With view 7 active, members of view 7 count and those of other views do not.
            // Entities outside any view do not reach this test and count in both cases.
            const bool counts =
                active ? active->attributes.entityId == entity->attributes.auxViewId : !skipAuxViews;
            if (!counts)
                continue;
        }
        // The group is a candidate next to its members, since a record may be attached to either.
        DynArray candidates;
        candidates.Append(entity);
        if (entity->Kind() == kGroupKind)
            CollectGroupMembers(entity, &candidates, true, nullptr);
        for (int i = 0; i < candidates.GetCount(); ++i) {
            DrawingEntity* owner = BomOwnerOf(static_cast<DrawingEntity*>(candidates.At(i)));
            // Several solids can lead to the same result carrier, and a group member can also be
            // met as an entity of the drawing list. Adding an owner once keeps such parts from
            // being counted twice.
            if (owner && FindBomRecord(owner, name))
                AppendBomOnce(list, owner);
        }
    }
}

// Appends the matching records in the order of the entities, which later decides the item numbers.
// Entities are taken as they are, so solids should already be replaced by their owners, as
// GatherBomEntities does.
void CollectBomRecords(const DynArray* entities, const String& name, DynArray* records) {
    for (int i = 0; entities && i < entities->GetCount(); ++i) {
        DynArray linked;
        GetBomRecords(static_cast<DrawingEntity*>(entities->At(i)), &linked);
        for (int k = 0; k < linked.GetCount(); ++k) {
            BomTableEntity* record = ListRecordAt(&linked, k);
            if (!record->IsErased() && record->TitleIs(name))
                records->Append(record);
        }
    }
}

// Decides which parts share one row: same title, capacity, keys, types and texts, and the same
// values. Numbers are compared exactly, with no tolerance, so weights of 2.5 and 2.5000001 make
// two rows.
bool BomRecordsEqual(const BomTableEntity& a, const BomTableEntity& b) {
    if (a.count != b.count || !SameTextNoCase(a.title, b.title) || a.capacity != b.capacity)
        return false;
    for (int i = 0; i < a.EntryCount(); ++i) {
        if (!SameTextNoCase(a.keys[i], b.keys[i]) || a.types[i] != b.types[i] ||
            !SameTextNoCase(a.texts[i], b.texts[i]))
            return false;
        // These four types are results of the list functions. Comparing them would make equality
        // depend on how far the computation has got, for example while CountBomQuantities is still
        // writing quantities.
        const int16_t type = a.types[i];
        if (type != kBomSum && type != kBomQty && type != kBomIndex && type != kBomPriceSum &&
            a.values[i] != b.values[i])
            return false;
    }
    return true;
}

// Counts by comparing each record with every other, so the time grows with the square of the list.
// For the records A, B, A the quantities become 2, 1, 2 and the third record is marked as a
// duplicate.
void CountBomQuantities(const DynArray* records) {
    const int n = records ? records->GetCount() : 0;
    // Marks from an earlier run, perhaps over a different list, would hide records, so they are
    // cleared first, even when there is no quantity field.
    for (int j = 0; j < n; ++j)
        ListRecordAt(records, j)->SetDuplicate(false);
    bool anyQty = false;
    for (int j = 0; j < n; ++j) {
        BomTableEntity& record = *ListRecordAt(records, j);
        for (int i = 0; i < record.EntryCount(); ++i) {
            if (record.types[i] != kBomQty)
                continue;
            anyQty = true;
            int equal = 0;
            for (int k = 0; k < n; ++k)
                if (k != j && BomRecordsEqual(record, *ListRecordAt(records, k)))
                    ++equal;
            record.values[i] = 1 + equal;
        }
    }
    // Without a quantity column equal parts are not merged: no record is marked and each keeps its
    // own row and number.
    if (!anyQty)
        return;
    // The first record of a set of equal ones stays unmarked and stands for the whole set; the
    // later ones are marked.
    for (int j = 0; j < n; ++j)
        for (int k = j + 1; k < n; ++k)
            if (BomRecordsEqual(*ListRecordAt(records, j), *ListRecordAt(records, k)))
                ListRecordAt(records, k)->SetDuplicate(true);
}

// Quantities must be current before the products are formed, hence the call at the start. The
// first quantity field of a record supplies the factor; a record without one has the factor 0.
void ComputeBomSums(const DynArray* records) {
    CountBomQuantities(records);
    for (int j = 0; records && j < records->GetCount(); ++j) {
        BomTableEntity& record = *ListRecordAt(records, j);
        int16_t qty = 0;
        for (int i = 0; i < record.EntryCount(); ++i)
            if (record.types[i] == kBomQty) {
                qty = int16_t(record.values[i]);
                break;
            }
        // A sum multiplies the entry directly before it, so the column order in the template
        // matters: a price of 2.5 followed by a price sum, with a quantity of 4, gives 10.
        // Starting at 1 leaves a sum in the first column unchanged, as it has no entry before it.
        for (int i = 1; i < record.EntryCount(); ++i)
            if (record.types[i] == kBomSum || record.types[i] == kBomPriceSum)
                record.values[i] = qty * record.values[i - 1];
    }
}

// Expects ComputeBomSums to have run on the same list. A price sum already covers the whole
// quantity, so duplicates are left out: three equal parts at 2 each carry a sum of 6, and the
// total takes 6 once.
double BomGrandTotalValue(const DynArray* records) {
    double total = 0;
    for (int j = 0; records && j < records->GetCount(); ++j) {
        const BomTableEntity& record = *ListRecordAt(records, j);
        if (record.IsDuplicate())
            continue;
        for (int i = 1; i < record.EntryCount(); ++i)
            if (record.types[i] == kBomPriceSum)
                total += record.values[i];
    }
    return total;
}

// Relies on the duplicate marks of CountBomQuantities. The records A, B, A get the numbers 1, 2,
// 1, so that a duplicate shows the number of the row it was merged into.
void NumberBomRecords(const DynArray* records) {
    const int n = records ? records->GetCount() : 0;
    int counter = 1;
    for (int j = 0; j < n; ++j) {
        BomTableEntity& record = *ListRecordAt(records, j);
        if (!record.IsDuplicate()) {
            for (int i = 0; i < record.EntryCount(); ++i)
                if (record.types[i] == kBomIndex)
                    record.values[i] = counter;
            // Advances even when the record has no index field, so the numbers follow the rows.
            ++counter;
            continue;
        }
        // The search starts at the front, so the first equal record is the unmarked one of the
        // set. It stands before this record and has therefore been numbered already.
        for (int k = 0; k < n; ++k) {
            const BomTableEntity& other = *ListRecordAt(records, k);
            if (k == j || !BomRecordsEqual(record, other))
                continue;
            double index = 0;
            for (int i = 0; i < other.EntryCount(); ++i)
                if (other.types[i] == kBomIndex)
                    index = other.values[i];
            // Numbers start at 1, so 0 means the other record has no index to take over.
            if (index != 0)
                for (int i = 0; i < record.EntryCount(); ++i)
                    if (record.types[i] == kBomIndex)
                        record.values[i] = index;
            break;
        }
    }
}
