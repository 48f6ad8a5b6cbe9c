/*
 * Creates a node, adds its rectangle and returns the component the caller goes on to set up, from
 * which node() leads back to the node.
 */
#include "engine/ui/ui_build.h"

namespace engine {

Canvas& createCanvas(Scene& scene, std::string name, CanvasMode mode) {
    SceneNode& node = scene.createNode(std::move(name));
    node.addComponent<LayoutRect>();
    Canvas& canvas = node.addComponent<Canvas>();
    canvas.mode = mode;
    return canvas;
}

LayoutRect& createUiNode(SceneNode& parent, std::string name, const RectPlacement& placement) {
    SceneNode& node = parent.createChild(std::move(name));
    LayoutRect& rect = node.addComponent<LayoutRect>();
    // Runs for a default placement too.
    rect.place(placement);
    return rect;
}

}  // namespace engine
