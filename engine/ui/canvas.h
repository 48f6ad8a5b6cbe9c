// A canvas: the root of a UI tree, sized to the screen.
//
// Its node is kept at the screen's centre with a uniform scale of scaleFactor(), so the
// world positions of every node below it are screen pixels (origin bottom-left) and its own
// layout rectangle is the screen in UI units. Keep canvases at the root of a scene (or under
// nodes that do not move), or world positions stop being pixels. A screen-space overlay draws on top of
// everything; a camera-space canvas is drawn on a plane planeDistance units in front of the
// camera, where one UI pixel covers one screen pixel, and the 3D scene may hide it. Under
// the pointer the two behave alike, since both cover the screen pixel for pixel.
//
// Needs a LayoutRect on its node (one is added when created if missing). A CanvasScaler on
// the same node scales it with the screen size; without one a UI unit is a pixel.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class LayoutRect;

enum class CanvasMode { ScreenOverlay, CameraSpace };

class Canvas : public Component {
public:
    ~Canvas() override;

    CanvasMode mode = CanvasMode::ScreenOverlay;
    // Camera space only: distance of the UI plane from the camera, in world units.
    float planeDistance = 100.0f;
    // Overlays with a higher order are drawn later, on top, and take the pointer first.
    int sortOrder = 0;

    // Sizes the canvas for a screen of this many pixels (UiSystem does it every frame).
    void setScreenSize(Vec2 pixels);
    // Screen pixels per UI unit.
    float scaleFactor() const { return scaleFactor_; }
    LayoutRect& rect() const;

    // Enabled canvases of that engine in drawing order: camera-space canvases from the
    // farthest plane to the nearest, then overlays by sortOrder (ties in enabling order).
    // The first form refills `into`, so a caller that keeps it allocates nothing per frame.
    static void canvasesOf(const Engine& engine, std::vector<Canvas*>& into);
    static std::vector<Canvas*> canvasesOf(const Engine& engine);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    float scaleFactor_ = 1.0f;
};

// Scales a canvas with the screen: the reference resolution is the screen size the UI was
// designed for; match blends between following the width (0) and the height (1), averaging
// in log space so that a screen twice as wide and half as tall keeps the scale at match 0.5.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{800.0f, 600.0f};
    float match = 0.0f;

    float scaleFactorFor(Vec2 screenPixels) const;
};

}  // namespace engine
