// The landmark definitions file: whatever it holds, the set has landmarks, their names are unique, each
// code finds its own landmark, and every group lists only landmarks of the set, each once.
#include "FuzzSupport.h"

#include "Foundation/String.h"
#include "Tools/LandmarkSet.h"

// Loads one input as a landmark set and asks it the same questions by index, by code and by name.
// The answers are compared as pointers, so a copy carrying the right code or name would not pass.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String path = fuzz::ScratchString("landmarks/Landmarks.ini");
    fuzz::WriteScratch("landmarks/Landmarks.ini", data, size);
    LandmarkSet set(path.Text());
    FUZZ_CHECK(set.GetCount() > 0, "a set without landmarks");
    for (int i = 0; i < set.GetCount(); ++i) {
        Landmark* landmark = set.GetAt(i);
        FUZZ_CHECK(landmark && !landmark->code.IsEmpty() && !landmark->name.IsEmpty(), "a landmark unnamed");
        // With a code used twice, a lookup could give one entry for both and fail here for the
        // other.
        FUZZ_CHECK(set.FindByCode(landmark->code.Text()) == landmark, "a code that finds another landmark");
        Landmark* named = nullptr;
        FUZZ_CHECK(set.FindByName(landmark->name.Text(), &named) && named == landmark, "a name used twice");
    }
    for (int g = 0; g < set.GetGroupCount(); ++g) {
        DynArray* members = set.GetGroupAt(g, nullptr);
        FUZZ_CHECK(members != nullptr, "a group without its list");
        for (int i = 0; i < members->GetCount(); ++i) {
            const auto* member = static_cast<Landmark*>(members->At(i));
            // Starts at -1, which matches no index. A landmark listed at 0 and again at 2 is found
            // at 0, so the check fails when i is 2.
            int first = -1;
            members->Find(member, &first);
            FUZZ_CHECK(first == i, "a landmark listed twice in a group");
            FUZZ_CHECK(set.FindByCode(member->code.Text()) == member, "a group member outside the set");
        }
    }
    return 0;
}

void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("groups.ini", "[Landmarks]\r\nFront=CS|AP;;LB\r\nRear=LB,H P.AP\r\n"
                            "[CS]\r\nname=Centre\r\ndesc=Middle\r\nrequired=0\r\n[H P]\r\nname=Centre\r\n");
    // A group made of nothing but punctuation: the set must still end up with landmarks.
    seeds.Add("empty.ini", "[Landmarks]\r\nSeat=|;;,/\\.\r\n");
}
