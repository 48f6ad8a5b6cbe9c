// The debug log over a long run: memory keeps a window of the most recent lines, the log file
// every line, and line numbers go on counting across the lines dropped; control characters
// from outside text reach neither the terminal nor the file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/control_characters.h"
#include "engine/core/log.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(DebugLog, KeepsTheRecentLinesInMemoryAndEveryLineInItsFile) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "run.log").string();
    engine::Log log;
    log.setEcho(false);
    ASSERT_TRUE(log.setFile(path));
    // Three windows and a bit, so that old lines are dropped many times over and the total is no
    // multiple of the window.
    const int total = static_cast<int>(3 * engine::Log::kRecentLines) + 7;
    for (int i = 0; i < total; ++i) log.write("line " + std::to_string(i) + ";");

    EXPECT_EQ(log.lines().size(), engine::Log::kRecentLines);
    // With a window of 1000 lines, for example, the total would be 3007 and the oldest line kept
    // would be number 2007.
    const int firstKept = total - static_cast<int>(engine::Log::kRecentLines);
    EXPECT_EQ(log.lines().front(), "line " + std::to_string(firstKept) + ";");
    EXPECT_EQ(log.lines().back(), "line " + std::to_string(total - 1) + ";");
    EXPECT_FALSE(log.contains("line 0;"));
    EXPECT_EQ(log.find("line " + std::to_string(total - 2) + ";"), total - 2) << "numbers count every line";
    EXPECT_EQ(log.find("line ", total - 1), total - 1);
    // The second argument is the line number to search from. Starting at 0, among lines long
    // dropped, must give the first line still kept under its original number, not its place in the
    // window.
    EXPECT_EQ(log.find("line ", 0), firstKept);

    std::ifstream file(path);
    int count = 0;
    // The break leaves the loop without the ++count, so on a mismatch count is the number of the
    // first wrong line.
    for (std::string line; std::getline(file, line); ++count)
        if (line != "line " + std::to_string(count) + ";") break;
    EXPECT_EQ(count, total) << "the file has every line, in order";
}

TEST(DebugLog, ControlCharactersAreWrittenAsVisibleEscapes) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    // Two literals are split because a hex escape takes every hex digit after it, and the 3 and 1
    // of "31m" would join the escape. The text with a NUL gives its length, 6, since a plain
    // literal would end at the NUL. In broken UTF-8 each byte is escaped by itself, while whole
    // characters beyond the control range, from U+00A0 on, pass unchanged.
    const Case cases[] = {
        {"plain text", "Tue, 05 Jan 2027 10:00:00 GMT", "Tue, 05 Jan 2027 10:00:00 GMT"},
        {"window title and bell", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"clear screen, colour", "\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
        {"a line rewritten", "ok\rfake\nnext\ttab", "ok\\rfake\\nnext\\ttab"},
        {"NUL, backspace, DEL", std::string("a\0b\bc\x7f", 6), "a\\x00b\\x08c\\x7f"},
        {"C1 control in UTF-8",
         "\xc2\x9b"
         "31m",
         "\\u009b31m"},
        {"a lone C1 byte",
         "\x9b"
         "31m",
         "\\x9b31m"},
        {"broken UTF-8", "\xe2\x82 \xc0\xaf \xed\xa0\x80", "\\xe2\\x82 \\xc0\\xaf \\xed\\xa0\\x80"},
        {"letters of other languages", "Crêpe \xc2\xa0\u00e9 \u65e5\u672c \U0001F95E", "Crêpe \xc2\xa0\u00e9 \u65e5\u672c \U0001F95E"},
    };
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "run.log").string();
    engine::Log log;
    log.setEcho(false);
    ASSERT_TRUE(log.setFile(path));
    for (const Case& c : cases) {
        EXPECT_EQ(engine::escapeControlCharacters(c.text), c.shown) << c.name;
        // Written raw, so the escaping must happen in the log; the text around it shows that the
        // rest of the line is kept.
        log.write("[date] \"" + c.text + "\"");
        EXPECT_EQ(log.lines().back(), "[date] \"" + c.shown + "\"") << c.name;
    }
    std::ifstream file(path);
    std::size_t count = 0;
    // The case with a newline in it would take two lines here if it were not escaped, and every
    // later line would then be compared with the wrong case.
    for (std::string line; std::getline(file, line); ++count) EXPECT_EQ(line, "[date] \"" + cases[count].shown + "\"");
    EXPECT_EQ(count, std::size(cases)) << "one line in the file per line written";
}

}  // namespace
