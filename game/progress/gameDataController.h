// The live persistent values, which every screen reads and changes directly, and the save
// file they go to. A caller that changed values saves by naming the groups it changed; the
// three lists are shared with the record once a store save or a load has run, so every later
// save writes them as they are.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/serial/dotnet_date_time.h"
#include "game/progress/GameData.h"

class gameDataController : public engine::Component {
public:
    static inline engine::Handle<gameDataController> instance;
    // Raised when saving stops working and when it works again; savingProblem() says which.
    static inline engine::Event<> savingChange;

    std::optional<GameData> data;  // the record; empty until the first load or reset

    bool isGameStartedFirstTime = false;
    std::int32_t lastPlayedGameVersion = 0;
    std::int32_t wallet = 0;
    std::int32_t actualFoodToServe = 0;
    std::int32_t actualWallToShow = 0;
    std::int32_t highScore_01 = 0;
    std::int32_t gamesPlayed = 0;
    std::int32_t foodProgress = 0;
    std::int32_t wallProgress = 0;
    std::int32_t foodPlayed = 0;
    std::int32_t pancakesPlayed = 0;
    std::int32_t piesPlayed = 0;
    std::int32_t wafflesPlayed = 0;
    std::int32_t pizzasPlayed = 0;
    std::int32_t cookiesPlayed = 0;
    bool firstTimeBuyingFood = false;
    IntList foodOnStash = std::make_shared<std::vector<std::int32_t>>();
    std::int32_t foodInGame = 0;
    IntList stickyToppingsOnStash = std::make_shared<std::vector<std::int32_t>>();
    std::int32_t stickyToppingsInGame = 0;
    IntList wallsOnStash = std::make_shared<std::vector<std::int32_t>>();
    std::int32_t wallsInGame = 0;
    bool bgMusic = false;
    bool effectMusic = false;
    engine::DotNetDateTime lastDailyRewardDate;
    std::int32_t extraTipRewardDailyCounter = 0;
    static inline std::int32_t _rewardsClaimed = 0;

    std::int32_t GamesPlayed() const { return gamesPlayed; }
    void setGamesPlayed(std::int32_t value) { gamesPlayed = value; }

    // Copies the named groups into the record and replaces the file with it, crash-safely.
    // A failed save leaves the previous file whole and the game going; the next save tries
    // again. A data folder that vanished is made again (and locked again) first; checked once
    // a second between saves too, when the record is written back at once.
    void save(bool main, bool stats, bool store, bool settingsAndDateControl);
    // Reads the file into the record; on any failure the record stays as it was.
    void load();
    void initializeGameVariables();

    std::filesystem::path filePath() const;
    // Why progress cannot be saved right now, in the player's words ("the disk is full"); empty
    // while saving works.
    const std::string& savingProblem() const { return savingProblem_; }
    // The name the save file was set aside under in this run, because it could not be read
    // ("gameData.dat.unreadable-20270105-101500"); empty when it was not.
    const std::string& keptAsideFile() const { return keptAsideFile_; }

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    void takeValuesFromRecord();
    void resetToDefaults();
    void setAsideUnreadableFile();
    void checkFolderIsWritable();
    void noteSaveOutcome(std::error_code failure);
    void tellSavingOutcome();

    bool lastLoadFoundUnreadableFile_ = false;
    // The file is there but could not be read (permissions, a disk error, not a regular file):
    // it may hold the player's progress, so it is never written over in this run.
    bool fileCannotBeRead_ = false;
    std::string savingProblem_;
    std::string keptAsideFile_;
    std::error_code writeFailure_;    // of the last save or check
    std::error_code persistFailure_;  // of the copy that makes saves outlast the page
    std::string folderProblem_;       // why nothing can be written in the data folder
    float sinceFolderCheck_ = 0.0f;
    int foldersMadeAgain_ = 0;  // the data folder's count when the file was last written
};
