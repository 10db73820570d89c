// Bounds of a kind's sized record while it is read.
#include "Model/RecordBounds.h"

#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityRecord.h"
#include "Shell/ErrorLog.h"

bool RecordBounds::Begin(FILE* file, int16_t encoding) {
    const long start = std::ftell(file);
    const uint32_t failures = ValueReadFailureCount();
    const int32_t length = ReadRecordSize(file, encoding);
    const long at = std::ftell(file);
    if (start < 0 || at < 0 || ValueReadFailureCount() != failures || length <= 0 ||
        length > (at - start) + RemainingFileBytes(file))
        return false;
    end_ = start + length;
    return true;
}

long RecordBounds::Remaining(FILE* file) const {
    const long at = std::ftell(file);
    return at < 0 || at >= end_ ? 0 : end_ - at;
}

bool RecordBounds::Holds(FILE* file) const {
    const long at = std::ftell(file);
    return at >= 0 && at <= end_;
}

bool RecordBounds::CountedTextFits(FILE* file, int16_t encoding) const {
    if (EncodingOfFileType(encoding) != ValueEncoding::Binary)
        return true;
    const long at = std::ftell(file);
    const uint32_t failures = ValueReadFailureCount();
    const int16_t length = ReadShortValue(file, encoding);
    const bool read = ValueReadFailureCount() == failures;
    if (at < 0 || SeekDrawingFile(file, at) != 0 || !read || length < 0)
        return false;
    // The length, then two bytes a character and the terminator.
    const long needed = 2 + (length > 0 ? 2L * (length + 1) : 0);
    return needed <= end_ - at;
}

int16_t DamagedRecord(const char16_t* kind, const char16_t* why) {
    String text;
    text.Format(u"damaged %s record: %s; kept as stored", kind, why);
    LogError(text, u"drawing reader", 0);
    return kRecordNotThis;
}
