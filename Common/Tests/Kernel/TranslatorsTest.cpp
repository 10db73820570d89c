// The IGES and STEP translators: kernel entities written with their names, layers and colours and read
// back, by our reader and by the engine's own; files of another writer; write options and the STEP
// header; progress reports and aborts; damaged files; generic named attributes.
#include "KernelTestSupport.h"

#include "Exchange/XdeModels.h"
#include "Kernel/Translators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pi r squared h for radius 1.5 and height 5, about 35.34 cubic inches; it matches what Cylinder()
// builds.
const double kCylinderVolume = M_PI * 1.5 * 1.5 * 5;

// Binary mode keeps line ends as they are on disk, which the record length checks depend on. A
// file that cannot be opened gives an empty string.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so the bytes are on disk before a
// reader opens the file. Earlier contents are truncated.
void SetBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const char* Extension(xde::Format format) {
    return format == xde::Format::Step ? ".stp" : ".igs";
}

outcome WriteList(xde::Format format, const ENTITY_LIST& list, const fs::path& path,
                  std::FILE* log = nullptr) {
    // Opening with "wb" creates or empties the file before the translator runs, so a failed write
    // still leaves a file of zero length for the abort test to measure.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return outcome(KERN_FAILED);
    const outcome result =
        format == xde::Format::Step ? api_xstep_write(list, file, log) : api_xiges_write(list, file, log);
    // The stream belongs to this helper, not to the translator, and is closed whether or not the
    // write succeeded.
    std::fclose(file);
    return result;
}

// Entities that come in are left in the list for the caller to delete, even when the outcome is an
// error. A file that cannot be opened gives KERN_FAILED, which keeps it apart from the KERN_XLATE
// codes the tests look for.
outcome ReadList(xde::Format format, const fs::path& path, ENTITY_LIST& list, std::FILE* log = nullptr) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return outcome(KERN_FAILED);
    const outcome result =
        format == xde::Format::Step ? api_xstep_read(list, file, log, 1) : api_xiges_read(list, file, log, 1);
    std::fclose(file);
    return result;
}

std::string NameOf(const ENTITY* e) {
    ATTRIB_GEN_NAME* a = nullptr;
    // A missing attribute is reported by a good outcome and a null pointer, so both are tested.
    // The kind is checked before the cast, since an integer attribute may carry the same name.
    if (!api_find_named_attribute(e, kXacisNameAttrib, a).ok() || !a || a->is_integer())
        return "<none>";
    return static_cast<ATTRIB_GEN_STRING*>(a)->value();
}

int LayerOf(const ENTITY* e) {
    ATTRIB_GEN_NAME* a = nullptr;
    // The mirror image of NameOf: here a string attribute counts as absent. The value -999 is none
    // of the layers these tests assign.
    if (!api_find_named_attribute(e, kXacisLayerAttrib, a).ok() || !a || !a->is_integer())
        return -999;
    return static_cast<ATTRIB_GEN_INTEGER*>(a)->value();
}

rgb_color ColourOf(ENTITY* e) {
    // Components run from 0 to 1, so -1 cannot be mistaken for a real colour and makes a
    // comparison fail when none is found.
    rgb_color colour(-1, -1, -1);
    logical found = 0;
    api_rh_get_entity_rgb(e, colour, 1, found);
    return found ? colour : rgb_color(-1, -1, -1);
}

// A failed ASSERT leaves only this helper, not the test that called it; the test goes on with a
// partly tagged entity and is still marked as failed.
void Tag(ENTITY* e, const char* name, int layer, const rgb_color& colour) {
    ASSERT_TRUE(api_add_generic_named_attribute(e, kXacisNameAttrib, name, SplitKeep, MergeKeep, TransIgnore,
                                                CopyCopy)
                    .ok());
    ASSERT_TRUE(api_add_generic_named_attribute(e, kXacisLayerAttrib, layer, SplitKeep, MergeKeep,
                                                TransIgnore, CopyCopy)
                    .ok());
    ASSERT_TRUE(api_rh_set_entity_rgb(e, colour).ok());
}

