// STL files: the reader of the ASCII and binary forms into mesh entities, and the two writers of the
// drawing's meshes, solids and surfaces.
#include "Files/StlFile.h"

#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FormatPanels.h"
#include "Files/IndexedMesh.h"
#include "Files/MeshExportStep.h"
#include "Files/MeshTranslators.h"
#include "Foundation/Geometry.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/Utf8Text.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Solids/FaceList.h"
#include "Solids/MeshEntity.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// 80 bytes of free text followed by a four-byte record count.
constexpr size_t kStlHeaderSize = 84;
// Twelve four-byte floats, the normal and three corners, and two closing bytes: 12 * 4 + 2 = 50.
constexpr size_t kStlRecordSize = 50;
// A record every this many gets the progress: a million calls would cost more than the reading.
constexpr size_t kStlProgressEvery = 4096;

// The unit factors of the "Units" choices, each a float as the numbers in the file are.
constexpr float kStlUnitFactors[5] = {1.0f, 12.0f, 0.03937008f, 0.39370078f, 39.37008f};

// Puts the word together from its lowest byte up, so the result depends on neither the machine's
// byte order nor alignment: 01 02 00 00 gives 513. The caller makes sure that four bytes are
// there.
uint32_t StlUInt32At(const unsigned char* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// Copies the bits instead of casting the pointer, which the aliasing rules would not allow.
float StlFloatAt(const unsigned char* bytes) {
    const uint32_t word = StlUInt32At(bytes);
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// Whether the bytes are the text form: "solid" first (after blanks) and no zero byte in what a binary
// header and its first records would hold.
bool LooksLikeStlText(const std::string& bytes) {
    // Blanks alone, or fewer than five characters after them, fail the comparison; start never
    // passes the size, so compare does not throw.
    size_t start = 0;
    while (start < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[start])))
        ++start;
    if (bytes.compare(start, 5, "solid") != 0)
        return false;
    // Looks at 84 + 128 * 50 = 6484 bytes at most, so a large file is not searched to its end.
    const size_t end = std::min(bytes.size(), kStlHeaderSize + 128 * kStlRecordSize);
    return std::memchr(bytes.data(), 0, end) == nullptr;
}

// The text form split at white space, one token at a time, knowing its line.
class StlTokens {
public:
    // Keeps a reference, not a copy: the text must outlive the tokens.
    explicit StlTokens(const std::string& text) : mText(text) {}
    // Skips blanks, then takes everything up to the next blank or the end. False means only blanks
    // were left, and out is then unchanged.
    bool Next(std::string& out) {
        while (mPos < mText.size() && std::isspace(static_cast<unsigned char>(mText[mPos])))
            ++mPos;
        if (mPos >= mText.size())
            return false;
        const size_t start = mPos;
        while (mPos < mText.size() && !std::isspace(static_cast<unsigned char>(mText[mPos])))
            ++mPos;
        out.assign(mText, start, mPos - start);
        return true;
    }
    // Passes over the rest of the line (a solid's name).
    void SkipLine() {
        // Stops on the line end without taking it, since Next skips it as a blank. Without this
        // call, the words of "solid my part" would reach ReadStlText as keywords and it would
        // refuse the file.
        while (mPos < mText.size() && mText[mPos] != '\n' && mText[mPos] != '\r')
            ++mPos;
    }
    size_t Position() const { return mPos; }

private:
    const std::string& mText;
    size_t mPos = 0;
};

// Ignores the case of the token, but word itself must be given in lower case. The lengths are
// compared first, which keeps word[i] inside the word.
bool StlTokenIs(const std::string& token, const char* word) {
    if (token.size() != std::strlen(word))
        return false;
    for (size_t i = 0; i < token.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(token[i])) != word[i])
            return false;
    return true;
}

// A whole token that is a finite number.
bool StlNumber(StlTokens& tokens, float& out) {
    std::string token;
    if (!tokens.Next(token))
        return false;
    char* end = nullptr;
    // The end pointer must reach the token's end, so "1.5mm" is refused. The limit of 3.0e38 lies
    // below the largest float, about 3.4e38, so the cast below cannot overflow.
    const double value = std::strtod(token.c_str(), &end);
    if (end != token.c_str() + token.size() || !std::isfinite(value) || std::fabs(value) > 3.0e38)
        return false;
    out = static_cast<float>(value);
    return true;
}

bool StlExpect(StlTokens& tokens, const char* word) {
    std::string token;
    return tokens.Next(token) && StlTokenIs(token, word);
}

