// The dimension's record in the native drawing file: its fields for every record version, the old unit
// codes, the texts and frame it holds and the recorded edges.
#include "Drafting/DimensionEntity.h"

#include "Drafting/DimensionStyleTable.h"
#include "Drafting/EdgeRecord.h"
#include "Drafting/GdtFrame.h"
#include "Drafting/TextEntity.h"
#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Foundation/TextCompare.h"
#include "Foundation/Units.h"

#include <cstring>

namespace {

// Writes a dimension as one sized record and reads it back. The file version selects a record
// version, and that version decides which groups of fields are present. The fields carry no names,
// so WriteData and ReadData have to go through them in the same order and under the same version
// tests. ReadData collects everything in a ReadParts and hands it to the dimension after the last
// check, so a failed read frees the parts and leaves the dimension as it was.
constexpr int kSlotsBeforeCount = 7;

// The writer produces versions 2, 4, 5, 7, 8 and 9; the reader also takes 1, 3 and 6. File version
// 5 gives record version 7, for example, which has the points and edge ids but not the edge
// records that start at 8.
int16_t RecordVersionFor(int fileVersion) {
    if (fileVersion <= 1)
        return 2;
    if (fileVersion <= 3)
        return 4;
    if (fileVersion == 4)
        return 5;
    if (fileVersion == 5)
        return 7;
    if (fileVersion <= 8)
        return 8;
    return 9;
}

// Records of version 6 and below store units in the old negative codes.
struct OldUnit {
    int16_t unit;
    int16_t code;
};
// Searched in both directions with the first match winning, so a unit or a code may appear in one
// row only.
constexpr OldUnit kOldUnits[] = {
    {kUnitInch, -4},       {kUnitFoot, -5},       {kUnitFeetInches, -2},
    {kUnitMillimetre, -7}, {kUnitCentimetre, -8}, {kUnitMetre, -9},
};

int16_t OldUnitCode(int16_t unit) {
    for (const OldUnit& u : kOldUnits)
        if (u.unit == unit)
            return u.code;
    // A unit without an old code is stored as 0, which UnitOfOldCode reads back as the drawing
    // unit.
    return 0;
}

int16_t UnitOfOldCode(int16_t code) {
    for (const OldUnit& u : kOldUnits)
        if (u.code == code)
            return u.unit;
    // Codes outside the table still give a unit: 0 and above mean the drawing unit, and an
    // unlisted negative such as -3 becomes inches.
    return code >= 0 ? kUnitDrawing : kUnitInch;
}

// For these two types the file holds the lower tolerance with the opposite sign. With type 4, a
// value of 0.2 is written as -0.2 and negated again on reading. The type precedes the tolerance in
// the record, so the reader knows it in time.
bool LowerToleranceNegated(int16_t toleranceType) {
    return toleranceType == 4 || toleranceType == 5;
}

// What the reader made and has not yet handed to the dimension; freed unless taken.
struct ReadParts {
    DimensionStyle style;
    EdgeRecord* edges[2] = {nullptr, nullptr};

    // Zeroes the text and frame pointers, so the destructor can run after an early return at
    // whatever point the reading stopped.
    ReadParts() { std::memset(static_cast<void*>(&style), 0, sizeof style); }
    ~ReadParts() {
        for (DrawingEntity*& text : style.textSlots)
            if (text)
                text->DeleteThis(1);
        delete style.gdtFrameSlot;
        delete edges[0];
        delete edges[1];
    }
    // Clears the pointers without freeing them. Called once the dimension holds the same pointers.
    void Release() {
        std::memset(static_cast<void*>(style.textSlots), 0, sizeof style.textSlots);
        style.gdtFrameSlot = nullptr;
        edges[0] = edges[1] = nullptr;
    }
};

} // namespace

