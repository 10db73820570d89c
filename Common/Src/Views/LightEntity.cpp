// The light entity: fields, aim, file record, undo, copies, shadow presets and the name tables.
#include "Views/LightEntity.h"

#include "Curves/CircleEntity.h"
#include "Drafting/PolylineDrawing.h"
#include "Files/FileValues.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Foundation/Transform.h"
#include "Model/EntityDisplay.h"
#include "Model/Picking.h"
#include "Model/RgbColor.h"
#include "Model/SelectionSet.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Keeps a light's settings beside the two points it inherits and turns them into a symbol, a file
// record, an undo block or a copy. SymbolOf builds the strokes afresh on each call from the
// points, the subtype and the current view's width; Draw and AccumulateExtents both walk that
// list, while PickTest tests the points and then a plain square. GetParameters and SetParameters
// carry the fields to undo, reading and copying, so a new field belongs in both of them and in
// WriteData and ReadData. The name tables serve twice, to give codes their texts and to reject
// codes that are not listed.
constexpr int kTextureChars = 260;

// One entry of a name table: a code, the number of its text and the text once filled in.
struct CodeName {
    int16_t code;
    uint32_t stringNumber;
    String text;
};

// The three tables are writable because NameOf stores each loaded text in its entry.
CodeName gAttenuationNames[] = {
    {1, StringNo(3691), {}}, {2, StringNo(5351), {}}, {3, StringNo(5352), {}},
    {4, StringNo(5353), {}}, {5, StringNo(5354), {}},
};
CodeName gLightKindNames[] = {
    {kLightDistant, StringNo(3312), {}},
    {kLightPoint, StringNo(3316), {}},
    {kLightSpot, StringNo(3314), {}},
    {kLightAmbient, StringNo(5355), {}},
};
CodeName gShadowEdgeNames[] = {
    {1, StringNo(5359), {}}, {2, StringNo(5360), {}}, {3, StringNo(5361), {}},
    {4, StringNo(5362), {}}, {5, StringNo(5363), {}},
};

// Returns a pointer into the table itself, not a copy, so that NameOf can fill the entry it finds.
template <size_t N>
CodeName* FindCode(CodeName (&table)[N], int code) {
    for (CodeName& entry : table)
        if (entry.code == code)
            return &entry;
    return nullptr;
}

template <size_t N>
const String* NameOf(CodeName (&table)[N], int code) {
    CodeName* entry = FindCode(table, code);
    if (!entry)
        return nullptr;
    // The text is loaded on the first request and kept, so the returned pointer stays good for the
    // whole run. An entry whose text is still empty is looked up again on the next call.
    if (entry->text.IsEmpty())
        entry->text = StringRef(entry->stringNumber).GetString();
    return &entry->text;
}

template <size_t N>
int16_t CodeOf(CodeName (&table)[N], const char16_t* text, bool* found, int16_t absent) {
    if (found)
        *found = false;
    if (text)
        for (CodeName& entry : table) {
            const String* name = NameOf(table, entry.code);
            // An entry without a text is skipped, otherwise an empty input would match it. The
            // first match in table order wins.
            if (!name->IsEmpty() && EqualsNoCase(text, name->Text(), -1)) {
                if (found)
                    *found = true;
                return entry.code;
            }
        }
    return absent;
}

// Replaces a code that its table lacks by 1, so an attenuation of 9 is written, or read back, as
// 1.
int16_t InTableOrOne(CodeName* entry, int16_t code) {
    return entry ? code : 1;
}

// Everything after the last folder separator: stored names carry no folder.
String LastComponent(const String& name) {
    // For "C:\maps\wood.bmp" start moves to 3 and then to 8, which leaves "wood.bmp". A name
    // without a separator comes back whole, one that ends in a separator comes back empty.
    int start = 0;
    for (int i = 0; i < name.Length(); ++i)
        if (name[i] == u'\\' || name[i] == u'/')
            start = i + 1;
    return String(name.Text() + start);
}

// The undo block of the light's own fields.
struct LightUndoBlock {
    LightEntity::Parameters parameters;
    char16_t textureName[kTextureChars];
};
// One buffer shared by all captures: the pointer CaptureLightData returns is good only until the
// next capture overwrites it.
LightUndoBlock gCaptured;

