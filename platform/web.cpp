// web.cpp -- web addresses handed to xdg-open by posix_spawnp, children reaped in the background
#include "platform/web.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

extern char **environ;

static std::mutex  platWebLock;                  // guards the two below
static std::string platWebOpener = "xdg-open";   // program searched on PATH
static int         platWebChild = 0;             // last child started

int platWebAddressAllowed(const char *address)
{
    if (!address)
        return 0;
    if (strncmp(address, "http://", 7) != 0 && strncmp(address, "https://", 8) != 0)
        return 0;
    // Scanning one byte past the limit is enough to tell an address of exactly the limit, which
    // passes, from a longer one.
    size_t length = strnlen(address, PLAT_WEB_ADDRESS_LIMIT + 1);
    if (length > PLAT_WEB_ADDRESS_LIMIT)
        return 0;
    for (size_t i = 0; i < length; i++) {
        // Read as unsigned so that bytes from 0x80 up aren't negative and taken for control
        // characters; they pass.
        unsigned char c = (unsigned char)address[i];
        if (c <= ' ' || c == 0x7F)
            return 0;
    }
    return 1;
}

// The opener's own output is no part of the console.
static int platWebQuietChild(posix_spawn_file_actions_t *actions)
{
    // On success the caller must destroy the actions; on 0 there is nothing to destroy.
    if (posix_spawn_file_actions_init(actions) != 0)
        return 0;
    posix_spawn_file_actions_addopen(actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(actions, 2, "/dev/null", O_WRONLY, 0);
    return 1;
}

// Waits for the opener; an exit status other than 0, or a signal, is its failure. The
// wait may last as long as the browser it started, so it never holds up the caller.
static void platWebReap(pid_t child, std::string program, std::string address,
                        PlatWebFailure report)
{
    int status = 0;
    pid_t done;
    while ((done = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (done != child || !report)
        return;
    char reason[512];
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        snprintf(reason, sizeof reason, "%s exited with status %d", program.c_str(),
                 WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        snprintf(reason, sizeof reason, "%s ended by signal %d", program.c_str(), WTERMSIG(status));
    else
        return;
    report(address.c_str(), reason);
}

int platOpenWebAddress(const char *address, PlatWebFailure report)
{
    if (!platWebAddressAllowed(address))
        return 0;
    std::string program;
    {
        std::lock_guard<std::mutex> guard(platWebLock);
        program = platWebOpener;
    }
    posix_spawn_file_actions_t actions;
    if (!platWebQuietChild(&actions))
        return 0;
    std::string argument(address);
    char *argv[] = { &program[0], &argument[0], nullptr };
    pid_t child = 0;
    int failed = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        // glibc's posix_spawnp gives exec's error too: a missing opener is known here
        if (report) {
            std::string reason = program + ": " + strerror(failed);
            report(address, reason.c_str());
        }
        return 0;
    }
    {
        std::lock_guard<std::mutex> guard(platWebLock);
        platWebChild = (int)child;
    }
    std::thread(platWebReap, child, program, argument, report).detach();
    return 1;
}

void platWebSetOpener(const char *program)
{
    std::lock_guard<std::mutex> guard(platWebLock);
    // Null and an empty name both restore the default.
    platWebOpener = program && program[0] ? program : "xdg-open";
}

// 0 until a first spawn succeeds; the number stays after the child has been reaped.
int platWebLastChild()
{
    std::lock_guard<std::mutex> guard(platWebLock);
    return platWebChild;
}
