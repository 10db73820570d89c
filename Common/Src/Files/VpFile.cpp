// The faceted VP file: its reader into one mesh with point entities for its marks and points, and its
// writer of the drawing's first mesh, solid or surface with the zip archive beside the file.
#include "Files/VpFile.h"

#include "Curves/PointEntity.h"
#include "Files/DrawingFileName.h"
#include "Files/ExchangeTexts.h"
#include "Files/FileTypes.h"
#include "Files/MeshExportStep.h"
#include "Files/MeshTranslators.h"
#include "Files/ZipArchive.h"
#include "Foundation/Geometry.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextLines.h"
#include "Foundation/Units.h"
#include "Foundation/Utf8Text.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Solids/FaceList.h"
#include "Solids/MeshEntity.h"
#include "Tools/LandmarkSet.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Longest line buffer handed to the line reader. The three limits below it are exclusive: a vertex
// or polygon count of 100000000 makes the file damaged, while 1000 marks or 100 points make the
// reader pass that section by.
constexpr int kVpLineSize = 512;
constexpr long kVpMaxListCount = 100000000;
constexpr long kVpMaxMarks = 1000;
constexpr long kVpMaxPoints = 100;
constexpr int kVpNameChars = 4;
// The largest length a mesh point, a float, holds with room to spare.
constexpr double kVpMostLength = 3.0e38;

// The formatted text and the CR LF that ends every line of the file.
template <typename... Args>
void AppendVpLine(std::string& out, const char* format, Args... args) {
    // The arguments go to the formatter with their types unchanged, so each must match its
    // conversion exactly: a count under "%ld" has to be a long, which is why callers cast.
    AppendFormatted(out, format, args...);
    out += "\r\n";
}

// A text of the file as the export wrote it, in UTF-8; bytes that are no UTF-8 are taken one a character.
String VpText(const char* bytes) {
    String out;
    try {
        out.FromUtf8(bytes);
    } catch (...) {
        out.AssignNarrow(bytes);
    }
    return out;
}

// The count of a section's key line ("%*s %ld"); false when the line gives none.
bool VpSectionCount(const char* line, long& count) {
    // The skipped word is not counted in the result of sscanf, hence the test against 1. "
    // Vertices: 8" gives 8; "Vertices:8" fails, because the skipped word swallows the number too.
    return std::sscanf(line, "%*s %ld", &count) == 1;
}

// A mark or point entry: its vertex and its name, cut to its first four characters.
bool VpNamedEntry(const char* line, VpNamedVertex& entry) {
    long vertex = 0;
    int end = 0;
    // The "%n" stores where the name starts and is not counted in the result either. For "12 Sc10"
    // it gives 3; for "12" alone it lands on the terminating zero, and the entry is refused for
    // having no name.
    if (std::sscanf(line, "%ld %n", &vertex, &end) != 1 || line[end] == 0)
        return false;
    const char* name = line + end;
    size_t length = 0;
    while (name[length] && name[length] != ' ' && name[length] != '\t')
        ++length;
    // Where long is wider than 32 bits, a plain cast could wrap a huge number into a valid index.
    // The -1 survives until VpWithinVertices refuses it, so the file is reported as having a
    // vertex outside the list.
    if (vertex < INT32_MIN || vertex > INT32_MAX)
        vertex = -1; // outside every vertex list
    entry.vertex = static_cast<int32_t>(vertex);
    entry.name = VpText(std::string(name, length).c_str());
    // The cut comes after decoding, so it counts characters of the text and not UTF-8 bytes, which
    // could split a sequence.
    entry.name.Truncate(kVpNameChars);
    return true;
}

// The entry lines of a marks or points section; false (the list discarded) when one is no entry or the
// file ends first.
bool ReadVpNamedList(std::FILE* file, long count, std::vector<VpNamedVertex>& list) {
    char line[kVpLineSize];
    list.clear();
    for (long i = 0; i < count; ++i) {
        VpNamedVertex entry;
        if (!ReadNarrowLine(file, line, kVpLineSize) || !VpNamedEntry(line, entry)) {
            list.clear();
            return false;
        }
        list.push_back(entry);
    }
    return true;
}

// Run once the whole file has been read, since a vertex section may follow the lists that refer to
// it. The sign is tested before the conversion to size_t, which would turn a negative index into a
// huge one.
bool VpWithinVertices(const std::vector<VpNamedVertex>& list, size_t vertexCount) {
    for (const VpNamedVertex& entry : list)
        if (entry.vertex < 0 || size_t(entry.vertex) >= vertexCount)
            return false;
    return true;
}

