// The attribute records in the native file: the "FlagData", "vsLineFont" and "RGB8" value groups.
#include "Model/EntityAttributes.h"

#include "Files/FileValues.h"
#include "Files/RecordValues.h"
#include "Model/AttributeFields.h"
#include "Model/PassingHide.h"

namespace {

// The FlagData group version written for a file version.
int FlagDataVersion(int fileVersion) {
    if (fileVersion <= 1)
        return 3;
    if (fileVersion <= 5)
        return 4;
    return 5;
}

} // namespace

void RgbColor::Write(FILE* file, int16_t encoding) const {
    WriteValueGroupStart(file, encoding, u"RGB8");
    WriteByteValue(file, encoding, red);
    WriteByteValue(file, encoding, green);
    WriteByteValue(file, encoding, blue);
    WriteValueGroupEnd(file, encoding);
}

void RgbColor::Read(FILE* file, int16_t encoding) {
    ReadWithValueSource(file, encoding, [this](auto& values) { ReadColorFields(values, *this); });
}

void LineAttributes::Write(FILE* file, int16_t encoding, int fileVersion) const {
    WriteValueGroupStart(file, encoding, u"vsLineFont");
    if (fileVersion > 5) {
        WriteShortValue(file, encoding, 1);
        WriteByteValue(file, encoding, penIndex);
    }
    WriteByteValue(file, encoding, lineType);
    WriteByteValue(file, encoding, startArrow);
    WriteByteValue(file, encoding, endArrow);
    color.Write(file, encoding);
    WriteFloatValue(file, encoding, lineTypeScale);
    WriteFloatValue(file, encoding, lineWidth);
    WriteFloatValue(file, encoding, arrowLength);
    WriteFloatValue(file, encoding, arrowWidth);
    WriteValueGroupEnd(file, encoding);
}

void LineAttributes::Read(FILE* file, int16_t encoding, int groupVersion) {
    ReadWithValueSource(file, encoding,
                        [this, groupVersion](auto& values) { ReadLineFields(values, groupVersion, *this); });
}

void EntityAttributes::Write(FILE* file, int16_t encoding, int fileVersion) const {
    int version = FlagDataVersion(fileVersion);
    WriteValueGroupStart(file, encoding, u"FlagData");
    WriteShortValue(file, encoding, static_cast<int16_t>(version));
    WriteByteValue(file, encoding, kind);
    WriteByteValue(file, encoding, subtype);
    WriteByteValue(file, encoding, resolutionLevel);
    WriteByteValue(file, encoding, groupSubtype);
    WriteLongValue(file, encoding, auxViewId);
    WriteByteValue(file, encoding, dirty);
    WriteByteValue(file, encoding, flagByte);
    WriteByteValue(file, encoding, ownerState);
    WriteLongValue(file, encoding, entityId);
    WriteShortValue(file, encoding, linkCount);
    WriteShortValue(file, encoding, static_cast<int16_t>(layer));
    // A display that hides entities for a moment must not hide them in the file.
    WriteByteValue(file, encoding, IsHiddenForDisplay(*this) ? uint8_t(1) : displayed);
    WriteByteValue(file, encoding, erased);
    WriteByteValue(file, encoding, selected);
    WriteByteValue(file, encoding, spareByte);
    WriteByteValue(file, encoding, auxState);
    lineAttributes.Write(file, encoding, fileVersion);
    WriteByteValue(file, encoding, displayFlags);
    if (version > 3)
        WriteLongValue(file, encoding, static_cast<int32_t>(stateBits));
    WriteValueGroupEnd(file, encoding);
}

bool EntityAttributes::Read(FILE* file, int16_t encoding) {
    // The typed reads only give 0 past the end: the failure count tells a group cut short.
    const uint32_t failuresBefore = ValueReadFailureCount();
    const bool known = ReadWithValueSource(
        file, encoding, [this](auto& values) { return ReadAttributeFields(values, *this); });
    return known && ValueReadFailureCount() == failuresBefore;
}
