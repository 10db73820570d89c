// The components of a Viewpoint scene: the library's start, the factory and the scene's objects.
#include "Viewpoint/Viewpoint.h"

#include <cctype>
#include <cstring>

namespace Viewpoint {

namespace {

// Counts starts not yet matched by a stop; the factory makes objects only while it is above zero.
int gStarts = 0;

// A null identifier matches nothing, not even another null.
bool SameId(const char* a, const char* b) {
    if (!a || !b)
        return false;
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    // The loop ends with the shorter text, so both must stand at their terminator here: "{AB"
    // against "{ab}" leaves the terminator against the closing brace and fails.
    return *a == *b;
}

} // namespace

bool StartComponents() {
    ++gStarts;
    return true;
}

void StopComponents() {
    // A stop without a start is ignored; a count below zero would swallow a later start.
    if (gStarts > 0)
        --gStarts;
}

bool ComponentsStarted() {
    return gStarts > 0;
}

bool ServiceRegistry::RegisterService(const std::string& name, const char* interfaceId, Object* service) {
    // A taken name is refused and keeps its first service. Since null services are refused too, a
    // null from Service means that the name is free. The registry holds the bare pointer and does
    // not own the service.
    if (name.empty() || !interfaceId || !service || Service(name))
        return false;
    mEntries.push_back(Entry{name, interfaceId, service});
    return true;
}

Object* ServiceRegistry::Service(const std::string& name) const {
    for (const Entry& entry : mEntries)
        if (entry.name == name)
            return entry.service;
    return nullptr;
}

std::unique_ptr<Object> ComponentFactory::CreateInstance(const char* classId, const char* interfaceId) {
    if (!ComponentsStarted())
        return nullptr;
    // Every class but the renderer's and the writer's is offered under its own identifier.
    auto same = [&](const char* id) { return SameId(classId, id) && SameId(interfaceId, id); };
    if (same(Ids::kApplication))
        return std::make_unique<Application>();
    if (same(Ids::kRepository))
        return std::make_unique<IMTS_Repository>();
    if (same(Ids::kScene))
        return std::make_unique<IMTS_Scene>();
    if (same(Ids::kInstance))
        return std::make_unique<SceneInstance>();
    if (same(Ids::kMesh))
        return std::make_unique<MeshGeometry>();
    if (same(Ids::kMaterial))
        return std::make_unique<Material>();
    // Two classes share the renderer interface, so the object keeps the class identifier it was
    // asked for, in the caller's spelling, and the scene file later shows that one.
    if (SameId(interfaceId, Ids::kRenderer) &&
        (SameId(classId, Ids::kRendererClass) || SameId(classId, Ids::kRendererFallbackClass)))
        return std::make_unique<Renderer3d>(classId);
    if (SameId(classId, Ids::kWriterClass) && SameId(interfaceId, Ids::kWriter))
        return std::make_unique<SceneWriter>();
    return nullptr;
}

ComponentFolder* ComponentFactory::QueryComponentFolder(const char* interfaceId) {
    return SameId(interfaceId, Ids::kComponentFolder) ? &mFolder : nullptr;
}

ServiceRegistry* ComponentFactory::QueryServiceRegistry(const char* interfaceId) {
    return SameId(interfaceId, Ids::kServiceRegistry) ? &mRegistry : nullptr;
}

bool Application::QueryInterface(const char* interfaceId) const {
    return SameId(interfaceId, Ids::kApplication);
}

bool MeshGeometry::SetPointSet(int set, std::vector<Point3> points) {
    if (set != 0 && set != 1)
        return false;
    mPoints[set] = std::move(points);
    // New data voids the earlier check, so Finish has to run after the last set is given; the
    // writer leaves out instances whose mesh is unfinished.
    mFinished = false;
    return true;
}

bool MeshGeometry::SetIndexSet(int set, std::vector<int32_t> indices) {
    std::vector<int32_t>* target = set == 0   ? &mVertexIndices
                                   : set == 2 ? &mNormalIndices
                                   : set == 3 ? &mMaterialIndices
                                              : nullptr;
    if (!target)
        return false;
    *target = std::move(indices);
    mFinished = false;
    return true;
}

// Any other set number falls back to the vertex indices here, whereas SetIndexSet refuses it.
const std::vector<int32_t>& MeshGeometry::Indices(int set) const {
    return set == 2 ? mNormalIndices : set == 3 ? mMaterialIndices : mVertexIndices;
}

bool MeshGeometry::Finish() {
    auto inRange = [](const std::vector<int32_t>& indices, size_t count) {
        for (int32_t i : indices)
            if (i < 0 || size_t(i) >= count)
                return false;
        return true;
    };
    const size_t triangles = mVertexIndices.size() / 3;
    // Two triangles need 6 vertex, 6 normal and 2 material indices. With 7 vertex indices the
    // division still gives 2, which is why the remainder is tested as well. Each material index
    // must be 0, as an instance carries a single material. A mesh with all sets empty passes with
    // no triangles.
    mFinished = mVertexIndices.size() % 3 == 0 && mNormalIndices.size() == mVertexIndices.size() &&
                mMaterialIndices.size() == triangles && inRange(mVertexIndices, mPoints[0].size()) &&
                inRange(mNormalIndices, mPoints[1].size()) && inRange(mMaterialIndices, 1);
    return mFinished;
}

Object* IMTS_Repository::Keep(std::unique_ptr<Object> object) {
    if (!object)
        return nullptr;
    // Growing the vector moves the owning pointers, not the objects, so pointers handed out
    // earlier stay valid.
    mObjects.push_back(std::move(object));
    return mObjects.back().get();
}

void Camera::SetVector(int index, const Point3& value) {
    if (index == 0 || index == 1)
        mVectors[index] = value;
}

// Later setter calls stay unseen by the writer until the next call. Without any call it gets zero
// vectors, distance 1 and a zero target.
void Camera::Apply() {
    mApplied.vectors[0] = mVectors[0];
    mApplied.vectors[1] = mVectors[1];
    mApplied.distance = mDistance;
    mApplied.target = mTarget;
}

bool IMTS_Scene::Initialize() {
    // Judges the pointers as they are now; clearing one later leaves the flag set, so CreateObject
    // tests them again.
    mInitialized = mRepository && mFactory;
    return mInitialized;
}

void IMTS_Scene::SetTimes(double start, double current, double end) {
    mTimes[0] = start;
    mTimes[1] = current;
    mTimes[2] = end;
}

bool IMTS_Scene::AddToRoot(SceneInstance* instance) {
    if (!instance)
        return false;
    // Compares addresses, so two instances of one mesh may both join.
    for (SceneInstance* there : mRoot)
        if (there == instance)
            return false;
    mRoot.push_back(instance);
    return true;
}

} // namespace Viewpoint
