// The first stage of the 3DM import: the file read table by table into the model; a damaged optional
// table costs that table only.
#include "Files/RhinoModel.h"

#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/DrawingEntity.h"
#include "Shell/MessageLog.h"
#include "Shell/Progress.h"

// Fills a RhinoModel from the archive in the order in which a 3DM file stores its parts, so the
// reading steps of ReadRhinoModel cannot be rearranged. The start section, properties, settings
// and object table are required; bitmaps, materials, layers, groups and lights go through
// ReadRhinoTable, which accepts a missing or damaged table as long as its end call succeeds. A
// damaged object sets objectTableCut while the read still returns true, so a caller has to check
// both. The remaining functions convert text, scale entities and report progress.
RhinoModel gRhinoModel;
ProgressDialog* gRhinoProgress = nullptr;

namespace {

// Each message of the reader with a number of its own.
void LogRhinoRead(const char16_t* text, int number) {
    LogDebug(String(text), u"3DM", number);
}

// The messages of one optional table.
struct RhinoTableTexts {
    // String-table number of the progress label shown while the table is read.
    int progress;
    double fraction;
    const char16_t* missing;
    const char16_t* corrupt;
    const char16_t* end;
    // The other two follow directly: the bitmap table's 10 gives 10 for missing, 11 for corrupt
    // and 12 for a failed end. The next table therefore starts 3 higher.
    int number; // of the first of its three messages
};

// Reads one optional table: begin, items until 0 (a damaged one ends the loop), end. False only when the
// end call fails.
template <class ReadItem>
bool ReadRhinoTable(ON_BinaryArchive& archive, bool (ON_BinaryArchive::*begin)(),
                    bool (ON_BinaryArchive::*end)(), const RhinoTableTexts& texts, ReadItem readItem) {
    SetRhinoProgress(texts.progress, texts.fraction);
    // A table that did not begin has nothing to end, so the end call is skipped and the import
    // continues with an empty list.
    if (!(archive.*begin)()) {
        LogRhinoRead(texts.missing, texts.number);
        return true;
    }
    for (;;) {
        const int result = readItem();
        if (result == 0)
            break;
        // Items read before the damaged one stay in the model. The loop only breaks, because the
        // end call below must still run to move the archive past the rest of this table.
        if (result < 0) {
            LogRhinoRead(texts.corrupt, texts.number + 1);
            break;
        }
    }
    if (!(archive.*end)()) {
        LogRhinoRead(texts.end, texts.number + 2);
        return false;
    }
    return true;
}

// Keeps a copy of a table item and deletes the one read.
template <class T>
int KeepRhinoCopy(int result, T* item, std::vector<T>& table) {
    std::unique_ptr<T> owned(item);
    if (result == 1 && owned)
        table.push_back(*owned);
    return result;
}

} // namespace

// Turns UTF-16 into one wchar_t per character, which needs a wchar_t wider than 16 bits.
std::wstring RhinoWidePath(const String& path) {
    std::wstring wide;
    const char16_t* text = path.Text();
    for (int k = 0; k < path.Length(); ++k) {
        const char16_t unit = text[k];
        // A high surrogate is joined with the unit after it: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600. The length test keeps a high surrogate at the very end from
        // reading past the text; it is copied as it stands.
        if (unit >= 0xD800 && unit < 0xDC00 && k + 1 < path.Length()) {
            wide += wchar_t(0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (uint32_t(text[k + 1]) - 0xDC00));
            ++k;
        } else {
            wide += wchar_t(unit);
        }
    }
    return wide;
}

// Characters that do not fit in one UTF-16 unit are dropped rather than split into a pair, so "A",
// U+1F600, "B" comes out as "AB".
String RhinoText(const ON_wString& text) {
    String out;
    for (wchar_t c : text)
        if (uint32_t(c) < 0x10000)
            out.AppendChar(char16_t(c));
    return out;
}

// Keeps at most the first 63 characters and only the low byte of each: U+0141 becomes 0x41, the
// letter A. Names that differ only beyond these limits come out equal.
String RhinoEntityName(const ON_wString& name) {
    String out;
    for (size_t k = 0; k < name.size() && k < 63; ++k)
        out.AppendNarrowChar(char(uint32_t(name[k]) & 255));
    return out;
}

void ScaleRhinoEntity(DrawingEntity* entity, double factor) {
    // An exact comparison is enough, since RhinoUnitFactor returns a literal 1 for inches.
    if (factor == 1.0)
        return;
    Transform scale;
    scale.Scale(scale, factor, factor, factor);
    scale.SetKind(kTransformScaling);
    entity->Transform(2, scale, nullptr);
}

