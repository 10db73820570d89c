// The edge display preferences: three display records kept under stored names.
#include "Dialogs/EdgePrefs.h"

#include "Dialogs/ColorPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Model/DrawingEntity.h"
#include "Views/RenderOptions.h"

namespace {

constexpr int kClassStrings[kEdgeClassCount] = {4071, 1579, 2176};

constexpr EdgeNamedValue kResolutionNames[] = {{2106, 4}, {2107, 5}, {2108, 3}, {2109, 2}, {2110, 1}};
constexpr EdgeNamedValue kSilhouetteNames[] = {{2413, 0}, {2414, 1}, {2415, 2}};
constexpr EdgeNamedValue kEdgeModeNames[] = {{4067, 0}, {4068, 1}, {4069, 2}, {4070, 3}};

struct TableInfo {
    const EdgeNamedValue* entries;
    int size;
};

TableInfo Info(EdgePrefs::Table table) {
    switch (table) {
    case EdgePrefs::kResolutionTable:
        return {kResolutionNames, 5};
    case EdgePrefs::kSilhouetteTable:
        return {kSilhouetteNames, 3};
    default:
        return {kEdgeModeNames, 4};
    }
}

// The display modes in which edges take the entity's own colour: wireframe, the two hidden-line modes
// and mode 12.
bool DrawsOwnColour(int mode) {
    return mode == 1 || mode == 7 || mode == 8 || mode == 12;
}

} // namespace

EdgePrefs::EdgePrefs() : PrefsGroup(1, 17, StringRef(3499).GetString(), kPrefsVendorName) {
    for (int i = 0; i < kEdgeClassCount; ++i)
        mClassNames[i] = StringRef(kClassStrings[i]).GetString();
    for (int t = 0; t < 3; ++t) {
        TableInfo info = Info(static_cast<Table>(t));
        for (int i = 0; i < info.size; ++i)
            mNames[t][i] = StringRef(info.entries[i].stringNumber).GetString();
    }
    Load();
}

String EdgePrefs::MakeKey(int classIndex, const char16_t* suffix) const {
    String key;
    if (classIndex < 0 || classIndex >= kEdgeClassCount || !suffix || !*suffix)
        key = suffix ? suffix : u"";
    else
        key.Format(u"%s_%s", mClassNames[classIndex].Text(), suffix);
    return key;
}

int EdgePrefs::TableSize(Table table) const {
    return Info(table).size;
}

const String& EdgePrefs::TableName(Table table, int position) const {
    return mNames[table][position];
}

uint8_t EdgePrefs::TableValue(Table table, int position) const {
    return Info(table).entries[position].value;
}

uint8_t EdgePrefs::ValueOfName(Table table, const String& text, uint8_t defaultValue) const {
    for (int i = 0; i < TableSize(table); ++i) {
        if (EqualsNoCase(text.Text(), mNames[table][i].Text(), -1))
            return TableValue(table, i);
    }
    return defaultValue;
}

int EdgePrefs::PositionOfValue(Table table, uint8_t value) const {
    for (int i = 0; i < TableSize(table); ++i) {
        if (TableValue(table, i) == value)
            return i;
    }
    return -1;
}

void EdgePrefs::ReadRecord(int c, EdgeDisplayRecord& record, bool systemOnly) {
    const EdgeDisplayRecord defaults;
    String text;
    auto named = [&](const char16_t* suffix, Table table, uint8_t defaultValue) {
        text.Clear();
        GetString(MakeKey(c, suffix).Text(), u"", text, systemOnly);
        return text.IsEmpty() ? defaultValue : ValueOfName(table, text, defaultValue);
    };
    record.resolution = named(u"Resolution", kResolutionTable, defaults.resolution);
    record.isoU = GetShort(MakeKey(c, u"IsoU").Text(), defaults.isoU, systemOnly);
    record.isoV = GetShort(MakeKey(c, u"IsoV").Text(), defaults.isoV, systemOnly);
    record.silhouette = named(u"Silhouette", kSilhouetteTable, defaults.silhouette);
    record.edgeMode = named(u"EdgeMode", kEdgeModeTable, defaults.edgeMode);
    GetColor(MakeKey(c, u"EdgeColor").Text(), defaults.edgeColor, record.edgeColor, systemOnly);
}

