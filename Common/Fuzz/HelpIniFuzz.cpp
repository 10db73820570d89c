// help.ini: whatever it holds, the Help menu's links open nothing outside the help folder (no file, help
// file or program named with a root, a drive or ".."), and programs never get a command line to a shell.
#include "FuzzSupport.h"

#include "Foundation/String.h"
#include "Platform/SysShell.h"
#include "Shell/HelpLinks.h"

#include <string>

namespace {

std::string Narrow(const String& text) {
    std::string narrow;
    for (int i = 0; i < text.Length(); ++i)
        narrow.push_back(static_cast<char>(text[i]));
    return narrow;
}

// Whether a part of the path between separators is "..".
bool ClimbsOut(const std::string& path) {
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            if (path.compare(start, i - start, "..") == 0 && i - start == 2)
                return true;
            start = i + 1;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string help = fuzz::ScratchPath("install/Help/");
    fuzz::WriteScratch("install/Help/help.ini", data, size);
    fuzz::WriteScratch("install/Help/guide.chm", std::string("x"));
    SYS_RecordShellRequestsOnly(true);
    for (const char16_t* key :
         {u"UserGuide", u"UserGuide2", u"UserGuide3", u"CurVersion", u"HomePage", u"TechSupport"})
        OpenHelpLink(key);
    for (const SysShellRequest& request : SYS_RecordedShellRequests()) {
        const std::string kind = Narrow(request.kind), target = Narrow(request.target);
        if (kind == "run" || kind == "help") {
            FUZZ_CHECK(target.compare(0, help.size(), help) == 0,
                       "a program or help file outside the help folder");
            FUZZ_CHECK(!ClimbsOut(target.substr(help.size())), "a path that climbs out of the help folder");
        }
    }
    SYS_RecordShellRequestsOnly(false);
    return 0;
}

// Every form of entry, inside and outside the help folder.
void WriteFuzzSeeds(fuzz::Seeds& seeds) {
    seeds.Add("forms.ini", "[UserGuide]\r\nType=chm\r\nchm=guide.chm\r\nopentoc=0\r\n"
                           "[CurVersion]\r\nType=WWW\r\nwww=http://www.example.com/\r\n"
                           "[HomePage]\r\nType=file\r\nfile=guide.chm\r\n"
                           "[TechSupport]\r\nType=exe\r\nexe=guide.chm\r\ncmdline=-a \"b c\"\r\n");
    seeds.Add("outside.ini", "[UserGuide]\r\nType=exe\r\nexe=../../bin/sh\r\n[UserGuide2]\r\nType=file\r\n"
                             "file=/etc/passwd\r\n[UserGuide3]\r\nType=CHM\r\nchm=C:\\x.chm\r\n");
}
