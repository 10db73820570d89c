// The icons of the object tree's rows: chosen by the entity's family, then by its kind and subtype, for
// some solids by an option word, a curve by its helix kind, a surface by whether it has a guide.
#include "Dialogs/ObjectTreePane.h"

#include "Curves/ACurveEntity.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/TransformedCopy.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

namespace {

// The fallback for a subtype, kind or family without an icon of its own. Because the lookups end
// in it instead of null, callers of GetTreeBitmap can use the result unchecked.
constexpr const char* kUnknownBitmap = "DE_TREE_UNKNOWN.bmp";
// Link kind searched for among a surface's links to learn whether the surface has a guide.
constexpr int kGuideLink = 108;

// Both ends of the range are included, so {57, 61} covers 57, 58, 59, 60 and 61, and a single
// subtype is written with first equal to last.
struct SubtypeBitmap {
    int first;
    int last;
    const char* bitmap;
};

// Taking the table by reference lets the compiler deduce its length, so the tables need no end
// marker. The first matching range wins, so the order of rows is free only as long as ranges don't
// overlap. Null means no match, and the callers turn it into the unknown icon.
template <size_t N>
const char* BitmapInTable(const SubtypeBitmap (&table)[N], int subtype) {
    for (const SubtypeBitmap& entry : table)
        if (subtype >= entry.first && subtype <= entry.last)
            return entry.bitmap;
    return nullptr;
}

// A subtype means something only within its kind, so the kind is tested first. Subtype 3, for
// example, gives CIRCLE_3 for kind 10, CONIC_4_POINTS for kind 11 and SPLINE_VECTOR_POINTS for
// kind 17.
const char* CurveBitmap(DrawingEntity* curve) {
    const int s = curve->attributes.subtype;
    switch (curve->Kind()) {
    case 9:
        return "LINE_RUBBER_BAND.bmp";
    case 10:
        switch (s) {
        case 3:
            return "CIRCLE_3.bmp";
        case 4:
            return "ARC_4.bmp";
        case 5:
        case 9:
            return "ARC_1.bmp";
        case 7:
            return "CIRCLE_2.bmp";
        case 8:
            return "ARC_2.bmp";
        case 10:
            return "ARC_3.bmp";
        // Within a known kind an unlisted subtype gets that kind's general icon. Only a kind
        // missing from the outer switch gives the unknown icon.
        default:
            return "CIRCLE_1.bmp";
        }
    case 11:
        return s == 2 ? "CONIC_3_POINTS.bmp" : s == 3 ? "CONIC_4_POINTS.bmp" : "CONIC_2_POINTS.bmp";
    case 13:
        return s == 2   ? "ELLIPSE_3PT.bmp"
               : s == 4 ? "ELLIPSE_MAJOR.bmp"
               : s == 6 ? "ELLIPSE_CENTER.bmp"
                        : "ELLIPSE_DIAG.bmp";
    case 16:
        if (s == 1 || s == 2 || s == 20)
            return "SPLINE_VECTOR_POINTS.bmp";
        // The helix kind exists only on ACurveEntity, so the cast is checked. A curve of another
        // class counts as helix kind 0 and gets SPLINE_HELIX, like every value except 2 and 3.
        if (s == 10) {
            const auto* helix = dynamic_cast<const ACurveEntity*>(curve);
            const int helixKind = helix ? helix->s2 : 0;
            return helixKind == 3   ? "SPLINE_SPIRAL.bmp"
                   : helixKind == 2 ? "PATH_HELIX.bmp"
                                    : "SPLINE_HELIX.bmp";
        }
        return "SPLINE_THRU_POINTS.bmp";
    case 17:
        return s == 3 ? "SPLINE_VECTOR_POINTS.bmp" : s == 4 ? "SPLINE_BEZIER.bmp" : "SPLINE_THRU_POINTS.bmp";
    default:
        return kUnknownBitmap;
    }
}

// Used only for subtypes that the switch in SolidBitmap leaves over; a row for one of the subtypes
// handled there, such as 45 or 220, would never be reached. Numbers in the gaps give the unknown
// icon: 62 lies between the two pattern ranges 57 to 61 and 63 to 65 and belongs to neither.
const SubtypeBitmap kSolidBitmaps[] = {
    {1, 1, "SOLID_LATHE.bmp"},
    {3, 3, "SOLID_SWEEP.bmp"},
    {4, 4, "SOLID_EXTRUDE.bmp"},
    {241, 241, "SOLID_EXTRUDE.bmp"},
    {16, 16, "DE_ACIS_SOLID.bmp"},
    {46, 46, "CRVSURFPROJ.bmp"},
    {51, 51, "WARP_TWIST.bmp"},
    {52, 52, "WARP_STRETCH.bmp"},
    {53, 53, "DE_PART.bmp"},
    {54, 54, "SOLID_CURVEBEND.bmp"},
    {55, 55, "SOLID_BRANCH.bmp"},
    {57, 61, "SOLID_PATTERN.bmp"},
    {63, 65, "SOLID_PATTERN.bmp"},
    {100, 100, "SPHERE_1PT.bmp"},
    {101, 101, "SPHERE_2PT.bmp"},
    {102, 102, "SPHERE_3PT.bmp"},
    {110, 110, "SOLID_SLAB.bmp"},
    {120, 120, "BLOCKUIO_1PT.bmp"},
    {121, 121, "BLOCKUIO_2PT.bmp"},
    {122, 122, "BLOCKUIO_3PT.bmp"},
    {130, 130, "PYRAMID_1PT.bmp"},
    {131, 131, "PYRAMID_2PT.bmp"},
    {132, 132, "PYRAMID_3PT.bmp"},
    {135, 135, "PRISM_1PT.bmp"},
    {136, 136, "PRISM_2PT.bmp"},
    {137, 137, "PRISM_3PT.bmp"},
    {140, 140, "CYLINDERUIO_1PT.bmp"},
    {141, 141, "CYLINDERUIO_2PT.bmp"},
    {142, 142, "CYLINDERUIO_3PT.bmp"},
    {150, 150, "TORUSUIO_1PT.bmp"},
    {151, 151, "TORUSUIO_2PT.bmp"},
    {152, 152, "TORUSUIO_3PT.bmp"},
    {160, 160, "CONEUIO_1PT.bmp"},
    {161, 161, "CONEUIO_2PT.bmp"},
    {162, 162, "CONEUIO_3PT.bmp"},
    {163, 163, "ELLIPSOID_1PT.bmp"},
    {164, 164, "ELLIPSOID_2PT.bmp"},
    {165, 165, "ELLIPSOID_3PT.bmp"},
    {176, 176, "CHAMFER_VARIABLE.bmp"},
    {200, 200, "BOOL_ADD_1PT.bmp"},
    {201, 201, "BOOL_SUBTRACT_2PT.bmp"},
    {202, 202, "BOOL_INTERSECT_3PT.bmp"},
    {204, 205, "SOLID_SPLIT.bmp"},
    {210, 210, "BLEND_CONSTANT.bmp"},
    {221, 222, "BLEND_CONSTANT.bmp"},
    {212, 212, "HOLE_SIMPLE.bmp"},
    {213, 213, "HOLE_BORE.bmp"},
    {214, 214, "HOLE_SINK.bmp"},
    {215, 215, "SOLID_BOSS.bmp"},
    {217, 217, "SOLID_PIPE.bmp"},
    {218, 218, "SOLID_CUTOUT.bmp"},
    {219, 219, "SOLID_PROTRUSION.bmp"},
    {223, 223, "SOLID_FACES.bmp"},
    {224, 224, "SOLID_SKIN.bmp"},
    {225, 225, "LOCAL_MATCH.bmp"},
    {226, 226, "SOLID_LOFT.bmp"},
    {228, 228, "SOLID_TRIM.bmp"},
    {230, 230, "SOLID_SHELL.bmp"},
    {246, 246, "SOLID_SHELL.bmp"},
    {231, 231, "LOCAL_DRAFT.bmp"},
    {232, 232, "SOLID_PARTLINE.bmp"},
    {233, 233, "LOCAL_REMOVE.bmp"},
    {234, 234, "LOCAL_MOVE.bmp"},
    {239, 239, "LOCAL_OFFSET.bmp"},
    {242, 242, "SOLID_THICKEN.bmp"},
    {243, 243, "LOCAL_REPLACE.bmp"},
    {245, 245, "SOLID_2RAIL_SWEEP.bmp"},
    {247, 247, "SURFACE_MATCH.bmp"},
    {248, 248, "SURFACE_REBUILD.bmp"},
};

// Handles first the subtypes for which the number alone doesn't settle the icon, reading option
// words or, for 220, the kind of transform. Everything else goes to the table. A subtype that
// starts to depend on an option must move from the table to the switch.
const char* SolidBitmap(SolidEntity* solid) {
    const int s = solid->attributes.subtype;
    const int16_t* word = solid->optionWords;
    switch (s) {
    case 45:
        switch (word[0]) {
        case 1:
            return "ASSEMBLY_MATE.bmp";
        case 2:
        case 3:
        case 4:
            return "ASSEMBLY_ALIGN.bmp";
        case 5:
            return "ASSEMBLY_CONNECT.bmp";
        case 6:
            return "ASSEMBLY_INSERT.bmp";
        default:
            return kUnknownBitmap;
        }
    case 50:
        return word[0] == 1 ? "SOLID_CENTERBEND.bmp" : "SOLID_BEND.bmp";
    // Subtypes 175 and 211 read the same word but know different values. With word[1] at 40,
    // subtype 175 shows the variable chamfer while 211 shows the constant one, since 211 looks for
    // 51 or 22.
    case 175:
        return word[1] == 40 ? "CHAMFER_VARIABLE.bmp" : "CHAMFER_CONSTANT.bmp";
    case 211:
        return word[1] == 51 || word[1] == 22 ? "CHAMFER_VARIABLE.bmp" : "CHAMFER_CONSTANT.bmp";
    case 220:
        // Only the returned kind matters here. The cases are exact values, so anything but 1, 2, 4
        // or 8, such as 3, takes the block icon and not the unknown one.
        switch (GetCopyTransformKind(solid, nullptr, nullptr)) {
        case 1:
            return "XLATE_MOVE.bmp";
        case 2:
            return "ROTATE_3PTS.bmp";
        case 4:
            return "XFORM_SCALE.bmp";
        case 8:
            return "XFORM_MIRROR.bmp";
        default:
            return "BLOCKUIO_3PT.bmp";
        }
    case 235:
        // word[0] of 4 decides alone. Otherwise word[3] of 24 forces the constant icon, 21 forces
        // the variable one, and any other value leaves it to word[1]. With word[0] at 1 and
        // word[1] at 1, word[3] of 24 gives BLEND_CONSTANT and word[3] of 0 gives BLEND_VARIABLE.
        return word[0] == 4 || (word[3] != 24 && (word[3] == 21 || word[1] == 1)) ? "BLEND_VARIABLE.bmp"
                                                                                  : "BLEND_CONSTANT.bmp";
    case 236:
        switch (word[0]) {
        case 1:
        case 2:
        case 10:
            return "BLEND_CONSTANT.bmp";
        case 3:
        case 6:
            return "BLEND_VARIABLE.bmp";
        default:
            return kUnknownBitmap;
        }
    // Any value other than 1 or 2 shows the pressure icon, so this case has no unknown result.
    case 244:
        return word[0] == 2 ? "DEFORM_CURVE.bmp" : word[0] == 1 ? "DEFORM_PT.bmp" : "DEFORM_PRESSURE.bmp";
    default:
        break;
    }
    const char* bitmap = BitmapInTable(kSolidBitmaps, s);
    return bitmap ? bitmap : kUnknownBitmap;
}

// Surfaces number their subtypes independently of solids, so the two tables can't be merged: 51 is
// WARP_TWIST for a solid and SURFSURF here, and 225 is LOCAL_MATCH there and DE_ACIS_FACE here.
const SubtypeBitmap kSurfaceBitmaps[] = {
    {11, 11, "RULED.bmp"},
    {12, 12, "SURFACE_REVOLVE_2PTS.bmp"},
    {64, 64, "COONS.bmp"},
    {20, 20, "TUBE.bmp"},
    {32, 32, "TUBE.bmp"},
    {21, 21, "SURFACE_SWEEP_1CURVE.bmp"},
    {31, 31, "SURFACE_SWEEP_1CURVE.bmp"},
    {22, 22, "DE_TREE_INSTFACE.bmp"},
    {57, 57, "DE_TREE_INSTFACE.bmp"},
    {23, 23, "SURFACE_SWEEP_2CURVES.bmp"},
    {24, 24, "SURFACE_REVOLVE_CURVE.bmp"},
    {25, 25, "BLENDSURF.bmp"},
    {27, 27, "DRAFTSURFACE.bmp"},
    {28, 28, "SURFACE_SWEEP_2PTS.bmp"},
    {29, 29, "NURB.bmp"},
    {66, 66, "NURB.bmp"},
    {30, 30, "FILLET_SURFACE.bmp"},
    {33, 33, "SURFACE_BOOL_ADD.bmp"},
    {34, 34, "SURFACE_BOOL_SUBTRACT.bmp"},
    {35, 35, "SURFACE_BOOL_INTERSECT.bmp"},
    {36, 36, "DE_PROFILE.bmp"},
    {50, 50, "CRVSURFPROJ.bmp"},
    {60, 60, "CRVSURFPROJ.bmp"},
    {51, 51, "SURFSURF.bmp"},
    {52, 52, "PLNSURF.bmp"},
    {53, 53, "CRVSURF.bmp"},
    {55, 55, "TRIM_SURF.bmp"},
    {58, 58, "DEFORM_PRESSURE.bmp"},
    {62, 62, "SURFACE_MATCH.bmp"},
    {63, 63, "TANGENT_COVER.bmp"},
    {68, 68, "SURFACE_RAIL_REVOLVE.bmp"},
    {71, 71, "SOLID_CURVEBEND.bmp"},
    {74, 74, "WARP_TWIST.bmp"},
    {75, 75, "WARP_STRETCH.bmp"},
    {223, 223, "OFFSET.bmp"},
    {225, 225, "DE_ACIS_FACE.bmp"},
    {251, 251, "NET.bmp"},
};

const char* SurfaceBitmap(SurfaceEntity* surface) {
    const int s = surface->attributes.subtype;
    DrawingEntity* guide = nullptr;
    // The link must be found and must also lead to an entity; a link with a null entity counts as
    // no guide. Only subtypes 13 and 14 use the answer.
    const bool guided = FindLinkedFrom(surface->links, kGuideLink, 1, &guide) && guide;
    switch (s) {
    case 13:
        return guided ? "SURFACE_SKIN_CURVE.bmp" : "SURFACE_SKIN.bmp";
    case 14:
        return guided ? "COONS_GUIDES.bmp" : "COONS.bmp";
    // Follows the same rule as solid subtype 50, with the choice read from optionA instead of an
    // option word.
    case 70:
        return surface->optionA == 1 ? "SOLID_CENTERBEND.bmp" : "SOLID_BEND.bmp";
    default:
        break;
    }
    const char* bitmap = BitmapInTable(kSurfaceBitmaps, s);
    return bitmap ? bitmap : kUnknownBitmap;
}

// The eight balloon subtypes index an array directly: 84 gives entry 0 and 91 gives entry 7. The
// range test keeps the index inside the array, so its bounds and the number of names must change
// together.
const char* DimensionBitmap(int s) {
    static const char* const kBalloons[] = {"DIM_BALLON_1.bmp", "DIM_BALLON_2.bmp", "DIM_BALLON_3.bmp",
                                            "DIM_BALLON_4.bmp", "DIM_BALLON_5.bmp", "DIM_BALLON_6.bmp",
                                            "DIM_BALLON_7.bmp", "DIM_BALLON_8.bmp"};
    if (s >= 84 && s <= 91)
        return kBalloons[s - 84];
    // Balloon 9 has subtype 103, away from the run 84 to 91, which is why it sits in this table
    // and not in the array.
    static const SubtypeBitmap kDimensions[] = {
        {77, 77, "DIM_HORIZONTAL.bmp"},   {78, 78, "DIM_VERTICAL.bmp"},     {79, 79, "DIM_PARALLEL.bmp"},
        {82, 82, "DIM_CENTER_MARK.bmp"},  {83, 83, "DIM_ANGULAR.bmp"},      {92, 92, "DIM_RADIAL_OUT.bmp"},
        {93, 93, "DIM_RADIAL_IN.bmp"},    {94, 94, "DIM_DIAM_OUT.bmp"},     {95, 95, "DIM_DIAM_IN.bmp"},
        {96, 96, "DIM_ORDINATE.bmp"},     {98, 98, "DIM_ORDINATE.bmp"},     {97, 97, "DIM_ORDINATEVERT.bmp"},
        {99, 101, "AUXVIEW_SECTION.bmp"}, {102, 102, "AUXVIEW_DETAIL.bmp"}, {103, 103, "DIM_BALLON_9.bmp"},
        {104, 104, "DIM_GDT.bmp"},        {105, 105, "DIM_LENGTH.bmp"},
    };
    const char* bitmap = BitmapInTable(kDimensions, s);
    return bitmap ? bitmap : kUnknownBitmap;
}

} // namespace

