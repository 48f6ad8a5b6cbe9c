/*
 * Sends an event to the registered client or, failing that, adds it as a JSON line to a file in
 * the data folder. Both LogEvent overloads meet in send(), which picks the target anew at each
 * call. The file backend is built per event and holds only the folder, so the size limit is judged
 * from the file itself.
 */
#include "game/services/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/serial/file_bytes.h"

void LocalAnalyticsFile::logEvent(const std::string& name, const std::string& parameter, const AnalyticsValue& value) {
    if (folder_.empty()) return;
    nlohmann::ordered_json line{{"name", name}, {"parameter", parameter}};
    // Writes whichever type the variant holds, so a score stays a JSON number (120) and a text is
    // quoted ("120").
    std::visit([&line](const auto& v) { line["value"] = v; }, value);
    // Invalid UTF-8 (a device name, say) is replaced rather than aborting the line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    const std::filesystem::path path = folder_ / kFileName;
    std::error_code error;
    // A file that does not exist yet sets the error, which skips the rotation for the first event.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The limit itself still fits: 1,048,500 bytes plus a 76-byte line stay, plus a 77-byte line
    // rotate first.
    if (!error && size + text.size() > kMaxFileBytes) {
        std::filesystem::rename(path, folder_ / kRotatedFileName, error);
        if (error) engine::debugLog("[analytics] cannot rotate " + path.string() + ": " + error.message());
    }
    if (const std::error_code failure =
            engine::appendToPrivateFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}))
        engine::debugLog("<color=red>[analytics] cannot append to " + path.string() + " (" +
                         (failure == std::errc::invalid_argument ? "not a regular file" : failure.message()) + ")</color>");
}

namespace {
void send(std::string_view name, std::string_view parameter, AnalyticsValue value) {
    engine::Engine* e = engine::Engine::active();
    if (!e) return;
    std::string n(name), p(parameter);
    if (AnalyticsClient* client = e->service<AnalyticsClient>()) client->logEvent(n, p, value);
    else if (e->dataFolderGuard().keep()) LocalAnalyticsFile(e->dataFolder()).logEvent(n, p, value);
}
}  // namespace

void Analytics::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    send(name, parameter, std::string(value));
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, std::int32_t value) { send(name, parameter, value); }
