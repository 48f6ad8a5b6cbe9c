/*
 * Ties each output file name to the function that synthesises it and the peak level it should
 * have. Nothing is rendered here: the table holds function pointers, which the caller runs through
 * make.
 */
#include "content/tools/sounds/clips.h"

#include <array>

#include "content/tools/sounds/effects.h"
#include "content/tools/sounds/music.h"

namespace sounds {
namespace {

constexpr double kEffectPeak = -3.0;
constexpr double kMusicPeak = -12.0;

// Keep the order, which callers rely on; the array's size follows from its entries.
constexpr std::array kClips{
    SoundClip{"tap_drop.wav", tapDrop, kEffectPeak},           SoundClip{"item_impact.wav", itemImpact, kEffectPeak},
    SoundClip{"item_fall.wav", itemFall, kEffectPeak},         SoundClip{"new_high_score.wav", newHighScore, kEffectPeak},
    SoundClip{"game_over.wav", gameOver, kEffectPeak},         SoundClip{"button_press.wav", buttonPress, kEffectPeak},
    SoundClip{"tip_coin.wav", tipCoin, kEffectPeak},           SoundClip{"background_music.wav", backgroundMusic, kMusicPeak},
    SoundClip{"item_purchase.wav", itemPurchase, kEffectPeak}, SoundClip{"button_undo.wav", buttonUndo, kEffectPeak},
};

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const SoundClip> soundClips() { return kClips; }

}  // namespace sounds
