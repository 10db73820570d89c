// The Viewpoint export: the scene built through the Viewpoint components and written by their writer,
// and the web page made from the installation's templates.
#include "Files/ViewpointExport.h"

#include "Dialogs/PreferencesManager.h"
#include "Files/DrawingFileName.h"
#include "Files/MeshExportStep.h"
#include "Files/MeshTranslators.h"
#include "Files/OpenSave.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Utf8Text.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityKinds.h"
#include "Model/EntityList.h"
#include "Model/GroupEntity.h"
#include "Model/RgbColor.h"
#include "Platform/SysFileDialog.h"
#include "Platform/SysShell.h"
#include "Platform/SysSound.h"
#include "Shell/ErrorLog.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"

#include "Viewpoint/Viewpoint.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Exports meshes, solids and surfaces as a Viewpoint scene and, on request, a web page that shows
// it. ExportViewpointFile picks the file, lets ViewpointScene::Build start the components, gather
// the entities and work out a transform to unit size, then has AddEntity turn each entity's facets
// into scene meshes. The camera and the meshes go through the same axis mapping, so both must
// change together. The scene object has to outlive the writer that reads it. The page is built
// only after the scene was written, by copying template files and filling in their placeholders.
constexpr char16_t kLogSource[] = u"Common/Src/Files/ViewpointWrite";
constexpr char16_t kProductName[] = u"Morvelta";
constexpr char kCreatorPrefix[] = "Vek Software ";
constexpr int32_t kUntitledText = 605;
constexpr int32_t kAddingEntityText = 4494;
constexpr int32_t kSceneWrittenText = 4495;
constexpr int32_t kWritingSceneText = 4496;
constexpr int32_t kViewpointFormatId = 58;
constexpr int16_t kViewpointFolderKind = 29;
constexpr int kTemplatesIniFile = 12;
constexpr int16_t kComponentsFolderKind = 10;

using Viewpoint::Point3;

// The kinds that go into the scene by themselves; Build looks into other entities for group
// members of these kinds.
bool IsSceneKind(const DrawingEntity* entity) {
    const int kind = entity->attributes.kind;
    return kind == kMeshKind || kind == kSolidKind || kind == kSurfaceKind;
}

Point3 ToPoint3(const Vec3f& v) {
    return Point3{v.x, v.y, v.z};
}

void LogSceneError(const char16_t* text, int line) {
    LogError(String(text), kLogSource, line);
}

// --- the page ---

struct Placeholder {
    const char* name;
    std::string value;
};

std::string HtmlEscaped(const std::string& text) {
    std::string out;
    Viewpoint::AppendMarkupEscaped(out, text);
    return out;
}

// Only ASCII letters are folded; other bytes, such as those of UTF-8 characters, have to match
// exactly. A text that ends before the word does is no match.
bool SameIgnoringCase(const std::string& text, size_t at, const char* word) {
    for (size_t k = 0; word[k]; ++k) {
        if (at + k >= text.size())
            return false;
        const char a = text[at + k], b = word[k];
        if ((a >= 'a' && a <= 'z' ? a - 32 : a) != (b >= 'a' && b <= 'z' ? b - 32 : b))
            return false;
    }
    return true;
}

// Every placeholder, in any case, replaced by its value in one pass, so that a value that holds a
// placeholder's text stays as it is.
std::string WithPlaceholdersReplaced(const std::string& text, const std::vector<Placeholder>& values) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        bool replaced = false;
        // An '@' that starts no known placeholder falls through and is copied like any other
        // character, so addresses in a page survive.
        if (text[at] == '@')
            for (const Placeholder& p : values)
                if (SameIgnoringCase(text, at, p.name)) {
                    out += p.value;
                    // The position moves past the name in the source and the value goes straight
                    // to the output, so it isn't scanned again. "@title@" matches "@TITLE@" and
                    // skips 7 characters.
                    at += std::char_traits<char>::length(p.name);
                    replaced = true;
                    break;
                }
        if (!replaced)
            out += text[at++];
    }
    return out;
}