const void* CaptureLightData(DrawingEntity* entity) {
    auto* light = static_cast<LightEntity*>(entity);
    // Clearing the whole block first also gives the name its closing zero, since the loop below
    // copies no terminator.
    std::memset(&gCaptured, 0, sizeof gCaptured);
    gCaptured.parameters = light->GetParameters();
    const String& name = light->GetTextureName();
    // At most 259 characters are copied; a longer name is cut so that the last element stays zero.
    for (int i = 0; i < name.Length() && i < kTextureChars - 1; ++i)
        gCaptured.textureName[i] = name[i];
    return &gCaptured;
}

void RestoreLightData(DrawingEntity* entity, const void* block, int32_t length) {
    // A block of another size cannot be a LightUndoBlock; it is ignored and the light keeps its
    // values.
    if (!entity || entity->Kind() != kLightKind || !block || length != int32_t(sizeof(LightUndoBlock)))
        return;
    LightUndoBlock saved;
    // The block arrives as a bare pointer with no promise of alignment, so its bytes are copied
    // into a local before any field is read.
    std::memcpy(&saved, block, sizeof saved);
    auto* light = static_cast<LightEntity*>(entity);
    light->SetParameters(saved.parameters);
    light->SetTextureName(saved.textureName);
}

// One polyline of the light's symbol: plain, with an arrow head at its end, or with heads at both ends.
struct Stroke {
    std::vector<Vec3> points;
    int heads = 0;
    // False for strokes that are drawn but must not grow the box: the spot's cone lines and its
    // inner circle.
    bool inExtents = true;
};

// The index arithmetic in SymbolOf counts on twelve equal steps with the thirteenth point closing
// the ring, so that 0, 3, 6 and 9 are the quarter points. Changing this number means changing
// those indexes too.
constexpr int kCirclePoints = 13;

std::vector<Vec3> Circle(const Vec3& centre, double radius, const Vec3& normal) {
    std::vector<Vec3> points(kCirclePoints);
    SampleCirclePoints(centre, radius, &normal, kCirclePoints, points.data());
    return points;
}

Vec3 Along(const Vec3& from, const Vec3& unit, double length) {
    return Vec3{from.x + unit.x * length, from.y + unit.y * length, from.z + unit.z * length};
}

double SymbolSize() {
    // A view 200 units wide gives 5, so the symbol keeps its share of the window at any zoom. The
    // extents and the pick square therefore depend on the current view as well. Without a view the
    // size is 1.
    return gCurrentView ? 0.025 * (gCurrentView->viewMax.x - gCurrentView->viewMin.x) : 1.0;
}

