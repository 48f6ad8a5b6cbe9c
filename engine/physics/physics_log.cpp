#include "engine/physics/physics_log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

void writeToStderr(std::string line) { std::fprintf(stderr, "%s\n", line.c_str()); }

PhysicsLogSink& currentSink() {
    static PhysicsLogSink sink = writeToStderr;
    return sink;
}

}  // namespace

void setPhysicsLogSink(PhysicsLogSink sink) { currentSink() = sink ? std::move(sink) : writeToStderr; }

void logPhysics(const std::string& message) { currentSink()("PHYSICS: " + message); }

}  // namespace engine
