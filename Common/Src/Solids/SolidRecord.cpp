// The solid's record in the native drawing file, across its record versions.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyFile.h"
#include "AcisGEI/AcisSatFile.h"
#include "Curves/CurveEntity.h"
#include "Dialogs/FilePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Files/FileValues.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Upper bound for the counts of parameter tables, reference geometries and listed curves. A count
// beyond it, as damaged bytes may give, is refused before the loop that would run by it.
constexpr int32_t kMostTables = 1000000;
// The highest record version ReadData takes apart. It has to rise together with the highest
// version SolidRecordVersionForFile returns, or ReadData would step over records that WriteData
// has just written.
constexpr int16_t kNewestRecord = 12;

// Stored as a length and then the bytes, with the closing NUL counted: "abc" gives 4 and four
// bytes. A null text is a bare 0 while an empty one is 1 and its NUL, so ReadText can tell them
// apart.
void WriteText(FILE* file, int16_t encoding, const char* text) {
    if (!text) {
        WriteLongValue(file, encoding, 0);
        return;
    }
    const int32_t length = int32_t(std::strlen(text)) + 1;
    WriteLongValue(file, encoding, length);
    WriteRawBytes(file, encoding, text, length);
}

// A text of the record into a new NUL-terminated block; false when it cannot be read.
bool ReadText(FILE* file, int16_t encoding, char*& text) {
    // A length of 0 counts as read and leaves the text held before as it is. A negative length, or
    // one above 16777216, is refused before any memory is taken.
    const int32_t length = ReadLongValue(file, encoding);
    if (length == 0)
        return true;
    if (!RecordCountFits(file, length, 1 << 24))
        return false;
    // One byte more than the length, zero-filled, so the text ends in a NUL even when the stored
    // bytes lack one.
    char* block = static_cast<char*>(std::calloc(size_t(length) + 1, 1));
    if (!block || ReadRawBytes(file, encoding, block, length) != length) {
        std::free(block);
        return false;
    }
    // The old text goes only once the new one has been read whole, so a failure leaves it in
    // place. It is released with free, so whatever fills these texts elsewhere has to allocate
    // them to match.
    std::free(text);
    text = block;
    return true;
}

// The leading 1 marks the fields as present; ReadReference takes them only behind a positive
// short. Both functions must name the fields in the same order, since nothing in the record labels
// them.
void WriteReference(FILE* file, int16_t encoding, const ReferenceGeometry& r) {
    WriteShortValue(file, encoding, 1);
    for (const Vec3& p : r.points)
        for (double v : {p.x, p.y, p.z})
            WriteDoubleValue(file, encoding, v);
    WriteLongValue(file, encoding, r.idA);
    WriteLongValue(file, encoding, r.idB);
    WriteDoubleValue(file, encoding, r.value);
    WriteLongValue(file, encoding, r.kind);
    WriteLongValue(file, encoding, r.itemId);
    WriteLongValue(file, encoding, r.count);
}

// A mark of 0 or less gives a record as Init leaves it and reads nothing more. Failed reads are
// not reported here: the caller compares ValueReadFailureCount before it keeps the record.
void ReadReference(FILE* file, int16_t encoding, ReferenceGeometry& r) {
    r.Init();
    if (ReadShortValue(file, encoding) <= 0)
        return;
    for (Vec3& p : r.points) {
        p.x = ReadDoubleValue(file, encoding);
        p.y = ReadDoubleValue(file, encoding);
        p.z = ReadDoubleValue(file, encoding);
    }
    r.idA = ReadLongValue(file, encoding);
    r.idB = ReadLongValue(file, encoding);
    r.value = ReadDoubleValue(file, encoding);
    r.kind = ReadLongValue(file, encoding);
    r.itemId = ReadLongValue(file, encoding);
    r.count = ReadLongValue(file, encoding);
}

} // namespace

// Takes each counted item to need at least one byte, so with 500 bytes left a count of 501 is
// refused whatever the limit. When the file's size or position cannot be told, the limit alone
// decides. It does not show that the items really fit, so the reads behind it still need their own
// checks.
bool RecordCountFits(FILE* file, int32_t count, int32_t limit) {
    if (count < 0 || count > limit)
        return false;
    const long end = FileSizeOf(file), here = std::ftell(file);
    return end < 0 || here < 0 || count <= end - here;
}

