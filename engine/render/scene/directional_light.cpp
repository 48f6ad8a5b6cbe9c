/*
 * Packs the node's forward direction and the light's own values into a Lighting each time it is
 * asked, so turning the node shows in the next call. The enabled list decides which light main()
 * returns.
 */
#include "engine/render/scene/directional_light.h"

#include "engine/render/scene/enabled_list.h"

namespace engine {

DirectionalLight::~DirectionalLight() { EnabledList<DirectionalLight>::remove(this); }

Lighting DirectionalLight::lighting() const {
    return {.direction = node().forward(), .colour = colour, .intensity = intensity, .ambient = ambient};
}

DirectionalLight* DirectionalLight::main(const Engine& engine) { return EnabledList<DirectionalLight>::firstOf(engine); }

void DirectionalLight::onEnable() { EnabledList<DirectionalLight>::add(this); }

void DirectionalLight::onDisable() { EnabledList<DirectionalLight>::remove(this); }

}  // namespace engine
