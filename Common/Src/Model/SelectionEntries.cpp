// One entry per picked face, for the commands that treat faces one by one.
#include "Model/SelectionEntries.h"

#include "Model/SelectionSet.h"

#include <algorithm>

// Turns a face entry with several hits into one-face entries by appending copies for hits 1 and up
// and then cutting the entry back to hit 0, leaving the entities and their flags untouched.
void ExpandSelectionEntries() {
    if (!gSelection)
        return;
    SelectionSet& selection = *gSelection;
    // Appended entries lie past this count and hold one face, so they need no visit.
    const int32_t existing = selection.recordCount;
    for (int32_t i = 0; i < existing; ++i) {
        const int32_t hits = std::min(selection.Record(i).hitCount, selection.Record(i).HitCapacity());
        if (selection.Record(i).pickKind != kPickFace || hits < 2)
            continue;
        for (int32_t h = 1; h < hits && selection.recordCount < selection.Capacity(); ++h) {
            PickRecord& added = selection.Record(selection.recordCount++);
            CopyPickRecord(added, selection.Record(i));
            std::fill(added.hitItems.begin(), added.hitItems.end(), -1);
            added.hitItems[0] = selection.Record(i).hitItems[size_t(h)];
            // Later faces without a stored point of their own take the first.
            added.hitPoints[0] = selection.Record(i).hitPoints[h < kPickHitPoints ? h : 0];
            added.hitCount = 1;
        }
        PickRecord& first = selection.Record(i);
        std::fill(first.hitItems.begin() + 1, first.hitItems.end(), -1);
        first.hitCount = 1;
    }
}