// The point entities that name a landmark (the marks) and those named "Sc1" to "Sc12" (the points), in
// drawing order.
void CollectVpNamedPoints(std::vector<DrawingEntity*>& marks, std::vector<DrawingEntity*>& points) {
    if (!gDrawing)
        return;
    std::unique_ptr<LandmarkSet> landmarks;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        // WriteVpObject later reads the first point and the name of each collected entity without
        // checking them, so entities lacking either must be dropped here.
        if (!entity->IsPickable(false) || entity->Kind() != kPointKind || entity->attributes.subtype != 0 ||
            entity->pointCount < 1 || !entity->name || entity->name->IsEmpty())
            continue;
        if (!landmarks)
            landmarks = std::make_unique<LandmarkSet>();
        const String& name = *entity->name;
        // Landmarks are tried before the "Sc" names, so an entity goes into one list at most and
        // its vertex is written once.
        if (landmarks->FindByCode(name.Text())) {
            marks.push_back(entity);
            continue;
        }
        // The whole name is compared, so "Sc13" or "Sc01" matches nothing and that point is left
        // out of the file.
        for (int k = 1; k <= 12; ++k) {
            String scan;
            scan.Format(u"Sc%d", k);
            if (name == scan) {
                points.push_back(entity);
                break;
            }
        }
    }
}

// The drawing holds inches while the file holds lengths in the drawing's unit, with four decimals.
// No unit is written, so ImportVpFile reads the numbers in whatever unit the drawing has then.
void AppendVpVertex(std::string& out, const Vec3& inches) {
    Vec3 p;
    PointInchesToUnit(p, inches, kUnitDrawing);
    AppendVpLine(out, "%8.4f %8.4f %8.4f", p.x, p.y, p.z);
}

