// Per-face facets of solids and surfaces.
#include "Solids/FaceList.h"

#include "Files/FileValues.h"
#include "Files/ZlibPacker.h"
#include "Foundation/Geometry.h"
#include "Foundation/MemoryStream.h"
#include "Foundation/Vec3.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/RgbColor.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>

namespace {

// Stores the facets of a solid or surface face by face, hands them out as flat arrays and moves
// them to and from files. A FaceListClass owns PerFaceInfo objects, each owning arrays of points,
// normals and facet records whose indices count from the start of that face. Filling goes through
// BeginFace first, then AddPoint, AddNormal and AddFacet with the same face id. CopyFacets joins
// the faces into buffers that the list owns, and GetEntityFacets builds on it, faceting the entity
// first when needed. The compressed form wraps the plain Write and Read in a zlib block.
constexpr int16_t kFaceListVersion = 1;

// A face's block as its element type; null for no face or no block.
template <class T, DynArray* PerFaceInfo::*block>
T* FaceBlock(const PerFaceInfo* face) {
    // The pointer leads straight into the face's own array, which is why ReverseEntityFacets can
    // change normals and facets in place.
    return face && face->*block ? static_cast<T*>((face->*block)->GetData(nullptr)) : nullptr;
}
constexpr auto FacePoints = FaceBlock<Vec3f, &PerFaceInfo::points>;
constexpr auto FaceNormals = FaceBlock<Vec3f, &PerFaceInfo::normals>;
constexpr auto FaceFacets = FaceBlock<int32_t, &PerFaceInfo::facets>;

// A count read from the file that is negative, or larger than the bytes left could hold at one byte an
// element, is damage: it must not size anything.
bool CountFits(std::FILE* file, int32_t count) {
    // Refused before the file is consulted, since a negative count would otherwise pass the
    // comparison below.
    if (count < 0)
        return false;
    const long left = FileBytesLeft(file);
    // A negative number of bytes left means that the size is not known, and then the count is
    // accepted.
    return left < 0 || count <= left;
}

DynArray* CopyOf(const DynArray* array) {
    // Makes a full copy, so each face can delete its arrays independently.
    return array ? new DynArray(*array) : nullptr;
}

// An existing array is emptied and reused, whatever capacity is asked for; a new one gets room for
// 10 elements when the capacity is zero or negative.
DynArray* Emptied(DynArray* array, int elementSize, int capacity) {
    if (!array)
        return new DynArray(elementSize, capacity > 0 ? capacity : 10);
    array->RemoveAll();
    return array;
}

} // namespace

// Kinds other than these two have no list here, and even a solid or surface may return null if it
// was never faceted.
FaceListClass* FaceListOf(DrawingEntity* entity) {
    if (!entity)
        return nullptr;
    if (entity->Kind() == 4)
        return static_cast<SolidEntity*>(entity)->faceList;
    if (entity->Kind() == 15)
        return static_cast<SurfaceEntity*>(entity)->faceList;
    return nullptr;
}

PerFaceInfo::PerFaceInfo(const PerFaceInfo& other)
    : faceId(other.faceId), colour(other.colour), points(CopyOf(other.points)),
      normals(CopyOf(other.normals)), facets(CopyOf(other.facets)) {}

// Afterwards all three arrays exist and are empty, which the Add methods rely on: they drop their
// data when an array is missing. The colour is kept.
void PerFaceInfo::Reset(int32_t id, int pointCapacity, int normalCapacity, int facetCapacity) {
    faceId = id;
    points = Emptied(points, sizeof(Vec3f), pointCapacity);
    normals = Emptied(normals, sizeof(Vec3f), normalCapacity);
    facets = Emptied(facets, kFacetWords * sizeof(int32_t), facetCapacity);
}

// Returns the index that facet records use for this point. If there is no array, nothing is stored
// and the result is 0.
int PerFaceInfo::AddPoint(const Vec3f& point) {
    int index = 0;
    if (points)
        points->Append(&point, &index);
    return index;
}

int PerFaceInfo::AddNormal(const Vec3f& normal) {
    int index = 0;
    if (normals)
        normals->Append(&normal, &index);
    return index;
}

// The record must hold kFacetWords values, because the array copies one whole element.
void PerFaceInfo::AddFacet(const int32_t* record) {
    if (facets)
        facets->Append(record);
}

