// The placeholder entity: raw kind data read and written back in the form it was stored in.
#include "Model/UnknownKindEntity.h"

#include "Files/FileValues.h"
#include "Foundation/Memory.h"
#include "Model/EntityRecord.h"

#include <cstdlib>

namespace {

// Kind 35 records whose length field is 18 carry a second length 14 bytes after it.
constexpr uint8_t kExtendedKind = 35;
constexpr int32_t kExtendedMark = 18;
constexpr long kExtensionOffset = 14;

} // namespace

UnknownKindEntity::UnknownKindEntity() {
    attributes.kind = kUnknownKind;
}

UnknownKindEntity::~UnknownKindEntity() {
    FreeBlock(rawData);
}

DrawingEntity* CreateUnknownKindEntity() {
    return new UnknownKindEntity;
}

int16_t UnknownKindEntity::ReadData(FILE* file, int16_t encoding) {
    storedKind = attributes.kind;
    wasPlaceholder = storedKind == kUnknownKind;
    attributes.kind = kUnknownKind;
    FreeBlock(rawData);
    rawData = nullptr;
    rawLength = 0;

    uint32_t failures = ValueReadFailureCount();
    int64_t length = ReadLongValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    bool extended = false;
    // The extension is a byte position, so it only exists in binary files.
    if (storedKind == kExtendedKind && length == kExtendedMark &&
        EncodingOfFileType(encoding) == ValueEncoding::Binary) {
        long p = std::ftell(file);
        if (p >= 0 && std::fseek(file, p + kExtensionOffset, SEEK_SET) == 0) {
            // A record at the very end of the file has no extension: it reads as 0.
            int32_t v = ReadLongValue(file, encoding);
            bool got = ValueReadFailureCount() == failures;
            failures = ValueReadFailureCount();
            if (SeekDrawingFile(file, p) != 0)
                return kRecordFailed;
            if (got && v > 0) {
                length += v;
                extended = true;
            }
        }
    }
    if (length == 0)
        return kRecordDone;
    // The length counts its own four bytes: anything shorter cannot be a record.
    const int64_t count = length - 4;
    if (count < 0 || count > INT32_MAX || !FileCanHold(file, encoding, count, 1, 2))
        return kRecordFailed;
    if (count > 0) {
        rawData = static_cast<uint8_t*>(AllocBlock(static_cast<size_t>(count)));
        if (!rawData)
            return kRecordFailed;
        if (ReadRawBytes(file, encoding, rawData, static_cast<int>(count)) != count ||
            ValueReadFailureCount() != failures)
            return kRecordFailed;
    }
    rawLength = static_cast<int32_t>(extended ? -count : count);
    return kRecordDone;
}

int16_t UnknownKindEntity::WriteData(FILE* file, int16_t encoding, int) {
    const int32_t count = std::abs(rawLength);
    WriteLongValue(file, encoding, rawLength < 0 ? kExtendedMark : count + 4);
    if (rawData && count > 0)
        WriteRawBytes(file, encoding, rawData, count);
    return kRecordDone;
}
