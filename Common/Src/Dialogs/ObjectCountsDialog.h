// The Object Counts dialog: how many entities of each kind a scope of the drawing holds (all, the work
// layer, the visible layers, the selection, the hidden ones) and the memory their display data take
// beside the memory still available.
#pragma once

#include "Foundation/String.h"
#include "UserIo/DialogBase.h"

#include <cstdint>
#include <unordered_set>

class DrawingEntity;
class ValueControl;

// One scope's figures. The kind counters are -1 until the scope is counted; the memory figures are
// 64-bit, so that gigabytes of free memory and large facet sets are shown as they are.
struct ObjectCountRecord {
    static constexpr int kCounters = 19;
    int32_t counts[kCounters];
    int64_t availableMemory = -1;
    int64_t facetBytes = -1;
    int64_t curvePointBytes = -1;
    int64_t facets = -1;
    int64_t curvePoints = -1;

    ObjectCountRecord();
    bool IsCounted() const { return counts[0] != -1; }
    void Clear();
};

class ObjectCountsDialog : public DialogBase {
public:
    static constexpr int kScopes = 5;

    // Builds the controls, selects the remembered scope and counts it.
    ObjectCountsDialog();
    // OK remembers the scope and ends with 1; a new scope in the list is shown (counted the first time).
    void OnEvent(int32_t id, vekEvent& event) override;

    // Makes the selected scope current, counting it when it is not yet, and shows it.
    void ShowScope();
    // Counts the current scope afresh: each free, not erased entity in scope, and the available memory.
    void CountScope();
    // Adds one entity to the current scope's record: its kind's counter and its display data; a group adds
    // its members (whatever the scope). Each entity counts once, however often groups refer to it.
    void AddToCounts(DrawingEntity* entity);
    // Writes the current scope's record into the value labels.
    void ShowObjectCounts();
    // Shows a memory size in the label: bytes, K (from 1,024) or M (from 2,097,152), with the count behind
    // the unit when it is positive.
    void FormatMemorySize(int32_t label, int64_t bytes, int64_t count);
    // The text FormatMemorySize shows.
    static String MemorySizeText(int64_t bytes, int64_t count);

    int32_t CurrentScope() const { return mCurrentScope; }
    const ObjectCountRecord& Record(int scope) const { return mRecords[scope]; }

private:
    // Whether the entity belongs to the current scope.
    bool InScope(const DrawingEntity* entity) const;
    void AddCurvePoints(const DrawingEntity* curve);

    ValueControl* mScopeList = nullptr;
    int32_t mCurrentScope = -1;
    ObjectCountRecord mRecords[kScopes];
    std::unordered_set<const DrawingEntity*> mCounted;
};

// The measuring commands' object counts: runs the dialog modally.
void ObjectCountsCommand();
