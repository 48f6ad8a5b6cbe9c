// The debug log over a long run: memory keeps a window of the most recent lines, the log file
// every line, and line numbers go on counting across the lines dropped.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(DebugLog, KeepsTheRecentLinesInMemoryAndEveryLineInItsFile) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "run.log").string();
    engine::Log log;
    log.setEcho(false);
    ASSERT_TRUE(log.setFile(path));
    const int total = static_cast<int>(3 * engine::Log::kRecentLines) + 7;
    for (int i = 0; i < total; ++i) log.write("line " + std::to_string(i) + ";");

    EXPECT_EQ(log.lines().size(), engine::Log::kRecentLines);
    const int firstKept = total - static_cast<int>(engine::Log::kRecentLines);
    EXPECT_EQ(log.lines().front(), "line " + std::to_string(firstKept) + ";");
    EXPECT_EQ(log.lines().back(), "line " + std::to_string(total - 1) + ";");
    EXPECT_FALSE(log.contains("line 0;"));
    EXPECT_EQ(log.find("line " + std::to_string(total - 2) + ";"), total - 2) << "numbers count every line";
    EXPECT_EQ(log.find("line ", total - 1), total - 1);
    EXPECT_EQ(log.find("line ", 0), firstKept);

    std::ifstream file(path);
    int count = 0;
    for (std::string line; std::getline(file, line); ++count)
        if (line != "line " + std::to_string(count) + ";") break;
    EXPECT_EQ(count, total) << "the file has every line, in order";
}

}  // namespace