// The family picks the rule, and some families need nothing more. The result points to a string
// literal, so it stays valid for the whole run and must not be freed. Cases that look in a table
// leave null in bitmap on a miss and break, so that the last line can substitute the unknown icon.
const char* GetTreeBitmap(DrawingEntity* entity) {
    if (!entity)
        return kUnknownBitmap;
    const int s = entity->attributes.subtype;
    const char* bitmap = nullptr;
    switch (entity->GetFamily()) {
    case 1:
        return CurveBitmap(entity);
    case 2:
        return "PLANESURF.bmp";
    case 3:
        return s >= 1 && s <= 6 ? "DE_MESH.bmp" : kUnknownBitmap;
    case 4:
        // The family number alone doesn't prove the class, and SolidBitmap reads option words that
        // only a SolidEntity has. An entity that fails the cast gets the unknown icon.
        if (auto* solid = dynamic_cast<SolidEntity*>(entity))
            return SolidBitmap(solid);
        return kUnknownBitmap;
    case 5: {
        static const SubtypeBitmap kTexts[] = {
            {1, 1, "TEXT.bmp"}, {2, 2, "TEXT_ANGLE.bmp"}, {3, 3, "TEXT_PATH.bmp"}, {4, 4, "TEXT_BOX.bmp"}};
        bitmap = BitmapInTable(kTexts, s);
        break;
    }
    case 7: {
        static const SubtypeBitmap kPolygons[] = {{5, 5, "POLY_ARB.bmp"},
                                                  {6, 6, "POLY_CURVES.bmp"},
                                                  {7, 7, "POLY_NSIDED_1.bmp"},
                                                  {8, 8, "POLY_NSIDED_2.bmp"},
                                                  {9, 12, "POLYGON_DIAGONALS.bmp"}};
        bitmap = BitmapInTable(kPolygons, s);
        break;
    }
    case 8: {
        // Subtype 0 is an ordinary key here, as it is for lights below, and doesn't mean that the
        // subtype is unset.
        static const SubtypeBitmap kPoints[] = {{0, 0, "POINT.bmp"},
                                                {20, 20, "POINT.bmp"},
                                                {21, 21, "POINT_ALONG_CURVE.bmp"},
                                                {52, 52, "POINT_ALONG_SURFACE.bmp"}};
        bitmap = BitmapInTable(kPoints, s);
        break;
    }
    case 14:
    case 34:
        return "DE_TREE_MATERIAL.bmp";
    case 15:
        // Checked for the same reason as solids: SurfaceBitmap reads the links and optionA through
        // the SurfaceEntity type.
        if (auto* surface = dynamic_cast<SurfaceEntity*>(entity))
            return SurfaceBitmap(surface);
        return kUnknownBitmap;
    case 22:
        return "DE_GROUP.bmp";
    case 25: {
        static const SubtypeBitmap kLights[] = {
            {0, 0, "LIGHT_DISTANT.bmp"}, {1, 1, "LIGHT_POINT.bmp"}, {2, 2, "LIGHT_SPOT.bmp"}};
        bitmap = BitmapInTable(kLights, s);
        break;
    }
    case 26:
        return "DE_BITMAP.bmp";
    case 31:
        return "AUXVIEW_PRINCIPLE.bmp";
    case 33:
        return DimensionBitmap(s);
    case 36:
        return "DE_TREE_DECAL.bmp";
    case 37:
        return "DE_HATCH.bmp";
    case 40:
        return "DE_ATTRIBUTE.bmp";
    case 41: {
        // Subtype 4 falls between the two rows and so shows the unknown icon.
        static const SubtypeBitmap kAnimations[] = {{1, 3, "ANIMATE_OBJECT.bmp"},
                                                    {5, 5, "ANIMATE_CAMERA.bmp"}};
        bitmap = BitmapInTable(kAnimations, s);
        break;
    }
    default:
        break;
    }
    return bitmap ? bitmap : kUnknownBitmap;
}
