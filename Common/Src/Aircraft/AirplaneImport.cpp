/*
 * Reads an airplane described in an INI style file and builds it in the drawing as layers, curves
 * and surfaces. ImportAirplaneCommand opens an undo group around ImportAirplaneFile, which runs
 * one GeoImport: its Run reads the header values and goes through the configurations, each of
 * which goes through its components. A component is built as a lifting surface or a section body,
 * and its surfaces are then mirrored. When a part cannot be built the user is asked whether to go
 * on; a 0 for "no" passes up through all callers to the command, which takes the group back.
 */
#include "Aircraft/AirplaneImport.h"

#include "AcisGEI/AcisGei.h"
#include "Aircraft/AirfoilData.h"
#include "Aircraft/AirfoilPlacement.h"
#include "Aircraft/SailvaneTools.h"
#include "Curves/ConicEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Files/DrawingFileName.h"
#include "Files/SystemFolders.h"
#include "Foundation/DynArray.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Platform/SysFileDialog.h"
#include "Shell/MessageBox.h"
#include "Solids/ProfileChain.h"
#include "Solids/SurfaceEntity.h"
#include "Tools/TransformEngine.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kMissingAirfoilText = 5036;
constexpr uint32_t kImportUndoText = 5037;
constexpr uint32_t kUnnamedConfigurationText = 5038;
constexpr uint32_t kNoAirfoilNamedText = 5870;
constexpr uint32_t kMissingPointText = 5871;
constexpr uint32_t kUnknownTypeText = 5872;
constexpr uint32_t kMissingTypeText = 5873;
constexpr uint32_t kImportCaptionText = 4005;
// The question that ends every message of the import (appended to the shipped texts).
constexpr uint32_t kGoOnText = 5985;
constexpr int32_t kGeoFileFormat = 35;
// Link kind and subtype belong together: a skin uses kSkinLink with kSkinSubtype, a cover
// kCoverLink with kCoverSubtype. SkinThroughCurves and CoverClosedCurves are the two places that
// pair them.
constexpr int kSkinLink = 61;
constexpr int kCoverLink = 43;
constexpr int16_t kSkinSubtype = 13;
constexpr int16_t kCoverSubtype = 14;
// A conic's rho nearer 0 than this gives no conic.
constexpr double kSmallestRho = 1e-8;
// Two mirror planes closer than this (normal directions and offsets) are the same plane.
constexpr double kSamePlane = 1e-9;

String GeoText(uint32_t number) {
    return StringRef(number).GetString();
}

String GeoKey(const char16_t* format, int32_t a) {
    return String().Format(format, a);
}

String GeoKey(const char16_t* format, int32_t a, int32_t b) {
    return String().Format(format, a, b);
}

// A plane may be named by its normal or by the two axes it contains, in either order: "Y", "ZX"
// and "XZ" all give 0, 1, 0. Blanks and case are removed from the local copy first. `normal` is
// untouched when nothing matches.
bool ParseAxisName(String name, Vec3& normal) {
    name.Trim();
    name.SetCase(1);
    struct Axis {
        const char16_t* names[3];
        Vec3 normal;
    };
    static const Axis kAxes[] = {{{u"X", u"YZ", u"ZY"}, {1, 0, 0}},
                                 {{u"Y", u"ZX", u"XZ"}, {0, 1, 0}},
                                 {{u"Z", u"XY", u"YX"}, {0, 0, 1}}};
    for (const Axis& axis : kAxes)
        for (const char16_t* n : axis.names)
            if (name.EqualsWide(n)) {
                normal = axis.normal;
                return true;
            }
    return false;
}

// Writes `out` only when all three numbers were read and are finite, so callers can put a default
// there first and rely on it after a failure.
bool ParseTriple(const String& text, Vec3& out) {
    Vec3 v;
    if (!ParseRealTriple(text.Text(), &v.x, &v.y, &v.z) || !std::isfinite(v.x) || !std::isfinite(v.y) ||
        !std::isfinite(v.z))
        return false;
    out = v;
    return true;
}

bool ParseNormal(const String& text, Vec3& normal) {
    return ParseAxisName(text, normal) || ParseTriple(text, normal);
}