// A 2 x 3 x 4 box from (10, 0, 0) and a cylinder of radius 1.5 and height 5 on the origin, in inches.
BODY* BoxAtTen() {
    BODY* box = nullptr;
    // Centred, the cuboid spans -1 to 1, -1.5 to 1.5 and -2 to 2. Moved by (11, 1.5, 2) it spans
    // 10 to 12, 0 to 3 and 0 to 4, so its volume is 24 and its centre has x = 11, the values
    // checked after translation.
    EXPECT_TRUE(api_make_cuboid(2, 3, 4, box).ok());
    // The cuboid is centred on the origin: its placement takes it to (10, 0, 0).
    EXPECT_TRUE(api_apply_transf(box, translate_transf(SPAvector(11, 1.5, 2))).ok());
    return box;
}

// Equal radii at both ends make a straight round cylinder rather than a cone.
BODY* Cylinder() {
    BODY* cylinder = nullptr;
    EXPECT_TRUE(
        api_solid_cylinder_cone(SPAposition(0, 0, 0), SPAposition(0, 0, 5), 1.5, 1.5, 1.5, nullptr, cylinder)
            .ok());
    return cylinder;
}

void DeleteAll(ENTITY_LIST& list) {
    for (int i = 0; i < list.count(); ++i) {
        ENTITY* owner = nullptr;
        // The owner is deleted rather than the entry itself. Where several entries share an owner,
        // is_dead() keeps it from being deleted a second time.
        if (api_get_owner(list[i], owner).ok() && owner && !owner->is_dead())
            api_del_entity(owner);
    }
    // The list would otherwise go on holding pointers to deleted entities.
    list.clear();
}

// Every translation here works in inches, as the program's does.
class TranslatorsTest : public ::testing::TestWithParam<xde::Format> {
protected:
    void SetUp() override {
        // Saved before the units are changed, so that TearDown can put back what the process had.
        api_get_file_info(savedInfo_);
        FileInfo inches;
        // The unit is given in millimetres, and 25.4 of them make an inch.
        inches.set_units(25.4);
        api_set_file_info(FileUnits, inches);
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The name of a parameterised test contains a slash, as in "NothingToWriteIsAnError/Iges",
        // which would make a nested directory of it. The process id in the path keeps runs at the
        // same time apart.
        for (char& c : test)
            if (c == '/')
                c = '-';
        dir_ = fs::temp_directory_path() / ("translators-" + std::to_string(::getpid()) + "-" + test);
        fs::create_directories(dir_);
        // Write options outlast a single call, so each test starts from the defaults and leaves
        // them behind again.
        api_xiges_reset_opts();
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT may leave its hook installed, and an aborting hook
        // would stop translations in later tests.
        SPAXProgressReport_fct = nullptr;
        api_xiges_reset_opts();
        api_set_file_info(FileUnits, savedInfo_);
        // With an error code passed, a directory that cannot be removed does not throw out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path File(const std::string& stem) const { return dir_ / (stem + Extension(GetParam())); }

    FileInfo savedInfo_;
    fs::path dir_;
};

// Gives readable test names ending in /Step or /Iges in place of an index. The names must be
// unique and made of letters, digits or underscores.
std::string FormatName(const ::testing::TestParamInfo<xde::Format>& info) {
    return info.param == xde::Format::Step ? "Step" : "Iges";
}

} // namespace

