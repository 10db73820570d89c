// The FACT reader and writer. The reader walks the chunks of the file's bytes, keeps the coordinate and
// normal lists and builds an entity from each element; the writer emits one group a candidate entity and
// fills in each size once what it covers is written.
#include "Files/FactFile.h"

#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/MeshExportStep.h"
#include "Files/MeshTranslators.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Foundation/Utf8Text.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/RgbColor.h"
#include "Shell/ErrorLog.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Solids/FaceList.h"
#include "Solids/MeshEntity.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Packs four letters with the first in the top byte, so "FORM" becomes 0x464F524D, the same value
// that FactBytes::U32 gives for those bytes in the file. Being constexpr, it can serve as a case
// label, and the parameter type of five characters (four and the terminator) makes the compiler
// refuse an id of another length.
constexpr uint32_t FactId(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
           uint32_t(uint8_t(text[2])) << 8 | uint32_t(uint8_t(text[3]));
}

void FactTrace(const String& text) {
    LogInfo(text, u"FACT", 1);
}

void FactTraceId(uint32_t id) {
    const char16_t letters[5] = {char16_t(id >> 24 & 0xFF), char16_t(id >> 16 & 0xFF),
                                 char16_t(id >> 8 & 0xFF), char16_t(id & 0xFF), 0};
    FactTrace(String(letters));
}

// The file's bytes under a cursor; every read past the end marks the file damaged and gives 0.
class FactBytes {
public:
    FactBytes(const unsigned char* bytes, size_t size) : mBytes(bytes), mSize(size) {}
    // Compares with the bytes left instead of adding n to the cursor, so a huge size read from the
    // file cannot wrap the sum. This relies on the cursor never passing mSize: whoever moves it
    // directly has to check with Has first.
    bool Has(size_t n) const { return n <= mSize - at; }
    uint32_t U32() { return uint32_t(Take(4)); }
    uint32_t U16() { return uint32_t(Take(2)); }
    uint32_t U8() { return uint32_t(Take(1)); }
    uint32_t Index(int width) {
        if (width == 3)
            return U8() << 16 | U16();
        return uint32_t(Take(width));
    }
    // The word is put together by value, high byte first, and its bits are then copied into the
    // float. The result therefore does not depend on the byte order of the machine.
    float Float() {
        const uint32_t word = U32();
        float value;
        std::memcpy(&value, &word, 4);
        return value;
    }
    double Double() {
        const uint64_t word = Take(8);
        double value;
        std::memcpy(&value, &word, 8);
        return value;
    }
    const unsigned char* Here() const { return mBytes + at; }
    size_t Size() const { return mSize; }

    // Public because the reader also skips, rewinds and jumps with it; it has to stay between 0
    // and the size.
    size_t at = 0;
    // Once set it is never cleared, so a caller may do several reads in a row and check it once
    // after them.
    bool damaged = false;

private:
    uint64_t Take(int n) {
        if (!Has(size_t(n))) {
            damaged = true;
            // Moving the cursor to the end makes the following reads fail as well, so a loop over
            // damaged data cannot go on with bytes that are out of step.
            at = mSize;
            return 0;
        }
        uint64_t value = 0;
        // The bytes come high byte first: 01 02 gives 1, then 1 * 256 + 2 = 258.
        for (int i = 0; i < n; ++i)
            value = value << 8 | mBytes[at++];
        return value;
    }
    const unsigned char* mBytes;
    size_t mSize;
};

// The tags of a material entry by the size of their value.
bool FactTagIn(uint32_t tag, std::initializer_list<const char*> tags) {
    for (const char* t : tags)
        if (tag == (uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 |
                    uint32_t(uint8_t(t[2])) << 8 | uint32_t(uint8_t(t[3]))))
            return true;
    return false;
}

// Walks the file one chunk a call and carries state from chunk to chunk: the last coordinate and
// normal lists, the index width, the group name and the mesh being filled. The chunks that set
// these must come before the ELEM chunk that uses them. Finished entities go to the caller's list
// and are the caller's to delete; the reader owns just the mesh still under construction.
class FactReader {
public:
    FactReader(const unsigned char* bytes, size_t size, std::vector<DrawingEntity*>& made)
        : file(bytes, size), mMade(made) {
        // The writer maps points with this transform, so the reader maps them back with its
        // inverse. Both take it from MakeFactTransform, which keeps the two directions in step.
        const Transform t = MakeFactTransform();
        if (!InvertTransform(t, mInverse))
            mInverse = Transform();
    }
    // Frees a mesh left over when the walk stops on damage in the middle of an ELEM chunk, or one
    // that never regenerated. Finished meshes are no longer held here, so they are untouched.
    ~FactReader() { DropMesh(); }

