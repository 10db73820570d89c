// The fuzz targets without libFuzzer, in the tests' own sanitizer build: a target's corpus replayed, then
// a fixed number of inputs mutated from it. A crash, a sanitizer report, a failed fuzz check or an input
// that runs too long ends the run with a non-zero status and keeps the input as a finding.
//   FuzzReplay <target> [-runs=N] [-max_total_time=S] [-timeout=S] [-seed=N] <folder or file>...
//   FuzzReplay -list
//   FuzzReplay <target> -seeds=<folder>   writes the target's seeds there, as "scripts/fuzz.sh seeds" does
// The long coverage-guided runs stay with libFuzzer (scripts/fuzz.sh <seconds>).
#include "FuzzReplay.h"

#include "FuzzSupport.h"

#ifdef MORVELTA_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Mutated inputs never grow past this: the readers' own limits are what a finding should reach, not
// the machine's memory.
constexpr size_t kMaxMutatedSize = 1 << 20;

struct Options {
    const FuzzTarget* target = nullptr;
    long runs = 200;
    double maxTotalSeconds = 20;
    unsigned timeoutSeconds = 30;
    uint64_t seed = 0;
    std::vector<std::string> paths;
};

struct Input {
    std::string origin;
    std::string bytes;
};

// What a signal handler or the sanitizers' death callback needs to keep the input that was running:
// prepared before each run, since a handler may not allocate.
struct Running {
    const std::string* bytes = nullptr;
    char what[512] = {};
    char findingPath[1024] = {};
} gRunning;

// xorshift64*: the same mutations on every machine for the same seed.
class Random {
public:
    explicit Random(uint64_t seed) : mState(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t Next() {
        mState ^= mState >> 12;
        mState ^= mState << 25;
        mState ^= mState >> 27;
        return mState * 0x2545F4914F6CDD1Dull;
    }
    size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }

private:
    uint64_t mState;
};

uint64_t HashName(const char* name) {
    uint64_t h = 1469598103934665603ull;
    for (; *name; ++name)
        h = (h ^ static_cast<unsigned char>(*name)) * 1099511628211ull;
    return h;
}

void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void WriteText(int fd, const char* text) {
    WriteAll(fd, text, std::strlen(text));
}

// Keeps the running input as the finding and says where it came from. Only calls that a signal handler
// may make.
void KeepFinding(const char* kind) {
    if (!gRunning.bytes)
        return;
    WriteText(2, "fuzz: ");
    WriteText(2, kind);
    WriteText(2, " on ");
    WriteText(2, gRunning.what);
    WriteText(2, "; the input is kept as ");
    WriteText(2, gRunning.findingPath);
    WriteText(2, "\n");
    const int fd = ::open(gRunning.findingPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        WriteAll(fd, gRunning.bytes->data(), gRunning.bytes->size());
        ::close(fd);
    }
    gRunning.bytes = nullptr;
}

#ifdef MORVELTA_SANITIZED
void OnSanitizerDeath() {
    KeepFinding("a sanitizer report");
}
#endif

void OnAbort(int) {
    KeepFinding("an abort (a sanitizer's report, a failed fuzz check or an assertion)");
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

void OnTimeout(int) {
    KeepFinding("an input that ran past its time limit");
    ::_exit(70);
}

const FuzzTarget* FindTarget(const std::string& name) {
    for (int i = 0; i < kFuzzTargetCount; ++i)
        if (name == kFuzzTargets[i].name)
            return &kFuzzTargets[i];
    return nullptr;
}

bool ParseOptions(int argc, char** argv, Options* options) {
    if (argc < 2)
        return false;
    options->target = FindTarget(argv[1]);
    if (!options->target) {
        std::fprintf(stderr, "fuzz: no target named %s (FuzzReplay -list names them)\n", argv[1]);
        return false;
    }
    options->seed = HashName(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* flag, auto* out) {
            const size_t n = std::strlen(flag);
            if (arg.compare(0, n, flag) != 0)
                return false;
            *out = static_cast<std::remove_pointer_t<decltype(out)>>(std::strtod(arg.c_str() + n, nullptr));
            return true;
        };
        if (value("-runs=", &options->runs) || value("-max_total_time=", &options->maxTotalSeconds) ||
            value("-timeout=", &options->timeoutSeconds) || value("-seed=", &options->seed))
            continue;
        if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "fuzz: unknown option %s\n", arg.c_str());
            return false;
        }
        options->paths.push_back(arg);
    }
    return true;
}

// Every file of the folders and files named, in name order, so that the run repeats exactly.
std::vector<Input> ReadInputs(const std::vector<std::string>& paths) {
    std::vector<Input> inputs;
    for (const std::string& path : paths) {
        std::vector<fs::path> files;
        std::error_code error;
        if (fs::is_directory(path, error)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(path, error))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else if (fs::is_regular_file(path, error)) {
            files.push_back(path);
        }
        for (const fs::path& file : files)
            inputs.push_back({file.string(), fuzz::ReadPath(file.string())});
    }
    return inputs;
}

// Numbers that readers get wrong: signs, limits, overflow, non-finite values.
const char* const kNumbers[] = {
    "0",     "-1",     "1",      "-0",  "2147483647", "2147483648", "-2147483649",          "4294967296",
    "1e308", "-1e308", "1e-320", "nan", "inf",        "1e999",      "99999999999999999999", "0.0000001"};

