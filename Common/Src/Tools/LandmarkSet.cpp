// The landmark set: the definitions file's groups of codes, or the built-in seating landmarks.
#include "Tools/LandmarkSet.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"

namespace {

// A set is filled in two stages: LoadLandmarks reads the definitions file, then falls back on the
// tables below if the set is still empty. Both stages go through AddLandmark, which keeps the name
// tables and the pointer lists in step.
constexpr int16_t kLandmarksFolder = 2;
constexpr const char16_t* kLandmarksSection = u"Landmarks";
// A code in the file cannot contain any of these characters, since a group's value is cut at each
// of them: "CS,LLL|AP" gives CS, LLL and AP.
constexpr const char16_t* kLandmarkSeparators = u"|,:;/\\.";
constexpr const char16_t* kLandmarkNoDescription = u"<no description>";

struct BuiltInLandmark {
    const char16_t* group;
    const char16_t* code;
    const char16_t* name;
};

// LLI and RLI stand under both Seat and Back with the same names. Their second entry only adds the
// known landmark to the Back group, so the 25 rows make 23 landmarks.
const BuiltInLandmark kBuiltInLandmarks[] = {
    {u"Seat", u"CS", u"Seat Center"},
    {u"Seat", u"LLL", u"Left Leg Length"},
    {u"Seat", u"RLL", u"Right Leg Length"},
    {u"Seat", u"AP", u"Anchor Point"},
    {u"Seat", u"LAF", u"Left Alignment Front"},
    {u"Seat", u"LAR", u"Left Alignment Rear"},
    {u"Seat", u"RAF", u"Right Alignment Front"},
    {u"Seat", u"RAR", u"Right Alignment Rear"},
    {u"Seat", u"LLI", u"Left Lateral Intersection"},
    {u"Seat", u"RLI", u"Right Lateral Intersection"},
    {u"Back", u"CB", u"Back Center"},
    {u"Back", u"LA", u"Top-Left Lateral"},
    {u"Back", u"RA", u"Top-Right Lateral"},
    {u"Back", u"BH", u"Back Height"},
    {u"Back", u"LAT", u"Left Alignment Top"},
    {u"Back", u"LAB", u"Left Alignment Bottom"},
    {u"Back", u"RAT", u"Right Alignment Top"},
    {u"Back", u"RAB", u"Right Alignment Bottom"},
    {u"Back", u"LB", u"Low Back"},
    {u"Back", u"RCW", u"Right Chest Width"},
    {u"Back", u"RWW", u"Right Waist Width"},
    {u"Back", u"LCW", u"Left Chest Width"},
    {u"Back", u"LWW", u"Left Waist Width"},
    {u"Back", u"LLI", u"Left Lateral Intersection"},
    {u"Back", u"RLI", u"Right Lateral Intersection"},
};

constexpr int kNumberedLandmarkPoints = 15;

bool IsEmptyLandmarkText(const char16_t* text) {
    return !text || !*text;
}

} // namespace

LandmarkSet::LandmarkSet(const char16_t* path) {
    LoadLandmarks(path, 0);
}

LandmarkSet::~LandmarkSet() {
    Clear();
}

// Lists and tables must be emptied together, because the numbers in the tables are positions in
// the lists. The lists hold untyped pointers, so each object is cast back to its real type and
// deleted before its list is emptied. The group lists point at landmarks already deleted by then,
// but they are deleted without following those pointers.
void LandmarkSet::Clear() {
    for (int i = 0; i < mLandmarks.GetCount(); ++i)
        delete static_cast<Landmark*>(mLandmarks.At(i));
    mLandmarks.RemoveAll();
    mLandmarkNames.RemoveAll();
    for (int i = 0; i < mGroups.GetCount(); ++i)
        delete static_cast<DynArray*>(mGroups.At(i));
    mGroups.RemoveAll();
    mGroupNames.RemoveAll();
}