    // One chunk: 0 ends the import.
    int ReadChunk(bool first, FactReadOutcome& outcome) {
        // Up to three bytes left at the end are no chunk; they end the walk without marking the
        // file damaged.
        if (!file.Has(4))
            return 0;
        const uint32_t id = file.U32();
        switch (id) {
        case FactId("FORM"):
            FactTraceId(id);
            // The size of a FORM is read and not used: the container is entered, not skipped, and
            // the chunks within it are read by the next calls.
            file.U32();
            return file.damaged ? 0 : 1;
        // These ids stand alone with no size after them, so the next chunk begins right behind
        // their four bytes.
        case FactId("3DFL"):
        case FactId("FHDR"):
        case FactId("GHDR"):
        case FactId("GRUP"):
            FactTraceId(id);
            return 1;
        case FactId("GMAT"):
            FactTraceId(id);
            return ReadMaterial();
        case FactId("TVER"):
        case FactId("FINF"):
        case FactId("GINF"):
        case FactId("GATR"):
        case FactId("BATR"):
        case FactId("TATR"):
        case FactId("GOUT"):
        case FactId("TMAP"):
        case FactId("BMAP"):
        case FactId("RMAP"):
        case FactId("TMEI"):
        case FactId("BMEI"):
        case FactId("RMEI"):
        case FactId("GLNK"):
        case FactId("CNST"):
        case FactId("ROTR"):
        case FactId("GSTR"):
        case FactId("GBLR"):
        case FactId("DCOR"):
        case FactId("CORD"):
        case FactId("NVRT"):
        case FactId("BVRT"):
        case FactId("CVRT"):
        case FactId("TVRT"):
        case FactId("ELEM"):
            FactTraceId(id);
            return ReadSized(id);
        default:
            // Just the very first id is reported. The walk goes on after it, and the outcome
            // carries the fact to the caller.
            if (first) {
                String text;
                text.Format(u"FORM expected, not found: %08x '%c%c%c%c'", id, char16_t(id >> 24 & 0xFF),
                            char16_t(id >> 16 & 0xFF), char16_t(id >> 8 & 0xFF), char16_t(id & 0xFF));
                LogError(text, u"FACT", 2);
                LogError(String(u"This is not a valid FACT file"), u"FACT", 3);
                outcome.formFirst = false;
            } else {
                // Foreign bytes between chunks are passed over one at a time.
                file.at -= 3;
            }
            return 1;
        }
    }

    FactBytes file;

private:
    int ReadMaterial() {
        // A GMAT has no size of its own, so its end is found by stepping over each entry up to
        // "rddl". The entry lengths must be exact: a tag put in the wrong list shifts the cursor,
        // and the tags after it are misread. None of the values is kept.
        while (!file.damaged) {
            if (!file.Has(4)) {
                // The material's end never came: the file is cut.
                file.damaged = true;
                return 0;
            }
            const uint32_t tag = file.U32();
            // Entries of 8 bytes after the tag.
            if (FactTagIn(tag, {"vers", "flgc", "flgo", "flgr", "ltpe", "tmat", "tpet", "ttpe"})) {
                file.U32();
                file.U32();
            } else if (FactTagIn(tag, {"ambc", "glwc", "lumc", "olec", "olpc", "olsc", "refc", "rflc", "spcc",
                                       "tpec", "trmc", "trpc"})) {
                // Entries of 36 bytes after the tag: one word and four doubles.
                file.U32();
                for (int k = 0; k < 4; ++k)
                    file.Double();
            } else if (FactTagIn(tag, {"ambm", "dism", "rddo", "glwm", "lumm", "olet", "olpt", "olst", "refa",
                                       "refm", "refo", "rfla", "rflm", "rflo", "spcg", "spcm", "spco", "spcs",
                                       "tndx", "tpef", "tpem", "trma", "trmm", "trmo", "trpo"})) {
                // Entries of 12 bytes after the tag: one word and one double.
                file.U32();
                file.Double();
            } else if (FactTagIn(tag, {"rfba", "rfbd", "rfbs"})) {
                // These entries give their own length, which has to be checked before the cursor
                // jumps over them.
                const uint32_t size = file.U32();
                if (!file.Has(size)) {
                    file.damaged = true;
                    return 0;
                }
                file.at += size;
            } else if (FactTagIn(tag, {"rddl"})) {
                // This entry closes the material; it is the one way out of the loop that lets the
                // import go on.
                file.U32();
                file.Double();
                return file.damaged ? 0 : 1;
            } else {
                String text;
                text.Format(u"UNKNOWN GMAT TYPE: %c%c%c%c", char16_t(tag >> 24 & 0xFF),
                            char16_t(tag >> 16 & 0xFF), char16_t(tag >> 8 & 0xFF), char16_t(tag & 0xFF));
                // The length of an unknown entry cannot be told, so just its four tag bytes are
                // passed and the next four are tried as a tag.
                FactTrace(text);
            }
        }
        return 0;
    }

