#include "game/progress/gameDataController.h"

#include <chrono>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/serial/atomic_file.h"
#include "game/progress/gameDataFile.h"
#include "game/ui/ExtensionMethods.h"

namespace {
// A save takes milliseconds; a temporary file this old was left by a save that never finished.
constexpr std::chrono::seconds kLeftoverAge{60};
}  // namespace

void gameDataController::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    initializeGameVariables();
}

std::filesystem::path gameDataController::filePath() const {
    const std::filesystem::path& folder = engine().dataFolder();
    return folder.empty() ? std::filesystem::path() : gameDataPath(folder);
}

void gameDataController::save(bool main, bool stats, bool store, bool settingsAndDateControl) {
    if (!data) data.emplace();
    GameData& d = *data;
    if (main) {
        d.setLastPlayedGameVersion(lastPlayedGameVersion);
        d.setPlayerWallet(wallet);
        d.setPlayerActualFoodToServe(actualFoodToServe);
        d.setPlayerActualWallToShow(actualWallToShow);
    }
    if (stats) {
        d.setPlayerHighScore_01(highScore_01);
        d.setPlayerGamesPlayed(gamesPlayed);
        d.setFoodProgress(foodProgress);
        d.setWallProgress(wallProgress);
        d.setFoodPlayed(foodPlayed);
        d.setPancakesPlayed(pancakesPlayed);
        d.setPiesPlayed(piesPlayed);
        d.setWafflesPlayed(wafflesPlayed);
        d.setPizzasPlayed(pizzasPlayed);
        d.setCookiesPlayed(cookiesPlayed);
    }
    if (store) {
        d.setFirstTimeBuyingFood(firstTimeBuyingFood);
        d.setFoodOnStash(foodOnStash);
        d.setFoodInGame(foodInGame);
        d.setStickyToppingsOnStash(stickyToppingsOnStash);
        d.setStickyToppingsInGame(stickyToppingsInGame);
        d.setWallsOnStash(wallsOnStash);
        d.setWallsInGame(wallsInGame);
    }
    if (settingsAndDateControl) {
        d.setBgMusic(bgMusic);
        d.setEffectMusic(effectMusic);
        d.setLastDailyRewardDate(lastDailyRewardDate);
        d.setExtraTipRewardDailyCounter(extraTipRewardDailyCounter);
        d.setRewardsClaimed(_rewardsClaimed);
    }
    std::filesystem::path file = filePath();
    if (file.empty()) return;
    if (!saveGameDataFile(file, d)) engine::debugLog("<color=red>SAVE: could not write " + file.string() + "; the previous file is kept</color>");
}

void gameDataController::load() {
    lastLoadFoundUnreadableFile_ = false;
    std::filesystem::path file = filePath();
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    engine::Result<GameData> read = loadGameDataFile(file);
    if (!read) {
        lastLoadFoundUnreadableFile_ = true;
        engine::debugLog("<color=yellow>SAVE: " + file.string() + " is unreadable: " + read.error().describe() + "</color>");
        return;
    }
    data = std::move(read).value();
}

void gameDataController::initializeGameVariables() {
    if (const std::filesystem::path file = filePath(); !file.empty()) {
        if (const int removed = engine::removeLeftoverTemporaries(file, kLeftoverAge); removed > 0)
            engine::debugLog("SAVE: removed " + std::to_string(removed) + " temporary file(s) left by an interrupted save");
    }
    load();
    isGameStartedFirstTime = data ? data->getIsGameStartedFirstTime() : true;
    if (!isGameStartedFirstTime) {
        takeValuesFromRecord();
        return;
    }
    // The record is replaced by defaults. An unreadable file may still hold a player's
    // progress that a repair could bring back, so it moves aside instead of being overwritten.
    if (lastLoadFoundUnreadableFile_) setAsideUnreadableFile();
    resetToDefaults();
}

void gameDataController::takeValuesFromRecord() {
    const GameData& d = *data;
    lastPlayedGameVersion = d.getLastPlayedGameVersion();
    wallet = d.getPlayerWallet();
    actualFoodToServe = d.getPlayerActualFoodToServe();
    actualWallToShow = d.getPlayerActualWallToShow();
    highScore_01 = d.getPlayerHighScore_01();
    gamesPlayed = d.getPlayerGamesPlayed();
    foodProgress = d.getFoodProgress();
    wallProgress = d.getWallProgress() == 0 ? 1 : d.getWallProgress();
    foodPlayed = d.getFoodPlayed();
    pancakesPlayed = d.getPancakesPlayed();
    piesPlayed = d.getPiesPlayed();
    wafflesPlayed = d.getWafflesPlayed();
    pizzasPlayed = d.getPizzasPlayed();
    cookiesPlayed = d.getCookiesPlayed();
    firstTimeBuyingFood = d.getFirstTimeBuyingFood();
    // A file from another writer may lack a list; the game's lists are never null.
    foodOnStash = d.getFoodOnStash() ? d.getFoodOnStash() : std::make_shared<std::vector<std::int32_t>>();
    foodInGame = d.getFoodInGame();
    stickyToppingsOnStash = d.getStickyToppingsOnStash() ? d.getStickyToppingsOnStash() : std::make_shared<std::vector<std::int32_t>>();
    stickyToppingsInGame = d.getStickyToppingsInGame();
    if (d.getWallsOnStash()) {
        wallsOnStash = d.getWallsOnStash();
    } else {
        wallsOnStash->clear();
        data->setWallsOnStash(wallsOnStash);
    }
    wallsInGame = d.getwallsInGame();
    bgMusic = d.getBgMusic();
    effectMusic = d.getEffectMusic();
    lastDailyRewardDate = d.getLastDailyRewardDate();
    extraTipRewardDailyCounter = d.getExtraTipRewardDailyCounter();
    _rewardsClaimed = d.getRewardsClaimed();
}

void gameDataController::resetToDefaults() {
    isGameStartedFirstTime = false;
    highScore_01 = gamesPlayed = actualFoodToServe = actualWallToShow = lastPlayedGameVersion = wallet = 0;
    pizzasPlayed = cookiesPlayed = piesPlayed = wafflesPlayed = foodPlayed = pancakesPlayed = 0;
    foodProgress = 1;
    wallProgress = 1;
    firstTimeBuyingFood = true;
    foodOnStash->clear();
    foodInGame = 0;
    stickyToppingsOnStash->clear();
    stickyToppingsInGame = 0;
    wallsOnStash->clear();
    wallsInGame = 0;
    bgMusic = true;
    effectMusic = true;
    lastDailyRewardDate = engine::DotNetDateTime{};  // 1/1/0001, the minimum date
    extraTipRewardDailyCounter = 0;
    _rewardsClaimed = 0;
    data.emplace();
    save(true, true, true, true);
    load();
}

void gameDataController::setAsideUnreadableFile() {
    auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    if (auto moved = engine::moveAsideUnreadable(filePath(), now))
        engine::debugLog("<color=yellow>SAVE: kept the unreadable file as " + moved->string() + "</color>");
    else
        engine::debugLog("<color=red>SAVE: could not set the unreadable file aside; it will be replaced</color>");
}
