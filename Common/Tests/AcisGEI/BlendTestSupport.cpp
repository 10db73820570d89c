// Helpers of the blend tests.
#include "BlendTestSupport.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisId.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/FeatureSolids.h"

#include <cmath>

// The round replaces the square r * r at the corner by a quarter disc of area pi * r * r / 4. With
// r = 1 and l = 10 the loss is 0.2146 * 10, about 2.146.
double RoundLoss(double r, double l) {
    return (1 - 3.14159265358979323846 / 4) * r * r * l;
}

// Each coordinate must agree within 1e-6 and the first match wins. On a 10 x 10 x 10 block the
// vertical edge at the origin is found at (0, 0, 5).
EDGE* EdgeAt(ENTITY* body, double x, double y, double z) {
    for (ENTITY* e : Edges(body)) {
        Vec3 m{0, 0, 0};
        AcisEvalEdgeAt(static_cast<EDGE*>(e), 0.5, &m, nullptr);
        if (std::fabs(m.x - x) < 1e-6 && std::fabs(m.y - y) < 1e-6 && std::fabs(m.z - z) < 1e-6)
            return static_cast<EDGE*>(e);
    }
    return nullptr;
}

// The answer is 0 when no edge has its middle at the point.
int32_t EdgeIdAt(DrawingEntity* solid, double x, double y, double z) {
    EDGE* e = EdgeAt(BodyOf(solid), x, y, z);
    return e ? AcisGetId(e) : 0;
}

Blend::Blend(int subtype, int method, double w, double d, double h) {
    AcisAttachBody(&base, BoxAt(0, 0, 0, w, d, h), 1);
    feature.attributes.subtype = uint8_t(subtype);
    feature.optionWords[1] = int16_t(method);
    // The check is an EXPECT because an ASSERT returns from its function and cannot be used in a
    // constructor.
    EXPECT_TRUE(CreateLink(&base, &feature, 53, 0, 0));
}

void Blend::AddEdge(int32_t id, double value, int16_t chain, int32_t forceId) {
    int32_t f1 = 0, f2 = 0;
    AcisFaceIdsOfEdge(&base, id, &f1, &f2);
    // A forced id replaces the key in both the item and its parameters, so the two still match,
    // while the faces are looked up by the real edge id.
    const int32_t key = forceId ? forceId : id;
    FeatureItem item{Vec3{0, 0, 0}, key};
    feature.itemList.Append(&item);
    SetBlendFeatureParams(&feature, key, f1, f2, value, chain);
}

void Blend::AddVarEdgeAt(double x, double y, double z, double radius1, double radius2) {
    const int32_t id = EdgeIdAt(&base, x, y, z);
    int32_t f1 = 0, f2 = 0;
    AcisFaceIdsOfEdge(&base, id, &f1, &f2);
    FeatureItem item{Vec3{0, 0, 0}, id};
    feature.itemList.Append(&item);
    SetVarBlendFeatureParams(&feature, id, f1, f2, radius1, radius2, 0);
}

void Blend::AddPoint(int k, int32_t edgeId, double radius, double fraction) {
    FeatureItem item{Vec3{0, 0, 0}, k};
    feature.itemList.Append(&item);
    // k serves as the item's key and as the index of its four values, so two points of one feature
    // need different numbers.
    SetSolidParam(&feature, 9, k, k);
    SetSolidParam(&feature, 5, k, edgeId);
    SetSolidParam(&feature, 1, k, radius);
    SetSolidParam(&feature, 2, k, fraction);
}
