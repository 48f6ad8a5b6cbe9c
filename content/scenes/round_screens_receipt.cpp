// The continue and game-over panel: a receipt for the order served so far. Its rows stack in a
// card that fits its height to the rows shown; the shared main button comes under the card, so
// the height each screen gives it never moves the rows. Upright, the button stands at the
// bottom of the screen and the card at the top, the stack's top in sight between them (there
// the new-best crown sits); sideways the receipt stands beside the stack, the button under it.
#include <string>

#include "content/scenes/node_names.h"
#include "content/scenes/responsive_values.h"
#include "content/scenes/round_screens_parts.h"
#include "content/scenes/widget_kit.h"
#include "engine/core/node.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/slider.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/gameplay/GameplayUI.h"
#include "game/responsive/ResponsiveLayoutElement.h"
#include "game/responsive/ResponsiveLayoutGroup.h"
#include "game/responsive/ResponsiveRectTransform.h"
#include "game/ui/buttonsController.h"

namespace content::screens {
namespace {

using engine::LayoutRect;
using engine::SceneNode;

// The kit's at() pins a widget by the same point it anchors to, so {kInset, 0} on the left and
// {-kInset, 0} on the right both leave exactly this margin.
constexpr float kInset = 56.0f;  // text margin inside the card

// The placement stays at its defaults because the parent's column arranges the row; the preferred
// height is what the column reads when stacking. A row added to a parent without a column would
// need a real placement.
LayoutRect& row(SceneNode& parent, const std::string& name, float height) {
    LayoutRect& rect = node(parent, name, {});
    rect.node().addComponent<engine::LayoutElement>().preferredHeight = height;
    return rect;
}

// A label across the row, kInset from the card's sides.
engine::TextLabel& rowText(LayoutRect& rect, const std::string& name, const std::string& content, const TextStyle& style) {
    // The anchors span the row and the negative size takes the margin off both ends: in the 920
    // wide card the label gets 920 - 112 = 808.
    return text(node(rect.node(), name, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-2 * kInset, 0}}), content, style);
}

// Used twice, for the card and for the question block nested in it. The group is returned so that
// the caller can set its own padding.
engine::VerticalLayoutGroup& column(LayoutRect& rect, float spacing) {
    auto& stack = rect.node().addComponent<engine::VerticalLayoutGroup>();
    stack.spacing = spacing;
    stack.childForceExpandWidth = true;
    return stack;
}

void header(SceneNode& card) {
    LayoutRect& band = row(card, "Header", 150);
    image(band, sprites().card, kTomato);
    const float width = 450.0f;
    text(node(band.node(), "Order", at({0.0f, 0.5f}, {kInset, 0}, {width, 120})), "Order #1",
         {.size = 58, .colour = kWhite, .align = engine::HorizontalAlignment::Left, .bold = true});
    text(node(band.node(), "Receipt", at({1.0f, 0.5f}, {-kInset, 0}, {width - 100, 120})), "Receipt #1",
         {.size = 42, .colour = kWhite, .align = engine::HorizontalAlignment::Right});
}

void total(SceneNode& card) {
    LayoutRect& line = row(card, "Total", 160);
    text(node(line.node(), "Caption", at({0.0f, 0.5f}, {kInset, 0}, {300, 120})), "TOTAL",
         {.size = 46, .colour = kCocoa, .align = engine::HorizontalAlignment::Left, .bold = true});
    richText(node(line.node(), "Score", at({1.0f, 0.5f}, {-kInset - 110, 0}, {480, 160})), "0",
             {.size = 130, .colour = kTomato, .align = engine::HorizontalAlignment::Right, .bold = true});
    text(node(line.node(), "Unit", at({1.0f, 0.5f}, {-kInset, -22}, {110, 80})), "pts",
         {.size = 46, .colour = kTomatoDeep, .align = engine::HorizontalAlignment::Right, .bold = true});
}

