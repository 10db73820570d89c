// The DXF writer: the R12 layout (no handles, no subclass markers) for version 16 and the handle-and-owner
// layout with layouts and dictionaries for the later versions.
#include "DwgKit/OdDbBlockReference.h"
#include "DwgKit/OdDbDatabase.h"
#include "DwgKit/OdDbSurfaces.h"
#include "DwgKit/OdStreamBuf.h"

#include <cstdio>
#include <cstring>

// Handles of the fixed objects, shared with the database's defaults.
namespace {
// These values are written literally as handles and used as owner and cross references, so one
// object's value appears in several sections: kPaperLayout is the target of the paper block
// record, the dictionary entry and the LAYOUT object itself. Changing a value here, or giving the
// same id to another database object, leaves two objects with one handle or a reference that
// points nowhere.
enum : OdDbObjectId {
    kBlockRecordTable = 0x1,
    kLayerTable = 0x2,
    kStyleTable = 0x3,
    kLinetypeTable = 0x5,
    kViewTable = 0x6,
    kUcsTable = 0x7,
    kVportTable = 0x8,
    kAppIdTable = 0x9,
    kDimStyleTable = 0xA,
    kRootDictionary = 0xC,
    kGroupDictionary = 0xD,
    kLayerZero = 0x10,
    kStyleStandard = 0x11,
    kByBlock = 0x14,
    kByLayer = 0x15,
    kLayoutDictionary = 0x1A,
    kPaperRecord = 0x1B,
    kPaperBlock = 0x1C,
    kPaperEnd = 0x1D,
    kPaperLayout = 0x1E,
    kModelRecord = 0x1F,
    kModelBlock = 0x20,
    kModelEnd = 0x21,
    kModelLayout = 0x22,
    kDimStyleStandard = 0x27,
};
} // namespace

// Turns one database into DXF text in a single pass. The section methods and Entity call the typed
// primitives (Int, Real, Point, Handle, Text, Kit8), which format a value and hand it to Group;
// Group appends the code and value lines to out, and Flush moves out to the stream. The flag r12
// decides whether handles, owners and subclass markers are written. The database and stream are
// held by reference and must outlive the writer.
class DxfWriter {
public:
    DxfWriter(const OdDbDatabase& db, OdStreamBuf& stream, int version, int precision)
        : db(db), stream(stream), version(version), precision(precision), r12(version == kDwgVersionR12) {}

    // Writes the whole file, from the header to the EOF marker. An OdError thrown on the way can
    // leave the stream with part of the file, because Group flushes as it goes.
    void Write();

private:
    void Group(int code, const char* value);
    void Group(int code, const std::string& value) { Group(code, value.c_str()); }
    void Int(int code, long value);
    void Real(int code, double value);
    void Point(int code, const OdGePoint3d& p);
    void Handle(int code, OdDbObjectId id);
    // Takes UTF-8, unlike Kit8, which takes 8-bit strings. Passing a string to the wrong one of
    // the two garbles its characters above 0x7F.
    void Text(int code, const std::string& utf8);
    // A text entity's 8-bit string (Windows-1252 with \U+XXXX escapes), in the file's encoding.
    void Kit8(int code, const std::string& text);
    void DimensionGroups(const OdDbDimension& dimension);
    void Flush();
    void Header();
    void Classes();
    void Tables();
    // The count goes into group 70 ahead of the records, so the caller must know beforehand how
    // many it will write, including the built-in ones.
    void TableStart(const char* name, OdDbObjectId handle, size_t count);
    void TableEnd() { Group(0, "ENDTAB"); }
    void RecordStart(const char* kind, OdDbObjectId handle, OdDbObjectId owner, const char* subclass);
    void Blocks();
    // With entities left null the block is written as an empty begin and end pair, as is done for
    // the two spaces, whose contents go to the ENTITIES section.
    void Block(const char* name, OdDbObjectId block, OdDbObjectId end, OdDbObjectId record, bool paper,
               const std::vector<std::unique_ptr<OdDbEntity>>* entities = nullptr,
               const OdGePoint3d& origin = {});
    void Emit(const DxfOutGroup& group);
    void Entities();
    void Entity(const OdDbEntity& entity, bool paper);
    // Returns true when the entity has been written and Entity must not write it again.
    bool SurfaceEntity(const OdDbEntity& entity, bool paper);
    void EntityHead(const char* name, OdDbObjectId handle, OdDbObjectId owner, const OdDbEntity& entity,
                    bool paper);
    void Objects();
    void Layout(OdDbObjectId handle, const char* name, int order, OdDbObjectId record);
    std::string LayerName(OdDbObjectId id) const;
    std::string LinetypeName(OdDbObjectId id) const;

    const OdDbDatabase& db;
    OdStreamBuf& stream;
    const int version;
    const int precision;
    // Derived once from version, so that the tests for the old layout stay the same through the
    // whole file.
    const bool r12;
    // Text not yet handed to the stream. Group is the one place that adds to it.
    std::string out;
};

// Clearing after the write keeps the buffer's text from being sent twice. An empty buffer makes no
// call to the stream.
void DxfWriter::Flush() {
    if (!out.empty())
        stream.putText(out);
    out.clear();
}

