// The archive's container: start section, chunks, tables, records with their CRCs, compressed buffers
// and the end mark. Every length and count is checked against what the file or the record still holds.
#include "OpenNurbs/OpenNurbs.h"
#include "OpenNurbs/OpenNurbsFields.h"

#include <zlib.h>

#include <cmath>
#include <cstring>

namespace {

constexpr char kOnSignature[] = "3D Geometry File Format ";
constexpr int kOnFirstVersion = 4;
constexpr int kOnLastVersion = 8;
// Tables hold tables only one deep (a user table holds its record); more is a damaged file.
constexpr int kOnMaxNesting = 16;

// The tables of the 3DM layout that the import does not ask for.
bool OnSkippedTable(uint32_t typecode) {
    switch (typecode) {
    case kOnBitmapTable:
    case kOnMaterialTable:
    case kOnLayerTable:
    case kOnGroupTable:
    case kOnLightTable:
    case kOnObjectTable:
    case kOnUserTable:
        return false;
    }
    return (typecode & 0xFFFFFF00u) == 0x10000000u;
}

} // namespace

ON_BinaryArchive::ON_BinaryArchive(std::FILE* file) : mFile(file) {
    if (mFile && std::fseek(mFile, 0, SEEK_END) == 0) {
        const long size = std::ftell(mFile);
        mFileSize = size > 0 ? uint64_t(size) : 0;
        std::fseek(mFile, 0, SEEK_SET);
    }
}

bool ON_BinaryArchive::Seek(uint64_t offset) {
    return offset <= mFileSize && std::fseek(mFile, long(offset), SEEK_SET) == 0;
}

bool ON_BinaryArchive::ReadChunkHeader(Chunk& chunk) {
    unsigned char header[12];
    const size_t lengthSize = mVersion >= 5 ? 8 : 4;
    if (!mFile || std::fread(header, 1, 4 + lengthSize, mFile) != 4 + lengthSize)
        return false;
    chunk.typecode = uint32_t(header[0]) | uint32_t(header[1]) << 8 | uint32_t(header[2]) << 16 |
                     uint32_t(header[3]) << 24;
    uint64_t length = 0;
    for (size_t k = 0; k < lengthSize; ++k)
        length |= uint64_t(header[4 + k]) << (8 * k);
    const long here = std::ftell(mFile);
    if (here < 0)
        return false;
    chunk.begin = uint64_t(here);
    // A chunk must end inside the file and inside the table that holds it.
    const uint64_t limit = mTables.empty() ? mFileSize : mTables.back().end;
    if (length > limit || chunk.begin > limit - length)
        return false;
    chunk.end = chunk.begin + length;
    return true;
}