    int ReadSized(uint32_t id) {
        // The size counts the bytes after the size field itself. It is checked against the file
        // before the body is looked at, so the cases below may take positions within start and end
        // as present.
        const uint32_t size = file.U32();
        String text;
        text.Format(u"     size = %lu", size);
        FactTrace(text);
        if (file.damaged || !file.Has(size)) {
            file.damaged = true;
            return 0;
        }
        const size_t start = file.at, end = file.at + size;
        int result = 1;
        switch (id) {
        case FactId("GINF"):
            // The name is taken from a GINF of exactly the length GroupInfo writes; one of another
            // length is passed over and the earlier name stays in force.
            if (size == 858) {
                // Before the name lie three words, two corners of three floats each and the flags:
                // 12 + 24 + 4 = 40 bytes. The byte there is the length, and its low five bits
                // allow at most 31, which is the width of the name field.
                file.at = start + 40;
                const uint32_t length = file.U8() & 31;
                const std::string bytes(reinterpret_cast<const char*>(file.Here()), length);
                String name;
                try {
                    name.FromUtf8(bytes.c_str(), int(bytes.size()));
                } catch (const StrException&) {
                    // Not UTF-8, as other writers' names may be: one byte a character.
                    name.AssignNarrow(bytes.c_str());
                }
                // Holds for the entities finished from here on, until another GINF replaces it.
                mGroupName = name;
            }
            break;
        case FactId("DCOR"):
        case FactId("CORD"):
        case FactId("NVRT"):
        case FactId("BVRT"): {
            const bool doubles = id == FactId("DCOR");
            // A point is three doubles or three floats. The division drops an incomplete last
            // point: 40 bytes of floats give 3 points, and the 4 bytes over are passed when the
            // cursor is set to the end of the chunk.
            const uint32_t count = size / (doubles ? 24 : 12);
            std::vector<Vec3>* list = id == FactId("DCOR")   ? &mDoubles
                                      : id == FactId("CORD") ? &mFloats
                                      : id == FactId("NVRT") ? &mNormals
                                                             : nullptr;
            text.Format(id == FactId("DCOR")   ? u"     num dcoords = %ld"
                        : id == FactId("CORD") ? u"     num coords = %ld"
                        : id == FactId("NVRT") ? u"     num normals = %ld"
                                               : u"     num bverts = %ld",
                        int32_t(count));
            FactTrace(text);
            // BVRT is counted for the log but not kept. It has no list, so it must leave before
            // the pointer is used.
            if (id == FactId("BVRT"))
                break;
            list->clear();
            // The count comes from a size already checked against the file, so a made-up size
            // cannot ask for more memory than the file's length warrants.
            list->reserve(count);
            for (uint32_t i = 0; i < count; ++i) {
                Vec3 p;
                p.x = doubles ? file.Double() : file.Float();
                p.y = doubles ? file.Double() : file.Float();
                p.z = doubles ? file.Double() : file.Float();
                // Written as a negated "within range" so that a NaN, for which every comparison is
                // false, is refused along with infinities and values that are too large.
                if (!(std::fabs(p.x) <= 3.0e38 && std::fabs(p.y) <= 3.0e38 && std::fabs(p.z) <= 3.0e38)) {
                    // A mesh holds floats: a coordinate beyond them cannot be read into one.
                    file.damaged = true;
                    return 0;
                }
                list->push_back(p);
            }
            // The width of the indices in the following ELEM chunks follows from the number of
            // coordinates. Normals are left out of it: their count may differ, and taking it would
            // make the indices be read in the wrong width.
            if (id != FactId("NVRT"))
                mWidth = FactIndexWidth(count);
            break;
        }
        case FactId("CVRT"):
            text.Format(u"     num colors = %ld", int32_t(size / 4));
            FactTrace(text);
            break;
        case FactId("TVRT"):
            text.Format(u"     num texture coords = %ld", int32_t(size / 12));
            FactTrace(text);
            break;
        case FactId("ELEM"):
            result = ReadElements(end);
            break;
        default:
            break;
        }
        if (file.damaged)
            return 0;
        // Passes whatever the case above left unread, so a chunk that is only logged, or read in
        // part, still leaves the cursor on the next one.
        file.at = end;
        return result;
    }

    // Coordinate k of the element (1-based), mapped back from the file; false when the lists lack it.
    bool Corner(uint32_t k, Vec3& out) {
        const std::vector<Vec3>& list = !mFloats.empty() ? mFloats : mDoubles;
        if (k == 0 || k > list.size())
            return false;
        TransformPoint(out, list[k - 1], mInverse);
        return true;
    }

