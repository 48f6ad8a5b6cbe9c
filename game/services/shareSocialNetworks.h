// Sharing the round's score as a post on the microblogging service, through its compose
// address opened in the browser.
#pragma once

#include <string>

#include "engine/core/component.h"

class shareSocialNetworks : public engine::Component {
public:
    static inline engine::Handle<shareSocialNetworks> instance;

    static constexpr const char* Address = "https://twitter.com/intent/tweet";
    static constexpr const char* AddressPlayStore = "https://play.google.com/store/apps/details?id=com.stackorama.game";
    static constexpr const char* AddressAppStore = "https://apps.apple.com/app/stackorama/id0000000000";
    static constexpr const char* AddressItchio = "https://stackorama.itch.io/stackorama";

    void twitterShareScore();
    void openUrlGeneric(const std::string& theURL);

    const std::string& lastTweet() const { return tweet; }

protected:
    void onCreate() override;

private:
    std::string tweet;
    std::string linkToShare;
};
