// The base of everything a canvas draws: a colour, whether it catches the pointer, and the
// quads it paints (in its node's units, the pivot at the origin).
#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine {

class Selectable;
class Sprite;
class UiPainter;

class Graphic : public Component {
public:
    const glm::vec4& colour() const { return colour_; }
    void setColour(const glm::vec4& colour) { colour_ = colour; }

    // Off: the pointer passes through this graphic to whatever lies under it.
    bool raycastTarget = true;

    // The state tint of the widget this graphic shows (hover, press...); white without one.
    glm::vec4 tint() const;
    glm::vec4 tintedColour() const { return colour_ * tint(); }

    virtual void draw(UiPainter& painter) const = 0;
    // The picture this graphic shows, if any (the renderer uploads it ahead while hidden).
    virtual const std::shared_ptr<Sprite>* shownSprite() const { return nullptr; }

private:
    friend class Selectable;
    glm::vec4 colour_{1.0f};
    Handle<Selectable> tinter_;
};

}  // namespace engine
