// The mesh entity: its arrays and how they grow, the grid and smoothing builders, the record, undo,
// editing, drawing and picking.
#include "Solids/MeshEntity.h"

#include "Curves/CurveEntity.h"
#include "Dialogs/EdgePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Drafting/PolylineDrawing.h"
#include "Files/FileValues.h"
#include "Foundation/Geometry.h"
#include "Foundation/Memory.h"
#include "Foundation/SafeMath.h"
#include "Foundation/Transform.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/Picking.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Model/SnapManager.h"
#include "Platform/SysGL.h"
#include "Solids/FaceList.h"
#include "UserIo/UndoList.h"
#include "Views/RenderOptions.h"
#include "Views/ShadedDisplay.h"
#include "Views/ViewRecord.h"
#include "Views/ViewRedraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// WriteData puts this number first after the record's size, and ReadData answers kRecordNotThis
// for a record that starts with another value.
constexpr int16_t kMeshRecordVersion = 1;
// An absolute tolerance in model units. AddQuad compares it with a distance, while NearFloatPoint
// applies it to each axis on its own.
constexpr double kQuadCloseTolerance = 0.0001;
constexpr double kGridTolerance = 1e-6;
constexpr int kSectionLinkKind = 16;
constexpr int kStripLinkKind = 13;

Vec3 ToVec3(const Vec3f& f) {
    return Vec3{f.x, f.y, f.z};
}

Vec3f ToVec3f(const Vec3& v) {
    return Vec3f{float(v.x), float(v.y), float(v.z)};
}

// Makes room for count items of the given size, reusing the block when its capacity suffices.
template <typename T>
bool Reserve(T*& block, int32_t& capacity, int32_t count, size_t itemSize) {
    // Capacity counts items, not bytes. A null block goes on to allocate whatever capacity says,
    // so code that has freed an array may leave its old capacity standing, as RestoreMesh does.
    if (block && capacity >= count)
        return true;
    void* grown = ReallocBlock(block, size_t(count) * itemSize, 0);
    if (!grown)
        return false;
    block = static_cast<T*>(grown);
    capacity = count;
    return true;
}

// A null xyz still makes the room and sets the held count, leaving the values for the caller to
// fill in. A count of zero or less returns null and changes nothing, so this cannot be used to
// empty an array.
Vec3f* StoreFloats(Vec3f*& block, int32_t& held, int32_t& capacity, const double* xyz, int32_t count) {
    if (count <= 0 || !Reserve(block, capacity, count, sizeof(Vec3f)))
        return nullptr;
    held = count;
    for (int32_t i = 0; xyz && i < count; ++i)
        block[i] = Vec3f{float(xyz[3 * i]), float(xyz[3 * i + 1]), float(xyz[3 * i + 2])};
    return block;
}

bool GridPointsCoincide(const double* a, const double* b) {
    return std::fabs(a[0] - b[0]) < kGridTolerance && std::fabs(a[1] - b[1]) < kGridTolerance &&
           std::fabs(a[2] - b[2]) < kGridTolerance;
}

// Compares axis by axis, so the match region is a small box. AddPolygon stores separate points for
// each polygon, so neighbouring facets can be matched by position but not by index.
bool NearFloatPoint(const Vec3f& a, const Vec3f& b) {
    return std::fabs(a.x - b.x) < kQuadCloseTolerance && std::fabs(a.y - b.y) < kQuadCloseTolerance &&
           std::fabs(a.z - b.z) < kQuadCloseTolerance;
}

// The undo snapshot: the mesh's own values followed by copies of the three arrays.
struct MeshSnapshotHead {
    // The three counts fix the length of the data behind the head. RestoreMesh recomputes that
    // length from them and rejects a snapshot that differs.
    int32_t normalCount, facetCount, pointCount;
    uint8_t reversed, flagByte;
    int16_t samplingLaw, options[3];
    Vec3 direction, secondVector;
    double parameters[7];
};

// CaptureMesh hands out a pointer into this shared buffer. The next capture overwrites or moves
// it, so the pointer holds good only until then.
std::vector<char> gSnapshot;

const void* CaptureMesh(DrawingEntity* entity, int32_t* length) {
    auto* mesh = static_cast<MeshEntity*>(entity);
    MeshSnapshotHead head{};
    // An array that is missing counts as zero here even if the mesh still carries a count for it,
    // which keeps the head in step with the bytes copied below.
    head.normalCount = mesh->normals ? mesh->normalCount : 0;
    head.facetCount = mesh->facets ? mesh->facetCount : 0;
    head.pointCount = mesh->meshPoints ? mesh->meshPointCount : 0;
    head.reversed = mesh->reversed, head.flagByte = mesh->flagByte;
    head.samplingLaw = mesh->samplingLaw;
    std::memcpy(head.options, mesh->options, sizeof head.options);
    head.direction = mesh->direction, head.secondVector = mesh->secondVector;
    std::memcpy(head.parameters, mesh->parameters, sizeof head.parameters);
    // The layout is head, points, normals, facets. With four points, four normals and one facet,
    // that is the head plus 48 bytes, 48 bytes and one record of kFacetWords words. RestoreMesh
    // walks the same order, so the two must change together.
    const size_t points = size_t(head.pointCount) * sizeof(Vec3f),
                 normals = size_t(head.normalCount) * sizeof(Vec3f);
    const size_t facets = size_t(head.facetCount) * kFacetWords * sizeof(int32_t);
    gSnapshot.assign(sizeof head + points + normals + facets, 0);
    char* at = gSnapshot.data();
    std::memcpy(at, &head, sizeof head);
    // The array may be null when its size is zero, and memcpy must not be given a null pointer
    // even for zero bytes.
    if (points)
        std::memcpy(at + sizeof head, mesh->meshPoints, points);
    if (normals)
        std::memcpy(at + sizeof head + points, mesh->normals, normals);
    if (facets)
        std::memcpy(at + sizeof head + points + normals, mesh->facets, facets);
    *length = int32_t(gSnapshot.size());
    return gSnapshot.data();
}

void RestoreMesh(DrawingEntity* entity, const void* data, int32_t length) {
    auto* mesh = dynamic_cast<MeshEntity*>(entity);
    if (!mesh || !data || length < int32_t(sizeof(MeshSnapshotHead)))
        return;
    MeshSnapshotHead head;
    std::memcpy(&head, data, sizeof head);
    const size_t points = size_t(head.pointCount) * sizeof(Vec3f),
                 normals = size_t(head.normalCount) * sizeof(Vec3f);
    const size_t facets = size_t(head.facetCount) * kFacetWords * sizeof(int32_t);
    // The length is checked before anything is freed, so a snapshot that does not fit leaves the
    // mesh as it was.
    if (size_t(length) != sizeof head + points + normals + facets)
        return;
    const char* at = static_cast<const char*>(data) + sizeof head;
    // The pointers must become null after the free. Reserve then allocates anew instead of
    // trusting the capacities, which are not reset here.
    FreeBlock(mesh->meshPoints), FreeBlock(mesh->normals), FreeBlock(mesh->facets);
    mesh->meshPoints = nullptr, mesh->normals = nullptr, mesh->facets = nullptr;
    mesh->meshPointCount = mesh->normalCount = mesh->facetCount = 0;
    // The null source makes these two calls allocate and set the counts; the floats themselves are
    // copied in below without a detour through doubles. If an allocation fails, the pointer stays
    // null and its copy is skipped.
    mesh->SetPoints(static_cast<const double*>(nullptr), head.pointCount);
    mesh->SetNormals(static_cast<const double*>(nullptr), head.normalCount);
    if (mesh->meshPoints)
        std::memcpy(mesh->meshPoints, at, points);
    if (mesh->normals)
        std::memcpy(mesh->normals, at + points, normals);
    mesh->SetFacets(reinterpret_cast<const int32_t*>(at + points + normals), head.facetCount);
    mesh->reversed = head.reversed, mesh->flagByte = head.flagByte;
    mesh->samplingLaw = head.samplingLaw;
    std::memcpy(mesh->options, head.options, sizeof head.options);
    mesh->direction = head.direction, mesh->secondVector = head.secondVector;
    std::memcpy(mesh->parameters, head.parameters, sizeof head.parameters);
    mesh->FreeDisplayBuffers();
}

