/*
 * Routes each command to a node, sends one batch per node and puts the replies back in the
 * caller's order, in rounds until no command is left to resend. Redirected commands carry a new
 * target into the next round, while learnSlots() refreshes the map that later pipelines are routed
 * by. The map, the node table and the last primary are read and changed under mutex_, which is not
 * recursive and is not held during network calls; nodeAt() takes it itself, so its callers must
 * have let it go. Where both locks are needed, sentinelMutex_ comes first.
 */
#include "server/redis/pool.h"

#include "server/redis/slots.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <optional>
#include <thread>

namespace redis {

namespace {

// A resharding moves a slot once; more redirections than this mean the cluster is in trouble.
constexpr int maxRedirections = 5;
// While a failover runs, requests would otherwise ask the Sentinels (or the cluster) once each.
constexpr auto askAtMostEvery = std::chrono::milliseconds(100);
// A multi-key command during a slot's migration is refused for a moment (TRYAGAIN).
constexpr auto migrationPause = std::chrono::milliseconds(10);

struct Redirect {
    int slot = 0;
    Endpoint to;
};

std::optional<int> toPort(const std::string& text) {
    int port = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port <= 0 || port > 65535) return std::nullopt;
    return port;
}

// "MOVED 3999 127.0.0.1:6381" or "ASK 3999 :6381" (no host: the one that answered).
std::optional<Redirect> parseRedirect(const std::string& text, const Endpoint& from) {
    const size_t slotAt = text.find(' ');
    const size_t addressAt = slotAt == std::string::npos ? slotAt : text.find(' ', slotAt + 1);
    if (addressAt == std::string::npos) return std::nullopt;
    const std::string address = text.substr(addressAt + 1);
    // The last colon, since an IPv6 host has colons of its own: "[::1]:6381" splits into "[::1]"
    // and 6381, and the brackets come off below.
    const size_t colon = address.rfind(':');
    const std::optional<int> port = colon == std::string::npos ? std::nullopt : toPort(address.substr(colon + 1));
    int slot = -1;
    std::from_chars(text.data() + slotAt + 1, text.data() + addressAt, slot);
    if (!port || slot < 0 || slot >= slotCount) return std::nullopt;
    std::string host = address.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return Redirect{slot, {host.empty() || host == "?" ? from.host : host, *port, from.timeout}};
}

}  // namespace

// nodeAt() locks mutex_ and fills nodes_ here, so both, and settings_, must be declared before
// seed_ in the class: members are built in that order.
Pool::Pool(Settings settings) : settings_(std::move(settings)), seed_(nodeAt({settings_.host, settings_.port, settings_.timeout})) {}

Pool::~Pool() = default;

int Pool::retryAfterSeconds() const {
    // Rounded up, so a client does not return while the node still refuses: 1500 ms gives 2, and 0
    // gives 1.
    return static_cast<int>(std::max<long long>(1, std::chrono::ceil<std::chrono::seconds>(settings_.pause).count()));
}

Node& Pool::nodeAt(const Endpoint& endpoint) {
    std::lock_guard lock(mutex_);
    // The lookup adds an empty pointer for a new address. Nodes sit behind pointers and stay until
    // the pool ends, so the reference returned remains good after the lock is released.
    std::unique_ptr<Node>& node = nodes_[endpoint.address()];
    if (!node) node = std::make_unique<Node>(endpoint, settings_.pause);
    return *node;
}

Node& Pool::route(const Command& command) {
    if (!settings_.sentinels.empty()) return primary(false);
    const std::optional<std::string_view> key = keyOf(command);
    std::lock_guard lock(mutex_);
    if (slots_.empty()) return seed_;
    // A command without a key goes where slot 0 is served; a slot no range covered falls to the
    // seed.
    Node* node = slots_[static_cast<size_t>(key ? slotOf(*key) : 0)];
    return node ? *node : seed_;
}

