#include "engine/core/task.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/core/component.h"
#include "engine/core/game_time.h"

namespace engine {
namespace {

// Coroutine frames and task states are kept for reuse on the thread that ended them: play
// starts tweens and waits every few frames, and they would otherwise each cost a trip to the
// heap. Blocks come in steps of kBlockStep bytes; anything larger goes to the heap as usual.
constexpr std::size_t kBlockStep = 64;
constexpr std::size_t kBlockSizes = 16;  // up to 1 KiB

// A float's rounding (0.3f is a little over 0.3) never adds a tick to a wait.
constexpr double kTickSlack = 1e-3;

struct FreeBlock {
    FreeBlock* next;
};

// Plain pointers with nothing to destroy, so a task ended while the thread winds down still
// finds its list; what is on the lists then goes back with the process.
thread_local FreeBlock* tFreeBlocks[kBlockSizes] = {};

std::size_t blockSizeIndex(std::size_t size) { return (std::max<std::size_t>(size, 1) - 1) / kBlockStep; }

void* takeBlock(std::size_t size) {
    const std::size_t index = blockSizeIndex(size);
    if (index >= kBlockSizes) return ::operator new(size);
    FreeBlock*& free = tFreeBlocks[index];
    if (!free) return ::operator new((index + 1) * kBlockStep);
    return std::exchange(free, free->next);
}

void giveBlock(void* block, std::size_t size) noexcept {
    const std::size_t index = blockSizeIndex(size);
    if (index >= kBlockSizes) {
        ::operator delete(block);
        return;
    }
    tFreeBlocks[index] = ::new (block) FreeBlock{tFreeBlocks[index]};
}

template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(takeBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { giveBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace

void* Task::promise_type::operator new(std::size_t size) { return takeBlock(size); }
void Task::promise_type::operator delete(void* frame, std::size_t size) noexcept { giveBlock(frame, size); }

struct TaskState {
    std::coroutine_handle<Task::promise_type> coroutine;
    Handle<Component> owner;
    bool owned = false;
    std::uint32_t ownerEpoch = 0;
    bool executing = false;
    bool ended = false;
    TaskWait wait = TaskWait::NextFrame;
    std::uint64_t wakeTick = 0;
    std::uint64_t suspendedTick = 0;

    bool ownerGone() const {
        if (!owned) return false;
        Component* c = owner.get();
        return !c || c->activationEpoch_ != ownerEpoch || !c->node().activeInHierarchy();
    }
    void end() {
        ended = true;
        if (!executing && coroutine) {
            coroutine.destroy();
            coroutine = {};
        }
    }
};

bool TaskHandle::running() const {
    auto s = state_.lock();
    return s && !s->ended;
}

void TaskHandle::stop() {
    if (auto s = state_.lock()) s->end();
}

TaskScheduler::~TaskScheduler() {
    for (auto& s : tasks_) s->end();
}

TaskHandle TaskScheduler::start(Component* owner, Task task, const GameTime& time) {
    auto s = std::allocate_shared<TaskState>(RecyclingAllocator<TaskState>());
    s->coroutine = std::exchange(task.handle_, {});
    if (owner) {
        s->owner = Handle<Component>(owner);
        s->owned = true;
        s->ownerEpoch = owner->activationEpoch_;
    }
    tasks_.push_back(s);
    TaskHandle handle(s);
    resume(s, time);
    return handle;
}

void TaskScheduler::resume(const std::shared_ptr<TaskState>& s, const GameTime& time) {
    if (s->ended) return;
    if (s->ownerGone()) {
        s->end();
        return;
    }
    s->executing = true;
    s->coroutine.resume();
    s->executing = false;
    auto& promise = s->coroutine.promise();
    if (s->coroutine.done() || s->ended) {
        std::exception_ptr failure = promise.exception;
        s->end();
        if (failure) std::rethrow_exception(failure);
        return;
    }
    s->wait = promise.wait;
    // A wait is a whole number of ticks from now, whenever it starts: 0.3 s is 30 ticks at any
    // time (as seconds added to the clock it would round to 30 or 31).
    const double ticks = std::ceil(static_cast<double>(promise.seconds) * GameTime::kTicksPerSecond - kTickSlack);
    s->wakeTick = time.tick() + static_cast<std::uint64_t>(std::max(0.0, ticks));
    s->suspendedTick = time.tick();
}

void TaskScheduler::resumeWhere(const GameTime& time, bool endOfFrame) {
    // Tasks started while this runs already took their first step; they wait for later.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TaskState> s = tasks_[i];
        if (s->ended) continue;
        bool due = false;
        if (endOfFrame) {
            due = s->wait == TaskWait::EndOfFrame;
        } else if (s->suspendedTick < time.tick()) {
            due = s->wait == TaskWait::NextFrame || (s->wait == TaskWait::Seconds && time.tick() >= s->wakeTick);
        }
        if (due) resume(s, time);
    }
    compact();
}

void TaskScheduler::resumeFrameTasks(const GameTime& time) { resumeWhere(time, false); }
void TaskScheduler::resumeEndOfFrameTasks(const GameTime& time) { resumeWhere(time, true); }

void TaskScheduler::compact() {
    for (auto& s : tasks_)
        if (!s->ended && s->ownerGone()) s->end();
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const auto& s) { return s->ended; }), tasks_.end());
}

std::size_t TaskScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& s) { return !s->ended; }));
}

}  // namespace engine
