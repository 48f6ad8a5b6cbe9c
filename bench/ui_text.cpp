// Cost of UI text: shaping and laying out labels, a frame of labels, best fit, and what an
// unchanged cached label costs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/ui/text/text_block.h"

namespace {

using namespace engine;

// The set loads on the first call and is then shared by all the benchmarks, so whichever asks
// first pays for the loading.
const FontSet& fonts() {
    static const FontSet set = FontSet::loadGameFonts();
    return set;
}

TextLayoutSettings labelSettings() {
    TextLayoutSettings settings;
    settings.fontSize = 36.0f;
    settings.boxSize = {320.0f, 60.0f};
    settings.pixelsPerUnit = 1.5f;
    return settings;
}

// The kind of labels the game's screens carry.
const std::vector<std::string>& labels() {
    static const std::vector<std::string> texts = {
        "Receipt #12", "<b>Combo:</b> x5",    "7<size=50>pts</size>",
        "Pay $40",     "12 x Maple PancakeS", "EFFECTS: ON",
        "Day 3",       "+150 Coins",          "<color=red>Failed to report score</color>",
        "x3",
    };
    return texts;
}

void BM_ShapeAndLayoutLabel(benchmark::State& state) {
    GlyphAtlas atlas;
    const TextLayoutSettings settings = labelSettings();
    std::size_t i = 0;
    for (auto _ : state) {
        // Iterations walk the list in a circle: with ten texts, iteration 10 is back at "Receipt
        // #12". The reported time is thus an average over short, long and tagged labels, not the
        // cost of one.
        const std::string& text = labels()[i++ % labels().size()];
        benchmark::DoNotOptimize(layoutText(shapeText(parseRichText(text), fonts()), settings, atlas));
    }
}
BENCHMARK(BM_ShapeAndLayoutLabel);

// A shaped label whose rectangle changes (a size fitter, a responsive layout).
void BM_RelayoutShapedLabel(benchmark::State& state) {
    GlyphAtlas atlas;
    TextLayoutSettings settings = labelSettings();
    // Parsed and shaped once, outside the timed loop, so the loop measures layout alone.
    const ShapedText shaped = shapeText(parseRichText("12 x Maple PancakeS"), fonts());
    float width = 100.0f;
    for (auto _ : state) {
        settings.boxSize.x = width;
        // The width climbs by 1 from 100 to 401, then returns to 100: at 400 the test still fails,
        // so 401 is used once. No two iterations in a row ask for the same box.
        width = width > 400.0f ? 100.0f : width + 1.0f;
        benchmark::DoNotOptimize(layoutText(shaped, settings, atlas));
    }
}
BENCHMARK(BM_RelayoutShapedLabel);

// Every label of a busy screen changed this frame.
void BM_FrameOfChangedLabels(benchmark::State& state) {
    GlyphAtlas atlas;
    std::vector<TextBlock> blocks(static_cast<std::size_t>(state.range(0)));
    for (TextBlock& block : blocks) block.setSettings(labelSettings());
    int frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // The frame number makes each block's text differ from the one it held a frame
            // earlier, so a layout kept from that frame can't answer. Joining the strings is part
            // of the measured time.
            blocks[i].setText(labels()[i % labels().size()] + std::to_string(frame));
            benchmark::DoNotOptimize(blocks[i].layout(fonts(), atlas));
        }
        ++frame;
    }
    // An item is one label, so the rate reads as labels per second and one iteration is a whole
    // frame of 300.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfChangedLabels)->Arg(300);

// The usual frame: nothing changed, every label asks for its layout.
void BM_FrameOfUnchangedLabels(benchmark::State& state) {
    GlyphAtlas atlas;
    std::vector<TextBlock> blocks(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        blocks[i].setSettings(labelSettings());
        blocks[i].setText(labels()[i % labels().size()]);
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // The same string is set again on purpose: the figure covers handing over equal text
            // as well as asking for the layout. The first iteration also carries each block's
            // first layout, as none is requested during setup.
            blocks[i].setText(labels()[i % labels().size()]);
            benchmark::DoNotOptimize(blocks[i].layout(fonts(), atlas));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfUnchangedLabels)->Arg(300);

void BM_BestFitParagraph(benchmark::State& state) {
    GlyphAtlas atlas;
    TextLayoutSettings settings = labelSettings();
    settings.bestFit = true;
    settings.minFontSize = 10.0f;
    settings.maxFontSize = 80.0f;
    settings.boxSize = {500.0f, 200.0f};
    const ShapedText shaped = shapeText(parseRichText("Deliver the plate before the timer runs out, or pay <b>$40</b> to keep stacking "
                                                      "<color=orange>pancakes</color> for another round."),
                                        fonts());
    for (auto _ : state) benchmark::DoNotOptimize(layoutText(shaped, settings, atlas));
}
BENCHMARK(BM_BestFitParagraph);

}  // namespace
