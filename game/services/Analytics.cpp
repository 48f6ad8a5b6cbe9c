#include "game/services/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

void LocalAnalyticsFile::logEvent(const std::string& name, const std::string& parameter, const AnalyticsValue& value) {
    if (folder_.empty()) return;
    nlohmann::ordered_json line{{"name", name}, {"parameter", parameter}};
    std::visit([&line](const auto& v) { line["value"] = v; }, value);
    std::ofstream file(folder_ / kFileName, std::ios::app);
    // Invalid UTF-8 (a device name, say) is replaced rather than aborting the line.
    if (file) file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!file) engine::debugLog("[analytics] cannot append to " + (folder_ / kFileName).string());
}

namespace {
void send(std::string_view name, std::string_view parameter, AnalyticsValue value) {
    engine::Engine* e = engine::Engine::active();
    if (!e) return;
    std::string n(name), p(parameter);
    if (AnalyticsClient* client = e->service<AnalyticsClient>()) client->logEvent(n, p, value);
    else LocalAnalyticsFile(e->dataFolder()).logEvent(n, p, value);
}
}  // namespace

void Analytics::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    send(name, parameter, std::string(value));
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, std::int32_t value) { send(name, parameter, value); }
