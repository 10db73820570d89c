// Viewpoint: our own components of Viewpoint scenes. The program builds a scene through them (an
// application object, its factory, a repository, the scene with its instances, meshes and materials, a
// camera, a root animator and a renderer) and hands it to the scene writer, which writes one XML file.
//
// The scene file (ViewpointScene.xsd in the installation's Exe folder is its schema):
//
//   <scene xmlns="urn:morvelta:viewpoint-scene:1" version="1" updateMode="0">
//     <writer version="1" creator="..." author="...">      creator and author as the program gave them
//       <compression geometry="1.45" normals="60" textures="60" quantise="1" progressive="0"
//                    packIndices="1" imageQuality="80"/>
//     </writer>
//     <camera distance="...">                               the viewing distance from the target
//       <vector index="0" x="0" y="0" z="0"/>                the camera's two vectors (0 rotation,
//       <vector index="1" x="0" y="0" z="0"/>                1 offset)
//       <target x="..." y="..." z="..."/>
//     </camera>
//     <animator running="false" playMode="1" start="0" current="0" end="0"/>
//     <renderer class="{...}"/>                              the renderer's class identifier
//     <materials>
//       <material id="m0" red="1" green="0" blue="0"/>       colour components 0 to 1
//     </materials>
//     <meshes>
//       <mesh id="g0" name="Skin" triangles="2">
//         <points set="0" count="4">x y z ...</points>      point set 0 the vertices, 1 the normals
//         <points set="1" count="4">x y z ...</points>
//         <indices set="0" count="6">i j k ...</indices>    index set 0 vertex indices, three a triangle;
//         <indices set="2" count="6">...</indices>          2 normal indices, likewise;
//         <indices set="3" count="2">0 0</indices>          3 one material index a triangle
//       </mesh>
//     </meshes>
//     <instances>
//       <instance name="Skin_Instance" mesh="g0" material="m0"/>   in the order they joined the root
//     </instances>
//   </scene>
//
// Names are free texts (UTF-8); meshes and materials are referred to by their ids. Numbers are written in
// the shortest form that reads back to the same float, whatever the locale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Viewpoint {

// Class and interface identifiers the components answer to.
namespace Ids {
constexpr char kApplication[] = "{6472B7A0-7D37-11D4-85D1-0010A4D1C853}";
constexpr char kComponentFolder[] = "{35A62DEA-76C7-419A-A3F8-039678C21FB0}";
constexpr char kRepository[] = "{9C1E0700-132C-11D5-8409-444553540001}";
constexpr char kScene[] = "{F7713E26-095D-11D5-8409-444553540001}";
constexpr char kServiceRegistry[] = "{04228AC1-634A-11D5-85D2-00E0299E6AD5}";
constexpr char kSceneService[] = "{772886C1-6627-11D5-85D2-0010A4B2AA60}";
constexpr char kRendererClass[] = "{F6F07971-CF41-468F-8DBA-EA12C55F1460}";
constexpr char kRendererFallbackClass[] = "{7B0BEEB9-3774-4C37-B116-41432AB4D9C1}";
constexpr char kRenderer[] = "{D03C65E0-9957-11D3-869E-0050048D50A3}";
constexpr char kInstance[] = "{F7713E39-095D-11D5-8409-444553540001}";
constexpr char kMesh[] = "{F7713E3D-095D-11D5-8409-444553540001}";
constexpr char kMaterial[] = "{F7713E41-095D-11D5-8409-444553540001}";
constexpr char kWriterClass[] = "{0C0E006A-893C-4B3F-A04E-43BB1A2D50D5}";
constexpr char kWriter[] = "{F7713E8D-095D-11D5-8409-444553540001}";
} // namespace Ids

struct Point3 {
    float x = 0, y = 0, z = 0;
};

// The component library: started once per export and stopped again; nothing can be made while it is not
// started. Starts and stops nest.
bool StartComponents();
void StopComponents();
bool ComponentsStarted();

// Everything made by identifier.
class Object {
public:
    virtual ~Object() = default;
};

class ComponentFolder {
public:
    void SetFolder(const std::string& utf8Folder) { mFolder = utf8Folder; }
    const std::string& Folder() const { return mFolder; }

private:
    std::string mFolder;
};

