#include "game/services/webBrowser.h"

#include "engine/core/engine.h"
#include "engine/platform/url.h"

void openWebAddress(const std::string& address) {
    engine::Engine* e = engine::Engine::active();
    if (WebBrowser* browser = e ? e->service<WebBrowser>() : nullptr) browser->open(address);
    else engine::openUrl(address);
}
