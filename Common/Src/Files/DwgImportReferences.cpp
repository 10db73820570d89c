// The DWG/DXF import's converters of entities that refer to other content: block references become
// symbol instances that name their block and carry their attribute texts (the walk places the block's
// group for each), attribute definitions give the walk their colour and layer, raster images come in as
// their outline and file name, and paper-space viewports become auxiliary views.
#include "Files/DwgImport.h"

#include "Curves/LineEntity.h"
#include "Drafting/Fonts.h"
#include "Drafting/SymbolInstanceEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/EntityBuilders.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/GroupEntity.h"
#include "Views/AuxViewEntity.h"
#include "Views/ViewRecord.h"

#include "DwgKit/OdDbBlockReference.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

// Turns drawing-kit entities that point at other content into the program's own entities.
// DwgReferenceConverter picks a converter by kit class name; where its Convert builds an entity,
// it copies the common properties with TransferEntityAttributes and hands the result to
// AddImportedEntity, while attribute definitions go to gImportAttributeDefs instead. Viewports
// pass through DwgImportViewport, which also lists the view in gImportViews. The converters keep
// no state of their own and read the running import's globals, so gImportDatabase and gImportOwner
// must be set before Convert runs. Both lists stay null until their first entry, so readers must
// expect null.
std::vector<ImportAttributeDef>* gImportAttributeDefs = nullptr;
std::vector<AuxViewEntity*>* gImportViews = nullptr;

namespace {

constexpr double kToDegrees = 57.29577951308232;
constexpr double kToRadians = 0.017453292519943295;

String Utf8(const std::string& text) {
    String out;
    out.FromUtf8(text.c_str());
    return out;
}

bool SameNoCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because this form of std::equal reads b as far as a reaches.
    // The casts to unsigned char keep bytes above 127 within the range std::tolower accepts.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The block a reference names; null when the database has none of that name.
const OdDbBlockTableRecord* FindBlock(const std::string& name) {
    if (!gImportDatabase || name.empty())
        return nullptr;
    // The first match in table order wins, whatever its case: a reference to "DOOR" finds a record
    // named "Door". The result points into the database's own records, so it must not be kept
    // longer than they are.
    for (const OdDbBlockTableRecord& record : gImportDatabase->blockRecords)
        if (SameNoCase(record.name, name))
            return &record;
    return nullptr;
}

class OdDbBlockReference_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbBlockReference& kit = AsKit<OdDbBlockReference>(entity);
        // A reference whose block is not found makes no symbol, and its attribute texts are
        // dropped with it.
        const OdDbBlockTableRecord* block = FindBlock(kit.blockName);
        if (!block)
            return;
        // A negative rotation is moved up by one full turn, so -90 degrees becomes 270. Angles of
        // a full turn or more pass unchanged.
        double angle = kit.rotation;
        if (angle < 0)
            angle = (angle * kToDegrees + 360) * kToRadians;
        // A zero factor would flatten the symbol, so x and y fall back to 1 and z to the y factor.
        // The sign then moves into the mirror bits and the scale stays positive. As z copies y
        // while y still has its sign, a scale of (2, -3, 0) gives (2, 3, 3) with both the Y and Z
        // mirror bits set.
        double sx = kit.scale.x == 0 ? 1 : kit.scale.x;
        double sy = kit.scale.y == 0 ? 1 : kit.scale.y;
        double sz = kit.scale.z == 0 ? sy : kit.scale.z;
        uint8_t mirror = 0;
        if (sx < 0)
            mirror |= kMirrorX, sx = -sx;
        if (sy < 0)
            mirror |= kMirrorY, sy = -sy;
        if (sz < 0)
            mirror |= kMirrorZ, sz = -sz;

        auto* symbol = new SymbolInstanceEntity();
        const String name = Utf8(block->name);
        symbol->SetName(name);
        symbol->symbolName = name;
        symbol->attributes.subtype = kSymbolInstance;
        const Vec3 at = KitVec(kit.position);
        symbol->SetPoints(&at, 1);
        symbol->angles = Vec3{0, 0, angle * kToDegrees};
        symbol->scale = Vec3{sx, sy, sz};
        symbol->mirror = mirror;
        // The kit's matrix works on column vectors, ours on rows.
        double m[4][4];
        kit.blockTransform(m);
        // Swapping the indices transposes the matrix, which moves the translation from the fourth
        // column of m to the fourth row of placement.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                symbol->placement.m[j][i] = m[i][j];
        symbol->placement.SetKind(kTransformAlign);
        // A placement that cannot be inverted still gets a defined inverse, the identity, instead
        // of whatever the failed call left.
        if (!InvertTransform(symbol->placement, symbol->inversePlacement))
            symbol->inversePlacement.SetIdentity();
        TransferEntityAttributes(kit, symbol);
        AddImportedEntity(symbol);

