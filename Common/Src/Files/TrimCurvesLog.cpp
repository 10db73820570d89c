// The trim-curve IGES file "trim.log": fixed-column IGES (80-column lines, the section letter in column
// 73 and the sequence number in 74-80) holding one rational B-spline surface (128), its trim curves (126,
// joined by 102 where a loop has several), one curve on the surface (142) per loop and the trimmed surface
// (144); then read back through the IGES import.
#include "Files/TrimCurvesLog.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "Curves/NurbDataClass.h"
#include "Files/CadTranslators.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Files/SystemFolders.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/ProfileChain.h"
#include "Solids/SurfaceEntity.h"
#include "Solids/SurfacePointGrid.h"

#include <algorithm>
#include <cstring>

namespace {

// Entity numbers in the file are directory line numbers, and entities name each other by them, so
// all directory entries go out first and the parameters follow. WriteTrimCurvesLog splits both
// curve lists into loops and hands them with the grid to a TrimWriter, which holds the running
// line numbers and the numbers given out. Each entity's parameter lines are then appended and its
// entry is patched in place, found by type and ordinal. The parameter pass must therefore visit
// the entities of a type in the order in which their entries were written. ReadTrimLogBack turns
// the closed file into a surface entity.
constexpr int kTrimLogFileType = 17;
constexpr int16_t kTemporaryFolder = -6;
constexpr size_t kParameterColumns = 62;
// Tokens fill at most 62 columns, but the line is padded to 64 so that the eight-digit entry
// number ends in column 72 and the section letter falls in column 73.
constexpr size_t kParameterPadding = 64;

// The directory lines of each entity type, columns 1-72; the parameter pointer (columns 9-16 of the
// first line) and the parameter line count (25-32 of the second) are patched once the entity is written.
struct DirectoryLines {
    // The text by which PatchIgesDirectoryEntry finds the entry again. The lines start with five
    // blanks, so "   128" is met at offset 2 and "    102", with one blank more, at offset 1.
    // Changing the blanks in either place can move the match out of the accepted 1 to 7.
    const char* pattern;
    const char* first;
    const char* second;
};

const DirectoryLines kSurfaceEntry{
    "   128", "     128       1       0       1       0       0       0       000000001",
    "     128       0       4xxxxxxxx       0                               0"};
const DirectoryLines kSplineEntry{"   126",
                                  "     126       1       0       1       0       0       0       000000001",
                                  "     126       0       4xxxxxxxx       0                               0"};
const DirectoryLines kCompositeEntry{
    "    102", "     102       0       0       0       0       0       0       000000001",
    "     102       0       0xxxxxxxx       0                               0"};
const DirectoryLines kCurveOnSurfaceEntry{
    "    142", "     142       0       0       0       0       0       0       000000001",
    "     142       0       0xxxxxxxx       0                               0"};
const DirectoryLines kTrimmedSurfaceEntry{
    "    144", "     144       1       0       1       0       0       0       000000001",
    "     144       0       4xxxxxxxx       0                               0"};

// The global section's own texts; each count before "H" is the length of the text after it.
const char* const kGlobalLine1 = "1H,,1H;,22HMorvelta              ,7HUnknown,4HACIS,17H*IGES writer V5.2,";
// This one is already a full 80-column line, with G in column 73 and sequence number 2 at its end,
// so it is printed as it stands while its neighbours are padded and numbered by the format.
const char* const kGlobalLine2 =
    "32,308,15,308,15,7HUnknown,1.,1,4HINCH,1,1.,15H20010605.132048,0.002,   G      2";
const char* const kGlobalLine3 = "2886.7513459481,9HAnna Berg,8HMorvelta,10,0,15H20010605.132048;";

using Loop = std::vector<DrawingEntity*>;

std::string Formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string IntegerToken(long value) {
    return std::to_string(value) + ",";
}

// The three coordinates form one token, so a point is never split over two lines. Three full-width
// reals take 3 * 16 = 48 columns, which leaves no room for a second such point within 62.
std::string PointToken(const Vec3& point) {
    return FormatIgesReal(point.x) + FormatIgesReal(point.y) + FormatIgesReal(point.z);
}

// What one call writes: the sequence numbers and the directory numbers of the entities written so far.
struct TrimWriter {
    std::FILE* file = nullptr;
    // Both sequences hold the next number to give out, not the last one used; the closing line of
    // the file therefore subtracts one from each.
    int32_t directorySequence = 1;
    int32_t parameterSequence = 1;
    // These have the same shape as the loop lists, so numbers[k][i] is the directory number of
    // curve i of loop k.
    std::vector<std::vector<int32_t>> curveNumbersA, curveNumbersB; // per loop, per curve
    // One reference per loop: its composite when it has several curves, or its only curve.
    std::vector<int32_t> loopReferencesA, loopReferencesB, curveOnSurfaceReferences;
    // Ordinals within a type, counted from 1 over both loop lists together, which is what the
    // patching needs to pick the right entry.
    int32_t splinesWritten = 0, compositesWritten = 0;
    bool complete = true; // false once an entity could not give its data

