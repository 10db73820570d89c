// Mass property items of solids and groups of solids, and the material table read from "Materials.ini".
#include "Dialogs/MassPropItem.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"

#include <cmath>
#include <memory>

namespace {

// Reads a table of materials from an ini file and holds mass items that wrap one solid or a group
// of them. Setting a density or material changes only the item and its members; ApplyToSolid
// carries the values to the solid. Volume, mass, centroid and inertia are computed from properties
// stored by Init or Compute, with group results combined from the members on each request.
// Material and density are read from, and written to, the solid that carries the result body when
// there is one.
constexpr int kMaterialsFile = 4;
constexpr uint32_t kGroupName = 4133;

// The kind is tested before the cast, so null and entities of other kinds both come out as null
// and callers need one test only.
SolidEntity* AsSolid(DrawingEntity* entity) {
    return entity && entity->Kind() == kSolidKind ? static_cast<SolidEntity*>(entity) : nullptr;
}

// The solid that carries the result body, never made here: opening an inquiry must not add a solid.
DrawingEntity* ResultOrSelf(DrawingEntity* solid) {
    DrawingEntity* result = solid ? GetResultSolid(solid, false) : nullptr;
    return result ? result : solid;
}

// Works on copies because SetCase changes the string in place.
bool SameIgnoringCase(const String& a, const String& b) {
    String x = a, y = b;
    x.SetCase(1);
    y.SetCase(1);
    return x.Equals(y);
}

} // namespace

// --- Materials ---

const String& MaterialEntry::GetDisplayName(bool longForm) const {
    static String shared;
    if (!longForm)
        return mName;
    shared.Format(u"[%s] %s", mCategory.Text(), mName.Text());
    return shared;
}

// Without a file name the materials file is looked up by its number. If no file is found the table
// stays empty, and lookups then return null.
MaterialTable::MaterialTable(const char16_t* fileName) {
    String path;
    const bool found = fileName ? GetFolderFilePath(kSystemFilesFolder, fileName, &path) != nullptr
                                : GetSystemFilePath(kSystemFilesFolder, kMaterialsFile, &path) != nullptr;
    if (found)
        LoadFile(path.Text());
}

// The table owns its entries, so a pointer obtained from a lookup must not be used after the table
// is gone.
MaterialTable::~MaterialTable() {
    for (int32_t i = mEntries.GetCount() - 1; i >= 0; --i)
        delete At(i);
}

// Walks two levels: the keys of "_Categories" name the categories, and each category is itself a
// section whose keys name its materials. The numbers of both levels together form a material's id.
void MaterialTable::LoadFile(const char16_t* path) {
    String categories;
    if (IniListKeys(u"_Categories", &categories, path) <= 0)
        return;
    String category;
    int32_t position = 0;
    for (bool more = IniFirstListItem(categories.Text(), &category, &position); more;
         more = IniNextListItem(categories.Text(), &category, &position)) {
        int16_t missing = 0;
        const uint16_t number = IniGetUShort(u"_Categories", category.Text(), 0, nullptr, path, &missing);
        if (missing)
            continue;
        String materials;
        IniListKeys(category.Text(), &materials, path);
        String material;
        int32_t at = 0;
        for (bool next = IniFirstListItem(materials.Text(), &material, &at); next;
             next = IniNextListItem(materials.Text(), &material, &at)) {
            const uint16_t own = IniGetUShort(category.Text(), material.Text(), 0, nullptr, path);
            // A number that does not fit in the low byte would OR into the category's bits and take
            // another category's id.
            if (own > 0xFF)
                continue;
            // The category fills the high byte and the material the low one: category 2 and
            // material 5 give 0x0205, or 517.
            const auto id = static_cast<int16_t>(static_cast<uint16_t>((number << 8) | own));
            // The first entry wins. A name may occur only once in the whole table, even in
            // different categories, because FindByName does not look at the category.
            if (FindByName(material) || FindById(id))
                continue;
            // The density stands in a section named after both, such as "Metal.Steel"; without a
            // Density key it is 0.
            String section = category;
            section += u".";
            section += material;
            const double density = IniGetReal(section.Text(), u"Density", 0, path);
            mEntries.Append(new MaterialEntry(id, category, material, density));
        }
    }
}

