/*
 * Copies an image into a new buffer with its rows in reverse order, each row's bytes unchanged.
 */
#include "engine/render/pixel_rows.h"

#include <algorithm>

namespace engine {

std::vector<std::uint8_t> flippedRows(std::span<const std::uint8_t> pixels, int rowBytes) {
    std::vector<std::uint8_t> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(rowBytes);
    const std::size_t rows = pixels.size() / row;
    for (std::size_t y = 0; y < rows; ++y) {
        // Of three rows, row 0 lands at 2 and row 1 stays.
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>((rows - 1 - y) * row));
    }
    return flipped;
}

}  // namespace engine
