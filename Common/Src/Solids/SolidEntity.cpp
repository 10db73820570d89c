// The solid entity: construction, the values it is defined by, its names and subtype groups.
#include "Solids/SolidEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "Dialogs/EdgePrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/StringTable.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Solids/FaceList.h"
#include "Solids/SolidHistory.h"
#include "Solids/SolidRegeneration.h"
#include "Solids/SolidServices.h"
#include "Views/CoordSystem.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

// The name text of a subtype by the table of solid names; 0 for the default name.
uint32_t TypeNameNumber(const SolidEntity& solid) {
    // Zero is the signal for no fixed name: GetDefaultName then builds one from the entity text
    // and the subtype number. A new subtype needs a case here to get its own text.
    const int subtype = solid.attributes.subtype;
    const int option = solid.optionWords[0];
    auto blendName = [&]() { return option == 4 ? StringNo(3805) : StringNo(3806); };
    // Each subtype takes the text at its own offset from the first one, so these texts must stay
    // consecutive and in subtype order: subtype 60 gets the number of the first text plus 3.
    if (SubtypeInRange(subtype, 57, 65))
        return StringNo(5783) + uint32_t(subtype - 57);
    if (SubtypeInRange(subtype, 100, 102))
        return StringNo(3793);
    if (SubtypeInRange(subtype, 120, 122))
        return StringNo(3794);
    if (SubtypeInRange(subtype, 130, 132))
        return StringNo(3799);
    if (SubtypeInRange(subtype, 135, 137))
        return StringNo(3800);
    if (SubtypeInRange(subtype, 140, 142))
        return StringNo(3801);
    if (SubtypeInRange(subtype, 150, 152))
        return StringNo(3803);
    if (SubtypeInRange(subtype, 160, 162))
        return StringNo(3802);
    if (SubtypeInRange(subtype, 163, 165))
        return StringNo(3792);
    switch (subtype) {
    case 1:
        return StringNo(3814);
    case 3:
        return StringNo(3815);
    case 4:
        return StringNo(3813);
    case 16:
        return StringNo(3829);
    case 45: {
        // Indexed by option minus 1, so the order here is the order of the option values and not
        // of the text numbers: option 5 picks the fifth entry, 3844.
        static const uint32_t kinds[] = {StringNo(3845), StringNo(3846), StringNo(3847),
                                         StringNo(3848), StringNo(3844), StringNo(3849)};
        // An option outside 1 to 6 has no entry and gives 0, which leads to the default name.
        return option >= 1 && option <= 6 ? kinds[option - 1] : 0;
    }
    case 46:
        return StringNo(4380);
    case 50:
        return StringNo(3821);
    case 51:
        return StringNo(3822);
    case 52:
        return StringNo(3823);
    case 53:
        return StringNo(3842);
    case 54:
        return StringNo(5215);
    case 55:
        return StringNo(5420);
    case 110:
        return StringNo(3795);
    case 175:
        return StringNo(3811);
    case 176:
        return StringNo(3810);
    case 200:
        return StringNo(3796);
    case 201:
        return StringNo(3798);
    case 202:
        return StringNo(3797);
    case 204:
        return StringNo(3830);
    case 205:
        return StringNo(3831);
    case 206:
        return StringNo(4759);
    case 210:
    case 222:
    case 235:
        return blendName();
    case 211:
        return StringNo(3812);
    case 212:
        return StringNo(3817);
    // The texts read "Counterbored Hole" (3818) and "Countersunk Hole" (3819); 213 is the counterbore.
    case 213:
        return StringNo(3818);
    case 214:
        return StringNo(3819);
    case 215:
        return StringNo(3816);
    case 217:
        return StringNo(3820);
    case 218:
        return StringNo(3824);
    case 219:
        return StringNo(3825);
    case 220: {
        // By the transform kind that the kind-66 link from the source carries.
        const EntityLink* node = nullptr;
        // The first link of this kind with end 2 decides; later ones are not looked at.
        for (const EntityLink* n = solid.links; n; n = n->next)
            if (n->kind == kLinkCopy && n->end == 2) {
                node = n;
                break;
            }
        // A solid without such a link, or with an empty payload, counts as kind 0 and gets the
        // general text of the default branch. So does any value that is not exactly 1, 2, 4, 8 or
        // 16, for example 3.
        const int kind = node && node->payload && node->payloadSize >= 1 ? node->payload[0] : 0;
        switch (kind) {
        case 1:
            return StringNo(3970);
        case 2:
            return StringNo(3972);
        case 4:
            return StringNo(3971);
        case 8:
            return StringNo(3973);
        case 16:
            return StringNo(3974);
        default:
            return StringNo(3975);
        }
    }
    case 221:
        return StringNo(3804);
    case 223:
        return StringNo(3826);
    case 224:
        return StringNo(3828);
    case 225:
        return StringNo(3841);
    case 226:
        return StringNo(3827);
    case 227:
        return StringNo(4760);
    case 228:
        return StringNo(4450);
    case 230:
        return StringNo(3832);
    case 231:
        return StringNo(3833);
    case 232:
        return StringNo(3834);
    case 233:
        return StringNo(3835);
    case 234:
        return StringNo(3836);
    case 236:
        // An option other than 1 to 3 shares text 3805 with option 4 of the subtypes that
        // blendName serves.
        return option == 1   ? StringNo(3807)
               : option == 2 ? StringNo(3808)
               : option == 3 ? StringNo(3809)
                             : StringNo(3805);
    case 237:
        return StringNo(4586);
    case 239:
        return StringNo(3837);
    case 241:
        return StringNo(1303);
    case 242:
        return StringNo(3838);
    case 243:
        return StringNo(3840);
    case 244:
        return StringNo(3839);
    case 245:
        return StringNo(4396);
    case 246:
        return StringNo(4742);
    case 247:
        return StringNo(5293);
    case 248:
        return StringNo(4501);
    default:
        return 0;
    }
}

} // namespace