// The cross product of two unit normals has the sine of their angle as its length, so opposite
// normals count as equal too. The plane y = 0 is the same with normal +y or -y, but not the same
// as y = 1, whose offset along the normal is 1.
bool SamePlane(const GeoPlane& a, const GeoPlane& b) {
    return Cross(a.normal, b.normal).Length() < kSamePlane &&
           std::fabs(Dot(b.origin - a.origin, a.normal)) < kSamePlane;
}

// Backslashes of names written on other systems become the folder separator here.
String WithSeparators(String path) {
    path.ReplaceAll(u"\\", u"/");
    return path;
}

// For entities not yet added to the drawing. Links are detached before the delete, so no curve is
// left linked to a surface that is gone. Null is accepted, which lets Panel pass its unused slots.
void DeleteUnplaced(DrawingEntity* entity) {
    if (!entity)
        return;
    DetachAllLinks(entity, false, false);
    delete entity;
}

void AddWithUndo(DrawingEntity* entity) {
    if (gDrawing)
        gDrawing->AddEntity(entity);
    entity->RecordUndo(4, 0);
}

DrawingEntity* GeoEntityAt(DynArray& list, int i) {
    return static_cast<DrawingEntity*>(list.At(i));
}

// Links the curves in list order and regenerates before the surface enters the drawing, so a
// failed one can be dropped without trace. The source curves are not touched on failure; the
// import has added them to the drawing before it comes here.
DrawingEntity* BuildLinkedSurface(DynArray* curves, int16_t subtype, int link, double parameter) {
    SurfaceEntity* surface = NewConstructionSurface(subtype);
    if (!surface)
        return nullptr;
    surface->attributes.subtype = subtype;
    surface->paramValues[0] = parameter;
    for (int i = 0; i < curves->GetCount(); ++i)
        CreateLink(GeoEntityAt(*curves, i), surface, link, 0, kLinkDependent);
    if (surface->Regenerate() <= 0) {
        DeleteUnplaced(surface);
        return nullptr;
    }
    AddWithUndo(surface);
    return surface;
}

// One import: the file's header values and the configuration being read.
class GeoImport {
public:
    explicit GeoImport(const char16_t* path) : path_(path) {}
    int16_t Run();

private:
    const char16_t* File() const { return path_.Text(); }
    // False for a missing key as well as for unreadable text. The point comes back in inches,
    // already multiplied by scale_, so callers must not scale it again.
    bool Point(const String& section, const String& key, Vec3& out) const {
        String value;
        if (IniGetString(section.Text(), key.Text(), u"", &value, File()) == 0 || !ParseTriple(value, out))
            return false;
        out = scale_ * out;
        return true;
    }
    // True means only that the key was there. Parts of the text that cannot be read leave `plane`
    // as it came in, so callers set their default plane before the call.
    bool ReadPlane(const String& section, const char16_t* key, GeoPlane& plane) const {
        String value;
        if (IniGetString(section.Text(), key, u"", &value, File()) == 0)
            return false;
        ParseGeoPlane(value, scale_, plane);
        return true;
    }
    int16_t Configuration(const String& key, uint16_t layer);
    int16_t Component(const String& configuration, const String& key, const String& name, uint16_t parent);
    bool LiftingSurface(const String& s, DynArray& surfaces);
    int16_t Panel(const String& s, int32_t i, DynArray& upper, DynArray& lower);
    int16_t Section(const String& s, const String& key, const Vec3* placement, DrawingEntity** upper,
                    DrawingEntity** lower);
    bool SectionBody(const String& s, DynArray& surfaces);
    int16_t BodySection(const String& s, int32_t n, DynArray& upper, DynArray& lower);
    DrawingEntity* Curve(const String& s, int32_t n, int32_t k);

    String path_;
    String name_;
    String folder_;
    String compLibs_;
    // Inches per unit of the file, applied to points and plane origins but not to normals.
    double scale_ = 1;
    // The whole number is in the upper 16 bits and the first decimal in the lower ones, as
    // GeoFormatVersion packs them; the initial value is 1.0.
    uint32_t version_ = 0x10000;
    bool symmetric_ = false;
    // Belongs to the configuration being read, like symmetric_; Component falls back on it when a
    // component names no mirror plane of its own.
    GeoPlane symmetry_;
};

