// Names of the scene nodes that one part of the game scene builds and another part wires to,
// so that builders find each other's nodes by path. One section per part.
#pragma once

namespace content::names {

// --- the screen flow (scenes.cpp) -------------------------------------------------------------
inline constexpr const char* kUiSpaceCamera = "UI_spaceCamera";    // root of the camera-space UI
inline constexpr const char* kUiSpaceOverlay = "UI_spaceOverlay";  // root of the screen overlay UI
inline constexpr const char* kGameController = "GameController";
inline constexpr const char* kServices = "Services";
inline constexpr const char* kMusic = "Music";

// --- the round (round.cpp) ----------------------------------------------------------------------
// The round controller's node: Gameplay, PlayableItemsController and comboSliderController.
inline constexpr const char* kRound = "Round";
inline constexpr const char* kRoundServices = "RoundServices";  // videos, leaderboard, sharing
inline constexpr const char* kCameraBounce = "CameraBounce";    // cameraController

}  // namespace content::names
