// What a printed text report changes while its pages are drawn: the current view maps onto the page and
// the application state says that printing runs; both come back when the scope ends.
#pragma once

#include "Model/AppState.h"
#include "Views/SavedViewState.h"
#include "Views/ViewRecord.h"

#include <cstdint>
#include <memory>

class TextPrintScope {
public:
    // The page rectangle in printer pixels becomes the current view's screen rectangle.
    TextPrintScope(int32_t left, int32_t right, int32_t top, int32_t bottom) : mView(gCurrentView) {
        if (mView) {
            mSaved = std::make_unique<SavedViewState>(*mView);
            SetViewScreenRect(left, right, top, bottom);
        }
        if (gAppState)
            gAppState->printing = 1;
    }
    ~TextPrintScope() {
        if (gAppState)
            gAppState->printing = 0;
        if (mView && mSaved)
            mSaved->Restore(*mView);
    }
    TextPrintScope(const TextPrintScope&) = delete;
    TextPrintScope& operator=(const TextPrintScope&) = delete;

private:
    ViewRecord* mView;
    std::unique_ptr<SavedViewState> mSaved;
};