int16_t GeoImport::Run() {
    if (!gLayers)
        return 0;
    // The header values come first because everything below depends on them: the scale for each
    // point, the version for the mirroring rules, the folders for finding airfoil files.
    scale_ = IniGetReal(u"Header", u"InchesPerUnit", 1.0, File());
    if (!std::isfinite(scale_))
        scale_ = 1;
    version_ = GeoFormatVersion(IniGetReal(u"Header", u"FormatVersion", 1.0, File()));
    IniGetString(u"Header", u"CompLibs", u"", &compLibs_, File());
    compLibs_.Trim();
    folder_ = GetPathFolder(File());
    name_ = DrawingFileName::FromPath(File()).name;

    String keys;
    if (IniListKeys(u"Configurations", &keys, File()) <= 0)
        return 0;
    uint16_t first = kNoLayer;
    String key;
    int32_t position = 0;
    for (bool more = IniFirstListItem(keys.Text(), &key, &position); more;
         more = IniNextListItem(keys.Text(), &key, &position)) {
        String shown;
        IniGetString(u"Configurations", key.Text(), u"", &shown, File());
        if (shown.IsEmpty())
            shown = GeoText(kUnnamedConfigurationText);
        // A configuration shown as Cruise, from a file named jet, gets the layer name "Cruise
        // [jet]", which tells apart the layers of several imported files.
        shown.AppendFormat(u" [%!]", &name_);
        const uint16_t layer = gLayers->CreateLayer(&shown, kRootLayer, true);
        if (layer == kNoLayer)
            return 0;
        if (first == kNoLayer)
            first = layer;
        if (!Configuration(key, layer))
            return 0;
    }
    if (first != kNoLayer && gLayers->FindLayer(first)) {
        IsolateLayer(first, 20);
        gLayers->SetAllLayersVisible(true, kAllLayerTypes, true, -1);
    }
    return 1;
}

int16_t GeoImport::Configuration(const String& key, uint16_t layer) {
    // One key leads to several sections. For the key C1, "Header:C1" holds the symmetry, "C1"
    // lists the components, and "C1:Wing" describes the component with the key Wing.
    const String header = String(u"Header:") + key;
    symmetric_ = IniGetBool(header.Text(), u"IsSymetric", 0, File());
    // Reset for each configuration, because ReadPlane changes nothing when the key is missing and
    // the plane of the configuration before would otherwise carry over.
    symmetry_ = GeoPlane();
    ReadPlane(header, u"SymPlane", symmetry_);
    String components;
    // A configuration without components is no error: it leaves just its layer, and the import
    // goes on.
    if (IniListKeys(key.Text(), &components, File()) <= 0)
        return 1;
    String component;
    int32_t position = 0;
    for (bool more = IniFirstListItem(components.Text(), &component, &position); more;
         more = IniNextListItem(components.Text(), &component, &position)) {
        String shown;
        IniGetString(key.Text(), component.Text(), u"", &shown, File());
        if (shown.IsEmpty())
            continue;
        if (!Component(key, component, shown, layer))
            return 0;
    }
    return 1;
}

int16_t GeoImport::Component(const String& configuration, const String& key, const String& name,
                             uint16_t parent) {
    const uint16_t layer = gLayers->CreateLayer(&name, parent, true);
    if (layer == kNoLayer)
        return 0;
    // The component's layer is made the work layer before any of its geometry is built.
    gLayers->SetWorkLayer(layer);
    gLayers->SetLayerVisible(layer, true);

    const String s = configuration + u":" + key;
    String type;
    // Answering yes skips this component and returns 1, so the caller goes on to the next; its
    // layer stays, empty. An unknown type below is treated the same way.
    if (IniGetString(s.Text(), u"CompType", u"", &type, File()) == 0)
        return AskContinueImport(GeoText(kMissingTypeText) + String().Format(u" [%!]", &s));
    DynArray surfaces;
    bool built = false;
    if (type.EqualsWide(u"LiftingSurface"))
        built = LiftingSurface(s, surfaces);
    else if (type.EqualsWide(u"SectionBody"))
        built = SectionBody(s, surfaces);
    else
        return AskContinueImport(GeoText(kUnknownTypeText) + String().Format(u" [%!] %!", &s, &type));
    // The builders return false only after the user chose to stop, so there is no second question
    // here.
    if (!built)
        return 0;

    // A missing key counts as mirrored, in files of either version.
    const bool mirrored = IniGetBool(s.Text(), u"IsMirrored", 1, File());
    if (version_ >= 0x20000) {
        // Starting from the symmetry plane means that a mirrored component without its own plane
        // uses that one; SamePlane then holds, and the second mirroring is left out.
        GeoPlane m = symmetry_;
        if (mirrored) {
            ReadPlane(s, u"MirrorPlane", m);
            // The copies are appended to `surfaces`, so a second mirroring about another plane
            // copies them too: 3 surfaces become 6, then 12.
            MirrorEntityList(&surfaces, m);
        }
        // A component mirrored about the symmetry plane already has its copies: a second mirroring
        // about the same plane would only lay coincident copies over them.
        if (!IniGetBool(s.Text(), u"IgnoreCfgSym", 0, File()) && symmetric_ &&
            !(mirrored && SamePlane(m, symmetry_)))
            MirrorEntityList(&surfaces, symmetry_);
    } else if (mirrored) {
        GeoPlane m;
        ReadPlane(s, u"MirrorPlane", m);
        MirrorEntityList(&surfaces, m);
    }
    return 1;
}