bool ReadFileBytes(const String& path, std::string& bytes) {
    // Binary mode keeps line ends and image data as they are, since templates of all kinds pass
    // through here.
    std::ifstream in(NativePath(path.Text()), std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal and sets no bad bit; only a real read error does. An
    // empty file is read successfully.
    return !in.bad();
}

bool WriteFileBytes(const String& path, const std::string& bytes) {
    ScratchFile scratch;
    // The chain stops at the first failure, so Commit is reached only with the complete content
    // written.
    return scratch.Create(path.Text(), u".viewpoint-page.saving") && scratch.Write(bytes) && scratch.Commit();
}

// Copies a file, with the placeholders replaced when `parse` is set.
bool CopyTemplateFile(const String& from, const String& to, bool parse,
                      const std::vector<Placeholder>& values) {
    std::string bytes;
    if (!ReadFileBytes(from, bytes))
        return false;
    // Files copied without parsing keep their bytes even where they happen to contain a
    // placeholder's text.
    return WriteFileBytes(to, parse ? WithPlaceholdersReplaced(bytes, values) : bytes);
}

// Copies the files named by every key of the section from `fromFolder` to `toFolder`; a failed one does
// not stop the others. False when any failed.
bool CopyListedFiles(const String& iniPath, const char16_t* section, const String& fromFolder,
                     const String& toFolder, bool parse, const std::vector<Placeholder>& values) {
    String keys;
    // A missing or empty section means there is nothing to copy, which counts as success.
    if (IniListKeys(section, &keys, iniPath.Text()) <= 0)
        return true;
    bool all = true;
    String key;
    int32_t position = 0;
    for (bool more = IniFirstListItem(keys.Text(), &key, &position); more;
         more = IniNextListItem(keys.Text(), &key, &position)) {
        String name;
        // The file name is the key's value; the key itself only serves to find it. A key without a
        // value is passed over and doesn't count as a failure.
        IniGetString(section, key.Text(), u"", &name, iniPath.Text());
        if (name.IsEmpty())
            continue;
        String from, to;
        JoinFolderAndName(fromFolder.Text(), name.Text(), &from);
        JoinFolderAndName(toFolder.Text(), name.Text(), &to);
        if (!CopyTemplateFile(from, to, parse, values))
            all = false;
    }
    return all;
}

// The files of one ini: its "copy_parse" list, then, when all of those were copied, its "copy_only".
bool CopyFilesOfIni(const String& iniPath, const String& fromFolder, const String& toFolder,
                    const std::vector<Placeholder>& values) {
    if (!CopyListedFiles(iniPath, u"copy_parse", fromFolder, toFolder, true, values))
        return false;
    return CopyListedFiles(iniPath, u"copy_only", fromFolder, toFolder, false, values);
}

String PagePathOf(const DrawingFileName& file) {
    String name = file.name;
    // Only the last extension is replaced: "part.v2.mtx" gives "part.v2.html". A name without a
    // dot just gets the new extension. The page lands in the folder of the scene file.
    const int dot = name.ReverseFind(u'.');
    if (dot >= 0)
        name.Truncate(dot);
    name += u".html";
    String path;
    JoinFolderAndName(file.folder.Text(), name.Text(), &path);
    return path;
}

} // namespace

// --- the scene ---

ViewpointScene::ViewpointScene() {
    // Remembered so that the destructor stops the components only if they were started, and so
    // that Build can refuse to run without them.
    initialised = Viewpoint::StartComponents();
}

ViewpointScene::~ViewpointScene() {
    // The scene refers to the repository's objects and the renderer: it goes first.
    scene.reset();
    renderer.reset();
    repository.reset();
    // The application goes last of the four because the factory that made the others belongs to
    // it. The components are stopped only after all their objects are gone.
    application.reset();
    if (initialised)
        Viewpoint::StopComponents();
}

