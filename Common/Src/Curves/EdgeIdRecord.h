// The edge-id sub-record of a curve's common entity record, read through the values of the record that
// holds it, so that reading it costs no stream calls of its own (a text file's: one position).
#pragma once

#include "Files/FileValues.h"
#include "Files/RecordValues.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityRecord.h"

#include <cstdint>
#include <cstdio>
#include <type_traits>

inline constexpr int16_t kEdgeIdRecordVersion = 1;

// Reads the sub-record from `values` (a TypedValueSource, BufferedBinarySource or any source of that
// shape) on `file`: 101 with the id in *edgeId, 100 for a sub-record of another version (stepped over by
// its size, the id unchanged), 102 for a damaged one. The values are left where the sub-record ends.
// Stepping over needs where the sub-record starts, as its stored size counts from there. A binary one's
// size and version are a long and a short, so its start is known from where they end; a text file's
// fields vary in width, and its start is asked for before they are read.
template <typename Values>
int16_t ReadEdgeIdRecord(Values& values, std::FILE* file, int16_t encoding, int32_t* edgeId) {
    if (!file)
        return kRecordFailed;
    const uint32_t failures = ValueReadFailureCount();
    constexpr long kBinaryHead = 4 + 2;
    // A source of buffered binary values reads a binary file only.
    bool binary = true;
    long start = -1;
    if constexpr (!std::is_same_v<Values, BufferedBinarySource>) {
        binary = EncodingOfFileType(encoding) == ValueEncoding::Binary;
        if (!binary)
            start = values.Tell();
    }
    const int32_t size = values.RecordSize();
    const int16_t version = values.Short();
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    if (version != kEdgeIdRecordVersion) {
        // The entity record after it stays in step; a size that does not fit the file is damage.
        values.Pause();
        const long here = TellDrawingFile(file);
        if (binary && here >= kBinaryHead)
            start = here - kBinaryHead;
        const bool fits = start >= 0 && here >= start && size >= here - start &&
                          size - (here - start) <= RemainingFileBytes(file);
        const bool skipped = fits && SeekDrawingFile(file, start + size) == 0;
        values.Resume();
        return skipped ? kRecordNotThis : kRecordFailed;
    }
    values.GroupStart("CURVE");
    values.GroupStart("Edge Id");
    const int32_t id = values.Long();
    values.GroupEnd();
    values.GroupEnd();
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    if (edgeId)
        *edgeId = id;
    return kRecordDone;
}
