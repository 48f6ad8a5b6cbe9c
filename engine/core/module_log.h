// A module's report lines ("AUDIO: ...", "PHYSICS: ..."): to stderr until the game installs a
// sink of its own, which an empty sink takes away again. Main thread only, like the modules.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace engine {

using ModuleLogSink = std::function<void(std::string)>;

class ModuleLog {
public:
    explicit ModuleLog(const char* tag) : prefix_(std::string(tag) + ": ") {}

    void setSink(ModuleLogSink sink) { sink_ = std::move(sink); }
    void write(const std::string& message) const {
        std::string line = prefix_ + message;
        if (sink_) sink_(std::move(line));
        else std::fprintf(stderr, "%s\n", line.c_str());
    }

private:
    std::string prefix_;
    ModuleLogSink sink_;
};

}  // namespace engine
