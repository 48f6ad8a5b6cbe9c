/*
 * Changes the kitchen's wallpaper through the wall controller and checks what follows from it: the
 * renderer's texture and tiling, the static contrast flag, and the colours of the texts and light
 * patches over the wall. One fixture supplies the catalogue lookups and the shared check, and the
 * other two build on it with saved ids and with labels of their own. The game has to be started
 * first, because the catalogue is read from the running scene. The saved-id test starts it in two
 * stages, so that it can set the id before loading ends.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "game/progress/gameDataController.h"
#include "game/store/wallContrastText.h"
#include "tests/game/store/kitchen_fixture.h"

class Wallpapers : public KitchenFixture {
protected:
    const std::vector<ItemDetails>& catalogue() { return wall()._wallpapersItemsList; }
    // Searches in catalogue order, whatever wallpaper is on the wall now. ADD_FAILURE does not
    // return, so without a match the test is marked as failed and goes on with id 0.
    int firstWithContrast(bool contrast) {
        for (const ItemDetails& item : catalogue())
            if (item._uiContrast == contrast) return item._id;
        ADD_FAILURE() << "the catalogue has no wallpaper with contrast " << contrast;
        return 0;
    }
    // Uses EXPECT throughout, so one failure still reports the other outputs. The contrast flag is
    // static and separate from the renderer, so a right texture alone does not prove it was
    // updated.
    void expectShown(const ItemDetails& item) {
        EXPECT_EQ(wall()._wallRenderer->baseMapName(), item._wallpaperTexture);
        EXPECT_EQ(wall()._wallRenderer->textureScale(), item._tiling);
        EXPECT_EQ(wallController::wallContrast, item._uiContrast);
    }
};

TEST_F(Wallpapers, EveryChoiceIsShownAndAnnouncedWithoutRunningTheStartUpAgain) {
    startGame();
    ASSERT_GE(catalogue().size(), 2u);
    for (const ItemDetails& item : catalogue()) {
        // Read anew for each item, so that each change must announce itself exactly once. One
        // total at the end would let a double announcement hide a missing one.
        const int before = wallReadyCount;
        wall().updateWallTexture(item._id);
        expectShown(item);
        EXPECT_EQ(wallReadyCount, before + 1) << item._name;
    }
    stepFrames(5);
    // The search starts one past the first entry found, so -1 means that the start-up line was not
    // logged a second time.
    EXPECT_EQ(log().find("☑ Wall", logIndex("☑ Wall") + 1), -1);
    EXPECT_EQ(loadedCount, 1);
    EXPECT_EQ(tableReadyCount, 1);
    EXPECT_EQ(childCount(content::names::kTableParent), 1u);
}

// A saved wallpaper id, and the one shown (-1: none of the catalogue's, so the first).
struct SavedWallpaper {
    int saved;
    // True when the id has no catalogue entry: the first item is then expected, and so is the log
    // line.
    bool outside;
};
// GoogleTest finds this overload through the parameter's type and prints the id in failures
// instead of the raw bytes.
void PrintTo(const SavedWallpaper& c, std::ostream* out) { *out << "saved " << c.saved; }

class SavedWallpapers : public Wallpapers, public ::testing::WithParamInterface<SavedWallpaper> {};

TEST_P(SavedWallpapers, OutsideTheCatalogueTheFirstIsShownAndLoadingGoesOn) {
    const SavedWallpaper c = GetParam();
    engine.loadScene(content::kStartSceneName);
    ASSERT_TRUE(stepUntilGameSceneActive());
    // Ten items make 0 to 9 the good positions, so the case 9 is the last inside and 10 the first
    // outside. Another size would move that border.
    ASSERT_EQ(catalogue().size(), 10u) << "the cases assume the shipped catalogue";
    // Set between the scene becoming active and the end of loading, so that the rest of the
    // loading works with this id.
    gameDataController::instance->actualWallToShow = c.saved;  // as read from the save file
    ASSERT_TRUE(stepUntilLoaded());
    // The cast is evaluated only for ids inside the catalogue, so -1 is never turned into a huge
    // index.
    expectShown(catalogue().at(c.outside ? 0 : static_cast<std::size_t>(c.saved)));
    // One comparison checks both directions: the message must be there for an outside id and
    // absent for a good one.
    EXPECT_EQ(logged("Wallpaper " + std::to_string(c.saved) + " is not in the catalogue"), c.outside);
    EXPECT_TRUE(genericTools::stateCheck(states::home_Scr));
}

INSTANTIATE_TEST_SUITE_P(Ids, SavedWallpapers,
                         ::testing::Values(SavedWallpaper{3, false}, SavedWallpaper{9, false}, SavedWallpaper{-1, true},
                                           SavedWallpaper{10, true}, SavedWallpaper{9999, true}));

class ContrastTexts : public Wallpapers {
protected:
    // The two colours differ from each other and from white, so a check can tell whose colour came
    // back.
    static constexpr glm::vec4 kPlainColour{0.2f, 0.1f, 0.05f, 1.0f};
    static constexpr glm::vec4 kRichColour{0.6f, 0.3f, 0.1f, 0.8f};

    struct Labels {
        engine::TextLabel* plain = nullptr;
        engine::RichTextLabel* rich = nullptr;
    };
    // Labels that were not asked for stay null in the result. The contrast component is added
    // last, when the labels already have their designed colours.
    Labels addText(const char* name, bool plain, bool rich) {
        engine::SceneNode& node = engine.activeScene()->createNode(name);
        Labels labels;
        if (plain) (labels.plain = &node.addComponent<engine::TextLabel>())->setColour(kPlainColour);
        if (rich) (labels.rich = &node.addComponent<engine::RichTextLabel>())->setColour(kRichColour);
        node.addComponent<wallContrastText>();
        return labels;
    }
};

TEST_F(ContrastTexts, TurnWhiteOverDarkWallpapersAndBackToTheirDesignedColour) {
    startGame();
    const Labels plainOnly = addText("plain", true, false);
    const Labels richOnly = addText("rich", false, true);
    const Labels both = addText("both", true, true);
    const glm::vec4 white{1.0f};

    wall().updateWallTexture(firstWithContrast(true));  // as a store preview does
    for (const Labels& l : {plainOnly, richOnly, both}) {
        if (l.plain) {
            EXPECT_EQ(l.plain->colour(), white);
        }
        if (l.rich) {
            EXPECT_EQ(l.rich->colour(), white);
        }
    }

    wall().updateWallTexture(firstWithContrast(false));
    EXPECT_EQ(plainOnly.plain->colour(), kPlainColour);
    EXPECT_EQ(richOnly.rich->colour(), kRichColour);
    EXPECT_EQ(both.plain->colour(), kRichColour) << "the rich label's designed colour is restored on both";
    EXPECT_EQ(both.rich->colour(), kRichColour);
}

// The game's own texts that lie over the wall, with the light patches behind them.
TEST_F(ContrastTexts, TheKitchensTextsOverTheWallFollowTheWallpaper) {
    startGame();
    const char* const texts[] = {"UI_spaceCamera/Brand/Logo", "UI_spaceCamera/Points/Value", "UI_spaceCamera/Wallet/TipQuote/Text"};
    const char* const glows[] = {"UI_spaceCamera/Brand/Glow", "UI_spaceCamera/Points/Glow"};
    const auto labelAt = [this](const char* path) { return find(path)->getComponent<engine::TextLabel>(); };
    const auto glowAt = [this](const char* path) { return find(path)->getComponent<engine::UiImage>(); };
    // Taken before the test changes the wallpaper, so the last loops can demand exactly these
    // colours back.
    std::vector<glm::vec4> designed;
    for (const char* path : texts) {
        ASSERT_NE(find(path), nullptr) << path;
        designed.push_back(labelAt(path)->colour());
    }
    std::vector<glm::vec4> designedGlows;
    for (const char* path : glows) designedGlows.push_back(glowAt(path)->colour());

    wall().updateWallTexture(firstWithContrast(true));
    for (const char* path : texts) EXPECT_EQ(labelAt(path)->colour(), glm::vec4(1.0f)) << path;
    for (std::size_t i = 0; i < std::size(glows); ++i) {
        const glm::vec4 glow = glowAt(glows[i])->colour();
        // A sum below 0.6 means that the three channels average less than 0.2, which is dark
        // whatever the tint. Alpha is compared apart, since the patch must keep its opacity.
        EXPECT_LT(glow.r + glow.g + glow.b, 0.6f) << glows[i] << " darkens behind the white text";
        EXPECT_EQ(glow.a, designedGlows[i].a);
    }

    wall().updateWallTexture(firstWithContrast(false));
    for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(labelAt(texts[i])->colour(), designed[i]) << texts[i];
    for (std::size_t i = 0; i < std::size(glows); ++i) EXPECT_EQ(glowAt(glows[i])->colour(), designedGlows[i]) << glows[i];
}