int16_t DimensionEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    // Frame dimensions did not exist before file version 4.
    if (attributes.subtype == kDimGdtFrame && fileVersion < 4)
        return kRecordNotThis;
    const int16_t rv = RecordVersionFor(fileVersion);
    // The refusal above comes before this, so a dimension that the file version cannot hold writes
    // no bytes.
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, rv);
    WriteDoubleValue(file, encoding, style.extensionOver);
    WriteDoubleValue(file, encoding, style.extensionGap);
    WriteDoubleValue(file, encoding, style.textOffset);
    WriteDoubleValue(file, encoding, style.nextOffset);
    WriteDoubleValue(file, encoding, style.firstOffset);
    WriteShortValue(file, encoding, style.textToleranceType);
    WriteShortValue(file, encoding, int16_t(style.linearNumDec));
    WriteShortValue(file, encoding, int16_t(style.linearTol));
    WriteByteValue(file, encoding, style.textPlacement);
    WriteByteValue(file, encoding, uint8_t(style.dimLeadingZeros));
    WriteByteValue(file, encoding, uint8_t(style.dimTrailingZeros));
    WriteByteValue(file, encoding, uint8_t(style.tolLeadingZeros));
    WriteByteValue(file, encoding, uint8_t(style.tolTrailingZeros));
    WriteShortValue(file, encoding, rv >= 7 ? style.units : OldUnitCode(style.units));
    WriteShortValue(file, encoding, int16_t(style.arrowType));
    WriteDoubleValue(file, encoding, style.arrowLeader);
    WriteDoubleValue(file, encoding, style.arrowHeight);
    WriteDoubleValue(file, encoding, style.arrowLength);
    WriteDoubleValue(file, encoding, style.tolTextSizePct);
    WriteDoubleValue(file, encoding, style.upperTolerance);
    WriteDoubleValue(file, encoding,
                     LowerToleranceNegated(style.textToleranceType) ? -style.lowerTolerance
                                                                    : style.lowerTolerance);
    WriteByteValue(file, encoding, uint8_t(style.dimLineInside));
    WriteByteValue(file, encoding, uint8_t(style.witnessStart));
    WriteByteValue(file, encoding, uint8_t(style.witnessEnd));
    style.textXAxis.Write(file, encoding);
    style.textYAxis.Write(file, encoding);
    style.textNormal.Write(file, encoding);
    WriteShortValue(file, encoding, style.fontId);
    WriteByteValue(file, encoding, style.fontStyle);
    WriteDoubleValue(file, encoding, style.fontHeight);

    // Records below version 3 have no count: just the first seven slots are written, and the
    // number is implied. From version 3 on the count goes ahead of the slots.
    int slots = kSlotsBeforeCount;
    if (rv >= 3) {
        slots = kDimensionTextSlots;
        WriteShortValue(file, encoding, int16_t(slots));
    }
    for (int i = 0; i < slots; ++i) {
        DrawingEntity* text = style.textSlots[i];
        // Readers only ask whether the reference is zero: a fixed 1 keeps the file the same run to run.
        WriteReferenceValue(file, encoding, text ? 1 : 0);
        if (text)
            text->Write(file, encoding, fileVersion);
    }
    if (rv >= 4) {
        char16_t name[kDimensionStyleNameSize] = {};
        // Index -1 means a style outside the table, which has its own name. Otherwise the table
        // supplies the name; without a table or an entry it stays empty, and the reader turns an
        // empty name into index 0.
        if (style.index == -1) {
            style.GetName(name, kDimensionStyleNameSize);
        } else if (gDimensionStyleTable) {
            if (DimensionStyleEntry* entry = gDimensionStyleTable->FindByIndex(style.index, nullptr))
                entry->style.GetName(name, kDimensionStyleNameSize);
        }
        if (rv >= 9) {
            WriteCountedWideText(file, encoding, name);
        } else {
            char utf8[1024] = {};
            String(name).ToUtf8(utf8, int(sizeof utf8));
            WriteCountedText(file, encoding, utf8);
        }
    }
    // The order in the record is not the order of the versions: this byte dates from version 2 but
    // follows the name, which is there from version 4. The reader does the same.
    if (rv >= 2)
        WriteByteValue(file, encoding, style.showMeasuredValue);
    int16_t result = kRecordDone;
    if (rv >= 5) {
        WriteShortValue(file, encoding, int16_t(style.dimFlags));
        // A frame dimension without a frame writes an empty one, because the reader expects a
        // frame for this subtype. A failed frame write is kept in result while the remaining
        // fields are still written and the record is closed.
        if (attributes.subtype == kDimGdtFrame) {
            WriteShortValue(file, encoding, 1);
            result = WriteGdtFrame(file, encoding, style.gdtFrameSlot ? *style.gdtFrameSlot : GdtFrame());
        }
    }
    if (rv >= 6) {
        for (int i = 0; i < 4; ++i) {
            extensionLinePoints[i].Write(file, encoding);
            dimensionLinePoints[i].Write(file, encoding);
        }
        WriteLongValue(file, encoding, assocEdgeIds[0]);
        WriteLongValue(file, encoding, assocEdgeIds[1]);
        WriteLongValue(file, encoding, assocPointCodes[0]);
        WriteLongValue(file, encoding, assocPointCodes[1]);
        WriteDoubleValue(file, encoding, assocParams[0]);
        WriteDoubleValue(file, encoding, assocParams[1]);
    }
    if (rv >= 8) {
        // Both references go out before the first edge record, so the reader knows which records
        // follow.
        WriteReferenceValue(file, encoding, assocEdgeRecords[0] ? 1 : 0);
        WriteReferenceValue(file, encoding, assocEdgeRecords[1] ? 1 : 0);
        for (const EdgeRecord* record : assocEdgeRecords)
            if (record)
                WriteEdgeRecord(file, encoding, *record);
    }
    EndSizedRecord(file, encoding, start);
    return result;
}

