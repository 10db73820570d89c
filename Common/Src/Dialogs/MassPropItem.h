// The computing side of the mass-property inquiry: the named materials of "Materials.ini" and the mass
// property items of single solids and of a group of them, in any unit of the drawing.
#pragma once

#include "AcisGEI/AcisChecks.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"

#include <cstdint>

class DrawingEntity;

// Densities closer than this are the same.
constexpr double kSameDensity = 1e-6;

// One named material; owned by its table. The id is the category's number shifted left by 8 bits, ORed
// with the material's number.
class MaterialEntry {
public:
    MaterialEntry(int16_t id, const String& category, const String& name, double density)
        : mId(id), mCategory(category), mName(name), mDensity(density) {}

    // "[category] name" for the long form, else the name. The long form is formatted into one string
    // shared by all entries: copy it before asking for the next one.
    const String& GetDisplayName(bool longForm) const;
    const String& GetCategory() const { return mCategory; }
    const String& GetName() const { return mName; }
    // Pounds per cubic inch.
    double GetDensity() const { return mDensity; }
    int16_t GetId() const { return mId; }

private:
    int16_t mId;
    String mCategory;
    String mName;
    double mDensity;
};

// The materials in the order of loading. A missing or unreadable file gives an empty table; a name or
// an id that is already in the table is skipped (the first definition wins), and so is a material whose
// number does not fit in the 8 bits beside its category's.
class MaterialTable {
public:
    // Null loads "Materials.ini" of the installation's settings folder; a name is looked up in that
    // folder instead.
    explicit MaterialTable(const char16_t* fileName = nullptr);
    ~MaterialTable();
    MaterialTable(const MaterialTable&) = delete;
    MaterialTable& operator=(const MaterialTable&) = delete;

    // Loads from a full path (the constructors' work; tests give their own files).
    void LoadFile(const char16_t* path);

    // The entry whose name equals the text, case ignored, searching from the last entry back; a text
    // "[category] name" compares only its part after the first "] ". The index when asked.
    MaterialEntry* FindByName(const String& text, int32_t* index = nullptr) const;
    MaterialEntry* FindById(int16_t id, int32_t* index = nullptr) const;
    // Steps through the entries in order with the given cursor, or the table's own without one.
    MaterialEntry* First(int32_t* cursor = nullptr);
    MaterialEntry* Next(int32_t* cursor = nullptr);
    int32_t GetCount() const { return mEntries.GetCount(); }
    MaterialEntry* At(int32_t index) const { return static_cast<MaterialEntry*>(mEntries.At(index)); }

private:
    DynArray mEntries;
    int32_t mCursor = -1;
};

// The mass properties of one solid (a single item) or of several (the group item, whose members are the
// single items; it does not own them). Values come in unit 0 (inches, pounds per cubic inch, pound square
// inches) or in the length units 1 to 6, masses then in pounds or kilograms.
class MassPropItem {
public:
    explicit MassPropItem(DrawingEntity* solid);
    MassPropItem(const MassPropItem&) = delete;
    MassPropItem& operator=(const MassPropItem&) = delete;

    // Stores the solid, reads its target's density and material and computes its properties once.
    void Init(DrawingEntity* solid);
    // One kernel call at unit density for a solid with a body; zeros otherwise and when the kernel fails
    // (which the kernel's error path has already reported).
    void Compute();
    void AddMember(MassPropItem* item);
    bool IsGroup() const { return mMembers.GetCount() >= 2; }
    int32_t GetMemberCount() const { return mMembers.GetCount(); }
    MassPropItem* GetMember(int32_t index) const { return static_cast<MassPropItem*>(mMembers.At(index)); }
    DrawingEntity* GetSolid() const { return mSolid; }
    // The solid that carries the item's result body, found without making one; the solid itself when it
    // has none. Density, material, name and the write-back use it.
    DrawingEntity* GetTargetSolid() const;

    // On this item and all its members.
    void SetDensity(double density);
    void SetMaterialId(int16_t id);
    // A group's density is the common one (differs clear) or 0 (differs set); its id the common one or -1.
    double GetDensity(int16_t unit, bool* differs = nullptr) const;
    int16_t GetMaterialId(bool* differs = nullptr) const;

    double GetVolume(int16_t unit) const;
    double GetMass(int16_t unit) const;
    double GetCentroidX(int16_t unit) const { return GetCentroid(unit).x; }
    double GetCentroidY(int16_t unit) const { return GetCentroid(unit).y; }
    double GetCentroidZ(int16_t unit) const { return GetCentroid(unit).z; }
    Vec3 GetCentroid(int16_t unit) const;
    // About the item's own centroid; a group moves each member's tensor to the group's centroid.
    double GetIxx(int16_t unit) const { return GetInertia(0, unit); }
    double GetIyy(int16_t unit) const { return GetInertia(1, unit); }
    double GetIzz(int16_t unit) const { return GetInertia(2, unit); }
    double GetIyz(int16_t unit) const { return GetInertia(3, unit); }
    double GetIzx(int16_t unit) const { return GetInertia(4, unit); }
    double GetIxy(int16_t unit) const { return GetInertia(5, unit); }
    // Component 0 to 5: xx, yy, zz, yz, zx, xy.
    double GetInertia(int component, int16_t unit) const;
    // 0 for a group.
    double GetPrincipalMoment1(int16_t unit) const { return GetPrincipalMoment(0, unit); }
    double GetPrincipalMoment2(int16_t unit) const { return GetPrincipalMoment(1, unit); }
    double GetPrincipalMoment3(int16_t unit) const { return GetPrincipalMoment(2, unit); }
    double GetPrincipalMoment(int index, int16_t unit) const;
    const MassProperties& GetProperties() const { return mProperties; }

    // The target solid's name; the group's text for the group item.
    String GetName() const;
    // True when the target solid's material differs from the item's, or the densities by 1e-6 or more.
    bool IsChanged() const;
    // Writes density (a negative one is ignored) and material to the target solid, recording an undo
    // item first when asked (the caller has opened the undo group).
    void ApplyToSolid(bool recordUndo);
    // Draws the solid with three times its line width and unselected while on; a group does it for all.
    void Highlight(bool on);
    bool IsHighlighted() const { return mHighlighted; }

private:
    // Members' values for a group: total mass and mass-weighted centroid in inches and pounds.
    double GroupMassInches() const;
    Vec3 CentroidInches() const;

    DrawingEntity* mSolid = nullptr;
    float mSavedLineWidth = 1.0f;
    bool mHighlighted = false;
    int16_t mMaterialId = -1;
    double mDensity = 0;
    MassProperties mProperties{};
    DynArray mMembers;
};

// The material name and category of a solid's material; both empty for other entities, for a solid
// without material and for an id that the table lacks. The table is loaded once, on first use.
void LookupSolidMaterial(DrawingEntity* entity, String& name, String& category);
