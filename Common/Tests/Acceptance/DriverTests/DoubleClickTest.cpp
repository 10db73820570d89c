// The driver waits out the program's double-click interval between two presses on one spot: the interval
// it waits must be the one the program's toolkit uses on the scenario's X server (its default there).
#include "Acceptance/Driver/Desktop.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <gtest/gtest.h>

TEST(DoubleClickTest, WaitsTheToolkitsInterval) {
    int argc = 1;
    char name[] = "AcceptanceDriverTests";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    EXPECT_EQ(Acceptance::Desktop::kDoubleClickInterval.count(),
              QGuiApplication::styleHints()->mouseDoubleClickInterval());
}
