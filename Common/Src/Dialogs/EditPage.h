// The base of every Object Info page: the page cycle (reset, offer, show, apply, regenerate), the
// point shown in three number edits, and the tests that tell an edited number from the stored one.
#pragma once

#include "Foundation/Vec3.h"
#include "UserIo/DialogPane.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class DrawingEntity;
class ObjectInfoDialog;
class SelectionSet;

// Page flags: bit 0 makes CanApply skip the link-lock test.
constexpr int32_t kPageSkipLockTest = 0x1;

// One page of the Object Info dialog, editing the entities of one type code.
class EditPage : public DialogPane {
public:
    EditPage(ObjectInfoDialog* dialog, int32_t typeCode, const char16_t* title, int32_t flags);
    ~EditPage() override = default;

    // Asks every control to show its value again; false when the page has no dialog.
    virtual bool ShowValues();
    // Clears every control, makes the page active and forgets its entities.
    virtual void Reset();
    // An event of one of the page's controls while the page is shown.
    virtual void OnCommand(int32_t, vekEvent&) {}
    void OnEvent(int32_t id, vekEvent& event) override { OnCommand(id, event); }
    // True when the entry is in range, its entity not yet taken and AddEntity takes it.
    virtual bool AcceptsEntity(SelectionSet* selection, int32_t index);
    // The base takes nothing and leaves the page inactive.
    virtual bool AddEntity(DrawingEntity* entity);
    // Refreshes drawing data that can change without a selection change.
    virtual void RefreshValues() {}
    // Writes what the user changed into every entity of the page.
    virtual void Apply() {}
    // False when an entity is driven by a link (unless the page's flags skip that test).
    virtual bool CanApply();
    // Regenerates the page's entities; false at the first failure.
    virtual bool RegenerateEntities();

    bool IsActive() const { return mActive != 0 && !mEntities.empty(); }
    int32_t TypeCode() const { return mId; }
    int32_t Flags() const { return mFlags; }
    ObjectInfoDialog* Dialog() const { return mOwner; }
    const std::vector<DrawingEntity*>& Entities() const { return mEntities; }
    bool HasEntity(const DrawingEntity* entity) const;
    // The tab area in page coordinates, its top moved down by 6.
    bool PlaceInTab(IntRect& rect);

protected:
    // The owner-aware offer: the entry becomes the entity it stands for (a picked face its feature) and
    // is offered once.
    bool AcceptsOwnedEntity(SelectionSet* selection, int32_t index);
    // Refuses an entity: the page becomes inactive and forgets what it took.
    bool Refuse();
    // Takes an entity into the page's list; pages append only through it, so that the test for an entity
    // taken already stays quick for a select-all of thousands.
    void AppendEntity(DrawingEntity* entity);

    ObjectInfoDialog* mOwner = nullptr;
    int32_t mFlags = 0;
    int16_t mActive = 1;
    std::vector<DrawingEntity*> mEntities;

private:
    std::unordered_set<const DrawingEntity*> mTaken;
};

// The base of the solid, feature and assembly pages: it edits the solid a pick stands for.
class SolidEditPage : public EditPage {
public:
    using EditPage::EditPage;
    bool AcceptsEntity(SelectionSet* selection, int32_t index) override {
        return AcceptsOwnedEntity(selection, index);
    }
};

// The value shown blank in a coordinate edit whose entities differ.
constexpr double kBlankCoordinate = -9999999.99;

// A point shown in three number edits, blank per coordinate where the collected points differ.
struct PointFieldGroup {
    int16_t rawUnits = 0; // 0: stored in inches, shown in the drawing's length unit
    Vec3 point;
    int32_t count = 0;
    DialogControl* xEdit = nullptr;
    int32_t xDiffers = 0;
    DialogControl* yEdit = nullptr;
    int32_t yDiffers = 0;
    DialogControl* zEdit = nullptr;
    int32_t zDiffers = 0;

    void Init(int16_t raw);
    void Clear();
    void Add(const Vec3& p);
    // Puts the point into the edits; false when there is no edit.
    bool Show();
    // Shows or hides the edits and the labels (0 for none) of the dialog; whether they show.
    bool ShowFields(DialogBase* dialog, bool show, int32_t labelX, int32_t labelY, int32_t labelZ);
    // Takes every coordinate the user changed; false when none was changed.
    bool Read(Vec3* out, int32_t* skipX, int32_t* skipY, int32_t* skipZ);
};

// The changed-number test: true with the typed number when it differs (by 1e-8 or more) from the
// stored value as the edit shows it, so an untouched rounded value is never written back.
bool ReadChangedNumber(DialogControl* edit, double stored, double* out);
// The same through the edit's angle format, with a tolerance of 3.6e-5 degrees.
bool ReadChangedAngle(DialogControl* edit, double stored, double* out);
