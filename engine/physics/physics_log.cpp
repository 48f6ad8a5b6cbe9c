/*
 * Keeps a single log, built on first use and shared by the sink setter and the writer, so either
 * may be called first.
 */
#include "engine/physics/physics_log.h"

#include <utility>

#include "engine/core/module_log.h"

namespace engine {
namespace {

ModuleLog& physicsLog() {
    static ModuleLog log("PHYSICS");
    return log;
}

}  // namespace

void setPhysicsLogSink(PhysicsLogSink sink) { physicsLog().setSink(std::move(sink)); }

void logPhysics(const std::string& message) { physicsLog().write(message); }

}  // namespace engine
