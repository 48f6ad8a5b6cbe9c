/*
 * Works through a Redis stream of claimed scores, read by a consumer group. run calls verifyNext
 * in a loop; that joins the group if needed, picks one entry and hands it to verify, which replays
 * it, applies the verdict and only then removes the entry. A Redis failure before that removal
 * leaves the entry pending, so the next call finds it again. joined_ carries the group's state
 * between calls and is cleared when Redis says the group is gone.
 */
#include "server/verifier/verifier.h"

#include "server/scores/log.h"

#include <charconv>
#include <map>
#include <thread>

namespace verifier {

namespace {

using scores::Claim;

// Gives -1 for a field that is missing or does not start with a number, since from_chars leaves
// the value alone when it fails. claimOf relies on this to refuse such entries.
long long number(const std::map<std::string, std::string>& fields, const char* name) {
    long long value = -1;
    auto it = fields.find(name);
    if (it != fields.end()) std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
    return value;
}

// An entry [id, [field, value, ...]] as the claim it carries; nullopt when it is not one.
std::optional<Claim> claimOf(const redis::Reply& entry) {
    // An entry deleted from the stream while still pending comes back with its id but no fields.
    // It passes this check, ends with an empty player below and is refused there.
    if (entry.elements.size() != 2) return std::nullopt;
    std::map<std::string, std::string> fields;
    const std::vector<redis::Reply>& list = entry.elements[1].elements;
    for (size_t i = 0; i + 1 < list.size(); i += 2) fields[list[i].text] = list[i + 1].text;
    // Indexing the map gives an empty string for a missing field. A missing name or replay does
    // not void the claim.
    Claim claim{fields["player"],          fields["name"],  fields["submission"], number(fields, "points"), number(fields, "items"),
                number(fields, "reached"), fields["replay"]};
    if (claim.player.empty() || claim.submission.empty() || claim.points < 0 || claim.items < 0 || claim.reachedAt < 0) return std::nullopt;
    return claim;
}

// The first entry of an XREADGROUP answer [[stream, [entry, ...]]], if any.
const redis::Reply* firstEntry(const redis::Reply& read) {
    // A nil reply is what a blocking read gives when its wait runs out. Otherwise elements[0] is
    // the pair of stream name and entry list.
    if (read.isNil() || read.elements.empty() || read.elements[0].elements.size() < 2) return nullptr;
    const std::vector<redis::Reply>& entries = read.elements[0].elements[1].elements;
    return entries.empty() ? nullptr : &entries[0];
}

}  // namespace

Verifier::Verifier(redis::Pool& pool, Settings settings, Replayer replayer, Now now)
    : pool_(pool), settings_(std::move(settings)), replayer_(std::move(replayer)), now_(std::move(now)) {}

void Verifier::joinGroup() {
    if (joined_) return;
    // From the stream's start: scores queued before any verifier ran are verified too.
    try {
        pool_.command({"XGROUP", "CREATE", scores::verifyStream, scores::verifyGroup, "0", "MKSTREAM"});
    } catch (const redis::Unavailable& e) {
        // BUSYGROUP means the group already exists, which is just as good. Any other error leaves
        // joined_ false, so the next call tries again.
        if (std::string(e.what()).find("BUSYGROUP") == std::string::npos) throw;
    }
    joined_ = true;
}

Outcome Verifier::verifyNext() {
    joinGroup();
    // An entry this worker took and could not finish (Redis failed under its verdict, or it
    // restarted under the same name) comes first.
    const redis::Reply own =
        pool_.command({"XREADGROUP", "GROUP", scores::verifyGroup, settings_.consumer, "COUNT", "1", "STREAMS", scores::verifyStream, "0"});
    // Reading from id 0 instead of ">" returns entries already delivered to this consumer and not
    // yet acknowledged, and does not wait.
    if (const redis::Reply* entry = firstEntry(own)) return verify(*entry);
    // Another worker that stopped mid-entry left it pending: it is taken over before anything new.
    const redis::Reply claimed = pool_.command({"XAUTOCLAIM", scores::verifyStream, scores::verifyGroup, settings_.consumer,
                                                std::to_string(settings_.claimAfter.count()), "0-0", "COUNT", "1"});
    // The reply holds the cursor for a further scan first and the claimed entries second. The
    // cursor is not kept: each call scans from 0-0 again.
    if (claimed.elements.size() >= 2)
        for (const redis::Reply& entry : claimed.elements[1].elements)
            if (!entry.isNil()) return verify(entry);

    redis::Reply read;
    try {
        // ">" asks for entries not yet delivered to the group. The wait is bounded so that run
        // gets to look at its stop flag even when the queue is idle.
        read = pool_.command({"XREADGROUP", "GROUP", scores::verifyGroup, settings_.consumer, "COUNT", "1", "BLOCK",
                              std::to_string(settings_.block.count()), "STREAMS", scores::verifyStream, ">"});
    } catch (const redis::Unavailable& e) {
        // The stream was deleted under us (a Redis emptied or restarted): join again.
        if (std::string(e.what()).find("NOGROUP") != std::string::npos) joined_ = false;
        // Thrown on in both cases: run pauses and calls again, and joinGroup then creates the
        // group anew if joined_ was cleared.
        throw;
    }
    const redis::Reply* entry = firstEntry(read);
    return entry ? verify(*entry) : Outcome::none;
}

Outcome Verifier::verify(const redis::Reply& entry) {
    const std::string id = entry.elements.empty() ? "" : entry.elements[0].text;
    const std::optional<Claim> claim = claimOf(entry);
    Outcome outcome = Outcome::none;
    // An unreadable entry still reaches the XACK below. Left pending, it would be this worker's
    // first pick on every later call.
    if (!claim) {
        scores::logLine("verifier: dropped unreadable queue entry " + id);
    } else {
        const Replayed replayed = replayer_(claim->replay);
        // Both numbers must agree exactly: a claim of 120 points and 14 items whose replay comes
        // to 120 and 13 is refused.
        const bool matches = replayed.kind == Replayed::Kind::played && replayed.points == claim->points && replayed.items == claim->items;
        const scores::Verdict verdict = matches                                       ? scores::Verdict::ranked
                                        : replayed.kind == Replayed::Kind::otherBuild ? scores::Verdict::unplayed
                                                                                      : scores::Verdict::refused;
        const bool decided = scores::applyVerdict(pool_, *claim, verdict, now_());
        outcome = !decided                               ? Outcome::decidedBefore
                  : verdict == scores::Verdict::ranked   ? Outcome::ranked
                  : verdict == scores::Verdict::unplayed ? Outcome::unplayed
                                                         : Outcome::refused;
        // Logged only by the worker whose verdict counted, so an entry handled twice is not
        // reported twice. The unplayed verdict is logged here too.
        if (decided && !matches) {
            const std::string why = replayed.kind == Replayed::Kind::played ? "its replay plays to " + std::to_string(replayed.points) +
                                                                                  " points and " + std::to_string(replayed.items) + " items"
                                                                            : replayed.problem;
            scores::logLine("verifier: refused " + claim->submission + " of player " + claim->player + " (" +
                            std::to_string(claim->points) + " points, " + std::to_string(claim->items) + " items): " + why);
        }
    }
    // This must come after applyVerdict: acknowledged earlier, a score would be lost if the worker
    // died in between. XACK clears the pending mark, XDEL takes the entry out of the stream.
    pool_.pipeline({{"XACK", scores::verifyStream, scores::verifyGroup, id}, {"XDEL", scores::verifyStream, id}});
    return outcome;
}

void Verifier::run(const std::atomic<bool>& stop) {
    bool down = false;
    while (!stop) {
        try {
            verifyNext();
            if (down) scores::logLine("verifier: Redis is reachable again");
            down = false;
        } catch (const redis::Unavailable& e) {
            // The down flag keeps an outage to one line at its start and one at its end, however
            // many attempts fail.
            if (!down) scores::logLine(std::string("verifier: Redis is unavailable: ") + e.what());
            down = true;
            // Without this pause the loop would spin while Redis refuses connections at once.
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    }
}

}  // namespace verifier
