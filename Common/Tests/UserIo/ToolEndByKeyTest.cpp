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