// --- Parameter tables ---

void SolidParamTable::Init() {
    for (double& v : values)
        v = 0;
    key = -1;
    for (int32_t& i : integers)
        i = -1;
    short10 = 0;
    spareShort = 0;
}

// Several numbers share one slot, so writing one changes what the other reads: setting 3 also
// replaces 1, setting 4 replaces 2, and setting 12 replaces 7. One table can therefore not hold
// both values of such a pair.
void SolidParamTable::Set(int number, double value) {
    switch (number) {
    case 1:
    case 3:
        values[0] = value;
        break;
    case 2:
    case 4:
        values[1] = value;
        break;
    case 13:
    case 14:
    case 15:
        // Numbers 13, 14 and 15 land in values 2, 3 and 4, behind the two slots that 1 to 4 share.
        values[number - 11] = value;
        break;
    case 9:
        // The conversion drops a fraction. Ids pass through double unharmed, because a double
        // holds each 32-bit integer exactly.
        key = int32_t(value);
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        integers[number - 5] = int32_t(value);
        break;
    case 12:
        integers[2] = int32_t(value);
        break;
    case 10:
    case 11:
        short10 = int16_t(value);
        break;
    default:
        break;
    }
}

// A number that was never set reads as the value Init gave it: 0 for the doubles and the short, -1
// for the key and the integers. A caller cannot tell that apart from the same value stored on
// purpose.
double SolidParamTable::Get(int number) const {
    switch (number) {
    case 1:
    case 3:
        return values[0];
    case 2:
    case 4:
        return values[1];
    case 13:
    case 14:
    case 15:
        return values[number - 11];
    case 9:
        return key;
    case 5:
    case 6:
    case 7:
    case 8:
        return integers[number - 5];
    case 12:
        return integers[2];
    case 10:
    case 11:
        return short10;
    default:
        return 0;
    }
}

// Searches in list order and returns the first match. The pointer leads into the array's own
// element, so changes through it are kept; do not hold it across an Append, which may move the
// elements.
SolidParamTable* FindSolidParamTable(SolidEntity* solid, int32_t key) {
    if (!solid || !solid->paramTables)
        return nullptr;
    for (int i = 0; i < solid->paramTables->GetCount(); ++i) {
        auto* table = static_cast<SolidParamTable*>(solid->paramTables->At(i));
        if (table->key == key)
            return table;
    }
    return nullptr;
}