// The base is the index of the list's first vertex among all vertices of the file. Entries are
// numbered by their place in the list, so the vertices must have been written in the same order.
// An empty list writes no section, not even a zero count.
void AppendVpNamedSection(std::string& out, const char* key, const std::vector<DrawingEntity*>& list,
                          long base) {
    if (list.empty())
        return;
    AppendVpLine(out, "      %s: %ld", key, static_cast<long>(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        AppendVpLine(out, "%ld %s", base + long(i), Utf8OfText(*list[i]->name, 15).c_str());
    out += "\r\n";
}

// Tells the user why the file was not imported.
void ReportVpRefused(const DrawingFileName& file, uint32_t message) {
    String text;
    text.Format(u"%s %s", file.name, StringRef(message).GetString());
    ShowMessageBox(1, text, StringRef(813).GetString());
}

} // namespace

// Reads forward from the current position up to the first "ObjectEnd:" and leaves the stream
// there, so the caller has to rewind before and after. "QPolygons:" contains "Polygons:" and must
// be ruled out, or a file with that list alone would pass.
bool CheckVpFile(std::FILE* file) {
    if (!file)
        return false;
    char line[kVpLineSize];
    bool vertices = false, polygons = false;
    while (ReadNarrowLine(file, line, kVpLineSize)) {
        if (std::strstr(line, "ObjectEnd:"))
            return vertices && polygons;
        if (std::strstr(line, "Vertices:"))
            vertices = true;
        else if (std::strstr(line, "Polygons:") && !std::strstr(line, "QPolygons:"))
            polygons = true;
    }
    return false;
}

// Goes through the file twice: a quick look for the needed keys decides NotVp, then the real read
// tells damage from an index outside the vertices. The size serves the progress meter alone. The
// object may be partly filled when the result is not Read.
VpRead ReadVpObject(std::FILE* file, long fileSize, VpObject& object) {
    if (!file || std::fseek(file, 0, SEEK_SET) != 0 || !CheckVpFile(file) ||
        std::fseek(file, 0, SEEK_SET) != 0)
        return VpRead::NotVp;
    const String progress = StringRef(kVpImporting).GetString();
    const int32_t total = static_cast<int32_t>(std::min<long>(fileSize, INT32_MAX));
    bool sawVertices = false, sawPolygons = false, sawEnd = false, verticesKept = false, facesKept = false;
    char line[kVpLineSize];
    int shownPercent = -1;
    while (!sawEnd && ReadNarrowLine(file, line, kVpLineSize)) {
        // The meter moves by whole percents: a large file is not slowed by a repaint a line.
        const int32_t position = static_cast<int32_t>(std::min<long>(std::ftell(file), total));
        // The product is taken in 64 bits because a position above about 21 million times 100
        // overflows 32 bits. A size of zero counts as 100 percent, which avoids the division.
        const int percent = total > 0 ? static_cast<int>(int64_t(position) * 100 / total) : 100;
        if (percent != shownPercent) {
            shownPercent = percent;
            ShowProgress(progress, total, position);
        }
        long count = 0;
        // Keys are looked for anywhere in the line, so the name comes first: an object called
        // "Vertices:" is then not mistaken for a section. Header keys such as "MarksMoveable:" do
        // not contain "Marks:" and fall through every branch.
        if (const char* key = std::strstr(line, "ObjName:")) {
            const char* name = key + 8;
            while (*name == ' ')
                ++name;
            object.name = VpText(name);
        } else if (std::strstr(line, "Vertices:")) {
            if (!VpSectionCount(line, count) || count < 0 || count >= kVpMaxListCount)
                return VpRead::Damaged;
            sawVertices = true;
            // A repeated section replaces the earlier one, and this flag tells whether the latest
            // was read whole. An entry that cannot be parsed ends the list and clears it; the
            // remaining entries pass the outer loop as lines without a key, and the file is
            // refused at the end.
            verticesKept = true;
            object.vertices.clear();
            for (long i = 0; i < count; ++i) {
                if (!ReadNarrowLine(file, line, kVpLineSize))
                    return VpRead::Damaged;
                double x = 0, y = 0, z = 0;
                if (std::sscanf(line, "%lf %lf %lf", &x, &y, &z) != 3 || !std::isfinite(x) ||
                    !std::isfinite(y) || !std::isfinite(z)) {
                    object.vertices.clear();
                    verticesKept = false;
                    break;
                }
                // Coordinates lie flat, three to a vertex, so vertex 8 occupies elements 24 to 26.
                object.vertices.insert(object.vertices.end(), {x, y, z});
            }
        } else if (std::strstr(line, "Marks:")) {
            // The result is ignored on purpose: marks and points are extras, and a malformed list
            // is left empty without refusing the mesh. A list that parses but names a missing
            // vertex does refuse the file.
            if (VpSectionCount(line, count) && count >= 0 && count < kVpMaxMarks)
                ReadVpNamedList(file, count, object.marks);
        } else if (std::strstr(line, "Points:")) {
            if (VpSectionCount(line, count) && count >= 0 && count < kVpMaxPoints)
                ReadVpNamedList(file, count, object.points);
        } else if (std::strstr(line, "QPolygons:")) {
            // The same triangles as the "Polygons" list, which is the one read.
        } else if (std::strstr(line, "Polygons:")) {
            if (!VpSectionCount(line, count) || count < 0 || count >= kVpMaxListCount)
                return VpRead::Damaged;
            sawPolygons = true;
            facesKept = true;
            object.faces.clear();
            for (long i = 0; i < count; ++i) {
                if (!ReadNarrowLine(file, line, kVpLineSize))
                    return VpRead::Damaged;
                long a = 0, b = 0, c = 0;
                if (std::sscanf(line, "%ld %ld %ld", &a, &b, &c) != 3) {
                    object.faces.clear();
                    facesKept = false;
                    break;
                }
                // An index no vertex list can hold stays outside every list.
                auto index = [](long v) { return v < 0 || v > INT32_MAX ? -2 : static_cast<int32_t>(v); };
                object.faces.push_back(IndexedFace{index(a), index(b), index(c), -1});
            }
        } else if (std::strstr(line, "ObjectEnd:")) {
            sawEnd = true;
        }
    }
    // An object without a single triangle counts as damaged, even when its "Polygons:" line is
    // present with a count of 0.
    if (!sawVertices || !sawPolygons || !sawEnd || !verticesKept || !facesKept || object.faces.empty())
        return VpRead::Damaged;
    const size_t vertexCount = object.vertices.size() / 3;
    // ImportVpFile indexes the coordinates by these vertex numbers with no test of its own, so
    // Read may be returned only after all three checks.
    if (!FacesWithinVertices(object.faces, vertexCount) || !VpWithinVertices(object.marks, vertexCount) ||
        !VpWithinVertices(object.points, vertexCount))
        return VpRead::VertexOutside;
    return VpRead::Read;
}

// Lengths are compared first, so coincident corners do not reach the collinearity test. Corners at
// 0, 1 and 2 along one axis pass the distances but fail as collinear.
bool IsProperTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    return PointDistance(a, b) >= 1e-6 && PointDistance(b, c) >= 1e-6 && PointDistance(c, a) >= 1e-6 &&
           !ArePointsCollinear(a, b, c);
}

