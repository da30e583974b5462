// kit_measure.h -- what the window tests of heavy kits read back: files, the process's
// peak memory, lines of console output
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

static inline std::string kitReadFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Peak resident memory of the process since it started, in MiB.
static inline double kitPeakMb()
{
    std::string status = kitReadFile("/proc/self/status");
    std::string::size_type at = status.find("VmHWM:");
    return at == std::string::npos ? -1.0 : atol(status.c_str() + at + 6) / 1024.0;
}

// How often what stands in the text.
static inline int kitCountText(const std::string &text, const std::string &what)
{
    int n = 0;
    for (std::string::size_type at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}
