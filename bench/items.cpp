// One frame of play with 0, 50 and 150 items stacked: the round's logic, the swinging item and
// one physics step (target: at most 0.5 ms median with 150 items). The stack is built by well
// timed drops through the real round, so old items are frozen or immovable as in play. Frames
// last one physics step (0.02 s) so that every measured frame runs one. By the time frames are
// measured the stack rests and its bodies sleep; "awake" counts the items the solver still
// works on (the swinging one, at least).
#include <benchmark/benchmark.h>

#include "engine/physics/rigid_body.h"
#include "tests/game/items/item_round.h"

namespace {

void buildStack(items_test::ItemRoundRig& rig, int count) {
    for (int n = 1; n <= count; ++n) {
        const std::vector<playableItemBehaviour*> items = rig.items();
        const playableItemBehaviour* top = n == 1 ? nullptr : items[items.size() - 2];
        rig.dropOver(top ? top->node().position().x : 0.0f);
        rig.waitForCount(n);
    }
    rig.stepSeconds(4.0f);  // the last landings freeze
}

int awakeItems(items_test::ItemRoundRig& rig) {
    int awake = 0;
    for (playableItemBehaviour* item : rig.items()) {
        const auto* body = item->node().getComponent<engine::RigidBody>();
        if (body && body->hasBody() && !rig.physics().world().isSleeping(body->bodyId())) ++awake;
    }
    return awake;
}

void BM_PlayFrame(benchmark::State& state) {
    items_test::ItemRoundRig rig(7);
    const int count = static_cast<int>(state.range(0));
    buildStack(rig, count);
    if (count == 0) rig.drop();  // the round starts: the first item falls and lands
    rig.stepSeconds(1.0f);
    if (Gameplay::m_itemsOverThePlateCount < count) state.SkipWithError("the stack fell");
    for (auto _ : state) {
        // The waiting item keeps swinging instead of dropping by itself.
        if (playableItemBehaviour* item = items_test::ItemRoundRig::current()) item->_dropByTime = false;
        rig.engine().runFrame(engine::GameTime::kFixedDeltaTime);
    }
    state.counters["items"] = static_cast<double>(rig.items().size());
    state.counters["awake"] = static_cast<double>(awakeItems(rig));
}

BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(50)->Arg(150)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