// Assigning a fresh model resets the settings and flags along with the tables, and drops the
// model's shared references to its objects.
void RhinoModel::Clear() {
    *this = RhinoModel();
}

// Can be called without a dialog, in which case it does nothing.
void SetRhinoProgress(int stringNumber, double fraction) {
    if (!gRhinoProgress)
        return;
    gRhinoProgress->SetLabel2(StringRef(uint32_t(stringNumber)).GetString().Text(), 0);
    gRhinoProgress->SetFraction(fraction);
}

// Starts by clearing the model, so nothing carries over from an earlier import. After a return of
// false the model may hold the parts read up to the failure, and the caller is expected to clear
// it.
bool ReadRhinoModel(const String& path, RhinoModel& model) {
    model.Clear();
    LogDebug(String().Format(u"File:  %s", path.Text()), u"3DM", 1);
    const std::wstring widePath = RhinoWidePath(path);
    std::FILE* file = ON::OpenFile(widePath.c_str(), L"rb");
    if (!file) {
        LogRhinoRead(u"  Unable to open.", 2);
        return false;
    }
    // Closes the file on every return below. It is declared before the archive, so the archive is
    // destroyed first, while the file is still open.
    struct Closer {
        std::FILE* file;
        ~Closer() { ON::CloseFile(file); }
    } closer{file};
    SetRhinoProgress(4509, 0.0);
    ON_BinaryFile archive(ON::read3dm, file);
    SetRhinoProgress(4510, 0.1);
    // This step and the next two have no fallback: without them the position of the tables that
    // follow is not reached, so each failure ends the read.
    if (!archive.Read3dmStartSection(&model.fileVersion, model.comments)) {
        LogRhinoRead(u"FAILURE in Read3dmStartSection().\n", 3);
        return false;
    }
    SetRhinoProgress(4511, 0.2);
    if (!archive.Read3dmProperties(model.properties)) {
        LogRhinoRead(u"FAILURE in Read3dmProperties().", 4);
        return false;
    }
    SetRhinoProgress(4512, 0.3);
    if (!archive.Read3dmSettings(model.settings)) {
        LogRhinoRead(u"FAILURE in Read3dmSettings().", 5);
        return false;
    }

    using A = ON_BinaryArchive;
    const RhinoTableTexts bitmapTexts{4513,
                                      0.4,
                                      u"WARNING: Missing or corrupt bitmap table - attempting to continue.",
                                      u"WARNING: Corrupt bitmap found. Skipping rest of bitmap table.",
                                      u"FAILURE in EndRead3dmBitmapTable().",
                                      10};
    if (!ReadRhinoTable(archive, &A::BeginRead3dmBitmapTable, &A::EndRead3dmBitmapTable, bitmapTexts, [&] {
            ON_Bitmap* bitmap = nullptr;
            const int result = archive.Read3dmBitmap(&bitmap);
            // The bitmap is handed to the model by pointer, not copied as the items of the other
            // tables are; if it is not stored it has to be deleted here.
            if (result == 1 && bitmap)
                model.bitmaps.emplace_back(bitmap);
            else
                delete bitmap;
            return result;
        }))
        return false;
    const RhinoTableTexts materialTexts{
        4514,
        0.5,
        u"WARNING: Missing or corrupt render material table - attempting to continue.",
        u"WARNING: Corrupt render material found. Skipping to material table.",
        u"FAILURE in EndRead3dmMaterialTable().\n",
        13};
    if (!ReadRhinoTable(archive, &A::BeginRead3dmMaterialTable, &A::EndRead3dmMaterialTable, materialTexts,
                        [&] {
                            ON_Material* material = nullptr;
                            const int result = archive.Read3dmMaterial(&material);
                            return KeepRhinoCopy(result, material, model.materials);
                        }))
        return false;
    const RhinoTableTexts layerTexts{4515,
                                     0.6,
                                     u"WARNING: Missing or corrupt layer table - attempting to continue.",
                                     u"WARNING: Corrupt layer found. Skipping rest of layer table.",
                                     u"FAILURE in EndRead3dmLayerTable().",
                                     16};
    if (!ReadRhinoTable(archive, &A::BeginRead3dmLayerTable, &A::EndRead3dmLayerTable, layerTexts, [&] {
            ON_Layer* layer = nullptr;
            const int result = archive.Read3dmLayer(&layer);
            return KeepRhinoCopy(result, layer, model.layers);
        }))
        return false;
    const RhinoTableTexts groupTexts{4516,
                                     0.7,
                                     u"WARNING: Missing or corrupt group table - attempting to continue.",
                                     u"WARNING: Corrupt group found. Skipping rest of group table.",
                                     u"FAILURE in EndRead3dmGroupTable().",
                                     19};
    if (!ReadRhinoTable(archive, &A::BeginRead3dmGroupTable, &A::EndRead3dmGroupTable, groupTexts, [&] {
            ON_Group* group = nullptr;
            const int result = archive.Read3dmGroup(&group);
            return KeepRhinoCopy(result, group, model.groups);
        }))
        return false;
    const RhinoTableTexts lightTexts{4517,
                                     0.8,
                                     u"WARNING: Missing or corrupt light table - attempting to continue.",
                                     u"WARNING: Corrupt render light found. Skipping rest of light table.",
                                     u"FAILURE in EndRead3dmLightTable().",
                                     22};
    if (!ReadRhinoTable(archive, &A::BeginRead3dmLightTable, &A::EndRead3dmLightTable, lightTexts, [&] {
            // Lights have their own callback because the attributes must be stored with the light;
            // ImportRhinoLights later takes the layer index from them.
            ON_Light* light = nullptr;
            ON_3dmObjectAttributes attributes;
            attributes.Default();
            const int result = archive.Read3dmLight(&light, &attributes);
            std::unique_ptr<ON_Light> owned(light);
            if (result == 1 && owned)
                model.lights.push_back({*owned, attributes});
            return result;
        }))
        return false;

    SetRhinoProgress(4518, 0.9);
    // Unlike the optional tables, a missing object table fails the whole read.
    if (!archive.BeginRead3dmObjectTable()) {
        LogRhinoRead(u"WARNING: Missing or corrupt object table.", 30);
        return false;
    }
    for (;;) {
        ON_Object* object = nullptr;
        ON_3dmObjectAttributes attributes;
        // The filter of 0 asks for objects of every type.
        const int result = archive.Read3dmObject(&object, &attributes, 0);
        if (result == 0)
            break;
        if (result < 0) {
            LogRhinoRead(u"WARNING: Corrupt object found. Skipping rest of object table.", 31);
            // Reading continues to the end of the file, but the flag makes ImportRhinoFile refuse
            // it, so the objects already stored are never converted.
            model.objectTableCut = true;
            break;
        }
        if (object) {
            // The shared pointer takes over the object and deletes it with its last reference.
            model.objects.push_back({std::shared_ptr<const ON_Object>(object), attributes});
            continue;
        }
        // A positive result without an object only skips that object. It is logged and
        // objectTableCut stays untouched, so the import still goes ahead with the others.
        if (result == 2)
            LogRhinoRead(u"WARNING: Skipping object because it's filtered.", 32);
        else if (result == 3)
            LogRhinoRead(
                u"WARNING: Skipping object because it's newer than this code.  Update your OpenNURBS "
                u"toolkit.",
                33);
        else
            LogRhinoRead(u"WARNING: Skipping object for unknown reason.", 34);
    }
    if (!archive.EndRead3dmObjectTable()) {
        LogRhinoRead(u"FAILURE in EndRead3dmObjectTable().", 35);
        return false;
    }

    SetRhinoProgress(4519, 1.0);
    RhinoModelUserData table;
    // The loop ends when no further user table begins. From here on, failures are logged but no
    // longer change the result, because the objects are already in the model.
    while (archive.BeginRead3dmUserTable(table.id.data())) {
        // The entry is stored first so that its data is read straight into the list. A damaged
        // table keeps its entry: if the second of three is damaged, the summary counts 2.
        model.userData.push_back(table);
        if (!archive.Read3dmAnonymousUserTable(model.userData.back().goo)) {
            LogRhinoRead(u"WARNING: Corrupt user table found. Skipping rest of use table.", 40);
            // Ends the damaged table before leaving the loop; its result is not needed, as no
            // further user table is read.
            archive.EndRead3dmUserTable();
            break;
        }
        if (!archive.EndRead3dmUserTable()) {
            LogRhinoRead(u"FAILURE in EndRead3dmUserTable().", 41);
            break;
        }
    }
    // Starts at 0, the value for which the summary leaves out the file length.
    std::size_t length = 0;
    if (!archive.Read3dmEndMark(&length))
        LogRhinoRead(u"FAILURE in Read3dmEndMark( &model.m_file_length ).", 42);
    model.fileLength = int(length);
    return true;
}
