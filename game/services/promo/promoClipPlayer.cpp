/*
 * Takes turns through the clip list and hands the request's callback to the clip it builds. Until
 * begin() takes the callback over, show() answers Failed itself on each early return.
 */
#include "game/services/promo/promoClipPlayer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/ui/ExtensionMethods.h"

void promoClipPlayer::onCreate() { ExtensionMethods::makeSingleton(this, instance, node()); }

void promoClipPlayer::show(const std::string&, ShowOptions options) {
    if (playing_ || m_clips.empty()) {
        engine::debugLog(playing_ ? "[promo] a clip is already playing" : "[promo] no clips to show");
        options.resultCallback(ShowResult::Failed);
        return;
    }
    // The counter moves on even when the clip proves unusable, so the next request tries the
    // following one: with 3 clips, four requests take 0, 1, 2, 0.
    const engine::Template& recipe = m_clips[next_++ % m_clips.size()];
    engine::SceneNode& root = engine().instantiate(recipe);
    promoClip* clip = root.getComponent<promoClip>();
    if (!clip || !clip->m_ready) {
        engine::debugLog("[promo] the clip \"" + recipe.name + "\" is missing some of its content");
        engine().destroy(root);
        options.resultCallback(ShowResult::Failed);
        return;
    }
    engine::debugLog("[promo] playing " + recipe.name);
    playing_ = clip;
    clip->begin(options.rewardText, std::move(options.resultCallback));
}