// The width of the current view along x, from which the normal arrows take their length. Without a
// view it is 1, which gives arrows of 0.06.
double ViewExtent() {
    return gCurrentView ? gCurrentView->viewMax.x - gCurrentView->viewMin.x : 1.0;
}

} // namespace

MeshEntity::MeshEntity() {
    attributes.kind = kMeshKind;
    // Subtype 1 is the plain mesh: Regenerate builds nothing from links for it and copies the
    // entity's vertices into the mesh points.
    attributes.subtype = 1;
    attributes.lineAttributes.SetStartArrowFlag(false);
    attributes.lineAttributes.SetEndArrowFlag(false);
}

// Builds a mesh of one facet from three or four corners given as consecutive xyz triples. Null
// corners or another count leave an empty mesh of subtype 1.
MeshEntity::MeshEntity(const double* xyz, int count, const Vec3& normal) : MeshEntity() {
    if (!xyz || (count != 3 && count != 4))
        return;
    Vec3 corners[4];
    for (int i = 0; i < count; ++i)
        corners[i] = Vec3{xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]};
    // The corners go into the base vertices as well as the mesh points, because Regenerate copies
    // the former over the latter for subtype 1 and the two have to agree.
    DrawingEntity::SetPoints(corners, count);
    SetPoints(xyz, count);
    const double n[12] = {normal.x, normal.y, normal.z, normal.x, normal.y, normal.z,
                          normal.x, normal.y, normal.z, normal.x, normal.y, normal.z};
    SetNormals(n, count);
    // Words 0 to 3 of a facet record are point indices, words 4 to 7 the matching normal indices,
    // and words 8 and 9 are zero here. A -1 in word 3 marks a triangle. The corners may share
    // normal 0 because the normals are all equal.
    int32_t facet[kFacetWords] = {0, 1, 2, -1, 0, 0, 0, -1, 0, 0};
    // A fourth corner on the line through corners 2 and 0 adds no area. For (0,0), (2,0), (2,2),
    // (1,1) the last lies on the diagonal, so the facet stays the triangle 0, 1, 2, though four
    // points are stored.
    if (count == 4 && !ArePointsCollinear(corners[2], corners[3], corners[0]))
        facet[3] = 3, facet[7] = 0;
    SetFacets(facet, 1);
    Regenerate();
}

MeshEntity::~MeshEntity() {
    FreeDisplayBuffers();
    FreeBlock(normals);
    FreeBlock(meshPoints);
    FreeBlock(facets);
}

// The setters and AddPolygon do not drop the display buffers, so code that changes the arrays
// through them calls this once it is done. Otherwise the buffers could still describe the earlier
// mesh.
void MeshEntity::FreeDisplayBuffers() {
    FreeBlock(displayBuffers[0]);
    FreeBlock(displayBuffers[1]);
    displayBuffers[0] = displayBuffers[1] = nullptr;
    displayCount = 0;
}

Vec3f* MeshEntity::SetPoints(const double* xyz, int32_t count) {
    return StoreFloats(meshPoints, meshPointCount, pointCapacity_, xyz, count);
}

Vec3f* MeshEntity::SetNormals(const double* xyz, int32_t count) {
    return StoreFloats(normals, normalCount, normalCapacity_, xyz, count);
}

void MeshEntity::SetFacets(const int32_t* records, int32_t count) {
    // Missing or empty input keeps the facets already held; it does not clear them.
    if (!records || count <= 0)
        return;
    if (!Reserve(facets, facetCapacity_, count, kFacetWords * sizeof(int32_t)))
        return;
    std::memmove(facets, records, size_t(count) * kFacetWords * sizeof(int32_t));
    facetCount = count;
}

int16_t MeshEntity::AddPolygon(int cornerCount, const double* corners, int32_t reserve) {
    // The reserve counts facets and takes effect just while the mesh has no points. A reserve of
    // 1000 makes room for 4000 points, 4000 normals and 1000 records, as if each facet were a quad
    // with corners of its own.
    if (meshPointCount == 0 && reserve > 0) {
        const int64_t cornersReserved = int64_t(reserve) * 4;
        // Keeps the byte size of the point block within 32 bits. At 12 bytes a point the limit is
        // 178956970 corners, so the largest reserve accepted is 44739242 facets.
        if (cornersReserved > std::numeric_limits<int32_t>::max() / int64_t(sizeof(Vec3f)))
            return 0;
        if (!Reserve(meshPoints, pointCapacity_, int32_t(cornersReserved), sizeof(Vec3f)) ||
            !Reserve(normals, normalCapacity_, int32_t(cornersReserved), sizeof(Vec3f)) ||
            !Reserve(facets, facetCapacity_, reserve, kFacetWords * sizeof(int32_t)))
            return 0;
        // Clears up to the capacity, not the request, because Reserve may have kept a larger block
        // from before.
        std::memset(meshPoints, 0, size_t(pointCapacity_) * sizeof(Vec3f));
        std::memset(normals, 0, size_t(normalCapacity_) * sizeof(Vec3f));
        std::memset(facets, 0, size_t(facetCapacity_) * kFacetWords * sizeof(int32_t));
    }
    // The reserve above has already taken effect by now, so a call without corners can still make
    // room although it returns 0.
    if (!corners || (cornerCount != 3 && cornerCount != 4))
        return 0;
    // Beyond the reserve the blocks grow by half again, so that a long import does not copy per polygon.
    auto grow = [](int32_t needed, int32_t capacity) {
        // With a capacity of 100, needing 101 asks for 151. While the room suffices, the capacity
        // itself comes back and Reserve keeps the block.
        return needed <= capacity ? capacity : needed + needed / 2;
    };
    if (!Reserve(meshPoints, pointCapacity_, grow(meshPointCount + cornerCount, pointCapacity_),
                 sizeof(Vec3f)))
        return 0;
    // Taken before the loop moves the count on. Points are not shared between polygons: a triangle
    // added to a mesh of 10 points gets the indices 10, 11 and 12.
    const int32_t firstPoint = meshPointCount;
    Vec3 c[4];
    for (int i = 0; i < cornerCount; ++i) {
        c[i] = Vec3{corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]};
        meshPoints[meshPointCount++] = ToVec3f(c[i]);
    }
    if (!Reserve(normals, normalCapacity_, grow(normalCount + cornerCount, normalCapacity_), sizeof(Vec3f)))
        return 0;
    Vec3 n;
    if (cornerCount == 4)
        PlaneNormalFrom4Points(n, c[0], c[1], c[2], c[3]);
    else
        PlaneNormalFrom3Points(n, c[0], c[1], c[2]);
    // The plane normal is stored once per corner, so the polygon starts out flat and each corner
    // has its own slot that can be changed later.
    const int32_t firstNormal = normalCount;
    for (int i = 0; i < cornerCount; ++i)
        normals[normalCount++] = ToVec3f(n);
    if (!Reserve(facets, facetCapacity_, grow(facetCount + 1, facetCapacity_), kFacetWords * sizeof(int32_t)))
        return 0;
    int32_t* f = facets + size_t(facetCount) * kFacetWords;
    // The unused fourth slot of a triangle gets -1 in both halves. Code that reads the records
    // tests word 3 to tell a triangle from a quad.
    for (int i = 0; i < 4; ++i) {
        f[i] = i < cornerCount ? firstPoint + i : -1;
        f[4 + i] = i < cornerCount ? firstNormal + i : -1;
    }
    f[8] = f[9] = 0;
    ++facetCount;
    return 1;
}

