#include "engine/serial/dotnet_date_time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// 2024-01-02 03:04:05, as .NET counts it.
constexpr std::int64_t kSomeTicks = 638397614450000000;

struct BinaryCase {
    DotNetDateTime date;
    std::uint64_t binary;
};

TEST(DotNetDateTime, MatchesTheBinaryFormOfDotNet) {
    // The Utc value is what Mono's BinaryFormatter wrote for that date.
    const BinaryCase cases[]{
        {{0, DateTimeKind::Unspecified}, 0},
        {{kSomeTicks, DateTimeKind::Unspecified}, 0x08dc0b3f7abfc080},
        {{kSomeTicks, DateTimeKind::Utc}, 0x48dc0b3f7abfc080},
        {{kSomeTicks, DateTimeKind::Local}, 0x88dc0b3f7abfc080},
        {{DotNetDateTime::kMaxTicks, DateTimeKind::Utc}, 0x6bca2875f4373fff},
    };
    for (const BinaryCase& c : cases) {
        EXPECT_EQ(c.date.toBinary(), c.binary) << c.date.ticks;
        EXPECT_EQ(DotNetDateTime::fromBinary(c.binary), c.date) << c.date.ticks;
    }
}

TEST(DotNetDateTime, ReadsTheAmbiguousLocalMarkerAsLocal) {
    EXPECT_EQ(DotNetDateTime::fromBinary(0xc8dc0b3f7abfc080), (DotNetDateTime{kSomeTicks, DateTimeKind::Local}));
}

TEST(DotNetDateTime, RejectsTicksPastTheLastDateAndClampsWhenWriting) {
    EXPECT_FALSE(DotNetDateTime::fromBinary(static_cast<std::uint64_t>(DotNetDateTime::kMaxTicks) + 1));
    EXPECT_EQ((DotNetDateTime{-5, DateTimeKind::Utc}).toBinary(), std::uint64_t{1} << 62);
    EXPECT_EQ((DotNetDateTime{DotNetDateTime::kMaxTicks + 1, DateTimeKind::Unspecified}).toBinary(),
              static_cast<std::uint64_t>(DotNetDateTime::kMaxTicks));
}

}  // namespace
}  // namespace engine