// The symbol in drawing order; a circle whose points end other lines comes after those lines.
std::vector<Stroke> SymbolOf(const LightEntity& light) {
    std::vector<Stroke> strokes;
    // A light without both points yields an empty list, which its callers simply walk through
    // without effect.
    if (light.pointCount < 2 || !light.points)
        return strokes;
    const double s = SymbolSize();
    const Vec3 position = light.points[0], target = light.points[1];
    Vec3 direction;
    light.GetDirection(direction);
    // Bit 0 of the flag byte brings the target into play; PickTest and Draw read the same bit.
    const bool showTarget = (light.attributes.flagByte & 1) != 0;
    switch (light.attributes.subtype) {
    case kLightDistant: {
        // A sleeve of two rings, four lines joining them and an arrow through the middle. With s =
        // 5 the second ring lies 10 from the position and the arrow ends at 17.5.
        const std::vector<Vec3> a = Circle(position, s, direction);
        const std::vector<Vec3> b = Circle(Along(position, direction, 2 * s), s, direction);
        strokes.push_back({{position, Along(position, direction, 3.5 * s)}, 1});
        for (int i : {0, 3, 6, 9})
            strokes.push_back({{a[size_t(i)], b[size_t(i)]}, 0});
        strokes.push_back({a, 0});
        strokes.push_back({b, 0});
        if (showTarget)
            strokes.push_back({{position, target}, 0});
        break;
    }
    case kLightPoint: {
        const Vec3 axes[3] = {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
        for (int c = 0; c < 3; ++c) {
            const std::vector<Vec3> circle = Circle(position, s, axes[c]);
            // Three double arrows are wanted from three circles: the first gives two diameters,
            // the second one, and the third none, as it would only repeat a line already drawn.
            const int pairs = c == 0 ? 2 : c == 1 ? 1 : 0;
            for (int k = 0; k < pairs; ++k) {
                // Points 3k and 3k + 6 lie opposite each other on the ring: 0 and 6 for the first
                // pair, 3 and 9 for the second.
                Vec3 first = circle[size_t(3 * k)] - position, second = circle[size_t(3 * k + 6)] - position;
                first.Normalize(first), second.Normalize(second);
                strokes.push_back({{Along(position, first, 2.5 * s), Along(position, second, 2.5 * s)}, 2});
            }
            strokes.push_back({circle, 0});
        }
        break;
    }
    case kLightSpot: {
        // The cone's end circle lies at the target when that is shown, otherwise at a fixed two
        // symbol sizes, so a distant target does not stretch the symbol.
        const double d = showTarget ? PointDistance(position, target) : 2 * s;
        if (showTarget)
            strokes.push_back({{position, target}, 0});
        const Vec3 centre = Along(position, direction, d);
        if (light.penumbraAngle > 0.0001) {
            // The angles are full openings in degrees, so multiplying by pi / 360 halves them and
            // converts to radians in one step. The rim is taken off both sides: a cone of 45 with
            // a penumbra of 5 leaves 35, and at d = 10 the inner radius is 10 * tan(17.5°), about
            // 3.15, against 4.14 for the outer one.
            const double inner = std::tan((light.coneAngle - 2 * light.penumbraAngle) * M_PI / 360) * d;
            strokes.push_back({Circle(centre, inner, direction), 0, false});
        }
        const std::vector<Vec3> outer = Circle(centre, std::tan(light.coneAngle * M_PI / 360) * d, direction);
        strokes.push_back({{position, Along(position, direction, 3.5 * s)}, 1});
        const int n = showTarget ? 12 : 4;
        // With n = 4 the index i * 12 / n gives 0, 3, 6 and 9; with n = 12 each ring point gets a
        // line.
        for (int i = 0; i < n; ++i)
            strokes.push_back({{position, outer[size_t(i * 12 / n)]}, 0, false});
        strokes.push_back({outer, 0});
        break;
    }
    default:
        break; // ambient lights and unknown kinds have no symbol
    }
    return strokes;
}

constexpr int kRenderFixIniFile = 7;

} // namespace

LightEntity::LightEntity() {
    attributes.kind = kLightKind;
    attributes.subtype = kLightDistant;
    attributes.lineAttributes.color = RgbColor{255, 255, 255};
    // A new light takes the shadow values of preset 2 while its preset reads 1.
    double tolerance = 0;
    // Unless the ini switch is on, these equal the members' own initial values (512, 4/3 and 15).
    // The tolerance has no field on the light and is dropped.
    GetShadowEdgePreset(2, &shadowResolution, &shadowSoftness, &shadowQuality, &tolerance);
}

LightEntity::LightEntity(uint8_t lightKind, const Vec3& position, const Vec3& direction,
                         double lightIntensity)
    : LightEntity() {
    const Vec3 initial[2] = {Vec3{100, 100, 100}, Vec3{0, 0, -1}};
    // The points must exist before the position is stored and before SetDirection, which returns
    // at once without two of them.
    SetPoints(initial, 2);
    attributes.subtype = lightKind;
    points[0] = position;
    // The target is still (0, 0, -1) here and only lends its distance. A light at (3, 0, 3) is 5
    // away from it, so its new target lies 5 along the direction.
    SetDirection(direction);
    intensity = lightIntensity;
}

Vec3& LightEntity::GetDirection(Vec3& out) const {
    out = Vec3{0, 0, 0};
    if (pointCount < 2 || !points)
        return out;
    Vec3 d = points[1] - points[0];
    return d.Normalize(out);
}

void LightEntity::SetDirection(const Vec3& direction) {
    if (pointCount < 2 || !points)
        return;
    // Measured before the target moves, since only point 1 changes and its distance has to survive
    // the new aim.
    double distance = PointDistance(points[0], points[1]);
    if (distance < 0.0001)
        distance = 1.0;
    Vec3 aim = direction;
    if (aim.Length() < 0.0001)
        aim = Vec3{0, 0, -1};
    Vec3 scaled;
    // The length of the given direction does not matter: (0, 0, 10) with a target distance of 5
    // puts the target 5 above the position.
    ScaleToLength(scaled, aim, distance);
    points[1] = points[0] + scaled;
}