bool GeoImport::LiftingSurface(const String& s, DynArray& surfaces) {
    const uint16_t panels = IniGetUShort(s.Text(), u"PanelCnt", 0, nullptr, File());
    DynArray upper, lower;
    // All panels are read before any skin is made, since the tip surface needs the curves of the
    // last one.
    for (int32_t i = 1; i <= panels; ++i)
        if (!Panel(s, i, upper, lower))
            return false;
    if (upper.GetCount() == 0 && lower.GetCount() == 0)
        return true;
    const auto add = [&](DrawingEntity* surface) {
        if (surface)
            surfaces.Append(surface);
    };
    // Panel appends the root curve and then the tip curve of a side. With all sections present,
    // two panels give root 1, tip 1, root 2, tip 2, and steps of two skin each panel by itself,
    // never the gap between tip 1 and root 2.
    for (DynArray* side : {&upper, &lower})
        for (int i = 0; i + 1 < side->GetCount(); i += 2) {
            DynArray pair;
            pair.Append(GeoEntityAt(*side, i));
            pair.Append(GeoEntityAt(*side, i + 1));
            add(SkinThroughCurves(&pair));
        }
    // Closes the wing tip with a skin between the last upper and the last lower curve. Equal
    // counts cannot both be 0 here because of the return above, so the last index is valid.
    if (upper.GetCount() == lower.GetCount()) {
        DynArray tip;
        tip.Append(GeoEntityAt(upper, upper.GetCount() - 1));
        tip.Append(GeoEntityAt(lower, lower.GetCount() - 1));
        add(SkinThroughCurves(&tip));
    }
    // When the sections produced curves on one side only, there is no opposite curve to skin to.
    // The last curve is covered instead, provided it is closed by itself; if not, the null result
    // is skipped by `add`.
    DynArray* open = lower.GetCount() == 0 ? &upper : upper.GetCount() == 0 ? &lower : nullptr;
    if (open) {
        DynArray last;
        last.Append(GeoEntityAt(*open, open->GetCount() - 1));
        add(CoverClosedCurves(&last));
    }
    return true;
}