// Services by name ("Services/MTSScene"), each with the interface it is offered as.
class ServiceRegistry {
public:
    bool RegisterService(const std::string& name, const char* interfaceId, Object* service);
    Object* Service(const std::string& name) const;

private:
    struct Entry {
        std::string name, interfaceId;
        Object* service;
    };
    std::vector<Entry> mEntries;
};

class ComponentFactory {
public:
    // A new object of the class when the class offers the interface (identifiers compare ignoring case);
    // null otherwise or while the library is not started.
    std::unique_ptr<Object> CreateInstance(const char* classId, const char* interfaceId);
    template <typename T>
    std::unique_ptr<T> Create(const char* classId, const char* interfaceId) {
        std::unique_ptr<Object> made = CreateInstance(classId, interfaceId);
        if (auto* typed = dynamic_cast<T*>(made.get())) {
            made.release();
            return std::unique_ptr<T>(typed);
        }
        return nullptr;
    }
    // The factory's own parts, by interface; null for another identifier.
    ComponentFolder* QueryComponentFolder(const char* interfaceId);
    ServiceRegistry* QueryServiceRegistry(const char* interfaceId);

private:
    ComponentFolder mFolder;
    ServiceRegistry mRegistry;
};

class Application : public Object {
public:
    bool QueryInterface(const char* interfaceId) const;
    ComponentFactory& Factory() { return mFactory; }

private:
    ComponentFactory mFactory;
};

class Material : public Object {
public:
    void SetColour(float red, float green, float blue) { mColour = {red, green, blue}; }
    const Point3& Colour() const { return mColour; }

private:
    Point3 mColour{0.5f, 0.5f, 0.5f};
};

// A triangle mesh: point sets 0 (vertices) and 1 (normals), index sets 0 (vertex indices), 2 (normal
// indices) and 3 (material indices, one a triangle).
class MeshGeometry : public Object {
public:
    void SetName(const std::string& utf8Name) { mName = utf8Name; }
    const std::string& Name() const { return mName; }
    // False for a set the mesh has no place for.
    bool SetPointSet(int set, std::vector<Point3> points);
    bool SetIndexSet(int set, std::vector<int32_t> indices);
    // Checks the sets against each other: three vertex and normal indices a triangle, each naming a point
    // of its set, and one material index a triangle. False (the mesh stays unfinished) when they disagree.
    bool Finish();

    bool IsFinished() const { return mFinished; }
    const std::vector<Point3>& Points(int set) const { return mPoints[set == 1 ? 1 : 0]; }
    const std::vector<int32_t>& Indices(int set) const;
    size_t TriangleCount() const { return mVertexIndices.size() / 3; }

private:
    std::string mName;
    std::vector<Point3> mPoints[2];
    std::vector<int32_t> mVertexIndices, mNormalIndices, mMaterialIndices;
    bool mFinished = false;
};

class SceneInstance : public Object {
public:
    void SetName(const std::string& utf8Name) { mName = utf8Name; }
    const std::string& Name() const { return mName; }
    void SetMesh(MeshGeometry* mesh) { mMesh = mesh; }
    void SetMaterial(Material* material) { mMaterial = material; }
    MeshGeometry* Mesh() const { return mMesh; }
    Material* MaterialOf() const { return mMaterial; }

private:
    std::string mName;
    MeshGeometry* mMesh = nullptr;
    Material* mMaterial = nullptr;
};

// Keeps every instance, mesh and material the scene makes for as long as the repository lives.
class IMTS_Repository : public Object {
public:
    Object* Keep(std::unique_ptr<Object> object);

private:
    std::vector<std::unique_ptr<Object>> mObjects;
};

class Camera {
public:
    // Vector 0 the rotation, 1 the offset; another index is ignored.
    void SetVector(int index, const Point3& value);
    void SetDistance(float distance) { mDistance = distance; }
    void SetTarget(const Point3& target) { mTarget = target; }
    // What the writer writes: the values set before the last Apply.
    void Apply();
    const Point3& AppliedVector(int index) const { return mApplied.vectors[index == 1 ? 1 : 0]; }
    float AppliedDistance() const { return mApplied.distance; }
    const Point3& AppliedTarget() const { return mApplied.target; }

private:
    struct Values {
        Point3 vectors[2];
        float distance = 1;
        Point3 target;
    };
    Point3 mVectors[2];
    float mDistance = 1;
    Point3 mTarget;
    Values mApplied;
};

