/*
 * Turns the command-line arguments into a Config, a text to show, or the reason they are refused.
 * parseOptions walks the arguments once, checks each value as it is stored and stops at the first
 * bad one; the rules that tie several options together run after the loop, when their order no
 * longer matters. toNumber, isOrigin and splitHostPort do the checking and report failure by
 * returning false, and parseOptions words the message.
 */
#include "server/scores/options.h"

#include <algorithm>
#include <charconv>

namespace scores {

namespace {

// The whole text must be the number: from_chars skips no spaces and takes no '+', and the end
// check refuses "32x". Empty or overflowing text fails too. `out` may already hold the parsed
// value when the range check fails, so use it only after true.
bool toNumber(const std::string& text, long long low, long long high, long long& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

// "https://play.example.com" or "http://localhost:8000": a scheme, a host and perhaps a port,
// nothing more, as a browser sends it in the Origin header.
bool isOrigin(const std::string& text) {
    const size_t separator = text.find("://");
    if (separator == std::string::npos) return false;
    const std::string scheme = text.substr(0, separator), host = text.substr(separator + 3);
    if (scheme != "http" && scheme != "https") return false;
    if (host.empty() || host.front() == ':' || host.back() == ':') return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':' || c == '[' || c == ']';
    });
}

}  // namespace

// The defaults are written out as text, so a change to a default in Limits needs the same change
// here.
std::string usage() {
    return "usage: stackorama-scores [options]\n"
           "  --listen HOST:PORT          where to serve (default 127.0.0.1:8380; port 0 picks a free one)\n"
           "  --redis HOST:PORT           the Redis that keeps the boards, or any node of its cluster\n"
           "                              (default 127.0.0.1:6379)\n"
           "  --sentinel HOST:PORT,...    ask these Sentinels for the primary instead ...\n"
           "  --sentinel-master NAME      ... the one they watch under this name\n"
           "  --tls-cert FILE             serve HTTPS with this certificate chain (PEM) ...\n"
           "  --tls-key FILE              ... and this private key (PEM); without both, loopback only\n"
           "  --threads N                 requests handled at once (default 32)\n"
           "  --address-connections N     connections one address may hold open (default 64)\n"
           "  --request-deadline SECONDS  time for a whole request to arrive (default 10)\n"
           "  --cors-origin ORIGIN        a web origin (https://host[:port]) whose pages may call the API; repeatable\n"
           "  --player-limit N            scores one player may send a minute (default 20)\n"
           "  --address-limit N           registrations and scores one address may send a minute (default 120)\n"
           "  --register-limit N          registrations one address may make an hour (default 20)\n"
           "  --read-limit N              board reads one address may make a minute (default 600)\n"
           "  --version, --help\n";
}

bool splitHostPort(const std::string& text, std::string& host, int& port) {
    // The last colon starts the port, since an IPv6 host has colons of its own: "[::1]:8380" gives
    // host "::1" and port 8380.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    if (host.front() == '[') {
        // The brackets must enclose at least one character; what stands between them is not
        // checked as an address.
        if (host.size() < 3 || host.back() != ']') return false;
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string::npos) {
        // An IPv6 address without brackets is refused, because in "::1:8380" the port could as
        // well be part of the address.
        return false;
    }
    long long number = 0;
    // Port 0 passes here, as --listen allows it; callers that need a real port test for 0
    // themselves. On failure `host` may already have changed, while `port` has not.
    if (!toNumber(text.substr(colon + 1), 0, 65535, number)) return false;
    port = static_cast<int>(number);
    return true;
}

