// The edge-id sub-record of a curve's common entity record, read through the values of the record that
// holds it, so that reading it costs no stream calls of its own beyond one position.
#pragma once

#include "Files/FileValues.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityRecord.h"

#include <cstdint>
#include <cstdio>

inline constexpr int16_t kEdgeIdRecordVersion = 1;

// Reads the sub-record from `values` (a TypedValueSource, BufferedBinarySource or any source of that
// shape) on `file`: 101 with the id in *edgeId, 100 for a sub-record of another version (stepped over by
// its size, the id unchanged), 102 for a damaged one. The values are left where the sub-record ends.
template <typename Values>
int16_t ReadEdgeIdRecord(Values& values, std::FILE* file, int32_t* edgeId) {
    if (!file)
        return kRecordFailed;
    const uint32_t failures = ValueReadFailureCount();
    // Where the sub-record starts, should it be of another version and need stepping over.
    values.Pause();
    const long start = TellDrawingFile(file);
    values.Resume();
    const int32_t size = values.RecordSize();
    const int16_t version = values.Short();
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    if (version != kEdgeIdRecordVersion) {
        // The entity record after it stays in step; a size that does not fit the file is damage.
        values.Pause();
        const long here = TellDrawingFile(file);
        const bool fits = start >= 0 && here >= start && size >= here - start &&
                          size - (here - start) <= RemainingFileBytes(file);
        const bool skipped = fits && SeekDrawingFile(file, start + size) == 0;
        values.Resume();
        return skipped ? kRecordNotThis : kRecordFailed;
    }
    values.GroupStart();
    values.GroupStart();
    const int32_t id = values.Long();
    values.GroupEnd();
    values.GroupEnd();
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    if (edgeId)
        *edgeId = id;
    return kRecordDone;
}