// A null array writes nothing although its count is already in the record's head, so a count above
// 0 needs its array. Facets lie kFacetWords apart in the array, and the first eight words of each
// are written, which is what ReadInlineFacets takes back.
void WriteInlineFacets(FILE* file, int16_t encoding, int32_t points, int32_t normals, int32_t facets,
                       const Vec3f* flatPoints, const Vec3f* flatNormals, const int32_t* flatFacets) {
    for (int32_t i = 0; flatPoints && i < points; ++i)
        flatPoints[i].Write(file, encoding);
    for (int32_t i = 0; flatNormals && i < normals; ++i)
        flatNormals[i].Write(file, encoding);
    for (int32_t i = 0; flatFacets && i < facets; ++i)
        for (int w = 0; w < 8; ++w)
            WriteLongValue(file, encoding, flatFacets[size_t(i) * kFacetWords + size_t(w)]);
}

// Adds to face 0 of the entity, which ReadData begins beforehand with the same counts. On failure
// the points, normals and facets added so far stay with the entity.
bool ReadInlineFacets(FILE* file, int16_t encoding, int32_t points, int32_t normals, int32_t facets,
                      DrawingEntity* entity) {
    constexpr int32_t kMostInline = 1 << 26;
    const uint32_t failures = ValueReadFailureCount();
    if (!RecordCountFits(file, points, kMostInline) || !RecordCountFits(file, normals, kMostInline) ||
        !RecordCountFits(file, facets, kMostInline))
        return false;
    for (int32_t i = 0; i < points; ++i) {
        Vec3f p{0, 0, 0};
        if (!p.Read(file, encoding))
            return false;
        const double xyz[3] = {p.x, p.y, p.z};
        AddFacetPoint(entity, 0, xyz);
    }
    for (int32_t i = 0; i < normals; ++i) {
        Vec3f n{0, 0, 0};
        if (!n.Read(file, encoding))
            return false;
        AddFacetNormal(entity, 0, n);
    }
    for (int32_t i = 0; i < facets; ++i) {
        int32_t words[8];
        for (int32_t& w : words)
            w = ReadLongValue(file, encoding);
        // Tested before the facet is added, so that words from a failed read never become a
        // polygon.
        if (ValueReadFailureCount() != failures)
            return false;
        AddFacetPolygon(entity, 0, words, words + 4);
    }
    return true;
}

// Gives a new curve that the caller then owns, or null for kinds 14 and 15, for a kind that cannot
// be created and for a record that does not read to its end. In the last case the half-read curve
// is deleted here.
DrawingEntity* ReadCurveEntity(FILE* file, int16_t encoding, int kind) {
    DrawingEntity* curve = kind == 14 || kind == 15 ? nullptr : CreateCurveEntityOfKind(kind);
    if (!curve)
        return nullptr;
    if (curve->Read(file, encoding) == kRecordDone)
        return curve;
    curve->DeleteThis(1);
    return nullptr;
}

// Returns 0 for a null list and 1 otherwise. The null list still writes a count of 0, because
// ReadCurveList expects a count in either case.
int16_t WriteCurveList(const DynArray* list, FILE* file, int16_t encoding, int fileVersion) {
    if (!list) {
        WriteLongValue(file, encoding, 0);
        return 0;
    }
    // Empty entries are left out of the count as well as the list, so that a reader finds as many
    // records as the count says.
    int32_t count = 0;
    for (int i = 0; i < list->GetCount(); ++i)
        if (*static_cast<DrawingEntity* const*>(list->At(i)))
            ++count;
    WriteLongValue(file, encoding, count);
    for (int i = 0; i < list->GetCount(); ++i) {
        DrawingEntity* curve = *static_cast<DrawingEntity* const*>(list->At(i));
        if (!curve)
            continue;
        // The kind goes in the high byte and the subtype in the low one: kind 9 with subtype 2 is
        // written as 2306, which ReadCurveList shifts back to 9. The subtype has to lie between 0
        // and 255, or it would alter the kind.
        WriteShortValue(file, encoding, int16_t(curve->Kind() * 256 + curve->attributes.subtype));
        curve->Write(file, encoding, fileVersion);
    }
    return 1;
}

