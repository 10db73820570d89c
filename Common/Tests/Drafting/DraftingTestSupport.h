// Shared pieces of the drafting tests: a scratch folder of ini files, and a top view drawn into a
// recording context.
#pragma once

#include "Drafting/DimensionEntity.h"
#include "Drafting/TextEntity.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Platform/Recording/SysDrawRecording.h"
#include "Platform/SysDraw.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The float point of the dimension, expected to exist, in x and y within 1e-6.
inline void ExpectFloatPoint(const DimensionEntity& d, int i, double x, double y, const std::string& what) {
    ASSERT_GT(d.floatPointCount, i) << what;
    EXPECT_NEAR(d.floatPoints[i].x, x, 1e-6) << what;
    EXPECT_NEAR(d.floatPoints[i].y, y, 1e-6) << what;
}

// The text in the dimension's slot, or "<none>".
inline std::u16string TextOf(const DimensionEntity& dimension, int slot) {
    const TextEntity* text = dimension.GetSubEntity(slot);
    return text ? text->GetText() : u"<none>";
}

// A tag of this test run, the same for all its folders.
inline const std::string& RunTag() {
    static const std::string tag = std::to_string(std::random_device()());
    return tag;
}

// A folder of its own under the system's temporary folder (named after the test and the run, as
// several test runs may share the machine), removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        mPath = std::filesystem::temp_directory_path() /
                ("drafting-" + RunTag() + "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~ScratchFolder() { std::filesystem::remove_all(mPath); }

    // The full path of a file in the folder, written with the bytes when they are given.
    String File(const std::string& name, const std::string* bytes = nullptr) const {
        const std::filesystem::path path = mPath / name;
        if (bytes)
            std::ofstream(path, std::ios::binary) << *bytes;
        String out;
        out.FromUtf8(path.string().c_str());
        return out;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(mPath / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path mPath;
};

// A top view (looking down -z) of the square (0, 0) to (10, 10) on a 400 x 400 pixel window, current
// for drawing into a recording context, with an application state of its own.
class TopViewFixture : public testing::Test {
protected:
    void SetUp() override {
        savedState = gAppState;
        gAppState = &state;
        savedOptions = gRenderOptions;
        gRenderOptions = &options;
        view.SetCamera(Vec3{0, 0, 10}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
        view.SetScreenRect(0, 0, 400, 400);
        view.SetViewWindow(Vec3{0, 0, -100}, Vec3{10, 10, 100});
        gCurrentView = &view;
        dc = SYS_CreateMemoryContext(400, 400);
        SYS_SetDrawingContext(dc);
    }
    void TearDown() override {
        SYS_DeleteMemoryContext(dc);
        gCurrentView = nullptr;
        gRenderOptions = savedOptions;
        gAppState = savedState;
    }

    // The recorded calls whose name starts with the prefix.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& call : SYS_RecordedCalls(dc))
            if (call.compare(0, prefix.size(), prefix) == 0)
                out.push_back(call);
        return out;
    }
    size_t Strokes() const { return Calls("LineTo").size(); }
    void Clear() { SYS_ClearRecordedCalls(dc); }

    AppState state;
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    ViewRecord view;
    SysDC* dc = nullptr;
    AppState* savedState = nullptr;
    RenderOptions* savedOptions = nullptr;
};
