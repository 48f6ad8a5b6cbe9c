// The stackorama-verifier program on real replays: the bot plays rounds in the game, their
// replays go to the scores service with true and forged claims, and the verifier process plays
// them again. A true score ranks, a forged one is refused and counted, and a verifier killed
// mid-entry leaves it to another, which ranks it once.
#include "server/scores/verification.h"
#include "tests/server/scores_fixture.h"
#include "tests/support/child_process.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace scores_testing {
namespace {

namespace fs = std::filesystem;

// One round as the game reported it. The replay holds the raw bytes of the exported file, which
// send() encodes as base64.
struct Round {
    long long points = 0, items = 0;
    std::string replay;
};

// The rounds are played once for the whole suite and only read by the tests, since running the
// game is the slow part. Each test registers its own players and starts its own verifiers, with
// logs under folder_.
class VerifierProgramTest : public ScoresTest {
protected:
    // Two rounds of the bot, kept with their replays, with what the game says each came to.
    static void SetUpTestSuite() {
        played_ = new testing_support::TempFolder();
        const fs::path data = played_->path() / "data", log = played_->path() / "bot.log";
        // Only standard output reaches bot.log, because it is read back below as one JSON value
        // per line. The quotes keep a path with spaces in one shell word.
        const std::string bot = std::string("'") + STACKORAMA_EXE + "' --headless --offline --bot 2 --seed 3 --data-dir '" + data.string() +
                                "' > '" + log.string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(bot.c_str()), 0);
        std::ifstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            // With exceptions off, a line that is not JSON parses to a discarded value, which
            // is_object() rejects, so other output is skipped instead of ending the setup.
            const json round = json::parse(line, nullptr, false);
            if (!round.is_object() || !round.contains("round")) continue;
            // Rounds are exported by number, counted from 1. With rounds_ empty the first match
            // exports round 1 to round1.replay, and the push_back below makes the next one round
            // 2.
            const fs::path file = played_->path() / ("round" + std::to_string(rounds_.size() + 1) + ".replay");
            const std::string exported = std::string("'") + STACKORAMA_EXE + "' replay export --round " +
                                         std::to_string(rounds_.size() + 1) + " '" + file.string() + "' --data-dir '" + data.string() +
                                         "' >/dev/null 2>&1";
            ASSERT_EQ(std::system(exported.c_str()), 0);
            std::ifstream in(file, std::ios::binary);
            rounds_.push_back({round["points"], round["items"], std::string(std::istreambuf_iterator<char>(in), {})});
        }
        // The tests index rounds_[0] and rounds_[1] without checking.
        ASSERT_EQ(rounds_.size(), 2u);
    }
    static void TearDownTestSuite() {
        delete played_;
        played_ = nullptr;
    }

    // Only the points can be forged: the items and the replay are always the round's own.
    httplib::Result send(const Player& p, const std::string& id, const Round& round, long long claimedPoints) {
        json body = submission(p, id, claimedPoints, round.items);
        body["replay"] = base64(round.replay);
        return post("/v1/scores", body.dump(), p.token);
    }
    // The name is both the consumer's name and the log's, so two verifiers in one test keep
    // separate logs.
    bool startVerifier(testing_support::ChildProcess& process, const std::string& name, const std::string& claimAfter = "60") {
        return process.start({STACKORAMA_VERIFIER_PROGRAM, "--redis", "127.0.0.1:" + std::to_string(redis_.port()), "--consumer", name,
                              "--claim-after", claimAfter},
                             (folder_.path() / (name + ".log")).string());
    }
    // Waits up to 60 s for `done`.
    template <typename Done>
    static bool waitFor(Done done) {
        // 600 tries 100 ms apart; the time `done` itself takes comes on top.
        for (int i = 0; i < 600; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    json standing(const Player& p) { return parse(get("/v1/boards/all-time/players/" + p.id + "?around=0")); }
    // Reads the count straight from the player's hash in Redis. A nil reply means nothing was
    // counted yet, and is taken as 0.
    long long refusals(const Player& p) {
        redis::Connection redis({"127.0.0.1", redis_.port()});
        const redis::Reply count = redis.command({"HGET", scores::playerKey(p.id), "refused"});
        return count.isNil() ? 0 : std::stoll(count.text);
    }
    std::string verifierLog(const std::string& name) {
        std::ifstream in(folder_.path() / (name + ".log"));
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static inline testing_support::TempFolder* played_ = nullptr;
    static inline std::vector<Round> rounds_;
};

TEST_F(VerifierProgramTest, ATrueScoreRanksAndAForgedOneIsRefusedAndCounted) {
    const Player ann = registerPlayer("Ann"), bo = registerPlayer("Bo");
    ASSERT_EQ(parse(send(ann, "ann-true-round", rounds_[0], rounds_[0].points))["pending"], true);
    // Bo's replay plays to fewer points than he claims.
    ASSERT_EQ(parse(send(bo, "bo-forged-round", rounds_[1], rounds_[1].points + 40))["pending"], true);

    testing_support::ChildProcess verifier;
    ASSERT_TRUE(startVerifier(verifier, "verifier-1"));
    // Waits for both verdicts at once, so the checks below hold whichever entry is played first.
    EXPECT_TRUE(waitFor([&] { return standing(ann)["rank"] == 1 && refusals(bo) == 1; })) << verifierLog("verifier-1");
    EXPECT_EQ(standing(ann)["points"], rounds_[0].points);
    EXPECT_EQ(get("/v1/boards/all-time/players/" + bo.id)->status, 404) << "refused: neither ranked nor pending";
    EXPECT_NE(verifierLog("verifier-1").find("refused bo-forged-round"), std::string::npos) << verifierLog("verifier-1");
    EXPECT_EQ(refusals(ann), 0);
    // stop() gives -1 for a program that died of a signal or had to be killed after 10 s, so 0
    // means it ended by itself.
    EXPECT_EQ(verifier.stop(), 0) << "stops cleanly on SIGTERM";
}

TEST_F(VerifierProgramTest, AVerifierKilledMidEntryLeavesItToAnotherThatRanksItOnce) {
    const Player ann = registerPlayer("Ann");
    ASSERT_EQ(parse(send(ann, "ann-round", rounds_[0], rounds_[0].points))["pending"], true);

    // The first takes the entry and is killed while it plays the replay.
    testing_support::ChildProcess first;
    ASSERT_TRUE(startVerifier(first, "verifier-1"));
    redis::Connection redis({"127.0.0.1", redis_.port()});
    const auto pendingToFirst = [&] {
        try {
            // Each consumer comes as a flat list of names and values: element 1 is its name and
            // element 3 its number of entries delivered but not yet acknowledged.
            const redis::Reply consumers = redis.command({"XINFO", "CONSUMERS", scores::verifyStream, scores::verifyGroup});
            for (const redis::Reply& c : consumers.elements)
                if (c.elements.size() >= 4 && c.elements[1].text == "verifier-1" && c.elements[3].integer == 1) return true;
        } catch (const redis::Unavailable&) {
            // No group yet: the verifier has not joined.
        }
        return false;
    };
    ASSERT_TRUE(waitFor(pendingToFirst)) << verifierLog("verifier-1");
    // SIGKILL cannot be caught, so the entry stays unacknowledged under verifier-1. stop() also
    // waits for the process to end, so it cannot reach a verdict after this line.
    first.stop(SIGKILL);
    EXPECT_EQ(standing(ann)["pending"], rounds_[0].points) << "killed before its verdict";

    testing_support::ChildProcess second;
    // Under another name the entry is not its own and must be claimed from verifier-1, so
    // claim-after is 1 here, not the default 60.
    ASSERT_TRUE(startVerifier(second, "verifier-2", "1"));
    EXPECT_TRUE(waitFor([&] { return standing(ann)["rank"] == 1; })) << verifierLog("verifier-2");
    // A missing "pending" also reads as null here, so the field may be absent or null.
    EXPECT_EQ(standing(ann)["pending"], nullptr);
    // The first element of the XPENDING summary is the whole group's count, whichever consumer
    // holds the entries.
    EXPECT_EQ(redis.command({"XPENDING", scores::verifyStream, scores::verifyGroup}).elements.at(0).integer, 0);
    // Acknowledging an entry does not take it out of a stream, so its removal is checked
    // separately.
    EXPECT_EQ(redis.command({"XLEN", scores::verifyStream}).integer, 0) << "done with, and gone";
    second.stop();
}

}  // namespace
}  // namespace scores_testing
