/*
 * Puts the OBJ text codec through three kinds of input: meshes it encoded itself, text written by
 * hand, and text that is broken or damaged. Round trips compare triangles through their indices,
 * so the decoder may number vertices in its own order. Rejected input has to give an empty mesh
 * plus a log line tagged "OBJ:", which the tests look up with the fixture's logged(). The
 * parameterised suite holds one fault per case, while the damage test uses a fixed number sequence
 * and checks only that the indices are usable.
 */
#include "engine/assets/obj_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/geometric.hpp>

#include "tests/support/engine_fixture.h"

namespace {

using engine::MeshData;
using engine::Vertex;

// Two triangles sharing an edge, with distinct normals and uvs at every corner.
MeshData sampleMesh() {
    MeshData mesh;
    // Values such as 1/3, -1e-7 and 7.0e4 have no short common decimal form, so positions survive
    // the text only if enough digits are written.
    mesh.vertices = {
        {{0.0f, 0.0f, 0.0f}, glm::normalize(glm::vec3(0.1f, 1.0f, -0.2f)), {0.0f, 0.0f}},
        {{1.5f, 0.25f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.125f}},
        {{0.0f, 0.5f, -2.75f}, {0.0f, 0.0f, -1.0f}, {0.3f, 0.9f}},
        {{1.0f / 3.0f, -1e-7f, 7.0e4f}, glm::normalize(glm::vec3(-1.0f, 2.0f, 3.0f)), {0.7f, 1.0f}},
    };
    // The second triangle reuses vertices 2 and 1, so six corners need only four vertices. A
    // decoder that made a vertex for each corner would return six.
    mesh.indices = {0, 1, 2, 2, 1, 3};
    return mesh;
}

// Positions must match exactly: a y of -1e-7 flushed to 0 would slip through the 1e-6 tolerance
// that normals and uvs are given.
void expectSameCorner(const Vertex& expected, const Vertex& actual) {
    EXPECT_EQ(expected.position, actual.position);
    EXPECT_NEAR(glm::length(expected.normal - actual.normal), 0.0f, 1e-6f);
    EXPECT_NEAR(expected.uv.x, actual.uv.x, 1e-6f);
    EXPECT_NEAR(expected.uv.y, actual.uv.y, 1e-6f);
}

// Follows the indices on both sides, so vertex order is free, but the triangles and the corners
// within them must come in the same order.
void expectSameTriangles(const MeshData& expected, const MeshData& actual) {
    // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
    // carries on.
    ASSERT_EQ(expected.indices.size(), actual.indices.size());
    for (std::size_t i = 0; i < expected.indices.size(); ++i) {
        expectSameCorner(expected.vertices[expected.indices[i]], actual.vertices[actual.indices[i]]);
    }
}

class ObjTest : public testing_support::EngineFixture {};

TEST_F(ObjTest, RoundTripKeepsEveryCornerAndIsDeterministic) {
    const MeshData mesh = sampleMesh();
    const std::string text = engine::encodeObj(mesh, "sample");
    EXPECT_EQ(text, engine::encodeObj(mesh, "sample"));
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // "starts with" check.
    EXPECT_EQ(text.rfind("# sample\n", 0), 0u);

    const MeshData decoded = engine::decodeObj(text);
    EXPECT_EQ(decoded.vertices.size(), mesh.vertices.size());
    expectSameTriangles(mesh, decoded);
    // Text from the encoder must be read back without a single complaint in the log.
    EXPECT_FALSE(logged("OBJ:"));
}

TEST_F(ObjTest, FileRoundTrip) {
    const auto path = std::filesystem::path(testing::TempDir()) / "assets_obj_round_trip.obj";
    ASSERT_TRUE(engine::writeObj(path, sampleMesh()));
    expectSameTriangles(sampleMesh(), engine::readObj(path));
    std::filesystem::remove(path);
}

// A square in the file's own convention: counter-clockwise seen from +z, which the engine
// (z mirrored) sees as a square facing -z, wound clockwise from that side.
TEST_F(ObjTest, ConvertsFromTheUsualObjConventions) {
    // Besides the geometry, the text carries CRLF line ends, o, g, usemtl and s lines, an
    // index-free "+1" sign and a third vt number, none of which may upset the result. The corner
    // -1/-1 counts back from the latest definition, so here it means v 4 and vt 4.
    const MeshData mesh = engine::decodeObj(
        "# exported elsewhere\r\n"
        "o square\r\n"
        "g front\r\n"
        "usemtl paper\r\n"
        "s 1\r\n"
        "v 0 0 0.5\r\nv 1 0 0.5\r\nv 1 1 0.5\r\nv 0 1 0.5\r\n"
        "vt 0 0\r\nvt 1 0\r\nvt +1 1\r\nvt 0 1 0\r\n"
        "f 1/1 2/2 3/3 -1/-1\r\n");
    // A polygon of four corners splits into two triangles, hence six indices.
    ASSERT_EQ(mesh.indices.size(), 6u);
    ASSERT_EQ(mesh.vertices.size(), 4u);  // one vertex per corner of the polygon
    for (std::size_t t = 0; t < 6; t += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[t]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
        // Mirroring z alone is not enough. Corners 1, 2, 3 in file order give (1,0,0) x (1,1,0) =
        // +z, so the decoder must also reverse the winding to reach -z.
        const glm::vec3 facing = glm::normalize(glm::cross(b - a, c - a));
        EXPECT_NEAR(facing.z, -1.0f, 1e-6f);
        EXPECT_FLOAT_EQ(a.z, -0.5f);
    }
    for (const Vertex& v : mesh.vertices) {
        // The text has no vn lines, so these normals have to be derived from the face itself.
        EXPECT_EQ(v.normal, glm::vec3(0.0f, 0.0f, -1.0f));
        // v counts up from the picture's bottom row, in the file as in the engine.
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y);
    }
}

