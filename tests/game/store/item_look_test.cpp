// What the catalogue gives the items that show it: type labels, a model's look and height (and
// the collider that follows it), and the seasonal discount of early March.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/node.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/scene/mesh_renderer.h"
#include "game/progress/TimeManager.h"
#include "game/store/ItemAspectUpdate.h"
#include "game/store/Types.h"
#include "game/store/itemDetails.h"
#include "tests/support/engine_fixture.h"

namespace {

// A value without a name gives an empty text, and a text that matches no type gives no value. The
// lookup is case-sensitive, so "pie" is not taken for "Pie".
TEST(ItemTypes, ReadAsTheirNames) {
    EXPECT_EQ(typeName(Types::Wallpaper), "Wallpaper");
    EXPECT_EQ(typeName(Types::Pancake), "Pancake");
    EXPECT_EQ(typeName(Types::Cookie), "Cookie");
    EXPECT_EQ(typeName(static_cast<Types>(42)), "");
    EXPECT_EQ(typeFromName("Pie"), Types::Pie);
    EXPECT_EQ(typeFromName("pie"), std::nullopt);
}

// A disc 2 wide and 0.3 tall whose bottom is at y = -0.1.
std::shared_ptr<const engine::MeshData> discMesh() {
    auto mesh = std::make_shared<engine::MeshData>();
    // Four corners at x = -1 and 1, with z at half of x. On their own they would reach only from
    // -0.5 to 0.5 in depth.
    for (float y : {-0.1f, 0.2f})
        for (float x : {-1.0f, 1.0f}) mesh->vertices.push_back({{x, y, x * 0.5f}, {0, 1, 0}, {}});
    // These two points stretch the depth to 2, the same as the width. The corners lie about 1.118
    // from the axis, yet the collider test expects a radius of 1, so the radius has to follow the
    // extents and not the farthest vertex.
    mesh->vertices.push_back({{0.0f, 0.0f, 1.0f}, {0, 1, 0}, {}});
    mesh->vertices.push_back({{0.0f, 0.0f, -1.0f}, {0, 1, 0}, {}});
    mesh->indices = {0, 1, 2, 2, 1, 3, 4, 5, 0};
    return mesh;
}

// An item node carries the body, and its child carries the model and the aspect. The scene owns
// them all, so the pointers are good only while it is loaded.
class ItemLook : public testing_support::EngineFixture {
protected:
    engine::SceneNode* root = nullptr;
    engine::SceneNode* model = nullptr;
    ItemAspectUpdate* aspect = nullptr;