void LightEntity::SetAttenuation(int16_t code) {
    if (FindCode(gAttenuationNames, code))
        attenuation = code;
}

void LightEntity::SetTextureName(const char16_t* text) {
    if (text)
        textureName = text;
    else
        textureName.Clear();
}

LightEntity::Parameters LightEntity::GetParameters() const {
    // The values are matched to the members of Parameters by position. Resolution and quality
    // share a type, so swapping them here would compile without complaint and exchange the two.
    return Parameters{enabled,        attenuation, castsShadows,     shadowFlag,
                      shadowPreset,   intensity,   shadowResolution, shadowQuality,
                      shadowSoftness, coneAngle,   penumbraAngle,    spotExponent};
}

void LightEntity::SetParameters(const Parameters& p) {
    // Codes are taken without a look at the tables; ReadData filters them before it calls this.
    enabled = p.enabled, attenuation = p.attenuation, castsShadows = p.castsShadows;
    shadowFlag = p.shadowFlag, shadowPreset = p.shadowPreset, intensity = p.intensity;
    shadowResolution = p.shadowResolution, shadowQuality = p.shadowQuality;
    shadowSoftness = p.shadowSoftness, coneAngle = p.coneAngle, penumbraAngle = p.penumbraAngle;
    spotExponent = p.spotExponent;
}

int16_t LightEntity::WriteData(FILE* file, int16_t encoding, int fileVersion) {
    const long start = BeginSizedRecord(file, encoding);
    // Files below version 3 get a record without the shadow block, so those five settings are not
    // saved there.
    const int16_t version = fileVersion >= 3 ? 3 : 2;
    WriteShortValue(file, encoding, version);
    WriteValueGroupStart(file, encoding, u"Light");
    WriteByteValue(file, encoding, enabled ? 1 : 0);
    WriteDoubleValue(file, encoding, intensity);
    WriteShortValue(file, encoding, InTableOrOne(FindCode(gAttenuationNames, attenuation), attenuation));
    WriteByteValue(file, encoding, castsShadows ? 1 : 0);
    WriteDoubleValue(file, encoding, coneAngle);
    WriteDoubleValue(file, encoding, penumbraAngle);
    WriteDoubleValue(file, encoding, spotExponent);
    if (version == 3) {
        WriteByteValue(file, encoding, shadowFlag ? 1 : 0);
        WriteShortValue(file, encoding, InTableOrOne(FindCode(gShadowEdgeNames, shadowPreset), shadowPreset));
        WriteLongValue(file, encoding, shadowResolution);
        WriteDoubleValue(file, encoding, shadowSoftness);
        WriteLongValue(file, encoding, shadowQuality);
    }
    WriteValueGroupEnd(file, encoding);
    // The folder is dropped on writing and again on reading, so a path given to SetTextureName
    // lasts only until the light is saved and loaded.
    WriteCountedString(file, encoding, LastComponent(textureName));
    EndSizedRecord(file, encoding, start);
    return kRecordDone;
}

int16_t LightEntity::ReadData(FILE* file, int16_t encoding) {
    // Raw files are turned away before anything is read from them here.
    if (EncodingOfFileType(encoding) == ValueEncoding::Raw)
        return kRecordNotThis;
    // The counter keeps running across records, so the value from before the first read is
    // compared with the one after the last. That one comparison covers every read between them.
    const uint32_t failures = ValueReadFailureCount();
    ReadRecordSize(file, encoding);
    const int16_t version = ReadShortValue(file, encoding);
    if (version == 1)
        return ReadOldRecord(file, encoding);
    if (version != 2 && version != 3)
        return kRecordNotThis;

    // Read into a copy so that a damaged record leaves the light as it was.
    Parameters p = GetParameters();
    ReadValueGroupStart(file, encoding);
    p.enabled = ReadByteValue(file, encoding) ? 1 : 0;
    p.intensity = ReadDoubleValue(file, encoding);
    p.attenuation = ReadShortValue(file, encoding);
    p.attenuation = InTableOrOne(FindCode(gAttenuationNames, p.attenuation), p.attenuation);
    p.castsShadows = ReadByteValue(file, encoding) ? 1 : 0;
    p.coneAngle = ReadDoubleValue(file, encoding);
    p.penumbraAngle = ReadDoubleValue(file, encoding);
    p.spotExponent = ReadDoubleValue(file, encoding);
    // For a version 2 record the copy keeps the light's present shadow values.
    if (version == 3) {
        p.shadowFlag = ReadByteValue(file, encoding) ? 1 : 0;
        p.shadowPreset = ReadShortValue(file, encoding);
        p.shadowPreset = InTableOrOne(FindCode(gShadowEdgeNames, p.shadowPreset), p.shadowPreset);
        p.shadowResolution = ReadLongValue(file, encoding);
        p.shadowSoftness = ReadDoubleValue(file, encoding);
        p.shadowQuality = ReadLongValue(file, encoding);
    }
    ReadValueGroupEnd(file, encoding);
    String texture;
    ReadCountedString(file, encoding, texture);
    // The light changes only below this point; until then the fields and the texture name sit in
    // locals.
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;
    SetParameters(p);
    textureName = LastComponent(texture);
    return kRecordDone;
}