void PerFaceInfo::Clear() {
    // -1 is also what GetFaceId returns for a face that does not exist.
    faceId = -1;
    delete points;
    delete normals;
    delete facets;
    points = normals = facets = nullptr;
}

// The order of values here is the file format, so any change has to be matched in Read and given a
// new version number.
int16_t PerFaceInfo::Write(std::FILE* file, int16_t encoding) const {
    WriteValueGroupStart(file, encoding, u"PerFaceInfo");
    WriteShortValue(file, encoding, kFaceListVersion);
    WriteLongValue(file, encoding, faceId);
    colour.Write(file, encoding);
    // The references only say whether an array follows.
    WriteReferenceValue(file, encoding, points ? 1 : 0);
    WriteReferenceValue(file, encoding, normals ? 1 : 0);
    WriteReferenceValue(file, encoding, facets ? 1 : 0);
    // A fourth reference is written as 0, and Read consumes it to stay in step.
    WriteReferenceValue(file, encoding, 0);
    // Points come before normals, as Read expects. A missing array writes nothing, not even a
    // count, because its reference has already said so.
    for (const DynArray* vectors : {points, normals}) {
        if (!vectors)
            continue;
        WriteLongValue(file, encoding, vectors->GetCount());
        for (int i = 0; i < vectors->GetCount(); ++i)
            static_cast<const Vec3f*>(vectors->At(i))->Write(file, encoding);
    }
    if (facets) {
        WriteLongValue(file, encoding, facets->GetCount());
        for (int i = 0; i < facets->GetCount(); ++i) {
            const auto* record = static_cast<const int32_t*>(facets->At(i));
            // Words 0 to 3 index points and 4 to 7 index normals. The ninth word, which AddFacet
            // sets to the face id, is not written.
            for (int w = 0; w < 8; ++w)
                WriteLongValue(file, encoding, record[w]);
        }
    }
    WriteValueGroupEnd(file, encoding);
    return 1;
}

int16_t PerFaceInfo::Read(std::FILE* file, int16_t encoding) {
    // The counter runs across reads, so comparing it with this starting value shows whether any
    // read since then failed, without testing each one.
    const uint32_t failures = ValueReadFailureCount();
    ReadValueGroupStart(file, encoding);
    const int16_t version = ReadShortValue(file, encoding);
    // The arrays of another version cannot be interpreted, so the group is closed and nothing of
    // the face is taken over.
    if (version != kFaceListVersion) {
        ReadValueGroupEnd(file, encoding);
        return 0;
    }
    faceId = ReadLongValue(file, encoding);
    colour.Read(file, encoding);
    const uint32_t pointRef = ReadReferenceValue(file, encoding);
    const uint32_t normalRef = ReadReferenceValue(file, encoding);
    const uint32_t facetRef = ReadReferenceValue(file, encoding);
    ReadReferenceValue(file, encoding);
    // Reads one counted array. A zero reference counts as success and leaves the present array
    // alone; false means that the rest of the face can no longer be placed.
    auto readVectors = [&](uint32_t reference, DynArray*& vectors) {
        if (!reference)
            return true;
        const int32_t count = ReadLongValue(file, encoding);
        // Both tests come before the allocation: a failed read gives a meaningless count, and a
        // damaged one could ask for an enormous array.
        if (ValueReadFailureCount() != failures || !CountFits(file, count))
            return false;
        // The old array is deleted once the new count has been accepted, so a bad count does not
        // cost the face its present data.
        delete vectors;
        vectors = new DynArray(sizeof(Vec3f), count > 0 ? count : 10);
        for (int32_t i = 0; i < count; ++i) {
            Vec3f v{0, 0, 0};
            if (!v.Read(file, encoding))
                return false;
            vectors->Append(&v);
        }
        return true;
    };
    if (!readVectors(pointRef, points) || !readVectors(normalRef, normals))
        return 0;
    if (facetRef) {
        const int32_t count = ReadLongValue(file, encoding);
        if (ValueReadFailureCount() != failures || !CountFits(file, count))
            return 0;
        delete facets;
        facets = new DynArray(kFacetWords * sizeof(int32_t), count > 0 ? count : 10);
        for (int32_t i = 0; i < count; ++i) {
            // Cleared first, because the loop fills eight words and the record has more.
            int32_t record[kFacetWords] = {};
            for (int w = 0; w < 8; ++w)
                record[w] = ReadLongValue(file, encoding);
            // One test covers all the words of the record, and a broken record is not appended.
            if (ValueReadFailureCount() != failures)
                return 0;
            facets->Append(record);
        }
    }
    ReadValueGroupEnd(file, encoding);
    return ValueReadFailureCount() == failures ? 1 : 0;
}