void WriteVpObject(std::string& out, DrawingEntity* entity) {
    String name;
    entity->GetName(name);
    std::string objectName = Utf8OfText(name, 63);
    if (objectName.empty())
        objectName = "ascii";
    int32_t* facets = nullptr;
    int32_t pointCount = 0, facetCount = 0, normalCount = 0;
    Vec3f* points = nullptr;
    Vec3f* normals = nullptr;
    GetEntityFacets(entity, &facets, &pointCount, &facetCount, &normalCount, &points, &normals, 2);
    // Without facets the counts are zeroed so that the loops below touch neither array; the
    // header, marks and points are still written.
    if (!facets || !points) {
        pointCount = 0;
        facetCount = 0;
    }
    std::vector<DrawingEntity*> marks, named;
    CollectVpNamedPoints(marks, named);

    out += "-----------------------------\r\n";
    out += "        Object: 0\r\n        ObjRev: 3\r\n";
    AppendVpLine(out, "       ObjName: %s", objectName.c_str());
    out += "      Moveable: 1\r\n MarksMoveable: 0\r\nPointsMoveable: 0\r\n          OPal: 0\r\n"
           "          IPal: 1\r\n       RefType: 1\r\n        RefOff: 1\r\n     ChangeInc: 0.050\r\n"
           "       TopoInc: 0.082\r\n       ObjRect: 0\r\n VerticeOffset: 0\r\n VerticeFormat: 0\r\n"
           "   VerticeMask: 1\r\n";
    for (const char* key : {"Ref_p0", "Ref_p1", "Ref_p2"})
        AppendVpLine(out, "        %s: %ld", key, -1L);
    out += "\r\n";

    const long n = pointCount;
    // The vertex list is the mesh points, then the marks, then the points, and the bases passed
    // below depend on that order. With 8 mesh points and 2 marks, the count is 10 plus the points,
    // marks are numbered 8 and 9, and points start at 10.
    AppendVpLine(out, "      Vertices: %ld", n + long(marks.size()) + long(named.size()));
    for (int32_t i = 0; i < pointCount; ++i)
        AppendVpVertex(out, Widened(points[i]));
    for (DrawingEntity* mark : marks)
        AppendVpVertex(out, mark->points[0]);
    for (DrawingEntity* point : named)
        AppendVpVertex(out, point->points[0]);
    out += "\r\n";
    AppendVpNamedSection(out, "Marks", marks, n);
    AppendVpNamedSection(out, "Points", named, n + long(marks.size()));

    // Triangles whose corners lie apart and off one line, split from quads as (0, 1, 2) and (2, 3, 0).
    std::string triangles;
    // The count line precedes its list, but the number is known only after improper triangles are
    // dropped, so the triangles are gathered in a text of their own first.
    long count = 0;
    auto add = [&](int32_t a, int32_t b, int32_t c) {
        if (a < 0 || b < 0 || c < 0 || a >= pointCount || b >= pointCount || c >= pointCount ||
            !IsProperTriangle(Widened(points[a]), Widened(points[b]), Widened(points[c])))
            return;
        AppendVpLine(triangles, "%ld %ld %ld", long(a), long(b), long(c));
        ++count;
    };
    for (int32_t f = 0; f < facetCount; ++f) {
        // A facet record is ten integers, of which the first four are corners, with -1 in the
        // fourth for a triangle. The quad 4, 5, 6, 7 becomes "4 5 6" and "6 7 4", which share a
        // diagonal and keep the turning direction.
        const int32_t* record = facets + size_t(f) * 10;
        add(record[0], record[1], record[2]);
        if (record[3] != -1)
            add(record[2], record[3], record[0]);
    }
    for (const char* key : {"QPolygons", "Polygons"}) {
        AppendVpLine(out, "     %s: %ld", key, count);
        out += triangles;
        out += "\r\n";
    }
    out += "     ObjectEnd: \r\n";
}

// The extension is matched in lower case at its last occurrence: "part.vp" gives "part.zip". A
// path without ".vp" gives an empty text, and ExportVpFile then makes no archive.
std::string VpArchivePath(const std::string& path) {
    const size_t at = path.rfind(".vp");
    if (at == std::string::npos)
        return std::string();
    return path.substr(0, at) + ".zip";
}