Node& Pool::primary(bool askAgain) {
    // Held through the network calls, so threads wait here for the one that asks and then use what
    // it found. That includes route(), which wants just the known primary.
    std::lock_guard asking(sentinelMutex_);
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(mutex_);
        if (primary_ && (!askAgain || now - sentinelsAsked_ < askAtMostEvery)) return *primary_;
        sentinelsAsked_ = now;
    }
    std::string why = "no Sentinel answered";
    for (const Endpoint& sentinel : settings_.sentinels) {
        try {
            Connection connection(sentinel);
            const Reply named = connection.command({"SENTINEL", "get-master-addr-by-name", settings_.sentinelMaster});
            const std::optional<int> port = named.elements.size() == 2 ? toPort(named.elements[1].text) : std::nullopt;
            if (!port) {
                why = "the Sentinels know no primary named " + settings_.sentinelMaster;
                continue;
            }
            Node& node = nodeAt({named.elements[0].text, *port, settings_.timeout});
            std::lock_guard lock(mutex_);
            primary_ = &node;
            return node;
        } catch (const Unavailable& e) {
            why = e.what();
        }
    }
    std::lock_guard lock(mutex_);
    // With no usable answer the last known primary stands, so Sentinels being down does not by
    // itself stop the service.
    if (primary_) return *primary_;
    throw Unavailable("redis: no primary for " + settings_.sentinelMaster + ": " + why);
}

void Pool::learnSlots() {
    std::vector<Node*> asked{&seed_};
    {
        std::lock_guard lock(mutex_);
        const auto now = std::chrono::steady_clock::now();
        if (now - slotsLearnt_ < askAtMostEvery) return;
        // Set before asking: threads that come within the interval return at once and go on with
        // the old map.
        slotsLearnt_ = now;
        for (auto& [address, node] : nodes_)
            if (node.get() != &seed_) asked.push_back(node.get());
    }
    for (Node* node : asked) {
        std::vector<Reply> replies;
        try {
            replies = node->pipeline({{"CLUSTER", "SLOTS"}});
        } catch (const Unavailable&) {
            continue;
        }
        if (replies.front().isError()) continue;
        // Each range: first slot, last slot, then the primary as [host, port, id, ...].
        std::vector<Node*> table(slotCount, nullptr);
        for (const Reply& range : replies.front().elements) {
            if (range.elements.size() < 3 || range.elements[2].elements.size() < 2) continue;
            const Reply& at = range.elements[2];
            const std::string host =
                at.elements[0].text.empty() || at.elements[0].text == "?" ? node->endpoint().host : at.elements[0].text;
            Node& owner = nodeAt({host, static_cast<int>(at.elements[1].integer), settings_.timeout});
            // Bounds from the reply are clamped to the table: a range of 0 to 5460 sets 5461
            // entries, and none can land outside it.
            const long long last = std::min<long long>(range.elements[1].integer, slotCount - 1);
            for (long long slot = std::max(0LL, range.elements[0].integer); slot <= last; ++slot) table[static_cast<size_t>(slot)] = &owner;
        }
        std::lock_guard lock(mutex_);
        // Swapped in whole, so no reader sees half a map. If no node gave a usable answer, the old
        // map stays.
        slots_ = std::move(table);
        return;
    }
}

std::vector<Reply> Pool::send(Node& node, const std::vector<Command>& batch) {
    try {
        return node.pipeline(batch);
    } catch (const Unavailable&) {
        if (!settings_.sentinels.empty()) {
            // A failover may have named another primary since: that one gets the batch at once.
            Node& now = primary(true);
            if (&now != &node) return now.pipeline(batch);
        } else {
            bool cluster = false;
            {
                std::lock_guard lock(mutex_);
                cluster = !slots_.empty();
            }
            // The node may have failed over to its replica: the next request asks again.
            if (cluster) learnSlots();
        }
        throw;
    }
}

