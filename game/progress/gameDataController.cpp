#include "game/progress/gameDataController.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/core/data_folder.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/persist_files.h"
#include "engine/core/real_clock.h"
#include "engine/serial/atomic_file.h"
#include "game/progress/gameDataFile.h"
#include "game/ui/ExtensionMethods.h"

namespace {
// A save takes milliseconds; a temporary file this old was left by a save that never finished.
constexpr std::chrono::seconds kLeftoverAge{60};

// How often the data folder is looked at between saves (game time): a folder taken away is
// made again and locked again within this, before a second copy of the game can take it.
constexpr float kFolderCheckSeconds = 1.0f;

// Why the save file could not be read, as the player reads it.
std::string readReason(int systemError) {
    switch (systemError) {
    case EACCES:
    case EPERM:
        return "no permission";
    case EINVAL:
        return "it is not a regular file";
    case EIO:
        return "a disk error";
    default:
        return std::strerror(systemError);
    }
}

}  // namespace

void gameDataController::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    initializeGameVariables();
}

// An empty path stands for having no data folder. Loading, saving and the write check all return
// early on it, so the game then runs in memory only.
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
    if (fileCannotBeRead_) return;
    // A data folder removed while the game runs is made again, owner-only and locked, as at start.
    engine::DataFolder& folder = engine().dataFolderGuard();
    if (!folder.keep()) {
        if (folder.problem() != folderProblem_) {
            folderProblem_ = folder.problem();
            tellSavingOutcome();
        }
        return;
    }
    // Told with the write's outcome, below.
    folderProblem_.clear();
    foldersMadeAgain_ = folder.timesMadeAgain();
    const std::filesystem::path file = filePath();
    std::error_code failure;
    if (!saveGameDataFile(file, d, &failure)) {
        std::error_code ec;
        engine::debugLog("<color=red>SAVE: could not write " + file.string() + " (" + failure.message() + ")" +
                         (std::filesystem::exists(file, ec) ? "; the previous file is kept" : "; no earlier save is there") + "</color>");
    }
    noteSaveOutcome(failure);
}

void gameDataController::checkFolderIsWritable() {
    const std::filesystem::path file = filePath();
    if (file.empty() || fileCannotBeRead_) return;
    const std::error_code failure = engine::tryWritingBeside(file);
    if (failure)
        engine::debugLog("<color=red>SAVE: cannot write in " + file.parent_path().string() + " (" + failure.message() + ")</color>");
    noteSaveOutcome(failure);
}

void gameDataController::noteSaveOutcome(std::error_code failure) {
    writeFailure_ = failure;
    tellSavingOutcome();
}

// In the browser a written save outlasts the page only once the page has copied it into the
// browser's storage, which may refuse it later, between frames. The data folder is looked at
// between saves too: it is locked again as soon as it is back, and the file written again.
void gameDataController::onUpdate() {
    if (fileCannotBeRead_) return;
    if (const std::error_code failure = engine::persistProblem(); failure != persistFailure_) {
        persistFailure_ = failure;
        if (failure)
            engine::debugLog("<color=red>SAVE: the browser's storage refused the save (" + failure.message() +
                             "); the page tries again</color>");
        tellSavingOutcome();
    }
    sinceFolderCheck_ += engine().time().deltaTime();
    if (sinceFolderCheck_ < kFolderCheckSeconds) return;
    sinceFolderCheck_ = 0.0f;
    engine::DataFolder& folder = engine().dataFolderGuard();
    if (folder.keep() && folder.timesMadeAgain() != foldersMadeAgain_) {
        engine::debugLog("<color=yellow>SAVE: the data folder " + folder.path().string() + " was taken away; it is made again</color>");
        save(false, false, false, false);
    } else if (folder.problem() != folderProblem_) {
        folderProblem_ = folder.problem();
        tellSavingOutcome();
    }
}

// The player hears of a failure once, when saving stops working, and once when it works again:
// when the folder is there, and the file is written and outlasts the page.
void gameDataController::tellSavingOutcome() {
    const std::error_code failure = writeFailure_ ? writeFailure_ : persistFailure_;
    const std::string problem = !folderProblem_.empty() ? folderProblem_ : failure ? engine::writeFailureInWords(failure) : std::string();
    if (!problem.empty() && savingProblem_.empty()) {
        savingProblem_ = problem;
        savingChange.raise();
    } else if (problem.empty() && !savingProblem_.empty()) {
        savingProblem_.clear();
        engine::debugLog("<color=green>SAVE: progress is saved again</color>");
        savingChange.raise();
    }
}

