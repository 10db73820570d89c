// The lighting record's file record, undo and regeneration.
#include "Views/LightingRecord.h"

#include "Files/FileValues.h"
#include "Model/Regeneration.h"
#include "UserIo/UndoList.h"

#include <cstring>

namespace {

// Gives undo the address of the live block itself, not a copy. It must cover the same bytes
// RestoreFields writes back, so both work on the whole of Fields.
const void* CaptureFields(DrawingEntity* entity) {
    return &static_cast<LightingRecord*>(entity)->fields;
}

// The kind is tested before the downcast and the length before the copy, so a block of another
// entity or size changes nothing. The bytes are copied raw, so a member of Fields that owned
// memory would break undo.
void RestoreFields(DrawingEntity* entity, const void* block, int32_t length) {
    if (!entity || entity->Kind() != kLightingRecordKind || !block ||
        length != int32_t(sizeof(LightingRecord::Fields)))
        return;
    std::memcpy(&static_cast<LightingRecord*>(entity)->fields, block, sizeof(LightingRecord::Fields));
}

} // namespace

LightingRecord::LightingRecord() {
    attributes.kind = kLightingRecordKind;
}

int16_t LightingRecord::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    const long start = BeginSizedRecord(file, encoding);
    // File version 8 gets record version 1, with the name as a fixed run of 40 characters; 9 gets
    // version 2, with a counted name. The rest of the layout is shared and must keep ReadData's
    // order.
    const int16_t version = fileVersion >= 9 ? 2 : 1;
    WriteShortValue(file, encoding, version);
    fields.firstColour.Write(file, encoding);
    fields.secondColour.Write(file, encoding);
    WriteFloatValue(file, encoding, fields.level);
    fields.firstPoint.Write(file, encoding);
    fields.secondPoint.Write(file, encoding);
    fields.thirdPoint.Write(file, encoding);
    WriteByteValue(file, encoding, fields.firstFlag);
    WriteByteValue(file, encoding, fields.secondFlag);
    if (version == 1)
        WriteCharArray(file, encoding, fields.recordName, kLightingNameChars);
    else
        WriteCountedText(file, encoding, fields.recordName);
    WriteReferenceValue(file, encoding, fields.reference);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t LightingRecord::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The count taken before the first read is compared after the last, so one test covers every
    // read between.
    const uint32_t failures = ValueReadFailureCount();
    ReadRecordSize(file, encoding);
    const int16_t version = ReadShortValue(file, encoding);
    if (version != 1 && version != 2)
        return kRecordNotThis;
    // Values go into a local block first, so a failed read leaves the entity's own fields as they
    // were.
    Fields read;
    read.firstColour.Read(file, encoding);
    read.secondColour.Read(file, encoding);
    read.level = ReadFloatValue(file, encoding);
    read.firstPoint.Read(file, encoding);
    read.secondPoint.Read(file, encoding);
    read.thirdPoint.Read(file, encoding);
    read.firstFlag = ReadByteValue(file, encoding);
    read.secondFlag = ReadByteValue(file, encoding);
    if (version == 1)
        ReadCharArray(file, encoding, read.recordName, kLightingNameChars);
    else
        ReadCountedText(file, encoding, read.recordName, kLightingNameChars + 1);
    // A version 1 name may fill all 40 characters with no terminator; index 40 is the array's last
    // element.
    read.recordName[kLightingNameChars] = 0;
    read.reference = ReadReferenceValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    fields = read;
    return kRecordDone;
}

// Only item kind 7 stores the block, and only when the common handling has not already taken the
// item.
void LightingRecord::RecordUndo(int itemKind, intptr_t mode) {
    if (RecordCommonUndoItem(this, itemKind, mode) || !gUndoList || itemKind != 7)
        return;
    gUndoList->RecordData(this, &fields, int32_t(sizeof fields), RestoreFields, CaptureFields);
}

int16_t LightingRecord::Regenerate() {
    MarkDependentsDirty(0, this, 0);
    attributes.dirty = 0;
    return 1;
}
