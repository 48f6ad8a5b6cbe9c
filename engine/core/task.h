// Frame tasks: resumable routines written as C++20 coroutines and owned by a component.
//
//   TaskHandle h = startTask(fadeOut());     // the first step runs inside startTask
//   Task fadeOut() { ...; co_await nextFrame(); ...; co_await waitSeconds(0.5f); ... }
//
// A task ends when its body returns, when it is stopped through its handle, or when its
// owner's node is deactivated or the owner destroyed; an ended task never runs again, so a
// stopped tween never reaches its end callback. Tasks resume after the tick's updates (the
// next tick, seconds of game time) or at the tick's end (end of frame). A "frame" of the
// game's logic is a tick of game time (engine.h), whatever the display's rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class GameTime;

enum class TaskWait { NextFrame, Seconds, EndOfFrame };

class [[nodiscard]] Task {
public:
    struct promise_type {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
        // Frames are recycled: once as many tasks have run at once as now, starting one takes
        // nothing from the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        TaskWait wait = TaskWait::NextFrame;
        float seconds = 0.0f;
        std::exception_ptr exception;
    };

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

private:
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
    friend class TaskScheduler;
};

struct TaskAwaiter {
    TaskWait kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

inline TaskAwaiter nextFrame() { return {TaskWait::NextFrame, 0.0f}; }
inline TaskAwaiter waitSeconds(float seconds) { return {TaskWait::Seconds, seconds}; }
inline TaskAwaiter endOfFrame() { return {TaskWait::EndOfFrame, 0.0f}; }

struct TaskState;

// Non-owning; empty once the task has ended for any reason.
class TaskHandle {
public:
    TaskHandle() = default;
    bool running() const;
    void stop();
    explicit operator bool() const { return running(); }

private:
    explicit TaskHandle(std::weak_ptr<TaskState> s) : state_(std::move(s)) {}
    std::weak_ptr<TaskState> state_;
    friend class TaskScheduler;
};

class TaskScheduler {
public:
    TaskScheduler() = default;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    // Runs the first step now. A task owned by nobody (owner null) lives until it ends.
    TaskHandle start(Component* owner, Task task, const GameTime& time);
    void resumeFrameTasks(const GameTime& time);
    void resumeEndOfFrameTasks(const GameTime& time);
    std::size_t runningCount() const;

private:
    void resume(const std::shared_ptr<TaskState>& s, const GameTime& time);
    void resumeWhere(const GameTime& time, bool endOfFrame);
    void compact();

    std::vector<std::shared_ptr<TaskState>> tasks_;
};

}  // namespace engine