TEST_P(TranslatorsTest, WrittenSolidsKeepVolumesNamesLayersAndColours) {
    ENTITY_LIST out;
    BODY* box = BoxAtTen();
    BODY* cylinder = Cylinder();
    Tag(box, "Box", 3, rgb_color(200 / 255.0, 40 / 255.0, 10 / 255.0));
    Tag(cylinder, "Cylinder", 7, rgb_color(0, 0.5, 1));
    out.add(box);
    out.add(cylinder);
    const fs::path path = File("two");
    ASSERT_TRUE(WriteList(GetParam(), out, path).ok());

    // The engine's own reader finds both solids as they were made.
    xde::Summary summary;
    ASSERT_TRUE(xde::ReadSummary(path.string(), GetParam(), &summary));
    ASSERT_EQ(summary.items.size(), 2u);
    // The order of solids in the file is not relied on. If neither is called "Box", b falls to the
    // second item and the name check below reports it.
    const xde::Item& b = summary.items[0].name == "Box" ? summary.items[0] : summary.items[1];
    const xde::Item& c = summary.items[0].name == "Box" ? summary.items[1] : summary.items[0];
    EXPECT_EQ(b.name, "Box");
    EXPECT_EQ(c.name, "Cylinder");
    // The tolerance is relative, one millionth of the volume, here and for the cylinder.
    EXPECT_NEAR(b.volume, 24, 24e-6);
    EXPECT_NEAR(c.volume, kCylinderVolume, kCylinderVolume * 1e-6);
    EXPECT_NEAR(b.centre[0], 11, 1e-6);
    ASSERT_TRUE(b.hasColour && c.hasColour);
    EXPECT_NEAR(b.red, 200 / 255.0, 1e-4);
    EXPECT_NEAR(b.green, 40 / 255.0, 1e-4);
    EXPECT_NEAR(c.blue, 1, 1e-4);
    // The engine's reader hands layers back as text, so the integer 3 is expected as "3"; our own
    // reader must return the integer.
    EXPECT_EQ(b.layers, std::vector<std::string>{"3"});
    EXPECT_EQ(c.layers, std::vector<std::string>{"7"});

    // Our reader gives them back with the same attributes.
    ENTITY_LIST in;
    ASSERT_TRUE(ReadList(GetParam(), path, in).ok());
    ASSERT_EQ(in.count(), 2);
    std::map<std::string, ENTITY*> byName;
    for (int i = 0; i < in.count(); ++i) {
        ASSERT_TRUE(is_BODY(in[i]));
        // Two entities with the same name, or both without one, would fall into a single entry;
        // the counts below then show which name is missing.
        byName[NameOf(in[i])] = in[i];
    }
    // These must stop the test: operator[] on a missing name inserts a null pointer, which the
    // volume check would then be given.
    ASSERT_EQ(byName.count("Box"), 1u);
    ASSERT_EQ(byName.count("Cylinder"), 1u);
    EXPECT_NEAR(Volume(static_cast<BODY*>(byName["Box"])), 24, 24e-6);
    EXPECT_NEAR(Volume(static_cast<BODY*>(byName["Cylinder"])), kCylinderVolume, kCylinderVolume * 1e-6);
    EXPECT_EQ(LayerOf(byName["Box"]), 3);
    EXPECT_EQ(LayerOf(byName["Cylinder"]), 7);
    const rgb_color colour = ColourOf(byName["Box"]);
    EXPECT_NEAR(colour.red(), 200 / 255.0, 1e-4);
    EXPECT_NEAR(colour.blue(), 10 / 255.0, 1e-4);
    DeleteAll(in);
    DeleteAll(out);
}

TEST_P(TranslatorsTest, AnotherWritersPartsComeInByKind) {
    const fs::path path = File("parts");
    std::vector<xde::Part> parts = xde::SampleParts();
    xde::Part polyline;
    polyline.kind = xde::Part::Polyline;
    polyline.y = 30, polyline.a = 2, polyline.b = 1;
    parts.push_back(polyline);
    ASSERT_TRUE(xde::WriteParts(path.string(), GetParam(), parts));
    xde::Summary summary;
    ASSERT_TRUE(xde::ReadSummary(path.string(), GetParam(), &summary));
    // The block's expected volume comes from the engine's reader instead of being worked out from
    // its dimensions. It stays 0 if no such solid is found, and the check below then stops the
    // test.
    double blockVolume = 0;
    for (const xde::Item& item : summary.items)
        if (item.type == "solid" && item.name != "Roller")
            blockVolume = item.volume;
    ASSERT_GT(blockVolume, 20);

    ENTITY_LIST in;
    ASSERT_TRUE(ReadList(GetParam(), path, in).ok());
    int bodies = 0, edges = 0, wires = 0, points = 0;
    ENTITY* roller = nullptr;
    for (int i = 0; i < in.count(); ++i) {
        // Entities are sorted by kind, and a kind not listed here is a failure, so nothing extra
        // can come in unnoticed.
        switch (in[i]->identity(1)) {
        case BODY_TYPE:
            ++bodies;
            // Only the roller is known by name; any other body has to have the block's volume.
            if (NameOf(in[i]) == "Roller")
                roller = in[i];
            else
                EXPECT_NEAR(Volume(static_cast<BODY*>(in[i])), blockVolume, blockVolume * 1e-6);
            break;
        case EDGE_TYPE:
            ++edges;
            break;
        case WIRE_TYPE:
            ++wires;
            break;
        case APOINT_TYPE: {
            ++points;
            const SPAposition& p = static_cast<APOINT*>(in[i])->coords();
            // The sum checks that the point kept its place and scale, whichever axis each
            // coordinate came from.
            EXPECT_NEAR(p.x() + p.y() + p.z(), 18, 1e-9);
            break;
        }
        default:
            ADD_FAILURE() << "an entity of type " << in[i]->identity(1);
        }
    }
    EXPECT_EQ(bodies, 2);
    EXPECT_EQ(points, 1);
    // IGES keeps the polyline a wire of two curves; STEP has curves only, so its two lines come apart.
    if (GetParam() == xde::Format::Iges) {
        EXPECT_EQ(edges, 2);
        EXPECT_EQ(wires, 1);
    } else {
        // The same two loose edges as in IGES, plus the polyline's two lines: 2 + 2 = 4.
        EXPECT_EQ(edges, 4);
        EXPECT_EQ(wires, 0);
    }
    // Stops here if no body was named "Roller", before the pointer is used for its volume and
    // colour.
    ASSERT_NE(roller, nullptr);
    EXPECT_NEAR(Volume(static_cast<BODY*>(roller)), kCylinderVolume, kCylinderVolume * 1e-6);
    const rgb_color colour = ColourOf(roller);
    EXPECT_NEAR(colour.red(), 0.2, 1e-4);
    EXPECT_NEAR(colour.green(), 0.6, 1e-4);
    DeleteAll(in);
}

