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
inline constexpr const char* kTipCoinBurst = "TipCoins";        // a paid tip's particles, below kMainCamera
// Below the continue timer (kContinueTimer): the node holding the countdown bar's fill image.
inline constexpr const char* kCountdownFill = "Fill";

// --- the round's screens (round_screens.cpp) ----------------------------------------------------
// Paths from a scene root. The label, slider, button or animation controller named is on the
// node itself unless said otherwise.
inline constexpr const char* kRoundScreens = "RoundScreens";  // GameplayUI and the buttons' handlers
// Shown and hidden with play (Gameplay's overlay root); the store and the panels are not in it.
inline constexpr const char* kUiGameplayOverlay = "UI_spaceOverlay/GameplayOverlay";
// Empty containers with the UI groups of the screen flow, for the store's, the menus', the top
// bar's and the pop-up's builders to fill.
inline constexpr const char* kUiStore = "UI_spaceOverlay/StoreUI";
inline constexpr const char* kUiMenuPanels = "UI_spaceOverlay/MenuPanels";
inline constexpr const char* kUiTopBar = "UI_spaceOverlay/TopBar";
inline constexpr const char* kUiPopupNotification = "UI_spaceOverlay/PopupNotification";
// The banner's look, for quoteController: its animation controller (trigger "intro") and the
// labels of its two lines.
inline constexpr const char* kBannerWidget = "UI_spaceOverlay/GameplayOverlay/BannerPlace/Banner";
inline constexpr const char* kBannerFirstLine = "UI_spaceOverlay/GameplayOverlay/BannerPlace/Banner/Ribbon/FirstLine";
inline constexpr const char* kBannerSecondLine = "UI_spaceOverlay/GameplayOverlay/BannerPlace/Banner/Ribbon/SecondLine";

// Play.
inline constexpr const char* kPointsLabel = "UI_spaceCamera/Points/Value";  // rich text, with its fitter
inline constexpr const char* kHighScoreLabel = "UI_spaceCamera/HighScore/Pill/Value";
inline constexpr const char* kHighScoreFitter = "UI_spaceCamera/HighScore/Pill";
inline constexpr const char* kTipQuote = "UI_spaceCamera/Wallet/TipQuote";  // animator "tipsEarnedEntry"
inline constexpr const char* kTipQuoteText = "UI_spaceCamera/Wallet/TipQuote/Text";
inline constexpr const char* kTipQuoteShadow = "UI_spaceCamera/Wallet/TipQuote/Shadow";
inline constexpr const char* kDoubleTipBadge = "UI_spaceCamera/Wallet/DoubleTipBadge";

// Continue and game over.
inline constexpr const char* kContinueOrders = "UI_spaceCamera/Continue/Receipt/Header/Order";
inline constexpr const char* kContinueReceipt = "UI_spaceCamera/Continue/Receipt/Header/Receipt";
inline constexpr const char* kContinueOrderDetails = "UI_spaceCamera/Continue/Receipt/Details";
inline constexpr const char* kContinueScore = "UI_spaceCamera/Continue/Receipt/Total/Score";     // rich text
inline constexpr const char* kContinueTimer = "UI_spaceCamera/Continue/Receipt/Question/Timer";  // fill: kCountdownFill
inline constexpr const char* kPayCaption = "UI_spaceCamera/Continue/Receipt/Question/Pay/Caption";
inline constexpr const char* kContinueByAdsButton = "UI_spaceCamera/Continue/Receipt/Question/Ads";
inline constexpr const char* kTipsEarnedLabel = "UI_spaceCamera/Continue/Receipt/CoinsEarned/Tips";
inline constexpr const char* kDoubleCoinsButton = "UI_spaceCamera/Continue/Receipt/CoinsEarned/DoubleSlot/Double";

// --- the menus (menus.cpp, menus_panels.cpp) ------------------------------------------------------
// The top bar, the backdrop, the four side panels and the notification pop-up, with the controls
// a player names: "the settings panel's About button" is kSettingsPanel + "/Game/About". Each
// card pops in inside a still frame of its own, which carries its responsive width.
inline constexpr const char* kMenus = "Menus";  // topBar, the pop-up's manager and the panels' controllers
inline constexpr const char* kTopBar = "UI_spaceOverlay/TopBar/Bar";
inline constexpr const char* kTopBarClose = "UI_spaceOverlay/TopBar/Bar/Close";
inline constexpr const char* kPanelsBackdrop = "UI_spaceOverlay/MenuPanels/Backdrop";
inline constexpr const char* kSettingsPanel = "UI_spaceOverlay/MenuPanels/SettingsFrame/Settings";
inline constexpr const char* kStatsPanel = "UI_spaceOverlay/MenuPanels/StatsFrame/Stats";
inline constexpr const char* kAboutPanel = "UI_spaceOverlay/MenuPanels/AboutFrame/About";
inline constexpr const char* kClosePanel = "UI_spaceOverlay/MenuPanels/CloseGameFrame/CloseGame";
inline constexpr const char* kPopup = "UI_spaceOverlay/PopupNotification/Popup";
inline constexpr const char* kPopupConfirm = "UI_spaceOverlay/PopupNotification/Popup/Window/CallToAction";
inline constexpr const char* kPopupGoBack = "UI_spaceOverlay/PopupNotification/Popup/Window/GoBack";