    // Reads elements up to the end of the chunk. A result of 0 does not stop this loop; it ends
    // the walk over the chunks afterwards, and what was made so far is kept. Damage is different:
    // it stops the loop at once and makes ReadFactFile drop everything.
    int ReadElements(size_t end) {
        int result = 1;
        int32_t counts[5] = {0, 0, 0, 0, 0}, total = 0;
        while (file.at < end && !file.damaged) {
            // An element starts with two bytes, so a single byte left in the chunk means that it
            // is cut.
            if (end - file.at < 2) {
                file.damaged = true;
                break;
            }
            file.U8();
            const uint32_t kind = file.U8();
            ++total;
            if (kind == 0) {
                // The rest of a polygon: one skipped byte, three of colour and four indices, used
                // or not. With indices of 2 bytes that makes 4 + 8 = 12. The check is against the
                // end of the chunk, not of the file, so an element cannot run into the next chunk.
                const size_t need = 4 + 4 * size_t(mWidth);
                if (end - file.at < need) {
                    file.damaged = true;
                    break;
                }
                file.U8();
                RgbColor colour;
                colour.red = uint8_t(file.U8());
                colour.green = uint8_t(file.U8());
                colour.blue = uint8_t(file.U8());
                // No coordinate list has come yet, so the length of the indices is unknown and the
                // element cannot be followed further.
                if (mWidth == 0) {
                    result = 0;
                    continue;
                }
                uint32_t index[4];
                for (uint32_t& i : index)
                    i = file.Index(mWidth);
                // Indices count from 1 and 0 marks an unused corner. The first 0 ends the polygon:
                // 7 8 9 0 is a triangle, 7 8 0 0 a line and 7 0 0 0 a point.
                const int corners = index[0] == 0   ? 0
                                    : index[1] == 0 ? 1
                                    : index[2] == 0 ? 2
                                    : index[3] == 0 ? 3
                                                    : 4;
                ++counts[corners];
                if (corners > 0 && !Place(index, corners, colour)) {
                    file.damaged = true;
                    break;
                }
            } else if (kind == 1) {
                if (end - file.at < 4) {
                    file.damaged = true;
                    break;
                }
                file.U32();
                result = 0;
            } else {
                DropMesh();
                result = 0;
            }
        }
        if (file.damaged)
            return 0;
        // The faces of the chunk are complete, so the mesh is closed here under the current group
        // name, before a later GINF can change it.
        FinishMesh();
        if (mWidth) {
            const char16_t* formats[5] = {u"     num empty    = %ld", u"     num points   = %ld",
                                          u"     num lines    = %ld", u"     num trianlges= %ld",
                                          u"     num quads    = %ld"};
            String text;
            for (int k = 0; k < 5; ++k) {
                text.Format(formats[k], counts[k]);
                FactTrace(text);
            }
            FactTrace(String(u"     =================="));
            text.Format(u"     num polygons = %ld", total);
            FactTrace(text);
        }
        return result;
    }

    // The element made into an entity; false when it names a coordinate or normal the file lacks.
    bool Place(const uint32_t* index, int corners, const RgbColor& colour) {
        // An empty coordinate list still sets an index width, so elements can arrive here with
        // nothing to refer to; they are ignored and not taken for damage.
        if (mFloats.empty() && mDoubles.empty())
            return true;
        Vec3 p[4];
        for (int k = 0; k < corners; ++k)
            if (!Corner(index[k], p[k]))
                return false;
        // One or two corners make an entity of their own. If it cannot be made or does not
        // regenerate, it is dropped and the import goes on; false is kept for indices the file
        // does not back.
        if (corners <= 2) {
            DrawingEntity* made = nullptr;
            int32_t status = 0;
            if (corners == 1)
                MakePointEntity(&status, p[0], &made);
            else
                MakeLineEntity(&status, p[0], p[1], &made);
            if (status != 0 || !made)
                return true;
            made->SetColorRgb(colour.red, colour.green, colour.blue);
            if (made->Regenerate()) {
                made->SetName(mGroupName);
                mMade.push_back(made);
            } else {
                made->DeleteThis(1);
            }
            return true;
        }
        // A mesh has one colour, so a change of colour closes it and the face starts another.
        // Faces in the order red, red, blue, red therefore give three meshes, not two.
        if (mMesh && !mMeshColour.Equals(colour)) {
            if (!FinishMesh())
                return true; // the mesh that does not regenerate stays, and this element is dropped
        }
        if (!mMesh) {
            mMesh = new MeshEntity;
            mMeshColour = colour;
            mMesh->SetColor(colour);
        }
        double xyz[12];
        for (int k = 0; k < corners; ++k) {
            xyz[3 * k] = p[k].x;
            xyz[3 * k + 1] = p[k].y;
            xyz[3 * k + 2] = p[k].z;
        }
        // A face the mesh refuses is left out. Returning here also matters for the normals below,
        // which would otherwise be written over those of the face before it.
        if (!mMesh->AddPolygon(corners, xyz, 0))
            return true;
        // The normals are taken by the corners' indices; a list that does not reach them all (a mesh
        // written with a normal a face, as indexed meshes have) leaves the face the normal of its plane.
        bool normalsReach = !mNormals.empty();
        for (int k = 0; k < corners; ++k)
            normalsReach = normalsReach && index[k] <= mNormals.size();
        if (normalsReach) {
            // The record of the face just added is the last one. A record has ten integers, and
            // the one at 4 + k numbers the normal of corner k in the mesh's own list. It has to be
            // looked up after AddPolygon, which changes the facet count.
            const int32_t* record = mMesh->facets + size_t(mMesh->facetCount - 1) * 10;
            for (int k = 0; k < corners; ++k) {
                Vec3 n;
                TransformPoint(n, mNormals[index[k] - 1], mInverse);
                mMesh->normals[record[4 + k]] = Vec3f{float(n.x), float(n.y), float(n.z)};
            }
        }
        return true;
    }

    // The current mesh named and kept when it regenerates; false (the mesh kept current) when not.
    bool FinishMesh() {
        if (!mMesh)
            return true;
        if (!mMesh->Regenerate())
            return false;
        mMesh->SetName(mGroupName);
        // From here the mesh belongs to the caller's list. The pointer is cleared next so that
        // DropMesh cannot delete it a second time.
        mMade.push_back(mMesh);
        mMesh = nullptr;
        return true;
    }
    void DropMesh() {
        if (mMesh)
            mMesh->DeleteThis(1);
        mMesh = nullptr;
    }