// The value is appended as it stands, so it must be non-null and free of line breaks: a break
// inside it would be read as the next group code. Callers with free text go through Text or Kit8,
// which replace breaks or are used for values that hold none.
void DxfWriter::Group(int code, const char* value) {
    char head[16];
    // Codes are padded to three columns, so 0 becomes two spaces and a 0, while a four-digit code
    // such as 1001 simply takes more room.
    std::snprintf(head, sizeof head, "%3d\r\n", code);
    out += head;
    out += value;
    out += "\r\n";
    // Handing text over in pieces of about 60000 bytes bounds the memory used for a large drawing.
    // The rest below that size waits for the Flush at the end of Write.
    if (out.size() > 60000)
        Flush();
}

void DxfWriter::Int(int code, long value) {
    Group(code, std::to_string(value));
}

// The precision counts significant digits, not decimals. It must stay within the 1 to 17 that
// writeDxf allows, so that the result and an added ".0" fit the 64-byte buffer.
void DxfWriter::Real(int code, double value) {
    char text[64];
    // Comparing with 0 also catches negative zero, which would otherwise print as "-0". A value of
    // 5 prints as "5" and gets ".0" below; 1e20 prints as "1e+20" and is left alone because of its
    // e.
    std::snprintf(text, sizeof text, "%.*g", precision, value == 0 ? 0.0 : value);
    // A real keeps a decimal point, so that readers that look at the text take it for one.
    if (!std::strpbrk(text, ".eEni"))
        std::strcat(text, ".0");
    Group(code, text);
}

// The three coordinates take the codes 10 apart, as DXF expects: code 11 gives 11, 21 and 31, and
// code 210 gives 210, 220 and 230.
void DxfWriter::Point(int code, const OdGePoint3d& p) {
    Real(code, p.x);
    Real(code + 10, p.y);
    Real(code + 20, p.z);
}

// Handles are upper-case hexadecimal without a prefix, so kLayoutDictionary is written as 1A.
// There is no test of r12 here; callers leave the call out for that layout.
void DxfWriter::Handle(int code, OdDbObjectId id) {
    char text[24];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(id));
    Group(code, text);
}

// Text is UTF-8 from version 27 on; earlier files hold the Windows-1252 code page, in which characters
// outside Latin-1 are written as \U+XXXX.
void DxfWriter::Text(int code, const std::string& utf8) {
    if (version >= kDwgVersionR2007) {
        Group(code, utf8);
        return;
    }
    // Decodes the UTF-8 by hand, one character per pass. The bytes C3 A9 give 0xE9, which is
    // written as that single byte; E2 82 AC give 0x20AC, which is written as \U+20AC.
    std::string text;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned long point = c;
        size_t length = 1;
        if (c >= 0xF0 && i + 3 < utf8.size() + 0)
            point = c & 0x07, length = 4;
        else if (c >= 0xE0)
            point = c & 0x0F, length = 3;
        else if (c >= 0xC0)
            point = c & 0x1F, length = 2;
        // A sequence cut off by the end of the string is shortened to the bytes that exist, so the
        // loop below cannot read past the end.
        if (i + length > utf8.size())
            length = utf8.size() - i;
        // Each continuation byte adds its low six bits to the bits taken from the lead byte.
        for (size_t k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        // A line break would end the value early and shift all following code and value pairs, so
        // it becomes a space.
        if (point == '\r' || point == '\n')
            point = ' ';
        // From 0xA0 to 0xFF Windows-1252 and Unicode agree, so the code point can be written as
        // the byte. From 0x80 to 0x9F they differ, so those code points are escaped like the ones
        // above 0xFF.
        if (point < 0x80 || (point >= 0xA0 && point < 0x100)) {
            text += static_cast<char>(point);
        } else {
            char escape[24];
            std::snprintf(escape, sizeof escape, "\\U+%04lX", point);
            text += escape;
        }
    }
    Group(code, text);
}

void DxfWriter::Kit8(int code, const std::string& text) {
    // This local string hides the member of the same name; the converted text reaches the member
    // buffer through Group below.
    std::string out;
    // Before version 27 the bytes pass through unchanged, since the file has the same 8-bit
    // encoding. From then on a byte above 0x7F becomes two UTF-8 bytes: 0xE9 turns into C3 A9. The
    // \U+XXXX escapes are plain ASCII and pass through in both cases.
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\r' || byte == '\n')
            out += ' ';
        else if (byte < 0x80 || version < kDwgVersionR2007)
            out += c;
        else
            out += char(0xC0 | (byte >> 6)), out += char(0x80 | (byte & 0x3F));
    }
    Group(code, out);
}

// Id 0 stands for layer "0", and an id with no record falls back to the same name, so an entity
// still names a layer.
std::string DxfWriter::LayerName(OdDbObjectId id) const {
    const OdDbLayerTableRecord* record = db.layer(id ? id : kLayerZero);
    return record ? record->name : std::string("0");
}

// An id of 0 or one without a record gives BYLAYER, so the result can be written as it is.
std::string DxfWriter::LinetypeName(OdDbObjectId id) const {
    const OdDbLinetypeTableRecord* record = id ? db.linetype(id) : nullptr;
    return record ? record->name : std::string("BYLAYER");
}

// The order of the sections is fixed by the format, and definitions come before their use: the
// tables and blocks precede the entities that name them. CLASSES and OBJECTS do not exist in the
// R12 layout.
void DxfWriter::Write() {
    Header();
    if (!r12)
        Classes();
    Tables();
    Blocks();
    Entities();
    if (!r12)
        Objects();
    Group(0, "EOF");
    // Sends the tail that stayed below Group's flush limit; without it the end of the file, often
    // all of a small one, would be lost.
    Flush();
}