void SetSolidParam(SolidEntity* solid, int number, int32_t key, double value) {
    if (!solid)
        return;
    // An existing table is changed in place, so its other parameters survive. Number 9 given here
    // replaces the key itself, and the table is then found only under the new one.
    if (SolidParamTable* table = FindSolidParamTable(solid, key)) {
        table->Set(number, value);
        return;
    }
    SolidParamTable table;
    table.Init();
    // The key goes in before the value, so that the next call for the same key finds this table
    // instead of appending a second one.
    table.Set(9, key);
    table.Set(number, value);
    // The list is made on the first stored parameter and belongs to the solid, whose destructor
    // deletes it.
    if (!solid->paramTables)
        solid->paramTables = new DynArray(sizeof(SolidParamTable), 10);
    solid->paramTables->Append(&table);
}

void SetShellFaceParams(SolidEntity* solid, int32_t faceId, double thickness, int16_t flag) {
    // The first call makes the face's table if it is missing, and the second then finds it.
    SetSolidParam(solid, 4, faceId, thickness);
    SetSolidParam(solid, 10, faceId, flag);
}

int16_t GetShellFaceParams(SolidEntity* solid, int32_t faceId, double* thickness, int16_t* flag) {
    const SolidParamTable* table = FindSolidParamTable(solid, faceId);
    // Success means only that the face has a table, not that a thickness was stored: a table made
    // by SetDraftItemAngle answers 1 with thickness 0 and flag 0.
    if (!table)
        return 0;
    if (thickness)
        *thickness = table->Get(4);
    if (flag)
        *flag = int16_t(table->Get(10));
    return 1;
}

int16_t GetFaceValues(SolidEntity* solid, int32_t faceId, double* a, double* b) {
    const SolidParamTable* table = FindSolidParamTable(solid, faceId);
    if (!table)
        return 0;
    // Parameter 12 reads as -1 when it was never stored for the face.
    if (a)
        *a = table->Get(12);
    if (b)
        *b = table->Get(3);
    return 1;
}

void SetDraftItemAngle(SolidEntity* solid, int32_t faceId, int32_t param12, double value) {
    if (!solid)
        return;
    // Storing the key under itself changes nothing in an existing table and makes a missing one.
    SetSolidParam(solid, 9, faceId, faceId);
    SetSolidParam(solid, 3, faceId, value);
    // For -1 and 0 the stored parameter 12 stays as it was; in a new table that is -1.
    if (param12 != -1 && param12 != 0)
        SetSolidParam(solid, 12, faceId, param12);
}

int FeatureItemCount(const SolidEntity* feature) {
    if (!feature)
        return 0;
    // The two sources are never mixed: a single pick is enough to hide the keys of the parameter
    // tables.
    if (feature->itemList.GetCount() > 0)
        return feature->itemList.GetCount();
    return feature->paramTables ? feature->paramTables->GetCount() : 0;
}

bool FeatureItemId(const SolidEntity* feature, int item, int32_t* id) {
    // The count comes from the same source that is read below, so an index that passes is valid
    // there, and the parameter tables exist whenever the picks are empty. On false the id is left
    // alone.
    if (!feature || !id || item < 0 || item >= FeatureItemCount(feature))
        return false;
    if (feature->itemList.GetCount() > 0)
        *id = static_cast<const FeatureItem*>(feature->itemList.At(item))->id;
    else
        *id = static_cast<const SolidParamTable*>(feature->paramTables->At(item))->key;
    return true;
}

int16_t HasMixedShellThickness(SolidEntity* solid) {
    if (!solid)
        return 0;
    bool seen = false;
    double first = 0;
    const int items = FeatureItemCount(solid);
    for (int i = 0; i < items; ++i) {
        int32_t id = 0;
        FeatureItemId(solid, i, &id);
        // The solid's first value is the starting point; GetShellFaceParams overwrites it only for
        // a face that has a table.
        double thickness = solid->paramValues[0];
        int16_t open = 0;
        GetShellFaceParams(solid, id, &thickness, &open);
        if (open)
            thickness = 0;
        // Open faces and zero thicknesses take no part in the comparison. Thicknesses of 0.25,
        // open, 0.25 and 0.5 pass the first three faces and answer 1 at the fourth.
        if (thickness == 0)
            continue;
        // The comparison is exact, so values that differ only by rounding count as mixed.
        if (seen && thickness != first)
            return 1;
        seen = true;
        first = thickness;
    }
    return 0;
}

