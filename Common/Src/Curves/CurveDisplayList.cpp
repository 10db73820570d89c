// The "Curve DisplayList" chunk: a curve's display polyline stored in its record as the point count and
// one gzip stream of big-endian floats, so that expensive curves open and draw without being rebuilt.
#include "Curves/CurveEntity.h"

#include "Dialogs/PreferencesManager.h"
#include "Files/FileValues.h"
#include "Foundation/Memory.h"
#include "Model/EntityRecord.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace {

constexpr int16_t kDisplayListVersion = 1;
constexpr int kFirstVersionWithList = 9;
constexpr int16_t kRawEncoding = 4;
// Deflate never packs more than 1032 bytes into one, so a stored block bounds the points it can hold.
constexpr int64_t kMaxInflateRatio = 1032;
constexpr int64_t kMaxPoints = 16 * 1024 * 1024;

bool CompactFileOn() {
    if (gPrefsManager && gPrefsManager->fileGroup)
        return gPrefsManager->fileGroup->CompactFile != 0;
    return true;
}

// One gzip stream as zlib's gzip file writer makes it with its default settings; empty on failure.
std::vector<uint8_t> GzipBytes(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> packed;
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return packed;
    packed.resize(deflateBound(&stream, static_cast<uLong>(raw.size())) + 32);
    stream.next_in = const_cast<Bytef*>(raw.data());
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    const uLong size = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        packed.clear();
    else
        packed.resize(size);
    return packed;
}

// Unpacks one gzip stream into exactly `size` bytes; false for a damaged stream or another length.
bool GunzipBytes(const uint8_t* packed, size_t packedSize, std::vector<uint8_t>& raw, size_t size) {
    raw.assign(size + 1, 0);
    z_stream stream{};
    if (inflateInit2(&stream, MAX_WBITS + 16) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(packed);
    stream.avail_in = static_cast<uInt>(packedSize);
    stream.next_out = raw.data();
    // One byte more than wanted: a longer stream then shows itself instead of being cut silently.
    stream.avail_out = static_cast<uInt>(raw.size());
    const int result = inflate(&stream, Z_FINISH);
    const uLong produced = stream.total_out;
    inflateEnd(&stream);
    raw.resize(size);
    return result == Z_STREAM_END && produced == size;
}

} // namespace

void WriteInt32BigEndian(uint8_t* out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

float ReadFloatBigEndian(const uint8_t* in) {
    const uint32_t bits = (uint32_t(in[0]) << 24) | (uint32_t(in[1]) << 16) | (uint32_t(in[2]) << 8) | in[3];
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int16_t CurveEntity::WriteDisplayList(FILE* file, int16_t encoding, int fileVersion) {
    if (fileVersion < kFirstVersionWithList)
        return 0;
    if (!CompactFileOn()) {
        WriteByteValue(file, encoding, 0);
        return 1;
    }
    const int32_t n = floatPoints ? floatPointCount : 0;
    WriteByteValue(file, encoding, 1);
    WriteShortValue(file, encoding, kDisplayListVersion);
    WriteValueGroupStart(file, encoding, u"Curve DisplayList");
    WriteValueGroupStart(file, encoding, u"DListQty");
    WriteLongValue(file, encoding, n);
    WriteValueGroupEnd(file, encoding);
    if (n > 0) {
        std::vector<uint8_t> raw(static_cast<size_t>(n) * 12);
        for (int32_t i = 0; i < n; ++i) {
            const float xyz[3] = {floatPoints[i].x, floatPoints[i].y, floatPoints[i].z};
            for (int c = 0; c < 3; ++c) {
                uint32_t bits;
                std::memcpy(&bits, &xyz[c], sizeof bits);
                WriteInt32BigEndian(&raw[static_cast<size_t>(i) * 12 + static_cast<size_t>(c) * 4], bits);
            }
        }
        const std::vector<uint8_t> packed = GzipBytes(raw);
        const int32_t m = static_cast<int32_t>(packed.size());
        WriteValueGroupStart(file, encoding, u"array size");
        WriteLongValue(file, encoding, m);
        WriteValueGroupEnd(file, encoding);
        if (m > 0) {
            WriteValueGroupStart(file, encoding, u"Compressed DPts Array");
            WriteRawBytes(file, encoding, packed.data(), m);
            WriteValueGroupEnd(file, encoding);
        }
    }
    WriteValueGroupEnd(file, encoding);
    return 1;
}

int16_t CurveEntity::ReadDisplayList(FILE* file, int16_t encoding) {
    if (encoding == kRawEncoding)
        return kRecordNotThis;
    const uint32_t failures = ValueReadFailureCount();
    const uint8_t present = ReadByteValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    if (present == 0)
        return 0;
    if (ReadShortValue(file, encoding) != kDisplayListVersion)
        return ValueReadFailureCount() != failures ? kRecordFailed : 0;
    ReadValueGroupStart(file, encoding);
    ReadValueGroupStart(file, encoding);
    const int32_t n = ReadLongValue(file, encoding);
    ReadValueGroupEnd(file, encoding);
    if (ValueReadFailureCount() != failures || n < 0 || n > kMaxPoints)
        return kRecordFailed;
    SetFloatPoints(nullptr, 0, 0);
    bool stored = false;
    if (n > 0) {
        ReadValueGroupStart(file, encoding);
        const int32_t m = ReadLongValue(file, encoding);
        ReadValueGroupEnd(file, encoding);
        // The stored size is checked against the file, and the point count against what that many
        // packed bytes can hold, before anything is sized by them.
        if (ValueReadFailureCount() != failures || !FileCanHold(file, encoding, m, 1, 2) ||
            int64_t(n) * 12 > int64_t(m) * kMaxInflateRatio + 64)
            return kRecordFailed;
        if (m > 0) {
            std::vector<uint8_t> packed(static_cast<size_t>(m));
            ReadValueGroupStart(file, encoding);
            const int got = ReadRawBytes(file, encoding, packed.data(), m);
            ReadValueGroupEnd(file, encoding);
            if (got != m || ValueReadFailureCount() != failures)
                return kRecordFailed;
            std::vector<uint8_t> raw;
            // A block that does not unpack to the stored count leaves the curve without a stored
            // polyline: it gets one at its next regeneration.
            if (GunzipBytes(packed.data(), packed.size(), raw, static_cast<size_t>(n) * 12)) {
                SetFloatPoints(nullptr, 1, n);
                if (floatPoints) {
                    for (int32_t i = 0; i < n; ++i) {
                        const uint8_t* at = &raw[static_cast<size_t>(i) * 12];
                        floatPoints[i] = Vec3f{ReadFloatBigEndian(at), ReadFloatBigEndian(at + 4),
                                               ReadFloatBigEndian(at + 8)};
                    }
                    stored = true;
                }
            }
        }
    }
    ReadValueGroupEnd(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    return (stored || n == 0) ? 1 : 0;
}