void DxfWriter::Header() {
    Group(0, "SECTION");
    Group(2, "HEADER");
    Group(9, "$ACADVER");
    // DwgVersionText returns null for an unknown version, which Group could not append. writeDxf
    // rules that out before the writer is made.
    Group(1, DwgVersionText(version));
    if (!r12) {
        Group(9, "$ACADMAINTVER");
        Int(70, 6);
        Group(9, "$DWGCODEPAGE");
        Group(3, "ANSI_1252");
        Group(9, "$HANDSEED");
        // The seed tells a reader where new handles may start, so it has to lie above the handles
        // written in this file.
        Handle(5, db.handSeed());
    }
    Group(9, "$INSBASE");
    Point(10, {});
    Group(9, "$EXTMIN");
    Point(10, db.extmin);
    Group(9, "$EXTMAX");
    Point(10, db.extmax);
    Group(9, "$TILEMODE");
    Int(70, db.tilemode);
    Group(9, "$TDCREATE");
    Real(40, db.tdcreate.julian());
    Group(9, "$TDUPDATE");
    Real(40, db.tdupdate.julian());
    Group(9, "$CLAYER");
    Group(8, "0");
    if (!r12) {
        Group(9, "$MEASUREMENT");
        Int(70, db.measurement);
        Group(9, "$INSUNITS");
        Int(70, db.insunits);
    }
    Group(0, "ENDSEC");
}

// The section is written empty, with its start and end alone.
void DxfWriter::Classes() {
    Group(0, "SECTION");
    Group(2, "CLASSES");
    Group(0, "ENDSEC");
}

void DxfWriter::TableStart(const char* name, OdDbObjectId handle, size_t count) {
    Group(0, "TABLE");
    Group(2, name);
    if (!r12) {
        Handle(5, handle);
        Handle(330, 0);
        Group(100, "AcDbSymbolTable");
    }
    Int(70, long(count));
    // The DIMSTYLE table has a second subclass marker of its own, which follows the count.
    if (!r12 && std::strcmp(name, "DIMSTYLE") == 0)
        Group(100, "AcDbDimStyleTable");
}

void DxfWriter::RecordStart(const char* kind, OdDbObjectId handle, OdDbObjectId owner, const char* subclass) {
    Group(0, kind);
    if (!r12) {
        // A DIMSTYLE record carries its handle in group 105, because group 5 already means a
        // dimension variable there.
        Handle(std::strcmp(kind, "DIMSTYLE") == 0 ? 105 : 5, handle);
        Handle(330, owner);
        Group(100, "AcDbSymbolTableRecord");
        Group(100, subclass);
    }
}