bool ON_BinaryArchive::PeekTypecode(uint32_t& typecode) {
    const long here = std::ftell(mFile);
    unsigned char bytes[4];
    const bool read = here >= 0 && std::fread(bytes, 1, 4, mFile) == 4;
    if (here >= 0)
        std::fseek(mFile, here, SEEK_SET);
    if (!read)
        return false;
    typecode =
        uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

bool ON_BinaryArchive::LoadRecord(const Chunk& chunk) {
    const uint64_t length = chunk.end - chunk.begin;
    mRecordPos = 0;
    mRecordEnd = 0;
    mOpenChunks.clear();
    // In the 3DM layout only a typecode with the CRC bit has a CRC; in the compact one every record has.
    const bool crc = mCompact || (chunk.typecode & kOnCrcBit) != 0;
    if (length < (crc ? 4u : 0u))
        return false;
    mRecord.assign(size_t(length), '\0');
    if (length && std::fread(&mRecord[0], 1, mRecord.size(), mFile) != mRecord.size())
        return false;
    if (!crc) {
        mRecordEnd = mRecord.size();
        return true;
    }
    const size_t content = mRecord.size() - 4;
    uint32_t stored = 0;
    for (int k = 0; k < 4; ++k)
        stored |= uint32_t(static_cast<unsigned char>(mRecord[content + size_t(k)])) << (8 * k);
    const uLong sum = crc32(0L, reinterpret_cast<const Bytef*>(mRecord.data()), uInt(content));
    mRecord.resize(content);
    mRecordEnd = content;
    // In the 3DM layout a record's CRC leaves out the chunks it holds, which carry their own CRCs and
    // are checked as they are read (EnterChunk).
    return uint32_t(sum) == stored || !mCompact;
}

bool ON_BinaryArchive::Read3dmStartSection(int* version, ON_String& comments) {
    char head[32];
    if (!mFile || std::fread(head, 1, 32, mFile) != 32 || std::memcmp(head, kOnSignature, 24) != 0)
        return false;
    int value = 0;
    int32_t length = 0;
    int k = 24;
    while (k < 32 && head[k] == ' ')
        ++k;
    if (k == 32)
        return false;
    for (; k < 32; ++k) {
        if (head[k] < '0' || head[k] > '9')
            return false;
        value = value * 10 + (head[k] - '0');
    }
    // Versions 5 to 8 of the 3DM layout are written 50 to 80.
    const bool standardVersion =
        value == kOnFirstVersion || (value % 10 == 0 && value / 10 >= 5 && value / 10 <= kOnLastVersion);
    if ((value < kOnFirstVersion || value > kOnLastVersion) && !standardVersion)
        return false;
    mVersion = value;
    Chunk chunk;
    if (!ReadChunkHeader(chunk) || chunk.typecode != kOnCommentBlock)
        return false;
    // Only the compact layout holds a string with a CRC here; the 3DM layout holds plain text.
    if (!LoadRecord(chunk) || !ReadCount(length, 1) || size_t(length) != RecordBytesLeft()) {
        mCompact = false;
        if (!standardVersion || !Seek(chunk.begin))
            return false;
        *version = mVersion;
        return ReadStandardStart(chunk, comments);
    }
    mRecordPos = 0;
    if (value > kOnLastVersion)
        return false;
    ON_wString text;
    if (!ReadString(text))
        return false;
    comments.clear();
    for (wchar_t c : text)
        comments += c < 128 ? char(c) : '?';
    *version = mVersion;
    return true;
}

bool ON_BinaryArchive::Read3dmProperties(ON_3dmProperties& properties) {
    Chunk chunk;
    if (!mCompact) // the application and revision records are not read: only the table is stepped over
        return ReadChunkHeader(chunk) && chunk.typecode == kOnProperties && Seek(chunk.end);
    if (!ReadChunkHeader(chunk) || chunk.typecode != kOnProperties || !LoadRecord(chunk))
        return false;
    return ReadString(properties.m_application_name) && ReadString(properties.m_notes);
}

bool ON_BinaryArchive::Read3dmSettings(ON_3dmSettings& settings) {
    if (!mCompact)
        return ReadStandardSettings(settings);
    Chunk chunk;
    int32_t units = 0;
    if (!ReadChunkHeader(chunk) || chunk.typecode != kOnSettings || !LoadRecord(chunk) || !ReadInt(units))
        return false;
    settings.m_unit_system = units;
    return true;
}

bool ON_BinaryArchive::BeginTable(uint32_t typecode) {
    uint32_t next = 0;
    if (!mFile || mNesting >= kOnMaxNesting || !PeekTypecode(next))
        return false;
    // The 3DM layout has tables the import does not ask for between those it does: each is stepped over.
    while (!mCompact && mTables.empty() && next != typecode && OnSkippedTable(next)) {
        Chunk skipped;
        if (!ReadChunkHeader(skipped) || !Seek(skipped.end) || !PeekTypecode(next))
            return false;
    }
    if (next != typecode)
        return false;
    const long here = std::ftell(mFile);
    Chunk chunk;
    if (!ReadChunkHeader(chunk)) {
        std::fseek(mFile, here, SEEK_SET);
        return false;
    }
    mTables.push_back(chunk);
    ++mNesting;
    return true;
}

bool ON_BinaryArchive::EndTable() {
    if (mTables.empty())
        return false;
    const Chunk table = mTables.back();
    mTables.pop_back();
    --mNesting;
    // The table's last chunk must be its end; whatever the items left unread is stepped over.
    if (table.end - table.begin < 4 + uint64_t(mVersion >= 5 ? 8 : 4))
        return false;
    const uint64_t endChunk = table.end - (4 + (mVersion >= 5 ? 8 : 4));
    uint32_t typecode = 0;
    if (!Seek(endChunk) || !PeekTypecode(typecode) || typecode != kOnEndOfTable)
        return false;
    return Seek(table.end);
}

int ON_BinaryArchive::NextRecord(uint32_t typecode) {
    if (mTables.empty())
        return -1;
    Chunk chunk;
    if (!ReadChunkHeader(chunk))
        return -1;
    if (chunk.typecode == kOnEndOfTable) {
        // Stay before the end chunk: EndTable finds it there.
        Seek(chunk.begin - (4 + (mVersion >= 5 ? 8 : 4)));
        return 0;
    }
    if (chunk.typecode != typecode) {
        Seek(chunk.end);
        return -1;
    }
    const bool sound = LoadRecord(chunk);
    Seek(chunk.end);
    return sound ? 1 : -1;
}

int ON_BinaryArchive::SkipRecords() {
    for (;;) {
        uint32_t next = 0;
        if (!PeekTypecode(next))
            return -1;
        if (next == kOnEndOfTable)
            return NextRecord(kOnEndOfTable);
        Chunk chunk;
        if (!ReadChunkHeader(chunk) || !Seek(chunk.end))
            return -1;
    }
}

template <class T>
int ON_BinaryArchive::ReadTableItem(T** item) {
    *item = nullptr;
    // Bitmaps, materials and groups of the 3DM layout are not converted: their tables read as empty.
    if (!mCompact)
        return SkipRecords();
    const int next = NextRecord(kOnRecord);
    if (next != 1)
        return next;
    auto read = std::make_unique<T>();
    if (!read->Read(*this))
        return -1;
    *item = read.release();
    return 1;
}

int ON_BinaryArchive::Read3dmBitmap(ON_Bitmap** bitmap) {
    return ReadTableItem(bitmap);
}

int ON_BinaryArchive::Read3dmMaterial(ON_Material** material) {
    return ReadTableItem(material);
}

int ON_BinaryArchive::Read3dmLayer(ON_Layer** layer) {
    if (!mCompact)
        return ReadStandardLayer(layer);
    return ReadTableItem(layer);
}

int ON_BinaryArchive::Read3dmGroup(ON_Group** group) {
    return ReadTableItem(group);
}

int ON_BinaryArchive::Read3dmLight(ON_Light** light, ON_3dmObjectAttributes* attributes) {
    *light = nullptr;
    if (!mCompact)
        return ReadStandardLight(light, attributes);
    const int next = NextRecord(kOnRecord);
    if (next != 1)
        return next;
    auto read = std::make_unique<ON_Light>();
    ON_3dmObjectAttributes readAttributes;
    if (!readAttributes.Read(*this) || !read->Read(*this))
        return -1;
    if (attributes)
        *attributes = readAttributes;
    *light = read.release();
    return 1;
}

int ON_BinaryArchive::Read3dmObject(ON_Object** object, ON_3dmObjectAttributes* attributes, unsigned int) {
    *object = nullptr;
    if (!mCompact)
        return ReadStandardObject(object, attributes);
    const int next = NextRecord(kOnRecord);
    if (next != 1)
        return next;
    int32_t code = 0, version = 0;
    if (!ReadInt(code) || !ReadInt(version))
        return -1;
    ON_3dmObjectAttributes readAttributes;
    if (!readAttributes.Read(*this))
        return -1;
    if (version > 1)
        return 3;
    std::unique_ptr<ON_Object> read = ON_MakeObject(ON_ClassCode(code));
    if (!read)
        read = std::make_unique<ON_Object>();
    else if (!read->Read(*this))
        return -1;
    if (attributes)
        *attributes = readAttributes;
    *object = read.release();
    return 1;
}

std::unique_ptr<ON_Object> ON_BinaryArchive::ReadNestedObject() {
    int32_t code = 0, version = 0;
    if (mNesting >= kOnMaxNesting || !ReadInt(code) || !ReadInt(version) || version > 1)
        return nullptr;
    std::unique_ptr<ON_Object> read = ON_MakeObject(ON_ClassCode(code));
    ++mNesting;
    const bool sound = read && read->Read(*this);
    --mNesting;
    return sound ? std::move(read) : nullptr;
}

bool ON_BinaryArchive::BeginRead3dmUserTable(unsigned char id[16]) {
    if (!BeginTable(kOnUserTable))
        return false;
    if (!mCompact)
        return BeginStandardUserTable(id);
    if (std::fread(id, 1, 16, mFile) != 16 || mTables.back().end - mTables.back().begin < 16) {
        EndTable();
        return false;
    }
    return true;
}

bool ON_BinaryArchive::Read3dmAnonymousUserTable(ON_3dmGoo& goo) {
    if (NextRecord(mCompact ? kOnUserRecord : kOnStandardUserRecord) != 1)
        return false;
    goo.m_value = mRecord;
    return true;
}

bool ON_BinaryArchive::Read3dmEndMark(std::size_t* fileLength) {
    *fileLength = 0;
    Chunk chunk;
    if (!ReadChunkHeader(chunk) || chunk.typecode != kOnEndOfFile || !LoadRecord(chunk))
        return false;
    uint64_t length = 0;
    const size_t size = mVersion >= 5 ? 8 : 4;
    unsigned char bytes[8];
    if (!ReadBytes(bytes, size))
        return false;
    for (size_t k = 0; k < size; ++k)
        length |= uint64_t(bytes[k]) << (8 * k);
    if (length != mFileSize)
        return false;
    *fileLength = size_t(length);
    return true;
}

// --- Fields ---

bool ON_BinaryArchive::ReadBytes(void* out, std::size_t count) {
    if (count > mRecordEnd - mRecordPos)
        return false;
    std::memcpy(out, mRecord.data() + mRecordPos, count);
    mRecordPos += count;
    return true;
}

bool ON_BinaryArchive::ReadInt(int32_t& value) {
    unsigned char bytes[4];
    if (!ReadBytes(bytes, 4))
        return false;
    value = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                    uint32_t(bytes[3]) << 24);
    return true;
}

