// Arrow geometry, pen-clearing setters, pens and the "vsLineFont" value group of line attributes.
#include "Model/LineAttributes.h"

#include "Drafting/LineStyleTable.h"
#include "Foundation/SafeMath.h"
#include "Model/DrawingEntity.h"

#include <cmath>

namespace {

constexpr double kMinArrow = 1e-6;

} // namespace

void LineAttributes::SetStartArrowFlag(bool on) {
    startArrow = static_cast<uint8_t>(on ? (startArrow | 0x80) : (startArrow & 0x7F));
}

void LineAttributes::SetEndArrowFlag(bool on) {
    endArrow = static_cast<uint8_t>(on ? (endArrow | 0x80) : (endArrow & 0x7F));
}

void LineAttributes::SetArrowLength(double v) {
    if (v > kMinArrow)
        arrowLength = static_cast<float>(v);
}

void LineAttributes::SetArrowWidth(double v) {
    if (v > kMinArrow)
        arrowWidth = static_cast<float>(v);
}

double LineAttributes::GetArrowSide() const {
    double w = arrowWidth, l = arrowLength;
    return std::sqrt(w * w / 4.0 + l * l);
}

double LineAttributes::GetArrowAngle() const {
    return 2.0 * std::atan2(arrowWidth / 2.0, static_cast<double>(arrowLength)) * 180.0 / kPi;
}

void LineAttributes::SetArrowSide(double s) {
    if (s <= kMinArrow)
        return;
    double h = GetArrowAngle() / 2.0 * kPi / 180.0;
    arrowLength = static_cast<float>(s * std::cos(h));
    arrowWidth = static_cast<float>(2.0 * s * std::sin(h));
}

void LineAttributes::SetArrowAngle(double a) {
    if (a <= kMinArrow || a >= 180.0)
        return;
    double s = GetArrowSide();
    double h = a / 2.0 * kPi / 180.0;
    arrowLength = static_cast<float>(s * std::cos(h));
    arrowWidth = static_cast<float>(2.0 * s * std::sin(h));
}

void LineAttributes::SetLineType(int t) {
    if (t != lineType) {
        lineType = static_cast<uint8_t>(t);
        penIndex = 0;
    }
}

bool LineAttributes::SetColor(const RgbColor& c) {
    if (c.Equals(color))
        return false;
    color = c;
    penIndex = 0;
    return true;
}

void LineAttributes::SetLineTypeScale(double v) {
    if (static_cast<float>(v) != lineTypeScale) {
        lineTypeScale = static_cast<float>(v);
        penIndex = 0;
    }
}

void LineAttributes::SetWidth(double v) {
    if (static_cast<float>(v) != lineWidth) {
        lineWidth = static_cast<float>(v);
        penIndex = 0;
    }
}

void LineAttributes::SetPenIndex(int n) {
    if (gLineStyleTable && n >= 0 && n <= gLineStyleTable->Count())
        penIndex = static_cast<uint8_t>(n);
}

void LineAttributes::ApplyPen(DrawingEntity* entity, int n) {
    if (!gLineStyleTable || n < 0 || n > gLineStyleTable->Count())
        return;
    penIndex = static_cast<uint8_t>(n);
    CopyFromPen(entity);
    penIndex = static_cast<uint8_t>(n);
}

void LineAttributes::CopyFromPen(DrawingEntity* entity) {
    if (penIndex == 0 || !gLineStyleTable || penIndex > gLineStyleTable->Count())
        return;
    const LineStyle* pen = gLineStyleTable->At(penIndex);
    if (!pen)
        return;
    double v = 1.0;
    if (entity && !entity->attributes.TestStateBits(kStateUnscaled, false))
        v = GetAuxViewScale(entity->attributes.auxViewId);
    if (v <= 1e-6)
        v = 1.0;
    SetColor(pen->color);
    SetLineType(pen->lineType);
    SetLineTypeScale(pen->lineTypeScale / v);
    SetWidth(pen->width < 0 ? pen->width / v : pen->width);
}
