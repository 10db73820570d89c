// A text's letter shapes turned into curves: lines and B-splines, joined per character where they
// meet smoothly, for the solid commands and Change Type.
#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveServices.h"
#include "Curves/LineEntity.h"
#include "Drafting/TextEntity.h"
#include "Drafting/TextGlyphs.h"
#include "Foundation/DynArray.h"
#include "Model/GroupEntity.h"
#include "Platform/SysFonts.h"

#include <algorithm>
#include <vector>

namespace {

// A B-spline from a to b whose end slopes follow the quadratic piece with control point c.
DrawingEntity* QuadraticPiece(const OutlineSegment& s) {
    const Vec3 ends[2] = {s.a, s.b};
    BSplineEntity* spline = nullptr;
    if (!MakeBSplineThroughPoints(ends, 2, 1, &spline) || !spline)
        return spline;
    if (spline->slopeStart > 0 && spline->slopeStart + 1 < spline->pointCount) {
        spline->points[spline->slopeStart] = s.c;
        spline->points[spline->slopeStart + 1] = 2.0 * s.b - s.c;
        spline->hasSlopeStatus = true;
        spline->slopeStatus[0] = spline->slopeStatus[1] = 1;
        spline->Regenerate();
    }
    return spline;
}

} // namespace

void TextEntity::ToCurves(DynArray* output, DynArray* groups) {
    if (!output)
        return;
    const bool wasPlatform = attributes.subtype == kTextPlatform;
    if (wasPlatform) {
        attributes.subtype = kTextInPlane;
        data.style.angle = 0;
        FreeGlyphs();
        RegenGeometry(0, 0, 0);
    }
    attributes.lineAttributes.lineType = 0;
    for (int g = 0; g < data.glyphCount && data.glyphs; ++g) {
        DynArray pieces;
        for (int c = 0; c < data.glyphs[g].count; ++c) {
            std::vector<OutlineSegment> segments;
            WalkOutline(data.glyphs[g].contours[c], segments);
            for (size_t k = 0; k < segments.size(); ++k) {
                const OutlineSegment& s = segments[k];
                // A stroke of the stroke font goes out and comes back along itself: the way back is
                // not a second curve.
                const bool retraced =
                    std::any_of(segments.begin(), segments.begin() + long(k), [&](const OutlineSegment& o) {
                        return !o.quadratic && !s.quadratic && PointDistance(o.a, s.b) < 1e-9 &&
                               PointDistance(o.b, s.a) < 1e-9;
                    });
                if (retraced)
                    continue;
                DrawingEntity* piece = nullptr;
                if (!s.quadratic && PointDistance(s.a, s.b) > 0.001)
                    piece = new LineEntity(s.a, s.b);
                else if (s.quadratic && PointDistance(s.a, s.b) > 0.0001)
                    piece = QuadraticPiece(s);
                if (piece)
                    pieces.Append(piece);
            }
        }
        if (pieces.GetCount() == 0)
            continue;
        DynArray joined;
        JoinTangentCurves(&pieces, &joined);
        for (int i = 0; i < joined.GetCount(); ++i)
            output->Append(joined.At(i));
        if (groups)
            if (GroupEntity* group = CreateGroupFromEntities(&joined, false))
                groups->Append(group);
    }
    if (wasPlatform)
        attributes.subtype = kTextPlatform;
}
