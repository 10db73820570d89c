// Sweeps of profile bodies in place along a vector or the profile's normal, with their settings; volumes
// are held against the engine's own prisms.
#include "KernelTestSupport.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GProp_GProps.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The 2 x 3 rectangle at the origin in z = 0, counter-clockwise seen from +z.
BODY* RectangleWire() {
    const SPAposition points[] = {SPAposition(0, 0, 0), SPAposition(2, 0, 0), SPAposition(2, 3, 0),
                                  SPAposition(0, 3, 0), SPAposition(0, 0, 0)};
    BODY* wire = nullptr;
    EXPECT_TRUE(api_make_wire(nullptr, 5, points, wire).ok());
    return wire;
}

BODY* RectangleSheet() {
    BODY* sheet = RectangleWire();
    ENTITY_LIST faces;
    EXPECT_TRUE(api_cover_wires(sheet, nullptr, faces).ok());
    return sheet;
}

// The engine's own prism of the same rectangle along the vector.
double EnginePrismVolume(double x, double y, double z) {
    BRepBuilderAPI_MakePolygon outline(gp_Pnt(0, 0, 0), gp_Pnt(2, 0, 0), gp_Pnt(2, 3, 0), gp_Pnt(0, 3, 0),
                                       Standard_True);
    BRepPrimAPI_MakePrism prism(BRepBuilderAPI_MakeFace(outline.Wire()).Face(), gp_Vec(x, y, z));
    GProp_GProps props;
    BRepGProp::VolumeProperties(prism.Shape(), props);
    return std::fabs(props.Mass());
}

} // namespace

TEST(KernelSweepOptions, RectangleSweptAlongAVectorOrItsNormal) {
    struct Case {
        const char* name;
        bool sheet;      // a covered profile, else the bare wire
        bool byDistance; // along the normal by `distance`, else along `path`
        SPAvector path;
        double distance;
        double zLow, zHigh; // the swept body's extent in z
    } cases[] = {
        {"vector", true, false, SPAvector(0, 0, 10), 0, 0, 10},
        {"slanted vector", true, false, SPAvector(3, 0, 10), 0, 0, 10},
        {"normal", true, true, SPAvector(0, 0, 10), 10, 0, 10},
        {"against the normal", true, true, SPAvector(0, 0, -10), -10, -10, 0},
        {"closed wire", false, false, SPAvector(0, 0, 10), 0, 0, 10},
    };
    for (const Case& c : cases) {
        BODY* profile = c.sheet ? RectangleSheet() : RectangleWire();
        const std::vector<ENTITY*> startFaces = Faces(profile);
        sweep_options options;
        BODY* made = reinterpret_cast<BODY*>(1);
        const outcome result = c.byDistance ? api_sweep_with_options(profile, c.distance, &options, made)
                                            : api_sweep_with_options(profile, c.path, &options, made);
        ASSERT_TRUE(result.ok()) << c.name;
        EXPECT_EQ(made, nullptr) << c.name;
        EXPECT_NEAR(Volume(profile), 60, 1e-9) << c.name;
        EXPECT_NEAR(Volume(profile), EnginePrismVolume(c.path.x(), c.path.y(), c.path.z()), 1e-9) << c.name;
        EXPECT_EQ(Faces(profile).size(), 6u) << c.name;
        const SPAbox box = get_body_box(profile);
        EXPECT_NEAR(box.low().z(), c.zLow, 1e-6) << c.name;
        EXPECT_NEAR(box.high().z(), c.zHigh, 1e-6) << c.name;
        // The profile face is the start cap and keeps its handle.
        for (ENTITY* face : startFaces) {
            EXPECT_FALSE(face->is_dead()) << c.name;
            const std::vector<ENTITY*> now = Faces(profile);
            EXPECT_NE(std::find(now.begin(), now.end(), face), now.end()) << c.name;
        }
        api_del_entity(profile);
    }
}

// A draft of atan(0.05) over 10 moves each side out by 0.5: a 2 x 3 base, a 3 x 4 top and a 2.5 x 3.5 middle
// section, a prismatoid of 10 / 6 (6 + 12 + 4 x 8.75); a zero draft set is the plain prism.
TEST(KernelSweepOptions, DraftWidensTheOutlineAlongTheNormal) {
    struct Case {
        double draft;
        double volume;
    } cases[] = {{std::atan(0.05), 10.0 / 6 * (6 + 12 + 35)},
                 {-std::atan(0.05), 10.0 / 6 * (6 + 2 + 4 * 3.75)},
                 {0.0, 60}};
    for (const Case& c : cases) {
        BODY* profile = RectangleSheet();
        sweep_options options;
        options.set_draft_angle(c.draft);
        BODY* made = nullptr;
        ASSERT_TRUE(api_sweep_with_options(profile, 10.0, &options, made).ok()) << c.draft;
        EXPECT_NEAR(Volume(profile), c.volume, 1e-6) << c.draft;
        api_del_entity(profile);
    }
}

TEST(KernelSweepOptions, SheetSettingAndRefusedSweepsLeaveTheProfile) {
    BODY* wire = RectangleWire();
    sweep_options sheet;
    sheet.set_solid(0);
    BODY* made = nullptr;
    ASSERT_TRUE(api_sweep_with_options(wire, SPAvector(0, 0, 10), &sheet, made).ok());
    EXPECT_EQ(Faces(wire).size(), 4u); // side faces only
    api_del_entity(wire);

    BODY* profile = RectangleSheet();
    const std::vector<ENTITY*> faces = Faces(profile);
    sweep_options twisted;
    twisted.set_twist_angle(0.5);
    sweep_options steep;
    steep.set_draft_angle(M_PI / 2);
    EXPECT_EQ(api_sweep_with_options(profile, SPAvector(0, 0, 10), &twisted, made).error_number(),
              KERN_NOT_AVAILABLE);
    EXPECT_EQ(api_sweep_with_options(profile, 10.0, &steep, made).error_number(), KERN_BAD_SIZE);
    EXPECT_EQ(api_sweep_with_options(profile, SPAvector(0, 0, 0), nullptr, made).error_number(),
              KERN_ZERO_VECTOR);
    EXPECT_EQ(Faces(profile), faces);
    api_del_entity(profile);
}
