#include "content/scenes/loading_panel.h"

#include <memory>
#include <string>

#include "content/scenes/responsive_values.h"
#include "engine/assets/asset_library.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rounded_rect_sprite.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_image.h"
#include "game/flow/homeLoading.h"
#include "game/responsive/ResponsiveCanvasScaler.h"

namespace content {
namespace {

constexpr glm::vec4 kCream{0.99f, 0.91f, 0.78f, 1.0f};
constexpr glm::vec4 kApricot{0.97f, 0.72f, 0.47f, 1.0f};
constexpr glm::vec4 kCocoa{0.42f, 0.23f, 0.13f, 1.0f};
constexpr glm::vec4 kTrack{0.87f, 0.73f, 0.58f, 1.0f};
constexpr glm::vec4 kFill{0.89f, 0.45f, 0.22f, 1.0f};
// Above every canvas of the game scene, which builds below it while the panel is up.
constexpr int kPanelSortOrder = 1000;

// Shows the panel's load progress on its bar; the loading itself is homeLoading's. Late, so
// the bar shows the progress of the same frame.
class LoadingBar : public engine::Component {
public:
    engine::Handle<homeLoading> loading;
    engine::Handle<engine::Slider> bar;

protected:
    void onLateUpdate() override {
        if (loading && bar) bar->setValue(loading->loadingProgress / 100.0f);
    }
};

std::shared_ptr<engine::Sprite> pictureOf(engine::Engine& engine, const char* name) {
    auto* assets = engine.service<engine::AssetLibrary>();
    std::shared_ptr<const engine::Image> image = assets ? assets->image(name) : nullptr;
    if (!image) return nullptr;
    return engine::Sprite::fromPixels(image->width, image->height, image->pixels);
}

// Decoration only: the pointer passes through, so the bar cannot be dragged.
void addPanel(engine::LayoutRect& rect, const std::shared_ptr<engine::Sprite>& rounded, glm::vec4 colour) {
    auto& image = rect.node().addComponent<engine::UiImage>();
    image.sprite = rounded;
    image.type = engine::ImageType::Sliced;
    image.setColour(colour);
    image.raycastTarget = false;
}

engine::Slider& buildBar(engine::SceneNode& parent, const std::shared_ptr<engine::Sprite>& rounded) {
    engine::LayoutRect& track = engine::createUiNode(parent, "Bar", {.position = {0.0f, -520.0f}, .size = {640.0f, 44.0f}});
    addPanel(track, rounded, kTrack);
    engine::LayoutRect& fill = engine::createUiNode(track.node(), "Fill", {.size = {0.0f, -12.0f}});
    addPanel(fill, rounded, kFill);
    auto& bar = track.node().addComponent<engine::Slider>();
    bar.setFillRect(&fill);
    return bar;
}

engine::TextLabel& addText(engine::SceneNode& parent, const char* name, std::string text, engine::Vec2 position, float size,
                           glm::vec4 colour) {
    engine::LayoutRect& rect = engine::createUiNode(parent, name, {.position = position, .size = {1000.0f, size * 1.5f}});
    auto& label = rect.node().addComponent<engine::TextLabel>();
    label.setText(std::move(text));
    label.fontSize = size;
    label.horizontalAlignment = engine::HorizontalAlignment::Center;
    label.verticalAlignment = engine::VerticalAlignment::Middle;
    label.setColour(colour);
    label.raycastTarget = false;
    return label;
}

// Ends the run with status 1 once the message has been up long enough to read.
class QuitAfter : public engine::Component {
public:
    float seconds = 0.0f;

protected:
    void onUpdate() override {
        seconds -= engine().time().deltaTime();
        if (seconds <= 0.0f) engine().requestQuit(1);
    }
};

engine::SceneNode& splash(engine::Scene& scene) {
    engine::Canvas& canvas = engine::createCanvas(scene, kLoadingPanelName);
    canvas.sortOrder = kPanelSortOrder;
    auto& scaler = canvas.node().addComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080.0f, 1920.0f};
    scaler.match = 0.5f;
    // A landscape screen follows its height, the tallest phones their width: the column of
    // disc, title and bar fits whole, as the round's screens do.
    screens::responsive<ResponsiveCanvasScaler>(canvas.node(), {{screens::kLandscape, {.changeMatch = true, .match = 1.0f}},
                                                                {screens::kTallPhone, {.changeMatch = true, .match = 0.0f}}});
    engine::SceneNode& panel = canvas.node();
    engine::LayoutRect& background =
        engine::createUiNode(panel, "Background", {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {0.0f, 0.0f}});
    background.node().addComponent<engine::UiImage>().setColour(kCream);
    return panel;
}

}  // namespace

void buildAlreadyRunningPanel(engine::Scene& scene) {
    engine::SceneNode& panel = splash(scene);
    addText(panel, "Title", "Stackorama", {0.0f, 120.0f}, 120.0f, kCocoa);
    addText(panel, "Caption", "The game is already running with this data folder", {0.0f, -80.0f}, 52.0f, kCocoa);
    panel.addComponent<QuitAfter>().seconds = kAlreadyRunningSeconds;
}

void buildLoadingPanel(engine::Scene& scene) {
    engine::SceneNode& panel = splash(scene);
    auto& loading = panel.addComponent<homeLoading>();
    loading._gameStartScreen = true;

    const auto rounded = engine::makeRoundedRectSprite({.radius = 22});
    // A small disc stretched: its edge softens into a glow, and it costs little to draw up.
    engine::LayoutRect& glow = engine::createUiNode(panel, "Glow", {.position = {0.0f, 260.0f}, .size = {760.0f, 760.0f}});
    auto& disc = glow.node().addComponent<engine::UiImage>();
    disc.sprite = engine::makeRoundedRectSprite({.radius = 48});
    disc.setColour(kApricot);
    disc.raycastTarget = false;
    if (auto picture = pictureOf(scene.engine(), "thumbnails/pancake_golden")) {
        engine::LayoutRect& pancake = engine::createUiNode(panel, "Pancake", {.position = {0.0f, 280.0f}, .size = {560.0f, 560.0f}});
        pancake.node().addComponent<engine::UiImage>().sprite = picture;
    }
    addText(panel, "Title", "Stackorama", {0.0f, -200.0f}, 120.0f, kCocoa);
    addText(panel, "Caption", "Warming up the kitchen...", {0.0f, -420.0f}, 52.0f, kCocoa);

    auto& bar = panel.addComponent<LoadingBar>();
    bar.loading = &loading;
    bar.bar = &buildBar(panel, rounded);
}

}  // namespace content