// Splits the quad along the diagonal from p0 to p2 into the triangles p0, p1, p2 and p2, p3, p0,
// which run round in the same direction. Each part gets its own plane normal, so the four points
// need not be flat.
int16_t MeshEntity::AddQuad(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    const double first[9] = {p0.x, p0.y, p0.z, p1.x, p1.y, p1.z, p2.x, p2.y, p2.z};
    int16_t result = AddPolygon(3, first, 0);
    // A fourth point that lies on the first leaves no second triangle, and the result is that of
    // the first alone.
    if (PointDistance(p3, p0) >= kQuadCloseTolerance) {
        const double second[9] = {p2.x, p2.y, p2.z, p3.x, p3.y, p3.z, p0.x, p0.y, p0.z};
        result = AddPolygon(3, second, 0) ? result : 0;
    }
    return result;
}

// Draw, MakeWindingAgree and the marked-vertex move index the arrays straight from the facet
// words, so they ask here first. ReadData uses it to reject damaged records. The cost is a walk
// over the facets, and an empty mesh passes.
bool MeshEntity::IsConsistent() const {
    if (meshPointCount < 0 || normalCount < 0 || facetCount < 0)
        return false;
    if ((meshPointCount > 0 && !meshPoints) || (normalCount > 0 && !normals) || (facetCount > 0 && !facets))
        return false;
    for (int32_t i = 0; i < facetCount; ++i) {
        const int32_t* f = facets + size_t(i) * kFacetWords;
        // For a triangle the fourth point and normal words are not looked at, so their -1 does not
        // count as out of range.
        const int corners = f[3] == -1 ? 3 : 4;
        for (int k = 0; k < corners; ++k) {
            if (f[k] < 0 || f[k] >= meshPointCount)
                return false;
            // A grid built without normals has none yet: its normal indices wait for them.
            if (normalCount > 0 && (f[4 + k] < 0 || f[4 + k] >= normalCount))
                return false;
        }
    }
    return true;
}

// --- Builders ---

int16_t MeshFromGrid(MeshEntity* mesh, int rows, int columns, const double* points, const double* normals,
                     int normalMode, int winding) {
    // Rows and columns count cells, not points, so both must be at least 1.
    if (!mesh || rows <= 0 || columns <= 0 || !points)
        return 0;
    // The points come row by row. Two rows of three columns need 3 times 4, so w is 4 and 12
    // points are read, and as many normals when they are given.
    const int32_t w = columns + 1, total = (rows + 1) * w;
    if (!mesh->SetPoints(points, total))
        return 0;
    // Without normals the mesh keeps those it had. The records still get normal indices, which
    // stand for normals to be set later.
    if (normals && !mesh->SetNormals(normals, total))
        return 0;
    std::vector<int32_t> records;
    try {
        records.assign(size_t(rows) * columns * kFacetWords, 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    int32_t* f = records.data();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c, f += kFacetWords) {
            // The index of the cell's first grid point. With w = 4, row 1 and column 2 give e = 6,
            // and the corners are 6, 7, 11, 10 for winding 1 and 6, 10, 11, 7 otherwise.
            const int32_t e = r * w + c;
            int32_t corner[4];
            if (winding == 1)
                corner[0] = e, corner[1] = e + 1, corner[2] = e + w + 1, corner[3] = e + w;
            else
                corner[0] = e, corner[1] = e + w, corner[2] = e + w + 1, corner[3] = e + 1;
            int32_t normal[4];
            // Mode 1 gives each corner the normal of its own grid point. In another mode the whole
            // cell takes the normal at e, which keeps it flat; the polygon strip relies on this.
            for (int k = 0; k < 4; ++k)
                normal[k] = normalMode == 1 ? corner[k] : e;
            auto at = [&](int k) { return points + 3 * size_t(corner[k]); };
            // Where two neighbouring corners meet, as at a pole, the cell becomes a triangle. The
            // first pair that coincides decides and at most one corner goes. If 6 and 7 coincide
            // in the cell 6, 7, 11, 10, corner 1 is dropped and 6, 11, 10 remain.
            int dropped = -1;
            if (GridPointsCoincide(at(3), at(0)))
                dropped = 3;
            else if (GridPointsCoincide(at(1), at(0)))
                dropped = 1;
            else if (GridPointsCoincide(at(2), at(1)))
                dropped = 2;
            else if (GridPointsCoincide(at(3), at(2)))
                dropped = 3;
            int k = 0;
            for (int i = 0; i < 4; ++i) {
                if (i == dropped)
                    continue;
                f[k] = corner[i];
                f[4 + k] = normal[i];
                ++k;
            }
            // The kept corners have moved down into slots 0 to 2. Slot 3 still holds the zero it
            // was created with, which would read as a real index, so it has to be overwritten.
            if (dropped >= 0)
                f[3] = f[7] = -1;
        }
    }
    // Collapsed cells keep their record, so the facet of a cell is always at r * columns + c.
    mesh->SetFacets(records.data(), rows * columns);
    mesh->FreeDisplayBuffers();
    return 1;
}

