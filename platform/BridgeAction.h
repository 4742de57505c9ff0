#pragma once

// Action codes the game sends to the host, and callback kinds the host sends back.
namespace BridgeAction {

inline constexpr int kOpenUrl = 1;
inline constexpr int kSendEmail = 2;
inline constexpr int kMessageYesNo = 3;
inline constexpr int kAlbumFolder = 5;
inline constexpr int kMessage = 7;
inline constexpr int kFirstSceneShown = 14;
inline constexpr int kQuitRequest = 16;
inline constexpr int kRegisterMedia = 17;
inline constexpr int kAppVersion = 18;
inline constexpr int kMessage3Button = 27;
inline constexpr int kPackagedFolderFiles = 28;
inline constexpr int kArCamera = 30;
inline constexpr int kBackPressed = 32;
inline constexpr int kDeviceType = 33;
inline constexpr int kAlbumSaved = 34;
inline constexpr int kAdvertisingQuery = 39;
inline constexpr int kTemporaryFolder = 40;
inline constexpr int kClearLocalNotifications = 49;
inline constexpr int kAddLocalNotification = 50;
inline constexpr int kNetworkAvailable = 64;
inline constexpr int kStoreName = 78;
inline constexpr int kSystemUptime = 80;
inline constexpr int kWifiAvailable = 104;
inline constexpr int kDeviceOsFullName = 106;
inline constexpr int kLocalizedString = 114;
inline constexpr int kVibrate = 117;
inline constexpr int kRegisterNotifications = 123;
inline constexpr int kDrixaChannel = 126;
inline constexpr int kImpactFeedback = 133;
// Deletes a photo of the game's album (album + "|" + file name) after the host's own check;
// answers "Y" when it is gone. Hosts without it never answer.
inline constexpr int kDeleteAlbumPhoto = 141;

// Callback values and kinds.
inline constexpr int kLowMemoryValue = 15;
inline constexpr int kEventKind = 56;
inline constexpr int kQuitKind = 16;
inline constexpr int kMoreGameShownKind = 68;
inline constexpr int kMoreGameClosedKind = 69;
inline constexpr int kMoreGameSelectedKind = 70;
inline constexpr int kSoundResumeKind = 76;
inline constexpr int kOfferwallKind = 91;
inline constexpr int kSoundPauseKind = 94;
inline constexpr int kSoundResumeAgainKind = 95;
inline constexpr int kInterstitialStartedKind = 119;
inline constexpr int kInterstitialClosedKind = 120;
inline constexpr int kInterstitialFailedKind = 121;
inline constexpr int kAdsClickKind = 122;

}  // namespace BridgeAction
