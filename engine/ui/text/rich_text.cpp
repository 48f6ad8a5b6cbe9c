/*
 * Turns markup into visible text plus style runs in one left-to-right scan. The scan cuts the
 * input into literal pieces and candidate tags; a builder keeps a stack of open tags, gives each
 * literal piece the style that stack adds up to, and reports whether it accepted a tag, so that a
 * refused one goes back into the text. Colour and size arguments must parse before their tag may
 * open. The output and the stack belong to the parser and are reused, so a new parse overwrites
 * the previous result.
 */
#include "engine/ui/text/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/core/number_text.h"

namespace engine {
namespace {

// The colour is 0xRRGGBB with no alpha; the lookup shifts it up by one byte and adds an opaque
// alpha.
struct NamedColour {
    std::string_view name;
    std::uint32_t rgb;
};

// The usual web colour names, so whatever a designer types from habit works.
constexpr std::array kNamedColours{
    NamedColour{"aqua", 0x00FFFF},    NamedColour{"black", 0x000000},     NamedColour{"blue", 0x0000FF},
    NamedColour{"brown", 0xA52A2A},   NamedColour{"cyan", 0x00FFFF},      NamedColour{"darkblue", 0x00008B},
    NamedColour{"fuchsia", 0xFF00FF}, NamedColour{"gray", 0x808080},      NamedColour{"green", 0x008000},
    NamedColour{"grey", 0x808080},    NamedColour{"lightblue", 0xADD8E6}, NamedColour{"lime", 0x00FF00},
    NamedColour{"magenta", 0xFF00FF}, NamedColour{"maroon", 0x800000},    NamedColour{"navy", 0x000080},
    NamedColour{"olive", 0x808000},   NamedColour{"orange", 0xFFA500},    NamedColour{"purple", 0x800080},
    NamedColour{"red", 0xFF0000},     NamedColour{"silver", 0xC0C0C0},    NamedColour{"teal", 0x008080},
    NamedColour{"white", 0xFFFFFF},   NamedColour{"yellow", 0xFFFF00},
};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has. The unsigned char casts matter because tolower is undefined for negative values,
    // which UTF-8 bytes can be in a signed char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Strips "name=" from the tag, case-insensitively; nullopt when the tag is not that one.
std::optional<std::string_view> argumentOf(std::string_view tag, std::string_view name) {
    // The size test keeps the index of the next test in range. For "color=red" and "color", 9 > 5
    // and tag[5] is '=', so the result is "red". "color=" gives an empty argument, which the value
    // parsers refuse.
    if (tag.size() <= name.size() || tag[name.size()] != '=') return std::nullopt;
    if (!equalsIgnoringCase(tag.substr(0, name.size()), name)) return std::nullopt;
    return tag.substr(name.size() + 1);
}

// Shifts of 24, 16, 8 and 0 pick red, green, blue and alpha; 0xFF becomes exactly 1.
float channel(std::uint32_t rgba, int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; }

glm::vec4 unpack(std::uint32_t rgba) { return {channel(rgba, 24), channel(rgba, 16), channel(rgba, 8), channel(rgba, 0)}; }

std::optional<glm::vec4> parseHexColour(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // from_chars stops at the first character that is not a hex digit and its result is not
    // examined below, so without this test "12zz56" would pass as 0x12.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // Six digits gain an opaque alpha: "ff8000" reads as 0xFF8000 and becomes 0xFF8000FF. Eight
    // digits already end in their alpha.
    return unpack(digits.size() == 6 ? (value << 8) | 0xFFu : value);
}

std::optional<float> parseTagSize(std::string_view value) {
    const std::size_t point = value.find('.');
    const std::string_view whole = value.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : value.substr(point + 1);
    const auto isDigits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    };
    // A sign, an exponent or a missing whole part ends here, so "-5", "1e3" and ".5" are refused
    // before any number is parsed.
    if (whole.empty() || !isDigits(whole) || whole.size() > 6) return std::nullopt;
    // A point must be followed by digits: "12.5" passes, "12." and "1.2.3" do not.
    if (point != std::string_view::npos && (fraction.empty() || !isDigits(fraction))) return std::nullopt;

    const float size = parseFloat(value).value_or(0.0f);
    // A failed parse arrives as 0 and is refused with the real zeros. Writing the range test
    // negated refuses NaN as well.
    if (!(size > 0.0f && size <= kMaxTagFontSize)) return std::nullopt;
    return size;
}

using TagKind = RichTextParser::TagKind;
using OpenTag = RichTextParser::OpenTag;

// Builds the output while tags open and close; a style change only starts a new run once
// text follows, so no run is empty. Both buffers are the caller's, emptied here.
class RunBuilder {
public:
    RunBuilder(RichText& out, std::vector<OpenTag>& stack) : out_(out), stack_(stack) {
        out_.text.clear();
        out_.runs.clear();
        stack_.clear();
    }

