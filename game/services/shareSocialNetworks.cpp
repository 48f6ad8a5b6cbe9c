/*
 * Builds the score post and hands it, like other addresses the buttons open, to openWebAddress.
 * onCreate copies the configured addresses into the component's fields, so a share reads no file.
 * twitterShareScore then picks the link, words the post around it and opens the compose address
 * with the post in its query.
 */
#include "game/services/shareSocialNetworks.h"

#include "engine/platform/url.h"
#include "game/gameplay/Gameplay.h"
#include "game/replay/replayLink.h"
#include "game/replay/roundRecorder.h"
#include "game/services/musicController.h"
#include "game/services/webBrowser.h"
#include "game/services/webLinks.h"
#include "game/ui/ExtensionMethods.h"

void shareSocialNetworks::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    const WebLinks links = WebLinks::load();
    Address = links.shareCompose;
    AddressPlayStore = links.playStore;
    AddressAppStore = links.appStore;
    AddressItchio = links.itchio;
    AddressBrowserGame = links.browserGame;
}

void shareSocialNetworks::twitterShareScore() {
    if (musicController* music = musicController::instance.get()) music->btnPressSE();
    const roundRecorder* recorder = roundRecorder::instance.get();
    // The replay link needs a browser build to play it, a recorder and a round that it kept. The
    // recorder is tested before lastRound() is called on it, and the dereference on the next line
    // relies on this result.
    const bool withRound = !AddressBrowserGame.empty() && recorder && recorder->lastRound();
    linkToShare = withRound ? AddressBrowserGame + std::string(kReplayLinkMark) + replayLinkText(encodeReplay(*recorder->lastRound()))
                            : AddressPlayStore;
    std::string points = std::to_string(Gameplay::_gamePoints());
    if (Gameplay::_highScoreBool())
        tweet = "Behold the New Pancake King with " + points + " pancakes over the plate, can you beat this score? " + linkToShare;
    else tweet = points + " pancakes over the plate, can you beat this Stackorama score? " + linkToShare;
    // The post is already worded here, so lastTweet() returns it even when nothing can be opened.
    if (Address.empty()) return;
    // The query keys are written with "&amp;" as the share page has always received them.
    const std::string tab = engine::escapeUrlQueryValue("\t");
    openWebAddress(Address + "?text=" + engine::escapeUrlQueryValue(tweet) + "&amp;url=" + tab + "&amp;related=" + tab +
                   "&amp;lang=" + engine::escapeUrlQueryValue("en"));
}

void shareSocialNetworks::openUrlGeneric(const std::string& theURL) {
    if (musicController* music = musicController::instance.get()) music->btnPressSE();
    openWebAddress(theURL);
}