TEST_P(TranslatorsTest, AnAbortAnsweredToTheReportStopsWithNothingMade) {
    ENTITY_LIST out;
    out.add(BoxAtTen());
    out.add(Cylinder());
    const fs::path path = File("abort");
    ASSERT_TRUE(WriteList(GetParam(), out, path).ok());
    // Kept to show at the end that neither the stopped translations nor the final read altered the
    // file.
    const std::string written = Bytes(path);

    // The hook is a lambda without captures, so it can only reach static variables. Being static,
    // the count survives from one format's run to the next and has to be reset by assignment.
    static int reports;
    reports = 0;
    SPAXProgressReport_fct = [](double, int& abort) {
        ++reports;
        abort = 1;
    };
    ENTITY_LIST in;
    const outcome read = ReadList(GetParam(), path, in);
    EXPECT_EQ(read.error_number(), KERN_XLATE_ABORTED);
    EXPECT_EQ(in.count(), 0);
    // Shows that the stop came from the hook having been called, and not from some other failure.
    EXPECT_GE(reports, 1);

    const fs::path again = File("again");
    EXPECT_EQ(WriteList(GetParam(), out, again).error_number(), KERN_XLATE_ABORTED);
    // WriteList has already created the file, so its size is 0 only if the translator wrote
    // nothing before it stopped.
    EXPECT_EQ(fs::file_size(again), 0u) << "a stopped write put something into the file";

    // The translator's own abort, asked from inside the report, stops it the same way.
    static xde::Format format;
    // Assigned apart from the declaration because a static initialiser runs once: the second
    // format's run would otherwise still see the first format.
    format = GetParam();
    // This hook leaves its abort argument alone, so the stop can only come from the translator's
    // own call.
    SPAXProgressReport_fct = [](double, int&) {
        format == xde::Format::Step ? api_xstep_set_abort() : api_xiges_set_abort();
    };
    EXPECT_EQ(ReadList(GetParam(), path, in).error_number(), KERN_XLATE_ABORTED);
    EXPECT_EQ(in.count(), 0);

    // An abort asked for outside a translation does not stop the next one.
    SPAXProgressReport_fct = nullptr;
    // Both translators are asked, whatever the format under test. The request has to be dropped
    // when the next translation starts, or the read below would end as aborted.
    api_xstep_set_abort();
    api_xiges_set_abort();
    EXPECT_TRUE(ReadList(GetParam(), path, in).ok());
    EXPECT_EQ(in.count(), 2);
    EXPECT_EQ(Bytes(path), written);
    DeleteAll(in);
    DeleteAll(out);
}