// Copies the faces themselves, not just the pointers to them, so both lists can be cleared
// separately. The flat buffers are not copied; CopyFacets fills them when asked.
FaceListClass::FaceListClass(const FaceListClass& other) {
    if (!other.faces)
        return;
    faces = new DynArray(sizeof(PerFaceInfo*), other.GetFaceCount() > 0 ? other.GetFaceCount() : 10);
    for (int i = 0; i < other.GetFaceCount(); ++i) {
        auto* face = new PerFaceInfo(*other.Face(i));
        faces->Append(&face);
    }
}

// The faces go before the array, since the array holds mere pointers and deleting it first would
// leak them.
void FaceListClass::Clear() {
    FreeFacetData();
    delete faces;
    faces = nullptr;
    FreeFlatBuffers();
}

// These buffers come from realloc, so they must go back through free and not through delete.
void FaceListClass::FreeFlatBuffers() {
    std::free(flatPoints_);
    std::free(flatNormals_);
    std::free(flatFacets_);
    // With null pointers the next realloc in CopyFacets acts as a first allocation, and freeing
    // again does nothing.
    flatPoints_ = flatNormals_ = nullptr;
    flatFacets_ = nullptr;
}

// Reports the totals, and also joins the arrays when all three output pointers are given. The
// arrays returned belong to the list: callers must not free them, and the next joining call or
// Clear may make them invalid.
void FaceListClass::CopyFacets(int32_t* pointTotal, int32_t* facetTotal, int32_t* normalTotal,
                               Vec3f** outPoints, Vec3f** outNormals, int32_t** outFacets) {
    // Nothing is written in this case, so callers should set their totals beforehand, as
    // GetEntityFacets does.
    if (!faces || !pointTotal || !facetTotal || !normalTotal)
        return;
    int32_t pointSum = 0, facetSum = 0, normalSum = 0;
    for (int i = 0; i < GetFaceCount(); ++i) {
        pointSum += GetPointCount(i);
        facetSum += GetFacetCount(i);
        normalSum += GetNormalCount(i);
    }
    *pointTotal = pointSum;
    *facetTotal = facetSum;
    *normalTotal = normalSum;
    // A caller that wants only the sizes stops here, before any buffer is touched.
    if (!outPoints || !outNormals || !outFacets)
        return;
    auto grow = [](auto*& buffer, size_t bytes) {
        using T = std::remove_reference_t<decltype(*buffer)>;
        // At least one byte is requested, because realloc with a size of zero may return null and
        // look like a failure. When realloc does fail, the old block remains valid and the member
        // still points to it.
        void* grown = std::realloc(buffer, bytes > 0 ? bytes : 1);
        if (grown)
            buffer = static_cast<T*>(grown);
        return grown != nullptr;
    };
    // If one buffer cannot grow, the totals are set to zero and the output pointers stay unset, so
    // no caller walks an array of the wrong size.
    if (!grow(flatPoints_, sizeof(Vec3f) * size_t(pointSum)) ||
        !grow(flatNormals_, sizeof(Vec3f) * size_t(normalSum)) ||
        !grow(flatFacets_, sizeof(int32_t) * kFacetWords * size_t(facetSum))) {
        *pointTotal = *facetTotal = *normalTotal = 0;
        return;
    }
    // Running offsets: how many points, normals and facets the faces before this one have put into
    // the buffers.
    int32_t pointBase = 0, normalBase = 0, facetAt = 0;
    for (int i = 0; i < GetFaceCount(); ++i) {
        const int pointCount = GetPointCount(i), normalCount = GetNormalCount(i),
                  facetCount = GetFacetCount(i);
        // A face without points may have no array, and memcpy must not be given a null pointer
        // even for zero bytes.
        if (pointCount > 0)
            std::memcpy(flatPoints_ + pointBase, GetFacePoints(i), sizeof(Vec3f) * size_t(pointCount));
        if (normalCount > 0)
            std::memcpy(flatNormals_ + normalBase, GetFaceNormals(i), sizeof(Vec3f) * size_t(normalCount));
        const int32_t* records = GetFaceIndices(i);
        for (int f = 0; f < facetCount; ++f) {
            int32_t* out = flatFacets_ + size_t(facetAt + f) * kFacetWords;
            std::memcpy(out, records + size_t(f) * kFacetWords, sizeof(int32_t) * kFacetWords);
            // Moves indices from face numbering to list numbering. If the first face has 4 points,
            // the triangle (0, 1, 2, -1) of the second becomes (4, 5, 6, -1). The -1 in the fourth
            // place marks a triangle and must not be shifted; the first three places are always
            // real indices.
            for (int w = 0; w < 4; ++w) {
                if (w < 3 || out[w] != -1)
                    out[w] += pointBase;
                if (w < 3 || out[4 + w] != -1)
                    out[4 + w] += normalBase;
            }
        }
        pointBase += pointCount;
        normalBase += normalCount;
        facetAt += facetCount;
    }
    *outPoints = flatPoints_;
    *outNormals = flatNormals_;
    *outFacets = flatFacets_;
}

