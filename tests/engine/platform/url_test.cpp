/*
 * Checks openUrl by what the program it starts receives: the address in one piece, no shell in
 * between, no child left behind, and nothing started for an address it refuses. The fixture's
 * script and recordedArguments() work as a pair, the script publishing a record file and the test
 * polling for it, since the opener runs as its own process. PATH belongs to the whole process, so
 * each fixture test relies on TearDown to put it back. The escaping test at the end needs none of
 * this.
 */
#include "engine/platform/url.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Puts a fake xdg-open first on PATH that writes each argument it receives, one per line, to a
// record file. Restores PATH afterwards.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("stackorama_open_url_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        record_ = dir_ / "argv.txt";
        const fs::path fake = dir_ / "xdg-open";
        // The script writes to a .tmp file and renames it, so a reader that sees argv.txt sees all
        // of it. The stream is a temporary and closes at the end of this statement, before the
        // script can be run.
        std::ofstream(fake) << "#!/bin/sh\n"
                               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                            << record_.string()
                            << ".tmp'\n"
                               "mv '"
                            << record_.string() << ".tmp' '" << record_.string() << "'\n";
        fs::permissions(fake, fs::perms::owner_all);
        // Copied into a string because setenv may invalidate the pointer getenv returned.
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The old PATH stays behind the fake's directory because the script itself needs mv.
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }

    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(dir_);
    }

    // The arguments the fake opener received, once it has finished (empty after a timeout).
    std::vector<std::string> recordedArguments() const {
        for (auto waited = 0ms; waited < 5000ms && !fs::exists(record_); waited += 10ms) std::this_thread::sleep_for(10ms);
        std::ifstream file(record_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    fs::path dir_;
    fs::path record_;
    std::string oldPath_;
};

// Children of this process that have exited but were not reaped.
int zombieChildCount() {
    int zombies = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Entries that are not processes have no stat below them, and a process may end between
        // listing and opening. The command name may itself hold a ')', so the search below takes
        // the last one: "12 (a) b) Z 7" leaves "Z 7".
        if (!std::getline(stat, line)) continue;
        // Fields after the parenthesised command name: state, parent pid.
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        if (parent == getpid() && state == 'Z') ++zombies;
    }
    return zombies;
}

TEST_F(OpenUrlTest, AddressArrivesVerbatimAsOneArgumentAndRunsNothing) {
    const fs::path marker = dir_ / "injected";
    const std::string url =
        "https://example.com/a?b=1;touch " + marker.string() + "&c=$(touch " + marker.string() + ")`touch " + marker.string() + "`";
    ASSERT_TRUE(openUrl(url));
    EXPECT_EQ(recordedArguments(), std::vector<std::string>{url});
    // A shell given this text would have created the marker through the semicolon, the $() or the
    // backticks.
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(OpenUrlTest, OpenerIsReapedSoNoZombieRemains) {
    ASSERT_TRUE(openUrl("http://example.com/"));
    // Waiting for the record proves that the opener ran; without it, zero zombies could just mean
    // that it had not exited yet.
    ASSERT_EQ(recordedArguments().size(), 1u);
    int zombies = zombieChildCount();
    // Reaping may lag behind the exit, so it gets up to 500 * 10 ms = 5 s.
    for (int tries = 0; tries < 500 && zombies > 0; ++tries) {
        std::this_thread::sleep_for(10ms);
        zombies = zombieChildCount();
    }
    EXPECT_EQ(zombies, 0);
}

TEST_F(OpenUrlTest, RefusesAnythingButWebAddresses) {
    const char* refused[] = {
        "file:///etc/passwd", "javascript:alert(1)", "-h", "", "ftp://example.com", "https://example.com/\nsecond line",
        "httpx://example.com"};
    for (const char* url : refused) EXPECT_FALSE(openUrl(url)) << url;
    // The scheme is matched whatever its case, yet the address is handed on as written.
    EXPECT_TRUE(openUrl("HTTPS://Example.com/"));
    EXPECT_EQ(recordedArguments(), std::vector<std::string>{"HTTPS://Example.com/"});
}

TEST_F(OpenUrlTest, FailsWhenNoOpenerCanBeStarted) {
    // Leaves only the fixture's directory on PATH, so an xdg-open installed on the machine cannot
    // be found instead.
    setenv("PATH", dir_.string().c_str(), 1);
    fs::remove(dir_ / "xdg-open");
    EXPECT_FALSE(openUrl("https://example.com/"));
}

TEST(EscapeUrlQueryValue, EscapesLikeAnHtmlForm) {
    struct Case {
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"abcXYZ019", "abcXYZ019"},
        {"*-._", "*-._"},
        {"I scored 12 points!", "I+scored+12+points%21"},
        {"\t", "%09"},
        {"a&b=c?d/e#f+", "a%26b%3Dc%3Fd%2Fe%23f%2B"},
        {"\xC3\xA9", "%C3%A9"},  // é as UTF-8
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeUrlQueryValue(c.value), c.expected) << c.value;
    // The explicit length carries the zero byte into the call; as a plain C string the value would
    // end after "a".
    EXPECT_EQ(escapeUrlQueryValue(std::string_view("a\0b", 3)), "a%00b");
}

}  // namespace
}  // namespace engine
