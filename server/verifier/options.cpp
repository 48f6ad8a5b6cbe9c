/*
 * Turns the worker's command line into one of three results: a Config to run with, a text to show,
 * or the reason the line is refused. parseOptions starts from defaults and walks the flags from
 * left to right, checking each value as it is read. Rules that span several flags wait until the
 * loop is over, so the order of the flags does not matter to them. Nothing is printed here and
 * nothing exits: the caller does that according to which result it holds.
 */
#include "server/verifier/options.h"

#include "server/scores/options.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>

namespace verifier {

namespace {

// This host's name and this process's id: unique among the workers sharing a queue.
std::string defaultConsumer() {
    // The zero fill and the byte held back keep the name terminated even when gethostname cuts a
    // long one short.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return std::string(host) + "-" + std::to_string(getpid());
}

}  // namespace

std::string usage() {
    return "usage: stackorama-verifier [options]\n"
           "  --redis HOST:PORT          the Redis of the scores service, or any node of its cluster (default 127.0.0.1:6379)\n"
           "  --sentinel HOST:PORT,...   ask these Sentinels for the primary instead ...\n"
           "  --sentinel-master NAME     ... the one they watch under this name\n"
           "  --consumer NAME            this worker's name in the queue's group; unique (default HOST-PID)\n"
           "  --claim-after SECONDS      take over an entry another worker has held this long (default 60)\n"
           "  --version, --help\n";
}

std::variant<Config, ShowText, BadUsage> parseOptions(const std::vector<std::string>& args) {
    Config config;
    // A wait for new entries outlasts no reply's timeout.
    config.redis.timeout = std::chrono::milliseconds(3000);
    config.worker.consumer = defaultConsumer();
    bool redisGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // This returns at once, so whatever follows --help is not looked at, while a bad option
        // before it is still refused.
        if (flag == "--help") return ShowText{usage()};
        if (flag == "--version") return ShowText{std::string("stackorama-verifier ") + STACKORAMA_VERSION + "\n"};
        static const std::string valued[] = {"--redis", "--sentinel", "--sentinel-master", "--consumer", "--claim-after"};
        // The name is checked before its value, so an unknown flag at the end of the line is
        // called unknown, not short of a value.
        if (std::find(std::begin(valued), std::end(valued), flag) == std::end(valued)) return BadUsage{"unknown option " + flag};
        if (i + 1 >= args.size()) return BadUsage{flag + " needs a value"};
        const std::string& value = args[++i];
        if (flag == "--redis") {
            redisGiven = true;
            if (!scores::splitHostPort(value, config.redis.host, config.redis.port) || config.redis.port == 0)
                return BadUsage{"--redis wants HOST:PORT, not " + value};
        } else if (flag == "--sentinel") {
            // For "a:1,b:2" (7 characters) the pieces are 0 to 3 and 4 to 7; start then becomes 8
            // and ends the loop. With <=, a trailing comma yields one more, empty piece, which
            // meets the same check.
            for (size_t start = 0; start <= value.size();) {
                const size_t comma = std::min(value.find(',', start), value.size());
                redis::Endpoint sentinel;
                if (!scores::splitHostPort(value.substr(start, comma - start), sentinel.host, sentinel.port) || sentinel.port == 0)
                    return BadUsage{"--sentinel wants HOST:PORT,HOST:PORT,..., not " + value};
                config.redis.sentinels.push_back(sentinel);
                start = comma + 1;
            }
        } else if (flag == "--sentinel-master") {
            if (value.empty()) return BadUsage{"--sentinel-master wants the name the Sentinels know the primary by"};
            config.redis.sentinelMaster = value;
        } else if (flag == "--consumer") {
            // The cast matters: isalnum is undefined for a negative char, which a byte above 127
            // can be.
            const bool plain = !value.empty() && value.size() <= 64 && std::all_of(value.begin(), value.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == '@';
            });
            if (!plain) return BadUsage{"--consumer wants 1 to 64 letters, digits, '-', '_', '.' or '@', not " + value};
            config.worker.consumer = value;
        } else {
            long long seconds = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            // The end check refuses trailing text: "60s" parses as 60 but stops at the "s". The
            // upper bound is one day.
            if (error != std::errc() || end != value.data() + value.size() || seconds < 1 || seconds > 86400)
                return BadUsage{"--claim-after wants a number of seconds from 1 to 86400"};
            config.worker.claimAfter = std::chrono::seconds(seconds);
        }
    }
    // One without the other is refused: the two must be both empty or both filled.
    if (config.redis.sentinels.empty() != config.redis.sentinelMaster.empty())
        return BadUsage{"give both --sentinel and --sentinel-master, or neither"};
    // A flag of its own is needed because host and port have defaults, which look the same as an
    // address that was given.
    if (redisGiven && !config.redis.sentinels.empty()) return BadUsage{"give --redis or --sentinel, not both"};
    return config;
}

}  // namespace verifier
