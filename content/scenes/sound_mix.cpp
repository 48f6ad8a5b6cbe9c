/*
 * Turns a fixed table of clips, volumes and loop flags into a single scene node that holds one
 * audio source per entry and the music controller.
 */
#include "content/scenes/sound_mix.h"

#include "content/scenes/node_names.h"
#include "engine/audio/audio_source_component.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "game/services/musicController.h"

namespace content {
namespace {
// As a linear gain 0.7 is about -3.1 dB, so a -3 dBFS peak plays at about 0.496 of full scale and
// two at once add up to 0.99.
constexpr float kEffectVolume = 0.7f;  // the clips are mastered at -3 dBFS
constexpr float kMusicVolume = 0.7f;   // mastered at -12 dBFS

struct Source {
    const char* clip;
    float volume;
    bool loop;
};
// Order matters: the controller takes its sources in this order.
constexpr Source kSources[] = {
    {"tap_drop", kEffectVolume, false},           {"item_impact", kEffectVolume, false},    {"item_fall", kEffectVolume * 0.8f, false},
    {"new_high_score", kEffectVolume, false},     {"game_over", kEffectVolume, false},      {"button_press", kEffectVolume * 0.8f, false},
    {"tip_coin", kEffectVolume, false},           {"background_music", kMusicVolume, true}, {"item_purchase", kEffectVolume, false},
    {"button_undo", kEffectVolume * 0.8f, false},
};
}  // namespace

engine::SceneNode& buildMusicNode(engine::Scene& scene) {
    engine::SceneNode& node = scene.createNode(names::kMusic);
    for (const Source& s : kSources) node.addComponent<engine::AudioSourceComponent>(s.clip, s.volume, s.loop);
    // Added after the loop, so that the sources are already on the node, in table order, when the
    // controller joins them.
    node.addComponent<musicController>();
    return node;
}

}  // namespace content