TEST_F(ObjTest, SharesCornersAndNormalisesNormals) {
    // Corners 3//1 and 2//1 occur in both faces with the same index pair and must merge, leaving
    // four vertices for six corners. The normal has length 2 in the text and must come out as (0,
    // 1, 0).
    const MeshData mesh = engine::decodeObj(
        "v 0 0 0\nv 1 0 0\nv 0 0 1\nv 1 0 1\n"
        "vn 0 2 0\n"
        "f 1//1 3//1 2//1\nf 2//1 3//1 4//1\n");
    EXPECT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    for (const Vertex& v : mesh.vertices) {
        EXPECT_EQ(v.normal, glm::vec3(0.0f, 1.0f, 0.0f));
        // The v//vn form names no uv, which decodes as zero.
        EXPECT_EQ(v.uv, glm::vec2(0.0f));
    }
}

// The name also becomes the test's suffix, so it must be unique and keep to letters, digits and
// underscores.
struct MalformedCase {
    const char* name;
    std::string text;
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as the struct.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

// Valid indices after this text are 1 to 3, or -3 to -1. Cases add a face that steps just outside,
// such as 4, 0 or -4.
std::string threeVertices() { return "v 0 0 0\nv 1 0 0\nv 0 1 0\n"; }

std::string manyCornerFace() {
    std::string text = threeVertices() + "f";
    // The <= gives one corner more than the limit. Each corner names the existing vertex 1, so the
    // count is the only thing wrong.
    for (std::size_t i = 0; i <= engine::kMaxObjFaceCorners; ++i) {
        text += " 1";
    }
    return text + "\n";
}

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second testing::Test
// base.
class ObjMalformedTest : public testing_support::EngineFixture, public testing::WithParamInterface<MalformedCase> {};

TEST_P(ObjMalformedTest, YieldsEmptyMeshAndTaggedLine) {
    const MeshData mesh = engine::decodeObj(GetParam().text, "bad.obj");
    EXPECT_TRUE(mesh.empty());
    // Positions read before the faulty line must be dropped too, not just the triangles.
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(logged("OBJ: bad.obj")) << GetParam().name;
}

// The binary case passes its length of 16 because the bytes contain NULs, at which a plain C
// string would end. The value 1e99 fits a double but not a float, whose largest value is about
// 3.4e38.
INSTANTIATE_TEST_SUITE_P(Inputs, ObjMalformedTest,
                         testing::Values(MalformedCase{"empty", ""}, MalformedCase{"only_positions", threeVertices()},
                                         MalformedCase{"only_comments", "# nothing\n\n\n"},
                                         MalformedCase{"binary_junk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
                                         MalformedCase{"index_past_end", threeVertices() + "f 1 2 4\n"},
                                         MalformedCase{"index_zero", threeVertices() + "f 0 1 2\n"},
                                         MalformedCase{"negative_past_start", threeVertices() + "f -4 1 2\n"},
                                         MalformedCase{"index_overflows", threeVertices() + "f 1 2 99999999999999999999999\n"},
                                         MalformedCase{"index_before_definition", "f 1 2 3\n" + threeVertices()},
                                         MalformedCase{"uv_index_missing", threeVertices() + "f 1/1 2/1 3/1\n"},
                                         MalformedCase{"normal_index_missing", threeVertices() + "f 1//1 2//1 3//1\n"},
                                         MalformedCase{"index_not_a_number", threeVertices() + "f 1/a 2 3\n"},
                                         MalformedCase{"index_with_trailing_junk", threeVertices() + "f 1 2 3x\n"},
                                         MalformedCase{"empty_normal_index", threeVertices() + "f 1// 2// 3//\n"},
                                         MalformedCase{"two_corners", threeVertices() + "f 1 2\n"},
                                         MalformedCase{"too_many_corners", manyCornerFace()},
                                         MalformedCase{"number_not_a_number", "v 0 zero 0\n"},
                                         MalformedCase{"not_finite", "v nan 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
                                         MalformedCase{"infinite", "v 0 0 0\nv inf 0 0\nv 0 1 0\nf 1 2 3\n"},
                                         MalformedCase{"out_of_float_range", "v 0 0 0\nv 1e99 0 0\nv 0 1 0\nf 1 2 3\n"},
                                         MalformedCase{"too_few_numbers", "v 1 2\n"}, MalformedCase{"too_many_numbers", "vn 1 2 3 4\n"}),
                         [](const testing::TestParamInfo<MalformedCase>& param) { return std::string(param.param.name); });

// Damaged files (cut short, bytes overwritten) either fail cleanly or give a mesh that is safe
// to draw: never a crash, never an index past the vertices.
TEST_F(ObjTest, DamagedTextNeverYieldsAnUnsafeMesh) {
    const std::string text = engine::encodeObj(sampleMesh());
    // A fixed seed damages the text the same way on each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (std::size_t round = 0; round < 400; ++round) {
        // Rounds 0 to 199 cut the text: round 0 leaves nothing, round 100 leaves half. Multiplying
        // before dividing keeps the cut points evenly spread. Later rounds start from the full
        // text.
        std::string damaged = text.substr(0, round < 200 ? text.size() * round / 200 : text.size());
        // The emptiness check keeps the modulo below from dividing by zero.
        if (round >= 200 && !damaged.empty()) {
            for (int k = 0; k < 3; ++k) {
                damaged[next() % damaged.size()] = static_cast<char>(next() & 0xff);
            }
        }
        const MeshData mesh = engine::decodeObj(damaged, "damaged.obj");
        for (const std::uint32_t index : mesh.indices) {
            ASSERT_LT(index, mesh.vertices.size());
        }
        // An empty mesh passes as well, since both checks hold for zero indices.
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
    }
}

TEST_F(ObjTest, OversizedTextIsRefusedUnread) {
    // One byte over the limit.
    const std::string text(engine::kMaxObjBytes + 1, ' ');
    EXPECT_TRUE(engine::decodeObj(text, "huge.obj").empty());
    EXPECT_TRUE(logged("OBJ: huge.obj"));
}

TEST_F(ObjTest, MissingFileYieldsEmptyMesh) {
    // A file that cannot be opened is reported through the log and an empty mesh, the same way as
    // bad text.
    EXPECT_TRUE(engine::readObj(std::filesystem::path(testing::TempDir()) / "no_such_model.obj").empty());
    EXPECT_TRUE(logged("OBJ: cannot open"));
}

}  // namespace