std::vector<Reply> Pool::pipeline(const std::vector<Command>& commands, Ack ack) {
    const bool waitForReplica = ack == Ack::replica && !settings_.sentinels.empty();
    // Half the reply timeout, 250 ms of 500, so WAIT answers before the connection gives up; a
    // slow replica would otherwise look like a lost primary.
    const std::string waitMs = std::to_string(settings_.timeout.count() / 2);
    std::vector<Reply> replies(commands.size());
    std::vector<Node*> target(commands.size());
    std::vector<bool> asking(commands.size(), false);
    for (size_t i = 0; i < commands.size(); ++i) target[i] = &route(commands[i]);
    std::vector<size_t> pending(commands.size());
    std::iota(pending.begin(), pending.end(), 0);

    std::string lastRedirect;
    for (int round = 0; !pending.empty(); ++round) {
        // Rounds 0 to 4 send; TRYAGAIN and READONLY use them up as well as redirections.
        if (round == maxRedirections)
            throw Unavailable("redis: still redirected after " + std::to_string(round) + " tries: " + lastRedirect);
        std::vector<Node*> nodes;
        for (size_t i : pending)
            if (std::find(nodes.begin(), nodes.end(), target[i]) == nodes.end()) nodes.push_back(target[i]);
        std::vector<size_t> again;
        bool relearn = false, migrating = false;
        for (Node* node : nodes) {
            std::vector<Command> batch;
            std::vector<std::pair<size_t, size_t>> placed;  // a command's index and its reply's in the batch
            for (size_t i : pending) {
                if (target[i] != node) continue;
                // ASKING covers just the next command, so it goes before each one that needs it,
                // and its own reply shifts the positions. With command 2 asking and 5 not, the
                // batch is ASKING, 2, 5, and placed holds (2, 1) and (5, 2).
                if (asking[i]) batch.push_back({"ASKING"});
                placed.emplace_back(i, batch.size());
                batch.push_back(commands[i]);
            }
            if (waitForReplica) batch.push_back({"WAIT", "1", waitMs});
            std::vector<Reply> got = send(*node, batch);
            bool nowReplica = false;
            for (auto [i, at] : placed) {
                Reply& reply = got[at];
                const bool moved = reply.isError("MOVED");
                if (moved || reply.isError("ASK")) {
                    const std::optional<Redirect> redirect = parseRedirect(reply.text, node->endpoint());
                    // MOVED is lasting, so the map is relearnt; ASK holds for the next try and
                    // leaves the map alone. A redirect that cannot be parsed falls through and is
                    // kept as an error reply.
                    if (redirect) {
                        lastRedirect = reply.text;
                        target[i] = &nodeAt(redirect->to);
                        asking[i] = !moved;
                        relearn = relearn || moved;
                        again.push_back(i);
                        continue;
                    }
                } else if (reply.isError("TRYAGAIN")) {
                    migrating = true;
                    again.push_back(i);
                    continue;
                } else if (reply.isError("READONLY") && !settings_.sentinels.empty()) {
                    // The primary we knew is a replica now: its writes go to the new one.
                    target[i] = &primary(true);
                    again.push_back(i);
                    // This batch's WAIT says nothing about writes that were refused; they get
                    // another WAIT in the next round.
                    nowReplica = true;
                    continue;
                }
                replies[i] = std::move(reply);
                asking[i] = false;
            }
            if (waitForReplica && !nowReplica && (got.back().isError() || got.back().integer < 1)) {
                // A primary with no replica may be one the Sentinels have since replaced.
                primary(true);
                throw Unavailable("redis: no replica acknowledged the writes in time");
            }
        }
        if (relearn) learnSlots();
        if (migrating) std::this_thread::sleep_for(migrationPause);
        // Commands come back grouped by node; sorting restores the caller's order, so {3, 1}
        // becomes {1, 3}.
        std::sort(again.begin(), again.end());
        pending = std::move(again);
    }
    // Checked after every command has its reply, so by the time this throws the others may well
    // have taken effect.
    for (size_t i = 0; i < commands.size(); ++i)
        if (replies[i].isError()) throw Unavailable("redis: " + commands[i].front() + ": " + replies[i].text);
    return replies;
}

}  // namespace redis