int16_t FaceListClass::Write(std::FILE* file, int16_t encoding) const {
    if (!file)
        return 0;
    WriteValueGroupStart(file, encoding, u"FaceListClass");
    WriteShortValue(file, encoding, kFaceListVersion);
    WriteReferenceValue(file, encoding, faces ? 1 : 0);
    if (faces) {
        WriteLongValue(file, encoding, GetFaceCount());
        for (int i = 0; i < GetFaceCount(); ++i)
            Face(i)->Write(file, encoding);
    }
    WriteValueGroupEnd(file, encoding);
    return 1;
}

// Faces read are added after those already in the list, so a caller wanting just the file's faces
// should start with an empty list. Returns 0 for another version, a damaged count or any failed
// read.
int16_t FaceListClass::Read(std::FILE* file, int16_t encoding) {
    if (!file)
        return 0;
    const uint32_t failures = ValueReadFailureCount();
    ReadValueGroupStart(file, encoding);
    const int16_t version = ReadShortValue(file, encoding);
    if (version != kFaceListVersion) {
        ReadValueGroupEnd(file, encoding);
        return 0;
    }
    if (ReadReferenceValue(file, encoding)) {
        const int32_t count = ReadLongValue(file, encoding);
        if (ValueReadFailureCount() != failures || !CountFits(file, count))
            return 0;
        if (!faces)
            faces = new DynArray(sizeof(PerFaceInfo*), count > 0 ? count : 10);
        for (int32_t i = 0; i < count; ++i) {
            auto* face = new PerFaceInfo;
            const int16_t read = face->Read(file, encoding);
            // Appended before the result is tested, so a half-read face is owned by the list and
            // deleted along with it.
            faces->Append(&face);
            // A face of another version stands where its arrays would: nothing after it can be placed.
            if (!read)
                return 0;
        }
    }
    ReadValueGroupEnd(file, encoding);
    return ValueReadFailureCount() == failures ? 1 : 0;
}

// Empties the list but keeps the array for refilling. The flat buffers are left to
// FreeFlatBuffers.
void FaceListClass::FreeFacetData() {
    for (int i = 0; i < GetFaceCount(); ++i)
        delete Face(i);
    if (faces)
        faces->RemoveAll();
}

PerFaceInfo* FaceListClass::Face(int i) const {
    // Every lookup by position passes through this check, so the getters below can take any index
    // and answer with null, 0 or -1.
    if (i < 0 || i >= GetFaceCount())
        return nullptr;
    // The array's elements are pointers, so At returns the address of one and it has to be read
    // through once more.
    return *static_cast<PerFaceInfo**>(faces->At(i));
}

// Searches from the front and stops at the first match, so its cost grows with the number of
// faces. The index is left untouched when nothing is found.
PerFaceInfo* FaceListClass::FindFace(int32_t id, int* index) const {
    for (int i = 0; i < GetFaceCount(); ++i)
        if (Face(i)->faceId == id) {
            if (index)
                *index = i;
            return Face(i);
        }
    return nullptr;
}

