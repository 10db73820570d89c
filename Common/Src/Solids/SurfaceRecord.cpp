// The surface's record in the native drawing file, across its record versions 1 to 5.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyFile.h"
#include "AcisGEI/AcisSatFile.h"
#include "Dialogs/FilePrefs.h"
#include "Files/FileValues.h"
#include "Solids/FaceList.h"
#include "Solids/SurfaceEntity.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

constexpr int16_t kNewestSurfaceRecord = 5;
constexpr int32_t kMostParameterRecords = 1000000;

void WriteVector(FILE* file, int16_t encoding, const Vec3& v) {
    for (double value : {v.x, v.y, v.z})
        WriteDoubleValue(file, encoding, value);
}

void ReadVector(FILE* file, int16_t encoding, Vec3& v) {
    v.x = ReadDoubleValue(file, encoding);
    v.y = ReadDoubleValue(file, encoding);
    v.z = ReadDoubleValue(file, encoding);
}

} // namespace

int16_t SurfaceEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    const int16_t rv = SurfaceRecordVersionForFile(fileVersion);
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, rv);

    const bool compact = IsCompactFileOn();
    int32_t points = 0, normals = 0, facets = 0;
    Vec3f* flatPoints = nullptr;
    Vec3f* flatNormals = nullptr;
    int32_t* flatFacets = nullptr;
    if (compact && faceList && attributes.erased == kErasedNone && attributes.ownerState == 0) {
        if (rv == 1)
            faceList->CopyFacets(&points, &facets, &normals, &flatPoints, &flatNormals, &flatFacets);
        else
            faceList->CopyFacets(&points, &facets, &normals, nullptr, nullptr, nullptr);
    }
    WriteLongValue(file, encoding, points);
    WriteLongValue(file, encoding, normals);
    WriteLongValue(file, encoding, facets);
    WriteLongValue(file, encoding, constructionValue);
    WriteLongValue(file, encoding, bodyIndex);
    for (int16_t word : {optionA, optionB, isoLinesU, isoLinesV})
        WriteLongValue(file, encoding, int32_t(word));
    WriteVector(file, encoding, xAxis);
    WriteVector(file, encoding, yAxis);
    for (double v : paramValues)
        WriteDoubleValue(file, encoding, v);
    WriteByteValue(file, encoding, reversed);
    WriteByteValue(file, encoding, displayStyle);
    WriteByteValue(file, encoding, facetMode);

    const bool withDisplayData = compact && IsPickable(true);
    if (rv == 1) {
        // The totals above are 0 unless the facets were taken, so the reader finds what they announce.
        WriteInlineFacets(file, encoding, points, normals, facets, flatPoints, flatNormals, flatFacets);
    } else {
        const bool withList = withDisplayData && faceList;
        WriteReferenceValue(file, encoding, withList ? 1 : 0);
        if (withList) {
            if (rv >= 5)
                WriteFaceListCompressed(faceList, file, encoding);
            else
                faceList->Write(file, encoding);
        }
    }

    // Whether the writer had a body: a presence mark, never the pointer itself.
    WriteReferenceValue(file, encoding, body ? 1 : 0);
    if (rv >= 3) {
        WriteByteValue(file, encoding, bodyState);
        const long at = TellDrawingFile(file);
        WriteShortValue(file, encoding, 1);
        if (!body || !AcisSaveBodyToFile(this, file, encoding, fileVersion)) {
            // No usable body: the short says so and the record stays whole.
            SeekDrawingFile(file, at);
            WriteShortValue(file, encoding, 0);
        }
    }
    if (rv >= 4) {
        const int32_t count = paramTables ? paramTables->GetCount() : 0;
        WriteLongValue(file, encoding, count);
        for (int32_t i = 0; i < count; ++i)
            static_cast<const SolidParamTable*>(paramTables->At(i))->Write(file, encoding, rv);
    }
    if (rv >= 5) {
        WriteByteValue(file, encoding, withDisplayData ? 1 : 0);
        if (withDisplayData) {
            WriteShortValue(file, encoding, viewStamp);
            for (const DynArray* list : {&edgeCurves, &silhouetteCurves, &isoCurves})
                WriteCurveList(list, file, encoding, fileVersion);
        }
    }
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t SurfaceEntity::ReadData(FILE* file, int16_t encoding) {
    if (encoding == kFileRawBytes || !file)
        return kRecordNotThis;
    const uint32_t failures = ValueReadFailureCount();
    const long start = TellDrawingFile(file);
    const int32_t size = ReadRecordSize(file, encoding);
    const long length = FileSizeOf(file);
    const bool sizeUsable = start >= 0 && size > 0 && (length < 0 || start + long(size) <= length);
    auto toRecordEnd = [&]() {
        if (sizeUsable)
            SeekDrawingFile(file, start + long(size));
    };
    // A damaged record leaves the surface without a body, marked lost, and the reader at the record's end.
    auto fail = [&]() -> int16_t {
        toRecordEnd();
        AcisDeleteBody(this);
        bodyState = kSurfaceBodyLost;
        return kRecordFailed;
    };

    const int16_t rv = ReadShortValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return fail();
    if (rv <= 0 || rv > kNewestSurfaceRecord) {
        // A layout this program does not know: stepped over whole, so the reader stays in step.
        toRecordEnd();
        return kRecordNotThis;
    }

    const int32_t points = ReadLongValue(file, encoding);
    const int32_t normals = ReadLongValue(file, encoding);
    const int32_t facets = ReadLongValue(file, encoding);
    constructionValue = ReadLongValue(file, encoding);
    bodyIndex = ReadLongValue(file, encoding);
    for (int16_t* word : {&optionA, &optionB, &isoLinesU, &isoLinesV})
        *word = int16_t(ReadLongValue(file, encoding));
    ReadVector(file, encoding, xAxis);
    ReadVector(file, encoding, yAxis);
    for (double& v : paramValues)
        v = ReadDoubleValue(file, encoding);
    reversed = ReadByteValue(file, encoding);
    displayStyle = ReadByteValue(file, encoding);
    facetMode = ReadByteValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return fail();

    if (rv == 1) {
        // Offered to face 0, which a surface being read does not have: dropped, and faceted anew.
        if (!ReadInlineFacets(file, encoding, points, normals, facets, this))
            return fail();
    } else if (ReadReferenceValue(file, encoding)) {
        if (!faceList)
            faceList = new FaceListClass;
        if (rv >= 5) {
            if (ReadFaceListCompressed(&faceList, file, encoding) < 0)
                return fail();
        } else if (!faceList->Read(file, encoding)) {
            // The plain list's damage leaves no place to go on from.
            return fail();
        }
    }

    // The stored body reference only says whether the writer had a body; it is never a pointer here.
    const bool hadBody = ReadReferenceValue(file, encoding) != 0;
    if (ValueReadFailureCount() != failures)
        return fail();
    if (rv < 3) {
        // Older files keep every body in the kernel data block at the file's end, which binds them; the
        // drawing reader drops what the block does not bind.
        if (hadBody && !AcisGetEntity(this))
            AcisSetEntity(this, AcisStoredBodyPlaceholder());
    } else {
        bodyState = ReadByteValue(file, encoding);
        const int16_t present = ReadShortValue(file, encoding);
        if (ValueReadFailureCount() != failures)
            return fail();
        if (present == 0) {
            AcisDeleteBody(this);
        } else if (!AcisLoadBodyFromFile(this, file, encoding, rv >= 5 ? 1 : 0)) {
            // A body that does not load: the surface stays, lost, and the next record is read as usual
            // (which needs the record's size to find it).
            if (!sizeUsable)
                return fail();
            toRecordEnd();
            AcisDeleteBody(this);
            bodyState = kSurfaceBodyLost;
            return kRecordDone;
        }
    }

    if (rv >= 4) {
        const int32_t count = ReadLongValue(file, encoding);
        if (ValueReadFailureCount() != failures || !RecordCountFits(file, count, kMostParameterRecords))
            return fail();
        delete paramTables;
        paramTables = nullptr;
        if (count > 0) {
            paramTables = new DynArray(sizeof(SolidParamTable), count);
            for (int32_t i = 0; i < count; ++i) {
                SolidParamTable record;
                record.Read(file, encoding, rv);
                if (ValueReadFailureCount() != failures)
                    return fail();
                paramTables->Append(&record);
            }
        }
    }

    if (rv >= 5 && ReadByteValue(file, encoding)) {
        viewStamp = ReadShortValue(file, encoding);
        ClearDisplayCurves();
        if (!ReadCurveList(file, encoding, &edgeCurves) ||
            !ReadCurveList(file, encoding, &silhouetteCurves) || !ReadCurveList(file, encoding, &isoCurves)) {
            ClearDisplayCurves();
            return fail();
        }
        // The stored curves are shown as they are, without a rebuild.
        displayState = kSurfaceDisplayBuilt;
    }
    if (ValueReadFailureCount() != failures)
        return fail();
    return kRecordDone;
}