        // The texts are attached after the symbol has been handed over. They are stored with the
        // symbol and do not go through AddImportedEntity themselves.
        for (const auto& attribute : kit.attributes) {
            String wide;
            TextEntity* text =
                DwgMakeImportedText(attribute->position, attribute->textString, attribute->height,
                                    attribute->rotation, attribute->textStyle, wide);
            if (!text)
                continue;
            // An attribute with no text, or a single space, would be an invisible entity. It has
            // not been handed to anything yet, so it is deleted here.
            if (wide.IsEmpty() || wide == String(u" ")) {
                text->DeleteThis(1);
                continue;
            }
            // The properties come from the block reference, not from the attribute. The text's
            // name holds the attribute's tag, which tells the texts of one symbol apart.
            TransferEntityAttributes(kit, text);
            text->SetName(Utf8(attribute->tag));
            symbol->extraEntities.push_back(text);
        }
    }
};

class OdDbAttributeDefinition_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbAttributeDefinition& kit = AsKit<OdDbAttributeDefinition>(entity);
        ImportAttributeDef record;
        record.tag = Utf8(kit.tag);
        // The layer is found first because the colour lookup takes it as an argument.
        record.layer = DwgImportLayerFor(kit);
        record.colour = DwgImportColour(kit, record.layer);
        if (!gImportAttributeDefs)
            gImportAttributeDefs = new std::vector<ImportAttributeDef>();
        gImportAttributeDefs->push_back(record);
    }
};

class OdDbRasterImage_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbRasterImage& kit = AsKit<OdDbRasterImage>(entity);
        std::string file;
        // Without a database or an image definition the file name stays empty and the outline is
        // still made; an image without vertices makes nothing.
        if (const OdDbRasterImageDef* definition =
                gImportDatabase ? gImportDatabase->imageDefinition(kit.imageDefId) : nullptr)
            file = definition->sourceFileName;
        const std::vector<OdGePoint3d> vertices = kit.getVertices();
        if (vertices.empty())
            return;
        const String fileName = Utf8(file);
        auto* group = new GroupEntity();
        String name;
        name.Format(u"%s_%s", StringRef(kDwgImageGroupText).GetString(), fileName);
        group->SetName(name);

        Vec3 at = KitVec(vertices[0]);
        double height = 1;
        if (vertices.size() > 2) {
            // The name is fitted to the width between vertices 0 and 2, one cell per character
            // plus one spare, which also keeps the divisor above zero for an empty name. With
            // vertices (0,0), (0,50), (110,50) and a name of 10 characters, w is 10, the height is
            // 16 and the text starts at (5, 17): half a cell in and centred on the left edge.
            const double w = std::fabs(vertices[0].x - vertices[2].x) / double(fileName.Length() + 1);
            height = 1.6 * w;
            at = Vec3{vertices[0].x + w / 2, (vertices[0].y + vertices[1].y) / 2 - height / 2, 0};
        }
        int32_t status = 0;
        DrawingEntity* made = nullptr;
        MakeTextEntity(&status, at, &made);
        // Success is judged by the pointer, not by status: without a text the outline still gets
        // its lines.
        if (made) {
            SetTextString(&status, fileName.Text(), made);
            SetTextHeightDouble(&status, height, made);
            if (auto* text = dynamic_cast<TextEntity*>(made))
                text->SetFont(uint16_t(FontNameToId(u"Courier New")));
            made->Regenerate();
            Member(kit, group, made);
        }
        // Each pair of neighbouring vertices gives one line, so five vertices give four. No
        // closing line is added: the outline is closed only if the last vertex repeats the first.
        // The i + 1 form also avoids the wrap that size() - 1 would have on an empty list.
        for (size_t i = 0; i + 1 < vertices.size(); ++i) {
            DrawingEntity* line = nullptr;
            MakeLineEntity(&status, KitVec(vertices[i]), KitVec(vertices[i + 1]), &line);
            if (line)
                Member(kit, group, line);
        }
        // The group is regenerated once its members are in, and before the drawing gets it.
        group->Regenerate();
        TransferEntityAttributes(kit, group);
        AddImportedEntity(group);
    }

