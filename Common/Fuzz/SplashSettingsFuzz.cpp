// The splash settings file: whatever the shipped file and the user's copy hold, the items are laid out,
// every link is a web address, and the layout written back reads again as a settings file.
#include "FuzzSupport.h"

#include "Files/SystemFolders.h"
#include "Foundation/String.h"
#include "Foundation/TextCompare.h"
#include "Shell/SplashItems.h"

#include <string>

namespace {

std::string Narrow(const String& text) {
    std::string narrow;
    for (int i = 0; i < text.Length(); ++i)
        narrow.push_back(static_cast<char>(text[i]));
    return narrow;
}

void CheckLinks(const SplashItemList& items) {
    for (SplashItem* item : items.Items()) {
        const String& url = item->url;
        FUZZ_CHECK(url.IsEmpty() || EqualsNoCase(url.Text(), u"http://", 7) ||
                       EqualsNoCase(url.Text(), u"https://", 8),
                   "a link that is no web address");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseShippedStrings();
    String user;
    GetSystemFilePath(3, 14, &user);
    // The same bytes as the shipped file and as the user's copy, which writes the layout back when asked.
    fuzz::WriteScratch("install/Environ/MvSplash.ini", data, size);
    fuzz::WritePath(Narrow(user), data, size);
    for (int round = 0; round < 2; ++round) {
        SplashItemList items(465, 375, round == 1);
        CheckLinks(items);
    }
    return 0;
}

// A file with every key, and the layout the program writes back.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    const std::string every =
        "[Settings]\r\nDoShadows=TRUE\r\nDoBeta=TRUE\r\nDoRects=TRUE\r\nRectColor=255,0,0\r\nrgbBg=0,0,0\r\n"
        "ShowPaths=TRUE\r\nInfoTxtFgColor=1,0.5,0\r\nInfoHMargin=20\r\nInfoXOffset=-5\r\nInfoYOffset=7\r\n"
        "PBTxtFgColor=9,9,9\r\nwriteItems=TRUE\r\nwriteItemsOneShot=FALSE\r\n"
        "[TextSplashItem]\r\nFontList=Arial;Georgia\r\nFontSize=14\r\nAlign=1\r\n"
        "[Canvas]\r\nWdHt=500,400\r\nPictId=SPLASH_MVU.bmp\r\n[Sailvane]\r\nURL=https://x.example/\r\n"
        "HilightMode=2\r\nrgbHl=0,255,0\r\nLeftTop=10,20\r\n[OS]\r\nIgnore=TRUE\r\nVisible=FALSE\r\n"
        "[AppVer]\r\nURL=@none\r\n";
    seeds.Add("every-key.ini", every);
    String user;
    GetSystemFilePath(3, 14, &user);
    fuzz::WritePath(Narrow(user), reinterpret_cast<const uint8_t*>("[Settings]\r\nwriteItems=TRUE\r\n"), 30);
    { SplashItemList items(465, 375, true); }
    seeds.Add("written.ini", fuzz::ReadPath(Narrow(user)));
}