void SmoothMeshNormals(MeshEntity* mesh, double angle) {
    if (!mesh || !mesh->meshPoints || !mesh->normals || !mesh->facets || mesh->meshPointCount <= 0)
        return;
    std::vector<double> smoothed;
    try {
        // The results gather in an array of their own, because the old normals are read until the
        // last point is done.
        smoothed.assign(size_t(mesh->meshPointCount) * 3, 0.0);
    } catch (const std::bad_alloc&) {
        return;
    }
    // Each point is compared with the corners of every facet, so the time grows with points times
    // facets. Matching by position lets facets meet even where each has its own copy of the point.
    for (int32_t p = 0; p < mesh->meshPointCount; ++p) {
        const Vec3f& point = mesh->meshPoints[p];
        Vec3 first{0, 0, 0}, sum{0, 0, 0};
        int count = 0;
        for (int32_t i = 0; i < mesh->facetCount; ++i) {
            const int32_t* f = mesh->facets + size_t(i) * kFacetWords;
            const int corners = f[3] == -1 ? 3 : 4;
            for (int k = 0; k < corners; ++k) {
                if (f[k] < 0 || f[k] >= mesh->meshPointCount ||
                    !NearFloatPoint(mesh->meshPoints[f[k]], point))
                    continue;
                // A facet whose normal index is out of range contributes nothing to this point.
                if (f[4 + k] < 0 || f[4 + k] >= mesh->normalCount)
                    break;
                const Vec3 n = ToVec3(mesh->normals[f[4 + k]]);
                if (count == 0) {
                    first = sum = n;
                    count = 1;
                } else if (SafeAcos(Dot(first, n)) * 180.0 / M_PI > angle) {
                    sum = sum + n;
                    ++count;
                }
                // A facet counts at most once for a point, even if two of its corners lie there.
                break;
            }
        }
        // A point that no facet uses keeps a zero normal; the test also prevents a division by
        // zero.
        if (count > 0) {
            Vec3 mean = (1.0 / count) * sum, unit;
            mean.Normalize(unit);
            smoothed[3 * size_t(p)] = unit.x, smoothed[3 * size_t(p) + 1] = unit.y,
                         smoothed[3 * size_t(p) + 2] = unit.z;
        }
    }
    // From here on there is one normal for each mesh point, under the same index. That is why the
    // loop below can copy the point words over the normal words, the -1 of a triangle included.
    if (!mesh->SetNormals(smoothed.data(), mesh->meshPointCount))
        return;
    for (int32_t i = 0; i < mesh->facetCount; ++i) {
        int32_t* f = mesh->facets + size_t(i) * kFacetWords;
        for (int k = 0; k < 4; ++k)
            f[4 + k] = f[k];
    }
    mesh->FreeDisplayBuffers();
}

// Compares the plane normal given by the corner order with the mean of three corner normals. A dot
// product of zero counts as agreement, so MakeWindingAgree turns the facets round only on a clear
// contradiction.
bool IsFacetWindingConsistent(const Vec3f* corners, const Vec3f* normals) {
    Vec3 plane;
    PlaneNormalFrom3Points(plane, ToVec3(corners[0]), ToVec3(corners[1]), ToVec3(corners[2]));
    Vec3 mean = (1.0 / 3.0) * (ToVec3(normals[0]) + ToVec3(normals[1]) + ToVec3(normals[2])), unit;
    mean.Normalize(unit);
    return Dot(plane, unit) >= 0;
}

// --- The record ---

namespace {

// Binary records carry millions of values in their arrays: they are moved through the file in blocks of
// big-endian words rather than one call a value, with the same results (a short read or a value no
// arithmetic can use fails the record).
constexpr size_t kWordBlock = 16384;

bool ReadWordBlock(FILE* file, uint32_t* words, size_t count, bool reals) {
    // The buffer takes 65536 bytes of stack. A count of 40000 words passes through it in blocks of
    // 16384, 16384 and 7232.
    uint8_t bytes[4 * kWordBlock];
    for (size_t done = 0; done < count;) {
        const size_t n = std::min(kWordBlock, count - done);
        if (ReadBinaryBytes(file, bytes, int(4 * n)) != int(4 * n))
            return false;
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* b = bytes + 4 * i;
            // Built with shifts, the word comes out the same whatever the byte order of the
            // machine.
            const uint32_t word =
                (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
            if (reals) {
                // The check for infinity and NaN is for coordinates and normals. Facet words are
                // integers whose bits could look like such a value, so they are read with reals
                // off.
                float value;
                std::memcpy(&value, &word, sizeof value);
                if (!std::isfinite(value))
                    return false;
            }
            words[done + i] = word;
        }
        done += n;
    }
    return true;
}

// The mirror of ReadWordBlock: the word 0x01020304 is written as the bytes 01, 02, 03, 04.
void WriteWordBlock(FILE* file, const uint32_t* words, size_t count) {
    uint8_t bytes[4 * kWordBlock];
    for (size_t done = 0; done < count;) {
        const size_t n = std::min(kWordBlock, count - done);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t w = words[done + i];
            uint8_t* b = bytes + 4 * i;
            b[0] = uint8_t(w >> 24), b[1] = uint8_t(w >> 16), b[2] = uint8_t(w >> 8), b[3] = uint8_t(w);
        }
        WriteBinaryBytes(file, bytes, int(4 * n));
        done += n;
    }
}

bool IsBinaryEncoding(int16_t encoding) {
    return EncodingOfFileType(encoding) == ValueEncoding::Binary;
}

} // namespace

// On success the three blocks belong to the caller. On failure they are freed here and the outputs
// stay null. Outside the binary encoding a bad value does not show in the result, so the caller
// must also compare ValueReadFailureCount, as ReadData does.
int16_t ReadFacetArrays(FILE* file, int16_t encoding, int32_t pointCount, int32_t normalCount,
                        int32_t facetCount, Vec3f** points, Vec3f** normals, int32_t** facets) {
    *points = nullptr, *normals = nullptr, *facets = nullptr;
    // A count of zero means that no arrays are read, and this is a success with null outputs.
    // WriteData stores three zeros for a mesh without complete arrays.
    if (pointCount == 0 || normalCount == 0 || facetCount == 0)
        return 1;
    // Each value takes at least one byte in every encoding: counts the rest of the file cannot hold are
    // damage, not a reason to ask for the memory.
    const long left = FileBytesLeft(file);
    // Four points, four normals and one facet make 12 + 12 + 8 = 32 values, so at least 32 bytes
    // must be left. The sum is done in 64 bits so that huge counts cannot wrap, and a negative
    // remainder switches the size test off.
    const int64_t values = 3 * int64_t(pointCount) + 3 * int64_t(normalCount) + 8 * int64_t(facetCount);
    if (pointCount < 0 || normalCount < 0 || facetCount < 0 || (left >= 0 && values > left))
        return 0;
    auto* p = static_cast<Vec3f*>(AllocBlock(size_t(pointCount) * sizeof(Vec3f)));
    auto* n = static_cast<Vec3f*>(AllocBlock(size_t(normalCount) * sizeof(Vec3f)));
    auto* f = static_cast<int32_t*>(AllocBlock(size_t(facetCount) * kFacetWords * sizeof(int32_t)));
    if (!p || !n || !f) {
        FreeBlock(p), FreeBlock(n), FreeBlock(f);
        return 0;
    }
    static_assert(sizeof(Vec3f) == 3 * sizeof(uint32_t), "points are read as three words each");
    if (IsBinaryEncoding(encoding)) {
        // A facet has eight words in the file but kFacetWords in memory, so the words pass through
        // a buffer and are spread out record by record.
        std::vector<uint32_t> words(8 * size_t(facetCount));
        if (!ReadWordBlock(file, reinterpret_cast<uint32_t*>(p), 3 * size_t(pointCount), true) ||
            !ReadWordBlock(file, reinterpret_cast<uint32_t*>(n), 3 * size_t(normalCount), true) ||
            !ReadWordBlock(file, words.data(), words.size(), false)) {
            FreeBlock(p), FreeBlock(n), FreeBlock(f);
            return 0;
        }
        for (int32_t i = 0; i < facetCount; ++i)
            std::memcpy(f + size_t(i) * kFacetWords, &words[8 * size_t(i)], 8 * sizeof(int32_t));
    } else {
        for (int32_t i = 0; i < pointCount; ++i)
            p[i].Read(file, encoding);
        for (int32_t i = 0; i < normalCount; ++i)
            n[i].Read(file, encoding);
        for (int32_t i = 0; i < facetCount; ++i)
            for (int k = 0; k < 8; ++k)
                f[size_t(i) * kFacetWords + k] = ReadLongValue(file, encoding);
    }
    for (int32_t i = 0; i < facetCount; ++i) {
        int32_t* r = f + size_t(i) * kFacetWords;
        // With three points in the mesh there can be no fourth corner, so these words become -1
        // whatever the record held.
        if (pointCount == 3)
            r[3] = r[7] = -1;
        // The last two words are not stored in the file and would otherwise hold whatever the
        // fresh block contained.
        r[8] = r[9] = 0;
    }
    *points = p, *normals = n, *facets = f;
    return 1;
}

