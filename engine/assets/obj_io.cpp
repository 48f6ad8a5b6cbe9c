/*
 * Converts meshes to and from OBJ text, mirroring z and reversing the winding in both directions
 * so that a mesh written and read back faces the same way. Reading runs from readObj() through
 * decodeObj() to ObjParser, which takes one line at a time, gathers positions, uvs and normals in
 * lists and builds vertices and triangles as faces refer to them. The first bad line logs a
 * message and the result is an empty mesh, never a partial one. Writing builds the whole text in
 * encodeObj() before the file is touched.
 */
#include "engine/assets/obj_io.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/assets/asset_log.h"
#include "engine/assets/file_bytes.h"
#include "engine/core/number_text.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "OBJ";

// The file is right-handed, the engine its mirror image. Both measure v up from the picture's
// bottom row, as the renderer samples it.
glm::vec3 mirrorZ(glm::vec3 v) { return {v.x, v.y, 0.0f - v.z}; }

void appendNumber(std::string& out, float value) {
    out.push_back(' ');
    // Adding 0.0f turns negative zero into plain zero, so equal values give equal text.
    out += formatFloat(value + 0.0f);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Takes the next word off the front of `rest`. At the end of the line it returns an empty token,
// which is the stop signal for the loops over numbers and corners.
std::string_view nextToken(std::string_view& rest) {
    std::size_t begin = 0;
    while (begin < rest.size() && isBlank(rest[begin])) {
        ++begin;
    }
    std::size_t end = begin;
    while (end < rest.size() && !isBlank(rest[end])) {
        ++end;
    }
    const std::string_view token = rest.substr(begin, end - begin);
    rest.remove_prefix(end);
    return token;
}

// One corner of a face: 0-based indices into the file's lists, -1 when absent.
struct Corner {
    int position = -1;
    int uv = -1;
    int normal = -1;
};

// Good for one parse() only: the lists, line number and corner map build up as it goes, and the
// finished mesh is moved out.
class ObjParser {
public:
    explicit ObjParser(std::string_view source) : source_(source) {}

    MeshData parse(std::string_view text) {
        while (!text.empty()) {
            const std::size_t end = std::min(text.find('\n'), text.size());
            std::string_view line = text.substr(0, end);
            // Both clamps serve a last line without a newline: `end` is then the text's size, and
            // end + 1 would reach past it.
            text.remove_prefix(std::min(end + 1, text.size()));
            ++lineNumber_;
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            if (!parseLine(line)) {
                return {};
            }
        }
        // A file with vertices but no faces is a failure too, as an empty index list is how
        // callers recognise one.
        if (mesh_.indices.empty()) {
            fail("no faces");
            return {};
        }
        return std::move(mesh_);
    }

private:
    bool parseLine(std::string_view rest) {
        const std::string_view keyword = nextToken(rest);
        if (keyword == "v") {
            glm::vec3 p{};
            // Up to four further numbers, such as a weight or a vertex colour, may follow x, y and
            // z. The span writes through &p.x and relies on the vector's components lying next to
            // each other.
            return readNumbers(rest, {&p.x, 3}, 3, 7) && store(positions_, mirrorZ(p), "positions");
        }
        if (keyword == "vt") {
            glm::vec2 uv{};
            // A single number is accepted, in which case v stays 0.
            return readNumbers(rest, {&uv.x, 2}, 1, 3) && store(uvs_, glm::vec2(uv.x, uv.y), "uvs");
        }
        if (keyword == "vn") {
            glm::vec3 n{};
            return readNumbers(rest, {&n.x, 3}, 3, 3) && store(normals_, mirrorZ(n), "normals");
        }
        if (keyword == "f") {
            return parseFace(rest);
        }
        return true;  // comments, groups, materials and other statements carry nothing we use
    }

    // Reads between minCount and maxCount numbers; those beyond out.size() are checked and dropped.
    bool readNumbers(std::string_view rest, std::span<float> out, std::size_t minCount, std::size_t maxCount) {
        std::size_t count = 0;
        for (std::string_view token = nextToken(rest); !token.empty(); token = nextToken(rest)) {
            if (count == maxCount) {
                return fail("too many numbers");
            }
            if (token.front() == '+') {
                token.remove_prefix(1);
            }
            const std::optional<float> value = parseFloat(token);
            if (!value) {
                return fail("bad number '" + std::string(token) + "'");
            }
            if (count < out.size()) {
                out[count] = *value;
            }
            ++count;
        }
        return count >= minCount || fail("too few numbers");
    }

    template <typename T>
    bool store(std::vector<T>& list, const T& value, std::string_view what) {
        if (list.size() >= kMaxObjElements) {
            return fail("too many " + std::string(what));
        }
        list.push_back(value);
        return true;
    }

    // OBJ indices are 1-based; negative ones count back from the latest element.
    bool resolveIndex(std::string_view token, std::size_t count, int& index) {
        long long value = 0;
        const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
        if (result.ec != std::errc() || result.ptr != token.data() + token.size()) {
            return fail("bad index '" + std::string(token) + "'");
        }
        // With 8 elements read so far, "3" gives 2, "-1" gives 7 and "0" or "9" is refused.
        // `count` is the list's size at this line, so a face can refer only to elements that stand
        // above it in the file.
        const long long resolved = value < 0 ? static_cast<long long>(count) + value : value - 1;
        if (value == 0 || resolved < 0 || resolved >= static_cast<long long>(count)) {
            return fail("index " + std::string(token) + " out of range");
        }
        index = static_cast<int>(resolved);
        return true;
    }

    // Accepts "7", "7/2", "7//3" and "7/2/3". An empty uv between slashes leaves it absent, but
    // after a second slash a normal must follow. A third slash ends up in the normal's token and
    // fails there as a bad index.
    bool parseCorner(std::string_view token, Corner& corner) {
        const std::size_t slash1 = token.find('/');
        if (!resolveIndex(token.substr(0, slash1), positions_.size(), corner.position)) {
            return false;
        }
        if (slash1 == std::string_view::npos) {
            return true;
        }
        token.remove_prefix(slash1 + 1);
        const std::size_t slash2 = token.find('/');
        const std::string_view uvToken = token.substr(0, slash2);
        if (!uvToken.empty() && !resolveIndex(uvToken, uvs_.size(), corner.uv)) {
            return false;
        }
        if (slash2 == std::string_view::npos) {
            return true;
        }
        return resolveIndex(token.substr(slash2 + 1), normals_.size(), corner.normal);
    }

    bool parseFace(std::string_view rest) {
        std::array<Corner, kMaxObjFaceCorners> corners{};
        std::size_t count = 0;
        for (std::string_view token = nextToken(rest); !token.empty(); token = nextToken(rest)) {
            if (count == corners.size()) {
                return fail("face with too many corners");
            }
            if (!parseCorner(token, corners[count++])) {
                return false;
            }
        }
        if (count < 3) {
            return fail("face with fewer than three corners");
        }
        // A face of n corners becomes n - 2 triangles, so a quad counts as 2. Checking before any
        // are added keeps the total within the limit.
        if (mesh_.indices.size() / 3 + (count - 2) > kMaxObjTriangles) {
            return fail("too many triangles");
        }
        const std::span<const Corner> face(corners.data(), count);
        const glm::vec3 normal = faceNormal(face);
        std::array<std::uint32_t, kMaxObjFaceCorners> vertices{};
        for (std::size_t i = 0; i < count; ++i) {
            if (!vertexFor(face[i], normal, vertices[i])) {
                return false;
            }
        }
        // A fan in the file's counter-clockwise order, emitted clockwise for the engine.
        for (std::size_t i = 1; i + 1 < count; ++i) {
            // For a quad with corners 0, 1, 2, 3 this emits (0, 2, 1) and (0, 3, 2). All triangles
            // start from corner 0, which fills the outline correctly for convex faces.
            mesh_.indices.insert(mesh_.indices.end(), {vertices[0], vertices[i + 1], vertices[i]});
        }
        return true;
    }

    // Newell's normal of the polygon; the engine-space positions are clockwise from the front.
    glm::vec3 faceNormal(std::span<const Corner> face) const {
        // Summing over every edge lets the whole outline decide the normal, so three corners in a
        // row on one line do no harm. For (0,0,0), (1,0,0), (1,1,0) the sum is (0,0,1), and the
        // negated result (0,0,-1) points at the viewer, since +Z leads away.
        glm::vec3 sum{0.0f};
        for (std::size_t i = 0; i < face.size(); ++i) {
            const glm::vec3 a = positions_[static_cast<std::size_t>(face[i].position)];
            const glm::vec3 b = positions_[static_cast<std::size_t>(face[(i + 1) % face.size()].position)];
            sum += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        }
        const float length = glm::length(sum);
        // A face without area, or one so large that the length overflows, has no usable direction
        // and gets straight up instead of NaN.
        return length > 0.0f && std::isfinite(length) ? -sum / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }

    // Corners that name the same position, uv and normal share one vertex; corners without a
    // normal take their face's normal and are never shared.
    bool vertexFor(const Corner& corner, glm::vec3 faceNormal, std::uint32_t& index) {
        const bool shareable = corner.normal >= 0;
        // Packs the corner into one number: normal + 1 in the low 21 bits, uv + 1 in the next 21,
        // position above them. The + 1 turns "absent" (-1) into 0, so position 5 without uv and
        // with normal 2 becomes (5 << 42) | 3. uv + 1 and normal + 1 must stay below 2^21 or
        // different corners could share a key, so kMaxObjElements may not be raised to that value.
        const std::uint64_t key = (static_cast<std::uint64_t>(corner.position) << 42) | (static_cast<std::uint64_t>(corner.uv + 1) << 21) |
                                  static_cast<std::uint64_t>(corner.normal + 1);
        if (shareable) {
            if (const auto found = vertexByCorner_.find(key); found != vertexByCorner_.end()) {
                index = found->second;
                return true;
            }
        }
        // Tested after the lookup, so a corner that reuses a vertex still succeeds when the list
        // is full.
        if (mesh_.vertices.size() >= kMaxObjElements) {
            return fail("too many vertices");
        }
        Vertex vertex;
        vertex.position = positions_[static_cast<std::size_t>(corner.position)];
        vertex.uv = corner.uv >= 0 ? uvs_[static_cast<std::size_t>(corner.uv)] : glm::vec2(0.0f);
        vertex.normal = faceNormal;
        if (shareable) {
            const glm::vec3 n = normals_[static_cast<std::size_t>(corner.normal)];
            const float length = glm::length(n);
            // A normal of zero or non-finite length cannot be scaled to 1, so the face's normal
            // set above stays.
            if (length > 0.0f && std::isfinite(length)) {
                vertex.normal = n / length;
            }
        }
        index = static_cast<std::uint32_t>(mesh_.vertices.size());
        mesh_.vertices.push_back(vertex);
        if (shareable) {
            vertexByCorner_.emplace(key, index);
        }
        return true;
    }

    // Returns false so that a check can log and give up in one return statement.
    bool fail(std::string_view why) {
        logAssetFailure(kTag, std::string(source_) + " line " + std::to_string(lineNumber_) + ": " + std::string(why));
        return false;
    }

    // Only a view: the caller's string must outlive the parser.
    std::string_view source_;
    std::size_t lineNumber_ = 0;
    // Positions and normals are stored already mirrored into engine space, so nothing after
    // parseLine() flips z again.
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec3> normals_;
    // Values are indices into mesh_.vertices, which stay valid because that list is only ever
    // appended to.
    std::unordered_map<std::uint64_t, std::uint32_t> vertexByCorner_;
    MeshData mesh_;
};

}  // namespace