// One facet after its "facet" keyword: the normal, the loop of three vertices and the closing words.
bool ReadStlTextFacet(StlTokens& tokens, float* nine) {
    // The normal is read to check the layout and then dropped; only the nine corner coordinates go
    // back to the caller. A normal that is no finite number still refuses the facet.
    float normal[3];
    if (!StlExpect(tokens, "normal") || !StlNumber(tokens, normal[0]) || !StlNumber(tokens, normal[1]) ||
        !StlNumber(tokens, normal[2]) || !StlExpect(tokens, "outer") || !StlExpect(tokens, "loop"))
        return false;
    for (int v = 0; v < 3; ++v)
        if (!StlExpect(tokens, "vertex") || !StlNumber(tokens, nine[3 * v]) ||
            !StlNumber(tokens, nine[3 * v + 1]) || !StlNumber(tokens, nine[3 * v + 2]))
            return false;
    return StlExpect(tokens, "endloop") && StlExpect(tokens, "endfacet");
}

// The progress takes 32-bit numbers, so length and position are each held at INT32_MAX for larger
// files.
void ShowStlProgress(size_t position, size_t length) {
    ShowProgress(StringRef(4007).GetString(), static_cast<int32_t>(std::min<size_t>(length, INT32_MAX)),
                 static_cast<int32_t>(std::min<size_t>(position, INT32_MAX)));
}

// The text form into blocks, each solid a block; false when a facet is cut or not of the keywords'
// layout, or a value is no number.
bool ReadStlText(const std::string& text, std::vector<std::vector<float>>& blocks) {
    StlTokens tokens(text);
    // Points into blocks, whose elements may move when it grows, so it is set again right after
    // each emplace_back. Null means that no solid is open.
    std::vector<float>* current = nullptr;
    std::string token;
    size_t shown = 0;
    while (tokens.Next(token)) {
        // Measured in bytes here, not records: 4096 * 64 = 262144 bytes between two updates.
        if (tokens.Position() - shown > kStlProgressEvery * 64) {
            shown = tokens.Position();
            ShowStlProgress(shown, text.size());
        }
        if (StlTokenIs(token, "solid")) {
            tokens.SkipLine();
            blocks.emplace_back();
            current = &blocks.back();
        } else if (StlTokenIs(token, "endsolid")) {
            tokens.SkipLine();
            current = nullptr;
        } else if (StlTokenIs(token, "facet")) {
            // A facet outside any solid, at the start or after "endsolid", opens a block of its
            // own, and the facets after it join that block.
            if (!current) {
                blocks.emplace_back();
                current = &blocks.back();
            }
            float nine[9];
            if (!ReadStlTextFacet(tokens, nine))
                return false;
            // Reached only once the closing words were read, so a block holds whole facets, nine
            // floats each.
            current->insert(current->end(), nine, nine + 9);
        } else {
            return false;
        }
    }
    return true;
}

// The records of the binary form; n is the number the file's size holds.
bool ReadStlBinary(const std::string& bytes, size_t n, std::vector<float>& block) {
    // Sized once and filled by index. Nine floats a record are kept; the normal and the two
    // closing bytes are passed over. The caller must have checked that the bytes hold n records.
    block.resize(n * 9);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < n; ++i) {
        if (i % kStlProgressEvery == 0)
            ShowStlProgress(kStlHeaderSize + i * kStlRecordSize, bytes.size());
        // The 12 skips the record's normal: the corners of record 0 start at byte 96, those of
        // record 1 at byte 146.
        const unsigned char* record = data + kStlHeaderSize + i * kStlRecordSize + 12;
        for (int k = 0; k < 9; ++k) {
            const float value = StlFloatAt(record + 4 * k);
            if (!std::isfinite(value))
                return false;
            block[i * 9 + k] = value;
        }
    }
    return true;
}

