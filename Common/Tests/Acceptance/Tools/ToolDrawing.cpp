// Reading a drawing file for a tool of the acceptance suite.
#include "ToolDrawing.h"

#include "Files/DrawingBody.h"
#include "Files/DrawingFileName.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Platform/ScriptedAnswers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The socket the driver sends its requests over, as it starts a serving reader.
constexpr int kRequests = 3;

// One request, its arguments after the program's name and its output descriptor; false when the driver
// has gone.
bool NextRequest(char* program, std::vector<char>* text, std::vector<char*>* arguments, int* output) {
    text->assign(1 << 16, '\0');
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    // One byte less than the buffer, so the last byte stays zero and the strlen calls below end
    // even when the request has no closing zero.
    iovec io{text->data(), text->size() - 1};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t length = -1;
    while ((length = recvmsg(kRequests, &message, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) {
    }
    if (length <= 0)
        return false;
    *output = -1;
    // The descriptor to print to arrives as ancillary data; a request without one leaves -1.
    for (cmsghdr* part = CMSG_FIRSTHDR(&message); part; part = CMSG_NXTHDR(&message, part))
        if (part->cmsg_level == SOL_SOCKET && part->cmsg_type == SCM_RIGHTS)
            std::memcpy(output, CMSG_DATA(part), sizeof *output);
    arguments->assign(1, program);
    // The arguments lie one after another, each ended by a zero: "a\0bc\0" has length 5 and gives
    // "a" at 0 and "bc" at 2. The pointers lead into text, so they hold only until the next
    // request refills it.
    for (size_t at = 0; at < size_t(length); at += std::strlen(text->data() + at) + 1)
        arguments->push_back(text->data() + at);
    arguments->push_back(nullptr);
    return true;
}

// Runs each request in a forked copy, so the globals and the drawing a reader changes never reach
// the next request. Requests run one at a time: the exit code goes back before the next is taken.
int Serve(char* program, int (*read)(int argc, char** argv)) {
    std::vector<char> text;
    std::vector<char*> arguments;
    int output = -1;
    while (NextRequest(program, &text, &arguments, &output)) {
        const pid_t copy = fork();
        if (copy == 0) {
            close(kRequests);
            // A descriptor that is already 1 stays as it is; closing it after dup2 would close the
            // output itself.
            if (output >= 0 && output != 1) {
                dup2(output, 1);
                close(output);
            }
            // Through exit, as a reader that returns from main ends: its output flushed.
            std::exit(read(int(arguments.size()) - 1, arguments.data()));
        }
        // The copy holds its own; kept open here, a pipe would never show its end to whoever reads
        // it.
        if (output >= 0)
            close(output);
        int status = 0;
        while (copy > 0 && waitpid(copy, &status, 0) < 0 && errno == EINTR) {
        }
        // 127 when fork failed, the reader's own exit code, or 128 plus the signal that ended it:
        // signal 11 gives 139.
        const int code = copy < 0 ? 127 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (send(kRequests, &code, sizeof code, MSG_NOSIGNAL) != ssize_t(sizeof code))
            break;
    }
    return 0;
}

bool ReadAs(const std::u16string& path, int type) {
    double version = 0;
    std::FILE* file = OpenDrawingFile(type, kFileModeRead, path.c_str(), &version);
    if (!file)
        return false;
    DrawingFileName reference = DrawingFileName::FromPath(path.c_str());
    reference.stream = file;
    const bool ok = ReadDrawingEntities(reference, static_cast<int16_t>(type), nullptr, version, 101, 1, 1);
    CloseDrawingFile(file, type);
    return ok;
}

} // namespace

// Points the program's globals at this object's members, so only one may live at a time. A
// QGuiApplication must be made after it to see the platform setting.
ToolDrawing::ToolDrawing() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (int i = 0; i < 8; ++i)
        SYS_ScriptBoxAnswer(SysButtonOk);
    gWindowView = &view;
    gAppState = &state;
    gDrawing = &drawing;
    gLayers = &layers;
}

ToolDrawing::~ToolDrawing() {
    // Emptied while the globals still point at the members.
    drawing.Clear(true);
    SYS_EndScriptedAnswers();
    gDrawing = nullptr;
    gLayers = nullptr;
    gAppState = nullptr;
    gWindowView = nullptr;
}

bool ToolDrawing::Read(const char* path) {
    const std::string narrow = path;
    const std::u16string wide(narrow.begin(), narrow.end());
    // Text is tried only after reading as binary has failed.
    return ReadAs(wide, kFileBinaryDrawing) || ReadAs(wide, kFileTextDrawing);
}

bool ToolDrawing::ReadArguments(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <drawing file>\n", argv[0]);
        return false;
    }
    if (!Read(argv[1])) {
        std::fprintf(stderr, "%s does not open as a drawing\n", argv[1]);
        return false;
    }
    return true;
}

int ToolMain(int argc, char** argv, int (*read)(int argc, char** argv)) {
    if (argc == 2 && std::strcmp(argv[1], "--serve") == 0)
        return Serve(argv[0], read);
    return read(argc, argv);
}
