/*
 * Gives the text tests shared fonts, file bytes and a log catcher, whose lines live in one static
 * list because catchLine has no object to write to.
 */
#include "text_test_support.h"

#include <fstream>
#include <iterator>

#include "engine/ui/text/text_log.h"

namespace engine::test {
namespace {

std::vector<std::string>& caughtLines() {
    static std::vector<std::string> lines;
    return lines;
}

void catchLine(std::string_view line) { caughtLines().emplace_back(line); }

}  // namespace

const FontSet& gameFonts() {
    static const FontSet fonts = FontSet::loadGameFonts();
    return fonts;
}

std::vector<unsigned char> readFile(const std::string& path) {
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

CaughtTextLog::CaughtTextLog() {
    // The list outlives each catcher, so lines from an earlier one are dropped here.
    caughtLines().clear();
    setTextLogSink(&catchLine);
}

CaughtTextLog::~CaughtTextLog() { setTextLogSink(nullptr); }

const std::vector<std::string>& CaughtTextLog::lines() const { return caughtLines(); }

}  // namespace engine::test
