// run_program.cpp -- posix_spawnp and waitpid for the tests' programs
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

// Starts a program directly from its argument list, waits for it and reduces its wait status to
// one number.
extern char **environ;

int testRunProgram(const std::vector<std::string> &args, const std::string &outputPath)
{
    if (args.empty())
        return -1;
    std::vector<char *> argv;
    // The pointers borrow the strings in args, which outlive the spawn and the wait.
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    // The file is opened as descriptor 1 in the child only, so the parent's own standard output
    // stays as it was.
    if (!outputPath.empty())
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child;
    int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return -1;
    int status;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
