// What the tests share for asking outside tools (pdfinfo, pdftotext, python3) about the files the
// program wrote.
#pragma once

#include <cstdio>
#include <string>

// What a command line prints on its standard output; empty when it cannot run.
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}