// Turns the drawing's Z axis to the scene's Y axis and mirrors along X. The mirroring reverses the
// turning sense of each facet, which AddEntity makes up for in its corner order. Vertices, normals
// and the camera target all have to pass through this same mapping.
Transform ViewpointScene::ViewMapping() {
    Transform rotation;
    rotation.SetRotationBetween(Vec3{0, 0, 1}, Vec3{0, 1, 0});
    Transform mirror;
    MakeMirrorTransform(Vec3{1, 0, 0}, mirror);
    Transform mapping;
    MultiplyTransforms(mapping, rotation, mirror);
    return mapping;
}

// The steps depend on each other: the application gives the factory, the factory makes the
// repository and the scene, and the scene needs both before Initialize. A false return can leave
// some members set; the destructor releases them.
bool ViewpointScene::Build(bool selectedOnly) {
    namespace Ids = Viewpoint::Ids;
    if (!initialised) {
        SYS_Beep();
        return false;
    }
    Viewpoint::ComponentFactory bootstrap;
    application = bootstrap.Create<Viewpoint::Application>(Ids::kApplication, Ids::kApplication);
    if (!application || !application->QueryInterface(Ids::kApplication)) {
        SYS_Beep();
        return false;
    }
    // A plain pointer obtained from the application, valid only as long as `application` is held.
    factory = &application->Factory();

    String exeFolder;
    GetInstallFolder(kComponentsFolderKind, exeFolder);
    if (Viewpoint::ComponentFolder* folder = factory->QueryComponentFolder(Ids::kComponentFolder)) {
        folder->SetFolder(Utf8OfText(exeFolder));
        LogInfo(exeFolder, kLogSource, __LINE__);
    } else {
        // A missing folder component is only logged and the build goes on, unlike the failures
        // below, which end it.
        LogError(exeFolder, kLogSource, __LINE__);
    }

    repository = factory->Create<Viewpoint::IMTS_Repository>(Ids::kRepository, Ids::kRepository);
    if (!repository) {
        LogSceneError(u"CXPCreateInstance (IMTS_Repository::ID(), repository.Ref()) failed", __LINE__);
        ShowMessageBox(1, String(u"Failed to write file"), String(u"Viewpoint Export"));
        return false;
    }
    scene = factory->Create<Viewpoint::IMTS_Scene>(Ids::kScene, Ids::kScene);
    if (!scene) {
        LogSceneError(u"CXPCreateInstance (IMTS_Scene::ID(), scene.Ref()) failed", __LINE__);
        ShowMessageBox(1, String(u"Failed to write file."), String(u"Viewpoint Export"));
        return false;
    }
    scene->SetRepository(repository.get());
    scene->SetFactory(factory);
    Viewpoint::ServiceRegistry* registry = factory->QueryServiceRegistry(Ids::kServiceRegistry);
    if (!registry) {
        LogSceneError(u"NULL == serviceRegistry", __LINE__);
        return false;
    }
    if (!registry->RegisterService("Services/MTSScene", Ids::kSceneService, scene.get())) {
        LogSceneError(u"serviceRegistry->RegisterService() failed", __LINE__);
        return false;
    }
    if (!scene->Initialize()) {
        LogSceneError(u"scene->Initialize() failed", __LINE__);
        return false;
    }
    renderer = factory->Create<Viewpoint::Renderer3d>(Ids::kRendererClass, Ids::kRenderer);
    // A second renderer class is tried before giving up; either one is used through the same
    // interface.
    if (!renderer)
        renderer = factory->Create<Viewpoint::Renderer3d>(Ids::kRendererFallbackClass, Ids::kRenderer);
    if (!renderer) {
        LogSceneError(u"CXPCreateInstance (Renderer3d::ID()) failed", __LINE__);
        return false;
    }
    // ExportViewpointFile uses the root animator without a null check and relies on this one.
    Viewpoint::Animator* animator = scene->RootAnimator();
    if (!animator || !animator->SetRunning(true)) {
        LogSceneError(u"scene->RootAnimator()->SetRunning(true) failed", __LINE__);
        return false;
    }
    scene->SetUpdateMode(0);

    entities.RemoveAll();
    if (gDrawing)
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            DrawingEntity* entity = node->entity;
            // The selection counts only when asked for, but an entity that can't be picked is left
            // out in both cases.
            if ((selectedOnly && !entity->attributes.selected) || !entity->IsPickable(false))
                continue;
            if (IsSceneKind(entity)) {
                entities.AppendPointer(entity);
                continue;
            }
            DynArray members;
            if (!CollectGroupMembers(entity, &members, true, nullptr))
                continue;
            for (int m = 0; m < members.GetCount(); ++m) {
                // Members are tested here for kind and erased state, not for selection: a selected
                // group brings in members that may not be marked themselves.
                auto* member = static_cast<DrawingEntity*>(members.PointerAt(m));
                if (member && IsSceneKind(member) && member->attributes.erased == kErasedNone)
                    entities.AppendPointer(member);
            }
        }
    // An empty scene counts as a failure, so the caller writes no file.
    if (entities.GetCount() == 0)
        return false;

    // The extents have to be taken from the finished list, as centre, scale and camera distance
    // all follow from them.
    ComputeArrayExtents(entities, 1, boxMinimum, boxMaximum);
    centre = Vec3{(boxMinimum.x + boxMaximum.x) / 2, (boxMinimum.y + boxMaximum.y) / 2,
                  (boxMinimum.z + boxMaximum.z) / 2};
    sizeX = boxMaximum.x - boxMinimum.x;
    sizeY = boxMaximum.y - boxMinimum.y;
    sizeZ = boxMaximum.z - boxMinimum.z;
    const double largest = std::max({sizeX, sizeY, sizeZ});
    // A box without extent (one point) is shown at its own size rather than divided by zero.
    scale = largest > 0 ? 1.0 / largest : 1.0;
    // Half the height plus the margin, in scene units, which sets the bottom of the box one scaled
    // margin above zero. With a height of 1 and a scale of 0.25 that is 0.125 plus a quarter of
    // the margin.
    const double lift = scale * (sizeZ * 0.5 + margin);
    sceneTransform.SetIdentity();
    // The order matters: the centre goes to the origin first so that scaling doesn't shift it, and
    // the lift, which already contains the scale, comes after the scaling.
    sceneTransform.Translate(sceneTransform, -centre.x, -centre.y, -centre.z);
    sceneTransform.ScaleUniform(sceneTransform, scale);
    sceneTransform.Translate(sceneTransform, 0, 0, lift);
    sceneTransform.SetKind(kTransformGeneral);
    liftOffset = Vec3f{0, 0, static_cast<float>(lift)};
    // From here on sizeZ holds the lift and no longer the height of the box; the camera distance
    // is computed from this value.
    sizeZ = lift;
    return true;
}

