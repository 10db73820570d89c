// The printer page query: a page of sensible size in printer pixels, with or without a printer set up.
#include "Platform/SysPrint.h"

#include "Platform/QtApp.h"

#include <gtest/gtest.h>

TEST(SysPrintTest, ThePageQueryAnswersWithAWholePageAroundItsPrintableArea) {
    EnsureGuiApplication();
    SysPrinterPage page;
    bool hasDevice = false;
    ASSERT_TRUE(SYS_QueryPrinterPage(page, hasDevice));
    ASSERT_TRUE(hasDevice);
    ASSERT_GT(page.resolutionX, 0);
    ASSERT_GT(page.resolutionY, 0);
    // A paper of letter or A4 size, about 8 to 9 inches across and 11 to 12 inches down.
    const double across = static_cast<double>(page.physicalWidth) / page.resolutionX;
    const double down = static_cast<double>(page.physicalHeight) / page.resolutionY;
    EXPECT_GT(across, 7.5);
    EXPECT_LT(across, 9.0);
    EXPECT_GT(down, 10.5);
    EXPECT_LT(down, 12.0);
    EXPECT_GT(page.printableWidth, 0);
    EXPECT_LE(page.offsetX + page.printableWidth, page.physicalWidth);
    EXPECT_LE(page.offsetY + page.printableHeight, page.physicalHeight);
}

TEST(SysPrintTest, LandscapeTurnsThePage) {
    EnsureGuiApplication();
    SysPrinterPage portrait, landscape;
    bool hasDevice = false;
    SYS_SetPrintLandscape(false);
    ASSERT_TRUE(SYS_QueryPrinterPage(portrait, hasDevice));
    SYS_SetPrintLandscape(true);
    ASSERT_TRUE(SYS_QueryPrinterPage(landscape, hasDevice));
    SYS_SetPrintLandscape(false);
    EXPECT_EQ(landscape.physicalWidth, portrait.physicalHeight);
    EXPECT_EQ(landscape.physicalHeight, portrait.physicalWidth);
}