int16_t DimensionEntity::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The read calls return plain values, so failure shows as a change in this count. It is
    // compared again before a value is relied on and once more at the end.
    const uint32_t failures = ValueReadFailureCount();
    ReadRecordSize(file, encoding);
    const int16_t rv = ReadShortValue(file, encoding);
    // A record this program cannot take is kept whole by the reader's placeholder instead.
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    // An unknown version gives kRecordNotThis, while a broken read gives kRecordFailed.
    if (rv < 1 || rv > 9)
        return kRecordNotThis;

    ReadParts read;
    DimensionStyle& s = read.style;
    s.extensionOver = ReadDoubleValue(file, encoding);
    s.extensionGap = ReadDoubleValue(file, encoding);
    s.textOffset = ReadDoubleValue(file, encoding);
    s.nextOffset = ReadDoubleValue(file, encoding);
    s.firstOffset = ReadDoubleValue(file, encoding);
    s.textToleranceType = ReadShortValue(file, encoding);
    s.linearNumDec = uint16_t(ReadShortValue(file, encoding));
    s.linearTol = uint16_t(ReadShortValue(file, encoding));
    s.textPlacement = ReadByteValue(file, encoding);
    s.dimLeadingZeros = int8_t(ReadByteValue(file, encoding));
    s.dimTrailingZeros = int8_t(ReadByteValue(file, encoding));
    s.tolLeadingZeros = int8_t(ReadByteValue(file, encoding));
    s.tolTrailingZeros = int8_t(ReadByteValue(file, encoding));
    const int16_t units = ReadShortValue(file, encoding);
    s.units = rv >= 7 ? units : UnitOfOldCode(units);
    // The four bytes had to be read to keep the position in the record, but up to version 5 their
    // values are replaced by 1.
    if (rv <= 5)
        s.dimLeadingZeros = s.dimTrailingZeros = s.tolLeadingZeros = s.tolTrailingZeros = 1;

    s.arrowType = uint16_t(ReadShortValue(file, encoding));
    s.arrowLeader = ReadDoubleValue(file, encoding);
    s.arrowHeight = ReadDoubleValue(file, encoding);
    s.arrowLength = ReadDoubleValue(file, encoding);
    s.tolTextSizePct = ReadDoubleValue(file, encoding);
    s.upperTolerance = ReadDoubleValue(file, encoding);
    s.lowerTolerance = ReadDoubleValue(file, encoding);
    if (LowerToleranceNegated(s.textToleranceType))
        s.lowerTolerance = -s.lowerTolerance;

    s.dimLineInside = int8_t(ReadByteValue(file, encoding));
    s.witnessStart = int8_t(ReadByteValue(file, encoding));
    s.witnessEnd = int8_t(ReadByteValue(file, encoding));
    s.textXAxis.Read(file, encoding);
    s.textYAxis.Read(file, encoding);
    s.textNormal.Read(file, encoding);
    s.fontId = ReadShortValue(file, encoding);
    s.fontStyle = ReadByteValue(file, encoding);
    s.fontHeight = ReadDoubleValue(file, encoding);
    // Checked before the texts, so that no entities are created from a record already known to be
    // broken.
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;

    const int slots = ReadTextSlotCount(file, encoding, rv);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    if (slots < 0)
        return kRecordNotThis; // more texts than a dimension holds: kept whole by the reader's placeholder
    for (int i = 0; i < slots; ++i) {
        if (ReadReferenceValue(file, encoding) == 0)
            continue;
        auto* text = new TextEntity;
        // Stored in its slot before it is read, so that ReadParts frees it if the next line fails.
        // That line tests the count first, as the reference itself may have failed to read.
        s.textSlots[i] = text;
        if (ValueReadFailureCount() != failures || text->Read(file, encoding) != kRecordDone)
            return kRecordFailed;
        text->attributes.ownerState = 1; // drawn and handled by the dimension
        text->attributes.dirty = 1;      // its letters are built when the dimension is first regenerated
    }

    if (rv >= 4) {
        char16_t name[kDimensionStyleNameSize] = {};
        if (rv >= 9) {
            ReadCountedWideText(file, encoding, name, kDimensionStyleNameSize);
        } else {
            char utf8[1024] = {};
            ReadCountedText(file, encoding, utf8, int(sizeof utf8));
            String decoded;
            DecodeEightBit(utf8, int(sizeof utf8), decoded);
            CopyWideN(name, decoded.Text(), kDimensionStyleNameSize);
        }
        s.SetName(name);
        if (name[0] == 0) {
            s.SetIndex(0);
        } else {
            // The index is looked up by name because the record does not hold it. A name the table
            // lacks gives -1 and stays with the style, so a later save writes the same name again.
            DimensionStyleEntry* entry =
                gDimensionStyleTable ? gDimensionStyleTable->FindByName(name, nullptr) : nullptr;
            s.SetIndex(entry ? entry->style.index : int16_t(-1));
        }
    }
    if (rv >= 2)
        s.showMeasuredValue = ReadByteValue(file, encoding);
    if (rv >= 5) {
        s.dimFlags = uint16_t(ReadShortValue(file, encoding));
        // Needs both the texts and the flags, and the flags come later in the record, so the texts
        // are adjusted here and not in their own loop.
        if (s.textPlacement == 1 && !(s.dimFlags & 0x02))
            for (DrawingEntity* text : s.textSlots)
                if (text)
                    text->attributes.subtype = kTextPlatform;
        // The subtype is not part of this record: it has to be set before ReadData is called, or
        // the frame's bytes would be taken for the fields that follow.
        if (attributes.subtype == kDimGdtFrame) {
            ReadShortValue(file, encoding); // the frame part's leading 1
            if (ReadGdtFrame(file, encoding, &s.gdtFrameSlot) != kRecordDone)
                return kRecordFailed;
        }
    }
    Vec3 extension[4], dimension[4];
    int32_t ids[2] = {0, 0}, codes[2] = {0, 0};
    double params[2] = {0, 0};
    // Records below version 6 have no points, ids or parameters; the dimension then gets zeros and
    // does not keep its former values.
    for (int i = 0; i < 4; ++i)
        extension[i] = dimension[i] = Vec3{0, 0, 0};
    if (rv >= 6) {
        for (int i = 0; i < 4; ++i) {
            extension[i].Read(file, encoding);
            dimension[i].Read(file, encoding);
        }
        // Records of version 6 hold the four as shorts.
        auto readInteger = [&]() -> int32_t {
            return rv == 6 ? int32_t(ReadShortValue(file, encoding)) : ReadLongValue(file, encoding);
        };
        ids[0] = readInteger();
        ids[1] = readInteger();
        codes[0] = readInteger();
        codes[1] = readInteger();
        params[0] = ReadDoubleValue(file, encoding);
        params[1] = ReadDoubleValue(file, encoding);
    }
    if (rv >= 8) {
        // A braced list is evaluated from left to right, so the first reference read belongs to
        // edge 0.
        const bool present[2] = {ReadReferenceValue(file, encoding) != 0,
                                 ReadReferenceValue(file, encoding) != 0};
        for (int i = 0; i < 2; ++i) {
            if (!present[i])
                continue;
            // Placed in read.edges before reading, so that a failure frees it along with the rest.
            read.edges[i] = new EdgeRecord;
            if (!ReadEdgeRecord(file, encoding, *read.edges[i]))
                return kRecordFailed;
        }
    }
    // The last point that can fail. No return comes between here and the end of the handover, so
    // what the dimension held is given up just for a complete replacement.
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;

    // Everything read: the dimension takes it over.
    FreeOwned();
    style = s; // the style factor is not stored and stays 0
    for (int i = 0; i < 2; ++i) {
        assocEdgeRecords[i] = read.edges[i];
        assocEdgeIds[i] = ids[i];
        assocPointCodes[i] = codes[i];
        assocParams[i] = params[i];
    }
    for (int i = 0; i < 4; ++i) {
        extensionLinePoints[i] = extension[i];
        dimensionLinePoints[i] = dimension[i];
    }
    // Has to follow the copies above: until it runs, the dimension and read hold the same
    // pointers, and the destructor would free texts, frame and edges now in use.
    read.Release();
    return kRecordDone;
}