TEST_P(TranslatorsTest, AFileThatCannotBeReadGivesNothing) {
    ENTITY_LIST out;
    out.add(BoxAtTen());
    out.add(Cylinder());
    const fs::path path = File("whole");
    ASSERT_TRUE(WriteList(GetParam(), out, path).ok());
    const std::string whole = Bytes(path);
    // Only the bytes are needed from here on; the damaged files are made from them.
    DeleteAll(out);

    struct Case {
        const char* what;
        std::string bytes;
    };
    // The noise is built with an explicit length because it contains zero bytes, at which a string
    // made from a plain character pointer would end.
    const Case cases[] = {
        {"empty", ""},
        {"not the format", "This is a plain text file.\nIt holds no model.\n"},
        {"cut in its first quarter", whole.substr(0, whole.size() / 4)},
        {"binary noise", std::string("\x00\x01\xff\xfe\x80garbage\x00\x7f", 15)},
    };
    for (const Case& c : cases) {
        const fs::path damaged = File("damaged");
        SetBytes(damaged, c.bytes);
        ENTITY_LIST in;
        const outcome read = ReadList(GetParam(), damaged, in);
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_TRUE(read.error_number() == KERN_XLATE_NOT_READ || read.error_number() == KERN_XLATE_DAMAGED)
            << c.what << ": " << read.error_number();
        // The two codes promise different things: a file not read must leave the list empty, while
        // a damaged one may still have given some entities, so its count is left open.
        if (read.error_number() == KERN_XLATE_NOT_READ) {
            EXPECT_EQ(in.count(), 0) << c.what;
        }
        DeleteAll(in);
    }
}

TEST(StepTranslator, ABrokenReferenceLeavesItsSolidOutAndReadsTheOther) {
    api_xiges_reset_opts();
    ENTITY_LIST out;
    BODY* box = BoxAtTen();
    Tag(box, "Box", 1, rgb_color(1, 0, 0));
    out.add(box);
    out.add(Cylinder());
    const fs::path path = fs::temp_directory_path() / ("broken-" + std::to_string(::getpid()) + ".stp");
    ASSERT_TRUE(WriteList(xde::Format::Step, out, path).ok());
    DeleteAll(out);
    // The first solid's shell points at an entity the file does not have.
    std::string text = Bytes(path);
    const size_t solid = text.find("MANIFOLD_SOLID_BREP(");
    ASSERT_NE(solid, std::string::npos);
    // In text like MANIFOLD_SOLID_BREP('Box',#12) the first '#' after the keyword starts the shell
    // reference and the next ')' ends it, so #12 becomes #987654 and the rest of the file stays as
    // written.
    const size_t hash = text.find('#', solid);
    const size_t end = text.find(')', hash);
    text.replace(hash, end - hash, "#987654");
    SetBytes(path, text);
    ENTITY_LIST in;
    std::FILE* log = std::tmpfile();
    const outcome read = ReadList(xde::Format::Step, path, in, log);
    // A partial read is an error that still delivers: the outcome says damaged, yet the intact
    // solid is in the list.
    EXPECT_EQ(read.error_number(), KERN_XLATE_DAMAGED);
    EXPECT_EQ(in.count(), 1);
    // The reader wrote to this same stream, so it must be repositioned before it can be read from
    // the start.
    std::rewind(log);
    char line[512];
    std::string logged;
    // A line longer than the buffer arrives in several pieces, which appending joins again.
    while (std::fgets(line, sizeof line, log))
        logged += line;
    std::fclose(log);
    EXPECT_NE(logged.find("damaged"), std::string::npos) << logged;
    DeleteAll(in);
    fs::remove(path);
}

// A reference to an entity of the wrong kind: the engine's reader follows it unchecked, which must end
// in a damaged read and not in the end of the program.
TEST(StepTranslator, AReferenceToTheWrongKindOfEntityIsADamagedReadNotAFault) {
    api_xiges_reset_opts();
    ENTITY_LIST out;
    out.add(BoxAtTen());
    const fs::path path = fs::temp_directory_path() / ("wrong-kind-" + std::to_string(::getpid()) + ".stp");
    ASSERT_TRUE(WriteList(xde::Format::Step, out, path).ok());
    DeleteAll(out);
    // Every line's point becomes its direction vector.
    std::string text = Bytes(path);
    int lines = 0;
    // The leading "= " keeps longer keywords that end in LINE from matching. Replacements happen
    // after the match, so the position stays valid even when the text changes length, and the
    // search goes on from one character further.
    for (size_t at = text.find("= LINE("); at != std::string::npos; at = text.find("= LINE(", at + 1)) {
        const size_t point = text.find('#', at);
        const size_t comma = text.find(',', point);
        const size_t vector = text.find('#', comma);
        const size_t end = text.find(')', vector);
        ASSERT_TRUE(point != std::string::npos && end != std::string::npos);
        // LINE('',#12,#13) becomes LINE('',#13,#13): the reference exists, but it names a vector
        // where a point is expected.
        text.replace(point, comma - point, text.substr(vector, end - vector));
        ++lines;
    }
    // Without a single replacement the file would still be whole, and the test would say nothing
    // about wrong references.
    ASSERT_GT(lines, 0);
    SetBytes(path, text);
    // Read twice to show that the first failure leaves the reader able to report the second in the
    // same way.
    for (int again = 0; again < 2; ++again) {
        ENTITY_LIST in;
        const outcome read = ReadList(xde::Format::Step, path, in, nullptr);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(in.count(), 0);
        DeleteAll(in);
    }
    fs::remove(path);
}