// ReadData takes the values back in exactly this order, so a change to either must be made in
// both, along with the version number.
int16_t MeshEntity::WriteData(FILE* file, int16_t encoding, int) {
    const long start = BeginSizedRecord(file, encoding);
    WriteShortValue(file, encoding, kMeshRecordVersion);
    // The arrays are written together or not at all. If one is missing, the counts go out as
    // zeros, while the parameters are still saved.
    const bool arrays = meshPoints && normals && facets && facetCount > 0;
    WriteLongValue(file, encoding, arrays ? meshPointCount : 0);
    WriteLongValue(file, encoding, arrays ? normalCount : 0);
    WriteLongValue(file, encoding, arrays ? facetCount : 0);
    WriteByteValue(file, encoding, reversed);
    WriteShortValue(file, encoding, samplingLaw);
    for (int16_t option : options)
        WriteShortValue(file, encoding, option);
    direction.Write(file, encoding);
    secondVector.Write(file, encoding);
    for (double parameter : parameters)
        WriteDoubleValue(file, encoding, parameter);
    WriteByteValue(file, encoding, flagByte);
    if (arrays && IsBinaryEncoding(encoding)) {
        WriteWordBlock(file, reinterpret_cast<const uint32_t*>(meshPoints), 3 * size_t(meshPointCount));
        WriteWordBlock(file, reinterpret_cast<const uint32_t*>(normals), 3 * size_t(normalCount));
        std::vector<uint32_t> words(8 * size_t(facetCount));
        for (int32_t i = 0; i < facetCount; ++i)
            std::memcpy(&words[8 * size_t(i)], facets + size_t(i) * kFacetWords, 8 * sizeof(int32_t));
        WriteWordBlock(file, words.data(), words.size());
    } else if (arrays) {
        for (int32_t i = 0; i < meshPointCount; ++i)
            meshPoints[i].Write(file, encoding);
        for (int32_t i = 0; i < normalCount; ++i)
            normals[i].Write(file, encoding);
        for (int32_t i = 0; i < facetCount; ++i)
            for (int k = 0; k < 8; ++k)
                WriteLongValue(file, encoding, facets[size_t(i) * kFacetWords + k]);
    }
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t MeshEntity::ReadData(FILE* file, int16_t encoding) {
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The value readers do not report failure one by one. The counter is noted here and compared
    // again before the counts are used and before the result is accepted.
    const uint32_t failures = ValueReadFailureCount();
    const long start = std::ftell(file);
    const int32_t size = ReadRecordSize(file, encoding);
    if (ReadShortValue(file, encoding) != kMeshRecordVersion)
        return kRecordNotThis;
    // Read into a fresh mesh, so that a damaged record leaves this one as it was.
    MeshEntity read;
    read.meshPointCount = ReadLongValue(file, encoding);
    read.normalCount = ReadLongValue(file, encoding);
    read.facetCount = ReadLongValue(file, encoding);
    read.reversed = ReadByteValue(file, encoding);
    read.samplingLaw = ReadShortValue(file, encoding);
    for (int16_t& option : read.options)
        option = ReadShortValue(file, encoding);
    read.direction.Read(file, encoding);
    read.secondVector.Read(file, encoding);
    for (double& parameter : read.parameters)
        parameter = ReadDoubleValue(file, encoding);
    read.flagByte = ReadByteValue(file, encoding);
    // This must come before the arrays are read, because the counts decide how much memory is
    // requested.
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    if (!ReadFacetArrays(file, encoding, read.meshPointCount, read.normalCount, read.facetCount,
                         &read.meshPoints, &read.normals, &read.facets))
        return kRecordFailed;
    // With no arrays read, the counts have to be zero too, even if just one of them was zero in
    // the record.
    if (!read.meshPoints)
        read.meshPointCount = read.normalCount = read.facetCount = 0;
    // The blocks came from ReadFacetArrays and not through Reserve, so their capacities must be
    // set here for later growth to judge them rightly.
    read.pointCapacity_ = read.meshPointCount, read.normalCapacity_ = read.normalCount;
    read.facetCapacity_ = read.facetCount;
    // Arrays that run past the record took their values from the records after it. Facet indices are
    // used unchecked by the display and the exporters.
    const bool inside = size <= 0 || start < 0 || std::ftell(file) <= start + long(size);
    if (ValueReadFailureCount() != failures || !inside || !read.IsConsistent())
        return kRecordFailed;
    // Pointer, count and capacity of each array change hands together. The old arrays end up in
    // the local mesh, whose destructor frees them on return.
    std::swap(meshPointCount, read.meshPointCount), std::swap(normalCount, read.normalCount);
    std::swap(facetCount, read.facetCount), std::swap(meshPoints, read.meshPoints);
    std::swap(normals, read.normals), std::swap(facets, read.facets);
    std::swap(pointCapacity_, read.pointCapacity_), std::swap(normalCapacity_, read.normalCapacity_);
    std::swap(facetCapacity_, read.facetCapacity_);
    reversed = read.reversed, samplingLaw = read.samplingLaw, flagByte = read.flagByte;
    std::memcpy(options, read.options, sizeof options);
    direction = read.direction, secondVector = read.secondVector;
    std::memcpy(parameters, read.parameters, sizeof parameters);
    FreeDisplayBuffers();
    return kRecordDone;
}

// --- Undo, extents, editing ---

void MeshEntity::RecordUndo(int itemKind, intptr_t mode) {
    // Item kinds other than 2 and 7 do not change what the snapshot holds as far as this method is
    // concerned: they get no record beyond the common one.
    if (RecordCommonUndoItem(this, itemKind, mode) || !gUndoList || (itemKind != 2 && itemKind != 7))
        return;
    int32_t length = 0;
    const void* data = CaptureMesh(this, &length);
    gUndoList->RecordData(this, data, length, RestoreMesh, CaptureMesh);
    // The snapshot leaves out the base vertices, so they are recorded separately.
    gUndoList->RecordPoints(this);
}

void MeshEntity::AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) {
    // The base widens the box by the vertices when there are no secondary points, then by those points:
    // the mesh points stand in for them once the vertices are done.
    Vec3f* savedFloats = floatPoints;
    const int32_t savedFloatCount = floatPointCount;
    floatPoints = nullptr, floatPointCount = 0;
    DrawingEntity::AccumulateExtents(mode, minimum, maximum);
    Vec3* savedPoints = points;
    const int32_t savedPointCount = pointCount;
    // The second pass must not see the vertices, which have been counted, so they are hidden while
    // the mesh points are lent to the base.
    points = nullptr, pointCount = 0;
    floatPoints = meshPoints, floatPointCount = meshPoints ? meshPointCount : 0;
    DrawingEntity::AccumulateExtents(mode, minimum, maximum);
    // The base members were only borrowed. They have to be put back before returning, or
    // floatPoints would point at the array that meshPoints owns.
    points = savedPoints, pointCount = savedPointCount;
    floatPoints = savedFloats, floatPointCount = savedFloatCount;
}

