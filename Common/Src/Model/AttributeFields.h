// The fields of the "FlagData", "vsLineFont" and "RGB8" groups, read once for every source of values (the
// typed calls of text files, the buffered bytes of binary ones), so that a record can read them with its own;
// and written once for every sink of values.
#pragma once

#include "Model/EntityAttributes.h"
#include "Model/PassingHide.h"

#include <cstdint>

template <typename Values>
void ReadColorFields(Values& values, RgbColor& color) {
    values.GroupStart("RGB8");
    values.Integers(color.red, color.green, color.blue);
    values.GroupEnd();
}

template <typename Values>
void ReadLineFields(Values& values, int groupVersion, LineAttributes& line) {
    values.GroupStart("vsLineFont");
    line.penIndex = 0;
    if (groupVersion > 5) {
        values.Short();
        values.Integers(line.penIndex, line.lineType, line.startArrow, line.endArrow);
    } else {
        values.Integers(line.lineType, line.startArrow, line.endArrow);
    }
    ReadColorFields(values, line.color);
    values.Reals(line.lineTypeScale, line.lineWidth, line.arrowLength, line.arrowWidth);
    values.GroupEnd();
}

// False for a group version this program does not know.
template <typename Values>
bool ReadAttributeFields(Values& values, EntityAttributes& a) {
    values.GroupStart("FlagData");
    const int version = values.Short();
    if (version < 1 || version > 5)
        return false;
    values.Integers(a.kind, a.subtype, a.resolutionLevel, a.groupSubtype);
    if (version >= 3)
        a.auxViewId = values.Long();
    else
        a.auxViewId = static_cast<int8_t>(values.Byte());
    values.Integers(a.dirty, a.flagByte, a.ownerState);
    // Only free, consumed and group member are owner states. Any other byte is damage, and an owned
    // entity that nothing owns is left out of the next save: read it as free, so that it stays in the
    // drawing and is written again.
    if (a.ownerState > kOwnerGroupMember)
        a.ownerState = kOwnerFree;
    a.entityId = values.Long();
    // The layer is stored as a short.
    values.Integers(a.linkCount, a.layer, a.displayed, a.erased, a.selected, a.spareByte, a.auxState);
    ReadLineFields(values, version < 5 ? 5 : 6, a.lineAttributes);
    a.displayFlags = version >= 2 ? values.Byte() : 0;
    if (version >= 4)
        a.stateBits = static_cast<uint32_t>(values.Long());
    else
        a.stateBits = kStateUnscaled;
    a.selected = 0;
    values.GroupEnd();
    return true;
}

template <typename Values>
void WriteColorFields(Values& values, const RgbColor& color) {
    values.GroupStart(u"RGB8");
    values.Integers(color.red, color.green, color.blue);
    values.GroupEnd();
}

template <typename Values>
void WriteLineFields(Values& values, int fileVersion, const LineAttributes& line) {
    values.GroupStart(u"vsLineFont");
    if (fileVersion > 5)
        values.Integers(int16_t{1}, line.penIndex, line.lineType, line.startArrow, line.endArrow);
    else
        values.Integers(line.lineType, line.startArrow, line.endArrow);
    WriteColorFields(values, line.color);
    values.Reals(line.lineTypeScale, line.lineWidth, line.arrowLength, line.arrowWidth);
    values.GroupEnd();
}

// The FlagData group version written for a file version.
inline int FlagDataVersion(int fileVersion) {
    if (fileVersion <= 1)
        return 3;
    if (fileVersion <= 5)
        return 4;
    return 5;
}

// The group of the version the file version writes.
template <typename Values>
void WriteAttributeFields(Values& values, int fileVersion, const EntityAttributes& a) {
    const int version = FlagDataVersion(fileVersion);
    // A display that hides entities for a moment must not hide them in the file.
    const uint8_t displayed = IsHiddenForDisplay(a) ? uint8_t(1) : a.displayed;
    values.GroupStart(u"FlagData");
    values.Integers(static_cast<int16_t>(version), a.kind, a.subtype, a.resolutionLevel, a.groupSubtype,
                    a.auxViewId, a.dirty, a.flagByte, a.ownerState);
    values.Long(a.entityId);
    // The layer is stored as a short.
    values.Integers(a.linkCount, a.layer, displayed, a.erased, a.selected, a.spareByte, a.auxState);
    WriteLineFields(values, fileVersion, a.lineAttributes);
    values.Byte(a.displayFlags);
    if (version > 3)
        values.Long(static_cast<int32_t>(a.stateBits));
    values.GroupEnd();
}
