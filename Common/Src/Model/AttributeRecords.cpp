// The attribute records in the native file: the "FlagData", "vsLineFont" and "RGB8" value groups.
#include "Model/EntityAttributes.h"

#include "Files/FileValues.h"
#include "Files/RecordValues.h"
#include "Model/AttributeFields.h"

void RgbColor::Write(FILE* file, int16_t encoding) const {
    WriteWithValueSink(file, encoding, [this](auto& values) { WriteColorFields(values, *this); });
}

void RgbColor::Read(FILE* file, int16_t encoding) {
    ReadWithValueSource(file, encoding, [this](auto& values) { ReadColorFields(values, *this); });
}

void LineAttributes::Write(FILE* file, int16_t encoding, int fileVersion) const {
    WriteWithValueSink(file, encoding, [&](auto& values) { WriteLineFields(values, fileVersion, *this); });
}

void LineAttributes::Read(FILE* file, int16_t encoding, int groupVersion) {
    ReadWithValueSource(file, encoding,
                        [this, groupVersion](auto& values) { ReadLineFields(values, groupVersion, *this); });
}

void EntityAttributes::Write(FILE* file, int16_t encoding, int fileVersion) const {
    WriteWithValueSink(file, encoding,
                       [&](auto& values) { WriteAttributeFields(values, fileVersion, *this); });
}

bool EntityAttributes::Read(FILE* file, int16_t encoding) {
    // The typed reads only give 0 past the end: the failure count tells a group cut short.
    const uint32_t failuresBefore = ValueReadFailureCount();
    const bool known = ReadWithValueSource(
        file, encoding, [this](auto& values) { return ReadAttributeFields(values, *this); });
    return known && ValueReadFailureCount() == failuresBefore;
}