    // One entry of two lines; its directory number.
    int32_t WriteEntry(const DirectoryLines& lines) {
        // An entry is known by the number of its first line. As each one takes two lines, the
        // numbers are odd: the first three entries are 1, 3 and 5.
        const int32_t number = directorySequence;
        std::fprintf(file, "%-72sD%7d\n", lines.first, directorySequence++);
        std::fprintf(file, "%-72sD%7d\n", lines.second, directorySequence++);
        return number;
    }

    void WriteLoopEntries(const std::vector<Loop>& loops, std::vector<std::vector<int32_t>>& numbers,
                          std::vector<int32_t>& references, bool curvesOnSurface) {
        for (const Loop& loop : loops) {
            numbers.emplace_back();
            for (size_t i = 0; i < loop.size(); ++i)
                numbers.back().push_back(WriteEntry(kSplineEntry));
            // front() needs a loop with at least one curve; SplitIntoLoops drops empty chains, so
            // that holds here. A loop of four curves whose first entry is 3 gets curves 3, 5, 7
            // and 9 and composite 11, while a loop of one curve is referred to directly.
            references.push_back(loop.size() >= 2 ? WriteEntry(kCompositeEntry) : numbers.back().front());
            if (curvesOnSurface)
                curveOnSurfaceReferences.push_back(WriteEntry(kCurveOnSurfaceEntry));
        }
    }

    // The entity's parameter lines, then its directory entry patched with where they are.
    void WriteEntity(const DirectoryLines& lines, int32_t n, int32_t entry,
                     const std::vector<std::string>& tokens) {
        // The first line number must be taken before writing, since WriteIgesParameterLines
        // advances the sequence.
        const int32_t first = parameterSequence;
        const int32_t count = WriteIgesParameterLines(file, tokens, entry, &parameterSequence);
        PatchIgesDirectoryEntry(file, lines.pattern, n, first, count);
    }

    void WriteSurface(const SurfacePointGrid* grid) {
        // An unusable grid writes no parameters and leaves its directory entry unpatched. Clearing
        // `complete` makes the whole call fail, so such a file is not read back.
        if (!grid || grid->countU <= 0 || grid->countV <= 0 || !grid->knotsU || !grid->knotsV ||
            !grid->controlPoints || grid->knotCountU < 2 || grid->knotCountV < 2) {
            complete = false;
            return;
        }
        const int32_t nu = grid->countU, nv = grid->countV, total = nu * nv;
        // IGES wants the highest index of the control points, not their count, hence the minus
        // one. The flag after the two forms is 0 for a rational surface and 1 for a polynomial
        // one; one rational direction is enough to make it rational.
        std::vector<std::string> tokens{"128,",
                                        IntegerToken(nu - 1),
                                        IntegerToken(nv - 1),
                                        IntegerToken(grid->degreeU),
                                        IntegerToken(grid->degreeV),
                                        IntegerToken(grid->formU),
                                        IntegerToken(grid->formV),
                                        IntegerToken(grid->rationalU || grid->rationalV ? 0 : 1),
                                        IntegerToken(grid->poleU),
                                        IntegerToken(grid->poleV)};
        for (int32_t i = 0; i < grid->knotCountU; ++i)
            tokens.push_back(FormatIgesReal(grid->knotsU[i]));
        for (int32_t i = 0; i < grid->knotCountV; ++i)
            tokens.push_back(FormatIgesReal(grid->knotsV[i]));
        // The grid runs v fastest, the file u fastest.
        std::vector<std::string> weights(total), points(total);
        for (int32_t k = 0; k < total; ++k) {
            // k / nv is the u index and k % nv the v index. With nu = 3 and nv = 2, the grid
            // positions 0, 1, 2, 3, 4, 5 go to 0, 3, 1, 4, 2, 5, so all u values of the first v
            // row come first.
            const int32_t at = k / nv + nu * (k % nv);
            // A grid without weights still needs one for each control point, and 1 leaves the
            // shape unchanged.
            weights[at] = FormatIgesReal(grid->weights ? grid->weights[k] : 1.0);
            points[at] = PointToken(grid->controlPoints[k]);
        }
        tokens.insert(tokens.end(), weights.begin(), weights.end());
        tokens.insert(tokens.end(), points.begin(), points.end());
        // The parameter range closes the record: the first and last knot in u, then in v. The last
        // value ends in a semicolon, the record delimiter, so it can't go through FormatIgesReal,
        // which ends its texts in a comma.
        tokens.push_back(FormatIgesReal(grid->knotsU[0]));
        tokens.push_back(FormatIgesReal(grid->knotsU[grid->knotCountU - 1]));
        tokens.push_back(FormatIgesReal(grid->knotsV[0]));
        tokens.push_back(Formatted("%15.8f;", grid->knotsV[grid->knotCountV - 1]));
        // The surface is the first entry written, so its directory number is 1; the boundary and
        // trimmed surface records rely on the same number.
        WriteEntity(kSurfaceEntry, 1, 1, tokens);
    }