private:
    // Group members stay out of the walk's lists: they come into the drawing with their group.
    static void Member(const OdDbEntity& kit, GroupEntity* group, DrawingEntity* member) {
        TransferEntityAttributes(kit, member);
        AddGroupMember(group, member);
    }
};

// Multiple inserts and stand-alone attributes make nothing here: a multiple insert's attributes are
// visited and dropped, and attributes come in with their block reference.
class OdDbMInsertBlock_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override { AsKit<OdDbMInsertBlock>(entity); }
};

class OdDbViewport_Dumper : public OdDbEntity_Dumper {
public:
    void Convert(OdDbEntity* entity) override {
        const OdDbViewport& kit = AsKit<OdDbViewport>(entity);
        // Number 1 is the sheet's own viewport in paper space, not a window onto the model, so
        // views start at number 2.
        if (kit.number <= 1 || !gImportOwner)
            return;
        const Vec3 lowerLeft{kit.center.x - kit.width / 2, kit.center.y - kit.height / 2, kit.center.z};
        const Vec3 upperRight{lowerLeft.x + kit.width, lowerLeft.y + kit.height, lowerLeft.z};
        // The view's axes: the plane of its direction by the arbitrary-axis rule, turned by the twist.
        const OdGeVector3d direction = DxfUnitNormal(kit.viewDirection);
        // These axes serve a view straight down the Z axis; DxfPlaneAxes replaces them for every
        // other direction.
        OdGeVector3d ax{1, 0, 0}, ay{0, 1, 0};
        if (!(direction.x == 0 && direction.y == 0 && direction.z > 0))
            DxfPlaneAxes(direction, ax, ay);
        // The twist turns both axes within the view plane, so they stay perpendicular. At 90
        // degrees x becomes the old ay and y the old -ax.
        const double c = std::cos(kit.twistAngle), s = std::sin(kit.twistAngle);
        const Vec3 x{c * ax.x + s * ay.x, c * ax.y + s * ay.y, c * ax.z + s * ay.z};
        const Vec3 y{-s * ax.x + c * ay.x, -s * ax.y + c * ay.y, -s * ax.z + c * ay.z};
        // A twisted view keeps its turned y axis as its up direction, so that the model turns in the frame
        // as it did on the sheet.
        const Vec3 reference = KitVec(kit.viewTarget) + kit.viewCenter.x * x + kit.viewCenter.y * y;
        // The view direction is added at its full length, not as the unit vector used for the
        // axes, so the eye keeps its distance from the reference point.
        const Vec3 eye = reference + KitVec(kit.viewDirection);
        const double scale = StandardScaleFactor(kit.standardScaleType, kit.customScale());
        AuxViewEntity* view = DwgImportViewport(kit.number, lowerLeft, upperRight, eye, reference, y, scale);
        if (!view)
            return;
        // The clipping outline, when it came in before, is hidden: the frame stands for it.
        if (kit.nonRectClipOn)
            DwgImportMapId(kit.nonRectClipEntityId, nullptr);
        TransferEntityAttributes(kit, view);
        AddImportedEntity(view);
    }
};

} // namespace

// Gives the scale of a standard scale type. Codes 2 to 32 have fixed ratios, some of them shared
// by two codes, such as 4 and 30 for 0.25. Any other code, 0 and 1 included, returns customScale
// unchanged, so the caller must pass a usable one.
double StandardScaleFactor(int type, double customScale) {
    switch (type) {
    case 2:
    case 32:
        return 1;
    case 3:
    case 31:
        return 0.5;
    case 4:
    case 30:
        return 0.25;
    case 5:
        return 0.125;
    case 6:
        return 0.1;
    case 7:
    case 28:
        return 0.0625;
    case 8:
        return 0.05;
    case 9:
        return 1.0 / 30;
    case 10:
        return 0.025;
    case 11:
        return 0.02;
    case 12:
        return 0.01;
    case 13:
        return 2;
    case 14:
        return 4;
    case 15:
        return 8;
    case 16:
        return 10;
    case 17:
        return 100;
    case 18:
        return 1.0 / 1536;
    case 19:
        return 1.0 / 768;
    case 20:
        return 1.0 / 384;
    case 21:
        return 1.0 / 192;
    case 22:
        return 1.0 / 128;
    case 23:
        return 1.0 / 96;
    case 24:
        return 1.0 / 64;
    case 25:
        return 1.0 / 48;
    case 26:
        return 1.0 / 32;
    case 27:
        return 1.0 / 24;
    case 29:
        return 1.0 / 12;
    default:
        return customScale;
    }
}