void OverwriteInteger(std::string& bytes, Random& random) {
    static const uint64_t kValues[] = {0,      1,      0x7F,       0x80,       0xFF,       0x7FFF,
                                       0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, ~0ull};
    const size_t width = size_t{1} << random.Below(4);
    if (bytes.size() < width)
        return;
    const uint64_t value = kValues[random.Below(std::size(kValues))];
    const size_t at = random.Below(bytes.size() - width + 1);
    for (size_t i = 0; i < width; ++i) // either byte order: the drawing file is big-endian
        bytes[at + i] = static_cast<char>(value >> (8 * (random.Below(2) ? i : width - 1 - i)));
}

void ReplaceNumber(std::string& bytes, Random& random) {
    if (bytes.empty())
        return;
    size_t at = random.Below(bytes.size());
    while (at < bytes.size() && !std::isdigit(static_cast<unsigned char>(bytes[at])))
        ++at;
    if (at == bytes.size())
        return;
    size_t end = at;
    while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == '.'))
        ++end;
    bytes.replace(at, end - at, kNumbers[random.Below(std::size(kNumbers))]);
}

void Mutate(std::string& bytes, const std::vector<Input>& inputs, Random& random) {
    const int steps = 1 + static_cast<int>(random.Below(4));
    for (int step = 0; step < steps; ++step) {
        const size_t size = bytes.size();
        switch (random.Below(9)) {
        case 0: // flip a bit
            if (size)
                bytes[random.Below(size)] ^= static_cast<char>(1 << random.Below(8));
            break;
        case 1: // any byte
            if (size)
                bytes[random.Below(size)] = static_cast<char>(random.Next());
            break;
        case 2: { // erase a run
            if (!size)
                break;
            const size_t at = random.Below(size);
            bytes.erase(at, 1 + random.Below(std::min<size_t>(16, size - at)));
            break;
        }
        case 3: { // insert a run
            std::string run(1 + random.Below(16), '\0');
            for (char& c : run)
                c = static_cast<char>(random.Next());
            bytes.insert(random.Below(size + 1), run);
            break;
        }
        case 4: { // repeat a piece elsewhere
            if (!size)
                break;
            const size_t at = random.Below(size);
            const std::string piece = bytes.substr(at, 1 + random.Below(std::min<size_t>(64, size - at)));
            bytes.insert(random.Below(size + 1), piece);
            break;
        }
        case 5: // cut short
            bytes.resize(random.Below(size + 1));
            break;
        case 6: { // another input's tail
            const std::string& other = inputs[random.Below(inputs.size())].bytes;
            if (other.empty())
                break;
            bytes = bytes.substr(0, random.Below(size + 1)) + other.substr(random.Below(other.size()));
            break;
        }
        case 7:
            OverwriteInteger(bytes, random);
            break;
        default:
            ReplaceNumber(bytes, random);
            break;
        }
    }
    if (bytes.size() > kMaxMutatedSize)
        bytes.resize(kMaxMutatedSize);
}

void RunOne(const Options& options, const std::string& bytes, const std::string& what, long index) {
    gRunning.bytes = &bytes;
    std::snprintf(gRunning.what, sizeof gRunning.what, "%s", what.c_str());
    std::snprintf(gRunning.findingPath, sizeof gRunning.findingPath, "finding-%s-%ld", options.target->name,
                  index);
    ::alarm(options.timeoutSeconds);
    options.target->test(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ::alarm(0);
    gRunning.bytes = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "-list") == 0) {
        for (int i = 0; i < kFuzzTargetCount; ++i)
            std::printf("%s\n", kFuzzTargets[i].name);
        return 0;
    }
    if (argc == 3 && std::strncmp(argv[2], "-seeds=", 7) == 0) {
        const FuzzTarget* target = FindTarget(argv[1]);
        if (!target)
            return 2;
        fuzz::SetUpScratch();
        fuzz::Seeds seeds(argv[2] + 7);
        target->writeSeeds(seeds);
        return 0;
    }
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: FuzzReplay <target> [-runs=N] [-max_total_time=S] [-timeout=S] "
                             "[-seed=N] <folder or file>...\n");
        return 2;
    }
    const std::vector<Input> inputs = ReadInputs(options.paths);
    if (inputs.empty()) {
        std::fprintf(stderr, "fuzz: %s has no inputs to replay\n", options.target->name);
        return 2;
    }

#ifdef MORVELTA_SANITIZED
    __sanitizer_set_death_callback(OnSanitizerDeath);
#endif
    std::signal(SIGABRT, OnAbort);
    std::signal(SIGALRM, OnTimeout);
    fuzz::SetUpScratch();

    const auto start = std::chrono::steady_clock::now();
    long index = 0;
    for (const Input& input : inputs)
        RunOne(options, input.bytes, input.origin, index++);

    // Mutations of the corpus, as many as asked or as the time allows, whichever ends first.
    Random random(options.seed);
    long mutated = 0;
    for (; mutated < options.runs; ++mutated) {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (spent.count() > options.maxTotalSeconds)
            break;
        const Input& from = inputs[random.Below(inputs.size())];
        std::string bytes = from.bytes;
        Mutate(bytes, inputs, random);
        RunOne(options, bytes, "mutation " + std::to_string(mutated) + " of " + from.origin, index++);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    std::printf("fuzz: %s: %zu inputs replayed, %ld mutated, no finding (%.1f s)\n", options.target->name,
                inputs.size(), mutated, spent.count());
    return 0;
}