int16_t GeoImport::Panel(const String& s, int32_t i, DynArray& upper, DynArray& lower) {
    Vec3 edge[4];
    const char16_t* names[4] = {u"P%d_LERoot", u"P%d_TERoot", u"P%d_LETip", u"P%d_TETip"};
    for (int e = 0; e < 4; ++e) {
        const String key = GeoKey(names[e], i);
        // All four corners are read before anything is created, so going on after a missing one
        // leaves out the whole panel with nothing to clean up.
        if (!Point(s, key, edge[e]))
            return AskContinueImport(GeoText(kMissingPointText) + String().Format(u" [%!] %!", &s, &key));
    }
    const Vec3& leRoot = edge[0];
    const Vec3& leTip = edge[2];
    // The third point lies off the leading edge, away from the tip. For leRoot 0, 0, 0 and leTip
    // 0, 10, 0 the root gets 0, -10, 0 and the tip gets 0, 0, 0, both 10 towards -y from their
    // leading edges, so both sections face the same way.
    Vec3 root[3] = {leRoot, edge[1], leRoot + (leRoot - leTip)};
    Vec3 tip[3] = {leTip, edge[3], leTip + (leRoot - leTip)};
    Vec3 normal;
    String value;
    // A normal in the file replaces that default. It is subtracted because it points from root to
    // tip: 0, 1, 0 again gives a point on the -y side.
    if (IniGetString(s.Text(), GeoKey(u"P%d_NormalRoot", i).Text(), u"", &value, File()) &&
        ParseTriple(value, normal))
        root[2] = leRoot - normal;
    if (IniGetString(s.Text(), GeoKey(u"P%d_NormalTip", i).Text(), u"", &value, File()) &&
        ParseTriple(value, normal))
        tip[2] = leTip - normal;

    DrawingEntity* curves[4] = {};
    // If the user stops at the root, the tip is not tried, which spares a second question about an
    // import already given up.
    const int16_t rootDone = Section(s, GeoKey(u"P%d_RAirfoil", i), root, &curves[0], &curves[1]);
    const int16_t tipDone =
        rootDone ? Section(s, GeoKey(u"P%d_TAirfoil", i), tip, &curves[2], &curves[3]) : 0;
    if (!rootDone || !tipDone) {
        // These curves are not in the drawing yet, so undo would not reach them and they are
        // deleted here. Those of earlier panels were added with undo and go with the group.
        for (DrawingEntity* curve : curves)
            DeleteUnplaced(curve);
        return 0;
    }
    for (const Vec3* chord : {root, tip}) {
        auto* line = new LineEntity(chord[0], chord[1]);
        AddWithUndo(line);
    }
    for (int c = 0; c < 4; ++c) {
        if (!curves[c])
            continue;
        // Even slots are upper curves, odd ones lower: 0 and 1 from the root, 2 and 3 from the
        // tip. This order is what LiftingSurface relies on when it pairs them.
        AddWithUndo(curves[c]);
        (c % 2 == 0 ? upper : lower).Append(curves[c]);
    }
    return 1;
}

int16_t GeoImport::Section(const String& s, const String& key, const Vec3* placement, DrawingEntity** upper,
                           DrawingEntity** lower) {
    String file;
    IniGetString(s.Text(), key.Text(), u"", &file, File());
    file = WithSeparators(file);
    if (!file.IsEmpty()) {
        // Searched in this order: the folder of the imported file, the installed airfoil folder,
        // the file's CompLibs folder. The first that yields a curve wins, so a section lying
        // beside the airplane file goes before an installed one of the same name.
        String folders[3] = {folder_, String(), WithSeparators(compLibs_)};
        GetInstallFolder(kAirfoilFolderKind, folders[1]);
        for (int f = 0; f < 3; ++f) {
            String& folder = folders[f];
            // An empty first folder is still tried, with the bare file name as the path. The
            // others are skipped when empty, as they would only repeat that attempt.
            if (f > 0 && folder.IsEmpty())
                continue;
            if (!folder.IsEmpty() && folder[folder.Length() - 1] != u'/')
                folder += u"/";
            const String path = folder + file;
            if (PlaceAirfoilFromFile(path.Text(), placement, upper, lower))
                return 1;
        }
    }
    // The message tells a named file that was not usable in any folder from a key without a name.
    // If the user goes on, 1 is returned with no curves set, which is why Panel tests each slot.
    String message = s + u": ";
    if (!file.IsEmpty())
        message += GeoText(kMissingAirfoilText) + String().Format(u" '%!'", &file);
    else
        message += GeoText(kNoAirfoilNamedText) + String().Format(u" '%!'", &key);
    return AskContinueImport(message);
}