std::variant<Config, ShowText, BadUsage> parseOptions(const std::vector<std::string>& args) {
    Config config;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Both of these return at once, so later arguments are not looked at, but an error in an
        // earlier one has already been reported.
        if (flag == "--help") return ShowText{usage()};
        if (flag == "--version") return ShowText{std::string("stackorama-scores ") + STACKORAMA_VERSION + "\n"};
        // Each option that takes a value must be listed here and have a branch below. Checking the
        // list first makes a mistyped last option come out as unknown, not as lacking a value.
        static const std::string valued[] = {"--listen",
                                             "--redis",
                                             "--sentinel",
                                             "--sentinel-master",
                                             "--tls-cert",
                                             "--tls-key",
                                             "--threads",
                                             "--player-limit",
                                             "--address-limit",
                                             "--register-limit",
                                             "--read-limit",
                                             "--cors-origin",
                                             "--address-connections",
                                             "--request-deadline"};
        if (std::find(std::begin(valued), std::end(valued), flag) == std::end(valued)) return BadUsage{"unknown option " + flag};
        if (i + 1 >= args.size()) return BadUsage{flag + " needs a value"};
        // The next argument is taken as the value whatever it looks like, even if it starts with
        // "--". A repeated option overwrites its earlier value, except --sentinel and
        // --cors-origin, which add to a list.
        const std::string& value = args[++i];
        long long number = 0;
        if (flag == "--listen") {
            if (!splitHostPort(value, config.host, config.port)) return BadUsage{"--listen wants HOST:PORT, not " + value};
        } else if (flag == "--redis") {
            if (!splitHostPort(value, config.redis.host, config.redis.port) || config.redis.port == 0)
                return BadUsage{"--redis wants HOST:PORT, not " + value};
        } else if (flag == "--sentinel") {
            // `start` may equal the size, so that an empty last piece is still checked. "a:1,b:2"
            // gives pieces at 0 and 4, then start becomes 8 and the loop ends; "a:1," gives an
            // empty second piece and is refused.
            for (size_t start = 0; start <= value.size();) {
                const size_t comma = std::min(value.find(',', start), value.size());
                redis::Endpoint sentinel;
                if (!splitHostPort(value.substr(start, comma - start), sentinel.host, sentinel.port) || sentinel.port == 0)
                    return BadUsage{"--sentinel wants HOST:PORT,HOST:PORT,..., not " + value};
                config.redis.sentinels.push_back(sentinel);
                start = comma + 1;
            }
        } else if (flag == "--sentinel-master") {
            if (value.empty()) return BadUsage{"--sentinel-master wants the name the Sentinels know the primary by"};
            config.redis.sentinelMaster = value;
        } else if (flag == "--tls-cert") {
            config.tlsCert = value;
        } else if (flag == "--tls-key") {
            config.tlsKey = value;
        } else if (flag == "--threads") {
            if (!toNumber(value, 1, 1024, number)) return BadUsage{"--threads wants a number from 1 to 1024"};
            config.threads = static_cast<int>(number);
        } else if (flag == "--address-connections") {
            if (!toNumber(value, 1, 1'000'000, number)) return BadUsage{"--address-connections wants a number from 1 to 1000000"};
            config.connectionsPerAddress = static_cast<int>(number);
        } else if (flag == "--request-deadline") {
            if (!toNumber(value, 1, 600, number)) return BadUsage{"--request-deadline wants a number of seconds from 1 to 600"};
            config.requestDeadline = std::chrono::seconds(number);
        } else if (flag == "--cors-origin") {
            if (!isOrigin(value)) return BadUsage{"--cors-origin wants an origin such as https://play.example.com, not " + value};
            config.corsOrigins.push_back(value);
        } else {
            // The four limit options end up here. The last one is the fallback of the chain below,
            // so a new option in the list without a branch of its own would set the read limit.
            if (!toNumber(value, 1, 1'000'000'000, number)) return BadUsage{flag + " wants a number of at least 1"};
            long long& limit = flag == "--player-limit"     ? config.limits.submissionsPerPlayerPerMinute
                               : flag == "--address-limit"  ? config.limits.postsPerAddressPerMinute
                               : flag == "--register-limit" ? config.limits.registrationsPerAddressPerHour
                                                            : config.limits.readsPerAddressPerMinute;
            limit = number;
        }
    }
    // Two unequal answers mean that just one of the pair was given.
    if (config.redis.sentinels.empty() != config.redis.sentinelMaster.empty())
        return BadUsage{"give both --sentinel and --sentinel-master, or neither"};
    // Looked up in the arguments because the config does not show whether the address was typed or
    // left at its default.
    const bool redisGiven = std::find(args.begin(), args.end(), "--redis") != args.end();
    if (redisGiven && !config.redis.sentinels.empty()) return BadUsage{"give --redis or --sentinel, not both"};
    return config;
}

}  // namespace scores
