/*
 * Puts the ads manager and two network adapters on one scene object and copies the
 * AdsSceneSettings constants into the adapters' public fields. The adapters are only configured
 * here; no Initialize() call is made on them. The returned reference is to the component added to
 * that object.
 */
#include "advertising/ads_scene.h"

#include "advertising/adapters/admob_ads_adapter.h"
#include "advertising/adapters/zephra_ads_adapter.h"
#include "advertising/ads_manager.h"

namespace TesselEntity {

AdsManager& AddAdsManagerTo(engine::GameObject& serviceUnitObject) {
    namespace s = AdsSceneSettings;
    AdsManager& manager = serviceUnitObject.AddComponent<AdsManager>();

    // The fields are filled after AddComponent returns, so anything running inside that call sees
    // the adapter's defaults, not these identifiers.
    AdmobAdsAdapter& admob = serviceUnitObject.AddComponent<AdmobAdsAdapter>();
    admob.androidAppIdentifier = s::kAdmobAndroidAppId;
    admob.androidBannerIdentifier = "";
    admob.androidInterstitialIdentifier = s::kAdmobAndroidInterstitialId;
    admob.androidRewardedVideoIdentifier = s::kAdmobAndroidRewardedVideoId;
    admob.iosAppIdentifier = s::kAdmobIosAppId;
    admob.iosBannerIdentifier = s::kAdmobIosBannerId;
    admob.iosInterstitialIdentifier = s::kAdmobIosInterstitialId;
    admob.iosRewardedVideoIdentifier = s::kAdmobIosRewardedVideoId;
    admob.bannerPosition = sdk::admob::AdPosition::Bottom;
    admob.useSmartBanner = true;

    ZephraAdsAdapter& zephra = serviceUnitObject.AddComponent<ZephraAdsAdapter>();
    zephra.androidGameId = s::kZephraAndroidGameId;
    zephra.iosGameId = s::kZephraIosGameId;
    zephra.rewardedVideoPlacementName = s::kZephraRewardedPlacement;
    zephra.skippableVideoPlacementName = s::kZephraSkippablePlacement;
    return manager;
}

}  // namespace TesselEntity
