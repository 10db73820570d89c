// The recorded geometry of a measured solid edge and its file record.
#include "Drafting/EdgeRecord.h"

#include "Files/FileValues.h"

// Stores a measured edge as a marker short followed by ten values. The writer and the reader must
// keep the same fields in the same order and widths, or every later value in the file shifts.
void WriteEdgeRecord(std::FILE* file, int type, const EdgeRecord& record) {
    WriteShortValue(file, type, 1);
    record.start.Write(file, type);
    record.end.Write(file, type);
    record.startTangent.Write(file, type);
    record.endTangent.Write(file, type);
    WriteLongValue(file, type, record.firstFaceId);
    WriteLongValue(file, type, record.secondFaceId);
    WriteDoubleValue(file, type, record.length);
    WriteLongValue(file, type, record.curveType);
    WriteLongValue(file, type, record.edgeId);
    WriteLongValue(file, type, record.edgeCount);
}

bool ReadEdgeRecord(std::FILE* file, int type, EdgeRecord& record) {
    const uint32_t failures = ValueReadFailureCount();
    // A marker of 0 counts as success, but a marker that could not be read does not: only the
    // failure count tells them apart.
    if (ReadShortValue(file, type) <= 0)
        return ValueReadFailureCount() == failures;
    EdgeRecord read;
    read.start.Read(file, type);
    read.end.Read(file, type);
    read.startTangent.Read(file, type);
    read.endTangent.Read(file, type);
    read.firstFaceId = ReadLongValue(file, type);
    read.secondFaceId = ReadLongValue(file, type);
    read.length = ReadDoubleValue(file, type);
    read.curveType = ReadLongValue(file, type);
    read.edgeId = ReadLongValue(file, type);
    read.edgeCount = ReadLongValue(file, type);
    // The count was taken before the marker, so one comparison covers every read.
    if (ValueReadFailureCount() != failures)
        return false;
    record = read;
    return true;
}
