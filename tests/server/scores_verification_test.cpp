// Only a verified score ranks: a score that would raise a best waits, pending, until a verifier
// has played its replay again, and ranks only when the replay comes to the claim. Verifiers
// share one queue in Redis, take over a stopped one's entries and never apply a verdict twice.
#include "server/scores/verification.h"
#include "tests/server/scores_fixture.h"

#include <future>

namespace scores_testing {
namespace {

using verifier::Outcome;

class VerificationTest : public ScoresTest {
protected:
    // Sends a score whose replay plays to `played` points (and as many items) whatever it claims.
    httplib::Result claim(const Player& p, const std::string& id, long long points, long long played) {
        json body = submission(p, id, points);
        body["replay"] = base64(testReplay(played, played));
        return post("/v1/scores", body.dump(), p.token);
    }
    json standing(const Player& p, const std::string& board = "all-time") {
        return parse(get("/v1/boards/" + board + "/players/" + p.id + "?around=0"));
    }
    long long pendingInGroup() {
        redis::Connection redis({"127.0.0.1", redis_.port()});
        return redis.command({"XPENDING", scores::verifyStream, scores::verifyGroup}).elements.at(0).integer;
    }

    // Made once Redis runs, on its port.
    redis::Pool& pool() {
        if (!pool_) pool_ = std::make_unique<redis::Pool>(redis::Settings{.port = redis_.port()});
        return *pool_;
    }

private:
    std::unique_ptr<redis::Pool> pool_;
};

TEST_F(VerificationTest, AScoreIsPendingUntilVerifiedThenRanks) {
    const Player ann = registerPlayer("Ann");
    auto sent = claim(ann, "ann-round-1", 40, 40);
    ASSERT_EQ(sent->status, 200) << sent->body;
    EXPECT_EQ(parse(sent)["pending"], true);

    // Asked before the verdict: the score shows as pending, with no rank yet, and on no board.
    const json waiting = standing(ann);
    EXPECT_EQ(waiting["pending"], 40);
    EXPECT_EQ(waiting["rank"], nullptr);
    EXPECT_EQ(parse(get("/v1/boards/all-time/top"))["entries"], json::array());

    EXPECT_EQ(verifyQueued(), std::vector{Outcome::ranked});
    const json ranked = standing(ann);
    EXPECT_EQ(ranked["rank"], 1);
    EXPECT_EQ(ranked["points"], 40);
    EXPECT_EQ(ranked["pending"], nullptr);

    // A better one is pending above the rank the player has; a worse one needs no verdict.
    EXPECT_EQ(parse(claim(ann, "ann-round-2", 55, 55))["pending"], true);
    EXPECT_EQ(standing(ann)["pending"], 55);
    EXPECT_EQ(standing(ann)["rank"], 1);
    EXPECT_EQ(parse(claim(ann, "ann-round-3", 20, 20))["pending"], false);
    EXPECT_EQ(verifyQueued(), std::vector{Outcome::ranked});
    EXPECT_EQ(standing(ann)["points"], 55);
}

TEST_F(VerificationTest, AForgedScoreIsRefusedAndCountedAndThreeBarThePlayer) {
    const Player ann = registerPlayer("Ann"), bo = registerPlayer("Bo");
    ASSERT_EQ(submit(bo, "bo-round-1", 30)->status, 200);

    // Claims above what their replays play to, and a replay that is no replay at all.
    ASSERT_EQ(claim(ann, "ann-forged-1", 500, 120)->status, 200);
    ASSERT_EQ(claim(ann, "ann-forged-2", 45, 44)->status, 200);
    json damaged = submission(ann, "ann-forged-3", 90);
    damaged["replay"] = base64("STKR garbage");
    ASSERT_EQ(post("/v1/scores", damaged.dump(), ann.token)->status, 200);
    EXPECT_EQ(verifyQueued(), (std::vector{Outcome::refused, Outcome::refused, Outcome::refused}));

    EXPECT_EQ(get("/v1/boards/all-time/players/" + ann.id)->status, 404) << "none ranked, none pending";
    EXPECT_EQ(parse(get("/v1/boards/all-time/top"))["entries"].size(), 1u);
    EXPECT_EQ(scores::refusalsOf(pool(), ann.id), 3);
    EXPECT_EQ(scores::refusalsOf(pool(), bo.id), 0);

    // Barred: even a true score is refused at once, as invalid, and nothing is queued.
    auto barred = claim(ann, "ann-round-4", 20, 20);
    EXPECT_EQ(barred->status, 400);
    EXPECT_NE(parse(barred)["error"].get<std::string>().find("no longer taken"), std::string::npos) << barred->body;
    EXPECT_TRUE(verifyQueued().empty());
    // Bo is not touched by it.
    ASSERT_EQ(submit(bo, "bo-round-2", 60)->status, 200);
    EXPECT_EQ(standing(bo)["points"], 60);
}

TEST_F(VerificationTest, AVerifierKilledMidEntryIsTakenOverAndTheScoreRanksOnce) {
    const Player ann = registerPlayer("Ann");
    ASSERT_EQ(claim(ann, "ann-round-1", 40, 40)->status, 200);

    // The first worker dies while it plays the replay: the entry stays pending to it.
    struct Killed {};
    verifier::Verifier dying(pool(), {.consumer = "dying", .block = std::chrono::milliseconds(1)},
                             [](const std::string&) -> verifier::Replayed { throw Killed{}; });
    EXPECT_THROW(dying.verifyNext(), Killed);
    EXPECT_EQ(pendingInGroup(), 1);
    EXPECT_EQ(standing(ann)["pending"], 40);

    // Another takes it only once it has waited long enough for its worker to be thought dead.
    verifier::Verifier other(pool(),
                             {.consumer = "other", .claimAfter = std::chrono::milliseconds(200), .block = std::chrono::milliseconds(1)},
                             testReplayer, clock());
    EXPECT_EQ(other.verifyNext(), Outcome::none);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(other.verifyNext(), Outcome::ranked);
    EXPECT_EQ(other.verifyNext(), Outcome::none);
    EXPECT_EQ(pendingInGroup(), 0);
    EXPECT_EQ(standing(ann)["rank"], 1);
    EXPECT_EQ(standing(ann)["pending"], nullptr);
}

TEST_F(VerificationTest, TwoVerifiersOfOneScoreApplyItsVerdictOnce) {
    const Player ann = registerPlayer("Ann"), bo = registerPlayer("Bo");
    ASSERT_EQ(claim(ann, "ann-round-1", 40, 40)->status, 200);

    // A slow worker is thought dead and its entry taken over; it then finishes too.
    std::promise<void> released;
    std::shared_future<void> release = released.get_future().share();
    std::promise<void> playing;
    verifier::Verifier slow(
        pool(), {.consumer = "slow", .block = std::chrono::milliseconds(1)},
        [&](const std::string& replay) {
            playing.set_value();
            release.wait();
            return testReplayer(replay);
        },
        clock());
    std::future<Outcome> slowOutcome = std::async(std::launch::async, [&] { return slow.verifyNext(); });
    playing.get_future().wait();
    verifier::Verifier quick(pool(),
                             {.consumer = "quick", .claimAfter = std::chrono::milliseconds(100), .block = std::chrono::milliseconds(1)},
                             testReplayer, clock());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(quick.verifyNext(), Outcome::ranked);
    const auto ranked = storedData();
    released.set_value();
    EXPECT_EQ(slowOutcome.get(), Outcome::decidedBefore);
    EXPECT_EQ(storedData(), ranked) << "the second verdict changes nothing";

    // A resend while pending queues the score again: still one verdict, and a forgery's counted once.
    ASSERT_EQ(claim(bo, "bo-forged-1", 90, 10)->status, 200);
    ASSERT_EQ(claim(bo, "bo-forged-1", 90, 10)->status, 200);
    EXPECT_EQ(verifyQueued(), (std::vector{Outcome::refused, Outcome::decidedBefore}));
    EXPECT_EQ(scores::refusalsOf(pool(), bo.id), 1);
    EXPECT_EQ(get("/v1/boards/all-time/players/" + bo.id)->status, 404);
}

TEST_F(VerificationTest, EqualPointsRankByWhoReachedThemFirst) {
    // The later player has the larger id, which Redis alone would rank first among equals.
    Player first = registerPlayer("Early"), later = registerPlayer("Late");
    if (later.id < first.id) std::swap(first, later);
    ASSERT_EQ(claim(first, "first-round-1", 50, 50)->status, 200);
    now_ += 5;
    ASSERT_EQ(claim(later, "later-round-1", 50, 50)->status, 200);
    EXPECT_EQ(verifyQueued().size(), 2u);

    for (const char* board : {"all-time", "week", "day"}) {
        const json top = parse(get(std::string("/v1/boards/") + board + "/top"));
        ASSERT_EQ(top["entries"].size(), 2u) << board;
        EXPECT_EQ(top["entries"][0]["player"], first.id) << board;
        EXPECT_EQ(top["entries"][0]["points"], 50) << board;
        EXPECT_EQ(top["entries"][1]["player"], later.id) << board;
        EXPECT_EQ(top["entries"][1]["rank"], 2) << board;
    }
    // Reaching the same points again later keeps the earlier time: no verdict, no change.
    now_ += 5;
    EXPECT_EQ(parse(claim(first, "first-round-2", 50, 50))["pending"], false);
    EXPECT_EQ(standing(first)["rank"], 1);
}

}  // namespace
}  // namespace scores_testing
