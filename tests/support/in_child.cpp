// in_child.cpp -- fork, an alarm as watchdog, and the child's text through a pipe
#include "tests/support/in_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

// Each work runs in a forked child whose returned text comes back through a pipe. start forks and
// keeps the child's pid and the pipe's read end, and finish reads that end until it closes, then
// reaps the child and turns a bad ending into a text of its own. The children are all started
// before the first is finished, so they run side by side. A pid still at -1 marks a child that
// never started.
struct Child {
    pid_t pid = -1;
    int   readEnd = -1;
};

// Writes all of text to fd, going on after short writes.
void writeAll(int fd, const std::string &text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += (size_t)n;
    }
}

Child start(const std::function<std::string()> &work)
{
    Child child;
    int ends[2];
    if (pipe(ends) != 0)
        return child;
    fflush(nullptr);   // nothing buffered before the fork is written twice
    child.pid = fork();
    if (child.pid == 0) {
        close(ends[0]);
        // The signal's disposition and mask are inherited across fork, so a SIGALRM ignored or
        // blocked in the parent would otherwise keep the alarm from ending the child.
        signal(SIGALRM, SIG_DFL);
        sigset_t alarmOnly;
        sigemptyset(&alarmOnly);
        sigaddset(&alarmOnly, SIGALRM);
        sigprocmask(SIG_UNBLOCK, &alarmOnly, nullptr);
        alarm(TEST_CHILD_SECONDS);
        std::string text = work();
        writeAll(ends[1], text);
        _exit(0);
    }
    // While the parent held a write end open, the read loop in finish would never see end of file.
    close(ends[1]);
    if (child.pid < 0) {
        close(ends[0]);
        return child;
    }
    child.readEnd = ends[0];
    return child;
}

// The child's text once it has ended (its end of the pipe closes when it does).
std::string finish(const Child &child)
{
    if (child.pid < 0)
        return "(died: could not start)";
    std::string text;
    char buffer[4096];
    // Reading comes before waitpid: a child whose text overfills the pipe stays blocked in write
    // until someone reads, and would end as "(blocked)".
    for (;;) {
        ssize_t n = read(child.readEnd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, (size_t)n);
    }
    close(child.readEnd);
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0) {
        if (errno != EINTR)
            return "(died: not reaped)";
    }
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "(blocked)"
                                           : "(died: signal " + std::to_string(WTERMSIG(status)) + ")";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "(died: exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    return text;
}

}  // namespace

std::vector<std::string> testInChildren(const std::vector<std::function<std::string()>> &works)
{
    std::vector<Child> children;
    for (const std::function<std::string()> &work : works)
        children.push_back(start(work));
    std::vector<std::string> texts;
    for (const Child &child : children)
        texts.push_back(finish(child));
    return texts;
}

std::string testInChild(const std::function<std::string()> &work)
{
    return testInChildren({ work })[0];
}
