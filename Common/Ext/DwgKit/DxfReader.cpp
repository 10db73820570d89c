// The DXF reader: a drawing's text into the kit's database. Outside files come through here, so every
// value is checked before it is used and a damaged file is refused as a whole, with the line at fault;
// the database is replaced only by a drawing that was read to its end.
#include "DwgKit/DxfGroupReader.h"
#include "DwgKit/OdDbBlockReference.h"
#include "DwgKit/OdDbDatabase.h"
#include "DwgKit/OdDbSurfaces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

// Being [[noreturn]], this lets a function such as SectionEnd end in a call to it without
// returning a value.
[[noreturn]] void Damaged(const std::string& file, size_t line, const std::string& what) {
    throw OdError_FileException(eFileInternalError, file, "line " + std::to_string(line) + ": " + what);
}

// The codes whose values are reals and integers.
bool IsRealCode(int code) {
    // These ranges serve twice: readDxf checks the values of such codes before the reading starts,
    // and ReadEntity collects them in its map of reals. A code in neither this list nor the
    // integers', such as 340, stays text.
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
           (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059);
}
bool IsIntegerCode(int code) {
    return (code >= 60 && code <= 99) || (code >= 160 && code <= 179) || (code >= 270 && code <= 289) ||
           (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 420 && code <= 429) ||
           (code >= 440 && code <= 459) || (code >= 1060 && code <= 1071);
}

// Windows-1252's characters 0x80 to 0x9F; the others are those of Latin-1.
const char16_t kCp1252High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                  0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Each branch spreads the character's bits over bytes of six bits behind a lead byte. 0xE9 takes
// two bytes: 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives 0xA9.
void AppendUtf8(std::string& out, unsigned c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    }
}

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// A file's text as UTF-8: before R2007 in the file's code page (Windows-1252 here) with "\U+XXXX" for
// the characters it lacks; from R2007 UTF-8, whose invalid bytes are taken as Windows-1252.
std::string TextOf(const std::string& raw, bool utf8) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const auto byte = static_cast<unsigned char>(raw[i]);
        // The escape is seven characters long, so the length test comes first and keeps the reads
        // up to raw[i + 6] inside the string. A backslash that opens no complete escape is copied
        // as an ordinary character.
        if (byte == '\\' && i + 7 <= raw.size() && raw.compare(i, 3, "\\U+") == 0 && IsHex(raw[i + 3]) &&
            IsHex(raw[i + 4]) && IsHex(raw[i + 5]) && IsHex(raw[i + 6])) {
            const unsigned c = unsigned(std::stoul(raw.substr(i + 3, 4), nullptr, 16));
            // A zero would put a NUL into the string and cut it short for code that reads it as a
            // C string, so U+FFFD stands in for it.
            AppendUtf8(out, c == 0 ? 0xFFFD : c);
            // Six here and one from the loop's own step pass over the seven characters.
            i += 6;
            continue;
        }
        if (byte < 0x80) {
            out += char(byte);
            continue;
        }
        if (utf8) {
            // The lead byte tells the sequence's length. Continuation bytes, 0xC0 and 0xC1 get 0,
            // as no valid UTF-8 sequence starts with them.
            size_t length = byte >= 0xF0 && byte < 0xF5 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
            // The chain above gives 3 to 0xF5 and beyond, because they fail its first test and
            // pass the second; they start no sequence either.
            if (byte >= 0xF5)
                length = 0;
            // The sequence has to fit in the string and go on with bytes of the form 10xxxxxx. For
            // 0xE9 followed by "a" the second test fails, and 0xE9 is taken as Windows-1252 below.
            bool valid = length > 0 && i + length <= raw.size();
            for (size_t k = 1; valid && k < length; ++k)
                valid = (static_cast<unsigned char>(raw[i + k]) & 0xC0) == 0x80;
            if (valid) {
                out.append(raw, i, length);
                // The loop's own step adds the last byte.
                i += length - 1;
                continue;
            }
        }
        // Only 0x80 to 0x9F need the table. Byte 0x93 looks up entry 19, 0x201C, while 0xE9 is its
        // own code point.
        AppendUtf8(out, byte < 0xA0 ? kCp1252High[byte - 0x80] : byte);
    }
    return out;
}

// A text entity's string as the kit hands it over: 8-bit in the system code page (Windows-1252), the
// characters it lacks as \U+XXXX. Files before R2007 keep their bytes (their code page is the
// database's); UTF-8 files are turned into that form.
std::string Kit8Of(const std::string& raw, bool utf8) {
    if (!utf8)
        return raw;
    // Going through TextOf first resolves escapes and stray bytes, so the loop below meets one
    // form of text and decides afresh which characters need an escape.
    const std::string text = TextOf(raw, true);
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned point = c;
        size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + length > text.size())
            length = text.size() - i;
        if (length > 1) {
            // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
            // For E2 82 AC it leaves 2, and the two steps below make 0x82 and then 0x20AC.
            point = c & (0x7F >> length);
            for (size_t k = 1; k < length; ++k)
                point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += length;
        // ASCII and 0xA0 to 0xFF have the same number in Windows-1252, so they need no search; -1
        // marks a character still without a byte.
        int byte = point < 0x80 || (point >= 0xA0 && point < 0x100) ? int(point) : -1;
        for (int k = 0; byte < 0 && k < 32; ++k)
            if (kCp1252High[k] == point && point > 0xFF)
                byte = 0x80 + k;
        if (byte >= 0) {
            out += char(byte);
        } else {
            char escape[16];
            // The escape has room for four hex digits, so a character above 0xFFFF is written as
            // \U+FFFD and its identity is lost.
            std::snprintf(escape, sizeof escape, "\\U+%04X", point > 0xFFFF ? 0xFFFD : point);
            out += escape;
        }
    }
    return out;
}

