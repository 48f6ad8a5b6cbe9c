// The about panel's links: the configured addresses opened through the browser, and the file
// they come from read safely.
#include <fstream>

#include "game/services/webLinks.h"
#include "game/ui/panels/about.h"
#include "tests/game/ui/menus_fixture.h"

namespace {

using namespace content::names;

class About : public MenusTest {};

TEST_F(About, EveryLinkButtonOpensItsConfiguredAddress) {
    tap("UI_spaceCamera/Settings");
    tap(under(kSettingsPanel, "Game/About"));
    // Loaded again from the content folder, not taken from the panel, so a panel with swapped
    // links could not agree with itself.
    const WebLinks configured = WebLinks::load(std::filesystem::path(STACKORAMA_CONTENT_DIR) / "services" / "links.json");
    // The order is part of the test: a button's place here is also its index in the configured
    // addresses and in the link names.
    const char* buttons[] = {"TheGame/Game/Twitter",      "TheGame/Game/Facebook",    "TheGame/Game/Instagram",
                             "TheBaker/Author/Twitter",   "TheBaker/Author/Mastodon", "TheBaker/Author/Facebook",
                             "TheBaker/Author/Instagram", "TheBaker/Author/Patreon",  "TheBaker/Author/KoFi"};
    for (const char* button : buttons) tap(under(kAboutPanel, button), 0.1f);
    // Stops the test on a wrong count, because the loop reads the opened addresses by index up to
    // 8.
    ASSERT_EQ(browser.opened.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_FALSE(configured.about[i].empty()) << kAboutLinkNames[i];
        EXPECT_EQ(browser.opened[i], configured.about[i]);
        EXPECT_TRUE(logged("[url] opening " + configured.about[i]));
    }
    EXPECT_NE(label(under(kAboutPanel, "TheGame/Version")).find(" - "), std::string::npos);
}

TEST_F(About, TheLinksFileKeepsOnlyPlainWebAddresses) {
    struct Case {
        const char* file;
        std::array<bool, 9> kept;
    };
    // In the first case only indexes 0 and 3 survive. The empty, javascript, numeric and file
    // values are dropped, and so is the last https address: the \n in the raw string is a JSON
    // escape, which becomes a real line break. Keys that are left out stay empty. The other two
    // are text that is not JSON and JSON that is not an object; their {} stands for nine times
    // false.
    const Case cases[] = {
        {R"json({"about": {"twitterGame": "https://a.example/x", "facebookGame": "", "instagramGame": "javascript:alert(1)",
             "twitterPersonal": "http://b.example", "mastodonPersonal": 7, "patreonPersonal": "file:///etc/passwd",
             "kofiPersonal": "https://c.example/\n"}})json",
         {true, false, false, true, false, false, false, false, false}},
        {"not json", {}},
        {"[1, 2]", {}},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = dataFolder.path() / "links.json";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded, and each case replaces the one before.
        std::ofstream(file) << c.file;
        const WebLinks links = WebLinks::load(file);
        for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(!links.about[i].empty(), c.kept[i]) << c.file << " " << kAboutLinkNames[i];
    }
    EXPECT_TRUE(WebLinks::load(dataFolder.path() / "missing.json").about[0].empty());
    EXPECT_TRUE(logged("is not an http or https address"));
}

TEST_F(About, AButtonWithoutAnAddressIsHidden) {
    about& panel = *about::instance;
    tap("UI_spaceCamera/Settings");
    tap(under(kSettingsPanel, "Game/About"));
    const float instagramX = component<engine::LayoutRect>(under(kAboutPanel, "TheGame/Game/Instagram")).anchoredPosition().x;
    // Index 1 is the game's Facebook button and comes before Instagram at 2, so closing its gap
    // must move Instagram to the left. Index 8 is the last button.
    panel.links[1].clear();
    panel.links[8].clear();
    // Applies the cleared addresses to the buttons; the frame after it lets the grid be laid out
    // anew.
    panel.showLinks();
    stepFrames(1);
    EXPECT_FALSE(shown(under(kAboutPanel, "TheGame/Game/Facebook")));
    EXPECT_FALSE(shown(under(kAboutPanel, "TheBaker/Author/KoFi")));
    EXPECT_TRUE(shown(under(kAboutPanel, "TheBaker/Author/Patreon")));
    EXPECT_LT(component<engine::LayoutRect>(under(kAboutPanel, "TheGame/Game/Instagram")).anchoredPosition().x, instagramX)
        << "the grid closes the gap";
}

}  // namespace