bool GeoImport::SectionBody(const String& s, DynArray& surfaces) {
    const uint16_t count = IniGetUShort(s.Text(), u"SectionCnt", 0, nullptr, File());
    // Unlike Panel, the sections only collect their curves here; they enter the drawing together
    // once the last section has been read.
    DynArray upper, lower;
    for (int32_t n = 1; n <= count; ++n) {
        if (BodySection(s, n, upper, lower))
            continue;
        // Nothing of the body is in the drawing yet; a point is in both lists but is deleted once.
        for (int i = 0; i < upper.GetCount(); ++i)
            DeleteUnplaced(GeoEntityAt(upper, i));
        // BodySection puts a point into both lists, so each point met here was already deleted
        // through `upper`. The adding below skips points in `lower` for the same reason.
        for (int i = 0; i < lower.GetCount(); ++i)
            if (GeoEntityAt(lower, i)->Kind() != kPointKind)
                DeleteUnplaced(GeoEntityAt(lower, i));
        return false;
    }
    for (int i = 0; i < upper.GetCount(); ++i)
        AddWithUndo(GeoEntityAt(upper, i));
    for (int i = 0; i < lower.GetCount(); ++i)
        if (GeoEntityAt(lower, i)->Kind() != kPointKind)
            AddWithUndo(GeoEntityAt(lower, i));
    // Each side becomes one skin through all its sections in order. A point section, such as a
    // pointed nose, is in both lists, so both skins run to the same point. A side with fewer than
    // two curves gives none.
    for (DynArray* side : {&upper, &lower})
        if (DrawingEntity* skin = SkinThroughCurves(side))
            surfaces.Append(skin);
    return true;
}

int16_t GeoImport::BodySection(const String& s, int32_t n, DynArray& upper, DynArray& lower) {
    const uint16_t count = IniGetUShort(s.Text(), GeoKey(u"S%ld_CrvCnt", n).Text(), 0, nullptr, File());
    for (int32_t k = 1; k <= count; ++k) {
        DrawingEntity* curve = Curve(s, n, k);
        if (!curve) {
            // The role is only for the message: a section's single curve is called Point,
            // otherwise the first is Upper and any later one Lower.
            const char16_t* role = count == 1 ? u"Point" : k == 1 ? u"Upper" : u"Lower";
            if (!AskContinueImport(String().Format(u"%!:Section%ld:%s failed", &s, n, role)))
                return 0;
            continue;
        }
        if (curve->Kind() == kPointKind) {
            upper.Append(curve);
            lower.Append(curve);
        } else if (k == 1) {
            upper.Append(curve);
        } else if (k == 2) {
            lower.Append(curve);
        } else {
            // A third or later curve that is not a point has no side to go to; it was never added
            // to the drawing and is deleted at once.
            DeleteUnplaced(curve);
        }
    }
    return 1;
}

DrawingEntity* GeoImport::Curve(const String& s, int32_t n, int32_t k) {
    String type;
    IniGetString(s.Text(), GeoKey(u"SC%ld.%d_Type", n, k).Text(), u"", &type, File());
    Vec3 p[3];
    // The type is searched for a word, not compared, so extra text around it does no harm. The
    // first word found in the order Point, Conic, Line decides; a type with none of them gives
    // null, which the caller reports as failed.
    if (type.FindText(u"Point") >= 0) {
        if (!Point(s, GeoKey(u"SC%ld.%d_Pnt1", n, k), p[0]))
            return nullptr;
        return new PointEntity(&p[0]);
    }
    if (type.FindText(u"Conic") >= 0) {
        if (!Point(s, GeoKey(u"SC%ld.%d_Pnt1", n, k), p[0]) ||
            !Point(s, GeoKey(u"SC%ld.%d_Pnt2", n, k), p[1]) ||
            !Point(s, GeoKey(u"SC%ld.%d_Ctrl", n, k), p[2]))
            return nullptr;
        const double rho = IniGetReal(s.Text(), GeoKey(u"SC%ld.%d_Rho", n, k).Text(), 0, File());
        // The default of 0 makes a missing rho fail this test as well.
        if (!std::isfinite(rho) || std::fabs(rho) < kSmallestRho)
            return nullptr;
        return MakeConicRho(p, rho);
    }
    if (type.FindText(u"Line") >= 0) {
        if (!Point(s, GeoKey(u"SC%ld.%d_Pnt1", n, k), p[0]) ||
            !Point(s, GeoKey(u"SC%ld.%d_Pnt2", n, k), p[1]))
            return nullptr;
        return new LineEntity(p[0], p[1]);
    }
    return nullptr;
}

} // namespace

