// The edge display preferences (group 17): resolution, iso-lines, silhouettes and edge colours given to
// new curves, surfaces and solids.
#pragma once

#include "Dialogs/PrefsGroup.h"
#include "Model/RgbColor.h"

#include <cstdint>

class DrawingEntity;

// The display settings of one object class (curves, surfaces, solids).
struct EdgeDisplayRecord {
    uint8_t resolution = 5; // "Resolution": level 1..5 of new entities
    int16_t isoU = 0;       // "IsoU"
    int16_t isoV = 0;       // "IsoV"
    uint8_t silhouette = 2; // "Silhouette": 0..2
    uint8_t edgeMode = 3;   // "EdgeMode": 0 foreground, 1 background, 2 own colour, 3 the edge colour
    RgbColor edgeColor{255, 255, 255}; // "EdgeColor"
};

// A stored name and the value it stands for.
struct EdgeNamedValue {
    int stringNumber;
    uint8_t value;
};

constexpr int kEdgeClassCount = 3;

class EdgePrefs : public PrefsGroup {
public:
    EdgePrefs();
    void Load() override;
    void Save() override;
    void CreatePage(PreferencesDialog* dialog, PrefsPageList* pages) override;

    // "<class name>_<suffix>"; the suffix alone for a class index of 3 or more, or no suffix.
    String MakeKey(int classIndex, const char16_t* suffix) const;
    const String& ClassName(int classIndex) const { return mClassNames[classIndex]; }

    // The settings new entities of a kind take: kinds 1, 9, 10, 11, 12, 16 and 17 from the curve class,
    // 15 from the surface class, 4 from the solid class; any other kind gets 2, 0, 0 and 2.
    uint8_t GetResolution(int kind) const;
    int16_t GetIsoU(int kind) const;
    int16_t GetIsoV(int kind) const;
    uint8_t GetSilhouette(int kind) const;
    // The colour of a surface's, mesh's or solid's edges: the entity's own colour in the wireframe and
    // hidden-line modes, else by the class's edge mode. 0 for other kinds (the colour is left alone).
    int16_t GetEdgeColor(DrawingEntity* entity, RgbColor& out) const;

    // The three tables of stored names: resolution, silhouette and edge mode.
    enum Table { kResolutionTable, kSilhouetteTable, kEdgeModeTable };
    int TableSize(Table table) const;
    const String& TableName(Table table, int position) const;
    uint8_t TableValue(Table table, int position) const;
    // The value of the first entry whose name equals the text ignoring case; the default when none does.
    uint8_t ValueOfName(Table table, const String& text, uint8_t defaultValue) const;
    // The position of the first entry with the value; -1 when none has it.
    int PositionOfValue(Table table, uint8_t value) const;
    // A class's record read with the typed reads (systemOnly: the shipped settings).
    void ReadRecord(int classIndex, EdgeDisplayRecord& record, bool systemOnly);

    EdgeDisplayRecord written[kEdgeClassCount]; // last-written copies
    EdgeDisplayRecord current[kEdgeClassCount];

private:
    const EdgeDisplayRecord* RecordOfKind(int kind) const;

    String mClassNames[kEdgeClassCount];
    String mNames[3][5];
};