// Points get the whole transform, normals just its turning part. A mirroring transform sets the
// corner order against the normals, which is why the winding is checked at the end.
void MeshEntity::TransformArrays(const ::Transform& transform) {
    TransformPoints(pointCount, points, transform);
    if (meshPoints)
        TransformFloatPoints(meshPointCount, meshPoints, transform);
    if (normals)
        RotateFloatDirections(normalCount, normals, transform);
    MakeWindingAgree();
}

void MeshEntity::MakeWindingAgree() {
    if (!facets || !meshPoints || !normals || normalCount <= 0 || !IsConsistent())
        return;
    // One facet speaks for the whole mesh: the one whose first edge has the largest extent along
    // an axis, so that a tiny facet does not decide. An edge of (3, -5, 1) measures 5, and the
    // first of equal facets wins.
    int32_t best = -1;
    float largest = -1;
    for (int32_t i = 0; i < facetCount; ++i) {
        const int32_t* f = facets + size_t(i) * kFacetWords;
        const Vec3f& a = meshPoints[f[0]];
        const Vec3f& b = meshPoints[f[1]];
        const float m =
            std::fmax(std::fabs(b.x - a.x), std::fmax(std::fabs(b.y - a.y), std::fabs(b.z - a.z)));
        if (m > largest)
            largest = m, best = i;
    }
    if (best < 0)
        return;
    const int32_t* f = facets + size_t(best) * kFacetWords;
    const Vec3f corners[3] = {meshPoints[f[0]], meshPoints[f[1]], meshPoints[f[2]]};
    const Vec3f cornerNormals[3] = {normals[f[4]], normals[f[5]], normals[f[6]]};
    if (IsFacetWindingConsistent(corners, cornerNormals))
        return;
    // Exchanging corners 0 and 2 turns 0, 1, 2, 3 into 2, 1, 0, 3, the same ring in the other
    // direction. Slot 3 stays put, so the -1 of a triangle keeps its place, and the normals move
    // with their corners.
    for (int32_t i = 0; i < facetCount; ++i) {
        int32_t* r = facets + size_t(i) * kFacetWords;
        std::swap(r[0], r[2]);
        std::swap(r[4], r[6]);
    }
}

void MeshEntity::Transform(int mode, const ::Transform& transform, void*) {
    const bool marked = vertexMarkCount > 0 && vertexMarks;
    if (marked && mode == 1 && meshPoints) {
        // Marked vertices are just shifted: the translation in the last row of the matrix is used
        // and any rotation or scale in it is left out.
        const Vec3 offset{transform.m[3][0], transform.m[3][1], transform.m[3][2]};
        for (int32_t m = 0; m < vertexMarkCount; ++m) {
            const int32_t v = vertexMarks[m].vertex;
            if (v < 0 || v >= meshPointCount)
                continue;
            meshPoints[v] = ToVec3f(ToVec3(meshPoints[v]) + offset);
            // The base vertex has to move too, because Regenerate below copies it back over the
            // mesh point for subtype 1 and would undo the shift.
            if (attributes.subtype == 1 && v < pointCount && points)
                points[v] = points[v] + offset;
            if (!facets || !normals || normalCount <= 0 || !IsConsistent())
                continue;
            for (int32_t i = 0; i < facetCount; ++i) {
                int32_t* f = facets + size_t(i) * kFacetWords;
                const int corners = f[3] == -1 ? 3 : 4;
                bool uses = false;
                for (int k = 0; k < corners; ++k)
                    uses = uses || f[k] == v;
                if (!uses)
                    continue;
                Vec3f n;
                PlaneNormalFrom3FloatPoints(n, meshPoints[f[0]], meshPoints[f[1]], meshPoints[f[2]]);
                // The normals are written through the facet's indices. Where facets share a
                // normal, the last facet visited sets it.
                normals[f[4]] = normals[f[5]] = normals[f[6]] = n;
                // The fourth corner takes the plane of corners 1, 2 and 3, since moving one vertex
                // can bend a quad out of its plane.
                if (corners == 4) {
                    PlaneNormalFrom3FloatPoints(n, meshPoints[f[1]], meshPoints[f[2]], meshPoints[f[3]]);
                    normals[f[7]] = n;
                }
            }
        }
    } else if (!marked || mode == 1 || mode == 2 || mode == 3) {
        // Reached with no marks in whatever mode, and with marks in modes 2 and 3, or in mode 1
        // when there are no mesh points. The whole mesh moves then. With marks and another mode
        // the arrays stay as they are.
        TransformArrays(transform);
    }
    Regenerate();
    if (mode != 3)
        MarkDependentsDirty(0, this, 1);
    FreeDisplayBuffers();
}

DrawingEntity* MeshEntity::Duplicate(const ::Transform* transform) {
    if (!meshPoints && !points)
        return nullptr;
    auto* copy = new (std::nothrow) MeshEntity;
    if (!copy)
        return nullptr;
    bool ok = true;
    if (pointCount > 0) {
        copy->DrawingEntity::SetPoints(points, pointCount);
        ok = copy->pointCount == pointCount;
    }
    // Once a step has failed the later copies do nothing, so the single test of ok below covers
    // them all. An absent source array is not a failure.
    auto copyArray = [&](auto*& target, int32_t& targetCount, int32_t& capacity, const auto* source,
                         int32_t count, size_t itemSize) {
        if (!ok || !source || count <= 0)
            return;
        ok = Reserve(target, capacity, count, itemSize);
        if (ok) {
            std::memcpy(target, source, size_t(count) * itemSize);
            targetCount = count;
        }
    };
    copyArray(copy->meshPoints, copy->meshPointCount, copy->pointCapacity_, meshPoints, meshPointCount,
              sizeof(Vec3f));
    copyArray(copy->normals, copy->normalCount, copy->normalCapacity_, normals, normalCount, sizeof(Vec3f));
    copyArray(copy->facets, copy->facetCount, copy->facetCapacity_, facets, facetCount,
              kFacetWords * sizeof(int32_t));
    if (!ok) {
        copy->DeleteThis(1);
        return nullptr;
    }
    copy->attributes.CopyWithNewId(&attributes);
    copy->displayOption = displayOption;
    copy->reversed = reversed;
    copy->samplingLaw = samplingLaw, copy->flagByte = flagByte;
    std::memcpy(copy->options, options, sizeof options);
    copy->direction = direction, copy->secondVector = secondVector;
    std::memcpy(copy->parameters, parameters, sizeof parameters);
    // The copy of a subtype 5 mesh becomes subtype 6, for which Regenerate has no branch. It
    // therefore keeps the copied arrays and does not sample linked curves again.
    if (attributes.subtype == 5) {
        int32_t curves = 0;
        DrawingEntity* linked = nullptr;
        // Links are numbered from 1, and the count ends at the first number without one.
        while (curves < 100000 && FindLinkedFrom(links, kSectionLinkKind, curves + 1, &linked))
            ++curves;
        copy->attributes.subtype = 6;
        copy->samplingLaw = 0;
        // These become the number of rows and the points in each: 5 curves and 60 mesh points give
        // 5 and 12. Without links both are 1, which also avoids dividing by zero.
        copy->parameters[0] = curves > 0 ? curves : 1;
        copy->parameters[1] = curves > 0 ? double(meshPointCount / curves) : 1;
    }
    if (transform)
        copy->TransformArrays(*transform);
    return copy;
}