    void append(std::string_view piece) {
        if (piece.empty()) return;
        TextRun style = currentStyle();
        // Comparing with the last run also merges text around a tag pair that enclosed nothing, or
        // around a tag that repeats the style in force, so neighbouring runs differ in style.
        if (out_.runs.empty() || !out_.runs.back().sameStyle(style)) {
            style.begin = style.end = out_.text.size();
            out_.runs.push_back(style);
        }
        out_.text += piece;
        out_.runs.back().end = out_.text.size();
    }

    // Applies a recognised tag; false when the tag is not one this markup understands here.
    bool apply(std::string_view tag) {
        if (!tag.empty() && tag.front() == '/') return close(tag.substr(1));
        if (equalsIgnoringCase(tag, "b")) return open({TagKind::Bold});
        if (auto colour = argumentOf(tag, "color")) {
            auto value = parseTextColour(*colour);
            // An argument that does not parse leaves the stack untouched and returns false, which
            // makes the caller keep the tag as text.
            return value && open({TagKind::Colour, *value});
        }
        if (auto size = argumentOf(tag, "size")) {
            auto value = parseTagSize(*size);
            return value && open({TagKind::Size, {}, *value});
        }
        return false;
    }

private:
    bool open(OpenTag tag) {
        stack_.push_back(tag);
        return true;
    }

    bool close(std::string_view name) {
        // Just the top of the stack is compared. With bold opened and then a colour, a closing
        // bold tag is refused and both stay open until the colour is closed.
        if (stack_.empty() || !equalsIgnoringCase(name, nameOf(stack_.back().kind))) return false;
        stack_.pop_back();
        return true;
    }

    static std::string_view nameOf(TagKind kind) {
        switch (kind) {
        case TagKind::Colour:
            return "color";
        case TagKind::Bold:
            return "b";
        case TagKind::Size:
            return "size";
        }
        return {};
    }

    TextRun currentStyle() const {
        TextRun style;
        // The walk goes from the outermost tag to the innermost, so the inner value wins: size 20
        // around size 30 gives 30, and 20 again once the inner tag is popped. Bold has no off tag,
        // so nesting it changes nothing.
        for (const OpenTag& tag : stack_) {
            if (tag.kind == TagKind::Colour) style.colour = tag.colour;
            if (tag.kind == TagKind::Bold) style.bold = true;
            if (tag.kind == TagKind::Size) style.size = tag.size;
        }
        return style;
    }

    RichText& out_;
    std::vector<OpenTag>& stack_;
};

}  // namespace

std::optional<glm::vec4> parseTextColour(std::string_view value) {
    if (!value.empty() && value.front() == '#') return parseHexColour(value.substr(1));
    for (const NamedColour& named : kNamedColours) {
        if (equalsIgnoringCase(value, named.name)) return unpack((named.rgb << 8) | 0xFFu);
    }
    return std::nullopt;
}

const RichText& RichTextParser::parse(std::string_view markup) {
    RunBuilder builder(out_, openTags_);
    // Everything from literalStart up to the cursor is text not yet appended; the cursor alone may
    // move ahead while the scan looks for a tag.
    std::size_t literalStart = 0;
    std::size_t cursor = 0;
    while ((cursor = markup.find('<', cursor)) != std::string_view::npos) {
        const std::size_t close = markup.find_first_of("<>", cursor + 1);
        // literalStart stays put here, so the skipped bracket remains in the pending text and is
        // appended with the next piece.
        if (close == std::string_view::npos || markup[close] == '<') {
            // No tag can start here; a later '<' may still open one.
            cursor = close == std::string_view::npos ? markup.size() : close;
            continue;
        }
        const std::string_view tag = markup.substr(cursor + 1, close - cursor - 1);
        const std::string_view before = markup.substr(literalStart, cursor - literalStart);
        // The text before the tag takes the style in force before it.
        builder.append(before);
        if (builder.apply(tag)) {
            literalStart = close + 1;
        } else {
            // The refused tag becomes the start of the next literal piece, brackets included. The
            // style has not changed, so it joins the run of the text before it.
            literalStart = cursor;
        }
        cursor = close + 1;
    }
    // Flushes what follows the last tag, or the whole markup when it has none; tags still open
    // shape its style.
    builder.append(markup.substr(literalStart));
    return out_;
}

const RichText& RichTextParser::plain(std::string_view text) {
    out_.text.assign(text);
    out_.runs.clear();
    // Empty text gets no run at all, which keeps the rule that no run is empty.
    if (!text.empty()) out_.runs.push_back({0, text.size()});
    return out_;
}

// The result is copied out of the temporary parser before that parser is destroyed at the end of
// the statement.
RichText parseRichText(std::string_view markup) { return RichTextParser().parse(markup); }

RichText plainText(std::string_view text) { return RichTextParser().plain(text); }

}  // namespace engine
