// The 3DM model: one Rhino 3DM file's tables as our 3DM reader delivers them, read table by table by
// ReadRhinoModel for the 3DM import, which then walks and converts them.
#pragma once

#include "OpenNurbs/OpenNurbs.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class DrawingEntity;
class ProgressDialog;
class String;

// A light and its attributes.
struct RhinoModelLight {
    ON_Light light;
    ON_3dmObjectAttributes attributes;
};

// An object as read and its attributes. Copies share the object; it is deleted with the last of them.
struct RhinoModelObject {
    std::shared_ptr<const ON_Object> object;
    ON_3dmObjectAttributes attributes;
};

// A user table: its id and its contents as read.
struct RhinoModelUserData {
    std::array<unsigned char, 16> id{};
    ON_3dmGoo goo;
};

class RhinoModel {
public:
    // Version and length 0, no comments, default properties and settings, every table empty.
    void Clear();

    int fileVersion = 0;
    int fileLength = 0;
    ON_String comments;
    ON_3dmProperties properties;
    ON_3dmSettings settings;
    std::vector<std::unique_ptr<ON_Bitmap>> bitmaps;
    std::vector<ON_Material> materials;
    std::vector<ON_Layer> layers;
    std::vector<RhinoModelLight> lights;
    std::vector<ON_Group> groups;
    std::vector<RhinoModelObject> objects;
    std::vector<RhinoModelUserData> userData;
    // A damaged object ended the object table early: the objects after it are missing.
    bool objectTableCut = false;
};

// The model of the running import, empty between imports.
extern RhinoModel gRhinoModel;

// The running 3DM import's progress dialog; the reader and the converters write to its labels and bar when
// there is one.
extern ProgressDialog* gRhinoProgress;

// Sets label 2 of the import's progress dialog to the numbered string and its bar to the fraction.
void SetRhinoProgress(int stringNumber, double fraction);

// Clears the model and reads the file into it table by table, each problem a line in the message log
// (source "3DM"). True when the file was read to the end of the object table; what was read before a
// failure stays in the model.
bool ReadRhinoModel(const String& path, RhinoModel& model);

// The model's wide text as a drawing text (characters beyond 16 bits left out), and a drawing path as the
// archive's file calls take it.
String RhinoText(const ON_wString& text);
std::wstring RhinoWidePath(const String& path);
// A name as the drawing keeps it: the first 63 characters, each cut to its low byte and widened again
// through the system code page.
String RhinoEntityName(const ON_wString& name);
// Scales the entity about the origin by the factor (nothing for 1).
void ScaleRhinoEntity(DrawingEntity* entity, double factor);