// The mesh of one block: a triangle a facet, none merged; degenerate triangles are dropped until the
// first that spans a plane. Null when no triangle spans one, or when memory is short (`failed`).
MeshEntity* MakeStlMesh(const std::vector<float>& block, float factor, bool& failed) {
    // Nine floats make one triangle. The finished mesh belongs to the caller; on each early return
    // the unique_ptr deletes what was built.
    const size_t count = block.size() / 9;
    if (count == 0)
        return nullptr;
    std::unique_ptr<MeshEntity> mesh(new (std::nothrow) MeshEntity);
    // Keeps four times the count within 32 bits, so the cast to int32_t below loses nothing.
    if (!mesh || count > size_t(INT32_MAX / 4)) {
        failed = true;
        return nullptr;
    }
    // Passes the triangle count without any corners. The loop relies on facetCount still being 0
    // afterwards.
    mesh->AddPolygon(3, nullptr, static_cast<int32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        double corners[9];
        for (int k = 0; k < 9; ++k) {
            // Scaling can leave the float range even though the reader accepted the value: 1.0e37
            // in metres times 39.37 is about 3.9e38, which becomes infinite and fails the whole
            // block.
            const float scaled = block[i * 9 + k] * factor;
            if (!std::isfinite(scaled)) {
                failed = true;
                return nullptr;
            }
            corners[k] = scaled;
        }
        if (mesh->facetCount == 0) {
            Vec3 normal;
            PlaneNormalFrom3Points(normal, Vec3{corners[0], corners[1], corners[2]},
                                   Vec3{corners[3], corners[4], corners[5]},
                                   Vec3{corners[6], corners[7], corners[8]});
            if (normal.Length() < 0.0001)
                continue;
        }
        if (!mesh->AddPolygon(3, corners, 0)) {
            failed = true;
            return nullptr;
        }
    }
    if (mesh->facetCount == 0)
        return nullptr;
    return mesh.release();
}

void WarnStlFile(const DrawingFileName& file, uint32_t message) {
    String text;
    text.Format(u"%s %s", file.name, StringRef(message).GetString());
    ShowMessageBox(1, text, StringRef(3727).GetString());
}

} // namespace

// Gives 2 for the text form, 1 for the binary form and 0 for a refused file, with the number of
// the message in problem. After a refusal, blocks may hold what was read up to that point, so the
// caller must not use it.
int16_t ReadStlBlocks(const std::string& bytes, std::vector<std::vector<float>>& blocks, uint32_t* problem,
                      bool* countDiffers) {
    *problem = 0;
    *countDiffers = false;
    // The size decides before the text does, so a binary file whose header begins with "solid" is
    // still read as binary. With 184 bytes, (184 - 84) / 50 = 2 must equal the count at byte 80
    // and leave no remainder. The first condition keeps the unsigned subtraction from wrapping.
    const bool binaryBySize = bytes.size() >= kStlHeaderSize &&
                              (bytes.size() - kStlHeaderSize) / kStlRecordSize ==
                                  StlUInt32At(reinterpret_cast<const unsigned char*>(bytes.data()) + 80) &&
                              (bytes.size() - kStlHeaderSize) % kStlRecordSize == 0;
    if (!binaryBySize && LooksLikeStlText(bytes)) {
        if (!ReadStlText(bytes, blocks)) {
            *problem = StringNo(848);
            return 0;
        }
        return 2;
    }
    // At least one record is needed, 134 bytes in all, so a bare header with a count of 0 ends
    // here as well.
    if (bytes.size() < kStlHeaderSize + kStlRecordSize || (bytes.size() - kStlHeaderSize) % kStlRecordSize) {
        *problem = StringNo(3728);
        return 0;
    }
    // The file's size, not the stored count, says how many records are read. A count of 0 in a
    // file of 184 bytes still gives two triangles, and countDiffers tells the caller.
    const size_t n = (bytes.size() - kStlHeaderSize) / kStlRecordSize;
    *countDiffers = StlUInt32At(reinterpret_cast<const unsigned char*>(bytes.data()) + 80) != n;
    blocks.emplace_back();
    if (!ReadStlBinary(bytes, n, blocks.back())) {
        *problem = StringNo(848);
        return 0;
    }
    return 1;
}

int16_t ImportStlFile(const DrawingFileName& file, FormatDescriptor* descriptor) {
    const auto* format = dynamic_cast<StlFormat*>(descriptor);
    // A missing descriptor, one of another format or a choice outside 0 to 4 falls back to choice
    // 0, whose factor is 1; this also keeps the table index in range.
    const int16_t unit =
        format && format->importUnit >= 0 && format->importUnit <= 4 ? format->importUnit : 0;
    // The factor turns file units into inches: with choice 2, a coordinate of 25.4 becomes 1.0.
    const float factor = kStlUnitFactors[unit];
    String path;
    file.GetFullPath(path);
    std::string bytes;
    if (!ReadBinaryFileBytes(path.Text(), bytes))
        return 0;

    std::vector<std::vector<float>> blocks;
    uint32_t problem = 0;
    bool countDiffers = false;
    const int16_t form = ReadStlBlocks(bytes, blocks, &problem, &countDiffers);
    // The blocks hold their own floats, so nothing below needs the file's bytes.
    bytes = std::string();
    ShowPrompt(4, 0, StringRef(form == 2 ? StringNo(3726) : StringNo(3725)).GetString());
    if (form == 0) {
        WarnStlFile(file, problem);
        EndProgress(1);
        ShowPrompt(5, 0, String());
        return 0;
    }
    // Only a notice: the import goes on with the records that the size gave.
    if (countDiffers)
        ShowMessageBox(1, StringRef(3729).GetString(), StringRef(3727).GetString());

    // Every mesh is made before the first enters the drawing, so that a failure leaves it as it was.
    std::vector<MeshEntity*> meshes;
    // Tells the two null results of MakeStlMesh apart: a block without a usable triangle is
    // skipped, while a failure stops the loop.
    bool failed = false;
    for (const std::vector<float>& block : blocks) {
        MeshEntity* mesh = MakeStlMesh(block, factor, failed);
        if (failed)
            break;
        if (mesh)
            meshes.push_back(mesh);
    }
    EndProgress(1);
    ShowPrompt(5, 0, String());
    // The meshes are still owned here through plain pointers, so those already made have to be
    // deleted before leaving.
    if (failed || meshes.empty()) {
        DeleteMeshes(meshes);
        WarnStlFile(file, failed ? StringNo(848) : StringNo(851));
        return 0;
    }
    AddMeshesToDrawing(meshes);
    return 1;
}

