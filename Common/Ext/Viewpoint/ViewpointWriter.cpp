// The scene writer: the scene as the XML file that Viewpoint.h describes.
#include "Viewpoint/Viewpoint.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Viewpoint {

namespace {

// U+FFFD as its three UTF-8 bytes.
constexpr char kReplacement[] = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at `at` of a character XML may hold; 0 when there is none.
size_t XmlCharacterLength(const std::string& text, size_t at) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and spoil the
    // comparisons below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // Below 0x20, XML 1.0 allows only tab, line feed and carriage return.
    if (lead < 0x80)
        return (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') ? 1 : 0;
    // Bytes 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only begin an overlong
    // one, so neither may lead.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // Testing the length first keeps the loop below from reading past the end of a text cut off
    // inside a sequence.
    if (lead > 0xF4 || length == 0 || at + length > text.size())
        return 0;
    // Strips the length marker from the lead. For E2 82 AC the mask is 0x0F, leaving 2; the next
    // bytes add six bits each, giving 0x82 and then 0x20AC.
    uint32_t code = lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + k) & 0x3F);
    }
    // The smallest code that needs each length, indexed by length. E0 80 AF decodes to 0x2F, below
    // 0x800, and is refused as overlong.
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE ||
        code == 0xFFFF)
        return 0;
    return length;
}

} // namespace

void AppendMarkupEscaped(std::string& out, const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = XmlCharacterLength(text, at);
        if (length == 0) {
            out += kReplacement;
            // Skips a single byte, so that valid text right after a broken sequence survives: E2
            // 82 followed by "A" gives two replacement characters and then the "A".
            ++at;
            continue;
        }
        // The first byte is enough to choose by, since the lead of a longer sequence is never one
        // of these ASCII characters.
        switch (text[at]) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        // An XML parser turns a raw tab or line break in an attribute value into a space; a
        // reference keeps it.
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out.append(text, at, length);
        }
        at += length;
    }
}

namespace {

// Only the value is escaped, so the name must already be a valid XML name.
void AppendAttribute(std::string& out, const char* name, const std::string& value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendMarkupEscaped(out, value);
    out += '"';
}

template <typename Number>
void AppendNumber(std::string& out, Number value) {
    // Without a precision, to_chars gives the shortest text that reads back equal and ignores the
    // locale. 32 characters hold any float, double or 64-bit integer in that form, so the error
    // code is not examined. No terminator is written; the end pointer bounds the text.
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    out.append(text, end.ptr);
}

template <typename Number>
void AppendNumberAttribute(std::string& out, const char* name, Number value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendNumber(out, value);
    out += '"';
}

void AppendPointAttributes(std::string& out, const Point3& p) {
    AppendNumberAttribute(out, "x", p.x);
    AppendNumberAttribute(out, "y", p.y);
    AppendNumberAttribute(out, "z", p.z);
}

// The count is of points, not numbers: count 4 goes with 12 numbers, parted by single spaces.
void AppendPoints(std::string& out, int set, const std::vector<Point3>& points) {
    out += "      <points";
    AppendNumberAttribute(out, "set", set);
    AppendNumberAttribute(out, "count", points.size());
    out += '>';
    for (size_t k = 0; k < points.size(); ++k) {
        if (k > 0)
            out += ' ';
        AppendNumber(out, points[k].x);
        out += ' ';
        AppendNumber(out, points[k].y);
        out += ' ';
        AppendNumber(out, points[k].z);
    }
    out += "</points>\n";
}

void AppendIndices(std::string& out, int set, const std::vector<int32_t>& indices) {
    out += "      <indices";
    AppendNumberAttribute(out, "set", set);
    AppendNumberAttribute(out, "count", indices.size());
    out += '>';
    for (size_t k = 0; k < indices.size(); ++k) {
        if (k > 0)
            out += ' ';
        AppendNumber(out, indices[k]);
    }
    out += "</indices>\n";
}

// Finds an item by address, adding it at the end when new, and returns its position, which becomes
// its id. Items A, B, A give 0, 1, 0. The search is linear, so its cost grows with the number of
// distinct items.
template <typename T>
size_t IndexOf(std::vector<const T*>& list, const T* item) {
    for (size_t k = 0; k < list.size(); ++k)
        if (list[k] == item)
            return k;
    list.push_back(item);
    return list.size() - 1;
}

} // namespace

