// in_child.h -- calls that might block for good, run in child processes a watchdog ends
#pragma once

#include <functional>
#include <string>
#include <vector>

// Seconds a child may take before its alarm ends it: far more than any call that
// does not block needs, so it only ever fires on a call that never returns.
enum { TEST_CHILD_SECONDS = 10 };

// Runs each work in a forked child process of its own, all at once, and gives what
// each returned, in order. A child still running after TEST_CHILD_SECONDS is ended by
// its alarm and gives "(blocked)", one that dies otherwise "(died: <how>)", so a call
// that blocks fails the test instead of hanging it. The children end with _exit:
// nothing of this process's exit handlers runs in them. Google Test's assertions do
// not reach the parent from a child: a work describes what it saw in its text.
std::vector<std::string> testInChildren(const std::vector<std::function<std::string()>> &works);
// One work the same way.
std::string testInChild(const std::function<std::string()> &work);
