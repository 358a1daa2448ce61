#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/temp_dir.h"

namespace tessel2::testing {

struct CliResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs a shell command line and captures its exit code, stdout and stderr.
inline CliResult runShell(const std::string& commandLine) {
    TempDir scratch;
    const std::string errPath = scratch.path("stderr");
    CliResult result;
    FILE* pipe = ::popen((commandLine + " 2>'" + errPath + "'").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = readBytes(errPath);
    return result;
}

// Quotes one argument for the shell.
inline std::string quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The scripts in tests/support that make files as other programs write them.
inline std::string supportScript(const std::string& name) { return quote(std::string(TESSEL2_TEST_SUPPORT) + "/" + name); }

}  // namespace tessel2::testing
