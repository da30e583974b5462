// xinput.h -- window tests' real input through the X server, as a mouse gives it
#pragma once

#include <GL/freeglut.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

// Real input through the X server, as a mouse gives it: xdotool with these words, which
// are its own and numbers (split at blanks), run without a shell. 1 when it exited with 0.
static inline int kitXdotool(const std::string &words)
{
    std::vector<std::string> args = {"xdotool"};
    std::istringstream in(words);
    for (std::string word; in >> word;)
        args.push_back(word);
    return testRunProgram(args) == 0;
}

// kitXdotool, then GLUT's events until the count has grown by want (at most about 2 s).
// 1 when it did.
static inline int kitXInput(const std::string &words, const int *count, int want)
{
    int target = *count + want;
    if (!kitXdotool(words))
        return 0;
    for (int i = 0; i < 2000 && *count < target; i++) {
        glutMainLoopEvent();
        if (*count < target)
            usleep(1000);
    }
    return *count >= target;
}