    void WriteSpline(DrawingEntity* curve, int32_t entry) {
        // Counted before the curve is checked, because its directory entry exists either way. If a
        // failing curve were not counted, each later curve would patch the entry of the one before
        // it.
        ++splinesWritten;
        NurbDataClass data;
        if (!curve || AcisEdgeToNurbData(curve, &data, 1) != 1 || data.controlPointCount <= 0 ||
            data.knotCount < 2 || !data.controlPoints || !data.knots) {
            complete = false;
            return;
        }
        // The highest control point index and the degree, then four flags. The curve is declared
        // neither planar nor closed nor periodic; the third flag is 0 for a rational curve and 1
        // for a polynomial one.
        std::vector<std::string> tokens{"126,",
                                        IntegerToken(data.controlPointCount - 1),
                                        IntegerToken(data.degree),
                                        "0,",
                                        "0,",
                                        IntegerToken(data.rational ? 0 : 1),
                                        "0,"};
        for (int i = 0; i < data.knotCount; ++i)
            tokens.push_back(FormatIgesReal(data.knots[i]));
        for (int i = 0; i < data.controlPointCount; ++i)
            tokens.push_back(FormatIgesReal(data.weights ? data.weights[i] : 1.0));
        for (int i = 0; i < data.controlPointCount; ++i)
            tokens.push_back(PointToken(data.controlPoints[i]));
        tokens.push_back(FormatIgesReal(data.knots[0]));
        tokens.push_back(Formatted("%15.8f;", data.knots[data.knotCount - 1]));
        WriteEntity(kSplineEntry, splinesWritten, entry, tokens);
    }

    void WriteLoops(const std::vector<Loop>& loops, const std::vector<std::vector<int32_t>>& numbers,
                    const std::vector<int32_t>& references) {
        for (size_t k = 0; k < loops.size(); ++k) {
            for (size_t i = 0; i < loops[k].size(); ++i)
                WriteSpline(loops[k][i], numbers[k][i]);
            // A single curve has no composite entry and must not advance the composite count.
            if (loops[k].size() < 2)
                continue;
            std::vector<std::string> tokens{"102,", IntegerToken(long(loops[k].size()))};
            // The last reference ends the record with a semicolon, the others are followed by a
            // comma.
            for (size_t i = 0; i < numbers[k].size(); ++i)
                tokens.push_back(std::to_string(numbers[k][i]) + (i + 1 < numbers[k].size() ? "," : ";"));
            WriteEntity(kCompositeEntry, ++compositesWritten, references[k], tokens);
        }
    }

    void WriteCurvesOnSurface(size_t loops, int16_t preference) {
        for (size_t k = 0; k < loops; ++k) {
            // 0 is the null pointer of IGES: without model-space loops the boundary has only its
            // curve in parameter space.
            const int32_t model = k < loopReferencesB.size() ? loopReferencesB[k] : 0;
            // The second "1," is the directory number of the surface. The loop in parameter space
            // comes before the one in model space, and the closing value names the preferred one:
            // 1 the former, 2 the latter.
            const std::vector<std::string> tokens{"142,",
                                                  "1,",
                                                  "1,",
                                                  IntegerToken(loopReferencesA[k]),
                                                  IntegerToken(model),
                                                  preference ? "1;" : "2;"};
            WriteEntity(kCurveOnSurfaceEntry, int32_t(k + 1), curveOnSurfaceReferences[k], tokens);
        }
    }