class Animator {
public:
    bool SetRunning(bool running) {
        mRunning = running;
        return true;
    }
    bool IsRunning() const { return mRunning; }
    void SetPlayMode(int mode) { mPlayMode = mode; }
    int PlayMode() const { return mPlayMode; }

private:
    bool mRunning = false;
    int mPlayMode = 0;
};

class Renderer3d : public Object {
public:
    explicit Renderer3d(std::string classId) : mClassId(std::move(classId)) {}
    const std::string& ClassId() const { return mClassId; }

private:
    std::string mClassId;
};

class IMTS_Scene : public Object {
public:
    void SetRepository(IMTS_Repository* repository) { mRepository = repository; }
    void SetFactory(ComponentFactory* factory) { mFactory = factory; }
    // False without a repository and a factory.
    bool Initialize();
    bool IsInitialized() const { return mInitialized; }
    // Null before Initialize.
    Animator* RootAnimator() { return mInitialized ? &mAnimator : nullptr; }
    Camera& SceneCamera() { return mCamera; }
    void SetUpdateMode(int mode) { mUpdateMode = mode; }
    void SetRenderer(Renderer3d* renderer) { mRenderer = renderer; }
    void SetTimes(double start, double current, double end);

    // A per-entity object (instance, mesh or material) of the scene, kept by the repository; null when the
    // identifiers name none of them or the scene is not initialised.
    template <typename T>
    T* CreateObject(const char* classId, const char* interfaceId) {
        if (!mInitialized || !mFactory || !mRepository)
            return nullptr;
        std::unique_ptr<T> made = mFactory->Create<T>(classId, interfaceId);
        return made ? static_cast<T*>(mRepository->Keep(std::move(made))) : nullptr;
    }
    // Adds an instance under the scene's root; false for none or one already there.
    bool AddToRoot(SceneInstance* instance);

    const std::vector<SceneInstance*>& RootInstances() const { return mRoot; }
    int UpdateMode() const { return mUpdateMode; }
    const Renderer3d* SceneRenderer() const { return mRenderer; }
    const Animator& AnimatorState() const { return mAnimator; }
    const Camera& CameraState() const { return mCamera; }
    const double* Times() const { return mTimes; }

private:
    IMTS_Repository* mRepository = nullptr;
    ComponentFactory* mFactory = nullptr;
    bool mInitialized = false;
    Animator mAnimator;
    Camera mCamera;
    int mUpdateMode = 0;
    Renderer3d* mRenderer = nullptr;
    double mTimes[3] = {0, 0, 0};
    std::vector<SceneInstance*> mRoot;
};

// What the writer does to the geometry (kept in the file for a reader that compresses it).
struct Compression {
    double geometry = 1;
    double normals = 60;
    double textures = 60;
    int quantise = 1;
    int progressive = 0;
    int packIndices = 1;
    int imageQuality = 80;
};

class SceneWriter : public Object {
public:
    void SetVersion(int version) { mVersion = version; }
    void SetCreator(const std::string& utf8) { mCreator = utf8; }
    void SetAuthor(const std::string& utf8) { mAuthor = utf8; }
    void SetCompression(const Compression& compression) { mCompression = compression; }
    const Compression& CompressionSettings() const { return mCompression; }

    // The scene's file text: every instance under the root with its finished mesh and its material
    // (an instance without them is left out).
    std::string Text(const IMTS_Scene& scene) const;
    // Writes the text to the file (UTF-8 path) through a scratch file beside it, so that a failed write
    // keeps what was there. False when it could not be written.
    bool Write(const IMTS_Scene& scene, const std::string& utf8Path) const;

private:
    int mVersion = 1;
    std::string mCreator, mAuthor;
    Compression mCompression;
};

// Appends a UTF-8 text as an XML or HTML attribute value or text may hold it: markup characters and quotes
// escaped, line breaks and tabs as references, and whatever XML cannot hold (control characters, broken
// UTF-8) as the replacement character.
void AppendMarkupEscaped(std::string& out, const std::string& text);

} // namespace Viewpoint