// Accepts the plain name as well as the long form of GetDisplayName: for "[Metal] Steel" the
// bracket is found at 6 and the search uses "Steel" from position 8. The index is set only when an
// entry is found.
MaterialEntry* MaterialTable::FindByName(const String& text, int32_t* index) const {
    String wanted = text;
    const int close = text.FindText(u"] ");
    if (text.Length() > 0 && text[0] == u'[' && close >= 0)
        wanted = text.Mid(close + 2, text.Length());
    for (int32_t i = mEntries.GetCount() - 1; i >= 0; --i) {
        if (SameIgnoringCase(At(i)->GetName(), wanted)) {
            if (index)
                *index = i;
            return At(i);
        }
    }
    return nullptr;
}

MaterialEntry* MaterialTable::FindById(int16_t id, int32_t* index) const {
    for (int32_t i = mEntries.GetCount() - 1; i >= 0; --i) {
        if (At(i)->GetId() == id) {
            if (index)
                *index = i;
            return At(i);
        }
    }
    return nullptr;
}

// Starts before the first entry and lets Next step onto it, so an empty table gives null. Without
// a cursor of the caller's own, the table's is used, and nested loops would disturb each other.
MaterialEntry* MaterialTable::First(int32_t* cursor) {
    int32_t& at = cursor ? *cursor : mCursor;
    at = -1;
    return Next(&at);
}

MaterialEntry* MaterialTable::Next(int32_t* cursor) {
    int32_t& at = cursor ? *cursor : mCursor;
    // The cursor does not move past the last entry, so further calls keep returning null.
    if (at + 1 >= mEntries.GetCount())
        return nullptr;
    return At(++at);
}

void LookupSolidMaterial(DrawingEntity* entity, String& name, String& category) {
    name.Clear();
    category.Clear();
    // The inner test lets only solids reach the search for the result solid; the outer one checks
    // what came back. On failure both texts stay empty.
    SolidEntity* solid = AsSolid(ResultOrSelf(AsSolid(entity)));
    if (!solid)
        return;
    // Loaded once and kept until the program ends.
    static const std::unique_ptr<MaterialTable> table(new MaterialTable);
    // A category of -1 means that no material is assigned, so the table is not searched.
    const MaterialEntry* entry =
        solid->GetMassCategory() == -1 ? nullptr : table->FindById(solid->GetMassCategory());
    if (!entry)
        return;
    name = entry->GetName();
    category = entry->GetCategory();
}

// --- Items ---

MassPropItem::MassPropItem(DrawingEntity* solid) {
    Init(solid);
}

// Density and material come from the target solid, and the properties are cleared first, so an
// item without a solid reports zero volume. Existing members are left in place.
void MassPropItem::Init(DrawingEntity* solid) {
    mProperties = MassProperties{};
    mSolid = solid;
    if (SolidEntity* target = AsSolid(GetTargetSolid())) {
        mMaterialId = target->GetMassCategory();
        mDensity = target->GetDensity();
        Compute();
    }
}

void MassPropItem::Compute() {
    mProperties = MassProperties{};
    if (IsGroup() || !AsSolid(mSolid) || !SolidHasBody(mSolid))
        return;
    // Cleared again on failure, so that partly filled values cannot pass for a result.
    if (!AcisGetMassProperties(mSolid, &mProperties))
        mProperties = MassProperties{};
}

DrawingEntity* MassPropItem::GetTargetSolid() const {
    return ResultOrSelf(mSolid);
}

