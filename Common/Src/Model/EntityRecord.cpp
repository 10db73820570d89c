// The common entity record: record version, counts, the "FlagData" group, points, bytes, name, curve edge
// id, display option and attached frame, by record version 1 to 6.
#include "Model/EntityRecord.h"

#include "Curves/CurveEntity.h"
#include "Curves/EdgeIdRecord.h"
#include "Files/FileValues.h"
#include "Files/RecordValues.h"
#include "Foundation/Memory.h"
#include "Foundation/String.h"
#include "Model/AttributeFields.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Model/SnapManager.h"
#include "Model/UnknownKindEntity.h"

#include <typeinfo>
#include <vector>

namespace {

const EntityFrame kNoFrame{};

bool IsText(int16_t encoding) {
    return EncodingOfFileType(encoding) == ValueEncoding::Text;
}

// The kind code a record carries: a placeholder writes the kind it was read with.
uint8_t StoredKindOf(DrawingEntity* entity) {
    if (entity->attributes.kind == kUnknownKind) {
        if (auto* placeholder = dynamic_cast<UnknownKindEntity*>(entity))
            return placeholder->storedKind;
    }
    return entity->attributes.kind;
}

void WriteName(FILE* file, int16_t encoding, int version, const String* name) {
    int n = name && name->Length() > 0 ? name->Length() + 1 : 0;
    // The length is a short: a longer name is cut to what it can count.
    if (n > 32767)
        n = 32767;
    WriteShortValue(file, encoding, static_cast<int16_t>(n));
    if (n == 0)
        return;
    std::vector<char16_t> wide(name->Text(), name->Text() + n - 1);
    wide.push_back(0);
    if (version >= 5) {
        WriteWideCharArray(file, encoding, wide.data(), n);
    } else {
        std::vector<char> narrow;
        for (char16_t c : wide)
            narrow.push_back(static_cast<char>(c & 0xFF));
        WriteCharArray(file, encoding, narrow.data(), n);
    }
}

// The stored name of length n (read before it), read in full so that the rest of the record stays in step;
// false when damaged.
bool ReadName(FILE* file, int16_t encoding, int version, int16_t n, DrawingEntity* entity) {
    if (n <= 0)
        return n == 0;
    if (!FileCanHold(file, encoding, n, version >= 5 ? 2 : 1, 0))
        return false;
    String name;
    if (version >= 5) {
        std::vector<char16_t> buffer(static_cast<size_t>(n) + 1, 0);
        if (ReadWideCharArray(file, encoding, buffer.data(), n) < 0)
            return false;
        name = String(buffer.data());
    } else {
        std::vector<char> buffer(static_cast<size_t>(n) + 1, 0);
        if (ReadCharArray(file, encoding, buffer.data(), n) < 0)
            return false;
        for (const char* p = buffer.data(); *p; ++p)
            name.AppendChar(static_cast<char16_t>(static_cast<uint8_t>(*p)));
    }
    entity->SetName(name);
    return true;
}

// The entity as a curve, or null. The answer is the same for every entity of one class and a drawing
// holds long runs of one class, while the cast walks the class tree each time it is asked: the last
// class asked about is remembered, by its type record.
CurveEntity* AsCurve(DrawingEntity* entity) {
    thread_local const std::type_info* lastType = nullptr;
    thread_local bool lastIsCurve = false;
    const std::type_info* type = &typeid(*entity);
    if (type != lastType) {
        lastType = type;
        lastIsCurve = dynamic_cast<CurveEntity*>(entity) != nullptr;
    }
    return lastIsCurve ? static_cast<CurveEntity*>(entity) : nullptr;
}

// The edge-id sub-record of a curve; a placeholder of a curve kind keeps the id it read.
void WriteEdgeId(FILE* file, int16_t encoding, DrawingEntity* entity, int fileVersion) {
    if (CurveEntity* curve = AsCurve(entity)) {
        curve->WriteEdgeId(file, encoding, fileVersion);
    } else {
        auto* placeholder = dynamic_cast<UnknownKindEntity*>(entity);
        WriteEdgeIdRecord(file, encoding, placeholder ? placeholder->edgeId : 0);
    }
}

// The edge-id sub-record, through the record's own values; false for a damaged one, one of another
// version is stepped over. A placeholder of a curve kind keeps the id it read.
template <typename Values>
bool ReadEdgeId(Values& values, FILE* file, int16_t encoding, DrawingEntity* entity) {
    int16_t result;
    if (CurveEntity* curve = AsCurve(entity)) {
        result = ReadEdgeIdRecord(values, file, encoding, &curve->edgeId);
    } else {
        int32_t id = 0;
        result = ReadEdgeIdRecord(values, file, encoding, &id);
        if (auto* placeholder = dynamic_cast<UnknownKindEntity*>(entity);
            placeholder && result == kRecordDone)
            placeholder->edgeId = id;
    }
    return result != kRecordFailed;
}

// A point of three reals, as Vec3::Read reads one; false, with the point left as it was, when one of them
// failed.
template <typename Values>
bool ReadPoint(Values& values, Vec3& point) {
    const uint32_t failures = ValueReadFailureCount();
    const double x = values.Double();
    const double y = values.Double();
    const double z = values.Double();
    if (ValueReadFailureCount() != failures)
        return false;
    point.Set(x, y, z);
    return true;
}

// The record after the encoding is known; what needs the stream itself (the counts checked against what is
// left of it, a name) is read with the values paused. The edge-id sub-record is read through the values.
template <typename Values>
int16_t ReadCommonFields(Values& values, FILE* file, int16_t encoding, DrawingEntity* entity) {
    const uint32_t failures = ValueReadFailureCount();
    const int16_t version = values.Short();
    if (version < 1 || version > 6)
        return 0;
    int32_t pointCount = 0;
    int32_t byteCount = 0;
    values.Integers(pointCount, byteCount, entity->floatPointMode);
    // An entity read into again lets go of what it held. The reader's own entities are new and hold
    // none of it: what is not held is not let go of, call by call.
    if (entity->floatPoints || entity->floatPointCount != 0)
        entity->SetFloatPoints(nullptr, 0, 0);
    if (entity->points || entity->pointCount != 0)
        entity->SetPoints(nullptr, 0);
    if (entity->byteData) {
        FreeBlock(entity->byteData);
        entity->byteData = nullptr;
    }
    entity->byteCount = 0;
    if (entity->links)
        DetachAllLinks(entity, false, false);
    if (entity->snapPoints) {
        FreeSnapPointCache(entity->snapPoints);
        entity->snapPoints = nullptr;
    }
    // What older record versions do not store reads as absent.
    if (entity->name)
        entity->SetName(String());
    entity->displayOption = 0;
    if (entity->frame)
        entity->SetFrame(false, &kNoFrame);
    if (ValueReadFailureCount() != failures || !ReadAttributeFields(values, entity->attributes) ||
        ValueReadFailureCount() != failures)
        return 0;
    // Counts come from the file: check them against what is left of it before sizing the arrays. Counts
    // that the values' buffer holds need no measure of the file.
    if (!values.HoldsAhead(pointCount, 24, 6) || !values.HoldsAhead(byteCount, 1, 2)) {
        values.Pause();
        if (!FileCanHold(file, encoding, pointCount, 24, 6) || !FileCanHold(file, encoding, byteCount, 1, 2))
            return 0;
        values.Resume();
    }
    if (pointCount > 0) {
        entity->SetPoints(nullptr, pointCount);
        if (!entity->points)
            return 0;
        // The array is the entity's own and new: the reads are checked once, after its last point.
        for (int32_t i = 0; i < pointCount; ++i) {
            Vec3& point = entity->points[i];
            values.Reals(point.x, point.y, point.z);
        }
        if (ValueReadFailureCount() != failures)
            return 0;
    }
    if (byteCount > 0) {
        entity->ReserveByteData(byteCount);
        if (!entity->byteData)
            return 0;
        for (int32_t i = 0; i < byteCount; ++i)
            entity->byteData[i] = values.Byte();
    }
    values.Reference();
    values.Reference();
    if (ValueReadFailureCount() != failures)
        return 0;
    if (version == 1)
        return 1;
    // Most entities have no name of their own: an empty one leaves the stream alone.
    const int16_t nameLength = values.Short();
    if (nameLength != 0) {
        values.Pause();
        const bool named = ReadName(file, encoding, version, nameLength, entity);
        values.Resume();
        if (!named)
            return 0;
    }
    if (version >= 3 && entity->GetFamily() == 1 && !ReadEdgeId(values, file, encoding, entity))
        return 0;
    if (version >= 4)
        entity->displayOption = values.Byte();
    if (version >= 6 && values.Reference() != 0) {
        EntityFrame frame;
        if (!ReadPoint(values, frame.origin) || !ReadPoint(values, frame.xAxis) ||
            !ReadPoint(values, frame.yAxis) || !ReadPoint(values, frame.zAxis))
            return 0;
        entity->SetFrame(true, &frame);
    }
    return ValueReadFailureCount() == failures ? 1 : 0;
}

} // namespace