// --- the kitchen (kitchen.cpp) ------------------------------------------------------------------
// Gameplay::cameraTransform: rises and sinks with the stack. The dolly below it is what
// cameraController pushes back along its local z; the scene's camera hangs from the dolly.
inline constexpr const char* kCameraRig = "CameraRig";
inline constexpr const char* kCameraDolly = "CameraRig/Dolly";
// Below the dolly, the store's camera move into the showroom (an animation controller).
inline constexpr const char* kCameraStoreMove = "CameraRig/Dolly/StoreMove";
inline constexpr const char* kMainCamera = "CameraRig/Dolly/StoreMove/Main Camera";
inline constexpr const char* kKeyLight = "KeyLight";  // the warm sun and the ambient light
// The plate and the kitchen around it: the plate is centred on the origin, standing on the
// table top at y = 0; items land in its well at y = 0.07.
inline constexpr const char* kKitchen = "Kitchen";
inline constexpr const char* kPlate = "Kitchen/Plate";              // tag "plate", a static collider
inline constexpr const char* kPlateLook = "Kitchen/Plate/Look";     // its model and shadow
inline constexpr const char* kOffLimit = "Kitchen/OffLimit";        // tag "offLlimit", a trigger volume
inline constexpr const char* kWallParent = "Kitchen/WallParent";    // the built wall goes here
inline constexpr const char* kTableParent = "Kitchen/TableParent";  // the built table goes here

// --- the store (showroom.cpp, store_screens.cpp) -----------------------------------------------
// The showroom beside the plate: the stand (its animation controller plays "storeDollyEntry"
// and "storeDollyExit") carrying the showroom model, and the purchase confetti.
inline constexpr const char* kShowroom = "Kitchen/Showroom";
inline constexpr const char* kStand = "Kitchen/Showroom/Stand";
inline constexpr const char* kStandTop = "Kitchen/Showroom/Stand/Objects";
inline constexpr const char* kConfetti = "Kitchen/Showroom/Stand/Confetti";
inline constexpr const char* kStorePreview = "CameraRig/Dolly/StoreMove/Main Camera/StorePreview";
// The store's controllers, and its UI under the store layer of the overlay.
inline constexpr const char* kStore = "Store";
inline constexpr const char* kStoreBackground = "UI_spaceOverlay/StoreUI/Background";
inline constexpr const char* kStoreScreens = "UI_spaceOverlay/StoreUI/Store";  // the selector's and the stores'
inline constexpr const char* kSelector = "UI_spaceOverlay/StoreUI/Store/Selector";
inline constexpr const char* kSelectorTitle = "UI_spaceOverlay/StoreUI/Store/Selector/Card/Title";
inline constexpr const char* kSelectorProgress = "UI_spaceOverlay/StoreUI/Store/Selector/Card/Progress";
inline constexpr const char* kSelectorBack = "UI_spaceOverlay/StoreUI/Store/Selector/Back";
inline constexpr const char* kSelectorNext = "UI_spaceOverlay/StoreUI/Store/Selector/Next";
inline constexpr const char* kSelectorOpen = "UI_spaceOverlay/StoreUI/Store/Selector/Open";
inline constexpr const char* kStoreContent = "UI_spaceOverlay/StoreUI/Store/Content";
inline constexpr const char* kStoreCoins = "UI_spaceOverlay/StoreUI/Store/Content/Coins/Value";
inline constexpr const char* kStoreInfo = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel";
inline constexpr const char* kStoreItemType = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Type";
inline constexpr const char* kStoreItemName = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Name";
inline constexpr const char* kStoreAction = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Action";
inline constexpr const char* kStoreActionLabel = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Action/Row/Label";
inline constexpr const char* kSlideViewport = "UI_spaceOverlay/StoreUI/Store/Content/Shelf/Slide";
inline constexpr const char* kSlideItems = "UI_spaceOverlay/StoreUI/Store/Content/Shelf/Slide/Items";
inline constexpr const char* kSlideLeft = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Left";
inline constexpr const char* kSlideRight = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Right";
inline constexpr const char* kNewItem = "UI_spaceOverlay/StoreUI/NewItem";
inline constexpr const char* kNewItemType = "UI_spaceOverlay/StoreUI/NewItem/Card/Type";
inline constexpr const char* kNewItemName = "UI_spaceOverlay/StoreUI/NewItem/Card/Name";
inline constexpr const char* kNewItemBack = "UI_spaceOverlay/StoreUI/NewItem/Card/Back";
inline constexpr const char* kNewItemPlay = "UI_spaceOverlay/StoreUI/NewItem/Card/Play";
inline constexpr const char* kNewItemPlayLabel = "UI_spaceOverlay/StoreUI/NewItem/Card/Play/Label";

}  // namespace content::names
