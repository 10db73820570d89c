// The style the radial, length and text-part tests give their dimensions (the stroke font, whose boxes
// are known exactly, inch values with two decimals, the standard text plane), and their length dimension.
#pragma once

#include "Curves/LineEntity.h"
#include "Drafting/DimensionStyle.h"
#include "Drafting/Fonts.h"
#include "Drafting/LengthDimension.h"
#include "Drafting/TextStyle.h"
#include "Foundation/Units.h"
#include "Model/EntityLink.h"

#include <gtest/gtest.h>

#include <memory>

inline void StrokeDimensionStyle(DimensionStyle& s) {
    s.fontId = int16_t(kStrokeFontId);
    s.fontHeight = 0.125;
    s.firstOffset = 0.5;
    s.nextOffset = 0.25;
    s.extensionGap = 0.0625;
    s.extensionOver = 0.125;
    s.textOffset = 0.09;
    s.arrowLength = 0.18;
    s.arrowHeight = 0.06;
    s.arrowType = 1;
    s.textPlacement = 1;
    s.textToleranceType = 1;
    s.units = kUnitInch;
    s.linearNumDec = 2;
    s.dimLeadingZeros = 1;
    s.dimTrailingZeros = 1;
    s.dimFlags = 0;
    s.textXAxis = Vec3{1, 0, 0};
    s.textYAxis = Vec3{0, 1, 0};
    s.textNormal = Vec3{0, 0, 1};
}

// A length dimension from parameter 0.2 to 0.7 along the line from (0, y) to (10, y), of the standard
// with that index, linked to the line as the length tool links it.
inline std::unique_ptr<LengthDimension> LengthAlong(LineEntity& line, double y, int16_t index) {
    DimensionStyle style;
    style.Init(-1);
    style.InitStandard(3);
    auto d = std::make_unique<LengthDimension>(style);
    StrokeDimensionStyle(d->style);
    d->style.index = index;
    const Vec3 ends[2] = {{2, y, 0}, {7, y, 0}};
    d->SetPoints(ends, 2);
    d->assocParams[0] = 0.2;
    d->assocParams[1] = 0.7;
    d->SetSubText(0, u"#");
    EXPECT_TRUE(CreateLink(&line, d.get(), 78, 0, kLinkPlain));
    return d;
}