    std::vector<DrawingEntity*>& mMade;
    Transform mInverse;
    std::vector<Vec3> mFloats, mDoubles, mNormals;
    // Stays 0 until a coordinate list has been read; FactIndexWidth itself gives 1 to 4.
    int mWidth = 0;
    String mGroupName;
    MeshEntity* mMesh = nullptr;
    RgbColor mMeshColour;
};

} // namespace

// Takes 12 bytes: sign and 15-bit exponent in the first two, two unused, then a 64-bit mantissa
// with its leading 1 written out. For 1.0 the exponent is 16383 and the upper half of the mantissa
// 2^31, so the first term is 2^31 * 2^(16383 - 16414) = 1. The lower half weighs 2^32 times less,
// hence 16446. An exponent of all ones gives infinity whatever the mantissa holds.
double ConvertFromExtended(const unsigned char* bytes) {
    const uint32_t head = uint32_t(bytes[0]) << 8 | bytes[1];
    const int exponent = int(head & 0x7FFF);
    uint32_t hi = 0, lo = 0;
    for (int i = 0; i < 4; ++i) {
        hi = hi << 8 | bytes[4 + i];
        lo = lo << 8 | bytes[8 + i];
    }
    double value;
    if (exponent == 0x7FFF)
        value = HUGE_VAL;
    else
        value = std::ldexp(double(hi), exponent - 16414) + std::ldexp(double(lo), exponent - 16446);
    return head & 0x8000 ? -value : value;
}

std::array<unsigned char, 12> ConvertToExtended(double value) {
    std::array<unsigned char, 12> out{};
    // The sign is taken from the bit and not by comparing with 0, so a negative zero keeps it.
    uint32_t head = std::signbit(value) ? 0x8000 : 0;
    uint64_t mantissa = 0;
    if (!std::isfinite(value)) {
        head |= 0x7FFF;
        mantissa = std::isnan(value) ? 0xC000000000000000ull : 0x8000000000000000ull;
    } else if (value != 0) {
        int exponent = 0;
        const double fraction = std::frexp(std::fabs(value), &exponent); // 0.5 <= fraction < 1
        // frexp puts the fraction between 0.5 and 1, one binary place below the format's 1 to 2,
        // so the bias is 16382 and not 16383. For 1.0 it gives 0.5 and exponent 1: the head is
        // 16383 and the mantissa 0.5 * 2^64 = 2^63, just the top bit. The 53 bits of a double fit
        // in 64, so nothing is rounded.
        head |= uint32_t(exponent + 16382) & 0x7FFF;
        mantissa = uint64_t(std::ldexp(fraction, 64));
    }
    out[0] = uint8_t(head >> 8);
    out[1] = uint8_t(head);
    for (int i = 0; i < 8; ++i)
        out[4 + i] = uint8_t(mantissa >> (56 - 8 * i));
    return out;
}

// Bytes for one index into a list of that many entries: 255 entries take 1, 256 take 2, 65534
// still 2 and 65535 already 3. The width is not stored in the file. The reader works it out again
// from the length of the list, so changing a limit makes the elements of existing files
// unreadable.
int FactIndexWidth(uint32_t entries) {
    if (entries < 256)
        return 1;
    if (entries < 65535)
        return 2;
    if (entries < 16777215)
        return 3;
    return 4;
}

// The mapping from the drawing's axes to the file's: a mirror, a quarter turn about x and a half
// turn about z, multiplied in this order. The order matters, since such turns do not commute. A
// change here alters reading and writing together, and files written before it would come in
// turned.
Transform MakeFactTransform() {
    Transform mirror, turnX, turnZ, t;
    MakeMirrorTransform(Vec3{1, 0, 0}, mirror);
    MakeRotationAboutLine(Vec3{0, 0, 0}, Vec3{1, 0, 0}, 90.0, turnX);
    MakeRotationAboutLine(Vec3{0, 0, 0}, Vec3{0, 0, 1}, 180.0, turnZ);
    MultiplyTransforms(t, mirror, turnX);
    // The result goes into one of its own operands, so this depends on MultiplyTransforms allowing
    // that.
    MultiplyTransforms(t, t, turnZ);
    return t;
}

// Reads a whole file from memory without touching the drawing. The entities go to the caller even
// when the outcome says damaged, and the caller then has to delete them.
FactReadOutcome ReadFactBytes(const unsigned char* bytes, size_t size, std::vector<DrawingEntity*>& made) {
    FactReadOutcome outcome;
    FactReader reader(bytes, size, made);
    String text;
    text.Format(u"     file size = %ld", int32_t(size));
    FactTrace(text);
    const String progress = StringRef(5522).GetString();
    ShowProgress(progress, int32_t(size), 0);
    int result = reader.ReadChunk(true, outcome);
    // Runs until a chunk returns 0 or the bytes are used up. Each chunk that returns 1 has moved
    // the cursor by at least one byte, so the loop cannot stand still.
    while (result && reader.file.at < size) {
        ShowProgress(progress, int32_t(size), int32_t(reader.file.at));
        result = reader.ReadChunk(false, outcome);
    }
    outcome.damaged = reader.file.damaged;
    return outcome;
}