namespace {

bool Coincide(const Vec3& a, const Vec3& b) {
    return std::fabs(a.x - b.x) < kGridTolerance && std::fabs(a.y - b.y) < kGridTolerance &&
           std::fabs(a.z - b.z) < kGridTolerance;
}

Vec3 UnitOf(Vec3 v) {
    return v.Normalize(v);
}

void PutXyz(std::vector<double>& out, size_t index, const Vec3& v) {
    out[3 * index] = v.x, out[3 * index + 1] = v.y, out[3 * index + 2] = v.z;
}

Vec3 XyzAt(const std::vector<double>& in, size_t index) {
    return Vec3{in[3 * index], in[3 * index + 1], in[3 * index + 2]};
}

// The arc length of sample i of a along a curve of length L by the sampling law; an unknown law samples
// at equal steps.
double LawLength(int law, int i, int a, double length) {
    // Needs a of at least 2, which RegenerateSections checks beforehand. Each law runs from 0 at
    // the first sample to the full length at the last.
    const double step = double(i) / double(a - 1);
    switch (law) {
    // Samples crowd towards the start. With five samples on a length of 10, sample 1 lies at about
    // 0.76, where equal steps would put it at 2.5.
    case 2:
        return (1 - std::cos(step * kHalfPi)) * length;
    // The reverse of law 2, crowding towards the end: in the same example sample 1 lies at about
    // 3.83.
    case 3:
        return std::cos(kHalfPi - step * kHalfPi) * length;
    // Samples crowd towards both ends and the middle one stays at half the length: sample 1 lies
    // at about 1.46 and sample 2 at 5.
    case 4:
        return (0.5 - 0.5 * std::cos(step * 2 * kHalfPi)) * length;
    default:
        return step * length;
    }
}

// Across the rows at grid point k: towards the same column of the next row, or from the row before in the
// last row, stepping along the grid where the two coincide (a pole).
Vec3 AcrossRows(const std::vector<double>& grid, int rows, int a, int k) {
    // Needs at least two rows. With 3 rows of 4 points, point 5 looks ahead to point 9, while
    // point 9 is in the last row and looks back to point 5.
    const int total = rows * a;
    const Vec3 p = XyzAt(grid, size_t(k));
    if (k + a < total) {
        const int n = k + a;
        const Vec3 next = XyzAt(grid, size_t(n));
        if (!Coincide(next, p))
            return next - p;
        // The neighbour in the next row gives a usable direction where the step itself would be
        // zero and the cross product with it would vanish. The very last grid point has no
        // successor, so its predecessor is taken.
        return (n + 1 < total ? XyzAt(grid, size_t(n + 1)) : XyzAt(grid, size_t(n - 1))) - p;
    }
    const Vec3 before = XyzAt(grid, size_t(k - a));
    if (!Coincide(p, before))
        return p - before;
    return (k + 1 < total ? XyzAt(grid, size_t(k + 1)) : XyzAt(grid, size_t(k - 1))) - before;
}

} // namespace

// Subtype 4: the linked curve (or polygon) sampled into a row and extruded by the direction into a strip.
int16_t MeshEntity::RegenerateStrip() {
    DrawingEntity* source = nullptr;
    // Without a linked source the strip keeps its present arrays, and this counts as success.
    if (!FindLinkedFrom(links, kStripLinkKind, 1, &source) || !source)
        return 1;
    int n = int(parameters[1]);
    // Two samples are the least that make a strip, and n - 1 divides below. The raised value is
    // stored so that the parameter matches what was built.
    if (std::abs(n) < 2) {
        parameters[1] = 2.0;
        n = 2;
    }
    std::vector<Vec3> row, rowNormals;
    int normalMode = 1;
    if (auto* curve = dynamic_cast<CurveEntity*>(source)) {
        for (int i = 0; i < n; ++i) {
            Vec3 point{0, 0, 0}, tangent{0, 0, 0};
            // The curve parameter runs from 0 to 1: with n = 5 the samples fall at 0, 0.25, 0.5,
            // 0.75 and 1.
            curve->Evaluate(2, double(i) / double(n - 1), &point, &tangent);
            row.push_back(point);
            rowNormals.push_back(UnitOf(Cross(tangent, direction)));
        }
    } else if (source->attributes.kind == kPolygonKind && source->points && source->pointCount >= 2) {
        // Any mode but 1 makes MeshFromGrid use the normal at the first point of each cell. Here
        // that is the normal of the polygon edge starting there, so the corners between edges stay
        // sharp.
        normalMode = 2;
        for (int32_t i = 0; i < source->pointCount; ++i)
            row.push_back(source->points[i]);
        for (size_t i = 0; i + 1 < row.size(); ++i)
            rowNormals.push_back(UnitOf(Cross(row[i + 1] - row[i], direction)));
        // The last vertex starts no edge, so the previous normal is repeated to keep one normal
        // for each point of the row.
        rowNormals.push_back(rowNormals.back());
    } else {
        return 1;
    }
    const size_t count = row.size();
    // Two rows of count points with three values each. The second row starts at index count and is
    // the first one shifted by the direction.
    std::vector<double> grid(6 * count), gridNormals(6 * count);
    for (size_t i = 0; i < count; ++i) {
        PutXyz(grid, i, row[i]);
        PutXyz(grid, count + i, row[i] + direction);
        PutXyz(gridNormals, i, rowNormals[i]);
        PutXyz(gridNormals, count + i, rowNormals[i]);
    }
    // Two rows of points make one row of cells, with one cell fewer than there are points along
    // it.
    return MeshFromGrid(this, 1, int(count) - 1, grid.data(), gridNormals.data(), normalMode, 1);
}

