/*
 * Logs analytics events through the static entry point, then parses the resulting file back from
 * disk, one JSON object per line. The fixture's engine supplies the data folder that holds the
 * file, and a client registered on that engine receives the events in place of the file. One test
 * builds its own engine without a data folder and watches the working directory for stray files.
 * The rotation test numbers its events, so the two files can be checked for gaps where one ends
 * and the other starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/services/Analytics.h"
#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {
// A missing file gives an empty vector. A blank or half-written line makes parse throw, so broken
// framing fails the test instead of being skipped.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

struct RecordingClient : AnalyticsClient {
    std::vector<std::string> seen;
    void logEvent(const std::string& name, const std::string& parameter, const AnalyticsValue& value) override {
        // Joins an event into one string, so 3 logged for itemsPlayed and A_Pancake reads
        // "itemsPlayed/A_Pancake/3". Whatever is not an int32 must be a string, or std::get
        // throws.
        seen.push_back(
            name + "/" + parameter + "/" +
            (std::holds_alternative<std::int32_t>(value) ? std::to_string(std::get<std::int32_t>(value)) : std::get<std::string>(value)));
    }
};
}  // namespace

class AnalyticsTest : public testing_support::EngineFixture {};

TEST_F(AnalyticsTest, EventsAppendOneJsonLineEachWithTextOrIntegerValues) {
    Analytics::LogEvent(Analytics::EventPostScore, Analytics::ParameterScore, 42);
    Analytics::LogEvent("GameplayStats", "wallet", "17 ");
    Analytics::LogEvent("GameplayStats", "itemUsed", "Caf\xC3\xA9 \"Blue\"\n_Pancake");
    auto lines = readLines(dataFolder.path() / LocalAnalyticsFile::kFileName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"name", "post_score"}, {"parameter", "score"}, {"value", 42}}));
    // The comparison above would also accept 42.0, since the JSON library compares numbers by
    // value across types.
    EXPECT_TRUE(lines[0]["value"].is_number_integer());
    EXPECT_EQ(lines[1]["value"], "17 ") << "text values keep their trailing space";
    EXPECT_EQ(lines[2]["value"], "Caf\xC3\xA9 \"Blue\"\n_Pancake") << "quotes and newlines stay inside one line";
}

TEST_F(AnalyticsTest, DamagedTextIsRepairedAndARegisteredClientTakesOver) {
    // The byte 0xFF cannot occur in UTF-8. It has to come back as the replacement character
    // U+FFFD, whose encoding is EF BF BD.
    Analytics::LogEvent("GameplayStats", "deviceModelTypeName", std::string("host\xFF", 5));
    auto lines = readLines(dataFolder.path() / LocalAnalyticsFile::kFileName);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["value"], "host\xEF\xBF\xBD");

    RecordingClient client;
    engine.setService<AnalyticsClient>(&client);
    Analytics::LogEvent("AdsType", "Type", "Ads");
    // The engine holds a plain pointer and outlives this local client, so it is unregistered
    // before the test ends.
    engine.setService<AnalyticsClient>(nullptr);
    EXPECT_EQ(client.seen, (std::vector<std::string>{"AdsType/Type/Ads"}));
    EXPECT_EQ(readLines(dataFolder.path() / LocalAnalyticsFile::kFileName).size(), 1u);
}

TEST(AnalyticsWithoutDataFolder, WritesNothing) {
    testing_support::TempFolder cwd;
    auto previous = std::filesystem::current_path();
    // A file written under a relative path would land here and be seen.
    std::filesystem::current_path(cwd.path());
    {
        // The inner scope destroys the engine first, so anything written at shutdown is counted
        // too.
        engine::Engine engine{engine::EngineOptions{.echoLog = false}};
        Analytics::LogEvent("itemsPlayed", "A_Pancake", 3);
    }
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_empty(cwd.path()));
}

TEST_F(AnalyticsTest, TheFileIsCappedAtOneMebibyteWithOneRotatedFileKept) {
    const fs::path current = dataFolder.path() / LocalAnalyticsFile::kFileName;
    const fs::path rotated = dataFolder.path() / LocalAnalyticsFile::kRotatedFileName;
    const std::string padding(1000, 'x');
    // Three files' worth: the first rotation keeps the oldest lines, the second replaces them.
    int written = 0;
    std::uintmax_t largest = 0;
    // exists() comes first because file_size throws on a missing file. Each line is a little over
    // 1000 bytes, so a full file ends less than 2000 bytes below the limit.
    while (!fs::exists(rotated) || fs::file_size(rotated) < LocalAnalyticsFile::kMaxFileBytes - 2000 || written < 3200) {
        Analytics::LogEvent("GameplayStats", "itemUsed", std::to_string(written++) + padding);
        largest = std::max(largest, fs::file_size(current));
    }
    EXPECT_LE(largest, LocalAnalyticsFile::kMaxFileBytes);
    EXPECT_LE(fs::file_size(rotated), LocalAnalyticsFile::kMaxFileBytes);
    // Nothing but the two files, each a run of whole lines; the newest line is last.
    EXPECT_EQ(std::distance(fs::directory_iterator(dataFolder.path()), fs::directory_iterator()), 2);
    const auto old = readLines(rotated);
    const auto now = readLines(current);
    ASSERT_FALSE(old.empty());
    ASSERT_FALSE(now.empty());
    // stoi stops at the first character that is no digit: "17xxx" gives 17.
    const auto number = [](const nlohmann::json& line) { return std::stoi(line["value"].get<std::string>()); };
    EXPECT_EQ(number(old.back()) + 1, number(now.front())) << "the rotated file ends where the current one starts";
    EXPECT_EQ(number(now.back()), written - 1);
    EXPECT_GT(number(old.front()), 0) << "the oldest file was dropped at the second rotation";
}