void ReferenceGeometry::Init() {
    for (Vec3& p : points)
        p.Set(0, 0, 0);
    idA = idB = 0;
    value = 0;
    kind = itemId = count = 0;
}

// --- Construction ---

void InitBodyEntityDefaults(DrawingEntity& entity, int kind, Vec3& xAxis, Vec3& yAxis, uint8_t& displayStyle,
                            int16_t& isoU, int16_t& isoV) {
    entity.attributes.kind = uint8_t(kind);
    entity.attributes.subtype = 0;
    entity.attributes.lineAttributes.SetStartArrow(0);
    entity.attributes.lineAttributes.SetEndArrow(0);
    // The world axes are set first and stay in place when there is no current coordinate system.
    xAxis.Set(1, 0, 0);
    yAxis.Set(0, 1, 0);
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(xAxis);
        gCurrentCoordSystem->GetYAxis(yAxis);
    }
    const EdgePrefs* prefs = gPrefsManager ? gPrefsManager->edgeGroup : nullptr;
    entity.attributes.resolutionLevel = prefs ? prefs->GetResolution(kind) : 2;
    displayStyle = prefs ? prefs->GetSilhouette(kind) : 2;
    isoU = prefs ? prefs->GetIsoU(kind) : 0;
    isoV = prefs ? prefs->GetIsoV(kind) : 0;
}

SolidEntity::SolidEntity() {
    InitBodyEntityDefaults(*this, kSolidKind, xAxis, yAxis, displayStyle, isoU, isoV);
    faceList = new FaceListClass;
}

SolidEntity::~SolidEntity() {
    // The curves and the body go first, while the tables and the face list still exist. The body
    // is freed through the kernel layer and must not be deleted here.
    ClearDisplayData();
    AcisDeleteBody(this);
    delete paramTables;
    delete refGeometry;
    delete faceList;
    // These texts are released with free, so whoever fills them must allocate them with malloc or
    // its relatives, not with new.
    std::free(extraText1);
    std::free(extraText2);
    FreeLegacyFacets();
}

// --- Values ---

Vec3& SolidEntity::GetCentroid(Vec3& out) {
    MassProperties properties;
    if (!AcisGetMassProperties(this, &properties))
        return out.Set(0, 0, 0);
    return out.Set(properties.centroid[0], properties.centroid[1], properties.centroid[2]);
}

void SolidEntity::ForEachLinkedItem() {
    DynArray ids(sizeof(int32_t), 10);
    CollectFeatureFaceIds(this, &ids);
    // Without ids there is no first element to point at below, and the selection stays as it was.
    if (ids.GetCount() == 0)
        return;
    // The address of the first element is passed as a plain array, which relies on the ids lying
    // next to each other.
    SetVertexMarks(ids.GetCount(), static_cast<const int32_t*>(ids.At(0)), 6);
    attributes.selected = 1;
}

void SolidEntity::SetDisplayStyle(uint8_t style) {
    // The override mark survives a change of style: 102 set to 3 becomes 103, while 2 set to 3
    // becomes 3. The style is given without the mark, so it must be below 100.
    displayStyle = displayStyle >= 100 ? uint8_t(style + 100) : style;
}

void SolidEntity::SetDisplayStyleOverride(bool on) {
    // The 100 is added or taken away only when the mark really changes, so repeated calls with the
    // same argument do not add up.
    if (on && displayStyle < 100)
        displayStyle = uint8_t(displayStyle + 100);
    else if (!on && displayStyle >= 100)
        displayStyle = uint8_t(displayStyle - 100);
}

void SolidEntity::SetWorkPlaneAxes(const Vec3* x, const Vec3* y) {
    // A null pointer keeps that axis. The vectors are stored as given, neither made unit length
    // nor checked for being at right angles.
    if (x)
        xAxis = *x;
    if (y)
        yAxis = *y;
}

void SolidEntity::SetDensity(double value) {
    // A value that is not a number fails this test too and leaves the density unchanged.
    if (value >= 0)
        density = value;
}

