// Shared pieces of the text tests: the game's fonts, loaded once, and a log catcher.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/text/font_set.h"

namespace engine::test {

inline constexpr const char* kComfortaaRegularPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
inline constexpr const char* kDejaVuRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Loaded on first use and kept for the whole test run, as the game keeps its fonts.
const FontSet& gameFonts();

std::vector<unsigned char> readFile(const std::string& path);

// Collects text log lines while it exists.
class CaughtTextLog {
public:
    CaughtTextLog();
    ~CaughtTextLog();
    CaughtTextLog(const CaughtTextLog&) = delete;
    CaughtTextLog& operator=(const CaughtTextLog&) = delete;

    const std::vector<std::string>& lines() const;
};

}  // namespace engine::test
