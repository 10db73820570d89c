// The aircraft test fixture.
#include "AircraftFixture.h"

#include "AcisGEI/AcisGei.h"
#include "Aircraft/AirfoilData.h"
#include "Drafting/LineStyleTable.h"
#include "Files/SystemFolders.h"
#include "Model/DrawingEntity.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

String W(const std::string& utf8) {
    String s;
    s.FromUtf8(utf8.c_str());
    return s;
}

// Each 16-bit unit is encoded on its own, in one byte below 0x80, two below 0x800 and three from
// there on: 0xE9 gives C3 A9 and 0x20AC gives E2 82 AC.
std::string Utf8(const String& text) {
    std::string out;
    for (int i = 0; i < text.Length(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<Vec3> ThroughPoints(const DrawingEntity* curve) {
    if (!curve || !curve->points || curve->pointCount < 2)
        return {};
    // The last two entries of the array are left out: a curve with 5 points gives its first 3, and
    // one with exactly 2 gives an empty list.
    return std::vector<Vec3>(curve->points, curve->points + curve->pointCount - 2);
}

std::string TextOf(uint32_t number) {
    return Utf8(StringRef(number).GetString());
}

void AircraftFixture::SetUp() {
    // Each global is saved before it is replaced so that TearDown can put it back.
    savedTable_ = gStringTable;
    gStringTable = new StringTable(u"Strings_English", W(MORVELTA_RESOURCES "/Strings"));
    ASSERT_TRUE(gStringTable->IsLoaded());
    savedState_ = gAppState;
    gAppState = nullptr; // the new state starts from the defaults
    state = new AppState;
    gAppState = state;
    savedPrefs_ = gPrefsManager;
    gPrefsManager = &prefs;
    prefs.unitsGroup->unit = kUnitInch;
    savedDrawing_ = gDrawing;
    gDrawing = &drawing;

    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_'; // parameterised tests carry a slash in their names
    // The folder carries the suite and test name, so different tests do not share files; whatever
    // an earlier run left there is removed before it is made again.
    root = (fs::temp_directory_path() / ("aircraft-" + name)).string();
    fs::remove_all(root);
    fs::create_directories(root + "/Airfoil");
    SYS_OverrideBaseFolder(0, W(root).Text());
    // The airfoil library is shared by all tests, so it is released here and again in TearDown;
    // airfoils loaded for one root must not carry over to the next.
    AirfoilLibrary::Release();
    // The user's settings folder, which the program's first start makes.
    String settings;
    ASSERT_TRUE(GetInstallFolder(3, settings));
    fs::create_directories(Utf8(settings));
}

void AircraftFixture::OpenFrame() {
    ASSERT_TRUE(SYS_RegisterWindowClasses());
    ASSERT_TRUE(SYS_CreateFrameWindow());
    // The flag is set only after both steps succeed, because a failed ASSERT leaves this method
    // early; TearDown then does not destroy a frame that was never completed.
    frameOpen_ = true;
}

void AircraftFixture::TearDown() {
    if (frameOpen_) {
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        frameOpen_ = false;
    }
    AirfoilLibrary::Release();
    SYS_OverrideBaseFolder(0, nullptr);
    fs::remove_all(root);
    // The drawing is emptied while gDrawing, gPrefsManager and gAppState still point at this
    // test's objects, and they are put back only afterwards.
    drawing.Clear(true);
    gDrawing = savedDrawing_;
    gPrefsManager = savedPrefs_;
    gAppState = savedState_;
    // gAppState already points at the earlier state here, so it is never left pointing at a
    // deleted one.
    delete state;
    delete gStringTable;
    gStringTable = savedTable_;
}

std::string AircraftFixture::WriteInstallFile(const std::string& relative, const std::string& text) {
    const std::string path = InstallPath(relative);
    fs::create_directories(fs::path(path).parent_path());
    // Binary mode keeps line ends exactly as given, and the temporary stream closes at the end of
    // the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void AircraftUndoFixture::SetUp() {
    AircraftFixture::SetUp();
    gCurrentDC = nullptr;
    savedUndo_ = gUndoList;
    gUndoList = &undo;
}

void AircraftUndoFixture::TearDown() {
    // The undo list is cleared before the base class empties the drawing and puts the other
    // globals back.
    undo.ClearAll();
    gUndoList = savedUndo_;
    AircraftFixture::TearDown();
}

void AircraftKernelFixture::SetUp() {
    AircraftUndoFixture::SetUp();
    ASSERT_EQ(AcisStartModeller(), 1);
    savedView_ = gCurrentView;
    gCurrentView = &view;
    // A line style table that already exists is used as it is; the flag makes TearDown destroy
    // only a table made here.
    ownStyles_ = !gLineStyleTable;
    if (ownStyles_)
        CreateLineStyleTable();
}

void AircraftKernelFixture::TearDown() {
    // The entities go before the kernel does.
    undo.ClearAll();
    drawing.Clear(true);
    if (ownStyles_)
        DestroyLineStyleTable();
    AcisStopModeller();
    gCurrentView = savedView_;
    AircraftUndoFixture::TearDown();
}
