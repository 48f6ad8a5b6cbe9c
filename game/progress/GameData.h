/*
 * Carries one player's progress as plain values, with no checks, limits or side effects: a getter
 * returns just what was last set. Numbers, flags and the date are copied in and out, while lists
 * pass as shared pointers, so a change made through a list from a getter shows in the record
 * without a setter call. Fields do not depend on each other, so callers must keep related ones in
 * step.
 */
#pragma once
// The player's persistent progress as the save file holds it: a plain record with one
// getter and one setter per field, in the file's member order. gameDataFile.h reads and
// writes it.
//
// The three lists are shared objects: a copy of a GameData shares them with the original,
// and the game's live state may hold the very list the record holds. A null list means the
// record has no list there (files written by other tools may have that).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/serial/dotnet_date_time.h"

using IntList = std::shared_ptr<std::vector<std::int32_t>>;

// A new record has every number 0, every flag false, the minimum date and three new empty lists.
class GameData {
public:
    // The flag starts false, so false can mean never set as well as set to false.
    void setIsGameStartedFirstTime(bool value) { isGameStartedFirstTime = value; }
    bool getIsGameStartedFirstTime() const { return isGameStartedFirstTime; }
    void setLastPlayedGameVersion(std::int32_t value) { lastPlayedGameVersion = value; }
    std::int32_t getLastPlayedGameVersion() const { return lastPlayedGameVersion; }
    // Nothing is capped here. A caller that adds to the wallet must keep the sum within
    // 2147483647, since signed overflow is undefined in C++.
    void setPlayerWallet(std::int32_t value) { wallet = value; }
    std::int32_t getPlayerWallet() const { return wallet; }
    void setPlayerActualFoodToServe(std::int32_t value) { actualFoodToServe = value; }
    std::int32_t getPlayerActualFoodToServe() const { return actualFoodToServe; }
    void setPlayerActualWallToShow(std::int32_t value) { actualWallToShow = value; }
    std::int32_t getPlayerActualWallToShow() const { return actualWallToShow; }
    void setPlayerHighScore_01(std::int32_t value) { highScore_01 = value; }
    std::int32_t getPlayerHighScore_01() const { return highScore_01; }
    void setPlayerGamesPlayed(std::int32_t value) { gamesPlayed = value; }
    std::int32_t getPlayerGamesPlayed() const { return gamesPlayed; }
    void setFoodProgress(std::int32_t value) { foodProgress = value; }
    std::int32_t getFoodProgress() const { return foodProgress; }
    void setWallProgress(std::int32_t value) { wallProgress = value; }
    std::int32_t getWallProgress() const { return wallProgress; }
    // This count stands apart from the five per-kind counts below: setting pancakesPlayed to 4
    // leaves foodPlayed as it was.
    void setFoodPlayed(std::int32_t value) { foodPlayed = value; }
    std::int32_t getFoodPlayed() const { return foodPlayed; }
    void setPancakesPlayed(std::int32_t value) { pancakesPlayed = value; }
    std::int32_t getPancakesPlayed() const { return pancakesPlayed; }
    void setPiesPlayed(std::int32_t value) { piesPlayed = value; }
    std::int32_t getPiesPlayed() const { return piesPlayed; }
    void setWafflesPlayed(std::int32_t value) { wafflesPlayed = value; }
    std::int32_t getWafflesPlayed() const { return wafflesPlayed; }
    void setPizzasPlayed(std::int32_t value) { pizzasPlayed = value; }
    std::int32_t getPizzasPlayed() const { return pizzasPlayed; }
    void setCookiesPlayed(std::int32_t value) { cookiesPlayed = value; }
    std::int32_t getCookiesPlayed() const { return cookiesPlayed; }
    void setFirstTimeBuyingFood(bool value) { firstTimeBuyingFood = value; }
    bool getFirstTimeBuyingFood() const { return firstTimeBuyingFood; }
    // Takes over the caller's pointer without copying elements, so both then see the same vector.
    // Null is accepted and leaves the record without a list. The list held before lives on only
    // while someone else still owns it.
    void setFoodOnStash(IntList value) { foodOnStash = std::move(value); }
    // Test the result for null before using it. The const covers the record, not the elements,
    // which the caller can still change. The returned pointer is an owner too, so it stays valid
    // after a later setFoodOnStash.
    IntList getFoodOnStash() const { return foodOnStash; }
    // The value is not compared with foodOnStash, so it may name something the list does not hold.
    void setFoodInGame(std::int32_t value) { foodInGame = value; }
    std::int32_t getFoodInGame() const { return foodInGame; }
    void setStickyToppingsOnStash(IntList value) { stickyToppingsOnStash = std::move(value); }
    IntList getStickyToppingsOnStash() const { return stickyToppingsOnStash; }
    void setStickyToppingsInGame(std::int32_t value) { stickyToppingsInGame = value; }
    std::int32_t getStickyToppingsInGame() const { return stickyToppingsInGame; }
    void setWallsOnStash(IntList value) { wallsOnStash = std::move(value); }
    IntList getWallsOnStash() const { return wallsOnStash; }
    void setWallsInGame(std::int32_t value) { wallsInGame = value; }
    std::int32_t getwallsInGame() const { return wallsInGame; }
    void setBgMusic(bool value) { bgMusic = value; }
    bool getBgMusic() const { return bgMusic; }
    void setEffectMusic(bool value) { effectMusic = value; }
    bool getEffectMusic() const { return effectMusic; }
    void setLastDailyRewardDate(engine::DotNetDateTime value) { lastDailyRewardDate = value; }
    engine::DotNetDateTime getLastDailyRewardDate() const { return lastDailyRewardDate; }
    // The record never resets this by itself. DailyRewards zeroes the counter held by
    // gameDataController, not this one.
    void setExtraTipRewardDailyCounter(std::int32_t value) { extraTipRewardDailyCounter = value; }
    std::int32_t getExtraTipRewardDailyCounter() const { return extraTipRewardDailyCounter; }
    // Negative counts are stored as given; DailyRewards reads its own live count through a floor
    // of 0. There a count of 3 puts the fourth reward, 10 * (3 + 1) = 40 coins, on offer, and 7 or
    // more leaves none.
    void setRewardsClaimed(std::int32_t value) { m_rewardsClaimed = value; }
    std::int32_t getRewardsClaimed() const { return m_rewardsClaimed; }

private:
    // The class has no constructor of its own, so each number and flag needs its initialiser here:
    // without one it would hold an indeterminate value in a default-initialised record.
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
    // This runs for each newly made record, so two new records never share a list; only copying or
    // a setter makes them share. Moving from a record leaves its list pointers null. An
    // independent copy needs a new vector built from the elements.
    IntList foodOnStash = std::make_shared<std::vector<std::int32_t>>();
    std::int32_t foodInGame = 0;
    IntList stickyToppingsOnStash = std::make_shared<std::vector<std::int32_t>>();
    std::int32_t stickyToppingsInGame = 0;
    IntList wallsOnStash = std::make_shared<std::vector<std::int32_t>>();
    std::int32_t wallsInGame = 0;
    bool bgMusic = false;
    bool effectMusic = false;
    // The default is the minimum date, which lies far more than a day before any present-day clock
    // reading.
    engine::DotNetDateTime lastDailyRewardDate;
    std::int32_t extraTipRewardDailyCounter = 0;
    std::int32_t m_rewardsClaimed = 0;
};