// --- the writers ---

namespace {

// The triangles the writers give of a candidate: each face record's (0, 1, 2) and, for a quad, (2, 3,
// 0), without those whose corners coincide or lie on a line; the facet normal faces the mean of the
// corner normals. Points in inches.
template <typename Visit>
void ForEachStlTriangle(DrawingEntity* entity, Visit visit) {
    // Each record is ten numbers long: 0 to 3 are point indices, with -1 in place 3 for a
    // triangle, and 4 to 7 are the normal indices of the same corners.
    int32_t* facets = nullptr;
    int32_t pointCount = 0, facetCount = 0, normalCount = 0;
    Vec3f* points = nullptr;
    Vec3f* normals = nullptr;
    GetEntityFacets(entity, &facets, &pointCount, &facetCount, &normalCount, &points, &normals, 2);
    if (!facets || !points)
        return;
    // An index outside the point array gives false, and the triangle that uses it is left out.
    auto pointAt = [&](int32_t index, Vec3& out) {
        if (index < 0 || index >= pointCount)
            return false;
        out = Widened(points[index]);
        return true;
    };
    // A corner without a normal adds zero to the sum, so the other corners decide the direction.
    auto normalAt = [&](int32_t index) {
        return normals && index >= 0 && index < normalCount ? Widened(normals[index]) : Vec3{0, 0, 0};
    };
    auto triangle = [&](const int32_t* record, int a, int b, int c) {
        Vec3 p[3];
        if (!pointAt(record[a], p[0]) || !pointAt(record[b], p[1]) || !pointAt(record[c], p[2]))
            return;
        // Tested before the normal is computed, because such corners give a cross product of or
        // near zero length, which has no direction.
        if (PointDistance(p[0], p[1]) < 1e-6 || PointDistance(p[1], p[2]) < 1e-6 ||
            PointDistance(p[0], p[2]) < 1e-6 || ArePointsCollinear(p[0], p[1], p[2]))
            return;
        // For corners (0,0,0), (1,0,0) and (0,1,0) this gives (0,0,-1). Corner normals of (0,0,1)
        // make the dot product -1, and the normal is turned to (0,0,1).
        Vec3 normal = UnitVector(Cross(p[1] - p[2], p[0] - p[2]));
        const Vec3 mean =
            UnitVector(normalAt(record[4 + a]) + normalAt(record[4 + b]) + normalAt(record[4 + c]));
        if (Dot(normal, mean) < 0)
            normal = -1.0 * normal;
        visit(normal, p);
    };
    for (int32_t f = 0; f < facetCount; ++f) {
        const int32_t* record = facets + size_t(f) * 10;
        triangle(record, 0, 1, 2);
        // The quad is cut along the diagonal from corner 0 to corner 2: points 5, 6, 7, 8 give the
        // triangles 5, 6, 7 and 7, 8, 5.
        if (record[3] != -1)
            triangle(record, 2, 3, 0);
    }
}

// Applied to corners only; normals are directions and are written without conversion.
Vec3 StlOutputPoint(const Vec3& inches) {
    Vec3 out;
    PointInchesToUnit(out, inches, -1);
    return out;
}

// The candidates, or the warning that there are none; false when there is nothing to write or the user
// cancelled the Mesh Parameters question.
bool PrepareStlExport(int16_t scope, MeshExportCandidates& candidates) {
    candidates = CollectMeshExportCandidates(scope);
    if (candidates.entities.empty()) {
        ShowMessageBox(1, StringRef(scope == 3 ? StringNo(836) : StringNo(837)).GetString(),
                       StringRef(838).GetString());
        return false;
    }
    return RunMeshExportDialog(candidates, scope);
}

// Lowest byte first, the order StlUInt32At reads: 513 is written as 01 02 00 00.
void WriteStlUInt32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Narrows to float first and then writes that float's bits, four bytes for each value.
void WriteStlFloat(std::string& out, double value) {
    const float f = static_cast<float>(value);
    uint32_t word;
    std::memcpy(&word, &f, sizeof word);
    WriteStlUInt32(out, word);
}

// Both writers end here with the complete file in memory; CommitExportFile alone decides whether
// the export counts as done.
int16_t FinishStlExport(const DrawingFileName& file, const std::string& bytes) {
    ShowPrompt(4, 0, StringRef(841).GetString());
    EndProgress(1);
    return CommitExportFile(file, bytes) ? 1 : 0;
}

} // namespace