// A null list reads nothing, not even the count. On failure the curves appended so far stay in the
// list, and ReadData drops them with ClearDisplayData.
bool ReadCurveList(FILE* file, int16_t encoding, DynArray* list) {
    if (!list)
        return true;
    const int32_t count = ReadLongValue(file, encoding);
    if (!RecordCountFits(file, count, kMostTables))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        // The mask removes the sign that a short with its top bit set would carry into the shift,
        // so the kind comes out between 0 and 255.
        const int kind = (ReadShortValue(file, encoding) >> 8) & 0xFF;
        if (kind < 8 || kind > 17 || kind == 14 || kind == 15)
            continue;
        // A record that does not read (a kind without its own reader yet, or damage) leaves the reader
        // somewhere inside it: the list ends there as damaged.
        DrawingEntity* curve = ReadCurveEntity(file, encoding, kind);
        if (!curve)
            return false;
        list->Append(&curve);
    }
    return true;
}

// The record version passed here must be the one written at the head of the solid's record,
// because Read decides by it whether the last two values follow. They stand at the end, so the
// layout before version 9 is simply the first part of the later one.
void SolidParamTable::Write(FILE* file, int16_t encoding, int16_t recordVersion) const {
    WriteDoubleValue(file, encoding, values[0]);
    WriteDoubleValue(file, encoding, values[1]);
    WriteDoubleValue(file, encoding, values[2]);
    WriteLongValue(file, encoding, key);
    for (int32_t v : integers)
        WriteLongValue(file, encoding, v);
    // Each of the two shorts is kept in one signed byte: -1 is stored as 255 and comes back as -1.
    // Only -128 to 127 survive the round trip.
    WriteByteValue(file, encoding, uint8_t(int8_t(short10)));
    WriteByteValue(file, encoding, uint8_t(int8_t(spareShort)));
    if (recordVersion >= 9) {
        WriteDoubleValue(file, encoding, values[3]);
        WriteDoubleValue(file, encoding, values[4]);
    }
}

// Init comes first so that values 3 and 4 are defined for records before version 9, which do not
// hold them.
void SolidParamTable::Read(FILE* file, int16_t encoding, int16_t recordVersion) {
    Init();
    values[0] = ReadDoubleValue(file, encoding);
    values[1] = ReadDoubleValue(file, encoding);
    values[2] = ReadDoubleValue(file, encoding);
    key = ReadLongValue(file, encoding);
    for (int32_t& v : integers)
        v = ReadLongValue(file, encoding);
    short10 = int8_t(ReadByteValue(file, encoding));
    spareShort = int8_t(ReadByteValue(file, encoding));
    if (recordVersion >= 9) {
        values[3] = ReadDoubleValue(file, encoding);
        values[4] = ReadDoubleValue(file, encoding);
    }
}

// WriteData chooses its sections by file version, while ReadData chooses them by the record
// version given here, so the two sets of tests must agree through this table. The two texts, for
// example, are written from file version 3, which gives record 9, and read from record 8 up; mass
// and density are written from file version 4 and read from record 10. File versions 6 to 8 give
// 11. A new section needs a new record version and a test on both sides.
int16_t SolidRecordVersionForFile(int fileVersion) {
    if (fileVersion <= 0)
        return 3;
    switch (fileVersion) {
    case 1:
        return 4;
    case 2:
        return 6;
    case 3:
        return 9;
    case 4:
    case 5:
        return 10;
    default:
        return fileVersion >= 9 ? 12 : 11;
    }
}

bool SolidEntity::HoldsFaceList() {
    return IsCompactFileOn() && faceList && IsPickable(true);
}

// True for just those solids whose facets WriteData stores in compressed form, so this test and
// the one in WriteData have to change together.
bool SolidEntity::PacksFaceList(int fileVersion) {
    return fileVersion >= 9 && HoldsFaceList();
}