// The first record layout: colour, kind and placement in nested groups.
int16_t LightEntity::ReadOldRecord(FILE* file, int16_t encoding) {
    const uint32_t failures = ValueReadFailureCount();
    ReadValueGroupStart(file, encoding);
    Vec3 colour;
    ReadVectorGroup(file, encoding, colour);
    const int16_t on = ReadByteValue(file, encoding) ? 1 : 0;
    const uint8_t oldKind = ReadByteValue(file, encoding);
    ReadValueGroupStart(file, encoding);
    Vec3 position, ignored, direction;
    ReadVectorGroup(file, encoding, position);
    ReadVectorGroup(file, encoding, ignored);
    ReadVectorGroup(file, encoding, direction);
    // Values for which the light has no field, such as this one, the ignored vector and the
    // placement transform, are still read in their stored order, because skipping one would shift
    // all that follow.
    ReadDoubleValue(file, encoding);
    ReadValueGroupEnd(file, encoding);
    const double oldIntensity = ReadDoubleValue(file, encoding);
    ReadValueGroupStart(file, encoding);
    ReadValueGroupStart(file, encoding);
    ::Transform placement;
    placement.ReadChunks(file, encoding);
    ReadValueGroupEnd(file, encoding);
    ReadDoubleValue(file, encoding);
    ReadDoubleValue(file, encoding);
    const int16_t shadows = ReadByteValue(file, encoding) ? 1 : 0;
    ReadReferenceValue(file, encoding);
    ReadValueGroupEnd(file, encoding);
    ReadValueGroupEnd(file, encoding);
    // Colour, kind and points change only after the whole record has been read without a failure.
    if (ValueReadFailureCount() != failures)
        return kRecordFailed;

    RgbColor rgb;
    rgb.SetFromVector(colour);
    attributes.lineAttributes.color = rgb;
    enabled = on;
    // Old kind 1 becomes a point light, 2 and 3 both become spots, 4 becomes ambient, and any
    // other value becomes a distant light.
    attributes.subtype = oldKind == 1                   ? kLightPoint
                         : oldKind == 2 || oldKind == 3 ? kLightSpot
                         : oldKind == 4                 ? kLightAmbient
                                                        : kLightDistant;
    // Both points are needed before point 0 is written. A light that already has them keeps its
    // old target, whose distance from the new position SetDirection then preserves.
    if (pointCount < 2) {
        const Vec3 initial[2] = {Vec3{100, 100, 100}, Vec3{0, 0, -1}};
        SetPoints(initial, 2);
    }
    points[0] = position;
    SetDirection(direction);
    intensity = oldIntensity;
    castsShadows = shadows;
    return kRecordDone;
}

void LightEntity::RecordUndo(int itemKind, intptr_t mode) {
    // The common handler goes first, and a nonzero answer means the item is already dealt with. Of
    // the rest, only item 7 is recorded here: the light's own fields and then its points.
    if (RecordCommonUndoItem(this, itemKind, mode) || !gUndoList || itemKind != 7)
        return;
    gUndoList->RecordData(this, CaptureLightData(this), int32_t(sizeof(LightUndoBlock)), RestoreLightData,
                          CaptureLightData);
    gUndoList->RecordPoints(this);
}