// Takes "origin:normal", with ; or | also allowed as separator, or a normal alone for a plane
// through 0, 0, 0. With origin 0, 5, 0, normal Y and 2 inches per unit, the plane passes through
// 0, 10, 0 with normal 0, 1, 0. Whatever cannot be read keeps the value `plane` came with.
void ParseGeoPlane(const String& text, double inchesPerUnit, GeoPlane& plane) {
    const int split = text.FindOneOf(u":;|");
    Vec3 normal = plane.normal;
    if (split >= 0) {
        String origin(text);
        origin.GetBuffer();
        // Cuts the copy at the separator, leaving the origin's text; `rest` starts one character
        // after it.
        origin.ReleaseBuffer(split);
        const String rest(text.Text() + split + 1);
        Vec3 o;
        if (ParseTriple(origin, o))
            plane.origin = inchesPerUnit * o;
        ParseNormal(rest, normal);
    } else if (ParseNormal(text, normal)) {
        plane.origin = Vec3{0, 0, 0};
    }
    // A zero normal has no direction to normalize, so the plane keeps its previous one.
    if (normal.Length() > 0)
        plane.normal = UnitVector(normal);
}

uint32_t GeoFormatVersion(double value) {
    if (!std::isfinite(value) || value <= 0 || value >= 65536)
        return 0x10000;
    const double whole = std::floor(value);
    // The small addend makes up for binary fractions: 1.2 - 1 times 10 is slightly under 2 and
    // would floor to 1, but with it the result is 0x10002. It can also lift a value just below the
    // next whole number to 10, hence the limit of 9.
    const auto digit = static_cast<uint32_t>(std::floor((value - whole) * 10 + 1e-9));
    return (static_cast<uint32_t>(whole) << 16) | std::min<uint32_t>(digit, 9);
}

DrawingEntity* SkinThroughCurves(DynArray* curves) {
    if (!curves || curves->GetCount() < 2)
        return nullptr;
    return BuildLinkedSurface(curves, kSkinSubtype, kSkinLink, 1.0);
}

DrawingEntity* CoverClosedCurves(DynArray* curves) {
    if (!curves || curves->GetCount() < 1 || !CheckProfileClosed(curves, false))
        return nullptr;
    return BuildLinkedSurface(curves, kCoverSubtype, kCoverLink, 0.0);
}

void MirrorEntityList(DynArray* list, const GeoPlane& plane) {
    if (!list)
        return;
    const Transform mirror = MirrorThroughPlane(plane.origin, plane.normal);
    // The count is taken before the loop because the copies go into the same list; testing the
    // growing count would mirror the copies again without end.
    const int count = list->GetCount();
    for (int i = 0; i < count; ++i) {
        DrawingEntity* copy = GeoEntityAt(*list, i)->Duplicate(&mirror);
        if (!copy)
            continue;
        AddWithUndo(copy);
        list->Append(copy);
    }
}

// Returns 1 to go on and 0 to stop, the same codes the import steps return, so a step can hand the
// answer straight back to its caller.
int16_t AskContinueImport(const String& message) {
    const String text = message + u"\n\n" + GeoText(kGoOnText);
    return ShowMessageBox(2, text, GeoText(kImportCaptionText)) == 1 ? 1 : 0;
}

int16_t ImportAirplaneFile(const char16_t* path) {
    if (!path || !*path)
        return 0;
    // A surface or conic the kernel cannot build is left out without a message.
    AcisEnableErrorReports(0);
    // Run has to stay between the two switches without a return in between, or the kernel's error
    // reports would remain off for the rest of the session.
    GeoImport import(path);
    const int16_t done = import.Run();
    AcisEnableErrorReports(1);
    return done;
}

void ImportAirplaneCommand() {
    DrawingFileName file;
    if (!SYS_OpenFileDialog(file, kGeoFileFormat))
        return;
    String path;
    file.GetFullPath(path);
    // The group is opened only after a file was chosen, so cancelling the file dialog leaves the
    // undo list as it was.
    const bool opened = gUndoList && gUndoList->InitList(GeoText(kImportUndoText).Text());
    const int16_t done = ImportAirplaneFile(path.Text());
    // An empty group is discarded on closing: then there is nothing of this import to undo.
    const bool recorded = opened && gUndoList->CloseList() == 1;
    if (gCurrentView)
        gCurrentView->ZoomToExtents(false, true);
    // An import the user abandoned leaves nothing behind.
    if (!done && recorded)
        gUndoList->Undo(1, 2);
}