    void SetUp() override {
        // The pointers are filled when this builder runs, which the load below brings about.
        engine.registerScene("look", [this](engine::Scene& s) {
            root = &s.createNode("item");
            model = &root->createChild("model");
            auto& renderer = model->addComponent<engine::MeshRenderer>();
            aspect = &model->addComponent<ItemAspectUpdate>();
            aspect->_modelMeshFilter = &renderer;
            aspect->_modelMeshRenderer = &renderer;
            // The body sits on the parent, so scaling the model's node does not scale it. The
            // collider has to be given its new height separately.
            aspect->_fittedBody = &root->addComponent<engine::RigidBody>();
        });
        engine.loadScene("look");
    }
    // std::get throws if the collider holds another shape, so using this also checks that a
    // cylinder was fitted.
    const engine::CylinderCollider& cylinder() const {
        return std::get<engine::CylinderCollider>(aspect->_fittedBody->desc.collider.shape);
    }
};

TEST_F(ItemLook, TakesTheMeshMaterialAndHeightAndReturnsToNormalHeight) {
    engine::SurfaceMaterial cherry;
    cherry.baseMap = "pie_cherry";
    const auto mesh = discMesh();
    // A scale other than 1 shows that the update sets the scale and does not multiply it, which
    // would give 3, 4.5, 3.
    model->setLocalScale({3.0f, 3.0f, 3.0f});
    aspect->UpdateAspect(mesh, cherry, true);
    EXPECT_EQ(model->localScale(), engine::Vec3(1.0f, 1.5f, 1.0f));
    EXPECT_EQ(aspect->_modelMeshRenderer->mesh(), mesh);
    EXPECT_EQ(aspect->_modelMeshRenderer->baseMapName(), "pie_cherry");
    // The mesh is 0.3 tall, and 0.3 x 1.5 = 0.45.
    EXPECT_FLOAT_EQ(cylinder().height, 0.45f);

    // The same mesh again, now at normal height: the collider must return to 0.3, so it is worked
    // out from the mesh and not from its previous size.
    aspect->UpdateAspect(mesh, cherry, false);
    EXPECT_EQ(model->localScale(), engine::Vec3(1.0f));
    EXPECT_FLOAT_EQ(cylinder().height, 0.3f);
    EXPECT_FLOAT_EQ(cylinder().radius, 1.0f);
    // The middle of the mesh's height: (-0.1 + 0.2) / 2.
    EXPECT_FLOAT_EQ(aspect->_fittedBody->desc.collider.offset.y, 0.05f);
}

// The tall flag is passed on purpose: had the update gone ahead, the scale in y would be 1.5.
TEST_F(ItemLook, WithoutAModelChangesNothing) {
    aspect->_modelMeshFilter = nullptr;
    aspect->_modelMeshRenderer = nullptr;
    aspect->UpdateAspect(discMesh(), {}, true);
    EXPECT_EQ(model->localScale(), engine::Vec3(1.0f));
}

// --- the seasonal discount -------------------------------------------------------------------

engine::DotNetDateTime dateOf(std::chrono::year_month_day day) {
    // A tick is 100 nanoseconds: 86,400 seconds x 10,000,000.
    constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    // Days from 1 January of year 1, where the ticks start, to 1 January 1970, where sys_days
    // starts.
    constexpr std::int64_t kDaysToUnixEpoch = 719'162;
    const auto days = std::chrono::sys_days(day).time_since_epoch().count();
    // Adds one hour, so the dates are not exactly midnight and the day count has to cope with a
    // time of day.
    return {(days + kDaysToUnixEpoch) * kTicksPerDay + 3600LL * 10'000'000, engine::DateTimeKind::Utc};
}

// 5 March is 31 + 28 + 5 = 64; in a leap year 4 March already is, 31 + 29 + 4.
TEST(SeasonalDiscount, DaysOfTheYearCountFromTheFirstOfJanuary) {
    using namespace std::chrono;
    EXPECT_EQ(itemDetails::dayOfYear(dateOf(2026y / January / 1)), 1);
    EXPECT_EQ(itemDetails::dayOfYear(dateOf(2026y / March / 5)), 64);
    EXPECT_EQ(itemDetails::dayOfYear(dateOf(2024y / March / 4)), 64);  // a leap year
    EXPECT_EQ(itemDetails::dayOfYear(dateOf(2024y / December / 31)), 366);
    EXPECT_EQ(itemDetails::dayOfYear(engine::DotNetDateTime{}), 1);  // 1 January of year 1
}

struct DiscountCase {
    const char* name;
    std::chrono::year_month_day date;
    const char* food;
    std::int32_t price;
    std::int32_t expectedPrice;
    bool discounted;
};

void PrintTo(const DiscountCase& c, std::ostream* out) { *out << c.name; }

// Takes the parameter through WithParamInterface because the engine fixture already brings the
// test base class, which TestWithParam would bring a second time.
class Discount : public testing_support::EngineFixture, public ::testing::WithParamInterface<DiscountCase> {
protected:
    // The current time is static and outlives the test, so it is put back to its default for the
    // tests that follow.
    void TearDown() override {
        TimeManager::currentTime = {};
        EngineFixture::TearDown();
    }
};

TEST_P(Discount, AppliesOnceOnDays64To66) {
    const DiscountCase& c = GetParam();
    // Set before the scene loads, so the item finds this date from its first callback on.
    TimeManager::currentTime = dateOf(c.date);
    itemDetails* details = nullptr;
    engine.registerScene("shop", [&](engine::Scene& s) {
        details = &s.createNode("item").addComponent<itemDetails>();
        details->food = c.food;
        details->price = c.price;
    });
    engine.loadScene("shop");
    // Several frames, because a discount applied on each one would show: 1000 would become 600,
    // 360, then 216.
    stepFrames(3);
    EXPECT_EQ(details->price, c.expectedPrice);
    EXPECT_EQ(details->discount, c.discounted);
    EXPECT_EQ(details->discountPercentage, c.discounted ? 40 : 0);
}

using namespace std::chrono;
// The days around the range are 63 and 67 in 2026. "everything" falls on day 65 and still keeps
// its price, so the name alone excludes it. One coin stays one coin after rounding but is still
// marked as discounted.
INSTANTIATE_TEST_SUITE_P(Days, Discount,
                         ::testing::Values(DiscountCase{"FirstDay", 2026y / March / 5, "Cherry Pie", 1000, 600, true},
                                           DiscountCase{"LastDay", 2026y / March / 7, "Cherry Pie", 250, 150, true},
                                           DiscountCase{"LeapYearFirstDay", 2028y / March / 4, "Cherry Pie", 250, 150, true},
                                           DiscountCase{"DayBefore", 2026y / March / 4, "Cherry Pie", 1000, 1000, false},
                                           DiscountCase{"DayAfter", 2026y / March / 8, "Cherry Pie", 1000, 1000, false},
                                           DiscountCase{"Everything", 2026y / March / 6, "everything", 1000, 1000, false},
                                           DiscountCase{"SevenCoins", 2026y / March / 6, "Cookie", 7, 4, true},  // 4.2
                                           DiscountCase{"ThreeCoins", 2026y / March / 6, "Cookie", 3, 2, true},  // 1.8
                                           DiscountCase{"OneCoin", 2026y / March / 6, "Cookie", 1, 1, true}),    // 0.6
                         [](const auto& param) { return std::string(param.param.name); });

// Exact halves go down: 3.5 gives 3, where rounding half up or half to even would give 4. In the
// last line, 2,000,000,000 x 60 does not fit in 32 bits, so the calculation must not overflow on
// the way to a result that does.
TEST(DiscountedPrice, RoundsToTheNearestCoinAndHalvesForThePlayer) {
    EXPECT_EQ(itemDetails::discountedPrice(5, 50), 2);   // 2.5
    EXPECT_EQ(itemDetails::discountedPrice(7, 50), 3);   // 3.5
    EXPECT_EQ(itemDetails::discountedPrice(13, 40), 8);  // 7.8
    EXPECT_EQ(itemDetails::discountedPrice(0, 40), 0);
    EXPECT_EQ(itemDetails::discountedPrice(2'000'000'000, 40), 1'200'000'000);
}

}  // namespace