TEST(IgesTranslator, AStreamWithoutAFileIsRefused) {
    char data[] = "S      1\n";
    // A memory stream is a valid FILE* with no file on disk behind it. The size leaves out the
    // string's terminating zero.
    std::FILE* memory = fmemopen(data, sizeof data - 1, "rb");
    ASSERT_NE(memory, nullptr);
    ENTITY_LIST in;
    EXPECT_EQ(api_xiges_read(in, memory, nullptr, 0).error_number(), KERN_XLATE_NO_FILE);
    EXPECT_EQ(in.count(), 0);
    std::fclose(memory);
    // A null stream gets the same code as one without a file.
    EXPECT_EQ(api_xiges_read(in, nullptr, nullptr, 0).error_number(), KERN_XLATE_NO_FILE);
}

TEST_P(TranslatorsTest, NothingToWriteIsAnError) {
    ENTITY_LIST empty;
    // WriteList answers KERN_FAILED if the file cannot be opened, so this code can only come from
    // the translator itself.
    EXPECT_EQ(WriteList(GetParam(), empty, File("empty")).error_number(), KERN_XLATE_NOTHING);
}

TEST(IgesTranslator, WriteOptionsReachTheFile) {
    FileInfo saved, inches;
    // This test does not use the fixture, so it saves the units itself and restores them at the
    // end.
    api_get_file_info(saved);
    inches.set_units(25.4);
    api_set_file_info(FileUnits, inches);
    ENTITY_LIST out;
    out.add(BoxAtTen());
    const fs::path path = fs::temp_directory_path() / ("options-" + std::to_string(::getpid()) + ".igs");
    struct Case {
        const char* unit;
        int flavor;
        int lineEnd;
        const char* receiver;
    };
    for (const Case& c :
         {Case{"MM", 2, 1, "AutoCAD"}, Case{"INCH", 1, 2, "SolidWorks"}, Case{"CM", 0, 1, ""}}) {
        // Resetting inside the loop keeps one case's options from reaching the next.
        api_xiges_reset_opts();
        ASSERT_TRUE(api_xiges_Ac2Ig_WriteUnit_Set(c.unit).ok());
        ASSERT_TRUE(api_xiges_Ac2Ig_Flavor_Set(c.flavor).ok());
        ASSERT_TRUE(api_xiges_Ac2Ig_EOLcharLenForWrite_Set(c.lineEnd).ok());
        ASSERT_TRUE(WriteList(xde::Format::Iges, out, path).ok());
        xde::Summary summary;
        ASSERT_TRUE(xde::ReadSummary(path.string(), xde::Format::Iges, &summary)) << c.unit;
        EXPECT_EQ(summary.igesUnit, c.unit);
        EXPECT_EQ(summary.igesReceiver, c.receiver);
        ASSERT_EQ(summary.items.size(), 1u);
        // Whatever the file's unit, the box comes back in inches.
        EXPECT_NEAR(summary.items[0].volume, 24, 24e-6) << c.unit;
        const std::string text = Bytes(path);
        const size_t firstEnd = text.find('\n');
        ASSERT_NE(firstEnd, std::string::npos);
        // An IGES record has 80 columns, so the newline is at index 80 when it stands alone and at
        // 81 when a carriage return comes before it.
        EXPECT_EQ(firstEnd, c.lineEnd == 2 ? 81u : 80u) << "the first record of " << c.unit;
        EXPECT_EQ(text.find('\r') != std::string::npos, c.lineEnd == 2);
    }
    // An unknown unit is refused by the setter at once, not later when a file is written.
    EXPECT_EQ(api_xiges_Ac2Ig_WriteUnit_Set("FURLONG").error_number(), KERN_UNKNOWN_OPTION);
    api_xiges_reset_opts();
    DeleteAll(out);
    fs::remove(path);
    api_set_file_info(FileUnits, saved);
}