void DxfWriter::Tables() {
    Group(0, "SECTION");
    Group(2, "TABLES");

    // One viewport configuration is written, the active one. The view centre, height and aspect
    // come from the database and the other settings are constants.
    const OdDbViewportTableRecord& active = db.activeViewport();
    TableStart("VPORT", kVportTable, 1);
    RecordStart("VPORT", active.id, kVportTable, "AcDbViewportTableRecord");
    Group(2, active.name);
    Int(70, 0);
    Point(10, {0, 0, 0});
    Point(11, {1, 1, 0});
    // The view centre is a 2D point, so its two codes are written singly; Point would add a group
    // 32.
    Real(12, active.viewCenter.x);
    Real(22, active.viewCenter.y);
    Point(13, {});
    Point(14, {0.5, 0.5, 0});
    Point(15, {0.5, 0.5, 0});
    Point(16, {0, 0, 1});
    Point(17, {});
    Real(40, active.viewHeight);
    Real(41, active.aspect);
    Real(42, 50);
    Real(43, 0);
    Real(44, 0);
    Real(50, 0);
    Real(51, 0);
    Int(71, 0);
    Int(72, 100);
    Int(73, 1);
    Int(74, 3);
    Int(75, 0);
    Int(76, 0);
    Int(77, 0);
    Int(78, 0);
    TableEnd();

    const auto& linetypes = db.linetypes();
    // The two extra records are ByBlock and ByLayer, written first in the later layout. Three
    // database linetypes give a count of 5 there and 3 in R12.
    TableStart("LTYPE", kLinetypeTable, linetypes.size() + (r12 ? 0 : 2));
    auto writeLinetype = [&](OdDbObjectId id, const std::string& name, const std::string& comments,
                             double length, const std::vector<double>& dashes) {
        RecordStart("LTYPE", id, kLinetypeTable, "AcDbLinetypeTableRecord");
        Text(2, name);
        Int(70, 0);
        Text(3, comments);
        Int(72, 65);
        // The dash count must equal the number of groups 49 that follow, as readers use it to know
        // how many to expect.
        Int(73, long(dashes.size()));
        Real(40, length);
        for (double dash : dashes) {
            Real(49, dash);
            if (!r12)
                Int(74, 0);
        }
    };
    if (!r12) {
        writeLinetype(kByBlock, "ByBlock", "", 0, {});
        writeLinetype(kByLayer, "ByLayer", "", 0, {});
    }
    for (const auto& record : linetypes)
        writeLinetype(record.id, record.name, record.comments, record.patternLength, record.dashes);
    TableEnd();

    TableStart("LAYER", kLayerTable, db.layers().size());
    for (const auto& record : db.layers()) {
        RecordStart("LAYER", record.id, kLayerTable, "AcDbLayerTableRecord");
        Text(2, record.name);
        // Frozen and locked are separate bits, so a layer that is both gets 5.
        Int(70, (record.frozen ? 1 : 0) | (record.locked ? 4 : 0));
        // A layer cannot take its colour from a layer, so a by-layer colour is written as index 7.
        const int index = record.color.byLayer ? 7 : record.color.colorIndex();
        // The sign of the colour carries the off state: index 3 is written as 3 when the layer is
        // on and as -3 when it is off.
        Int(62, record.off ? -index : index);
        // The exact colour goes out beside the index from R2004 on, packed as red, green, blue:
        // 255, 128, 0 gives 0xFF8000, written as 16744448.
        if (version >= kDwgVersionR2004 && !record.color.byLayer)
            Int(420, (long(record.color.red) << 16) | (long(record.color.green) << 8) | record.color.blue);
        Group(6, "Continuous");
        if (!r12)
            Int(370, -3);
    }
    TableEnd();

    // The extra one in the count is the Standard style, written ahead of the database's styles.
    TableStart("STYLE", kStyleTable, 1 + db.textStyles().size());
    auto writeStyle = [&](OdDbObjectId id, const std::string& name, const std::string& file, bool shape) {
        RecordStart("STYLE", id, kStyleTable, "AcDbTextStyleTableRecord");
        Text(2, name);
        Int(70, shape ? 1 : 0);
        Real(40, 0);
        Real(41, 1);
        Real(50, 0);
        Int(71, 0);
        Real(42, 0.2);
        Text(3, file);
        Group(4, "");
    };
    writeStyle(kStyleStandard, "Standard", "txt", false);
    for (const auto& style : db.textStyles()) {
        // A TrueType face is named by its font file too, which R12 files keep without the extended data.
        writeStyle(style.id, style.name,
                   !style.fileName.empty() || style.typeface.empty() ? style.fileName
                                                                     : style.typeface + ".ttf",
                   style.isShapeFile);
        // The typeface and its bold and italic settings, as extended data of the application.
        if (!r12 && !style.typeface.empty()) {
            // Group 1001 names the application that owns the groups after it, so it must come
            // before the 1000 and 1071, and all three must come last in the record.
            Group(1001, "ACAD");
            Text(1000, style.typeface);
            // Four settings share one number: the pitch and family in the low byte, the character
            // set in the next, and one bit each for bold and italic. Bold with character set 0 and
            // pitch and family 34 gives 0x1000022, or 16777250.
            Int(1071, (style.italic ? 0x2000000L : 0) | (style.bold ? 0x1000000L : 0) |
                          (long(style.characterSet & 0xFF) << 8) | (style.pitchAndFamily & 0xFF));
        }
    }
    TableEnd();

    TableStart("VIEW", kViewTable, 0);
    TableEnd();
    TableStart("UCS", kUcsTable, 0);
    TableEnd();

    TableStart("APPID", kAppIdTable, db.regApps().size());
    for (const auto& record : db.regApps()) {
        RecordStart("APPID", record.id, kAppIdTable, "AcDbRegAppTableRecord");
        Text(2, record.name);
        Int(70, 0);
    }
    TableEnd();

    // As with the text styles, the extra record is the Standard style, here without any variables.
    TableStart("DIMSTYLE", kDimStyleTable, 1 + db.dimStyles().size());
    RecordStart("DIMSTYLE", kDimStyleStandard, kDimStyleTable, "AcDbDimStyleTableRecord");
    Group(2, "Standard");
    Int(70, 0);
    for (const auto& style : db.dimStyles()) {
        RecordStart("DIMSTYLE", style.id, kDimStyleTable, "AcDbDimStyleTableRecord");
        Text(2, style.name);
        Int(70, 0);
        for (const auto& value : style.vars) {
            // The stored key is the DXF group code itself, so no table of variable names is
            // needed.
            const int code = value.first;
            // R12 styles know only the variables below group 200.
            if (r12 && code >= 200)
                continue;
            // The code decides how the value is printed: these two ranges hold reals, and the
            // other codes are cast to long, which drops any fraction.
            if ((code >= 40 && code <= 48) || (code >= 140 && code <= 147))
                Real(code, value.second);
            else
                Int(code, long(value.second));
        }
    }
    TableEnd();

    if (!r12) {
        // The two extra records are the model and paper spaces. The R12 layout has no such table
        // and describes its blocks in the BLOCKS section alone.
        TableStart("BLOCK_RECORD", kBlockRecordTable, 2 + db.writtenBlocks().size());
        RecordStart("BLOCK_RECORD", kModelRecord, kBlockRecordTable, "AcDbBlockTableRecord");
        Group(2, "*Model_Space");
        // Ties the space to its LAYOUT object, which points back through its last group 330. Both
        // ends must name the same pair of handles.
        Handle(340, kModelLayout);
        RecordStart("BLOCK_RECORD", kPaperRecord, kBlockRecordTable, "AcDbBlockTableRecord");
        Group(2, "*Paper_Space");
        Handle(340, kPaperLayout);
        // The same list is walked again in Blocks, where each BLOCK names the id written here as
        // its owner, so the two loops must cover the same blocks.
        for (const auto& block : db.writtenBlocks()) {
            RecordStart("BLOCK_RECORD", block.id, kBlockRecordTable, "AcDbBlockTableRecord");
            Text(2, block.name);
            // An ordinary block has no layout, which a handle of 0 says.
            Handle(340, 0);
        }
        TableEnd();
    }
    Group(0, "ENDSEC");
}