// Starts a face or restarts an existing one. A known id keeps its place in the list and loses its
// old facets, so faceting again does not create duplicates. A capacity of zero or less gives the
// default.
PerFaceInfo* FaceListClass::BeginFace(int32_t id, int pointCapacity, int normalCapacity, int facetCapacity) {
    PerFaceInfo* face = FindFace(id);
    if (!face) {
        if (!faces)
            faces = new DynArray(sizeof(PerFaceInfo*), 10);
        face = new PerFaceInfo;
        faces->Append(&face);
    }
    face->Reset(id, pointCapacity, normalCapacity, facetCapacity);
    return face;
}

// A face that was never begun takes no point, and the result is then 0.
int FaceListClass::AddPoint(int32_t id, const Vec3f& point) {
    PerFaceInfo* face = FindFace(id);
    return face ? face->AddPoint(point) : 0;
}

int FaceListClass::AddPointXYZ(int32_t id, double x, double y, double z) {
    // Coordinates are narrowed to float here, so facets are less precise than the double values
    // they come from.
    Vec3f point{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    return AddPoint(id, point);
}

int FaceListClass::AddNormal(int32_t id, const Vec3f& normal) {
    PerFaceInfo* face = FindFace(id);
    return face ? face->AddNormal(normal) : 0;
}

// Reads four values from each array even for a triangle, so callers must supply a fourth one, -1
// when there is none. The indices are those returned by AddPoint and AddNormal for this same face.
void FaceListClass::AddFacet(int32_t id, const int32_t* pointIndices, const int32_t* normalIndices) {
    PerFaceInfo* face = FindFace(id);
    if (!face)
        return;
    int32_t record[kFacetWords] = {};
    for (int i = 0; i < 4; ++i) {
        record[i] = pointIndices[i];
        record[4 + i] = normalIndices[i];
    }
    // The record also carries its face id, so a facet can still be traced to its face after
    // CopyFacets has joined them all.
    record[8] = id;
    face->AddFacet(record);
}

int32_t FaceListClass::GetFaceId(int i) const {
    PerFaceInfo* face = Face(i);
    return face ? face->faceId : -1;
}

// Looks the face up by its id, unlike GetPointCount, which takes a position in the list.
int FaceListClass::GetFacePointCount(int32_t id) const {
    PerFaceInfo* face = FindFace(id);
    return face ? face->GetPointCount() : 0;
}

// Takes a position. The result is null for a face without points and leads into the face's own
// storage otherwise.
Vec3f* FaceListClass::GetFacePoints(int i) const {
    return FacePoints(Face(i));
}

Vec3f* FaceListClass::GetFaceNormals(int i) const {
    return FaceNormals(Face(i));
}

int32_t* FaceListClass::GetFaceIndices(int i) const {
    return FaceFacets(Face(i));
}

int FaceListClass::GetPointCount(int i) const {
    PerFaceInfo* face = Face(i);
    return face ? face->GetPointCount() : 0;
}

int FaceListClass::GetNormalCount(int i) const {
    PerFaceInfo* face = Face(i);
    return face ? face->GetNormalCount() : 0;
}

int FaceListClass::GetFacetCount(int i) const {
    PerFaceInfo* face = Face(i);
    return face ? face->GetFacetCount() : 0;
}

// The variants taking an id search the list on every call, so a loop over all faces is cheaper
// with positions.
Vec3f* FaceListClass::GetFacePointsById(int32_t id) const {
    return FacePoints(FindFace(id));
}

Vec3f* FaceListClass::GetFaceNormalsById(int32_t id) const {
    return FaceNormals(FindFace(id));
}

int32_t* FaceListClass::GetFaceFacetsById(int32_t id) const {
    return FaceFacets(FindFace(id));
}

int FaceListClass::GetPointCountById(int32_t id) const {
    PerFaceInfo* face = FindFace(id);
    return face ? face->GetPointCount() : 0;
}

int FaceListClass::GetNormalCountById(int32_t id) const {
    PerFaceInfo* face = FindFace(id);
    return face ? face->GetNormalCount() : 0;
}

int FaceListClass::GetFacetCountById(int32_t id) const {
    PerFaceInfo* face = FindFace(id);
    return face ? face->GetFacetCount() : 0;
}

// --- The packed block ---

bool FaceListChunk(const FaceListClass* faceList, int16_t encoding, std::string& chunk) {
    MemoryWriter scratch;
    if (!faceList || !scratch.Stream())
        return false;
    faceList->Write(scratch.Stream(), encoding);
    // The limit of 1,073,741,824 bytes keeps the length within the 32-bit value that
    // WriteFaceListCompressed stores. An empty chunk counts as a failure.
    return scratch.Take(chunk) && !chunk.empty() && chunk.size() <= (size_t(1) << 30);
}

int16_t WriteFaceListCompressed(const FaceListClass* faceList, std::FILE* file, int16_t encoding) {
    // The chunk is written into memory first, so that the same writer serves the inline and the packed
    // forms.
    auto failure = [&]() -> int16_t {
        // Two zero lengths stand for a missing list. ReadFaceListCompressed takes them as such and
        // returns 0, so the values that follow stay in step.
        WriteLongValue(file, encoding, 0);
        WriteLongValue(file, encoding, 0);
        return 0;
    };
    std::string input;
    if (!FaceListChunk(faceList, encoding, input))
        return failure();
    const size_t length = input.size();
    // One compressor serves every solid's list: setting one up costs more than packing a small list.
    const std::vector<unsigned char>* packed = ZlibPacker::OfThisThread().Pack(input.data(), length);
    if (!packed)
        return failure();
    // Unpacked length, packed length, then the packed bytes: the reader needs both sizes before it
    // can allocate.
    WriteLongValue(file, encoding, static_cast<int32_t>(length));
    WriteLongValue(file, encoding, static_cast<int32_t>(packed->size()));
    WriteRawBytes(file, encoding, packed->data(), static_cast<int>(packed->size()));
    return 1;
}

// Returns 1 when the list was read, -1 when the block is damaged, and 0 when there is no list or
// when memory or a target is missing.
int16_t ReadFaceListCompressed(FaceListClass** faceList, std::FILE* file, int16_t encoding) {
    const int32_t length = ReadLongValue(file, encoding);
    const int32_t packedLength = ReadLongValue(file, encoding);
    if (length <= 0 || packedLength <= 0)
        return 0;
    // The sizes come from the file: the stream must fit in what is left of it, and zlib expands by at
    // most about 1032 times.
    const long left = FileBytesLeft(file);
    // For 100 packed bytes the unpacked length may be at most 103,264. The product is formed in 64
    // bits, because a large packed length would overflow 32.
    if ((left >= 0 && packedLength > left) || int64_t(length) > 1032 * int64_t(packedLength) + 64)
        return -1;
    std::unique_ptr<Bytef[]> input(new (std::nothrow) Bytef[size_t(packedLength)]);
    std::unique_ptr<Bytef[]> output(new (std::nothrow) Bytef[size_t(length)]);
    if (!input || !output)
        return 0;
    if (ReadRawBytes(file, encoding, input.get(), packedLength) != packedLength)
        return -1;
    // Goes in as the room available and comes out as the bytes actually produced, which may be
    // fewer than the file announced.
    uLongf unpacked = static_cast<uLongf>(length);
    if (uncompress(output.get(), &unpacked, input.get(), static_cast<uLong>(packedLength)) != Z_OK)
        return -1;
    // Declared after the output buffer, so it is destroyed first and the stream is closed while
    // its memory still exists.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> scratch(OpenMemoryForReading(output.get(), unpacked),
                                                            std::fclose);
    // No bytes at all unpacked hold no chunk: damaged, like any other stream short of one.
    if (!scratch)
        return unpacked == 0 ? -1 : 0;
    // Tested this late so that the packed bytes have been consumed and the file stands after the
    // block even when nobody wants the list.
    if (!faceList || !*faceList)
        return 0;
    // A stream that unpacks but does not hold a whole chunk is as damaged as one that does not unpack.
    return (*faceList)->Read(scratch.get(), encoding) ? 1 : -1;
}

