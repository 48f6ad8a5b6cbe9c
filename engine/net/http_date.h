// The HTTP "date" header in its one current form, "Sun, 06 Nov 1994 08:49:37 GMT": the .NET
// pattern "ddd, dd MMM yyyy HH:mm:ss 'GMT'" under the invariant culture, exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HttpDate {
    std::optional<std::int64_t> unixSeconds;  // universal time; empty when refused
    std::string refusal;                      // why the text was refused, in words
};

// Refuses any other form (the older RFC 850 and asctime forms included), a day name that does
// not match the date, a date or time that does not exist, and trailing text. Day and month
// names match in any case, as the invariant culture's parser lets them.
HttpDate parseHttpDate(std::string_view text);

}  // namespace engine
