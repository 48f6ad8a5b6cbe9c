/*
 * Builds the catalogue's food and prop meshes and checks their surface, size and placement. Two
 * lists of cases feed the parameterised suites: the surface checks run on foods and props alike,
 * the size, stacking and uv checks on foods alone. The remaining tests measure plate, table and
 * wall against each other, with the wall first put in place by wallTransform(). Meshes are built
 * inside the tests that use them, so no test depends on another's mesh or on the order they run
 * in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/tools/models/content_list.h"
#include "content/tools/models/mesh_builder.h"
#include "content/tools/models/prop_models.h"
#include "tests/engine/assets/mesh_checks.h"
#include "tests/engine/assets/wall_placement.h"

namespace {

using engine::MeshData;

// Holds the builder rather than a mesh, so listing the cases builds nothing.
struct ModelCase {
    std::string name;
    std::function<MeshData()> build;
};

// GoogleTest finds this overload by the argument's type and prints the model's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.name; }

// Every food model of the catalogue, once each.
std::vector<ModelCase> foodCases() {
    std::vector<ModelCase> cases;
    for (const content::FoodEntry& food : content::foodEntries()) {
        // Catalogue foods may share a mesh, and the first one seen stands for them all. Without
        // this the suite would get two cases of one name, which GoogleTest refuses.
        const bool known = std::any_of(cases.begin(), cases.end(), [&](const ModelCase& c) { return c.name == food.mesh; });
        if (!known) {
            // The shape is copied into the lambda, because the case outlives the loop variable.
            cases.push_back({std::string(food.mesh), [shape = food.shape] { return content::buildFoodMesh(shape); }});
        }
    }
    return cases;
}

std::vector<ModelCase> allCases() {
    std::vector<ModelCase> cases = foodCases();
    for (const content::PropEntry& prop : content::propEntries()) {
        cases.push_back({std::string(prop.name), prop.build});
    }
    return cases;
}

// The model's name becomes part of the test's name as it is, so catalogue names must be unique
// within a suite and hold only letters, digits and underscores.
std::string caseName(const testing::TestParamInfo<ModelCase>& param) { return param.param.name; }

class ModelTest : public testing::TestWithParam<ModelCase> {};

TEST_P(ModelTest, IsAClosedConsistentSurfaceFacingOutwards) {
    const MeshData mesh = GetParam().build();
    ASSERT_FALSE(mesh.empty());
    const MeshReport report = checkMesh(mesh);
    EXPECT_EQ(report.indexOutOfRange, 0u);
    EXPECT_EQ(report.nonUnitNormals, 0u);
    EXPECT_EQ(report.degenerateTriangles, 0u);
    EXPECT_EQ(report.openEdges, 0u);
    EXPECT_EQ(report.flippedEdges, 0u);
    // Smoothed normals may lean past a very thin sliver, never past a real face.
    EXPECT_LE(report.normalsAgainstFaces, mesh.indices.size() / 3 / 500);
    // Catches a mesh turned inside out as a whole, which the edge checks let through because its
    // triangles still agree with each other.
    EXPECT_GT(report.volume, 0.0);
    for (const engine::Vertex& v : mesh.vertices) {
        ASSERT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ModelTest, testing::ValuesIn(allCases()), caseName);

class FoodTest : public testing::TestWithParam<ModelCase> {};

// The highest (or lowest) point in each quarter of the food, seen from above.
float quarterExtreme(const MeshData& mesh, int quarter, bool top) {
    // Starts far outside any model, so a quarter without vertices returns the start value and
    // fails the comparison in StacksLevel.
    float extreme = top ? -1e9f : 1e9f;
    for (const engine::Vertex& v : mesh.vertices) {
        // Numbers the quarters 0 to 3: x at or above zero adds 1, z at or above zero adds 2. A
        // point at x -0.3, z 0.5 falls in quarter 2.
        const int q = (v.position.x >= 0.0f ? 1 : 0) + (v.position.z >= 0.0f ? 2 : 0);
        if (q == quarter) {
            extreme = top ? std::max(extreme, v.position.y) : std::min(extreme, v.position.y);
        }
    }
    return extreme;
}

TEST_P(FoodTest, IsFoodSizedAndCentred) {
    const content::Bounds b = content::boundsOf(GetParam().build());
    const glm::vec3 size = b.size();
    EXPECT_GE(size.x, 1.6f);
    EXPECT_LE(size.x, 2.1f);
    EXPECT_GE(size.z, 1.6f);
    EXPECT_LE(size.z, 2.1f);
    EXPECT_GE(size.y, 0.2f);
    EXPECT_LE(size.y, 0.5f);
    // The middle of the bounding box, height included: a food 0.3 high runs from about -0.15 to
    // 0.15, not up from zero.
    const glm::vec3 centre = (b.min + b.max) * 0.5f;
    EXPECT_LT(glm::length(centre), 0.05f);
}

// Another food put on top sits level: every quarter reaches nearly the same height, and the
// bottom is flat in all of them.
TEST_P(FoodTest, StacksLevel) {
    const MeshData mesh = GetParam().build();
    const content::Bounds b = content::boundsOf(mesh);
    for (int quarter = 0; quarter < 4; ++quarter) {
        // The top may vary more than the bottom. With the highest point at 0.15, a quarter
        // reaching 0.10 passes and one reaching 0.08 fails.
        EXPECT_NEAR(quarterExtreme(mesh, quarter, true), b.max.y, 0.06f) << "top, quarter " << quarter;
        EXPECT_NEAR(quarterExtreme(mesh, quarter, false), b.min.y, 0.002f) << "bottom, quarter " << quarter;
    }
    // And the flat bottom is wide, not a point.
    float reach = 0.0f;
    // Four small feet would pass the quarter checks too, so some vertex at the bottom's height
    // must also lie more than 0.6 from the vertical axis.
    for (const engine::Vertex& v : mesh.vertices) {
        if (v.position.y < b.min.y + 1e-4f) {
            reach = std::max(reach, glm::length(glm::vec2(v.position.x, v.position.z)));
        }
    }
    EXPECT_GT(reach, 0.6f);
}

TEST_P(FoodTest, UvsStayInsideTheTexture) {
    for (const engine::Vertex& v : GetParam().build().vertices) {
        ASSERT_GE(v.uv.x, 0.0f);
        ASSERT_LE(v.uv.x, 1.0f);
        ASSERT_GE(v.uv.y, 0.0f);
        ASSERT_LE(v.uv.y, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Foods, FoodTest, testing::ValuesIn(foodCases()), caseName);

TEST(PropTest, PlateWellHoldsTheWidestFoodAndRestsOnTheTable) {
    const content::Bounds plate = content::boundsOf(content::buildPlate());
    // Plate bottom and table top are both modelled at y = 0, so the plate rests on the table with
    // neither of them moved.
    EXPECT_FLOAT_EQ(plate.min.y, 0.0f);
    float widest = 0.0f;
    for (const ModelCase& food : foodCases()) {
        widest = std::max(widest, content::boundsOf(food.build()).size().x);
    }
    EXPECT_GT(plate.size().x, widest + 0.6f);  // room for an item landing off-centre
    EXPECT_FLOAT_EQ(content::boundsOf(content::buildTable()).max.y, 0.0f);
}

TEST(PropTest, WallStandsBehindTheTableFacingTheCamera) {
    const MeshData wall = content::buildWall();
    const content::Bounds table = content::boundsOf(content::buildTable());
    const glm::mat4 place = wallTransform();
    // Keeps only the turning part of the transform, since a normal must not be shifted by the
    // wall's position.
    const glm::mat3 turn(place);
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (const engine::Vertex& v : wall.vertices) {
        // The wall is modelled lying down with its face up, so the face is picked by the
        // untransformed normal.
        if (v.normal.y < 0.5f) {
            continue;  // only the face that shows
        }
        const glm::vec3 p(place * glm::vec4(v.position, 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
        // A dot product of 1 means the placed face looks straight along -z, the side the camera is
        // on.
        EXPECT_NEAR(glm::dot(glm::normalize(turn * v.normal), glm::vec3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-4f);
    }
    EXPECT_NEAR(low.z, high.z, 1e-3f);     // upright
    EXPECT_GT(low.z, table.max.z);         // behind the table
    EXPECT_LT(low.z - table.max.z, 0.2f);  // and close to it
    EXPECT_LT(low.x, table.min.x);         // wider than the table
    EXPECT_GT(high.x, table.max.x);
    EXPECT_LT(low.y, table.min.y);  // from below the table
    EXPECT_GT(high.y, 40.0f);       // to far above any stack
}

TEST(PropTest, WallpaperRunsUprightAcrossTheWallInSquareTiles) {
    const MeshData wall = content::buildWall();
    const glm::mat4 place = wallTransform();
    glm::vec2 worldLow(1e9f), worldHigh(-1e9f), uvLow(1e9f), uvHigh(-1e9f);
    for (const engine::Vertex& v : wall.vertices) {
        if (v.normal.y > 0.5f) {
            const glm::vec2 p(place * glm::vec4(v.position, 1.0f));
            worldLow = glm::min(worldLow, p);
            worldHigh = glm::max(worldHigh, p);
            uvLow = glm::min(uvLow, v.uv);
            uvHigh = glm::max(uvHigh, v.uv);
        }
    }
    // World size of one repeat of the picture on each axis. A face 20 by 40 whose uvs span 1 by 2
    // gives 20 and 20, so the tile is square.
    const glm::vec2 unitsPerRepeat = (worldHigh - worldLow) / (uvHigh - uvLow);
    EXPECT_NEAR(unitsPerRepeat.x / unitsPerRepeat.y, 1.0f, 1e-3f);
    // The spans above are the same for a mirrored or upside-down picture, so pairs of vertices are
    // compared for direction: u must grow with world x, and v must grow downwards.
    for (const engine::Vertex& a : wall.vertices) {
        for (const engine::Vertex& b : wall.vertices) {
            if (a.normal.y < 0.5f || b.normal.y < 0.5f) {
                continue;
            }
            const glm::vec3 pa(place * glm::vec4(a.position, 1.0f));
            const glm::vec3 pb(place * glm::vec4(b.position, 1.0f));
            // The builders lay v out from the picture's top row (the files count from the bottom).
            if (pb.x > pa.x + 1.0f) {
                EXPECT_GT(b.uv.x, a.uv.x);
            }
            if (pb.y < pa.y - 1.0f) {
                EXPECT_GT(b.uv.y, a.uv.y);
            }
        }
    }
}

}  // namespace