// --- Entity facets ---

void GetEntityFacets(DrawingEntity* entity, int32_t** facets, int32_t* pointCount, int32_t* facetCount,
                     int32_t* normalCount, Vec3f** points, Vec3f** normals, int mode) {
    // Every result is cleared first, so each early return below leaves null pointers and zero
    // counts.
    if (facets)
        *facets = nullptr;
    if (points)
        *points = nullptr;
    if (normals)
        *normals = nullptr;
    for (int32_t* count : {pointCount, facetCount, normalCount})
        if (count)
            *count = 0;
    if (!entity)
        return;
    const int kind = entity->Kind();
    // The cast confirms the kind number; a mesh kind that is not a MeshEntity falls through and
    // returns with nothing.
    if (auto* mesh = kind == kMeshKind ? dynamic_cast<MeshEntity*>(entity) : nullptr) {
        // A mesh hands out its own arrays as they are.
        if (facets)
            *facets = mesh->facets;
        if (points)
            *points = mesh->meshPoints;
        if (normals)
            *normals = mesh->normals;
        if (pointCount)
            *pointCount = mesh->meshPointCount;
        if (facetCount)
            *facetCount = mesh->facetCount;
        if (normalCount)
            *normalCount = mesh->normalCount;
        return;
    }
    if (kind != kSolidKind && kind != kSurfaceKind)
        return; // planes have no facets
    // A solid or surface never faceted has no list at all yet: it is faceted like one whose list is empty.
    FaceListClass* list = FaceListOf(entity);
    // Mode 1 forces fresh facets even when the list already has some.
    if (mode == 1 || !list || list->GetFaceCount() == 0) {
        if (kind == kSolidKind) {
            auto* solid = static_cast<SolidEntity*>(entity);
            solid->facetMode = 1;
            solid->Facet();
        } else {
            auto* surface = static_cast<SurfaceEntity*>(entity);
            surface->facetMode = 1;
            surface->Facet();
        }
        // Fetched again, because faceting may have created the list.
        list = FaceListOf(entity);
    }
    // Without a facets pointer the work ends here with zero counts, even though the entity may
    // just have been faceted.
    if (!facets || !list)
        return;
    int32_t pointTotal = 0, facetTotal = 0, normalTotal = 0;
    // The arrays handed out belong to the entity's list, as with the mesh above, so the caller
    // must not free them.
    list->CopyFacets(&pointTotal, &facetTotal, &normalTotal, points, normals, facets);
    if (pointCount)
        *pointCount = pointTotal;
    if (facetCount)
        *facetCount = facetTotal;
    if (normalCount)
        *normalCount = normalTotal;
}

