// Decimal numbers as text, the same in every build: the browser's C++ library has no
// floating-point std::from_chars/std::to_chars, so options, rich-text tags and model files all
// read and write floats through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole of `text` as a finite float, or nothing. Accepts what std::from_chars does in its
// general format: an optional '-', digits with an optional '.', an optional exponent
// ("1", "-0.5", ".25", "3.", "2e-3"). Rejects a leading '+', spaces, hex, "inf"/"nan", anything
// left over, and values beyond float's range. The game never changes the C locale, so the
// decimal point is always '.'.
std::optional<float> parseFloat(std::string_view text);

// The shortest text that parseFloat reads back as exactly `value` (finite values; -0 is "-0").
std::string formatFloat(float value);

}  // namespace engine