// Writes the sections in a fixed order between BeginSizedRecord and EndSizedRecord, so that
// ReadData can find the record's end even when it cannot read the inside. The file version decides
// which sections are there. A body that cannot be saved does not fail the record: the result is
// kRecordDone in every case.
int16_t SolidEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    const int16_t rv = SolidRecordVersionForFile(fileVersion);
    // Done before the first value is written, so that whatever it changes in the solid goes into
    // the record as a whole.
    if (fileVersion == 0)
        RegenerateForSave();
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, rv);

    const bool compact = IsCompactFileOn();
    int32_t points = 0, normals = 0, facets = 0;
    Vec3f* flatPoints = nullptr;
    Vec3f* flatNormals = nullptr;
    int32_t* flatFacets = nullptr;
    // Only the oldest records hold the facets themselves; the others only their counts, which are found
    // without copying every facet.
    const bool inlineFacets = fileVersion <= 2;
    // Where this is skipped the three counts stay 0, which an inline reader takes as no facets
    // without needing a mark of its own.
    if (compact && faceList && attributes.ownerState == 0 && attributes.erased == 0)
        faceList->CopyFacets(&points, &facets, &normals, inlineFacets ? &flatPoints : nullptr,
                             inlineFacets ? &flatNormals : nullptr, inlineFacets ? &flatFacets : nullptr);
    WriteLongValue(file, encoding, points);
    WriteLongValue(file, encoding, normals);
    WriteLongValue(file, encoding, facets);
    WriteLongValue(file, encoding, refId2);
    WriteLongValue(file, encoding, refId1);
    for (int16_t word : optionWords)
        WriteShortValue(file, encoding, word);
    for (const Vec3* axis : {&xAxis, &yAxis})
        for (double v : {axis->x, axis->y, axis->z})
            WriteDoubleValue(file, encoding, v);
    for (double v : paramValues)
        WriteDoubleValue(file, encoding, v);
    WriteByteValue(file, encoding, spareByte);
    WriteByteValue(file, encoding, displayStyle);
    WriteByteValue(file, encoding, facetMode);

    if (inlineFacets) {
        if (compact)
            WriteInlineFacets(file, encoding, points, normals, facets, flatPoints, flatNormals, flatFacets);
    } else {
        // Asked once and kept, so that the mark and the list behind it cannot disagree.
        const bool withList = HoldsFaceList();
        WriteReferenceValue(file, encoding, withList ? 1 : 0);
        if (withList) {
            if (fileVersion >= 9) {
                // A list packed ahead is used when there is one, else it is compressed here.
                // ReadData reads both with ReadFaceListCompressed, so both must give the same
                // layout.
                if (!AcisBodiesPackedAhead::WriteFaceList(faceList, file, encoding))
                    WriteFaceListCompressed(faceList, file, encoding);
            } else {
                faceList->Write(file, encoding);
            }
        }
    }

    WriteReferenceValue(file, encoding, body ? 1 : 0);
    const int32_t tables = paramTables ? paramTables->GetCount() : 0;
    WriteLongValue(file, encoding, tables);
    for (int32_t i = 0; i < tables; ++i) {
        const auto* table = static_cast<const SolidParamTable*>(paramTables->At(i));
        table->Write(file, encoding, rv);
    }
    WriteShortValue(file, encoding, isoU);
    WriteShortValue(file, encoding, isoV);
    if (fileVersion >= 1) {
        for (const DynArray* ids : {&edgeIds, &faceIds}) {
            WriteLongValue(file, encoding, ids->GetCount());
            for (int i = 0; i < ids->GetCount(); ++i)
                WriteLongValue(file, encoding, *static_cast<const int32_t*>(ids->At(i)));
        }
    }
    if (fileVersion >= 2) {
        WriteByteValue(file, encoding, solidFlags);
        const int32_t count = refGeometry ? refGeometry->GetCount() : 0;
        WriteLongValue(file, encoding, count);
        for (int32_t i = 0; i < count; ++i)
            WriteReference(file, encoding, *static_cast<const ReferenceGeometry*>(refGeometry->At(i)));
    }
    if (fileVersion >= 3) {
        WriteText(file, encoding, extraText1);
        WriteText(file, encoding, extraText2);
    }
    if (fileVersion >= 4) {
        WriteShortValue(file, encoding, massCategory);
        WriteDoubleValue(file, encoding, density);
    }
    if (fileVersion >= 6) {
        // The 1 goes out before it is known whether the body can be saved; the position is kept so
        // that a 0 can replace it.
        const long at = std::ftell(file);
        WriteShortValue(file, encoding, 1);
        if (!body || !AcisSaveBodyToFile(this, file, encoding, fileVersion)) {
            // No usable body: the short says so and the record stays whole.
            std::fseek(file, at, SEEK_SET);
            WriteShortValue(file, encoding, 0);
        }
    }
    // Tells ReadData that no display curves follow, so it does not look for the three curve lists.
    if (fileVersion >= 9)
        WriteByteValue(file, encoding, 0);
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

