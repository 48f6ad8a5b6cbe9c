// Usage analytics: named events with one named parameter whose value is a text or an integer.
//
// Events go to the AnalyticsClient registered as an engine service; without one they are
// appended to analytics.jsonl in the running engine's data folder, one JSON object a line
// ({"name": ..., "parameter": ..., "value": ...}). A line that would take the file past 1 MiB
// first moves it to analytics.jsonl.1 (replacing the older one), so at most 2 MiB are kept.
// With no data folder nothing is written.
// Analytics calls have no result and never fail the caller.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

using AnalyticsValue = std::variant<std::string, std::int32_t>;

// What an analytics backend provides.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void logEvent(const std::string& name, const std::string& parameter, const AnalyticsValue& value) = 0;
};

// The local backend: one JSON line per event in `folder`/analytics.jsonl.
class LocalAnalyticsFile : public AnalyticsClient {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kRotatedFileName = "analytics.jsonl.1";
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;
    explicit LocalAnalyticsFile(std::filesystem::path folder) : folder_(std::move(folder)) {}
    void logEvent(const std::string& name, const std::string& parameter, const AnalyticsValue& value) override;

private:
    std::filesystem::path folder_;
};

struct Analytics {
    // The client's own names for a posted score.
    static constexpr const char* EventPostScore = "post_score";
    static constexpr const char* ParameterScore = "score";

    static void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
    static void LogEvent(std::string_view name, std::string_view parameter, std::int32_t value);
};