void DxfWriter::Block(const char* name, OdDbObjectId block, OdDbObjectId end, OdDbObjectId record, bool paper,
                      const std::vector<std::unique_ptr<OdDbEntity>>* entities, const OdGePoint3d& origin) {
    // The block's begin and end markers share their head: handle, owner, space and layer "0".
    auto head = [&](const char* kind, OdDbObjectId handle, const char* subclass) {
        Group(0, kind);
        if (!r12) {
            Handle(5, handle);
            Handle(330, record);
            Group(100, "AcDbEntity");
            if (paper)
                Int(67, 1);
        }
        Group(8, "0");
        if (!r12)
            Group(100, subclass);
    };
    head("BLOCK", block, "AcDbBlockBegin");
    Text(2, name);
    // The flag marks generated names beginning with *D, so "*D12" gets 1 and "*Model_Space" gets
    // 0. For an empty name the first test fails and the second character is not read.
    Int(70, name[0] == '*' && name[1] == 'D' ? 1 : 0);
    Point(10, origin);
    Text(3, name);
    Group(1, "");
    // The contents must stand between the BLOCK and ENDBLK markers, because position is what
    // assigns them to the block in the R12 layout, which has no owner handles.
    if (entities)
        for (const auto& entity : *entities)
            Entity(*entity, false);
    head("ENDBLK", end, "AcDbBlockEnd");
}

void DxfWriter::Blocks() {
    Group(0, "SECTION");
    Group(2, "BLOCKS");
    // The two spaces are written empty here since their entities follow in the ENTITIES section.
    // R12 files leave both out.
    if (!r12) {
        Block("*Model_Space", kModelBlock, kModelEnd, kModelRecord, false);
        Block("*Paper_Space", kPaperBlock, kPaperEnd, kPaperRecord, true);
    }
    for (const auto& block : db.writtenBlocks())
        Block(block.name.c_str(), block.beginId, block.endId, block.id, false, &block.entities, block.origin);
    Group(0, "ENDSEC");
}

// Writes the groups common to all entities, which must precede the entity's own subclass marker
// and data. Polyline vertices and the SEQEND use it too, with their own handle and owner but the
// parent's layer and colour. Properties at their default are left out.
void DxfWriter::EntityHead(const char* name, OdDbObjectId handle, OdDbObjectId owner,
                           const OdDbEntity& entity, bool paper) {
    Group(0, name);
    if (!r12) {
        Handle(5, handle);
        Handle(330, owner);
        Group(100, "AcDbEntity");
        if (paper)
            Int(67, 1);
    }
    Text(8, LayerName(entity.layerId()));
    if (entity.linetypeId() != 0)
        Text(6, LinetypeName(entity.linetypeId()));
    if (!entity.color().byLayer) {
        // The index is written even when the exact colour follows, so that a reader that ignores
        // group 420 still has a near colour.
        Int(62, entity.color().colorIndex());
        if (version >= kDwgVersionR2004)
            Int(420,
                (long(entity.color().red) << 16) | (long(entity.color().green) << 8) | entity.color().blue);
    }
    if (entity.linetypeScale() != 1.0)
        Real(48, entity.linetypeScale());
    if (!entity.visible())
        Int(60, 1);
}

void DxfWriter::Entities() {
    Group(0, "SECTION");
    Group(2, "ENTITIES");
    for (const auto& entity : db.modelSpace())
        Entity(*entity, false);
    // The R12 layout has no paper-space viewport entity of its own.
    if (!r12)
        for (const auto& entity : db.paperSpace())
            Entity(*entity, true);
    Group(0, "ENDSEC");
}

// Meshes, faces, traces and modeller entities write themselves through the writer's primitives.
bool DxfWriter::SurfaceEntity(const OdDbEntity& entity, bool paper) {
    // Keeps references to the writer and the entity, so it is valid for the length of this call.
    // It binds the entity and the paper flag, which leaves the surface code to supply a name, a
    // handle and an owner for each head.
    struct Out : DxfSurfaceOut {
        DxfWriter& w;
        const OdDbEntity& entity;
        bool paper;
        Out(DxfWriter& w, const OdDbEntity& entity, bool paper) : w(w), entity(entity), paper(paper) {}
        void head(const char* name, OdDbObjectId handle, OdDbObjectId owner) override {
            w.EntityHead(name, handle, owner, entity, paper);
        }
        // Strings go straight to Group with no change of encoding and no replacing of line breaks,
        // so they must arrive ready for the file.
        void group(int code, const std::string& value) override { w.Group(code, value); }
        void integer(int code, long value) override { w.Int(code, value); }
        void real(int code, double value) override { w.Real(code, value); }
        void point(int code, const OdGePoint3d& p) override { w.Point(code, p); }
    } out(*this, entity, paper);
    // Has to be set before the call below, which learns the layout from this field.
    out.r12 = r12;
    return DxfWriteSurfaceEntity(entity, out);
}