// The list holds plain pointers and is created on first use. A null view is ignored, so entries
// are never null.
void DwgImportAddView(AuxViewEntity* view) {
    if (!view)
        return;
    if (!gImportViews)
        gImportViews = new std::vector<AuxViewEntity*>();
    gImportViews->push_back(view);
}

// Builds the view from a camera record and the frame's two corners, and lists it. It returns null
// without a window view, which is needed to turn the corners into pixels and to give the sheet's
// direction.
AuxViewEntity* DwgImportViewport(long number, const Vec3& lowerLeft, const Vec3& upperRight, const Vec3& eye,
                                 const Vec3& reference, const Vec3& up, double scale) {
    if (!gWindowView)
        return nullptr;
    ViewRecord camera;
    // Names count from the first real viewport, so number 2 becomes dxfviewport_01.
    camera.name.Format(u"dxfviewport_%02d", int(number - 1));
    camera.attributes.subtype = 20;
    camera.SetCamera(eye, reference, up);
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    gWindowView->PointToScreen(lowerLeft, &x0, &y0);
    gWindowView->PointToScreen(upperRight, &x1, &y1);
    // Taking the smaller and larger value of each pair keeps the rectangle upright, whichever way
    // the screen axes run.
    camera.SetScreenRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    auto* view = new (std::nothrow) AuxViewEntity(&camera, lowerLeft, upperRight, scale);
    if (!view)
        return nullptr;
    // A viewport's view: seen from the window's direction, framed and flat, every line style as drawn.
    const Vec3 sight = gWindowView->ref - gWindowView->eye;
    const double length = sight.Length();
    // When eye and reference coincide there is no direction to normalise, so a view straight down
    // is used instead of dividing by zero.
    view->settings.sheetNormal = length > 1e-14 ? (1.0 / length) * sight : Vec3{0, 0, -1};
    view->attributes.subtype = kAuxModelView;
    view->settings.active = 0;
    view->settings.reverse = 0;
    view->settings.showFrame = 1;
    view->settings.flatten = 1;
    view->settings.displayMode = 7;
    HiddenLineStyles& styles = view->settings.styles;
    styles.visible = styles.hidden = styles.hiddenHole = styles.tangent = styles.outline = 255;
    String name;
    if (gImportOwner) {
        const String& label = gImportOwner->GetLabelText();
        // Only the first four characters of the owner's label are kept: "Layout1" and viewport 3
        // give "Layo_02". Without an owner the name is just the suffix.
        name = label.Length() > 4 ? label.Mid(0, 4) : label;
    }
    String suffix;
    suffix.Format(u"_%02d", int(number - 1));
    name += suffix;
    view->SetName(name);
    // The window is centred on the eye's projection, keeping its size.
    if (ViewRecord* own = view->settings.ownView) {
        // A copy is projected because ProjectPoints overwrites its input.
        Vec3 projected = eye;
        own->ProjectPoints(1, &projected);
        AuxViewSettings& s = view->settings;
        // The half sizes are taken before the limits change. A window from 0 to 10 with the eye
        // projected at 20 becomes 15 to 25.
        const double halfWidth = (s.windowXMax - s.windowXMin) / 2,
                     halfHeight = (s.windowYMax - s.windowYMin) / 2;
        s.windowXMin = projected.x - halfWidth, s.windowXMax = projected.x + halfWidth;
        s.windowYMin = projected.y - halfHeight, s.windowYMax = projected.y + halfHeight;
    }
    // The view is regenerated after its settings and window are final, since both calls work from
    // them.
    view->Regenerate();
    view->UpdateScreenFrame();
    DwgImportAddView(view);
    return view;
}

// The converters are static and shared by all calls, so callers must not delete what they get.
// Names must match exactly, case included; an unknown class gives null. kitClass itself must not
// be null, as it is made into a std::string for the lookup.
OdDbEntity_Dumper* DwgReferenceConverter(const char* kitClass) {
    static OdDbBlockReference_Dumper reference;
    static OdDbMInsertBlock_Dumper multiple;
    static OdDbAttributeDefinition_Dumper definition;
    static OdDbRasterImage_Dumper image;
    static OdDbViewport_Dumper viewport;
    static const std::map<std::string, OdDbEntity_Dumper*> converters = {
        {"OdDbBlockReference", &reference},
        {"OdDbMInsertBlock", &multiple},
        {"OdDbAttributeDefinition", &definition},
        {"OdDbRasterImage", &image},
        {"OdDbViewport", &viewport},
    };
    const auto found = converters.find(kitClass);
    return found == converters.end() ? nullptr : found->second;
}
