#include "engine/platform/url_open.h"

#include <emscripten.h>

namespace engine {
namespace {

// A new tab that cannot reach back into the game's page. With "noopener" the browser answers
// nothing, not even whether a pop-up blocker stopped it, so the call counts as made.
// JavaScript, which clang-format would rewrite as C++:
// clang-format off
EM_JS(void, openInNewTab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// clang-format on

}  // namespace

bool openWebAddress(const std::string& url) {
    openInNewTab(url.c_str());
    return true;
}

}  // namespace engine
