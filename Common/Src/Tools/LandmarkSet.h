// The named reference points of a seating model: the landmarks that point entities mark by their name,
// read from the landmark definitions file or else the built-in list.
#pragma once

#include "Foundation/DynArray.h"
#include "Foundation/String.h"

#include <cstdint>

// One known landmark; a point entity named exactly `code` marks it.
struct Landmark {
    String code;
    String name;        // unique within a set
    String description; // "<no description>" when the file gives none
    int16_t required = 1;
};

// The known landmarks in the order they were added, and the groups they belong to. A landmark may belong
// to several groups; the set owns the landmarks, the group lists only point at them. Codes, names and
// group names compare exactly, case included.
class LandmarkSet {
public:
    // Loads the definitions file at `path`, or the default one in the installation's Environ folder
    // when none is given; without landmarks there, the built-in list.
    explicit LandmarkSet(const char16_t* path = nullptr);
    LandmarkSet(const LandmarkSet&) = delete;
    LandmarkSet& operator=(const LandmarkSet&) = delete;
    ~LandmarkSet();

    // Reads the "Landmarks" section of the file (each key a group, its value the group's codes split at
    // any of "|,:;/\."); adds the built-in list when the set is still empty. With keep 0 the set is
    // cleared first; otherwise known codes keep their first definition and only gain groups. 1 when the
    // section had keys or a built-in landmark was added.
    int16_t LoadLandmarks(const char16_t* path, int16_t keep);

    // The first landmark whose code is exactly `code`, or null.
    Landmark* FindByCode(const char16_t* code) const;
    // The landmark of that display name into *out (when given); 1 when found.
    int16_t FindByName(const char16_t* name, Landmark** out) const;
    // The landmark at that position in the order of adding, null past the end.
    Landmark* GetAt(int index) const;
    int GetCount() const { return mLandmarks.GetCount(); }

    // Adds a landmark (or, for a known code, only the group membership). 0 when code, group or name is
    // missing, when the name belongs to another landmark, or when nothing was added.
    int16_t AddLandmark(const char16_t* code, const char16_t* group, const char16_t* name,
                        const char16_t* description, int16_t required);
    // The group's list of landmark pointers; null for an empty name or, without create, an unknown one.
    DynArray* GetGroup(const char16_t* group, int16_t create);
    int GetGroupCount() const { return mGroups.GetCount(); }
    // The name of the group at that position into *name; null past the end.
    DynArray* GetGroupAt(int index, String* name) const;

    // Deletes every landmark and every group list.
    void Clear();

private:
    // The tables pair names with numbers; a number is the 1-based position in the pointer list beside it.
    NameIdArray mLandmarkNames{20};
    DynArray mLandmarks; // Landmark*, owned
    NameIdArray mGroupNames{10};
    DynArray mGroups; // DynArray* of Landmark*, owned lists
};

// The default definitions file, in the installation's Environ folder.
constexpr const char16_t* kLandmarksFileName = u"Landmarks.ini";
