/*
 * Checks and logs an address, then hands it to the registered WebBrowser, or to the system's
 * browser when there is no such service or no active engine.
 */
#include "game/services/webBrowser.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/url.h"

void openWebAddress(const std::string& address) {
    if (!engine::isWebAddress(address)) {
        engine::debugLog("[url] refusing to open '" + address + "': not a plain http or https address");
        return;
    }
    engine::debugLog("[url] opening " + address);
    engine::Engine* e = engine::Engine::active();
    if (WebBrowser* browser = e ? e->service<WebBrowser>() : nullptr) browser->open(address);
    else engine::openUrl(address);
}