DrawingEntity* LightEntity::Duplicate(const ::Transform* transform) {
    auto* copy = new LightEntity;
    copy->SetPoints(points, pointCount);
    // A differing count means the points were not copied in full. The unfinished copy is deleted
    // and the caller gets null.
    if (copy->pointCount != pointCount) {
        copy->DeleteThis(0);
        return nullptr;
    }
    copy->SetParameters(GetParameters());
    copy->textureName = textureName;
    copy->attributes.CopyWithNewId(&attributes);
    ::Transform identity;
    // Runs last, when points and attributes are in place. A null transform goes the same way as an
    // identity one. The leading :: names the type, since inside the class Transform is the method.
    copy->Transform(2, transform ? *transform : identity, nullptr);
    return copy;
}

void LightEntity::UpdateExtents(int flags) {
    const int32_t count = pointCount;
    // The count is lowered for the base call alone and must be put back afterwards, as the array
    // still holds both points. While it is 1, SymbolOf returns no strokes either.
    if (attributes.flagByte == 0 && pointCount > 1)
        pointCount = 1;
    DrawingEntity::UpdateExtents(flags);
    pointCount = count;
}

void LightEntity::AccumulateExtents(int, Vec3& minimum, Vec3& maximum) {
    // The box is only widened, never reset, so the caller supplies its starting corners.
    for (const Stroke& stroke : SymbolOf(*this))
        if (stroke.inExtents)
            for (const Vec3& p : stroke.points) {
                minimum.x = std::fmin(minimum.x, p.x), maximum.x = std::fmax(maximum.x, p.x);
                minimum.y = std::fmin(minimum.y, p.y), maximum.y = std::fmax(maximum.y, p.y);
                minimum.z = std::fmin(minimum.z, p.z), maximum.z = std::fmax(maximum.z, p.z);
            }
}

int16_t LightEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    if (attributes.subtype == kLightAmbient || pointCount < 1 || !points || !box)
        return 0;
    const int32_t count = pointCount;
    // Hides the target from the base test unless it is shown. The count is restored before any
    // return, or the light would lose its target.
    pointCount = (attributes.flagByte & 1) ? std::min(count, 2) : 1;
    const int16_t hit = DrawingEntity::PickTest(request, box, record);
    pointCount = count;
    if (hit)
        return hit;
    if (!gCurrentView)
        return 0;
    const double s = SymbolSize();
    Vec3 direction;
    GetDirection(direction);
    Vec3 tip = Along(points[0], direction, s);
    // The tip is projected in place, so from here on it is compared with the box in view
    // coordinates.
    gCurrentView->ProjectPoints(1, &tip);
    // The box's corners may come in either order, so they are sorted first.
    const double minX = std::fmin(box->x0, box->x1), maxX = std::fmax(box->x0, box->x1);
    const double minY = std::fmin(box->y0, box->y1), maxY = std::fmax(box->y0, box->y1);
    // A square reaching s to each side of the tip must overlap the box: with s = 5 and the tip at
    // x = 16 it starts at 11 and still meets a box from 10 to 12. Touching edges count as a hit.
    if (tip.x - s > maxX || tip.x + s < minX || tip.y - s > maxY || tip.y + s < minY)
        return 0;
    // The record is optional; without it the caller learns only whether the light was hit. The
    // reported point is the light's position, not the tip that was tested.
    if (record) {
        record->entity = this;
        record->pickKind = 2;
        record->hitPoints[0] = points[0];
        if (record->HitCapacity() > 0)
            record->hitItems[0] = 0;
        record->hitCount = 1;
    }
    return 1;
}

void LightEntity::Draw(int mode) {
    if (attributes.selected && mode == kDrawNormal)
        mode = kDrawHighlight;
    const double s = SymbolSize();
    // A copy, so the arrow settings do not end up in the light's own line attributes.
    LineAttributes arrow = attributes.lineAttributes;
    arrow.SetStartArrow(4);
    arrow.SetEndArrow(1);
    arrow.SetStartArrowFlag(true);
    arrow.SetEndArrowFlag(true);
    arrow.SetArrowLength(s);
    arrow.SetArrowWidth(s / 2);
    LineAttributes both = arrow;
    both.SetStartArrow(1);
    SetEntityDrawPen(this, mode, nullptr);
    std::vector<Vec3> scratch;
    for (const Stroke& stroke : SymbolOf(*this)) {
        // The drawing may project the points it is given in place.
        scratch = stroke.points;
        DrawPolyline(int(scratch.size()), scratch.data(),
                     stroke.heads == 1   ? &arrow
                     : stroke.heads == 2 ? &both
                                         : nullptr,
                     2);
    }
    // A point light marks its position alone, while distant and spot lights also get a handle on
    // the target. Ambient lights get neither.
    if ((attributes.flagByte & 1) && pointCount > 0) {
        if (attributes.subtype == kLightPoint)
            DrawPointDiamond(points[0], mode);
        else if (attributes.subtype == kLightDistant || attributes.subtype == kLightSpot)
            DrawVertexHandles(2, mode);
    }
    if (vertexMarkCount > 0)
        DrawVertexMarks(this, mode);
}

