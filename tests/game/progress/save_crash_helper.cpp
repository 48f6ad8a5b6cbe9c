// Saves records to the file named by its argument, one after another, until it is killed.
// Record n has wallet n, high score 2n and n % 50 ownership entries all equal to n, so a
// reader can tell a whole record from a mix of two. Writes one byte to stdout once the first
// save is done, so the killer knows saves are under way.
#include <unistd.h>

#include <cstdio>

#include "game/progress/gameDataFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_crash_helper FILE\n");
        return 2;
    }
    for (std::int32_t n = 0;; ++n) {
        GameData data;
        data.setPlayerWallet(n);
        data.setPlayerHighScore_01(2 * n);
        data.setFoodOnStash(std::make_shared<std::vector<std::int32_t>>(static_cast<std::size_t>(n % 50), n));
        if (!saveGameDataFile(argv[1], data)) return 1;
        if (n == 0 && ::write(STDOUT_FILENO, "s", 1) != 1) return 1;
    }
}