// Adds the entity as one mesh, or as two for a surface. Build must have succeeded before, since
// the scene, its transform and the lift come from there. Entities that give no facets are skipped
// and the export goes on.
void ViewpointScene::AddEntity(DrawingEntity* entity) {
    namespace Ids = Viewpoint::Ids;
    if (!entity || !scene)
        return;
    RgbColor colour;
    entity->GetColor(colour);
    ExportFacets facets;
    if (!GetExportFacets(entity, facets))
        return;

    const Transform mapping = ViewMapping();
    std::vector<Point3> vertices(static_cast<size_t>(facets.pointCount));
    for (int32_t k = 0; k < facets.pointCount; ++k) {
        Vec3f placed, shown;
        // First the centring, scaling and lifting in the drawing's axes, then the change to the
        // scene's axes. The lift is along Z, so exchanging the two steps would move the model
        // sideways.
        TransformFloatPoint(placed, facets.points[k], sceneTransform);
        TransformFloatPoint(shown, placed, mapping);
        vertices[size_t(k)] = ToPoint3(shown);
    }
    // A copy, because the directions are turned in place and the facet data should stay as it
    // came. Only the axis mapping is applied: moving and uniform scaling don't change a direction.
    std::vector<Vec3f> turned(facets.normals, facets.normals + facets.normalCount);
    RotateFloatDirections(facets.normalCount, turned.data(), mapping);

    String name;
    entity->GetName(name);
    const std::string baseName = Utf8OfText(name);

    // flip: the second side of a surface, its normals negated and its corners in the file's order.
    auto add = [&](bool flip) {
        const std::string meshName = flip ? baseName + "_Flip" : baseName;
        auto* instance = scene->CreateObject<Viewpoint::SceneInstance>(Ids::kInstance, Ids::kInstance);
        auto* mesh = scene->CreateObject<Viewpoint::MeshGeometry>(Ids::kMesh, Ids::kMesh);
        auto* material = scene->CreateObject<Viewpoint::Material>(Ids::kMaterial, Ids::kMaterial);
        if (!instance || !mesh || !material)
            return;
        instance->SetName(meshName + "_Instance");
        mesh->SetName(meshName);
        std::vector<int32_t> vertexIndices, normalIndices;
        // A facet record holds its corner indices in places 0 to 3 and the matching normal indices
        // in 4 to 7, so corner 2 takes its normal from place 6.
        auto triangle = [&](const int32_t* record, int a, int b, int c) {
            for (int corner : {a, b, c}) {
                vertexIndices.push_back(record[corner]);
                normalIndices.push_back(record[4 + corner]);
            }
        };
        for (int32_t f = 0; f < facets.facetCount; ++f) {
            // Records are ten integers long; a -1 in place 3 marks a triangle, anything else a
            // quad.
            const int32_t* record = facets.facets + size_t(f) * 10;
            const bool quad = record[3] != -1;
            if (flip) {
                // A quad is cut along the diagonal from corner 0 to corner 2, giving 0-1-2 and
                // 2-3-0. The other branch uses the same diagonal, so both sides of a surface have
                // identical triangles.
                triangle(record, 0, 1, 2);
                if (quad)
                    triangle(record, 2, 3, 0);
            } else {
                // The corners run backwards here because the mirror in ViewMapping has reversed
                // their sense; together with the unchanged normals this makes the front side.
                triangle(record, 2, 1, 0);
                if (quad)
                    triangle(record, 0, 3, 2);
            }
        }
        std::vector<Point3> normalSet;
        normalSet.reserve(turned.size());
        for (const Vec3f& n : turned)
            normalSet.push_back(flip ? Point3{-n.x, -n.y, -n.z} : ToPoint3(n));
        // Counted before the index lists are moved into the mesh, after which their size can't be
        // relied on.
        const size_t triangles = vertexIndices.size() / 3;
        // Passed without a move, unlike the other sets, because the second call for a surface
        // needs the same vertices again.
        mesh->SetPointSet(0, vertices);
        mesh->SetPointSet(1, std::move(normalSet));
        mesh->SetIndexSet(0, std::move(vertexIndices));
        mesh->SetIndexSet(2, std::move(normalIndices));
        mesh->SetIndexSet(3, std::vector<int32_t>(triangles, 0));
        // A face naming a point it does not have leaves the entity out rather than writing it.
        if (!mesh->Finish())
            return;
        // Colour parts run from 0 to 255 in the drawing and from 0 to 1 in the scene.
        material->SetColour(colour.red / 255.0f, colour.green / 255.0f, colour.blue / 255.0f);
        instance->SetMesh(mesh);
        instance->SetMaterial(material);
        scene->AddToRoot(instance);
    };
    add(false);
    // Surfaces are open and can be seen from behind, so they get a second mesh facing the other
    // way, named with "_Flip". The other kinds get one side only.
    if (entity->attributes.kind == kSurfaceKind)
        add(true);
}