int16_t GetShadowEdgePreset(int level, int32_t* resolution, double* softness, int32_t* quality,
                            double* tolerance) {
    if (level < 1 || level > 4)
        return 0;
    // Level 1 has fixed values that the ini file cannot change.
    if (level == 1) {
        *resolution = 0, *softness = 0.1, *quality = 1, *tolerance = 0.0;
        return 1;
    }
    static int useIni = -1;
    String path;
    const bool havePath = GetSystemFilePath(kSystemFilesFolder, kRenderFixIniFile, &path) != nullptr;
    const char16_t* section = u"ShadowEdgeDefaults";
    // The switch is read once per run, so a later edit of it has no effect until restart, whereas
    // the ranges below are read again on each call.
    if (useIni < 0)
        useIni = havePath && IniGetBool(section, u"UseIniDefaults", 0, path.Text()) ? 1 : 0;
    // Levels 2, 3 and 4 give 1/3, 2/3 and 1, hence a softness of 4/3, 8/3 and 4 without the ini
    // file.
    const double step = (level - 1) / 3.0;
    if (!useIni) {
        *resolution = 512, *quality = 15, *tolerance = 0.0;
        *softness = 4.0 * step;
        return 1;
    }
    const char16_t* file = havePath ? path.Text() : nullptr;
    int16_t valid = 0;
    // Only the softness follows the level; resolution and quality sit two thirds up their ranges.
    // With the fallback values, level 3 gives a softness of about 2.77, a resolution of 32 + 4032
    // / 3 = 1376 and a quality of 1 + 30 / 3 = 11.
    const int32_t minResolution = IniGetLong(section, u"MinResolution", 32, &valid, file);
    const int32_t maxResolution = IniGetLong(section, u"MaxResolution", 2048, &valid, file);
    const double minSoftness = IniGetReal(section, u"MinSoftness", 0.1, file);
    const double maxSoftness = IniGetReal(section, u"MaxSoftness", 4.1, file);
    const int32_t minQuality = IniGetLong(section, u"MinQuality", 1, &valid, file);
    const int32_t maxQuality = IniGetLong(section, u"MaxQuality", 16, &valid, file);
    const double minTolerance = IniGetReal(section, u"MinTolerance", 0.0, file);
    *softness = minSoftness + (maxSoftness - minSoftness) * step;
    *resolution = minResolution + (2 * (maxResolution - minResolution)) / 3;
    *quality = minQuality + (2 * (maxQuality - minQuality)) / 3;
    *tolerance = minTolerance;
    return 1;
}

const String* AttenuationName(int code) {
    return NameOf(gAttenuationNames, code);
}

const String* LightKindName(int code) {
    return NameOf(gLightKindNames, code);
}

const String* ShadowEdgeName(int code) {
    return NameOf(gShadowEdgeNames, code);
}

int16_t AttenuationFromName(const char16_t* text, bool* found) {
    return CodeOf(gAttenuationNames, text, found, 0);
}

int16_t LightKindFromName(const char16_t* text, bool* found) {
    // The answer for an unknown name is -1 because 0 is the code of the distant light.
    return CodeOf(gLightKindNames, text, found, -1);
}

void InitShadowOptionTexts(int flag) {
    if (!flag)
        return;
    // NameOf is called for its side effect of loading the text; the result is not needed.
    for (const CodeName& entry : gAttenuationNames)
        NameOf(gAttenuationNames, entry.code);
    for (const CodeName& entry : gLightKindNames)
        NameOf(gLightKindNames, entry.code);
    for (const CodeName& entry : gShadowEdgeNames)
        NameOf(gShadowEdgeNames, entry.code);
}
