// Child processes with fork and exec: no shell stands between a scenario and what it starts.
#include "Acceptance/Driver/Processes.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Acceptance {

namespace {

// Closes every descriptor of the child above the standard three but the kept ones.
void CloseOthers(const std::vector<int>& keepOpen) {
    const int limit = int(sysconf(_SC_OPEN_MAX));
    for (int fd = 3; fd < std::min(limit, 4096); ++fd)
        if (std::find(keepOpen.begin(), keepOpen.end(), fd) == keepOpen.end())
            close(fd);
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Appends what the descriptor gives until its end.
void ReadToEnd(int descriptor, std::string& output) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(descriptor, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        output.append(buffer, size_t(n));
    }
}

} // namespace

int StartProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                 const std::string& logPath, const std::vector<int>& keepOpen) {
    if (arguments.empty())
        return -1;
    // Everything the child needs is made before the fork: after it, only calls that are safe there.
    std::vector<std::string> argumentCopy = arguments;
    std::vector<std::string> environmentCopy;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        const bool replaced = std::any_of(environment.begin(), environment.end(), [&](const std::string& e) {
            return e == name || e.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (!replaced)
            environmentCopy.push_back(text);
    }
    for (const std::string& entry : environment)
        if (entry.find('=') != std::string::npos)
            environmentCopy.push_back(entry);
    std::vector<char*> argv = Pointers(argumentCopy);
    std::vector<char*> envp = Pointers(environmentCopy);
    const pid_t parent = getpid();

    const pid_t child = fork();
    if (child != 0)
        return child < 0 ? -1 : int(child);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);
    setpgid(0, 0);
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int nothing = open("/dev/null", O_RDONLY);
    if (nothing >= 0)
        dup2(nothing, 0);
    if (log >= 0) {
        dup2(log, 1);
        dup2(log, 2);
    }
    CloseOthers(keepOpen);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}

bool ProcessRunning(int pid, int* exitCode) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == 0)
        return true;
    if (ended == pid && exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

bool WaitForProcess(int pid, std::chrono::milliseconds timeout, int* exitCode) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (ProcessRunning(pid, exitCode)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void EndProcess(int pid, std::chrono::milliseconds grace) {
    if (pid <= 0 || !ProcessRunning(pid))
        return;
    kill(pid, SIGTERM);
    if (!WaitForProcess(pid, grace)) {
        kill(pid, SIGKILL);
        WaitForProcess(pid, std::chrono::milliseconds(5000));
    }
}

bool RunTool(const std::vector<std::string>& arguments, std::string& output) {
    output.clear();
    int pipeEnds[2];
    if (arguments.empty() || pipe(pipeEnds) != 0)
        return false;
    std::vector<std::string> argumentCopy = arguments;
    std::vector<char*> argv = Pointers(argumentCopy);
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(pipeEnds[1], 1);
        const int nothing = open("/dev/null", O_RDWR);
        if (nothing >= 0) {
            dup2(nothing, 0);
            dup2(nothing, 2);
        }
        CloseOthers({});
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    ReadToEnd(pipeEnds[0], output);
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

// A reader started to serve: its process and the driver's end of its request socket (-1 when it could
// not be started).
struct ServingReader {
    int pid = -1;
    int socket = -1;
};

// The readers serving this scenario, by program. Each ends when its socket closes, and is waited for, so
// that none outlives the driver.
class ServingReaders {
public:
    ServingReaders() = default;
    ServingReaders(const ServingReaders&) = delete;
    ServingReaders& operator=(const ServingReaders&) = delete;
    ~ServingReaders() {
        for (auto& [program, reader] : readers) {
            if (reader.socket >= 0)
                close(reader.socket);
            if (reader.pid > 0 && !WaitForProcess(reader.pid, std::chrono::milliseconds(5000)))
                EndProcess(reader.pid, std::chrono::milliseconds(1000));
        }
    }
    std::map<std::string, ServingReader> readers;
};

ServingReader StartServing(const std::string& program) {
    ServingReader reader;
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        return reader;
    std::string programCopy = program, serve = "--serve";
    char* argv[] = {programCopy.data(), serve.data(), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Descriptor 3 is the reader's end, open across the exec.
        if (ends[1] == 3)
            fcntl(3, F_SETFD, 0);
        else
            dup2(ends[1], 3);
        const int nothing = open("/dev/null", O_RDWR);
        if (nothing >= 0) {
            dup2(nothing, 0);
            dup2(nothing, 1);
            dup2(nothing, 2);
        }
        CloseOthers({3});
        execvp(argv[0], argv);
        _exit(127);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return reader;
    }
    reader.pid = int(child);
    reader.socket = ends[0];
    return reader;
}

// Sends the request to the serving reader; false when it is not there to take it.
bool SendRequest(const ServingReader& reader, const std::vector<std::string>& arguments, int output) {
    std::string text;
    for (size_t i = 1; i < arguments.size(); ++i)
        text += arguments[i] + '\0';
    iovec io{text.data(), text.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* part = CMSG_FIRSTHDR(&message);
    part->cmsg_level = SOL_SOCKET;
    part->cmsg_type = SCM_RIGHTS;
    part->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(part), &output, sizeof output);
    ssize_t sent = -1;
    while ((sent = sendmsg(reader.socket, &message, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    return sent == ssize_t(text.size());
}

} // namespace

bool RunReader(const std::vector<std::string>& arguments, std::string& output) {
    output.clear();
    // Each reader has arguments after its name (a file to read): without them there is nothing to serve.
    if (arguments.size() < 2)
        return RunTool(arguments, output);
    static ServingReaders serving;
    auto found = serving.readers.find(arguments[0]);
    if (found == serving.readers.end())
        found = serving.readers.emplace(arguments[0], StartServing(arguments[0])).first;
    const ServingReader& reader = found->second;
    int pipeEnds[2];
    if (reader.socket < 0 || pipe2(pipeEnds, O_CLOEXEC) != 0)
        return RunTool(arguments, output);
    const bool sent = SendRequest(reader, arguments, pipeEnds[1]);
    close(pipeEnds[1]);
    if (!sent) {
        // The reader is gone (it could not start): each run starts it anew, as a tool.
        close(pipeEnds[0]);
        return RunTool(arguments, output);
    }
    ReadToEnd(pipeEnds[0], output);
    close(pipeEnds[0]);
    int code = -1;
    ssize_t got = -1;
    while ((got = recv(reader.socket, &code, sizeof code, 0)) < 0 && errno == EINTR) {
    }
    return got == ssize_t(sizeof code) && code == 0;
}

} // namespace Acceptance
