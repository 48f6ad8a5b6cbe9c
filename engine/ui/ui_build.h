// Building UI trees in code. Every UI node carries a layout rectangle; these make the node
// and its rectangle in one call, placed as given.
//
//     Canvas& ui = createCanvas(scene, "UI");
//     ui.node().addComponent<CanvasScaler>().referenceResolution = {1080, 1920};
//     LayoutRect& play = createUiNode(ui.node(), "play", {.position = {0, -300}, .size = {600, 180}});
//     play.node().addComponent<UiImage>().sprite = roundedSprite;
//     play.node().addComponent<Button>().onClick.add(this, [this] { startRound(); });
#pragma once

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rect.h"

namespace engine {

// A root node with a canvas (and its rectangle).
Canvas& createCanvas(Scene& scene, std::string name, CanvasMode mode = CanvasMode::ScreenOverlay);
// A child node of parent with a layout rectangle.
LayoutRect& createUiNode(SceneNode& parent, std::string name, const RectPlacement& placement = {});

}  // namespace engine
