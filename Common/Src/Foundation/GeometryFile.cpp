// The file form of vectors and transforms, written through the typed values of the drawing file.
#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"

namespace {

// Bit 15 of a stored kind says that the three vectors follow; records older than the vectors lack it.
constexpr uint16_t kKindHasVectors = 0x8000;

// True when no typed read failed since `before` was taken.
bool ReadsSucceededSince(uint32_t before) {
    return ValueReadFailureCount() == before;
}

} // namespace

int Vec3::Write(std::FILE* file, int type) const {
    if (!file)
        return 0;
    WriteDoubleValue(file, type, x);
    WriteDoubleValue(file, type, y);
    WriteDoubleValue(file, type, z);
    return 1;
}

int Vec3::WriteChunk(std::FILE* file, int type, const char16_t* label) const {
    if (!file)
        return 0;
    WriteValueGroupStart(file, type, label);
    Write(file, type);
    WriteValueGroupEnd(file, type);
    return 1;
}

int Vec3::Read(std::FILE* file, int type) {
    if (!file)
        return 0;
    const uint32_t before = ValueReadFailureCount();
    const double rx = ReadDoubleValue(file, type);
    const double ry = ReadDoubleValue(file, type);
    const double rz = ReadDoubleValue(file, type);
    if (!ReadsSucceededSince(before))
        return 0;
    Set(rx, ry, rz);
    return 1;
}

int ReadVectorGroup(std::FILE* file, int type, Vec3& v) {
    if (!file)
        return 0;
    const uint32_t before = ValueReadFailureCount();
    ReadValueGroupStart(file, type);
    Vec3 read = v;
    read.Read(file, type);
    ReadValueGroupEnd(file, type);
    if (!ReadsSucceededSince(before))
        return 0;
    v = read;
    return 1;
}

int Vec3f::Write(std::FILE* file, int type) const {
    if (!file)
        return 0;
    WriteFloatValue(file, type, x);
    WriteFloatValue(file, type, y);
    WriteFloatValue(file, type, z);
    return 1;
}

int Vec3f::Read(std::FILE* file, int type) {
    if (!file)
        return 0;
    const uint32_t before = ValueReadFailureCount();
    const float rx = ReadFloatValue(file, type);
    const float ry = ReadFloatValue(file, type);
    const float rz = ReadFloatValue(file, type);
    if (!ReadsSucceededSince(before))
        return 0;
    Set(rx, ry, rz);
    return 1;
}

int Transform::WriteChunks(std::FILE* file, int type) const {
    if (!file)
        return 0;
    for (int r = 0; r < 4; ++r) {
        String label;
        label.Format(u"row %d", r + 1);
        WriteValueGroupStart(file, type, label.Text());
        for (int c = 0; c < 4; ++c)
            WriteDoubleValue(file, type, m[r][c]);
        WriteValueGroupEnd(file, type);
    }
    WriteValueGroupStart(file, type, u"type, scalar, angle");
    WriteShortValue(file, type, static_cast<int16_t>(static_cast<uint16_t>(kind) | kKindHasVectors));
    WriteDoubleValue(file, type, scale);
    WriteDoubleValue(file, type, angle);
    WriteValueGroupEnd(file, type);
    xAxis.WriteChunk(file, type, u"XAxis");
    yAxis.WriteChunk(file, type, u"YAxis");
    origin.WriteChunk(file, type, u"Origin");
    return 1;
}

int Transform::ReadChunks(std::FILE* file, int type) {
    if (!file)
        return 0;
    const uint32_t before = ValueReadFailureCount();
    // Read into a copy, so that a damaged record changes nothing.
    Transform read = *this;
    for (int r = 0; r < 4; ++r) {
        ReadValueGroupStart(file, type);
        for (int c = 0; c < 4; ++c)
            read.m[r][c] = ReadDoubleValue(file, type);
        ReadValueGroupEnd(file, type);
    }
    ReadValueGroupStart(file, type);
    const uint16_t storedKind = static_cast<uint16_t>(ReadShortValue(file, type));
    read.scale = ReadDoubleValue(file, type);
    read.angle = ReadDoubleValue(file, type);
    ReadValueGroupEnd(file, type);
    read.kind = static_cast<int16_t>(storedKind & ~kKindHasVectors);
    if (storedKind & kKindHasVectors) {
        ReadVectorGroup(file, type, read.xAxis);
        ReadVectorGroup(file, type, read.yAxis);
        ReadVectorGroup(file, type, read.origin);
    }
    if (!ReadsSucceededSince(before))
        return 0;
    *this = read;
    return 1;
}

int Transform::WriteChunk(std::FILE* file, int type, const char16_t* label) const {
    if (!file)
        return 0;
    WriteValueGroupStart(file, type, label);
    WriteChunks(file, type);
    WriteValueGroupEnd(file, type);
    return 1;
}

int Transform::ReadChunk(std::FILE* file, int type) {
    if (!file)
        return 0;
    const uint32_t before = ValueReadFailureCount();
    ReadValueGroupStart(file, type);
    Transform read = *this;
    read.ReadChunks(file, type);
    ReadValueGroupEnd(file, type);
    if (!ReadsSucceededSince(before))
        return 0;
    *this = read;
    return 1;
}
