// A component that records every lifecycle callback it receives, in order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

// The journal is borrowed, not owned: the vector must live as long as callbacks can arrive,
// onDestroy included. Several probes may share one, since each entry starts with the probe's name,
// as in "plate:create".
struct Probe : engine::Component {
    explicit Probe(std::vector<std::string>* journal, std::string name = "probe") : journal_(journal), name_(std::move(name)) {}
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override {
        // Counts each call but notes only the first, so the journal's length does not depend on
        // how many frames ran.
        if (updates++ == 0) note("update");
    }
    void onFixedUpdate() override {
        if (fixedUpdates++ == 0) note("fixed");
    }
    void onLateUpdate() override {
        if (lateUpdates++ == 0) note("late");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) { journal_->push_back(name_ + ":" + what); }
    std::vector<std::string>* journal_;
    std::string name_;
};