std::string encodeObj(const MeshData& mesh, std::string_view comment) {
    std::string out;
    out.reserve(mesh.vertices.size() * 96 + mesh.indices.size() * 12);
    // The comment must be a single line, as text after a line break would be read as a statement.
    if (!comment.empty()) {
        out += "# ";
        out += comment;
        out += '\n';
    }
    for (const Vertex& v : mesh.vertices) {
        const glm::vec3 p = mirrorZ(v.position);
        out += 'v';
        appendNumber(out, p.x);
        appendNumber(out, p.y);
        appendNumber(out, p.z);
        out += "\nvt";
        appendNumber(out, v.uv.x);
        appendNumber(out, v.uv.y);
        const glm::vec3 n = mirrorZ(v.normal);
        out += "\nvn";
        appendNumber(out, n.x);
        appendNumber(out, n.y);
        appendNumber(out, n.z);
        out += '\n';
    }
    // Triangle 0, 1, 2 is written as corners 1, 3, 2, and the parser's own swap restores 0, 1, 2.
    // Writing the bound as t + 2 avoids unsigned wrap-around on an empty list and skips one or two
    // leftover indices.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        out += 'f';
        // Clockwise in the engine is counter-clockwise in the mirrored file.
        for (const std::uint32_t index : {mesh.indices[t], mesh.indices[t + 2], mesh.indices[t + 1]}) {
            // Each vertex writes its own v, vt and vn line, so the three lists run in step and one
            // 1-based number serves for all of them.
            const std::string number = std::to_string(index + 1);
            out += ' ';
            out += number;
            out += '/';
            out += number;
            out += '/';
            out += number;
        }
        out += '\n';
    }
    return out;
}

MeshData decodeObj(std::string_view text, std::string_view source) {
    // readObj() has already capped the file's size; this check covers text handed in directly.
    if (text.size() > kMaxObjBytes) {
        logAssetFailure(kTag, std::string(source) + ": larger than " + std::to_string(kMaxObjBytes) + " bytes");
        return {};
    }
    return ObjParser(source).parse(text);
}

bool writeObj(const std::filesystem::path& path, const MeshData& mesh, std::string_view comment) {
    const std::string text = encodeObj(mesh, comment);
    return writeFileBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, kTag);
}

MeshData readObj(const std::filesystem::path& path) {
    const auto bytes = readFileBytes(path, kMaxObjBytes, kTag);
    if (!bytes) {
        return {};
    }
    // The temporary string from path.string() lives until the end of this statement, long enough
    // for the parser's view of it.
    return decodeObj({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, path.string());
}

}  // namespace engine