void gameDataController::load() {
    // Cleared first, so that the flag describes this load only and not an earlier one.
    lastLoadFoundUnreadableFile_ = false;
    const std::filesystem::path file = filePath();
    if (file.empty() || fileCannotBeRead_) return;
    engine::Result<GameData> read = loadGameDataFile(file);
    if (read) {
        data = std::move(read).value();
        return;
    }
    const engine::SerialError& error = read.error();
    // Neither flag is set. On the first load data stays empty, which is what marks a first start.
    if (error.systemError == ENOENT) return;  // no save yet
    if (error.systemError != 0) {
        // Not read at all, so nothing says it is damaged: it stays as it is, and this run
        // plays from defaults without saving over it.
        fileCannotBeRead_ = true;
        // Set directly and not through noteSaveOutcome. Since save() and checkFolderIsWritable()
        // return early from now on, this text stands for the rest of the run.
        savingProblem_ = "the save file can't be read (" + readReason(error.systemError) + ")";
        engine::debugLog("<color=red>SAVE: cannot read " + file.string() + ": " + error.describe() +
                         "; playing without saving, the file is left as it is</color>");
        savingChange.raise();
        return;
    }
    // The bytes were read but did not decode into a record. Only this case lets
    // initializeGameVariables move the file aside.
    lastLoadFoundUnreadableFile_ = true;
    engine::debugLog("<color=yellow>SAVE: " + file.string() + " is unreadable: " + error.describe() + "</color>");
}

// The order matters: load() decides between the stored values and defaults, and a damaged file has
// to be moved before resetToDefaults() saves to the same path.
void gameDataController::initializeGameVariables() {
    if (const std::filesystem::path file = filePath(); !file.empty()) {
        if (const int removed = engine::removeLeftoverTemporaries(file, kLeftoverAge); removed > 0)
            engine::debugLog("SAVE: removed " + std::to_string(removed) + " temporary file(s) left by an interrupted save");
    }
    load();
    // Defaults are used both when there is no record and when the record itself holds true.
    isGameStartedFirstTime = data ? data->getIsGameStartedFirstTime() : true;
    if (!isGameStartedFirstTime) {
        takeValuesFromRecord();
        // Nothing is written until the first save; find out now whether that can work.
        checkFolderIsWritable();
        return;
    }
    // The record is replaced by defaults. An unreadable file may still hold a player's
    // progress that a repair could bring back, so it moves aside instead of being overwritten.
    if (lastLoadFoundUnreadableFile_) setAsideUnreadableFile();
    // Also runs when the file could not be read. Its save and load then return early, so the
    // defaults live in memory only and the file is not touched.
    resetToDefaults();
}

// Needs a record in data; the caller checks that first.
void gameDataController::takeValuesFromRecord() {
    const GameData& d = *data;
    lastPlayedGameVersion = d.getLastPlayedGameVersion();
    wallet = d.getPlayerWallet();
    actualFoodToServe = d.getPlayerActualFoodToServe();
    actualWallToShow = d.getPlayerActualWallToShow();
    highScore_01 = d.getPlayerHighScore_01();
    gamesPlayed = d.getPlayerGamesPlayed();
    foodProgress = d.getFoodProgress();
    // Progress starts at 1 here, so a stored 0 becomes 1 while a stored 5 stays 5. The record
    // keeps its 0 until the next save of the stats group.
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
        // The game's own list is emptied and given to the record as well, so both hold one list.
        // The call goes through data because d is a const view of it.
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
    // Emptied in place, not replaced, so code that already holds the list sees it empty too.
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
    // save() does not copy isGameStartedFirstTime, so the flag has to come from a fresh record,
    // where it is false. An old record holding true would be written back with true, and the next
    // start would reset the progress again.
    data.emplace();
    save(true, true, true, true);
    load();
}

void gameDataController::setAsideUnreadableFile() {
    if (auto moved = engine::moveAsideUnreadable(filePath(), engine::wallNow())) {
        keptAsideFile_ = moved->filename().string();
        engine::debugLog("<color=yellow>SAVE: kept the unreadable file as " + moved->string() + "</color>");
    } else engine::debugLog("<color=red>SAVE: could not set the unreadable file aside; it will be replaced</color>");
}