bool SolidEntity::IsPrimitive() const {
    const int s = attributes.subtype;
    return SubtypeInRange(s, 100, 102) || s == 110 || SubtypeInRange(s, 120, 122) ||
           SubtypeInRange(s, 130, 132) || SubtypeInRange(s, 135, 137) || SubtypeInRange(s, 140, 142) ||
           SubtypeInRange(s, 150, 152) || SubtypeInRange(s, 160, 165);
}

// Some of these subtypes, such as 200 to 202, 218 and 219, get another class from GetSolidClass,
// so this test and class 1 do not cover the same set.
bool SolidEntity::IsProfileFeature() const {
    const int s = attributes.subtype;
    return SubtypeInRange(s, 200, 202) || SubtypeInRange(s, 208, 215) || s == 218 || s == 219 || s == 221 ||
           s == 222 || s == 225 || s == 230 || s == 231 || SubtypeInRange(s, 233, 235) || s == 239;
}

int SolidEntity::GetSolidClass() const {
    const int s = attributes.subtype;
    // This test and the next must come before IsProfileFeature, which also accepts 218, 219 and
    // 200 to 202 and would turn classes 2 and 3 into 1.
    if (s == 1 || s == 3 || s == 4 || s == 218 || s == 219)
        return 2;
    if (SubtypeInRange(s, 200, 203))
        return 3;
    if (s == 220)
        return 220;
    if (IsProfileFeature())
        return 1;
    if (IsPrimitive())
        return 4;
    return 5;
}

String& SolidEntity::GetDefaultName(String& out, bool withId) {
    if (const uint32_t number = TypeNameNumber(*this)) {
        out = StringRef(number).GetString();
    } else {
        // The default: the entity text and the subtype number.
        out = StringRef(3609).GetString();
        // Subtype 40, which has no text of its own, with entity id 12 gives the entity text
        // followed by " 40", and then "_12" when the id is wanted.
        out.AppendNarrow((" " + std::to_string(int(attributes.subtype))).c_str());
    }
    if (withId)
        out.AppendNarrow(("_" + std::to_string(attributes.entityId)).c_str());
    return out;
}

const String& SolidEntity::SetLabel(const String& label) {
    // The label is kept as the name of the result solid when there is one. GetLabel makes the same
    // lookup, and the two must stay alike or a label would be read from a different entity than it
    // was written to.
    if (DrawingEntity* result = GetResultSolid(this, false))
        return result->SetName(label);
    return SetName(label);
}

String& SolidEntity::GetLabel(String& out) {
    if (DrawingEntity* result = GetResultSolid(this, false))
        return result->GetName(out);
    return GetName(out);
}

int16_t SolidEntity::SetColor(const RgbColor& color) {
    // Curves still waiting are made with the colour they would have had, and take the new one with the rest.
    MakeWaitingCurves();
    const int16_t result = DrawingEntity::SetColor(color);
    // The arrays hold pointers, so At gives the address of a pointer. The answer is that of the
    // solid's own colour change; the curves' answers are dropped.
    for (DynArray* curves : {&edgeCurves, &silhouetteCurves, &isoCurves})
        for (int i = 0; i < curves->GetCount(); ++i)
            (*static_cast<DrawingEntity**>(curves->At(i)))->SetColor(color);
    return result;
}

uint8_t CurrentViewStamp() {
    // Zero is kept for having no view; a real view gives 1 to 255.
    if (!gCurrentView)
        return 0;
    // A small checksum of the eye and the target: any move of the camera changes it (almost always).
    const Vec3 e = gCurrentView->eye, r = gCurrentView->ref;
    // Each coordinate has its own weight, so that swapping two of them normally changes the sum.
    const double mix = e.x * 3.1 + e.y * 5.7 + e.z * 7.3 + r.x * 11.9 + r.y * 13.1 + r.z * 17.3;
    // The sum counts in thousandths, so a smaller change can go unnoticed. The remainder keeps it
    // below 4.0e9, which fits in 32 unsigned bits.
    const uint32_t bits = uint32_t(int64_t(std::fmod(std::fabs(mix) * 1000.0, 4.0e9)));
    // With the eye at (10, 0, 0) and the target at the origin, the sum is 31 and bits is 31000.
    // Folding in the shifted copies gives 31073, the remainder by 255 is 218, and the stamp is
    // 219.
    return uint8_t(1 + (bits ^ (bits >> 8) ^ (bits >> 16) ^ (bits >> 24)) % 255);
}
