// web.cpp -- web addresses handed to xdg-open by posix_spawnp, children reaped in the background
#include "platform/web.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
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

// Without this wait a finished child would stay a zombie. A signal interrupting the wait just
// restarts it.
static void platWebReap(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

int platOpenWebAddress(const char *address)
{
    if (!platWebAddressAllowed(address))
        return 0;
    std::string program;
    {
        std::lock_guard<std::mutex> guard(platWebLock);
        // Copied so that the spawn runs without the lock.
        program = platWebOpener;
    }
    posix_spawn_file_actions_t actions;
    if (!platWebQuietChild(&actions))
        return 0;
    std::string argument(address);
    // The address is a single argument and no shell parses it. Both strings outlive the spawn
    // call.
    char *argv[] = { &program[0], &argument[0], nullptr };
    pid_t child = 0;
    // Gives an error number directly, not -1 with errno.
    int failed = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return 0;
    {
        std::lock_guard<std::mutex> guard(platWebLock);
        platWebChild = (int)child;
    }
    // Detached, so the caller never waits for the opener; the 1 returned says that it started, not
    // how it ended.
    std::thread(platWebReap, child).detach();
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
