// Sharing the round's score as a post on the microblogging service, through its compose
// address opened in the browser. The post's link is the round itself, a link to the browser
// build that plays it (game/replay/replayLink.h), when the round kept its replay; else the
// store page. Without a compose address nothing opens.
#pragma once

#include <string>

#include "engine/core/component.h"

class shareSocialNetworks : public engine::Component {
public:
    static inline engine::Handle<shareSocialNetworks> instance;

    // Configured in the content's links file, read when created.
    std::string Address;           // the compose address, ".../intent/tweet"
    std::string AddressPlayStore;  // the store page carried by every post
    std::string AddressAppStore;
    std::string AddressItchio;
    std::string AddressBrowserGame;

    void twitterShareScore();
    void openUrlGeneric(const std::string& theURL);

    const std::string& lastTweet() const { return tweet; }

protected:
    void onCreate() override;

private:
    std::string tweet;
    std::string linkToShare;
};
