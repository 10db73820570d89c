// What the Files tests share to run outside tools (python3 with PIL or numpy-stl, admesh) on files.
#pragma once

#include <cstdio>
#include <string>

// Everything the command writes to its standard output; empty when it cannot be started.
inline std::string ToolOutput(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}
