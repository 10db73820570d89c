// The attribute records in the native file: the "FlagData", "vsLineFont" and "RGB8" value groups.
#include "Model/EntityAttributes.h"

#include "Files/FileValues.h"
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
    ReadValueGroupStart(file, encoding);
    red = ReadByteValue(file, encoding);
    green = ReadByteValue(file, encoding);
    blue = ReadByteValue(file, encoding);
    ReadValueGroupEnd(file, encoding);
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
    ReadValueGroupStart(file, encoding);
    penIndex = 0;
    if (groupVersion > 5) {
        ReadShortValue(file, encoding);
        penIndex = ReadByteValue(file, encoding);
    }
    lineType = ReadByteValue(file, encoding);
    startArrow = ReadByteValue(file, encoding);
    endArrow = ReadByteValue(file, encoding);
    color.Read(file, encoding);
    lineTypeScale = ReadFloatValue(file, encoding);
    lineWidth = ReadFloatValue(file, encoding);
    arrowLength = ReadFloatValue(file, encoding);
    arrowWidth = ReadFloatValue(file, encoding);
    ReadValueGroupEnd(file, encoding);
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
    uint32_t failuresBefore = ValueReadFailureCount();
    ReadValueGroupStart(file, encoding);
    int version = ReadShortValue(file, encoding);
    if (version < 1 || version > 5)
        return false;
    kind = ReadByteValue(file, encoding);
    subtype = ReadByteValue(file, encoding);
    resolutionLevel = ReadByteValue(file, encoding);
    groupSubtype = ReadByteValue(file, encoding);
    if (version >= 3)
        auxViewId = ReadLongValue(file, encoding);
    else
        auxViewId = static_cast<int8_t>(ReadByteValue(file, encoding));
    dirty = ReadByteValue(file, encoding);
    flagByte = ReadByteValue(file, encoding);
    ownerState = ReadByteValue(file, encoding);
    // Only free, consumed and group member are owner states. Any other byte is damage, and an owned
    // entity that nothing owns is left out of the next save: read it as free, so that it stays in the
    // drawing and is written again.
    if (ownerState > kOwnerGroupMember)
        ownerState = kOwnerFree;
    entityId = ReadLongValue(file, encoding);
    linkCount = ReadShortValue(file, encoding);
    layer = static_cast<uint16_t>(ReadShortValue(file, encoding));
    displayed = ReadByteValue(file, encoding);
    erased = ReadByteValue(file, encoding);
    selected = ReadByteValue(file, encoding);
    spareByte = ReadByteValue(file, encoding);
    auxState = ReadByteValue(file, encoding);
    lineAttributes.Read(file, encoding, version < 5 ? 5 : 6);
    displayFlags = version >= 2 ? ReadByteValue(file, encoding) : 0;
    if (version >= 4)
        stateBits = static_cast<uint32_t>(ReadLongValue(file, encoding));
    else
        stateBits = kStateUnscaled;
    selected = 0;
    ReadValueGroupEnd(file, encoding);
    return ValueReadFailureCount() == failuresBefore;
}