// Tries the surface entities, then references and texts with their records, then each class by
// dynamic_cast. A cast also matches derived classes, so a derived class must be tested before its
// base. In the later layout an entity that matches no branch writes nothing; in R12 it raises
// eInvalidVersion.
void DxfWriter::Entity(const OdDbEntity& entity, bool paper) {
    if (SurfaceEntity(entity, paper))
        return;
    const OdDbObjectId h = entity.objectId(), owner = entity.ownerId();
    // The extrusion direction is left out when it is exactly (0, 0, 1), the default that readers
    // assume.
    auto normal = [&](const OdGeVector3d& n) {
        if (n.x != 0 || n.y != 0 || n.z != 1)
            Point(210, n);
    };
    // Attributes are texts: their records come first.
    if (std::vector<DxfOutRecord> records; DxfReferenceRecords(entity, r12, records)) {
        for (const DxfOutRecord& record : records) {
            // One entity can yield several records, each with its own handle, owner and source of
            // layer and colour, which is why the head comes from the record and not from entity.
            EntityHead(record.name, record.handle, record.owner, *record.head, paper);
            for (const DxfOutGroup& group : record.groups)
                Emit(group);
        }
    } else if (auto* point = dynamic_cast<const OdDbPoint*>(&entity)) {
        EntityHead("POINT", h, owner, entity, paper);
        if (!r12)
            Group(100, "AcDbPoint");
        Point(10, point->position);
    } else if (auto* line = dynamic_cast<const OdDbLine*>(&entity)) {
        EntityHead("LINE", h, owner, entity, paper);
        if (!r12)
            Group(100, "AcDbLine");
        Point(10, line->start);
        Point(11, line->end);
    } else if (auto* polyline = dynamic_cast<const OdDb3dPolyline*>(&entity)) {
        EntityHead("POLYLINE", h, owner, entity, paper);
        if (!r12)
            Group(100, "AcDb3dPolyline");
        // Announces that VERTEX records follow, ended by a SEQEND.
        Int(66, 1);
        Point(10, {});
        // Bit 8 marks a 3D polyline and bit 4 a spline-fit one, so a fitted polyline gets 12.
        Int(70, 8 | (polyline->isSplineFit() ? 4 : 0));
        if (polyline->isSplineFit())
            Int(75, polyline->curveType());
        // The vertices and the SEQEND take the handles right after the polyline's own, so these
        // must be kept free when ids are given out. With h at 0x40 and three vertices, the
        // vertices get 41, 42 and 43 and the SEQEND gets 44.
        OdDbObjectId next = h + 1;
        for (const OdGePoint3d& vertex : polyline->vertices) {
            EntityHead("VERTEX", next++, h, entity, paper);
            if (!r12) {
                Group(100, "AcDbVertex");
                Group(100, "AcDb3dPolylineVertex");
            }
            Point(10, vertex);
            Int(70, 32);
        }
        EntityHead("SEQEND", next, h, entity, paper);
    } else if (auto* arc = dynamic_cast<const OdDbArc*>(&entity)) {
        EntityHead("ARC", h, owner, entity, paper);
        if (!r12)
            Group(100, "AcDbCircle");
        Point(10, arc->center);
        Real(40, arc->radius);
        normal(arc->normal);
        if (!r12)
            Group(100, "AcDbArc");
        // Angles are held in radians and written in degrees; the factor is 180 divided by pi, so a
        // quarter turn of 1.5708 becomes about 90.
        Real(50, arc->startAngle * 57.29577951308232);
        Real(51, arc->endAngle * 57.29577951308232);
    } else if (auto* circle = dynamic_cast<const OdDbCircle*>(&entity)) {
        EntityHead("CIRCLE", h, owner, entity, paper);
        if (!r12)
            Group(100, "AcDbCircle");
        Point(10, circle->center);
        Real(40, circle->radius);
        normal(circle->normal);
    } else if (auto* solid = dynamic_cast<const OdDbSolid*>(&entity)) {
        EntityHead("SOLID", h, owner, entity, paper);
        if (!r12)
            Group(100, "AcDbTrace");
        // The four corners use the codes 10 to 13, with Y in 20 to 23 and Z in 30 to 33.
        for (int k = 0; k < 4; ++k)
            Point(10 + k, solid->corners[k]);
    } else if (auto* text = dynamic_cast<const OdDbText*>(&entity)) {
        EntityHead("TEXT", h, owner, entity, paper);
        if (!r12)
            Group(100, "AcDbText");
        Point(10, text->position);
        Real(40, text->height);
        Kit8(1, text->textString);
        Real(50, text->rotation * 57.29577951308232);
        Real(41, text->widthFactor);
        Text(7, text->textStyle);
        if (text->horizontalMode)
            Int(72, text->horizontalMode);
        normal(text->normal);
        // TEXT has this marker twice in the format: the vertical mode in group 73 belongs to the
        // second part, so it must come after it.
        if (!r12)
            Group(100, "AcDbText");
        if (text->verticalMode)
            Int(73, text->verticalMode);
    } else if (auto* dimension = dynamic_cast<const OdDbDimension*>(&entity)) {
        EntityHead("DIMENSION", h, owner, entity, paper);
        DimensionGroups(*dimension);
    } else if (r12) {
        // Ellipses, splines and viewports have no R12 form: the exporters make polylines instead.
        throw OdError(eInvalidVersion);
    } else if (auto* ellipse = dynamic_cast<const OdDbEllipse*>(&entity)) {
        EntityHead("ELLIPSE", h, owner, entity, paper);
        Group(100, "AcDbEllipse");
        Point(10, ellipse->center);
        Point(11, ellipse->majorAxis);
        Point(210, ellipse->normal);
        Real(40, ellipse->radiusRatio);
        // The ellipse's start and end stay in radians, unlike an arc's angles, since DXF defines
        // them as curve parameters.
        Real(41, ellipse->startAngle);
        Real(42, ellipse->endAngle);
    } else if (auto* spline = dynamic_cast<const OdDbSpline*>(&entity)) {
        EntityHead("SPLINE", h, owner, entity, paper);
        Group(100, "AcDbSpline");
        // The bits add up: a closed rational spline that is not periodic gets 5.
        Int(70, (spline->closed ? 1 : 0) | (spline->periodic ? 2 : 0) | (spline->rational ? 4 : 0));
        Int(71, spline->degree);
        // The three counts come before the lists and are taken from the same vectors the loops
        // below walk, so they agree with the number of groups written.
        Int(72, long(spline->knots.size()));
        Int(73, long(spline->controlPoints.size()));
        Int(74, long(spline->fitPoints.size()));
        Real(42, spline->knotTolerance);
        Real(43, spline->controlTolerance);
        Real(44, spline->fitTolerance);
        // The tangents belong to the fit points and are left out when there are none.
        if (!spline->fitPoints.empty()) {
            Point(12, spline->startTangent);
            Point(13, spline->endTangent);
        }
        for (double knot : spline->knots)
            Real(40, knot);
        for (double weight : spline->weights)
            Real(41, weight);
        for (const auto& p : spline->controlPoints)
            Point(10, p);
        for (const auto& p : spline->fitPoints)
            Point(11, p);
    } else if (auto* mtext = dynamic_cast<const OdDbMText*>(&entity)) {
        EntityHead("MTEXT", h, owner, entity, paper);
        Group(100, "AcDbMText");
        Point(10, mtext->location);
        Real(40, mtext->textHeight);
        Real(41, mtext->width);
        Int(71, 1);
        // Contents past 250 bytes run on in groups 3, cut between characters and escapes.
        std::string rest = mtext->contents;
        // Each pass writes at most 250 source bytes as a group 3, and what is left, possibly
        // empty, goes into the closing group 1. Plain text of 600 bytes gives pieces of 250, 250
        // and 100.
        while (rest.size() > 250) {
            size_t cut = 250;
            while (cut > 0 && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80)
                --cut;
            // An escape such as \U+00E9 is seven bytes long. One that starts at 245 would be split
            // by a cut at 250, so the cut moves back to 245; one that starts at 243 ends just
            // before the cut and stays in this piece. The test for escape above 0 avoids an empty
            // piece, which would leave the loop without progress.
            const size_t escape = rest.rfind('\\', cut - 1);
            if (escape != std::string::npos && cut - escape < 7 && escape > 0)
                cut = escape;
            Kit8(3, rest.substr(0, cut));
            rest.erase(0, cut);
        }
        Kit8(1, rest);
        Text(7, mtext->textStyle);
        normal(mtext->normal);
        Real(50, mtext->rotation * 57.29577951308232);
    } else if (auto* viewport = dynamic_cast<const OdDbViewport*>(&entity)) {
        EntityHead("VIEWPORT", h, owner, entity, paper);
        Group(100, "AcDbViewport");
        Point(10, viewport->center);
        Real(40, viewport->width);
        Real(41, viewport->height);
        Int(68, 1);
        Int(69, viewport->number);
        Real(12, viewport->viewCenter.x);
        Real(22, viewport->viewCenter.y);
        Point(16, viewport->viewDirection);
        Point(17, viewport->viewTarget);
        Real(45, viewport->viewHeight);
        Real(51, viewport->twistAngle * 57.29577951308232);
        // The second bit goes with the clipping handle below: a viewport with nonRectClipOn set
        // gets 98304, others 32768.
        Int(90, 32768 | (viewport->nonRectClipOn ? 65536 : 0));
        if (viewport->nonRectClipOn && viewport->nonRectClipEntityId)
            Handle(340, viewport->nonRectClipEntityId);
    }
}

