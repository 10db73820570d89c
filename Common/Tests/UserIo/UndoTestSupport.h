// A small entity kind for the undo tests, which records itself the way the kinds do, and a fixture that
// installs a drawing with its undo list.
#pragma once

#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "UserIo/UndoList.h"

#include <cstdint>
#include <cstring>
#include <vector>

// Provides a drawing entity whose undo hook files its changes with the current undo list, and a
// fixture that swaps its own state, drawing and undo list into the globals. RecordUndo works
// through gUndoList, so a fixture must be alive before recording has any effect. The list is
// handed the entity and, for its data block, two static callbacks that read the block and write it
// back. The fixture empties its lists and puts the former globals back when it goes out of scope.
class UndoTestEntity : public DrawingEntity {
public:
    explicit UndoTestEntity(int kind = 27) { attributes.kind = static_cast<uint8_t>(kind); }

    // The kind's own data block, saved and restored whole by a data item.
    struct Block {
        int32_t value = 0;
    };

    static void RestoreBlock(DrawingEntity* entity, const void* data, int32_t length) {
        auto* self = static_cast<UndoTestEntity*>(entity);
        // The copy takes the length as given, so it must not exceed the size of Block; kind 7
        // passes exactly sizeof block.
        std::memcpy(&self->block, data, static_cast<size_t>(length));
    }
    static const void* CaptureBlock(DrawingEntity* entity) {
        return &static_cast<UndoTestEntity*>(entity)->block;
    }

    void RecordUndo(int itemKind, intptr_t mode) override {
        if (!gUndoList)
            return;
        switch (itemKind) {
        case 1:
            gUndoList->RecordWholeEntity(this);
            break;
        case 2:
            gUndoList->RecordPoints(this);
            break;
        case 3:
            gUndoList->RecordAttributes(this);
            break;
        case 4:
            gUndoList->RecordCreation(this, mode);
            break;
        case 6:
            gUndoList->RecordStateChange(this, mode);
            break;
        // The block and the points are recorded by separate calls, because the data callbacks
        // cover only the block.
        case 7:
            gUndoList->RecordData(this, &block, sizeof block, RestoreBlock, CaptureBlock);
            gUndoList->RecordPoints(this);
            break;
        // Nothing is filed here: mode is kept so that a test can compare it. Without an undo list
        // the early return leaves released unchanged too.
        case 8:
            released = mode;
            break;
        default:
            break;
        }
    }

    DrawingEntity* Duplicate(const ::Transform* transform) override {
        auto* copy = new UndoTestEntity(attributes.kind);
        copy->CopyFrom(this);
        // A null transform gives a plain copy; otherwise the copy's points are transformed after
        // they have been set.
        if (transform)
            TransformPoints(copy->pointCount, copy->points, *transform);
        return copy;
    }

    int16_t CopyFrom(DrawingEntity* source) override {
        auto* other = static_cast<UndoTestEntity*>(source);
        SetPoints(other->points, other->pointCount);
        block = other->block;
        // The id is held across the wholesale assignment, so an entity with id 5 copying from one
        // with id 9 takes over the other attributes but stays 5.
        int32_t id = attributes.entityId;
        attributes = other->attributes;
        attributes.entityId = id;
        return 1;
    }

    void Reverse() override {
        // With five points this swaps 0 with 4 and 1 with 3 and leaves 2 alone; with none, j
        // starts at -1 and the loop never runs.
        for (int32_t i = 0, j = pointCount - 1; i < j; ++i, --j)
            std::swap(points[i], points[j]);
    }

    void Display(int) override { ++invalidations; }

    Block block;
    int invalidations = 0;
    intptr_t released = 0; // the data block handed back for release
};

// A drawing (application state, entity list and undo list) installed for the length of a test.
class UndoFixture {
public:
    UndoFixture() : savedState_(gAppState), savedDrawing_(gDrawing), savedUndo_(gUndoList) {
        gAppState = &state;
        gDrawing = &list;
        gUndoList = &undo;
        gRedoInProgress = 0;
    }
    ~UndoFixture() {
        // Both lists are emptied while the globals still point at this fixture, so code that
        // reaches for them during the clean-up finds these objects.
        undo.ClearAll();
        list.Clear(true);
        gAppState = savedState_;
        gDrawing = savedDrawing_;
        gUndoList = savedUndo_;
    }

    UndoTestEntity* Add(int kind = 27) {
        auto* entity = new UndoTestEntity(kind);
        list.AddEntity(entity);
        return entity;
    }

    AppState state;
    EntityList list;
    UndoList undo;

private:
    AppState* savedState_;
    EntityList* savedDrawing_;
    UndoList* savedUndo_;
};
