#pragma once
// The advertising part of the game scene: the ads manager on the service unit's object, with the
// AdMob adapter first (it serves first) and the second network's adapter after it, set to the
// networks' test identifiers.
#include "engine/core/game_object.h"

namespace TesselEntity {

class AdsManager;

// The identifiers the scene uses. AdMob's are the network's public test identifiers; no banner
// identifier is set, so the game shows no banner.
namespace AdsSceneSettings {
inline constexpr const char* kAdmobAndroidAppId = "ca-app-pub-3940256099942544~3347511713";
inline constexpr const char* kAdmobAndroidInterstitialId = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kAdmobAndroidRewardedVideoId =
    "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* kAdmobIosAppId = "ca-app-pub-3940256099942544~1458002511";
inline constexpr const char* kAdmobIosBannerId = "ca-app-pub-3940256099942544/2934735716";
inline constexpr const char* kAdmobIosInterstitialId = "ca-app-pub-3940256099942544/4411468910";
inline constexpr const char* kAdmobIosRewardedVideoId = "ca-app-pub-3940256099942544/1712485313";
inline constexpr const char* kZephraAndroidGameId = "1486550";
inline constexpr const char* kZephraIosGameId = "1486551";
inline constexpr const char* kZephraRewardedPlacement = "rewardedVideo";
inline constexpr const char* kZephraSkippablePlacement = "video";
}  // namespace AdsSceneSettings

// Adds the manager and its two adapters to the service unit's object; returns the manager.
AdsManager& AddAdsManagerTo(engine::GameObject& serviceUnitObject);

}  // namespace TesselEntity