// --- the export ---

int16_t ExportViewpointFile(double quality, const char16_t* author, int16_t selectedOnly,
                            const DrawingFileName* file, int16_t writePage, int16_t openPage) {
    if (!gDrawing)
        return 0;
    DrawingFileName chosen;
    if (file) {
        chosen = *file;
    } else {
        String name;
        name.Format(u"%s.%s", StringRef(kUntitledText).GetText(), u"mtx");
        chosen.name = name;
        // Cancelling the dialog returns before the export scope is opened, so there is nothing to
        // undo yet.
        if (!SYS_SaveFileDialog(kViewpointFormatId, chosen))
            return 0;
    }
    const int16_t mode = selectedOnly ? 3 : 2;
    // Opened here and closed at the end with the same mode. The block between them has no return,
    // and a new one there would leave the scope open.
    ExportScope(mode, true);
    int16_t result = 0;
    {
        // Lives in a block of its own so that the scene and its components are gone before the
        // export scope is closed.
        ViewpointScene vp;
        if (!vp.Build(selectedOnly != 0)) {
            LogSceneError(u"vpmd.Initialize() failed", __LINE__);
        } else {
            Viewpoint::IMTS_Scene& scene = *vp.scene;
            Viewpoint::Camera& camera = scene.SceneCamera();
            // Both vectors are set to zero, so the view is given by the distance and the target
            // alone.
            camera.SetVector(0, Point3{});
            camera.SetVector(1, Point3{});
            // The distance grows with the scaled diagonal. The sizes are still in drawing units in
            // X and Y, hence the factor `scale`.
            camera.SetDistance(static_cast<float>(
                0.85 * vp.scale *
                std::sqrt(vp.sizeX * vp.sizeX + vp.sizeY * vp.sizeY + vp.sizeZ * vp.sizeZ)));
            Vec3f target;
            // The model's centre sits at the lift after Build's transform. Sending that point
            // through the mapping used for the vertices aims the camera at the middle of the
            // model.
            TransformFloatPoint(target, vp.liftOffset, ViewpointScene::ViewMapping());
            camera.SetTarget(ToPoint3(target));
            camera.Apply();

            const int32_t count = vp.entities.GetCount();
            for (int32_t i = 0; i < count; ++i) {
                auto* entity = static_cast<DrawingEntity*>(vp.entities.PointerAt(i));
                String name, prompt;
                entity->GetName(name);
                prompt.Format(u"%s: %ld/%ld [%s]", StringRef(kAddingEntityText).GetText(), i + 1, count,
                              name.Text());
                ShowPrompt(4, 0, prompt);
                SpinWaitCursor();
                vp.AddEntity(entity);
            }

            scene.SetRenderer(vp.renderer.get());
            std::unique_ptr<Viewpoint::SceneWriter> writer = vp.factory->Create<Viewpoint::SceneWriter>(
                Viewpoint::Ids::kWriterClass, Viewpoint::Ids::kWriter);
            if (writer) {
                writer->SetVersion(1);
                // The prefix is 13 characters long, and the name gets the rest of 255, that is
                // 242. A prefix of another length needs this number changed too.
                writer->SetCreator(std::string(kCreatorPrefix) + Utf8OfText(String(kProductName), 255 - 13));
                String authorText;
                // An author that was passed in wins, even an empty one; otherwise the user name
                // from the preferences is taken, and without preferences the author stays empty.
                if (author)
                    authorText = String(author);
                else if (gPrefsManager)
                    authorText = gPrefsManager->userName;
                writer->SetAuthor(Utf8OfText(authorText));
                // Quality is held to 0 to 1 before it is used: 0 gives a geometry value of 0.1,
                // 0.5 gives 0.85, and 1 or more gives 1.6.
                const double clamped = std::min(1.0, std::max(0.0, quality));
                Viewpoint::Compression compression;
                compression.geometry = clamped * 1.5 + 0.1;
                compression.normals = 60.0;
                compression.textures = 60.0;
                compression.quantise = 1;
                compression.progressive = 0;
                compression.packIndices = 1;
                compression.imageQuality = 80;
                writer->SetCompression(compression);

                Viewpoint::Animator& animator = *scene.RootAnimator();
                // The scene is written standing still at time zero. The earlier running state is
                // remembered and put back after the write, whether that succeeded or not.
                const bool wasRunning = animator.IsRunning();
                animator.SetPlayMode(1);
                scene.SetTimes(0, 0, 0);
                animator.SetRunning(false);

                ShowPrompt(4, 0, StringRef(kWritingSceneText).GetString());
                String path;
                chosen.GetFullPath(path);
                if (writer->Write(scene, Utf8OfText(path))) {
                    // The page is opened only when it and its files were copied completely. A
                    // failed page doesn't change the result, which tells only whether the scene
                    // was written.
                    if (writePage && WriteViewpointPage(chosen) && openPage)
                        SYS_OpenDocument(PagePathOf(chosen).Text());
                    ShowPrompt(4, 0, StringRef(kSceneWrittenText).GetString());
                    result = 1;
                } else {
                    ShowMessageBox(1, String(u"Saving of mtx/mts file failed!"), String(u"Error"));
                }
                if (wasRunning)
                    animator.SetRunning(true);
            }
        }
    }
    ExportScope(mode, false);
    RedrawAfterExportScope();
    return result;
}

