// The feel of pressed buttons: the press sound on pointer down, the squash animation when the
// button has one, and greying out through the button's UI group.
#include <memory>

#include "content/scenes/sound_mix.h"
#include "content/scenes/widget_kit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_group.h"
#include "game/ui/buttonBehaviour.h"
#include "tests/game/screens/screens_fixture.h"
#include "tests/support/silent_audio.h"

namespace {

// Loads a small scene with two buttons and clicks them through the UI, with a silent audio backend
// recording the sounds. SetUp makes the audio before the scene loads, one button coming from the
// shared factory and the other built by hand with an undo sound and a UI group. The tests click,
// then compare the recorded Play events, the animation state, the scale and the group's values.
class ButtonFeel : public ScreensTest {
protected:
    // silentAudio() fills this in during SetUp; plays() reads the recorded events through it.
    engine::SilentAudioBackend* silent = nullptr;
    std::unique_ptr<engine::AudioSystem> audio;

    void SetUp() override {
        audio = testing_support::silentAudio(engine, STACKORAMA_SOUNDS_DIR, silent);
        engine.registerScene("buttons", [](engine::Scene& scene) {
            scene.createNode("data").addComponent<gameDataController>();
            content::buildMusicNode(scene);
            engine::SceneNode& canvas = engine::createCanvas(scene, "UI").node();
            // Built as the screens build theirs: a squash animation and the press sound.
            content::screens::button(canvas, "Squashy", content::screens::at({0.25f, 0.5f}, {0, 0}, {300, 150}), content::screens::kTomato);
            // A bare one: no animation, a UI group, and the undo sound.
            engine::LayoutRect& bare =
                engine::createUiNode(canvas, "Bare", {.anchorMin = {0.75f, 0.5f}, .anchorMax = {0.75f, 0.5f}, .size = {300, 150}});
            bare.node().addComponent<engine::UiImage>();
            bare.node().addComponent<engine::Button>();
            auto& feel = bare.node().addComponent<buttonBehaviour>();
            // Selects the "button_undo" clip in place of "button_press", which the first test
            // checks.
            feel.isUndo = true;
            feel.sceneReferences.buttonCanvasGroup = &bare.node().addComponent<engine::UiGroup>();
        });
        engine.loadScene("buttons");
        // Set after the load, because the data component is created by the scene's builder.
        data().effectMusic = true;
        stepFrames(1);
    }
    void TearDown() override {
        ScreensTest::TearDown();
        audio.reset();
    }
    // Counts over the whole recording, which is not cleared between clicks, so callers compare a
    // count before with one after.
    int plays(const std::string& clip) const {
        int n = 0;
        for (const engine::AudioEvent& e : silent->events()) n += e.kind == engine::AudioEvent::Kind::Play && e.clipName == clip;
        return n;
    }
    buttonBehaviour& feel(const char* path) const { return component<buttonBehaviour>(path); }
};

TEST_F(ButtonFeel, PressPlaysItsSoundAndTheSquashWhenThereIsOne) {
    struct Case {
        const char* path;
        const char* clip;
        bool animated;
    };
    const Case cases[] = {{"UI/Squashy", "button_press", true}, {"UI/Bare", "button_undo", false}};
    for (const Case& c : cases) {
        const int before = plays(c.clip);
        ASSERT_TRUE(click(c.path));
        EXPECT_EQ(plays(c.clip), before + 1) << c.path;
        auto* squash = at(c.path).getComponent<engine::AnimationController>();
        EXPECT_EQ(squash != nullptr, c.animated);
        if (squash) {
            EXPECT_TRUE(squash->isInState("button_press"));
        }
    }
    // Half a second covers the whole squash, so the scale must be back at 1 and not stuck part
    // way.
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(at("UI/Squashy").localScale().x, 1.0f) << "the squash ends at full size";
}

TEST_F(ButtonFeel, StatusGreysOutThroughTheGroupAndIsIgnoredWithoutOne) {
    auto& group = component<engine::UiGroup>("UI/Bare");
    // Disabling comes first, so the second pass proves that alpha 0.5 and both input flags are
    // restored.
    for (bool active : {false, true}) {
        feel("UI/Bare").buttonStatus(active);
        EXPECT_FLOAT_EQ(group.alpha(), active ? 1.0f : 0.5f);
        EXPECT_EQ(group.interactable(), active);
        EXPECT_EQ(group.blocksInput(), active);
    }
    feel("UI/Squashy").buttonStatus(false);
    EXPECT_TRUE(click("UI/Squashy")) << "still pressable";
}

}  // namespace
