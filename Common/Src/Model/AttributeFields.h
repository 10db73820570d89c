// The fields of the "FlagData", "vsLineFont" and "RGB8" groups, read once for every source of values (the
// typed calls of text files, the buffered bytes of binary ones), so that a record can read them with its own.
#pragma once

#include "Model/EntityAttributes.h"

#include <cstdint>

template <typename Values>
void ReadColorFields(Values& values, RgbColor& color) {
    values.GroupStart();
    color.red = values.Byte();
    color.green = values.Byte();
    color.blue = values.Byte();
    values.GroupEnd();
}

template <typename Values>
void ReadLineFields(Values& values, int groupVersion, LineAttributes& line) {
    values.GroupStart();
    line.penIndex = 0;
    if (groupVersion > 5) {
        values.Short();
        line.penIndex = values.Byte();
    }
    line.lineType = values.Byte();
    line.startArrow = values.Byte();
    line.endArrow = values.Byte();
    ReadColorFields(values, line.color);
    line.lineTypeScale = values.Float();
    line.lineWidth = values.Float();
    line.arrowLength = values.Float();
    line.arrowWidth = values.Float();
    values.GroupEnd();
}

// False for a group version this program does not know.
template <typename Values>
bool ReadAttributeFields(Values& values, EntityAttributes& a) {
    values.GroupStart();
    const int version = values.Short();
    if (version < 1 || version > 5)
        return false;
    a.kind = values.Byte();
    a.subtype = values.Byte();
    a.resolutionLevel = values.Byte();
    a.groupSubtype = values.Byte();
    if (version >= 3)
        a.auxViewId = values.Long();
    else
        a.auxViewId = static_cast<int8_t>(values.Byte());
    a.dirty = values.Byte();
    a.flagByte = values.Byte();
    a.ownerState = values.Byte();
    // Only free, consumed and group member are owner states. Any other byte is damage, and an owned
    // entity that nothing owns is left out of the next save: read it as free, so that it stays in the
    // drawing and is written again.
    if (a.ownerState > kOwnerGroupMember)
        a.ownerState = kOwnerFree;
    a.entityId = values.Long();
    a.linkCount = values.Short();
    a.layer = static_cast<uint16_t>(values.Short());
    a.displayed = values.Byte();
    a.erased = values.Byte();
    a.selected = values.Byte();
    a.spareByte = values.Byte();
    a.auxState = values.Byte();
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
