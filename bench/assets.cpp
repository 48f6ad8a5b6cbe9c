// Loading cost of the generated content (what start-up pays per model and texture) and the
// generator's heaviest steps.
#include <benchmark/benchmark.h>

#include "content/tools/models/food_models.h"
#include "content/tools/models/food_textures.h"
#include "content/tools/models/thumbnails.h"
#include "engine/assets/obj_io.h"
#include "engine/assets/png_io.h"

namespace {

// The mesh is built and encoded once, outside the loop, so only parsing the text is timed.
// DoNotOptimize keeps the compiler from dropping the unused result.
void BM_DecodeObjPie(benchmark::State& state) {
    const std::string text = engine::encodeObj(content::buildFoodMesh(content::FoodShape::PieLattice));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::decodeObj(text));
    }
    // Iterations times the text's size lets the library report bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DecodeObjPie)->Unit(benchmark::kMillisecond);

// Painting and encoding happen before the loop, so the time is for decoding the PNG bytes alone.
void BM_DecodePngFoodTexture(benchmark::State& state) {
    const auto bytes = engine::encodePng(content::paintFoodTexture(content::FoodLook::PizzaPepperoni));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::decodePng(bytes));
    }
}
BENCHMARK(BM_DecodePngFoodTexture)->Unit(benchmark::kMillisecond);

// Painting itself is timed here, inside the loop.
void BM_PaintFoodTexture(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(content::paintFoodTexture(content::FoodLook::PieCherry));
    }
}
BENCHMARK(BM_PaintFoodTexture)->Unit(benchmark::kMillisecond);

// Mesh and texture are made once beforehand, so their cost stays out of the thumbnail's time.
void BM_RenderThumbnail(benchmark::State& state) {
    const engine::MeshData mesh = content::buildFoodMesh(content::FoodShape::PieLattice);
    const engine::Image texture = content::paintFoodTexture(content::FoodLook::PieCherry);
    for (auto _ : state) {
        benchmark::DoNotOptimize(content::renderThumbnail(mesh, texture));
    }
}
BENCHMARK(BM_RenderThumbnail)->Unit(benchmark::kMillisecond);

}  // namespace