    void WriteTrimmedSurface(int32_t entry) {
        // The first 1 is the surface's entry, and the second says that an outer boundary is given
        // instead of the surface's natural edge. The count covers the inner boundaries only: three
        // loops give 2, followed by three references with the outer one first.
        std::vector<std::string> tokens{"144,", "1,", "1,",
                                        IntegerToken(long(curveOnSurfaceReferences.size()) - 1)};
        for (size_t i = 0; i < curveOnSurfaceReferences.size(); ++i)
            tokens.push_back(std::to_string(curveOnSurfaceReferences[i]) +
                             (i + 1 < curveOnSurfaceReferences.size() ? "," : ";"));
        WriteEntity(kTrimmedSurfaceEntry, 1, entry, tokens);
    }
};

// Writes the whole file and closes it; false when an entity could not give its data.
bool WriteIgesTrimmedSurface(std::FILE* file, const std::vector<Loop>& a, const std::vector<Loop>& b,
                             const SurfacePointGrid* grid, int16_t preference) {
    TrimWriter writer;
    writer.file = file;
    std::fprintf(file, "%-72sS%7d\n", "trim data in IGES format", 1);
    std::fprintf(file, "%-72sG%7d\n", kGlobalLine1, 1);
    std::fprintf(file, "%s\n", kGlobalLine2);
    std::fprintf(file, "%-72sG%7d\n", kGlobalLine3, 3);

    // The order of these entries fixes the directory numbers and the ordinals: surface, loops in
    // parameter space, loops in model space, trimmed surface. The surface must stay first, as its
    // number 1 is written out as a constant elsewhere.
    writer.WriteEntry(kSurfaceEntry);
    // Without model-space loops each boundary still needs its curve on the surface, after its own loop.
    writer.WriteLoopEntries(a, writer.curveNumbersA, writer.loopReferencesA, b.empty());
    writer.WriteLoopEntries(b, writer.curveNumbersB, writer.loopReferencesB, true);
    const int32_t trimmedEntry = a.empty() ? 0 : writer.WriteEntry(kTrimmedSurfaceEntry);

    writer.WriteSurface(grid);
    // The k-th loop of one list is paired with the k-th of the other, so the counts have to agree
    // unless there are no model-space loops.
    if (!a.empty() && (b.empty() || b.size() == a.size())) {
        writer.WriteLoops(a, writer.curveNumbersA, writer.loopReferencesA);
        writer.WriteLoops(b, writer.curveNumbersB, writer.loopReferencesB);
        writer.WriteCurvesOnSurface(a.size(), preference);
        writer.WriteTrimmedSurface(trimmedEntry);
    }
    // The closing line counts the lines of each section. Four fields of eight columns and forty
    // blanks make 72, which puts the T in column 73.
    std::fprintf(file, "S%7dG%7dD%7dP%7d%40sT%7d\n", 1, 3, writer.directorySequence - 1,
                 writer.parameterSequence - 1, "", 1);
    // Flushing before the close brings out errors of buffered writes, such as a full disk, while
    // the stream can still be asked for them.
    const bool written = std::fflush(file) == 0 && !std::ferror(file);
    // The stream is closed here on success and on failure, so the caller must not use it
    // afterwards.
    CloseDrawingFile(file, kTrimLogFileType);
    return written && writer.complete;
}

std::vector<Loop> SplitIntoLoops(const DynArray* curves) {
    std::vector<Loop> loops;
    if (!curves || curves->GetCount() == 0)
        return loops;
    DynArray chains;
    int16_t count = 0;
    SplitIntoChains(curves, 0, &chains, &count, 1);
    for (int k = 0; k < chains.GetCount(); ++k) {
        auto* chain = static_cast<DynArray*>(chains.At(k));
        // Empty chains are left out, as the writer takes the first curve of a loop without asking
        // whether there is one.
        if (k < count && chain && chain->GetCount() > 0) {
            loops.emplace_back();
            for (int i = 0; i < chain->GetCount(); ++i)
                loops.back().push_back(EntityAt(chain, i));
        }
        // The chain arrays are freed here, also those that gave no loop. The loops keep only
        // pointers to the curves, so the entities must outlive them.
        delete chain;
    }
    return loops;
}

} // namespace

