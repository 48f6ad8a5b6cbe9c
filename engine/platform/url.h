// Web addresses: opening one in the user's browser and escaping query values.
#pragma once

#include <string>
#include <string_view>

#include "engine/net/web_address.h"  // isWebAddress: what openUrl opens

namespace engine {

// Opens an http:// or https:// address in the system's browser (xdg-open; in the browser
// build a new tab through window.open) without waiting for it. The address reaches the
// browser as one argument, never through a shell. Other schemes,
// and addresses holding control characters, are refused. Returns false (and logs) when the
// address is refused or the opener cannot be started.
bool openUrl(const std::string& url);

// Escapes a query value the way HTML forms do: UTF-8 bytes, letters, digits and "*-._" kept,
// space as '+', every other byte as %XX (upper-case hex).
std::string escapeUrlQueryValue(std::string_view value);

}  // namespace engine
