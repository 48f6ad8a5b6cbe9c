/*
 * Checks that using an empty Handle goes through the engine's assert handler with a place and a
 * message, and that a filled one, or a mere test for emptiness, does not. The fixture swaps in a
 * handler that records and throws, so a test can look at the report and carry on. The death test
 * stands outside that fixture and so meets the default handler, which ends the process.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/node.h"
#include "tests/support/engine_fixture.h"

using engine::Handle;
using engine::SceneNode;

namespace {

struct Report {
    std::string file;
    int line = 0;
    std::string message;
};

// Global because the handler is a free function with no parameter for a test's own state; SetUp
// sets the count back to zero.
Report g_report;
int g_reports = 0;

// Records the report and leaves the misused call by throwing, so it never reaches the null.
void recordAndThrow(const char* file, int line, const char* message) {
    g_report = {file, line, message};
    ++g_reports;
    throw g_report;
}

class Handles : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        g_reports = 0;
        previous_ = engine::setAssertHandler(recordAndThrow);
    }
    void TearDown() override {
        // Restored before the base teardown, so that taking down the engine no longer runs with a
        // handler that throws.
        engine::setAssertHandler(previous_);
        EngineFixture::TearDown();
    }

private:
    engine::AssertHandler previous_ = nullptr;
};

TEST_F(Handles, DereferencingAnEmptyHandleIsReportedWithWhereAndWhy) {
    struct Case {
        const char* name;
        // A function and not a ready handle, so each target is made, and destroyed, only when its
        // own turn in the loop comes.
        std::function<Handle<SceneNode>()> make;
    };
    const Case cases[] = {
        {"never set", [] { return Handle<SceneNode>(); }},
        {"reset",
         [this] {
             Handle<SceneNode> h = &engine.activeScene()->createNode("reset");
             h.reset();
             return h;
         }},
        {"target destroyed",
         [this] {
             Handle<SceneNode> h = &engine.activeScene()->createNode("doomed");
             // Destruction takes effect at the end of a frame; without the step below, the handle
             // would still hold its node.
             engine.destroy(*h);
             stepFrames(1);
             return h;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Handle<SceneNode> h = c.make();
        // Making, resetting or copying an empty handle must not count as a use of it.
        ASSERT_EQ(g_reports, 0);
        EXPECT_THROW(h->name(), Report);
        EXPECT_EQ(g_reports, 1);
        // The reported place is the check inside the engine's header, not the line here that
        // misused the handle.
        EXPECT_NE(g_report.file.find("engine/core/object.h"), std::string::npos) << g_report.file;
        EXPECT_GT(g_report.line, 0);
        EXPECT_EQ(g_report.message, "an empty Handle dereferenced: its target was destroyed or never set");
        EXPECT_THROW((*h).name(), Report);
        EXPECT_EQ(g_reports, 2);
        // Back to zero for the next case, which asserts that it starts without reports.
        g_reports = 0;
    }
}

TEST_F(Handles, AHandleThatHoldsItsTargetReportsNothing) {
    const Handle<SceneNode> h = &engine.activeScene()->createNode("kept");
    EXPECT_EQ(h->name(), "kept");
    EXPECT_EQ(&*h, h.get());
    // Testing a handle is how a holder learns it is empty: never a report.
    EXPECT_FALSE(Handle<SceneNode>());
    EXPECT_EQ(Handle<SceneNode>().get(), nullptr);
    EXPECT_EQ(g_reports, 0);
}

TEST(HandlesDeathTest, TheDefaultHandlerAbortsWithFileLineAndMessage) {
    const Handle<SceneNode> empty;
    // The statement runs in a child process, so the abort does not end the test run; the pattern
    // is matched against what the child writes to its error stream.
    EXPECT_DEATH(static_cast<void>(empty->name()),
                 "engine/core/object\\.h:[0-9]+: an empty Handle dereferenced: its target was destroyed or never set");
}

}  // namespace
