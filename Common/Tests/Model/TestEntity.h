// A small entity kind for the model tests: records its regenerations and can be told to fail them.
#pragma once

#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"

#include <vector>

class TestEntity : public DrawingEntity {
public:
    explicit TestEntity(int kind = 27, std::vector<TestEntity*>* log = nullptr) : log_(log) {
        attributes.kind = static_cast<uint8_t>(kind);
    }

    int16_t Regenerate() override {
        ++regenerations;
        if (log_)
            log_->push_back(this);
        if (failRegenerate)
            return 0;
        return DrawingEntity::Regenerate();
    }

    int regenerations = 0;
    bool failRegenerate = false;

private:
    std::vector<TestEntity*>* log_;
};

// Installs a fresh drawing (and application state) for the length of a test.
class DrawingFixture {
public:
    DrawingFixture();
    ~DrawingFixture();
    TestEntity* Add(int kind = 27);

    AppState state;
    EntityList list;
    std::vector<TestEntity*> log;

private:
    EntityList* savedDrawing_;
    AppState* savedState_;
};