// The kind says which field of the group holds the value and which primitive writes it, so the
// maker of a record must fill the field that matches its kind.
void DxfWriter::Emit(const DxfOutGroup& group) {
    switch (group.kind) {
    case DxfOutGroup::kText:
        Text(group.code, group.text);
        break;
    case DxfOutGroup::kKit8:
        Kit8(group.code, group.text);
        break;
    case DxfOutGroup::kReal:
        Real(group.code, group.real);
        break;
    case DxfOutGroup::kInt:
        Int(group.code, group.integer);
        break;
    case DxfOutGroup::kHandle:
        Handle(group.code, group.handle);
        break;
    }
}

// Writes the part after the common head: first the groups shared by all kinds, then those of the
// one kind. In the later layout each kind's own points must follow that kind's subclass marker.
void DxfWriter::DimensionGroups(const OdDbDimension& d) {
    if (!r12)
        Group(100, "AcDbDimension");
    // The block with this name holds the drawn picture of the dimension.
    Text(2, d.block);
    Point(10, d.defPoint);
    Point(11, d.textPosition);
    // kOther has no type number in the file and is written as type 0; the switch below gives it
    // the aligned points.
    const int kind = d.kind == OdDbDimension::kOther ? 0 : int(d.kind);
    // 32: the block is this dimension's alone.
    Int(70, kind | 32 | (d.ordinateX ? 64 : 0) | (d.userTextPosition ? 128 : 0));
    Kit8(1, d.text);
    Text(3, d.dimStyle);
    if (d.textRotation != 0)
        Real(53, d.textRotation * 57.29577951308232);
    if (d.normal.x != 0 || d.normal.y != 0 || d.normal.z != 1)
        Point(210, d.normal);
    switch (d.kind) {
    case OdDbDimension::kRotated:
    case OdDbDimension::kAligned:
    case OdDbDimension::kOther:
        if (!r12)
            Group(100, "AcDbAlignedDimension");
        Point(13, d.point13);
        Point(14, d.point14);
        // A rotated dimension extends the aligned one, so its angle and marker come after the
        // aligned marker and points.
        if (d.kind == OdDbDimension::kRotated) {
            Real(50, d.rotation * 57.29577951308232);
            if (!r12)
                Group(100, "AcDbRotatedDimension");
        }
        break;
    case OdDbDimension::kAngular2Line:
        if (!r12)
            Group(100, "AcDb2LineAngularDimension");
        Point(13, d.point13);
        Point(14, d.point14);
        Point(15, d.point15);
        Point(16, d.point16);
        break;
    case OdDbDimension::kAngular3Point:
        if (!r12)
            Group(100, "AcDb3PointAngularDimension");
        Point(13, d.point13);
        Point(14, d.point14);
        Point(15, d.point15);
        break;
    case OdDbDimension::kRadial:
    case OdDbDimension::kDiametric:
        if (!r12)
            Group(100, d.kind == OdDbDimension::kRadial ? "AcDbRadialDimension" : "AcDbDiametricDimension");
        Point(15, d.point15);
        Real(40, d.leaderLength);
        break;
    case OdDbDimension::kOrdinate:
        if (!r12)
            Group(100, "AcDbOrdinateDimension");
        Point(13, d.point13);
        Point(14, d.point14);
        break;
    }
}