namespace {

struct FacetTotals {
    int32_t points = 0;
    int32_t facets = 0;
    // The current nesting of groups, not the number of groups visited.
    int depth = 0;
};

// Declared ahead because it and AddMemberTotals call each other for groups inside groups.
void AddEntityTotals(DrawingEntity* entity, FacetTotals& totals);

int AddMemberTotals(DrawingEntity* member, void* data) {
    // Erased members stay linked to their group but must not count.
    if (member && !member->IsErased())
        AddEntityTotals(member, *static_cast<FacetTotals*>(data));
    return 1;
}

void AddEntityTotals(DrawingEntity* entity, FacetTotals& totals) {
    const int kind = entity->Kind();
    if (auto* mesh = kind == kMeshKind ? dynamic_cast<MeshEntity*>(entity) : nullptr) {
        totals.points += mesh->meshPointCount;
        totals.facets += mesh->facetCount;
    } else if (kind == kSolidKind || kind == kSurfaceKind) {
        // Counts what is stored and never facets anything, so a solid without facets adds nothing.
        if (FaceListClass* list = FaceListOf(entity))
            for (int i = 0; i < list->GetFaceCount(); ++i) {
                totals.points += list->GetPointCount(i);
                totals.facets += list->GetFacetCount(i);
            }
    } else if (kind == kGroupKind && totals.depth < 64) {
        // Groups nest; a damaged drawing could link one into itself, so the depth is bounded.
        ++totals.depth;
        ForEachLinkedFrom(entity, kLinkGroupMember, AddMemberTotals, &totals);
        // Lowered again on the way out, so groups lying side by side do not use up the limit meant
        // for nested ones.
        --totals.depth;
    }
}

FaceListClass* FacetListOfKind(DrawingEntity* entity) {
    return entity && (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind) ? FaceListOf(entity)
                                                                                      : nullptr;
}

} // namespace