int16_t ImportVpFile(const DrawingFileName& file, int16_t) {
    String path;
    file.GetFullPath(path);
    std::FILE* stream = OpenDrawingFile(kTextDataFile, 20, path.Text(), nullptr);
    if (!stream) {
        ReportVpRefused(file, kVpDamaged);
        return 0;
    }
    // A failed seek leaves the size at 0, which affects the meter alone. The stream may stay at
    // its end, because ReadVpObject rewinds it.
    long size = 0;
    if (std::fseek(stream, 0, SEEK_END) == 0)
        size = std::ftell(stream);
    VpObject object;
    const VpRead read = ReadVpObject(stream, size, object);
    // The stream is closed and the meter ended before the result is looked at, so refused files
    // get the same clean-up as good ones.
    CloseDrawingFile(stream, kTextDataFile);
    EndProgress(1);
    ShowPrompt(5, 0, String());
    if (read != VpRead::Read) {
        ReportVpRefused(file, read == VpRead::VertexOutside ? kVpVertexOutside : kVpDamaged);
        return 0;
    }
    // The file's numbers are lengths in the drawing's unit, as the export writes them. The mesh keeps its
    // points as floats: a length that none can hold is damage, not a point at infinity.
    for (size_t i = 0; i + 2 < object.vertices.size(); i += 3) {
        Vec3 inches;
        PointUnitToInches(inches, Vec3{object.vertices[i], object.vertices[i + 1], object.vertices[i + 2]},
                          kUnitDrawing);
        for (double v : {inches.x, inches.y, inches.z})
            if (!(std::fabs(v) <= kVpMostLength)) {
                ReportVpRefused(file, kVpDamaged);
                return 0;
            }
        // Converted in place because both the mesh and the point entities below take their
        // positions from this array.
        object.vertices[i] = inches.x, object.vertices[i + 1] = inches.y, object.vertices[i + 2] = inches.z;
    }
    MeshEntity* mesh = MakeIndexedMesh(object.vertices, object.faces);
    if (!mesh || !gDrawing) {
        // The mesh has not been handed to a drawing yet, so it must be deleted here or it would
        // leak.
        if (mesh)
            mesh->DeleteThis(1);
        ReportVpRefused(file, kVpDamaged);
        return 0;
    }
    mesh->SetName(object.name);
    AddMeshesToDrawing({mesh});
    for (const std::vector<VpNamedVertex>* list : {&object.marks, &object.points})
        for (const VpNamedVertex& entry : *list) {
            const size_t v = 3 * size_t(entry.vertex);
            auto* point = new PointEntity(object.vertices[v], object.vertices[v + 1], object.vertices[v + 2]);
            point->SetName(entry.name);
            gDrawing->AddEntity(point);
        }
    if (gCurrentView)
        gCurrentView->ViewCommand(24);
    return 1;
}

int16_t ExportVpFile(const DrawingFileName& file, int16_t scope) {
    MeshExportCandidates candidates = CollectMeshExportCandidates(scope);
    if (candidates.entities.empty()) {
        ShowMessageBox(1, StringRef(scope == 3 ? StringNo(836) : StringNo(837)).GetString(),
                       StringRef(838).GetString());
        return 0;
    }
    // Only the first candidate is written: the settings are asked for it alone when it is a body.
    DrawingEntity* first = candidates.entities.front();
    // With a mesh in first place there is no body to ask settings for, even if bodies follow in
    // the list.
    candidates.lastBody = first->Kind() == kMeshKind ? nullptr : first;
    if (!RunMeshExportDialog(candidates, scope))
        return 0;
    const String writing = StringRef(kVpWriting).GetString();
    ShowProgress(writing, 2, 1);
    ShowPrompt(4, 0, writing);
    ShowProgress(writing, 2, 2);
    std::string out;
    WriteVpObject(out, first);
    // The whole text is built in memory before anything goes to disk. The meter and prompt are
    // finished before the outcome is tested, so a failed write does not leave them showing.
    const bool written = CommitExportFile(file, out);
    ShowPrompt(4, 0, StringRef(kVpWritten).GetString());
    EndProgress(1);
    if (!written) {
        ReportExportNotWritten(file);
        return 0;
    }
    const std::string path = NativePath(file.GetFullPathText().Text());
    const std::string archive = VpArchivePath(path);
    // The archive is made from the written file, so this must follow the commit. Its failure
    // brings a message but still returns 1, because the VP file itself is complete.
    if (!archive.empty() && !WriteSingleFileZip(archive, path, Utf8OfText(file.name))) {
        String text = StringRef(kVpZipNotWritten).GetString();
        text += u"\r\n\r\n";
        text += VpText(archive.c_str());
        ShowMessageBox(1, text, StringRef(3760).GetString());
    }
    return 1;
}