// Used for the later layout alone, so handles and markers are written without a test. Codes such
// as 1 and 70 occur in both the plot settings and the layout part with different meanings; the
// marker before them tells which is meant, so groups must not move across it.
void DxfWriter::Layout(OdDbObjectId handle, const char* name, int order, OdDbObjectId record) {
    Group(0, "LAYOUT");
    Handle(5, handle);
    Handle(330, kLayoutDictionary);
    Group(100, "AcDbPlotSettings");
    Group(1, "");
    Group(4, "");
    Group(6, "");
    Real(40, 0);
    Real(41, 0);
    Real(42, 0);
    Real(43, 0);
    Real(44, 0);
    Real(45, 0);
    Real(46, 0);
    Real(47, 0);
    Real(48, 0);
    Real(49, 0);
    Real(140, 0);
    Real(141, 0);
    Real(142, 1);
    Real(143, 1);
    Int(70, 688);
    Int(72, 0);
    Int(73, 0);
    Int(74, 5);
    Group(7, "");
    Int(75, 16);
    Real(147, 1);
    Real(148, 0);
    Real(149, 0);
    Group(100, "AcDbLayout");
    Group(1, name);
    Int(70, 1);
    // The tab order: 0 for the model tab and 1 for Layout1.
    Int(71, order);
    Point(10, {});
    Point(11, {12, 9, 0});
    Point(12, {});
    // The minimum lies above the maximum on all axes, which marks the extents as empty until
    // something is measured.
    Point(14, {1e20, 1e20, 1e20});
    Point(15, {-1e20, -1e20, -1e20});
    Real(146, 0);
    Point(13, {});
    Point(16, {1, 0, 0});
    Point(17, {0, 1, 0});
    Int(76, 0);
    // This second 330 names the block record whose contents the layout shows, while the one at the
    // top names the owning dictionary.
    Handle(330, record);
}

// Writes the root dictionary first, then the two it names, then the layouts and image definitions.
// A dictionary entry is a name in group 3 followed by a handle in group 350, and the handle must
// belong to an object written in this section.
void DxfWriter::Objects() {
    Group(0, "SECTION");
    Group(2, "OBJECTS");
    Group(0, "DICTIONARY");
    Handle(5, kRootDictionary);
    Handle(330, 0);
    Group(100, "AcDbDictionary");
    Int(281, 1);
    Group(3, "ACAD_GROUP");
    Handle(350, kGroupDictionary);
    Group(3, "ACAD_LAYOUT");
    Handle(350, kLayoutDictionary);

    Group(0, "DICTIONARY");
    Handle(5, kGroupDictionary);
    Handle(330, kRootDictionary);
    Group(100, "AcDbDictionary");
    Int(281, 1);

    Group(0, "DICTIONARY");
    Handle(5, kLayoutDictionary);
    Handle(330, kRootDictionary);
    Group(100, "AcDbDictionary");
    Int(281, 1);
    // The entry names must match the names given to the Layout calls below.
    Group(3, "Layout1");
    Handle(350, kPaperLayout);
    Group(3, "Model");
    Handle(350, kModelLayout);

    Layout(kPaperLayout, "Layout1", 1, kPaperRecord);
    Layout(kModelLayout, "Model", 0, kModelRecord);
    for (const OdDbRasterImageDef& definition : db.imageDefinitions) {
        Group(0, "IMAGEDEF");
        Handle(5, definition.id);
        Handle(330, kRootDictionary);
        Group(100, "AcDbRasterImageDef");
        Int(90, 0);
        Text(1, definition.sourceFileName);
        // The image size is a pair without a Z, so the codes 10 and 20 are written singly, as are
        // 11 and 21.
        Real(10, definition.width);
        Real(20, definition.height);
        Real(11, 1);
        Real(21, 1);
        Int(280, 1);
        Int(281, 0);
    }
    Group(0, "ENDSEC");
}

// Rejects an unknown version before any output, so the stream is untouched in that case. A
// precision outside 1 to 17 is replaced by 16 and not clamped: 0 and 18 both give 16.
void OdDbDatabase::writeDxf(OdStreamBuf& stream, int version, int precision) const {
    if (!DwgVersionText(version))
        throw OdError(eInvalidVersion);
    DxfWriter(*this, stream, version, precision < 1 || precision > 17 ? 16 : precision).Write();
}
