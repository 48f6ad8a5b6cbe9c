// The real game scene booted to home, for the menus' tests: presses by path, the content
// folder (for the about links), a key board, and a browser that records what it is asked to
// open.
#pragma once

#include <string>
#include <vector>

#include "content/scenes/node_names.h"
#include "engine/assets/asset_library.h"
#include "engine/platform/input.h"
#include "game/services/webBrowser.h"
#include "game/ui/topBar.h"
#include "tests/game/screens/screens_fixture.h"
#include "tests/support/silent_audio.h"

struct RecordingBrowser : WebBrowser {
    std::vector<std::string> opened;
    void open(const std::string& address) override { opened.push_back(address); }
};

class MenusTest : public GameSceneFixture {
protected:
    engine::AssetLibrary assets{STACKORAMA_CONTENT_DIR};
    engine::Input keys;
    RecordingBrowser browser;
    engine::SilentAudioBackend* sounds = nullptr;
    std::unique_ptr<engine::AudioSystem> audio;

    void SetUp() override {
        audio = testing_support::silentAudio(engine, std::string(STACKORAMA_CONTENT_DIR) + "/sounds", sounds);
        engine.setService<engine::AssetLibrary>(&assets);
        engine.setService<engine::Input>(&keys);
        engine.addTickInput(&keys);
        engine.setService<WebBrowser>(&browser);
        GameSceneFixture::SetUp();
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        engine.setService<engine::AssetLibrary>(nullptr);
        engine.removeTickInput(&keys);
        engine.setService<engine::Input>(nullptr);
        engine.setService<WebBrowser>(nullptr);
        audio.reset();
    }

    void press(engine::Key key) { pressKey(keys, key); }
    // Presses, then lets the slides and animations run out.
    void tap(const std::string& path, float settle = 0.5f) {
        const engine::TapResult tapped = ui.tap(path);
        EXPECT_TRUE(tapped.hit()) << path << ": " << tapped.describe();
        stepFrames(1);
        stepSeconds(settle);
    }
    static std::string under(const char* root, const char* child) { return std::string(root) + "/" + child; }
    std::string title() const { return label("UI_spaceOverlay/TopBar/Bar/Title"); }
    bool barShown() const { return shown(content::names::kTopBar); }
};
