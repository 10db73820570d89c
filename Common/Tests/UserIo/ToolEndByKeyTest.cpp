// Escape ends the running tool: its request stands only while the command it ended is still pending and
// the input did not take the key as the end of its points, and it is taken once.
#include "UserIo/PointInput.h"

#include "Model/AppState.h"
#include "UserIo/DialogBase.h"

#include <gtest/gtest.h>

TEST(ToolEndByKey, HoldsOnlyForTheCommandItEnded) {
    AppState state;
    AppState* const saved = gAppState;
    gAppState = &state;
    struct Case {
        const char* what;
        bool anotherPosted;
        bool withdrawn;
        bool ended;
    };
    const Case cases[] = {
        {"the tool left alone", false, false, true},
        {"another command posted meanwhile", true, false, false},
        {"Escape taken as the end of the points", false, true, false},
    };
    for (const Case& c : cases) {
        state.PostCommand(100, 6);
        gCommandState = 0;
        EndToolByKey();
        EXPECT_EQ(gCommandState, 1) << c.what;
        if (c.anotherPosted)
            state.PostCommand(100, 7);
        if (c.withdrawn)
            WithdrawToolEndByKey();
        EXPECT_EQ(TakeToolEndedByKey(), c.ended) << c.what;
        EXPECT_FALSE(TakeToolEndedByKey()) << c.what << ": taken a second time";
    }
    gAppState = saved;
    gCommandState = 0;
}

// An input that takes Escape as the end of its points asks whether Escape ended the tool, not whether the
// key is still down: a busy program reads the press and the release together.
TEST(ToolEndByKey, EscapeIsKnownAfterTheKeyIsUpAgain) {
    AppState state;
    AppState* const saved = gAppState;
    gAppState = &state;
    struct Case {
        const char* what;
        bool byEscape;
        bool anotherPosted;
        bool ended;
    };
    const Case cases[] = {
        {"Escape, released before the input looks", true, false, true},
        {"Ctrl+E", false, false, false},
        {"Escape, then another command posted", true, true, false},
    };
    for (const Case& c : cases) {
        state.PostCommand(100, 6);
        gCommandState = 0;
        EndToolByKey(c.byEscape);
        state.escapeDown = 0;
        if (c.anotherPosted)
            state.PostCommand(100, 7);
        EXPECT_EQ(ToolEndedByEscape(), c.ended) << c.what;
        WithdrawToolEndByKey();
        EXPECT_FALSE(ToolEndedByEscape()) << c.what << ": after the input withdrew the request";
    }
    gAppState = saved;
    gCommandState = 0;
}
