// The online leaderboard: the local player's sign-in before the first frame, a score report
// after each game (only when signed in), and the platform's leaderboard screen. Every result
// of the game service ends in a debug-log line and nothing else.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"

// What the platform's game service provides. Callbacks come once, on the main thread.
class GameServicePlatform {
public:
    virtual ~GameServicePlatform() = default;
    virtual void authenticateLocalPlayer(std::function<void(bool success)> done) = 0;
    virtual void loadScores(const std::string& leaderboardId, std::function<void(bool success)> done) = 0;
    virtual void reportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool success)> done) = 0;
    virtual void showLeaderboardUI() = 0;
};

// No game service reachable: sign-in fails, so nothing is ever reported.
class OfflineGameService : public GameServicePlatform {
public:
    void authenticateLocalPlayer(std::function<void(bool)> done) override { done(false); }
    void loadScores(const std::string&, std::function<void(bool)> done) override { done(false); }
    void reportScore(std::int64_t, const std::string&, std::function<void(bool)> done) override { done(false); }
    void showLeaderboardUI() override {}
};

class appStoreGameCenter_controller : public engine::Component {
public:
    static inline engine::Handle<appStoreGameCenter_controller> instance;
    static constexpr const char* kAndroidLeaderboardId = "CgkI_stackorama_highscores";
    static constexpr const char* kLeaderboardId = "highscores";
    static constexpr const char* kLoadedLeaderboardId = "HighScore";

    static bool _connectedToConsoleProfile() { return m_connectedToConsoleProfile; }

    void ReportScore(std::int64_t score);
    void openGameCenterLeaderboard();
    void ProcessAuthentication(bool success);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    struct Leaderboard {
        std::string id;
    };
    GameServicePlatform& platform() const;

    Leaderboard leaderboard;
    static inline bool m_connectedToConsoleProfile = false;
};