// Takes the sections in WriteData's order straight into the members, so a failed read leaves part
// of them replaced. Raw encoding, a null file or a version outside 1 to 12 gives kRecordNotThis;
// damage goes through fail and gives kRecordFailed.
int16_t SolidEntity::ReadData(FILE* file, int16_t encoding) {
    if (encoding == kFileRawBytes || !file)
        return kRecordNotThis;
    // Reads do not report failure one by one. The counter is compared with this starting value at
    // intervals, above all before a count is used or a table is kept.
    const uint32_t failures = ValueReadFailureCount();
    const long start = std::ftell(file);
    const int32_t size = ReadRecordSize(file, encoding);
    const long length = FileSizeOf(file);
    // The size counts from the record's start: a start of 1000 and a size of 240 end at 1240. In a
    // file of 1100 bytes that size is not used for seeking. When the file's length is unknown, a
    // positive size is accepted.
    const bool sizeUsable = start >= 0 && size > 0 && (length < 0 || start + long(size) <= length);
    const int16_t rv = ReadShortValue(file, encoding);

    // A failed read stands at the record's end as its size says, without a body and marked failed.
    auto fail = [&]() -> int16_t {
        if (sizeUsable)
            SeekDrawingFile(file, start + long(size));
        solidFlags |= kSolidRegenFailed;
        AcisDeleteBody(this);
        return kRecordFailed;
    };
    if (ValueReadFailureCount() != failures)
        return fail();
    if (rv < 1)
        return kRecordNotThis;
    if (rv > kNewestRecord) {
        // A newer layout than this program knows: stepped over whole, so the reader stays in step.
        if (sizeUsable)
            SeekDrawingFile(file, start + long(size));
        return kRecordNotThis;
    }

    // These counts matter only before version 7, where the arrays follow. Later records still hold
    // them, so they are read to keep the reader in step.
    const int32_t points = ReadLongValue(file, encoding);
    const int32_t normals = ReadLongValue(file, encoding);
    const int32_t facets = ReadLongValue(file, encoding);
    refId2 = ReadLongValue(file, encoding);
    refId1 = ReadLongValue(file, encoding);
    for (int16_t& word : optionWords)
        word = ReadShortValue(file, encoding);
    for (Vec3* axis : {&xAxis, &yAxis}) {
        axis->x = ReadDoubleValue(file, encoding);
        axis->y = ReadDoubleValue(file, encoding);
        axis->z = ReadDoubleValue(file, encoding);
    }
    for (double& v : paramValues)
        v = ReadDoubleValue(file, encoding);
    spareByte = ReadByteValue(file, encoding);
    displayStyle = ReadByteValue(file, encoding);
    facetMode = ReadByteValue(file, encoding);
    if (ValueReadFailureCount() != failures)
        return fail();

    if (rv < 7) {
        // The old flat arrays go to one face of id 0.
        if (!RecordCountFits(file, points, 1 << 26) || !RecordCountFits(file, normals, 1 << 26) ||
            !RecordCountFits(file, facets, 1 << 26))
            return fail();
        // The face must exist before ReadInlineFacets adds to it, and the solid must already have
        // its face list. With all counts 0 no face is begun.
        if (points > 0 || normals > 0 || facets > 0)
            faceList->BeginFace(0, points, normals, facets);
        if (!ReadInlineFacets(file, encoding, points, normals, facets, this))
            return fail();
    } else if (ReadReferenceValue(file, encoding)) {
        if (rv >= 12) {
            if (ReadFaceListCompressed(&faceList, file, encoding) < 0)
                return fail();
        } else if (!faceList->Read(file, encoding)) {
            // The list's own damage leaves no place to go on from.
            return fail();
        }
    }

    // The stored body reference only says whether the writer had a body; it is never a pointer here.
    const bool hadBody = ReadReferenceValue(file, encoding) != 0;
    if (rv >= 3) {
        const int32_t tables = ReadLongValue(file, encoding);
        // Checked before the old tables are deleted, so a damaged count leaves them as they were.
        if (ValueReadFailureCount() != failures || !RecordCountFits(file, tables, kMostTables))
            return fail();
        if (tables > 0) {
            delete paramTables;
            paramTables = new DynArray(sizeof(SolidParamTable), 10);
            for (int32_t i = 0; i < tables; ++i) {
                SolidParamTable table;
                table.Read(file, encoding, rv);
                if (ValueReadFailureCount() != failures)
                    return fail();
                paramTables->Append(&table);
            }
        }
        isoU = ReadShortValue(file, encoding);
        isoV = ReadShortValue(file, encoding);
    }
    if (rv >= 4) {
        // Edge ids come before face ids, as in WriteData. They are appended to what the arrays
        // hold, so the solid should come here with both empty.
        for (DynArray* ids : {&edgeIds, &faceIds}) {
            const int32_t count = ReadLongValue(file, encoding);
            if (ValueReadFailureCount() != failures || !RecordCountFits(file, count, 1 << 26))
                return fail();
            for (int32_t i = 0; i < count; ++i) {
                const int32_t id = ReadLongValue(file, encoding);
                ids->Append(&id);
            }
        }
    }
    // Combined with the flags already set instead of replacing them: 1 held and 4 stored give 5.
    if (rv >= 5)
        solidFlags |= ReadByteValue(file, encoding);
    if (rv >= 6) {
        const int32_t count = ReadLongValue(file, encoding);
        if (ValueReadFailureCount() != failures || !RecordCountFits(file, count, kMostTables))
            return fail();
        for (int32_t i = 0; i < count; ++i) {
            ReferenceGeometry record;
            ReadReference(file, encoding, record);
            if (ValueReadFailureCount() != failures)
                return fail();
            // Made with the first record, so a solid without references keeps a null pointer,
            // which WriteData writes as a count of 0.
            if (!refGeometry)
                refGeometry = new DynArray(sizeof(ReferenceGeometry), 10);
            refGeometry->Append(&record);
        }
    }
    if (rv >= 8 && (!ReadText(file, encoding, extraText1) || !ReadText(file, encoding, extraText2)))
        return fail();
    if (rv >= 10) {
        massCategory = ReadShortValue(file, encoding);
        density = ReadDoubleValue(file, encoding);
    }
    if (ValueReadFailureCount() != failures)
        return fail();
    if (rv < 11) {
        // Older files keep every body in the kernel data block at the file's end, which binds them; the
        // drawing reader drops what the block does not bind.
        if (hadBody && !AcisGetEntity(this))
            AcisSetEntity(this, AcisStoredBodyPlaceholder());
    } else {
        // This short decides, not hadBody. A solid whose body could not be saved has a reference
        // of 1 earlier in the record and a 0 here, and ends without a body.
        const int16_t present = ReadShortValue(file, encoding);
        if (present == 0)
            AcisDeleteBody(this);
        else if (!AcisLoadBodyFromFile(this, file, encoding, rv >= 12 ? 1 : 0))
            return fail();
    }
    if (rv >= 12 && ReadByteValue(file, encoding)) {
        silhouetteViewStamp = ReadByteValue(file, encoding);
        // Cleared first so that the stored curves do not join old ones, and again on failure so
        // that no partly read lists remain. The state below is set only after all three lists have
        // been read.
        ClearDisplayData();
        if (!ReadCurveList(file, encoding, &edgeCurves) ||
            !ReadCurveList(file, encoding, &silhouetteCurves) || !ReadCurveList(file, encoding, &isoCurves)) {
            ClearDisplayData();
            return fail();
        }
        regenState = kRegenCurvesCurrent;
    }
    if (ValueReadFailureCount() != failures)
        return fail();
    return kRecordDone;
}
