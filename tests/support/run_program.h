// run_program.h -- a program run by the tests without a shell, so any path is only a path
#pragma once

#include <string>
#include <vector>

// Runs args[0] (searched for in PATH when it holds no "/") with args as its arguments and
// waits for it; its standard output goes to outputPath (created or emptied) unless that
// is empty. The exit status; -1 when it could not be started or was killed.
int testRunProgram(const std::vector<std::string> &args, const std::string &outputPath = "");
