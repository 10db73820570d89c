// Child processes with fork and exec: no shell stands between a scenario and what it starts.
#include "Acceptance/Driver/Processes.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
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
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        output.append(buffer, size_t(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace Acceptance