// Members are compared by address, so adding the same item twice does not count its volume twice.
// The item must not be null, since the loops over the members call it unchecked.
void MassPropItem::AddMember(MassPropItem* item) {
    for (int32_t i = 0; i < mMembers.GetCount(); ++i)
        if (GetMember(i) == item)
            return;
    mMembers.Append(item);
}

void MassPropItem::SetDensity(double density) {
    mDensity = density;
    for (int32_t i = 0; i < mMembers.GetCount(); ++i)
        GetMember(i)->SetDensity(density);
}

void MassPropItem::SetMaterialId(int16_t id) {
    mMaterialId = id;
    for (int32_t i = 0; i < mMembers.GetCount(); ++i)
        GetMember(i)->SetMaterialId(id);
}

// A group has a density only if its members agree with the first within kSameDensity. Otherwise
// the result is 0, which could also be a real density, so callers need differs to tell them apart.
double MassPropItem::GetDensity(int16_t unit, bool* differs) const {
    if (differs)
        *differs = false;
    if (!IsGroup())
        return VolumeWeightToUnit(mDensity, unit);
    const double first = GetMember(0)->mDensity;
    for (int32_t i = 1; i < mMembers.GetCount(); ++i) {
        if (std::fabs(GetMember(i)->mDensity - first) > kSameDensity) {
            if (differs)
                *differs = true;
            return 0;
        }
    }
    return VolumeWeightToUnit(first, unit);
}

// The result -1 stands both for no material and for members that differ; only differs separates
// the two.
int16_t MassPropItem::GetMaterialId(bool* differs) const {
    if (differs)
        *differs = false;
    if (!IsGroup())
        return mMaterialId;
    const int16_t first = GetMember(0)->mMaterialId;
    for (int32_t i = 1; i < mMembers.GetCount(); ++i) {
        if (GetMember(i)->mMaterialId != first) {
            if (differs)
                *differs = true;
            return -1;
        }
    }
    return first;
}

double MassPropItem::GetVolume(int16_t unit) const {
    if (!IsGroup())
        return CubicInchesToUnit(mProperties.volume, unit);
    double sum = 0;
    for (int32_t i = 0; i < mMembers.GetCount(); ++i)
        sum += GetMember(i)->GetVolume(unit);
    return sum;
}

double MassPropItem::GetMass(int16_t unit) const {
    // Density and volume are converted to the same unit before they are multiplied; mixing units
    // here would give a wrong mass.
    if (!IsGroup())
        return VolumeWeightToUnit(mDensity, unit) * CubicInchesToUnit(mProperties.volume, unit);
    double sum = 0;
    for (int32_t i = 0; i < mMembers.GetCount(); ++i)
        sum += GetMember(i)->GetMass(unit);
    return sum;
}

// A group's centroid is the average of its members' centroids weighted by mass: masses 1 and 3 at
// x = 0 and x = 4 give 12 / 4 = 3.
Vec3 MassPropItem::GetCentroid(int16_t unit) const {
    if (!IsGroup()) {
        Vec3 out;
        PointInchesToUnit(
            out, Vec3{mProperties.centroid[0], mProperties.centroid[1], mProperties.centroid[2]}, unit);
        return out;
    }
    double mass = 0;
    Vec3 weighted{0, 0, 0};
    for (int32_t i = 0; i < mMembers.GetCount(); ++i) {
        const MassPropItem* member = GetMember(i);
        const double m = member->GetMass(unit);
        const Vec3 c = member->GetCentroid(unit);
        mass += m;
        weighted.x += m * c.x;
        weighted.y += m * c.y;
        weighted.z += m * c.z;
    }
    // Members without density have no mass to weight by; the origin is returned instead of
    // dividing by zero.
    if (mass <= 1e-6)
        return Vec3{0, 0, 0};
    return Vec3{weighted.x / mass, weighted.y / mass, weighted.z / mass};
}

