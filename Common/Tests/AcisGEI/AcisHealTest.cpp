// Healing and solids from surfaces: loose sheets of a box stitched or healed into a solid or an open
// shell, the status each way gives, and the healing log.
#include "AcisGEI/AcisHeal.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisSolStitch.h"
#include "AcisTestSupport.h"
#include "Files/SystemFolders.h"
#include "Foundation/DynArray.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/String.h"
#include "Kernel/Healing.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

using AcisHealTest = AcisTest;

// One surface entity per face of the body.
std::vector<std::unique_ptr<SurfaceEntity>> SurfacesOf(BODY* body) {
    // Takes over the body: each face is turned into a sheet held by its own surface entity, and
    // the body is deleted at the end. Callers can therefore pass a fresh BoxAt result and forget
    // it. A box gives six entries.
    std::vector<std::unique_ptr<SurfaceEntity>> out;
    for (ENTITY* f : Faces(body)) {
        FACE* one[1] = {static_cast<FACE*>(f)};
        BODY* sheet = nullptr;
        EXPECT_TRUE(api_sheet_from_ff(1, one, sheet).ok());
        // Makes the single-sided face double-sided, so that the sheet stands as an open surface
        // and not as the skin of a solid.
        api_body_to_2d(sheet);
        out.push_back(std::make_unique<SurfaceEntity>());
        AcisAttachBody(out.back().get(), sheet, 1);
    }
    api_del_entity(body);
    return out;
}

// The array holds bare pointers while the vector keeps ownership, so the vector must outlive it. A
// count above the vector's size gives all the surfaces.
DynArray Inputs(const std::vector<std::unique_ptr<SurfaceEntity>>& surfaces, size_t count) {
    DynArray inputs;
    for (size_t i = 0; i < count && i < surfaces.size(); ++i)
        inputs.Append(surfaces[i].get());
    return inputs;
}