bool ON_BinaryArchive::ReadDouble(double& value) {
    unsigned char bytes[8];
    if (!ReadBytes(bytes, 8))
        return false;
    uint64_t word = 0;
    for (int k = 0; k < 8; ++k)
        word |= uint64_t(bytes[k]) << (8 * k);
    std::memcpy(&value, &word, 8);
    // No writer stores a number that is not finite: it is a damaged field, and would make points that
    // are not.
    return std::isfinite(value);
}

bool ON_BinaryArchive::ReadPoint(ON_3dPoint& point) {
    return ReadDouble(point.x) && ReadDouble(point.y) && ReadDouble(point.z) && OnSoundCoordinate(point.x) &&
           OnSoundCoordinate(point.y) && OnSoundCoordinate(point.z);
}

bool ON_BinaryArchive::ReadPlane(ON_Plane& plane) {
    return ReadPoint(plane.origin) && ReadPoint(plane.xaxis) && ReadPoint(plane.yaxis);
}

bool ON_BinaryArchive::ReadColor(ON_Color& color) {
    int32_t value = 0;
    if (!ReadInt(value))
        return false;
    color = ON_Color(uint32_t(value));
    return true;
}

bool ON_BinaryArchive::ReadCount(int32_t& count, std::size_t itemSize) {
    return ReadInt(count) && count >= 0 && uint64_t(count) * itemSize <= mRecordEnd - mRecordPos;
}

