// The set-up of the corner tests: the tool tests' drawing window (one unit a pixel, y up) with real curve
// entities on its work layer, and the lookups the tests judge by.
#pragma once

#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/LineEntity.h"
#include "ToolsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

class CornerFixture : public ToolsFixture {
protected:
    template <typename T>
    T* Put(T* curve) {
        list.AddEntity(curve);
        curve->SetLayer(layers.GetWorkLayer());
        curve->UpdateExtents(17);
        return curve;
    }
    LineEntity* Segment(const Vec3& a, const Vec3& b) { return Put(new LineEntity(a, b)); }
    // The live (not erased) entities of a kind, in drawing order.
    std::vector<CurveEntity*> Live(int kind) const {
        std::vector<CurveEntity*> out;
        for (EntityListNode* node = list.head; node; node = node->next)
            if (node->entity->Kind() == kind && !node->entity->IsErased() &&
                node->entity->attributes.ownerState == 0)
                out.push_back(static_cast<CurveEntity*>(node->entity));
        return out;
    }
    static Vec3 At(CurveEntity* curve, double t) {
        Vec3 p{0, 0, 0};
        curve->Evaluate(1, t, &p, nullptr);
        return p;
    }
    static bool Near(const Vec3& p, const Vec3& q, double tolerance = 1e-6) {
        return (p - q).Length() <= tolerance;
    }
    // Whether the curve runs between the two points, either way round.
    static bool HasEnds(CurveEntity* curve, const Vec3& a, const Vec3& b, double tolerance = 1e-6) {
        const Vec3 s = At(curve, 0), e = At(curve, 1);
        return (Near(s, a, tolerance) && Near(e, b, tolerance)) ||
               (Near(s, b, tolerance) && Near(e, a, tolerance));
    }
    // The live line with these ends, or null.
    CurveEntity* LineBetween(const Vec3& a, const Vec3& b, double tolerance = 1e-6) const {
        for (CurveEntity* line : Live(9))
            if (HasEnds(line, a, b, tolerance))
                return line;
        return nullptr;
    }
    // The centre and radius of the circle through the arc's ends and middle.
    static void ArcCircle(CurveEntity* arc, Vec3* centre, double* radius) {
        double r = 0;
        Vec3 normal;
        CircleThroughThreePoints(At(arc, 0), At(arc, 0.5), At(arc, 1), centre, &r, &normal);
        *radius = r;
    }
};