std::string HealLogPath() {
    // The folder has to exist before a test looks for the log or plants something at its path.
    CreateFolderOfKind(-6, nullptr);
    String path;
    EXPECT_TRUE(GetFolderFilePath(-6, u"healing.log", &path));
    return NativePath(path.Text());
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int16_t Stitch(DynArray& inputs, SolidEntity& target) {
    // The last two numbers equal the stitch and geometry tolerances that the tests set on
    // HealOptions, so both routes work to the same limits.
    return AcisStitchSurfacesToSolid(&inputs, &target, 0, 0, 0, 1, 0, 0.01, 0.03);
}

// The return value is 1 for a solid and for an open shell alike; what was made is told by
// optionWords[2]. Six sheets close the 2 x 2 x 2 box and give volume 8, while leaving the sixth
// out opens one side.
TEST_F(AcisHealTest, SixSheetsOfABoxStitchIntoASolidAndFiveHealIntoAnOpenShell) {
    const std::string log = HealLogPath();
    // A log left by an earlier run would defeat the check below that no log was written.
    std::remove(log.c_str());
    auto box = SurfacesOf(BoxAt(0, 0, 0, 2, 2, 2));
    SolidEntity solid;
    DynArray six = Inputs(box, 6);
    ASSERT_EQ(Stitch(six, solid), 1);
    EXPECT_EQ(solid.optionWords[2], 1);
    EXPECT_NEAR(Volume(static_cast<BODY*>(AcisGetEntity(&solid))), 8, 1e-6);
    // The stitch made it: healing never ran.
    EXPECT_NE(access(log.c_str(), F_OK), 0);

    // For the same five sheets the status follows paramValues[3]: 1 there gives status 2, and 0
    // gives status 0.
    struct Case {
        double fourth;
        int16_t status;
    };
    for (const Case& c : {Case{1, 2}, Case{0, 0}}) {
        SolidEntity shell;
        shell.paramValues[3] = c.fourth;
        // The same surfaces serve both turns and the healing after them, so this relies on
        // stitching leaving the bodies of its inputs attached.
        DynArray five = Inputs(box, 5);
        ASSERT_EQ(Stitch(five, shell), 1);
        EXPECT_EQ(shell.optionWords[2], c.status);
        BODY* body = static_cast<BODY*>(AcisGetEntity(&shell));
        EXPECT_EQ(Faces(body).size(), 5u);
        EXPECT_FALSE(AcisIsBodyClosed(body, 0));
    }

    // Healing alone says the five give an open body, which it hands back all the same.
    ENTITY_LIST sheets, result;
    for (size_t i = 0; i < 5; ++i)
        sheets.add(AcisGetEntity(box[i].get()));
    HealOptions options;
    options.stitchTolerance = 0.01;
    options.geometryTolerance = 0.03;
    options.checkResult = 1;
    // The answer -1 still comes with a body in result, which the caller has to delete. The input
    // list is emptied by the call.
    EXPECT_EQ(AcisHealToSingleBody(sheets, result, &options), -1);
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(sheets.count(), 0);
    EXPECT_EQ(Faces(result[0]).size(), 5u);
    api_del_entity(result[0]);
}

// With this many inputs the stitch attempt is left out. The second part heals a plain box to show
// that a run replaces the log instead of adding to it.
TEST_F(AcisHealTest, ManyInputsGoStraightToHealingAndTheLogHoldsTheLastRun) {
    const std::string log = HealLogPath();
    std::remove(log.c_str());
    // Six unit cubes in a row, united without merging their faces: 26 faces.
    BODY* row = BoxAt(0, 0, 0, 1, 1, 1);
    // Each cube brings four side faces and the row has two ends: 6 * 4 + 2 = 26. The second
    // argument of api_unite receives the result, so row grows while the added cube is used up.
    for (int i = 1; i < 6; ++i)
        ASSERT_TRUE(api_unite(BoxAt(i, 0, 0, 1, 1, 1), row).ok());
    auto faces = SurfacesOf(row);
    ASSERT_GE(faces.size(), 25u);
    SolidEntity solid;
    DynArray all = Inputs(faces, faces.size());
    ASSERT_EQ(Stitch(all, solid), 1);
    EXPECT_EQ(solid.optionWords[2], 1);
    EXPECT_NEAR(Volume(static_cast<BODY*>(AcisGetEntity(&solid))), 6, 1e-6);
    // Only healing writes the log: the stitch attempt was skipped.
    const std::string first = ReadAll(log);
    EXPECT_NE(first.find("Healing: " + std::to_string(faces.size()) + " faces"), std::string::npos) << first;

    auto box = SurfacesOf(BoxAt(0, 0, 0, 2, 2, 2));
    ENTITY_LIST sheets, result;
    for (auto& s : box)
        sheets.add(AcisGetEntity(s.get()));
    HealOptions options;
    options.stitchTolerance = 0.01;
    EXPECT_EQ(AcisHealToSingleBody(sheets, result, &options), 1);
    const std::string second = ReadAll(log);
    EXPECT_NE(second.find("Healing: 6 faces"), std::string::npos) << second;
    // The first run's heading, with its 26 faces, must be gone; if the log were appended to, both
    // headings would be found.
    EXPECT_EQ(second.find("Healing: " + std::to_string(faces.size())), std::string::npos) << second;
    api_del_entity(result[0]);
}

// The log path is a symbolic link to another file here. Healing must still answer 1 and the linked
// file must keep its text, so a log that can't be opened doesn't count as a failed healing.
TEST_F(AcisHealTest, ALinkPlantedAsTheLogIsNotFollowed) {
    const std::string log = HealLogPath();
    const std::string victim = log + ".victim";
    { std::ofstream(victim) << "keep"; }
    // symlink fails when the path already exists, so an old log has to go first.
    std::remove(log.c_str());
    ASSERT_EQ(symlink(victim.c_str(), log.c_str()), 0);
    auto box = SurfacesOf(BoxAt(0, 0, 0, 2, 2, 2));
    ENTITY_LIST sheets, result;
    for (auto& s : box)
        sheets.add(AcisGetEntity(s.get()));
    HealOptions options;
    options.stitchTolerance = 0.01;
    // Healing runs without a log.
    EXPECT_EQ(AcisHealToSingleBody(sheets, result, &options), 1);
    EXPECT_EQ(ReadAll(victim), "keep");
    // Removing the path takes away the link and not the file it points to, which is why the file
    // is removed separately.
    std::remove(log.c_str());
    std::remove(victim.c_str());
    api_del_entity(result[0]);
}

TEST_F(AcisHealTest, OptionsChooseTheSteps) {
    // A closed, sound body heals into itself.
    BODY* block = BoxAt(0, 0, 0, 1, 2, 3);
    BODY* healed = nullptr;
    // The healed body is a new one and the block stays alive beside it, so both are deleted. The
    // volume is 1 * 2 * 3 = 6.
    ASSERT_EQ(AcisHealOneBody(block, &healed, 0), 1);
    ASSERT_NE(healed, nullptr);
    EXPECT_NE(healed, block);
    EXPECT_TRUE(AcisCheckBody(healed));
    EXPECT_NEAR(Volume(healed), 6, 1e-6);
    api_del_entity(healed);
    api_del_entity(block);

    // Without tolerances only simplification runs: the two halves of a split face merge.
    BODY* two = BoxAt(0, 0, 0, 1, 1, 1);
    // The union is a 2 x 1 x 1 bar whose four long sides are each split in two: 8 + 2 ends = 10
    // faces. Merging the halves leaves 6.
    ASSERT_TRUE(api_unite(BoxAt(1, 0, 0, 1, 1, 1), two).ok());
    ENTITY_LIST bodies, result;
    bodies.add(two);
    HealOptions simplify;
    simplify.simplify = 1;
    ASSERT_EQ(AcisHealToSingleBody(bodies, result, &simplify), 1);
    EXPECT_EQ(Faces(result[0]).size(), 6u);
    api_del_entity(result[0]);
    api_del_entity(two);

    // The callbacks carry the run's values onto the attributes; a zero switches the step off.
    BODY* body = BoxAt(0, 0, 0, 1, 1, 1);
    // This puts the healing attributes on the body; without them the lookups below would find
    // nothing.
    ASSERT_TRUE(api_hh_init_body_for_healing(body).ok());
    // The callbacks receive only the body, so the tolerances reach them through these globals,
    // which must be set before the calls.
    gHealStitchTolerance = 0;
    gHealGeometryTolerance = 0.002;
    AcisStitchOptionsCallback(body);
    AcisGeomBuildOptionsCallback(body);
    auto* stitch = static_cast<ATTRIB_HH_AGGR_STITCH*>(find_leaf_attrib(body, ATTRIB_HH_AGGR_STITCH_TYPE));
    auto* build =
        static_cast<ATTRIB_HH_AGGR_GEOMBUILD*>(find_leaf_attrib(body, ATTRIB_HH_AGGR_GEOMBUILD_TYPE));
    ASSERT_NE(stitch, nullptr);
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(stitch->do_stitch(), 0);
    EXPECT_EQ(build->get_geombuild_options()->max_tolerance, 0.002);
    EXPECT_EQ(build->get_geombuild_options()->enable, 1);
    // The second call works on an attribute already enabled with 0.002, so it has to clear both
    // fields and not merely skip the step.
    gHealGeometryTolerance = 0;
    AcisGeomBuildOptionsCallback(body);
    EXPECT_EQ(build->get_geombuild_options()->enable, 0);
    EXPECT_EQ(build->get_geombuild_options()->tolerance, 0);
    api_del_entity(body);

    // An empty list answers 0, distinct from 1 for a healed body and -1 for an open one.
    ENTITY_LIST none, out;
    EXPECT_EQ(AcisHealToSingleBody(none, out, &simplify), 0);
}

} // namespace