int16_t ExportStlAscii(const DrawingFileName& file, int16_t scope) {
    MeshExportCandidates candidates;
    if (!PrepareStlExport(scope, candidates))
        return 0;
    // One step more than there are entities, since step 1 is shown before the loop: three entities
    // give a total of 4, and the loop shows 2, 3 and 4.
    const int32_t total = static_cast<int32_t>(candidates.entities.size()) + 1;
    ShowProgress(StringRef(839).GetString(), total, 1);
    ShowPrompt(4, 0, StringRef(840).GetString());
    std::string out;
    int32_t step = 1;
    for (DrawingEntity* entity : candidates.entities) {
        ShowProgress(StringRef(840).GetString(), total, ++step);
        String name;
        entity->GetName(name);
        std::string solid = Utf8OfText(name);
        // An entity without a name is called "ascii". A name with blanks is no trouble for the
        // reader above, which skips the rest of that line.
        out += "solid " + (solid.empty() ? std::string("ascii") : solid) + "\r\n";
        // The visitor runs once for each triangle kept; an entity that gives none still gets its
        // "solid" and "endsolid" lines.
        ForEachStlTriangle(entity, [&out](const Vec3& normal, const Vec3* p) {
            AppendFormatted(out, " facet normal %9.6f %9.6f %9.6f\r\n", normal.x, normal.y, normal.z);
            out += "  outer loop\r\n";
            for (int v = 0; v < 3; ++v) {
                const Vec3 q = StlOutputPoint(p[v]);
                AppendFormatted(out, "   vertex  %9.6f %9.6f %9.6f\r\n", q.x, q.y, q.z);
            }
            out += "  endloop\r\n endfacet\r\n";
        });
        out += "endsolid\r\n";
    }
    return FinishStlExport(file, out);
}

int16_t ExportStlBinary(const DrawingFileName& file, int16_t scope) {
    MeshExportCandidates candidates;
    if (!PrepareStlExport(scope, candidates))
        return 0;
    const int32_t total = static_cast<int32_t>(candidates.entities.size()) + 1;
    ShowProgress(StringRef(839).GetString(), total, 1);
    std::string out = "Created by Morvelta";
    // Pads the text to exactly 80 bytes, which puts the count at bytes 80 to 83 and the first
    // record at 84.
    out.resize(80, ' ');
    WriteStlUInt32(out, 0); // the count, once the records are known
    ShowPrompt(4, 0, StringRef(840).GetString());
    uint32_t records = 0;
    int32_t step = 1;
    for (DrawingEntity* entity : candidates.entities) {
        ShowProgress(StringRef(840).GetString(), total, ++step);
        ForEachStlTriangle(entity, [&](const Vec3& normal, const Vec3* p) {
            WriteStlFloat(out, normal.x);
            WriteStlFloat(out, normal.y);
            WriteStlFloat(out, normal.z);
            for (int v = 0; v < 3; ++v) {
                const Vec3 q = StlOutputPoint(p[v]);
                WriteStlFloat(out, q.x);
                WriteStlFloat(out, q.y);
                WriteStlFloat(out, q.z);
            }
            // The two closing bytes of a record, which bring it to 50. Without them, each
            // following record would start at the wrong place.
            out += "  ";
            ++records;
        });
    }
    // Overwrites the four bytes kept for the count, lowest first. The number is known only now
    // because ForEachStlTriangle leaves triangles out and splits quads; ReadStlBlocks compares it
    // with the file's size.
    for (int i = 0; i < 4; ++i)
        out[80 + i] = static_cast<char>((records >> (8 * i)) & 0xFF);
    return FinishStlExport(file, out);
}