TEST(StepTranslator, TheHeaderAndUnitReachTheFile) {
    FileInfo saved, inches;
    api_get_file_info(saved);
    inches.set_units(25.4);
    api_set_file_info(FileUnits, inches);
    St_HeaderFileDescProxy desc;
    desc.setDescription("");
    desc.setImplementationLevel("");
    St_HeaderFilePropProxy prop;
    prop.setFileName("part.stp");
    // STEP strings are enclosed in apostrophes, so the one in this name must be doubled in the
    // file and made single again on reading; it would otherwise end the string early.
    prop.setAuthorName("Ann O'Hara");
    prop.setOrganizationName("Wing Works");
    prop.setPreprocessorVersion("");
    prop.setOriginSystem("Morvelta Kernel");
    prop.setAuthorization("");
    St_HeaderProxy header;
    header.setFileDesc(desc);
    header.setFileProp(prop);
    ASSERT_TRUE(api_xstep_set_header(header).ok());
    // Option value 3 is what the summary below reports as "millimetre".
    ASSERT_TRUE(api_xstep_set_int_option("step_write_length_unit", 3).ok());
    // A name that is not an option is refused with the same code by both setters, not silently
    // accepted.
    EXPECT_EQ(api_xstep_set_int_option("step_write_colour_depth", 3).error_number(), KERN_UNKNOWN_OPTION);
    EXPECT_EQ(api_xstep_set_option("write_everything_twice", 1).error_number(), KERN_UNKNOWN_OPTION);
    ENTITY_LIST out;
    out.add(BoxAtTen());
    const fs::path path = fs::temp_directory_path() / ("header-" + std::to_string(::getpid()) + ".stp");
    ASSERT_TRUE(WriteList(xde::Format::Step, out, path).ok());
    xde::Summary summary;
    ASSERT_TRUE(xde::ReadSummary(path.string(), xde::Format::Step, &summary));
    EXPECT_EQ(summary.fileName, "part.stp");
    EXPECT_EQ(summary.author, "Ann O'Hara");
    EXPECT_EQ(summary.organization, "Wing Works");
    EXPECT_EQ(summary.originatingSystem, "Morvelta Kernel");
    EXPECT_EQ(summary.preprocessor, "");
    EXPECT_EQ(summary.description, "");
    EXPECT_EQ(summary.implementationLevel, "2;1");
    EXPECT_EQ(summary.lengthUnit, "millimetre");
    ASSERT_EQ(summary.items.size(), 1u);
    // The file is in millimetres, so its 2 inch side is 50.8 there; a volume of 24 shows that the
    // unit was both applied and declared.
    EXPECT_NEAR(summary.items[0].volume, 24, 24e-6);
    DeleteAll(out);
    fs::remove(path);
    api_set_file_info(FileUnits, saved);
}

TEST(StepTranslator, TheLogAndTheUnitCallbackHearOfTheRead) {
    const fs::path path = fs::temp_directory_path() / ("logged-" + std::to_string(::getpid()) + ".stp");
    std::vector<xde::Part> parts(2);
    parts[1].kind = xde::Part::Cylinder;
    parts[1].x = 5;
    ASSERT_TRUE(xde::WriteParts(path.string(), xde::Format::Step, parts, "MM"));
    // Static so that the callback, a lambda without captures, can reach it; cleared because it
    // would keep its text if the test were repeated in one process.
    static std::string told;
    told.clear();
    api_set_read_unit_callback([](const char* unit) { told = unit; });
    std::FILE* log = std::tmpfile();
    ENTITY_LIST in;
    ASSERT_TRUE(ReadList(xde::Format::Step, path, in, log).ok());
    // Removed straight after the read, so later reads in this process do not call it.
    api_set_read_unit_callback(nullptr);
    // The callback hears the unit the file declares, not the one the kernel works in.
    EXPECT_EQ(told, "MM");
    std::rewind(log);
    char line[512];
    std::string logged;
    while (std::fgets(line, sizeof line, log))
        logged += line;
    std::fclose(log);
    EXPECT_NE(logged.find("STEP file of"), std::string::npos) << logged;
    EXPECT_NE(logged.find("read: 2 solids"), std::string::npos) << logged;
    DeleteAll(in);
    fs::remove(path);
}