// A dotted tear line, as on a till receipt.
void tearLine(SceneNode& card) {
    LayoutRect& line = row(card, "Divider", 20);
    for (int i = 0; i < 21; ++i)
        image(node(line.node(), "Dot" + std::to_string(i), at({0.0f, 0.5f}, {kInset + 15.0f + 38.0f * static_cast<float>(i), 0}, {18, 8})),
              sprites().tile, kCreamDeep);
}

// The countdown bar and the two ways to keep playing.
void question(SceneNode& card, GameplayUI& screens, buttonsController& buttons) {
    LayoutRect& offer = node(card, "Question", {});
    auto& stack = column(offer, 26);
    stack.padding = {static_cast<int>(kInset), static_cast<int>(kInset), 6, 6};

    text(row(offer.node(), "Prompt", 64), "Keep stacking?", {.size = 50, .bold = true});
    LayoutRect& timer = row(offer.node(), "Timer", 40);
    image(timer, sprites().pill, kCreamDeep);
    LayoutRect& fill = node(timer.node(), names::kCountdownFill, filling(5));
    image(fill, sprites().pill, hex(0xcf432e, 0.95f));
    auto& countdown = timer.node().addComponent<engine::Slider>();
    countdown.setFillRect(&fill);

    engine::Button& pay = button(offer.node(), "Pay", {}, kButter);
    pay.node().addComponent<engine::LayoutElement>().preferredHeight = 156;
    text(node(pay.node(), "Caption", filling()), "Pay $40", {.size = 66, .bold = true});

    engine::Button& ads = button(offer.node(), "Ads", {}, kCocoa);
    ads.node().addComponent<engine::LayoutElement>().preferredHeight = 128;
    text(node(ads.node(), "Caption", filling()), "\u25B6 Watch and continue", {.size = 48, .colour = kCream, .bold = true});

    screens.m_continueQuestion = &offer.node();
    buttons.gamePlayButtons.continueByCoin_btn = &pay;
    buttons.gamePlayButtons.continueByAds_btn = &ads;
}

// Game over: the coins of the round, with the video that doubles them.
void coinsEarned(SceneNode& card, GameplayUI& screens, buttonsController& buttons) {
    LayoutRect& line = row(card, "CoinsEarned", 130);
    rowText(line, "Tips", "Earned Tips $0", {.size = 54, .align = engine::HorizontalAlignment::Left, .bold = true});
    LayoutRect& slot = node(line.node(), "DoubleSlot", at({1.0f, 0.5f}, {-kInset, 0}, {220, 112}));
    engine::Button& doubled = button(slot.node(), "Double", filling(), kButter);
    richText(node(doubled.node(), "Caption", filling()), std::string("<b>x2</b> <color=") + kTomatoTag + ">\u25B6</color>", {.size = 54});

    screens.m_gameOverCoinsEarned = &line.node();
    buttons.gamePlayButtons.doubleGameOverCoins_btn = &doubled;
}

void pointsAndSocial(SceneNode& card, GameplayUI& screens, buttonsController& buttons) {
    LayoutRect& line = row(card, "PointsAndSocial", 136);
    // The button sits inside the row instead of being one, so the column's forced width stretches
    // the row while the button keeps its 560. The row's 136 leaves 10 above and below it.
    engine::Button& share = button(line.node(), "Share", at({0.5f, 0.5f}, {0, 0}, {560, 116}), kChocolate);
    text(node(share.node(), "Caption", filling()), "Share my score", {.size = 48, .colour = kCream, .bold = true});
    screens.m_gameOverPointsAndSocial = &line.node();
    buttons.gamePlayButtons.gameOverSocialTwitter_btn = &share;
}

