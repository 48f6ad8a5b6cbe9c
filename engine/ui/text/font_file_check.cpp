/*
 * Checks a font from the outside in: file header, table directory, the fixed fields of single
 * tables, then glyph locations and the character map. The order matters, because the directory
 * loop proves that each table lies inside the file and later steps then compare only against table
 * lengths. head and maxp supply the loca format and glyph count that the loca check needs. The
 * first problem found ends the check, and its text travels back up as the result; an empty string
 * means to go on.
 */
#include "engine/ui/text/font_file_check.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
namespace {

// Holds 32-bit file values in 64 bits, so sums of offsets and lengths can't wrap.
struct Table {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

class FontBytes {
public:
    explicit FontBytes(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    // Big-endian reads; callers check ranges first, out-of-range reads give 0 as a backstop.
    std::uint32_t u16(std::uint64_t at) const { return fits(at, 2) ? (std::uint32_t{bytes_[at]} << 8) | bytes_[at + 1] : 0; }
    std::uint32_t u32(std::uint64_t at) const { return (u16(at) << 16) | u16(at + 2); }
    // Subtracts rather than adding at + length, which could wrap; the first test keeps the
    // subtraction from going below zero.
    bool fits(std::uint64_t at, std::uint64_t length) const { return at <= bytes_.size() && length <= bytes_.size() - at; }

private:
    std::span<const unsigned char> bytes_;
};

// stb_truetype's choice of cmap subtable: the last Unicode one of the directory.
std::optional<std::uint64_t> unicodeSubtable(const FontBytes& font, const Table& cmap) {
    const std::uint32_t count = font.u16(cmap.offset + 2);
    std::optional<std::uint64_t> chosen;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t record = cmap.offset + 4 + 8 * std::uint64_t{i};
        const std::uint32_t platform = font.u16(record);
        const std::uint32_t encoding = font.u16(record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            // No early exit: a later match replaces an earlier one. The offset counts from the
            // start of the cmap table, so the caller adds that.
            chosen = font.u32(record + 4);
        }
    }
    return chosen;
}

// Format 4 holds a 14-byte header, the segment ends, 2 bytes of padding, then starts, deltas and
// range offsets. Each of these four arrays takes segCountX2 bytes, hence 16 + 4 * segCountX2
// below.
std::string checkSegmentMap(const FontBytes& font, std::uint64_t at, std::uint64_t length) {
    const std::uint32_t segCountX2 = font.u16(at + 6);
    const std::uint32_t searchRange = font.u16(at + 8);
    const std::uint32_t entrySelector = font.u16(at + 10);
    const std::uint32_t rangeShift = font.u16(at + 12);
    // Also rejects a length shorter than the header, before the fields read above are put to use.
    if (segCountX2 == 0 || segCountX2 % 2 != 0 || 16 + 4 * std::uint64_t{segCountX2} > length) {
        return "cmap segment count does not fit its table";
    }
    // The lookup is a binary search driven by these three fields, so they must agree with
    // the segment count or the search strays outside the arrays.
    const std::uint32_t segCount = segCountX2 / 2;
    // Finds the largest power of two not above segCount. For 39 segments that is 32 with log2 5,
    // so searchRange must be 64, entrySelector 5 and rangeShift 78 - 64 = 14.
    std::uint32_t power = 1;
    std::uint32_t log2 = 0;
    while (power * 2 <= segCount) {
        power *= 2;
        ++log2;
    }
    if (searchRange != 2 * power || entrySelector != log2 || rangeShift != segCountX2 - searchRange) {
        return "cmap search fields disagree with the segment count";
    }
    const std::uint64_t ends = at + 14;
    const std::uint64_t starts = ends + segCountX2 + 2;
    // Steps over the starts and the deltas, which need no check of their own.
    const std::uint64_t rangeOffsets = starts + 2 * std::uint64_t{segCountX2};
    for (std::uint32_t i = 0; i < segCount; ++i) {
        const std::uint32_t end = font.u16(ends + 2 * i);
        const std::uint32_t start = font.u16(starts + 2 * i);
        const std::uint32_t rangeOffset = font.u16(rangeOffsets + 2 * i);
        // With range offset 0 the glyph comes from the delta alone, without reading the glyph
        // array.
        if (start > end || rangeOffset == 0) continue;
        // A range offset counts from its own slot. With offset 6 and characters 65 to 67, the last
        // entry begins 6 + 2 * 2 = 10 bytes after the slot, and its 2 bytes must still fit.
        const std::uint64_t last = rangeOffsets + 2 * i + rangeOffset + 2 * std::uint64_t{end - start};
        if (last + 2 > at + length) return "cmap glyph array lies outside its table";
    }
    return {};
}

std::string checkCmap(const FontBytes& font, const Table& cmap) {
    // The length test comes first, so the record count is read from inside the table.
    if (cmap.length < 4 || 4 + 8 * std::uint64_t{font.u16(cmap.offset + 2)} > cmap.length) {
        return "cmap directory does not fit its table";
    }
    const std::optional<std::uint64_t> relative = unicodeSubtable(font, cmap);
    if (!relative) return "no Unicode character map";
    const std::uint64_t at = cmap.offset + *relative;
    // Bytes from the subtable to the end of cmap; 0 when it starts beyond the end, where
    // subtracting would wrap.
    const std::uint64_t room = *relative < cmap.length ? cmap.length - *relative : 0;
    // 8 bytes cover the format and either form of the length field.
    if (room < 8) return "Unicode character map lies outside its table";

    const std::uint32_t format = font.u16(at);
    // Formats from 8 up keep a 32-bit length at byte 4, older ones a 16-bit length at byte 2.
    const std::uint64_t length = format >= 8 ? font.u32(at + 4) : font.u16(at + 2);
    if (length > room) return "Unicode character map lies outside its table";
    switch (format) {
    case 0:
        // A 6-byte header and one glyph byte for each of 256 characters.
        return length >= 262 ? "" : "cmap format 0 too short";
    case 4:
        return checkSegmentMap(font, at, length);
    case 6:
        return 10 + 2 * std::uint64_t{font.u16(at + 8)} <= length ? "" : "cmap format 6 too short";
    case 12:
    case 13:
        return 16 + 12 * std::uint64_t{font.u32(at + 12)} <= length ? "" : "cmap groups too short";
    default:
        return "unsupported cmap format " + std::to_string(format);
    }
}

// Glyph i occupies glyf from entry i to entry i + 1, so loca needs one entry more than there are
// glyphs. Two equal entries mean an empty glyph, which is allowed.
std::string checkGlyphLocations(const FontBytes& font, const Table& loca, const Table& glyf, std::uint32_t glyphCount,
                                std::uint32_t locaFormat) {
    const std::uint64_t entrySize = locaFormat == 0 ? 2 : 4;
    if ((std::uint64_t{glyphCount} + 1) * entrySize > loca.length) return "loca shorter than the glyph count";
    std::uint64_t previous = 0;
    for (std::uint32_t i = 0; i <= glyphCount; ++i) {
        const std::uint64_t at = loca.offset + i * entrySize;
        // The short format stores half the offset: 50 stands for byte 100.
        const std::uint64_t location = locaFormat == 0 ? 2 * std::uint64_t{font.u16(at)} : font.u32(at);
        if (location < previous || location > glyf.length) return "glyph locations outside glyf";
        // A glyph with data has at least its 10-byte header.
        if (i > 0 && location != previous && location - previous < 10) return "glyph shorter than its header";
        previous = location;
    }
    return {};
}

}  // namespace

std::string findFontFileProblem(std::span<const unsigned char> bytes) {
    const FontBytes font(bytes);
    if (!font.fits(0, 12)) return "file too short for a font";
    const std::uint32_t version = font.u32(0);
    if (version == 0x4F54544F) return "CFF outlines are not supported";                // 'OTTO'
    if (version != 0x00010000 && version != 0x74727565) return "not a TrueType font";  // 'true'

    const std::uint32_t tableCount = font.u16(4);
    // Each 16-byte record holds the tag at 0, the offset at 8 and the length at 12. With the whole
    // directory known to fit, the loop can point straight into the bytes for the tag.
    if (tableCount == 0 || !font.fits(12, 16 * std::uint64_t{tableCount})) return "table directory cut short";
    std::optional<Table> cmap, head, hhea, hmtx, loca, glyf, maxp;
    for (std::uint32_t i = 0; i < tableCount; ++i) {
        const std::uint64_t record = 12 + 16 * std::uint64_t{i};
        const Table table{font.u32(record + 8), font.u32(record + 12)};
        if (!font.fits(table.offset, table.length)) return "a table lies past the end of the file";
        const std::string_view tag(reinterpret_cast<const char*>(bytes.data() + record), 4);
        // stb_truetype takes the first table of each tag, so the first one is the one checked.
        auto keepFirst = [&](std::optional<Table>& slot) {
            if (!slot) slot = table;
        };
        if (tag == "cmap") keepFirst(cmap);
        if (tag == "head") keepFirst(head);
        if (tag == "hhea") keepFirst(hhea);
        if (tag == "hmtx") keepFirst(hmtx);
        if (tag == "loca") keepFirst(loca);
        if (tag == "glyf") keepFirst(glyf);
        if (tag == "maxp") keepFirst(maxp);
    }
    if (!cmap || !head || !hhea || !hmtx || !loca || !glyf || !maxp) return "a required table is missing";

    // Covers the reads at 18 and 50 below.
    if (head->length < 54) return "head table too short";
    const std::uint32_t unitsPerEm = font.u16(head->offset + 18);
    const std::uint32_t locaFormat = font.u16(head->offset + 50);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return "units per em out of range";
    if (locaFormat > 1) return "unknown loca format";

    if (maxp->length < 6) return "maxp table too short";
    const std::uint32_t glyphCount = font.u16(maxp->offset + 4);
    if (glyphCount == 0) return "font has no glyphs";

    if (hhea->length < 36) return "hhea table too short";
    const std::uint32_t longMetrics = font.u16(hhea->offset + 34);
    // The upper limit also keeps glyphCount - longMetrics below from wrapping.
    if (longMetrics == 0 || longMetrics > glyphCount) return "horizontal metrics count out of range";
    // The first longMetrics glyphs store advance and bearing in 4 bytes, the rest a bearing in 2.
    // 100 glyphs with 98 long ones need 392 + 4 = 396 bytes.
    if (4 * std::uint64_t{longMetrics} + 2 * std::uint64_t{glyphCount - longMetrics} > hmtx->length) {
        return "hmtx table too short";
    }

    std::string problem = checkGlyphLocations(font, *loca, *glyf, glyphCount, locaFormat);
    if (problem.empty()) problem = checkCmap(font, *cmap);
    return problem;
}

}  // namespace engine