TEST(IgesTranslator, AUnitCallbackThatRefusesKeepsTheFilesNumbers) {
    FileInfo saved, inches;
    api_get_file_info(saved);
    inches.set_units(25.4);
    api_set_file_info(FileUnits, inches);
    const fs::path path = fs::temp_directory_path() / ("units-" + std::to_string(::getpid()) + ".igs");
    std::vector<xde::Part> parts(1);
    parts[0].a = 1, parts[0].b = 1, parts[0].c = 1;
    ASSERT_TRUE(xde::WriteParts(path.string(), xde::Format::Iges, parts, "MM"));
    for (int convert : {1, 0}) {
        // The lambda reads this when the reader calls it, so it must be set anew on each pass
        // before the read: 1 asks for conversion, 0 refuses it.
        static int answer;
        answer = convert;
        api_xiges_set_conversion_unit_callback([](const char*) { return answer; });
        ENTITY_LIST in;
        ASSERT_TRUE(ReadList(xde::Format::Iges, path, in).ok());
        ASSERT_EQ(in.count(), 1);
        // A one-inch cube, or 25.4 of the file's millimetres taken as they stand.
        const double side = convert ? 1 : 25.4;
        // Refused, the one-inch side stays at the number 25.4 and the volume becomes 25.4 cubed,
        // about 16387. The tolerance grows with the volume to suit both cases.
        EXPECT_NEAR(Volume(static_cast<BODY*>(in[0])), side * side * side, 1e-6 * side * side * side);
        DeleteAll(in);
    }
    // The callback would otherwise stay in force for IGES reads in later tests.
    api_xiges_set_conversion_unit_callback(nullptr);
    fs::remove(path);
    api_set_file_info(FileUnits, saved);
}

TEST(GenericAttribs, NamedValuesAreReplacedFoundCopiedAndRemoved) {
    BODY* box = Box(1, 1, 1, SPAvector(0, 0, 0));
    ASSERT_TRUE(
        api_add_generic_named_attribute(box, "weight", 3, SplitKeep, MergeKeep, TransIgnore, CopyCopy).ok());
    ASSERT_TRUE(
        api_add_generic_named_attribute(box, "label", "first", SplitKeep, MergeKeep, TransIgnore, CopyCopy)
            .ok());
    // Adding under a name already in use replaces the value, and the new copy action with it: the
    // label was CopyCopy and is now CopyLose, which decides what the copied body gets below.
    ASSERT_TRUE(
        api_add_generic_named_attribute(box, "label", "second", SplitKeep, MergeKeep, TransIgnore, CopyLose)
            .ok());
    ATTRIB_GEN_NAME* found = nullptr;
    ASSERT_TRUE(api_find_named_attribute(box, "label", found).ok());
    ASSERT_NE(found, nullptr);
    ASSERT_FALSE(found->is_integer());
    EXPECT_STREQ(static_cast<ATTRIB_GEN_STRING*>(found)->value(), "second");
    ASSERT_TRUE(api_find_named_attribute(box, "weight", found).ok());
    ASSERT_TRUE(found && found->is_integer());
    EXPECT_EQ(static_cast<ATTRIB_GEN_INTEGER*>(found)->value(), 3);

    // A copy takes the attribute whose copy action copies it, and not the other.
    BODY* copy = nullptr;
    ASSERT_TRUE(api_copy_body(box, copy).ok());
    ASSERT_TRUE(api_find_named_attribute(copy, "weight", found).ok());
    EXPECT_NE(found, nullptr);
    // The pointer still holds the weight found just before, so a null here shows that a search
    // without a match clears it while the outcome stays good.
    ASSERT_TRUE(api_find_named_attribute(copy, "label", found).ok());
    EXPECT_EQ(found, nullptr);

    ASSERT_TRUE(api_remove_generic_named_attribute(box, "weight").ok());
    ASSERT_TRUE(api_find_named_attribute(box, "weight", found).ok());
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(
        api_add_generic_named_attribute(box, "", 1, SplitKeep, MergeKeep, TransIgnore, CopyCopy).ok());
    // A null entity is an error, unlike a name that is merely absent.
    EXPECT_FALSE(api_find_named_attribute(nullptr, "label", found).ok());
    api_del_entity(copy);
    api_del_entity(box);
}

// Runs each TEST_P above once per format, under names such as
// Formats/TranslatorsTest.NothingToWriteIsAnError/Step. The plain TEST cases are not affected.
INSTANTIATE_TEST_SUITE_P(Formats, TranslatorsTest, ::testing::Values(xde::Format::Iges, xde::Format::Step),
                         FormatName);