int16_t ReadFactFile(const DrawingFileName& file) {
    String path;
    file.GetFullPath(path);
    std::string bytes;
    String text;
    if (!ReadBinaryFileBytes(path.Text(), bytes)) {
        text = path;
        text += u" :: Failed to Open";
        LogError(text, u"FACT", 4);
        return 0;
    }
    text = path;
    text += u" :: Opened successfully";
    FactTrace(text);
    std::vector<DrawingEntity*> made;
    const FactReadOutcome outcome =
        ReadFactBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), made);
    text = path;
    text += u" :: Closed successfully";
    FactTrace(text);
    // Takes down the progress display that ReadFactBytes put up, whether the file was damaged or
    // not, and before a message box can appear.
    EndProgress(1);
    ShowPrompt(5, 0, String());
    if (outcome.damaged) {
        // What came before the damage is dropped too: a part of a file is not what the user asked for.
        for (DrawingEntity* entity : made)
            entity->DeleteThis(1);
        text.Format(u"%s is damaged: a chunk, count or index lies outside the file. Nothing was imported.",
                    path);
        LogError(text, u"FACT", 5);
        ShowMessageBox(1, text, String(u"FACT Import"));
        return 0;
    }
    // The drawing is first changed here, after the whole file has been read, so it gets all of the
    // entities or none. Without a drawing there is no one to take them over, and they are deleted.
    for (DrawingEntity* entity : made) {
        if (gDrawing)
            gDrawing->AddEntity(entity);
        else
            entity->DeleteThis(1);
    }
    return 1;
}

// --- the writer ---

namespace {

// Builds the file in one string. Lengths and totals not yet known are written as zeros and filled
// in later at their remembered offsets, so bytes ahead of such an offset must not change in
// number. Header has to run first, then Group for each entity, and Finish last.
class FactWriter {
public:
    FactWriter() : mT(MakeFactTransform()) {}

    void Id(const char (&text)[5]) { mOut.append(text, 4); }
    void U32(uint32_t value) {
        for (int i = 3; i >= 0; --i)
            mOut.push_back(char(value >> (8 * i) & 0xFF));
    }
    void U16(uint32_t value) {
        mOut.push_back(char(value >> 8 & 0xFF));
        mOut.push_back(char(value & 0xFF));
    }
    void U8(uint32_t value) { mOut.push_back(char(value & 0xFF)); }
    void Float(double value) {
        const float f = float(value);
        uint32_t word;
        std::memcpy(&word, &f, 4);
        U32(word);
    }
    void Double(double value) {
        uint64_t word;
        std::memcpy(&word, &value, 8);
        U32(uint32_t(word >> 32));
        U32(uint32_t(word));
    }
    void Index(uint32_t value, int width) {
        if (width == 3) {
            U8(value >> 16);
            U16(value & 0xFFFF);
        } else if (width == 4) {
            U32(value);
        } else if (width == 2) {
            U16(value);
        } else {
            U8(value);
        }
    }
    // A size placeholder; Patch fills it with the bytes that follow it up to the end.
    size_t Size() {
        const size_t at = mOut.size();
        U32(0);
        return at;
    }
    // The four bytes of the size field do not count: a field at offset 4 in a text of 20 bytes
    // gets 20 - 4 - 4 = 12.
    void Patch(size_t at) { PatchAt(at, uint32_t(mOut.size() - at - 4)); }
    void PatchAt(size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            mOut[at + size_t(i)] = char(value >> (8 * (3 - i)) & 0xFF);
    }
    Vec3 Mapped(const Vec3& p) const {
        Vec3 out;
        TransformPoint(out, p, mT);
        return out;
    }

    // The GINF chunk of a group; `at` is where a rewrite puts it again.
    void GroupInfo(uint32_t vertices, uint32_t faces, const Vec3& low, const Vec3& high, uint32_t flags,
                   const std::string& name) {
        Id("GINF");
        // The size is a constant and has to equal what follows: 40 bytes up to the flags, 1 + 31
        // for the name, 4 + 2, then 64 numbers of 12 bytes = 768, and 12 at the end, which makes
        // 858. A field added here needs this number changed, and the reader's test for it as well.
        U32(858);
        U32(vertices);
        U32(faces);
        U32(0);
        for (const Vec3* p : {&low, &high}) {
            Float(p->x);
            Float(p->y);
            Float(p->z);
        }
        U32(flags);
        // Five bits hold a length up to 31; a name of 32 bytes would be recorded as length 0, so
        // the caller has to cut it first.
        U8(uint32_t(name.size()) & 31);
        std::string field = name;
        field.resize(31, '\0');
        mOut += field;
        U32(0);
        U16(0);
        const std::array<unsigned char, 12> one = ConvertToExtended(1.0), zero = ConvertToExtended(0.0);
        for (int m = 0; m < 4; ++m)
            for (int k = 0; k < 16; ++k) {
                // In a 4 by 4 matrix stored row after row, the entries 0, 5, 10 and 15 are the
                // diagonal, so this writes four identity matrices.
                const std::array<unsigned char, 12>& value = k % 5 == 0 ? one : zero;
                mOut.append(reinterpret_cast<const char*>(value.data()), 12);
            }
        for (int k = 0; k < 3; ++k)
            U32(0);
    }