// Subtypes 2, 3 and 5: each linked section curve sampled into one row of the grid.
int16_t MeshEntity::RegenerateSections() {
    std::vector<CurveEntity*> curves;
    DrawingEntity* linked = nullptr;
    // Link numbers start at 1 and their order is the order of the rows. A linked entity that is
    // not a curve ends the rebuild and leaves the mesh unchanged.
    while (FindLinkedFrom(links, kSectionLinkKind, int(curves.size()) + 1, &linked) && linked) {
        auto* curve = dynamic_cast<CurveEntity*>(linked);
        if (!curve)
            return 1;
        curves.push_back(curve);
    }
    const int b = int(curves.size());
    // Subtype 5 carries its own number of samples for each curve in parameters[1]; the others
    // follow the resolution value.
    const int a = attributes.subtype == 5 ? int(parameters[1]) : GetResolutionValue();
    if (b < 2 || a < 2)
        return 1;
    std::vector<double> grid(size_t(3) * a * b, 0.0), derivatives(size_t(3) * a * b, 0.0);
    for (int r = 0; r < b && attributes.subtype != 3; ++r) {
        const double length = attributes.subtype == 5 ? curves[size_t(r)]->GetLength(0, 1) : 0;
        for (int i = 0; i < a; ++i) {
            Vec3 point{0, 0, 0}, derivative{0, 0, 0};
            // Subtype 5 places its samples by arc length according to the sampling law, the other
            // branch at equal steps of the curve parameter.
            if (attributes.subtype == 5) {
                double t = 0;
                curves[size_t(r)]->PointAtLength(LawLength(samplingLaw, i, a, length), &point, &derivative,
                                                 &t);
            } else {
                curves[size_t(r)]->Evaluate(2, double(i) / double(a - 1), &point, &derivative);
            }
            PutXyz(grid, size_t(r) * a + i, point);
            PutXyz(derivatives, size_t(r) * a + i, derivative);
        }
    }
    // The normals replace the derivatives in the same array. This works because a derivative is
    // needed just for its own point, and AcrossRows reads nothing but the grid.
    for (int k = 0; k < a * b; ++k) {
        Vec3 normal = UnitOf(Cross(AcrossRows(grid, b, a, k), XyzAt(derivatives, size_t(k))));
        // The normals are computed afresh on each rebuild, so the flag that Reverse toggles has to
        // be applied again here.
        if (reversed)
            normal = -1.0 * normal;
        PutXyz(derivatives, size_t(k), normal);
    }
    // Curves and samples are points, so each count drops by one: 3 curves with 5 samples give 2
    // times 4 = 8 facets.
    return MeshFromGrid(this, b - 1, a - 1, grid.data(), derivatives.data(), 1, 0);
}

// The result is 0 just for a subtype 1 mesh without points. What the strip and section builders
// return is not passed on.
int16_t MeshEntity::Regenerate() {
    int16_t result = 1;
    const int subtype = attributes.subtype;
    if (subtype == 1) {
        if (!meshPoints || meshPointCount <= 0)
            result = 0;
        // Both counts bound the copy, because the mesh can have more points than the entity has
        // vertices, or fewer.
        for (int32_t i = 0; result && points && i < pointCount && i < meshPointCount; ++i)
            meshPoints[i] = ToVec3f(points[i]);
    } else if (subtype == 4) {
        RegenerateStrip();
    } else if (subtype == 2 || subtype == 3 || subtype == 5) {
        RegenerateSections();
    }
    // The extents and snap points come after the rebuild because they are taken from the new
    // arrays; the dirty mark is cleared once these are done.
    UpdateExtents(17);
    if (gSnapManager)
        gSnapManager->BuildEntitySnapPoints(this);
    MarkDependentsDirty(0, this, 1);
    attributes.dirty = 0;
    FreeDisplayBuffers();
    return result;
}

void MeshEntity::Reverse() {
    reversed = reversed ? 0 : 1;
    ReverseEntityFacets(this);
    FreeDisplayBuffers();
}

// --- Display and picking ---

void MeshEntity::Draw(int mode) {
    if (attributes.selected && mode == kDrawNormal)
        mode = kDrawHighlight;
    // The loops below use the facet words as indices without further checks, so an inconsistent
    // mesh is not drawn at all.
    if (!facets || !normals || !meshPoints || facetCount <= 0 || normalCount <= 0 || !IsConsistent())
        return;
    const int render = gRenderOptions ? gRenderOptions->DrawingMode : 1;
    // The shaded view shows the facets themselves; a transparent mesh blends them over what lies behind.
    if (IsShadedMode(render)) {
        const bool transparent = displayOption != 0 && gRenderOptions && gRenderOptions->UseTransparency;
        if (transparent)
            SYS_GLSetTransparency(0);
        DrawEntityShaded(this, render);
        if (transparent && gTransparentPass != 1)
            SYS_GLSetTransparency(1);
    }
    SetEntityDrawPen(this, mode, nullptr);
    // In a shaded view the facets already show the shape, so outlines are added there just for a
    // selected mesh.
    const bool outlines = !IsShadedMode(render) || attributes.selected;
    if (outlines) {
        if (!attributes.selected && gPrefsManager && gPrefsManager->edgeGroup && mode != kDrawHighlight) {
            RgbColor colour;
            if (gPrefsManager->edgeGroup->GetEdgeColor(this, colour))
                SetEntityDrawPen(this, mode, &colour);
        }
        const double arrow = 0.06 * ViewExtent();
        // Mode 100 draws the last facet alone, by its first three corners.
        const int32_t first = mode == 100 ? facetCount - 1 : 0;
        for (int32_t i = first; i < facetCount; ++i) {
            const int32_t* f = facets + size_t(i) * kFacetWords;
            const int corners = mode == 100 ? 3 : (f[3] == -1 ? 3 : 4);
            Vec3 ring[5];
            for (int k = 0; k < corners; ++k)
                ring[k] = ToVec3(meshPoints[f[k]]);
            // Mode 3 shows the corner normals as arrows in place of the outline. Each is 6 percent
            // of the view's width, so 12 in a view 200 wide.
            if (mode == 3) {
                for (int k = 0; k < corners; ++k)
                    DrawDirectionArrow(ring[k], ToVec3(normals[f[4 + k]]), arrow);
                continue;
            }
            // Repeating the first corner closes the outline, which is why the ring has room for
            // five points.
            ring[corners] = ring[0];
            DrawPolyline(corners + 1, ring, nullptr, 2);
        }
    }
    if (attributes.displayFlags & 0x1)
        DrawVertexHandles(2, mode);
    if (!HighlightByColor() && (mode == 10 || mode == -10 || attributes.selected))
        DrawEntityGrips(this, mode);
    if (vertexMarkCount > 0)
        DrawVertexMarks(this, mode);
    // This flag adds the normal arrows for each facet whatever the mode, on top of a shaded view
    // as well.
    if (attributes.displayFlags & 0x4) {
        const double arrow = 0.06 * ViewExtent();
        for (int32_t i = 0; i < facetCount; ++i) {
            const int32_t* f = facets + size_t(i) * kFacetWords;
            const int corners = f[3] == -1 ? 3 : 4;
            for (int k = 0; k < corners; ++k)
                DrawDirectionArrow(ToVec3(meshPoints[f[k]]), ToVec3(normals[f[4 + k]]), arrow);
        }
    }
}

int16_t MeshEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    // The picking helpers work on the entity's float points, so the mesh points are lent to that
    // member and taken back before the next test. The tests run from mesh points to segments to
    // the two end points, and the first hit wins.
    Vec3f* savedFloats = floatPoints;
    const int32_t savedCount = floatPointCount;
    floatPoints = meshPoints, floatPointCount = meshPoints ? meshPointCount : 0;
    int16_t hit = meshPoints ? PickFloatPoints(this, request, box, record) : 0;
    floatPoints = savedFloats, floatPointCount = savedCount;
    if (hit)
        return hit;
    hit = PickSegments(this, request, box, record);
    if (hit || !meshPoints || meshPointCount <= 0)
        return hit;
    // The first and last mesh points serve as secondary points. The array lives on the stack, so
    // the member must be restored before returning or it would point at dead memory.
    Vec3f ends[2] = {meshPoints[0], meshPoints[meshPointCount - 1]};
    floatPoints = ends, floatPointCount = 2;
    hit = PickSecondaryPoints(this, request, box, record);
    floatPoints = savedFloats, floatPointCount = savedCount;
    return hit;
}
