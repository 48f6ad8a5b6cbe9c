// Build step: stackorama_models <content folder>. Exits non-zero when anything failed.
#include <chrono>
#include <cstdio>

#include "content/tools/models/generator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <content folder>\n", argv[0]);
        // Wrong usage exits with 2, which tells it apart from a failed generation, which exits
        // with 1.
        return 2;
    }
    // A steady clock, so a change of the system time cannot distort the duration.
    const auto start = std::chrono::steady_clock::now();
    if (!content::generateContent(argv[1])) {
        return 1;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The type of count() varies by platform, and %lld needs exactly long long.
    std::printf("models: content written to %s in %lld ms\n", argv[1], static_cast<long long>(elapsed.count()));
    return 0;
}
