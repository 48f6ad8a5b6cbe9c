// Every clip shares one frame: a dark backdrop that takes the pointer, the promo tag and the
// close control at the top, a title, a stage in the middle, the progress bar at the bottom,
// the end card and the leave question. A clip is a pose: a function of its time that places
// the stage's nodes, so it holds still while paused and replays the same each time.
#include "content/scenes/promo_clips.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/node_names.h"
#include "content/scenes/responsive_values.h"
#include "content/scenes/round.h"
#include "content/scenes/widget_kit.h"
#include "engine/core/node.h"
#include "engine/core/real_clock.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rounded_rect_sprite.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_group.h"
#include "game/gameplay/PlayableItemsController.h"
#include "game/responsive/ResponsiveCanvasScaler.h"
#include "game/responsive/ResponsiveRectTransform.h"
#include "game/responsive/ResponsiveText.h"
#include "game/services/musicController.h"
#include "game/services/promo/promoClip.h"
#include "game/services/promo/promoClipPlayer.h"
#include "game/store/ItemDetailsList.h"
#include "game/store/wallController.h"

namespace content {
namespace {

using namespace screens;
using engine::LayoutRect;
using engine::SceneNode;
using Catalogue = std::shared_ptr<const ItemDetailsList>;

// The timings below are laid out against this length: five foods at 3 s each fill it, and the
// wallpapers divide it evenly. The combo and the calendar use fixed times that end inside it (the
// last coins go at 13.4 s), so a shorter clip would cut them off.
constexpr float kClipSeconds = 15.0f;
constexpr int kClipSortOrder = 80;  // above the game's UI and pop-ups, below the loading panel
// Offsets and sizes in this file are in units of this canvas, not screen pixels: from its centre
// the sides are 540 away, the top and bottom 960.
constexpr engine::Vec2 kReference{1080.0f, 1920.0f};
const glm::vec4 kNight = hex(0x2b1a14);
const glm::vec4 kDim = hex(0x1a0f0b, 0.72f);

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// Rises from 0, overshoots to about 1.10 near t = 0.58 and settles at 1. At t = 0, u is -1 and the
// sum is 1 + (-2.7 + 1.7) = 0. The clamp lets a pose pass times before the start or after the end
// and get exactly 0 or 1.
float easeOutBack(float t) {
    const float u = clamp01(t) - 1.0f;
    return 1.0f + u * u * (2.7f * u + 1.7f);
}
// Changes one axis and keeps the other, so a pose can animate a node without losing its designed
// placement.
void setY(LayoutRect& rect, float y) { rect.setAnchoredPosition({rect.anchoredPosition().x, y}); }
void setX(LayoutRect& rect, float x) { rect.setAnchoredPosition({x, rect.anchoredPosition().y}); }
void scale(LayoutRect& rect, float x, float y) { rect.node().setLocalScale({x, y, 1.0f}); }

// Queues an effect at a time of the clip, in seconds. The controller is looked up when the cue
// runs, not when the clip is built, so with no controller the cue does nothing.
void sound(promoClip& clip, float at, void (musicController::*effect)()) {
    clip.m_cues.push_back({at, [effect] {
                               if (musicController* music = musicController::instance.get()) (music->*effect)();
                           }});
}

// The items of a catalogue that have a picture, in catalogue order.
std::vector<const ItemDetails*> pictured(const Catalogue& list) {
    // The pointers lead into the catalogue's own list, so they hold only while the catalogue lives
    // and that list is not resized. A null catalogue gives an empty result, which the clips that
    // use one turn into m_ready = false.
    std::vector<const ItemDetails*> found;
    if (list)
        for (const ItemDetails& item : list->_itemDetailsList)
            if (item._avatar) found.push_back(&item);
    return found;
}

std::string bold(const std::string& words) { return "<b>" + words + "</b>"; }
// Zero and negative prices both read as "Free".
std::string priceText(const ItemDetails& item) { return item._price > 0 ? std::to_string(item._price) : "Free"; }

// --- the shared frame -----------------------------------------------------------------------

struct Frame {
    // What a clip needs back from the frame: the component that takes its pose, cues and
    // readiness, and the node its pictures go under. Both belong to root's tree, so the references
    // end with it.
    promoClip& clip;
    LayoutRect& stage;
};

engine::Button& pill(SceneNode& parent, const char* name, engine::RectPlacement at, glm::vec4 colour, const char* caption, glm::vec4 ink,
                     bool isUndo = false) {
    engine::Button& b = button(parent, name, at, colour, false, isUndo);
    text(node(b.node(), "Caption", filling()), caption, {.size = 50, .colour = ink, .bold = true});
    return b;
}

// Builds the card and hands its parts to the clip as pointers. The reward label is left blank
// because the amount is not known here. The dim layer takes the pointer, so taps beside the card
// do not reach what lies behind it.
void endCard(SceneNode& root, promoClip& clip) {
    LayoutRect& dim = node(root, "EndCard", filling());
    image(dim, sprites().tile, kDim).raycastTarget = true;
    LayoutRect& card = node(dim.node(), "Card", at({0.5f, 0.5f}, {0, 0}, {860, 760}));
    backing(card, sprites().card, kCream);
    text(node(card.node(), "Heading", at({0.5f, 1.0f}, {0, -70}, {780, 90})), "Reward unlocked!", {.size = 70, .bold = true});
    coinIcon(card.node(), at({0.5f, 1.0f}, {0, -200}, {170, 170}));
    LayoutRect& reward = node(card.node(), "Reward", at({0.5f, 1.0f}, {0, -410}, {780, 110}));
    clip.m_endCardReward = &text(reward, "", {.size = 72, .colour = kTomato, .bold = true});
    clip.m_collectButton = &pill(card.node(), "Collect", at({0.5f, 0.0f}, {0, 60}, {560, 150}), kTomato, "Collect", kWhite);
    clip.m_endCard = &dim.node();
}

// Built like the end card: a dim layer that takes the pointer, with the two answers stored on the
// clip. The question's wording comes from promoClip, so it is changed there.
void leaveDialog(SceneNode& root, promoClip& clip) {
    LayoutRect& dim = node(root, "LeaveDialog", filling());
    image(dim, sprites().tile, kDim).raycastTarget = true;
    LayoutRect& card = node(dim.node(), "Card", at({0.5f, 0.5f}, {0, 0}, {900, 680}));
    backing(card, sprites().card, kCream);
    engine::TextLabel& question =
        text(node(card.node(), "Question", at({0.5f, 1.0f}, {0, -50}, {780, 220})), promoClip::kLeaveQuestion, {.size = 60, .bold = true});
    question.wrap = true;
    clip.m_stayButton = &pill(card.node(), "KeepWatching", at({0.5f, 0.0f}, {0, 230}, {620, 140}), kTomato, "Keep watching", kWhite);
    clip.m_leaveButton = &pill(card.node(), "Leave", at({0.5f, 0.0f}, {0, 56}, {620, 130}), kCreamDeep, "Leave", kCocoa, true);
    clip.m_leaveDialog = &dim.node();
}

Frame frame(SceneNode& root, const std::string& title) {
    root.addComponent<LayoutRect>();
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.sortOrder = kClipSortOrder;
    auto& scaler = root.addComponent<engine::CanvasScaler>();
    scaler.referenceResolution = kReference;
    scaler.match = 0.5f;
    // The clip is framed for 9:16 and shown whole: a taller phone follows its width, every
    // wider screen its height.
    responsive<ResponsiveCanvasScaler>(root, {{kLandscape, {.changeMatch = true, .match = 1.0f}},
                                              {kTallPhone, {.changeMatch = true, .match = 0.0f}},
                                              {kWidePortrait, {.changeMatch = true, .match = 1.0f}},
                                              {kTablet, {.changeMatch = true, .match = 1.0f}}});
    root.addComponent<engine::UiGroup>();
    auto& clip = root.addComponent<promoClip>();
    clip.m_duration = kClipSeconds;

    // Square and a little past the screen's edges: a rounded sprite's soft rim let a line of the
    // kitchen show along them.
    LayoutRect& backdrop = node(root, "Backdrop", filling(-4));
    image(backdrop, nullptr, kNight).raycastTarget = true;  // the game below takes no taps
    // In landscape the title stands in the left half, beside the stage and its progress bar.
    LayoutRect& stage = node(root, "Stage", filling());
    responsive<ResponsiveRectTransform>(stage.node(),
                                        {{kLandscape, {.changeAnchors = true, .anchorMin = {0.5f, 0.0f}, .anchorMax = {1.0f, 1.0f}}}});

    LayoutRect& heading = node(root, "Title", at({0.5f, 1.0f}, {0, -190}, {960, 230}));  // two lines
    engine::TextLabel& words = text(heading, title, {.size = 84, .colour = kCream, .bold = true});
    words.wrap = true;
    responsive<ResponsiveText>(words.node(), {{kLandscape, {.changeFontSize = true, .fontSize = 120}}});
    responsive<ResponsiveRectTransform>(heading.node(), {{kLandscape,
                                                          {.changeAnchors = true,
                                                           .anchorMin = {0.25f, 0.5f},
                                                           .anchorMax = {0.25f, 0.5f},
                                                           ._changePivot = true,
                                                           ._pivot = {0.5f, 0.5f},
                                                           .changeMargins = true,
                                                           .topBottonMargin = {0, -300},
                                                           .leftRightMargin = {-550, 0},
                                                           .changeSize = true,
                                                           .widthHeightSize = {1100, 600}}}});

    LayoutRect& track = node(root, "Progress", at({0.5f, 0.0f}, {0, 80}, {900, 26}));
    // Sideways it runs under the whole clip, title and stage alike.
    responsive<ResponsiveRectTransform>(track.node(), {{kLandscape,
                                                        {.changeAnchors = true,
                                                         .anchorMin = {0.0f, 0.0f},
                                                         .anchorMax = {1.0f, 0.0f},
                                                         .changeMargins = true,
                                                         .topBottonMargin = {0, 80},
                                                         .leftRightMargin = {90, 90}}}});
    image(track, sprites().pill, hex(0xfff6e5, 0.25f));
    LayoutRect& fill = node(track.node(), "Fill", filling());
    image(fill, sprites().pill, kButter);
    auto& progress = track.node().addComponent<engine::Slider>();
    progress.setFillRect(&fill);
    progress.setInteractable(false);
    clip.m_progress = &progress;

    endCard(root, clip);
    // A promo of the game's own, and said so; the close control stays usable over the end card.
    LayoutRect& tag = node(root, "PromoTag", at({0.0f, 1.0f}, {44, -60}, {330, 96}));
    image(tag, sprites().pill, kButter);
    text(node(tag.node(), "Caption", filling()), "PROMO", {.size = 52, .colour = kChocolate, .bold = true});
    text(node(root, "Brand", at({0.0f, 1.0f}, {400, -60}, {420, 96})), "Stackorama",
         {.size = 52, .colour = kCreamDeep, .align = engine::HorizontalAlignment::Left});
    engine::Button& close = button(root, "Close", at({1.0f, 1.0f}, {-44, -48}, {120, 120}), kCocoa, true, true);
    text(node(close.node(), "Mark", filling()), "\u2715", {.size = 60, .colour = kCream, .bold = true});
    clip.m_closeButton = &close;

    leaveDialog(root, clip);
    return {clip, stage};
}

// A label under the stage's pictures: a name and, beside a coin, the price.
struct Caption {
    engine::TextLabel& name;
    engine::TextLabel& price;
};
Caption caption(LayoutRect& stage, float y) {
    engine::TextLabel& name =
        text(node(stage.node(), "Name", at({0.5f, 0.5f}, {0, y}, {1000, 110})), "", {.size = 70, .colour = kCream, .bold = true});
    LayoutRect& price = node(stage.node(), "Price", at({0.5f, 0.5f}, {0, y - 130}, {380, 110}));
    image(price, sprites().pill, kCream);
    coinIcon(price.node(), at({0.0f, 0.5f}, {14, 0}, {82, 82}));
    engine::TextLabel& amount = text(node(price.node(), "Amount", filling()), "", {.size = 58, .bold = true});
    return {name, amount};
}

// --- the clips --------------------------------------------------------------------------------

// The foods turning on the showroom stand, one every three seconds, each with its price.
void showroomClip(SceneNode& root, const Catalogue& foods) {
    Frame f = frame(root, "Fresh from the showroom");
    std::vector<const ItemDetails*> items = pictured(foods);
    if (items.size() > 1) items.erase(items.begin());  // the free first food needs no promo
    if (items.size() > 5) items.resize(5);
    // A spotlight from above: a warm pool of light behind the food, the stand's top lit and its
    // side in shade, a soft shadow where the food turns.
    static const auto pool = engine::makeRoundedRectSprite({.radius = 240, .softness = 420.0f});
    image(node(f.stage.node(), "Light", at({0.5f, 0.5f}, {0, 120}, {1000, 1000})), pool, hex(0xffc94a, 0.22f));
    image(node(f.stage.node(), "StandSide", at({0.5f, 0.5f}, {0, -120}, {700, 170})), sprites().circle, hex(0x4a2c20),
          engine::ImageType::Simple);
    LayoutRect& stand = node(f.stage.node(), "Stand", at({0.5f, 0.5f}, {0, -90}, {700, 170}));
    image(stand, sprites().circle, kCocoa, engine::ImageType::Simple);
    image(node(stand.node(), "Shine", at({0.5f, 0.5f}, {0, 10}, {460, 90})), sprites().circle, hex(0xf3e0c0, 0.35f),
          engine::ImageType::Simple);
    image(node(stand.node(), "Shadow", at({0.5f, 0.5f}, {0, 0}, {360, 70})), sprites().shadow, hex(0x2b1a14, 0.55f));
    LayoutRect& food = node(f.stage.node(), "Food", at({0.5f, 0.5f}, {0, 160}, {620, 620}));
    engine::UiImage& picture = image(food, nullptr, kWhite, engine::ImageType::Simple);
    const Caption label = caption(f.stage, -380);
    f.clip.m_ready = !items.empty();
    if (!f.clip.m_ready) return;

    constexpr float kEach = 3.0f;
    auto shown = std::make_shared<int>(-1);
    f.clip.m_pose = [&food, &picture, label, items, shown](float t) {
        const int index = static_cast<int>(t / kEach) % static_cast<int>(items.size());
        if (index != *shown) {
            *shown = index;
            picture.sprite = items[index]->_avatar;
            label.name.setText(bold(items[index]->_name));
            label.price.setText(bold(priceText(*items[index])));
        }
        // A turn on the stand: the picture narrows to its edge and widens again, with a bob.
        const float phase = std::fmod(t, kEach) / kEach;
        scale(food, 0.2f + 0.8f * std::abs(std::cos(phase * 3.14159265f)), 1.0f);
        setY(food, 160.0f + 18.0f * std::sin(t * 2.4f));
    };
    for (float at = 0.0f; at < kClipSeconds; at += kEach) sound(f.clip, at, &musicController::btnPressSE);
}

// Three wallpapers of the week slide in as big swatches, with their names and prices.
void wallpapersClip(SceneNode& root, const Catalogue& walls) {
    Frame f = frame(root, "Wallpapers of the week");
    std::vector<const ItemDetails*> all = pictured(walls);
    std::vector<const ItemDetails*> week;
    if (!all.empty()) {
        // The week picks the three, so the clip changes from week to week; the engine's calendar
        // lets a test hold the week still.
        const auto days = std::chrono::floor<std::chrono::days>(engine::wallNow()).time_since_epoch().count();
        // Weeks start on Monday, as the daily reward's do: the first day counted is a Thursday.
        const std::size_t first = static_cast<std::size_t>((days + 3) / 7) * 3;
        for (std::size_t i = 0; i < std::min<std::size_t>(3, all.size()); ++i) week.push_back(all[(first + i) % all.size()]);
    }
    LayoutRect& swatch = node(f.stage.node(), "Swatch", at({0.5f, 0.5f}, {0, 150}, {720, 720}));
    backing(swatch, sprites().card, kCream);
    LayoutRect& inner = node(swatch.node(), "Picture", filling(26));
    engine::UiImage& picture = image(inner, nullptr, kWhite, engine::ImageType::Simple);
    const Caption label = caption(f.stage, -360);
    f.clip.m_ready = !week.empty();
    if (!f.clip.m_ready) return;

    const float each = kClipSeconds / static_cast<float>(week.size());
    auto shown = std::make_shared<int>(-1);
    f.clip.m_pose = [&swatch, &picture, label, week, each, shown](float t) {
        const int index = std::min(static_cast<int>(t / each), static_cast<int>(week.size()) - 1);
        if (index != *shown) {
            *shown = index;
            picture.sprite = week[index]->_avatar;
            label.name.setText(bold(week[index]->_name));
            label.price.setText(bold(priceText(*week[index])));
        }
        // In from the right, a rest with a slow sway, out to the left.
        const float local = t - static_cast<float>(index) * each;
        const float in = easeOutBack(local / 0.7f);
        const float out = clamp01((local - (each - 0.5f)) / 0.5f);
        setX(swatch, 1100.0f * (1.0f - in) - 1100.0f * out * out);
        swatch.node().setLocalEulerAngles({0.0f, 0.0f, 3.0f * std::sin(local * 1.6f)});
    };
    for (std::size_t i = 0; i < week.size(); ++i) sound(f.clip, static_cast<float>(i) * each, &musicController::btnPressSE);
}

// Pancakes land on a growing stack while the combo climbs x1 to x5; at x5 coins burst out.
void comboClip(SceneNode& root, const Catalogue& foods) {
    Frame f = frame(root, "Stack fast, reach x5!");
    const std::vector<const ItemDetails*> items = pictured(foods);
    constexpr int kItems = 8;
    constexpr int kCoins = 12;
    constexpr float kDrop = 1.2f;  // seconds between landings
    constexpr float kBurstAt = 10.4f;

    LayoutRect& plate = node(f.stage.node(), "Plate", at({0.5f, 0.5f}, {0, -470}, {620, 90}));
    image(plate, sprites().circle, kCreamDeep, engine::ImageType::Simple);
    std::vector<LayoutRect*> stack;
    for (int i = 0; i < kItems; ++i) {
        LayoutRect& item = node(f.stage.node(), "Item" + std::to_string(i), at({0.5f, 0.5f}, {0, 1400}, {420, 260}));
        image(item, items.empty() ? nullptr : items[static_cast<std::size_t>(i) % items.size()]->_avatar, kWhite,
              engine::ImageType::Simple);
        stack.push_back(&item);
    }
    LayoutRect& bar = node(f.stage.node(), "ComboBar", at({0.5f, 0.5f}, {0, 300}, {760, 56}));
    image(bar, sprites().pill, hex(0xfff6e5, 0.25f));
    LayoutRect& fill = node(bar.node(), "Fill", filling(6));
    image(fill, sprites().pill, kTomato);
    auto& meter = bar.node().addComponent<engine::Slider>();
    meter.setFillRect(&fill);
    meter.setInteractable(false);
    LayoutRect& times = node(f.stage.node(), "Multiplier", at({0.5f, 0.5f}, {0, 420}, {400, 150}));
    engine::TextLabel& multiplier = text(times, "x1", {.size = 120, .colour = kButter, .bold = true});
    std::vector<LayoutRect*> coins;
    for (int i = 0; i < kCoins; ++i) {
        LayoutRect& coin = coinIcon(f.stage.node(), at({0.5f, 0.5f}, {0, 0}, {110, 110}));
        coin.node().setActive(false);
        coins.push_back(&coin);
    }
    f.clip.m_ready = !items.empty();
    if (!f.clip.m_ready) return;

    auto shown = std::make_shared<int>(0);
    f.clip.m_pose = [stack, coins, &meter, &multiplier, &times, shown](float t) {
        for (int i = 0; i < kItems; ++i) {
            // Each item falls from above the view onto the one before it.
            const float land = 0.6f + static_cast<float>(i) * kDrop;
            const float rest = -380.0f + 84.0f * static_cast<float>(i);
            const float fall = clamp01((t - (land - 0.5f)) / 0.5f);
            setY(*stack[static_cast<std::size_t>(i)], rest + (1400.0f - rest) * (1.0f - fall * fall));
        }
        const int level = 1 + std::min(4, static_cast<int>(std::max(0.0f, t - 0.6f) / (2.0f * kDrop)));
        meter.setValue(level == 5 ? 1.0f : std::fmod(std::max(0.0f, t - 0.6f), 2.0f * kDrop) / (2.0f * kDrop));
        if (level != *shown) {
            *shown = level;
            multiplier.setText(bold("x" + std::to_string(level)));
        }
        const float pop = std::fmod(std::max(0.0f, t - 0.6f), 2.0f * kDrop);
        const float grow = level == 5 ? 1.0f + 0.15f * std::sin(t * 6.0f) : 1.0f + 0.3f * clamp01(1.0f - pop / 0.4f);
        scale(times, grow, grow);
        // The burst: coins fly out in a ring and fall away.
        const float burst = t - kBurstAt;
        for (int i = 0; i < kCoins; ++i) {
            LayoutRect& coin = *coins[static_cast<std::size_t>(i)];
            coin.node().setActive(burst >= 0.0f && burst < 3.0f);
            if (burst < 0.0f) continue;
            const float angle = 6.2831853f * static_cast<float>(i) / kCoins;
            const float reach = 520.0f * easeOutBack(burst / 0.8f);
            coin.setAnchoredPosition({reach * std::cos(angle), 160.0f + reach * std::sin(angle) - 260.0f * burst * burst});
        }
    };
    for (int i = 0; i < kItems; ++i) sound(f.clip, 0.6f + static_cast<float>(i) * kDrop, &musicController::pancakeImpactSE);
    sound(f.clip, kBurstAt, &musicController::newHighScoreSE);
}

// The week's seven daily rewards appear one by one; the seventh, the biggest, glows.
void calendarClip(SceneNode& root) {
    Frame f = frame(root, "A gift every day");
    constexpr int kDays = 7;
    std::vector<LayoutRect*> cards;
    for (int i = 0; i < kDays; ++i) {
        const bool last = i == kDays - 1;
        const float x = last ? 0.0f : -330.0f + 330.0f * static_cast<float>(i % 3);
        const float y = last ? -430.0f : 330.0f - 330.0f * static_cast<float>(i / 3);
        LayoutRect& card = node(f.stage.node(), "Day" + std::to_string(i + 1), at({0.5f, 0.5f}, {x, y}, {last ? 960.0f : 300.0f, 300}));
        const glm::vec4 ink = last ? kWhite : kCocoa;
        backing(card, sprites().card, last ? kTomato : kCream);
        text(node(card.node(), "Label", at({0.5f, 1.0f}, {0, -18}, {280, 64})), "Day " + std::to_string(i + 1),
             {.size = 46, .colour = ink, .bold = true});
        coinIcon(card.node(), at({0.5f, 0.5f}, {0, 4}, {96, 96}));
        text(node(card.node(), "Amount", at({0.5f, 0.0f}, {0, 16}, {280, 70})), std::to_string(10 * (i + 1)),
             {.size = 58, .colour = last ? kWhite : kChocolate, .bold = true});
        scale(card, 0.0f, 0.0f);
        cards.push_back(&card);
    }
    text(node(f.stage.node(), "Note", at({0.5f, 0.5f}, {0, -650}, {1000, 90})), "Come back every day", {.size = 52, .colour = kCreamDeep});
    f.clip.m_ready = true;
    f.clip.m_pose = [cards](float t) {
        for (int i = 0; i < kDays; ++i) {
            const float appear = easeOutBack((t - 0.8f - 1.3f * static_cast<float>(i)) / 0.5f);
            const float glow = i == kDays - 1 && t > 10.0f ? 1.0f + 0.05f * std::sin(t * 5.0f) : 1.0f;
            scale(*cards[static_cast<std::size_t>(i)], appear * glow, appear * glow);
        }
    };
    for (int i = 0; i < kDays; ++i) sound(f.clip, 0.8f + 1.3f * static_cast<float>(i), &musicController::newTipSE);
}

}  // namespace

// Stores four named builders and builds no clip yet: each makes its nodes when it is run with a
// root. Without the services node nothing is added.
void buildPromoClips(engine::Scene& scene) {
    SceneNode* services = scene.find(names::kRoundServices);
    if (!services) return;
    PlayableItemsController* generator = roundNode(scene).getComponent<PlayableItemsController>();
    // A missing controller leaves a null catalogue, and the clips made from it then report
    // themselves not ready. The calendar needs none, so it is ready regardless.
    const Catalogue foods = generator ? generator->_playableItemsListScriptableObject : nullptr;
    SceneNode* kitchen = scene.find(names::kGameController);
    wallController* wall = kitchen ? kitchen->getComponent<wallController>() : nullptr;
    const Catalogue walls = wall ? wall->_wallpapersListScriptableObject : nullptr;

    auto& player = services->addComponent<promoClipPlayer>();
    // The builders hold the catalogues by shared pointer, which keeps alive the items that a
    // running clip's pose points to. They keep the lists found now, even if a controller is given
    // another one later.
    player.m_clips = {
        {"PromoShowroom", [foods](SceneNode& root) { showroomClip(root, foods); }},
        {"PromoWallpapers", [walls](SceneNode& root) { wallpapersClip(root, walls); }},
        {"PromoCombo", [foods](SceneNode& root) { comboClip(root, foods); }},
        {"PromoCalendar", [](SceneNode& root) { calendarClip(root); }},
    };
}

}  // namespace content
