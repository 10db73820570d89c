// Texts and dimensions the DXF export and import tests put into a drawing: a text of the stroke font
// with its height, angle and style byte, and the mapped dimension kinds with the tests' stroke style.
#pragma once

#include "Drafting/AngularDimension.h"
#include "Drafting/DimensionTestStyle.h"
#include "Drafting/LinearDimension.h"
#include "Drafting/RadialDimension.h"
#include "Drafting/TextEntity.h"
#include "Model/EntityList.h"

#include <gtest/gtest.h>

namespace dxfannotations {

inline TextEntity* AddText(EntityList& drawing, const Vec3& at, const char16_t* string, double height,
                           float angle = 0, uint8_t styleByte = 0) {
    auto* text = new TextEntity(at, string);
    text->SetFont(kStrokeFontId);
    text->SetFontStyle(styleByte);
    text->SetHeight(height, true);
    text->data.style.angle = angle;
    text->attributes.subtype = kTextInPlane;
    text->Regenerate();
    drawing.AddEntity(text);
    return text;
}

// A dimension of the subtype through the points, with the text ("#" the measured value).
inline DimensionEntity* AddDimension(EntityList& drawing, uint8_t subtype, std::initializer_list<Vec3> points,
                                     const char16_t* text) {
    DimensionEntity* d = nullptr;
    if (subtype == kDimAngular)
        d = new AngularDimension();
    else if (subtype >= kDimRadialFirst && subtype <= kDimRadialLast)
        d = new RadialDimension();
    else
        d = new LinearDimension();
    StrokeDimensionStyle(d->style);
    d->attributes.subtype = subtype;
    const std::vector<Vec3> list(points);
    d->SetPoints(list.data(), int32_t(list.size()));
    d->SetText(text);
    if (subtype >= kDimHorizontal && subtype <= kDimParallel)
        LinearDimension::UpdateFirstOffset(*d);
    EXPECT_EQ(d->Regenerate(), 1) << "dimension of subtype " << int(subtype);
    drawing.AddEntity(d);
    return d;
}

} // namespace dxfannotations