int16_t LandmarkSet::LoadLandmarks(const char16_t* path, int16_t keep) {
    if (!keep)
        Clear();
    String file;
    if (!IsEmptyLandmarkText(path))
        file = path;
    else
        GetFolderFilePath(kLandmarksFolder, kLandmarksFileName, &file);

    bool foundKeys = false;
    if (!file.IsEmpty()) {
        String keys;
        // With a null key the call returns the names of the section's keys, which the loop cuts
        // apart at the \x01 character.
        IniGetString(kLandmarksSection, nullptr, u"", &keys, file.Text());
        String group;
        int position = 0;
        while (keys.NextToken(group, u"\x01", position)) {
            foundKeys = true;
            String codes;
            IniGetString(kLandmarksSection, group.Text(), u"", &codes, file.Text());
            String code;
            int at = 0;
            while (codes.NextToken(code, kLandmarkSeparators, at)) {
                String name, description;
                // Each code has a section of its own in the file. Without a name there the code
                // itself becomes the name, and a landmark is required unless its section says
                // otherwise.
                IniGetString(code.Text(), u"name", code.Text(), &name, file.Text());
                IniGetString(code.Text(), u"desc", kLandmarkNoDescription, &description, file.Text());
                const int16_t required = IniGetBool(code.Text(), u"required", 1, file.Text()) ? 1 : 0;
                AddLandmark(code.Text(), group.Text(), name.Text(), description.Text(), required);
            }
        }
    }

    bool addedBuiltIn = false;
    // The test is on the set, not on the file: a section whose groups yield no landmark still gets
    // the built-in list, while a kept set that already has landmarks does not. The tables and the
    // two loops together make 53 landmarks: 23, then 15 soft spots and 15 recess points.
    if (mLandmarks.GetCount() == 0) {
        auto add = [&](const char16_t* group, const char16_t* code, const char16_t* name, int16_t required) {
            if (AddLandmark(code, group, name, name, required) && FindByName(name, nullptr))
                addedBuiltIn = true;
        };
        for (const BuiltInLandmark& entry : kBuiltInLandmarks)
            add(entry.group, entry.code, entry.name, 1);
        for (int n = 1; n <= kNumberedLandmarkPoints; ++n) {
            String code, name;
            code.Format(u"SS%d", n);
            name.Format(u"Soft Spot %d", n);
            add(u"Soft", code.Text(), name.Text(), 0);
        }
        for (int n = 1; n <= kNumberedLandmarkPoints; ++n) {
            String code, name;
            code.Format(u"R%d", n);
            name.Format(u"Recess Point %d", n);
            add(u"Recess", code.Text(), name.Text(), 0);
        }
    }
    return foundKeys || addedBuiltIn ? 1 : 0;
}

Landmark* LandmarkSet::FindByCode(const char16_t* code) const {
    if (!code)
        return nullptr;
    for (int i = 0; i < mLandmarks.GetCount(); ++i) {
        Landmark* landmark = static_cast<Landmark*>(mLandmarks.At(i));
        if (landmark->code.EqualsWide(code))
            return landmark;
    }
    return nullptr;
}

int16_t LandmarkSet::FindByName(const char16_t* name, Landmark** out) const {
    int32_t number = 0;
    // Numbers start at 1, so the first landmark has number 1 and sits at index 0. For an unknown
    // name *out is left as it was.
    if (IsEmptyLandmarkText(name) || !mLandmarkNames.FindName(name, &number))
        return 0;
    if (out)
        *out = static_cast<Landmark*>(mLandmarks.At(number - 1));
    return 1;
}

Landmark* LandmarkSet::GetAt(int index) const {
    return static_cast<Landmark*>(mLandmarks.At(index));
}

// For a known code the name, description and required flag passed in are ignored, though the name
// must still not be empty. Adding a known code to a group it is already in returns 0.
int16_t LandmarkSet::AddLandmark(const char16_t* code, const char16_t* group, const char16_t* name,
                                 const char16_t* description, int16_t required) {
    if (IsEmptyLandmarkText(code) || IsEmptyLandmarkText(group) || IsEmptyLandmarkText(name))
        return 0;
    int16_t result = 0;
    Landmark* landmark = FindByCode(code);
    if (!landmark) {
        // A name already taken by another code is refused: names identify landmarks to the user.
        if (mLandmarkNames.FindName(name, nullptr))
            return 0;
        landmark = new Landmark{String(code), String(name),
                                String(description ? description : kLandmarkNoDescription), required};
        // The number comes from the count before the append, so the name has to go in first: with
        // three landmarks present, the new one gets number 4 and index 3.
        if (!mLandmarkNames.Add(name, mLandmarks.GetCount() + 1) || !mLandmarks.Append(landmark)) {
            delete landmark;
            return 0;
        }
        result = 1;
    }
    DynArray* members = GetGroup(group, 1);
    int index = 0;
    // Keeps a landmark from standing twice in one group when a code is repeated.
    if (!members || members->Find(landmark, &index))
        return result;
    return members->Append(landmark) ? 1 : 0;
}

// The returned list stays owned by the set, so a pointer to it must not be used after Clear.
DynArray* LandmarkSet::GetGroup(const char16_t* group, int16_t create) {
    if (IsEmptyLandmarkText(group))
        return nullptr;
    int32_t number = 0;
    if (mGroupNames.FindName(group, &number))
        return static_cast<DynArray*>(mGroups.At(number - 1));
    if (!create)
        return nullptr;
    auto* members = new DynArray();
    members->SetGrowStep(10);
    if (!mGroupNames.Add(group, mGroups.GetCount() + 1) || !mGroups.Append(members)) {
        delete members;
        return nullptr;
    }
    return members;
}

DynArray* LandmarkSet::GetGroupAt(int index, String* name) const {
    // The list is reached through the number stored with the name, not through the index, so the
    // order of the name table need not match that of mGroups.
    const int32_t number = mGroupNames.GetAt(index, name);
    return number ? static_cast<DynArray*>(mGroups.At(number - 1)) : nullptr;
}
