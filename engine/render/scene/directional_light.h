// The scene's sun: a directional light shining along its node's forward (+Z) axis, with the
// uniform ambient light of the whole scene. Colours are sRGB.
#pragma once

#include "engine/core/component.h"
#include "engine/render/lighting.h"

namespace engine {

class DirectionalLight : public Component {
public:
    ~DirectionalLight() override;

    glm::vec3 colour = Lighting{}.colour;
    float intensity = Lighting{}.intensity;
    glm::vec3 ambient = Lighting{}.ambient;

    Lighting lighting() const;

    // The light the scene is drawn with: the first enabled one of the engine, in enabling
    // order; null when none is (the renderer then uses Lighting's defaults).
    static DirectionalLight* main(const Engine& engine);

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