void EdgePrefs::Load() {
    for (int c = 0; c < kEdgeClassCount; ++c) {
        ReadRecord(c, current[c], false);
        written[c] = current[c];
    }
}

void EdgePrefs::Save() {
    WriteVersion();
    const String path = GetUserFilePath();
    if (path.IsEmpty() || mGroupName.IsEmpty())
        return;
    const char16_t* section = mGroupName.Text();
    auto putName = [&](int c, const char16_t* suffix, Table table, uint8_t value) {
        const int position = PositionOfValue(table, value);
        if (position >= 0)
            IniPutString(section, MakeKey(c, suffix).Text(), TableName(table, position).Text(), path.Text());
    };
    for (int c = 0; c < kEdgeClassCount; ++c) {
        EdgeDisplayRecord& now = current[c];
        EdgeDisplayRecord& copy = written[c];
        if (now.resolution != copy.resolution) {
            putName(c, u"Resolution", kResolutionTable, now.resolution);
            copy.resolution = now.resolution;
        }
        if (now.isoU != copy.isoU) {
            IniPutShort(section, MakeKey(c, u"IsoU").Text(), now.isoU, path.Text());
            copy.isoU = now.isoU;
        }
        if (now.isoV != copy.isoV) {
            IniPutShort(section, MakeKey(c, u"IsoV").Text(), now.isoV, path.Text());
            copy.isoV = now.isoV;
        }
        if (now.silhouette != copy.silhouette) {
            putName(c, u"Silhouette", kSilhouetteTable, now.silhouette);
            copy.silhouette = now.silhouette;
        }
        if (now.edgeMode != copy.edgeMode) {
            putName(c, u"EdgeMode", kEdgeModeTable, now.edgeMode);
            copy.edgeMode = now.edgeMode;
        }
        if (now.edgeColor.Differs(copy.edgeColor)) {
            IniPutColor(section, MakeKey(c, u"EdgeColor").Text(), now.edgeColor.red, now.edgeColor.green,
                        now.edgeColor.blue, path.Text());
            copy.edgeColor = now.edgeColor;
        }
    }
}

const EdgeDisplayRecord* EdgePrefs::RecordOfKind(int kind) const {
    switch (kind) {
    case 1:
    case 9:
    case 10:
    case 11:
    case 12:
    case 16:
    case 17:
        return &current[0];
    case 15:
        return &current[1];
    case 4:
        return &current[2];
    default:
        return nullptr;
    }
}

uint8_t EdgePrefs::GetResolution(int kind) const {
    const EdgeDisplayRecord* record = RecordOfKind(kind);
    return record ? record->resolution : 2;
}

int16_t EdgePrefs::GetIsoU(int kind) const {
    const EdgeDisplayRecord* record = RecordOfKind(kind);
    return record ? record->isoU : 0;
}

int16_t EdgePrefs::GetIsoV(int kind) const {
    const EdgeDisplayRecord* record = RecordOfKind(kind);
    return record ? record->isoV : 0;
}

uint8_t EdgePrefs::GetSilhouette(int kind) const {
    const EdgeDisplayRecord* record = RecordOfKind(kind);
    return record ? record->silhouette : 2;
}

int16_t EdgePrefs::GetEdgeColor(DrawingEntity* entity, RgbColor& out) const {
    if (!entity)
        return 0;
    if (gRenderOptions && DrawsOwnColour(gRenderOptions->DrawingMode)) {
        entity->GetColor(out);
        return 1;
    }
    int c;
    if (entity->Kind() == 3 || entity->Kind() == 15)
        c = 1;
    else if (entity->Kind() == 4)
        c = 2;
    else
        return 0;
    const ColorPrefs* colors = gPrefsManager ? gPrefsManager->colorGroup : nullptr;
    switch (current[c].edgeMode) {
    case 0:
        if (colors)
            out = colors->foreground;
        break;
    case 1:
        if (colors)
            out = colors->background;
        break;
    case 2:
        entity->GetColor(out);
        break;
    case 3:
        out = current[c].edgeColor;
        break;
    default:
        break;
    }
    return 1;
}
