// web_test.cpp -- only http and https addresses reach the opener, as its one argument, and it is reaped
#include "platform/web.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "tests/support/temp_folder.h"

// What the failure reports said, in order; they may come from the reaping thread.
static std::mutex webReportLock;
static std::vector<std::pair<std::string, std::string>> webReports;   // address, reason

static void webRecordFailure(const char *address, const char *reason)
{
    std::lock_guard<std::mutex> guard(webReportLock);
    webReports.emplace_back(address, reason);
}

static std::vector<std::pair<std::string, std::string>> webReportsSoFar()
{
    std::lock_guard<std::mutex> guard(webReportLock);
    return webReports;
}

class PlatWeb : public testing::Test {
protected:
    void SetUp() override
    {
        folder = testTempPath("web");
        mkdir(folder.c_str(), 0755);
        seen = folder + "/seen.txt";
        opener = folder + "/opener.sh";
        std::ofstream script(opener);
        // Writes its arguments one a line, then a marker, so a test can tell it finished.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << seen
               << ".tmp'\nmv '" << seen << ".tmp' '" << seen << "'\n";
        script.close();
        chmod(opener.c_str(), 0755);
        platWebSetOpener(opener.c_str());
        std::lock_guard<std::mutex> guard(webReportLock);
        webReports.clear();
    }
    void TearDown() override
    {
        platWebSetOpener(nullptr);
        remove(seen.c_str());
        remove(opener.c_str());
        rmdir(folder.c_str());
    }
    // The opener's record of its arguments, once it appears (empty after the timeout).
    std::string waitForSeen()
    {
        for (int i = 0; i < 500; i++) {
            std::ifstream in(seen);
            if (in) {
                std::stringstream text;
                text << in.rdbuf();
                return text.str();
            }
            platSleep(10);
        }
        return "";
    }
    // Processes whose parent is this one, zombies included (from /proc).
    static int childCount()
    {
        int count = 0;
        DIR *proc = opendir("/proc");
        if (!proc)
            return -1;
        while (dirent *entry = readdir(proc)) {
            if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
                continue;
            std::ifstream in(std::string("/proc/") + entry->d_name + "/stat");
            std::string line;
            std::getline(in, line);
            size_t close = line.rfind(')');   // the command name may hold anything
            int parent = 0;
            if (close != std::string::npos &&
                sscanf(line.c_str() + close + 1, " %*c %d", &parent) == 1 && parent == getpid())
                count++;
        }
        closedir(proc);
        return count;
    }
    std::string folder, seen, opener;
};

TEST_F(PlatWeb, RefusesEverythingButHttpAndHttps)
{
    std::string tooLong = "https://example.org/" + std::string(PLAT_WEB_ADDRESS_LIMIT, 'a');
    const char *refused[] = {
        nullptr, "", "ftp://example.org/", "file:///etc/passwd", "HTTP://example.org/",
        "Https://example.org/", "http:/example.org", "https:example.org", "javascript:alert(1)",
        "-https://example.org/", " https://example.org/", "https://example.org/a b",
        "https://example.org/\n--help", "https://example.org/\t", "https://example.org/\x7f",
        tooLong.c_str(), "example.org", "mailto:someone@example.org",
    };
    int before = platWebLastChild();
    for (const char *address : refused) {
        SCOPED_TRACE(address ? address : "(null)");
        EXPECT_EQ(0, platWebAddressAllowed(address));
        EXPECT_EQ(0, platOpenWebAddress(address, webRecordFailure));
    }
    EXPECT_EQ(before, platWebLastChild());
    EXPECT_TRUE(webReportsSoFar().empty());   // a refusal is no failure of the opener
    // A started opener stays this process's child until it has written its record and
    // been reaped: once there is no child, the record tells whether one ever ran.
    int childless = childCount() == 0;
    for (int i = 0; i < 500 && !childless; i++) {
        platSleep(10);
        childless = childCount() == 0;
    }
    ASSERT_EQ(1, childless);
    EXPECT_NE(0, access(seen.c_str(), F_OK));   // the opener never ran
}

TEST_F(PlatWeb, AcceptedAddressIsTheOneArgumentAndTheChildIsReaped)
{
    const char *address = "https://example.org/kit?a=1&b=$(touch%20x);c='d'`e`";
    ASSERT_EQ(1, platWebAddressAllowed(address));
    ASSERT_EQ(1, platOpenWebAddress(address, webRecordFailure));
    EXPECT_EQ(std::string(address) + "\n", waitForSeen());
    int child = platWebLastChild();
    ASSERT_GT(child, 0);
    // A zombie would still answer kill(pid, 0); a reaped child does not.
    int gone = 0;
    for (int i = 0; i < 500 && !gone; i++) {
        gone = kill(child, 0) != 0 && errno == ESRCH;
        if (!gone)
            platSleep(10);
    }
    EXPECT_EQ(1, gone);
    EXPECT_EQ(1, platWebAddressAllowed("http://example.org/"));
}

TEST_F(PlatWeb, MissingOpenerReportsFailure)
{
    std::string missing = folder + "/no-such-opener";
    platWebSetOpener(missing.c_str());
    EXPECT_EQ(0, platOpenWebAddress("https://example.org/", webRecordFailure));
    // told before the call returns, once
    auto reports = webReportsSoFar();
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ("https://example.org/", reports[0].first);
    EXPECT_EQ(missing + ": No such file or directory", reports[0].second);
    EXPECT_EQ(0, platOpenWebAddress("https://example.org/", nullptr));   // no one to tell
    EXPECT_EQ(1u, webReportsSoFar().size());
}

// An opener that ends with a failure is told of once, by the thread that reaps it; one
// that ends well is not. The call itself never waits for the opener.
TEST_F(PlatWeb, AnOpenerThatFailsIsReportedWhenItEnds)
{
    struct Case { const char *what; const char *script; int slow; const char *reason; };
    const Case cases[] = {
        { "exit status 4", "exit 4", 0, " exited with status 4" },
        { "killed", "kill -9 $$", 0, " ended by signal 9" },
        { "a slow opener that fails", "sleep 0.5; exit 3", 1, " exited with status 3" },
        { "success", "exit 0", 0, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard<std::mutex> guard(webReportLock);
            webReports.clear();
        }
        std::ofstream script(opener);
        script << "#!/bin/sh\n" << c.script << "\n";
        script.close();
        int before = platWebLastChild();
        ASSERT_EQ(1, platOpenWebAddress("https://example.org/page", webRecordFailure));
        int child = platWebLastChild();
        ASSERT_NE(before, child);
        if (c.slow) {
            EXPECT_TRUE(webReportsSoFar().empty());   // the call did not wait for it
        }
        // the report follows the reaping; a little longer for the one that never comes
        int gone = 0;
        for (int i = 0; i < 500 && (c.reason ? webReportsSoFar().empty() : gone < 20); i++) {
            if (kill(child, 0) != 0 && errno == ESRCH)
                gone++;
            platSleep(10);
        }
        auto reports = webReportsSoFar();
        if (!c.reason) {
            EXPECT_TRUE(reports.empty());
            continue;
        }
        ASSERT_EQ(1u, reports.size());
        EXPECT_EQ("https://example.org/page", reports[0].first);
        EXPECT_EQ(opener + c.reason, reports[0].second);
    }
}
