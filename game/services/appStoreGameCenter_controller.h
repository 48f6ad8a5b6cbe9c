// The leaderboard: the local player's sign-in before the first frame, a score report after
// each game (only when signed in), and the leaderboard screen. The game service is the one
// registered with the engine (another platform's, or a test's), else the leaderboard on this
// computer. Every result of the game service ends in a debug-log line and nothing else, once
// it is known: a score the computer's database takes later is reported then.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/services/leaderboard/GameServicePlatform.h"

class localLeaderboard;

class appStoreGameCenter_controller : public engine::Component {
public:
    static inline engine::Handle<appStoreGameCenter_controller> instance;
    static constexpr const char* kAndroidLeaderboardId = "CgkI_stackorama_highscores";
    static constexpr const char* kLeaderboardId = "highscores";
    static constexpr const char* kLoadedLeaderboardId = "HighScore";
    // Raised to show the leaderboard screen, which listens.
    static inline engine::Event<> _showLeaderboard;

    static bool _connectedToConsoleProfile() { return m_connectedToConsoleProfile; }
    // The board scores are reported to on this device.
    static std::string reportLeaderboardId();

    void ReportScore(std::int64_t score);
    void openGameCenterLeaderboard();
    void ProcessAuthentication(bool success);
    // The best `count` scores of the reported board, and the local player's latest round.
    void loadBoard(int count, std::function<void(bool success, const ScorePage& page)> done);
    // The leaderboard on this computer, when it is the game service in use.
    localLeaderboard* local() const;

protected:
    void onCreate() override;
    void onStart() override;
    // Scores the local database could not take at game over are tried again here.
    void onUpdate() override;
    void onDestroy() override;

private:
    struct Leaderboard {
        std::string id;
    };
    GameServicePlatform& platform() const;

    Leaderboard leaderboard;
    std::shared_ptr<localLeaderboard> local_;
    double nextKeptTry_ = 0;  // game time
    static inline bool m_connectedToConsoleProfile = false;
};