    void Header() {
        Id("FORM");
        mFileSize = Size();
        Id("3DFL");
        Id("FORM");
        const size_t header = Size();
        Id("FHDR");
        Id("TVER");
        U32(8);
        U32(0xFFFFFFFFu);
        U32(0);
        double minimum[3] = {0, 0, 0}, maximum[3] = {0, 0, 0};
        ComputeDrawingExtents(2, minimum[0], minimum[1], minimum[2], maximum[0], maximum[1], maximum[2], 0);
        const Vec3 low = Mapped(Vec3{minimum[0], minimum[1], minimum[2]});
        const Vec3 high = Mapped(Vec3{maximum[0], maximum[1], maximum[2]});
        Id("FINF");
        const size_t info = Size();
        // Remembers where the three zero words start; Finish puts the totals of vertices, faces
        // and groups there.
        mCounts = mOut.size();
        U32(0);
        U32(0);
        U32(0);
        for (const Vec3* p : {&low, &high}) {
            Float(p->x);
            Float(p->y);
            Float(p->z);
        }
        U32(0);
        Float((low.x + high.x) / 2);
        Float((low.y + high.y) / 2);
        Float((low.z + high.z) / 2);
        Patch(info);
        Patch(header);
    }

    // A list chunk of points, floats (CORD, NVRT) or doubles (DCOR).
    void List(const char (&id)[5], const std::vector<Vec3>& points, bool doubles) {
        Id(id);
        const size_t size = Size();
        for (const Vec3& p : points) {
            if (doubles) {
                Double(p.x);
                Double(p.y);
                Double(p.z);
            } else {
                Float(p.x);
                Float(p.y);
                Float(p.z);
            }
        }
        Patch(size);
    }

    void Elements(const std::vector<std::array<int32_t, 4>>& faces, const RgbColor& colour, int width) {
        Id("ELEM");
        const size_t size = Size();
        for (const auto& face : faces) {
            // The second of these zero bytes is the element kind, polygon, that ReadElements
            // tests; the reader skips the other two.
            U8(0);
            U8(0);
            U8(0);
            U8(colour.red);
            U8(colour.green);
            U8(colour.blue);
            for (int32_t index : face)
                Index(uint32_t(index + 1), width);
        }
        Patch(size);
    }

    void Group(DrawingEntity* entity) {
        Id("FORM");
        const size_t group = Size();
        Id("GRUP");
        Id("FORM");
        const size_t header = Size();
        Id("GHDR");
        const size_t info = mOut.size();
        // Holds the place of the group's GINF. Counts, extents and name are gathered further down,
        // yet the chunk has to stand before the lists, so it is written over once they are known.
        GroupInfo(0, 0, Vec3{0, 0, 0}, Vec3{0, 0, 0}, 0x40000000, std::string());
        Patch(header);
        RgbColor colour;
        entity->GetColor(colour);
        const int kind = entity->Kind();
        uint32_t vertices = 0, faces = 0;
        Vec3 low{0, 0, 0}, high{0, 0, 0};
        uint32_t flags = 0x40000000;
        std::string name;
        if (kind == kMeshKind || kind == kSolidKind || kind == kSurfaceKind) {
            int32_t* records = nullptr;
            int32_t pointCount = 0, facetCount = 0, normalCount = 0;
            Vec3f* points = nullptr;
            Vec3f* normals = nullptr;
            GetEntityFacets(entity, &records, &pointCount, &facetCount, &normalCount, &points, &normals, 2);
            int width = 0;
            if (points && pointCount > 0) {
                std::vector<Vec3> mapped;
                for (int32_t i = 0; i < pointCount; ++i)
                    mapped.push_back(Mapped(Widened(points[i])));
                List("CORD", mapped, false);
                // Taken from the number of points written, as the reader will work it out from the
                // size of the CORD chunk.
                width = FactIndexWidth(uint32_t(pointCount));
            }
            if (normals && normalCount > 0) {
                std::vector<Vec3> mapped;
                for (int32_t i = 0; i < normalCount; ++i)
                    mapped.push_back(Mapped(Widened(normals[i])));
                List("NVRT", mapped, false);
            }
            std::vector<std::array<int32_t, 4>> list;
            for (int32_t f = 0; records && f < facetCount; ++f) {
                const int32_t* r = records + size_t(f) * 10;
                // Of the ten integers of a facet record only the four corners go out; the numbers
                // of the normals do not. A triangle's missing fourth corner is brought to exactly
                // -1, so that Elements turns it into 0.
                list.push_back({r[0], r[1], r[2], r[3] < 0 ? -1 : r[3]});
            }
            Elements(list, colour, width);
            vertices = uint32_t(std::max(pointCount, 0));
            faces = uint32_t(std::max(facetCount, 0));
            // Only faceted entities add to the totals; points and lines count as groups but bring
            // no vertices or faces.
            mVertices += vertices;
            mFaces += faces;
            if (!entity->extents)
                entity->UpdateExtents(17);
            if (entity->extents) {
                low = Mapped(entity->extents->worldMin);
                high = Mapped(entity->extents->worldMax);
            }
            flags = 0x40400000;
            // The length field keeps five bits: a name is cut to 31 bytes, between characters.
            name = Utf8OfText(entity->GetLabelText(), 31);
        } else if (kind == kPointKind) {
            Vec3 p{0, 0, 0};
            int32_t status = 0;
            GetEntityFirstPoint(&status, &p, entity);
            List("DCOR", {Mapped(p)}, true);
            List("NVRT", {Mapped(Vec3{0, 0, 1})}, false);
            // Becomes 1 0 0 0 in the file, an element with one corner, from which the reader makes
            // a point again.
            Elements({{0, -1, -1, -1}}, colour, FactIndexWidth(1));
        } else {
            Vec3 p0{0, 0, 0}, p1{0, 0, 0};
            int32_t status = 0;
            GetLineEndPoints(&status, &p0, &p1, entity);
            List("DCOR", {Mapped(p0), Mapped(p1)}, true);
            List("NVRT", {Vec3{0, 0, 1}, Vec3{0, 0, 1}}, false);
            // Becomes 1 2 0 0, an element with two corners, which is read back as a line.
            Elements({{0, 1, -1, -1}}, colour, FactIndexWidth(2));
        }
        std::string rewritten;
        // GroupInfo can only append to mOut, so the text is set aside, the chunk is written into
        // the empty string and then copied over its placeholder. Both are 866 bytes long (id, size
        // and 858), so the offset of the group's size field still holds for the Patch below.
        rewritten.swap(mOut);
        GroupInfo(vertices, faces, low, high, flags, name);
        rewritten.replace(info, mOut.size(), mOut);
        mOut.swap(rewritten);
        Patch(group);
        ++mGroups;
    }

