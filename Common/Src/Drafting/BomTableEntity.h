// Bill-of-materials records, templates and tables (kind 40): a template names typed fields, a record
// attached to an entity (link 117) holds the template's fields filled in for that entity, and a table
// (subtype 2) lists the records of one template as generated lines and texts (link 118).
#pragma once

#include "Foundation/String.h"
#include "Model/DrawingEntity.h"

#include <cstdint>

class DynArray;

constexpr int kBomKind = 40;
constexpr uint8_t kBomRecordSubtype = 0;
constexpr uint8_t kBomTableSubtype = 2;
constexpr int kLinkBomRecord = 117; // owner -> record, flags 1
constexpr int kLinkBomTable = 118;  // listed entity -> table, and table -> generated entity

// Room for the entries of any record: a template holds at most 9 fields and a table adds 8 placement
// values behind its columns.
constexpr int kBomEntries = 20;
// A key, a text or a title holds at most this many characters.
constexpr int kBomTextLength = 255;
constexpr int32_t kBomTemplateCapacity = 10;

// The field types.
enum BomFieldType : int16_t {
    kBomNone = 0,
    kBomPerimeter = 1,
    kBomArea = 2,
    kBomCgX = 3,
    kBomVolume = 4,
    kBomFloat = 5,
    kBomInteger = 6,
    kBomString = 7,
    kBomWeight = 8,
    kBomDensity = 9,
    kBomSum = 10,
    kBomQty = 11,
    kBomIndex = 12,
    kBomLayer = 13,
    kBomCgY = 14,
    kBomCgZ = 15,
    kBomName = 16,
    kBomMaterial = 17,
    kBomPrice = 18,
    kBomPriceSum = 19,
};

class BomTableEntity : public DrawingEntity {
public:
    BomTableEntity();

    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    void RecordUndo(int itemKind, intptr_t mode) override;
    // Undo of a whole copy: the attributes and the entries of the source.
    int16_t CopyFrom(DrawingEntity* source) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    int16_t Regenerate() override;
    void Draw(int mode) override;
    String& GetDefaultName(String& out, bool withId) override;

    // Takes the title, capacity and entries of another record or template.
    void CopyEntries(const BomTableEntity& source);
    // Appends a field while count + 1 is below the capacity; false when it was dropped.
    bool AddBomField(const String& key, const String& keyword);
    bool GetGrandTotal() const { return attributes.flagByte != 0; }
    void SetGrandTotal(bool on) { attributes.flagByte = on ? 1 : 0; }
    // The transient duplicate mark of CountBomQuantities.
    bool IsDuplicate() const { return attributes.linkCount != 0; }
    void SetDuplicate(bool on) { attributes.linkCount = on ? 1 : 0; }
    int EntryCount() const { return count < 0 ? 0 : (count > kBomEntries ? kBomEntries : count); }
    // Appends an entry (a table's placement values); false when there is no room.
    bool AppendEntry(const String& key, int16_t type, double value, const String& text);
    bool TitleIs(const String& name) const;

    String title;
    int32_t capacity = kBomTemplateCapacity;
    int32_t count = 0;
    String keys[kBomEntries];
    int16_t types[kBomEntries];
    double values[kBomEntries];
    String texts[kBomEntries];
};

// For the drawing reader's kind table.
DrawingEntity* CreateBomTableEntity();

// The type code of a keyword (case ignored); 0 for any other keyword.
int16_t ParseBomColumns(const String& keyword);
// The dialog's label of a type.
const char16_t* BomTypeLabel(int16_t type);

// Reads one template file; null when no field was added. A file that cannot be read gives an empty
// template.
BomTableEntity* ReadBomTemplate(const char16_t* path);
// Empties the list (deleting its templates) and fills it from every file of the installation's "BOM"
// folder, in name order.
void LoadBomTemplates(DynArray* templates);
void FreeBomTemplates(DynArray* templates);

// The value of entry i for display; with `convert` in the drawing's unit. 0 out of range.
double GetBomCellValue(const BomTableEntity& record, int i, bool convert);
// The text of entry i in a table cell or report; false for a type without text.
bool FormatBomCell(const BomTableEntity& record, int32_t row, int i, String& out);

// The records linked to the entity by kind 117, in link order.
void GetBomRecords(DrawingEntity* entity, DynArray* out);
// The record of the entity titled `name`, or null.
BomTableEntity* FindBomRecord(DrawingEntity* entity, const String& name);
// A solid's stand-in for its records: the solid that carries its result body (null when there is none);
// any other entity is itself.
DrawingEntity* BomOwnerOf(DrawingEntity* entity);

// Refreshes the computed fields of every record of the entity.
void UpdateBomAttributes(DrawingEntity* entity);
// The entities of the drawing that carry a record titled `name`, each once.
void GatherBomEntities(const String& name, DynArray* list, bool skipAuxViews);
void CollectBomRecords(const DynArray* entities, const String& name, DynArray* records);
bool BomRecordsEqual(const BomTableEntity& a, const BomTableEntity& b);
void CountBomQuantities(const DynArray* records);
void ComputeBomSums(const DynArray* records);
double BomGrandTotalValue(const DynArray* records);
void NumberBomRecords(const DynArray* records);