// --- the page ---

bool WriteViewpointPage(const DrawingFileName& file) {
    String templatesIni;
    GetSystemFilePath(kViewpointFolderKind, kTemplatesIniFile, &templatesIni);
    String templateName;
    // A name is built in for an ini that doesn't set one. It serves three times: as the folder,
    // the page and the ini of the template.
    IniGetString(u"default", u"defaultwin", u"vekstdwin", &templateName, templatesIni.Text());
    String webFolder;
    GetInstallFolder(kViewpointFolderKind, webFolder);

    // The texts are escaped because they end up inside markup: a file name with "&" or "<" would
    // otherwise break the page. The sizes are plain digits and need none.
    const std::vector<Placeholder> values = {
        {"@APPNAME@", HtmlEscaped(Utf8OfText(String(kProductName)))},
        {"@TITLE@", HtmlEscaped("Vek Morvelta - Viewpoint Export")},
        {"@MTXFILE@", HtmlEscaped(Utf8OfText(file.name))},
        {"@DISPLAYWD@", "480"},
        {"@DISPLAYHT@", "400"},
        {"@PAGEWD@", "520"},
    };

    String templateFolder, templatePage, pageName;
    JoinFolderAndName(webFolder.Text(), templateName.Text(), &templateFolder);
    pageName = templateName;
    pageName += u".html";
    // The folder name is repeated in the file name: a template "abc" has its page at abc/abc.html
    // and its list of files at abc/abc.ini.
    JoinFolderAndName(templateFolder.Text(), pageName.Text(), &templatePage);
    if (!CopyTemplateFile(templatePage, PagePathOf(file), true, values))
        return false;

    String sharedFolder, sharedIni;
    JoinFolderAndName(webFolder.Text(), u"shared", &sharedFolder);
    JoinFolderAndName(sharedFolder.Text(), u"shared.ini", &sharedIni);
    // Shared files go first, so where a template lists a file of the same name, its own version is
    // the one written last.
    if (!CopyFilesOfIni(sharedIni, sharedFolder, file.folder, values))
        return false;

    String templateIniName = templateName, templateIni;
    templateIniName += u".ini";
    JoinFolderAndName(templateFolder.Text(), templateIniName.Text(), &templateIni);
    return CopyFilesOfIni(templateIni, templateFolder, file.folder, values);
}
