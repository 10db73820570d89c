// The set-up of the trim tool tests: a drawing with an undo list and a selection of its own, seen through
// a top view (40 x 40 units on 400 x 400 pixels, y up), and the lookups the tests judge by.
#pragma once

#include "CurveFixture.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "Model/SelectionSet.h"
#include "Platform/ScriptedAnswers.h"
#include "UserIo/UndoList.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

class TrimFixture : public ::testing::Test {
protected:
    static constexpr int kTrimTestLine = 9;
    static constexpr int kTrimTestCircle = 10;
    static constexpr int kTrimTestSurface = 15;

    void SetUp() override {
        savedUndo_ = gUndoList;
        savedSelection_ = gSelection;
        savedView_ = gCurrentView;
        savedWindowView_ = gWindowView;
        gUndoList = &undo;
        gSelection = &selection;
        view.SetCamera(Vec3{0, 0, 500}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetScreenRect(0, 0, 400, 400);
        view.SetViewWindow(Vec3{-20, -20, 0}, Vec3{20, 20, 0});
        gCurrentView = gWindowView = &view;
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        undo.ClearAll();
        fixture.list.Clear(true);
        gCurrentView = savedView_;
        gWindowView = savedWindowView_;
        gSelection = savedSelection_;
        gUndoList = savedUndo_;
    }

    template <typename T>
    T* Add(T* entity, bool selected = false) {
        fixture.list.AddEntity(entity);
        entity->attributes.selected = selected ? 1 : 0;
        return entity;
    }
    LineEntity* Line(const Vec3& a, const Vec3& b, bool selected = false) {
        return Add(new LineEntity(a, b), selected);
    }
    // The live (not erased) entities of a kind, in drawing order.
    std::vector<CurveEntity*> Live(int kind) const {
        std::vector<CurveEntity*> out;
        for (EntityListNode* node = fixture.list.head; node; node = node->next)
            if (node->entity->Kind() == kind && !node->entity->IsErased())
                out.push_back(static_cast<CurveEntity*>(node->entity));
        return out;
    }
    static Vec3 At(CurveEntity* curve, double t) {
        Vec3 p{0, 0, 0};
        curve->Evaluate(1, t, &p, nullptr);
        return p;
    }
    static void ExpectNear(const Vec3& p, const Vec3& q, double tolerance = 1e-6) {
        EXPECT_NEAR(p.x, q.x, tolerance);
        EXPECT_NEAR(p.y, q.y, tolerance);
        EXPECT_NEAR(p.z, q.z, tolerance);
    }
    // The two ends of a line as they lie, either way round.
    static bool HasEnds(CurveEntity* curve, const Vec3& a, const Vec3& b, double tolerance = 1e-6) {
        const Vec3 s = At(curve, 0), e = At(curve, 1);
        auto same = [&](const Vec3& p, const Vec3& q) { return (p - q).Length() < tolerance; };
        return (same(s, a) && same(e, b)) || (same(s, b) && same(e, a));
    }

    CurveFixture fixture;
    UndoList undo;
    SelectionSet selection;
    ViewRecord view;

private:
    UndoList* savedUndo_ = nullptr;
    SelectionSet* savedSelection_ = nullptr;
    ViewRecord* savedView_ = nullptr;
    ViewRecord* savedWindowView_ = nullptr;
};