// Under the card: give up on the continue screen, start a new order on the game-over screen.
// The slot takes the taller screen's button; the button keeps to the slot's edge nearer the
// card sideways, and to the screen's bottom upright.
void mainButton(SceneNode& column, GameplayUI& screens, buttonsController& buttons) {
    LayoutRect& slot = node(column, "Slot", {});
    slot.node().addComponent<engine::LayoutElement>().preferredHeight = screens.m_conGOMainBtnContinueHeight;
    engine::Button& main = button(slot.node(), "MainButton",
                                  {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1.0f}, .size = {-2 * kInset, 256}}, kTomato);
    responsive<ResponsiveRectTransform>(
        main.node(),
        {{kPortrait, {.changeAnchors = true, .anchorMin = {0, 0}, .anchorMax = {1, 0}, ._changePivot = true, ._pivot = {0.5f, 0.0f}}}});
    LayoutRect& deliver = node(main.node(), "DeliverPlate", filling());
    richText(deliver, "<b>Deliver the plate</b>\n<size=40>and close this order</size>", {.size = 66, .colour = kWhite});
    LayoutRect& newOrder = node(main.node(), "NewOrder", filling());
    text(newOrder, "New order", {.size = 62, .colour = kWhite, .bold = true});

    screens.m_continueGameOverMainButton = &main.node();
    screens.m_goTextDeliverPlate = &deliver.node();
    screens.m_goTextNewOrder = &newOrder.node();
    buttons.gamePlayButtons.goToGameover_btn = &main;
}

}  // namespace

void buildReceipt(SceneNode& ui, GameplayUI& screens, buttonsController& buttons) {
    // A column down the screen: the card, room, the main button.
    LayoutRect& panel =
        node(ui, "Continue", {.anchorMin = {0.5f, 0.0f}, .anchorMax = {0.5f, 1.0f}, .pivot = {0.5f, 0.5f}, .size = {920, 0}});
    responsive<ResponsiveRectTransform>(panel.node(),
                                        {{kLandscape, {.changeAnchors = true, .anchorMin = {0.75f, 0.0f}, .anchorMax = {0.75f, 1.0f}}}});
    // The kitchen dims behind the receipt.
    LayoutRect& dim = node(panel.node(), "Dim", filling(-3000));
    dim.node().addComponent<engine::LayoutElement>().ignoreLayout = true;
    image(dim, nullptr, hex(0x2a160e, 0.38f));
    auto& stack = column(panel, 40);
    stack.childForceExpandHeight = false;
    // Clear of the top bar upright; the tallest phones bring the card nearer the stack.
    stack.padding = {0, 0, 170, 60};
    responsive<ResponsiveVerticalLayoutGroup>(panel.node(), {{kPortrait, {.changePadding = true, .padding = {0, 0, 170, 60}}},
                                                             {kTallPhone, {.changePadding = true, .padding = {0, 0, 320, 60}}},
                                                             {kLandscape, {.changePadding = true, .padding = {0, 0, 120, 60}}}});

    LayoutRect& card = node(panel.node(), "Receipt", {});
    backing(card, sprites().card, kCream, 0.34f);
    auto& rows = column(card, 18);
    rows.padding = {0, 0, 0, 40};
    header(card.node());
    text(row(card.node(), "Details", 84), "0 x Pancake", {.size = 46, .colour = kCocoa});
    tearLine(card.node());
    total(card.node());
    question(card.node(), screens, buttons);
    coinsEarned(card.node(), screens, buttons);
    pointsAndSocial(card.node(), screens, buttons);

    LayoutRect& room = node(panel.node(), "Room", {});
    auto& roomSize = room.node().addComponent<engine::LayoutElement>();
    roomSize.flexibleHeight = 1.0f;
    responsive<ResponsiveLayoutElement>(room.node(), {{kPortrait, {._changeFlexibleHeight = true, ._flexibleHeight = 1.0f}},
                                                      {kLandscape, {._changeFlexibleHeight = true, ._flexibleHeight = 0.0f}}});
    mainButton(panel.node(), screens, buttons);
    screens.m_continue = &panel.node();
}

}  // namespace content::screens
