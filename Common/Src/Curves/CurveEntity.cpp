// The curve entity base and the curve kinds that keep a kernel entity of their own.
#include "Curves/CurveEntity.h"

#include "AcisGEI/AcisBody.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"

CurveEntity::~CurveEntity() {
    AcisDeleteBody(this);
}

ACurveEntity::ACurveEntity() {
    attributes.kind = 16;
}

ACurveEntity::~ACurveEntity() {
    AcisDeleteBody(this);
}

BSplineEntity::BSplineEntity() {
    attributes.kind = 17;
}

BSplineEntity::~BSplineEntity() {
    AcisDeleteBody(this);
}