// Works in two passes, because the materials and meshes stand before the instances in the file,
// yet which of them are needed is known only from the instances.
std::string SceneWriter::Text(const IMTS_Scene& scene) const {
    // Meshes and materials get their ids in the order the instances first name them.
    struct Placed {
        const SceneInstance* instance;
        size_t mesh, material;
    };
    std::vector<const MeshGeometry*> meshes;
    std::vector<const Material*> materials;
    std::vector<Placed> placed;
    for (const SceneInstance* instance : scene.RootInstances()) {
        // Skipping comes before the lookups, so an instance left out brings no mesh or material
        // into the file.
        if (!instance->Mesh() || !instance->Mesh()->IsFinished() || !instance->MaterialOf())
            continue;
        placed.push_back(Placed{instance, IndexOf(meshes, static_cast<const MeshGeometry*>(instance->Mesh())),
                                IndexOf(materials, static_cast<const Material*>(instance->MaterialOf()))});
    }

    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<scene xmlns=\"urn:morvelta:viewpoint-scene:1\"";
    // This is the version of the file format, fixed here; the writer element below carries the one
    // given to SetVersion.
    AppendNumberAttribute(out, "version", 1);
    AppendNumberAttribute(out, "updateMode", scene.UpdateMode());
    out += ">\n  <writer";
    AppendNumberAttribute(out, "version", mVersion);
    AppendAttribute(out, "creator", mCreator);
    AppendAttribute(out, "author", mAuthor);
    out += ">\n    <compression";
    AppendNumberAttribute(out, "geometry", mCompression.geometry);
    AppendNumberAttribute(out, "normals", mCompression.normals);
    AppendNumberAttribute(out, "textures", mCompression.textures);
    AppendNumberAttribute(out, "quantise", mCompression.quantise);
    AppendNumberAttribute(out, "progressive", mCompression.progressive);
    AppendNumberAttribute(out, "packIndices", mCompression.packIndices);
    AppendNumberAttribute(out, "imageQuality", mCompression.imageQuality);
    out += "/>\n  </writer>\n";

    const Camera& camera = scene.CameraState();
    out += "  <camera";
    AppendNumberAttribute(out, "distance", camera.AppliedDistance());
    out += ">\n";
    for (int v = 0; v < 2; ++v) {
        out += "    <vector";
        AppendNumberAttribute(out, "index", v);
        AppendPointAttributes(out, camera.AppliedVector(v));
        out += "/>\n";
    }
    out += "    <target";
    AppendPointAttributes(out, camera.AppliedTarget());
    out += "/>\n  </camera>\n";

    const Animator& animator = scene.AnimatorState();
    out += "  <animator";
    AppendAttribute(out, "running", animator.IsRunning() ? "true" : "false");
    AppendNumberAttribute(out, "playMode", animator.PlayMode());
    AppendNumberAttribute(out, "start", scene.Times()[0]);
    AppendNumberAttribute(out, "current", scene.Times()[1]);
    AppendNumberAttribute(out, "end", scene.Times()[2]);
    out += "/>\n";
    // A scene without a renderer gets no renderer element at all.
    if (const Renderer3d* renderer = scene.SceneRenderer()) {
        out += "  <renderer";
        AppendAttribute(out, "class", renderer->ClassId());
        out += "/>\n";
    }

    out += "  <materials>\n";
    for (size_t m = 0; m < materials.size(); ++m) {
        out += "    <material";
        // The number is the list position that Placed stores. The prefixes "m" and "g" are spelt
        // again where the instances refer to them and must stay the same in both places.
        AppendAttribute(out, "id", "m" + std::to_string(m));
        AppendNumberAttribute(out, "red", materials[m]->Colour().x);
        AppendNumberAttribute(out, "green", materials[m]->Colour().y);
        AppendNumberAttribute(out, "blue", materials[m]->Colour().z);
        out += "/>\n";
    }
    out += "  </materials>\n  <meshes>\n";
    for (size_t g = 0; g < meshes.size(); ++g) {
        const MeshGeometry& mesh = *meshes[g];
        out += "    <mesh";
        AppendAttribute(out, "id", "g" + std::to_string(g));
        AppendAttribute(out, "name", mesh.Name());
        AppendNumberAttribute(out, "triangles", mesh.TriangleCount());
        out += ">\n";
        AppendPoints(out, 0, mesh.Points(0));
        AppendPoints(out, 1, mesh.Points(1));
        // There is no index set 1, and asking the mesh for it would return the vertex indices a
        // second time.
        for (int set : {0, 2, 3})
            AppendIndices(out, set, mesh.Indices(set));
        out += "    </mesh>\n";
    }
    out += "  </meshes>\n  <instances>\n";
    for (const Placed& p : placed) {
        out += "    <instance";
        AppendAttribute(out, "name", p.instance->Name());
        AppendAttribute(out, "mesh", "g" + std::to_string(p.mesh));
        AppendAttribute(out, "material", "m" + std::to_string(p.material));
        out += "/>\n";
    }
    out += "  </instances>\n</scene>\n";
    return out;
}

bool SceneWriter::Write(const IMTS_Scene& scene, const std::string& utf8Path) const {
    if (utf8Path.empty())
        return false;
    namespace fs = std::filesystem;
    // Reads the path as UTF-8 even where the system's narrow encoding is another, as on Windows.
    const fs::path target = fs::u8path(utf8Path);
    fs::path scratch = target;
    // Appends to the file name without a separator, so "out/scene.xml" gets
    // "out/scene.xml.writing". Staying in the same folder lets the rename below replace the target
    // without copying between volumes.
    scratch += ".writing";
    const std::string text = Text(scene);
    std::error_code error;
    {
        // Binary mode keeps line feeds as they are on Windows, and truncation drops what an
        // interrupted write may have left.
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so a full disk may show only now; the destructor would hide
        // that failure. Windows also needs the file closed before it can be renamed or removed.
        out.close();
        if (!out) {
            fs::remove(scratch, error);
            return false;
        }
    }
    // Replaces an existing target file. Until this succeeds, the old scene file is untouched.
    fs::rename(scratch, target, error);
    if (error) {
        // This overwrites the rename's error, so the result below is a plain false instead of
        // being read from it.
        fs::remove(scratch, error);
        return false;
    }
    return true;
}

} // namespace Viewpoint