    // The totals stand one after another, four bytes each, from the offset Header kept. The file
    // size is patched here because every group counts towards it. The text is moved out, so the
    // writer is spent after this call.
    std::string Finish() {
        PatchAt(mCounts, mVertices);
        PatchAt(mCounts + 4, mFaces);
        PatchAt(mCounts + 8, mGroups);
        Patch(mFileSize);
        return std::move(mOut);
    }

private:
    Transform mT;
    std::string mOut;
    size_t mFileSize = 0;
    size_t mCounts = 0;
    uint32_t mVertices = 0, mFaces = 0, mGroups = 0;
};

std::vector<DrawingEntity*> FactCandidates(int16_t scope) {
    std::vector<DrawingEntity*> out;
    if (gDrawing)
        for (EntityListNode* node = gDrawing->head; node; node = node->next)
            if (IsFactExportCandidate(node->entity, scope))
                out.push_back(node->entity);
    return out;
}

} // namespace

// Scope 3 narrows the export to selected entities. Of the lines only those of subtype 1 qualify.
// Group treats every candidate that is neither faceted nor a point as a line, so a kind added here
// needs its own branch there.
bool IsFactExportCandidate(DrawingEntity* entity, int16_t scope) {
    if (!entity || !entity->IsPickable(false) || (scope == 3 && !entity->attributes.selected))
        return false;
    const int kind = entity->Kind();
    return kind == kMeshKind || kind == kSolidKind || kind == kPointKind || kind == kSurfaceKind ||
           (kind == kLineKind && entity->attributes.subtype == 1);
}

std::string WriteFactBytes(int16_t scope) {
    // The candidates are gathered from the drawing by scope at this moment; the list that
    // WriteFactFile hands to the dialog is not the one written.
    const std::vector<DrawingEntity*> candidates = FactCandidates(scope);
    const int32_t total = int32_t(candidates.size()) + 1;
    FactWriter writer;
    ShowProgress(StringRef(5517).GetString(), total, 1);
    writer.Header();
    ShowProgress(StringRef(5518).GetString(), total, 2);
    ShowPrompt(4, 0, StringRef(5519).GetString());
    int32_t count = 2;
    for (DrawingEntity* entity : candidates) {
        ShowProgress(StringRef(5520).GetString(), total, ++count);
        writer.Group(entity);
    }
    return writer.Finish();
}

int16_t WriteFactFile(const DrawingFileName& file, int16_t scope) {
    MeshExportCandidates candidates;
    candidates.entities = FactCandidates(scope);
    // The last solid or surface in drawing order ends up as the body handed to the dialog; a
    // drawing of meshes, points and lines leaves it unset here.
    for (DrawingEntity* entity : candidates.entities)
        if (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind)
            candidates.lastBody = entity;
    if (!RunMeshExportDialog(candidates, scope,
                             [scope](DrawingEntity* entity) { return IsFactExportCandidate(entity, scope); }))
        return 0;
    // Tested after the dialog, so an empty export gets a message suited to the scope and no file
    // is written.
    if (candidates.entities.empty()) {
        ShowMessageBox(1, StringRef(scope == 3 ? StringNo(836) : StringNo(837)).GetString(),
                       StringRef(5516).GetString());
        return 0;
    }
    const std::string bytes = WriteFactBytes(scope);
    ShowPrompt(4, 0, StringRef(5521).GetString());
    EndProgress(1);
    // The file is handed over only once all of its bytes exist in memory. A commit that fails
    // returns 0, as a dialog that is not confirmed does.
    return CommitExportFile(file, bytes) ? 1 : 0;
}