long RemainingFileBytes(FILE* file) {
    const long left = FileBytesLeft(file);
    return left > 0 ? left : 0;
}

bool FileCanHold(FILE* file, int16_t encoding, int64_t count, int binaryBytes, int textChars) {
    if (count <= 0)
        return count == 0;
    const int64_t need = count * (IsText(encoding) ? textChars : binaryBytes);
    // What the stream holds in its buffer ahead of it is still to come from the file: a count that fits
    // in there needs no measure of the file, which every record with points would otherwise ask for.
    const uint8_t* start = nullptr;
    const uint8_t* end = nullptr;
    if (file)
        BinaryBytesAhead(file, &start, &end);
    return need <= end - start || need <= RemainingFileBytes(file);
}

int16_t EntityRecordVersion(int fileVersion) {
    if (fileVersion <= 1)
        return 2;
    if (fileVersion <= 5)
        return 3;
    if (fileVersion <= 8)
        return 4;
    if (fileVersion <= 10)
        return 5;
    return 6;
}

void WriteEntityCommon(FILE* file, int16_t encoding, DrawingEntity* entity, int fileVersion) {
    if (!entity)
        return;
    const int16_t version = EntityRecordVersion(fileVersion);
    EntityAttributes attributes = entity->attributes;
    attributes.kind = StoredKindOf(entity);
    // A hidden entity that the show command ghosts for its pick is stored hidden.
    if (EntityGhostColor(entity))
        attributes.displayed = 0;
    WriteWithValueSink(file, encoding, [&](auto& values) {
        values.Integers(version, entity->points ? entity->pointCount : 0,
                        entity->byteData ? entity->byteCount : 0, entity->floatPointMode);
        WriteAttributeFields(values, fileVersion, attributes);
        for (int32_t i = 0; entity->points && i < entity->pointCount; ++i) {
            const Vec3& point = entity->points[i];
            values.Reals(point.x, point.y, point.z);
        }
        for (int32_t i = 0; entity->byteData && i < entity->byteCount; ++i)
            values.Byte(entity->byteData[i]);
        values.Reference(0);
        values.Reference(0);
    });
    WriteName(file, encoding, version, entity->name);
    if (version >= 3 && FamilyOfKind(attributes.kind) == 1)
        WriteEdgeId(file, encoding, entity, fileVersion);
    if (version >= 4)
        WriteByteValue(file, encoding, entity->displayOption);
    if (version >= 6) {
        WriteReferenceValue(file, encoding, entity->frame ? 1 : 0);
        if (entity->frame) {
            entity->frame->origin.Write(file, encoding);
            entity->frame->xAxis.Write(file, encoding);
            entity->frame->yAxis.Write(file, encoding);
            entity->frame->zAxis.Write(file, encoding);
        }
    }
}

int16_t ReadEntityCommon(FILE* file, int16_t encoding, DrawingEntity* entity) {
    if (encoding == 4)
        return 100;
    if (!file || !entity)
        return 0;
    return ReadWithValueSource(file, encoding, [&](auto& values) -> int16_t {
        return ReadCommonFields(values, file, encoding, entity);
    });
}