double MassPropItem::GetInertia(int component, int16_t unit) const {
    if (component < 0 || component > 5)
        return 0;
    if (!IsGroup())
        return AreaWeightFromInches(mProperties.inertia[component] * mDensity, unit);
    // Each member's tensor is about its own centroid; moved to the group's centroid (parallel axes)
    // before the sum, I_jk += m (|d|^2 delta_jk - d_j d_k), so that the group's values are those of the
    // solids together and not of solids stacked at one point.
    static const int kAxes[6][2] = {{0, 0}, {1, 1}, {2, 2}, {1, 2}, {2, 0}, {0, 1}};
    // Components 0 to 2 are the diagonal and 3 to 5 the mixed terms yz, zx and xy. The order must
    // match that of mProperties.inertia.
    const int j = kAxes[component][0], k = kAxes[component][1];
    const Vec3 group = GetCentroid(0);
    double sum = 0;
    for (int32_t i = 0; i < mMembers.GetCount(); ++i) {
        const MassPropItem* member = GetMember(i);
        const double m = member->GetMass(0);
        const Vec3 c = member->GetCentroid(0);
        const double d[3] = {c.x - group.x, c.y - group.y, c.z - group.z};
        // For mass 2 at d = (3, 4, 0), component 0 is shifted by 2 * (25 - 9) = 32 and component 5
        // by 2 * (0 - 12) = -24.
        const double shift = m * ((j == k ? d[0] * d[0] + d[1] * d[1] + d[2] * d[2] : 0) - d[j] * d[k]);
        sum += member->GetInertia(component, 0) + shift;
    }
    // All terms were taken in unit 0 and are converted once here; asking the members for the final
    // unit would convert them twice.
    return AreaWeightFromInches(sum, unit);
}

// Principal moments refer to each solid's own axes and cannot simply be added, so a group gives 0.
double MassPropItem::GetPrincipalMoment(int index, int16_t unit) const {
    if (IsGroup() || index < 0 || index > 2)
        return 0;
    return AreaWeightFromInches(mProperties.principalMoments[index] * mDensity, unit);
}

String MassPropItem::GetName() const {
    if (IsGroup() || !mSolid)
        return StringRef(kGroupName).GetString();
    String name;
    GetTargetSolid()->GetName(name);
    return name;
}

// Compares with the target solid as it is now, not with the values read by Init. A group always
// answers false; its members have to be asked one by one.
bool MassPropItem::IsChanged() const {
    const SolidEntity* target = AsSolid(GetTargetSolid());
    if (!target || IsGroup())
        return false;
    return target->GetMassCategory() != mMaterialId ||
           std::fabs(target->GetDensity() - mDensity) >= kSameDensity;
}

// Does nothing for a group, so the members must be applied individually. A negative density is not
// written, while the material is stored in either case.
void MassPropItem::ApplyToSolid(bool recordUndo) {
    SolidEntity* target = AsSolid(GetTargetSolid());
    if (!target || IsGroup())
        return;
    if (recordUndo)
        target->RecordUndo(7, 0);
    if (mDensity >= 0)
        target->SetDensity(mDensity);
    target->SetMassCategory(mMaterialId);
}

void MassPropItem::Highlight(bool on) {
    if (IsGroup() || !mSolid) {
        for (int32_t i = 0; i < mMembers.GetCount(); ++i)
            GetMember(i)->Highlight(on);
        return;
    }
    // Without this test a second call with on would save the enlarged scale: 1 becomes 3, then 9,
    // and switching off would restore 3 instead of 1.
    if (on == mHighlighted)
        return;
    LineAttributes& line = mSolid->attributes.lineAttributes;
    // This call runs while the old scale is still set, and the one at the end with the new one, so
    // the change has to stay between them.
    mSolid->Display(4);
    if (on) {
        mSavedLineWidth = line.lineTypeScale;
        line.lineTypeScale = 3 * mSavedLineWidth;
        mSolid->attributes.selected = 0;
    } else {
        line.lineTypeScale = mSavedLineWidth;
        mSolid->attributes.selected = 1;
    }
    mSolid->Display(1);
    mHighlighted = on;
}
