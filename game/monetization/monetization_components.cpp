/*
 * Adds the ad layer's component types to the engine's shared component registry and then has the
 * configuration asset type register itself.
 */
#include "game/monetization/monetization_components.h"

#include "engine/core/registry.h"
#include "game/monetization/ads_calling.h"
#include "game/monetization/ads_ed.h"
#include "game/monetization/google_ad_controller.h"
#include "game/monetization/load_ads.h"
#include "game/monetization/my_pkg_manager.h"
#include "game/monetization/new_behaviour_script.h"
#include "game/monetization/unity_ad_controller.h"

void registerMonetizationComponents() {
    auto& registry = eng::ComponentRegistry::instance();
    registry.add<VelornMonetization::MyPkgManager>();
    registry.add<VelornMonetization::GoogleAdController>();
    registry.add<UnityAdController>();
    registry.add<AdsCalling>();
    registry.add<NewBehaviourScript>();
    registry.add<LoadAds>();
    // The configuration is an asset, not a component, so it registers through its own function
    // instead of `registry.add`.
    AdsEd::registerAssetType();
}