void GetEntityFacetsByFace(DrawingEntity* entity, int32_t* pointTotal, int32_t* facetTotal) {
    FacetTotals totals;
    if (entity)
        AddEntityTotals(entity, totals);
    if (pointTotal)
        *pointTotal = totals.points;
    if (facetTotal)
        *facetTotal = totals.facets;
}

// Turns the facets inside out in place. Normals and winding are reversed together; changing just
// one would leave them contradicting each other.
void ReverseEntityFacets(DrawingEntity* entity) {
    if (auto* mesh = entity && entity->Kind() == kMeshKind ? dynamic_cast<MeshEntity*>(entity) : nullptr) {
        NegateVectors(mesh->normalCount, mesh->normals);
        ReverseFacetWinding(mesh->facetCount, mesh->facets);
        return;
    }
    FaceListClass* list = FacetListOfKind(entity);
    if (!list)
        return;
    for (int i = 0; i < list->GetFaceCount(); ++i) {
        NegateVectors(list->GetNormalCount(i), list->GetFaceNormals(i));
        ReverseFacetWinding(list->GetFacetCount(i), list->GetFaceIndices(i));
    }
}

void NegateVectors(int32_t count, Vec3f* vectors) {
    // A null array is accepted whatever the count, which covers faces that have no normals.
    for (int32_t i = 0; vectors && i < count; ++i)
        vectors[i] = {-vectors[i].x, -vectors[i].y, -vectors[i].z};
}

void ReverseFacetWinding(int32_t count, int32_t* facets) {
    for (int32_t i = 0; facets && i < count; ++i) {
        int32_t* f = facets + size_t(i) * kFacetWords;
        // A triangle swaps its first and third corners, so (5, 6, 7, -1) becomes (7, 6, 5, -1) and
        // the marker stays in the fourth place. A quad is reversed whole: (5, 6, 7, 8) becomes (8,
        // 7, 6, 5). The normal indices move in the same way, so each corner keeps its normal.
        if (f[3] == -1) {
            std::swap(f[0], f[2]);
            std::swap(f[4], f[6]);
        } else {
            std::swap(f[0], f[3]);
            std::swap(f[1], f[2]);
            std::swap(f[4], f[7]);
            std::swap(f[5], f[6]);
        }
    }
}

// The face must have been started with BeginFace. Without a list or such a face the point is
// dropped and 0 is returned, also through index when given.
int AddFacetPoint(DrawingEntity* entity, int32_t faceId, const double* point, int* index) {
    FaceListClass* list = FaceListOf(entity);
    int at = list ? list->AddPointXYZ(faceId, point[0], point[1], point[2]) : 0;
    if (index)
        *index = at;
    return at;
}

int AddFacetNormal(DrawingEntity* entity, int32_t faceId, const Vec3f& normal, int* index) {
    FaceListClass* list = FaceListOf(entity);
    int at = list ? list->AddNormal(faceId, normal) : 0;
    if (index)
        *index = at;
    return at;
}

void AddFacetPolygon(DrawingEntity* entity, int32_t faceId, const int32_t* pointIndices,
                     const int32_t* normalIndices) {
    if (FaceListClass* list = FaceListOf(entity))
        list->AddFacet(faceId, pointIndices, normalIndices);
}

// Tells whether the corner order of a triangle fits its three normals, comparing the plane's
// normal with their mean direction.
int16_t FacetNormalsAgree(const Vec3f* points, const Vec3f* normals) {
    Vec3 p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = {points[i].x, points[i].y, points[i].z};
    Vec3 plane;
    PlaneNormalFrom3Points(plane, p[0], p[1], p[2]);
    // The sum is not divided by 3, since normalizing it gives the same direction.
    Vec3f sum{normals[0].x + normals[1].x + normals[2].x, normals[0].y + normals[1].y + normals[2].y,
              normals[0].z + normals[1].z + normals[2].z};
    Vec3f mean;
    sum.Normalize(mean);
    double dot = plane.x * mean.x + plane.y * mean.y + plane.z * mean.z;
    // Only the sign matters: anything up to a right angle, the right angle included, counts as
    // agreement.
    return dot >= 0 ? 1 : 0;
}
