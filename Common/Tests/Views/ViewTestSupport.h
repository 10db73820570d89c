// A drawing with its list of views, application state, render options and the shipped texts, installed
// for the length of a view test.
#pragma once

#include "Dialogs/PreferencesManager.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <gtest/gtest.h>

// The points agree to 1e-9 in each coordinate; `what` names them in a failure.
inline void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
    EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        String folder;
        folder.FromUtf8(MORVELTA_RESOURCES "/Strings");
        savedTable_ = gStringTable;
        gStringTable = new StringTable(u"Strings_English", folder);
        ASSERT_TRUE(gStringTable->IsLoaded());
        savedState_ = gAppState;
        gAppState = &state;
        savedOptions_ = gRenderOptions;
        gRenderOptions = &options;
        savedPrefs_ = gPrefsManager;
        gPrefsManager = &prefs;
        units = prefs.unitsGroup;
        units->unit = kUnitInch;
        gNamedViews = &views;
        gWindowView = nullptr;
        gCurrentView = nullptr;
    }
    void TearDown() override {
        gWindowView = nullptr;
        gCurrentView = nullptr;
        gNamedViews = nullptr;
        views.Clear(true);
        gPrefsManager = savedPrefs_;
        gRenderOptions = savedOptions_;
        gAppState = savedState_;
        delete gStringTable;
        gStringTable = savedTable_;
    }

    // A view with a camera and a pixel rectangle of width x height, showing `window` view units across.
    static void Aim(ViewRecord& view, Vec3 eye, Vec3 ref, Vec3 up, int width = 400, int height = 300) {
        view.SetCamera(eye, ref, up);
        view.SetScreenRect(0, 0, width, height);
    }

    static String Text(uint32_t number) {
        StringRef ref(number);
        return ref.GetString();
    }

    AppState state;
    RenderOptions options{RenderOptions::NoSettingsFile{}};
    PreferencesManager prefs;
    UnitsPrefs* units = nullptr;
    EntityList views;

private:
    StringTable* savedTable_ = nullptr;
    AppState* savedState_ = nullptr;
    RenderOptions* savedOptions_ = nullptr;
    PreferencesManager* savedPrefs_ = nullptr;
};
