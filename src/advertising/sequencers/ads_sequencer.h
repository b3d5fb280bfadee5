#pragma once
// Base of the ad sequencers: a named list of ad units on the ads manager's scene object and a
// rule, in ShowNext(), for the unit to show next. The manager calls one by name.
#include <string>
#include <vector>

#include "advertising/i_ads_sequencer.h"
#include "advertising/sequencers/ads_unit.h"
#include "engine/core/component.h"
#include "services/type_name.h"

namespace TesselEntity {

class AdsSequencer : public engine::Component, public IAdsSequencer {
  public:
    TESSEL_TYPE_NAME(AdsSequencer, "TesselEntity.AdsSequencer");

    // Scene settings.
    std::string sequencerName;
    std::vector<AdsUnit> adsUnits;

    const std::string& SequencerName() const { return sequencerName; }
    void ShowNext() override = 0;

  protected:
    // Whether the unit's adapter offers the unit's kind of ad and has one ready. False for an
    // adapter without that provider interface, a missing adapter, or a kind outside the four.
    static bool IsAdsUnitReady(const AdsUnit& unit);
    // Sends the unit's adapter the show call of the unit's kind (with the unit's reward
    // identifier for a rewarded video), asking neither readiness nor the manager's switch.
    static void ShowAdsUnit(const AdsUnit& unit);
};

}  // namespace TesselEntity