bool ON_BinaryArchive::ReadString(ON_wString& text) {
    int32_t length = 0;
    if (!ReadCount(length, 1))
        return false;
    const std::string bytes = mRecord.substr(mRecordPos, size_t(length));
    mRecordPos += size_t(length);
    // UTF-8 to wide; a malformed sequence is taken byte by byte.
    text.clear();
    for (size_t k = 0; k < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[k]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        uint32_t code = extra ? lead & (0x3F >> extra) : lead;
        bool sound = true;
        for (int e = 1; sound && e <= extra; ++e) {
            if (k + size_t(e) >= bytes.size() ||
                (static_cast<unsigned char>(bytes[k + size_t(e)]) & 0xC0) != 0x80)
                sound = false;
            else
                code = code << 6 | (static_cast<unsigned char>(bytes[k + size_t(e)]) & 0x3F);
        }
        if (!sound) {
            text += wchar_t(lead);
            ++k;
        } else {
            text += wchar_t(code);
            k += size_t(extra) + 1;
        }
    }
    return true;
}

bool ON_BinaryArchive::ReadCompressedBuffer(std::string& raw) {
    int32_t rawSize = 0, storedSize = 0;
    if (!ReadInt(rawSize) || !ReadCount(storedSize, 1) || rawSize < 0)
        return false;
    // zlib streams shrink at most about a thousand times: a larger raw size is a damaged field, and
    // would otherwise ask for memory the file cannot fill.
    if (uint64_t(rawSize) > uint64_t(storedSize) * 1032 + 64)
        return false;
    raw.assign(size_t(rawSize), '\0');
    uLongf length = uLongf(rawSize);
    const int result =
        uncompress(reinterpret_cast<Bytef*>(&raw[0]), &length,
                   reinterpret_cast<const Bytef*>(mRecord.data() + mRecordPos), uLong(storedSize));
    mRecordPos += size_t(storedSize);
    return result == Z_OK && length == uLongf(rawSize);
}