// A name's comparison as the format makes it: without regard to case.
bool SameName(const std::string& a, const char* b) {
    // The lengths are compared first, which lets the loop index both strings with one bound. The
    // comparison goes byte by byte, so it folds no letters that UTF-8 writes in several bytes.
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Both spellings of the name count as the same space throughout the reader, so compare space names
// through this function and the next, not with ==.
bool IsModelSpaceName(const std::string& name) {
    return SameName(name, "*Model_Space") || SameName(name, "$Model_Space");
}
bool IsPaperSpaceName(const std::string& name) {
    return SameName(name, "*Paper_Space") || SameName(name, "$Paper_Space");
}

// The arbitrary-axis rule: the x and y directions of the plane with that normal.
void PlaneAxes(const OdGeVector3d& n, OdGeVector3d& ax, OdGeVector3d& ay) {
    auto cross = [](const OdGeVector3d& a, const OdGeVector3d& b) {
        return OdGeVector3d{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    auto unit = [](OdGeVector3d v) {
        const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // A vector without length has no direction, and the x axis is returned instead of dividing
        // by zero.
        return l > 0 ? OdGeVector3d{v.x / l, v.y / l, v.z / l} : OdGeVector3d{1, 0, 0};
    };
    // Near the world's z axis the cross product with z would all but vanish, so y is used there.
    // Both sides of the 1/64 limit belong to the format: another limit would turn the plane's axes
    // and move points that other programs wrote.
    ax = unit(std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64 ? cross({0, 1, 0}, n)
                                                                     : cross({0, 0, 1}, n));
    ay = unit(cross(n, ax));
}

OdGePoint3d ToWorld(const OdGeVector3d& normal, double x, double y, double z) {
    // The common upward normal returns the coordinates bit for bit, without rounding from the
    // axes.
    if (normal.x == 0 && normal.y == 0 && normal.z > 0)
        return {x, y, z};
    // The normal is expected to have unit length, since z is scaled by it. With the normal (0, 0,
    // -1) the axes are (-1, 0, 0) and (0, 1, 0), so (5, 2, 1) becomes (-5, 2, -1).
    OdGeVector3d ax, ay;
    PlaneAxes(normal, ax, ay);
    return {x * ax.x + y * ay.x + z * normal.x, x * ax.y + y * ay.y + z * normal.y,
            x * ax.z + y * ay.z + z * normal.z};
}

OdGeVector3d UnitNormal(OdGeVector3d n) {
    const double l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // Written as !(l > ...), the test also catches a NaN length. Zero, tiny and infinite vectors
    // become the z direction, which is also the format's default normal.
    if (!(l > 1e-12) || !std::isfinite(l))
        return {0, 0, 1};
    return {n.x / l, n.y / l, n.z / l};
}

// The kit classes of the entities read without a model of their own.
const char* GenericClassOf(const std::string& name) {
    static const std::map<std::string, const char*> classes = {
        {"ATTDEF", "OdDbAttributeDefinition"},
        {"ATTRIB", "OdDbAttribute"},
        {"INSERT", "OdDbBlockReference"},
        {"TRACE", "OdDbTrace"},
        {"3DFACE", "OdDbFace"},
        {"3DSOLID", "OdDb3dSolid"},
        {"REGION", "OdDbRegion"},
        {"BODY", "OdDbBody"},
        {"MLINE", "OdDbMline"},
        {"IMAGE", "OdDbRasterImage"},
        {"WIPEOUT", "OdDbWipeout"},
        {"OLE2FRAME", "OdDbOle2Frame"},
        {"ACAD_PROXY_ENTITY", "OdDbProxyEntity"},
        {"LEADER", "OdDbLeader"},
        {"MULTILEADER", "OdDbMLeader"},
        {"TOLERANCE", "OdDbFcf"},
        {"SHAPE", "OdDbShape"},
        {"ARCALIGNEDTEXT", "OdDbArcAlignedText"},
        {"ACAD_TABLE", "OdDbTable"},
    };
    // A name missing from the map still gets a class, so an unknown entity is kept with its groups
    // rather than dropped.
    const auto found = classes.find(name);
    return found == classes.end() ? "OdDbEntity" : found->second;
}

// Whether a dimension's group codes hold the points its kind needs.
bool DimensionPointsPresent(const std::map<int, double>& reals, long type) {
    static const std::vector<int> needs[7] = {{10, 13, 14}, {10, 13, 14},     {10, 13, 14, 15, 16}, {10, 15},
                                              {10, 15},     {10, 13, 14, 15}, {10, 13, 14}};
    // The low three bits hold the kind and the higher ones are flags: 33 is 32 + 1, so kind 1.
    // That leaves 0 to 7, of which 7 has no row in the table.
    const long kind = type & 7;
    if (kind > 6)
        return false;
    // A point counts as present with its x and y, as code and code + 10; a missing z is later read
    // as 0.
    for (int code : needs[kind])
        if (!reals.count(code) || !reals.count(code + 10))
            return false;
    return true;
}

// Reads one file's groups in a single pass and then joins what the sections gave. Each section
// reader fills the members below or the database, and the end of Read resolves names and handles
// between them, because a table can refer to records that come after it. An object serves one call
// of Read, which moves the members' content out.
class Reader {
public:
    // Both arguments are kept by reference, so they have to outlive the reader.
    Reader(const std::vector<DxfGroup>& groups, const std::string& file) : g_(groups), file_(file) {}

    void Read(OdDbDatabase& db);

private:
    const DxfGroup& At(size_t i) const { return g_[i]; }
    bool AtEnd() const { return pos_ >= g_.size(); }
    // Tests the group's code as well as its value, because a text value may well read "LINE" or
    // "ENDSEC" under another code.
    bool IsZero(size_t i, const char* value) const { return g_[i].code == 0 && g_[i].value == value; }
    double Real(const DxfGroup& g) const {
        double v = 0;
        // The result can be ignored here because readDxf has already checked the values of real
        // codes; what is left to refuse is an infinity or a NaN, which strtod accepts.
        DxfReal(g, &v);
        if (!std::isfinite(v))
            Damaged(file_, g.line, "a number out of range");
        return v;
    }
    long Integer(const DxfGroup& g) const {
        long v = 0;
        if (!DxfInteger(g, &v)) {
            // Some writers put integers as reals ("1.0").
            double r = 0;
            // The limit keeps a large real out of the conversion below, where a value beyond the
            // range of long is undefined; 2e9 still fits a 32-bit long.
            if (!DxfReal(g, &r) || std::fabs(r) > 2e9)
                Damaged(file_, g.line, "not a whole number");
            v = long(r);
        }
        return v;
    }
    std::string Text(const DxfGroup& g) const { return TextOf(g.value, utf8_); }
    // The groups of the object that starts at pos_ (its code 0 pair), up to the next code 0.
    size_t ObjectEnd(size_t start) const {
        // Starting one past the object's own code 0 makes the result at least start + 1, so a loop
        // that sets its position to it always moves on. Callers cap it with their section's end.
        size_t end = start + 1;
        while (end < g_.size() && g_[end].code != 0)
            ++end;
        return end;
    }

    void ReadHeader(OdDbDatabase& db, size_t end);
    void ReadTables(OdDbDatabase& db, size_t end);
    void ReadBlocks(size_t end);
    void ReadEntities(size_t end);
    void ReadObjects(size_t end);
    // Reads the entity at pos_ and what belongs to it (vertices, attributes, the closing SEQEND);
    // pos_ moves past it. Null for a record that is no entity.
    std::unique_ptr<OdDbEntity> ReadEntity(size_t end, bool* paperSpace);
    size_t SectionEnd(size_t start) const;

    const std::vector<DxfGroup>& g_;
    const std::string& file_;
    // The next group to read. The section readers and ReadEntity share and advance it.
    size_t pos_ = 0;
    // Set from $ACADVER by ReadHeader, so text read before that variable is taken as code page
    // text.
    bool utf8_ = false;

    // A block definition as read, held back until Read knows the order of the block table.
    struct BlockRead {
        std::string name;
        OdGePoint3d origin;
        std::vector<std::unique_ptr<OdDbEntity>> entities;
    };
    std::vector<BlockRead> blocks_;
    // Entities of the ENTITIES section, split by group 67; Read appends them to the records of the
    // two spaces.
    std::vector<std::unique_ptr<OdDbEntity>> model_, paper_;
    std::vector<std::string> recordOrder_;                  // block record names in table order
    std::map<std::string, std::string> recordNameOfHandle_; // block record handle -> name
    struct LayoutRead {
        std::string name, recordHandle;
        int tabOrder = 0;
    };
    std::vector<LayoutRead> layouts_;
    // 1 means that model space is current, which also holds for a file without the variable.
    int tilemode_ = 1;
    std::vector<OdDbTextStyleTableRecord> textStyles_;
    std::vector<OdDbDimStyleTableRecord> dimStyles_;
    std::vector<OdDbRasterImageDef> imageDefs_;
    // Runs parallel to dimStyles_, with an empty string for a style without a handle: an entry
    // added to one needs its partner in the other.
    std::vector<std::string> dimStyleArrowHandles_; // DIMBLK by its block record's handle
    // The pointers do not own the dimensions. They stay valid while the entities move between
    // lists, because moving a unique_ptr leaves its object in place, but dropping a dimension
    // before Read resolves them would leave one dangling.
    std::vector<std::pair<OdDbDimension*, std::string>> dimensionArrowHandles_;
    std::string BlockNameOf(const std::string& handle) const {
        // An unknown handle gives an empty name instead of an error.
        const auto found = recordNameOfHandle_.find(handle);
        return found == recordNameOfHandle_.end() ? std::string() : found->second;
    }
};

size_t Reader::SectionEnd(size_t start) const {
    // Looks ahead for the whole section before any of it is read, so the section readers can rely
    // on end being a valid index of an ENDSEC. Meeting SECTION or EOF first means that the ENDSEC
    // was lost.
    for (size_t i = start; i < g_.size(); ++i) {
        if (IsZero(i, "ENDSEC"))
            return i;
        if (IsZero(i, "SECTION") || IsZero(i, "EOF"))
            Damaged(file_, g_[i].line, "a section without its ENDSEC");
    }
    Damaged(file_, g_.empty() ? 1 : g_.back().line, "the file ends inside a section");
}

void Reader::Read(OdDbDatabase& db) {
    bool sawEof = false;
    while (!AtEnd()) {
        const DxfGroup& g = At(pos_);
        // Code 999 is a comment, which may stand between sections.
        if (g.code == 999) {
            ++pos_;
            continue;
        }
        if (IsZero(pos_, "EOF")) {
            sawEof = true;
            break;
        }
        // The bound is tested before the group after SECTION is looked at, as a file may stop
        // right there.
        if (!IsZero(pos_, "SECTION") || pos_ + 1 >= g_.size() || At(pos_ + 1).code != 2)
            Damaged(file_, g.line, "a section was expected");
        const std::string name = At(pos_ + 1).value;
        const size_t end = SectionEnd(pos_ + 2);
        // Skips SECTION and its name, so a section reader starts at the first record.
        pos_ += 2;
        if (name == "HEADER")
            ReadHeader(db, end);
        else if (name == "TABLES")
            ReadTables(db, end);
        else if (name == "BLOCKS")
            ReadBlocks(end);
        else if (name == "ENTITIES")
            ReadEntities(end);
        else if (name == "OBJECTS")
            ReadObjects(end);
        // The position comes from end, not from where the section reader stopped. This also passes
        // over sections that have no reader here, such as CLASSES.
        pos_ = end + 1;
    }
    // ENDSEC alone does not show that the file is complete; without the closing EOF it may have
    // been cut between two sections.
    if (!sawEof)
        Damaged(file_, g_.empty() ? 1 : g_.back().line, "the file ends before its EOF");

    // The block table in the order of the block records (model space first), else of the blocks.
    std::vector<std::string> order = recordOrder_;
    // Blocks that have no record are added at the end. In a file without a BLOCK_RECORD table that
    // means all of them, in the order of the BLOCKS section.
    for (const BlockRead& block : blocks_)
        if (std::none_of(order.begin(), order.end(),
                         [&](const std::string& n) { return SameName(n, block.name.c_str()); }))
            order.push_back(block.name);
    // The partition is stable, so the other records keep their table order behind model space.
    std::stable_partition(order.begin(), order.end(),
                          [](const std::string& n) { return IsModelSpaceName(n); });
    // From here on the first name is a model space, so entities read into model_ have a record to
    // go to even in a file that defines no blocks.
    if (order.empty() || !IsModelSpaceName(order.front()))
        order.insert(order.begin(), "*Model_Space");

    // A file without a layout dictionary (R12) has the two layouts of its two spaces.
    if (layouts_.empty()) {
        layouts_.push_back({"Model", "", 0});
        // The second layout is made when the file has a paper space block; tab 1 puts it behind
        // the model.
        if (std::any_of(order.begin(), order.end(), [](const std::string& n) { return IsPaperSpaceName(n); }))
            layouts_.push_back({"Layout1", "", 1});
    }
    // Tab orders are the layouts' places, model space first: writers leave gaps.
    std::stable_sort(layouts_.begin(), layouts_.end(),
                     [](const LayoutRead& a, const LayoutRead& b) { return a.tabOrder < b.tabOrder; });
    // Tabs 0, 3 and 7 become 0, 1 and 2, so a layout's tabOrder equals its index in db.layouts.
    // The stable sort leaves layouts with equal tabs in file order.
    for (size_t k = 0; k < layouts_.size(); ++k)
        layouts_[k].tabOrder = int(k);
    db.layouts.clear();
    for (const LayoutRead& layout : layouts_) {
        OdDbLayout made;
        made.name = layout.name;
        made.tabOrder = layout.tabOrder;
        const auto found = recordNameOfHandle_.find(layout.recordHandle);
        made.blockName = found != recordNameOfHandle_.end() ? found->second : std::string();
        // Without a known record handle the tab decides: the first layout shows model space and
        // the others paper space.
        if (made.blockName.empty())
            made.blockName = made.tabOrder == 0 ? "*Model_Space" : "*Paper_Space";
        db.layouts.push_back(made);
    }
    db.currentLayout = "Model";
    // Only the exact paper space name is looked for, not its numbered variants: the format gives
    // that name to the block of the paper layout that was last active.
    for (const OdDbLayout& layout : db.layouts)
        if (tilemode_ == 0 && IsPaperSpaceName(layout.blockName))
            db.currentLayout = layout.name;

    // This waits until all tables are read, since BLOCK_RECORD usually stands behind DIMSTYLE. The
    // handle takes precedence over a name from group 5, and a handle that no record has leaves the
    // name empty.
    for (size_t k = 0; k < dimStyles_.size(); ++k)
        if (!dimStyleArrowHandles_[k].empty())
            dimStyles_[k].arrowBlock = BlockNameOf(dimStyleArrowHandles_[k]);
    // These dimensions are still owned by the lists of blocks and spaces, so the stored pointers
    // are good here.
    for (const auto& pending : dimensionArrowHandles_)
        pending.first->arrowBlockOverride = BlockNameOf(pending.second);
    db.setReadStyles(std::move(textStyles_), std::move(dimStyles_));
    db.imageDefinitions = std::move(imageDefs_);

    db.blockRecords.clear();
    for (const std::string& name : order) {
        OdDbBlockTableRecord record;
        record.name = name;
        // Several blocks of one name end up in the same record: their entities are joined and the
        // last origin stays.
        for (BlockRead& block : blocks_)
            if (SameName(block.name, name.c_str())) {
                record.origin = block.origin;
                for (auto& entity : block.entities)
                    record.entities.push_back(std::move(entity));
                // The list now holds null pointers. Clearing it keeps them out of a later record
                // of the same name.
                block.entities.clear();
            }
        // The loose entities come after those that the space's own block held, so the drawing
        // order within each list is kept.
        if (IsModelSpaceName(name) || IsPaperSpaceName(name)) {
            auto& spaceEntities = IsModelSpaceName(name) ? model_ : paper_;
            for (auto& entity : spaceEntities)
                record.entities.push_back(std::move(entity));
            spaceEntities.clear();
        }
        // The index stored here is the place in db.layouts. The two extra tests let a layout that
        // says "*Model_Space" find a record spelled "$Model_Space"; if several layouts name the
        // record, the last one counts.
        for (size_t k = 0; k < db.layouts.size(); ++k)
            if (SameName(db.layouts[k].blockName, name.c_str()) ||
                (IsModelSpaceName(db.layouts[k].blockName) && IsModelSpaceName(name)) ||
                (IsPaperSpaceName(db.layouts[k].blockName) && IsPaperSpaceName(name)))
                record.layout = int(k);
        db.blockRecords.push_back(std::move(record));
    }
}

void Reader::ReadHeader(OdDbDatabase& db, size_t end) {
    std::string variable;
    for (; pos_ < end; ++pos_) {
        const DxfGroup& g = At(pos_);
        // A code 9 group names a variable and the groups up to the next code 9 are its values, so
        // each test below needs both the name and the code.
        if (g.code == 9) {
            variable = g.value;
            continue;
        }
        if (variable == "$ACADVER" && g.code == 1) {
            db.fileVersion = g.value;
            // R2007 (AC1021) and later hold UTF-8.
            utf8_ = g.value.size() == 6 && g.value.compare(0, 2, "AC") == 0 && g.value >= "AC1021";
        } else if (variable == "$DWGCODEPAGE" && g.code == 3) {
            db.codePage = g.value;
        } else if (variable == "$INSUNITS" && g.code == 70) {
            db.insunits = int(Integer(g));
        } else if (variable == "$MEASUREMENT" && g.code == 70) {
            db.measurement = int(Integer(g));
        } else if (variable == "$TILEMODE" && g.code == 70) {
            tilemode_ = int(Integer(g));
        } else if (variable == "$EXTMIN" && g.code >= 10 && g.code <= 30) {
            (g.code == 10 ? db.extmin.x : g.code == 20 ? db.extmin.y : db.extmin.z) = Real(g);
        } else if (variable == "$EXTMAX" && g.code >= 10 && g.code <= 30) {
            (g.code == 10 ? db.extmax.x : g.code == 20 ? db.extmax.y : db.extmax.z) = Real(g);
        }
    }
}

void Reader::ReadTables(OdDbDatabase& db, size_t end) {
    std::vector<OdDbLayerTableRecord> layers;
    std::vector<OdDbLinetypeTableRecord> linetypes;
    while (pos_ < end) {
        // The records that open and close a table come through this loop too. They match no kind
        // below and are passed over.
        const size_t objectEnd = std::min(ObjectEnd(pos_), end);
        const std::string kind = At(pos_).value;
        if (kind == "LAYER") {
            OdDbLayerTableRecord layer;
            // A layer without a colour group gets index 7, the format's white or black.
            layer.color.setColorIndex(7);
            bool trueColour = false;
            for (size_t i = pos_ + 1; i < objectEnd; ++i) {
                const DxfGroup& g = At(i);
                if (g.code == 2) {
                    layer.name = Text(g);
                } else if (g.code == 62) {
                    const long index = Integer(g);
                    // The sign is a switch and not part of the colour: -3 is a layer of colour 3
                    // that is turned off.
                    layer.off = index < 0;
                    if (!trueColour)
                        layer.color.setColorIndex(int(std::min(255L, std::max(1L, std::labs(index)))));
                } else if (g.code == 420) {
                    const long rgb = Integer(g);
                    // The value packs red, green and blue from high to low: 0xFF8000 gives 255,
                    // 128 and 0. The flag set below lets the true colour win over group 62 in
                    // either order of the two groups.
                    layer.color.setRGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
                    trueColour = true;
                } else if (g.code == 70) {
                    const long flags = Integer(g);
                    layer.frozen = (flags & 1) != 0;
                    layer.locked = (flags & 4) != 0;
                } else if (g.code == 6) {
                    layer.linetypeName = Text(g);
                } else if (g.code == 5) {
                    // Handles are hexadecimal text: "1F" is 31.
                    layer.id = std::strtoull(g.value.c_str(), nullptr, 16);
                }
            }
            // A layer named twice keeps its first record, as a file's table cannot hold two.
            if (!layer.name.empty() &&
                std::none_of(layers.begin(), layers.end(), [&](const OdDbLayerTableRecord& l) {
                    return SameName(l.name, layer.name.c_str());
                }))
                layers.push_back(layer);
        } else if (kind == "LTYPE") {
            OdDbLinetypeTableRecord linetype;
            for (size_t i = pos_ + 1; i < objectEnd; ++i) {
                const DxfGroup& g = At(i);
                if (g.code == 2)
                    linetype.name = Text(g);
                else if (g.code == 3)
                    linetype.comments = Text(g);
                else if (g.code == 40)
                    linetype.patternLength = Real(g);
                else if (g.code == 49 && linetype.dashes.size() < 1000)
                    linetype.dashes.push_back(Real(g));
            }
            if (!linetype.name.empty())
                linetypes.push_back(linetype);
        } else if (kind == "STYLE") {
            OdDbTextStyleTableRecord style;
            bool acad = false;
            for (size_t i = pos_ + 1; i < objectEnd; ++i) {
                const DxfGroup& g = At(i);
                if (g.code == 2)
                    style.name = Text(g);
                else if (g.code == 3)
                    style.fileName = Text(g);
                else if (g.code == 70)
                    style.isShapeFile = (Integer(g) & 1) != 0;
                else if (g.code == 1001)
                    acad = g.value == "ACAD";
                else if (acad && g.code == 1000)
                    style.typeface = Text(g);
                else if (acad && g.code == 1071) {
                    const long flags = Integer(g);
                    style.italic = (flags & 0x2000000) != 0;
                    style.bold = (flags & 0x1000000) != 0;
                }
            }
            // Without its face in the extended data, a TrueType font file names it.
            const size_t dot = style.fileName.rfind('.');
            // npos is tested before the calls of substr, which would throw on it. "arial.ttf"
            // gives the face "arial"; a file such as "txt.shx" leaves the face empty.
            if (style.typeface.empty() && !style.isShapeFile && dot != std::string::npos &&
                (SameName(style.fileName.substr(dot), ".ttf") ||
                 SameName(style.fileName.substr(dot), ".otf")))
                style.typeface = style.fileName.substr(0, dot);
            if (!style.name.empty() &&
                std::none_of(textStyles_.begin(), textStyles_.end(),
                             [&](const auto& t) { return SameName(t.name, style.name.c_str()); }))
                textStyles_.push_back(style);
        } else if (kind == "DIMSTYLE") {
            OdDbDimStyleTableRecord style;
            std::string arrowHandle;
            for (size_t i = pos_ + 1; i < objectEnd; ++i) {
                const DxfGroup& g = At(i);
                if (g.code == 2)
                    style.name = Text(g);
                else if (g.code == 5 || g.code == 342)
                    (g.code == 5 ? style.arrowBlock : arrowHandle) = g.code == 5 ? Text(g) : g.value;
                else if (g.code == 1001)
                    break; // extended data: not the style's variables
                else if ((g.code >= 40 && g.code <= 48) || (g.code >= 140 && g.code <= 147))
                    style.setVar(g.code, Real(g));
                else if ((g.code >= 71 && g.code <= 79) || (g.code >= 170 && g.code <= 179) ||
                         (g.code >= 270 && g.code <= 289))
                    style.setVar(g.code, double(Integer(g)));
            }
            if (!style.name.empty() && std::none_of(dimStyles_.begin(), dimStyles_.end(), [&](const auto& d) {
                    return SameName(d.name, style.name.c_str());
                })) {
                // Both lists grow together under the same condition, so a duplicate style leaves
                // no stray arrow handle behind.
                dimStyles_.push_back(style);
                dimStyleArrowHandles_.push_back(arrowHandle);
            }
        } else if (kind == "BLOCK_RECORD") {
            std::string name, handle;
            for (size_t i = pos_ + 1; i < objectEnd; ++i) {
                if (At(i).code == 2)
                    name = Text(At(i));
                else if (At(i).code == 5)
                    handle = At(i).value;
            }
            if (!name.empty()) {
                recordOrder_.push_back(name);
                // Layouts and arrow blocks are found through this map later, by the handle's exact
                // text, so nothing may reformat it on either side.
                recordNameOfHandle_[handle] = name;
            }
        }
        pos_ = objectEnd;
    }
    // A section without a layer, or without a linetype, leaves the database's own table as it is.
    if (!layers.empty())
        db.setReadLayers(std::move(layers));
    if (!linetypes.empty())
        db.linetypes() = std::move(linetypes);
}

void Reader::ReadBlocks(size_t end) {
    while (pos_ < end) {
        // Records outside a block are skipped whole, which brings the loop to the next BLOCK.
        if (!IsZero(pos_, "BLOCK")) {
            pos_ = std::min(ObjectEnd(pos_), end);
            continue;
        }
        BlockRead block;
        const size_t headerEnd = std::min(ObjectEnd(pos_), end);
        for (size_t i = pos_ + 1; i < headerEnd; ++i) {
            const DxfGroup& g = At(i);
            if (g.code == 2)
                block.name = Text(g);
            else if (g.code == 10)
                block.origin.x = Real(g);
            else if (g.code == 20)
                block.origin.y = Real(g);
            else if (g.code == 30)
                block.origin.z = Real(g);
        }
        // ReadEntity works from pos_, so pos_ has to stand on the first entity before the loop
        // starts.
        pos_ = headerEnd;
        // ReadEntity moves pos_ even when it returns null, so the loop ends. The paper flag is not
        // used here, because a block's entities belong to the block.
        while (pos_ < end && !IsZero(pos_, "ENDBLK")) {
            bool paper = false;
            if (auto entity = ReadEntity(end, &paper))
                block.entities.push_back(std::move(entity));
        }
        // Running into the section's end means that the last block was never closed. The line
        // reported is that of the block's header, as the place to start looking.
        if (pos_ >= end)
            Damaged(file_, At(headerEnd - 1).line, "a block without its ENDBLK");
        pos_ = std::min(ObjectEnd(pos_), end);
        blocks_.push_back(std::move(block));
    }
}

void Reader::ReadEntities(size_t end) {
    while (pos_ < end) {
        bool paper = false;
        if (auto entity = ReadEntity(end, &paper))
            (paper ? paper_ : model_).push_back(std::move(entity));
    }
}

void Reader::ReadObjects(size_t end) {
    while (pos_ < end) {
        const size_t objectEnd = std::min(ObjectEnd(pos_), end);
        if (IsZero(pos_, "LAYOUT")) {
            LayoutRead layout;
            bool inLayout = false;
            for (size_t i = pos_ + 1; i < objectEnd; ++i) {
                const DxfGroup& g = At(i);
                // A LAYOUT record opens with its plot settings, which use some of the same codes
                // for other things; group 1 there is the page setup's name. The codes are
                // therefore read only behind the AcDbLayout marker.
                if (g.code == 100)
                    inLayout = g.value == "AcDbLayout";
                else if (inLayout && g.code == 1)
                    layout.name = Text(g);
                else if (inLayout && g.code == 71)
                    layout.tabOrder = int(std::max(-1L, std::min(32767L, Integer(g))));
                else if (inLayout && g.code == 330)
                    layout.recordHandle = g.value;
            }
            if (!layout.name.empty())
                layouts_.push_back(layout);
        } else if (IsZero(pos_, "IMAGEDEF")) {
            imageDefs_.push_back(DxfReadImageDef({g_, file_, utf8_}, pos_, objectEnd));
        }
        pos_ = objectEnd;
    }
}

std::unique_ptr<OdDbEntity> Reader::ReadEntity(size_t end, bool* paperSpace) {
    const size_t start = pos_;
    const size_t objectEnd = std::min(ObjectEnd(start), end);
    const std::string name = At(start).value;
    // Moved on at once, so the early return below has already consumed its record. Entities with
    // parts behind them, such as POLYLINE, advance it further.
    pos_ = objectEnd;
    if (name == "SEQEND" || name == "VERTEX" || name == "ENDBLK")
        return nullptr;

    // The groups every entity has, and the geometry's: points by their code's x.
    std::map<int, double> reals;
    std::map<int, long> integers;
    std::vector<std::pair<int, std::string>> all;
    OdCmColor colour;
    colour.setColorIndex(256);
    std::string layer = "0", linetype = "ByLayer";
    OdDbObjectId handle = 0;
    bool invisible = false, trueColour = false;
    for (size_t i = start + 1; i < objectEnd; ++i) {
        const DxfGroup& g = At(i);
        // The raw pairs in file order, for entities that are kept without a class of their own and
        // for codes that are neither real nor integer.
        all.push_back({g.code, g.value});
        // The first value of a code is kept. That suits entities with single values; those that
        // repeat codes, such as the vertices of an LWPOLYLINE, walk the groups again in their own
        // branch.
        if (IsRealCode(g.code) && !reals.count(g.code))
            reals[g.code] = Real(g);
        else if (IsIntegerCode(g.code) && !integers.count(g.code))
            integers[g.code] = Integer(g);
        if (g.code == 8)
            layer = Text(g);
        else if (g.code == 6)
            linetype = Text(g);
        else if (g.code == 5)
            handle = std::strtoull(g.value.c_str(), nullptr, 16);
    }
    // A missing group is not an error: it gives the default named at the call, or 0.
    auto real = [&](int code, double otherwise = 0) {
        const auto f = reals.find(code);
        return f == reals.end() ? otherwise : f->second;
    };
    auto integer = [&](int code, long otherwise = 0) {
        const auto f = integers.find(code);
        return f == integers.end() ? otherwise : f->second;
    };
    if (integers.count(420)) {
        const long rgb = integers[420];
        colour.setRGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
        trueColour = true;
    }
    // The index is used only without a true colour. It is clamped to 0 to 257, since 0 and 256 are
    // valid here: they stand for by block and by layer.
    if (!trueColour && integers.count(62))
        colour.setColorIndex(int(std::min(257L, std::max(0L, std::labs(integers[62])))));
    invisible = integer(60) != 0;
    *paperSpace = integer(67) != 0;
    // With no normal in the file the defaults give (0, 0, 1); a zero or tiny one is replaced by
    // the same direction.
    const OdGeVector3d normal = UnitNormal({real(210, 0), real(220, 0), real(230, 1)});
    // point(11) reads groups 11, 21 and 31; a missing coordinate is 0.
    auto point = [&](int code) { return OdGePoint3d{real(code), real(code + 10), real(code + 20)}; };

    // Asked first, so a record it accepts never reaches the names below. It receives pos_ because
    // such an entity may take in records behind its own. The empty branch below lets its result go
    // straight to the common properties.
    std::unique_ptr<OdDbEntity> made = DxfReadSurfaceEntity(g_, start, objectEnd, end, &pos_, file_);
    if (made) {
    } else if (name == "LINE") {
        auto line = std::make_unique<OdDbLine>();
        // A line's points are world coordinates in the format, so they are not turned by the
        // normal, unlike the centre of a circle below.
        line->start = point(10), line->end = point(11), line->normal = normal;
        made = std::move(line);
    } else if (name == "POINT") {
        auto p = std::make_unique<OdDbPoint>();
        p->position = point(10), p->normal = normal;
        made = std::move(p);
    } else if (name == "CIRCLE" || name == "ARC") {
        std::unique_ptr<OdDbCircle> circle;
        if (name == "ARC") {
            auto arc = std::make_unique<OdDbArc>();
            // The file has an arc's angles in degrees and the kit takes radians.
            arc->startAngle = real(50) * M_PI / 180;
            arc->endAngle = real(51) * M_PI / 180;
            circle = std::move(arc);
        } else {
            circle = std::make_unique<OdDbCircle>();
        }
        // The centre is given in the plane of the normal: with (0, 0, -1) the file's (5, 2, 0) is
        // the world's (-5, 2, 0).
        circle->center = ToWorld(normal, real(10), real(20), real(30));
        circle->radius = std::fabs(real(40));
        circle->normal = normal;
        made = std::move(circle);
    } else if (name == "ELLIPSE") {
        auto ellipse = std::make_unique<OdDbEllipse>();
        ellipse->center = point(10), ellipse->majorAxis = point(11), ellipse->normal = normal;
        // Without its groups the ellipse is whole and round. Its angles are already radians in the
        // file, so they are not converted as an arc's are.
        ellipse->radiusRatio = real(40, 1);
        ellipse->startAngle = real(41, 0), ellipse->endAngle = real(42, 2 * M_PI);
        made = std::move(ellipse);
    } else if (name == "RAY" || name == "XLINE") {
        std::unique_ptr<OdDbRay> ray =
            name == "RAY" ? std::make_unique<OdDbRay>() : std::make_unique<OdDbXline>();
        ray->basePoint = point(10);
        // UnitNormal serves as a plain normaliser here; a direction without length becomes (0, 0,
        // 1).
        ray->unitDir = UnitNormal(point(11));
        made = std::move(ray);
    } else if (name == "SOLID" || name == "TRACE") {
        std::unique_ptr<OdDbSolid> solid =
            name == "SOLID" ? std::make_unique<OdDbSolid>() : std::make_unique<OdDbTrace>();
        // The corners use neighbouring codes: corner 2 is read from 12, 22 and 32.
        for (int k = 0; k < 4; ++k)
            solid->corners[k] = ToWorld(normal, real(10 + k), real(20 + k), real(30 + k));
        made = std::move(solid);
    } else if (name == "VIEWPORT") {
        auto viewport = std::make_unique<OdDbViewport>();
        viewport->center = point(10), viewport->width = real(40), viewport->height = real(41);
        viewport->number = int(std::max(-1L, std::min(32767L, integer(69, 1))));
        viewport->viewCenter = {real(12), real(22), 0};
        viewport->viewDirection = point(16);
        // A direction that is absent altogether would come out as a zero vector, so the view from
        // above is set instead.
        if (!reals.count(16) && !reals.count(26) && !reals.count(36))
            viewport->viewDirection = {0, 0, 1};
        viewport->viewTarget = point(17);
        // Falls back on the viewport's height on paper, which shows the view at full size.
        viewport->viewHeight = real(45, viewport->height);
        viewport->twistAngle = real(51) * M_PI / 180;
        viewport->nonRectClipOn = (integer(90) & 65536) != 0;
        // A handle is neither a real nor an integer code, so it has to be looked up in the raw
        // pairs.
        for (const auto& g : all)
            if (g.first == 340)
                viewport->nonRectClipEntityId = std::strtoull(g.second.c_str(), nullptr, 16);
        made = std::move(viewport);
    } else if (name == "SPLINE") {
        auto spline = std::make_unique<OdDbSpline>();
        const long flags = integer(70);
        spline->closed = (flags & 1) != 0, spline->periodic = (flags & 2) != 0,
        spline->rational = (flags & 4) != 0;
        // The clamp bounds the degree before any code sizes its arrays by it; without group 71 the
        // spline is cubic.
        spline->degree = int(std::max(1L, std::min(25L, integer(71, 3))));
        // Points to the point added last, so that the y and z groups behind an x find it. Growing
        // a list can move its points, so the pointer has to be set again after each push_back.
        OdGePoint3d* current = nullptr;
        for (size_t i = start + 1; i < objectEnd; ++i) {
            const DxfGroup& g = At(i);
            if (g.code == 40)
                spline->knots.push_back(Real(g));
            else if (g.code == 41)
                spline->weights.push_back(Real(g));
            else if (g.code == 10 || g.code == 11) {
                // 10, 20 and 30 describe a control point, 11, 21 and 31 a fit point. A y or z
                // before the first x is ignored.
                auto& list = g.code == 10 ? spline->controlPoints : spline->fitPoints;
                list.push_back({Real(g), 0, 0});
                current = &list.back();
            } else if (current && (g.code == 20 || g.code == 21))
                current->y = Real(g);
            else if (current && (g.code == 30 || g.code == 31))
                current->z = Real(g);
        }
        made = std::move(spline);
    } else if (name == "LWPOLYLINE") {
        auto polyline = std::make_unique<OdDbPolyline>();
        polyline->closed = (integer(70) & 1) != 0;
        polyline->constantWidth = real(43), polyline->elevation = real(38), polyline->normal = normal;
        for (size_t i = start + 1; i < objectEnd; ++i) {
            const DxfGroup& g = At(i);
            // Group 10 starts a vertex, and the 20 and 42 behind it belong to that vertex. Such a
            // group before the first vertex has no owner and is ignored.
            if (g.code == 10)
                polyline->vertices.push_back({Real(g), 0, 0});
            else if (g.code == 20 && !polyline->vertices.empty())
                polyline->vertices.back().y = Real(g);
            else if (g.code == 42 && !polyline->vertices.empty())
                polyline->vertices.back().bulge = Real(g);
        }
        made = std::move(polyline);
    } else if (name == "POLYLINE") {
        const long flags = integer(70);
        // The vertices follow up to SEQEND.
        std::vector<std::pair<OdGePoint3d, long>> vertices;
        // The vertices are records of their own behind the POLYLINE, so pos_ walks over them here;
        // left alone, they would come back to ReadEntity as strays and be dropped.
        while (pos_ < end && IsZero(pos_, "VERTEX")) {
            const size_t vertexEnd = std::min(ObjectEnd(pos_), end);
            OdGePoint3d at;
            long vertexFlags = 0;
            for (size_t i = pos_ + 1; i < vertexEnd; ++i) {
                const DxfGroup& g = At(i);
                if (g.code == 10)
                    at.x = Real(g);
                else if (g.code == 20)
                    at.y = Real(g);
                else if (g.code == 30)
                    at.z = Real(g);
                else if (g.code == 70)
                    vertexFlags = Integer(g);
            }
            vertices.push_back({at, vertexFlags});
            pos_ = vertexEnd;
        }
        // The closing record is consumed when it is there, but its absence is tolerated.
        if (pos_ < end && IsZero(pos_, "SEQEND"))
            pos_ = std::min(ObjectEnd(pos_), end);
        if (flags & 8) {
            auto polyline = std::make_unique<OdDb3dPolyline>();
            // In a spline-fitted polyline the vertices marked 16 are the control frame and not
            // points of the curve, so they are left out. Without the spline flag all vertices
            // stay.
            for (const auto& v : vertices)
                if (!(v.second & 16) || !(flags & 4))
                    polyline->vertices.push_back(v.first);
            polyline->closed = (flags & 1) != 0;
            const long curve = integer(75);
            polyline->polyType = (flags & 4) ? (curve == 5 ? 1 : 2) : 0;
            made = std::move(polyline);
        } else {
            auto polyline = std::make_unique<OdDb2dPolyline>();
            // A 2D polyline lies in one plane, so the elevation of the POLYLINE itself applies to
            // all vertices and their own z is not used.
            const double elevation = real(30);
            for (const auto& v : vertices) {
                OdDb2dPolyline::Vertex vertex;
                vertex.position = ToWorld(normal, v.first.x, v.first.y, elevation);
                // The marks are tested in order of precedence: a vertex with both 16 and 1 set is
                // a control vertex.
                vertex.type = (v.second & 16)  ? OdDb2dPolyline::kControlVertex
                              : (v.second & 8) ? OdDb2dPolyline::kFitVertex
                              : (v.second & 1) ? OdDb2dPolyline::kCurveFitVertex
                                               : OdDb2dPolyline::kSimpleVertex;
                polyline->vertices.push_back(vertex);
            }
            polyline->closed = (flags & 1) != 0;
            const long curve = integer(75);
            // Group 75 matters only when the spline flag is set: 5 is the quadratic curve, and
            // other values are taken as cubic. A curve fit, flag 2, counts only without the spline
            // flag.
            polyline->polyType = (flags & 4)   ? (curve == 5 ? OdDb2dPolyline::kQuadSplinePoly
                                                             : OdDb2dPolyline::kCubicSplinePoly)
                                 : (flags & 2) ? OdDb2dPolyline::kFitCurvePoly
                                               : OdDb2dPolyline::kSimplePoly;
            polyline->defaultStartWidth = real(40), polyline->defaultEndWidth = real(41);
            polyline->normal = normal;
            made = std::move(polyline);
        }
    } else if (name == "HATCH") {
        auto hatch = std::make_unique<OdDbHatch>();
        hatch->normal = normal, hatch->elevation = real(30);
        // The boundary paths run from group 91 to the seed points; each path's groups in their order.
        size_t i = start + 1;
        while (i < objectEnd && At(i).code != 91)
            ++i;
        // Without a group 91 the hatch has no loops. A negative count runs the loop below zero
        // times, and the cap bounds a damaged one.
        const long paths = i < objectEnd ? std::min(Integer(At(i)), 100000L) : 0;
        ++i;
        // Finds the next group of that code, skipping others, and steps past it. The boundary can
        // be read only in file order, as i never goes back, and a count larger than the data ends
        // in an error at the object's end.
        auto next = [&](int code) -> const DxfGroup& {
            while (i < objectEnd && At(i).code != code)
                ++i;
            if (i >= objectEnd)
                Damaged(file_, At(objectEnd - 1).line, "a hatch boundary that ends early");
            return At(i++);
        };
        auto pair = [&](int code, double* xy) {
            // The y has the x's code plus 10, so pair(11, ...) takes 11 and then 21.
            xy[0] = Real(next(code));
            xy[1] = Real(next(code + 10));
        };
        for (long p = 0; p < paths; ++p) {
            OdDbHatch::Loop loop;
            const long pathFlags = Integer(next(92));
            // Bit 2 of the path's flags tells its form: one polyline with vertices, or a list of
            // separate edges.
            loop.isPolyline = (pathFlags & 2) != 0;
            if (loop.isPolyline) {
                const bool bulges = Integer(next(72)) != 0;
                loop.closed = Integer(next(73)) != 0;
                const long n = Integer(next(93));
                for (long k = 0; k < n && k < 1000000; ++k) {
                    OdDbPolyline::Vertex v;
                    double xy[2];
                    pair(10, xy);
                    v.x = xy[0], v.y = xy[1];
                    // The bulge is optional even when announced, so it is looked at in place.
                    // next(42) would run on to a later vertex's bulge and lose the points between.
                    if (bulges && i < objectEnd && At(i).code == 42)
                        v.bulge = Real(At(i++));
                    loop.vertices.push_back(v);
                }
            } else {
                const long edges = Integer(next(93));
                for (long k = 0; k < edges && k < 1000000; ++k) {
                    OdDbHatch::Edge edge;
                    const long type = Integer(next(72));
                    // Checked before the conversion, because the number becomes an enumerator just
                    // below. i already stands behind the group, so i - 1 is the one at fault.
                    if (type < 1 || type > 4)
                        Damaged(file_, At(i - 1).line, "a hatch edge of no known kind");
                    edge.kind = OdDbHatch::Edge::Kind(type);
                    if (type == 1) {
                        pair(10, edge.start);
                        pair(11, edge.end);
                    } else if (type == 2 || type == 3) {
                        pair(10, edge.center);
                        if (type == 3)
                            pair(11, edge.majorAxis);
                        (type == 2 ? edge.radius : edge.ratio) = Real(next(40));
                        edge.startAngle = Real(next(50));
                        edge.endAngle = Real(next(51));
                        edge.counterClockwise = Integer(next(73)) != 0;
                    } else {
                        edge.degree = int(std::max(1L, std::min(25L, Integer(next(94)))));
                        edge.rational = Integer(next(73)) != 0;
                        edge.periodic = Integer(next(74)) != 0;
                        // Both counts come before the lists, knots first. Their order in the file
                        // fixes the order of these reads.
                        const long knots = Integer(next(95));
                        const long controls = Integer(next(96));
                        for (long m = 0; m < knots && m < 1000000; ++m)
                            edge.knots.push_back(Real(next(40)));
                        for (long m = 0; m < controls && m < 1000000; ++m) {
                            double xy[2];
                            pair(10, xy);
                            edge.controlPoints.push_back({xy[0], xy[1], 0});
                            // A weight follows its control point directly when it is there, so it
                            // is peeked at, as a vertex's bulge is.
                            if (edge.rational && i < objectEnd && At(i).code == 42)
                                edge.weights.push_back(Real(At(i++)));
                        }
                    }
                    loop.edges.push_back(edge);
                }
            }
            hatch->loops.push_back(std::move(loop));
        }
        made = std::move(hatch);
    } else if (name == "TEXT" || name == "MTEXT") {
        // The string: an MTEXT's contents run over its groups 3 and end with group 1.
        std::string text, style = "Standard";
        for (size_t i = start + 1; i < objectEnd; ++i) {
            const DxfGroup& g = At(i);
            if (g.code == 1001)
                break;
            if (g.code == 1 || (g.code == 3 && name == "MTEXT"))
                text += g.value;
            else if (g.code == 7)
                style = Text(g);
        }
        // Converted after the pieces are joined, so that a character or an escape split between
        // two groups is whole again.
        text = Kit8Of(text, utf8_);
        if (name == "TEXT") {
            auto made_ = std::make_unique<OdDbText>();
            made_->position = ToWorld(normal, real(10), real(20), real(30));
            made_->normal = normal;
            made_->height = real(40);
            made_->rotation = real(50) * M_PI / 180;
            // A missing factor means normal width; 0 would make the text vanish.
            made_->widthFactor = real(41, 1);
            made_->horizontalMode = int(integer(72)), made_->verticalMode = int(integer(73));
            made_->textString = text;
            made_->textStyle = style;
            made = std::move(made_);
        } else {
            auto made_ = std::make_unique<OdDbMText>();
            made_->location = point(10);
            made_->normal = normal;
            made_->textHeight = real(40);
            made_->width = real(41);
            // Without an angle the rotation comes from the direction vector in 11 and 21: (0, 1)
            // gives a quarter turn, and no vector at all gives 0.
            made_->rotation = reals.count(50) ? real(50) * M_PI / 180 : std::atan2(real(21), real(11, 1));
            made_->contents = text;
            made_->textStyle = style;
            made = std::move(made_);
        }
    } else if (name == "DIMENSION" && DimensionPointsPresent(reals, integer(70))) {
        const long type = integer(70);
        // The test above has limited the kind to 0 to 6, so the conversion gives one of the kinds
        // in its table.
        auto dimension = std::make_unique<OdDbDimension>(OdDbDimension::Kind(type & 7));
        dimension->defPoint = point(10);
        // Without a text position the text goes to the definition point. The position lies in the
        // plane of the normal and is turned, while the definition points are world coordinates.
        dimension->textPosition = reals.count(11) ? ToWorld(normal, real(11), real(21), real(31)) : point(10);
        dimension->point13 = point(13), dimension->point14 = point(14);
        dimension->point15 = point(15), dimension->point16 = point(16);
        dimension->normal = normal;
        dimension->rotation = real(50) * M_PI / 180;
        dimension->textRotation = real(53) * M_PI / 180;
        dimension->leaderLength = real(40);
        dimension->ordinateX = (type & 64) != 0;
        dimension->userTextPosition = (type & 128) != 0;
        // Stops at the extended data, which the loop further down reads with its own rules.
        for (size_t i = start + 1; i < objectEnd && At(i).code != 1001; ++i) {
            const DxfGroup& g = At(i);
            if (g.code == 1)
                dimension->text = Kit8Of(g.value, utf8_);
            else if (g.code == 3)
                dimension->dimStyle = Text(g);
            else if (g.code == 2)
                dimension->block = Text(g);
        }
        // The dimension's own style variables: extended data of ACAD, "DSTYLE", then pairs of a variable's
        // group code and its value between braces.
        bool acad = false, inStyle = false;
        for (size_t i = start + 1; i < objectEnd; ++i) {
            const DxfGroup& g = At(i);
            if (g.code == 1001) {
                // Each application's name closes the style list as well, so pairs of another
                // application never become overrides.
                acad = g.value == "ACAD", inStyle = false;
            } else if (acad && g.code == 1000 && g.value == "DSTYLE") {
                inStyle = true;
            } else if (inStyle && g.code == 1070 && i + 1 < objectEnd) {
                const long variable = Integer(g);
                // The value is consumed together with its variable, or a value with code 1070
                // would be taken for the next variable. The groups 1070 / 40 and 1040 / 2.5 set
                // override 40 to 2.5; the braces match no branch.
                const DxfGroup& value = At(++i);
                if (value.code == 1005 && variable == 342)
                    dimensionArrowHandles_.push_back({dimension.get(), value.value});
                else if (value.code == 1040 || value.code == 1070 || value.code == 1071)
                    dimension->overrides[int(variable)] =
                        value.code == 1040 ? Real(value) : double(Integer(value));
            }
        }
        made = std::move(dimension);
    } else if ((made = DxfReadReference({g_, file_, utf8_}, start, end, &pos_))) {
        // A block reference with its attributes, an attribute definition or an image.
    } else {
        // A dimension without the points of its kind is one of no kind: it converts to nothing.
        auto generic = std::make_unique<OdDbGenericEntity>(name, name == "DIMENSION" ? "OdDbDimension"
                                                                                     : GenericClassOf(name));
        generic->groups = all;
        made = std::move(generic);
    }
    // Common to all branches, so a new entity type gets its layer, colour and the rest by setting
    // made and falling through to here.
    made->layerName = layer;
    made->linetypeName = linetype;
    made->fileHandle = handle;
    made->thickness = real(39);
    made->setColor(colour);
    made->setVisibility(!invisible);
    made->setLinetypeScale(real(48, 1));
    return made;
}

} // namespace

// This and the four functions below give the helpers of the unnamed namespace external names, so
// that the readers of surfaces and references treat text and planes exactly as this one does.
std::string DxfTextOf(const std::string& raw, bool utf8) {
    return TextOf(raw, utf8);
}

std::string DxfKit8Of(const std::string& raw, bool utf8) {
    return Kit8Of(raw, utf8);
}

OdGePoint3d DxfToWorld(const OdGeVector3d& normal, double x, double y, double z) {
    return ToWorld(normal, x, y, z);
}

OdGeVector3d DxfUnitNormal(const OdGeVector3d& normal) {
    return UnitNormal(normal);
}

void DxfPlaneAxes(const OdGeVector3d& normal, OdGeVector3d& ax, OdGeVector3d& ay) {
    PlaneAxes(normal, ax, ay);
}

void OdDbDatabase::readDxf(const std::string& text, const std::string& fileName) {
    // A DWG file opens with its version mark ("AC1015"): there is no reader for that form.
    if (text.size() >= 6 && text.compare(0, 4, "AC10") == 0 &&
        std::isdigit(static_cast<unsigned char>(text[4])) &&
        std::isdigit(static_cast<unsigned char>(text[5])))
        throw OdError_FileException(eInvalidVersion, fileName, "a DWG file");
    // A byte-order mark before the first group is the writer's, not the drawing's.
    const size_t skip = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::vector<DxfGroup> groups;
    std::string error;
    // The text handed over starts behind a mark of three bytes; the mark holds no line end, so the
    // reported line numbers stay those of the file.
    if (!ReadDxfGroups(text.substr(skip), groups, &error))
        throw OdError_FileException(eFileInternalError, fileName, error);
    // Checks numbers in the whole file, including sections and records that are later skipped, so
    // a damaged value is refused wherever it stands. Reader::Real relies on this pass.
    for (const DxfGroup& g : groups) {
        double real = 0;
        long integer = 0;
        if (IsRealCode(g.code) && !DxfReal(g, &real))
            Damaged(fileName, g.line, "a value that is no number");
        // An integer code may also hold a real such as "1.0", which Reader::Integer converts.
        if (IsIntegerCode(g.code) && !DxfInteger(g, &integer) && !DxfReal(g, &real))
            Damaged(fileName, g.line, "a value that is no whole number");
    }
    // Read into a fresh database and take its content only when the whole file was read.
    OdDbDatabase read(0);
    // Any error leaves here as an exception, before the first assignment below, so the database
    // keeps its former content.
    Reader(groups, fileName).Read(read);
    // What the reader stores reaches this database only through this list: a new field filled by
    // Reader has to be added here too, or it is lost with the temporary.
    insunits = read.insunits;
    measurement = read.measurement;
    extmin = read.extmin, extmax = read.extmax;
    fileVersion = read.fileVersion;
    mLayers = std::move(read.mLayers);
    mLinetypes = std::move(read.mLinetypes);
    mTextStyles = std::move(read.mTextStyles);
    mDimStyles = std::move(read.mDimStyles);
    codePage = read.codePage;
    blockRecords = std::move(read.blockRecords);
    layouts = std::move(read.layouts);
    currentLayout = read.currentLayout;
    imageDefinitions = std::move(read.imageDefinitions);
}

// Replaces the whole table; the vector comes by value, so a caller can move its own in.
void OdDbDatabase::setReadLayers(std::vector<OdDbLayerTableRecord> layers) {
    mLayers = std::move(layers);
}

void OdDbDatabase::setReadStyles(std::vector<OdDbTextStyleTableRecord> textStyles,
                                 std::vector<OdDbDimStyleTableRecord> dimStyles) {
    mTextStyles = std::move(textStyles);
    mDimStyles = std::move(dimStyles);
}

OdDbPolyline::SegType OdDbPolyline::segType(unsigned i) const {
    const unsigned n = numVerts();
    // Covers an empty polyline as well, for which no index is valid.
    if (i >= n)
        return kEmpty;
    if (n == 1)
        return kPoint;
    // An open polyline of four vertices has segments 0 to 2. When closed it also has segment 3,
    // from the last vertex back to the first.
    if (i + 1 == n && !closed)
        return kEmpty;
    const Vertex& a = vertices[i];
    const Vertex& b = vertices[(i + 1) % n];
    // Tested before the bulge: between two equal points a bulge describes no arc.
    if (std::fabs(a.x - b.x) < 1e-10 && std::fabs(a.y - b.y) < 1e-10)
        return kCoincident;
    return std::fabs(a.bulge) > 1e-10 ? kArc : kLine;
}

OdGePoint3d OdDbPolyline::pointAt(unsigned i) const {
    // The index wraps round, so the vertex after the last is the first. The polyline needs at
    // least one vertex, or this divides by zero.
    const Vertex& v = vertices[i % numVerts()];
    return ToWorld(normal, v.x, v.y, elevation);
}

OdGePoint3d OdDbPolyline::arcCenter(unsigned i) const {
    const unsigned n = numVerts();
    const Vertex& a = vertices[i % n];
    const Vertex& b = vertices[(i + 1) % n];
    // The bulge is the tangent of a quarter of the included angle; the centre lies off the chord's middle.
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Call this for segments that segType reports as kArc, because a zero bulge divides by zero.
    // From (0, 0) to (2, 0) with bulge 0.5 the offset is 0.75 / 2 = 0.375, the centre (1, 0.75)
    // and the radius 1.25. Bulge 1 gives offset 0, a half circle about the chord's middle, and a
    // negative bulge puts the centre on the other side.
    const double offset = (1 - a.bulge * a.bulge) / (4 * a.bulge);
    const double cx = (a.x + b.x) / 2 - dy * offset, cy = (a.y + b.y) / 2 + dx * offset;
    return ToWorld(normal, cx, cy, elevation);
}