std::string FormatIgesReal(double value) {
    if (value == 1.0)
        return "1.0,";
    if (value == 0.0)
        return "0.0,";
    return Formatted("%15.8f,", value);
}

int32_t WriteIgesParameterLines(std::FILE* file, const std::vector<std::string>& tokens, int32_t entry,
                                int32_t* pSequence) {
    int32_t lines = 0;
    std::string line;
    auto finish = [&]() {
        // max() keeps a line that is already longer than 64 columns whole; resize() alone would
        // cut it.
        line.resize(std::max(line.size(), kParameterPadding), ' ');
        std::fprintf(file, "%s%8dP%7d\n", line.c_str(), entry, (*pSequence)++);
        line.clear();
        ++lines;
    };
    for (const std::string& token : tokens) {
        // The test on an empty line lets an overlong token have a line to itself without a blank
        // one before it. Full-width reals take 16 columns, so three fit in 48 and a fourth, making
        // 64, starts the next line.
        if (!line.empty() && token.size() + line.size() > kParameterColumns)
            finish();
        line += token;
    }
    // The last line is still pending here. This also means that an empty token list gives one
    // blank line.
    finish();
    return lines;
}

bool PatchIgesDirectoryEntry(std::FILE* file, const char* pattern, int32_t n, long firstLine,
                             long lineCount) {
    // The caller goes on appending after the patch, so the position has to be put back, also when
    // no entry was found.
    const long remembered = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    char text[256];
    int32_t seen = 0;
    bool patched = false;
    for (long start = std::ftell(file); std::fgets(text, sizeof text, file); start = std::ftell(file)) {
        const char* found = std::strstr(text, pattern);
        // The offset limit rejects matches further into a line, such as the same digits in the
        // entry number of a parameter line.
        if (!found || found - text < 1 || found - text > 7)
            continue;
        const long second = std::ftell(file);
        // The second line of an entry starts with the same type number. Reading it here keeps it
        // from being counted as another entry.
        if (!std::fgets(text, sizeof text, file))
            break;
        if (++seen < n)
            continue;
        char field[16];
        // Each field is exactly eight characters and overwrites eight, so no line changes its
        // length. The seek before each write is also what C requires when a stream changes from
        // reading to writing.
        std::snprintf(field, sizeof field, "%8ld", firstLine);
        std::fseek(file, start + 8, SEEK_SET);
        std::fwrite(field, 1, 8, file);
        std::snprintf(field, sizeof field, "%8ld", lineCount);
        std::fseek(file, second + 24, SEEK_SET);
        std::fwrite(field, 1, 8, file);
        patched = true;
        break;
    }
    std::fseek(file, remembered, SEEK_SET);
    return patched;
}

int16_t WriteTrimCurvesLog(const SurfacePointGrid* grid, const DynArray* parameterCurves,
                           const DynArray* modelCurves, SurfaceEntity** out, int16_t preference) {
    // Cleared first, so that each early return leaves the caller with null instead of an old
    // pointer.
    if (out)
        *out = nullptr;
    String path;
    if (!GetFolderFilePath(kTemporaryFolder, u"trim.log", &path))
        return 0;
    std::FILE* file = OpenDrawingFile(kTrimLogFileType, kFileModeWrite, path.Text(), nullptr);
    if (!file)
        return 0;
    const std::vector<Loop> a = SplitIntoLoops(parameterCurves);
    const std::vector<Loop> b = SplitIntoLoops(modelCurves);
    if (!WriteIgesTrimmedSurface(file, a, b, grid, preference))
        return 0;
    if (!out)
        return 1;
    int16_t failed = 1;
    *out = ReadTrimLogBack(DrawingFileName::FromPath(path.Text()), &failed);
    return *out ? 1 : 0;
}

SurfaceEntity* ReadTrimLogBack(const DrawingFileName& file, int16_t* failed) {
    DynArray entities;
    SurfaceEntity* surface = nullptr;
    if (ReadIgesEntities(file, &entities)) {
        for (int i = 0; i < entities.GetCount(); ++i) {
            DrawingEntity* entity = EntityAt(&entities, i);
            // Entities that come before the first surface are deleted as well as those after it,
            // further surfaces included; only the one returned survives the loop.
            if (!surface && entity && entity->Kind() == kSurfaceKind)
                surface = static_cast<SurfaceEntity*>(entity);
            else if (entity)
                entity->DeleteThis(1);
        }
    }
    if (failed)
        *failed = surface ? 0 : 1;
    return surface;
}
